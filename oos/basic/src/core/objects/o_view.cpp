#include "basic_core/o_view.h"
#include "basic_core/s_display.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "runtime/mes.h"

namespace {
void unrecognised_signal()
{
    mes_report_error(dbm_find_application("basic"), 27, 2, "Unrecognised STATE CHANGE signal sent");
}
}  // namespace

Basic_view::Basic_view(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                       zor_node_rec* type)
    : Basic_object(basket, &n_basic_view, creator, unique_nr, id, type)
{
    value_ = new Basic_view_rec;
}

Basic_view::~Basic_view()
{
    basic_display().view_destroyed(this);
    delete value_;
}

void Basic_view::STATE_CHANGE(int signal)
{
    if (signal > local_copy_signal)
        unrecognised_signal();
    else if (signal == name_change_post_signal)
        basic_display().view_renamed(this);
}

Basic_view_rec* Basic_view::get_info(objval_access_rec& access)
{
    access.key = &n_basic_view_info;
    delete access.old_value;
    auto* copy = new Basic_view_rec;
    copy->COPY(record(), 0);
    access.old_value = copy;
    return record();
}

void Basic_view::update_info(objval_access_rec& access, zor_boolean protocol)
{
    if (!basic_update_objval(this, access, &n_basic_view_info, protocol))
        return;
    if (!first_eval_on())
        static_cast<Zor_objval*>(dbm_node_instance(&n_basic_view_info))->STATE_CHANGE(0, access.old_value, this);
    delete access.old_value;
    access.old_value = nullptr;
}

void Basic_view_info::STATE_CHANGE(int signal, Zor_value* old_value, Zor_object* view)
{
    if (signal != 0) {
        unrecognised_signal();
        return;
    }
    basic_display().view_changed(view, old_value);
}

// A view draws nothing and is never near a pick; the indirect operations
// answer whether the view is evaluated.
void Basic_view_dummy::DRAW_DIRECT(Zor_object* view, zor_boolean, zor_boolean, Zor_viewport_window*, void**)
{
    view->is_evaluated_stable();
}

void Basic_view_dummy::HIGHLIGHT_DIRECT(Zor_object* view, zor_boolean, Zor_viewport_window*, void**)
{
    view->is_evaluated_stable();
}

double Basic_view_dummy::DISTANCE(Zor_object* view, const zor_pick_coord&, double, void**)
{
    view->is_evaluated_stable();
    return 1e300;
}

zor_boolean Basic_view_dummy::IS_IN_RECTANGLE(Zor_object* view, const zor_pick_coord&, const zor_pick_coord&, void**)
{
    view->is_evaluated_stable();
    return false;
}

zor_boolean Basic_view_dummy::STORE_INDIRECT(Zor_object* view, Zor_viewport_window*, void**)
{
    return view->is_evaluated_stable();
}

zor_boolean Basic_view_dummy::REMOVE_INDIRECT(Zor_object* view, Zor_viewport_window*, void**)
{
    return view->is_evaluated_stable();
}

zor_boolean Basic_view_dummy::MODIFY_INDIRECT(Zor_object* view, Zor_viewport_window*, void**)
{
    return view->is_evaluated_stable();
}
