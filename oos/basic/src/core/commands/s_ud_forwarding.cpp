/*
 * Hands a dialog operation on to the parameter that a description stands for. Each forward
 * function branches on info->kind: an action parameter is resolved by basic_uda_target_par and
 * served with info->action, anything else is a property of info->object. Pre, post, cursor and
 * draft reach a property through Basic_target_properties, which opens the object's parameter
 * sequence for the length of the call. Pre and post call the parameter's own methods, while show,
 * cursor and draft call a control stored in a node's spec and do nothing where there is none.
 */
#include "s_ud_forwarding.h"

#include "basic_core/v_prop_or_par_rec.h"

#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {
// Accepts null so that an unresolved target can go straight into basic_par_control, which answers
// a null node with no control.
const zor_node_rec* node_of(const Zor_par* par) { return par != nullptr ? par->get_node() : nullptr; }
}  // namespace

Basic_target_properties::Basic_target_properties(Zor_object* object) : object_(object)
{
    // An object with a master action already has its sequence. One is built only where there is
    // none, and built_ records that so the destructor knows what it has to free.
    if (object_ != nullptr && object_->get_master_action() == nullptr) {
        object_->build_par_sequence(object_->get_main_type(), false);
        built_ = true;
    }
}

Basic_target_properties::~Basic_target_properties()
{
    // A master action that was there before stays with the object; only a sequence built by the
    // constructor goes.
    if (built_)
        object_->free_par_sequence();
}

Zor_par* Basic_target_properties::find(const zor_node_rec* node) const
{
    if (object_ == nullptr)
        return nullptr;
    // A sequence built by the constructor is also reached through get_master_action(), so both
    // cases share this walk.
    for (Zor_par* p = object_->get_master_action(); p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return p;
    return nullptr;
}

void basic_forward_pre_or_post(const prop_or_par_info_rec* info, const Dbm_reason* reason, bool pre)
{
    if (info->kind == prop_or_par_act_par) {
        if (Zor_par* target = basic_uda_target_par(info)) {
            if (pre)
                target->PRE_ACTION(info->action, reason);
            else
                target->POST_ACTION(info->action, reason);
        }
        // An action parameter has no object to take a value back, so the property steps below are
        // skipped.
        return;
    }
    Basic_target_properties properties(info->object);
    if (Zor_par* target = properties.find(info->node)) {
        if (pre)
            target->PRE_ACTION(info->object, reason);
        else
            target->POST_ACTION(info->object, reason);
        // The value has to be taken over while `properties` is alive, since its destructor may
        // free the sequence that `target` belongs to.
        basic_uda_put_property(info->object, target);
    }
}

void basic_forward_show(const prop_or_par_info_rec* info, zor_boolean remove, Zor_viewport_window* viewport,
                        const Dbm_reason* reason)
{
    if (info->kind == prop_or_par_act_par) {
        Zor_par* target = basic_uda_target_par(info);
        // The control comes from the target's node, not from info->node. A null target yields a
        // null control, so the call below cannot get one.
        if (auto show =
                basic_par_control<Basic_show_par_control>(node_of(target), &Zor_par_node_spec::show_control_par))
            show(target, info->action, remove, viewport, reason);
    } else if (auto show =
                   basic_par_control<Basic_show_prop_control>(info->node, &Zor_par_node_spec::show_control_prop)) {
        // A property's show control works on node and object directly, so no parameter sequence is
        // opened here.
        show(info->node, info->object, remove, viewport, reason);
    }
}

void basic_forward_cursor(const prop_or_par_info_rec* info, Zor_window* window, _XGC* gc,
                          Basic_prop_cursor_routine* move, Basic_prop_cursor_routine* drag, void** move_data,
                          void** drag_data, zor_boolean start, const Dbm_reason* reason)
{
    if (info->kind == prop_or_par_act_par) {
        Zor_par* target = basic_uda_target_par(info);
        if (auto cursor =
                basic_par_control<Basic_cursor_control>(node_of(target), &Zor_par_node_spec::cursor_control_par))
            cursor(target, true, info->action, nullptr, window, gc, move, drag, move_data, drag_data, start, reason);
        return;
    }
    Basic_target_properties properties(info->object);
    Zor_par* target = properties.find(info->node);
    auto cursor = basic_par_control<Basic_cursor_control>(info->node, &Zor_par_node_spec::cursor_control_prop);
    // The second argument tells the control which of the next two is filled: true with an action,
    // false with an object.
    if (target != nullptr && cursor != nullptr)
        cursor(target, false, nullptr, info->object, window, gc, move, drag, move_data, drag_data, start, reason);
}

void basic_forward_draft(const prop_or_par_info_rec* info, zor_viewport_coord* first, zor_viewport_coord* second,
                         zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    if (info->kind == prop_or_par_act_par) {
        Zor_par* target = basic_uda_target_par(info);
        if (auto draft =
                basic_par_control<Basic_draft_par_control>(node_of(target), &Zor_par_node_spec::draft_control_par))
            draft(target, info->action, first, second, draft_nodes, ok);
        return;
    }
    Basic_target_properties properties(info->object);
    if (Zor_par* target = properties.find(info->node)) {
        if (auto draft =
                basic_par_control<Basic_draft_prop_control>(info->node, &Zor_par_node_spec::draft_control_prop))
            draft(target, info->object, first, second, draft_nodes, ok);
        // Runs for a found target even when its node has no draft control.
        basic_uda_put_property(info->object, target);
    }
}
