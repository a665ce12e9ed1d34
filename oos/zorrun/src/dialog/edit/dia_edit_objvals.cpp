/*
 * Edits the values an object carries, and its properties where its type has some. dia_edit_objvals
 * puts the object at hand and takes one of three routes: a property or value picked from the
 * column, the type's single editable value asked directly, or a value picked from the column. An
 * editable value goes through edit_one_objval, which edits it in place, restores the old state and
 * then applies the new one. The user may close the model during a wait, so a watch on the object's
 * basket is asked before the routes go on with the object.
 */
#include "dialog/dia_edit.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit_par.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_forms.h"
#include "dialog/dia_show.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "runtime/mes.h"

#include <memory>

namespace {

const Dbm_reason* reason() { return &dbm_no_reason; }

// The caller owns the copy. A null value gives null, and put_back takes a null backup to mean that
// the live value stays as it is.
std::unique_ptr<Zor_value> copy_of(const Zor_value* value)
{
    if (value == nullptr)
        return nullptr;
    std::unique_ptr<Zor_value> copy(dbm_new_value(value->get_node()));
    if (copy != nullptr)
        copy->COPY(value, 0);
    return copy;
}

void put_back(Zor_object* object, zor_node_rec* objval_node, const Zor_value* backup)
{
    if (backup != nullptr)
        if (Zor_value* live = object->GET_OBJVAL(objval_node))
            live->COPY(backup, 0);
}

bool has_input(const zor_node_rec* objval_node) { return dui_value_has_input_methods(objval_node->down); }

// Compares node addresses along the type's chain, so a value node of another type is refused even
// if it looks alike.
bool is_objval_of(const zor_node_rec* node, const zor_node_rec* type)
{
    for (const zor_node_rec* v = cdl_get_objvals_of_object(type); v != nullptr; v = v->right)
        if (v == node)
            return true;
    return false;
}

// The parameter through which the object was reached, handed on to the input, the parameter check
// and the post-action. post_done may be null; it is set only after the post-action has run.
struct Through {
    zor_node_rec* par_node;
    Zor_par* par;
    zor_boolean action_mode;
    Zor_action* action;
    Zor_object* owner;
    zor_boolean* post_done;
};

// One object value edited in place by its input, so that the drawing
// follows; on success the old value goes back and the new one is applied
// through the update path, which compares them and tells the dependants.
bool edit_one_objval(Zor_object* object, zor_node_rec* objval_node, const Through& t, bool parameter_variant)
{
    // With an old value of 5 and an input of 8, the live value is 8 after the input, goes back to
    // 5 below, and gets 8 again just before dia_update_objval. Left at 8, the update path would
    // compare 8 with 8 and find no change to pass on.
    std::unique_ptr<Zor_value> backup = copy_of(dia_get_objval(object, objval_node));
    zor_boolean ok = false;
    dia_sub_select_objval_value(objval_node, object, &ok, t.par_node, t.par_node != nullptr, t.par, t.action_mode,
                                t.action, t.owner);
    if (!ok) {
        put_back(object, objval_node, backup.get());
        return false;
    }
    // The check runs while the new value is still live, so that it judges that value. A refusal
    // takes the same way back as a cancelled input.
    if (t.par_node != nullptr && t.par != nullptr && dbm_node_has_attribute(t.par_node, att_par_check)) {
        dia_par_check(t.par, t.action_mode ? dia_action_mode : dia_object_mode, t.action, t.owner,
                      &dbm_check_for_dialog, &ok);
        if (!ok) {
            put_back(object, objval_node, backup.get());
            return false;
        }
    }
    // The new value must be copied before put_back overwrites it.
    std::unique_ptr<Zor_value> fresh = copy_of(object->GET_OBJVAL(objval_node));
    put_back(object, objval_node, backup.get());
    // Only the directly asked value makes this pair of calls itself; on the column routes
    // dia_edit_objvals already makes them around the edit.
    if (parameter_variant)
        dia_show_object_after_change(object, reason());
    dia_uneval_object_graphics(object, true);
    Zor_key key;
    // The same key must go from the access to the update. Under a hold the access hands out the
    // held value and the update does nothing, as the release takes care of it.
    if (Zor_value* target = dia_access_objval(object, objval_node, key)) {
        if (fresh != nullptr)
            target->COPY(fresh.get(), 0);
        dia_update_objval(object, objval_node, key, 0);
    }
    // The post-action follows the applied value but precedes the re-evaluation of the graphics, so
    // that what it changes is drawn as well.
    if (parameter_variant && t.par != nullptr && dbm_node_has_attribute(t.par_node, att_par_post_action)) {
        if (t.action_mode)
            t.par->POST_ACTION(t.action, &dbm_pre_or_post_for_dialog);
        else
            t.par->POST_ACTION(t.owner, &dbm_pre_or_post_for_dialog);
        if (t.post_done != nullptr)
            *t.post_done = true;
    }
    dia_reeval_object_graphics(object, true, true);
    if (parameter_variant)
        dia_show_object_before_change(object, reason());
    return true;
}

void fill_columns(zor_node_rec* type)
{
    if (Zor_column_window* pars = dia_column_window(dia_column_pars))
        pars->set_contents(type, dui_parameter_col_meth.draw_funct, dui_parameter_col_meth.high_funct,
                           dui_parameter_col_meth.decode_funct, dia_event_node("prop_or_par_event"),
                           dui_send_prop_or_par_event, nullptr, dui_create_edi_par_popup, nullptr);
    dia_clear_column(dia_column_values);
}

void warn_not_of_object() { mes_report_error(nullptr, 16, MES_WARNING, "The selected property was not found for the current object", nullptr); }

} // namespace

void dia_edit_objvals(zor_node_rec* type_node, Zor_object* object, zor_boolean* again, zor_node_rec* par_node,
                      Zor_par* par, zor_boolean action_mode, Zor_action* action, Zor_object* owner,
                      zor_boolean* post_done)
{
    // A caller may pass no `again`; the local variable then takes the writes below, which need no
    // further null checks.
    zor_boolean again_local = false;
    if (again == nullptr)
        again = &again_local;
    *again = false;
    if (type_node == nullptr || object == nullptr)
        return;
    Dia_state_guard guard;
    dia_set_object_at_hand(type_node, object);
    dia_add_mask("prop_or_par_event");
    const Through through{par_node, par, action_mode, action, owner, post_done};
    // Made before the first wait, because after one the object may no longer be there to be asked
    // for its basket.
    const Dia_model_watch model(object->get_basket());

    if (dui_object_typ_has_or_inherited_props(type_node)) {
        fill_columns(type_node);
        dia_prepare_property_sequence(object, type_node);
        dia_get_next_event();
        if (model.gone())
            return;
        if (zor_node_rec* item = dia_pending_event_node("prop_or_par_event")) {
            dia_show_object_after_change(object, reason());
            // dia_edit_properties finds its property through the pending event and accepts it
            // itself, so the event must not be accepted before this call. For a value it is
            // accepted here, before the input opens.
            if (dia_is_property_of_type(item, type_node)) {
                dia_edit_properties(object, type_node);
            } else if (is_objval_of(item, type_node)) {
                dia_accept_event();
                if (has_input(item)) {
                    dia_highlight_in_column(dia_column_pars, item);
                    edit_one_objval(object, item, through, false);
                }
            } else {
                dia_accept_event();
                warn_not_of_object();
                *again = true;
            }
            if (model.gone())
                return;
            dia_show_object_before_change(object, reason());
        }
        // Another pick may have come in during the edit. One that belongs to the type stays
        // pending and `again` asks the caller to come back for it; a foreign one is used up with
        // the warning.
        if (!*again && dia_has_event()) {
            if (zor_node_rec* item = dia_pending_event_node("prop_or_par_event")) {
                if (!dia_is_property_of_type(item, type_node) && !is_objval_of(item, type_node)) {
                    dia_accept_event();
                    warn_not_of_object();
                }
                *again = true;
            }
        }
        // Skipped by the returns above when the model is gone, since the object went with it.
        dia_free_property_sequence(object);
        return;
    }
    if (dui_only_one_objval_of_object_typ_has_input_methods(type_node)) {
        *again = true;
        // `again` starts as true to let the loop begin and then holds the outcome of the edit:
        // true after an applied value, false after a cancelled or refused one, which also ends the
        // loop.
        for (zor_node_rec* v = cdl_get_objvals_of_object(type_node); v != nullptr && *again; v = v->right)
            if (has_input(v)) {
                *again = edit_one_objval(object, v, through, true);
                if (model.gone())
                    return;
            }
        return;
    }
    fill_columns(type_node);
    dia_get_next_event();
    if (model.gone())
        return;
    zor_node_rec* item = dia_pending_event_node("prop_or_par_event");
    // A pick that is no value of this type is not accepted and stays pending for the caller.
    if (item != nullptr && is_objval_of(item, type_node)) {
        dia_show_object_after_change(object, reason());
        dia_accept_event();
        if (has_input(item)) {
            dia_highlight_in_column(dia_column_pars, item);
            edit_one_objval(object, item, through, false);
        }
        if (!model.gone())
            dia_show_object_before_change(object, reason());
    }
}
