#include "basic_core/o_view.h"
#include "basic_core/s_display.h"
#include "basic_core/v_view_rec.h"

#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "runtime/fau.h"
#include "runtime/mes.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_core/basic_classes_base.h"
#include "basic_core/basic_classes_objvals.h"
#include "basic_core/basic_classes_vis.h"

namespace {
void unrecognised_signal()
{
    mes_report_error(dbm_find_application("basic"), 27, 2, "Unrecognised STATE CHANGE signal sent");
}

// The top user object of the model the view lies in: the only object a
// view may show (a view is saved, closed and undone with its model).
Zor_object* owner_of_model(const Zor_object* view)
{
    Zor_basket_rec* model = view->get_model();
    return model != nullptr ? model->get_owner() : nullptr;
}

// A view of its model's owner that lies in a layer of the model goes into
// the owner's own content. Whether the record shows the owner.
bool shows_its_model(Zor_object* view, const Basic_view_rec* record)
{
    Zor_object* owner = owner_of_model(view);
    if (owner == nullptr || record->model != owner)
        return owner == nullptr;
    if (Zor_basket_rec* content = owner->get_user_rec(); content != nullptr && view->get_basket() != content)
        view->set_basket(content);
    return true;
}

void refuse_other_model()
{
    mes_report_error(dbm_find_application("basic"), 57, 2,
                     "The model to be visualised in the view may not be modified");
}
}  // namespace

Basic_view::Basic_view(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                       zor_node_rec* type)
    : Basic_object(basket, &n_basic_view, creator, unique_nr, id, type)
{
    auto* record = new Basic_view_rec;
    // A view a model file brings is known by its record, as one the
    // module makes.
    record->view = this;
    value_ = record;
}

Basic_view::~Basic_view()
{
    basic_display().view_destroyed(this);
    delete value_;
}

void Basic_view::STATE_CHANGE(int signal)
{
    if (signal > local_copy_signal) {
        unrecognised_signal();
    } else if (signal == create_signal) {
        if (shows_its_model(this, record()))
            return;
        refuse_other_model();
        // Corrected as any change is, so that the viewport follows.
        objval_access_rec access;
        Basic_view_rec* r = get_info(access);
        basic_layer_ring_free(&r->layer_spec);
        r->model = owner_of_model(this);
        r->layer_spec = basic_layer_ring_build(r->model);
        update_info(access, false);
    } else if (signal == name_change_post_signal) {
        basic_display().view_renamed(this);
    }
}

Basic_view_rec* Basic_view::get_info(objval_access_rec& access)
{
    access.key = &n_basic_view_info;
    delete access.old_value;
    // The record as it was, for the change's undo and state events.
    access.old_value = record() != nullptr ? new Basic_view_rec(*record()) : new Basic_view_rec;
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
    const auto* v = dynamic_cast<Basic_view*>(view);
    const auto* old = dynamic_cast<const Basic_view_rec*>(old_value);
    if (v != nullptr && !shows_its_model(view, v->record())) {
        refuse_other_model();
        // The change goes on with what the view showed before.
        Basic_view_rec* now = v->record();
        now->model = owner_of_model(view);
        basic_layer_ring_free(&now->layer_spec);
        now->layer_spec = old != nullptr ? basic_layer_ring_copy(old->layer_spec) : basic_layer_ring_build(now->model);
    }
    if (v != nullptr && old != nullptr && old->window != nullptr && v->record()->window != nullptr &&
        v->record()->window != old->window) {
        fau_severe_error("Someone wants to change the corresponding viewport of this view!");
        // Nothing changes on screen: the record keeps naming the window
        // that shows the view.
        v->record()->window = old->window;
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
