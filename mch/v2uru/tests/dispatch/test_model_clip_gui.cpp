// The model clip of a 2D window holding dimensions and a text on the test X
// servers (depth 8 and 24): the new model holds a copy of each annotation
// with its value, the shown model stays active, and the window shows its
// drawing as before.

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

// The drawing area of the viewport on the work area of a main window of
// 800x600: inside its border and title bar.
gui::Image drawing_area(const gui::Image& shot)
{
    constexpr int left = 12, top = 114, width = 532, height = 472;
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

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class V2uru_model_clip_gui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }
    gui::Program engine_;
};

TEST_P(V2uru_model_clip_gui, TheClipOfAWindowWithDimensionsCopiesEachAnnotationOnce)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("program.kex", read_text(std::string(ZOR_TEST_DATA) + "/programs/model_clip.kex") + "`done` nl\n");
    ASSERT_TRUE(engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                               "program.kex"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    ASSERT_EQ(gui::wait_for_line("engine.log", "done", 0), "done") << gui::read_file("engine.log");
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find("made 80 40 true\n"), std::string::npos) << log;
    EXPECT_NE(log.find("active std\n"), std::string::npos) << log;
    // One copy of each annotation, with its value and in its place.
    EXPECT_EQ(count_of(log, "object measure\n"), 2u) << log;
    EXPECT_EQ(count_of(log, "object text\n"), 1u) << log;
    EXPECT_NE(log.find("measure 80\n"), std::string::npos) << log;
    EXPECT_NE(log.find("measure 40\n"), std::string::npos) << log;
    EXPECT_NE(log.find(", 5, 0, CLIP, { 10, 55 } }\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("could not be made"), std::string::npos) << log;

    // The window shows the shown model's drawing, dimensions and text.
    const std::string reference = std::string(ZOR_TEST_DATA) + "/references/model_clip.png";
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
    EXPECT_TRUE(gui::matches_reference(area, reference, "model_clip_" + std::to_string(GetParam()), area.width / 4,
                                       area.height / 4));
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_model_clip_gui, ::testing::Values(24, 8));

}  // namespace
