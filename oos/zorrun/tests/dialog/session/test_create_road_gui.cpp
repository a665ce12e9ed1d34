// The create road as a user walks it, at depth 8 and 24: the action chosen
// by clicks in the column windows, its values typed into the text line, the
// taken events in the event log, and the session's journal replayed by the
// same program without a display into the same model.

#include "session_fixture.h"

namespace {

class CreateRoadGui : public session_test::Session_fixture {};

TEST_P(CreateRoadGui, AMenuChoiceAndTypedValuesMakePointsWhoseJournalReplaysIntoTheSameModel)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    frame_test::Demo_client demo = road_demo(display);
    demo.start(0, {"-log_event", "-protocol", journal()});
    if (HasFatalFailure())
        return;

    // The menu's group, then its entry: the dialog asks for the two values
    // and then for the next point, until something else is chosen.
    make_points(demo, {"1", "2", "30", "40"});
    EXPECT_NE(demo.log().find("act_or_obj_event"), std::string::npos) << demo.log();

    const std::string session = stop_and_dump(demo);
    EXPECT_NE(session.find("point_xy"), std::string::npos) << session;
    EXPECT_NE(session.find("30"), std::string::npos) << session;
    EXPECT_EQ(model_of(replay(journal())), session);
}

INSTANTIATE_TEST_SUITE_P(Depths, CreateRoadGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
