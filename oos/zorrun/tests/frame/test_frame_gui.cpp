// The frame program under the test X servers, at depth 8 (PseudoColor) and
// 24 (TrueColor): start-up, selection owner, titles, the screenshot, the
// window manager's close, texts from other clients and a lost display.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace {

const char* const title = "Zor frame demo    Model : demo.zor  ";

std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits until the log holds the text (the program writes it a moment later).
bool log_shows(const std::string& path, const std::string& text, double timeout_s = 10)
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(timeout_s)) {
        if (read_file(path).find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

struct Started {
    gui::Program program;
    std::string log;
    unsigned long window = 0;
};

// Starts the demo on the display and waits for its main window.
void start_demo(Started& s, const std::string& display, const std::vector<std::string>& extra = {},
                const std::vector<std::string>& env = {})
{
    s.log = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log";
    for (char& c : s.log)
        if (c == '/')
            c = '_';
    std::vector<std::string> argv = {FRAME_DEMO_PATH, "-geometry", "480x360"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    ASSERT_TRUE(s.program.start(argv, display, env, s.log));
    s.window = gui::wait_window(display, title);
    ASSERT_NE(s.window, 0u) << "no main window; log:\n" << read_file(s.log);
    ASSERT_TRUE(log_shows(s.log, "visual ")) << read_file(s.log);
}

class FrameAtDepth : public ::testing::TestWithParam<int> {};

TEST_P(FrameAtDepth, StartsWithItsVisualSelectionTitleAndLayout)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Started s;
    start_demo(s, display);
    const std::string log = read_file(s.log);
    EXPECT_NE(log.find(GetParam() == 8 ? "visual PseudoColor 8" : "visual TrueColor 24"), std::string::npos) << log;

    EXPECT_EQ(gui::read_property(display, s.window, "WM_NAME"), std::string("WM_NAME(STRING) = \"") + title + "\"");
    EXPECT_NE(gui::read_property(display, s.window, "WM_CLASS").find("\"Zor\""), std::string::npos);
    EXPECT_NE(gui::read_property(display, s.window, "WM_PROTOCOLS").find("WM_DELETE_WINDOW"), std::string::npos);

    // The receiver is the work area, a window inside the main window.
    const unsigned long owner = gui::selection_owner(display, "ZOR_TARSEL");
    ASSERT_NE(owner, 0u);
    Display* d = gui::open_display(display);
    ASSERT_NE(d, nullptr);
    bool inside = false;
    for (Window w = owner; w != 0 && !inside;) {
        Window root = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &root, &parent, &kids, &n))
            break;
        if (kids != nullptr)
            XFree(kids);
        inside = parent == s.window;
        w = parent == root ? 0 : parent;
    }
    XCloseDisplay(d);
    EXPECT_TRUE(inside) << "ZOR_TARSEL owner " << owner << " is not inside the main window " << s.window;

    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, s.window, shot));
    EXPECT_TRUE(gui::matches_reference(shot, std::string(ZOR_TEST_DATA) + "/references/frame_demo_" +
                                                 std::to_string(GetParam()) + ".png",
                                       "frame_demo_" + std::to_string(GetParam())));
}

TEST_P(FrameAtDepth, WindowManagerCloseRunsTheShutdown)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Started s;
    start_demo(s, display);
    Display* d = gui::open_display(display);
    ASSERT_NE(d, nullptr);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = s.window;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, s.window, False, NoEventMask, &ev);
    XCloseDisplay(d);
    const auto status = s.program.wait_exit(10);
    ASSERT_TRUE(status.has_value()) << "still running after the close";
    EXPECT_EQ(*status, 0);
    EXPECT_NE(read_file(s.log).find("closed"), std::string::npos);
}

TEST_P(FrameAtDepth, AGeometryWithoutWidthOrHeightKeepsTheScreensSize)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    struct Case {
        const char* geometry;
        bool screen_width, screen_height;
        int width, height;
    };
    const Case cases[] = {{"0x300", true, false, 0, 300}, {"400x0", false, true, 400, 0}};
    for (const Case& c : cases) {
        Started s;
        start_demo(s, display, {"-geometry", c.geometry});
        Display* d = gui::open_display(display);
        ASSERT_NE(d, nullptr);
        XWindowAttributes a{};
        ASSERT_NE(XGetWindowAttributes(d, s.window, &a), 0);
        const int screen_w = DisplayWidth(d, DefaultScreen(d)), screen_h = DisplayHeight(d, DefaultScreen(d));
        XCloseDisplay(d);
        EXPECT_EQ(a.width, c.screen_width ? screen_w : c.width) << c.geometry;
        EXPECT_EQ(a.height, c.screen_height ? screen_h : c.height) << c.geometry;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, FrameAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& i) { return "depth" + std::to_string(i.param); });

// Any client's texts are taken; the site's setting may take the linked
// partner's only, which the program then says once.
TEST(FrameTexts, TextsOfOtherClientsAreTakenUnlessTheSiteTakesThePartnersOnly)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    for (const bool partner_only : {false, true}) {
        SCOPED_TRACE(partner_only ? "partner only" : "default");
        Started s;
        start_demo(s, display, {}, partner_only ? std::vector<std::string>{"Tarsel_XTexts=partner"}
                                                : std::vector<std::string>{});
        Display* d = gui::open_display(display);
        ASSERT_NE(d, nullptr);
        const Window receiver = gui::selection_owner(display, "ZOR_TARSEL");
        ASSERT_NE(receiver, 0u);
        const Window me = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom type = XInternAtom(d, "ZOR_TARSEL", False);
        gui::send_text_pieces(d, receiver, me, type, "a text of more than twenty bytes, in three pieces");
        gui::send_text_pieces(d, receiver, me, type, "second");
        XCloseDisplay(d);
        if (!partner_only) {
            // Restricted (1): they came from outside the process.
            EXPECT_TRUE(log_shows(s.log, "text 1 a text of more than twenty bytes, in three pieces\n"))
                << read_file(s.log);
            EXPECT_TRUE(log_shows(s.log, "text 1 second\n")) << read_file(s.log);
        } else {
            const std::string refused =
                "texts of other programs than the linked partner are refused (Tarsel_XTexts=partner)\n";
            EXPECT_TRUE(log_shows(s.log, refused)) << read_file(s.log);
            // Time for the other pieces to arrive; none of them may be translated.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const std::string log = read_file(s.log);
            EXPECT_EQ(log.find("text 1 "), std::string::npos) << log;
            EXPECT_EQ(log.find(refused), log.rfind(refused)) << log;
        }
    }
}

TEST(FrameLostDisplay, EndsThroughTheFatalPath)
{
    // A server of its own, which the test kills under the running program.
    // It takes a free display number itself and writes it to its output
    // (a number looked for here could be taken by another run meanwhile);
    // -noreset: the probe below is its only client.
    const std::string server_log = "xvfb.log";
    gui::Program server;
    ASSERT_TRUE(server.start({"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"},
                             "", {}, server_log));
    std::string display;
    for (int i = 0; i < 200 && display.empty(); ++i) {
        std::istringstream lines(read_file(server_log));
        for (std::string line; display.empty() && std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                display = ":" + line;
        if (display.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (display.empty() || !gui::display_reachable(display))
        GTEST_SKIP() << "could not start Xvfb: " << read_file(server_log);
    Started s;
    start_demo(s, display);
    // Ended in order, so that it leaves no socket or lock file behind.
    server.terminate();
    const auto status = s.program.wait_exit(10);
    ASSERT_TRUE(status.has_value()) << "the program hangs after losing its display";
    EXPECT_EQ(*status, 1);
    const std::string log = read_file(s.log);
    EXPECT_NE(log.find("Connection to the X server " + display), std::string::npos) << log;
    EXPECT_NE(log.find("crash routines ran"), std::string::npos) << log;
}

} // namespace
