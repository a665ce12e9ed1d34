// A browse as a user makes it, at depth 8 and 24: in the edit mode the
// indirect selection starts, a point made from another one is picked and
// browsed, its object parameter followed down to the
// other point and back up, and the browse quit by its icon; the model is as
// before, and the session's journal replays into the same model.

#include "session_fixture.h"

namespace {

class BrowseGui : public session_test::Session_fixture {};

TEST_P(BrowseGui, DownAnObjectParameterAndBackUpLeavesTheModelAsItWas)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo = road_demo(display);
    demo.start(0, {"-log_event", "-protocol", journal(), "-kex",
                   "point_offset(point_xy(60.0, 50.0), 140.0)"});
    if (HasFatalFailure())
        return;
    const std::string before = dump_now(demo);
    ASSERT_NE(before.find("#1 point pos={ 200.0, 50.0 } by point_offset(p=#0, d=140.0)"), std::string::npos)
        << before;

    click_answer(demo, "where_icon win_ed", "icon");
    EXPECT_EQ(demo.command("mode", "mode "), "mode 1") << demo.log();
    // The module's popup of a viewport in the edit mode has no entry for
    // it: the demo posts the indirect selection's event.
    EXPECT_EQ(demo.command("indirect", "indirect"), "indirect") << demo.log();
    // The point made by the offset: its parameters, and the one referring
    // to the other point followed down (the other point's own parameters)
    // and back up.
    click_answer(demo, "where_object #2", "object");
    click_cell(demo, "p");
    EXPECT_EQ(demo.command("where_cell x", "cell "), "cell none") << demo.log();
    click_answer(demo, "where_title 3", "title");
    EXPECT_NE(demo.command("where_cell x", "cell "), "cell none") << demo.log();
    click_answer(demo, "where_title 2", "title");
    EXPECT_EQ(demo.command("where_cell x", "cell "), "cell none") << demo.log();
    EXPECT_NE(demo.command("where_cell d", "cell "), "cell none") << demo.log();
    click_answer(demo, "where_icon win_br", "icon");
    EXPECT_EQ(demo.wait_line("quit_browse", 0), "quit_browse") << demo.log();

    const std::string session = stop_and_dump(demo);
    EXPECT_EQ(session, before);
    EXPECT_EQ(taken(demo.log(), {"edit_event", "sel_indirect_event", "select_event", "prop_or_par_event", "down_event",
                                 "up_event", "quit_browse"}),
              "edit_event sel_indirect_event select_event prop_or_par_event down_event up_event quit_browse");
    // Browsing journals nothing: the journal holds the two points only.
    const std::string written = frame_test::read_all(journal());
    EXPECT_EQ(written.find("edit"), std::string::npos) << written;
    EXPECT_EQ(model_of(replay(journal())), session);
}

INSTANTIATE_TEST_SUITE_P(Depths, BrowseGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
