// The view commands in the engine under the test X servers (depth 8 and 24),
// given by KEX programs: zoom, pan and undo in the start-up viewport with
// its view record following, six resets and six undos, snapshots into a GIF
// and a TIFF file, a second viewport of a saved view, a rotated 3D one, and
// a view on the other server of the pair; a viewport shown another model.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The rest of the first line that starts with the prefix.
std::string after(const std::string& text, const std::string& prefix)
{
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1))
        if (at == 0 || text[at - 1] == '\n') {
            const std::size_t end = text.find('\n', at);
            return text.substr(at + prefix.size(), end == std::string::npos ? std::string::npos : end - at - prefix.size());
        }
    return "<missing " + prefix + ">";
}

std::vector<std::uint8_t> bytes_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The width and height of a TIFF file's first image, from its directory.
bool tiff_size(const std::vector<std::uint8_t>& b, std::uint32_t* w, std::uint32_t* h)
{
    if (b.size() < 8 || !((b[0] == 'I' && b[1] == 'I') || (b[0] == 'M' && b[1] == 'M')))
        return false;
    const bool little = b[0] == 'I';
    auto u16 = [&](std::size_t at) {
        return little ? std::uint32_t(b[at] | b[at + 1] << 8) : std::uint32_t(b[at] << 8 | b[at + 1]);
    };
    auto u32 = [&](std::size_t at) {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    if (u16(2) != 42)
        return false;
    const std::size_t ifd = u32(4);
    if (ifd + 2 > b.size())
        return false;
    const std::uint32_t count = u16(ifd);
    *w = *h = 0;
    for (std::uint32_t i = 0; i < count && ifd + 2 + 12 * (i + 1) <= b.size(); ++i) {
        const std::size_t e = ifd + 2 + 12 * i;
        const std::uint32_t value = u16(e + 2) == 3 ? u16(e + 8) : u32(e + 8);
        if (u16(e) == 256)
            *w = value;
        if (u16(e) == 257)
            *h = value;
    }
    return *w != 0 && *h != 0;
}

std::string program_text(const std::string& name)
{
    return read_text(std::string(ZOR_TEST_DATA) + "/programs/" + name);
}

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The engine on the display with the program; its log once the program
// printed "done" (empty when it never did).
class Engine_run {
public:
    bool start(const std::string& display, const std::string& program)
    {
        return engine_.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start", program},
                             display, {"HOME=" + fs::current_path().string()}, "engine.log") &&
               gui::wait_for_line("engine.log", "done", 0) == "done";
    }
    // Ended by the signal, not by a fault on the way.
    void stop()
    {
        ::kill(engine_.pid(), SIGTERM);
        const std::optional<int> status = engine_.wait_exit(60);
        ASSERT_TRUE(status.has_value()) << gui::read_file("engine.log");
        EXPECT_EQ(*status, 128 + SIGTERM) << gui::read_file("engine.log");
    }

private:
    gui::Program engine_;
};

class ViewGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { clear_scratch(); }
    std::string name(const std::string& base) const { return base + "_" + std::to_string(GetParam()); }
    // The engine on the display with a program that only says it is done;
    // its main window (0 when it did not come).
    unsigned long start_bare(Engine_run& run, const std::string& display) const
    {
        write_text("ready.kex", "`done` nl\n");
        if (!run.start(display, "ready.kex"))
            return 0;
        return gui::wait_window(display, gui::main_window_name("std"));
    }
    // The screen's own window: menus and dialog forms are windows of their
    // own over the main window, which its picture does not show.
    static unsigned long root_of(const std::string& display)
    {
        Display* d = gui::open_display(display);
        if (d == nullptr)
            return 0;
        const unsigned long root = DefaultRootWindow(d);
        XCloseDisplay(d);
        return root;
    }
    // Cells of 20 pixels see where the viewports and the browser's cells
    // end; a coarser grid passes a layout of other widths.
    static int columns(const gui::Image& shot) { return shot.width / 20; }
    static int rows(const gui::Image& shot) { return shot.height / 20; }
    // The window on the display, once its exposures are handled, against
    // the reference picture of that name.
    ::testing::AssertionResult looks_like(const std::string& display, unsigned long window,
                                          const std::string& reference) const
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        gui::Image shot;
        if (!gui::screenshot(display, window, shot))
            return ::testing::AssertionFailure() << "no screenshot of the window";
        return gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/" + reference + ".png",
                                      name(reference), columns(shot), rows(shot));
    }
};

TEST_P(ViewGui, ZoomPanUndoSnapshotsAndFurtherViewportsFromAProgram)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("views.kex", program_text("views.kex"));
    Engine_run run;
    ASSERT_TRUE(run.start(display, "views.kex")) << gui::read_file("engine.log");
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u);
    const std::string log = gui::read_file("engine.log");

    // The record follows zoom and pan; the undo gives the zoomed view back.
    const std::string start = after(log, "start "), zoomed = after(log, "zoomed true ");
    EXPECT_EQ(start, "{ -10, -10, 0 }") << log;
    EXPECT_NE(zoomed, start) << log;
    EXPECT_NE(after(log, "panned true "), zoomed) << log;
    EXPECT_EQ(after(log, "undone true "), zoomed) << log;
    // Five views are kept: the sixth undo has nothing left.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(after(log, "undo " + std::to_string(n) + " "), "true") << log;
    EXPECT_TRUE(contains(after(log, "undo 6 "), "Nothing left to undo")) << log;
    EXPECT_EQ(after(log, "back "), start) << log;

    // The whole viewport into a GIF, a dragged part (drawn from the lower
    // right to the upper left) into a TIFF.
    EXPECT_EQ(after(log, "gif "), "true") << log;
    EXPECT_EQ(after(log, "tif "), "true") << log;
    const std::vector<std::uint8_t> gif = bytes_of("whole.gif");
    ASSERT_GE(gif.size(), 10u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 3), "GIF");
    // The picture is the viewport's drawing area: its window less the
    // frame and the title bar.
    const int gif_w = gif[6] | gif[7] << 8, gif_h = gif[8] | gif[9] << 8;
    int area_w = 0, area_h = 0;
    ASSERT_EQ(std::sscanf(after(log, "area ").c_str(), "%d %d", &area_w, &area_h), 2) << log;
    EXPECT_LE(gif_w, area_w) << log;
    EXPECT_GT(gif_w, area_w - 20) << log;
    EXPECT_LE(gif_h, area_h - 20) << log;
    EXPECT_GT(gif_h, area_h - 60) << log;
    std::uint32_t tif_w = 0, tif_h = 0;
    ASSERT_TRUE(tiff_size(bytes_of("part.tif"), &tif_w, &tif_h));
    EXPECT_EQ(tif_w, 190u);
    EXPECT_EQ(tif_h, 130u);

    // A second viewport of the saved view, a 3D one rotated; a rotation of
    // the 2D viewport is refused.
    EXPECT_EQ(after(log, "second "), "true") << log;
    EXPECT_EQ(after(log, "third "), "true") << log;
    EXPECT_EQ(after(log, "rotated "), "true") << log;
    EXPECT_TRUE(contains(log, "This window may not be rotated\nnot rotated false")) << log;
    EXPECT_TRUE(contains(log, "viewport 1 d2_viewport\nviewport 2 d2_viewport\nviewport 3 x_3d_viewport\n"))
        << log;

    // The windows' exposures are handled by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, window, shot));
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/views.png", name("views"),
                                       columns(shot), rows(shot)));
    run.stop();
}

TEST_P(ViewGui, AViewOnTheOtherDisplayOpensInAWindowOfItsOwnAndClosesWithIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    ZOR_GUI_REQUIRE_DISPLAY(other, GetParam() == 8 ? 24 : 8);
    const std::string text = replaced(program_text("other_display.kex"), "@OTHER@", other);
    {
        write_text("open.kex", replaced(text, "@CLOSE@", "keep"));
        Engine_run run;
        ASSERT_TRUE(run.start(display, "open.kex")) << gui::read_file("engine.log");
        const std::string log = gui::read_file("engine.log");
        EXPECT_EQ(after(log, "other "), "true") << log;
        EXPECT_TRUE(contains(log, "viewport 1 d2_viewport\nviewport 2 d2_viewport\n")) << log;
        const unsigned long window = gui::wait_window(other, gui::main_window_name("std"));
        ASSERT_NE(window, 0u) << log;
        EXPECT_TRUE(looks_like(other, window, "views_other_display"));
        run.stop();
    }
    write_text("close.kex", replaced(text, "@CLOSE@", "close"));
    Engine_run run;
    ASSERT_TRUE(run.start(display, "close.kex")) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_EQ(after(log, "closed "), "true") << log;
    // The main display is never closed.
    EXPECT_EQ(after(log, "main closed "), "false") << log;
    EXPECT_EQ(after(log, "left "), "1 d2_viewport") << log;
    EXPECT_FALSE(contains(log, "left 2")) << log;
    run.stop();
}

TEST_P(ViewGui, TheArrangementsPutTheViewportsSideBySideAboveEachOtherOrOverlapping)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    for (const std::string command : {"tile_vertical", "tile_horizontal", "cascade"}) {
        write_text("arrange.kex", replaced(program_text("arrange.kex"), "@COMMAND@", command));
        Engine_run run;
        ASSERT_TRUE(run.start(display, "arrange.kex")) << gui::read_file("engine.log");
        EXPECT_EQ(after(gui::read_file("engine.log"), "arranged "), "true") << command;
        const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
        ASSERT_NE(window, 0u);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        gui::Image shot;
        ASSERT_TRUE(gui::screenshot(display, window, shot));
        EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/views_" + command + ".png",
                                           name("views_" + command), columns(shot), rows(shot)))
            << command;
        run.stop();
    }
}

TEST_P(ViewGui, TheWindowCommandsPlaceSplitRemodelAndCloseViewports)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("windows.kex", program_text("windows.kex"));
    Engine_run run;
    ASSERT_TRUE(run.start(display, "windows.kex")) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    // Lines of "label number x y w h model". The start-up viewport fills
    // the work area, which ends before the menu area at the right (four
    // cells of 60 and five borders).
    int area_x = 0, area_y = 0, area_w = 0, area_h = 0;
    ASSERT_EQ(std::sscanf(after(log, "opened 1 ").c_str(), "%d %d %d %d std", &area_x, &area_y, &area_w, &area_h), 4)
        << log;
    EXPECT_LE(area_x + area_w, 800 - (4 * 60 + 5)) << log;
    EXPECT_GT(area_x + area_w, 800 - (4 * 60 + 5) - 10) << log;
    const auto rect = [](int x, int y, int w, int h) {
        return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
    };
    // Moved by 30 pixels, the first keeps its size; the split at 150 keeps
    // its left part and opens the new view in the rest, up to where the
    // first ended.
    const int first_x = area_x + 30, first_y = area_y + 30, split_x = 150 + first_x;
    const std::string split_1 = rect(first_x, first_y, 149, area_h), split_3 = rect(split_x, first_y, first_x + area_w - split_x, area_h);
    // The window at the dragged rectangle, moved to the picked point and
    // resized from its lower right quarter with its upper left corner kept.
    for (const std::string& line : std::vector<std::string>{"window true\n", "opened 2 303 123 299 199 std\n", "moved true\nresized true\n",
          "placed 2 323 333 329 199 std\n",
          "split 1 " + split_1 + " std\nsplit 2 323 333 329 199 std\nsplit 3 " + split_3 + " std\n",
          // A new model opens its window over the middle of the work area;
          // the viewport that then shows that model goes with it when it
          // closes.
          "second 4 " + rect(area_x + (area_w + 9) / 10, area_y + (area_h + 9) / 10, area_w * 8 / 10, area_h * 8 / 10) +
              " second\n",
          "closed 2 323 333 329 199 std\nclosed 3 " + split_3 + " std\nclose true\n",
          "end 3 " + split_3 + " std\ndone"})
        EXPECT_TRUE(contains(log, line)) << line << log;
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(looks_like(display, window, "views_windows"));
    run.stop();
}

// The view a window shows has no name: the save writes it all the same,
// and the load opens the window on it again (a new view has a new number).
TEST_P(ViewGui, AnUnnamedViewOnScreenIsSavedAndItsWindowOpensOnItAgain)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("part.kex", program_text("part.kex"));
    write_text("reopen.kex", program_text("reopen.kex"));
    std::string saved;
    {
        Engine_run run;
        ASSERT_TRUE(run.start(display, "part.kex")) << gui::read_file("engine.log");
        run.stop();
        saved = gui::read_file("engine.log");
    }
    const std::string::size_type at = saved.find("saved view ");
    ASSERT_NE(at, std::string::npos) << saved;
    const std::string number = saved.substr(at + 11, saved.find('\n', at) - at - 11);
    ASSERT_FALSE(number.empty()) << saved;
    Engine_run run;
    ASSERT_TRUE(run.start(display, "reopen.kex")) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_TRUE(contains(log, "loaded view " + number + "\ndone")) << saved << "---\n" << log;
    run.stop();
}

TEST_P(ViewGui, AViewportShownAnotherModelKeepsItWhenAFileSavedWithItsWindowIsAddedToIt)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    write_text("part.kex", program_text("part.kex"));
    write_text("remodel.kex", program_text("remodel.kex"));
    {
        Engine_run run;
        ASSERT_TRUE(run.start(display, "part.kex")) << gui::read_file("engine.log");
        run.stop();
    }
    ASSERT_TRUE(fs::exists("part.mod"));
    Engine_run run;
    ASSERT_TRUE(run.start(display, "remodel.kex")) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_TRUE(contains(log, "shows 1 second\nadded true\nthen 1 second\ndone")) << log;
    // The file's view becomes one of the model it was added to.
    EXPECT_FALSE(contains(log, "may not be modified")) << log;
    const unsigned long window = gui::wait_window(display, gui::main_window_name("second"));
    ASSERT_NE(window, 0u) << log;
    EXPECT_TRUE(looks_like(display, window, "views_remodel"));
    run.stop();
}

// The right button in a viewport posts its type's popup while it is held
// (the pointer then stands over the first entry); released over "view",
// the twelfth entry (after the 2D module's zoom entries; its sketch
// entries show only while a sketch is made), it opens the view dialog of
// the viewport.
TEST_P(ViewGui, TheRightButtonPostsTheViewportsPopupAndItsViewEntryOpensTheViewDialog)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Engine_run run;
    const unsigned long window = start_bare(run, display);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const std::string id = std::to_string(window);
    const unsigned long root = root_of(display);
    ASSERT_NE(root, 0u);
    for (int press = 0; press < 2; ++press) {
        // A second press finds the popup again.
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", id, "300", "300", "mousedown", "3"}, display), 0);
        EXPECT_TRUE(looks_like(display, root, "viewport_popup")) << "press " << press;
        ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", id, "600", "560", "mouseup", "3"}, display), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_EQ(gui::wait_window(display, "view_rec", 0.5), 0u) << "released away from the menu, no entry runs";
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", id, "300", "300", "mousedown", "3"}, display), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", id, "300", "531", "mouseup", "3"}, display), 0);
    EXPECT_NE(gui::wait_window(display, "view_rec"), 0u) << gui::read_file("engine.log");
    EXPECT_FALSE(contains(gui::read_file("engine.log"), "signal")) << gui::read_file("engine.log");
    run.stop();
}

// The icons of the icon bar post their events; each has its icon do its
// command: "open" and "save" start the create dialogs of the load and the
// save (their prompt stands in the prompt area, the first parameter's form
// is shown: the file selection and the model to save) and a Cancel of the
// form ends them. The program goes on (an icon event without its command
// ended it).
TEST_P(ViewGui, TheOpenAndSaveIconsStartTheirDialogsAndCancelLeavesTheProgramRunning)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Engine_run run;
    const unsigned long window = start_bare(run, display);
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    const unsigned long root = root_of(display);
    ASSERT_NE(root, 0u);
    struct Icon {
        const char* name;
        int x;
        int cancel_x;  // Cancel of the first parameter's form
        int cancel_y;
    };
    for (const Icon icon : {Icon{"open_dialog", 43, 331, 451}, Icon{"save_dialog", 73, 213, 278}}) {
        ASSERT_TRUE(gui::click(display, window, icon.x, 29)) << icon.name;
        EXPECT_TRUE(looks_like(display, root, icon.name));
        ASSERT_TRUE(gui::click(display, window, icon.cancel_x, icon.cancel_y)) << icon.name;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    const std::string log = gui::read_file("engine.log");
    EXPECT_FALSE(contains(log, "is missing for this subclass of class event_class")) << log;
    EXPECT_TRUE(looks_like(display, window, "icons_cancelled"));
    run.stop();
}

INSTANTIATE_TEST_SUITE_P(Depths, ViewGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
