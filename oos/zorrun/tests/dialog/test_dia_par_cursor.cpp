// The viewport cursor while a parameter is asked: what the top of the
// cursor stack chooses (headless, through the outputs it hands the
// controller) and which X cursor glyph a real viewport gets, and a shown
// parameter drawn in a real viewport (test X server).

#include <gtest/gtest.h>

#include "dia_test_put_back.h"
#include "geo_schema.h"
#include "dia_test_display.h"
#include "gui_harness.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "frame/vp_hooks.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_x_cursors.h"
#include "frame_connect/frame_connect.h"
#include "runtime/fut.h"

#include <X11/Intrinsic.h>

#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// One model with one view; the viewport shows the active model when the
// view's user is the active one.
struct Fake_view_record {
    zor_node_rec* type = nullptr;
    Zor_viewport_window* window = nullptr;
};
// Only the addresses of these two integers matter: they serve as two different users to compare,
// and nothing here reads them as users.
int user_a = 0, user_b = 0;
class Fake_views : public Frame_view_interface {
public:
    // Any view that is not null counts as evaluating, so the tests depend on the user and the type
    // alone.
    zor_boolean view_evaluates(Basic_view* v) override { return v != nullptr; }
    zor_node_rec* view_type(Basic_view* v) override { return rec(v)->type; }
    Zor_viewport_window* view_window(Basic_view* v) override { return rec(v)->window; }
    void view_set_window(Basic_view* v, Zor_viewport_window* w) override { rec(v)->window = w; }
    // Each view belongs to user_a. Setting active to user_b is thus enough to make a viewport one
    // of another model.
    Basic_user* view_user(Basic_view*) override { return reinterpret_cast<Basic_user*>(&user_a); }
    Basic_user* active_user() override { return active; }
    // Undoes the cast made when a record is handed over as a Basic_view. The pointer must come
    // from a Fake_view_record, so this interface has to be installed whenever such a view is
    // shown.
    static Fake_view_record* rec(Basic_view* v) { return reinterpret_cast<Fake_view_record*>(v); }
    Basic_user* active = reinterpret_cast<Basic_user*>(&user_a);
};

// A made-up address that is merely not null. It gets past the check for a missing context in tests
// that choose a cursor routine but draw nothing with it.
GC fake_gc() { return reinterpret_cast<GC>(0x40); }

struct Routine_call {
    int calls = 0;
    zor_boolean start = false;
    void* user_data = nullptr;
};
// The cursor routine is a plain function, so it leaves its record in a global, which SetUp resets
// for each test.
Routine_call routine_call;
// Clearing the move output leaves a visible trace: the tests preset it to the rubber line, so a
// null afterwards came from here.
void recording_routine(Zor_window*, GC, void** move, void**, void**, void**, zor_boolean start, void* user_data)
{
    ++routine_call.calls;
    routine_call.start = start;
    routine_call.user_data = user_data;
    *move = nullptr;
}

struct Control_call {
    int calls = 0;
    zor_boolean is_par = false;
    Zor_action* action = nullptr;
    zor_boolean start = false;
};
Control_call control_call;
// Records its arguments and leaves the routine and data outputs alone. It is reached through a
// parameter's node, not through the cursor stack directly.
void recording_control(Zor_par*, zor_boolean is_par, Zor_action* action, Zor_object*, Zor_window*, GC,
                       zor_fref_cursor_routine*, zor_fref_cursor_routine*, void**, void**, zor_boolean start,
                       const Dbm_reason*)
{
    ++control_call.calls;
    control_call.is_par = is_par;
    control_call.action = action;
    control_call.start = start;
}

// The parameter belongs to the caller, who takes it off the cursor stack before deleting it.
Zor_par* make_par(zor_node_rec* node)
{
    Zor_par* par = dbm_prepare_par(node, false, nullptr);
    return par;
}

class ParCursor : public ::testing::Test {
protected:
    // The view interface goes in before the window is given its view, because the pointer passed
    // there is a fake record that only this interface can read. The window and the view share
    // vp_type, so their types match.
    void SetUp() override
    {
        geo_build_schema();
        dia_clear_registries();
        frame_install_view(&views, "test");
        view.type = &vp_type;
        window = std::make_unique<Zor_viewport_window>(nullptr, "vp", true, &vp_type, false, 0, false, 0, false, 200,
                                                       false, 100);
        window->set_shown_object(reinterpret_cast<Basic_view*>(&view));
        routine_call = {};
        control_call = {};
        reset_outputs();
    }
    // The window is destroyed while the fake interface is still installed, since it still shows
    // the fake view. The attributes are cleared because the schema node may be used by later
    // tests.
    void TearDown() override
    {
        dia_clear_registries();
        window.reset();
        frame_install_view(nullptr, nullptr);
        dbm_node_set_attribute(x_node(), att_par_draft | att_par_cursor, false);
    }
    // All four outputs start as something other than null, so a null afterwards was written by the
    // control and an unchanged value means that it was left alone.
    void reset_outputs()
    {
        move = &win_cursor_rubber_line;
        drag = &win_cursor_rubber_line;
        move_data = &data;
        drag_data = &data;
    }
    // Calls the control as a viewport would: start is true when the cursor begins and false when
    // it ends. The outputs carry over from one call to the next, as the ending call needs them.
    void control(zor_boolean start, GC gc = fake_gc())
    {
        dia_par_cursor_control(window.get(), gc, &move, &drag, &move_data, &drag_data, start);
    }
    bool cleared() const
    {
        return move == nullptr && drag == nullptr && move_data == nullptr && drag_data == nullptr;
    }
    static zor_node_rec* x_node() { return geo().par(geo().a_point_xy, "x"); }

    Fake_views views;
    zor_node_rec vp_type;
    Fake_view_record view;
    std::unique_ptr<Zor_viewport_window> window;
    zor_fref_cursor_routine move = nullptr, drag = nullptr;
    void* move_data = nullptr;
    void* drag_data = nullptr;
    int data = 0;
};

// A missing context must return before anything is written, so even the preset values survive.
TEST_F(ParCursor, WithoutAGraphicsContextNothingChanges)
{
    control(true, nullptr);
    EXPECT_EQ(move, &win_cursor_rubber_line);
    EXPECT_EQ(move_data, &data);
}

// Both cases end with cleared outputs for different reasons: first nothing is on the stack, then
// the stack has a routine but the view's user is not the active one.
TEST_F(ParCursor, AnEmptyStackOrAViewportOfAnotherModelDrawsNothing)
{
    control(true);
    EXPECT_TRUE(cleared());

    int user = 7;
    dia_set_mode_cursor(recording_routine, true, &user);
    // The view still belongs to user_a, so the viewport no longer shows the active model.
    views.active = reinterpret_cast<Basic_user*>(&user_b);
    reset_outputs();
    control(true);
    EXPECT_TRUE(cleared());
    EXPECT_EQ(routine_call.calls, 0); // the stack's routine is not asked here
}

// The stack entry keeps the pointer given with the routine and passes it on both when the cursor
// starts and when it ends.
TEST_F(ParCursor, ARoutineEntryOnTopIsCalledWithItsUserData)
{
    int user = 7;
    dia_set_mode_cursor(recording_routine, true, &user);
    control(true);
    EXPECT_EQ(routine_call.calls, 1);
    EXPECT_TRUE(routine_call.start);
    EXPECT_EQ(routine_call.user_data, &user);
    EXPECT_EQ(move, nullptr); // what the routine handed back
    control(false);
    EXPECT_EQ(routine_call.calls, 2);
    EXPECT_FALSE(routine_call.start);
}

// One parameter goes through three stages by changing its node alone: a plain value, a drafting
// one, and one with its own cursor control. The draft attribute is still on in the last stage, so
// the parameter's own control takes precedence.
TEST_F(ParCursor, TheParameterDecidesBetweenArrowCrosshairDrawingAndItsOwnControl)
{
    Zor_par* par = make_par(x_node());
    ASSERT_NE(par, nullptr);
    // This address is compared and never followed here, which is enough to show that the action
    // given to the stack reaches the control.
    auto* action = reinterpret_cast<Zor_action*>(0x700);
    dia_set_par_cursor(true, action, nullptr, par, true, nullptr);

    control(true); // a plain value: the arrow, nothing drawn
    EXPECT_TRUE(cleared());

    dbm_node_set_attribute(x_node(), att_par_draft, true); // drafting: the crosshair follows the pointer
    reset_outputs();
    control(true);
    EXPECT_EQ(move, &win_cursor_crosshair);
    EXPECT_EQ(drag, &win_cursor_crosshair);
    EXPECT_EQ(move_data, nullptr);

    // Its own cursor control, in action mode.
    Zor_par_node_spec spec(nullptr);
    spec.cursor_control_par = reinterpret_cast<zor_fref_par_control>(&recording_control);
    Zor_node_spec* saved = x_node()->special;
    // The schema node borrows a spec that lives on this test's stack, so the saved one must go
    // back before the test returns.
    x_node()->special = &spec;
    dbm_node_set_attribute(x_node(), att_par_cursor, true);
    control(true);
    control(false);
    x_node()->special = saved;
    EXPECT_EQ(control_call.calls, 2);
    EXPECT_TRUE(control_call.is_par);
    EXPECT_EQ(control_call.action, action);
    EXPECT_FALSE(control_call.start);

    // Taken off the stack first, because the entry still refers to the parameter that is deleted
    // next.
    dia_set_par_cursor(true, action, nullptr, par, false, nullptr);
    delete par;
}

// The exec cursor wraps what the parameter chose and gives it back at the end.
class Exec_cursor_on : public Dia_create_host_interface {
public:
    zor_boolean exec_cursor_on() override { return true; }
};
// Switches the user option for cursor icons on; the test installs it halfway to compare both
// settings.
class Cursor_icons_on : public Dia_select_interface {
public:
    zor_boolean cursor_icons_option() override { return true; }
};

// The exec cursor needs every parameter but the asked one. With d missing the plain arrow results;
// once d is stored, the routines are replaced by the exec cursor's own and a record travels in the
// data outputs until the ending call.
TEST_F(ParCursor, WithTheExecCursorTheChosenRoutinesAreWrappedAndGivenBackAtTheEnd)
{
    Exec_cursor_on host;
    // The host that was installed before is kept, so that the last line of the test can put it
    // back.
    Dia_create_host_interface* module_host = dia_install_create_host(&host, "test");
    geo_new_model();
    zor_node_rec* p_node = geo().par(geo().a_point_offset, "p");
    dbm_node_set_attribute(p_node, att_par_execcursor, true);
    Zor_object* point = dbm_create_object(dbm_get_active_basket(), geo().o_point);
    point->close(true, true);
    Zor_action* action = dbm_prepare_action(dbm_get_active_basket(), geo().a_point_offset, 0, true, nullptr, false);
    // This parameter belongs to the action, so it goes when the action is freed and is not deleted
    // separately.
    Zor_par* par = action->find_par(p_node);
    dia_set_par_cursor(true, action, nullptr, par, true, nullptr);

    // d unset: the other parameters are not all there; the plain arrow.
    control(true);
    EXPECT_TRUE(cleared());
    control(false);

    Geo_real d;
    d.v = 1;
    // Now only p, the parameter being asked, is without a value, and the exec cursor can start.
    action->store_value_par(&d, geo().par(geo().a_point_offset, "d"));
    reset_outputs();
    control(true);
    // The data output doubles as the carrier of the exec cursor's state: the same record is found
    // in both data words, and the ending call gets it back from there.
    auto* rec = static_cast<dia_sor_execcursor_cl_rec*>(drag_data);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->ok);
    EXPECT_EQ(move_data, rec);
    EXPECT_EQ(drag, &dia_sor_execcursor_par);
    EXPECT_EQ(move, &dia_sor_execcursor_par); // the action was never executed
    EXPECT_EQ(rec->drag_cursor, nullptr);       // the arrow draws nothing
    EXPECT_FALSE(rec->icon_cursor);             // the user option of cursor icons is off
    EXPECT_NE(dia_sor_get_execcursor_action(), nullptr);
    // The end drops the exec cursor's action and restores the data words that the record had
    // replaced.
    control(false);
    EXPECT_EQ(dia_sor_get_execcursor_action(), nullptr);
    EXPECT_EQ(drag_data, nullptr); // the arrow's words, given back
    // With the option on, the exec cursor shows its icons.
    Cursor_icons_on icons;
    // The interface object is local, so it is removed again before the test ends.
    dia_install_select_interface(&icons, "test");
    reset_outputs();
    control(true);
    rec = static_cast<dia_sor_execcursor_cl_rec*>(drag_data);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->icon_cursor);
    control(false);
    dia_install_select_interface(nullptr, nullptr);
    // A word that is no record of an exec cursor is left alone.
    reset_outputs();
    // Here drag_data points at the fixture's integer. The ending call must recognise that this is
    // not its record and must not read it as one.
    control(false);
    EXPECT_EQ(drag_data, &data);

    // The stack entry goes before the action, because it refers to both the action and its
    // parameter.
    dia_set_par_cursor(true, action, nullptr, par, false, nullptr);
    dbm_node_set_attribute(p_node, att_par_execcursor, false);
    dbm_free_action(action, true, true);
    dia_test_put_back(dia_install_create_host, module_host);
}

// The parameter is recognised by its node's type, and only when it is on top of the stack. Unlike
// other parameters, it keeps its cursor in a viewport of another model.
TEST_F(ParCursor, ASelectionRecordIsAskedInEveryViewport)
{
    // A value parameter of a node named as the basic module's selection record.
    zor_node_rec selection_rec;
    selection_rec.name = "selection_rec";
    selection_rec.typ = appl_values_of_application;
    // Works on a copy, so the type and the draft attribute can be changed without touching the
    // schema's own node.
    zor_node_rec node = *x_node();
    node.down = &selection_rec;
    node.special = nullptr;
    Zor_par* par = make_par(x_node());
    ASSERT_NE(par, nullptr);
    par->set_node(&node);
    EXPECT_FALSE(dia_cursor_asks_selection_rec()); // empty stack
    dia_set_par_cursor(true, nullptr, nullptr, par, true, nullptr);
    EXPECT_TRUE(dia_cursor_asks_selection_rec());

    // A viewport of another model still serves it: a drafting selection
    // record gets the crosshair drawing there.
    dbm_node_set_attribute(&node, att_par_draft, true);
    // In the earlier test this same setting cleared the outputs; the crosshair here comes from the
    // selection record alone.
    views.active = reinterpret_cast<Basic_user*>(&user_b);
    control(true);
    EXPECT_EQ(move, &win_cursor_crosshair);

    Zor_par* plain = make_par(x_node());
    // The plain parameter now covers the selection record, which is still on the stack below it,
    // so the answer turns to false.
    dia_set_par_cursor(true, nullptr, nullptr, plain, true, nullptr);
    EXPECT_FALSE(dia_cursor_asks_selection_rec());
    // Empties the stack while both parameters still exist; its entries refer to them.
    dia_clear_registries();
    par->set_node(x_node());
    delete plain;
    delete par;
}

// On the test X server: the glyph that a viewport gets comes from the
// process's cursor cache, so a glyph already cached was the one defined.
class OnScreen : public ::testing::Test {
protected:
    // Without a suitable display the test is skipped before anything is built. TearDown runs after
    // a skip too, so it must not count on an open display.
    void SetUp() override
    {
        const std::string name = dia_test_use_display(24);
        if (name.empty())
            GTEST_SKIP() << "no X server of depth 24 reachable (scripts/test starts one as DISPLAY)";
        geo_build_schema();
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
        dia_clear_registries();
    }
    void TearDown() override { dia_clear_registries(); }

    // Asks the cache for the glyph and sees whether its count grew. A miss adds the glyph, so a
    // second question about the same one would say yes; the tests clear the cache before each new
    // round.
    static bool cached(Display* d, unsigned int glyph)
    {
        const int before = glob_cursor_list.get_count();
        glob_cursor_list.get_cursor(d, glyph);
        return glob_cursor_list.get_count() == before;
    }
};

// The viewport first shows no view, which gives the right-button glyph, and then a view of the
// active user with an object parameter on the stack, which gives the arrow.
TEST_F(OnScreen, TheRightButtonWhereTheActiveModelIsNotShownTheArrowForAnObject)
{
    Zor_viewport_window* vp = dia_test_open_viewport();
    ASSERT_NE(vp, nullptr);
    Display* d = vp->get_x_display();
    glob_cursor_list.clear();
    GC gc = XCreateGC(d, DefaultRootWindow(d), 0, nullptr);
    zor_fref_cursor_routine move = &win_cursor_rubber_line, drag = nullptr;
    void* move_data = nullptr;
    void* drag_data = nullptr;
    dia_par_cursor_control(vp, gc, &move, &drag, &move_data, &drag_data, true);
    EXPECT_EQ(move, nullptr);
    // A count of one shows that a single cursor was fetched; the next line finds out which.
    EXPECT_EQ(glob_cursor_list.get_count(), 1);
    EXPECT_TRUE(cached(d, dia_glyph_right_button));
    EXPECT_FALSE(cached(d, dia_glyph_top_left_arrow));
    dia_par_cursor_control(vp, gc, &move, &drag, &move_data, &drag_data, false);

    // Showing the active model, an object parameter asked: the arrow.
    Fake_views views;
    Fake_view_record view; // of the viewport's type (none)
    frame_install_view(&views, "test");
    vp->set_shown_object(reinterpret_cast<Basic_view*>(&view));
    Zor_par* par = dbm_prepare_par(geo().par(geo().a_point_offset, "p"), false, nullptr);
    ASSERT_NE(par, nullptr);
    dia_set_par_cursor(true, nullptr, nullptr, par, true, nullptr);
    // Needed because the check above has itself put the arrow into the cache, which would make the
    // next round pass for the wrong reason.
    glob_cursor_list.clear();
    dia_par_cursor_control(vp, gc, &move, &drag, &move_data, &drag_data, true);
    EXPECT_TRUE(cached(d, dia_glyph_top_left_arrow));
    EXPECT_FALSE(cached(d, dia_glyph_right_button));
    dia_par_cursor_control(vp, gc, &move, &drag, &move_data, &drag_data, false);
    // Waits until the server has handled every request, so that an error from a cursor request
    // shows up here; False keeps the waiting events in the queue.
    XSync(d, False); // no X error from defining the cursors
    dia_set_par_cursor(true, nullptr, nullptr, par, false, nullptr);
    // The view and its interface are local to the test, so the viewport lets go of the view while
    // the interface can still read it, and only then is the interface removed.
    vp->set_shown_object(nullptr);
    frame_install_view(nullptr, nullptr);
    delete par;
    XFreeGC(d, gc);
    delete vp;
}

// A mode cursor may change the glyph and still draw nothing: both routines start as the rubber
// line and end as null, while the question arrow is found in the cache.
TEST_F(OnScreen, TheSolutionSelectorWaitsWithTheQuestionArrow)
{
    Zor_viewport_window* vp = dia_test_open_viewport();
    ASSERT_NE(vp, nullptr);
    Display* d = vp->get_x_display();
    GC gc = XCreateGC(d, DefaultRootWindow(d), 0, nullptr);
    Fake_views views;
    Fake_view_record view;
    frame_install_view(&views, "test");
    vp->set_shown_object(reinterpret_cast<Basic_view*>(&view));
    dia_set_mode_cursor(selector_cursor, true, nullptr);
    glob_cursor_list.clear();
    zor_fref_cursor_routine move = &win_cursor_rubber_line, drag = &win_cursor_rubber_line;
    void* move_data = nullptr;
    void* drag_data = nullptr;
    dia_par_cursor_control(vp, gc, &move, &drag, &move_data, &drag_data, true);
    EXPECT_EQ(move, nullptr); // nothing drawn at the pointer
    EXPECT_EQ(drag, nullptr);
    EXPECT_TRUE(cached(d, 92)); // XC_question_arrow
    dia_par_cursor_control(vp, gc, &move, &drag, &move_data, &drag_data, false);
    XSync(d, False); // no X error from the recoloured cursor
    dia_set_mode_cursor(selector_cursor, false, nullptr);
    vp->set_shown_object(nullptr);
    frame_install_view(nullptr, nullptr);
    XFreeGC(d, gc);
    delete vp;
}

std::vector<zor_boolean> show_calls; // the remove flag of each call
void recording_show(Zor_par*, Zor_action*, zor_boolean remove, Zor_viewport_window*, const Dbm_reason*)
{
    show_calls.push_back(remove);
}

// Showing twice must draw once, and removing twice must take away once. The recorded flags, false
// for drawing and true for removing, give both the number and the order of the calls.
TEST_F(OnScreen, AShownParameterIsDrawnOnceInAViewportOfTheActiveModelAndTakenAwayOnce)
{
    Zor_viewport_window* vp = dia_test_open_viewport();
    ASSERT_NE(vp, nullptr);
    Fake_views views;
    Fake_view_record view;
    frame_install_view(&views, "test");
    zor_node_rec* node = geo().par(geo().a_point_xy, "x");
    // The second argument is the routine that draws a shown parameter. The node borrows this local
    // spec until the saved one is put back below.
    Zor_par_node_spec spec(nullptr, reinterpret_cast<zor_fref_par_control>(&recording_show));
    Zor_node_spec* saved = node->special;
    node->special = &spec;
    Zor_par* par = dbm_prepare_par(node, false, nullptr);
    ASSERT_NE(par, nullptr);
    const zor_boolean batch = fut_batch;
    // In batch mode parameters are listed but not drawn, so it is switched off here and its former
    // value restored afterwards.
    fut_batch = false;
    show_calls.clear();

    dia_show_par(par, node, true, nullptr, nullptr, false, &dbm_no_reason); // not showing the active model yet
    EXPECT_TRUE(show_calls.empty());
    // Removes the entry that was listed without being drawn, so that the sequence below starts
    // from an empty list.
    dia_show_par(par, node, true, nullptr, nullptr, true, &dbm_no_reason);

    vp->set_shown_object(reinterpret_cast<Basic_view*>(&view));
    dia_show_par(par, node, true, nullptr, nullptr, false, &dbm_no_reason);
    dia_show_par(par, node, true, nullptr, nullptr, false, &dbm_no_reason);
    dia_show_par(par, node, true, nullptr, nullptr, true, &dbm_no_reason);
    dia_show_par(par, node, true, nullptr, nullptr, true, &dbm_no_reason);
    EXPECT_EQ(show_calls, (std::vector<zor_boolean>{false, true}));

    fut_batch = batch;
    // The shown list is emptied before the parameter it could refer to is deleted.
    dia_clear_shown_pars();
    node->special = saved;
    delete par;
    vp->set_shown_object(nullptr);
    frame_install_view(nullptr, nullptr);
    delete vp;
}

} // namespace
