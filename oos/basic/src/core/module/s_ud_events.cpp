// The events that the definition dialogs of user-defined actions and
// object types call to change a definition: its result, its parameters or
// properties (added, removed, reordered), its base type and its look.
//
// Every event carries a Basic_ud_frm_dta. A handler that acted takes the
// data out of the event (the script that called it gets it back, with the
// done flag and the node that tell what happened); a handler that did not
// leaves it, and it goes with the event.

#include "basic_core/basic_classes_events.h"
#include "basic_core/s_ud_dialog.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_udot_rec.h"
#include "basic_records/v_ud_frm_dta.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_events.h"

#include "basic_records/v_pattern.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"

#include <memory>

// These two tell what a running browse is for: 2 for an action's result, 1 for a parameter or
// property, 0 when none runs. The handlers set the value just before browse_for and reset it right
// after, so the pick has to be finished when browse_for returns.
int glob_uda_browse_reason = 0;
int glob_udot_browse_reason = 0;

// Applies when the installed dialog does not override it: the question goes out as a message and
// the answer is always 0.
int Basic_ud_dialog_interface::choice(int number, const char* text, const char* argument)
{
    mes_report_error(basic_application(), number, MES_QUESTION, text, argument);
    return 0;
}

// Uses the same slot as basic_install_ud_dialog, so the handlers below reach whatever dialog was
// installed there.
Basic_ud_dialog_interface& basic_ud_dialog()
{
    return zor_interface_slot<Basic_ud_dialog_interface>().get();
}

Basic_ud_dialog_interface* basic_install_ud_dialog(Basic_ud_dialog_interface* browse, const char* owner)
{
    return zor_interface_slot<Basic_ud_dialog_interface>().install(browse, owner);
}

namespace {
// The cast gives null for a null value or one of another type, and the helpers below pass null on,
// so a handler can test the last result alone.
Basic_ud_frm_dta* data_of(Zor_event* event)
{
    return dynamic_cast<Basic_ud_frm_dta*>(event->get_value());
}
Basic_uda_rec* uda_of(Basic_ud_frm_dta* d)
{
    return d != nullptr ? dynamic_cast<Basic_uda_rec*>(d->definition) : nullptr;
}
Basic_udot_rec* udot_of(Basic_ud_frm_dta* d)
{
    return d != nullptr ? dynamic_cast<Basic_udot_rec*>(d->definition) : nullptr;
}
Basic_ud_definition* definition_of(Basic_ud_frm_dta* d)
{
    if (Basic_uda_rec* a = uda_of(d))
        return a;
    return udot_of(d);
}
int32_t new_id() { return glob_id_manager.new_marked_id(); }

// Hands the data back to the caller: the event no longer carries it.
void take_out(Zor_event* event) { (void)event->take_value(); }

void report_result_parameter()
{
    mes_report_error(basic_application(), 52, MES_WARNING,
                     "Defining a property of the result as a parameter of the UDA makes no sense");
}

bool names_object(const prop_or_par_info_rec* d, const Zor_object* object)
{
    return d != nullptr && d->kind == prop_or_par_obj_prop && d->object == object;
}

// Whether `type` is `candidate` or derives from it.
bool derives_from(zor_node_rec* type, const zor_node_rec* candidate)
{
    // The walk ends at n_basic_user, at a type without an object type's record, and after 1000
    // steps, so that a ring of base types cannot hold it for ever. With C based on B and B on A,
    // derives_from(C, A) compares C, B and A and answers true.
    for (int depth = 0; type != nullptr && type != &n_basic_user && depth < 1000; ++depth) {
        if (type == candidate)
            return true;
        auto* record = dynamic_cast<Basic_udot_rec*>(basic_ud_definition_of(type));
        type = record != nullptr ? record->base_type() : nullptr;
    }
    return false;
}

struct Containment {
    Zor_basket_rec* own = nullptr;
    bool missing = false;
};
}  // namespace

// ---- the result ------------------------------------------------------------------------------------

void Basic_set_result_event::EXECUTE()
{
    Basic_ud_frm_dta* d = data_of(this);
    Basic_uda_rec* uda = uda_of(d);
    if (uda == nullptr || uda->node == nullptr)
        return;
    // An object already noted in the definition comes before a node in the data and before
    // browsing. It is cleared once used, so that the next event does not take it again.
    if (uda->result_object != nullptr) {
        auto* r = new Basic_uda_result;
        r->kind = Basic_uda_result::by_obj;
        r->object = uda->result_object;
        uda->set_result(r, new_id());
        dbm_node_set_attribute(uda->node, att_action_void, false);
        uda->result_object = nullptr;
        d->event_ok = true;
        take_out(this);
        return;
    }
    if (d->node != nullptr) {
        auto* r = new Basic_uda_result;
        // The action's own node stands for no result: class_node is null and the action is marked
        // void. Another node becomes the class of the result.
        const bool is_void = d->node == uda->node;
        r->class_node = is_void ? nullptr : d->node;
        dbm_node_set_attribute(uda->node, att_action_void, is_void);
        uda->set_result(r, new_id());
        dbm_node_set_attribute(uda->node, att_action_suppress_props, false);
        d->event_ok = true;
        take_out(this);
        return;
    }
    glob_uda_browse_reason = 2;
    std::unique_ptr<Zor_event> picked(basic_ud_dialog().browse_for(&n_basic_set_obj_event));
    glob_uda_browse_reason = 0;
    Zor_object* object = nullptr;
    // The picked event keeps its value; only the object's pointer is taken out, and the callback
    // keeps the last one reported. A pick without an object leaves it null, and the data then
    // stays in the event.
    if (picked != nullptr)
        if (auto* value = dynamic_cast<Basic_value*>(picked->get_value()))
            value->FIND_OBJECT([](Zor_object** o, void* data) { *static_cast<Zor_object**>(data) = *o; }, &object);
    if (object == nullptr)
        return;
    bool refused = false;
    // An object is refused when one of its properties is already a parameter.
    // Basic_set_prop_or_par_ev makes the same test from the other side, so the rule holds
    // whichever of the two is chosen first.
    for (zor_node_rec* p = uda->par_section()->right; p != nullptr; p = p->right)
        if (prop_or_par_info_rec* desc = basic_ud_description_of(p); desc != nullptr && desc->kind == prop_or_par_obj_prop &&
                                                                      desc->object == object)
            refused = true;
    if (!refused) {
        auto* r = new Basic_uda_result;
        r->kind = Basic_uda_result::by_obj;
        r->object = object;
        uda->set_result(r, new_id());
        dbm_node_set_attribute(uda->node, att_action_void, false);
        if (Zor_action* creator = object->get_is_created_by();
            creator != nullptr && dbm_node_has_attribute(creator->get_node(), att_action_suppress_props))
            dbm_node_set_attribute(uda->node, att_action_suppress_props, true);
    }
    // A refusal counts as handled too: the data goes back to the caller, with event_ok false.
    d->event_ok = !refused;
    if (refused)
        report_result_parameter();
    take_out(this);
}

// ---- parameters and properties ----------------------------------------------------------------------

void Basic_set_prop_or_par_ev::EXECUTE()
{
    Basic_ud_frm_dta* d = data_of(this);
    Basic_ud_definition* def = definition_of(d);
    if (def == nullptr)
        return;
    if (d->node != nullptr) {
        // The form with a node given is an action's: a parameter that asks
        // for any object, value or field of the node.
        Basic_uda_rec* uda = uda_of(d);
        if (uda == nullptr)
            return;
        // The item belongs to this handler until append_par accepts it, so a rejected one is freed
        // here. On success d->node gives the caller the new parameter's node.
        prop_or_par_info_rec* item = Basic_prop_or_par_rec::new_item();
        item->kind = prop_or_par_node;
        item->node = d->node;
        d->event_ok = uda->append_par(item, new_id(), false);
        if (d->event_ok)
            d->node = uda->last_par;
        else
            Basic_prop_or_par_rec::free_item(item);
        take_out(this);
        return;
    }
    int& reason = def->is_uda() ? glob_uda_browse_reason : glob_udot_browse_reason;
    reason = 1;
    std::unique_ptr<Zor_event> picked(basic_ud_dialog().browse_for(&n_basic_app_prop_or_par_ev));
    reason = 0;
    auto* pick = picked != nullptr ? dynamic_cast<Basic_prop_or_par_rec*>(picked->get_value()) : nullptr;
    if (pick == nullptr || pick->item == nullptr)
        return;
    bool refused = false;
    if (Basic_uda_rec* uda = uda_of(d)) {
        Basic_uda_result* r = uda->result();
        refused = r != nullptr && r->kind == Basic_uda_result::by_obj && names_object(pick->item, r->object);
        if (!refused)
            d->event_ok = uda->append_par(pick->item, new_id(), false);
    } else {
        d->event_ok = udot_of(d)->append_prop(pick->item, new_id(), false);
    }
    if (refused)
        d->event_ok = false;
    // An item that was not accepted stays with the picked event. On success the pointer has to be
    // cleared before that event is destroyed at the end of the handler.
    if (d->event_ok) {
        pick->item = nullptr;  // the definition owns it now
        d->node = def->last_par_node();
    }
    if (refused)
        report_result_parameter();
    take_out(this);
}

void Basic_del_prop_or_par_ev::EXECUTE()
{
    Basic_ud_frm_dta* d = data_of(this);
    Basic_ud_definition* def = definition_of(d);
    if (def == nullptr || d->node == nullptr)
        return;
    // A node that is not in this definition's list is left alone.
    if (!basic_ud_remove_par(def, d->node))
        return;
    // The node has left the list, so the caller must not get its pointer back.
    d->event_ok = true;
    d->node = nullptr;
    take_out(this);
}

void Basic_move_prop_or_par_e::EXECUTE()
{
    Basic_ud_frm_dta* d = data_of(this);
    Basic_ud_definition* def = definition_of(d);
    if (def == nullptr || d->node == nullptr)
        return;
    // Unlike a failed removal, a failed move hands the data back, with event_ok false. node2 is
    // passed on as it is, null included.
    d->event_ok = basic_ud_move_par(def, d->node, d->node2);
    take_out(this);
}

// ---- base type and look --------------------------------------------------------------------------

void Basic_append_is_subcl_ev::EXECUTE()
{
    Basic_ud_frm_dta* d = data_of(this);
    Basic_udot_rec* udot = udot_of(d);
    zor_node_rec* base = d != nullptr ? d->node : nullptr;
    if (udot == nullptr || base == nullptr || udot->node == nullptr)
        return;
    // n_basic_user is always accepted. For another base, derives_from rules out the type itself
    // and types that already derive from it, which would close a ring: with B based on A, A cannot
    // take B as its base.
    bool allowed = base == &n_basic_user;
    if (!allowed && base->typ == appl_objects_of_application && !derives_from(base, udot->node)) {
        // A type may derive from another only when its template holds every
        // object of the other's that a user sees or names.
        auto* other = dynamic_cast<Basic_udot_rec*>(basic_ud_definition_of(base));
        if (other != nullptr && other->basket != nullptr && udot->basket != nullptr) {
            Containment c{udot->basket, false};
            for (Zor_object* o = other->basket->first_object(); o != nullptr && !c.missing;
                 o = Zor_basket_rec::next_object(o)) {
                // A deleted object counts only if it has a name. Objects are matched by unique
                // number: if the other template has such objects 5 and 6 and this one has only 5,
                // missing becomes true and the loop ends.
                const bool seen = (!o->deleted_on() && dbm_node_has_attribute(o->get_main_type(), att_object_selectable)) ||
                                  (o->get_name() != nullptr && *o->get_name() != 0);
                if (seen && c.own->find_object_by_id(o->get_unique_nr(), true) == nullptr)
                    c.missing = true;
            }
            allowed = !c.missing;
        }
    }
    // A refusal sets event_ok to false but leaves the data in the event.
    d->event_ok = allowed;
    if (!allowed)
        return;
    udot->set_base_class(base, new_id());
    take_out(this);
}

void Basic_append_vis_meth_ev::EXECUTE()
{
    Basic_ud_frm_dta* d = data_of(this);
    Basic_udot_rec* udot = udot_of(d);
    // Only an object whose main type is exactly n_basic_group is accepted; otherwise event_ok is
    // not touched and the data stays in the event.
    if (udot == nullptr || d->object == nullptr || d->object->get_main_type() != &n_basic_group)
        return;
    udot->add_vis_method(d->object, new_id());
    d->event_ok = true;
    take_out(this);
}

void Basic_delete_vis_meth_ev::EXECUTE()
{
    Basic_ud_frm_dta* d = data_of(this);
    Basic_udot_rec* udot = udot_of(d);
    if (udot == nullptr)
        return;
    // The call names no single group, and d->object is not looked at.
    udot->clear_vis_methods();
    d->event_ok = true;
    take_out(this);
}
