#pragma once

// A run of a kept order's lean steps whose creators are all of one quiet
// class, replayed by that class in one call (Zor_action_node_spec::step_run).
// The replay's loop (records/dbm_fused_step.cpp) hands the run over where a
// lean step would be taken; the class's run takes each step in turn as the
// lean step takes it, with its own execution written inline (a Kernel, see
// dbm_replay_step_run), and hands back to the loop before the first step it
// cannot take that way, having done nothing to it.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

// The action whose evaluation is running, and the nesting depth of object
// and action evaluation (records/dbm_eval_state.h has their scopes).
extern Zor_action* dbm_running_action;
extern int dbm_eval_nesting;

// What a kept evaluation order knows of one of its steps: the object's type
// when its evaluation is its properties' and its creator's alone with the
// inputs its creator's walk resolved (dbm_step_can_fuse), else none;
// `properties` when that type has properties to evaluate, `containers` when
// the creator's parameters hold a sequence or star; `lean`, how a lean step
// takes it: dbm_step_answers when the creator's class may answer a node
// event (dbm_action_answers_events; the step is no lean one and is told the
// post-evaluation event), else dbm_step_lean, or for a step with neither
// properties nor containers the slot of the creator's class's run
// (Zor_action_node_spec::step_run) in dbm_step_runs. One byte for the
// three: the lean step asks it once. `properties_listed`: the objects the
// properties refer to stand at the end of the step's resolved inputs
// (`listed` of them, see dbm_list_property_objects), asked with them: the
// step takes no property walk, and one of them not at rest sends it to the
// general path as an input would.
inline constexpr uint8_t dbm_step_lean = 0, dbm_step_answers = 0xff;
struct Dbm_fused_facts {
    const zor_node_rec* type = nullptr;
    bool properties = false;
    bool containers = false;
    uint8_t lean = dbm_step_answers;
    bool properties_listed = false;
    uint8_t listed = 0;
    bool post_eval() const { return lean == dbm_step_answers; }
};
// The classes' runs by their slot (1 to 254; 0 holds none), and the slot of
// a run, given the first time it is asked (dbm_step_lean once every slot is
// taken).
extern zor_fref_step_run dbm_step_runs[256];
uint8_t dbm_step_run_slot(zor_fref_step_run run);

// A step's entry in a kept order's list of resolved inputs that marks a
// creator whose inputs are not resolved (its walk runs as it is).
constexpr uint32_t dbm_inputs_not_plain = uint32_t{1} << 31;

// What the replay's loop reads of one step of a kept order, in one record
// walked by pointer: the object, the range of its creator's resolved inputs
// in the order's list (the objects listed for its properties at its end)
// and its facts. Made from the order's lists, which it follows while the
// order is kept.
struct Dbm_replay_step {
    Zor_object* object;
    const Zor_object* const* inputs;
    const Zor_object* const* inputs_end;
    Dbm_fused_facts facts;
};

// A replay's objects to come are known: each is asked for some steps ahead,
// and its creator once the object is there, so that a long chain spread
// over a large model does not wait for each record in turn. An object's
// record runs past its first line (a module object's value follows the
// framework's fields): its second line is asked for too. How far ahead
// follows the step's pace: the distance must outlast a wait on memory, so
// a leaner step asks further ahead. Always inline: the compiler takes a
// function of prefetches alone for one without effects and drops a call to
// it before it inlines it (a class's run got no look-ahead at all).
[[gnu::always_inline]] inline void dbm_replay_ask_ahead(Zor_object* const* objects, std::size_t count, std::size_t i)
{
    constexpr std::size_t object_ahead = 24, creator_ahead = 12;
    // One bound asked while the order is longer than both distances ahead.
    if (i + object_ahead < count) {
        const char* ahead = reinterpret_cast<const char*>(objects[i + object_ahead]);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
        __builtin_prefetch(objects[i + creator_ahead]->get_is_created_by());
    } else if (i + creator_ahead < count) {
        __builtin_prefetch(objects[i + creator_ahead]->get_is_created_by());
    }
}

// The same for the loop's step records, walked by pointer to `end`.
[[gnu::always_inline]] inline void dbm_replay_ask_ahead(const Dbm_replay_step* step, const Dbm_replay_step* end)
{
    constexpr std::size_t object_ahead = 24, creator_ahead = 12;
    const auto left = std::size_t(reinterpret_cast<const char*>(end) - reinterpret_cast<const char*>(step));
    if (left > object_ahead * sizeof(Dbm_replay_step)) {
        const char* ahead = reinterpret_cast<const char*>(step[object_ahead].object);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
        __builtin_prefetch(step[creator_ahead].object->get_is_created_by());
    } else if (left > creator_ahead * sizeof(Dbm_replay_step)) {
        __builtin_prefetch(step[creator_ahead].object->get_is_created_by());
    }
}

// Whether an action's input walk would pass by an input of the object's
// own model (no owned nested model to ask for): no user attributes to
// evaluate with it, and its own state at rest, in one test of its flags.
inline bool dbm_input_state_passed(const Zor_object* input)
{
    constexpr uint32_t state = flag_evaluated | flag_valid | flag_hidden_effect | flag_obj_under_eval |
                               flag_local_unevaluated | flag_user_attrib;
    return (input->flags() & state) == (flag_evaluated | flag_valid) && input->get_next_pending() == nullptr;
}

// What the state of the object and its creator must answer for a step to
// be taken as one evaluation: the object unevaluated with its creator
// pending, the creator neither evaluated nor under evaluation.
[[gnu::always_inline]] inline bool dbm_step_states_fuse(const Zor_object* object, const Zor_action* creator)
{
    constexpr uint32_t object_state = flag_evaluated | flag_first_eval | flag_obj_under_eval;
    return (object->flags() & object_state) == 0 && object->get_next_pending() == creator &&
           !creator->get_flag(flag_evaluated) && !creator->get_flag(flag_under_evaluation);
}

template <bool Unevaluated>
inline void Zor_object::finish_evaluation(zor_boolean valid, Zor_basket_rec* note_model)
{
    set_next_pending(nullptr);
    const uint32_t after = ((valid ? flags_ | flag_valid : flags_ & ~flag_valid) | flag_evaluated) &
                           ~(flag_local_unevaluated | flag_obj_under_eval);
    const uint32_t changed = flags_ ^ after;
    flags_ = after;
    // None of the three is a graph flag; a change of the valid or evaluated
    // flag is noted, one of the evaluated flag counted (both known for an
    // object that was not evaluated).
    if (Unevaluated || (changed & display_flags) != 0) {
        if constexpr (Unevaluated) {
            if (note_model != nullptr)
                note_model->hold_display_note_in_model();
        } else if (Zor_basket_rec* basket = basket_; basket != nullptr) {
            basket->hold_display_note();
        }
        if (Zor_basket_rec* held = get_user_rec())
            held->hold_display_note();
    }
    if (Unevaluated || (changed & flag_evaluated) != 0)
        ++dbm_object_eval_flips;
}

// What a class's run read for one step of a kept order: its kernel's reads
// (the records of its inputs and result, a few pointers), kept in room the
// order holds beside its steps while the words serial stands at `at` (0:
// never read; the serial starts at 1 and only rises). Every change that
// can move what they point to moves the serial: an input's object stored
// anew, a parameter made, freed or linked in (the graph serial), an object
// freed or made (a record lives as long as its object: the module objects
// make theirs with them and never replace it), an undo or a load (made of
// those). A record's numbers are read at each step, never kept.
struct Dbm_step_slot {
    uint64_t at = 0;
    alignas(void*) unsigned char reads[3 * sizeof(void*)];
};
// A kernel whose reads are where records stand and nothing read from them
// says so (`static constexpr bool reads_kept = true`): they are kept in
// the step's slot where they fit (see dbm_replay_step_run_as). What it
// tests of their numbers it asks again of kept reads (`bool holds(const
// Reads&)`); its Reads compare equal where they name the same records, for
// the kept check mode; they fit a slot.
template <class Kernel>
concept Dbm_reads_kept = Kernel::reads_kept;
// The room of the order being replayed for its `count` steps, made the
// first time a run asks (none outside a replay).
Dbm_step_slot* dbm_kept_step_slots(std::size_t count);
// The kept check mode found a step's kept reads not those of a fresh read.
[[noreturn]] void dbm_step_run_stale_slot(std::size_t i);

// What the loop hands a class's run: the kept order's steps (their
// records), and what the lean way found while the words serial holds
// `lean_at`: the basket (by its slot) of the step it is at, in no owned
// nested model and no held layer, and that basket's note model
// (Zor_basket_rec::display_note_model).
struct Dbm_step_run {
    const Dbm_replay_step* steps;
    std::size_t count;
    uint64_t serial;  // the order's graph serial
    uint64_t lean_at;
    uint32_t basket_slot;
    Zor_basket_rec* note_model;
    // dbm_fused_run's: the given bits' rises at which the plain steps'
    // parameters stood clear.
    uint64_t pars_clear_at;
    bool checked;  // the kept check mode
    // The order's room for its steps' reads (none: each step reads).
    Dbm_step_slot* slots = nullptr;
    // Set by the run when the last step it took was not clean (it ended as
    // the whole step ends, something the lean way rests on having moved).
    bool last_unclean = false;
};

// The parts of a step the run leaves to the object system: the kept check
// mode's checks before a step, after its execution and after its end (those
// the loop makes of a lean step); the given bits
// cleared after an execution that found some risen; and the end of a step
// whose execution moved the words serial or a flip, taken as the whole step
// ends it (answers whether the step was clean).
void dbm_step_run_check_before(const Dbm_step_run& run, std::size_t i);
void dbm_step_run_check_executed(const Dbm_step_run& run, std::size_t i);
// A quiet run's write (Dbm_write_result_alone) moved none of the words
// serial, the flips and the stop.
void dbm_step_run_check_quiet(const Dbm_step_run& run, uint64_t object_flips, uint64_t action_flips);
void dbm_step_run_check_after(const Dbm_step_run& run, std::size_t i, uint64_t object_flips,
                              uint64_t action_flips);
void dbm_step_run_clear_given(Zor_par* pars, const Dbm_step_run& run);
bool dbm_step_run_end_moved(const Dbm_step_run& run, std::size_t i, Zor_action* creator, Zor_action* outer_action,
                            uint64_t object_flips, uint64_t action_flips);
// How many steps the classes' runs took so far (tests).
uint64_t dbm_step_run_steps();
void dbm_note_step_run_steps(std::size_t steps);

// The run of the class whose execution a Kernel writes: from the step
// `from`, each step whose creator is of the run's class (its facts name the
// same run) taken as the lean step takes it, while the lean way holds. The
// Kernel answers for a creator:
//   bool read(Zor_action* creator, Reads& reads): its inputs and result read
//     where they stand in place (see zor_par_records_in_place), false
//     otherwise, having changed nothing; or, preferred where the Kernel
//     has it, bool read(Zor_action* creator, Zor_object* result, Reads&),
//     told the creator's result (the step's object, see dbm_step_run_read);
//   void write(Zor_action* creator, const Reads& reads): the result
//     written from what read found, as the class's EXECUTE writes it then.
// A step whose state, basket, inputs or reads ask for more is handed back
// untouched. The execution runs within the depth of an object's and an
// action's evaluation, its creator the running action; when it moves the
// words serial or a flip, the step ends as the whole step ends it and the
// run hands back after it.
//
// A Kernel whose write stores into its result's record alone (it calls
// nothing, asks no stop and reads no state of the object system) says so:
//   static constexpr bool writes_result_alone = true;
// Nothing then watches a step while it executes, so the run asks and writes
// once a run what holds for all of its steps: the words serial asked before
// the first step (and with it each object's type as kept), the stop
// cancelled and the basket's display note held in its model after the last
// one taken; each step's object and creator are not marked under
// evaluation nor its creator made the running action; each object's and
// creator's end is written right after its write, as the plain run does.
// The kept check mode asks the serial before each step and stops the
// program where a type is not the one kept or such a write moved the
// serial, a flip or the stop.
template <class Kernel>
concept Dbm_write_result_alone = Kernel::writes_result_alone;

// The kernel's read, told the creator's result where it takes it: the
// step's object, which the result is while the words serial holds.
template <class Kernel>
[[gnu::always_inline]] inline bool dbm_step_run_read(const Kernel& kernel, Zor_action* creator, Zor_object* object,
                                                     typename Kernel::Reads& reads)
{
    if constexpr (requires { kernel.read(creator, object, reads); })
        return kernel.read(creator, object, reads);
    else
        return kernel.read(creator, reads);
}

// Whether a step's kept reads still hold for the kernel (its `holds`, for
// what it tests of the numbers it reads; every kept read else).
template <class Kernel>
[[gnu::always_inline]] inline bool dbm_step_run_kept_holds(const Kernel& kernel, const typename Kernel::Reads& kept)
{
    if constexpr (requires { kernel.holds(kept); })
        return kernel.holds(kept);
    else
        return true;
}

// The step's reads: those kept in its slot while the words serial stands
// where they were read (the kept check mode reads again and compares),
// else read now and kept; none where the read refuses (nothing kept) or
// the kept reads no longer hold for the kernel (a divisor now refused).
template <bool Checked, class Kernel>
[[gnu::always_inline]] inline const typename Kernel::Reads*
dbm_step_run_reads(const Kernel& kernel, Dbm_step_slot* slots, std::size_t i, uint64_t lean_at, Zor_action* creator,
                   Zor_object* object, typename Kernel::Reads& fresh)
{
    using Reads = typename Kernel::Reads;
    if constexpr (Dbm_reads_kept<Kernel>) {
        static_assert(sizeof(Reads) <= sizeof(Dbm_step_slot::reads) && alignof(Reads) <= alignof(void*) &&
                          std::is_trivially_destructible_v<Reads> && std::equality_comparable<Reads>,
                      "kept reads fit a step's slot, end without a destructor and compare");
        if (slots != nullptr) {
            Dbm_step_slot& slot = slots[i];
            if (slot.at == lean_at) {
                const Reads* kept = std::launder(reinterpret_cast<const Reads*>(slot.reads));
                const bool holds = dbm_step_run_kept_holds(kernel, *kept);
                if constexpr (Checked) {
                    // A read may refuse with the records unchanged (a node
                    // learnt another place, which moves no serial): only
                    // other records found are stale.
                    if (dbm_step_run_read(kernel, creator, object, fresh) && !(fresh == *kept))
                        dbm_step_run_stale_slot(i);
                }
                return holds ? kept : nullptr;
            }
            if (!dbm_step_run_read(kernel, creator, object, fresh))
                return nullptr;
            std::construct_at(reinterpret_cast<Reads*>(slot.reads), fresh);
            slot.at = lean_at;
            return &fresh;
        }
    }
    return dbm_step_run_read(kernel, creator, object, fresh) ? &fresh : nullptr;
}

template <bool Checked, class Kernel>
[[gnu::always_inline]] inline std::size_t dbm_replay_step_run_as(Dbm_step_run& run, std::size_t from, Kernel& kernel)
{
    constexpr bool checked = Checked;
    constexpr bool quiet = Dbm_write_result_alone<Kernel>;
    // The run's words in registers: the stores to the flags and counters
    // below might otherwise be taken to change them.
    const Dbm_replay_step* const steps = run.steps;
    const std::size_t count = run.count;
    const uint64_t lean_at = run.lean_at, pars_clear_at = run.pars_clear_at;
    const uint32_t slot = run.basket_slot;
    Zor_basket_rec* const note_model = run.note_model;
    Dbm_step_slot* const slots = run.slots;
    const uint8_t self = steps[from].facts.lean;
    Zor_action* const outer_action = dbm_running_action;
    // A quiet run's steps move none of the words: asked once.
    if (quiet && dbm_step_words_serial != lean_at)
        return from;
    dbm_eval_nesting += 2;
    std::size_t i = from;
    for (; i < count; ++i) {
        const Dbm_replay_step& record = steps[i];
        dbm_replay_ask_ahead(&record, steps + count);
        Zor_object* object = record.object;
        const Dbm_fused_facts& step = record.facts;
        // The type as kept holds while the words serial does (a type set
        // moves the graph): a quiet run asks it in the check mode alone.
        if (step.lean != self || (!quiet && object->get_main_type() != step.type) ||
            ((!quiet || checked) && dbm_step_words_serial != lean_at))
            break;
        if (checked)
            dbm_step_run_check_before(run, i);
        Zor_action* creator = object->get_is_created_by();
        if (!dbm_step_states_fuse(object, creator) || object->basket_slot() != slot)
            break;
        // Inputs of the object's own basket, at rest (dbm_input_state_passed).
        const Zor_object* const* input = record.inputs;
        const Zor_object* const* end = record.inputs_end;
        for (; input != end; ++input)
            if (!dbm_input_state_passed(*input) || (*input)->basket_slot() != slot)
                break;
        if (input != end)
            break;
        typename Kernel::Reads fresh;
        const typename Kernel::Reads* read =
            dbm_step_run_reads<checked>(kernel, slots, i, lean_at, creator, object, fresh);
        if (read == nullptr)
            break;
        const typename Kernel::Reads& reads = *read;

        const uint64_t object_flips = dbm_object_eval_flips, action_flips = dbm_action_eval_flips;
        object->forget_value_kind();
        if constexpr (quiet) {
            // Cancelled before the write in the check mode alone, so that a
            // stop the write asks is seen.
            if (checked)
                dbm_cancel_stop_traverse();
            kernel.write(creator, reads);
            if (checked)
                dbm_step_run_check_quiet(run, object_flips, action_flips);
        } else {
            object->set_flag(flag_obj_under_eval, true);
            dbm_running_action = creator;
            creator->set_flag(flag_under_evaluation, true);
            dbm_cancel_stop_traverse();
            kernel.write(creator, reads);
            if (dbm_step_words_serial != lean_at || dbm_object_eval_flips != object_flips ||
                dbm_action_eval_flips != action_flips) [[unlikely]] {
                run.last_unclean =
                    !dbm_step_run_end_moved(run, i, creator, outer_action, object_flips, action_flips);
                ++i;
                break;
            }
        }
        if (checked)
            dbm_step_run_check_executed(run, i);
        // The lean step's end of a successful execution.
        if constexpr (!quiet) {
            creator->set_flag(flag_under_evaluation, false);
            dbm_cancel_stop_traverse();
            object->set_next_pending(nullptr);
        }
        if (dbm_given_rises != pars_clear_at || checked)
            dbm_step_run_clear_given(creator->get_pars(), run);
        creator->set_flag(flag_evaluated, true);
        creator->set_flag(flag_valid, true);
        if constexpr (!quiet)
            dbm_running_action = outer_action;
        object->finish_evaluation<true>(true, quiet ? nullptr : note_model);
        if (checked)
            dbm_step_run_check_after(run, i, object_flips, action_flips);
    }
    if (quiet && i != from) {
        // What each step taken would have left: the stop cancelled, the
        // basket's note held in its model.
        dbm_cancel_stop_traverse();
        if (note_model != nullptr)
            note_model->hold_display_note_in_model();
    }
    dbm_running_action = outer_action;
    dbm_eval_nesting -= 2;
    dbm_note_step_run_steps(i - from);
    return i;
}

// The run with the kept check mode as its type, so that a run without it
// asks nothing of it.
template <class Kernel>
[[gnu::always_inline]] inline std::size_t dbm_replay_step_run(Dbm_step_run& run, std::size_t from, Kernel& kernel)
{
    return run.checked ? dbm_replay_step_run_as<true>(run, from, kernel)
                       : dbm_replay_step_run_as<false>(run, from, kernel);
}
