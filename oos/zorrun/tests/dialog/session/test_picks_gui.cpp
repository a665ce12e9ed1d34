// Objects picked in the viewport as a user picks them, at depth 24 and 8:
// point_offset's point clicked, point_mid's points caught by a dragged
// rectangle and accepted with Return; the journal replays into the same
// model.

#include "session_fixture.h"
#include "session_view.h"

#include <string>

namespace {

using PicksGui = session_test::Session_fixture;

TEST_P(PicksGui, AClickAndARectangleAnswerObjectParametersAndTheJournalReplaysIntoTheSameModel)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo = road_demo(display);
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;

    // Three points to pick from, as the model dump names them: #0 (60, 50),
    // #1 (150, 100), #2 (200, 120) (the demo's where_object counts from 1).
    make_points(demo, {"60", "50", "150", "100", "200", "120"});

    // point_offset: its point by a click on #0, then its distance.
    click_cell(demo, "constructions");
    click_cell(demo, "point_offset");
    // A click beside every point picks nothing and leaves the question open.
    ASSERT_TRUE(session_test::click_view(demo, 300, 250, 1));
    const std::size_t before_pick = demo.log_size();
    click_answer(demo, "where_object #1", "object");
    EXPECT_EQ(demo.wait_line("select_event", before_pick).rfind("select_event", 0), 0u) << demo.log();
    type_value(demo, "5");

    // point_mid: a rectangle around #1 and #2 (not #0, nor the new point at
    // (65, 50)); both are highlighted while the selection is open, and
    // Return in the viewport accepts it.
    click_cell(demo, "point_mid");
    // A first rectangle (around #0 and #3) given up with Escape: the
    // command ends and leaves nothing behind; the entry is chosen again.
    ASSERT_TRUE(session_test::drag_view(demo, 40, 30, 80, 70));
    const std::size_t before_escape = demo.log_size();
    ASSERT_TRUE(session_test::key_in_view(demo, "Escape"));
    EXPECT_EQ(demo.wait_line("cancel_event", before_escape).rfind("cancel_event", 0), 0u) << demo.log();
    EXPECT_EQ(demo.command("highlighted", "highlighted "), "highlighted 0") << demo.log();
    click_cell(demo, "point_mid");
    const std::size_t before_drag = demo.log_size();
    ASSERT_TRUE(session_test::drag_view(demo, 130, 80, 230, 140));
    EXPECT_EQ(demo.wait_line("highlight 150 100", before_drag).rfind("highlight", 0), 0u) << demo.log();
    EXPECT_EQ(demo.wait_line("highlight 200 120", before_drag).rfind("highlight", 0), 0u) << demo.log();
    const std::size_t before_accept = demo.log_size();
    ASSERT_TRUE(session_test::key_in_view(demo, "Return"));
    EXPECT_EQ(demo.wait_line("sel_acc_event", before_accept).rfind("sel_acc_event", 0), 0u) << demo.log();
    EXPECT_EQ(demo.command("highlighted", "highlighted "), "highlighted 0") << demo.log();

    const std::string session = stop_and_dump(demo);
    EXPECT_NE(session.find("#3 point pos={ 65.0, 50.0 } by point_offset(p=#0, d=5.0)"), std::string::npos)
        << session;
    EXPECT_NE(session.find("#4 point pos={ 175.0, 110.0 } by point_mid(pts={pt=#1, pt=#2})"), std::string::npos) << session;
    EXPECT_EQ(model_of(replay(journal())), session);
}

TEST_P(PicksGui, AModelClosedWhileTheCommandWaitsForItsNextValueIsNotTouchedAgain)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo = road_demo(display);
    demo.start(0, {"-log_event"});
    if (HasFatalFailure())
        return;
    make_points(demo, {"60", "50"});
    click_cell(demo, "constructions");
    click_cell(demo, "point_offset");
    click_answer(demo, "where_object #1", "object");
    // The point is picked and the distance asked when the model goes.
    EXPECT_EQ(demo.command("close_model", "closed"), "closed") << demo.log();
    type_value(demo, "5");
    // The command is given up untouched; the program goes on, still
    // answers, and ends normally.
    EXPECT_EQ(demo.command("mode", "mode ").rfind("mode ", 0), 0u) << demo.log();
    EXPECT_EQ(demo.command("dump", "=== dump ==="), "=== dump ===") << demo.log();
    EXPECT_NE(demo.wait_line("(closed)", 0).rfind("(closed)", 0), std::string::npos) << demo.log();
    EXPECT_EQ(stop_and_dump(demo), "(closed)\n") << demo.log();
}

INSTANTIATE_TEST_SUITE_P(Depths, PicksGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
