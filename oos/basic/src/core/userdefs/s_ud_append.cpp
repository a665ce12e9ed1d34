// Appending a parameter or property node for a description: the node is
// made after the list's last node, takes its kind, class, icon and
// attributes from what the description names, and carries the description.

#include "basic_core/s_ud_checks.h"
#include "basic_core/s_ud_forms.h"
#include "basic_core/s_uda_par_controls.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/s_udot_prop.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"

namespace {
// The generic user-defined parameter, alternative and repetition. The
// parameter's feedback is that of what it stands for, or its program's:
// made on first use, so that no initialiser runs before the program starts.
Zor_par_node_spec& ud_par_spec()
{
    static Zor_par_node_spec spec(
        basic_make_user_dummy_par, reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_show_control_routine_par),
        nullptr, reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_cursor_control_routine_par), nullptr,
        reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_draft_control_routine_par));
    return spec;
}
// An alternative's pre and post actions are its node's, which the dialog
// calls with whatever stands in the alternative's place.
Zor_par_node_spec& ud_alt_spec()
{
    // The two actions are members set after construction, so a lambda builds the finished spec
    // once, on the first call.
    static Zor_par_node_spec spec = [] {
        Zor_par_node_spec made(basic_make_user_dummy_alt_par);
        made.pre_action = &basic_user_dummy_alt_pre_act;
        made.post_action = &basic_user_dummy_alt_post_act;
        return made;
    }();
    return spec;
}
Zor_par_node_spec ud_star_spec(basic_make_user_dummy_star_par);

// A property of a user-defined type: its dialog goes to what it stands for
// in the template, feedback included. Made on first use, so that no
// initialiser runs before the program starts.
Zor_par_node_spec& udot_prop_spec()
{
    static Zor_par_node_spec spec(
        basic_make_user_dummy_prop, nullptr,
        reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_show_control_routine_prop), nullptr,
        reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_cursor_control_routine_prop), nullptr,
        reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_draft_control_routine_prop));
    return spec;
}

// The bits of a source node's codeset that a new node inherits; the selector and victim bits are
// treated separately in basic_ud_append.
constexpr uint32_t copied_from_par = att_par_draft | att_par_cursor | att_par_pre_action | att_par_post_action;

// Turns the kind of a class node into the kind of a parameter that refers to it. Null and other
// kinds give -1, by which basic_ud_append refuses the description.
int16_t ref_kind_of_class(const zor_node_rec* class_node)
{
    switch (class_node != nullptr ? class_node->typ : -1) {
    case appl_values_of_application: return appl_ref_value_of_par;
    case appl_enums_of_application: return appl_ref_enum_of_par;
    case appl_objects_of_application: return appl_ref_object_of_par;
    default: return -1;
    }
}

// A kind-1 description of an object that only exists as an action
// parameter's value stands for that parameter.
void turn_into_action_parameter(prop_or_par_info_rec* d)
{
    if (d->kind != prop_or_par_obj || d->object == nullptr)
        return;
    // An object whose type is selectable or drawable stands for itself and stays a kind-1
    // description.
    zor_node_rec* type = d->object->get_main_type();
    if (dbm_node_has_attribute(type, att_object_selectable) || dbm_node_has_attribute(type, att_object_drawable))
        return;
    Zor_action* creator = d->object->get_is_created_by();
    if (creator == nullptr)
        return;
    // The first parameter of the creating action that holds this very object is taken. If none
    // does, the description is left as it was.
    for (Zor_par* p = creator->get_pars(); p != nullptr; p = p->get_next())
        if (p->get_object() == d->object) {
            d->kind = prop_or_par_act_par;
            d->action = creator;
            d->node = p->get_node();
            d->par = p;
            // From here on the values are read through par and node, so the object pointer is
            // dropped.
            d->object = nullptr;
            return;
        }
}

// A description without a parameter is accepted: the saved value stays empty, the saved field
// becomes null and a null object is passed on.
void save_parameter_value(prop_or_par_info_rec* d, zor_node_rec* par_node, bool uda)
{
    switch (par_node != nullptr ? par_node->typ : -1) {
    case appl_ref_value_of_par:
        if (d->par != nullptr && d->par->get_value() != nullptr) {
            // A new value of the same node receives a copy, so the saved value does not share the
            // parameter's own value object.
            d->saved_value.reset(dbm_new_value(d->par->get_value()->get_node()));
            if (d->saved_value)
                d->saved_value->COPY(d->par->get_value(), 0);
        }
        break;
    case appl_ref_enum_of_par:
        d->saved_field = d->par != nullptr ? d->par->get_enum() : nullptr;
        break;
    case appl_ref_object_of_par:
        basic_ud_save_object_values(d->par != nullptr ? d->par->get_object() : nullptr, &d->saved_values);
        break;
    default:
        fau_severe_error(uda ? "illegal parameter type for parameter of a uda"
                             : "illegal parameter type for property of a udot");
        break;
    }
}
}  // namespace

void basic_ud_take_saved_values(prop_or_par_info_rec* d, bool uda)
{
    if (d == nullptr)
        return;
    // All three stores are emptied first, so a repeated call leaves nothing from an earlier kind;
    // a description that lacks its object or node simply ends up empty.
    d->saved_values.clear();
    d->saved_value.reset();
    d->saved_field = nullptr;
    zor_node_rec* from = d->node;
    switch (d->kind) {
    case prop_or_par_obj:
        basic_ud_save_object_values(d->object, &d->saved_values);
        break;
    case prop_or_par_obj_prop:
        if (d->object == nullptr || from == nullptr)
            break;
        // The class below the property's node selects the GET_PROPERTY overload. A property
        // without a class falls to the default and is asked for as an object.
        switch (from->down != nullptr ? from->down->typ : -1) {
        case appl_values_of_application:
            d->saved_value.reset(dbm_new_value(from->down));
            if (d->saved_value)
                d->object->GET_PROPERTY(from, d->saved_value.get());
            break;
        case appl_enums_of_application:
            d->object->GET_PROPERTY(from, d->saved_field);
            break;
        default: {
            Zor_object* content = nullptr;
            // The object's values are saved only if the property was found; otherwise content
            // would still be null.
            if (d->object->GET_PROPERTY(from, content))
                basic_ud_save_object_values(content, &d->saved_values);
            break;
        }
        }
        break;
    case prop_or_par_act_par:
        if (from != nullptr)
            save_parameter_value(d, from, uda);
        break;
    default:
        break;
    }
}

// Returns false before a node is made or linked if the description does not fit. The description
// itself may already have changed by then, since turn_into_action_parameter runs ahead of the
// tests.
bool basic_ud_append(Basic_ud_definition* def, prop_or_par_info_rec* d, int32_t number, bool check)
{
    if (def == nullptr || d == nullptr || def->par_section() == nullptr)
        return false;
    const bool uda = def->is_uda();
    // Must come before the tests on kind, the choice of spec and the switch below, which all go by
    // the final kind.
    turn_into_action_parameter(d);
    // The range tests rely on the order of the kind constants. A uda takes kinds up to
    // prop_or_par_star except none and sequence, and needs a node from prop_or_par_node upwards; a
    // udot takes just the range from prop_or_par_obj to prop_or_par_act_par.
    if (uda) {
        if (d->kind == prop_or_par_no)
            return false;
        if (d->kind == prop_or_par_seq) {
            fau_severe_error("Basic_uda_rec::append_par : sequence at highest level not allowed !");
            return false;
        }
        if (d->kind >= prop_or_par_node && d->node == nullptr)
            return false;
        if (d->kind > prop_or_par_star)
            return false;
    } else if (d->kind < prop_or_par_obj || d->kind > prop_or_par_act_par) {
        return false;
    }
    if (d->kind == prop_or_par_node && ref_kind_of_class(d->node) < 0) {
        // Refused before a node is made, so that no parameter node stays
        // without description.
        fau_severe_error("Basic_uda_rec::append_par : illegal parameter type");
        return false;
    }
    if (check && !basic_ud_check_par(d, def))
        return false;

    // A reference, so the assignment after linking moves the definition's own end of list and the
    // next append follows this node.
    zor_node_rec*& last = def->last_par_node();
    Zor_node_spec* spec = d->kind == prop_or_par_alt    ? static_cast<Zor_node_spec*>(&ud_alt_spec())
                          : d->kind == prop_or_par_star ? static_cast<Zor_node_spec*>(&ud_star_spec)
                          : uda                         ? static_cast<Zor_node_spec*>(&ud_par_spec())
                                                        : static_cast<Zor_node_spec*>(&udot_prop_spec());
    // A non-zero number first looks for a node to reuse under that number. With number 0, or if
    // none is found, a new node is made; either way it is linked after the last one.
    zor_node_rec* n = number != 0 ? def->take_out_node(number) : nullptr;
    n = dbm_link_node(n != nullptr ? n : dbm_new_node(), nullptr, 0, 0, last, nullptr, appl_any_of_par, number,
                      def->node != nullptr ? def->node->applic_index : 0, 0, spec);
    last = n;
    basic_ud_map_par_node(n, def->node);
    if (uda)
        dbm_node_set_attribute(n, att_par_local_evaluation, false);

    switch (d->kind) {
    case prop_or_par_obj: {
        // Without an object the node gets neither class nor name, but is still linked as an object
        // reference.
        zor_node_rec* type = d->object != nullptr ? d->object->get_main_type() : nullptr;
        basic_ud_take_icon(n, type);
        n->down = type;
        n->typ = appl_ref_object_of_par;
        dbm_rename_node(n, type != nullptr ? type->name : nullptr);
        // A manipulated object marks two nodes: the parameter as victim and the action as
        // manipulator.
        if (uda && d->object != nullptr && d->object->is_manipulated()) {
            dbm_node_set_attribute(n, att_par_victim, true);
            dbm_node_set_attribute(def->node, att_action_manipulator, true);
        }
        basic_ud_take_saved_values(d, uda);
        break;
    }
    case prop_or_par_obj_prop:
    case prop_or_par_act_par: {
        // The new node mirrors its source: class, kind and icon are taken over, so a value
        // parameter stays a value parameter, while the name comes from the class and not from the
        // source node.
        zor_node_rec* from = d->node;
        if (d->kind == prop_or_par_obj_prop)
            basic_ud_take_saved_values(d, uda);
        if (from != nullptr) {
            basic_ud_take_icon(n, from);
            n->down = from->down;
            n->typ = from->typ;
            dbm_rename_node(n, from->down != nullptr ? from->down->name : nullptr);
            // Added with OR, so bits the node already has are kept.
            n->codeset |= from->codeset & copied_from_par;
            if (d->kind == prop_or_par_act_par) {
                // The selector bit passes only from an action parameter to a uda's parameter, not
                // to a property.
                if (uda)
                    n->codeset |= from->codeset & att_par_selector;
                if (dbm_node_has_attribute(from, att_par_victim)) {
                    dbm_node_set_attribute(n, att_par_victim, true);
                    if (uda)
                        dbm_node_set_attribute(def->node, att_action_manipulator, true);
                }
                basic_ud_take_saved_values(d, uda);
            }
        }
        break;
    }
    case prop_or_par_node:
        basic_ud_take_icon(n, d->node);
        n->down = d->node;
        // Cannot be -1 here, since such a class was refused before the node was made. No values
        // are saved, as the description names a class and no object.
        n->typ = ref_kind_of_class(d->node);
        dbm_rename_node(n, d->node->name);
        break;
    case prop_or_par_alt:
        n->down = d->node;
        n->typ = appl_alt_of_par;
        // The walk starts to the right of the first branch. A branch that already carries a
        // description keeps it; the others get that of the alternative as a whole.
        for (zor_node_rec* a = d->node != nullptr ? d->node->right : nullptr; a != nullptr; a = a->right)
            if (dbm_get_info_from_node(a, glob_udot_or_uda_info_id) == nullptr)
                dbm_add_info_to_node(a, glob_udot_or_uda_info_id, d);
        break;
    case prop_or_par_star:
        n->down = d->node;
        n->typ = appl_star_of_par;
        break;
    default:
        break;
    }
    // This link leads from the node back to its description, whatever the kind.
    dbm_add_info_to_node(n, glob_udot_or_uda_info_id, d);
    return true;
}

// Kinds other than alternative and repetition get the plain parameter spec; the property spec is
// never returned here.
Zor_node_spec* basic_ud_par_spec(int32_t kind)
{
    switch (kind) {
    case prop_or_par_alt: return &ud_alt_spec();
    case prop_or_par_star: return &ud_star_spec;
    default: return &ud_par_spec();
    }
}
