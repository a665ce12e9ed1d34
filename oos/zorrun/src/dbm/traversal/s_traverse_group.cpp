// Ancestors of objects, groups in dependency order and collections, and
// the re-evaluation callbacks built on the family walk.

#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_eval_stop.h"
#include "records/dbm_eval_state.h"
#include "traversal/dbm_walk_stacks.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_par_walk.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <vector>

namespace {

// Finds what an object depends on and builds ordered groups, collections and re-evaluation on that
// walk. The push helpers append an object's references to a list, walk_ancestors hands each entry
// not yet marked to a callback and, if asked, goes on through it, and traverse_ancestors is the
// way in. The group methods run that walk, or the family walk in the other direction, with a
// collector as callback. The walks share one stop request, which traverse_ancestors and
// push_object_pars cancel, so it has to be tested before either is called.
void push_object_pars(Zor_action* action, std::vector<Zor_object*>& out, bool skip_victims)
{
    if (action == nullptr)
        return;
    dbm_cancel_stop_traverse();
    dbm_each_par<true>(action->get_pars(), [&](Zor_par* p) {
        if (p->is_objectpar() && p->get_object() != nullptr && !(skip_victims && p->is_victimpar()))
            out.push_back(p->get_object());
    });
}

void push_property_objects(Zor_object* object, std::vector<Zor_object*>& out)
{
    std::vector<zor_node_rec*> nodes;
    dbm_collect_property_nodes(object->get_main_type(), nodes);
    for (zor_node_rec* node : nodes) {
        // The variable below can only take an object pointer, so properties of other types must
        // not reach GET_PROPERTY.
        if (node->typ != appl_ref_object_of_par && node->typ != appl_any_of_par)
            continue;
        // Starts as null so that a property left unset by the call is skipped.
        Zor_object* referenced = nullptr;
        object->GET_PROPERTY(node, referenced);
        if (referenced != nullptr)
            out.push_back(referenced);
    }
}

void push_attribute_objects(Zor_object* object, std::vector<Zor_object*>& out)
{
    if (!object->get_flag(flag_user_attrib))
        return;
    Zor_attribute_manager* attribs = object->attribute_manager();
    if (attribs == nullptr)
        return;
    if (const std::vector<Dbm_attrib_entry>* entries = attribs->entries(object))
        for (const Dbm_attrib_entry& e : *entries)
            if (e.referenced != nullptr)
                out.push_back(e.referenced);
}

// Pushes the parameters of the object's manipulators, not the manipulators, since the walk deals
// in objects. If the object is itself among those parameters, the marker in walk_ancestors drops
// it.
void push_manipulator_pars(Zor_object* object, std::vector<Zor_object*>& out)
{
    for (Zor_object_par* entry : object->get_is_manip_by()) {
        Zor_action* manipulator = entry->get_owner();
        if (manipulator != nullptr && !manipulator->inherited_on())
            push_object_pars(manipulator, out, false);
    }
}

// What an object directly depends on, for the recursive ancestor walk.
void direct_ancestors(Zor_object* object, bool skip_manipulators, std::vector<Zor_object*>& out)
{
    Zor_action* creator = object->get_is_created_by();
    push_object_pars(creator, out, false);
    push_attribute_objects(object, out);
    // The result itself is an ancestor here, whereas walk_ancestors puts the references of the
    // result in its place for the object it starts from.
    if (creator != nullptr && object->is_effect() && creator->select_result() != nullptr)
        out.push_back(creator->select_result());
    if (!skip_manipulators)
        push_manipulator_pars(object, out);
}

// A frame's list is lists[begin..] of the walk's list stack.
struct Ancestor_frame {
    // A frame's entries run to the end of the shared list, so only the top frame may be read or
    // extended.
    std::size_t begin = 0;
    std::size_t index = 0;
};

void walk_ancestors(Zor_object* object, dbm_object_visit_fn function, bool recursive,
                    bool skip_manipulators, void* data)
{
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker)
        return;
    // Marking the start keeps it from being handed to the callback when a cycle leads back to it.
    object->set_marker(marker);
    std::vector<Zor_object*> first;
    // For an inherited object the creator, properties and attributes are left out; its
    // manipulators still count, and traverse_ancestors adds the ancestors of the holder.
    if (!object->inherited_on()) {
        push_property_objects(object, first);
        push_attribute_objects(object, first);
        Zor_action* creator = object->get_is_created_by();
        if (creator != nullptr) {
            push_object_pars(creator, first, false);
            if (object->is_effect() && creator->select_result() != nullptr) {
                push_property_objects(creator->select_result(), first);
                push_attribute_objects(creator->select_result(), first);
            }
        }
    }
    if (!skip_manipulators)
        push_manipulator_pars(object, first);

    // Depth first with an explicit stack: a long chain of ancestors must not
    // cost stack depth.
    Dbm_walk_stacks<Ancestor_frame> stacks;
    std::vector<Ancestor_frame>& stack = stacks.frames();
    std::vector<Zor_object*>& lists = stacks.lists();
    lists.assign(first.begin(), first.end());
    stack.push_back({0, 0});
    while (!stack.empty() && !dbm_traverse_is_stopped()) {
        Ancestor_frame& f = stack.back();
        // A finished frame cuts the list back to its own start, which makes the entries of the
        // frame below the tail again.
        if (f.begin + f.index >= lists.size()) {
            lists.resize(f.begin);
            stack.pop_back();
            continue;
        }
        Zor_object* a = lists[f.begin + f.index++];
        // Has to be worked out before the callback and the pops below. With the list [A, B], A is
        // not last, so its ancestors start at position 2 and B waits; B is last, so its ancestors
        // start at 0 in place of the old list.
        const bool last = f.begin + f.index >= lists.size();
        if (a->has_marker(marker))
            continue;
        a->set_marker(marker);
        function(a, data);
        // The callback may have asked to stop. direct_ancestors would cancel that request through
        // push_object_pars, and the loop would then run on.
        if (recursive && !dbm_traverse_is_stopped()) {
            // A frame whose list is done goes before its last object's
            // frame comes: a chain is then walked in one frame, however
            // long, and the walk's memory does not grow with it.
            if (last) {
                lists.resize(f.begin);
                stack.pop_back();
            }
            // The frame records the list's size before direct_ancestors appends to it, so these
            // two lines cannot be swapped.
            stack.push_back({lists.size(), 0});
            direct_ancestors(a, skip_manipulators, lists);
        }
    }
    dbm_release_marker(marker);
}

}  // namespace

void Zor_object::traverse_ancestors(dbm_object_visit_fn function, zor_boolean recursive,
                                    zor_boolean skip_manipulators, void* data)
{
    dbm_cancel_stop_traverse();
    walk_ancestors(this, function, recursive, skip_manipulators, data);
    // An object of a user-defined type definition depends on its holder too.
    if (inherited_on() && basket_ != nullptr && basket_->get_owner() != nullptr && !dbm_traverse_is_stopped())
        basket_->get_owner()->traverse_ancestors(function, recursive, skip_manipulators, data);
}

// ---- groups --------------------------------------------------------------------

namespace {

std::vector<Zor_object*> direct_neighbours(Zor_object* object, int direction)
{
    std::vector<Zor_object*> out;
    auto collect = [](Zor_object* o, void* d) { static_cast<std::vector<Zor_object*>*>(d)->push_back(o); };
    if (direction == dbm_order_family)
        object->traverse_family(false, false, true, collect, &out);
    else
        object->traverse_ancestors(collect, false, false, &out);
    // A stop left over from the walk above must not leak into the next one; the neighbours are
    // already gathered in a list of their own.
    dbm_cancel_stop_traverse();
    return out;
}

}  // namespace

// Hands over the members so that each follows those it reaches in the chosen direction: ancestors
// come first in one, family in the other. Objects outside the group are walked through but not
// handed over. If C depends on B and B on A, the group [C, A] in ancestor direction goes C, B, A
// and yields A, then C, although B is no member.
void Zor_group_rec::traverse_ordered(zor_node_rec* type, int direction, dbm_object_visit_fn function, void* data)
{
    if (objects_.empty())
        return;
    if (objects_.size() == 1) {
        function(objects_.front(), data);
        return;
    }
    zor_boolean saved_mode = dbm_evaluation_free_mode;
    dbm_evaluation_free_mode = true;
    int marker = dbm_alloc_marker();
    if (marker == dbm_invalid_marker) {
        dbm_evaluation_free_mode = saved_mode;
        return;
    }
    // Post-order over the chosen direction: an object follows what it
    // reaches. Explicit frames keep long chains off the call stack.
    struct Frame {
        Zor_object* object;
        std::vector<Zor_object*> next;
        std::size_t index;
    };
    // The callback may change the group, so the loop runs over a copy.
    std::vector<Zor_object*> members = objects_;
    for (Zor_object* start : members) {
        if (start->has_marker(marker))
            continue;
        start->set_marker(marker);
        std::vector<Frame> stack;
        stack.push_back({start, direct_neighbours(start, direction), 0});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.index < f.next.size()) {
                // Copied out of the frame because the push below may move the stack's storage,
                // after which f is no longer valid.
                Zor_object* n = f.next[f.index++];
                if (!n->has_marker(marker)) {
                    // Marked when pushed, not when finished, so that a cycle cannot push the same
                    // object again.
                    n->set_marker(marker);
                    stack.push_back({n, direct_neighbours(n, direction), 0});
                }
                continue;
            }
            Zor_object* done = f.object;
            stack.pop_back();
            if (is_object_present(done) && (type == nullptr || done->get_main_type() == type))
                function(done, data);
        }
    }
    dbm_release_marker(marker);
    dbm_evaluation_free_mode = saved_mode;
}

void Zor_group_rec::sort_ordered(zor_node_rec* type, int direction)
{
    if (objects_.size() < 2)
        return;
    // Collected into a second group because traverse_ordered tests membership in this one while it
    // runs. With a type given, members of other types drop out.
    Zor_group_rec sorted;
    traverse_ordered(type, direction, dbm_group_collector, &sorted);
    *this = sorted;
}

void Zor_group_rec::collect_family(Zor_object* object)
{
    clear();
    if (object != nullptr)
        object->traverse_family(true, false, true, dbm_group_collector, this);
}

void Zor_group_rec::collect_property_objects(Zor_object* object)
{
    clear();
    if (object == nullptr)
        return;
    object->traverse_par_sequence([](Zor_par* p, void* d) {
        if (p->is_objectpar() && p->get_object() != nullptr)
            static_cast<Zor_group_rec*>(d)->store_object(p->get_object(), true);
    }, this);
}

void Zor_group_rec::collect_ancestors_of_object(Zor_object* object)
{
    clear();
    if (object != nullptr)
        object->traverse_ancestors(dbm_group_collector, true, false, this);
}

void Zor_group_rec::collect_ancestors(const Zor_group_rec* other)
{
    clear();
    if (other == nullptr)
        return;
    std::vector<Zor_object*> members = other->objects_;
    for (Zor_object* o : members) {
        // An object already present was reached from an earlier member, and that walk went on
        // through it. If C depends on B and B on A, the members [C, B] need only the walk from C.
        if (is_object_present(o))
            continue;
        o->traverse_ancestors(dbm_group_collector, true, false, this);
    }
}

// ---- re-evaluation callbacks -------------------------------------------------------

void dbm_uneval_family_graphics(Zor_object* object, void*)
{
    Dbm_display_interface& display = dbm_display();
    display.uneval_object(object);
    display.uneval_family(object);
}

void dbm_reeval_family_graphics(Zor_object* object, void*)
{
    Dbm_eval_stop_scope evaluation;
    Dbm_display_interface& display = dbm_display();
    if (!dbm_eval_stopped())
        display.reeval_object(object);
    display.reeval_family(object);
}

// Returns how many family objects were visited, not how many were evaluated: after a stop the walk
// goes on counting without calling eval. If the first of three stops the evaluation, the answer is
// still 3.
int dbm_reevaluate_family(Zor_object* object)
{
    if (object == nullptr)
        return 0;
    Dbm_eval_stop_scope evaluation;
    object->uneval(true);
    if (!dbm_eval_stopped())
        object->eval();
    int count = 0;
    struct Ctx {
        int* count;
    } ctx{&count};
    object->traverse_family(true, false, false, [](Zor_object* o, void* d) {
        ++*static_cast<Ctx*>(d)->count;
        if (!dbm_eval_stopped())
            o->eval();
    }, &ctx);
    return count;
}

// The context's marker is shared between calls, so an object serves as starting point once. The
// walks use markers of their own, and the check may therefore see the same object several times.
void dbm_visit_connected(Zor_object* object, void* context)
{
    auto* c = static_cast<Dbm_connected_context*>(context);
    if (object->has_marker(c->marker))
        return;
    object->set_marker(c->marker);
    object->traverse_family(true, false, false, c->check, c->data);
    // Tested here because traverse_ancestors cancels the stop at its start, which would lose the
    // answer of the family walk.
    if (!dbm_traverse_is_stopped())
        object->traverse_ancestors(c->check, true, false, c->data);
}
