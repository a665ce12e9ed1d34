// Evaluation, closing and invalidation of actions.

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "records/dbm_eval_state.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_par_walk.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

// ---- input evaluation -------------------------------------------------------------

void dbm_eval_par_object(Zor_par* par, void* data)
{
    auto* context = static_cast<Dbm_eval_par_context*>(data);
    if (par->get_content() == nullptr)
        return;
    const zor_node_rec* node = par->get_node();
    if (dbm_node_has_attribute(node, att_par_check))
        par->CHECK_PAR(context->action, &dbm_eval_reason, context->success);
    if (par->is_objectpar() && context->success) {
        Zor_object* object = par->get_object();
        zor_boolean ok;
        if (dbm_node_has_attribute(node, att_par_victim)) {
            // The action sees its victim as it is before the manipulation.
            ok = object->eval_until(context->action, &context->locked, context->stop);
        } else {
            zor_boolean locked = false;
            ok = object->eval_until(nullptr, &locked, context->stop);
            Zor_action* creator = object->get_is_created_by();
            if (locked && creator != nullptr && !creator->evaluated_on())
                context->locked = true;
        }
        context->success = ok;
        if (ok && !context->locked && object->get_flag(flag_user_attrib)) {
            if (const std::vector<Dbm_attrib_entry>* entries = object->attribute_manager()->entries(object)) {
                std::vector<Zor_object*> referenced;
                for (const Dbm_attrib_entry& e : *entries)
                    if (e.referenced != nullptr)
                        referenced.push_back(e.referenced);
                for (Zor_object* r : referenced) {
                    zor_boolean locked = false;
                    if (!r->eval_until(nullptr, &locked, context->stop))
                        context->success = false;
                    Zor_action* creator = r->get_is_created_by();
                    if (locked && creator != nullptr && !creator->evaluated_on())
                        context->locked = true;
                }
            }
        }
    }
    if (!context->success || context->locked)
        dbm_stop_traverse();
}

namespace {
// Set by the evaluation for its call of eval_inputs: the result's
// properties were evaluated by the result itself just before.
bool result_properties_done = false;

// What the last walk of an action's inputs saw: every parameter of the
// tree visited, none an alternative nor a victim, while the graph had that
// serial. While it still has, the walk after the execution (the victims'
// manipulation) would visit the same parameters and find nothing to do.
struct Inputs_seen {
    const Zor_action* action = nullptr;
    uint64_t serial = 0;
};
Inputs_seen no_victims_seen;

// What the last walk of an action's inputs saw of the given bits: every
// parameter of the tree visited and none given, with dbm_given_rises at
// the walk's start, and the graph's serial. While both still stand, the
// raising of the containers' bits and their clearing would each find
// nothing to do; a parameter put into a chain with its bit (a replaced or
// filled parameter) changes the graph, not the count.
struct Given_seen {
    const Zor_action* action = nullptr;
    uint64_t rises = 0;
    uint64_t graph = 0;
};
Given_seen none_given_seen;
bool none_given_since(const Given_seen& seen, const Zor_action* action)
{
    return seen.action == action && seen.rises == dbm_given_rises && seen.graph == dbm_graph_serial;
}
}  // namespace

namespace {
bool all_at_rest(const Zor_object* const* inputs, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!dbm_input_passed(inputs[i]))
            return false;
    return true;
}
}  // namespace

zor_boolean Zor_action::eval_inputs(zor_boolean& locked)
{
    Dbm_eval_par_context context;
    context.action = this;
    context.stop = basket_ != nullptr ? basket_->get_owner() : nullptr;
    const bool properties_done = std::exchange(result_properties_done, false);
    no_victims_seen = {};
    none_given_seen = {};
    if (!dbm_node_has_attribute(get_node(), att_action_void)) {
        if (select_result() == nullptr)
            return false;
        if (!properties_done && !dbm_eval_properties(select_result(), context.stop))
            return false;
    }
    // Inputs resolved for this evaluation: when every one is at rest the walk
    // below would find nothing to do and see no victim.
    if (dbm_resolved_inputs.action == this) {
        const Dbm_resolved_inputs resolved = std::exchange(dbm_resolved_inputs, Dbm_resolved_inputs{});
        if (resolved.serial == dbm_graph_serial && all_at_rest(resolved.inputs, resolved.count)) {
            dbm_cancel_stop_traverse();
            no_victims_seen = {this, dbm_graph_serial};
            locked = false;
            return true;
        }
    }
    // The walk notes the inputs it meets for a kept order being recorded.
    std::vector<Zor_object*>* noted = nullptr;
    if (dbm_input_sink.action == this) {
        noted = dbm_input_sink.inputs;
        dbm_input_sink.action = nullptr;
    }
    // The inputs asked for at once: in a large model each lies in a line of
    // memory of its own, and the walk below would wait for them one by one.
    for (Zor_par* p = pars_; p != nullptr; p = p->get_next())
        __builtin_prefetch(p->get_content());
    // traverse_pars(dbm_eval_par_object, ...) without the call through a
    // pointer for every parameter.
    dbm_cancel_stop_traverse();
    bool victims = false;
    bool checks = false;
    bool given = false;
    const uint64_t rises = dbm_given_rises;
    const uint64_t graph = dbm_graph_serial;
    const bool complete = dbm_each_par<true>(pars_, [&](Zor_par* p) {
        given = given || p->is_given();
        if (p->kind() == typ_alt)
            victims = true;
        // The common inputs answer at once, as dbm_eval_par_object would:
        // an empty parameter, or one without check that is no object
        // parameter or, no victim, holds an object at rest (its evaluation
        // changes nothing and succeeds) without user attributes.
        if (p->get_content() == nullptr)
            return;
        const zor_node_rec* node = p->get_node();
        if (node == nullptr || (node->codeset & att_par_victim) != 0)
            victims = true;
        if (noted != nullptr) {
            checks = checks || (node != nullptr && (node->codeset & att_par_check) != 0);
            if (Zor_object* input = p->get_object())
                noted->push_back(input);
        }
        if (context.success && !context.locked &&
            (node == nullptr || (node->codeset & (att_par_check | att_par_victim)) == 0)) {
            Zor_object* input = p->get_object();
            if (input == nullptr)
                return;
            if (dbm_input_passed(input))
                return;
        }
        dbm_eval_par_object(p, &context);
    });
    dbm_cancel_stop_traverse();
    if (complete && !victims)
        no_victims_seen = {this, dbm_graph_serial};
    if (complete && !given)
        none_given_seen = {this, rises, graph};
    if (noted != nullptr)
        dbm_input_sink.plain = complete && !victims && !checks;
    locked = context.locked;
    return context.success;
}

// ---- evaluation --------------------------------------------------------------------------

namespace {
void report_effect_problem(Zor_action* action, Zor_object* effect, const char* problem)
{
    mes_printf("******************************************************************\n");
    mes_printf("* %s\n", problem);
    mes_printf("*   action: %s   effect: %s\n", dbm_action_type_name(action), dbm_object_name(effect));
    mes_printf("******************************************************************\n");
    dbm_report(0, dbm_class_error,
               "This action was not executed, because of problems with double effects.\nSee also protocol in background.\nPush Continue and save this model with other filename.");
}

// Two consistency checks of an effect: another object under its id in the
// action's basket (not searched again while no id has entered a table since
// the last search found none), and a new effect that lies in another basket.
bool effect_consistent(Zor_action* action, Zor_object* effect, bool ids_checked)
{
    Zor_basket_rec* basket = action->get_basket();
    if (basket != nullptr && effect->get_id() != nullptr && (!ids_checked || effect->first_eval_on())) {
        Zor_object* other = basket->find_other_object_with_id(effect->get_id(), effect);
        if (other != nullptr) {
            report_effect_problem(action, effect, "multiple effect ID");
            return false;
        }
    }
    if (effect->first_eval_on() && effect->get_basket() != basket) {
        report_effect_problem(action, effect, "effect in other layer");
        return false;
    }
    return true;
}

// A copy of an action's effects, a few of them held without an allocation.
class Effects_copy {
public:
    explicit Effects_copy(const std::vector<Zor_object*>& effects) : size_(effects.size())
    {
        if (size_ == 0)
            return;
        if (size_ > few_.size()) {
            many_ = effects;
            data_ = many_.data();
        } else {
            std::copy(effects.begin(), effects.end(), few_.begin());
        }
    }
    Effects_copy(const Effects_copy&) = delete;
    Effects_copy& operator=(const Effects_copy&) = delete;
    bool empty() const { return size_ == 0; }
    Zor_object* const* begin() const { return data_; }
    Zor_object* const* end() const { return data_ + size_; }

private:
    std::array<Zor_object*, 8> few_;  // the first size_ written
    std::vector<Zor_object*> many_;
    std::size_t size_;
    Zor_object* const* data_ = few_.data();
};

bool is_group_object(const Zor_object* object)
{
    zor_node_rec* group = dbm_basic_group_node();
    return group != nullptr && object != nullptr && object->get_main_type() == group;
}
}  // namespace

zor_boolean Zor_action::eval(zor_boolean* locked_out, zor_boolean eval_inputs_flag)
{
    // Taken at once: an evaluation nested in this one is not of the result.
    const Zor_object* done = std::exchange(dbm_properties_done, nullptr);
    const bool properties_done = done != nullptr && done == select_result();
    const bool passed = std::exchange(dbm_inputs_passed, nullptr) == this;
    Dbm_current_action_scope current(this);
    if (evaluated_on() || (dbm_change_batch_is_open() && !first_exec_on())) {
        if (dbm_debug)
            dbm_trace("Action was already evaluated - action of type %s \n", dbm_node_name(get_node()));
        return valid_on();
    }
    Dbm_eval_depth depth;
    if (depth.outermost() && eval_inputs_flag)
        dbm_eval_inputs_first(this);
    if (dbm_debug) {
        mes_printf("Re-executing action of type %s with flags ", dbm_node_name(get_node()));
        print_flags();
        mes_printf("\n");
    }

    zor_boolean success = true;
    zor_boolean locked = false;
    zor_boolean executed = false;
    set_flag(flag_under_evaluation, true);
    Given_seen given;
    if (dbm_node_has_attribute(get_node(), att_action_own_eval)) {
        for (Zor_object* e : get_effects())
            e->set_flag(flag_hidden_effect, true);
        EVALUATE(success);
        executed = true;
    } else {
        Inputs_seen seen;
        if (eval_inputs_flag && passed && properties_done && dbm_input_sink.action != this) {
            // Every input passed by, as the walk from the result found just
            // before (dbm_inputs_passed): the input walk would end complete,
            // with no victim and nothing evaluated.
            dbm_cancel_stop_traverse();
            seen = {this, dbm_graph_serial};
        } else if (eval_inputs_flag) {
            result_properties_done = properties_done;
            success = eval_inputs(locked);
            seen = std::exchange(no_victims_seen, Inputs_seen{});
            given = std::exchange(none_given_seen, Given_seen{});
        }
        if (!locked) {
            for (Zor_object* e : get_effects())
                e->set_flag(flag_hidden_effect, true);
            if (!dbm_loading_model && !none_given_since(given, this))
                Zor_par::raise_given_of_containers(pars_);
            // The display told of the execution is the one told of its end.
            Dbm_display_interface* display =
                !get_flag(flag_temporary) && !dbm_loading_model ? &dbm_display() : nullptr;
            if (display != nullptr)
                display->set_executing_action(this);
            if (select_result() != nullptr && get_node() != nullptr && get_node()->typ == appl_actions_of_application &&
                (get_node()->codeset & att_action_user) != 0)
                dbm_call_eval_hook(select_result(), "pre_eval");
            EXECUTE(success);
            executed = true;
            if (display != nullptr)
                display->set_executing_action(nullptr);
            if (success && !is_group_object(select_result())) {
                if (seen.action == this && seen.serial == dbm_graph_serial)
                    dbm_cancel_stop_traverse();  // as the walk begins
                else
                    enter_manipulation();
            }
        } else {
            dbm_trace("Re-executing action of type %s stopped because of locked parameter!\n",
                      dbm_node_name(get_node()));
        }
    }
    set_flag(flag_under_evaluation, false);

    if (!locked) {
        success = dbm_finish_execution(this, success);
        if (!none_given_since(given, this))
            Zor_par::clear_given_of_list(pars_);
        set_flag(flag_evaluated, true);
    } else {
        // A lock means an input could not be evaluated: nothing ran, and the
        // evaluation is repeated later.
        success = false;
    }
    set_flag(flag_valid, success);
    if (zor_node_rec* post_eval = dbm_basic_post_eval_field())
        handle_node_event(post_eval, &executed);
    if (locked_out != nullptr && locked)
        *locked_out = true;
    return success;
}

zor_boolean dbm_finish_execution(Zor_action* action, zor_boolean success)
{
    if (success) {
        if (dbm_debug)
            dbm_trace("Execute OK for action of type %s!\n", dbm_node_name(action->get_node()));
        // A copy: closing an effect may change the list.
        const Effects_copy effects(action->get_effects());
        uint64_t id_entries = 0;
        bool ids_checked = false;
        if (!effects.empty()) {
            id_entries = dbm_id_table_entries();
            ids_checked = action->effect_ids_checked();
        }
        for (Zor_object* e : effects) {
            if (!success)
                break;
            dbm_close_pending_action(e);
            if (!effect_consistent(action, e, ids_checked)) {
                if (action->select_result() != nullptr)
                    action->select_result()->set_flag(flag_valid, false);
                for (Zor_object* other : action->get_effects())
                    other->set_flag(flag_valid, false);
                success = false;
                break;
            }
            e->close(false, true);
        }
        if (success) {
            // New effects entered the table above: their ids are
            // searched once more at the next evaluation.
            if (!effects.empty())
                action->mark_effect_ids_checked(id_entries);
            if (action->select_result() != nullptr)
                action->select_result()->advance_past(action);
            for (Zor_object* e : action->get_effects())
                if (!e->get_flag(flag_hidden_effect))
                    e->advance_past(action);
            if (action->is_manipulator() && !action->first_exec_on())
                action->traverse_victims([](Zor_action* a, Zor_object* v, void*) { v->advance_past(a); }, nullptr);
        }
    } else {
        if (dbm_debug)
            dbm_trace("Execute NOT OK - action of type %s \n", dbm_node_name(action->get_node()));
        if (action->select_result() != nullptr && !dbm_node_has_attribute(action->get_node(), att_action_void))
            action->select_result()->set_flag(flag_valid, false);
        const Effects_copy effects(action->get_effects());
        for (Zor_object* e : effects) {
            if (!action->first_exec_on() && e->first_eval_on()) {
                e->set_flag(flag_hidden_effect, true);
                dbm_close_pending_action(e);
                e->close(false, true);
            }
            e->set_flag(flag_valid, false);
        }
    }
    return success;
}

// ---- closing ------------------------------------------------------------------------------

zor_boolean Zor_action::close(zor_boolean force_append, zor_boolean eval_inputs_flag)
{
    dbm_trace("---> Close action for action of type %s \n", dbm_node_name(get_node()));
    set_flag(flag_must_be_protocolled, true);
    for (Zor_par* p = pars_; p != nullptr; p = p->get_next()) {
        if (!p->is_set()) {
            dbm_severe("An action cannot be closed unless all parameters are entered!");
            return false;
        }
    }
    bool first = first_exec_on();
    if (first)
        dbm_first_close_add(this);
    zor_boolean locked = false;
    zor_boolean success = eval(&locked, eval_inputs_flag);
    bool ok = success && !locked;
    bool appended = false;
    Zor_object* dropped = nullptr;
    if (ok || force_append) {
        dbm_trace(ok ? "Evaluation successful\n" : "Evaluation NOT successful BUT force_append\n");
        if (first_exec_on()) {
            if (dbm_node_has_attribute(get_node(), att_action_drop)) {
                // The products of a drop action stay as absolute objects.
                if (Zor_object* result = select_result()) {
                    result->close(true, ok);
                    put_result(nullptr);
                    result->set_is_created_by(nullptr);
                    dropped = result;
                }
                std::vector<Zor_object*> effects = get_effects();
                for (Zor_object* e : effects)
                    e->detach_effect(true);
            } else {
                finish_pars();
                if (is_manipulator())
                    traverse_victims([](Zor_action* a, Zor_object* v, void*) { v->advance_past(a); }, nullptr);
                if (select_result() != nullptr && !dbm_node_has_attribute(get_node(), att_action_void))
                    select_result()->close(true, ok);
            }
            if (basket_ == nullptr || dbm_reference_is_dangling(basket_)) {
                mes_printf("INTERNAL ERROR: still dangling in action::close: act=%s\n                - please tell us.\n",
                            dbm_node_name(get_node()));
                basket_ = dbm_get_active_basket();
            }
            if (basket_ != nullptr)
                basket_->append(this);
            dbm_node_set_attribute(get_node(), att_action_edit_not_allowed, true);
            set_flag(flag_first_exec, false);
            appended = true;
        } else if (!get_flag(flag_programmed)) {
            dbm_fatal("Calling Zor_action::close out of CREATE mode with a non-programmed action is not allowed!");
        }
    } else {
        if (dbm_debug) {
            mes_printf("Evaluation NOT successful\n");
            dbm_report(3, dbm_class_warning, "Action  %s  cannot be evaluated, rejected", dbm_node_name(get_node()));
        }
    }
    // The creation statement follows the close that it records.
    if (appended && dbm_protocol_on() && !get_flag(flag_temporary)) {
        protocol_create();
        // The drop statement's variable is its product: bound once, named once.
        if (dropped != nullptr && get_flag(flag_already_protocolled)) {
            dropped->set_flag(flag_already_protocolled, true);
            dbm_protocol_name(dropped, false);
        }
    }
    if (first)
        dbm_first_close_remove(this);
    dbm_trace("<--- Close action for action of type %s \n", dbm_node_name(get_node()));
    return success;
}

// ---- invalidation --------------------------------------------------------------------

namespace {
void uneval_member(Zor_object* object, void*)
{
    object->reset_pending_action();
    if (Zor_action* creator = object->get_is_created_by())
        if (!object->get_flag(flag_no_uneval))
            creator->set_flag(flag_evaluated, false);
}

void uneval_action(Zor_action* action, void*)
{
    action->set_flag(flag_evaluated, false);
}
}  // namespace

void Zor_action::uneval(zor_boolean with_family)
{
    if (!with_family) {
        if (!evaluated_on())
            return;
        if (dbm_debug) {
            mes_printf("Dbm_local_uneval_action for an action of type %s flags", dbm_node_name(get_node()));
            print_flags();
            mes_printf("\n");
        }
        set_flag(flag_evaluated, false);
        set_flag(flag_local_unevaluated, true);
        return;
    }
    set_flag(flag_evaluated, false);
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return;
    set_marker(marker);
    Dbm_family_walk walk;
    walk.marker = marker;
    walk.recursive = true;
    walk.victims = true;
    walk.hidden = true;
    walk.evaluate = false;
    walk.function = uneval_member;
    walk.action_function = uneval_action;
    dbm_cancel_stop_traverse();
    walk.run_from(this);
    dbm_release_marker(marker);
}
