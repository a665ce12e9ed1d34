// The transfers between the parameters of a user-defined action and its
// definition model: a parameter's content goes into the template object,
// property or action parameter its description stands for, and comes back
// from there. Within one outermost execution a definition parameter keeps
// the value of the outermost action that set it.

#include "basic_core/s_uda_run.h"

#include "basic_core/s_ud_forms.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"

#include <memory>
#include <string>

namespace {

bool value_type(const zor_node_rec* node) { return node != nullptr && node->typ == appl_values_of_application; }
bool enum_type(const zor_node_rec* node) { return node != nullptr && node->typ == appl_enums_of_application; }

// The type node of a property node.
zor_node_rec* type_of(const zor_node_rec* property) { return property != nullptr ? property->down : nullptr; }

// The object values and user attributes of the parameter's object go into
// the target, which is then evaluated afresh when asked to.
void into_object(Zor_object* source, Zor_object* target, bool uneval)
{
    if (target == nullptr)
        return;
    // The target is marked before its contents change, but only while the context holds a valid
    // marker.
    Basic_uda_context& context = basic_uda_context();
    if (context.marker != dbm_invalid_marker)
        target->set_marker(context.marker);
    basic_uda_copy_objvals(source, target, 0);
    // The target's attributes are replaced as a whole, and only if the source carries the flag;
    // otherwise the target keeps the ones it has.
    if (source != nullptr && source->get_flag(flag_user_attrib)) {
        target->remove_user_attribs();
        Zor_object::copy_user_attribs(source, target, target->get_model());
    }
    if (uneval)
        target->uneval_family();
}

bool local_evaluation(const zor_node_rec* node) { return dbm_node_has_attribute(node, att_par_local_evaluation); }

// A value or enumeration parameter of a definition action: the entry of
// the outermost execution that set it decides.
void into_action_value(prop_or_par_info_rec* info, Zor_par* par, Zor_par* target, bool uneval)
{
    Basic_uda_context& context = basic_uda_context();
    const uint32_t number = info->action->get_unique_nr();
    int depth = context.depth;
    // Lowers depth to the smallest one saved under this action number. With a current depth of 3
    // and entries at 1 and 2 it ends at 1; with no shallower entry it stays 3, and the search
    // below can then only hit an entry of the current depth.
    for (const Basic_uda_saved_entry& e : context.saved_values)
        if (e.action_number == number && e.depth < depth)
            depth = e.depth;
    Basic_uda_saved_entry* entry = nullptr;
    for (Basic_uda_saved_entry& e : context.saved_values)
        if (e.action_number == number && e.depth == depth)
            entry = &e;
    const bool found = entry != nullptr;
    if (!found) {
        // The new entry records the current depth, object and executing action, by which
        // basic_uda_dummy_entries_done and basic_uda_saved_values_done later recognize it. The
        // pointer is taken after the push, so it refers to the stored element.
        context.saved_values.push_back(Basic_uda_saved_entry{number, info, nullptr, nullptr, context.depth,
                                                             basic_udot_prop_context().user_object,
                                                             context.executing_action});
        entry = &context.saved_values.back();
    }
    if (target->is_valuepar()) {
        Zor_value* into = target->get_value();
        // A value saved by a shallower execution wins over the parameter's own. With an entry of
        // depth 1 and a current depth of 2, the target gets the saved value and par is ignored; at
        // equal depth par's value goes in.
        if (found && entry->depth < context.depth && entry->value != nullptr) {
            if (into != nullptr)
                into->COPY(entry->value.get(), 0);
        } else {
            if (into != nullptr && par->get_value() != nullptr)
                into->COPY(par->get_value(), 0);
            // The entry is filled only when it has just been made, with a copy of its own that
            // does not depend on par's value object.
            if (!found)
                entry->value = basic_ud_copy_value(par->get_value());
        }
    } else {
        if (found && entry->field != nullptr) {
            target->set_enum(entry->field);
        } else {
            target->set_enum(par->get_enum());
            if (!found)
                entry->field = par->get_enum();
        }
    }
    // Local evaluation changes only the argument here: uneval is called either way, with false for
    // a node that has the attribute and true for others. The property branch of
    // basic_uda_transfer_par_value leaves out its un-evaluation instead.
    if (uneval)
        info->action->uneval(!local_evaluation(info->node));
}

}  // namespace

Zor_par* basic_uda_target_par(const prop_or_par_info_rec* info)
{
    return info != nullptr && info->action != nullptr ? info->action->find_par(info->node) : nullptr;
}

void basic_uda_copy_objvals(Zor_object* source, Zor_object* target, int context)
{
    if (source == nullptr || target == nullptr)
        return;
    // The target's main type decides which object values are walked, and the source is asked for
    // the same nodes. A value missing on either side is passed over, and one shared by both is not
    // copied onto itself.
    for (zor_node_rec* n = cdl_get_objvals_of_object(target->get_main_type()); n != nullptr; n = n->right) {
        Zor_value* into = target->GET_OBJVAL(n);
        Zor_value* from = source->GET_OBJVAL(n);
        if (into != nullptr && from != nullptr && into != from)
            into->COPY(from, context);
    }
}

void basic_uda_put_property(Zor_object* object, Zor_par* par)
{
    if (object == nullptr || par == nullptr)
        return;
    // The parameter's own node serves as the property node here, and the node below it tells
    // whether a value, an enumeration field or an object is set. A null value leaves the property
    // as it was.
    zor_node_rec* node = par->get_node();
    zor_node_rec* type = type_of(node);
    if (value_type(type)) {
        if (par->get_value() != nullptr)
            object->SET_PROPERTY(node, par->get_value());
    } else if (enum_type(type)) {
        object->SET_PROPERTY(node, par->get_enum());
    } else {
        object->SET_PROPERTY(node, par->get_object());
    }
}

void basic_uda_transfer_par_value(prop_or_par_info_rec* info, Zor_par* par, bool uneval)
{
    if (info == nullptr || par == nullptr)
        return;
    Basic_uda_context& context = basic_uda_context();
    // The first transfer after a release opens a new round: it allocates the marker and drops old
    // entries. Later transfers share both until basic_uda_release_saved_values ends the round,
    // which is how nested executions see the values saved by outer ones.
    if (context.marker == dbm_invalid_marker) {
        context.marker = dbm_alloc_marker();
        context.saved_values.clear();
    }
    switch (info->kind) {
    case prop_or_par_obj:
        into_object(par->get_object(), info->object, uneval);
        break;
    case prop_or_par_obj_prop: {
        Zor_object* target = info->object;
        if (target == nullptr || info->node == nullptr)
            break;
        if (context.marker != dbm_invalid_marker)
            target->set_marker(context.marker);
        zor_node_rec* type = type_of(info->node);
        if (value_type(type) || enum_type(type)) {
            if (value_type(type) && par->get_value() != nullptr)
                target->SET_PROPERTY(info->node, par->get_value());
            else if (enum_type(type))
                target->SET_PROPERTY(info->node, par->get_enum());
            // Only the evaluation is left out for a property with local evaluation; its new value
            // has been set by then.
            if (uneval && !local_evaluation(info->node))
                target->uneval_family();
        } else {
            // The object held by the property stays in place and takes over the contents of the
            // parameter's object. If the property holds none, nothing is transferred.
            Zor_object* held = nullptr;
            if (target->GET_PROPERTY(info->node, held) && held != nullptr)
                into_object(par->get_object(), held, uneval);
        }
        break;
    }
    case prop_or_par_act_par: {
        Zor_par* target = basic_uda_target_par(info);
        if (target == nullptr)
            break;
        if (target->is_objectpar())
            into_object(par->get_object(), target->get_object(), uneval);
        else if (target->is_valuepar() || target->is_enumpar())
            into_action_value(info, par, target, uneval);
        else
            fau_severe_error("illegal parameter type");
        break;
    }
    default:
        break;
    }
}

void basic_uda_fetch_par_value(prop_or_par_info_rec* info, Zor_par* par)
{
    // The way back reads the definition as it stands now: it touches neither the marker nor the
    // saved values and evaluates nothing, so a caller that needs a current result evaluates first,
    // as basic_uda_fetch_victims does.
    if (info == nullptr || par == nullptr)
        return;
    switch (info->kind) {
    case prop_or_par_obj:
        basic_uda_copy_objvals(info->object, par->get_object(), 0);
        break;
    case prop_or_par_obj_prop: {
        Zor_object* target = info->object;
        if (target == nullptr || info->node == nullptr)
            break;
        zor_node_rec* type = type_of(info->node);
        if (value_type(type)) {
            // The property is read straight into the parameter's own value object, so a parameter
            // without one gets nothing.
            if (par->get_value() != nullptr)
                target->GET_PROPERTY(info->node, par->get_value());
        } else if (enum_type(type)) {
            zor_node_rec* field = nullptr;
            if (target->GET_PROPERTY(info->node, field))
                par->set_enum(field);
        } else {
            Zor_object* held = nullptr;
            // held may still be null after a successful read; basic_uda_copy_objvals does nothing
            // then, nor when the parameter has no object.
            if (target->GET_PROPERTY(info->node, held))
                basic_uda_copy_objvals(held, par->get_object(), 0);
        }
        break;
    }
    case prop_or_par_act_par: {
        Zor_par* target = basic_uda_target_par(info);
        if (target == nullptr)
            break;
        if (target->is_objectpar())
            basic_uda_copy_objvals(target->get_object(), par->get_object(), 0);
        else if (target->is_valuepar() && par->get_value() != nullptr && target->get_value() != nullptr)
            par->get_value()->COPY(target->get_value(), 0);
        else if (target->is_enumpar())
            par->set_enum(target->get_enum());
        else
            fau_severe_error("illegal parameter type");
        break;
    }
    default:
        break;
    }
}

void basic_uda_release_saved_values()
{
    Basic_uda_context& context = basic_uda_context();
    if (context.marker != dbm_invalid_marker)
        dbm_release_marker(context.marker);
    // The invalid marker is what makes the next transfer start a new round, so it has to be reset
    // together with the entries.
    context.marker = dbm_invalid_marker;
    context.saved_values.clear();
}

void basic_ud_transfer_set_pars(Zor_par* first, const Zor_par* skip, const zor_node_rec* definition,
                                const char* missing)
{
    for (Zor_par* p = first; p != nullptr; p = p->get_next()) {
        if (p == skip || !p->is_set())
            continue;
        // A null definition lets the set parameters of any action node through; otherwise those
        // belonging to another node are left out silently.
        if (definition != nullptr && basic_udot_node_of_prop_node(p->get_node()) != definition)
            continue;
        // A parameter without description is reported and the loop goes on, so its later siblings
        // still reach the definition.
        if (prop_or_par_info_rec* info = basic_ud_description_of(p->get_node()))
            basic_uda_transfer_par_value(info, p, true);
        else
            fau_severe_error(missing);
    }
}

// The basket active before is remembered ahead of the switch, and the destructor restores it even
// if a null basket caused no switch. Nested keeps must therefore end in reverse order of their
// making.
Basic_active_basket_keep::Basic_active_basket_keep(Zor_basket_rec* basket) : before_(dbm_get_active_basket())
{
    if (basket != nullptr)
        dbm_set_active_basket(basket);
}

Basic_active_basket_keep::~Basic_active_basket_keep() { dbm_set_active_basket(before_); }
