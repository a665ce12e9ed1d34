// The unevaluated inputs of an outermost evaluation worked off first, and
// the order of that work kept for the next evaluation after the same change.
//
// The walk: depth first over the inputs that still need evaluation (the
// objects the properties of an object refer to, the object inputs of its
// creator and manipulators that are not yet evaluated, into sequences and
// stars and the containers inside them, victims left out), each object
// marked when it is reached and evaluated after its own inputs
// (post-order), so that every nested evaluation finds its inputs done and
// a long chain costs a loop, not a nested call per link. The inputs of all frames share one array,
// the deepest frame's at its end.
//
// What the walk decides depends on the dependency graph (dbm_graph_serial)
// and on what it reads of the state: for each object it meets, whether it
// needs evaluation, and for each object it reaches, whether its creator and
// manipulators are evaluated. Its evaluations change that state; a step is
// clean when the evaluation of the object it reached changed the evaluated
// and first-evaluation flags of no other object (the object flips from
// unevaluated to evaluated) and the evaluated flags of no other action than
// the object's creator and manipulators (each of which ends evaluated).
//
// Invariants of a kept order (one a start object or action, a few kept):
//  - it is the record of a walk whose every step was clean: the objects
//    reached in the order reached with the inputs pushed for each, the
//    evaluations in their order, the objects met that did not need
//    evaluation (not because the walk had reached them), the creators and
//    manipulators read with their answers, and the graph serial then;
//  - when the serial is unchanged and every recorded answer holds again at
//    the start, the same walk makes the same decisions as long as its steps
//    are clean: the evaluations are run in the recorded order, each step
//    checked clean after it, with no walk;
//  - a step found unclean ends the replay: the walk is taken up where it
//    stood after that step, rebuilt from the record (the record says what
//    it reached and pushed up to there), and goes on as a walk.
// So the order of evaluation, and with it every effect, message and
// journal statement, is the walk's.

#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"

#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool needs_evaluation_state(const Zor_object* object)
{
    return !object->evaluated_on() && !object->first_eval_on() && !object->get_flag(flag_obj_under_eval);
}

bool needs_evaluation(const Zor_object* object, int marker)
{
    return object != nullptr && needs_evaluation_state(object) && !object->has_marker(marker);
}

// What a recording walk read, besides what it reached: each meeting, made
// distinct when the record is kept.
struct Reads {
    std::vector<Zor_object*> boundary;  // met, not needing evaluation by their state
    std::vector<std::pair<Zor_action*, bool>> actions;  // creators and manipulators read, with the answer
    void clear()
    {
        boundary.clear();
        actions.clear();
    }
    void make_distinct()
    {
        std::sort(boundary.begin(), boundary.end());
        boundary.erase(std::unique(boundary.begin(), boundary.end()), boundary.end());
        std::sort(actions.begin(), actions.end());
        actions.erase(std::unique(actions.begin(), actions.end()), actions.end());
    }
};

// Candidates of one reached object are pushed onto `out` when they need
// evaluation; with `reads` what was met otherwise is noted.
class Candidates {
public:
    Candidates(std::vector<Zor_object*>& out, int marker, Reads* reads) : out_(out), marker_(marker), reads_(reads) {}

    // Inline: met for every input of every walk.
    [[gnu::always_inline]] void meet(Zor_object* object)
    {
        if (object == nullptr)
            return;
        if (needs_evaluation(object, marker_)) {
            out_.push_back(object);
            // Reached later, when its creator is read.
            __builtin_prefetch(object->get_is_created_by());
            return;
        }
        if (reads_ != nullptr && !object->has_marker(marker_))
            reads_->boundary.push_back(object);
    }

    [[gnu::always_inline]] bool evaluated(Zor_action* action)
    {
        const bool answer = action->evaluated_on();
        if (reads_ != nullptr)
            reads_->actions.emplace_back(action, answer);
        return answer;
    }

    // The object inputs of an action (not its victims). Noting, `passed`
    // answers whether the action's own input walk would pass every
    // parameter by (cleared otherwise), read in the same pass over the
    // parameters; the walk's own steps do not note.
    template <bool noting = false>
    void of_action(Zor_action* action, bool* passed = nullptr)
    {
        // The inputs asked for at once rather than waited for one by one.
        for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next()) {
            if (const Zor_object* input = p->get_object())
                input->ask_for_state();
            else
                __builtin_prefetch(p->get_content());
        }
        bool passing = noting && *passed;
        for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next()) {
            if (p->kind() == typ_seq || p->kind() == typ_star) {
                if constexpr (noting)
                    passing = passing && passes(p, false);
                members<noting>(p, passing);
                continue;
            }
            visit<noting>(p, passing, false);
        }
        // The answer is used only when there is nothing to evaluate.
        if constexpr (noting)
            *passed = passing && out_.empty();
    }

    // One parameter as Zor_action::eval_inputs asks it: passed by when it
    // is no alternative, and empty or, without check or victim, holds no
    // object or one that dbm_input_passed. A container inside a container
    // (`inner`) is not looked into: not passed. A container's members are
    // asked one by one.
    [[gnu::always_inline]] static bool passes(const Zor_par* p, bool inner, const zor_node_rec* node = nullptr)
    {
        if (p->kind() == typ_alt)
            return false;
        if (p->get_content() == nullptr)
            return true;
        if (node == nullptr)
            node = p->get_node();
        if (node == nullptr || (node->codeset & (att_par_check | att_par_victim)) != 0)
            return false;
        if (const Zor_object* input = p->get_object(); input != nullptr && !dbm_input_passed(input))
            return false;
        return !(inner && (p->kind() == typ_seq || p->kind() == typ_star));
    }

    // A parameter met: its object, unless it is a victim; noting, whether
    // it passes (`passing` cleared otherwise), its node asked once for both.
    template <bool noting>
    [[gnu::always_inline]] void visit(Zor_par* p, bool& passing, bool inner)
    {
        if constexpr (noting) {
            if (passing && p->get_content() != nullptr && p->kind() != typ_alt) {
                const zor_node_rec* node = p->get_node();
                passing = passes(p, inner, node);
                if (p->is_objectpar() && !dbm_node_has_attribute(node, att_par_victim))
                    meet(p->get_object());
                return;
            }
            passing = passing && passes(p, inner);
        }
        if (p->is_objectpar() && !p->is_victimpar())
            meet(p->get_object());
    }

    // The members of a container, and those of the containers among them
    // (as the creator's own input walk goes): a list of entries, each a
    // sequence of objects, reaches its objects here rather than one by one
    // inside the creator's walk. An inner container is not passed.
    template <bool noting>
    void members(const Zor_par* container, bool& passing)
    {
        for (Zor_par* m = static_cast<Zor_par*>(container->get_content()); m != nullptr; m = m->get_next()) {
            visit<noting>(m, passing, true);
            if (m->kind() == typ_seq || m->kind() == typ_star)
                members<noting>(m, passing);
        }
    }

    // What the evaluation of an object evaluates completely before it runs
    // its creator and manipulators. Noting, `found` tells what the steps
    // after the walk will find (see Dbm_inputs_found), its answers cleared
    // where they do not hold.
    template <bool noting = false>
    void of_object(Zor_object* object, Dbm_inputs_found* found = nullptr)
    {
        // The creator, asked for when the object was pushed, is there: its
        // parameters are read after the properties.
        if (const Zor_action* creator = object->get_is_created_by())
            __builtin_prefetch(creator->get_pars());
        for (zor_node_rec* node : dbm_property_nodes(object->get_main_type())) {
            if (node->typ != appl_ref_object_of_par && node->typ != appl_any_of_par)
                continue;
            Zor_object* referenced = nullptr;
            object->GET_PROPERTY(node, referenced);
            meet(referenced);
            if constexpr (noting)
                if (referenced != nullptr && !dbm_property_at_rest(referenced))
                    found->properties_at_rest = false;
        }
        if (Zor_action* creator = object->get_is_created_by())
            if (!evaluated(creator))
                of_action<noting>(creator, noting ? &found->creator_inputs_passed : nullptr);
        for (Zor_object_par* entry : object->get_is_manip_by())
            if (!evaluated(entry->get_owner()))
                of_action(entry->get_owner());
    }

private:
    std::vector<Zor_object*>& out_;
    int marker_;
    Reads* reads_;
};

bool holds_containers(const Zor_action* action)
{
    for (const Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (p->kind() == typ_seq || p->kind() == typ_star)
            return true;
    return false;
}

// The walk's record (see the invariants above).
struct Kept_order {
    const void* start = nullptr;  // the object or action evaluated, or a list's key
    Dbm_kept_stamp stamp;  // the graph when kept (its serial then: the order's)
    std::vector<Zor_object*> root;     // the start's inputs pushed
    // For a list of objects evaluated in turn (dbm_eval_objects_in_order):
    // the places in `root` of those that were evaluated at the start (the
    // walk passed them by; every other one it reached), ascending, and the
    // list's version. Empty and 0 for the inputs of an object or action,
    // which all needed evaluation.
    std::vector<uint32_t> root_done;
    uint64_t list_version = 0;
    std::vector<Zor_object*> reached;  // in the order reached
    std::vector<uint32_t> pushed_at;   // per reached object, where its inputs begin in `pushed`
    std::vector<Zor_object*> pushed;
    std::vector<Zor_object*> evaluated;  // in the order evaluated
    // Per evaluated object, where the inputs its creator's walk resolved
    // while the order was recorded begin in `inputs` (with not_plain when
    // that walk was not plain or noted nothing), and one more entry for the
    // end.
    std::vector<uint32_t> inputs_at;
    std::vector<Zor_object*> inputs;
    // How many of `inputs` are objects listed for properties: not counted
    // against most_kept_entries, so that a chain kept without them is kept
    // with them (at most one a line).
    std::size_t listed = 0;
    // Per evaluated object, its type when its evaluation is its properties'
    // and its creator's alone with resolved inputs (dbm_step_can_fuse), else
    // none: such a step is replayed as one evaluation while the object keeps
    // that type.
    std::vector<Dbm_fused_facts> fused;
    Reads reads;
    bool clean = true;
    // What answers_hold reads again after a kept marking (derived, taken
    // when first needed).
    mutable Dbm_marking_residues residues;
    // The count of given bits' rises after the last replay that ran every
    // step clean and saw none rise: the parameters of its plain fused steps
    // stood clear then (see dbm_fused_run).
    mutable uint64_t pars_clear_at = dbm_no_clear_pars;
    // Per evaluated object, what a class's run read for it
    // (dbm_kept_step_slots), made when a run first asks.
    mutable std::vector<Dbm_step_slot> slots;
    // Per evaluated object, what its creator's execution read as the order
    // was recorded (Recorded_slot_scope) or its lean step replayed
    // (dbm/dbm_lean_slot.h): room only once one is filled or an execution
    // asked for it (lean_wanted, at the replay before).
    mutable std::vector<Dbm_lean_slot> lean_slots;
    mutable bool lean_wanted = false;
    // Per evaluated object, what the replay's loop reads of its step
    // (Dbm_replay_step), made of the lists above once the order is kept
    // (it points into `inputs`).
    mutable std::vector<Dbm_replay_step> steps;

    // Empty, its lists' room kept.
    void clear()
    {
        clear_steps();
        reads.clear();
    }
    // Empty but for what was read.
    void clear_steps()
    {
        start = nullptr;
        stamp = {};
        root.clear();
        root_done.clear();
        list_version = 0;
        reached.clear();
        pushed_at.clear();
        pushed.clear();
        evaluated.clear();
        inputs_at.clear();
        inputs.clear();
        listed = 0;
        fused.clear();
        slots.clear();
        lean_slots.clear();
        lean_wanted = false;
        steps.clear();
        clean = true;
        residues.forget();
        pars_clear_at = dbm_no_clear_pars;
    }
};

// A creator whose inputs are not resolved: its walk runs as it is.
constexpr uint32_t not_plain = dbm_inputs_not_plain;

// The inputs that a recorded step's creator notes (see Dbm_input_sink), for
// the length of the step.
class Input_sink_scope {
public:
    Input_sink_scope(const Zor_action* creator, std::vector<Zor_object*>* inputs) : saved_(dbm_input_sink)
    {
        dbm_input_sink = {creator, inputs, false};
    }
    ~Input_sink_scope() { dbm_input_sink = saved_; }
    Input_sink_scope(const Input_sink_scope&) = delete;
    Input_sink_scope& operator=(const Input_sink_scope&) = delete;
    // Whether the creator's walk noted its inputs and asked no more of them.
    bool plain() const { return dbm_input_sink.action == nullptr && dbm_input_sink.inputs != nullptr && dbm_input_sink.plain; }

private:
    Dbm_input_sink saved_;
};

// The slot a recorded step's creator's EXECUTE may fill (see
// dbm/dbm_lean_slot.h), offered for the length of the step: kept as the
// order's slot for the step once filled, so that the order's first replay
// finds the reads while the words serial holds. Room only for an order
// whose steps keep reads.
class Recorded_slot_scope {
public:
    Recorded_slot_scope(const Zor_action* creator, std::size_t step) : step_(step), outer_room_(dbm_lean_room)
    {
        // A room of the one slot, the offer its one step.
        dbm_lean_room = {&recorded_step, &slot_};
        dbm_lean_offer = {creator, &recorded_step};
    }
    ~Recorded_slot_scope()
    {
        dbm_lean_offer.creator = nullptr;
        dbm_lean_room = outer_room_;
    }
    Recorded_slot_scope(const Recorded_slot_scope&) = delete;
    Recorded_slot_scope& operator=(const Recorded_slot_scope&) = delete;
    void keep(std::vector<Dbm_lean_slot>& slots) const
    {
        if (slot_.at == 0)
            return;
        if (slots.size() <= step_)
            slots.resize(step_ + 1);
        slots[step_] = slot_;
    }

private:
    static inline const Dbm_replay_step recorded_step{};
    std::size_t step_;
    Dbm_lean_room outer_room_;
    Dbm_lean_slot slot_;
};

// The resolved inputs of the i-th evaluation handed to its creator's walk
// for the length of the step.
class Resolved_scope {
public:
    Resolved_scope(const Kept_order& k, std::size_t i)
    {
        const uint32_t at = k.inputs_at[i];
        if ((at & not_plain) != 0)
            return;
        // The objects listed for the properties are no inputs of the creator.
        const uint32_t end = (k.inputs_at[i + 1] & ~not_plain) - k.fused[i].listed;
        dbm_resolved_inputs = {k.evaluated[i]->get_is_created_by(), k.inputs.data() + at, end - at, k.stamp.serial};
    }
    ~Resolved_scope() { dbm_resolved_inputs = {}; }
    Resolved_scope(const Resolved_scope&) = delete;
    Resolved_scope& operator=(const Resolved_scope&) = delete;
};

constexpr std::size_t kept_orders = 4;
// A walk that reaches fewer objects costs about as little as its replay,
// and one that reaches more than the largest is walked every time rather
// than held.
constexpr std::size_t fewest_kept_reached = 256;
constexpr std::size_t most_kept_entries = std::size_t{1} << 23;

struct Kept_orders {
    std::array<Kept_order, kept_orders> orders;
    std::size_t next = 0;
    uint64_t replays = 0;
    uint64_t fused_steps = 0;  // the replays' steps taken clean as one evaluation
    // Every walk is recorded here and kept (swapped into a slot) when it
    // is worth keeping, so that small walks make no lists of their own.
    Kept_order scratch;
};

Kept_orders& kept()
{
    static Kept_orders k;
    return k;
}

// Whether the order holds for the graph as it is now: every element whose
// links the walk read, and what it reached, pushed and evaluated.
bool holds(Kept_order& k)
{
    return dbm_kept_holds(k.stamp, [&k](Dbm_touched& touched) {
        touched.element(k.start);
        touched.lists(k.root, k.reached, k.pushed, k.evaluated, k.inputs, k.reads.boundary);
        for (const auto& [action, answer] : k.reads.actions)
            touched.element(action);
    });
}

Kept_order* kept_for(const void* start)
{
    for (Kept_order& k : kept().orders)
        if (k.start == start && holds(k))
            return &k;
    return nullptr;
}

Kept_order* kept_for_any(const void* start)
{
    for (Kept_order& k : kept().orders)
        if (k.start == start)
            return &k;
    return nullptr;
}

Kept_order& slot_for(const void* start)
{
    return dbm_kept_slot(
        kept().orders, kept().next, [start](const Kept_order& o) { return o.start == start; },
        [](const Kept_order& o) { return o.start == nullptr; });
}

// One step: the object's evaluation, and whether it was clean.
bool clean_step(Zor_object* object)
{
    Zor_action* creator = object->get_is_created_by();
    uint64_t actions = creator != nullptr && !creator->evaluated_on() ? 1 : 0;
    for (Zor_object_par* entry : object->get_is_manip_by())
        actions += entry->get_owner()->evaluated_on() ? 0 : 1;
    const uint64_t serial = dbm_graph_serial, object_flips = dbm_object_eval_flips,
                   action_flips = dbm_action_eval_flips;
    const bool needed = needs_evaluation_state(object);
    object->eval();
    if (!needed || serial != dbm_graph_serial || !object->evaluated_on() ||
        dbm_object_eval_flips - object_flips != 1 || dbm_action_eval_flips - action_flips != actions)
        return false;
    if (creator != nullptr && !creator->evaluated_on())
        return false;
    for (Zor_object_par* entry : object->get_is_manip_by())
        if (!entry->get_owner()->evaluated_on())
            return false;
    return true;
}

// The objects a fused step's properties refer to, listed after its
// creator's inputs as the step left them: what the next replay's property
// walk meets before the step runs again.
void list_properties(Zor_object* object, Kept_order& record, Dbm_fused_facts& step)
{
    const std::size_t before = record.inputs.size();
    step.properties_listed = dbm_list_property_objects(object, record.inputs);
    step.listed = static_cast<uint8_t>(record.inputs.size() - before);
    record.listed += step.listed;
}

// The frees of the walks' steps noted while one runs.
class Freed_watch {
public:
    Freed_watch() { ++dbm_freed_watchers; }
    ~Freed_watch()
    {
        if (--dbm_freed_watchers == 0)
            dbm_freed_objects.clear();
    }
    Freed_watch(const Freed_watch&) = delete;
    Freed_watch& operator=(const Freed_watch&) = delete;
};

// Whether one of the objects freed since `seen` stands in the list.
bool names_freed(const std::vector<Zor_object*>& list, std::size_t seen)
{
    for (std::size_t i = seen; i < dbm_freed_objects.size(); ++i)
        if (std::find(list.begin(), list.end(), dbm_freed_objects[i]) != list.end())
            return true;
    return false;
}

// Whether the order's root entry was evaluated when it was recorded.
bool root_was_done(const Kept_order& k, std::size_t i)
{
    return !k.root_done.empty() && std::binary_search(k.root_done.begin(), k.root_done.end(), uint32_t(i));
}

// An object on the way down with its inputs, pending[begin, end).
struct Frame {
    Zor_object* object;
    std::size_t begin;
    std::size_t next;
};

// The walk from the start's inputs (`pending`, worked off in place). With
// `record` it notes what it reached, pushed, read and evaluated. With
// `replayed` set (the evaluations a replay ran, the last of them not clean)
// it first goes the way of `record` as it was recorded, without reading the
// state and without evaluating, up to just after the last of those
// evaluations, and then on as a walk. Returns how many objects it reached.
std::size_t walk(std::vector<Zor_object*>& pending, int marker, Kept_order* record, const Kept_order* script,
                 std::size_t replayed)
{
    std::size_t marked = 0;  // the objects reached, what the walk returns
    Reads* reads = record != nullptr ? &record->reads : nullptr;
    bool clean = true;
    std::size_t reached = 0, evaluated = 0;
    bool following = script != nullptr;
    // The frames' room is kept from walk to walk (many small outermost
    // evaluations in turn), unless a walk runs inside another.
    static std::vector<Frame> kept_frames;
    static bool frames_in_use = false;
    std::vector<Frame> own_frames;
    const bool kept_room = !frames_in_use;
    std::vector<Frame>& stack = kept_room ? kept_frames : own_frames;
    frames_in_use = true;
    std::size_t freed = dbm_freed_objects.size();
    stack.clear();
    stack.push_back({nullptr, 0, 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next < pending.size()) {
            Zor_object* next = pending[f.next++];
            // Inputs were pushed needing evaluation; while the record is
            // followed, its steps were clean, so only a mark can have
            // changed that (and a listed object that did not need it still
            // does not).
            if (following ? next->has_marker(marker) || (f.object == nullptr && root_was_done(*script, f.next - 1))
                          : !needs_evaluation(next, marker))
                continue;
            next->set_marker(marker);
            ++marked;
            const std::size_t begin = pending.size();
            if (following) {
                const uint32_t from = script->pushed_at[reached];
                const uint32_t to = reached + 1 < script->pushed_at.size() ? script->pushed_at[reached + 1]
                                                                           : static_cast<uint32_t>(script->pushed.size());
                pending.insert(pending.end(), script->pushed.begin() + from, script->pushed.begin() + to);
                ++reached;
            } else {
                Candidates(pending, marker, reads).of_object(next);
            }
            if (record != nullptr) {
                record->reached.push_back(next);
                record->pushed_at.push_back(static_cast<uint32_t>(record->pushed.size()));
                record->pushed.insert(record->pushed.end(), pending.begin() + begin, pending.end());
            }
            stack.push_back({next, begin, begin});
            continue;
        }
        Zor_object* done = f.object;
        pending.resize(f.begin);
        stack.pop_back();
        if (done == nullptr)
            continue;
        if (following) {
            if (++evaluated == replayed)
                following = false;
            continue;
        }
        if (record != nullptr) {
            record->evaluated.push_back(done);
            // The creator's inputs resolved by its own walk in this step,
            // once the walk has reached enough to be kept. The objects
            // listed for properties are left out as the order's total
            // leaves them out: only an order too large to be kept stops
            // noting here.
            const auto at = static_cast<uint32_t>(record->inputs.size());
            Zor_action* creator = done->get_is_created_by();
            bool plain = false;
            if (creator != nullptr && record->reached.size() >= fewest_kept_reached &&
                at - record->listed < most_kept_entries) {
                const Input_sink_scope sink(creator, &record->inputs);
                const Recorded_slot_scope slot(creator, record->evaluated.size() - 1);
                clean = clean_step(done) && clean;
                plain = sink.plain();
                slot.keep(record->lean_slots);
                if (!plain)
                    record->inputs.resize(at);
            } else {
                clean = clean_step(done) && clean;
            }
            record->inputs_at.push_back(plain ? at : at | not_plain);
            Dbm_fused_facts step;
            if (plain && dbm_step_can_fuse(done)) {
                step = {done->get_main_type(), dbm_properties_evaluated(done->get_main_type()),
                        holds_containers(creator),
                        dbm_action_answers_events(creator) ? dbm_step_answers : dbm_step_lean};
                if (step.properties)
                    list_properties(done, *record, step);
            }
            // A quiet class's plain step may be taken by the class's run.
            if (step.lean == dbm_step_lean && !step.properties && !step.containers)
                if (const Zor_action_node_spec* spec = dbm_action_spec(creator->get_node()))
                    if (spec->step_run != nullptr)
                        step.lean = dbm_step_run_slot(spec->step_run);
            record->fused.push_back(step);
        } else {
            done->eval();
        }
        // A hook freed an object that the walk still lists: what is left
        // is evaluated by the nested evaluations, which follow the links.
        if (dbm_freed_objects.size() != freed) {
            const bool listed = names_freed(pending, freed) ||
                                std::any_of(stack.begin(), stack.end(), [](const Frame& f) {
                                    return std::find(dbm_freed_objects.begin(), dbm_freed_objects.end(),
                                                     f.object) != dbm_freed_objects.end();
                                });
            freed = dbm_freed_objects.size();
            if (listed) {
                clean = false;
                break;
            }
        }
    }
    if (record != nullptr)
        record->clean = clean;
    if (kept_room)
        frames_in_use = false;
    return marked;
}

// Whether every answer the record read holds again: the reached objects
// read (`reached`, `actions`) are all, or those a kept marking just before
// does not answer. No object is under evaluation outside an outermost
// evaluation, so the flags the marking answers for are all that tell. The
// root's entries that needed evaluation were all reached; those of a list
// that were evaluated must still be.
bool answers_hold(const Kept_order& k, const std::vector<Zor_object*>& reached,
                  const std::vector<std::pair<Zor_action*, bool>>& actions)
{
    // Each record asked for some steps ahead: a large chain lies far apart.
    constexpr std::size_t ahead = 16;
    const std::size_t n = reached.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n)
            __builtin_prefetch(reached[i + ahead]);
        if (!needs_evaluation_state(reached[i]))
            return false;
    }
    for (const uint32_t i : k.root_done)
        if (!k.root[i]->evaluated_on())
            return false;
    for (const Zor_object* o : k.reads.boundary)
        if (needs_evaluation_state(o))
            return false;
    for (const auto& [action, answer] : actions)
        if (action->evaluated_on() != answer)
            return false;
    return true;
}

bool answers_hold(const Kept_order& k)
{
    const Dbm_marking_residue* residue = dbm_marking_answers(k.reached, k.reads.actions, k.residues);
    if (residue == nullptr)
        return answers_hold(k, k.reached, k.reads.actions);
    const bool held = answers_hold(k, residue->objects, residue->actions);
    if (dbm_kept_checked() && held != answers_hold(k, k.reached, k.reads.actions)) {
        mes_error_printf("dbm: a kept marking answers a kept order's reads otherwise than they read\n");
        std::abort();
    }
    return held;
}

// The room of the order being replayed for its class runs' reads and its
// lean steps', while its replay lasts (an evaluation within it may replay
// another order).
const Kept_order* replayed_order = nullptr;
class Replayed_slots_scope {
public:
    explicit Replayed_slots_scope(const Kept_order& k)
        : order_(k), outer_order_(replayed_order), outer_room_(dbm_lean_room), outer_wanted_(dbm_lean_slots_wanted)
    {
        replayed_order = &k;
        dbm_lean_checked = dbm_kept_checked();
        dbm_lean_slots_wanted = false;
        // The slots its recording filled kept.
        if ((k.lean_wanted || !k.lean_slots.empty()) && k.lean_slots.size() != k.fused.size())
            k.lean_slots.resize(k.fused.size());
        dbm_lean_room = {k.steps.data(), k.lean_slots.empty() ? nullptr : k.lean_slots.data()};
    }
    ~Replayed_slots_scope()
    {
        if (dbm_lean_slots_wanted)
            order_.lean_wanted = true;
        replayed_order = outer_order_;
        dbm_lean_room = outer_room_;
        dbm_lean_slots_wanted = outer_wanted_;
    }
    Replayed_slots_scope(const Replayed_slots_scope&) = delete;
    Replayed_slots_scope& operator=(const Replayed_slots_scope&) = delete;

private:
    const Kept_order& order_;
    const Kept_order* outer_order_;
    Dbm_lean_room outer_room_;
    bool outer_wanted_;
};

// The step records of an order, made of its lists once it is kept (its
// lists do not change while it is: what would change them clears the
// order or records it again).
void make_steps(const Kept_order& k)
{
    const std::size_t n = k.evaluated.size();
    k.steps.clear();
    k.steps.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        k.steps.push_back({k.evaluated[i], k.inputs.data() + (k.inputs_at[i] & ~not_plain),
                           k.inputs.data() + (k.inputs_at[i + 1] & ~not_plain), k.fused[i]});
}

// The evaluations of a kept order run again; false (and the walk taken up
// after the step that was not clean) when one was not clean.
bool replay(const Kept_order& k, int marker, std::vector<Zor_object*>& pending)
{
    ++kept().replays;
    const std::size_t freed = dbm_freed_objects.size();
    const std::size_t n = k.evaluated.size();
    // Every step run clean leaves its creator's given bits clear: with none
    // risen from the start to the end, all stand clear at the end.
    const uint64_t rises = dbm_given_rises;
    if (k.steps.size() != n)
        make_steps(k);
    // After the step records, whose places the slots' room is found by.
    const Replayed_slots_scope slots(k);
    const Dbm_replay_order order{k.steps.data(), n, k.stamp.serial};
    for (std::size_t i = 0; i < n; ++i) {
        // The steps that fuse run in one loop; the others take the general
        // path one at a time.
        bool ran = false;
        const std::size_t from = i;
        i = dbm_fused_run(order, i, k.pars_clear_at, ran);
        kept().fused_steps += i - from;
        if (i == n)
            break;
        bool clean = false;
        if (!ran) {
            dbm_replay_ask_ahead(k.evaluated.data(), n, i);
            const Resolved_scope resolved(k, i);
            clean = clean_step(k.evaluated[i]);
        }
        if (!clean) {
            // Taken up from the record only while everything it lists lives.
            if (names_freed(k.root, freed) || names_freed(k.reached, freed) || names_freed(k.pushed, freed))
                return false;
            pending.assign(k.root.begin(), k.root.end());
            walk(pending, marker, nullptr, &k, i + 1);
            return false;
        }
    }
    k.pars_clear_at = dbm_given_rises == rises ? rises : dbm_no_clear_pars;
    return true;
}

// The list of inputs a walk works off: its room kept from one outermost
// evaluation to the next (many small ones in turn), unless a walk runs
// inside another.
class Pending_room {
public:
    Pending_room() : kept_(!kept_in_use)
    {
        if (kept_) {
            kept_in_use = true;
            kept_list.clear();
        }
    }
    ~Pending_room()
    {
        if (kept_)
            kept_in_use = false;
    }
    Pending_room(const Pending_room&) = delete;
    Pending_room& operator=(const Pending_room&) = delete;
    std::vector<Zor_object*>& list() { return kept_ ? kept_list : own_; }
    // No other walk runs: the scratch record is free.
    bool outermost() const { return kept_; }

private:
    static inline std::vector<Zor_object*> kept_list;
    static inline bool kept_in_use = false;
    bool kept_;
    std::vector<Zor_object*> own_;
};

// Whether an outermost walk is recorded. A record is kept only from a walk
// that reaches fewest_kept_reached objects, and noting what a small walk
// reads, reaches and evaluates costs about a tenth of its evaluations: after
// a run of small walks in turn (the results of a family evaluated one by
// one) a start is walked without a record, unless an order is kept for it
// or its last walk was large. A large walk ends the run.
class Record_choice {
public:
    bool records(const void* start) const
    {
        return small_in_turn_ < small_walks_before_plain || kept_for_any(start) != nullptr ||
               std::find(large_.begin(), large_.end(), start) != large_.end();
    }
    // A walk from the start reached `reached` objects.
    void walked(const void* start, std::size_t reached, bool recorded)
    {
        if (reached < fewest_kept_reached) {
            ++small_in_turn_;
            return;
        }
        small_in_turn_ = 0;
        // Recorded next time, when nothing was kept of this walk.
        if (!recorded && std::find(large_.begin(), large_.end(), start) == large_.end()) {
            large_[next_] = start;
            next_ = (next_ + 1) % large_.size();
        }
    }
    void replayed() { small_in_turn_ = 0; }

private:
    static constexpr std::size_t small_walks_before_plain = 16;
    std::size_t small_in_turn_ = 0;
    std::array<const void*, 8> large_{};
    std::size_t next_ = 0;
};

Record_choice record_choice;
// Whether the last outermost walk found inputs to evaluate (see inputs_first).
bool last_had_inputs = false;

// The inputs of the start first: from the kept order when it holds, else
// by the walk, recorded for the next time. `root` fills a list with the
// start's inputs, noting what it read when asked. Answers whether there was
// nothing to evaluate.
template <class Root>
bool inputs_first(const void* start, Root root, uint64_t list_version = 0)
{
    Pending_room room;
    std::vector<Zor_object*>& pending = room.list();
    // With no order kept for the start and no other walk running, the
    // start's inputs are read once, with what was read for them, straight
    // into the record: many small outermost evaluations in turn each walk.
    // Noting the reads costs a start without inputs to walk more than it
    // saves, and the evaluations in turn are mostly alike: the last one
    // tells which way to read.
    // After a run of small walks in turn, walked without a record.
    const bool unrecorded = room.outermost() && last_had_inputs && !record_choice.records(start);
    const bool read_into_record = !unrecorded && room.outermost() && last_had_inputs && kept_for(start) == nullptr;
    if (read_into_record) {
        Kept_order& record = kept().scratch;
        record.reads.clear();
        root(pending, &record.reads);
    } else {
        root(pending, nullptr);
    }
    if (room.outermost())
        last_had_inputs = !pending.empty();
    if (pending.empty())
        return true;
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return false;
    // The evaluations below find their inputs done: they need not look for
    // unevaluated inputs first again.
    Dbm_eval_depth nested;
    const Freed_watch watch;
    const Kept_order* k = read_into_record || unrecorded ? nullptr : kept_for(start);
    if (unrecorded) {
        record_choice.walked(start, walk(pending, marker, nullptr, nullptr, 0), false);
    } else if (k != nullptr && k->root == pending && answers_hold(*k)) {
        replay(*k, marker, pending);
        if (room.outermost())
            record_choice.replayed();
    } else {
        // A kept marking just before this walk is what the next evaluation
        // after the same move finds as well: its check's residue is made
        // with the record rather than by that evaluation.
        const uint64_t marked = dbm_last_kept_marking().family;
        Kept_order& record = kept().scratch;
        if (read_into_record) {
            record.clear_steps();
        } else {
            record.clear();
            // The start's inputs again, with what was read for them.
            pending.clear();
            root(pending, &record.reads);
        }
        record.start = start;
        record.stamp = dbm_kept_stamp_now();
        record.root = pending;
        record.list_version = list_version;
        for (std::size_t i = 0; list_version != 0 && i < pending.size(); ++i)
            if (pending[i]->evaluated_on())
                record.root_done.push_back(static_cast<uint32_t>(i));
        const uint64_t rises = dbm_given_rises;
        const std::size_t reached = walk(pending, marker, &record, nullptr, 0);
        // Each step evaluated leaves its creator's given bits clear: with none
        // risen during the walk, all stand clear at its end.
        record.pars_clear_at = dbm_given_rises == rises ? rises : dbm_no_clear_pars;
        if (room.outermost())
            record_choice.walked(start, reached, true);
        // A walk whose steps changed the graph is of another graph.
        record.inputs_at.push_back(static_cast<uint32_t>(record.inputs.size()));
        const std::size_t entries = record.pushed.size() + record.reached.size() + record.reads.boundary.size() +
                                    record.inputs.size() - record.listed;
        if (record.clean && record.stamp.serial == dbm_graph_serial && record.reached.size() >= fewest_kept_reached &&
            entries <= most_kept_entries) {
            record.reads.make_distinct();
            if (marked != 0)
                dbm_make_marking_residue(marked, record.reached, record.reads.actions, record.residues);
            Kept_order& kept_order = slot_for(start);
            std::swap(kept_order, record);
            // Made where the lists now stand.
            make_steps(kept_order);
        } else if (Kept_order* stale = kept_for_any(start)) {
            stale->clear();
        }
    }
    dbm_release_marker(marker);
    return false;
}

}  // namespace

Dbm_inputs_found dbm_eval_inputs_first(Zor_object* object)
{
    // Set by the last reading of the start's inputs: with nothing to
    // evaluate, that was the only one.
    Dbm_inputs_found found;
    const bool nothing = inputs_first(object, [object, &found](std::vector<Zor_object*>& out, Reads* reads) {
        found = {true, true};
        const Zor_action* creator = object->get_is_created_by();
        Candidates(out, dbm_invalid_marker, reads).of_object<true>(object, &found);
        // Cleared when the creator was not read (evaluated, or none).
        found.creator_inputs_passed = found.creator_inputs_passed && creator != nullptr && !creator->evaluated_on();
    });
    return nothing ? found : Dbm_inputs_found{};
}

void dbm_eval_inputs_first(Zor_action* action)
{
    inputs_first(action, [action](std::vector<Zor_object*>& out, Reads* reads) {
        Candidates(out, dbm_invalid_marker, reads).of_action(action);
    });
}

Dbm_in_order dbm_eval_objects_in_order(const void* key, uint64_t version, std::span<Zor_object* const> objects)
{
    if (dbm_eval_nesting != 0 || dbm_change_batch_is_open() || version == 0)
        return Dbm_in_order::not_run;
    // The order kept for this version of the list: its root is the list.
    if (const Kept_order* k = kept_for(key); k != nullptr && k->list_version == version && answers_hold(*k)) {
        Pending_room room;
        int marker = dbm_alloc_marker();
        if (!room.outermost() || marker == dbm_invalid_marker) {
            dbm_release_marker(marker);
            return Dbm_in_order::not_run;
        }
        bool clean = false;
        {
            const Dbm_eval_depth nested;
            const Freed_watch watch;
            clean = replay(*k, marker, room.list());
        }
        record_choice.replayed();
        last_had_inputs = true;
        dbm_release_marker(marker);
        return clean ? Dbm_in_order::all_evaluated : Dbm_in_order::ran;
    }
    // An object that waits for its first evaluation or is under evaluation
    // is no object the walk passes by as its own evaluation would.
    for (const Zor_object* o : objects)
        if (o->first_eval_on() || o->get_flag(flag_obj_under_eval))
            return Dbm_in_order::not_run;
    inputs_first(
        key,
        [objects](std::vector<Zor_object*>& out, Reads*) { out.insert(out.end(), objects.begin(), objects.end()); },
        version);
    return Dbm_in_order::ran;
}

Dbm_step_slot* dbm_kept_step_slots(std::size_t count)
{
    if (replayed_order == nullptr)
        return nullptr;
    std::vector<Dbm_step_slot>& slots = replayed_order->slots;
    if (slots.size() != count)
        slots.assign(count, Dbm_step_slot{});
    return slots.data();
}

uint64_t dbm_kept_order_replays()
{
    return kept().replays;
}

uint64_t dbm_kept_fused_steps()
{
    return kept().fused_steps;
}

void dbm_forget_kept_orders(const void* start)
{
    for (Kept_order& k : kept().orders)
        if (start == nullptr || k.start == start)
            k.clear();
    // Forgetting them all forgets what chose whether a walk is recorded.
    if (start == nullptr) {
        record_choice = Record_choice{};
        last_had_inputs = false;
    }
}
