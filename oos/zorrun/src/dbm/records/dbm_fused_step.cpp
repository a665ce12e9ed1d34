// One step of a replayed evaluation order taken as a single evaluation: an
// object whose evaluation is only that of its creator (the common point,
// line or value construction), evaluated with the creator's inputs the
// order resolved.
//
// Zor_object::eval_until and Zor_action::eval, for such an object, test a
// long row of conditions that the links, the schema and the state answer
// the same way at every step of a replay: the object is the result of its
// closed creator, nothing manipulates it, no user type, no effects, no nested model, no change batch, no debug output.
// When each holds, what the two functions do reduces to the sequence below,
// which is theirs in their order: the value kind forgotten, the object
// under evaluation, its properties evaluated where its type has any to
// evaluate, the current action and the nesting depth set, the
// creator under evaluation, the stop request cancelled as its input walk
// does, the given bits raised, the display told of the execution, the
// EXECUTE, the manipulation step (or its stop cancel), the end of the execution
// (effects closed, the result advanced past its creator), the given bits cleared, the creator's and then the
// object's flags, the post-evaluation event (for a creator whose class may
// answer it) and hook. Whatever does not
// hold is left to the general path, before anything is done. What only an
// installed display hears is asked of one word, and the given bits of a
// plain list are not walked while no bit rose since the order's steps left
// them clear. The common case (no mode, no display, the graph the order's,
// a creator that answers no node event) is decided once for as long as
// dbm_step_words_serial holds, and takes a lean way (see fused_step); a
// lean step whose creator's class has a run (dbm/dbm_step_run.h) hands that
// class the steps from there, which it takes in one call (by_class).

#include "records/dbm_eval_state.h"

#include "dbm/dbm_step_run.h"

#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"
#include "traversal/dbm_kept.h"

#include <cstdlib>
#include <vector>

bool dbm_action_answers_events(const Zor_action* action)
{
    const Zor_action_node_spec* spec = dbm_action_spec(action->get_node());
    return spec == nullptr || spec->quiet_class == nullptr || typeid(*action) != *spec->quiet_class;
}

bool dbm_step_can_fuse(const Zor_object* object)
{
    const Zor_action* creator = object->get_is_created_by();
    if (creator == nullptr || creator->select_result() != object || !creator->get_effects().empty() ||
        !object->get_is_manip_by().empty())
        return false;
    if (object->get_flag(flag_user_type))
        return false;
    const zor_node_rec* type = object->get_main_type();
    if (type == nullptr || type == dbm_basic_user_node() || type == dbm_basic_group_node())
        return false;
    const zor_node_rec* node = creator->get_node();
    if (node == nullptr || creator->first_exec_on() ||
        dbm_node_has_attribute(node, att_action_own_eval | att_action_manipulator | att_action_void) ||
        (node->typ == appl_actions_of_application && (node->codeset & att_action_user) != 0))
        return false;
    return true;
}

namespace {

// What a run knows of every step alike: the count of given bits' rises at
// which every plain step's parameters stood clear (dbm_no_clear_pars when
// none is known), and whether the kept check mode runs. And what the last
// step found of its object's basket, kept while dbm_nesting_serial holds
// the value it had then: whether the basket's objects lie in an owned
// nested model (which the basket alone answers), and whether it is a
// layer of a held model, whose objects' inputs are each asked.
// The kept check mode is the run's type, so that a run without it asks
// nothing of it.
template <bool Checked>
struct Fused_run_state {
    static constexpr bool checked = Checked;
    uint64_t pars_clear_at;
    uint32_t basket_slot = UINT32_MAX;  // none yet (slots are below it)
    uint64_t basket_at = 0;
    bool nested = false;
    bool held_layer = false;
    // The basket's note model (Zor_basket_rec::display_note_model), which
    // the same serial keeps.
    Zor_basket_rec* note_model = nullptr;
    // The words serial (dbm_step_words_serial) at which the lean way was
    // found open, 0 while it is not (the serial starts at 1 and only rises).
    uint64_t lean_at = 0;
};

// The depth of a run's steps and the action running around them, taken
// once a run: each step is evaluated within the depth of an object's and
// its creator's evaluation (two levels; only whether the depth is 0 is ever
// asked), its creator the running action for its execution and the run's
// own action again after it. Every step leaves the running action as it
// found it, so that the action read at the run's start is the one each
// step restores. The object's property walk and end are within its own
// depth alone, one level below (see begin_object, end_object_within).
class Run_frame {
public:
    Run_frame() : outer_(dbm_running_action) { dbm_eval_nesting += 2; }
    ~Run_frame()
    {
        dbm_eval_nesting -= 2;
        dbm_running_action = outer_;
    }
    Run_frame(const Run_frame&) = delete;
    Run_frame& operator=(const Run_frame&) = delete;
    Zor_action* outer() const { return outer_; }

private:
    Zor_action* outer_;
};

// What a lean step compares after its EXECUTE, carried from one step to
// the next instead of read before each: the object evaluation flips as the
// step found them, and the sum of both flips and the words serial. Each of
// the three only rises, so the sum unchanged after the EXECUTE tells that
// none of them moved. A held lean step raises each flip by one (its
// creator's evaluated flag and its object's, both clear before it), the
// serial by none; every other step, and a lean one that did not hold,
// has the counts read again (counts_now).
struct Step_counts {
    uint64_t object_flips;
    uint64_t sum;
};
[[gnu::always_inline]] inline Step_counts counts_now()
{
    return {dbm_object_eval_flips, dbm_object_eval_flips + dbm_action_eval_flips + dbm_step_words_serial};
}
[[gnu::always_inline]] inline bool counts_held(const Step_counts& counts)
{
    return dbm_object_eval_flips + dbm_action_eval_flips + dbm_step_words_serial == counts.sum;
}

// The run's answers for the object's basket, found again when the basket
// (by its slot) or the nesting serial changed (out of the loop's frame).
[[gnu::noinline]] void find_basket(const Zor_object* object, auto& run)
{
    Zor_basket_rec* basket = object->get_basket();
    run.basket_slot = object->basket_slot();
    run.basket_at = dbm_nesting_serial;
    run.nested = dbm_in_owned_nested_model(object);
    run.held_layer = dbm_basket_is_held_layer(basket);
    run.note_model = basket != nullptr ? basket->display_note_model() : nullptr;
}
[[gnu::always_inline]] inline void know_basket(const Zor_object* object, auto& run)
{
    if (object->basket_slot() != run.basket_slot || dbm_nesting_serial != run.basket_at) [[unlikely]]
        find_basket(object, run);
}

// Whether the lean way is open: no mode, no display watching, and the
// graph still the order's. Asked again only when the words serial moved;
// the basket's answers are then found again unless the nesting serial
// stayed, so that the lean way may compare the basket's slot alone, and
// the counts a lean step carries are read again.
[[gnu::always_inline]] inline bool lean_open(uint64_t serial, auto& run, auto& counts)
{
    if (run.lean_at == dbm_step_words_serial) [[likely]]
        return true;
    if (dbm_mode_word != 0 || (dbm_step_watchers & dbm_watch_display) != 0 || serial != dbm_graph_serial)
        return false;
    run.lean_at = dbm_step_words_serial;
    if (run.basket_at != dbm_nesting_serial)
        run.basket_slot = UINT32_MAX;
    counts = counts_now();
    return true;
}

// The given bits of a creator's parameters cleared after its execution
// when none of them is a sequence or a star: a pass over the chain that
// enters none (Zor_par::clear_given_of_list for the others).
void clear_given_of_plain_list(Zor_par* first)
{
    for (Zor_par* p = first; p != nullptr; p = p->get_next())
        if (p->is_given())
            p->set_given(false);
}

// The given bits of a plain list left as its execution found them: none
// rose anywhere since `pars_clear_at`, when every plain step's parameters
// stood clear (the kept check mode walks them to be sure).
void check_plain_list_clear(const Zor_par* first)
{
    for (const Zor_par* p = first; p != nullptr; p = p->get_next())
        if (p->is_given()) {
            mes_error_printf("dbm: a replayed step's parameter is given though no given bit rose\n");
            std::abort();
        }
}

// Whether the creator's input walk would pass every input by, the run's
// basket being the object's (know_basket, find_basket). An input in the
// object's own basket lies in the same model as the object, found in no
// owned nested model above, unless the basket is a layer (whose objects
// answer one by one). Not in the dummy creation mode (tested before),
// every input has its basket. The objects listed for the properties
// (dbm_list_property_objects) stand among them, asked as strictly as the
// inputs: one with user attributes, which the property walk would pass,
// sends its step the general way.
//
// The inputs of another basket, and all of a layer's, are asked out of the
// loop's frame: its own loop then calls nothing and keeps its words in
// registers.
[[gnu::noinline, gnu::cold]] bool inputs_pass_asked(const Zor_object* const* p, const Zor_object* const* end,
                                                    uint32_t slot, bool held_layer)
{
    for (; p != end; ++p) {
        const Zor_object* input = *p;
        if (!dbm_input_state_passed(input) ||
            ((held_layer || input->basket_slot() != slot) && dbm_in_owned_nested_model(input)))
            return false;
    }
    return true;
}
[[gnu::always_inline]] inline bool inputs_pass(const Zor_object* const* inputs, const Zor_object* const* end,
                                               const auto& run)
{
    if (run.held_layer) [[unlikely]]
        return inputs_pass_asked(inputs, end, 0, true);
    // The run's basket is the object's (know_basket, find_basket).
    const uint32_t slot = run.basket_slot;
    for (const Zor_object* const* p = inputs; p != end; ++p) {
        const Zor_object* input = *p;
        if (!dbm_input_state_passed(input))
            return false;
        if (input->basket_slot() != slot) [[unlikely]]
            return inputs_pass_asked(p, end, slot, false);
    }
    return true;
}

// The given bits cleared after the execution (see Fused_run_state).
[[gnu::always_inline]] inline void clear_given(Zor_par* pars, const Dbm_fused_facts& step, const auto& run)
{
    if (step.containers)
        Zor_par::clear_given_of_list(pars);
    else if (dbm_given_rises != run.pars_clear_at)
        clear_given_of_plain_list(pars);
    else if (run.checked)
        check_plain_list_clear(pars);
}

// The displays told of a lean step's execution when its object's own
// property walk installed one (see begin_object): told of the execution at
// the walk's end and of its end right after the EXECUTE, as the whole step
// tells a display installed before its EXECUTE (which tells it once the
// creator's scopes are open: no model code runs in between). One entry a
// step that told one, the innermost last, each found again by its creator:
// a step nested in an EXECUTE may tell another before the outer one ends
// (kept out of the step's frame, which the lean way keeps small).
struct Lean_told {
    const Zor_action* creator;
    Dbm_display_interface* display;
};
std::vector<Lean_told> lean_told;

// The property walks the steps ran, their listed objects not answering (tests).
uint64_t property_walks = 0;

[[gnu::noinline, gnu::cold]] void tell_lean_execution(Zor_action* creator)
{
    if ((dbm_step_watchers & dbm_watch_display) == 0 || creator->get_flag(flag_temporary))
        return;
    lean_told.push_back({creator, &dbm_display()});
    lean_told.back().display->set_executing_action(creator);
}

// Asked only while an entry is kept (the caller tests that).
[[gnu::noinline, gnu::cold]] void tell_lean_executed(const Zor_action* creator)
{
    if (lean_told.back().creator != creator)
        return;
    Dbm_display_interface* told = lean_told.back().display;
    lean_told.pop_back();
    told->set_executing_action(nullptr);
}

// Whether the step's property walk is answered by the objects listed for
// it, which its inputs' test found at rest (the kept check mode makes sure
// they are still those the walk meets: the listed end the inputs at `end`).
[[gnu::always_inline]] inline bool properties_listed(Zor_object* object, const Dbm_fused_facts& step,
                                                     const Zor_object* const* end, const auto& run)
{
    if (run.checked && step.properties_listed)
        dbm_check_listed_properties(object, end - step.listed, step.listed);
    return step.properties_listed;
}

// The object's evaluation up to its creator's: false, the step not clean,
// when its properties fail, which leave the object as its evaluation does
// (not evaluated); no walk where the objects listed for them answer
// it. The walk runs within the object's own depth. On the
// lean way a property walk that asked the model's code and moved the words
// serial may have installed a display: it is told of the execution to
// come, and the serial, moved, ends the step as the whole step ends it (see
// fused_step). No model code runs between the walk and the EXECUTE.
template <bool Lean>
[[gnu::always_inline]] inline bool begin_object(Zor_object* object, Zor_action* creator, const Dbm_fused_facts& step,
                                                const Zor_object* const* end, const auto& run, bool& clean)
{
    object->forget_value_kind();
    object->set_flag(flag_obj_under_eval, true);
    if (!step.properties || properties_listed(object, step, end, run)) [[likely]]
        return true;
    ++property_walks;
    --dbm_eval_nesting;
    const bool walked = Lean ? dbm_eval_properties_lean(object) : dbm_eval_properties(object, nullptr);
    ++dbm_eval_nesting;
    if (!walked) [[unlikely]] {
        if (Lean && dbm_properties_moved_words) {
            tell_lean_execution(creator);
            return true;
        }
        object->set_flag(flag_obj_under_eval, false);
        clean = false;
        return false;
    }
    return true;
}

// The creator's evaluation up to its EXECUTE, within its scopes (the
// current action, its depth); its inputs are all at rest, so its input
// walk would only have cancelled the stop request and seen no victim.
// Answers its parameters.
[[gnu::always_inline]] inline Zor_par* begin_execution(Zor_action* creator, const Dbm_fused_facts& step)
{
    creator->set_flag(flag_under_evaluation, true);
    dbm_cancel_stop_traverse();
    Zor_par* pars = creator->get_pars();
    if (step.containers)
        Zor_par::raise_given_of_containers(pars);
    return pars;
}

// The end of the creator's execution, within its scopes, whatever the
// EXECUTE changed: the stop cancelled (or the manipulation entered), the
// effects closed or the result advanced, the given bits cleared, the
// creator's flags and its post-evaluation event.
[[gnu::always_inline]] inline void end_execution(Zor_object* object, Zor_action* creator, Zor_par* pars,
                                                 const Dbm_fused_facts& step, uint64_t serial,
                                                 const auto& run, zor_boolean& success)
{
    if (success) {
        if (serial == dbm_graph_serial)
            dbm_cancel_stop_traverse();
        else
            creator->enter_manipulation();
    }
    creator->set_flag(flag_under_evaluation, false);
    // An EXECUTE may have made effects: they are closed as always.
    // Without any, the end of the execution is the result's: advanced
    // past its creator, or made invalid.
    Zor_object* result = creator->select_result();
    if (!creator->get_effects().empty())
        success = dbm_finish_execution(creator, success);
    else if (success && result == object && !object->is_manipulated())
        object->set_next_pending(nullptr);  // advance_past for a result nothing manipulates
    else if (success)
        result->advance_past(creator);
    else
        result->set_flag(flag_valid, false);
    clear_given(pars, step, run);
    creator->set_flag(flag_evaluated, true);
    creator->set_flag(flag_valid, success);
    // A class that answers no node event is not told.
    if (step.post_eval())
        if (zor_node_rec* post_eval = dbm_basic_post_eval_field()) {
            zor_boolean executed = true;
            creator->handle_node_event(post_eval, &executed);
        }
}

// Whether the step was clean: the graph the order's, both evaluated, and
// no evaluation flip but the step's own two.
[[gnu::always_inline]] inline bool step_clean(const Zor_object* object, const Zor_action* creator, uint64_t serial,
                                              uint64_t object_flips, uint64_t action_flips)
{
    return serial == dbm_graph_serial && object->evaluated_on() && creator->evaluated_on() &&
           dbm_object_eval_flips - object_flips == 1 && dbm_action_eval_flips - action_flips == 1;
}

// The object's evaluation after its creator's, whatever the step changed,
// and whether the step was clean.
[[gnu::always_inline]] inline bool end_object(Zor_object* object, Zor_action* creator, uint64_t serial,
                                              uint64_t object_flips, uint64_t action_flips, zor_boolean success)
{
    // Its display note held in the model: the display's hook and every
    // reader of the model's counts take it before they answer.
    object->finish_evaluation(success);
    // The display installed now, as the general path's hook asks for it:
    // the EXECUTE or the event may have installed or removed one.
    if ((dbm_step_watchers & dbm_watch_display) != 0)
        dbm_call_eval_hook(object, "post_eval");
    return step_clean(object, creator, serial, object_flips, action_flips);
}

// What the lean way takes for granted while the words serial holds, asked
// in the kept check mode after each of its EXECUTEs: the graph is the
// order's, so the creator has no effects (a new one moves the graph), its
// result is the object and nothing manipulates the object; no display
// listens, no mode is set.
void check_lean_facts(const Zor_object* object, const Zor_action* creator, const Zor_basket_rec* note_model)
{
    Zor_basket_rec* basket = object->get_basket();
    if (dbm_mode_word != 0 || !creator->get_effects().empty() || creator->select_result() != object ||
        object->is_manipulated() || dbm_display_installed() || object->evaluated_on() ||
        note_model != (basket != nullptr ? basket->display_note_model() : nullptr)) {
        mes_error_printf("dbm: a lean step's execution left what the words serial should have told\n");
        std::abort();
    }
}

// end_object for a step within the run's frame: within the object's own
// depth alone, as its evaluation ends.
[[gnu::always_inline]] inline bool end_object_within(Zor_object* object, Zor_action* creator, uint64_t serial,
                                                     uint64_t object_flips, uint64_t action_flips,
                                                     zor_boolean success)
{
    --dbm_eval_nesting;
    const bool clean = end_object(object, creator, serial, object_flips, action_flips, success);
    ++dbm_eval_nesting;
    return clean;
}

// What a lean step's end reads of it when its EXECUTE moved something:
// gathered where that end is called, so that the call passes its
// arguments in registers (arguments on the stack have the loop address
// its values through a frame pointer).
struct Lean_moved {
    Zor_object* object;
    Zor_action* creator;
    Zor_par* pars;
    const Dbm_fused_facts* step;
    Step_counts counts;
    zor_boolean success;
};

// The last steps of a held lean step's end, the execution's answer known
// in each of its two ways (the result valid as it answered).
[[gnu::always_inline]] inline void end_held_lean(Zor_object* object, Zor_par* pars, const Dbm_fused_facts& step,
                                                 const auto& run, const Run_frame& frame, zor_boolean valid)
{
    clear_given(pars, step, run);
    dbm_running_action = frame.outer();
    object->finish_evaluation<true>(valid, run.note_model);
}

// The end of a lean step whose EXECUTE moved the words serial or a flip,
// as the whole step ends it (out of the loop's frame); answers whether the
// step was clean.
[[gnu::noinline, gnu::cold]] bool end_moved_lean(const Lean_moved& moved, uint64_t serial, const auto& run,
                                                 const Run_frame& frame)
{
    Zor_object* object = moved.object;
    Zor_action* creator = moved.creator;
    zor_boolean success = moved.success;
    // The serial was lean_at at the step's start (lean_open).
    const uint64_t object_flips = moved.counts.object_flips,
                   action_flips = moved.counts.sum - moved.counts.object_flips - run.lean_at;
    if (!lean_told.empty())
        tell_lean_executed(creator);
    end_execution(object, creator, moved.pars, *moved.step, serial, run, success);
    dbm_running_action = frame.outer();
    return end_object_within(object, creator, serial, object_flips, action_flips, success);
}

// One step within the run's frame, its record `s`: false, having done
// nothing, when the state asks for the general path; otherwise `clean` as
// the replay's check of a step sets it.
//
// The lean way (Lean) is taken while lean_open holds and the creator's class
// answers no node event: while the words serial holds, no mode is set, no
// display listens and the graph is the order's, so the step asks the
// object's and creator's state, the basket's slot and the inputs, and after
// the EXECUTE, unless the serial or an evaluation flip moved (the counts
// carried from the step before, see Step_counts), does only what that case
// leaves to do (the stop cancelled, the given bits, the flags, the result
// advanced and its display note in the model found for the basket); the
// step is clean then, and the counts are the next step's. When either
// moved, the step ends as the whole way ends it.
template <bool Lean>
[[gnu::always_inline]] inline bool fused_step(const Dbm_replay_step& s, uint64_t serial, auto& run,
                                              const Run_frame& frame, Step_counts& counts, bool& clean)
{
    Zor_object* object = s.object;
    const Dbm_fused_facts& step = s.facts;
    Zor_action* creator = object->get_is_created_by();
    // What the state must answer for the two evaluations to take the path
    // below; anything else takes the general one.
    if constexpr (Lean) {
        if (!dbm_step_states_fuse(object, creator))
            return false;
        if (object->basket_slot() != run.basket_slot) [[unlikely]]
            find_basket(object, run);
    } else {
        // The four modes (debug, dummy creation, loading, change batch) in
        // one word, read at every step: an EXECUTE may set one for the steps
        // after it.
        if (dbm_mode_word != 0 || serial != dbm_graph_serial || !dbm_step_states_fuse(object, creator))
            return false;
        know_basket(object, run);
    }
    // A step kept as fused has its inputs resolved: its own entry is plain.
    if (run.nested || !inputs_pass(s.inputs, s.inputs_end, run))
        return false;
    // The end of the inputs, which the objects listed for the properties
    // close (asked in the kept check mode alone).
    const Zor_object* const* inputs_end = s.inputs_end;

    if constexpr (Lean) {
        if (run.checked && (counts.object_flips != dbm_object_eval_flips || counts.sum != counts_now().sum)) {
            mes_error_printf("dbm: a lean step's carried counts are not those it finds\n");
            std::abort();
        }
        if (!begin_object<true>(object, creator, step, inputs_end, run, clean))
            return true;
        zor_boolean success = true;
        dbm_running_action = creator;
        Zor_par* pars = begin_execution(creator, step);
        dbm_lean_offer = {creator, &s};
        creator->EXECUTE(success);
        dbm_lean_offer.creator = nullptr;
        if (!counts_held(counts)) [[unlikely]] {
            clean = end_moved_lean({object, creator, pars, &step, counts, success}, serial, run, frame);
            counts = counts_now();
            return true;
        }
        if (run.checked)
            check_lean_facts(object, creator, run.note_model);
        // end_execution's steps for what the serial and the flips left (no
        // effects, the result the object, nothing manipulating it): the
        // creator no longer under evaluation before its result changes, then
        // evaluated and valid as the execution answered (for a success in
        // one write: its evaluated flag, clear at the step's start, did not
        // flip); the stop's cancel and the result's advance (in
        // finish_evaluation), stores nothing reads in between.
        if (run.checked && creator->evaluated_on()) {
            mes_error_printf("dbm: a lean step's creator is evaluated though no flip moved\n");
            std::abort();
        }
        if (success) [[likely]] {
            creator->end_unevaluated_execution();
            dbm_cancel_stop_traverse();
            end_held_lean(object, pars, step, run, frame, true);
        } else {
            creator->set_flag(flag_under_evaluation, false);
            creator->set_flag(flag_evaluated, true);
            creator->set_flag(flag_valid, false);
            object->set_flag(flag_valid, false);
            end_held_lean(object, pars, step, run, frame, false);
        }
        if (run.checked && !step_clean(object, creator, serial, counts.object_flips,
                                       counts.sum - counts.object_flips - run.lean_at)) {
            mes_error_printf("dbm: a lean step is not clean by the check of a step\n");
            std::abort();
        }
        counts.object_flips += 1;
        counts.sum += 2;
        clean = true;
        return true;
    } else {
        const uint64_t object_flips = dbm_object_eval_flips, action_flips = dbm_action_eval_flips;
        if (!begin_object<false>(object, creator, step, inputs_end, run, clean))
            return true;
        zor_boolean success = true;
        {
            Dbm_current_action_scope current(creator);
            Zor_par* pars = begin_execution(creator, step);
            // The display told of the execution is the one told of its end.
            Dbm_display_interface* told =
                (dbm_step_watchers & dbm_watch_display) != 0 && !creator->get_flag(flag_temporary) ? &dbm_display()
                                                                                                   : nullptr;
            if (told != nullptr)
                told->set_executing_action(creator);
            creator->EXECUTE(success);
            if (told != nullptr)
                told->set_executing_action(nullptr);
            end_execution(object, creator, pars, step, serial, run, success);
        }
        clean = end_object_within(object, creator, serial, object_flips, action_flips, success);
        counts = counts_now();
        return true;
    }
}

// The kept check mode's checks before a step: the watch word tells the
// display installed, the basket's kept answers (when `basket_known`) its
// object's model, the kept event fact the creator's class.
void check_step_facts(const Zor_object* object, const Dbm_fused_facts& step, bool basket_known, bool nested,
                      bool held_layer)
{
    if (((dbm_step_watchers & dbm_watch_display) != 0) != dbm_display_installed()) {
        mes_error_printf("dbm: the step's watch word does not tell the display installed\n");
        std::abort();
    }
    if (basket_known && (nested != dbm_in_owned_nested_model(object) ||
                         held_layer != dbm_basket_is_held_layer(object->get_basket()))) {
        mes_error_printf("dbm: the step's kept nesting answer does not tell its object's model\n");
        std::abort();
    }
    if (step.type != nullptr && object->get_is_created_by() != nullptr &&
        step.post_eval() != dbm_action_answers_events(object->get_is_created_by())) {
        mes_error_printf("dbm: the step's kept event fact does not tell its creator's class\n");
        std::abort();
    }
    // A run's slot names the run of its creator's class as its spec has it.
    const Zor_action_node_spec* spec =
        object->get_is_created_by() != nullptr ? dbm_action_spec(object->get_is_created_by()->get_node()) : nullptr;
    if (step.lean != dbm_step_lean && !step.post_eval() &&
        (step.properties || step.containers || dbm_step_runs[step.lean] == nullptr || spec == nullptr ||
         dbm_step_runs[step.lean] != spec->step_run)) {
        mes_error_printf("dbm: a step kept for its class's run is not a plain lean step\n");
        std::abort();
    }
}

uint64_t step_run_steps = 0;

// The run of the class of the step i's creator (a lean step), from i on;
// `unclean` when the last step it took was not clean. Not inline: the loop
// below stays as lean for the steps of every other class. The class's run
// takes its steps' depth itself, from the depth around the run's frame.
// The order comes in the class's record, made where the call is with the
// order alone and completed here: passed in registers, the call's
// arguments leave the loop's frame alone (arguments on the stack have the
// loop address its values through a frame pointer).
template <class Run>
[[gnu::noinline]] std::size_t by_class(Dbm_step_run& by_class, std::size_t i, Run& run, bool& unclean)
{
    if (by_class.steps[i].object->basket_slot() != run.basket_slot)
        find_basket(by_class.steps[i].object, run);
    if (run.nested || run.held_layer)
        return i;
    by_class.lean_at = run.lean_at;
    by_class.basket_slot = run.basket_slot;
    by_class.note_model = run.note_model;
    by_class.pars_clear_at = run.pars_clear_at;
    by_class.checked = Run::checked;
    by_class.slots = dbm_kept_step_slots(by_class.count);
    dbm_eval_nesting -= 2;
    const std::size_t to = dbm_step_runs[by_class.steps[i].facts.lean](by_class, i);
    dbm_eval_nesting += 2;
    unclean = by_class.last_unclean;
    return to;
}

// What only the steps out of the loop's lean way read: the order, and the
// step a class's run stopped at, of that class (taken as a lean step, the
// run not asked again for it). Kept in the loop's frame, not in its
// registers.
struct Order_words {
    const Dbm_replay_order* order;
    std::size_t handed_back;
};

// What a step taken outside the loop's lean way left the loop: go on at
// `next`, or end the run there (`ran` as the run answers).
struct Step_next {
    std::size_t next;
    bool ends;
    bool ran;
};

// A step the loop's lean way does not take (out of the loop's frame): the
// lean step of a class's run, that run from the step i where it is asked,
// or the whole step. The counts carried are at every step's start those
// counts_now reads (the kept check mode makes sure at each lean step).
template <class Run>
[[gnu::noinline]] Step_next other_step(Order_words& words, const Dbm_replay_step& s, Run& run,
                                       const Run_frame& frame)
{
    const Dbm_replay_order& order = *words.order;
    std::size_t& handed_back = words.handed_back;
    const std::size_t i = std::size_t(&s - order.steps);
    const Dbm_fused_facts& step = s.facts;
    Step_counts counts = counts_now();
    bool clean = false;
    bool taken;
    if (step.lean != dbm_step_answers && lean_open(order.serial, run, counts)) {
        if (i != handed_back) {
            bool unclean = false;
            // The lean way's words are by_class's to fill.
            Dbm_step_run by{order.steps, order.count, order.serial, 0, 0, nullptr, 0, false};
            const std::size_t to = by_class(by, i, run, unclean);
            if (unclean)
                return {to - 1, true, true};
            if (to != i) {
                if (to < order.count && order.steps[to].facts.lean == step.lean)
                    handed_back = to;
                return {to, false, false};
            }
        }
        taken = fused_step<true>(s, order.serial, run, frame, counts, clean);
    } else {
        taken = fused_step<false>(s, order.serial, run, frame, counts, clean);
    }
    if (!taken)
        return {i, true, false};
    if (!clean)
        return {i, true, true};
    return {i + 1, false, false};
}

// The steps of a run, flattened, with the lean step inline in the loop:
// the flag setters and state tests inline, as in the two paths, and no
// call a step. The loop walks the step records by pointer and keeps in
// its frame only what the lean way reads; every other step, and the ends
// the lean way leaves, are out of it. Whether a display watches is asked
// of dbm_step_watchers where a step would tell it (an EXECUTE or hook may
// install or remove one); the kept check mode compares the word with the
// display's slot before each step.
template <bool Checked>
[[gnu::flatten, gnu::noinline]] std::size_t run_steps(const Dbm_replay_order& order, std::size_t from,
                                                      uint64_t pars_clear_at, bool& ran)
{
    constexpr bool checked = Checked;
    Fused_run_state<Checked> run{pars_clear_at};
    const Run_frame frame;
    Step_counts counts = counts_now();
    const Dbm_replay_step* const end = order.steps + order.count;
    const uint64_t serial = order.serial;
    Order_words words{&order, SIZE_MAX};
    for (const Dbm_replay_step* s = order.steps + from; s != end;) {
        dbm_replay_ask_ahead(s, end);
        Zor_object* object = s->object;
        const Dbm_fused_facts& step = s->facts;
        if (checked)
            check_step_facts(object, step,
                             run.basket_slot == object->basket_slot() && run.basket_at == dbm_nesting_serial,
                             run.nested, run.held_layer);
        if (step.type == nullptr || object->get_main_type() != step.type) {
            ran = false;
            return std::size_t(s - words.order->steps);
        }
        // The lean way for a creator that answers no node event while it is
        // open; a run of its class's steps by the class where it has one,
        // or the whole step, otherwise.
        if (step.lean == dbm_step_lean && lean_open(serial, run, counts)) [[likely]] {
            bool clean = false;
            if (!fused_step<true>(*s, serial, run, frame, counts, clean)) {
                ran = false;
                return std::size_t(s - words.order->steps);
            }
            if (!clean) {
                ran = true;
                return std::size_t(s - words.order->steps);
            }
            ++s;
            continue;
        }
        const Step_next next = other_step(words, *s, run, frame);
        counts = counts_now();
        if (next.ends) {
            ran = next.ran;
            return next.next;
        }
        s = words.order->steps + next.next;
    }
    ran = false;
    return words.order->count;
}

}  // namespace

// What a class's run (dbm/dbm_step_run.h) leaves to the object system: the
// same checks and ends as the lean step's.
void dbm_step_run_check_before(const Dbm_step_run& run, std::size_t i)
{
    const Zor_object* object = run.steps[i].object;
    check_step_facts(object, run.steps[i].facts, object->basket_slot() == run.basket_slot, false, false);
    if (object->get_main_type() != run.steps[i].facts.type) {
        mes_error_printf("dbm: a step of a class's run is not of the type kept for it\n");
        std::abort();
    }
}

Dbm_lean_offer dbm_lean_offer;
Dbm_lean_room dbm_lean_room;
bool dbm_lean_slots_wanted = false;
bool dbm_lean_checked = false;

void dbm_lean_slot_stale()
{
    mes_error_printf("dbm: the reads an execution kept in its lean step's slot are not what it reads now\n");
    std::abort();
}

void dbm_step_run_stale_slot(std::size_t i)
{
    mes_error_printf("dbm: the reads kept for step %zu of a class's run are not what it reads now\n", i);
    std::abort();
}

void dbm_step_run_check_executed(const Dbm_step_run& run, std::size_t i)
{
    const Zor_object* object = run.steps[i].object;
    check_lean_facts(object, object->get_is_created_by(), run.note_model);
}

void dbm_step_run_check_quiet(const Dbm_step_run& run, uint64_t object_flips, uint64_t action_flips)
{
    if (dbm_step_words_serial != run.lean_at || dbm_object_eval_flips != object_flips ||
        dbm_action_eval_flips != action_flips || dbm_traverse_is_stopped()) {
        mes_error_printf("dbm: a quiet run's write moved what the run rests on\n");
        std::abort();
    }
}

void dbm_step_run_check_after(const Dbm_step_run& run, std::size_t i, uint64_t object_flips, uint64_t action_flips)
{
    const Zor_object* object = run.steps[i].object;
    if (!step_clean(object, object->get_is_created_by(), run.serial, object_flips, action_flips)) {
        mes_error_printf("dbm: a step of a class's run is not clean by the check of a step\n");
        std::abort();
    }
}

void dbm_step_run_clear_given(Zor_par* pars, const Dbm_step_run& run)
{
    // A step of a run holds no sequence or star (check_step_facts).
    clear_given(pars, Dbm_fused_facts{}, run);
}

bool dbm_step_run_end_moved(const Dbm_step_run& run, std::size_t i, Zor_action* creator, Zor_action* outer_action,
                            uint64_t object_flips, uint64_t action_flips)
{
    // The run's depth is that of the object and of its creator, its running
    // action the creator: the creator's end within both, the object's
    // within its own alone.
    Zor_object* object = run.steps[i].object;
    zor_boolean success = true;
    end_execution(object, creator, creator->get_pars(), run.steps[i].facts, run.serial, run, success);
    dbm_running_action = outer_action;
    --dbm_eval_nesting;
    const bool clean = end_object(object, creator, run.serial, object_flips, action_flips, success);
    ++dbm_eval_nesting;
    return clean;
}

zor_fref_step_run dbm_step_runs[256] = {};

uint8_t dbm_step_run_slot(zor_fref_step_run run)
{
    for (std::size_t k = 1; k < dbm_step_answers; ++k) {
        if (dbm_step_runs[k] == run)
            return uint8_t(k);
        if (dbm_step_runs[k] == nullptr) {
            dbm_step_runs[k] = run;
            return uint8_t(k);
        }
    }
    return dbm_step_lean;
}

uint64_t dbm_step_run_steps()
{
    return step_run_steps;
}

uint64_t dbm_fused_property_walks()
{
    return property_walks;
}

void dbm_note_step_run_steps(std::size_t steps)
{
    step_run_steps += steps;
}

std::size_t dbm_fused_run(const Dbm_replay_order& order, std::size_t from, uint64_t pars_clear_at, bool& ran)
{
    return dbm_kept_checked() ? run_steps<true>(order, from, pars_clear_at, ran)
                              : run_steps<false>(order, from, pars_clear_at, ran);
}
