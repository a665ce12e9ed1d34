// Picks made with the pointer on the test X servers (depth 24 and 8): a
// click and a dragged rectangle in a viewport reach the select loop as the
// viewport posts them.

#include "dia_select_fixture.h"
#include "popups_gui_support.h"

#include "frame/eve_messages.h"
#include "frame/win_startup.h"

#include <X11/Intrinsic.h>

#include <string>

namespace {

using SelectionGui = Sel_fixture;

// Root coordinates of a position in the viewport's drawing area.
std::string root_of(Zor_viewport_window* vp, int x, int y)
{
    Position rx = 0, ry = 0;
    XtTranslateCoords(vp->get_drawing_widget(), static_cast<Position>(x), static_cast<Position>(y), &rx, &ry);
    return std::to_string(rx) + " " + std::to_string(ry);
}

// Accepts the selection from inside the loop's wait once it holds `count`
// objects, as the user would after seeing them highlighted.
struct Accept_at {
    int count;
    zor_node_rec* accept;
    int tries = 0;
};
void accept_timer(XtPointer data, XtIntervalId*)
{
    auto* a = static_cast<Accept_at*>(data);
    Zor_group_rec* current = dia_sel_get_current_selection();
    if ((current == nullptr || current->count() != a->count) && ++a->tries < 100) {
        XtAppAddTimeOut(glob_app_context, 100, accept_timer, a);
        return;
    }
    eve_own_message(dbm_new_event(a->accept));
}

TEST_P(SelectionGui, AClickInTheViewportPicksTheObjectUnderIt)
{
    g_display = gui::display_for_depth(GetParam());
    point(50, 50);
    Zor_object* b = point(150, 100);
    run_tool("xdotool mousemove " + root_of(viewport(), 150, 100) + " click 1");
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_single(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), std::vector<Zor_object*>{b});
    EXPECT_TRUE(mask_is_clear());
}

TEST_P(SelectionGui, ADraggedRectanglePicksWhatLiesInsideAndAcceptEndsTheSelection)
{
    g_display = gui::display_for_depth(GetParam());
    Zor_object* a = point(50, 50);
    Zor_object* b = point(150, 100);
    point(250, 150);
    // Held longer than a click lasts, so that it is a drag.
    run_tool("xdotool mousemove " + root_of(viewport(), 30, 30) + " mousedown 1 sleep 0.6 mousemove " +
             root_of(viewport(), 120, 80) + " sleep 0.2 mousemove " + root_of(viewport(), 170, 120) +
             " sleep 0.2 mouseup 1");
    Accept_at accept{2, geo().basic_event("sel_acc_event")};
    XtAppAddTimeOut(glob_app_context, 100, accept_timer, &accept);
    Zor_group_rec group;
    EXPECT_TRUE(dia_sel_select_single(geo().o_point, nullptr, &group, nullptr, false));
    EXPECT_EQ(members(group), (std::vector<Zor_object*>{a, b}));
    EXPECT_EQ(dia_highlighted_objects().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, SelectionGui, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
