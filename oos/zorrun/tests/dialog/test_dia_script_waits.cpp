// What scripts get from the dialog manager while they wait: a click in a
// viewport (a drag is no click), the pointer's last position, and position
// arguments read as viewport coordinates.

#include <gtest/gtest.h>

#include "dia_test_picks.h"
#include "geo_schema.h"
#include "dia_run_support.h"
#include "gui_harness.h"

#include "dia_test_events.h"

#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "dialog/dialog.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "kex/kex.h"
#include "pcl/pcl.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <deque>
#include <string>

namespace {

// Two views, shown in viewports 3 and 5; the pointer was last in viewport 5.
struct Fake_frame : Pcl_frame_interface {
    // Null until the fixture's SetUp creates the objects. Entry i is shown in the viewport at
    // viewports[i].
    Zor_object* views[2] = {};
    // Serves twice: the values are the viewport numbers, and the addresses of the entries stand
    // for the windows. Viewport 5 is therefore &viewports[1].
    int viewports[2] = {3, 5};
    // Cleared by cases that want no current viewport; current_viewport_cursor() then returns false
    // and leaves its outputs untouched.
    bool pointer_known = true;
    Zor_object* view_of_viewport(int nr) override
    {
        for (int i = 0; i < 2; ++i)
            if (viewports[i] == nr)
                return views[i];
        return nullptr;
    }
    // Compares addresses, not numbers, so a pointer that is not one of the two entries gives null.
    Zor_object* view_of_window(void* viewport) override
    {
        for (int i = 0; i < 2; ++i)
            if (viewport == &viewports[i])
                return views[i];
        return nullptr;
    }
    void* viewport_of_view(Zor_object* view) override
    {
        for (int i = 0; i < 2; ++i)
            if (view == views[i])
                return &viewports[i];
        return nullptr;
    }
    // The fractions are chosen to tell rounding from cutting off: 10.4 must become 10 and 20.6
    // must become 21.
    zor_boolean current_viewport_cursor(Zor_object** view, double* x, double* y) override
    {
        if (!pointer_known)
            return false;
        *view = views[1];
        *x = 10.4;
        *y = 20.6;
        return true;
    }
};

// Puts the dialog on top of a made-up frame, so positions and viewports are known without real
// windows.
class Script_waits : public ::testing::Test {
protected:
    void SetUp() override
    {
        model = geo_new_model("m");
        ASSERT_NE(model, nullptr);
        // Plain points do as views, since the cases compare them by address alone.
        frame.views[0] = dbm_create_object(model->get_user_rec(), geo().o_point);
        frame.views[1] = dbm_create_object(model->get_user_rec(), geo().o_point);
        pcl_install_frame(&frame, "test");
        dia_install_interfaces();
    }
    void TearDown() override
    {
        dia_uninstall_interfaces();
        // The frame is a member of the fixture and is about to be destroyed, so it is taken out of
        // its global place here.
        pcl_install_frame(nullptr, nullptr);
    }

    // The {x, y, view} group a script gets; false when it got no group.
    static bool script_position(const char* call, int* x, int* y, Zor_object** view)
    {
        Kex_program_area area;
        Kex_symbol_rec result;
        if (area.kex_evaluate_expression(call, &result) != 0 || result.type() != symbol_group ||
            kex_group_length(&result) != 3)
            return false;
        element_pointer at = nullptr;
        // The && chain fixes the order: `at` moves on by one element after each successful read,
        // and the first failure stops the walk.
        return kex_group_get_first(&result, &at) && kex_read_integer(at, x) && kex_group_next(&at) &&
               kex_read_integer(at, y) && kex_group_next(&at) && (*view = pcl_read_object(at)) != nullptr;
    }

    Zor_object* model = nullptr;
    Fake_frame frame;
};

TEST_F(Script_waits, APositionArgumentNamesItsViewportOrTheCurrentOne)
{
    Kex_symbol_rec v0;
    v0.set_object(&kex_zor_object_type, frame.views[0]);
    struct Case {
        std::string group;
        bool ok;
        void* viewport;
        double x, y;
    };
    // Without a view the current viewport is taken, here the one numbered 5. A view may stand
    // before or after the coordinates, and "NULL" gives a null viewport. With one at both ends the
    // last wins: {v0, 1, 2, "NULL"} ends with null. A lone number, a third number, another string
    // or a coordinate that is no number is refused.
    const Case cases[] = {
        {"{10, 20}", true, &frame.viewports[1], 10, 20},
        {"{v0, 1.5, 2}", true, &frame.viewports[0], 1.5, 2},
        {"{\"NULL\", 1, 2}", true, nullptr, 1, 2},
        {"{1, 2, v0}", true, &frame.viewports[0], 1, 2},
        {"{v0, 1, 2, \"NULL\"}", true, nullptr, 1, 2},
        {"{1}", false, nullptr, 0, 0},
        {"{1, 2, 3}", false, nullptr, 0, 0},
        {"{\"other\", 1, 2}", false, nullptr, 0, 0},
        {"{1, \"y\"}", false, nullptr, 0, 0},
    };
    Pcl_dialog_interface& dialog = pcl_dialog();
    for (const Case& c : cases) {
        Kex_program_area area;
        // The area is new for each row, so the name has to be defined again before the group is
        // evaluated.
        area.define_name("v0", v0);
        Kex_symbol_rec group;
        ASSERT_EQ(area.kex_evaluate_expression(c.group.c_str(), &group), 0) << c.group;
        zor_viewport_coord coord;
        coord.viewport = &coord; // must be replaced
        ASSERT_EQ(dialog.read_viewport_coord(&group, &coord), c.ok) << c.group;
        if (!c.ok)
            continue;
        EXPECT_EQ(coord.viewport, c.viewport) << c.group;
        EXPECT_EQ(coord.x, c.x) << c.group;
        EXPECT_EQ(coord.y, c.y) << c.group;
    }
    // Without a current viewport the lowest-numbered open one is taken.
    frame.pointer_known = false;
    Kex_symbol_rec group;
    Kex_program_area area;
    ASSERT_EQ(area.kex_evaluate_expression("{4, 5}", &group), 0);
    zor_viewport_coord coord;
    ASSERT_TRUE(dialog.read_viewport_coord(&group, &coord));
    // 3 is below 5, so entry 0 is expected, although a group of the same form gave entry 1 while
    // the pointer was known.
    EXPECT_EQ(coord.viewport, &frame.viewports[0]);
}

TEST_F(Script_waits, PeekCursorGivesTheLastPointerPositionOrNothing)
{
    fut_batch = false;
    dia_set_gui_ready(true);
    int x = 0;
    int y = 0;
    Zor_object* view = nullptr;
    ASSERT_TRUE(script_position("peek_cursor ()", &x, &y, &view));
    EXPECT_EQ(x, 10);
    // 20.6 is rounded to the nearest pixel; cutting off the fraction would give 20.
    EXPECT_EQ(y, 21);
    EXPECT_EQ(view, frame.views[1]);
    frame.pointer_known = false;
    // Without a known pointer the call must not give a group of three, which script_position()
    // reports as false.
    EXPECT_FALSE(script_position("peek_cursor ()", &x, &y, &view));
    dia_set_gui_ready(false);
}

TEST_F(Script_waits, ACommentWithoutAStatusLineIsPrinted)
{
    fut_batch = false;
    dia_set_gui_ready(true);
    Mes_print_capture out;
    Kex_program_area area;
    Kex_symbol_rec result;
    ASSERT_EQ(area.kex_evaluate_expression("prompt_comment (\"half way\")", &result), 0);
    // Searches for the text instead of comparing the whole output, so whatever is printed around
    // it does not matter.
    EXPECT_NE(out.text().find("half way"), std::string::npos);
    dia_set_gui_ready(false);
}

// The corners each select event carries, in posting order.
class Script_waits_on_screen : public Script_waits {
protected:
    // The screen is opened before the fixture below is set up, so a skipped case never gets as far
    // as creating the model.
    void SetUp() override
    {
        std::string why_not;
        if (!dia_open_test_screen(&why_not))
            GTEST_SKIP() << why_not;
        Script_waits::SetUp();
        // Gives each case an empty mask, so what is admitted later was added by the case itself or
        // by the call under test.
        dia_clear_input_mask();
    }
    void TearDown() override
    {
        // Drops an event that a case left pending, while the dialog is still installed.
        dia_accept_event();
        Script_waits::TearDown();
    }
    // `viewport` is an index into the frame's arrays, 0 or 1, and not the viewport's number. The
    // event is only queued here; the wait that a case starts afterwards takes it.
    void drag(double x1, double y1, double x2, double y2, int viewport)
    {
        zor_viewport_coord a{x1, y1, &frame.viewports[viewport]};
        zor_viewport_coord b{x2, y2, &frame.viewports[viewport]};
        eve_own_message(dia_test_pick_event(geo().e_select, a, b));
    }
};

// The limit is checked on both axes. Six pixels along x or along y make a drag, while 100.4 to
// 105.4 and 200.6 to 195.6 are five each and still count as a click. The answer is the first
// corner, rounded: 100 and 201.
TEST_F(Script_waits_on_screen, PickMouseWaitsForAClickAndKeepsTheCallersMask)
{
    // Stands for the caller's own mask, which the wait has to replace for its duration and then
    // put back.
    dia_add_input_mask(geo().e_cancel);
    eve_own_message(dbm_new_event(geo().e_cancel)); // not admitted while it waits
    drag(10, 10, 16, 10, 0);                         // a drag of 6 pixels
    drag(10, 10, 10, 16, 0);
    drag(100.4, 200.6, 105.4, 195.6, 1);             // 5 pixels: a click
    int x = 0;
    int y = 0;
    Zor_object* view = nullptr;
    ASSERT_TRUE(pcl_dialog().pick_mouse(&x, &y, &view));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 201);
    EXPECT_EQ(view, frame.views[1]);
    EXPECT_EQ(eve_pending_own_messages(), 0) << "every drag was taken";
    EXPECT_FALSE(dia_has_event());
    // Cancel is admitted again and select is not, so the wait kept its own mask to itself.
    EXPECT_TRUE(dia_node_in_input_mask(geo().e_cancel));
    EXPECT_FALSE(dia_node_in_input_mask(geo().e_select));
}

TEST_F(Script_waits_on_screen, ScriptsGetTheClickAsAGroup)
{
    fut_batch = false;
    dia_set_gui_ready(true);
    // Moves by 0.2 pixels, well within a click; x is 7 after rounding 7.2.
    drag(7.2, 8, 7, 8, 0);
    int x = 0;
    int y = 0;
    Zor_object* view = nullptr;
    ASSERT_TRUE(script_position("pick_mouse ()", &x, &y, &view));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(view, frame.views[0]);
    dia_set_gui_ready(false);
}

// The objects of a multiple selection that a script started, and whether
// it ended with a confirmation; the selection's end is queued.
TEST_F(Script_waits_on_screen, PickMultipleObjectsStartsFromTheGivenObjects)
{
    fut_batch = false;
    dia_set_gui_ready(true);
    struct Case {
        const char* end_event;
        const char* expected;
        bool left_pending; // a cancel is also the enclosing dialog's
    };
    for (const Case& c : {Case{"sel_acc_event", "true 2", false}, Case{"cancel_event", "false 0", true}}) {
        // Queued before the script runs, because the call below waits until an event ends the
        // selection.
        eve_own_message(dbm_new_event(geo().basic_event(c.end_event)));
        Kex_program_area area;
        Kex_symbol_rec a, b, result;
        a.set_object(&kex_zor_object_type, frame.views[0]);
        b.set_object(&kex_zor_object_type, frame.views[1]);
        area.define_name("a", a);
        area.define_name("b", b);
        ASSERT_EQ(area.kex_evaluate_expression("pick_multiple_objects ({application.o_point}, {a, b})", &result), 0)
            << c.end_event;
        ASSERT_EQ(result.type(), symbol_group) << c.end_event;
        element_pointer at = nullptr;
        ASSERT_TRUE(kex_group_get_first(&result, &at));
        unsigned char confirmed = 0;
        ASSERT_TRUE(kex_read_boolean(at, &confirmed));
        ASSERT_TRUE(kex_group_next(&at));
        // The second element is itself a group, so its length is the number of selected objects.
        // The case selects nothing further: accepting keeps the two given objects, and cancelling
        // gives none.
        const std::string got = std::string(confirmed ? "true " : "false ") + std::to_string(kex_group_length(at));
        EXPECT_EQ(got, c.expected) << c.end_event;
        EXPECT_EQ(dia_has_event(), c.left_pending) << c.end_event;
        // Takes the cancel that is left pending, so that it cannot reach whatever waits next.
        dia_accept_event();
    }
    dia_set_gui_ready(false);
}

// The basic module's selection by name, answered here by a value event.
struct Named_selection : Dia_select_interface {
    // Set by the case before the call; the two fields after it record what the dialog passed to
    // fill_sel_name().
    Zor_object* chosen = nullptr;
    zor_node_rec* type = nullptr;
    Zor_viewport_window* viewport = nullptr;
    // Any value will do here, as neither of the functions below looks at it.
    Zor_value* new_sel_name() override { return dbm_new_value(geo().v_real); }
    void fill_sel_name(Zor_value*, const Zor_group_rec*, Zor_object*, Zor_viewport_window* shown, zor_node_rec* of,
                       zor_node_list_rec*, zor_boolean) override
    {
        type = of;
        viewport = shown;
    }
    // Stores `chosen` whatever the value holds, so the answer event needs no particular content.
    void sel_name_chosen(Zor_value*, Zor_group_rec* into) override
    {
        into->store_object(chosen);
    }
};

TEST_F(Script_waits_on_screen, PopupSelNameAsksInTheFirstViewportOfTheActiveModel)
{
    fut_batch = false;
    dia_set_gui_ready(true);
    Named_selection named;
    named.chosen = frame.views[1];
    dia_install_select_interface(&named, "test");
    // Makes select part of the caller's mask, so that the check at the end can tell whether it was
    // given back.
    dia_add_input_mask(geo().e_select);
    Zor_event* answer = dbm_new_event(geo().e_value);
    answer->set_value(dbm_new_value(geo().v_real));
    eve_own_message(answer);
    Kex_program_area area;
    Kex_symbol_rec result;
    ASSERT_EQ(area.kex_evaluate_expression("popup_sel_name (application.o_point)", &result), 0);
    ASSERT_EQ(result.type(), symbol_group);
    ASSERT_EQ(kex_group_length(&result), 1);
    element_pointer at = nullptr;
    ASSERT_TRUE(kex_group_get_first(&result, &at));
    EXPECT_EQ(pcl_read_object(at), frame.views[1]);
    EXPECT_EQ(named.type, geo().o_point);
    // Viewport 3 comes before viewport 5.
    EXPECT_EQ(static_cast<void*>(named.viewport), &frame.viewports[0]);
    // The caller's selection events are admitted again afterwards.
    EXPECT_TRUE(dia_node_in_input_mask(geo().e_select));
    // `named` is local to the case, so the dialog must let go of it before it leaves scope.
    dia_install_select_interface(nullptr, nullptr);
    dia_set_gui_ready(false);
}


TEST_F(Script_waits_on_screen, EditOfAnObjectFromAScriptEndsOnUpAndGivesEverythingBack)
{
    fut_batch = false;
    dia_set_gui_ready(true);
    Zor_object* point = dbm_create_object(model->get_user_rec(), geo().o_point);
    point->close(true, true);
    // Puts something in the mask, so that the comparison at the end is not merely between two
    // empty ones.
    dia_add_input_mask(geo().e_edit);
    zor_event_mask before;
    dia_get_input_mask(&before);
    // A copy, not a reference: dia_state() is the live state, and comparing it with itself would
    // show nothing.
    const dia_state_rec state_before = dia_state();
    // The event that ends the edit. It has to be waiting already, since edit() does not return
    // before it is over.
    eve_own_message(dbm_new_event(geo().basic_event("up_event")));
    Kex_program_area area;
    Kex_symbol_rec p, result;
    p.set_object(&kex_zor_object_type, point);
    area.define_name("p", p);
    ASSERT_EQ(area.kex_evaluate_expression("edit (p)", &result), 0);
    EXPECT_FALSE(dia_has_event());
    zor_event_mask after;
    dia_get_input_mask(&after);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(after.words[i], before.words[i]) << "word " << i;
    EXPECT_EQ(dia_state().mode, state_before.mode);
    EXPECT_EQ(dia_state().zor_object, state_before.zor_object);
    dia_set_gui_ready(false);
}

TEST_F(Script_waits_on_screen, ADollarAsksTheUserForThatParameterOnly)
{
    fut_batch = false;
    dia_set_gui_ready(true);
    // Just one answer is queued, for x. The 2 given for y has to be used as it is, and the pending
    // check below shows that the answer was consumed.
    Zor_event* answer = dbm_new_event(geo().e_value);
    auto* x = static_cast<Geo_real*>(dbm_new_value(geo().v_real));
    x->v = 7;
    answer->set_value(x);
    eve_own_message(answer);
    Kex_program_area area;
    Kex_symbol_rec result;
    ASSERT_EQ(area.kex_evaluate_expression("point_xy (\"$\", 2)", &result), 0);
    Zor_object* made = pcl_read_object(&result);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(geo_point(made)->pos.x, 7);
    EXPECT_EQ(geo_point(made)->pos.y, 2);
    EXPECT_FALSE(dia_has_event());
    // Once the parameter is answered, the state no longer names one as being asked for.
    EXPECT_EQ(dia_state().par_kind, dia_par_kind_none);
    dia_set_gui_ready(false);
}

} // namespace
