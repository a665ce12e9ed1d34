// Viewports, the text line and the status line of a frame program under the
// test X servers at depth 8 and 24: opening up to ten, closing, resizing,
// mouse and key input arriving as events with drawing-area coordinates, the
// XOR cursor, and the texts of the text and status lines on the screen.

#include <gtest/gtest.h>

#include "demo_client.h"
#include "gui_harness.h"

#include "frame/eve_messages.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_x_cursors.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "zor_test_paths.h"

namespace {

const char* const title = "Zor viewport demo    Model : viewports  ";

class Demo : public frame_test::Demo_client {
public:
    explicit Demo(const std::string& display) : Demo_client(display, VIEWPORT_DEMO_PATH, title) {}
};

using frame_test::read_all;

std::string pos(int v) { return std::to_string(v); }

// The top and bottom bands of a picture, one above the other.
gui::Image stacked_lines(const gui::Image& shot, int band)
{
    gui::Image out;
    out.width = shot.width;
    out.height = 2 * band;
    const std::size_t row = static_cast<std::size_t>(shot.width) * 3;
    for (int y = 0; y < band; ++y)
        out.rgb.insert(out.rgb.end(), shot.rgb.begin() + static_cast<long>(row * static_cast<std::size_t>(y)),
                       shot.rgb.begin() + static_cast<long>(row * static_cast<std::size_t>(y + 1)));
    for (int y = shot.height - band; y < shot.height; ++y)
        out.rgb.insert(out.rgb.end(), shot.rgb.begin() + static_cast<long>(row * static_cast<std::size_t>(y)),
                       shot.rgb.begin() + static_cast<long>(row * static_cast<std::size_t>(y + 1)));
    return out;
}

using frame_test::matches_finely;

class ViewportsAtDepth : public ::testing::TestWithParam<int> {};

TEST_P(ViewportsAtDepth, OpenTenRefuseTheEleventhAndReuseAClosedEntry)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    EXPECT_EQ(demo.command("open 20 40 200 120", "opened"), "opened 0 200 120");
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(demo.command("open " + pos(30 + 20 * i) + " 60 100 80", "opened " + pos(i)),
                  "opened " + pos(i) + " 100 80");
    EXPECT_EQ(demo.command("open 0 0 50 50", "refused"), "refused");
    EXPECT_EQ(demo.command("count", "count"), "count 10");
    demo.command("close 3", "closed 3");
    EXPECT_EQ(demo.command("count", "count 9"), "count 9");
    EXPECT_EQ(demo.command("open 300 300 80 60", "opened 3"), "opened 3 80 60");
}

TEST_P(ViewportsAtDepth, ClicksDragsAndKeysArriveWithDrawingAreaCoordinates)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(2));
    const Demo::Where w = demo.where(1);
    ASSERT_GT(w.root_x, 0);

    std::size_t from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"mousemove", pos(w.root_x + 30), pos(w.root_y + 25), "click", "1"}));
    EXPECT_EQ(demo.wait_line("event select", from), "event select 30 25 1 30 25 1");

    // A drag: held longer than half the click time.
    from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"mousemove", pos(w.root_x + 10), pos(w.root_y + 12), "mousedown", "1", "sleep", "0.4",
                          "mousemove", pos(w.root_x + 90), pos(w.root_y + 70), "sleep", "0.1", "mouseup", "1"}));
    EXPECT_EQ(demo.wait_line("event select", from), "event select 10 12 1 90 70 1");

    // Button 2: a click within the full click time.
    from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"mousemove", pos(w.root_x + 44), pos(w.root_y + 33), "click", "2"}));
    EXPECT_EQ(demo.wait_line("event toggle", from), "event toggle 44 33 1 44 33 1");

    // Wheel buttons and buttons above them post nothing and break nothing.
    from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"click", "4", "click", "5", "click", "8", "mousemove", pos(w.root_x + 5),
                          pos(w.root_y + 6), "sleep", "0.5", "click", "1"}));
    EXPECT_EQ(demo.wait_line("event select", from), "event select 5 6 1 5 6 1");
    EXPECT_EQ(demo.log().find("event", from), demo.log().find("event select", from)) << demo.log().substr(from);

    // Keys over the viewport: Shift+F2 is key 27 with Shift, Escape cancels.
    from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"key", "shift+F2"}));
    EXPECT_EQ(demo.wait_line("event key", from), "event key 27 1");
    from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"key", "Escape"}));
    EXPECT_EQ(demo.wait_line("event cancel", from), "event cancel");
}

TEST_P(ViewportsAtDepth, ResizingFollowsTheChildAndTheCloseButtonCloses)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(1));
    std::size_t from = demo.log_size();
    demo.command("resize 0 308 228", "done resize");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(demo.command("size 0", "size 0"), "size 0 300 200");
    // Squeezed to nothing and back: the window lives on and follows.
    demo.command("resize 0 0 0", "done resize");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(demo.command("size 0", "size 0").rfind("size 0 ", 0), 0u);
    demo.command("resize 0 208 148", "done resize");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(demo.command("size 0", "size 0"), "size 0 200 120");

    // The button shows its whole label.
    const std::string label = demo.command("close_label 0", "close_label 0");
    EXPECT_EQ(label.substr(label.size() - 2), " 1") << label;
    const Demo::Where w = demo.where(0);
    from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"mousemove", pos(w.close_x), pos(w.close_y), "click", "1"}));
    EXPECT_EQ(demo.command("count", "count"), "count 0") << demo.log().substr(from);
    // The program goes on: a new viewport takes entry 0.
    EXPECT_EQ(demo.command("open 10 40 120 90", "opened"), "opened 0 120 90");
}

// Closing a viewport takes only its own windows' events off the queue.
TEST_P(ViewportsAtDepth, ClosingKeepsTheQueuedEventsOfOtherViewports)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(3));
    const std::size_t from = demo.log_size();
    demo.command("click_then_close 2 0", "done click_then_close");
    EXPECT_EQ(demo.wait_line("event select", from), "event select 17 19 2 17 19 2");
    EXPECT_EQ(demo.command("count", "count"), "count 2");
}

// The crosshair is drawn with XOR into the drawing area while the pointer
// is inside and taken away when it leaves.
TEST_P(ViewportsAtDepth, TheXorCursorFollowsThePointer)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start(1));
    const Demo::Where w = demo.where(0);
    gui::Image before;
    ASSERT_TRUE(demo.xdo({"mousemove", "630", "470"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(gui::screenshot(display, demo.window(), before));

    ASSERT_TRUE(demo.xdo({"mousemove", pos(w.root_x + 60), pos(w.root_y + 50)}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    gui::Image inside;
    ASSERT_TRUE(gui::screenshot(display, demo.window(), inside));
    auto pixel = [](const gui::Image& im, int px, int py) {
        const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(im.width) +
                                static_cast<std::size_t>(px)) * 3;
        return std::to_string(im.rgb[at]) + "," + std::to_string(im.rgb[at + 1]) + "," + std::to_string(im.rgb[at + 2]);
    };
    // On the horizontal and vertical line through the pointer, far from it.
    EXPECT_NE(pixel(inside, w.x + 150, w.y + 50), pixel(before, w.x + 150, w.y + 50));
    EXPECT_NE(pixel(inside, w.x + 60, w.y + 100), pixel(before, w.x + 60, w.y + 100));
    // Off both lines nothing changed.
    EXPECT_EQ(pixel(inside, w.x + 150, w.y + 100), pixel(before, w.x + 150, w.y + 100));

    ASSERT_TRUE(demo.xdo({"mousemove", "630", "470"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    gui::Image after;
    ASSERT_TRUE(gui::screenshot(display, demo.window(), after));
    EXPECT_EQ(pixel(after, w.x + 150, w.y + 50), pixel(before, w.x + 150, w.y + 50));
}

TEST_P(ViewportsAtDepth, TextAndStatusLinesShowTheirTextsAndTheInput)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    demo.command("status Ready for input", "done status");
    demo.command("append  - two", "done append");
    demo.command("prompt Length: |\"10\"", "done prompt");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    gui::Image shot;
    ASSERT_TRUE(gui::screenshot(display, demo.window(), shot));
    EXPECT_TRUE(gui::matches_reference(shot,
                                       std::string(VIEWPORT_REFERENCES) + "/lines_" + pos(GetParam()) + ".png",
                                       "viewport_lines_" + pos(GetParam())));
    // The two lines alone, in cells of 10 x 28 pixels, so that their texts count.
    const gui::Image lines = stacked_lines(shot, 28);
    EXPECT_TRUE(matches_finely(lines, std::string(VIEWPORT_REFERENCES) + "/line_texts_" + pos(GetParam()) + ".png",
                               "viewport_line_texts_" + pos(GetParam())));
    EXPECT_EQ(demo.command("progress 150", "progress"), "progress 100");
    EXPECT_EQ(demo.command("progress -5", "progress"), "progress 0");

    // The selection covers the digits only: typing replaces them and
    // Return posts the text after the prompt.
    const std::size_t from = demo.log_size();
    // Without a window manager the keys go to the window under the pointer.
    ASSERT_TRUE(demo.xdo({"mousemove", "--window", std::to_string(demo.window()), "200", "14"}));
    ASSERT_TRUE(demo.xdo({"type", "25"}));
    ASSERT_TRUE(demo.xdo({"key", "Return"}));
    EXPECT_EQ(demo.wait_line("event text", from), "event text \"25\"");
}

TEST_P(ViewportsAtDepth, TheIconWindowDrawsItsCellAndAnswersPresses)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    std::istringstream at(demo.command("icon 0", "icon 0").substr(5));
    int h = 0, rx = 0, ry = 0;
    at >> h >> rx >> ry;
    ASSERT_GT(rx, 0);
    gui::Image plain, lit;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(gui::screenshot(display, demo.window(), plain));
    EXPECT_EQ(demo.command("icon 1", "icon 1").substr(0, 6), "icon 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(gui::screenshot(display, demo.window(), lit));
    // The frame is raised (light top-left) normally and sunken when lit.
    auto grey = [](const gui::Image& im, int px, int py) {
        const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(im.width) +
                               static_cast<std::size_t>(px)) * 3;
        return im.rgb[i] + im.rgb[i + 1] + im.rgb[i + 2];
    };
    const int ix = 640 - 40, iy = 40;
    EXPECT_GT(grey(plain, ix, iy), grey(plain, ix + 27, iy + 27));
    EXPECT_LT(grey(lit, ix, iy), grey(lit, ix + 27, iy + 27));

    const std::size_t from = demo.log_size();
    ASSERT_TRUE(demo.xdo({"mousemove", pos(rx + 14), pos(ry + 14), "click", "1"}));
    EXPECT_EQ(demo.wait_line("icon pressed", from), "icon pressed Go");
    // Keys over an icon window reach the same key handler as in viewports.
    ASSERT_TRUE(demo.xdo({"key", "ctrl+b"}));
    EXPECT_EQ(demo.wait_line("event key", from), "event key 1 2");
}

struct Size {
    int w = 0, h = 0;
};
Size size_of(Demo& demo, int n)
{
    const std::string line = demo.command("size " + pos(n), "size " + pos(n));
    std::istringstream in(line.substr(line.find(' ') + 1));
    int number = 0;
    Size s;
    in >> number >> s.w >> s.h;
    return s;
}

TEST_P(ViewportsAtDepth, ListedPositionsOpenArrangedInTheWorkArea)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    // The left half and the right top quarter; arranging adds the right
    // bottom quarter.
    EXPECT_EQ(demo.command("place 0 0 0.5 1 30", "placed"), "placed 1");
    EXPECT_EQ(demo.command("place 0.5 0 0.5 0.5 30", "placed"), "placed 1");
    EXPECT_EQ(demo.command("arrange", "arranged"), "arranged 3");
    EXPECT_EQ(demo.command("open_listed", "listed opened"), "listed opened 3");
    const Demo::Where left = demo.where(0), top = demo.where(1), bottom = demo.where(2);
    const Size left_size = size_of(demo, 0), top_size = size_of(demo, 1), bottom_size = size_of(demo, 2);
    const int half_width = top.x - left.x, half_height = bottom.y - top.y;
    EXPECT_GT(half_width, 200);
    EXPECT_GT(half_height, 150);
    EXPECT_EQ(bottom.x, top.x);
    EXPECT_EQ(top.y, left.y);
    // Each drawing area is its share of the work area less its frame.
    const int frame = 2 * vp_border_width + vp_title_height + 2;
    for (const Size& s : {left_size, top_size, bottom_size})
        EXPECT_NEAR(s.w, half_width, frame);
    EXPECT_NEAR(top_size.h, half_height, frame);
    EXPECT_NEAR(bottom_size.h, half_height, frame);
    EXPECT_NEAR(left_size.h, 2 * half_height, frame);
    EXPECT_EQ(demo.command("open_listed", "listed opened"), "listed opened 4")
        << "an empty list opens one default view";
    const Size full = size_of(demo, 3);
    EXPECT_NEAR(full.w, 2 * half_width, frame);
    EXPECT_NEAR(full.h, 2 * half_height, frame);
}

TEST_P(ViewportsAtDepth, ListedPixelPositionsOpenAbsoluteAndTheEleventhIsRefused)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    Demo demo(display);
    ASSERT_NO_FATAL_FAILURE(demo.start());
    EXPECT_EQ(demo.command("place 10 10 300 200 0", "placed"), "placed 1");
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(demo.command("place " + pos(20 + 10 * i) + " 40 120 80 0", "placed"), "placed 1");
    EXPECT_EQ(demo.command("place 0 0 50 50 0", "placed"), "placed 0");
    EXPECT_EQ(demo.command("open_listed", "listed opened"), "listed opened 10");
    const Size first = size_of(demo, 0), last = size_of(demo, 9);
    EXPECT_EQ(first.w, 300);
    EXPECT_EQ(first.h, 200);
    EXPECT_EQ(last.w, 120);
    EXPECT_EQ(last.h, 80);
    EXPECT_EQ(demo.where(9).x - demo.where(1).x, 80);
}

TEST(XCursors, OneCursorPerDisplayAndShape)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, 24);
    Display* d = gui::open_display(display);
    ASSERT_NE(d, nullptr);
    {
        Zor_x_cursors cursors;
        const Cursor a = cursors.get_cursor(d, 34);
        EXPECT_NE(a, 0u);
        EXPECT_EQ(cursors.get_cursor(d, 34), a);
        EXPECT_EQ(cursors.get_count(), 1);
        EXPECT_NE(cursors.get_cursor(d, 68), a);
        EXPECT_EQ(cursors.get_count(), 2);
        cursors.clear();
        EXPECT_EQ(cursors.get_count(), 0);
        EXPECT_NE(cursors.get_cursor(d, 34), 0u);
        EXPECT_EQ(cursors.get_count(), 1);
    }
    XCloseDisplay(d);
}

INSTANTIATE_TEST_SUITE_P(Depths, ViewportsAtDepth, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
