// The helper a parameter shows in a session, at depth 24 and 8: in the
// edit mode the parallel contour 8 inside the square (20 20) (80 80) is
// picked and its parameters browsed; while its distance is the chosen
// parameter the 2D viewport shows the offset mark, 32 long across the
// middle of the contour's first side with a point on the square, and once
// another parameter is chosen the mark is gone. Browsing leaves the model
// as it was.

#include "session_base.h"
#include "session_view.h"

#include "zor_test_paths.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

class ShowSessionGui : public session_test::Session_base {
protected:
    struct View {
        gui::Image image;
        int left = 0, top = 0;  // the window's corner on the screen
    };
    // The viewport as the screen shows it now, once it looks like the
    // reference when one is given.
    static View view_picture(frame_test::Demo_client& demo, const std::string& reference = "")
    {
        View v;
        unsigned long window = 0;
        const std::string answer = demo.command("view_window", "window ");
        EXPECT_EQ(std::sscanf(answer.c_str(), "window %lu %d %d", &window, &v.left, &v.top), 3) << demo.log();
        EXPECT_TRUE(gui::screenshot_settled(demo.display(), window, reference, v.image)) << demo.log();
        return v;
    }
    // Whether the pixel of the model position has another colour than in
    // the other picture.
    static bool differs_at(frame_test::Demo_client& demo, const View& a, const View& b, int x, int y)
    {
        const auto [rx, ry] = session_test::view_point(demo, x, y);
        const int px = rx - a.left, py = ry - a.top;
        if (px < 0 || py < 0 || px >= a.image.width || py >= a.image.height || a.image.width != b.image.width ||
            a.image.height != b.image.height) {
            ADD_FAILURE() << "(" << x << " " << y << ") lies outside the pictures";
            return false;
        }
        const std::size_t at = (std::size_t(py) * a.image.width + px) * 3;
        for (int c = 0; c < 3; ++c)
            if (a.image.rgb[at + c] != b.image.rgb[at + c])
                return true;
        return false;
    }
    static std::string reference(const char* name) { return std::string(SHOW_SESSION_REFERENCES) + "/" + name; }
};

TEST_P(ShowSessionGui, ABrowsedDistanceShowsItsOffsetMarkUntilAnotherParameterIsChosen)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SHOW_SESSION_DEMO_PATH, "Zor show session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    const std::string before = dump_now(demo);
    ASSERT_NE(before.find("line 28.000 28.000 72.000 28.000 by contour_parallel"), std::string::npos) << before;
    const View start = view_picture(demo);

    // The edit mode, the contour type, the parallel contour's first side.
    click_answer(demo, "where_icon win_ed", "icon");
    click_cell(demo, "contour");
    {
        const auto [rx, ry] = session_test::view_point(demo, 35, 28);
        ASSERT_GE(rx, 0) << demo.log();
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx + 3), std::to_string(ry + 3), "sleep", "0.3", "mousemove",
                              std::to_string(rx), std::to_string(ry), "sleep", "0.3", "click", "1", "sleep", "0.5"}));
    }
    // The distance chosen: the mark from (50 12) to (50 44), its point at
    // (50 20). Looked at away from the contours it crosses.
    click_cell(demo, "le");
    const std::string shown_picture = reference("show_session_offset_mark.png");
    const View shown = view_picture(demo, shown_picture);
    EXPECT_TRUE(gui::matches_reference(shown.image, shown_picture, "show_session_offset_mark"));
    for (const int y : {14, 24, 36, 42})
        EXPECT_TRUE(differs_at(demo, shown, start, 50, y)) << "at (50 " << y << ")";
    EXPECT_FALSE(differs_at(demo, shown, start, 50, 47));
    EXPECT_FALSE(differs_at(demo, shown, start, 50, 9));
    EXPECT_FALSE(differs_at(demo, shown, start, 40, 36));

    // Another parameter chosen: the mark goes.
    click_cell(demo, "r");
    ASSERT_TRUE(demo.xdo({"sleep", "0.5"}));
    const View left = view_picture(demo);
    for (const int y : {14, 24, 36, 42})
        EXPECT_FALSE(differs_at(demo, left, start, 50, y)) << "at (50 " << y << ")";

    EXPECT_EQ(stop_and_dump(demo), before);
    EXPECT_EQ(taken(demo.log(), {"edit_event", "select_event", "prop_or_par_event"}),
              "edit_event select_event prop_or_par_event prop_or_par_event");
}

INSTANTIATE_TEST_SUITE_P(Depths, ShowSessionGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
