// Calling action and object nodes from scripts: filling an action (result
// properties, then parameters, a second attempt without skippable
// parameters), creating and executing it; absolute objects from their
// object values; effects and programmed elements under their identity;
// setting one parameter by its node.

#include "pcl_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_journal_value_objects.h"
#include "dbm/dbm_record_lanes.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/mes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Reports message 29 once for the first argument left over that is not
// empty; true when there was one.
bool too_many(Kex_symbol_rec* cursor, Kex_symbol_rec* end, zor_node_rec* owner)
{
    // Empty cells left over are tolerated: with an empty cell and then 5 remaining, the loop
    // passes the first and reports at the 5. The cursor is taken by value, so the caller's
    // position does not move.
    for (Kex_symbol_rec* a = cursor; a < end; ++a) {
        if (!pcl_is_empty(a)) {
            pcl_error_arg(29, MES_ERROR, "%s : too many arguments", dbm_node_name(owner));
            return true;
        }
    }
    return false;
}

// The properties of an object as they stand, kept while a fill may change
// them; put back when the fill fails.
class Kept_properties {
public:
    // had_list_ is read in the initialiser, before the body builds a list; read later it would be
    // true in every case, and the destructor would leave a list on an object that came without
    // one.
    explicit Kept_properties(Zor_object* object) : object_(object), had_list_(object->get_master_action() != nullptr)
    {
        object_->build_par_sequence(nullptr, true);
        kept_ = object_->get_master_action();
        // Detaching the first list makes it the property of this class and lets the second build
        // give the object a separate working list. From here a fill changes the working list,
        // while kept_ holds the values to go back to.
        object_->set_master_action(nullptr);
        object_->build_par_sequence(nullptr, true);
    }
    ~Kept_properties()
    {
        // Runs after success as well as after failure: the working list goes first, then the kept
        // chain, which no longer hangs on the object and has to be deleted here.
        object_->free_par_sequence();
        {
            const Dbm_loose_pars_scope loose;
            Zor_par::delete_chain(kept_);
        }
        // An object that kept its property list (a closed one) keeps one:
        // its property relations are taken down through it.
        if (had_list_)
            object_->build_par_sequence(nullptr, false);
    }
    Kept_properties(const Kept_properties&) = delete;
    Kept_properties& operator=(const Kept_properties&) = delete;

    // Writes the kept properties back and starts a fresh working list.
    void restore()
    {
        // Writing back does not use up kept_, so restore can run once for each failed attempt of
        // the same fill. The working list is rebuilt afterwards so that a second attempt starts
        // from the restored values and not from half-filled ones.
        for (Zor_par* p = kept_; p != nullptr; p = p->get_next())
            pcl_copy_set_par_to_property(p, object_);
        object_->free_par_sequence();
        object_->build_par_sequence(nullptr, true);
    }

private:
    Zor_object* object_;
    bool had_list_;
    Zor_par* kept_ = nullptr;
};

// Exchanges the action's parameters for a kept copy (after a failed fill).
void restore_parameters(Zor_action* action, Zor_par* kept)
{
    // The half-filled chain is released and deleted before the kept one is set. From then on the
    // action owns kept, so the caller must not delete it as it does after a successful fill.
    action->release_pars();
    Zor_par::delete_chain(action->get_pars());
    action->set_pars(kept);
    if (!action->first_exec_on())
        action->finish_pars();
}

// One attempt at the whole argument list. A null outcome means success; anything else leaves the
// parameters and the properties as they were before the attempt, so that the caller can simply try
// again. The cursor is not put back here; that is left to the caller.
pcl_outcome fill_action_once(zor_node_rec* action_node, Zor_action* action, zor_node_rec* result_node,
                             Zor_object* result_object, Kept_properties* properties, Kex_symbol_rec** cursor,
                             Kex_symbol_rec* end, bool edit)
{
    pcl_outcome outcome = pcl_outcome_success();
    // Properties and parameters share one cursor. If the properties take two of the arguments a,
    // b, c, the parameters start at c. When a property fails, the parameters are not touched.
    if (properties != nullptr)
        outcome = pcl_fill_properties(result_object, result_node, cursor, end, edit, action);
    if (outcome == nullptr && cdl_get_pars_of_action(action_node) != nullptr) {
        Zor_par* kept = pcl_copy_par_chain(action->get_pars(), action);
        {
            // The inner block ends the top list, which was built on the action, before the chain
            // is either kept or exchanged below.
            Pcl_top_list top(action);
            outcome = pcl_fill_list(cdl_get_pars_of_action(action_node), top.holder.first(), &top.holder, &top,
                                    action, nullptr, cursor, end, true, edit);
        }
        if (outcome == nullptr) {
            {
                // The copy never joined the action's list.
                const Dbm_loose_pars_scope loose;
                pcl_delete_par_chain(kept);
            }
            if (!action->first_exec_on())
                action->finish_pars();
        } else {
            restore_parameters(action, kept);
        }
    }
    if (properties != nullptr && outcome != nullptr)
        properties->restore();
    return outcome;
}

// The place of the node among the action's parameters; -1 for another node
// (a property of the result, or a node inside a sequence).
int parameter_place(zor_node_rec* action_node, const zor_node_rec* node)
{
    // Places count from 0 along the right links: a failure at the second parameter gives 1, one in
    // a result property gives -1 and so ranks behind every parameter.
    int place = 0;
    for (const zor_node_rec* n = cdl_get_pars_of_action(action_node); n != nullptr; n = n->right, ++place)
        if (n == node)
            return place;
    return -1;
}

}  // namespace

// Fills properties and parameters in up to two attempts and reports the failure itself. On success
// the cursor stands behind what was used and the action is ready to be closed or executed; on
// failure the action still exists, and freeing it is the caller's decision.
zor_boolean pcl_fill_action(zor_node_rec* action_node, Zor_action* action, zor_node_rec* result_node,
                            Zor_object* result_object, Kex_symbol_rec** cursor, Kex_symbol_rec* end,
                            zor_boolean edit)
{
    bool saved_skip = pcl_skip_mode();
    Kex_symbol_rec* start = *cursor;
    // Opened before PRE_ACTION and held until the function returns, so both attempts and the post
    // processing after a failure run inside it.
    Pcl_uda_scope uda(action, dbm_node_has_attribute(action_node, att_action_post_action));
    if (dbm_node_has_attribute(action_node, att_action_pre_action))
        action->PRE_ACTION(&dbm_pre_or_post_for_kex);

    std::unique_ptr<Kept_properties> properties;
    if (result_object != nullptr && pcl_node_has_properties(result_node))
        properties = std::make_unique<Kept_properties>(result_object);

    Pcl_pre_action_texts pre_action_texts;
    pcl_outcome outcome = fill_action_once(action_node, action, result_node, result_object, properties.get(),
                                           cursor, end, edit);
    // A failure is an outcome that names a node; a non-null outcome that is no failure is a
    // cancel, and it gets no second attempt. The retry needs the cursor back at the start, since
    // the first attempt may have moved it.
    if (pcl_is_failure(outcome)) {
        const pcl_outcome first = outcome;
        *cursor = start;
        pre_action_texts.again();
        pcl_skip_mode() = true;
        outcome = fill_action_once(action_node, action, result_node, result_object, properties.get(), cursor, end,
                                   edit);
        // The earlier mode is put back, not simply false, so that a fill running inside another
        // one that already skips does not switch the outer one off.
        pcl_skip_mode() = saved_skip;
        // When both attempts fail, the one that came further names the
        // parameter: with every argument in its place a bad second point
        // fails at p2, while the attempt that skips the properties takes
        // the arguments one place early and fails sooner.
        if (pcl_is_failure(outcome) && parameter_place(action_node, first) > parameter_place(action_node, outcome))
            outcome = first;
    }
    bool ok = outcome == nullptr;
    if (!ok) {
        if (pcl_is_failure(outcome)) {
            pcl_report_parameter_failure(action_node, outcome);
        } else {
            pcl_dialog().consume_pending_event("cancel_event");
        }
    } else {
        // A "$" may remain as the last argument after the fill. It is stepped over before the
        // count is checked, as it would otherwise be reported as one argument too many.
        if (*cursor < end && pcl_is_dollar(*cursor))
            ++*cursor;
        if (too_many(*cursor, end, action_node))
            ok = false;
    }
    // After a success this step is not done here; calculate, for instance, runs it itself once the
    // action has been executed.
    if (!ok)
        pcl_action_post_processing(action);
    return ok;
}

zor_boolean pcl_fill_result_and_action(zor_node_rec* action_node, Zor_action* action, Kex_symbol_rec** cursor,
                                       Kex_symbol_rec* end, zor_boolean edit)
{
    // An action without a result passes null for node and object. Then no properties are kept or
    // filled, and the arguments all go to the parameters.
    Zor_object* result = action->select_result();
    return pcl_fill_action(action_node, action, result != nullptr ? result->get_main_type() : nullptr, result,
                           cursor, end, edit);
}

// ---- calling an action node ------------------------------------------------------------------

namespace {

bool has_result_or_drop(Zor_action* action)
{
    return action->select_result() != nullptr || dbm_node_has_attribute(action->get_node(), att_action_drop);
}

// What a call answers for an action: an identifier when it has a result or
// is a drop action, else the action. Taken before a drop action is freed.
struct Call_answer {
    bool identifier = false;
    Zor_object* object = nullptr;
    uint32_t unique_nr = 0;
    std::string protocol_name;
    Zor_action* action = nullptr;

    // Reads everything at once, so the object has to be built while the action is alive, before it
    // is closed or executed. The name is made only while the protocol is on and otherwise stays
    // empty.
    explicit Call_answer(Zor_action* a)
    {
        identifier = has_result_or_drop(a);
        object = a->select_result();
        unique_nr = a->get_unique_nr();
        if (dbm_protocol_on())
            protocol_name = dbm_action_variable(a);
        action = a;
    }
    void put(Kex_symbol_rec* result) const
    {
        // The identifier form uses the copied number, name and result and does not touch the
        // action pointer, which may be stale for a drop action. The other form needs the action
        // itself, and is reached only when it has no result and is no drop action.
        if (identifier)
            pcl_return_new_action_identifier(result, object, unique_nr,
                                             protocol_name.empty() ? nullptr : protocol_name.c_str());
        else
            kex_return_object(result, &kex_zor_action_type, action);
    }
};

void call_effect_action(zor_node_rec* node, Pcl_object_identifier* identifier, Kex_symbol_rec* args, int count,
                        Kex_symbol_rec* result)
{
    Zor_basket_rec* owner = identifier->owner != nullptr ? identifier->owner : dbm_get_active_basket();
    Zor_action* action = dbm_find_effect_action(identifier->action, owner, node, identifier->id);
    if (action == nullptr || action->select_result() == nullptr) {
        pcl_error(193, "Unable to execute effect action");
        return;
    }
    // args[0] is the identifier, so a count of 1 means no new values: the result is handed back
    // without filling or evaluating.
    if (count > 1) {
        Kex_symbol_rec* cursor = args + 1;
        bool ok = pcl_fill_result_and_action(node, action, &cursor, args + count, false) &&
                  action->eval(nullptr, true);
        // The effect is hidden, not freed, when the fill or the evaluation fails, and the script's
        // result cell is left unset.
        if (!ok) {
            action->select_result()->set_flag(flag_hidden_effect, true);
            return;
        }
    }
    kex_return_object(result, &kex_zor_object_type, action->select_result());
}

void call_programmed_action(zor_node_rec* node, Pcl_object_identifier* identifier, Kex_symbol_rec* args, int count,
                            Kex_symbol_rec* result)
{
    Zor_basket_rec* owner = identifier->owner != nullptr ? identifier->owner : dbm_get_active_basket();
    Zor_action* action = dbm_prepare_programmed_action(identifier->action, owner, node, identifier->id);
    if (action == nullptr || action->get_node() != node) {
        pcl_error(32, "Unable to execute programmed action");
        return;
    }
    // Must be read before the action is closed. A fresh action was made by this call and is freed
    // on failure; one found from an earlier call is filled as an edit and survives a failed one.
    bool fresh = action->first_exec_on();
    bool post = dbm_node_has_attribute(node, att_action_post_action);
    if (count > 1) {
        Kex_symbol_rec* cursor = args + 1;
        if (!pcl_fill_result_and_action(node, action, &cursor, args + count, !fresh)) {
            if (fresh)
                dbm_free_action(action, true, true);
            return;
        }
    } else if (fresh && cdl_get_pars_of_action(node) != nullptr) {
        // A fresh action that has parameters cannot be completed from the identifier alone. A
        // fresh one without parameters passes on and is closed below.
        pcl_error(33, "Illegal 'id' type");
        dbm_free_action(action, true, true);
        return;
    }
    // Closing is needed after new arguments or for a fresh action. An existing action called with
    // its identifier alone falls through and is only answered, without being run again.
    if (count > 1 || fresh) {
        Call_answer answer(action);
        if (!pcl_close_user_action(action, post)) {
            if (fresh)
                dbm_free_action(action, true, true);
            return;
        }
        answer.put(result);
        return;
    }
    Call_answer(action).put(result);
}

void calculate(Zor_action* action, const Call_answer& answer, Kex_symbol_rec* result)
{
    zor_boolean ok = true;
    {
        // The block ends this scope, which was given the action, before a failed calculation frees
        // the action below.
        Pcl_uda_scope uda(action, dbm_node_has_attribute(action->get_node(), att_action_post_action));
        action->set_flag(flag_under_evaluation, true);
        Pcl_dialog_interface& dialog = pcl_dialog();
        // The dialog's former action is put back whether or not EXECUTE succeeds, so a calculation
        // started while another action is current leaves that one in place, and the dialog does
        // not keep a pointer to an action that is freed.
        Zor_action* previous = dialog.set_zor_action(action);
        {
            const Dbm_temporary_numbers numbers;
            action->EXECUTE(ok);
        }
        dialog.set_zor_action(previous);
        action->set_flag(flag_under_evaluation, false);
    }
    if (!ok) {
        dbm_free_action(action, true, true);
        return;
    }
    action->set_flag(flag_valid, true);
    pcl_action_post_processing(action);
    answer.put(result);
}

}  // namespace

void pcl_call_action_node(Kex_symbol_rec* node_cell, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result,
                          zor_boolean calculate_mode)
{
    auto* node = static_cast<zor_node_rec*>(node_cell->deref()->get_object_value());
    if (node == nullptr)
        return;
    if (arg_count > 0) {
        // An identifier as first argument addresses an element by its identity and takes a path of
        // its own. Any kind other than the two handled here ends in message 33; it is not tried as
        // an ordinary parameter.
        if (Pcl_object_identifier* identifier = pcl_get_object_identifier(&args[0])) {
            switch (identifier->kind) {
            case pcl_id_effect_action:
                call_effect_action(node, identifier, args, arg_count, result);
                return;
            case pcl_id_programmed_action:
                call_programmed_action(node, identifier, args, arg_count, result);
                return;
            default:
                pcl_error(33, "Illegal 'id' type");
                return;
            }
        }
    }
    // A calculation and its result are gone when it returns: they number
    // nothing that the journal's replay, which has no statement for them,
    // would number otherwise.
    // A call that fails leaves no statement in the journal: what it
    // numbered goes back, so that the replay numbers the model as this run.
    const uint32_t numbered_before = dbm_last_unique_number();
    // Everything the call makes, its result's records and those of its
    // first evaluation, lies in the action's lane.
    const Dbm_record_lane_scope lane(dbm_record_lane_of(node));
    Zor_action* action = nullptr;
    {
        const Dbm_temporary_numbers numbers(calculate_mode);
        action = dbm_prepare_action(dbm_get_active_basket(), node, 0, true, nullptr, false);
    }
    if (action == nullptr)
        return;
    Kex_symbol_rec* cursor = args;
    // Objects made from values for its parameters are journalled as those
    // values in its statement (a calculation has none).
    std::optional<Dbm_value_objects_scope> value_objects;
    if (!calculate_mode)
        value_objects.emplace(action);
    if (!pcl_fill_result_and_action(node, action, &cursor, args + arg_count, false)) {
        // The order matters: the action is freed first, then the scope that was opened on it, and
        // the numbers go back last. With the counter at 120 and two numbers drawn, the next call
        // starts again from 120.
        dbm_free_action(action, true, true);
        value_objects.reset();
        dbm_take_back_unique_numbers(numbered_before);
        return;
    }
    // Taken before the close, because a drop action may no longer exist when the answer is put
    // into the result cell.
    Call_answer answer(action);
    if (calculate_mode) {
        calculate(action, answer, result);
        return;
    }
    if (!pcl_close_user_action(action, dbm_node_has_attribute(node, att_action_post_action))) {
        // Never closed, the action belongs to nobody.
        if (action->first_exec_on()) {
            dbm_free_action(action, true, true);
            value_objects.reset();
            dbm_take_back_unique_numbers(numbered_before);
        }
        // An action that did get closed before the failure is neither freed nor stripped of its
        // numbers; the script just receives no result.
        return;
    }
    answer.put(result);
}

void pcl_run_action_node(Kex_symbol_rec* node_cell, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    pcl_call_action_node(node_cell, args, arg_count, result, false);
}

// ---- object values and absolute objects ---------------------------------------------------------

zor_boolean pcl_read_objval_arg(zor_node_rec* object_node, Kex_symbol_rec* arg, Zor_value* value)
{
    // A "$" hands the choice to the user and needs a running dialog. If the selection returns
    // false, that is passed on without a message from here.
    if (pcl_is_dollar(arg)) {
        Pcl_dialog_interface& dialog = pcl_dialog();
        if (!dialog.gui_ready()) {
            pcl_error(28, "Parameter substitution (\"$\") not possible - dialog manager is not active");
            return false;
        }
        return dialog.select_simple_value(value->get_node(), value, nullptr, false);
    }
    if (dbm_read_value_from_symbol(value, arg, &dbm_read_write_for_kex))
        return true;
    pcl_error_arg(34, MES_ERROR, "Cannot create object  %s", dbm_node_name(object_node));
    return false;
}

zor_boolean pcl_fill_objvals(zor_node_rec* object_node, Zor_object* object, Kex_symbol_rec** cursor,
                             Kex_symbol_rec* end, zor_boolean edit)
{
    // An edit that fails leaves the object as it was: its properties are
    // put back, and no value is stored unless every one was read.
    std::unique_ptr<Kept_properties> kept;
    bool built = false;
    if (pcl_node_has_properties(object_node)) {
        // placeholder
        if (edit) {
            kept = std::make_unique<Kept_properties>(object);
        } else if (object->get_master_action() == nullptr) {
            object->build_par_sequence(nullptr, true);
            built = true;
        }
        pcl_outcome outcome = pcl_fill_properties(object, object_node, cursor, end, edit, nullptr);
        if (outcome != nullptr) {
            pcl_report_parameter_failure(object_node, outcome);
            if (kept)
                kept->restore();
            if (built)
                object->free_par_sequence();
            return false;
        }
    }
    bool ok = true;
    // With no arguments left after the properties, no temporary object is made and the object
    // values stay as they are.
    if (*cursor < end) {
        // The values are read in a temporary object that carries the
        // object's properties, then copied in together.
        Zor_object* scratch = dbm_create_temporary_object(dbm_get_active_basket(), object_node);
        if (scratch != nullptr)
            for (Zor_par* p = object->get_master_action(); p != nullptr; p = p->get_next())
                pcl_copy_set_par_to_property(p, scratch);
        std::vector<zor_node_rec*> read_nodes;
        // Stops at the end of the values or of the arguments, whichever comes first; values
        // without an argument keep their content. A bad argument does not stop the loop, so later
        // ones are read and can be reported too.
        for (zor_node_rec* n = cdl_get_objvals_of_object(object_node); n != nullptr && *cursor < end; n = n->right) {
            Zor_value* current = object->GET_OBJVAL(n);
            Zor_value* read = scratch != nullptr ? scratch->GET_OBJVAL(n) : nullptr;
            // A closing "$" is not consumed, so it serves all the values that remain. For three
            // values and the arguments 1, "$", the first value reads 1, and the second and third
            // both ask the user. The step after the loop then moves past it.
            bool last_dollar = pcl_is_dollar(*cursor) && *cursor + 1 == end;
            if (current == nullptr || read == nullptr) {
                ok = false;
            } else {
                // The reading starts from the object's present value, and goes into the temporary
                // copy so that a failure on a later value cannot leave this one stored.
                read->COPY(current, 0);
                if (pcl_read_objval_arg(object_node, *cursor, read))
                    read_nodes.push_back(n);
                else
                    ok = false;
            }
            if (!last_dollar)
                ++*cursor;
        }
        if (ok) {
            // scratch is not null when this body runs: without it no node is added to read_nodes.
            // Each value is copied between access_objval and update_objval, which share the key.
            for (zor_node_rec* n : read_nodes) {
                Zor_key key;
                if (Zor_value* target = object->access_objval(n, key)) {
                    target->COPY(scratch->GET_OBJVAL(n), 0);
                    object->update_objval(n, key, 0);
                }
            }
        }
        if (scratch != nullptr)
            dbm_free_object(scratch, 0);
        if (*cursor < end && pcl_is_dollar(*cursor))
            ++*cursor;
        too_many(*cursor, end, object_node);
    }
    if (!ok && kept)
        kept->restore();
    // A list built for this call is freed again on both ways out; one that the caller already had
    // is left alone.
    if (built)
        object->free_par_sequence();
    return ok;
}

namespace {

// For an object that was prepared but not closed; its property list is taken down before the
// object itself.
void free_new_object(Zor_object* object)
{
    object->free_par_sequence();
    dbm_free_object(object, 0);
}

Zor_object* programmed_object(zor_node_rec* node, Pcl_object_identifier* identifier)
{
    Zor_basket_rec* owner = identifier->owner != nullptr ? identifier->owner : dbm_get_active_basket();
    return dbm_prepare_programmed_object(identifier->action, owner, node, identifier->id);
}

}  // namespace

void pcl_call_object_node(Kex_symbol_rec* node_cell, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec* result)
{
    auto* node = static_cast<zor_node_rec*>(node_cell->deref()->get_object_value());
    if (node == nullptr)
        return;
    Kex_symbol_rec* end = args + arg_count;
    if (arg_count > 0) {
        if (Pcl_object_identifier* identifier = pcl_get_object_identifier(&args[0])) {
            Kex_symbol_rec* cursor = args + 1;
            if (identifier->kind == pcl_id_effect) {
                Zor_object* effect = dbm_prepare_effect(identifier->action, identifier->owner, node, identifier->id);
                if (effect == nullptr)
                    return;
                // An effect evaluated before is filled as an edit, so its old properties come back
                // on failure; in both cases a failed effect is hidden and not freed.
                if (arg_count > 1 && !pcl_fill_objvals(node, effect, &cursor, end, !effect->first_eval_on())) {
                    effect->set_flag(flag_hidden_effect, true);
                    return;
                }
                kex_return_object(result, &kex_zor_object_type, effect);
                return;
            }
            if (identifier->kind == pcl_id_programmed_object) {
                Zor_object* object = programmed_object(node, identifier);
                if (object == nullptr)
                    return;
                // Decides three things: whether the fill is an edit, whether a failure frees the
                // object, and whether a call with the identifier alone still has to close it. An
                // object that already exists and gets no arguments is returned untouched.
                bool fresh = object->first_eval_on();
                if (arg_count > 1) {
                    if (!pcl_fill_objvals(node, object, &cursor, end, !fresh)) {
                        if (fresh)
                            free_new_object(object);
                        return;
                    }
                    pcl_close_and_draw_object(object, false);
                } else if (fresh) {
                    if (pcl_node_has_properties(node)) {
                        pcl_error(33, "Illegal 'id' type");
                        free_new_object(object);
                        return;
                    }
                    pcl_close_and_draw_object(object, false);
                }
                kex_return_object(result, &kex_zor_object_type, object);
                return;
            }
            pcl_error(33, "Illegal 'id' type");
            return;
        }
    }
    Zor_object* object = dbm_prepare_object(dbm_get_active_basket(), node, 0, nullptr, false, false);
    if (object == nullptr)
        return;
    Kex_symbol_rec* cursor = args;
    if (!pcl_fill_objvals(node, object, &cursor, end, false)) {
        // The object came into being in this call and was not closed, so a failed fill has to free
        // it here.
        free_new_object(object);
        return;
    }
    pcl_close_and_draw_object(object, false);
    kex_return_object(result, &kex_zor_object_type, object);
}

// ---- one parameter by its node ---------------------------------------------------------------------

zor_boolean pcl_edit_par_by_node(Zor_action* action, Zor_object* object, zor_node_rec* par_node, Kex_symbol_rec* arg,
                                 zor_boolean edit)
{
    // The parameter is changed with the basket of its own action or object active, when that
    // belongs to another top model than the active one. The local structs undo this on every
    // return, in reverse order: the list built below is freed first, then the former basket comes
    // back.
    Zor_basket_rec* own = action != nullptr ? action->get_basket() : object != nullptr ? object->get_basket() : nullptr;
    Zor_basket_rec* active = dbm_get_active_basket();
    bool switched = own != nullptr && active != nullptr && !dbm_same_top_model(own, active);
    Zor_basket_rec* saved = switched ? dbm_set_active_basket(own) : nullptr;
    struct Restore {
        bool on;
        Zor_basket_rec* basket;
        ~Restore()
        {
            if (on)
                dbm_set_active_basket(basket);
        }
    } restore{switched, saved};

    bool built = false;
    if (action == nullptr && object != nullptr && object->get_master_action() == nullptr) {
        object->build_par_sequence(nullptr, false);
        built = true;
    }
    struct Free_built {
        bool on;
        Zor_object* object;
        ~Free_built()
        {
            if (on)
                object->free_par_sequence();
        }
    } free_built{built, object};

    Zor_par* par = action != nullptr ? dbm_find_par_of_node(action->get_pars(), par_node)
                                     : object != nullptr ? dbm_find_par_of_node(object->get_master_action(), par_node)
                                                         : nullptr;
    // Also catches a call with neither action nor object. Past this point one of them is set, and
    // the code below relies on it by using object whenever action is null.
    if (par == nullptr) {
        pcl_error(196, "edit : invalid 'prop_node' or 'par_node' for object or action");
        return false;
    }
    bool local = dbm_node_has_attribute(par_node, att_par_local_evaluation);
    if (edit) {
        if (action != nullptr) {
            // Both layer checks come before anything is unevaluated, so a refused edit leaves the
            // model and its graphics as they were.
            if (!pcl_results_are_editable(action)) {
                pcl_error(39, "edit : not allowed in a locked layer");
                return false;
            }
            if (dbm_node_has_attribute(action->get_node(), att_action_pre_action))
                action->PRE_ACTION(&dbm_pre_or_post_for_kex);
            // The graphics of the result are taken back before the action that produced it. For a
            // parameter with local evaluation both calls get false, and the same local flag goes
            // to the re-evaluation at the end.
            if (Zor_object* result = action->select_result())
                pcl_uneval_object_graphics(result, !local);
            action->uneval(!local);
        } else {
            if (object->in_locked_layer()) {
                pcl_error(39, "edit : not allowed in a locked layer");
                return false;
            }
            pcl_uneval_object_graphics(object, !local);
        }
    }
    pcl_outcome outcome = pcl_outcome_success();
    {
        std::unique_ptr<Pcl_top_list> top = action != nullptr ? std::make_unique<Pcl_top_list>(action)
                                                              : std::make_unique<Pcl_top_list>(object);
        // A sequence is not filled by its node here: it takes the argument as it stands.
        if (par_node->typ != appl_sequence_of_par) {
            Pcl_slot slot{par, &top->holder, top.get()};
            outcome = pcl_fill_dispatch(slot, par_node, action, object, arg, action != nullptr, edit, true);
            // The fill works on the slot and may put another parameter in it, so the pointer is
            // read back before it is copied into the object's property.
            par = slot.par;
        }
    }
    if (pcl_is_failure(outcome)) {
        zor_node_rec* owner = action != nullptr ? action->get_node() : object->get_main_type();
        pcl_report_parameter_failure(owner, outcome);
    }
    // For an object the list is just a working copy: without this step the new value would be lost
    // when the list is freed.
    if (outcome == nullptr && action == nullptr)
        pcl_copy_set_par_to_property(par, object);
    if (action != nullptr && !action->first_exec_on())
        action->finish_pars();
    // Only a change that was made is journalled.
    const bool changed = outcome == nullptr;
    // Runs after a failed fill as well, because the graphics were already taken back above and
    // have to be produced again. The changed flag tells the two cases apart.
    if (edit) {
        if (action != nullptr)
            pcl_reevaluate_user_action(action, local, dbm_node_has_attribute(action->get_node(), att_action_post_action),
                                       changed);
        else
            pcl_redraw_family(object, changed, local);
    }
    return changed;
}
