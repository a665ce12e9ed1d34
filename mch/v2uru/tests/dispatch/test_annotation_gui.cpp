// Texts and symbols on the test X servers (depth 8 and 24): every kind made
// by a program is drawn in the engine's 2D viewport; a user copies a weld
// symbol and a text by clicks from the menus (the candidates highlighted
// while they are asked for); a batch run plots them to PostScript and
// HP-GL, the files rendered (Ghostscript, hp2xx) and compared coarsely
// with references; a model clip of a window copies its annotations.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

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

// The pixels of the two pictures that differ.
long changed_pixels(const gui::Image& a, const gui::Image& b)
{
    long n = 0;
    for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2])
            ++n;
    return n;
}

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

bool tool_present(const char* name)
{
    return gui::run_tool({"sh", "-c", std::string("command -v ") + name}, "") == 0;
}

class V2uru_annotation_gui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    void TearDown() override
    {
        if (engine_.pid() > 0)
            engine_.terminate();
    }
    // The engine on the program, its main window found.
    unsigned long start(const std::string& display, const std::string& program)
    {
        write_text("program.kex", program + "`done` nl\n");
        if (!engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                            "program.kex"},
                           display, {"HOME=" + fs::current_path().string()}, "engine.log"))
            return 0;
        if (gui::wait_for_line("engine.log", "done", 0) != "done")
            return 0;
        return gui::wait_window(display, gui::main_window_name("std"));
    }
    // The viewport's drawing once it no longer changes.
    gui::Image settled(const std::string& display, unsigned long window)
    {
        gui::Image before, now;
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            gui::Image shot;
            if (!gui::screenshot(display, window, shot))
                break;
            now = drawing_area(shot);
            if (attempt > 0 && changed_pixels(before, now) == 0)
                break;
            before = now;
        }
        return now;
    }
    // A click as a user gives it: the pointer comes from beside the place;
    // each step once the engine is done with the one before. After a wait
    // that failed the steps are left out: the case fails with what it
    // waited for.
    void click(const std::string& display, unsigned long window, int x, int y)
    {
        if (HasFatalFailure())
            return;
        const std::string at = " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        gui::move_pointer(display, window, x - 3, y - 3);
        ASSERT_TRUE(engine_.wait_quiet("the pointer's move to beside" + at));
        gui::move_pointer(display, window, x, y);
        ASSERT_TRUE(engine_.wait_quiet("the pointer's move" + at));
        ASSERT_TRUE(gui::click(display, window, x, y));
        ASSERT_TRUE(engine_.wait_quiet("the click" + at));
    }
    // Keys as typed (they go where the pointer is: there is no window
    // manager to give the focus).
    void keys(const std::string& display, std::initializer_list<const char*> k)
    {
        if (HasFatalFailure())
            return;
        std::vector<std::string> argv{"xdotool", "key"};
        argv.insert(argv.end(), k.begin(), k.end());
        ASSERT_EQ(gui::run_tool(argv, display), 0);
        ASSERT_TRUE(engine_.wait_quiet("the keys " + std::string(*k.begin()) + "..."));
    }
    // The text window takes a typed value (the keyboard follows the pointer).
    void type_value(const std::string& display, unsigned long window, const char* value)
    {
        if (HasFatalFailure())
            return;
        gui::move_pointer(display, window, 100, 63);
        ASSERT_TRUE(engine_.wait_quiet("the pointer's move to the text window"));
        keys(display, {"ctrl+a", "BackSpace"});
        ASSERT_EQ(gui::run_tool({"xdotool", "type", "--delay", "30", value}, display), 0);
        keys(display, {"Return"});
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

TEST_P(V2uru_annotation_gui, EverySymbolKindAndTextIsDrawnInTheTwoDViewport)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start(display, program_text("annotations.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    EXPECT_NE(gui::read_file("engine.log").find("made truetruetruetruetruetruetruetruetruetruetruetrue\n"),
              std::string::npos)
        << gui::read_file("engine.log");
    const gui::Image area = settled(display, window);
    EXPECT_TRUE(gui::matches_reference(area, std::string(ZOR_TEST_DATA) + "/references/annotations.png",
                                       "annotations_" + std::to_string(GetParam()), area.width / 4,
                                       area.height / 4));
}

// The copy of a symbol and of a text, made from the menus: while the
// command asks for the source, every candidate is highlighted; the picked
// source and the picked vector give the copy.
TEST_P(V2uru_annotation_gui, AWeldSymbolAndATextAreCopiedByClicks)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window =
        start(display, program_text("annotations.kex") + "vec = vector_pointpoint(pt(-5, 80), pt(10, 95))\n");
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const gui::Image drawn = settled(display, window);

    // ag_symbol, symbol_copysymbol; the font list's OK; italic and modus as
    // offered; the height typed.
    click(display, window, 585, 385);
    click(display, window, 646, 414);
    click(display, window, 83, 257);
    keys(display, {"Return"});
    keys(display, {"Return"});
    type_value(display, window, "3.5");
    const gui::Image asked = settled(display, window);
    // The symbols are drawn in the highlight colour, the rest as it was.
    EXPECT_GT(changed_pixels(drawn, asked), 500);
    // The weld symbol's text picked: the highlight goes, the vector is asked.
    click(display, window, 421, 479);
    const gui::Image picked = settled(display, window);
    EXPECT_LT(changed_pixels(drawn, picked), changed_pixels(drawn, asked) / 4);
    click(display, window, 59, 200);
    keys(display, {"Escape"});

    // ag_text, text_copy; the font, italic and mode as offered, "mnone",
    // "beginv"; the text "Text 123" and the vector picked.
    click(display, window, 585, 327);
    click(display, window, 646, 327);
    click(display, window, 83, 257);
    keys(display, {"Return"});
    keys(display, {"Return"});
    click(display, window, 768, 124);
    click(display, window, 768, 124);
    click(display, window, 100, 310);
    click(display, window, 59, 200);
    keys(display, {"Escape"});
    const gui::Image copied = settled(display, window);
    EXPECT_TRUE(gui::matches_reference(copied, std::string(ZOR_TEST_DATA) + "/references/annotations_copied.png",
                                       "annotations_copied_" + std::to_string(GetParam()), copied.width / 4,
                                       copied.height / 4));
}

TEST_P(V2uru_annotation_gui, EverySymbolKindAndTextIsPlottedToPostScriptAndHpgl)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    if (!tool_present("gs") || !tool_present("hp2xx"))
        GTEST_SKIP() << "Ghostscript (gs) or hp2xx is not installed (scripts/install-deps installs both)";
    write_text("plot.kex", program_text("annotations.kex") + program_text("plot_annotations.kex"));
    const Engine_result r = run_engine({"-batch", "-start", "plot.kex"}, {"DISPLAY=" + display});
    ASSERT_NE(r.out.find("done\n"), std::string::npos) << r.out << r.err;
    EXPECT_TRUE(renders_like({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r30",
                              "-sOutputFile=ann_ps.png", "ann.cps"},
                             "ann_ps.png", "annotations_ps"));
    EXPECT_TRUE(renders_like({"hp2xx", "-q", "-t", "-m", "png", "-f", "ann_hp.png", "ann.hpg"}, "ann_hp.png",
                             "annotations_hp"));
}

// The model clip of a window holding two dimensions and two texts: the new
// model holds one copy of each annotation with its value and place, the
// shown model stays active and the window shows its drawing as before.
TEST_P(V2uru_annotation_gui, TheModelClipOfAWindowWithDimensionsCopiesEachAnnotationOnce)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const unsigned long window = start(display, program_text("model_clip.kex"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_NE(log.find("made 80 40 truetrue\n"), std::string::npos) << log;
    EXPECT_NE(log.find("active std\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("could not be made"), std::string::npos) << log;
    EXPECT_EQ(count_of(log, "object measure\n"), 2u) << log;
    EXPECT_EQ(count_of(log, "object text\n"), 2u) << log;
    EXPECT_NE(log.find("measure 80\n"), std::string::npos) << log;
    EXPECT_NE(log.find("measure 40\n"), std::string::npos) << log;
    EXPECT_NE(log.find(", 5, 0, CLIP, { 10, 55 } }\n"), std::string::npos) << log;
    // The text of the turned world keeps its place, direction and height
    // on the sheet in the new model's plain world.
    EXPECT_NE(log.find(", 5, 90, W2, { 60, 30 } }\n"), std::string::npos) << log;
    // The two lines lie inside the window: the new model holds them whole.
    EXPECT_EQ(count_of(log, "object line\n"), 2u) << log;
    EXPECT_NE(log.find(", { 0, 0 }, { 80, 0 } }\n"), std::string::npos) << log;
    EXPECT_NE(log.find(", { 0, 40 }, { 80, 40 } }\n"), std::string::npos) << log;
    // The window shows its model as before the clip.
    const gui::Image area = settled(display, window);
    EXPECT_TRUE(gui::matches_reference(area, std::string(ZOR_TEST_DATA) + "/references/model_clip.png",
                                       "model_clip_" + std::to_string(GetParam()), area.width / 4,
                                       area.height / 4));
}

INSTANTIATE_TEST_SUITE_P(Depths, V2uru_annotation_gui, ::testing::Values(24, 8));

}  // namespace
