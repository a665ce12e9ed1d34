// A modeless form that a program run by the session demo's expression
// leaves up, at depth 8 and 24: its button answers after the program ended,
// and the demo still ends cleanly with the form up.

#include "session_fixture.h"

#include <fstream>

namespace {

class RoadFormGui : public session_test::Session_fixture {};

TEST_P(RoadFormGui, AModelessFormOfAProgramAnswersItsButtonAfterTheProgramEnded)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string program = folder_ + "/form.kex";
    std::ofstream(program) << "count = 0\n"
                              "function go(b) count = count + 1  `clicked ` [count] nl end\n"
                              "f = FormDialog(220, 60)  f.Caption = \"Road form\"\n"
                              "b = FormCommandButton(f, 10, 10, 80, 30, \"Go\")  b.Click = go\n"
                              "f.Show(0)\n"
                              "`shown` nl\n";
    frame_test::Demo_client demo = road_demo(display);
    demo.start(0, {"-kex", "kex(\"" + program + "\")"});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(demo.wait_line("shown", 0), "shown") << demo.log();
    const unsigned long form = gui::wait_window(display, "Road form");
    ASSERT_NE(form, 0u) << demo.log();
    for (int n = 1; n <= 2; ++n) {
        const std::size_t from = demo.log_size();
        ASSERT_TRUE(gui::click(display, form, 50, 25));
        EXPECT_EQ(demo.wait_line("clicked", from, 5), "clicked " + std::to_string(n)) << demo.log();
    }
    stop_and_dump(demo);
}

INSTANTIATE_TEST_SUITE_P(Depths, RoadFormGui, ::testing::Values(24, 8), session_test::depth_name);

} // namespace
