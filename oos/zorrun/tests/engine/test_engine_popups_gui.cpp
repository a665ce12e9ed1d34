// The viewport's popup in the running engine under the test X servers
// (depth 8 and 24): a KEX start program makes the model's layers, a press
// of button 3 in the viewport opens the popup of the viewport's type with
// the entries its rules show, and choosing "view" opens the view dialog on
// the viewport's view, which lists those layers; while the selector asks
// for objects, the press opens the selection popup with the viewport's as
// its cascade.

#include "gui_harness.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

class EnginePopups : public ::testing::TestWithParam<int> {};

// Where the popup's press is made in the main window, and the height of
// one entry: the popup stands 10 pixels above and left of the press.
constexpr int press_x = 300;
constexpr int press_y = 300;
constexpr int entry_height = 21;
int entry_y(int index) { return press_y - 10 + 12 + entry_height * index; }

// The part of the screen around the press where the popup stands (the
// popup is a window of its own over the main window).
bool popup_area(const std::string& display, unsigned long main_window, gui::Image& area, int width = 140)
{
    Display* d = gui::open_display(display);
    if (d == nullptr)
        return false;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, main_window, DefaultRootWindow(d), press_x - 20, press_y - 20, &x, &y, &child);
    const unsigned long root = DefaultRootWindow(d);
    XCloseDisplay(d);
    gui::Image screen;
    if (!gui::screenshot(display, root, screen))
        return false;
    area.width = width;
    area.height = 220;
    area.rgb.assign(static_cast<std::size_t>(area.width * area.height * 3), 0);
    for (int row = 0; row < area.height && y + row < screen.height; ++row)
        for (int col = 0; col < area.width && x + col < screen.width; ++col)
            for (int c = 0; c < 3; ++c)
                area.rgb[static_cast<std::size_t>((row * area.width + col) * 3 + c)] =
                    screen.rgb[static_cast<std::size_t>(((y + row) * screen.width + x + col) * 3 + c)];
    return true;
}

// Takes pictures until one looks like the reference (a slow build draws
// late), for at most `seconds`; the last one taken.
gui::Image settled(const std::function<bool(gui::Image&)>& take, const std::string& reference_png, double seconds)
{
    gui::Image reference, shot;
    gui::read_png(reference_png, reference);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (take(shot) && !(shot.width == reference.width && shot.height == reference.height &&
                           gui::similar(shot, reference)) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return shot;
}

// Opens the popup with a press of button 3 in the viewport, held (a click
// that ends before the menu takes the pointer may leave it unposted), and
// compares the area around it with the reference; the caller releases the
// button (over an entry to choose it, elsewhere to take the menu down).
void expect_popup(const std::string& display, unsigned long window, const std::string& name, int width, int depth)
{
    const std::string png = std::string(ENGINE_REFERENCES) + "/" + name + ".png";
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(press_x),
                             std::to_string(press_y), "mousedown", "3"},
                            display),
              0);
    const gui::Image shot =
        settled([&](gui::Image& image) { return popup_area(display, window, image, width); }, png, 5);
    EXPECT_TRUE(gui::matches_reference(shot, png, "engine_" + name + "_" + std::to_string(depth)))
        << gui::read_file("engine.log");
}

// Releases the held button at that place of the main window.
bool release_at(const std::string& display, unsigned long window, int x, int y)
{
    return gui::run_tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x),
                          std::to_string(y), "mouseup", "3"},
                         display) == 0;
}

// A model "first.mod" made in batch, and the engine started on it with the
// start program that makes its layers.
void start_on_layers(const std::string& display, gui::Program& program, unsigned long* window)
{
    clear_scratch();
    write_text("make.kex", "s = new_object(application.o_scalar)\nname(s, \"answer\")\n");
    const Engine_result made = run_engine({"-batch", "-writeback", "-start", "make.kex", "first.mod"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    write_text("layers.kex", "layer_create(false, \"target\", false)\nlayer_create(false, \"other\", false)\n");
    ASSERT_TRUE(program.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                               "layers.kex", "first.mod"},
                              display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    *window = gui::wait_window(display, gui::main_window_name("first"));
    ASSERT_NE(*window, 0u) << gui::read_file("engine.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
}

TEST_P(EnginePopups, TheViewportsPopupOpensTheViewDialogOnItsView)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    gui::Program program;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(start_on_layers(display, program, &window));
    expect_popup(display, window, "viewport_popup", 140, GetParam());

    // "view" is the twelfth entry of the 2D popup: quick_edit, front, back,
    // pan, zoom_in, zoom_out, the 2D module's zoom_all, zoom_center,
    // zoom_undo, zoom_reset and redraw, then view. The module's sketch
    // entries show only while a sketch is created; visualisation never.
    ASSERT_TRUE(release_at(display, window, press_x + 20, entry_y(11)));
    const unsigned long dialog = gui::wait_window(display, "view_rec");
    ASSERT_NE(dialog, 0u) << "no view dialog\n" << gui::read_file("engine.log");
    const std::string dialog_png = std::string(ENGINE_REFERENCES) + "/view_dialog_of_popup.png";
    const gui::Image form =
        settled([&](gui::Image& image) { return gui::screenshot(display, dialog, image); }, dialog_png, 8);
    EXPECT_TRUE(gui::matches_reference(form, dialog_png,
                                       "engine_view_dialog_of_popup_" + std::to_string(GetParam())));
    EXPECT_FALSE(program.wait_exit(0.1).has_value()) << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    program.terminate();
    EXPECT_EQ(log.find("signal"), std::string::npos) << log;
}

// While the selector asks for objects (the delete mode's scalars), the
// press opens the selection popup by the selector's rules, with the
// viewport type's popup as its cascade.
TEST_P(EnginePopups, TheSelectorsPopupCarriesTheViewportsPopupAsACascade)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    gui::Program program;
    unsigned long window = 0;
    ASSERT_NO_FATAL_FAILURE(start_on_layers(display, program, &window));
    // "delete" in the tool bar, then the scalars in the object column.
    ASSERT_TRUE(gui::click(display, window, 217, 29));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(gui::click(display, window, 697, 181));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    expect_popup(display, window, "selection_popup", 170, GetParam());
    ASSERT_TRUE(release_at(display, window, 600, 560));
    const std::string log = gui::read_file("engine.log");
    EXPECT_FALSE(program.wait_exit(0.1).has_value()) << log;
    program.terminate();
    EXPECT_EQ(log.find("signal"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, EnginePopups, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
