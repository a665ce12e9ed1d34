// The main window hands its title and column windows to the dialog manager
// as it builds them, with the click routine of its icons; a nested
// dialog's saver gives the real windows their contents back, and the
// parameter column shows a pending optional's mark as soon as it is set.

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "geo_schema.h"

#include "dialog/dia_create_hooks.h"
#include "dialog/dia_pending.h"
#include "dialog/dia_windows.h"

#include "dbm/zor_node.h"
#include "frame_main/dui_layout.h"
#include "frame/win_startup.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"

#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Opens the main window with its areas on the depth-24 server; false when
// there is none.
bool open_main_window()
{
    const std::string display = gui::display_for_depth(24);
    if (display.empty())
        return false;
    setenv("DISPLAY", display.c_str(), 1);
    static char name[] = "frame_main_gui_tests";
    fut_main_argc = 1;
    fut_main_argv[0] = name;
    frame_connect_model();
    return win_open_display_and_main_window(nullptr, dui_create_areas, dui_create_fallbacks);
}

// Lets the toolkit draw what is pending.
void settle()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
        while (XtAppPending(glob_app_context) != 0)
            XtAppProcessEvent(glob_app_context, XtIMAll);
        XSync(glob_display, False);
    }
}

// The pixels of a window as they are on the server.
std::vector<unsigned long> pixels_of(Window window)
{
    XSync(glob_display, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(glob_display, window, &attributes);
    std::vector<unsigned long> out;
    XImage* image = XGetImage(glob_display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return out;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            out.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return out;
}

TEST(MainWindowDialogWindows, TheDialogGetsTheFourTitleAndColumnWindowsAndTheirClickRoutine)
{
    if (!open_main_window())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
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

TEST(MainWindowDialogWindows, AParameterMadePendingShowsItsMarkInTheParameterColumnAtOnce)
{
    geo_build_schema();
    ASSERT_NE(geo_new_model("m"), nullptr);
    if (!open_main_window())
        GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
    ASSERT_NE(glob_win_c3, nullptr);
    dia_fill_par_column(geo().a_point_offset);
    settle();
    const Window column = XtWindow(glob_win_c3->get_widget());
    const std::vector<unsigned long> plain = pixels_of(column);
    ASSERT_FALSE(plain.empty());

    zor_node_rec* d = geo().par(geo().a_point_offset, "d");
    dia_set_pending_optional(d, true);
    EXPECT_NE(pixels_of(column), plain) << "the pending parameter's cell is drawn hatched without another event";
    dia_set_pending_optional(d, false);
    EXPECT_EQ(pixels_of(column), plain) << "and plain again when the mark is switched off";
    dia_clear_pending_optionals();
}

} // namespace
