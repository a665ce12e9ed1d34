// Dimensions on the test X servers (depth 8 and 24): made by a program in
// the engine's 2D viewport, drawn with their witness lines, terminators
// and texts; plotted by a batch run to PostScript and HP-GL, the files
// rendered (Ghostscript, hp2xx) and compared coarsely with references.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string program_text(const std::string& name)
{
    return read_text(std::string(ZOR_TEST_DATA) + "/programs/" + name);
}

// The drawing area of the viewport on the work area of a main window of
// 800x600: inside its border and title bar.
gui::Image drawing_area(const gui::Image& shot)
{
    constexpr int left = 12, top = 114, width = 496, height = 464;
    gui::Image area;
    area.width = width;
    area.height = height;
    for (int y = top; y < top + height && y < shot.height; ++y)
        for (int x = left; x < left + width && x < shot.width; ++x)
            for (int c = 0; c < 3; ++c)
                area.rgb.push_back(shot.rgb[(std::size_t(y) * shot.width + x) * 3 + c]);
    area.rgb.resize(std::size_t(width) * height * 3);
    return area;
}

bool tool_present(const char* name)
{
    return gui::run_tool({"sh", "-c", std::string("command -v ") + name}, "") == 0;
}

class V2uru_dimension_gui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }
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
    gui::Program engine_;
};

TEST_P(V2uru_dimension_gui, DimensionsAreDrawnInTheTwoDViewport)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("program.kex", program_text("dimensions.kex") + "`done` nl\n");
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                               "program.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_EQ(gui::wait_for_line("engine.log", "done", 0), "done") << gui::read_file("engine.log");
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    EXPECT_NE(gui::read_file("engine.log").find("made 80 40 38\n"), std::string::npos) << gui::read_file("engine.log");
    const std::string reference = std::string(ZOR_TEST_DATA) + "/references/dimensions.png";
    gui::Image area;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        gui::Image shot;
        ASSERT_TRUE(gui::screenshot(display, window, shot));
        area = drawing_area(shot);
        gui::Image expected;
        if (gui::read_png(reference, expected) && gui::similar(area, expected, area.width / 4, area.height / 4))
            break;
    }
    EXPECT_TRUE(gui::matches_reference(area, reference, "dimensions_" + std::to_string(GetParam()), area.width / 4,
                                       area.height / 4));
}

TEST_P(V2uru_dimension_gui, DimensionsArePlottedToPostScriptAndHpgl)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs") || !tool_present("hp2xx"))
        GTEST_SKIP() << "Ghostscript (gs) or hp2xx is not installed (scripts/install-deps installs both)";
    write_text("plot.kex", program_text("dimensions.kex") + program_text("plot.kex"));
    const Engine_result r = run_engine({"-batch", "-start", "plot.kex"}, {"DISPLAY=" + display});
    ASSERT_NE(r.out.find("done\n"), std::string::npos) << r.out << r.err;
    EXPECT_TRUE(renders_like({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30",
                              "-sOutputFile=dims_ps.png", "dims.cps"},
                             "dims_ps.png", "dimensions_ps"));
    EXPECT_TRUE(renders_like({"hp2xx", "-q", "-t", "-m", "png", "-f", "dims_hp.png", "dims.hpg"}, "dims_hp.png",
                             "dimensions_hp"));
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_dimension_gui, ::testing::Values(24, 8));

}  // namespace
