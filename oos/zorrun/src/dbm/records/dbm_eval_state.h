#pragma once

// Process-wide state of evaluation, shared by the evaluation, closing and
// traversal code of the object system.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_modes.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/dbm_lean_slot.h"
#include "dbm/dbm_step_run.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Whether an evaluation of the object would change nothing and answer
// true: evaluated to the end since its last invalidation, valid, no hidden
// effect, not under evaluation nor locally unevaluated, and in no model that
// an object of another model holds (whose owners are evaluated first). Asked
// of every input of every action evaluated, so written out here: a basket
// that is no layer is its own model, whose owner lies in the root basket
// unless the model is nested.
// Whether the object's basket has an owner and the object lies in a model
// that an object outside the root basket owns (Zor_object::in_nested_model
// for an owned basket).
// Whether the basket is a layer of a model some object holds.
inline bool dbm_basket_is_held_layer(const Zor_basket_rec* basket)
{
    return basket != nullptr && basket->get_owner() != nullptr && basket->pick_through;
}
inline bool dbm_in_owned_nested_model(const Zor_object* object)
{
    Zor_basket_rec* basket = object->get_basket();
    if (basket == nullptr || basket->get_owner() == nullptr)
        return false;
    if (!dbm_basket_is_held_layer(basket))
        return basket->get_owner()->get_basket() != dbm_root_basket_record;
    return object->in_nested_model();
}

// The part of dbm_object_at_rest that the object's own state answers.
inline bool dbm_object_state_at_rest(const Zor_object* object)
{
    constexpr uint32_t state = flag_evaluated | flag_valid | flag_hidden_effect | flag_obj_under_eval |
                               flag_local_unevaluated;
    return (object->flags() & state) == (flag_evaluated | flag_valid) && object->get_next_pending() == nullptr;
}

inline bool dbm_object_at_rest(const Zor_object* object)
{
    return dbm_object_state_at_rest(object) && !dbm_in_owned_nested_model(object);
}

// Whether the property walk of an object's evaluation would pass this
// referenced object by at once: up to date, nothing to ask of it.
inline bool dbm_property_at_rest(const Zor_object* referenced)
{
    return (!dbm_dummy_creation_mode || referenced->get_basket() != nullptr) && dbm_object_at_rest(referenced);
}

// Whether an action's input walk would pass this input by at once: no user
// attributes to evaluate with it, and at rest.
[[gnu::always_inline]] inline bool dbm_input_passed(const Zor_object* input)
{
    return !input->get_flag(flag_user_attrib) && (!dbm_dummy_creation_mode || input->get_basket() != nullptr) &&
           dbm_object_at_rest(input);
}

// What a replayed step tells beyond its own marks and result, raised and
// cleared where it is installed and asked once a step (an EXECUTE or a hook
// may install one for the steps after its own): while the word is clear, a
// step skips all of it. A display installed is told of the executing action
// and of each object evaluated.
extern uint32_t dbm_step_watchers;
inline constexpr uint32_t dbm_watch_display = 1;

// The running action (dbm/dbm_step_run.h), saved and restored around
// nested evaluations.
class Dbm_current_action_scope {
public:
    explicit Dbm_current_action_scope(Zor_action* action) : saved_(dbm_running_action) { dbm_running_action = action; }
    ~Dbm_current_action_scope() { dbm_running_action = saved_; }
    Dbm_current_action_scope(const Dbm_current_action_scope&) = delete;
    Dbm_current_action_scope& operator=(const Dbm_current_action_scope&) = delete;

private:
    Zor_action* saved_;
};

// The object that has just evaluated its properties and now evaluates its
// creator: the creator's evaluation, which would evaluate the properties of
// its result again (nothing changed them in between), takes it and leaves
// them. Set only for the length of that call, taken by the action at once.
extern Zor_object* dbm_properties_done;
class Dbm_properties_done_scope {
public:
    explicit Dbm_properties_done_scope(Zor_object* object) : saved_(dbm_properties_done)
    {
        dbm_properties_done = object;
    }
    ~Dbm_properties_done_scope() { dbm_properties_done = saved_; }
    Dbm_properties_done_scope(const Dbm_properties_done_scope&) = delete;
    Dbm_properties_done_scope& operator=(const Dbm_properties_done_scope&) = delete;

private:
    Zor_object* saved_;
};

// The object inputs of an action resolved by a kept evaluation order (see
// dbm_inputs_first.cpp) for the evaluation it is about to run: while the
// graph has that serial, the action's input walk would meet exactly these
// objects and would only ask each whether it is at rest. Set for the length
// of one step, taken by that action's walk.
struct Dbm_resolved_inputs {
    const Zor_action* action = nullptr;
    const Zor_object* const* inputs = nullptr;
    std::size_t count = 0;
    uint64_t serial = 0;
};
extern Dbm_resolved_inputs dbm_resolved_inputs;
// While a kept order is recorded, the creator of the object evaluated in a
// step notes there the object inputs its input walk meets (taken by that
// walk, once), and whether that walk asked no more of them than whether they
// are at rest: it ran to its end and met no check, victim nor alternative.
struct Dbm_input_sink {
    const Zor_action* action = nullptr;
    std::vector<Zor_object*>* inputs = nullptr;
    bool plain = false;
};
extern Dbm_input_sink dbm_input_sink;

// Whether nothing links the object but its creator `creator` (none), nor
// it anything a walk follows: no user, manipulator, relation, action it is
// an attribute of, nor a basket it holds.
bool dbm_links_none_but(const Zor_object* object, const Zor_action* creator);
// Whether the action is a scratch element (dbm/dbm_defs.h): temporary,
// not in its basket, without effects, none of its parameters linked to an
// object, and its result (if any) temporary and linked to it alone.
bool dbm_scratch_action(const Zor_action* action);

// The set of actions under their first close.
void dbm_first_close_add(Zor_action* action);
void dbm_first_close_remove(Zor_action* action);

// While a change batch is open, evaluation of closed elements is deferred.
extern Dbm_mode_flag<dbm_mode_change_batch> dbm_change_batch_open;
inline zor_boolean dbm_change_batch_is_open()
{
    return dbm_change_batch_open;
}

// Nesting depth of object and action evaluation. At depth 0 an evaluation
// first evaluates its unevaluated inputs in dependency order, so that a long
// chain of dependencies is worked off in a loop instead of one nested call
// per link.
class Dbm_eval_depth {
public:
    Dbm_eval_depth() : outermost_(dbm_eval_nesting++ == 0) {}
    ~Dbm_eval_depth() { --dbm_eval_nesting; }
    Dbm_eval_depth(const Dbm_eval_depth&) = delete;
    Dbm_eval_depth& operator=(const Dbm_eval_depth&) = delete;
    bool outermost() const { return outermost_; }

private:
    bool outermost_;
};
// The objects freed while a walk over inputs runs (dbm_freed_watchers
// above 0): a hook run by one of its steps may free an object the walk
// still lists, which it must not read again.
extern int dbm_freed_watchers;
extern std::vector<const Zor_object*> dbm_freed_objects;
// The walk over the unevaluated inputs, and its kept orders
// (dbm_inputs_first.cpp).
// What the walk from an object found when it had nothing to evaluate: the
// steps of the object's evaluation that follow would read the same state.
struct Dbm_inputs_found {
    // Every object its properties refer to is at rest (dbm_property_at_rest):
    // the property walk would only check.
    bool properties_at_rest = false;
    // Its creator is unevaluated and its input walk (Zor_action::eval_inputs)
    // would pass every parameter by: no alternative, victim nor check, every
    // object input passed (dbm_input_passed).
    bool creator_inputs_passed = false;
};
Dbm_inputs_found dbm_eval_inputs_first(Zor_object* object);
void dbm_eval_inputs_first(Zor_action* action);
// The creator whose inputs the walk from its result found passed, set just
// before the result's evaluation calls the creator's with nothing in
// between, and taken (cleared) by every action's evaluation as it begins.
extern const Zor_action* dbm_inputs_passed;
// Evaluates the objects in turn, each not evaluated yet with its inputs
// first, as one outermost evaluation: what evaluating each of them on its
// own, in that order, does (the same walk, with the list for its start's
// inputs). Its order is kept under `key` for the next evaluation of the
// same version of the list (a number new for each list the caller makes,
// not 0). Not run (nothing done) inside an evaluation, while a change batch
// is open, or when an object waits for its first evaluation or is under
// evaluation (its own evaluation would not pass it by); all_evaluated when
// the kept order ran every step clean, which leaves each object evaluated.
enum class Dbm_in_order { not_run, ran, all_evaluated };
Dbm_in_order dbm_eval_objects_in_order(const void* key, uint64_t version, std::span<Zor_object* const> objects);
// Forgets the kept order of one start (an object or action), or all.
void dbm_forget_kept_orders(const void* start = nullptr);
// How many walks so far were taken from a kept order (tests).
uint64_t dbm_kept_order_replays();
// How many of their steps were taken clean as one evaluation (tests).
uint64_t dbm_kept_fused_steps();

// Tells the display of an object evaluation.
void dbm_call_eval_hook(Zor_object* object, const char* reason);
// After an action's EXECUTE (not locked): its effects closed and checked
// and its result and effects advanced past it on success, or its result
// and effects made invalid on failure; answers the success left.
zor_boolean dbm_finish_execution(Zor_action* action, zor_boolean success);

// Whether a display other than the batch default is installed: without one
// the display's evaluation hooks do nothing.
bool dbm_display_installed();

// The property walk of a lean replay step's object (dbm_eval_properties, no
// stop object): false, too, when a property asked the model's code (a check
// run, a referenced object evaluated) and the words serial
// (dbm_step_words_serial) moved meanwhile; dbm_properties_moved_words then
// tells it apart from a failure (set only by such a walk).
zor_boolean dbm_eval_properties_lean(Zor_object* object);
extern bool dbm_properties_moved_words;

// The objects the property walk of the object's evaluation would meet,
// appended to `out` (none for a property that refers to none), when that
// walk would only ask each whether it is at rest: the type has properties
// to evaluate and none with a check. False, `out` as it was, otherwise or
// when there are more than fit a step's count. What a property refers to
// changes with its relations, which move dbm_graph_serial, and with the
// object's type, which a step compares.
bool dbm_list_property_objects(Zor_object* object, std::vector<Zor_object*>& out);
// The kept check mode's check that the listed objects are still those the
// walk would meet (aborts otherwise).
void dbm_check_listed_properties(Zor_object* object, const Zor_object* const* listed, std::size_t count);

// Whether the evaluation of an object of this type evaluates or checks any
// of its properties.
bool dbm_properties_evaluated(const zor_node_rec* object_type);
// Whether any property of the type has a check that its evaluation runs.
bool dbm_properties_checked(const zor_node_rec* object_type);

// Whether an object's evaluation is that of its properties and its creator
// alone, by the links and the schema (what dbm_graph_serial covers): the
// object is its creator's result, with no manipulators and no user type,
// and the creator a closed plain action (no own evaluation, no
// manipulation, no effects, no user action).
bool dbm_step_can_fuse(const Zor_object* object);
// Whether the action's class may answer a node event: false only for an
// action of exactly the class its node's spec names quiet. An action's
// class does not change, and a new creator changes the graph's serial.
bool dbm_action_answers_events(const Zor_action* action);

// The steps of a replayed evaluation order, steps[from] on, taken while
// each can be taken as one evaluation (the object still of the step's type,
// the state as such a step asks) and is clean: the object's evaluation and
// its creator's as one, each flag, hook and event of the two in their order,
// with the inputs the step's creator resolved (its record's range).
// Answers the index of the first step not taken clean:
// `ran` tells whether that step was run (and not clean) or left untouched
// for the general path; the end of the list when every step was clean.
// `pars_clear_at`: the count of given bits' rises (dbm_given_rises) at which
// the parameters of every step whose creator holds no sequence or star stood
// clear, or dbm_no_clear_pars; while the count still has that value no bit
// rose, and such a step's clearing after its EXECUTE would find nothing.
inline constexpr uint64_t dbm_no_clear_pars = UINT64_MAX;
// A kept order's steps as the replay's loop takes them: their records
// (`count` of them, see Dbm_replay_step) and the order's graph serial.
struct Dbm_replay_order {
    const Dbm_replay_step* steps;
    std::size_t count;
    uint64_t serial;
};
std::size_t dbm_fused_run(const Dbm_replay_order& order, std::size_t from, uint64_t pars_clear_at, bool& ran);
// How many property walks those steps ran, the objects listed for them not
// answering (tests).
uint64_t dbm_fused_property_walks();
