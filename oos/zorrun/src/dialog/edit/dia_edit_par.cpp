/*
 * Edits the existing parameters of one level: those of an action, the members of a sequence or the
 * properties of an object. dia_edit_par runs the editor for the parameter's kind and then looks at
 * the pick left pending: one on the same level starts another round, while one elsewhere ends the
 * level and stays for the caller. dia_edit_properties first lets the base types look at the pick,
 * then runs dia_edit_par on this type's part of the property list. A pick is accepted before the
 * next editor starts, or that editor would find it instead of waiting.
 */
#include "dialog/dia_edit_par.h"
#include "create/dia_create_internal.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_objpar.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_edit_star.h"
#include "dialog/dia_events.h"
#include "dialog/dia_live_edit.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_pending.h"
#include "dialog/dia_state.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "runtime/mes.h"

namespace {

zor_node_rec* pending_item(const char* name) { return dia_pending_event_node(name); }

// The parameter pre- and post-actions of a sequence level: the action's
// form with the action, the property form with the object.
void sequence_pre_action(zor_boolean action_mode, Zor_par* par, Zor_action* action, Zor_object* object)
{
    if (action_mode)
        par->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    else
        par->PRE_ACTION(object, &dbm_pre_or_post_for_dialog);
}
void sequence_post_action(zor_boolean action_mode, Zor_par* par, Zor_action* action, Zor_object* object)
{
    if (action_mode)
        par->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    else
        par->POST_ACTION(object, &dbm_pre_or_post_for_dialog);
}

// The first node of the level that holds the item; at a sequence level
// only the node its first node points down to, so that a pick inside a
// sequence is left to the repetition or alternative editor around it.
zor_node_rec* level_node_holding(zor_node_rec* first, zor_node_rec* item, bool sequence_level)
{
    for (zor_node_rec* m = first; m != nullptr; m = m->right)
        if (dbm_x_subparnode_of_y(item, m) && (!sequence_level || m == first->down))
            return m;
    return nullptr;
}

} // namespace

void dia_edit_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* sequence_par,
                  zor_node_rec* level_node, zor_node_rec* par_node, Zor_object* given_object, zor_boolean* post_done)
{
    // Set before the argument check, so that the caller finds a defined answer after an early
    // return too.
    if (post_done != nullptr)
        *post_done = false;
    if (sequence_par == nullptr || level_node == nullptr || par_node == nullptr)
        return;
    // Stands before the changes to masks and dialog state, which belong to this level and not to
    // the caller.
    Dia_state_guard guard;
    dia_add_mask("prop_or_par_event");
    zor_node_rec* first = nullptr;
    const bool sequence_level = level_node->typ == appl_sequence_of_par;
    if (level_node->typ == appl_actions_of_application) {
        first = cdl_get_pars_of_action(level_node);
    } else if (sequence_level) {
        dia_state_rec& state = dia_state();
        state.par_kind = action_mode ? dia_par_kind_action : dia_par_kind_property;
        state.par_node = level_node;
        state.current_par = sequence_par;
        first = cdl_get_pars_of_sequence(level_node);
        if (dbm_node_has_attribute(level_node, att_par_pre_action))
            sequence_pre_action(action_mode, sequence_par, action, object);
    } else {
        first = cdl_get_properties_of_object(level_node);
    }
    // With neither an action nor an object the basket is null, which the watch reports as gone;
    // the level then ends after one editor, without its post-action.
    const Dia_model_watch model(action != nullptr ? action->get_basket()
                                                  : object != nullptr ? object->get_basket() : nullptr);
    for (;;) {
        // Looked up anew in each round, because the node has changed and the editor before may
        // have put another parameter in the list.
        Zor_par* par = dia_find_level_par(static_cast<Zor_par*>(sequence_par->get_content()), par_node);
        switch (par_node->typ) {
        case appl_ref_value_of_par:
            // An object picked beforehand cannot answer for a value or an enumeration, so no input
            // is opened for it.
            if (given_object == nullptr)
                dia_edit_value_par(action_mode, object, action, sequence_par, par, par_node);
            break;
        case appl_ref_enum_of_par:
            if (given_object == nullptr)
                dia_edit_enum_par(action_mode, object, action, sequence_par, par, par_node);
            break;
        case appl_ref_object_of_par:
            dia_edit_object_par(action_mode, object, action, sequence_par, par, par_node, given_object, nullptr);
            break;
        case appl_star_of_par: {
            // dia_edit_star_par sets its answer to false on entry. Passing post_done straight on
            // would wipe out a true from an earlier round, so a local takes the answer and only a
            // true is carried over.
            zor_boolean done = false;
            dia_edit_star_par(action_mode, object, action, sequence_par, par, par_node, given_object, &done);
            if (done && post_done != nullptr)
                *post_done = true;
            break;
        }
        case appl_alt_of_par: {
            // The alternative editor may exchange the parameter behind the holder. The new pointer
            // is not needed here, since the next round looks the parameter up again.
            Zor_par* holder = par;
            dia_edit_alt_par(action_mode, object, action, sequence_par, &holder, par_node, given_object, nullptr,
                             true);
            break;
        }
        case appl_any_of_par:
            dia_edit_any_par(action_mode, object, action, sequence_par, par, par_node, given_object, nullptr);
            break;
        default:
            // Uses up a pick on this very parameter; left pending, it would be found below and
            // start another round on the same node.
            if (zor_node_rec* item = pending_item("prop_or_par_event"))
                if (dbm_x_subparnode_of_y(item, par_node))
                    dia_accept_event();
            break;
        }
        if (model.gone())
            return; // nothing of the level is left to touch
        zor_node_rec* item = pending_item("prop_or_par_event");
        // Null both when no pick is pending and when the pick lies outside the level. In the
        // second case it is not accepted, so the caller's own lookup can take it.
        zor_node_rec* next = item != nullptr ? level_node_holding(first, item, sequence_level) : nullptr;
        dia_store_pending_optionals(action, first, false);
        if (next == nullptr)
            break;
        dia_accept_event();
        par_node = next;
        dia_set_no_display(false);
        // These tools work on a repetition's list and must not stay open while the next parameter,
        // perhaps of another kind, is edited.
        for (const char* name : {"star_insert_event", "star_append_event", "star_delete_event", "star_redefine_event"})
            dia_remove_mask(name);
    }
    // Runs once for the whole sequence, after its last round and not between rounds, to match the
    // single pre-action above.
    if (sequence_level && dbm_node_has_attribute(level_node, att_par_post_action)) {
        sequence_post_action(action_mode, sequence_par, action, object);
        if (post_done != nullptr)
            *post_done = true;
    }
    dia_store_pending_optionals(action, first, true);
}

void dia_edit_properties(Zor_object* object, zor_node_rec* type_node)
{
    if (object == nullptr || type_node == nullptr)
        return;
    // A temporary holder for part of the object's list: dia_edit_par reads its parameters from the
    // content of a sequence, and a property level has none of its own.
    Zor_sequence level;
    Dia_state_guard guard;
    dia_add_mask("prop_or_par_event");
    // Base types come first. If the pick is one of theirs, the inner call accepts and edits it,
    // and this level then goes on only if another pick is pending. The comparison with type_node
    // keeps a type from calling itself.
    for (zor_node_rec* base = cdl_get_is_subclass_of_of_object(type_node); base != nullptr; base = base->right)
        if (base->down != nullptr && base->down != type_node && dui_object_typ_has_or_inherited_props(base->down))
            dia_edit_properties(object, base->down);
    zor_node_rec* own = cdl_get_properties_of_object(type_node);
    zor_node_rec* item = pending_item("prop_or_par_event");
    if (own == nullptr || item == nullptr)
        return;
    // The item may be a branch inside an alternative property.
    zor_node_rec* property = nullptr;
    for (zor_node_rec* p = own; p != nullptr && property == nullptr; p = p->right)
        if (dbm_x_subparnode_of_y(item, p))
            property = p;
    if (property == nullptr)
        return;
    // This type's part of the object's property list starts at its first
    // property.
    Zor_par* start = dia_create_detail::property_level_start(object, own);
    if (start == nullptr) {
        mes_report_error(nullptr, 39, MES_WARNING, "The property data was not found for the object", nullptr);
        return;
    }
    // Accepted only once the property and its data are found. It must happen before dia_edit_par,
    // whose editors would otherwise meet this pick again.
    dia_accept_event();
    level.set_list(start);
    const Dia_model_watch model(object->get_basket());
    dia_edit_par(false, object, nullptr, &level, type_node, property, nullptr, nullptr);
    if (model.gone())
        return;
    // Editing may have changed the head of the partial list, so both the former start and the
    // present list are handed over to join it to the object's other properties.
    dia_create_detail::relink_property_level(object, start, level.take_list());
}
