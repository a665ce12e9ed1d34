// The message box of severe errors in the interactive program, on the test
// X servers (depth 24 and 8): its buttons answered by clicks, a fault met
// while it is up, and the start-up, the batch run and the uninstalled box
// printing.

#include <gtest/gtest.h>

#include "popups_gui_support.h"

#include "dialog/dia_fault_box.h"
#include "dialog/dia_state.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/Xlib.h>

#include <string>

namespace {

class FaultBoxGui : public Popups {
protected:
    void SetUp() override
    {
        Popups::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        pointer_off_the_box();
        before = &fau_display();
        dia_install_fault_box(true);
        dia_set_gui_ready(true);
        fau_graphic_available = true;
        dia_set_main_loop_started(); // the box answers in the user's session
    }
    void TearDown() override
    {
        fau_graphic_available = false;
        dia_set_main_loop_started(false);
        dia_set_gui_ready(false);
        dia_install_fault_box(false);
        Popups::TearDown();
    }
    Fau_display_interface* before = nullptr;

private:
    // The box comes up where an earlier case's box was clicked; a pointer
    // left there gives its first button the keyboard focus and a frame
    // the reference does not have.
    static void pointer_off_the_box()
    {
        Display* d = gui::open_display(g_display);
        ASSERT_NE(d, nullptr);
        const int screen = DefaultScreen(d);
        XWarpPointer(d, None, RootWindow(d, screen), 0, 0, 0, 0, DisplayWidth(d, screen) - 1,
                     DisplayHeight(d, screen) - 1);
        XSync(d, False);
        XCloseDisplay(d);
    }
};

TEST_P(FaultBoxGui, TracebackAndUnofferedButtonsShowTheBoxAgainUntilContinue)
{
    int shown = 0;
    when_shown("Traceback", [&](Widget traceback) {
        ++shown;
        expect_like_reference(traceback, "fault_box", GetParam());
        click(traceback);
        when_shown("Save", [&](Widget save) {
            ++shown;
            click(save);
            when_shown("Continue", [&](Widget go_on) {
                ++shown;
                click(go_on);
            });
        });
    });
    Mes_print_capture printed;
    EXPECT_TRUE(fau_display().has_message_box());
    EXPECT_EQ(fau_severe_error("The family of an open action was walked"), 0);
    EXPECT_EQ(shown, 3);
    EXPECT_NE(printed.text().find("Traceback:\n  "), std::string::npos) << printed.text();
    EXPECT_NE(printed.text().find("Save is not available in this program.\n"), std::string::npos) << printed.text();
    // Answered in the box: nothing names the error as a signal.
    EXPECT_EQ(printed.text().find("signal"), std::string::npos) << printed.text();
}

TEST_P(FaultBoxGui, AFaultWhileTheBoxIsUpIsPrintedAndTheBoxStillAnswers)
{
    Mes_print_capture printed;
    when_shown("Continue", [&](Widget go_on) {
        EXPECT_FALSE(fau_display().has_message_box());
        fau_severe_error("second fault");
        click(go_on);
    });
    EXPECT_EQ(fau_severe_error("first fault"), 0);
    EXPECT_EQ(printed.text(), "second fault\n unrecognised signal received \n");
    EXPECT_TRUE(fau_display().has_message_box()); // up again for the next fault
}

TEST_P(FaultBoxGui, BatchRunsStartUpAndALostDisplayPrintAndUninstallingPutsTheFormerBack)
{
    Mes_print_capture printed;
    dia_set_main_loop_started(false); // a program given at the start
    EXPECT_FALSE(fau_display().has_message_box());
    fau_severe_error("at the start");
    dia_set_main_loop_started(true);
    fut_batch = true;
    fau_severe_error("in a batch run");
    fut_batch = false;
    fau_graphic_available = false; // as after the X connection broke
    EXPECT_FALSE(fau_display().has_message_box());
    fau_severe_error("display lost");
    EXPECT_EQ(printed.text(), "at the start\n unrecognised signal received \n"
                              "in a batch run\n unrecognised signal received \n"
                              "display lost\n unrecognised signal received \n");
    dia_install_fault_box(false);
    EXPECT_EQ(&fau_display(), before);
}

INSTANTIATE_TEST_SUITE_P(Depths, FaultBoxGui, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
