// Every kind of dimension, a coordinate table, and every kind of symbol and
// text, plotted by a batch run through every output driver of the platform: PostScript in
// colour and in black and white, HP-GL with and without pens, clear-text
// CGM and the picture file. The PostScript and HP-GL files are rendered
// (Ghostscript, hp2xx) and compared coarsely with reference pictures; the
// CGM and picture files, which
// have no renderer here, are compared with their reference texts.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string program_text(const std::string& name)
{
    return read_text(std::string(ZOR_TEST_DATA) + "/programs/" + name);
}

bool tool_present(const char* name)
{
    return gui::run_tool({"sh", "-c", std::string("command -v ") + name}, "") == 0;
}

// The first line where the two texts differ, for the message.
std::string first_difference(const std::string& got, const std::string& want)
{
    std::istringstream a(got), b(want);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool more_a = static_cast<bool>(std::getline(a, la));
        const bool more_b = static_cast<bool>(std::getline(b, lb));
        if (!more_a && !more_b)
            return "none";
        if (la != lb || more_a != more_b)
            return "line " + std::to_string(n) + ": \"" + (more_a ? la : "(end)") + "\", the reference \"" +
                   (more_b ? lb : "(end)") + "\"";
    }
}

class V2uru_plot_drivers : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }

    // The drawing's program text and its plot through every driver, a batch
    // run a driver (each the session's first plot).
    void plot(const std::string& display, const std::string& drawing)
    {
        const char* const drivers[][2] = {{"postscript", "plot.cps"}, {"postscript_black_white", "plot.ps"},
                                          {"hpgl", "plot.hpg"},       {"hp-gl", "plot_mono.hpg"},
                                          {"cgm", "plot.cgm"},        {"picture_file", "plot.pff"}};
        for (const auto& d : drivers) {
            write_text("plot.kex", drawing + "plot_form = \"" + d[0] + "\"\nplot_name = \"" + d[1] +
                                       "\"\n" + program_text("plot_drivers.kex"));
            const Engine_result r = run_engine({"-batch", "-start", "plot.kex"}, {"DISPLAY=" + display});
            ASSERT_EQ(r.status, 0) << d[0] << ": " << r.out << r.err;
            ASSERT_EQ(r.out.find("false"), std::string::npos) << "an element was not made:\n" << r.out;
            ASSERT_NE(r.out.find("done\n"), std::string::npos) << d[0] << ": " << r.out << r.err;
        }
    }

    ::testing::AssertionResult renders_like(const std::vector<std::string>& command, const std::string& png,
                                            const std::string& name)
    {
        return gui::rendering_matches(command, png, std::string(ZOR_TEST_DATA) + "/references/" + name + ".png",
                                      name + "_" + std::to_string(GetParam()), 16, 16);
    }

    ::testing::AssertionResult ps_like(const std::string& file, const std::string& name)
    {
        const std::string png = file + ".png";
        return renders_like({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30",
                             "-sOutputFile=" + png, file},
                            png, name);
    }

    ::testing::AssertionResult hpgl_like(const std::string& file, const std::string& name)
    {
        const std::string png = file + ".png";
        return renders_like({"hp2xx", "-q", "-t", "-m", "png", "-f", png, file}, png, name);
    }

    // A file of text form beside its reference, byte for byte; with
    // ZOR_GUI_UPDATE_REFERENCES=1 the reference is written instead.
    static ::testing::AssertionResult text_like(const std::string& file, const std::string& name)
    {
        const std::string got = read_text(file);
        if (got.empty())
            return ::testing::AssertionFailure() << file << " is empty or missing";
        const std::string reference = std::string(ZOR_TEST_DATA) + "/references/" + name;
        if (const char* update = std::getenv("ZOR_GUI_UPDATE_REFERENCES"); update != nullptr && *update == '1') {
            write_text(reference, got);
            return ::testing::AssertionSuccess();
        }
        const std::string want = read_text(reference);
        if (got == want)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << file << " differs from " << reference << " (kept in the scratch "
                                             << "directory), first at " << first_difference(got, want);
    }

    // The six files of a drawing plotted by plot() beside the references
    // named after it.
    void expect_plots_like(const std::string& name)
    {
        EXPECT_TRUE(ps_like("plot.cps", name + "_ps"));
        EXPECT_TRUE(ps_like("plot.ps", name + "_ps_bw"));
        EXPECT_TRUE(hpgl_like("plot.hpg", name + "_hp"));
        EXPECT_TRUE(hpgl_like("plot_mono.hpg", name + "_hp_mono"));
        EXPECT_TRUE(text_like("plot.cgm", name + ".cgm"));
        EXPECT_TRUE(text_like("plot.pff", name + ".pff"));
    }
};

TEST_P(V2uru_plot_drivers, EveryDimensionKindPlotsThroughEveryDriver)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs") || !tool_present("hp2xx"))
        GTEST_SKIP() << "Ghostscript (gs) or hp2xx is not installed (scripts/install-deps installs both)";
    plot(display, program_text("every_dimension.kex"));
    expect_plots_like("every_dimension");
}

TEST_P(V2uru_plot_drivers, EverySymbolAndTextKindPlotsThroughEveryDriver)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs") || !tool_present("hp2xx"))
        GTEST_SKIP() << "Ghostscript (gs) or hp2xx is not installed (scripts/install-deps installs both)";
    plot(display, program_text("annotations.kex"));
    expect_plots_like("every_annotation");
}

// A coordinate table of two points and a circle: its header, rows and the
// elements' numbers.
TEST_P(V2uru_plot_drivers, ACoordinateTablePlotsThroughEveryDriver)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs") || !tool_present("hp2xx"))
        GTEST_SKIP() << "Ghostscript (gs) or hp2xx is not installed (scripts/install-deps installs both)";
    // The table's program without its own placing helper, which the plot's
    // program brings.
    const std::string table = program_text("cotab.kex");
    plot(display, table.substr(0, table.find("for vp in program.list_viewports")));
    expect_plots_like("cotab_drivers");
}

// A detail view of a spline, a hatched square and a line: inside the
// border's copy the spline's middle, the square closed along the copy and
// hatched, and the line's piece, twice as large.
TEST_P(V2uru_plot_drivers, ADetailViewOfASplineAndAHatchedAreaPlots)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs"))
        GTEST_SKIP() << "Ghostscript (gs) is not installed (scripts/install-deps installs it)";
    write_text("plot.kex", program_text("detail_view.kex") + "plot_form = \"postscript\"\nplot_name = \"plot.cps\"\n" +
                                   program_text("plot_drivers.kex"));
    const Engine_result r = run_engine({"-batch", "-start", "plot.kex"}, {"DISPLAY=" + display});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_NE(r.out.find("made true\n"), std::string::npos) << r.out;
    ASSERT_NE(r.out.find("done\n"), std::string::npos) << r.out << r.err;
    const std::string png = "plot.cps.png";
    EXPECT_TRUE(gui::rendering_matches({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r60",
                                        "-sOutputFile=" + png, "plot.cps"},
                                       png, std::string(ZOR_TEST_DATA) + "/references/detail_view_ps.png",
                                       "detail_view_ps_" + std::to_string(GetParam()), 32, 32));
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_plot_drivers, ::testing::Values(24, 8));

}  // namespace
