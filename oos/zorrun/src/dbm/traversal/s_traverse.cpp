// Family traversal: everything that depends on an object or an action.
//
// The walk is depth first and visits each element once (the walk's marker).
// It keeps its own stack of frames instead of recursing, so that a chain of
// a hundred thousand dependent objects costs memory in proportion, not
// stack depth.

#include "dbm/dbm_eval.h"

#include "records/dbm_eval_state.h"
#include "traversal/dbm_kept.h"
#include "traversal/dbm_walk_stacks.h"
#include "dbm/dbm_marker.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cstdint>
#include <vector>

namespace {

// One element of the walk and how far it has got; the lists it iterates
// over (relation entries, members, victims) are in the walk's list stack.
// 24 bytes: a long chain holds two frames per link.
struct Frame {
    // One slot serves both kinds of element, and is_action tells which pointer may be read.
    union {
        Zor_object* object = nullptr;  // when !is_action
        Zor_action* action;
    };
    // Tells the step functions which kind of link comes next when the frame is on top again.
    uint16_t phase = 0;
    bool is_action = false;
    // Position of the next element within the phase. It is advanced before the walk steps into an
    // element, so that coming back continues with the one after it.
    uint32_t index = 0;
    std::size_t snapshot = 0;  // where its list starts in the list stack
};
// With 64-bit pointers: 8 for the union, 2 and 1 for phase and is_action, 1 of padding, 4 for
// index and 8 for snapshot make 24. One more field would go beyond it.
static_assert(sizeof(Frame) <= 24);

// loop() gives the top frame to step_object or step_action, which moves on a phase, pushes one
// further element or pops the frame. Elements are marked before they are pushed, so cycles in the
// graph end. The start element is pushed without being marked or visited here.
class Walker {
public:
    explicit Walker(const Dbm_family_walk& walk) : w_(walk) {}

    void run(Zor_object* start) { push(start); loop(); }
    void run(Zor_action* start) { push(start); loop(); }

private:
    void push(Zor_object* object)
    {
        Frame f;
        f.object = object;
        // The frame's list begins at the current end of the list stack, which is also where pop()
        // cuts it off again.
        f.snapshot = lists().size();
        stack_.push_back(f);
    }

    void push(Zor_action* action)
    {
        Frame f;
        f.action = action;
        f.is_action = true;
        f.snapshot = lists().size();
        stack_.push_back(f);
        // Runs when the frame is already on the stack. An evaluation started there may run other
        // walks, which borrow a different pair of stacks.
        enter_action(action);
    }

    void pop()
    {
        lists().resize(stack_.back().snapshot);
        stack_.pop_back();
    }

    std::vector<Zor_object*>& lists() { return stacks_.lists(); }
    // The top frame's list: drops the one it had and starts empty.
    void restart_list(const Frame& f) { lists().resize(f.snapshot); }
    // Counts to the end of the list stack, so it is right for the top frame alone.
    std::size_t list_size(const Frame& f) { return lists().size() - f.snapshot; }
    Zor_object* list_at(const Frame& f, std::size_t i) { return lists()[f.snapshot + i]; }

    bool stopped() const { return dbm_traverse_is_stopped(); }

    // What makes the walk's noted order one it cannot keep, or more than
    // its visits.
    void not_keepable()
    {
        if (w_.log != nullptr)
            w_.log->keepable = false;
    }
    void not_plain()
    {
        if (w_.log != nullptr)
            w_.log->plain = false;
    }
    // A dry walk fills the log with the objects and actions it reaches, but calls neither visit
    // function and makes no eval.
    bool dry() const { return w_.log != nullptr && w_.log->dry; }

    // Marks, visits and (with recursion) steps into an object.
    void reach(Zor_object* object)
    {
        // Marked before the visit, so that the walk does not come to this object a second time by
        // another path.
        object->set_marker(w_.marker);
        if (w_.log != nullptr) {
            w_.log->objects.push_back(object);
            if (object->get_flag(flag_user_type))
                not_plain();
        }
        if (w_.function != nullptr && !dry())
            w_.function(object, w_.data);
        // The visit comes before the descent, and a visit that stops the traversal keeps its
        // object from being entered. Without recursion objects are visited but not entered.
        if (w_.recursive && !stopped())
            push(object);
    }

    // Actions are entered even without recursion, because they are the links that lead from the
    // start to its results, effects and victims.
    void step_into(Zor_action* action)
    {
        action->set_marker(w_.marker);
        push(action);
    }

    void enter_action(Zor_action* action)
    {
        if (w_.log != nullptr)
            w_.log->actions.push_back(action);
        // An action in its first execution that is not in a basket yet has an unfinished family:
        // it is reported, not evaluated, though the walk still goes through it.
        if (!action->first_exec_on() || action->get_flag(flag_in_basket)) {
            if (w_.evaluate && !dbm_evaluation_free_mode &&
                dbm_node_has_attribute(action->get_node(), att_action_has_effects)) {
                not_plain();
                if (dry())
                    return;
                // Evaluates a live result if there is one, else the first victim of a manipulator,
                // else the action itself. A deleted result is left alone.
                Zor_object* result = action->select_result();
                if (result == nullptr && action->is_manipulator()) {
                    Zor_object* victim = first_victim(action);
                    if (victim != nullptr)
                        victim->eval();
                    // The stop flag is shared with whatever walks the evaluation ran. If it were
                    // still set, loop() would end this walk on its next turn.
                    dbm_cancel_stop_traverse();
                } else if (result == nullptr) {
                    action->eval(nullptr, true);
                } else if (!result->deleted_on()) {
                    result->eval();
                }
            }
        } else {
            not_keepable();
            dbm_severe("Dangerous traversal of the family of an action that is not yet closed!");
        }
        if (w_.action_function != nullptr) {
            not_plain();
            if (!dry())
                w_.action_function(action, w_.action_data);
        }
    }

    static Zor_object* first_victim(Zor_action* action)
    {
        Zor_object* found = nullptr;
        // The callback has no way here to end the traversal, so it keeps the first victim and
        // ignores the later ones. Without victims the result stays null.
        action->traverse_victims([](Zor_action*, Zor_object* o, void* d) {
            auto** f = static_cast<Zor_object**>(d);
            if (*f == nullptr)
                *f = o;
        }, &found);
        return found;
    }

    void loop()
    {
        while (!stack_.empty()) {
            if (stopped()) {
                // The log holds just part of the family at this point, so its order must not be
                // kept.
                not_keepable();
                stack_.clear();
                lists().clear();
                return;
            }
            std::size_t top = stack_.size() - 1;
            if (!stack_[top].is_action)
                step_object(top);
            else
                step_action(top);
        }
    }

    // One step of the walk at an object: takes the next element it leads to.
    void step_object(std::size_t top)
    {
        // This reference points into the frame stack, and reach() and step_into() may push and
        // move that stack. Once one of them has been called, f must not be used again, which is
        // why the step returns right after it.
        Frame& f = stack_[top];
        Zor_object* o = f.object;
        switch (f.phase) {
        case 0:  // actions that use the object
            // Passes over the referring objects of phases 1 and 2 as well as the users, and goes
            // on with the manipulating actions.
            if (w_.skip_users) {
                f.phase = 3;
                return;
            }
            while (f.index < o->get_used_by_list().size()) {
                Zor_action* a = o->get_used_by_list()[f.index++]->get_owner();
                if (a != nullptr && !a->has_marker(w_.marker)) {
                    step_into(a);
                    return;
                }
            }
            f.phase = 1;
            f.index = 0;
            restart_list(f);
            // The related objects are put on the list stack first, so a change to the table while
            // the walk is deeper does not shift the position in the loop.
            o->relation_table().for_each([&](Zor_relation_entry* e) { lists().push_back(e->object); });
            return;
        case 1:  // objects whose properties refer to it
            while (f.index < list_size(f)) {
                Zor_object* r = list_at(f, f.index++);
                // Asked before the marker is tested, so the event also goes to related objects
                // that were reached before.
                if (skip_no_uneval(r, o))
                    continue;
                if (!r->has_marker(w_.marker)) {
                    reach(r);
                    return;
                }
            }
            f.phase = 2;
            f.index = 0;
            restart_list(f);
            lists().insert(lists().end(), o->get_relations().rbegin(), o->get_relations().rend());
            return;
        case 2:  // objects whose attributes refer to it (newest first)
            while (f.index < list_size(f)) {
                Zor_object* r = list_at(f, f.index++);
                if (!r->has_marker(w_.marker)) {
                    reach(r);
                    return;
                }
            }
            f.phase = 3;
            f.index = 0;
            return;
        case 3:  // its manipulating actions
            while (f.index < o->get_is_manip_by().size()) {
                Zor_action* a = o->get_is_manip_by()[f.index++]->get_owner();
                if (a != nullptr && !a->has_marker(w_.marker)) {
                    step_into(a);
                    return;
                }
            }
            f.phase = 4;
            return;
        case 4: {  // its creating action
            f.phase = 5;
            Zor_action* creator = o->get_is_created_by();
            // An object with flag_no_uneval does not lead back to its creator.
            if (creator != nullptr && !o->get_flag(flag_no_uneval) && !creator->has_marker(w_.marker)) {
                step_into(creator);
                return;
            }
            restart_list(f);
            f.index = 0;
            Zor_basket_rec* record = o->get_user_rec();
            if (o->get_flag(flag_user_type) && record != nullptr && record->members_in_family) {
                // Which members are passed over is no link of the graph.
                not_keepable();
                // The members are gathered before the first is visited, so the basket's chain is
                // not followed while visits may change it.
                for (Zor_object* m = record->first_object(); m != nullptr; m = Zor_basket_rec::next_object(m))
                    lists().push_back(m);
            }
            return;
        }
        case 5:  // members of a user object that count as its family
            while (f.index < list_size(f)) {
                Zor_object* m = list_at(f, f.index++);
                // Inherited members are left out of the family.
                if (!m->inherited_on() && !m->has_marker(w_.marker)) {
                    reach(m);
                    return;
                }
            }
            pop();
            return;
        default:
            pop();
        }
    }

    // Same scheme as step_object, for an action: result, effects, then victims. The frame
    // reference is subject to the same rule after a push.
    void step_action(std::size_t top)
    {
        Frame& f = stack_[top];
        Zor_action* a = f.action;
        switch (f.phase) {
        case 0: {  // its result
            f.phase = 1;
            f.index = 0;
            // Skipping the products leaves out the effects too and goes straight to the victims.
            if (w_.skip_products) {
                f.phase = 2;
                return;
            }
            Zor_object* result = a->select_result();
            if (result != nullptr && !result->has_marker(w_.marker)) {
                reach(result);
                return;
            }
            return;
        }
        case 1:  // its effects
            while (f.index < a->get_effects().size()) {
                Zor_object* e = a->get_effects()[f.index++];
                // A hidden effect is neither visited nor entered unless the walk asks for hidden
                // ones.
                if (e->get_flag(flag_hidden_effect) && !w_.hidden) {
                    // Nor whether an effect is hidden.
                    not_keepable();
                    continue;
                }
                if (!e->has_marker(w_.marker)) {
                    reach(e);
                    return;
                }
            }
            f.phase = 2;
            return;
        case 2:  // the victims of a manipulation
            f.phase = 3;
            f.index = 0;
            restart_list(f);
            if (a->is_manipulator() && w_.victims)
                a->traverse_victims([](Zor_action*, Zor_object* o, void* d) {
                    static_cast<std::vector<Zor_object*>*>(d)->push_back(o);
                }, &lists());
            return;
        case 3:
            while (f.index < list_size(f)) {
                Zor_object* v = list_at(f, f.index++);
                // Stands before the marker test, so a victim reached earlier by another path is
                // evaluated here as well.
                if (w_.evaluate && dbm_node_has_attribute(a->get_node(), att_action_has_effects)) {
                    not_plain();
                    if (!dry())
                        v->eval();
                }
                if (!v->has_marker(w_.marker)) {
                    reach(v);
                    return;
                }
            }
            pop();
            return;
        default:
            pop();
        }
    }

    // The walk's data doubles as a switch: if it is the "no_uneval" field node, the related object
    // is sent that event together with its relation entry and answers whether to pass it over.
    // With other data nothing is skipped.
    bool skip_no_uneval(Zor_object* related, Zor_object* object)
    {
        zor_node_rec* no_uneval = dbm_basic_enum_field("no_uneval");
        if (no_uneval == nullptr || w_.data != no_uneval)
            return false;
        // The answer comes from the object's event handling, so the noted order cannot stand for a
        // later walk.
        not_keepable();
        Zor_relation_entry* entry = object->relation_table().find(related, nullptr);
        return related->handle_node_event(no_uneval, entry);
    }

    // Held by reference, so the walk description must outlive the Walker; run_from uses it within
    // a single expression.
    const Dbm_family_walk& w_;
    Dbm_walk_stacks<Frame> stacks_;
    // Must be declared after stacks_, because members are initialised in order of declaration and
    // this reference is taken from it.
    std::vector<Frame>& stack_ = stacks_.frames();
};

}  // namespace

// Does not mark the start. The caller does so beforehand, or a cycle could bring the walk back to
// the start and visit it.
void Dbm_family_walk::run_from(Zor_object* start)
{
    if (start == nullptr || marker == dbm_invalid_marker)
        return;
    Walker(*this).run(start);
}

void Dbm_family_walk::run_from(Zor_action* start)
{
    if (start == nullptr || marker == dbm_invalid_marker)
        return;
    Walker(*this).run(start);
}

// Settings for a search that reaches hidden effects and evaluates nothing. The caller adds the
// function and its data and marks the start.
Dbm_family_walk dbm_family_lookup_walk(int marker)
{
    Dbm_family_walk walk;
    walk.marker = marker;
    walk.hidden = true;
    walk.evaluate = false;
    return walk;
}

// ---- entry points -------------------------------------------------------------

void Zor_object::traverse_family_with_marker(zor_boolean recursive, zor_boolean skip_users,
                                             zor_boolean hidden, dbm_object_visit_fn function,
                                             int marker, void* data)
{
    if (marker == dbm_invalid_marker)
        return;
    set_marker(marker);
    Dbm_family_walk walk;
    walk.marker = marker;
    walk.recursive = recursive;
    walk.skip_users = skip_users;
    // Seen from an object, victims belong to the family and products are not left out; the variant
    // for actions leaves both to its caller.
    walk.victims = true;
    walk.skip_products = false;
    walk.hidden = hidden;
    walk.function = function;
    walk.data = data;
    // A stop left over from an earlier walk would end this one before its first step. The flag is
    // not cleared afterwards, so a caller can read whether the walk was stopped.
    dbm_cancel_stop_traverse();
    walk.run_from(this);
}

void Zor_object::traverse_family(zor_boolean recursive, zor_boolean skip_users, zor_boolean hidden,
                                 dbm_object_visit_fn function, void* data)
{
    // If no marker can be had, nothing is visited.
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return;
    traverse_family_with_marker(recursive, skip_users, hidden, function, marker, data);
    dbm_release_marker(marker);
}

void Zor_action::traverse_family_with_marker(zor_boolean recursive, zor_boolean skip_users,
                                             zor_boolean victims, zor_boolean skip_products,
                                             zor_boolean hidden, dbm_object_visit_fn function,
                                             int marker, void* data)
{
    if (marker == dbm_invalid_marker)
        return;
    // The start is marked here, so it is not among the visited objects even if the walk leads back
    // to it.
    set_marker(marker);
    Dbm_family_walk walk;
    walk.marker = marker;
    walk.recursive = recursive;
    walk.skip_users = skip_users;
    walk.victims = victims;
    walk.skip_products = skip_products;
    walk.hidden = hidden;
    walk.function = function;
    walk.data = data;
    dbm_cancel_stop_traverse();
    walk.run_from(this);
}

void Zor_action::traverse_family(zor_boolean recursive, zor_boolean skip_users, zor_boolean victims,
                                 zor_boolean skip_products, zor_boolean hidden,
                                 dbm_object_visit_fn function, void* data)
{
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return;
    // Runs before the release, since the marker has to stay reserved for as long as the walk tests
    // it.
    traverse_family_with_marker(recursive, skip_users, victims, skip_products, hidden, function,
                                marker, data);
    dbm_release_marker(marker);
}

namespace {
void stop_at_live(Zor_object* object, void*)
{
    if (!object->deleted_on())
        dbm_stop_traverse();
}

// Carries the answer out of the walk, so that it does not depend on the shared stop flag.
struct Find_member {
    Zor_object* wanted;
    bool found = false;
};
void stop_at_member(Zor_object* object, void* data)
{
    auto* f = static_cast<Find_member*>(data);
    if (object == f->wanted) {
        f->found = true;
        dbm_stop_traverse();
    }
}
}  // namespace

zor_boolean Zor_object::has_live_family()
{
    traverse_family(true, false, false, stop_at_live, nullptr);
    // stop_at_live stops the walk at the first object that is not deleted, so the flag itself is
    // the answer. It must be read before it is cancelled. Hidden effects are not reached and do
    // not count.
    bool live = dbm_traverse_is_stopped();
    dbm_cancel_stop_traverse();
    return live;
}

// The walk starts at the other object and looks for this one among what depends on it. An object
// counts as part of its own family; a null argument or a lack of markers gives false.
zor_boolean Zor_object::is_in_family_of(Zor_object* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    Find_member find{this};
    // A pure look-up: nothing is evaluated on the way.
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return false;
    other->set_marker(marker);
    Dbm_family_walk walk = dbm_family_lookup_walk(marker);
    walk.function = stop_at_member;
    walk.data = &find;
    dbm_cancel_stop_traverse();
    walk.run_from(other);
    dbm_release_marker(marker);
    // Clears the stop that a successful search leaves behind, so that a later reader of the flag
    // does not take it for its own.
    dbm_cancel_stop_traverse();
    return find.found;
}

void dbm_eval_object(Zor_object* object, void*)
{
    object->eval();
}

// As a visit function it evaluates the first object reached and ends the walk there.
void dbm_eval_and_stop(Zor_object* object, void*)
{
    object->eval();
    dbm_stop_traverse();
}
