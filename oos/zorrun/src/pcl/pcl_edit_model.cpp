// Editing the model from scripts: naming, deleting and restoring,
// redefining, removing actions, moving objects to layers, setting object
// values, giving layers and UDOs a type, layer states, and a few
// diagnostic and display calls.

#include "pcl_builtins.h"
#include "pcl_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "file_io/fil_input.h"
#include "file_io/fil_translators.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Turns script calls that edit the model into checked operations on objects, actions and layers.
// Entry points read their argument cells first and, as a rule, leave the model alone when these do
// not fit. Deletions, restorations, layer moves and action removals are handed to the installed
// dialog, which applies its own refusals and journals them. Redefinition and typing work here
// directly: old graphics go before the relations change, and redrawing follows once the new
// creator or type is in place. Object values are read into a temporary object first, so a cell
// that does not read leaves the real object untouched.
void pcl_name_fn(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    // The count is tested inside both initialisers, so args[1] is not touched when it is missing,
    // and a wrong count ends in the same message as a wrong kind.
    Zor_object* object = arg_count == 2 ? pcl_read_object(&args[0]) : nullptr;
    const char* name = arg_count == 2 ? kex_get_string_readonly(&args[1]) : nullptr;
    if (object == nullptr || name == nullptr) {
        pcl_error(64, "name : argument error : object and string expected");
        return;
    }
    Zor_action* creator = object->get_is_created_by();
    // One of four conditions is enough: the object has no creator, it is an effect, its creator is
    // the action pcl_running_uda() returns, or the creator's node does not carry the force-name
    // attribute.
    bool allowed = creator == nullptr || object->is_effect() || creator == pcl_running_uda() ||
                   !dbm_node_has_attribute(creator->get_node(), att_action_force_name_by_action);
    // Copied into a string because set_name may replace the text get_name points to, and the old
    // name is compared again at the end. An object without a name counts as having an empty one.
    const std::string before = object->get_name() != nullptr ? object->get_name() : "";
    if (allowed) {
        // The bind has to come while the object still carries its old name, hence before set_name;
        // an unchanged name needs none.
        if (before != name)
            dbm_protocol_bind_before_rename(object);
        object->set_name(name, true);
    } else {
        pcl_error_arg(196, MES_KEX,
                      "Name function not allowed.\nObject is created by action '%s' which has 'force_name_by_action' attribute.\nOnly by editing the action parameter <name> this object can be changed.",
                      dbm_node_name(creator->get_node()));
    }
    // A name given again unchanged is no statement: the replay of a journal
    // gives again the names that its creation statements already gave.
    if (!allowed || before != name)
        dbm_protocol_name(object, true);
}

namespace {

// Shared body of delete and undo_delete; restore selects the operation and the message numbers. A
// group is worked through element by element without rollback: with three elements of which the
// second is a number, the first and third are handled and the message names position 2.
void delete_or_restore(Kex_symbol_rec* args, int arg_count, bool restore)
{
    if (arg_count != 1) {
        if (restore)
            pcl_error(58, "undo_delete : invalid number of arguments: object or group of objects expected");
        else
            pcl_error(55, "delete : invalid number of arguments: object or group of objects expected");
        return;
    }
    auto apply = [restore](Zor_object* object) {
        if (restore)
            pcl_undo_delete_object(object);
        else
            pcl_delete_object(object);
    };
    // A single object is tried first; only a cell that does not read as an object is examined as a
    // group.
    if (Zor_object* object = pcl_read_object(&args[0])) {
        apply(object);
        return;
    }
    // The cell may refer to another one, so the type is asked of the cell that deref finds.
    const Kex_symbol_rec* group = args[0].deref();
    if (group->type() != symbol_group) {
        if (restore)
            pcl_error(57, "undo_delete : argument error : object or group of objects expected");
        else
            pcl_error(54, "delete : argument error : object or group of objects expected");
        return;
    }
    element_pointer at = nullptr;
    // Counts from 1 and advances for good elements too, so the message gives the element's place
    // in the script's group.
    int position = 1;
    for (bool more = kex_group_get_first(group, &at); more; more = kex_group_next(&at), ++position) {
        if (Zor_object* object = pcl_read_object(at)) {
            apply(object);
        } else if (restore) {
            pcl_error_arg(56, MES_ERROR, "undo_delete : element  %s  of group is not an object", position);
        } else {
            pcl_error_arg(53, MES_ERROR, "delete : element  %s  of group is not an object", position);
        }
    }
}

bool draws() { return pcl_frame().draws(); }

// Takes an action's effects off the display. It has to run before a redefinition, while the action
// still lists them; without an action or a drawing frame there is nothing to erase.
void erase_effects(Zor_action* action)
{
    if (action == nullptr || !draws())
        return;
    for (Zor_object* e : action->get_effects())
        pcl_frame().erase_object_if_drawable(e);
}

// Counterpart of erase_effects for the time after the change. Unlike it, this goes on when the
// frame does not draw and passes that fact to pcl_redraw_object.
void draw_effects(Zor_action* action)
{
    if (action == nullptr)
        return;
    // Walks a copy of the list, so the loop stays valid even if redrawing changes the action's own
    // list of effects.
    for (Zor_object* e : std::vector<Zor_object*>(action->get_effects())) {
        if (e->get_flag(flag_hidden_effect))
            continue;
        pcl_redraw_object(e, !draws());
    }
}

}  // namespace

void pcl_delete_fn(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    delete_or_restore(args, arg_count, false);
}

void pcl_undo_delete(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    delete_or_restore(args, arg_count, true);
}

// Gives an object the construction of another one, or with the exact text "ABSOLUTE" frees it from
// its actions. The graphics are taken down first, the relation is changed, and family and effects
// are drawn from the new state.
void pcl_redefine(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Zor_object* object = arg_count == 2 ? pcl_read_object(&args[0]) : nullptr;
    if (object == nullptr) {
        pcl_error(49, "redefine : invalid argument to redefine");
        return;
    }
    const char* text = kex_get_string_readonly(&args[1]);
    // Only this exact upper-case text is special; any other second argument must read as an
    // object.
    if (text != nullptr && std::strcmp(text, "ABSOLUTE") == 0) {
        dbm_free_object_actions(object, false);
        return;
    }
    Zor_object* other = pcl_read_object(&args[1]);
    Zor_action* creator = object->get_is_created_by();
    // The other object must be a different one of the same type and have a creator. Neither may
    // belong to the family of the other, or the object would come to depend on itself. An object
    // that already has a creator must be its result; effects go through redefine_effect.
    if (other == nullptr || !other->is_of_type(object->get_main_type()) || other == object ||
        object->is_in_family_of(other) || other->is_in_family_of(object) ||
        (creator != nullptr && !object->is_result()) || other->get_is_created_by() == nullptr) {
        pcl_error(48, "redefine : this object cannot be redefined");
        return;
    }
    // Looked up through the other object's creator before redefine runs; afterwards the effects
    // are reached through the redefined object's creator instead.
    erase_effects(other->get_is_created_by());
    pcl_uneval_object_graphics(object, true);
    if (!object->redefine(other, 1))
        return;
    pcl_redraw_family(object, false, false);
    // The creator is asked for again here, since redefine has changed it.
    draw_effects(object->get_is_created_by());
}

// The effect form of redefine. Here two actions need redrawing: the one that made the effect until
// now and the one that takes it over.
void pcl_redefine_effect(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Zor_object* effect = arg_count == 2 ? pcl_read_object(&args[0]) : nullptr;
    if (effect == nullptr) {
        pcl_error(214, "redefine_effect : invalid argument");
        return;
    }
    if (!effect->is_effect()) {
        pcl_error(213, "redefine_effect : this object cannot be redefined");
        return;
    }
    // Kept before any change, because get_is_created_by no longer leads to this action once the
    // effect is redefined or made absolute.
    Zor_action* former = effect->get_is_created_by();
    const char* text = kex_get_string_readonly(&args[1]);
    if (text != nullptr && std::strcmp(text, "ABSOLUTE") == 0) {
        effect->make_effect_absolute();
        draw_effects(former);
        return;
    }
    Zor_object* other = pcl_read_object(&args[1]);
    if (other == nullptr || !other->is_of_type(effect->get_main_type()) || other == effect ||
        effect->is_in_family_of(other) || other->is_in_family_of(effect) || other->get_is_created_by() == nullptr) {
        pcl_error(213, "redefine_effect : this object cannot be redefined");
        return;
    }
    erase_effects(other->get_is_created_by());
    pcl_uneval_object_graphics(effect, true);
    if (!effect->redefine_effect(other))
        return;
    // The former action is brought up to date first, its effects and then its family; after that
    // come the effect's own family and the effects of its new creator.
    draw_effects(former);
    pcl_dialog().redraw_action_family(former);
    pcl_redraw_family(effect, false, false);
    draw_effects(effect->get_is_created_by());
}

namespace {
// Serves both remove calls. Which of the two journal statements is written does not depend on the
// call: the dialog's default decides it by the manipulator attribute of the action's node.
void remove(Kex_symbol_rec* args, int arg_count)
{
    Zor_action* action = nullptr;
    // The count is tested first, so args[0] is read only when exactly one cell was passed.
    if (arg_count != 1 || !kex_read_object(&args[0], &action, &kex_zor_action_type)) {
        pcl_error(63, "remove_manipulator : argument error : action expected");
        return;
    }
    pcl_remove_action_default(action);
}
}  // namespace

void pcl_remove_manipulator(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    remove(args, arg_count);
}

void pcl_remove_action(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    remove(args, arg_count);
}

void pcl_move_object_to_layer(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 2) {
        pcl_error(62, "move_object_to_layer : invalid number of arguments: object and layer/user expected");
        return;
    }
    Zor_object* object = pcl_read_object(&args[0]);
    if (object == nullptr) {
        pcl_error(59, "move_object_to_layer : invalid first argument : object expected");
        return;
    }
    Zor_object* layer = pcl_read_object(&args[1]);
    if (layer == nullptr) {
        pcl_error(60, "move_object_to_layer : invalid second argument : object expected");
        return;
    }
    // The move takes the target's user record as the new basket, so an object without the user
    // flag is turned away here with its own message.
    if (!layer->get_flag(flag_user_type)) {
        pcl_error(61, "move_object_to_layer : invalid second argument : user or layer expected");
        return;
    }
    // Goes through the dialog with journalling on. The default there still refuses deleted
    // objects, locked layers, objects of a UDOT and targets in another model.
    pcl_move_to_layer(object, layer);
}

// ---- object values ---------------------------------------------------------------------------

namespace {

// The objval of the object's node named by the cell: the first one for an
// empty argument or an empty string; none otherwise.
zor_node_rec* objval_node(Zor_object* object, const Kex_symbol_rec* cell, bool* is_text)
{
    *is_text = true;
    if (pcl_is_empty(cell))
        return cdl_get_objvals_of_object(object->get_main_type());
    const char* name = kex_get_string_readonly(cell);
    if (name == nullptr) {
        *is_text = false;
        // An unknown name also gives null, so is_text tells the caller whether the argument was of
        // the wrong kind or merely names no objval.
        return nullptr;
    }
    if (*name == 0)
        return cdl_get_objvals_of_object(object->get_main_type());
    return pcl_find_objval_node(object->get_main_type(), name);
}

// Reads one object value from the cell through a temporary object that
// carries the object's parameters; false when the value does not read.
bool set_object_value(Zor_object* object, zor_node_rec* node, Kex_symbol_rec* cell)
{
    // The value is read into this scratch object, so a failed reading leaves the real one as it
    // was. It is freed on every path once created.
    Zor_object* scratch = dbm_create_temporary_object(dbm_get_active_basket(), object->get_main_type());
    if (scratch == nullptr)
        return false;
    object->traverse_par_sequence([](Zor_par* p, void* d) {
        pcl_copy_set_par_to_property(p, static_cast<Zor_object*>(d));
    }, scratch);
    bool ok = false;
    Zor_value* current = object->GET_OBJVAL(node);
    Zor_value* read = scratch->GET_OBJVAL(node);
    if (current != nullptr && read != nullptr) {
        // The reading starts from the present value, so whatever the reader does not set keeps its
        // current content.
        read->COPY(current, 0);
        if (dbm_read_value_from_symbol(read, cell, &dbm_read_write_for_kex)) {
            Zor_key key;
            // access_objval fills the key along with the target, and update_objval needs that same
            // key after the copy to finish the change.
            if (Zor_value* target = object->access_objval(node, key)) {
                target->COPY(read, 0);
                object->update_objval(node, key, 0);
            }
            ok = true;
        }
    }
    dbm_free_object(scratch, 0);
    return ok;
}

}  // namespace

void pcl_set_objval(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 3) {
        pcl_error(47, "set_objval : invalid number of arguments : object, string, 'objval' expected");
        return;
    }
    Zor_object* object = nullptr;
    if (!kex_read_object(&args[0], &object, &kex_zor_object_type)) {
        pcl_error(46, "set_objval : invalid first argument : object expected");
        return;
    }
    // is_text must be tested before node, because node is null in both error cases.
    bool is_text = false;
    zor_node_rec* node = objval_node(object, &args[1], &is_text);
    if (!is_text) {
        pcl_error(45, "set_objval : invalid second argument : string expected");
        return;
    }
    if (node == nullptr) {
        pcl_error(44, "set_objval : invalid second argument : specified 'objval' does not exist");
        return;
    }
    if (!set_object_value(object, node, &args[2])) {
        pcl_error(43, "set_objval : invalid third argument : object value expected");
        return;
    }
    // An absolute object keeps the new value only through its edit
    // statement; the value of a constructed object comes from its action.
    if (object->get_is_created_by() == nullptr)
        dbm_protocol_edit(object);
}

// Sets a value as set_objval does, but requires a user object as first argument and writes no edit
// statement.
void pcl_set_objval_in_user(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 4) {
        pcl_error(211, "set_objval_in_user : invalid number of arguments : UDO, object, 'string', 'objval' expected");
        return;
    }
    Zor_object* user = pcl_read_object(&args[0]);
    if (user == nullptr || !user->get_flag(flag_user_type)) {
        pcl_error(206, "set_objval_in_user : invalid first argument : UDO expected");
        return;
    }
    Zor_object* object = pcl_read_object(&args[1]);
    if (object == nullptr) {
        pcl_error(207, "set_objval_in_user : invalid second argument : object expected");
        return;
    }
    bool is_text = false;
    zor_node_rec* node = objval_node(object, &args[2], &is_text);
    if (!is_text) {
        pcl_error(210, "set_objval_in_user : invalid third argument : 'string' expected");
        return;
    }
    if (node == nullptr) {
        pcl_error(208, "set_objval_in_user : invalid third argument : specified 'objval' does not exist");
        return;
    }
    if (!set_object_value(object, node, &args[3])) {
        pcl_error(209, "set_objval_in_user : invalid fourth argument : object value expected");
        return;
    }
    // The new value affects what is built on the object, so the evaluation of its whole family is
    // taken down, not just its own.
    object->uneval_family();
}

// ---- giving layers and UDOs a type ---------------------------------------------------------------

namespace {

// Writes the statement of a type change that has already happened. It builds a pseudo interactive
// action, fills its two parameters, runs its post-action and frees it again. With the journal off,
// or without the action's node, nothing is done.
void journal_type_change(const char* action_name, const char* user_parameter, Zor_object* user, zor_node_rec* node)
{
    if (!dbm_protocol_on())
        return;
    zor_node_rec* action_node = dbm_basic_action_node(action_name);
    if (action_node == nullptr)
        return;
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), action_node);
    if (action == nullptr)
        return;
    // The parameters are found by name, not by place, so their order in the action's definition
    // does not matter; others stay unfilled.
    for (zor_node_rec* p = cdl_get_pars_of_action(action_node); p != nullptr; p = p->right) {
        if (p->name != nullptr && std::strcmp(p->name, user_parameter) == 0) {
            action->store_object_par(user, p);
        } else if (p->name != nullptr && std::strcmp(p->name, "is_a") == 0) {
            // The parameter editor takes its content from a script cell, so the node is wrapped in
            // one.
            Kex_symbol_rec cell;
            cell.set_object(&kex_node_type, node);
            pcl_edit_par_by_node(action, nullptr, p, &cell, false);
        }
    }
    // The flag is off only while the post-action runs and is set again before the action is freed.
    action->set_flag(flag_first_exec, false);
    action->POST_ACTION(&dbm_pre_or_post_for_kex);
    action->set_flag(flag_first_exec, true);
    dbm_free_action(action, true, true);
}

// Shared body of layer_is_a and udo_is_a. Cell 0 is the user object, cell 1 the new type, and the
// rest are its object values: with five cells, cells 2 to 4 are values. Arguments that fail the
// tests here end the call without a message.
void give_type(Kex_symbol_rec* args, int arg_count, bool layer)
{
    if (arg_count < 2)
        return;
    Zor_object* user = pcl_read_object(&args[0]);
    zor_node_rec* node = pcl_read_node(&args[1]);
    zor_node_rec* user_node = dbm_basic_object_node("user");
    // The object must be a user type outside the global basket, and the new type a subclass of
    // "user".
    if (user == nullptr || !user->get_flag(flag_user_type) || user->get_basket() == dbm_global_basket() ||
        node == nullptr || user_node == nullptr || !dbm_is_node_x_subclass_of_y(node, user_node))
        return;
    Pcl_basic_interface& basic = pcl_basic();
    if (!basic.connected())
        return;
    // The parent of the active layer is active while the layer changes.
    Zor_basket_rec* previous = nullptr;
    // A flag of its own, because the previous basket may itself be null and still has to be put
    // back.
    bool switched = false;
    if (layer && pcl_contains_active_layer(user) && user->get_basket() != nullptr) {
        previous = dbm_set_active_basket(user->get_basket());
        switched = true;
    }
    // Made after the switch, so that it lies in the basket that is active during the change. It
    // carries the new type's values until set_user_type takes them.
    Zor_object* values = dbm_create_temporary_object(dbm_get_active_basket(), node);
    if (values != nullptr) {
        Kex_symbol_rec* cursor = args + 2;
        // When the values do not fit, neither the type, the graphics nor the journal is touched.
        if (pcl_fill_objvals(node, values, &cursor, args + arg_count, false)) {
            values->close(true, true);
            if (basic.set_user_type(user, node, values)) {
                // The old evaluation goes before the redraw under the new type, and the statement
                // is written only once the type has really changed.
                user->uneval(true);
                pcl_redraw_object(user, false);
                journal_type_change(layer ? "layer_is_a" : "udo_is_a", layer ? "layer_ref" : "udot", user, node);
            }
        }
        // Freeing takes down the relations of its properties with the list.
        dbm_free_object(values, 0);
    }
    if (switched)
        dbm_set_active_basket(previous);
}

}  // namespace

void pcl_layer_is_a(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    give_type(args, arg_count, true);
}

void pcl_udo_is_a(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    give_type(args, arg_count, false);
}

// ---- the layer form of edit -------------------------------------------------------------------

void pcl_edit_layer(Zor_object* layer, Kex_symbol_rec* args, int arg_count)
{
    // Cell 0 is the layer itself, followed by name, state and an optional lock.
    if (arg_count != 3 && arg_count != 4) {
        pcl_error(42, "edit : invalid number of arguments");
        return;
    }
    // A cell that is no string leaves the name alone. An empty string is reported, but state and
    // lock are still handled.
    if (const char* name = kex_get_string_readonly(&args[1])) {
        if (*name != 0)
            layer->set_name(name, true);
        else
            pcl_error(35, "edit_layer : name is an empty string");
    }
    Zor_basket_rec* record = layer->get_user_rec();
    if (const char* state = kex_get_string_readonly(&args[2])) {
        auto show = [&](bool visible, bool selectable) { pcl_frame().set_layer_display_state(layer, visible, selectable); };
        if (std::strcmp(state, "selectable") == 0) {
            show(true, true);
        } else if (std::strcmp(state, "visible") == 0) {
            show(true, false);
        } else if (std::strcmp(state, "active") == 0) {
            // Refused before anything is shown, so a locked layer keeps its display state as well.
            if (record != nullptr && record->locked) {
                pcl_error(36, "edit_layer : a locked layer cannot be set active");
            } else {
                pcl_set_active_layer(record);
                // A layer made active is also shown and made selectable.
                show(true, true);
            }
        } else if (std::strcmp(state, "inactive") == 0) {
            show(false, false);
        } else {
            pcl_error(37, "edit_layer : invalid third argument");
        }
    }
    bool locked = false;
    // A fourth cell that does not read as a boolean is passed over and the lock stays as it was.
    if (arg_count == 4 && record != nullptr && kex_read_boolean(&args[3], &locked)) {
        // The state has been applied by now, so a layer the same call made active counts as active
        // here: "active" together with true ends in message 38.
        if (record == dbm_get_active_basket()) {
            if (locked)
                pcl_error(38, "edit_layer : the active layer cannot be locked");
        } else {
            // The lock is kept in two places, the record that the deletion checks read and the
            // user object behind the basic interface; both must change together.
            record->locked = locked;
            pcl_basic().set_user_locked(layer, locked);
        }
    }
}

// ---- diagnostics and display ---------------------------------------------------------------------

void pcl_analyse_model(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    bool verbose = false;
    // The count test guards the reading of args[0]; without an argument the analysis is the short
    // one.
    if (arg_count > 1 || (arg_count == 1 && !kex_read_boolean(&args[0], &verbose))) {
        pcl_error(231, "analyse model: argument error : no argument expected  or  one boolean argument expected");
        return;
    }
    dbm_print_model_analysis(verbose);
    // While a model file is being read (a script run from inside the read),
    // the table that maps its sessions to this run's.
    if (const session_translator* sessions = fil_get_session_translator())
        fil_print_session_translator(sessions);
    mes_flush();
}

void pcl_analyse_basket(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 0) {
        pcl_error(52, "analyse basket: argument error : no argument expected");
        return;
    }
    // Without an active basket nothing is analysed and no message is given.
    if (Zor_basket_rec* basket = dbm_get_active_basket()) {
        basket->analyse_table_by_nr();
        basket->analyse_table_by_id();
    }
    mes_flush();
}

void pcl_redraw_fn(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 0) {
        pcl_error(51, "redraw : argument error : no argument expected");
        return;
    }
    // The argument count is checked in batch runs too; only the drawing is left out.
    if (!fut_batch)
        pcl_frame().redraw_all();
}

void pcl_flush_fn(Kex_symbol_rec*, Kex_symbol_rec*, int arg_count, Kex_symbol_rec*)
{
    if (arg_count != 0) {
        pcl_error(50, "flush : argument error : no argument expected");
        return;
    }
    if (!fut_batch)
        pcl_frame().flush_all();
}

void pcl_sync_fn(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    // Tested before the arguments, so in a batch run even wrong ones pass without a message.
    if (fut_batch)
        return;
    // A call without an argument switches synchronisation on.
    bool on = true;
    if (arg_count > 1 || (arg_count == 1 && !kex_read_boolean(&args[0], &on))) {
        pcl_runtime_error(nullptr, 201, MES_KEX, "KEX sync(): takes one argument: boolean on/off (optional)");
        return;
    }
    pcl_frame().synchronize(on);
}
