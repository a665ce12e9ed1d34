// A modeless form that the engine's start program leaves up, under the test
// X servers (depth 8 and 24): its button answers after the program ended,
// and a button that unloads the form takes it away, the engine going on.

#include "engine_forms_fixture.h"

namespace {

using namespace engine_forms;

class RunningProgramGui : public Engine_forms {};

// The program has ended when its form is clicked: the form keeps it.
TEST_P(RunningProgramGui, AModelessFormOfTheStartProgramAnswersItsButton)
{
    ZOR_GUI_REQUIRE_DISPLAY(display, GetParam());
    const std::string program = "count = 0\n"
                                "function go(b) count = count + 1  `clicked ` [b.Caption] ` ` [count] nl end\n"
                                "f = FormDialog(220, 60)  f.Caption = \"Start form\"\n"
                                "b = FormCommandButton(f, 10, 10, 80, 30, \"Go\")  b.Click = go\n"
                                "b.Tooltip = \"Runs it\"\n"
                                "function close(b) `closing` nl  f.Unload() end\n"
                                "c = FormCommandButton(f, 110, 10, 80, 30, \"Close\")  c.Click = close\n"
                                "f.Show(0)\n";
    ASSERT_NE(start(display, program), 0u) << gui::read_file("engine.log");
    const unsigned long form = gui::wait_window(display, "Start form");
    ASSERT_NE(form, 0u) << gui::read_file("engine.log");
    pause_ms(500);
    for (int n = 1; n <= 2; ++n) {
        const std::size_t from = gui::read_file("engine.log").size();
        ASSERT_TRUE(gui::click(display, form, 50, 25));
        EXPECT_EQ(gui::wait_for_line("engine.log", "clicked", from, 5), "clicked Go " + std::to_string(n))
            << gui::read_file("engine.log");
    }
    const std::size_t from = gui::read_file("engine.log").size();
    ASSERT_TRUE(gui::click(display, form, 150, 25));
    EXPECT_EQ(gui::wait_for_line("engine.log", "closing", from, 5), "closing") << gui::read_file("engine.log");
    bool gone = false;
    for (int i = 0; i < 50 && !gone; ++i, pause_ms(100))
        gone = !mapped(display, "Start form", 0);
    EXPECT_TRUE(gone) << "the unloaded form is still up";
    EXPECT_FALSE(engine_.ended_within(1)) << gui::read_file("engine.log");
}

INSTANTIATE_TEST_SUITE_P(Depths, RunningProgramGui, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
