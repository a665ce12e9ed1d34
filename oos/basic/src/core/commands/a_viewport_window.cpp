// The commands that open viewports for views and close them, and that
// bring them to the front or the back, maximise, minimise and restore them;
// with the shared routines that open and close the viewport of a view.

#include "commands/s_model_support.h"

#include "basic_core/basic_classes_actions_input.h"
#include "basic_core/basic_classes_actions_window.h"
#include "basic_core/o_view.h"
#include "basic_core/s_command_ui.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/s_view_ui.h"
#include "basic_core/s_view_windows_open.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_int.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_input.h"
#include "basic_schema/basic_nodes_actions_window.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cmath>

using namespace basic_cmd;

namespace {
// Walks from the active basket to its model and from there to the owner. A missing link at either
// step gives null, so callers need to test just the result.
Zor_object* active_model_owner()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr;
    return model != nullptr ? model->get_owner() : nullptr;
}

void report_already_shown()
{
    mes_report_error(application(), 32, MES_WARNING, "The view is already visualised in an other window");
}

void report_box_too_small()
{
    mes_report_error(application(), 11, MES_WARNING, "This box is too small");
}

// A missing value reads as -1, which lies outside the 0 to 100 range that basic_open_view_in_box
// accepts, so an unset corner ends in a refused box.
int int_of(const Zor_action* action, zor_node_rec& node)
{
    const auto* value = value_of<Basic_int>(action, node);
    return value != nullptr ? value->data : -1;
}

Zor_viewport_window* viewport_of(const Zor_action* action, zor_node_rec& node)
{
    return basic_press_viewport(value_of<Basic_selection_rec>(action, node));
}
}  // namespace

// The view is created in the basket of the user object itself. Null comes back when the user is
// null, has no basket or no view could be made, so the result must be tested before use.
Zor_object* basic_new_view(Zor_object* user)
{
    Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
    Basic_view* view = basket != nullptr ? basic_as_view(dbm_create_object(basket, &n_basic_view)) : nullptr;
    if (view == nullptr)
        return nullptr;
    view->record()->init(user, nullptr, view);
    view->close(false, true);
    return view;
}

// The corners are whole percentages, left upper then right lower, while open_propor takes an
// origin and a size as fractions. The box 10, 10, 90, 90 becomes origin 0.1, 0.1 with width and
// height 0.8. Both refusals report their own message, so callers just pass the false on.
zor_boolean basic_open_view_in_box(Zor_object* view, int lu_x, int lu_y, int rb_x, int rb_y)
{
    if (basic_view_is_shown(view)) {
        report_already_shown();
        return false;
    }
    // Both ends are allowed: 0, 0, 100, 100 passes and gives origin 0, 0 with size 1, 1.
    auto inside = [](int v) { return v >= 0 && v <= 100; };
    if (!inside(lu_x) || !inside(lu_y) || !inside(rb_x) || !inside(rb_y) || lu_x == rb_x || lu_y == rb_y ||
        rb_x < lu_x || rb_y < lu_y) {
        report_box_too_small();
        return false;
    }
    // Dividing by 100.0 keeps the fraction; a whole-number division would turn 10 / 100 into 0.
    return basic_view_ui().open_propor(view, lu_x / 100.0, lu_y / 100.0, (rb_x - lu_x) / 100.0,
                                       (rb_y - lu_y) / 100.0);
}

// Chooses a view in up to three steps, each tried when the one before found none: with reuse, a
// view shown in viewports 0 to 9; then the first undeleted view in the user's basket; then a new
// one. The view is returned whatever the opening answers, so a non-null result does not prove that
// a window was opened.
Zor_object* basic_open_view_propor(Zor_object* user, zor_boolean reuse, double left, double upper, double right,
                                   double lower)
{
    if (!pcl_dialog().gui_ready() || user == nullptr)
        return nullptr;
    Zor_object* view = nullptr;
    Basic_view_ui_interface& ui = basic_view_ui();
    if (reuse)
        for (int n = 0; n < 10 && view == nullptr; ++n)
            view = basic_shown_view(ui.viewport_of_number(n));
    if (view == nullptr)
        if (Zor_basket_rec* basket = user->get_user_rec())
            for (Zor_object* o = basket->first_object(); o != nullptr && view == nullptr;
                 o = Zor_basket_rec::next_object(o))
                if (!o->deleted_on())
                    view = basic_as_view(o);
    if (view == nullptr)
        view = basic_new_view(user);
    // Rounds to the nearest percent where a bare cast would cut off: 49.6 becomes 50, not 49.
    // Edges closer than a percent can fall together, as 10.2 and 10.4 both give 10, and the box is
    // then refused.
    if (view != nullptr)
        basic_open_view_in_box(view, static_cast<int>(std::lround(left)), static_cast<int>(std::lround(upper)),
                               static_cast<int>(std::lround(right)), static_cast<int>(std::lround(lower)));
    return view;
}

// Does nothing for an object that is not a view or whose record holds no window, so it may be
// called without checking first whether the view is shown.
void basic_close_view_viewport(Zor_object* view)
{
    const Basic_view* v = basic_as_view(view);
    if (v == nullptr || v->record()->window == nullptr)
        return;
    basic_view_ui().close(v->record()->window);
    basic_view_ui().process_pending_events();
}

// Refuses a view that is already shown, then picks between two ways of opening: without a complete
// rectangle it uses a fixed box, otherwise the picked rectangle. An ok that is false on entry
// returns before anything is opened or flushed.
void Basic_viewport_window::EXECUTE(zor_boolean& ok)
{
    Zor_object* view = select_obj_par(&n_basic_viewport_window_view);
    const auto* pos = value_of<Basic_selection_rec>(this, n_basic_viewport_window_pos);
    if (!ok)
        return;
    if (basic_view_is_shown(view)) {
        report_already_shown();
        ok = false;
    } else if (pos == nullptr || pos->press.viewport == nullptr || pos->release.viewport == nullptr) {
        // A null viewport at either end of the pick leads here. That is also the state
        // Basic_viewport_window_view::POST_ACTION leaves behind when there is no default
        // rectangle.
        Zor_object* model = active_model_owner();
        if (model == nullptr) {
            mes_printf("ERROR: Basic_viewport_window::execute - no active model exists.\n");
            mes_flush();
            ok = false;
        } else {
            // The view parameter may be empty in this branch: a new view is then made for the
            // owner of the active model.
            if (view == nullptr)
                view = basic_new_view(model);
            // No window made is a failure too: the caller learns that nothing
            // was opened.
            ok = view != nullptr && basic_open_view_in_box(view, 10, 10, 90, 90);
        }
    } else if (pos->release.x == pos->press.x || pos->release.y == pos->press.y) {
        // A drag needs an extent in both directions: from 100, 50 to 300, 50 there is width but no
        // height. The test is for equality, so a drag towards the left or upwards is not refused
        // here.
        report_box_too_small();
        ok = false;
    } else {
        // No view is made in this branch, so the parameter must already hold one; otherwise the
        // command fails without a message of its own.
        ok = basic_as_view(view) != nullptr && basic_view_ui().open_from_rectangle(*pos, view);
    }
    basic_command_ui().flush_events_for_kex();
}

// Acts on interactive changes that leave a view selected. The view is exchanged first if need be,
// then a rectangle is proposed for the position.
void Basic_viewport_window_view::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (!interactive(reason) || action->select_obj_par(&n_basic_viewport_window_view) == nullptr)
        return;
    basic_replace_shown_view_par(action, n_basic_viewport_window_view);
    change_value<Basic_selection_rec>(action, n_basic_viewport_window_pos, [](Basic_selection_rec& pos) {
        // Clearing both viewports marks the position as holding no rectangle, which makes EXECUTE
        // fall back to the box from 10 to 90 percent.
        if (!basic_view_ui().default_rectangle(&pos))
            pos.press.viewport = pos.release.viewport = nullptr;
    });
}

void Basic_viewport_propor::EXECUTE(zor_boolean& ok)
{
    Zor_object* view = select_obj_par(&n_basic_viewport_propor_view);
    const int lu_x = int_of(this, n_basic_viewport_propor_lu_x), lu_y = int_of(this, n_basic_viewport_propor_lu_y);
    const int rb_x = int_of(this, n_basic_viewport_propor_rb_x), rb_y = int_of(this, n_basic_viewport_propor_rb_y);
    if (!ok)
        return;
    ok = basic_as_view(view) != nullptr && basic_open_view_in_box(view, lu_x, lu_y, rb_x, rb_y);
}

void Basic_viewport_propor_view::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (interactive(reason))
        basic_replace_shown_view_par(action, n_basic_viewport_propor_view);
}

// A missing viewport is not a failure: nothing is closed, pending events are still processed and
// ok stays true.
void Basic_viewport_close::EXECUTE(zor_boolean& ok)
{
    Zor_viewport_window* viewport = viewport_of(this, n_basic_viewport_close_vp);
    if (!ok)
        return;
    if (viewport != nullptr)
        basic_view_ui().close(viewport);
    basic_view_ui().process_pending_events();
}

namespace {
// Shared body of the front, back, maximise, minimise and restore commands. The ok flag comes in by
// value, so a missing viewport skips the change without failing the command, and the flush runs
// even when ok is false.
template <class F>
void on_viewport(Zor_action* action, zor_node_rec& node, zor_boolean ok, F change)
{
    Zor_viewport_window* viewport = viewport_of(action, node);
    if (ok && viewport != nullptr)
        change(basic_view_ui(), viewport);
    basic_command_ui().flush_events_for_kex();
}
}  // namespace

void Basic_viewport_front::EXECUTE(zor_boolean& ok)
{
    on_viewport(this, n_basic_viewport_front_vp, ok,
                [](Basic_view_ui_interface& ui, Zor_viewport_window* vp) { ui.raise_or_lower(vp, true); });
}

void Basic_viewport_back::EXECUTE(zor_boolean& ok)
{
    on_viewport(this, n_basic_viewport_back_vp, ok,
                [](Basic_view_ui_interface& ui, Zor_viewport_window* vp) { ui.raise_or_lower(vp, false); });
}

void Basic_viewport_maximize::EXECUTE(zor_boolean& ok)
{
    on_viewport(this, n_basic_viewport_maximize_vp, ok, [](Basic_view_ui_interface& ui, Zor_viewport_window* vp) {
        ui.set_mdi_state(vp, Basic_mdi_state::maximize);
    });
}

void Basic_viewport_minimize::EXECUTE(zor_boolean& ok)
{
    on_viewport(this, n_basic_viewport_minimize_vp, ok, [](Basic_view_ui_interface& ui, Zor_viewport_window* vp) {
        ui.set_mdi_state(vp, Basic_mdi_state::minimize);
    });
}

void Basic_viewport_restore::EXECUTE(zor_boolean& ok)
{
    on_viewport(this, n_basic_viewport_restore_vp, ok, [](Basic_view_ui_interface& ui, Zor_viewport_window* vp) {
        ui.set_mdi_state(vp, Basic_mdi_state::restore);
    });
}
