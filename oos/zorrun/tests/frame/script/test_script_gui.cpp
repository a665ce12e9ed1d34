// The script functions that need the screen, called by KEX programs inside a
// frame program started as the program starts, under the test servers at
// depth 8 and 24: keys read from the main window, the main window's map,
// iconify, raise and lower, the cursor position and the conversions of a
// viewport, and the choice popups. Each program waits for the test with
// read_key() between its steps.

#include <gtest/gtest.h>

#include "gui_harness.h"
#include "script_run.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using script_test::Script_run;

// The place of a window among the root's children, bottom first; -1 when it
// is none of them.
int stacking_index(Display* d, Window w)
{
    // XQueryTree lists the children bottom first, so index 0 is the lowest window and a higher
    // index is nearer the top. Only direct children of the root are listed: a window that a window
    // manager had reparented would give -1, as a failed query does.
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    int found = -1;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n) != 0) {
        for (unsigned int i = 0; i < n; ++i)
            if (children[i] == w)
                found = int(i);
        XFree(children);
    }
    return found;
}

int map_state(Display* d, Window w)
{
    // XSync lets the server work off this connection's requests, such as the test's own
    // XUnmapWindow, before the state is read. False keeps the queued events, which the wait for
    // the iconify request still has to go through.
    XSync(d, False);
    XWindowAttributes a{};
    return XGetWindowAttributes(d, w, &a) != 0 ? a.map_state : -1;
}

// The parameter is the display depth. The tests hand it to ZOR_GUI_REQUIRE_DISPLAY, which also
// declares the name display that the program is started with.
class ScriptsAtDepth : public ::testing::TestWithParam<int> {};

// The program peeks before a key is sent, which must give an empty string at once, then blocks in
// read_key() and at last polls peek_key() until a key is there. Both functions are also called
// with an argument to get their error texts.
TEST_P(ScriptsAtDepth, KeysAreReadFromTheMainWindowAndPeekNeverWaits)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Script_run run(display);
    run.start("`peek empty: [` [peek_key()] `]` nl\n"
              "`step read` nl\n"
              "`read: ` [read_key()] nl\n"
              "`step peek` nl\n"
              "p = \"\"\n"
              "while p = \"\" do p = peek_key() end\n"
              "`peeked: ` [p] nl\n"
              "try read_key(1) catch `` [errmes.text] nl end\n"
              "try peek_key(\"x\") catch `` [errmes.text] nl end\n");
    // The step line is printed just before the program asks for its key, so q goes to read_key()
    // and shift+z to the polling loop. A q sent earlier could have been taken by the first peek.
    run.next("step read", "q");
    run.next("step peek", "shift+z");
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    EXPECT_NE(log.find("peek empty: []\n"), std::string::npos) << log;
    EXPECT_NE(log.find("read: q\n"), std::string::npos) << log;
    EXPECT_NE(log.find("peeked: Z\n"), std::string::npos) << log;
    EXPECT_NE(log.find("read_key : argument error : no argument expected"), std::string::npos) << log;
    EXPECT_NE(log.find("peek_key : argument error : no argument expected"), std::string::npos) << log;
    EXPECT_NE(log.find("status 0"), std::string::npos) << log;
}

// The program prints a word after each window call, and the test waits for that word before it
// asks the server, so that a check does not run ahead of the call it is about.
TEST_P(ScriptsAtDepth, TheMainWindowIsLoweredRaisedMappedAndIconified)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Script_run run(display);
    run.start("`step lower` nl\n"
              "k = read_key()  lower_window()  `lowered` nl\n"
              "`step raise` nl\n"
              "k = read_key()  raise_window()  `raised` nl\n"
              "`step map` nl\n"
              "k = read_key()  map_window()  `mapped` nl\n"
              "`step iconify` nl\n"
              "k = read_key()  iconify_window()  `iconified` nl\n"
              "try lower_window(1) catch `` [errmes.text] nl end\n"
              "try raise_window(1) catch `` [errmes.text] nl end\n"
              "try map_window(1) catch `` [errmes.text] nl end\n");
    Display* d = run.x();
    // A window of the test over the program's, and the root's messages,
    // where a window manager would hear of the iconify request.
    XSetWindowAttributes attributes{};
    // Override-redirect keeps a window manager out of the mapping and stacking, so the window
    // stays a direct child of the root and shares one stacking list with the program's window.
    attributes.override_redirect = True;
    const Window other = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 100, 100, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(d, other);
    // A client gets events from the moment it selects them, so the mask must be set before the
    // iconify step. Messages of the earlier steps queue up too and are skipped by the loop below.
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    ASSERT_GT(stacking_index(d, other), stacking_index(d, run.window()));

    run.next("step lower");
    ASSERT_EQ(run.wait_line("lowered"), "lowered");
    XSync(d, False);
    EXPECT_EQ(stacking_index(d, run.window()), 0) << "the lowered window is the lowest child of the root";

    run.next("step raise");
    ASSERT_EQ(run.wait_line("raised"), "raised");
    XSync(d, False);
    EXPECT_GT(stacking_index(d, run.window()), stacking_index(d, other));

    // The test unmaps the window itself, because map_window() on a window already shown would
    // prove nothing.
    XUnmapWindow(d, run.window());
    ASSERT_NE(map_state(d, run.window()), IsViewable);
    run.next("step map");
    ASSERT_EQ(run.wait_line("mapped"), "mapped");
    EXPECT_EQ(map_state(d, run.window()), IsViewable);

    run.next("step iconify");
    ASSERT_EQ(run.wait_line("iconified"), "iconified");
    const Atom change_state = XInternAtom(d, "WM_CHANGE_STATE", False);
    bool asked = false;
    const auto start = std::chrono::steady_clock::now();
    // The request may arrive some time after the program's line, so the queue is polled until it
    // is found or 20 seconds have passed.
    while (!asked && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        // XNextEvent blocks on an empty queue, so XPending is asked first; otherwise the time
        // limit might not be looked at again.
        while (!asked && XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            // The type is tested first because XEvent is a union. Window and wanted state are
            // compared too, so a request for another window or another state does not count.
            asked = e.type == ClientMessage && e.xclient.message_type == change_state &&
                    e.xclient.window == run.window() && e.xclient.data.l[0] == IconicState;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(asked) << "no WM_CHANGE_STATE request for the iconic state reached the root";

    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    EXPECT_NE(log.find("lower_window : argument error : no argument expected"), std::string::npos) << log;
    EXPECT_NE(log.find("raise_window : argument error : no argument expected"), std::string::npos) << log;
    EXPECT_NE(log.find("map_window() argument error : no argument expected"), std::string::npos) << log;
    XDestroyWindow(d, other);
}

// The expected numbers fit a view with 2 world units per pixel and pixel (0, 0) at world (100,
// 500). World y grows upwards, pixel y downwards: x = 100 + 2 * px and y = 500 - 2 * py.
TEST_P(ScriptsAtDepth, TheCursorPositionAndTheViewportConversionsUseTheShownView)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Script_run run(display);
    run.start("`step cursor` nl\n"
              "k = read_key()\n"
              "c = read_cursor_pos()\n"
              "v = c.first\n"
              "`cursor: ` [len(c)] ` ` [c.el_2] ` ` [c.el_3] ` ` [c.el_4] ` ` [c.el_5] ` ` [c.el_6] ` ` [c.el_7] nl\n"
              "w = viewport_to_world(v, {12.5, 30})\n"
              "`world: ` [len(w)] ` ` [w.first] ` ` [w.el_2] ` ` [w.el_3] ` ` [w.el_6] nl\n"
              "p = world_to_viewport(v, {140, 400, 7})\n"
              "`pixels: ` [len(p)] ` ` [p.first] ` ` [p.el_2] nl\n"
              "try viewport_to_world(v, {1, 2, 3}) catch `` [errmes.text] nl end\n"
              "try world_to_viewport(3, {1, 2, 3}) catch `` [errmes.text] nl end\n");
    // The pointer enters the drawing area at pixel (50, 60).
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", std::to_string(run.origin_x() + 50),
                             std::to_string(run.origin_y() + 60)},
                            run.display()),
              0);
    // The pointer must be in place before this key, since the program reads the cursor position as
    // soon as read_key() returns.
    run.next("step cursor");
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    // Pixel (50, 60) gives x = 100 + 2 * 50 = 200 and y = 500 - 2 * 60 = 380.
    EXPECT_NE(log.find("cursor: 7 200 380 0 0 0 1\n"), std::string::npos) << log;
    // A fraction of a pixel counts: 12.5 gives 100 + 25 = 125, and 30 gives 500 - 60 = 440.
    EXPECT_NE(log.find("world: 6 125 440 0 1\n"), std::string::npos) << log;
    // The way back gives (140 - 100) / 2 = 20 and (500 - 400) / 2 = 50. The z of 7 leaves no trace
    // in the two numbers returned.
    EXPECT_NE(log.find("pixels: 2 20 50\n"), std::string::npos) << log;
    EXPECT_NE(log.find("viewport_to_world : invalid second argument : group of 2 reals expected"), std::string::npos)
        << log;
    EXPECT_NE(log.find("world_to_viewport : invalid first argument : 'view' expected"), std::string::npos) << log;
}

TEST_P(ScriptsAtDepth, ViewportWindowsWindowsAndDisplaysAnswerTheirAttributes)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Script_run run(display);
    run.start("`step press` nl\n"
              "k = read_key()\n"
              "v = viewport(0)\n"
              "`number: ` [v.number] ` view: ` [valid(v.corresponding_view)] ` model: ` [v.model.name] nl\n"
              "`colour: ` [len(v.bgcolor)] nl\n"
              "w = v.window\n"
              "`window: ` [w.x] ` ` [w.y] ` ` [w.w] ` ` [w.h] ` ` [w.frame_w] ` ` [w.frame_h] nl\n"
              "d = v.display\n"
              "`display: ` [d.name] nl\n"
              "pw = 0  px = 0  py = 0\n"
              "`press: ` [d.get_cursor_press_data(pw, px, py)] ` ` [px] ` ` [py] nl\n");
    // A click at pixel (50, 60) of the drawing area.
    ASSERT_EQ(gui::run_tool({"xdotool", "mousemove", std::to_string(run.origin_x() + 50),
                             std::to_string(run.origin_y() + 60), "click", "1"},
                            run.display()),
              0);
    run.next("step press");
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    // The view's model is the start-up model.
    EXPECT_NE(log.find("number: 1 view: true model: std\n"), std::string::npos) << log;
    EXPECT_NE(log.find("colour: 3\n"), std::string::npos) << log;
    // The viewport's frame around its drawing area of 300 x 200: a border of
    // 4 and a title of 20; no window manager frame.
    const std::string window = "window: " + std::to_string(run.origin_x() - 4) + " " +
                               std::to_string(run.origin_y() - 24) + " 308 228 0 0\n";
    // The width is 300 + 2 * 4 = 308 and the height 200 + 2 * 4 + 20 = 228. The frame starts 4 to
    // the left of the drawing area and 4 + 20 = 24 above it.
    EXPECT_NE(log.find(window), std::string::npos) << log;
    EXPECT_NE(log.find("display: " + display + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("press: true 50 60\n"), std::string::npos) << log;
}

// This program waits for no key. A popup logs its text and buttons before the script prints the
// answer, and the texts searched for span both lines, which fixes that order.
TEST_P(ScriptsAtDepth, ChoicePopupsGetTheirTextAndDefaultAndAnswerTheButton)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Script_run run(display);
    run.start("t = popup_3choices(\"Go?\", \"a\", \"b\", \"c\")\n"
              "`three: ` [t] nl\n"
              "b = popup_boolean(\"Sure?\", \"yes\", \"no\", 2)\n"
              "`boolean: ` [b] nl\n"
              "try popup_3choices(\"a\", \"b\", 3, \"d\") catch `` [errmes.text] nl end\n");
    ASSERT_TRUE(run.ended()) << run.log();
    const std::string log = run.log();
    EXPECT_NE(log.find("choice popup Go?[a][b][c] 1 0 -1 4\nthree: 2\n"), std::string::npos) << log;
    EXPECT_NE(log.find("choice popup Sure?[yes][no] 1 1 1 4\nboolean: false\n"), std::string::npos) << log;
    EXPECT_NE(log.find("popup_3choices : argument error : 4 strings expected"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Depths, ScriptsAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // A test name must not hold other characters than letters, digits and
                             // underscores; the results are Depth8 and Depth24.
                             return "Depth" + std::to_string(info.param);
                         });

} // namespace
