// The candidates of a line copy in a session, at depth 24 and 8: once the
// copy's properties are answered the dialog asks for its line, and both
// lines of the model change colour while the circle and the vector stay as
// they were; a click on the dashed line answers it, the lines are plain
// again and the vector is highlighted; a click on the vector answers it,
// the viewport shows no candidate any more and the model holds the copy,
// which the viewport shows without being drawn anew.

#include "session_base.h"
#include "session_view.h"

#include "zor_test_paths.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// A box of the model round one object of the ready program.
struct Box {
    const char* name;
    int x1, y1, x2, y2;
};

// The lines' boxes leave out their end points, whose marks a line drawn
// again covers in their middle.
constexpr Box edge{"dashed line", 12, 51, 88, 57};
constexpr Box top{"solid line", 12, 89, 48, 95};
constexpr Box circle{"circle", 11, 14, 39, 42};
constexpr Box shift{"vector", 56, 11, 70, 24};
constexpr Box copy{"copy", 20, 58, 92, 60};

class CopySessionGui : public session_test::Session_base {
protected:
    struct View {
        gui::Image image;
        int left = 0, top = 0;  // the window's corner on the screen
    };
    static View view_picture(frame_test::Demo_client& demo)
    {
        demo.xdo({"sleep", "0.5"});
        View v;
        unsigned long window = 0;
        const std::string answer = demo.command("view_window", "window ");
        EXPECT_EQ(std::sscanf(answer.c_str(), "window %lu %d %d", &window, &v.left, &v.top), 3) << demo.log();
        EXPECT_TRUE(gui::screenshot_settled(demo.display(), window, "", v.image)) << demo.log();
        return v;
    }
    // The pixels of the box that differ between the two pictures.
    static long differing_in(frame_test::Demo_client& demo, const View& a, const View& b, const Box& box)
    {
        const auto [ax, ay] = session_test::view_point(demo, box.x1, box.y1);
        const auto [bx, by] = session_test::view_point(demo, box.x2, box.y2);
        if (ax < 0 || bx < 0 || a.image.width != b.image.width || a.image.height != b.image.height) {
            ADD_FAILURE() << "no box of the " << box.name << " in the pictures";
            return -1;
        }
        long n = 0;
        for (int y = std::min(ay, by) - a.top; y <= std::max(ay, by) - a.top; ++y)
            for (int x = std::min(ax, bx) - a.left; x <= std::max(ax, bx) - a.left; ++x) {
                if (x < 0 || y < 0 || x >= a.image.width || y >= a.image.height)
                    continue;
                const std::size_t at = (std::size_t(y) * a.image.width + x) * 3;
                n += a.image.rgb[at] != b.image.rgb[at] || a.image.rgb[at + 1] != b.image.rgb[at + 1] ||
                             a.image.rgb[at + 2] != b.image.rgb[at + 2]
                         ? 1
                         : 0;
            }
        return n;
    }
    // The pixels drawn in the box: those that differ from its corner's
    // colour, the viewport's background.
    static long drawn_in(frame_test::Demo_client& demo, const View& v, const Box& box)
    {
        View empty = v;
        const auto [cx, cy] = session_test::view_point(demo, box.x1, box.y1);
        const std::size_t corner = (std::size_t(cy - v.top) * v.image.width + (cx - v.left)) * 3;
        for (std::size_t at = 0; at + 2 < empty.image.rgb.size(); at += 3)
            for (int c = 0; c < 3; ++c)
                empty.image.rgb[at + c] = v.image.rgb[corner + c];
        return differing_in(demo, v, empty, box);
    }
    // Clicks on the model position, the pointer brought there in two steps
    // as a hand brings it.
    static void pick(frame_test::Demo_client& demo, int x, int y)
    {
        const auto [rx, ry] = session_test::view_point(demo, x, y);
        ASSERT_GE(rx, 0) << demo.log();
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx + 3), std::to_string(ry + 3), "sleep", "0.3", "mousemove",
                              std::to_string(rx), std::to_string(ry), "sleep", "0.3", "click", "1", "sleep", "0.5"}));
    }
    // Each box changed in most of its drawing when its object is among the
    // candidates, not at all otherwise.
    static void expect_highlighted(frame_test::Demo_client& demo, const View& now, const View& plain,
                                   std::initializer_list<Box> candidates, std::initializer_list<Box> others)
    {
        for (const Box& b : candidates)
            EXPECT_GT(differing_in(demo, now, plain, b), drawn_in(demo, plain, b) / 2) << b.name;
        for (const Box& b : others)
            EXPECT_EQ(differing_in(demo, now, plain, b), 0) << b.name;
    }
};

TEST_P(CopySessionGui, TheLinesAndThenTheVectorsAreHighlightedWhileTheCopyAsksForThem)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, COPY_SESSION_DEMO_PATH, "Zor copy session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    const std::string before = dump_now(demo);
    ASSERT_NE(before.find("line 10.000 54.000 90.000 54.000 kind 1 pen 0.700 style 2 by line_pointpoint"),
              std::string::npos)
        << before;
    const View plain = view_picture(demo);
    for (const Box& b : {edge, top, circle, shift})
        ASSERT_GT(drawn_in(demo, plain, b), 20) << "nothing drawn in the box of the " << b.name;

    // The command and its result's level, style and limit; then its line
    // is asked.
    click_cell(demo, "ag_line");
    click_cell(demo, "line_copyline");
    type_value(demo, "0");
    {
        const std::size_t from = demo.log_size();
        demo.command("style", "style");
        EXPECT_EQ(demo.wait_line("value_event", from).rfind("value_event", 0), 0u) << demo.log();
    }
    click_cell(demo, "is_limited");
    expect_highlighted(demo, view_picture(demo), plain, {edge, top}, {circle, shift});

    // The dashed line picked: the lines plain again, the vector asked.
    pick(demo, 70, 54);
    expect_highlighted(demo, view_picture(demo), plain, {shift}, {top, circle});

    // The vector picked: no candidate shown any more. The pointer leaves
    // the viewport first, where the next command's cross follows it.
    pick(demo, 63, 17);
    ASSERT_TRUE(demo.xdo({"mousemove", "0", "0", "sleep", "0.5"}));
    expect_highlighted(demo, view_picture(demo), plain, {}, {edge, top, circle, shift});
    EXPECT_EQ(taken(demo.log(), {"act_or_obj_event", "select_event"}), "act_or_obj_event select_event select_event");

    // The model holds the copy, moved by the vector, and the viewport
    // shows it at once beside the rest as it was.
    const std::string made = dump_now(demo);
    EXPECT_NE(made.find("line 16.000 59.000 96.000 59.000 kind 1 pen 0.500 style 1 by line_copyline"),
              std::string::npos)
        << made;
    const View again = view_picture(demo);
    EXPECT_GT(drawn_in(demo, again, copy), 200);
    expect_highlighted(demo, again, plain, {}, {edge, top, circle, shift});
    EXPECT_EQ(stop_and_dump(demo), made);
}

INSTANTIATE_TEST_SUITE_P(Depths, CopySessionGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
