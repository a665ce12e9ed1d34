// An edit with undo as a user makes it, at depth 8 and 24: two points made
// on the create road, the edit mode chosen by its icon, a point picked in
// the viewport, one of its values changed by typing and the change undone
// by the undo event; the event log shows the taken events, and the
// session's journal replays, run by the demo without a display, into the
// same model.

#include "session_fixture.h"

namespace {

class EditUndoGui : public session_test::Session_fixture {};

TEST_P(EditUndoGui, AValueTypedIntoAPickedPointIsUndoneAndTheJournalReplaysIntoTheSameModel)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo = road_demo(display);
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;

    make_points(demo, {"60", "50", "200", "120"});
    const std::string made = dump_now(demo);
    ASSERT_NE(made.find("pos={ 200.0, 120.0 }"), std::string::npos) << made;

    // The edit mode, the second point picked, its x chosen and typed anew.
    click_answer(demo, "where_icon win_ed", "icon");
    EXPECT_EQ(demo.command("mode", "mode "), "mode 1") << demo.log();
    click_answer(demo, "where_object #2", "object");
    click_cell(demo, "x");
    type_value(demo, "210");
    const std::string edited = dump_now(demo);
    EXPECT_NE(edited.find("pos={ 210.0, 120.0 } by point_xy(x=210.0, y=120.0)"), std::string::npos) << edited;
    EXPECT_NE(edited.find("pos={ 60.0, 50.0 }"), std::string::npos) << edited;

    // The module offers no undo entry: the demo posts the undo event as a
    // key binding would.
    const std::size_t from = demo.log_size();
    EXPECT_EQ(demo.command("undo", "undoing"), "undoing") << demo.log();
    EXPECT_EQ(demo.wait_line("undo_event", from).rfind("undo_event", 0), 0u) << demo.log();

    const std::string session = stop_and_dump(demo);
    EXPECT_EQ(session, made);
    EXPECT_EQ(taken(demo.log(), {"edit_event", "select_event", "prop_or_par_event", "text_event", "undo_event"}),
              "text_event text_event text_event text_event edit_event select_event prop_or_par_event text_event "
              "undo_event");
    // The edit and then its undo are journalled as edits of the point.
    const std::string written = frame_test::read_all(journal());
    // The id the journal gave the second point ("e_<n> = point_xy (...)").
    const std::size_t made_at = written.find(" = point_xy (200.0, 120.0)");
    ASSERT_NE(made_at, std::string::npos) << written;
    const std::size_t line = written.rfind('\n', made_at);
    const std::string id = written.substr(line == std::string::npos ? 0 : line + 1,
                                          made_at - (line == std::string::npos ? 0 : line + 1));
    const std::size_t edit = written.find("edit (" + id + ",210.0, 120.0)");
    EXPECT_NE(edit, std::string::npos) << written;
    EXPECT_NE(written.find("edit (" + id + ",200.0, 120.0)", edit), std::string::npos) << written;
    EXPECT_EQ(model_of(replay(journal())), session);
}

INSTANTIATE_TEST_SUITE_P(Depths, EditUndoGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
