// A user-defined action asked for in the engine under the test X servers
// (depth 8 and 24): its one parameter, a position that its KEX program
// serves, follows the mouse in the viewport with the shapes the program's
// move and drag procedures draw (a corner with its marker square at the
// pointer, a rectangle from the press to the pointer), and the action runs
// once the button is released.

#include "gui_harness.h"

#include "engine_process.h"
#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Defined from its records by the records' runner and saved to its file;
// the program beside the file is the action's.
const char* const define = R"(function n(k)
  return ({0, 0, 0, 800 + k})
end
spot = {n(3), "prop_or_par_node", application.v_selection_rec, {"cursor"}, "spot", {"no_icon"}}
d = new_value(application.v_uda_rec, {n(1), n(2), {}, {"no_icon"}, "uda_result_no", {spot}, {}, "spot_mark", true})
`saved ` [ud_save(ud_install(d), "spot_mark.uda")] nl
)";

const char* const program = R"(function move_cursor_par_spot(action, par, vp, x, y, reason)
  `move ` [vp.number] nl
  lu_corner_cursor(x, y)
  point_cursor(x, y)
end
function drag_cursor_par_spot(action, par, vp, x, y, reason)
  `drag ` [vp.number] nl
  drag_rect_cursor(x, y)
end
function execute(action)
  `executed` nl
  return (true)
end
)";

// The action is loaded and bound to a function key, as a user binds it;
// the start-up viewport's window tells where the drawing area ends.
const char* const start = "r = uda_load(\"spot_mark.uda\")\n"
                          "define_fun_key(\"F7\", \" \", \"spot_mark\")\n"
                          "for w in program.list_viewports do\n"
                          "  `area ` [w.window.x] ` ` [w.window.w] nl\n"
                          "end\n"
                          "`ready` nl\n";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether the pixel differs clearly from the viewport's background, which
// the pixel at (x0, y0) shows.
bool marked(const gui::Image& shot, int x, int y, int x0, int y0)
{
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height)
        return false;
    const auto at = [&](int px, int py, int c) {
        return int(shot.rgb[(std::size_t(py) * std::size_t(shot.width) + std::size_t(px)) * 3 + std::size_t(c)]);
    };
    int difference = 0;
    for (int c = 0; c < 3; ++c)
        difference += std::abs(at(x, y, c) - at(x0, y0, c));
    return difference > 60;
}

// How many pixels of the row (or the column) between a and b are marked.
int marked_in_row(const gui::Image& shot, int y, int a, int b)
{
    int n = 0;
    for (int x = a; x < b; ++x)
        n += marked(shot, x, y, 100, 450) ? 1 : 0;
    return n;
}
int marked_in_column(const gui::Image& shot, int x, int a, int b)
{
    int n = 0;
    for (int y = a; y < b; ++y)
        n += marked(shot, x, y, 100, 450) ? 1 : 0;
    return n;
}

class UdaCursorGui : public ::testing::TestWithParam<int> {};

TEST_P(UdaCursorGui, TheProgramsShapesFollowTheMouseWhileItsParameterIsAskedFor)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    clear_scratch();
    write_text("define.kex", define);
    write_text("spot_mark.kex", program);
    write_text("start.kex", start);
    const Engine_result defined =
        run_program({REC_RUNNER, "-config_dir", "site", "-config_dir_user", "user", "define.kex"});
    ASSERT_TRUE(contains(defined.out, "saved Writing")) << defined.out << defined.err;

    gui::Program engine;
    ASSERT_TRUE(engine.start({ENGINE_PATH, "-config_dir", scratch_site(), "-geometry", "800x600", "-start",
                              "start.kex"},
                             display, {"HOME=" + fs::current_path().string()}, "engine.log"));
    const unsigned long window = gui::wait_window(display, gui::main_window_name("std"));
    ASSERT_NE(window, 0u) << gui::read_file("engine.log");
    ASSERT_EQ(gui::wait_for_line("engine.log", "ready", 0), "ready") << gui::read_file("engine.log");
    // The right end of the viewport's drawing area, inside its frame.
    int area_x = 0, area_w = 0;
    ASSERT_EQ(std::sscanf(gui::wait_for_line("engine.log", "area ", 0).c_str(), "area %d %d", &area_x, &area_w), 2)
        << gui::read_file("engine.log");
    const int right = area_x + area_w - 12;
    ASSERT_GT(right, 500) << gui::read_file("engine.log");
    const std::string w = std::to_string(window);
    const auto shot = [&](const char* name) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        gui::Image image;
        EXPECT_TRUE(gui::screenshot(display, window, image));
        gui::write_png(image, std::string(name) + "_" + std::to_string(GetParam()) + ".png");
        return image;
    };

    // F7 starts the action; its parameter follows the mouse.
    ASSERT_TRUE(gui::send_keys(display, window, "F7"));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", w, "250", "250", "sleep", "0.3", "mousemove",
                             "--window", w, "320", "310"},
                            display),
              0);
    EXPECT_EQ(gui::wait_for_line("engine.log", "move ", 0), "move 1") << gui::read_file("engine.log");
    const gui::Image moved = shot("uda_cursor_move");
    // The corner goes right and down from the pointer only; where the
    // pointer was before, nothing is left.
    EXPECT_GT(marked_in_row(moved, 310, 330, right), right - 330 - 20);
    EXPECT_EQ(marked_in_row(moved, 310, 20, 310), 0);
    EXPECT_GT(marked_in_column(moved, 320, 320, 560), 220);
    EXPECT_EQ(marked_in_column(moved, 320, 130, 300), 0);
    EXPECT_EQ(marked_in_row(moved, 250, 260, 310), 0) << "the shape at the earlier place was taken away";
    EXPECT_TRUE(marked(moved, 317, 307, 100, 450)) << "the marker square's corner";
    // Cells of 20 pixels see where the viewport ends.
    EXPECT_TRUE(gui::matches_reference(moved, std::string(ZOR_TEST_DATA) + "/references/uda_cursor_move.png",
                                       "uda_cursor_move_" + std::to_string(GetParam()), moved.width / 20,
                                       moved.height / 20));

    // A drag shows the rectangle from the press to the pointer; the
    // release gives the parameter its value and the action runs.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", "--window", w, "200", "200", "mousedown", "1", "sleep", "0.4",
                             "mousemove", "--window", w, "260", "250", "sleep", "0.3", "mousemove", "--window", w,
                             "300", "280"},
                            display),
              0);
    EXPECT_EQ(gui::wait_for_line("engine.log", "drag ", 0), "drag 1") << gui::read_file("engine.log");
    const gui::Image dragged = shot("uda_cursor_drag");
    EXPECT_GT(marked_in_row(dragged, 200, 205, 295), 80);
    EXPECT_GT(marked_in_row(dragged, 280, 205, 295), 80);
    EXPECT_GT(marked_in_column(dragged, 200, 205, 275), 60);
    EXPECT_EQ(marked_in_row(dragged, 310, 330, right), 0) << "the corner of the move went";
    EXPECT_TRUE(gui::matches_reference(dragged, std::string(ZOR_TEST_DATA) + "/references/uda_cursor_drag.png",
                                       "uda_cursor_drag_" + std::to_string(GetParam()), dragged.width / 20,
                                       dragged.height / 20));
    ASSERT_EQ(gui::run_tool({"xdotool", "mouseup", "1"}, display), 0);
    EXPECT_EQ(gui::wait_for_line("engine.log", "executed", 0), "executed") << gui::read_file("engine.log");
    const std::string log = gui::read_file("engine.log");
    EXPECT_FALSE(contains(log, "out of scope")) << log;
    EXPECT_FALSE(contains(log, "not found in associated KEX file")) << log;
    engine.terminate();
}

INSTANTIATE_TEST_SUITE_P(Depths, UdaCursorGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

}  // namespace
