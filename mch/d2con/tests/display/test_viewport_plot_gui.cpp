// A batch run on the test X servers opens a 2D viewport on a model of a
// line, circles, an ellipse, a hatched plane and a variable and plots it:
// the files' geometry at 1:1 and 1:2 (a line of 100 mm is 100 mm of paper,
// then 50), the sheet placed at true scale, and the PostScript and HP-GL
// rendered (Ghostscript, hp2xx) and compared coarsely with reference
// pictures.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Ps_figures {
    std::vector<double> lines;    // lengths of "x y moveto x y lineto"
    std::vector<double> radii;    // of "x y moveto cx cy r 0 360 arc"
    std::vector<double> widths;   // of "w setlinewidth"
};

Ps_figures postscript_figures(const std::string& text)
{
    Ps_figures f;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        double x1, y1, x2, y2, r, from, to;
        char tail[16] = {};
        int end = 0;  // set only when the whole pattern matched
        if (std::sscanf(line.c_str(), "%lf %lf moveto %lf %lf lineto%n", &x1, &y1, &x2, &y2, &end) == 4 && end > 0)
            f.lines.push_back(std::hypot(x2 - x1, y2 - y1));
        else if (std::sscanf(line.c_str(), "%lf %lf moveto %lf %lf %lf %lf %lf %15s", &x1, &y1, &x2, &y2, &r, &from,
                             &to, tail) == 8 &&
                 std::string(tail) == "arc")
            f.radii.push_back(r);
        const std::size_t at = line.find(" setlinewidth");
        if (at != std::string::npos) {
            const std::size_t start = line.find_last_of(' ', at - 1);
            f.widths.push_back(std::atof(line.substr(start == std::string::npos ? 0 : start + 1).c_str()));
        }
    }
    return f;
}

// The lengths of the pen-down moves of HP-GL, in plotter units.
std::vector<double> hpgl_strokes(const std::string& text)
{
    std::vector<double> lengths;
    std::string command;
    bool down = false, placed = false;
    double x = 0, y = 0;
    for (char ch : text) {
        if (ch == '\n')
            continue;
        if (ch != ';') {
            command += ch;
            continue;
        }
        double nx = 0, ny = 0;
        if (command == "pu")
            down = false;
        else if (command == "pd")
            down = true;
        else if (std::sscanf(command.c_str(), "pa%lf,%lf", &nx, &ny) == 2) {
            if (down && placed)
                lengths.push_back(std::hypot(nx - x, ny - y));
            x = nx;
            y = ny;
            placed = true;
        }
        command.clear();
    }
    return lengths;
}

bool has_near(const std::vector<double>& values, double wanted, double tolerance)
{
    for (double v : values)
        if (std::fabs(v - wanted) <= tolerance)
            return true;
    return false;
}

std::string listed(const std::vector<double>& values)
{
    std::string text;
    for (double v : values)
        text += std::to_string(v) + " ";
    return text;
}

bool tool_present(const char* name)
{
    return gui::run_tool({"sh", "-c", std::string("command -v ") + name}, "") == 0;
}

class ViewportPlotGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }

    // Runs the plotting program in batch on the display; what it printed.
    std::string plot(const std::string& display)
    {
        write_text("plot.kex", read_text(std::string(ZOR_TEST_DATA) + "/programs/plot.kex"));
        const Engine_result r = run_engine({"-batch", "-start", "plot.kex"}, {"DISPLAY=" + display});
        return r.out + r.err;
    }

    // The rendering of a file against its reference.
    ::testing::AssertionResult renders_like(const std::vector<std::string>& command, const std::string& png,
                                            const std::string& name)
    {
        std::string err;
        const int status = gui::run_tool(command, "", nullptr, 60.0, &err);
        if (status != 0)
            return ::testing::AssertionFailure() << gui::tool_failure(command, status, err);
        gui::Image image;
        std::string why;
        if (!gui::read_png(png, image, &why))
            return ::testing::AssertionFailure() << why;
        const std::string reference = std::string(ZOR_TEST_DATA) + "/references/" + name + ".png";
        return gui::matches_reference(image, reference, name + "_" + std::to_string(GetParam()), 16, 16);
    }
};

}  // namespace

TEST_P(ViewportPlotGui, ABatchRunPlotsItsViewportScaledAndOnASheetWithTheModelsGeometry)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string out = plot(display);
    ASSERT_NE(out.find("opened true\n"), std::string::npos) << out;
    ASSERT_NE(out.find("made true true true true true\n"), std::string::npos) << out;
    ASSERT_NE(out.find("done\n"), std::string::npos) << out;

    const struct {
        const char* file;
        double factor;  // paper millimetres a model millimetre
    } plots[] = {{"scaled_1.cps", 1.0}, {"scaled_2.cps", 0.5}, {"formatted.cps", 1.0}};
    for (const auto& p : plots) {
        SCOPED_TRACE(p.file);
        const std::string text = read_text(p.file);
        ASSERT_FALSE(text.empty());
        // A4 landscape, the page as chosen.
        EXPECT_NE(text.find("%%BoundingBox: 0  0   842  595\n"), std::string::npos);
        const Ps_figures f = postscript_figures(text);
        // The line, the square's sides.
        EXPECT_TRUE(has_near(f.lines, 100 * p.factor, 0.01)) << listed(f.lines);
        EXPECT_TRUE(has_near(f.lines, 40 * p.factor, 0.01)) << listed(f.lines);
        // The hole and the ring.
        EXPECT_TRUE(has_near(f.radii, 8 * p.factor, 0.01)) << listed(f.radii);
        EXPECT_TRUE(has_near(f.radii, 15 * p.factor, 0.01)) << listed(f.radii);
        // The hatch lines of the square, thin, between its sides.
        EXPECT_GE(f.lines.size(), 10u);
        // The style's 0.5 mm whatever the scale.
        EXPECT_TRUE(has_near(f.widths, 0.5, 1e-6)) << listed(f.widths);
    }
    // 40 plotter units a millimetre.
    EXPECT_TRUE(has_near(hpgl_strokes(read_text("scaled_1.hpg")), 4000, 2));
    EXPECT_TRUE(has_near(hpgl_strokes(read_text("scaled_2.hpg")), 2000, 2));
    // The metafile in paper millimetres: A4 as its extent, the line, the
    // ring and the hole at 1:1.
    const std::string cgm = read_text("scaled_1.cgm");
    ASSERT_EQ(cgm.rfind("BEGMF ", 0), 0u) << out;
    const std::string end = "ENDPIC;\nENDMF;\n";
    ASSERT_GE(cgm.size(), end.size());
    EXPECT_EQ(cgm.substr(cgm.size() - end.size()), end);
    EXPECT_NE(cgm.find("\nVDCEXT (0,0) (297,210);\n"), std::string::npos);
    std::vector<double> radii;
    static const std::regex circle("CIRCLE \\([-0-9.]+,[-0-9.]+\\) ([-0-9.]+);");
    for (auto it = std::sregex_iterator(cgm.begin(), cgm.end(), circle); it != std::sregex_iterator(); ++it)
        radii.push_back(std::stod((*it)[1].str()));
    EXPECT_TRUE(has_near(radii, 15, 1e-6)) << listed(radii);
    EXPECT_TRUE(has_near(radii, 8, 1e-6)) << listed(radii);
    std::vector<double> lines;
    static const std::regex segment("\nLINE \\(([-0-9.]+),([-0-9.]+)\\) \\(([-0-9.]+),([-0-9.]+)\\);");
    for (auto it = std::sregex_iterator(cgm.begin(), cgm.end(), segment); it != std::sregex_iterator(); ++it)
        lines.push_back(std::hypot(std::stod((*it)[3].str()) - std::stod((*it)[1].str()),
                                   std::stod((*it)[4].str()) - std::stod((*it)[2].str())));
    EXPECT_TRUE(has_near(lines, 100, 1e-6)) << listed(lines);
    EXPECT_NE(out.find("written on the output file  "), std::string::npos) << out;
}

TEST_P(ViewportPlotGui, ThePlotsRenderLikeTheirReferences)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs") || !tool_present("hp2xx"))
        GTEST_SKIP() << "Ghostscript (gs) or hp2xx is not installed (scripts/install-deps installs both)";
    const std::string out = plot(display);
    ASSERT_NE(out.find("done\n"), std::string::npos) << out;
    EXPECT_TRUE(renders_like({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30",
                              "-sOutputFile=scaled_1_ps.png", "scaled_1.cps"},
                             "scaled_1_ps.png", "plot_scaled_1_ps"));
    EXPECT_TRUE(renders_like({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30",
                              "-sOutputFile=scaled_2_ps.png", "scaled_2.cps"},
                             "scaled_2_ps.png", "plot_scaled_2_ps"));
    // hp2xx at true size: the half scale is half as large.
    EXPECT_TRUE(renders_like({"hp2xx", "-q", "-t", "-m", "png", "-f", "scaled_1_hp.png", "scaled_1.hpg"},
                             "scaled_1_hp.png", "plot_scaled_1_hp"));
    EXPECT_TRUE(renders_like({"hp2xx", "-q", "-t", "-m", "png", "-f", "scaled_2_hp.png", "scaled_2.hpg"},
                             "scaled_2_hp.png", "plot_scaled_2_hp"));
}

// A plot of some megabytes interrupted by an interrupt or a termination
// request in the middle of its write: the program ends by the signal, and
// neither the plot file nor its temporary file is left in the folder.
TEST_P(ViewportPlotGui, APlotEndedBySigintOrSigtermInTheMiddleOfItsWriteLeavesNothingBehind)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    for (const int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal_number);
        // The write takes some milliseconds: on a loaded machine the watcher
        // may not run while it lasts, so a plot that ran to its end is made
        // again (a few times at most).
        Interrupted_write w;
        for (int attempt = 0; attempt < 5 && !w.caught; ++attempt) {
            clear_scratch();
            write_text("plot.kex", read_text(std::string(ZOR_TEST_DATA) + "/programs/plot_big.kex"));
            w = interrupt_engine_write({"-batch", "-start", "plot.kex"}, {"DISPLAY=" + display}, "big.cps",
                                       signal_number);
        }
        ASSERT_TRUE(w.caught) << "the plot was not caught in the middle of its write\n" << w.result.out << w.result.err;
        EXPECT_NE(w.result.out.find("plotting\n"), std::string::npos) << w.result.out;
        EXPECT_EQ(w.result.status, 128 + signal_number) << w.result.out << w.result.err;
        EXPECT_EQ(temporaries_of("big.cps"), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists("big.cps"));
        EXPECT_EQ(w.result.out.find("done"), std::string::npos) << w.result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, ViewportPlotGui, ::testing::Values(24, 8));
