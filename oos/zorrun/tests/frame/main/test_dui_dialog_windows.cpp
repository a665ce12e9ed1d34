// The main window hands its title and column windows to the dialog manager
// as it builds them, with the click routine of its icons; a nested
// dialog's saver gives the real windows their contents back.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_windows.h"

#include "dbm/zor_node.h"
#include "frame_main/dui_layout.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"

#include <cstdlib>
#include <string>

namespace {

TEST(MainWindowDialogWindows, TheDialogGetsTheFourTitleAndColumnWindowsAndTheirClickRoutine)
{
    const std::string display = gui::display_for_depth(24);
    if (display.empty())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    setenv("DISPLAY", display.c_str(), 1);
    static char name[] = "frame_main_gui_tests";
    fut_main_argc = 1;
    fut_main_argv[0] = name;
    frame_connect_model();
    ASSERT_TRUE(win_open_display_and_main_window(nullptr, dui_create_areas, dui_create_fallbacks));
    Zor_icon_window* titles[4] = {glob_win_t1, glob_win_t2, glob_win_t3, glob_win_t4};
    Zor_column_window* columns[4] = {glob_win_c1, glob_win_c2, glob_win_c3, glob_win_c4};
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(titles[n - 1], nullptr) << n;
        EXPECT_EQ(dia_title_window(n), titles[n - 1]) << n;
        EXPECT_EQ(dia_column_window(n), columns[n - 1]) << n;
    }

    // A marker with an event: a click posts it through the frame's routine.
    zor_node_rec up_event{};
    up_event.name = "up_event";
    dia_show_title_marker(2, "arrow_up", &up_event);
    EXPECT_EQ(glob_win_t2->get_ev_node(), &up_event);
    EXPECT_EQ(glob_win_t2->get_button_callback(), &dui_send_void_event);
    {
        const Dia_windows_saver nested(true);
        EXPECT_EQ(glob_win_t2->get_ev_node(), nullptr) << "cleared for the nested dialog";
        EXPECT_EQ(glob_win_t2->get_button_callback(), nullptr);
    }
    EXPECT_EQ(glob_win_t2->get_ev_node(), &up_event) << "given back";
    EXPECT_STREQ(glob_win_t2->get_def_str(), "arrow_up");
    EXPECT_EQ(glob_win_t2->get_button_callback(), &dui_send_void_event);
    dia_clear_title_window(2);
}

} // namespace
