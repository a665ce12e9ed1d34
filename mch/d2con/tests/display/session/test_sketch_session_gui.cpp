// Sketching as a user does, at depth 24 and 8: the sketch entries chosen
// in the column windows and positions clicked in a 2D viewport make points
// (an offset from the origin, one level with a point the pointer passed),
// a line through two points and a circle to the pointer; Escape at a
// second position leaves no half-made point; the session's journal
// replayed without a display gives the same model.

#include "d2_session_pixels.h"
#include "session_base.h"
#include "session_view.h"

#include "zor_test_paths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class SketchSessionGui : public session_test::Session_base {
protected:
    // Moves the pointer to the model position and a few pixels beside it.
    static void pass_by(frame_test::Demo_client& demo, int x, int y, int dx)
    {
        const auto [rx, ry] = session_test::view_point(demo, x, y);
        ASSERT_GE(rx, 0) << demo.log();
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx + dx), std::to_string(ry + dx), "sleep", "0.2"}));
    }
    static void click_at(frame_test::Demo_client& demo, int x, int y)
    {
        ASSERT_TRUE(session_test::click_view(demo, x, y, 1));
        ASSERT_TRUE(demo.xdo({"sleep", "0.3"}));
    }
    // The properties the result of a line or circle sketch asks first: its
    // level typed, its style taken as the form gives it, a line bounded
    // by its points, a circle without axes.
    static void properties(frame_test::Demo_client& demo, bool circle)
    {
        type_value(demo, "0");
        const std::size_t from = demo.log_size();
        demo.command("style", "style");
        EXPECT_EQ(demo.wait_line("value_event", from).rfind("value_event", 0), 0u) << demo.log();
        click_cell(demo, circle ? "no_axes" : "is_limited");
    }
    // A value the demo posts as a form's answer, taken by the dialog.
    static void answer(frame_test::Demo_client& demo, const std::string& command)
    {
        const std::size_t from = demo.log_size();
        demo.command(command, command.substr(0, command.find(' ')));
        EXPECT_EQ(demo.wait_line("value_event", from).rfind("value_event", 0), 0u) << demo.log();
    }
    // The pointer moved to a window position, coming from two pixels to
    // its left, so that the motion routine sees it arrive.
    static void arrive(frame_test::Demo_client& demo, int x, int y)
    {
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(x - 2), std::to_string(y), "sleep", "0.1", "mousemove",
                              std::to_string(x), std::to_string(y)}));
    }
    static gui::Image shot(frame_test::Demo_client& demo)
    {
        demo.xdo({"sleep", "0.4"});
        gui::Image image;
        EXPECT_TRUE(gui::screenshot(demo.display(), demo.window(), image));
        return image;
    }
    // The pixels of the viewport's drawn part, (15 15) to (85 92), that
    // differ from `before` now.
    static int changed_in_view(frame_test::Demo_client& demo, const gui::Image& before)
    {
        const auto [lx, ly] = session_test::view_point(demo, 15, 15);
        const auto [hx, hy] = session_test::view_point(demo, 85, 92);
        const int half = std::max(std::abs(hx - lx), std::abs(hy - ly)) / 2;
        return d2_session_pixels::changed_round(demo, before, shot(demo), (lx + hx) / 2, (ly + hy) / 2, half);
    }
    // The contour sketch chosen and its settings answered: its level and
    // style, offsets as x and y, the snap angle, and the outline starting
    // at the first click.
    static void choose_contour_sketch(frame_test::Demo_client& demo)
    {
        click_cell(demo, "ag_contour");
        click_cell(demo, "contour_sketch");
        type_value(demo, "0");
        answer(demo, "style");
        answer(demo, "boolean 1");
        type_value(demo, "5");
        answer(demo, "boolean 1");
    }
    // The colour most of the pixels that changed from `a` to `b` in the
    // square of `half` pixels round the root position (x, y) took; -1 when
    // none changed.
    static long changed_colour(frame_test::Demo_client& demo, const gui::Image& a, const gui::Image& b, int x, int y,
                               int half)
    {
        std::map<long, int> seen;
        for_round(demo, a, b, x, y, half, [&](std::size_t k) {
            if (a.rgb[k] != b.rgb[k] || a.rgb[k + 1] != b.rgb[k + 1] || a.rgb[k + 2] != b.rgb[k + 2])
                ++seen[colour_at(b, k)];
        });
        long best = -1;
        int most = 0;
        for (const auto& [colour, n] : seen)
            if (n > most) {
                most = n;
                best = colour;
            }
        return best;
    }
    // How many pixels changed from `a` to `b` in that square and are of the colour.
    static int changed_to(frame_test::Demo_client& demo, const gui::Image& a, const gui::Image& b, int x, int y,
                          int half, long colour)
    {
        int n = 0;
        for_round(demo, a, b, x, y, half, [&](std::size_t k) {
            const bool changed = a.rgb[k] != b.rgb[k] || a.rgb[k + 1] != b.rgb[k + 1] || a.rgb[k + 2] != b.rgb[k + 2];
            n += changed && colour_at(b, k) == colour ? 1 : 0;
        });
        return n;
    }
    static long colour_at(const gui::Image& image, std::size_t k)
    {
        return (static_cast<long>(image.rgb[k]) << 16) | (static_cast<long>(image.rgb[k + 1]) << 8) | image.rgb[k + 2];
    }
    template <class Visit>
    static void for_round(frame_test::Demo_client& demo, const gui::Image& a, const gui::Image& b, int x, int y,
                          int half, Visit visit)
    {
        int ox = 0, oy = 0;
        if (Display* d = gui::open_display(demo.display())) {
            Window child = 0;
            XTranslateCoordinates(d, demo.window(), DefaultRootWindow(d), 0, 0, &ox, &oy, &child);
            XCloseDisplay(d);
        }
        if (a.width != b.width || a.height != b.height)
            return;
        for (int j = -half; j <= half; ++j)
            for (int i = -half; i <= half; ++i) {
                const int px = x - ox + i, py = y - oy + j;
                if (px >= 0 && py >= 0 && px < a.width && py < a.height)
                    visit((static_cast<std::size_t>(py) * a.width + px) * 3);
            }
    }
    // The picture with every pixel of the colour of the empty viewport at
    // the model position (5 95).
    static gui::Image empty_viewport(frame_test::Demo_client& demo, const gui::Image& shown)
    {
        gui::Image empty = shown;
        const auto [ex, ey] = session_test::view_point(demo, 5, 95);
        std::size_t at = 0;
        for_round(demo, shown, shown, ex, ey, 0, [&](std::size_t k) { at = k; });
        for (std::size_t k = 0; k + 2 < empty.rgb.size(); k += 3)
            for (int c = 0; c < 3; ++c)
                empty.rgb[k + c] = shown.rgb[at + c];
        return empty;
    }
    // A line from (20 80) to (80 20), through (50 50).
    static constexpr const char* crossed_line =
        "line_pointpoint(search_obj(\"zero_length\", model()), {\"solid\", 0.5}, \"is_limited\", "
        "point_relative(search_obj(\"origin\", model()), length_absolute(20), length_absolute(80)), "
        "point_relative(search_obj(\"origin\", model()), length_absolute(80), length_absolute(20)))";
    // Points sketched at the model positions; the model then.
    static std::string points_sketched(frame_test::Demo_client& demo, std::initializer_list<std::pair<int, int>> at)
    {
        click_cell(demo, "ag_point");
        click_cell(demo, "point_sketch");
        for (const auto& [x, y] : at)
            click_at(demo, x, y);
        return dump_now(demo);
    }
    // Two points sketched, then a line sketch's first position clicked
    // away from them (which makes a point there); the model before the
    // line sketch.
    static std::string points_and_a_first_position(frame_test::Demo_client& demo)
    {
        const std::string start = points_sketched(demo, {{20, 20}, {70, 40}});
        click_cell(demo, "ag_line");
        click_cell(demo, "line_sketch");
        properties(demo, false);
        click_at(demo, 40, 80);
        EXPECT_NE(dump_now(demo), start);
        return start;
    }
    // The line sketch back at its first position: the two points clicked
    // make one line between them, and nothing else is in the model.
    static void line_between_the_points(frame_test::Demo_client& demo, const std::string& start)
    {
        click_at(demo, 20, 20);
        click_at(demo, 70, 40);
        const std::string made = dump_now(demo);
        EXPECT_EQ(count(made, " by line_pointpoint\n"), count(start, " by line_pointpoint\n") + 1) << made;
        EXPECT_NE(made.find("line 20.000 20.000 70.000 40.000 by line_pointpoint"), std::string::npos) << made;
        EXPECT_EQ(count(made, "\n"), count(start, "\n") + 1) << made;
    }
    // The session stopped: its model is `shown`, and the journal replayed
    // without a display makes the same.
    void ends_as_and_replays(frame_test::Demo_client& demo, const std::string& shown)
    {
        const std::string session = stop_and_dump(demo);
        EXPECT_EQ(session, shown);
        EXPECT_EQ(model_of(replay_of(SKETCH_SESSION_DEMO_PATH, journal())), session) << gui::read_file(journal());
    }
    static std::size_t count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

TEST_P(SketchSessionGui, ClicksMakeTheConstructionsEscapeLeavesNothingAndTheJournalReplaysIntoTheSameModel)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;
    const std::string start = dump_now(demo);

    // Two points in empty space, then one level with the first, which the
    // pointer passed on its way.
    click_cell(demo, "ag_point");
    click_cell(demo, "point_sketch");
    click_at(demo, 20, 20);
    click_at(demo, 70, 40);
    pass_by(demo, 20, 20, 2);
    {
        const auto [rx, ry] = session_test::view_point(demo, 20, 60);
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx + 1), std::to_string(ry), "sleep", "0.2", "click", "1",
                              "sleep", "0.3"}));
    }
    // A line through the first two points.
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 20);
    click_at(demo, 70, 40);
    // A circle round the second to the pointer.
    click_cell(demo, "ag_circle");
    click_cell(demo, "circle_sketch");
    properties(demo, true);
    click_at(demo, 70, 40);
    click_at(demo, 90, 40);
    const std::string made = dump_now(demo);
    EXPECT_EQ(count(made, " by point_relative\n"), count(start, " by point_relative\n") + 2) << made;
    EXPECT_EQ(count(made, " by point_samex\n"), 1u) << made;
    EXPECT_NE(made.find("point 20.000 "), std::string::npos) << made;
    EXPECT_EQ(count(made, " by line_pointpoint\n"), count(start, " by line_pointpoint\n") + 1) << made;
    EXPECT_EQ(count(made, " by circle_centerradius\n"), 1u) << made;
    // Nothing the sketches made stays without its construction.
    EXPECT_EQ(count(made, " by none\n"), count(start, " by none\n")) << made;

    // A line begun in empty space and given up at its second position.
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 40, 80);
    EXPECT_NE(dump_now(demo), made);
    ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 50, 50));
    ASSERT_TRUE(demo.xdo({"sleep", "0.5"}));
    EXPECT_EQ(dump_now(demo), made);

    ends_as_and_replays(demo, made);
}

// The popup's reset after the first position of a line: the point that
// click made goes and the dialog asks the first position again, so the
// next two clicks make the line between them.
TEST_P(SketchSessionGui, TheResetRequestAtTheSecondPositionTakesTheFirstBack)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    const std::string start = points_and_a_first_position(demo);
    const std::size_t from = demo.log_size();
    demo.command("request reset", "request");
    const std::string taken = demo.wait_line("ske_reset", from);
    ASSERT_EQ(taken.rfind("ske_reset", 0), 0u) << demo.log();
    EXPECT_EQ(taken.find("Rejected"), std::string::npos) << taken;
    EXPECT_EQ(demo.wait_line("prop_or_par_event", from).rfind("prop_or_par_event", 0), 0u) << demo.log();
    EXPECT_EQ(dump_now(demo), start);

    line_between_the_points(demo, start);
    stop_and_dump(demo);
}

// Leaving the viewport at a line's second position, after moving in it,
// gives that position up: the point the first click made goes, the dialog
// asks for the first position again, and the sketch goes on from there.
TEST_P(SketchSessionGui, LeavingTheViewportAtTheSecondPositionGivesItUp)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    const std::string start = points_and_a_first_position(demo);
    pass_by(demo, 50, 60, 0);
    const std::size_t from = demo.log_size();
    // The screen's corner, beside the program's window.
    ASSERT_TRUE(demo.xdo({"mousemove", "1279", "1023", "sleep", "0.3"}));
    EXPECT_EQ(demo.wait_line("prop_or_par_event", from).rfind("prop_or_par_event", 0), 0u) << demo.log();
    EXPECT_EQ(dump_now(demo), start);

    line_between_the_points(demo, start);
    stop_and_dump(demo);
}

// The popup's edit at a circle's second position: the circle is made
// where the pointer is and opened at its radius, and the radius typed
// there is the circle's; the journal replays into the same model.
TEST_P(SketchSessionGui, TheEditRequestMakesTheCircleAtThePointerAndATypedRadiusReplacesTheSketchedOne)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;
    const std::string start = points_sketched(demo, {{70, 40}});

    click_cell(demo, "ag_circle");
    click_cell(demo, "circle_sketch");
    properties(demo, true);
    click_at(demo, 70, 40);
    pass_by(demo, 90, 40, 0);
    const std::size_t from = demo.log_size();
    demo.command("request edit", "request");
    const std::string taken_edit = demo.wait_line("ske_edit_action", from);
    ASSERT_EQ(taken_edit.rfind("ske_edit_action", 0), 0u) << demo.log();
    EXPECT_EQ(taken_edit.find("Rejected"), std::string::npos) << taken_edit;
    // The construction is opened at its radius.
    EXPECT_EQ(demo.wait_line("prop_or_par_event", from).rfind("prop_or_par_event", 0), 0u) << demo.log();
    const std::string sketched = dump_now(demo);
    EXPECT_NE(sketched.find("circle 70.000 40.000 20.000 by circle_centerradius"), std::string::npos) << sketched;
    EXPECT_EQ(taken(demo.log().substr(from), {"edit_event", "zor_group_rec_event", "prop_or_par_event"}),
              "edit_event zor_group_rec_event prop_or_par_event")
        << demo.log();

    type_value(demo, "15");
    const std::string edited = dump_now(demo);
    EXPECT_NE(edited.find("circle 70.000 40.000 15.000 by circle_centerradius"), std::string::npos) << edited;
    EXPECT_EQ(count(edited, "\n"), count(start, "\n") + 1) << edited;

    ends_as_and_replays(demo, edited);
}

// The popup's edit during a point sketch: the point is made where the
// pointer is and opened at its x offset, which the value typed replaces.
TEST_P(SketchSessionGui, TheEditRequestOfAPointSketchOpensThePointAtItsOffset)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    const std::string start = dump_now(demo);
    click_cell(demo, "ag_point");
    click_cell(demo, "point_sketch");
    pass_by(demo, 40, 30, 0);
    const std::size_t from = demo.log_size();
    demo.command("request edit", "request");
    EXPECT_EQ(demo.wait_line("prop_or_par_event", from).rfind("prop_or_par_event", 0), 0u) << demo.log();
    EXPECT_NE(dump_now(demo).find("point 40.000 30.000 by point_relative"), std::string::npos) << demo.log();
    type_value(demo, "25");
    const std::string edited = dump_now(demo);
    EXPECT_NE(edited.find("point 25.000 30.000 by point_relative"), std::string::npos) << edited;
    EXPECT_EQ(count(edited, "\n"), count(start, "\n") + 1) << edited;
    stop_and_dump(demo);
}

// A contour sketched by its corners: three clicks and a fourth back on the
// first close it; the journal holds the contour of elements and replays
// into the same model.
TEST_P(SketchSessionGui, ThreeCornersClickedAndTheFirstAgainMakeAClosedContourThatTheJournalReplays)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;
    choose_contour_sketch(demo);
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{70, 20}, std::pair{45, 60}, std::pair{20, 20}})
        click_at(demo, x, y);
    ASSERT_TRUE(demo.xdo({"sleep", "0.5"}));
    const std::string made = dump_now(demo);
    EXPECT_EQ(count(made, "contour of 3 closed by contour_ofelements\n"), 1u) << made << demo.log();
    EXPECT_EQ(count(made, " by line_pointpoint\n"), 3u) << made;
    EXPECT_NE(made.find("line 70.000 20.000 45.000 60.000 by line_pointpoint"), std::string::npos) << made;

    const std::string session = stop_and_dump(demo);
    EXPECT_EQ(session, made);
    const std::string journalled = gui::read_file(journal());
    EXPECT_EQ(count(journalled, "contour_ofelements"), 1u) << journalled;
    EXPECT_EQ(model_of(replay_of(SKETCH_SESSION_DEMO_PATH, journal())), session) << journalled;
}

// A corner named instead of clicked, by name, by attribute or as a group:
// the named point is the outline's next corner and the outline goes on to
// close on its start.
TEST_P(SketchSessionGui, ACornerNamedByNameAttributeOrGroupIsTheNextCornerAndTheOutlineGoesOn)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    for (const std::string kind : {"name", "attr", "group"}) {
        SCOPED_TRACE(kind);
        frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
        demo.start(0, {"-log_event"});
        if (HasFatalFailure())
            return;
        click_cell(demo, "ag_point");
        click_cell(demo, "point_sketch");
        click_at(demo, 70, 20);
        choose_contour_sketch(demo);
        click_at(demo, 20, 20);
        // Named with the pointer far from it: only the naming gives it.
        pass_by(demo, 45, 80, 0);
        EXPECT_EQ(demo.command("named " + kind + " 70 20", "named"), "named") << demo.log();
        ASSERT_TRUE(demo.xdo({"sleep", "0.5"}));
        click_at(demo, 45, 60);
        click_at(demo, 20, 20);
        ASSERT_TRUE(demo.xdo({"sleep", "0.5"}));
        const std::string made = dump_now(demo);
        EXPECT_EQ(count(made, "contour of 3 closed by contour_ofelements\n"), 1u) << made << demo.log();
        EXPECT_NE(made.find("line 20.000 20.000 70.000 20.000 by line_pointpoint"), std::string::npos) << made;
        EXPECT_EQ(count(made, "point 70.000 20.000 "), 1u) << made;
        stop_and_dump(demo);
    }
}

// While an outline runs, the pointer near the direction of its last line
// shows the icon of that direction above the cursor, and the pointer back
// at one place draws the same picture there again.
TEST_P(SketchSessionGui, ThePointerAlongTheLastLineShowsItsDirectionsIconAboveTheCursor)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    choose_contour_sketch(demo);
    click_at(demo, 20, 20);
    click_at(demo, 70, 20);
    // Two degrees off the line's direction, far from every point; and away
    // from it, where nothing snaps.
    const auto [ax, ay] = session_test::view_point(demo, 130, 22);
    const auto [bx, by] = session_test::view_point(demo, 100, 60);
    ASSERT_GE(ax, 0) << demo.log();
    auto move = [&](int x, int y) { arrive(demo, x, y); };
    move(ax, ay);
    const gui::Image along = shot(demo);
    move(bx, by);
    const gui::Image away = shot(demo);
    EXPECT_GT(d2_session_pixels::changed_round(demo, away, along, ax + 12, ay - 40, 12), 20) << "no icon above the cursor";
    move(ax, ay);
    const gui::Image again = shot(demo);
    EXPECT_EQ(d2_session_pixels::changed_round(demo, along, again, ax, ay - 30, 40), 0);
    stop_and_dump(demo);
}

// A point sketch shows the icon of the construction a click would make
// above the cursor, and it goes with the pointer; at a line's second
// position the icon is the line's, another picture in the same place.
TEST_P(SketchSessionGui, ThePointAndLineSketchesShowTheirConstructionsIconAboveTheCursorAndItGoesWithThePointer)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    const auto [ax, ay] = session_test::view_point(demo, 50, 60);
    const auto [bx, by] = session_test::view_point(demo, 85, 30);
    ASSERT_GE(ax, 0) << demo.log();
    // The guide lines through B stay clear of the place above A.
    ASSERT_GT(bx - ax, 40);
    ASSERT_GT(by - ay, 10);
    auto move = [&](int x, int y) { arrive(demo, x, y); };
    // The place where the icon stands: right of the cursor's column and
    // above its row, clear of the feedback's ticks.
    auto icon_pixels = [&](const gui::Image& a, const gui::Image& b, int x, int y) {
        return d2_session_pixels::changed_round(demo, a, b, x + 14, y - 14, 10);
    };
    move(ax, ay);
    const gui::Image plain = shot(demo);

    click_cell(demo, "ag_point");
    click_cell(demo, "point_sketch");
    move(ax, ay);
    const gui::Image point_icon = shot(demo);
    EXPECT_GT(icon_pixels(plain, point_icon, ax, ay), 20) << "no icon above the cursor";
    move(bx, by);
    const gui::Image moved = shot(demo);
    EXPECT_EQ(icon_pixels(plain, moved, ax, ay), 0) << "the icon stayed behind";
    EXPECT_GT(icon_pixels(plain, moved, bx, by), 20);
    ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 85, 30));

    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 20);
    move(ax, ay);
    const gui::Image line_icon = shot(demo);
    EXPECT_GT(icon_pixels(plain, line_icon, ax, ay), 20);
    EXPECT_GT(icon_pixels(point_icon, line_icon, ax, ay), 0) << "the line shows the point's icon";
    move(bx, by);
    EXPECT_EQ(icon_pixels(plain, shot(demo), ax, ay), 0);

    // Kept in empty space, the end point follows the pointer: the keep
    // icon and the end point's construction come beside the line's, and
    // they too go with the pointer.
    const std::string before_keep = dump_now(demo);
    demo.command("request keep", "request");
    move(ax, ay);
    const gui::Image kept = shot(demo);
    auto beside = [&](const gui::Image& a, const gui::Image& b, int x, int y) {
        return d2_session_pixels::changed_round(demo, a, b, x + 40, y - 20, 30);
    };
    EXPECT_GT(beside(line_icon, kept, ax, ay), 0) << "the kept second position shows the same icons";
    move(bx, by);
    const gui::Image away = shot(demo);
    EXPECT_EQ(beside(plain, away, ax, ay), 0) << "the icons stayed behind";
    EXPECT_GT(beside(plain, away, bx, by), 20);
    click_at(demo, 70, 40);
    EXPECT_EQ(count(dump_now(demo), " by line_pointpoint\n"), count(before_keep, " by line_pointpoint\n") + 1);
    stop_and_dump(demo);
}

// The line a second position would make follows the pointer, but only
// the clicked line reaches the model and the journal: after Escape both
// are as before, and the journal replays into the same model.
TEST_P(SketchSessionGui, TheProposedLineFollowsThePointerAndOnlyTheClickedLineIsJournalled)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;
    const std::string start = dump_now(demo);
    const auto [mx, my] = session_test::view_point(demo, 50, 35);
    ASSERT_GE(mx, 0) << demo.log();
    const gui::Image plain = shot(demo);
    auto wander = [&] {
        for (const auto& [x, y] : {std::pair{60, 60}, std::pair{90, 20}, std::pair{80, 50}})
            pass_by(demo, x, y, 0);
    };

    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 20);
    wander();
    // Half way to the pointer at (80, 50), the whole line: a column of
    // the square round it that it crosses has one changed pixel at least.
    const int crossed = d2_session_pixels::changed_round(demo, plain, shot(demo), mx, my, 10);
    EXPECT_GE(crossed, 19) << "no whole line to the pointer";
    ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 80, 50));
    ASSERT_TRUE(demo.xdo({"sleep", "0.5"}));
    EXPECT_EQ(dump_now(demo), start);

    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 20);
    wander();
    click_at(demo, 80, 50);
    const std::string made = dump_now(demo);
    EXPECT_EQ(count(made, " by line_pointpoint\n"), count(start, " by line_pointpoint\n") + 1) << made;
    const std::string session = stop_and_dump(demo);
    EXPECT_EQ(session, made);
    const std::string journalled = gui::read_file(journal());
    // One line made, by its construction.
    EXPECT_EQ(count(journalled, " = line"), 1u) << journalled;
    EXPECT_EQ(count(journalled, " = line_pointpoint ("), 1u) << journalled;
    EXPECT_EQ(model_of(replay_of(SKETCH_SESSION_DEMO_PATH, journal())), session) << journalled;
}

// The proposed line or circle is drawn as a highlighted line is, in the
// highlight pen with the sketch's style, and taken off again without harm
// to a line it crossed:
// moving on leaves nothing where it ran, and Escape leaves the window as
// it was before the sketch.
// Escape with the pointer at (95 95), then waits until the demo has taken
// it and finished drawing, so a picture after it shows the window settled.
// The event is logged when it is taken, before the sketch ends and takes
// its drawing off, and what the end posts to the demo itself comes after
// it: the demo is asked until its drawing has reached the server and
// nothing it posted is left.
::testing::AssertionResult escape_and_settle(frame_test::Demo_client& demo)
{
    const std::size_t from = demo.log_size();
    if (::testing::AssertionResult pressed = session_test::key_in_view(demo, "Escape", 95, 95); !pressed)
        return pressed;
    if (demo.wait_line("cancel_event", from).rfind("cancel_event", 0) != 0)
        return ::testing::AssertionFailure() << "the Escape was not taken\n" << demo.log();
    for (int asked = 0; asked < 50; ++asked) {
        const std::string answer = demo.command("settle", "settled");
        if (answer.rfind("settled", 0) != 0)
            return ::testing::AssertionFailure() << "the demo did not settle\n" << demo.log();
        if (answer == "settled 0")
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the demo kept posting events\n" << demo.log();
}

TEST_P(SketchSessionGui, TheProposedLineOrCircleShowsInTheHighlightPenAndLeavesTheLinesItCrossedWhole)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event", "-kex", crossed_line});
    if (HasFatalFailure())
        return;
    ASSERT_NE(dump_now(demo).find("line 20.000 80.000 80.000 20.000 by line_pointpoint"), std::string::npos);
    // Drawn twice: the second redraw replays what the first kept, and the
    // end points must stay over the line (points drawn straight to X after
    // another point were once left out of the replay).
    for (int round = 0; round < 2; ++round) {
        const std::size_t from = demo.log_size();
        demo.command("redraw", "redraw");
        EXPECT_EQ(demo.wait_line("redrawn", from).rfind("redrawn", 0), 0u) << demo.log();
        ASSERT_TRUE(escape_and_settle(demo));
    }
    const gui::Image before = shot(demo);
    const auto [cx, cy] = session_test::view_point(demo, 50, 50);
    ASSERT_GE(cx, 0) << demo.log();
    // The line's own pen: the colour of its pixels against the empty
    // viewport's.
    const gui::Image empty = empty_viewport(demo, before);
    const long pen = changed_colour(demo, empty, before, cx, cy, 6);
    ASSERT_GE(pen, 0) << "the line is not drawn";

    // From (20 50) to the pointer at (80 65): over the first line at
    // (44 56), through empty space at (32 53).
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    // The viewport's highlight pen: the colour the line takes highlighted.
    demo.command("highlight 1", "highlight");
    const long highlight = changed_colour(demo, before, shot(demo), cx, cy, 6);
    demo.command("highlight 0", "highlight");
    ASSERT_GE(highlight, 0) << "the line is not highlighted";
    ASSERT_NE(highlight, pen);
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, shot(demo), cx, cy, 6), 0);
    click_at(demo, 20, 50);
    for (const auto& [x, y] : {std::pair{60, 75}, std::pair{70, 40}, std::pair{80, 65}})
        pass_by(demo, x, y, 0);
    const gui::Image previewing = shot(demo);
    const auto [qx, qy] = session_test::view_point(demo, 32, 53);
    const auto [kx, ky] = session_test::view_point(demo, 44, 56);
    EXPECT_GE(changed_to(demo, before, previewing, qx, qy, 6, highlight), 8) << "the proposal is not in the highlight pen";
    EXPECT_EQ(changed_to(demo, before, previewing, qx, qy, 6, pen), 0) << "the proposal is in the line's own pen";
    EXPECT_GT(d2_session_pixels::changed_round(demo, before, previewing, kx, ky, 6), 0);

    pass_by(demo, 80, 90, 0);
    const gui::Image moved = shot(demo);
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, moved, qx, qy, 6), 0) << "the proposal stayed behind";
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, moved, kx, ky, 6), 0) << "the crossed line is damaged";
    EXPECT_GT(d2_session_pixels::changed_round(demo, before, moved, cx, cy, 60), 0) << "no proposal after the move";

    ASSERT_TRUE(escape_and_settle(demo));
    EXPECT_EQ(changed_in_view(demo, before), 0) << "Escape left the window changed";

    // A circle round (50 30) to the pointer at (50 10): over the line at
    // (70 30) and (50 50), through empty space at (30 30); then to (50 20).
    click_cell(demo, "ag_circle");
    click_cell(demo, "circle_sketch");
    properties(demo, true);
    click_at(demo, 50, 30);
    pass_by(demo, 60, 5, 0);
    pass_by(demo, 50, 10, 0);
    const gui::Image ring = shot(demo);
    const auto [rx, ry] = session_test::view_point(demo, 30, 30);
    const auto [sx, sy] = session_test::view_point(demo, 70, 30);
    EXPECT_GE(changed_to(demo, before, ring, rx, ry, 6, highlight), 5) << "the circle is not in the highlight pen";
    EXPECT_GT(d2_session_pixels::changed_round(demo, before, ring, sx, sy, 6), 0);
    pass_by(demo, 50, 20, 0);
    const gui::Image smaller = shot(demo);
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, smaller, rx, ry, 6), 0) << "the circle stayed behind";
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, smaller, sx, sy, 6), 0) << "the crossed line is damaged";
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, smaller, cx, cy, 6), 0) << "the crossed line is damaged";
    ASSERT_TRUE(escape_and_settle(demo));
    EXPECT_EQ(changed_in_view(demo, before), 0) << "Escape left the window changed after the circle";
    stop_and_dump(demo);
}

// A circle made between two line sketches lies under the second one's
// proposed line: moving the line on draws the circle again where the
// line crossed it, as the first sketch knew nothing of it.
TEST_P(SketchSessionGui, ACircleMadeAfterALineSketchIsRedrawnUnderTheNextProposedLine)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(escape_and_settle(demo));
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 50, 10);
    pass_by(demo, 50, 70, 0);
    ASSERT_TRUE(escape_and_settle(demo));

    click_cell(demo, "ag_circle");
    click_cell(demo, "circle_sketch");
    properties(demo, true);
    click_at(demo, 50, 40);
    click_at(demo, 65, 40);
    ASSERT_TRUE(escape_and_settle(demo));
    const std::string made = dump_now(demo);
    ASSERT_NE(made.find("circle 50.000 40.000 15.000 by circle_centerradius"), std::string::npos) << made;
    const gui::Image circle = shot(demo);

    // Down through the circle at (50 25) and (50 55), then away.
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 50, 10);
    pass_by(demo, 50, 70, 0);
    const auto [tx, ty] = session_test::view_point(demo, 50, 25);
    const auto [bx, by] = session_test::view_point(demo, 50, 55);
    ASSERT_GE(tx, 0) << demo.log();
    EXPECT_GT(d2_session_pixels::changed_round(demo, circle, shot(demo), bx, by, 3), 0) << "no proposal over the circle";
    pass_by(demo, 90, 70, 0);
    const gui::Image moved = shot(demo);
    EXPECT_EQ(d2_session_pixels::changed_round(demo, circle, moved, tx, ty, 3), 0) << "the circle is damaged at the top";
    EXPECT_EQ(d2_session_pixels::changed_round(demo, circle, moved, bx, by, 3), 0) << "the circle is damaged below";
    ASSERT_TRUE(escape_and_settle(demo));
    stop_and_dump(demo);
}

// The viewport's popup opened at a line's second position leaves the
// proposed line shown, as the popup's requests apply to what was shown;
// with the popup and the sketch gone the window is as it was.
TEST_P(SketchSessionGui, ThePopupOpenedAtTheSecondPositionLeavesTheProposedLineShown)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    const std::string start = dump_now(demo);
    ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 95, 95));
    const gui::Image before = shot(demo);
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 50);
    pass_by(demo, 60, 75, 0);
    pass_by(demo, 80, 65, 0);
    // On the proposal, left of the pointer where the popup opens.
    const auto [qx, qy] = session_test::view_point(demo, 32, 53);
    ASSERT_GT(d2_session_pixels::changed_round(demo, before, shot(demo), qx, qy, 6), 0) << "no proposal";
    ASSERT_TRUE(session_test::click_view(demo, 80, 65, 3));
    EXPECT_GT(d2_session_pixels::changed_round(demo, before, shot(demo), qx, qy, 6), 0)
        << "the proposal went when the popup opened";
    ASSERT_TRUE(demo.xdo({"key", "Escape", "sleep", "0.3"}));
    pass_by(demo, 80, 90, 0);
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, shot(demo), qx, qy, 6), 0) << "the proposal stayed behind";
    ASSERT_TRUE(escape_and_settle(demo));
    EXPECT_EQ(changed_in_view(demo, before), 0) << "the window changed";
    EXPECT_EQ(dump_now(demo), start);
    stop_and_dump(demo);
}

// A line, circle or point clicked in is on the screen once the click made
// it, stays when the sketch is left and is drawn again with the viewport.
TEST_P(SketchSessionGui, AClickedElementIsDrawnAndStaysAfterTheSketch)
{
    struct Case {
        const char* group;
        const char* sketch;
        bool circle;
        std::vector<std::pair<int, int>> clicks;
        const char* made;
        // A position on the element away from the clicks and their marks.
        int px, py;
    };
    const Case cases[] = {
        {"ag_line", "line_sketch", false, {{20, 50}, {80, 65}}, "line 20.000 50.000 80.000 65.000 by line_pointpoint\n",
         40, 55},
        {"ag_circle", "circle_sketch", true, {{50, 40}, {65, 40}},
         "circle 50.000 40.000 15.000 by circle_centerradius\n", 50, 55},
        {"ag_point", "point_sketch", false, {{30, 70}}, "point 30.000 70.000 by point_relative\n", 30, 70},
    };
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sketch);
        frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
        demo.start(0, {"-log_event"});
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 95, 95));
        const gui::Image before = shot(demo);
        click_cell(demo, c.group);
        click_cell(demo, c.sketch);
        if (c.clicks.size() == 2)
            properties(demo, c.circle);
        for (const auto& [x, y] : c.clicks)
            click_at(demo, x, y);
        const std::string made = dump_now(demo);
        ASSERT_NE(made.find(c.made), std::string::npos) << made;
        const auto [qx, qy] = session_test::view_point(demo, c.px, c.py);
        pass_by(demo, 90, 10, 0);
        EXPECT_GT(d2_session_pixels::changed_round(demo, before, shot(demo), qx, qy, 3), 0)
            << "the made element is not drawn\n" << made;
        ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 95, 95));
        ASSERT_TRUE(demo.xdo({"sleep", "0.3"}));
        EXPECT_GT(d2_session_pixels::changed_round(demo, before, shot(demo), qx, qy, 3), 0)
            << "the made element went with the sketch";
        demo.command("redraw", "redrawn");
        ASSERT_TRUE(demo.xdo({"sleep", "0.3"}));
        EXPECT_GT(d2_session_pixels::changed_round(demo, before, shot(demo), qx, qy, 3), 0)
            << "the made element is left out of the viewport's drawing";
        stop_and_dump(demo);
    }
}

// The proposal is made in the active layer; a line it crosses that lies
// in the model around it is drawn again whole once the proposal moves on.
TEST_P(SketchSessionGui, AProposalInALayerLeavesALineOfTheModelItCrossedWhole)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    // The crossed line in the model, then a layer made active.
    demo.start(0, {"-log_event", "-kex",
                   "{" + std::string(crossed_line) + ", layer_set_active(layer_create(false, \"lay\", false))}"});
    if (HasFatalFailure())
        return;
    const std::size_t from = demo.log_size();
    demo.command("redraw", "redraw");
    EXPECT_EQ(demo.wait_line("redrawn", from).rfind("redrawn", 0), 0u) << demo.log();
    ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 95, 95));
    const gui::Image before = shot(demo);
    // The line is there: its pixels differ from the empty viewport's.
    const gui::Image empty = empty_viewport(demo, before);
    const auto [cx, cy] = session_test::view_point(demo, 50, 50);
    ASSERT_GE(changed_colour(demo, empty, before, cx, cy, 6), 0) << "the line is not drawn" << demo.log();

    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 50);
    for (const auto& [x, y] : {std::pair{60, 75}, std::pair{70, 40}, std::pair{80, 65}})
        pass_by(demo, x, y, 0);
    const auto [kx, ky] = session_test::view_point(demo, 44, 56);
    EXPECT_GT(d2_session_pixels::changed_round(demo, before, shot(demo), kx, ky, 6), 0) << "no proposal over the line";
    pass_by(demo, 80, 90, 0);
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, shot(demo), kx, ky, 6), 0) << "the crossed line is damaged";
    ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 95, 95));
    stop_and_dump(demo);
}

// A circle sketch begun on a full circle away from its snap points and
// ended in empty space makes the arc that continues the circle where its
// ends meet; the journal replays into the same model.
TEST_P(SketchSessionGui, ACircleSketchFromAFullCircleContinuesItIntoEmptySpace)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal(), "-kex",
                   "circle_centerradius(search_obj(\"zero_length\", model()), {\"solid\", 0.5}, \"no_axes\", "
                   "point_relative(search_obj(\"origin\", model()), length_absolute(50), length_absolute(50)), "
                   "length_absolute(25))"});
    if (HasFatalFailure())
        return;
    const std::string start = dump_now(demo);
    ASSERT_NE(start.find("circle 50.000 50.000 25.000 by circle_centerradius"), std::string::npos) << start;

    click_cell(demo, "ag_circle");
    click_cell(demo, "circle_sketch");
    properties(demo, true);
    // On the circle, 16 degrees below its start.
    click_at(demo, 74, 43);
    EXPECT_EQ(dump_now(demo), start) << "the click on the circle made something";
    pass_by(demo, 90, 80, 0);
    click_at(demo, 88, 88);
    // Tangent at (75 50), where the circle starts, through (88 88).
    const std::string made = dump_now(demo);
    EXPECT_NE(made.find("circle 137.038 50.000 62.038 by circle_tangent\n"), std::string::npos) << made;
    EXPECT_NE(made.find("point 75.000 50.000 by point_pointonelement\n"), std::string::npos) << made;
    EXPECT_EQ(count(made, " by circle_centerradius\n"), 1u) << made;
    EXPECT_EQ(count(made, " by none\n"), count(start, " by none\n")) << made;
    ends_as_and_replays(demo, made);
}

// A kept line sketch whose second position the pointer left for a window
// over the viewport, while the point its first position was clicked on
// was deleted: back in the viewport the sketch is at its first position
// again, and the dialog asks for that one rather than waiting at the second.
TEST_P(SketchSessionGui, BackInTheViewportAfterItsFirstPointWentTheKeptSketchAsksTheFirstPositionAgain)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    points_sketched(demo, {{20, 20}, {70, 40}});
    ASSERT_TRUE(escape_and_settle(demo));
    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 20);
    pass_by(demo, 40, 85, 0);
    {
        const std::size_t from = demo.log_size();
        demo.command("request keep", "request");
        ASSERT_EQ(demo.wait_line("ske_keep_action", from).rfind("ske_keep_action", 0), 0u) << demo.log();
    }
    // A window of another client over the viewport's middle takes the
    // pointer; the pointer stays over the viewport's area.
    const auto [cx, cy] = session_test::view_point(demo, 50, 50);
    ASSERT_GE(cx, 0) << demo.log();
    // The window and its connection go with the case however it ends: a
    // window left over the viewport would take the pointer of the next.
    struct Over {
        Display* d = nullptr;
        Window w = 0;
        ~Over() { close(); }
        void close()
        {
            if (d == nullptr)
                return;
            XDestroyWindow(d, w);
            XSync(d, False);
            XCloseDisplay(d);
            d = nullptr;
        }
    } over;
    over.d = gui::open_display(demo.display());
    ASSERT_NE(over.d, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    over.w = XCreateWindow(over.d, DefaultRootWindow(over.d), cx - 20, cy - 20, 40, 40, 0, CopyFromParent,
                           InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(over.d, over.w);
    XSync(over.d, False);
    ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(cx), std::to_string(cy), "sleep", "0.3"}));
    demo.command("delete 20 20", "deleted");
    const std::size_t from = demo.log_size();
    over.close();
    ASSERT_TRUE(demo.xdo({"sleep", "0.3", "mousemove", std::to_string(cx + 2), std::to_string(cy), "sleep", "0.3"}));
    EXPECT_EQ(demo.wait_line("prop_or_par_event", from, 3).rfind("prop_or_par_event", 0), 0u) << demo.log();
    // The sketch goes on from its first position: two clicks make a line.
    const std::string before = dump_now(demo);
    click_at(demo, 30, 70);
    click_at(demo, 70, 40);
    const std::string made = dump_now(demo);
    EXPECT_EQ(count(made, " by line_pointpoint\n"), count(before, " by line_pointpoint\n") + 1) << made;
    stop_and_dump(demo);
}

// A line sketched from a point and kept at an empty second position lets
// its end point follow the pointer; kept again beside another point's x,
// the end keeps that x wherever the pointer goes, and the click makes the
// line to a point of that x at the pointer's y.
TEST_P(SketchSessionGui, AKeptLinesEndFollowsThePointerAndASecondKeepHoldsItsReference)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;
    const std::string start = points_sketched(demo, {{20, 20}, {70, 40}});
    // The point sketch ended, the window as it shows the two points.
    ASSERT_TRUE(escape_and_settle(demo));
    const gui::Image before = shot(demo);

    click_cell(demo, "ag_line");
    click_cell(demo, "line_sketch");
    properties(demo, false);
    click_at(demo, 20, 20);
    // Passed over, the second point gives reference lines from now on.
    pass_by(demo, 70, 40, 0);
    pass_by(demo, 40, 85, 0);
    auto keep = [&] {
        const std::size_t from = demo.log_size();
        demo.command("request keep", "request");
        const std::string taken = demo.wait_line("ske_keep_action", from);
        ASSERT_EQ(taken.rfind("ske_keep_action", 0), 0u) << demo.log();
        EXPECT_EQ(taken.find("Rejected"), std::string::npos) << taken;
    };
    keep();
    // Beside the second point's x, then kept again.
    {
        const auto [rx, ry] = session_test::view_point(demo, 70, 75);
        ASSERT_TRUE(demo.xdo({"mousemove", std::to_string(rx - 3), std::to_string(ry), "sleep", "0.2", "mousemove",
                              std::to_string(rx + 1), std::to_string(ry), "sleep", "0.3"}));
    }
    keep();
    EXPECT_EQ(dump_now(demo), start);
    // The proposal runs to the held end (70 60), not to the pointer.
    pass_by(demo, 88, 60, 0);
    const gui::Image held = shot(demo);
    const auto [hx, hy] = session_test::view_point(demo, 45, 40);
    const auto [px, py] = session_test::view_point(demo, 54, 40);
    EXPECT_GT(d2_session_pixels::changed_round(demo, before, held, hx, hy, 3), 0) << "no proposal to the held end";
    EXPECT_EQ(d2_session_pixels::changed_round(demo, before, held, px, py, 3), 0) << "the proposal runs to the pointer";
    click_at(demo, 88, 60);
    const std::string made = dump_now(demo);
    EXPECT_NE(made.find("line 20.000 20.000 70.000 60.000 by line_pointpoint"), std::string::npos) << made;
    EXPECT_EQ(count(made, " by point_samex\n"), 1u) << made;
    EXPECT_EQ(count(made, "\n"), count(start, "\n") + 2) << made;
    ends_as_and_replays(demo, made);
}

// A viewport given its own world, away from the model's first one: a
// point clicked in empty space measures its offsets from that world's
// origin, and the journal replays into the same model.
TEST_P(SketchSessionGui, APointClickedInAViewportWithItsOwnWorldMeasuresFromThatWorldsOrigin)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string program = folder_ + "/own_world.kex";
    {
        std::ofstream out(program);
        out << "o = search_obj(\"origin\", model())\n"
               "w = world_rota_scale(point_relative(o, length_absolute(30), length_absolute(40)), "
               "angle_absolute(0), length_absolute(1), length_absolute(1))\n"
               "for vp in program.list_viewports do\n"
               "  if vp.type.name = \"d2_viewport\" then v = vp.corresponding_view end\n"
               "end\n"
               "g = viewport_grid({v, 0, 0}, false, false, w, 5.0)\n";
    }
    frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
    demo.start(0, {"-log_event", "-protocol", journal(), "-kex", "kex(\"" + program + "\")"});
    if (HasFatalFailure())
        return;
    // The world with its origin at (30 40), and no relative point yet.
    const std::string start = dump_now(demo);
    ASSERT_NE(start.find("point 30.000 40.000 by point_origin\n"), std::string::npos) << start << demo.log();
    ASSERT_EQ(demo.command("offsets", "offsets"), "offsets none") << start;

    click_cell(demo, "ag_point");
    click_cell(demo, "point_sketch");
    click_at(demo, 60, 55);
    // 30 and 15 from the world at (30 40); from the first world's origin
    // they would be 60 and 55.
    EXPECT_EQ(demo.command("offsets", "offsets"), "offsets 30.000 15.000") << demo.log();
    const std::string made = dump_now(demo);
    EXPECT_NE(made.find("point 60.000 55.000 by point_relative\n"), std::string::npos) << made;
    ends_as_and_replays(demo, made);
}


// A line or circle sketch begun at the middle of a sketched line starts
// from a point on the line there: the second position previews the result
// at the pointer, its click makes it through that point, the point stays
// (the journal never deletes it) and the journal replays into the same model.
// A circle's second click on that same line makes nothing: the point goes,
// the dialog asks the first position again and the next two clicks make
// the circle.
TEST_P(SketchSessionGui, ASketchBegunAtALinesMiddleStartsFromAPointOnItAndEndsWhereClicked)
{
    struct Case {
        const char* group;
        const char* sketch;
        bool circle;
        const char* made;
        // What the sketch adds to the model: the point on the line, the
        // result, and a line's end point.
        std::size_t added;
        // A position of the previewed result away from the line and the pointer.
        int px, py;
        // A second click on the line first, which makes nothing.
        bool on_the_line_first;
    };
    const Case cases[] = {
        {"ag_circle", "circle_sketch", true, "circle 50.000 30.000 18.028 by circle_centerradius\n", 2, 50, 48, false},
        {"ag_line", "line_sketch", false, "line 50.000 30.000 65.000 20.000 by line_pointpoint\n", 3, 56, 26, false},
        {"ag_circle", "circle_sketch", true, "circle 50.000 30.000 18.028 by circle_centerradius\n", 2, 50, 48, true},
    };
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sketch) + (c.on_the_line_first ? " clicked on the line first" : ""));
        frame_test::Demo_client demo(display, SKETCH_SESSION_DEMO_PATH, "Zor sketch session demo.*", "1000x800");
        demo.start(0, {"-log_event", "-protocol", journal()});
        if (HasFatalFailure())
            return;
        click_cell(demo, "ag_line");
        click_cell(demo, "line_sketch");
        properties(demo, false);
        click_at(demo, 20, 30);
        click_at(demo, 80, 30);
        ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 95, 95));
        ASSERT_TRUE(demo.xdo({"sleep", "0.3"}));
        const std::string start = dump_now(demo);
        ASSERT_NE(start.find("line 20.000 30.000 80.000 30.000 by line_pointpoint\n"), std::string::npos) << start;

        click_cell(demo, c.group);
        click_cell(demo, c.sketch);
        properties(demo, c.circle);
        click_at(demo, 50, 30);
        const std::string first = dump_now(demo);
        EXPECT_NE(first.find("point 50.000 30.000 by point_pointonelement\n"), std::string::npos) << first;
        if (c.on_the_line_first) {
            pass_by(demo, 65, 30, 0);
            click_at(demo, 65, 30);
            EXPECT_EQ(dump_now(demo), start);
            // Taken as a first position again.
            click_at(demo, 50, 30);
            const std::string again = dump_now(demo);
            EXPECT_NE(again.find("point 50.000 30.000 by point_pointonelement\n"), std::string::npos) << again;
        }
        pass_by(demo, 90, 90, 0);
        const gui::Image away = shot(demo);
        pass_by(demo, 60, 22, 0);
        pass_by(demo, 65, 20, 0);
        const auto [qx, qy] = session_test::view_point(demo, c.px, c.py);
        EXPECT_GT(d2_session_pixels::changed_round(demo, away, shot(demo), qx, qy, 2), 0)
            << "no preview of the result at the pointer";
        click_at(demo, 65, 20);
        const std::string made = dump_now(demo);
        EXPECT_NE(made.find(c.made), std::string::npos) << made << gui::read_file(journal());
        EXPECT_NE(made.find("point 50.000 30.000 by point_pointonelement\n"), std::string::npos) << made;
        EXPECT_EQ(count(made, "\n"), count(start, "\n") + c.added) << made;
        EXPECT_EQ(count(gui::read_file(journal()), "delete ("), c.on_the_line_first ? 1u : 0u)
            << gui::read_file(journal());
        ASSERT_TRUE(session_test::key_in_view(demo, "Escape", 95, 95));
        ASSERT_TRUE(demo.xdo({"sleep", "0.3"}));
        ends_as_and_replays(demo, made);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SketchSessionGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
