/*
 * Carries property values between an object, its parameter list and the saved copies used to
 * restore free objects. An object whose list holds compounds keeps that list between edits; for
 * others dia_prepare_property_sequence builds one and dia_free_property_sequence drops it. In
 * between, dia_write_property_list puts the set parameters back into the object, and for compound
 * lists the relations are removed and entered around the change. The group functions highlight or
 * redraw objects and record in a shared flag that something was visited.
 */
#include "dialog/dia_edit.h"
#include "dialog/dia_delete.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_change.h"
#include "dialog/dia_show.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_hold.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/g_strategy.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"

#include <vector>

namespace {

// Sticky: show_visit sets it and nothing but dia_set_found_flag clears it, so a caller has to
// reset it before a visit whose outcome it wants to read.
zor_boolean found_flag = false;
void* neutral_reason = const_cast<Dbm_reason*>(&dbm_no_reason);

// A set object parameter whose object no action made.
Zor_object* free_object_of(const Zor_par* par)
{
    if (par == nullptr || !par->is_objectpar() || !par->is_set())
        return nullptr;
    // An object that an action made is refused here, so the restore functions leave its values
    // alone.
    Zor_object* object = par->get_object();
    return object != nullptr && object->get_is_created_by() == nullptr ? object : nullptr;
}

template <class Match>
void restore_free_object(Zor_par* par, void* list, Match match)
{
    Zor_object* object = free_object_of(par);
    auto* woo = static_cast<which_objects_or_objvals*>(list);
    if (object == nullptr || woo == nullptr)
        return;
    // A matching entry without a saved object is passed over and the search goes on; the first one
    // that has a saved object ends it. The values are copied without notification.
    for (which_objects_or_objval_el* e = woo->list; e != nullptr; e = e->next)
        if (match(*e, object) && e->saved_old_obj != nullptr) {
            dia_copy_objvals(e->saved_old_obj, object, false);
            return;
        }
}

void show_visit(Zor_object* object, void* on)
{
    // In batch mode nothing is drawn, yet the object still counts as found.
    if (!fut_batch) {
        if (on != nullptr)
            gra_highlight_object_if_drawable(object, &neutral_reason);
        else
            gra_draw_object_if_drawable(object, &neutral_reason);
    }
    found_flag = true;
}

void load_held_property(Zor_par* par, void* data)
{
    // Replaces what was read from the object with what hold has for the same property. A parameter
    // with no held entry keeps its content. A held null value is ignored, whereas a held null
    // object or enum field is handed on to the parameter.
    auto* object = static_cast<Zor_object*>(data);
    zor_node_rec* node = par->get_node();
    Zor_value* value = nullptr;
    zor_node_rec* field = nullptr;
    Zor_object* content = nullptr;
    if (par->is_valuepar() && dbm_hold_find_value_property(object, node, &value) && value != nullptr) {
        Zor_key key;
        // The key filled by access_value is needed again by update_value, so the copy has to sit
        // between the two calls.
        if (Zor_value* target = par->access_value(key)) {
            target->COPY(value, 0);
            par->update_value(key);
        }
    } else if (par->is_enumpar() && dbm_hold_find_enum_property(object, node, &field)) {
        par->set_enum(field);
    } else if (par->is_objectpar() && dbm_hold_find_object_property(object, node, &content)) {
        par->set_object(content);
    }
}

} // namespace

void dia_copy_objvals(Zor_object* source, Zor_object* target, zor_boolean notify)
{
    if (source == nullptr || target == nullptr)
        return;
    // The source's type decides which values are visited; one that either object lacks is skipped.
    for (zor_node_rec* node = cdl_get_objvals_of_object(source->get_main_type()); node != nullptr; node = node->right) {
        Zor_value* from = source->GET_OBJVAL(node);
        if (from == nullptr)
            continue;
        if (!notify) {
            if (Zor_value* to = target->GET_OBJVAL(node))
                to->COPY(from, 0);
            continue;
        }
        Zor_key key;
        // With notify, the write is bracketed by access and update under one key; if access yields
        // nothing, no update is sent.
        if (Zor_value* to = dia_access_objval(target, node, key)) {
            to->COPY(from, 0);
            dia_update_objval(target, node, key, 0);
        }
    }
}

void dia_restore_free_object_by_node_cb(Zor_par* par, void* list)
{
    // The parameters were copied anew (an alternative's even exchanged) and
    // the elements of a repetition share one node: the entry is the one
    // saved from this very object. Its parameter may be gone: not read.
    restore_free_object(par, list,
                        [](const which_objects_or_objval_el& e, const Zor_object* object) { return e.object == object; });
}

void dia_restore_free_object_cb(Zor_par* par, void* list)
{
    // Matching by the parameter itself works only while the list still has the very parameters
    // that were saved. After the list has been copied, the variant that matches by object is
    // needed.
    restore_free_object(par, list,
                        [par](const which_objects_or_objval_el& e, const Zor_object*) { return e.par == par; });
}

namespace {

bool holds_compounds(const Zor_object* object)
{
    // Looks at the top level of the list only and expects a non-null object, which the callers
    // check first.
    for (Zor_par* p = object->get_master_action(); p != nullptr; p = p->get_next())
        if (p->kind() == typ_star || p->kind() == typ_seq)
            return true;
    return false;
}

// What a single property parameter refers to: an object, value or enum
// node; none for compounds and alternatives not yet resolved.
int single_kind(const Zor_par* par)
{
    // The node referred to decides, not the parameter's kind, except for typ_any, which counts as
    // an object. The result -1 lands in the default branch of the callers' switches, so such a
    // parameter is neither read nor written.
    const zor_node_rec* node = par->get_node();
    switch (par->kind()) {
    case typ_object:
    case typ_value:
    case typ_enum: return node != nullptr && node->down != nullptr ? node->down->typ : -1;
    case typ_any: return appl_objects_of_application;
    default: return -1;
    }
}

void read_single_property(Zor_object* object, Zor_par* par)
{
    zor_node_rec* node = par->get_node();
    Zor_object* content = nullptr;
    zor_node_rec* field = nullptr;
    switch (single_kind(par)) {
    case appl_objects_of_application:
        if (object->GET_PROPERTY(node, content) && content != nullptr)
            par->set_object(content);
        break;
    case appl_values_of_application:
        // The property is read straight into the parameter's own value, which is marked as set
        // only if the read succeeded. A property without content leaves the parameter as it was.
        if (par->get_value() != nullptr && object->GET_PROPERTY(node, par->get_value()))
            par->set_value_set(true);
        break;
    case appl_enums_of_application:
        if (object->GET_PROPERTY(node, field) && field != nullptr)
            par->set_enum(field);
        break;
    default: break;
    }
}

// The alternative property of the type or of its superclasses that has
// `branch` among its branches; none for a property of its own.
zor_node_rec* alternative_holding(zor_node_rec* type, const zor_node_rec* branch, int depth = 0)
{
    // The type itself is depth 0, so an alternative two superclasses up is found at depth 2. The
    // limit ends the recursion even if the superclass links should form a circle.
    if (type == nullptr || depth > 16)
        return nullptr;
    for (zor_node_rec* p = cdl_get_properties_of_object(type); p != nullptr; p = p->right)
        if (p->typ == appl_alt_of_par && p != branch && dbm_x_subparnode_of_y(branch, p))
            return p;
    for (zor_node_rec* e = cdl_get_is_subclass_of_of_object(type); e != nullptr; e = e->right)
        if (zor_node_rec* found = alternative_holding(e->down, branch, depth + 1))
            return found;
    return nullptr;
}

// An object branch taken: what the object held under another branch of the
// same alternative lets go first (its relation to the object with it).
void release_other_branches(Zor_object* object, zor_node_rec* branch)
{
    zor_node_rec* alt = alternative_holding(object->get_main_type(), branch);
    for (zor_node_rec* b = alt != nullptr ? cdl_get_pars_of_alt(alt) : nullptr; b != nullptr; b = b->right) {
        Zor_object* old = nullptr;
        // Example: the object holds A under b1 and b2 is being taken, so b1 is set to null before
        // the caller writes b2. Branches that hold values or enums are not touched, and without an
        // alternative the loop does not run.
        if (b != branch && b->typ == appl_ref_object_of_par && object->GET_PROPERTY(b, old) && old != nullptr)
            dia_set_property_or_defer(object, nullptr, b);
    }
}

} // namespace

void dia_prepare_property_sequence(Zor_object* object, zor_node_rec* type_node)
{
    if (object == nullptr)
        return;
    // A list with compounds already exists and is only refreshed, its single parameters being read
    // again; compounds keep what they have.
    if (holds_compounds(object)) {
        for (Zor_par* p = object->get_master_action(); p != nullptr; p = p->get_next())
            read_single_property(object, p);
    } else {
        object->build_par_sequence(type_node, true);
    }
    // Held values are loaded last so that they win over those just read from the object.
    if (dbm_hold_is_on())
        object->traverse_par_sequence(load_held_property, object);
}

void dia_free_property_sequence(Zor_object* object)
{
    // The same test as in the preparation: only a list that was built for the edit is freed.
    if (object != nullptr && !holds_compounds(object))
        object->free_par_sequence();
}

void dia_write_property_list(Zor_object* object)
{
    if (object == nullptr)
        return;
    for (Zor_par* p = object->get_master_action(); p != nullptr; p = p->get_next()) {
        // An unset parameter is skipped, so its property keeps its old content and is not cleared.
        if (!p->is_set())
            continue;
        switch (single_kind(p)) {
        case appl_objects_of_application:
            if (p->get_object() != nullptr) {
                release_other_branches(object, p->get_node());
                dia_set_property_or_defer(object, p->get_object(), p->get_node());
            }
            break;
        case appl_values_of_application: dia_set_value_property(object, p->get_value(), p->get_node()); break;
        case appl_enums_of_application: dia_set_enum_property(object, p->get_enum(), p->get_node()); break;
        default: break;
        }
    }
    // Relations are entered once all properties are written. The condition mirrors that of
    // dia_release_property_list, so removing and entering stay paired.
    if (holds_compounds(object) && !object->first_eval_on())
        object->enter_property_relations();
}

void dia_release_property_list(Zor_object* object)
{
    if (object != nullptr && holds_compounds(object) && !object->first_eval_on())
        object->remove_property_relations();
}

zor_boolean dia_get_found_flag() { return found_flag; }
void dia_set_found_flag(zor_boolean on) { found_flag = on; }

void dia_show_group(Zor_group_rec* group, zor_boolean on)
{
    if (group == nullptr)
        return;
    // The group pointer merely serves as a non-null flag: show_visit highlights when it is set and
    // draws normally when it is null.
    void* data = on ? group : nullptr;
    for (int i = 0; i < group->count(); ++i)
        show_visit(group->at(i), data);
}

void dia_show_group_families(Zor_group_rec* group, zor_boolean on)
{
    if (group == nullptr || group->count() == 0)
        return;
    void* data = on ? group : nullptr;
    for (int i = 0; i < group->count(); ++i) {
        // The member is shown by itself first, then the traversal passes its family to the same
        // visitor with the same flag.
        show_visit(group->at(i), data);
        group->at(i)->traverse_family(true, false, false, show_visit, data);
    }
}

void dia_remove_action(Zor_action* action) { dia_dialog_interface().remove_action(action); }
