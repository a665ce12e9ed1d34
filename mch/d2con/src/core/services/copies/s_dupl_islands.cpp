// The islands of a duplication's clipboard model: constructions that take
// what is not copied are made simple, island by island, and the group
// objects left behind are emptied.

#include "d2con_core/s_dupl_islands.h"
#include "d2con_core/s_cut_redefine.h"

#include "services/trims/s_cut_multi_purpose.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_dupl_steps.h"
#include "d2con_core/s_dupl_tool.h"
#include "d2con_core/s_dupl_worlds.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "basic_core/o_group.h"
#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The format must take an int and then a string, in that order: the state's ok as 0 or 1 and the
// time text.
void debug_line(const dupl3_island_state& state, const char* format)
{
    if (state.debug != 0)
        mes_printf(format, int(state.ok), dupl3_time_text().c_str());
}

bool is_group(const Zor_object* o) { return o->is_of_type(&n_basic_group); }

bool is_user(const Zor_object* o) { return o->is_of_type(&n_basic_user); }

// The model an object belongs to: its basket, or the model of the layer
// its basket is.
Zor_basket_rec* model_of(const Zor_object* o)
{
    // Null comes back only for an object without a basket. A basket that names no model counts as
    // the model itself.
    Zor_basket_rec* basket = o->get_basket();
    Zor_basket_rec* model = basket != nullptr ? basket->get_model() : nullptr;
    return model != nullptr ? model : basket;
}

// The objects the creating action and the parameter sequence of an object
// take, with the result of an action an input is an effect of.
std::vector<Zor_object*> par_objects(Zor_object* o)
{
    // The same object can be found twice, for instance when two inputs come from one action.
    // dupl3_get_islands drops repeats itself and dupl3_separate merely tests what it finds, so the
    // list is not made unique here. A result that is a group is left out.
    std::vector<Zor_object*> found;
    for (Zor_object* x : dupl3_inputs_of(o)) {
        found.push_back(x);
        if (Zor_action* creator = x->get_is_created_by())
            if (Zor_object* result = creator->select_result(); result != nullptr && result != x && !is_group(result))
                found.push_back(result);
    }
    return found;
}

// The origin point of a world: part of its world, never cut itself (a
// cut would build it on itself).
bool is_origin_point(const Zor_object* o)
{
    const Zor_action* creator = o->get_is_created_by();
    return creator != nullptr && creator->get_node() == &n_d2con_point_origin;
}

// True when the walk meets no parameter that is set; null parameters do not count. dupl3_separate
// uses this to tell a plain value from one that is built on something else.
bool without_pars(Zor_action* action)
{
    struct Any : Dbm_par_each {
        bool found = false;
        void visit(Zor_par* par, zor_node_rec*) override { found = found || par != nullptr; }
    } any;
    dbm_walk_pars(action->get_pars(), any);
    return !any.found;
}

// The objects a star element holds.
std::vector<Zor_object*> element_objects(Zor_par* element)
{
    struct Collect : Dbm_par_each {
        std::vector<Zor_object*> found;
        void visit(Zor_par* par, zor_node_rec*) override
        {
            if (par != nullptr && par->is_objectpar())
                if (Zor_object* x = par->get_object())
                    found.push_back(x);
        }
    } collect;
    dbm_walk_par(element, collect);
    // The vector is a member of the local visitor, so without the move the return would copy it.
    return std::move(collect.found);
}

// The objects that the cut can make again, evaluated, into a group value.
int fill_cut_list(const std::vector<Zor_object*>& group, Basic_group_rec& list)
{
    // The count tells run_cut whether there is anything to cut. An object is evaluated before it
    // is asked for, and one that fails to evaluate is left out of the list.
    int stored = 0;
    for (Zor_object* o : group)
        if (o->eval() && dupl3_handles_duplicate(o)) {
            list.store_object(o, false);
            ++stored;
        }
    return stored;
}

// A cut of the node ("redefine_cutall", or "redefine_cutborder" towards
// the outside with what is hidden) in the world over what of the group it
// can make again; with nothing to make again it is left unclosed.
void run_cut(dupl3_island_state& state, zor_node_rec* node, Zor_object* world, const std::vector<Zor_object*>& group)
{
    // The group must not be empty, since its first object decides in which model the action is
    // created; both callers test for that. If no action can be created, the state's ok turns
    // false, and dupl3_make_simple does nothing from then on.
    Zor_action* cut = dupl_create_action(model_of(group.front()), node);
    if (cut == nullptr) {
        state.ok = false;
        return;
    }
    // The parameter nodes of the two cuts differ, so this choice runs through the whole function.
    // Any node other than the border cut is treated as "redefine_cutall".
    const bool border = node == &n_d2con_redefine_cutborder;
    if (border) {
        cut->store_enum_par(&n_d2con_deleted_elem_with, &n_d2con_redefine_cutborder_h);
        cut->store_enum_par(&n_d2con_cut_relations_to_outside, &n_d2con_redefine_cutborder_cut_rel);
    }
    Basic_group_rec list;
    cut->store_object_par(world, border ? &n_d2con_redefine_cutborder_w : &n_d2con_redefine_cutall_w);
    const int stored = fill_cut_list(group, list);
    cut->store_value_par(&list, border ? &n_d2con_redefine_cutborder_list : &n_d2con_redefine_cutall_list);
    // With an empty list the state's ok keeps the value it had: nothing to make again is no
    // failure.
    if (stored == 0)
        return;
    // The island's cut does not draw the viewports again: the placement
    // draws its copy when done.
    if (!border)
        d2con_cut_mark_quiet(cut, true);
    state.ok = cut->close(true, true);
    if (!border)
        d2con_cut_mark_quiet(cut, false);
}

}  // namespace

// Null gives false, so a pointer can be passed on without a test of its own. The function also
// serves as the predicate for whole groups and star elements in dupl3_make_groups_empty.
bool dupl3_handles_duplicate(Zor_object* object)
{
    dupl_simple_query query;
    return object != nullptr && cut_multi_purpose(object, &n_d2con_multi_duplicate, &query);
}

// Unlike dupl3_handles_duplicate, this needs an object that is not null.
bool dupl3_not_world_or_group(Zor_object* object)
{
    return !object->is_of_type(&n_d2con_world) && !is_group(object);
}

// Sorts objects by the world they lie in. Islands stand in the order in which their worlds are
// first met, and new worlds are appended to the caller's list in that same order. For example a in
// W1, b in W2 and c in W1 give the islands W1 with a and c, and W2 with b, and the worlds W1, W2.
dupl3_island_table dupl3_get_islands(dupl3_island_state& state, const std::vector<Zor_object*>& group,
                                     std::vector<Zor_object*>& worlds, bool expand)
{
    // The inputs of user objects go behind the whole group, so an object that is both a member and
    // an input keeps its place as a member.
    std::vector<Zor_object*> sorted = group;
    if (expand)
        for (Zor_object* o : group)
            if (o->get_flag(flag_user_type))
                for (Zor_object* x : par_objects(o))
                    sorted.push_back(x);
    dupl3_island_table islands;
    std::unordered_set<Zor_object*> entered;
    for (Zor_object* o : sorted) {
        // Entering comes before evaluating: a repeated object is passed over at once, and one that
        // failed to evaluate is not tried a second time.
        if (!entered.insert(o).second || !o->eval())
            continue;
        Zor_object* world = dupl3_world_of_object(o);
        // Objects that lie in no world belong to no island and drop out here without a message.
        if (world == nullptr || !world->is_of_type(&n_d2con_world))
            continue;
        auto island = std::find_if(islands.begin(), islands.end(), [world](const auto& i) { return i.first == world; });
        if (island == islands.end()) {
            worlds.push_back(world);
            island = islands.insert(islands.end(), {world, {}});
        }
        island->second.push_back(o);
    }
    debug_line(state, "dupl3_get_islands ok=%d  %s\n");
    return islands;
}

// Makes at most one cut per world: the group is sorted into islands, each island is filtered down
// to what can be cut, and the rest goes to dupl3_make_simple_island. With abs_only set, just the
// objects without a creating action are considered. An earlier failure in the state stops it at
// the start.
void dupl3_make_simple(dupl3_island_state& state, const std::vector<Zor_object*>& group, bool abs_only)
{
    if (!state.ok || group.empty())
        return;
    debug_line(state, "dupl3_make_simple(group, abs_only) ok=%d  %s\n");
    Zor_basket_rec* model = model_of(group.front());
    if (!abs_only) {
        std::vector<Zor_object*> before;
        dupl3_collect_all(model, before);
        // A group that makes up more than 80 percent of the collected objects is left as it is.
        // With 10 objects collected, a group of 8 is still cut and a group of 9 is not. The test
        // does not apply to abs_only.
        if (static_cast<double>(group.size()) > 0.8 * static_cast<double>(before.size()))
            return;
    }
    // What the cuts make is entered after the last object of the basket it
    // goes into (the model's, or the active one): the model, however large,
    // is not walked for it.
    std::vector<std::pair<Zor_basket_rec*, Zor_object*>> tails{{model, model->last_object()}};
    // The active basket is entered only when it differs from the model, or its new objects would
    // be walked twice. The ends must be noted before the first cut. A basket that is empty now has
    // null as its last object, and the walk after the cuts then starts at its first object.
    if (Zor_basket_rec* active = dbm_get_active_basket(); active != nullptr && active != model)
        tails.emplace_back(active, active->last_object());
    // Only the absolute objects are asked for: the others need not be
    // sorted into islands (a copy brings thousands of constructions).
    std::vector<Zor_object*> absolute;
    if (abs_only)
        std::copy_if(group.begin(), group.end(), std::back_inserter(absolute),
                     [](Zor_object* o) { return o->get_is_created_by() == nullptr; });
    std::vector<Zor_object*> worlds;
    const dupl3_island_table islands = dupl3_get_islands(state, abs_only ? absolute : group, worlds, false);
    for (Zor_object* world : worlds) {
        // The search cannot miss: the list of worlds was empty before dupl3_get_islands, which
        // adds a world and its island together.
        const auto island = std::find_if(islands.begin(), islands.end(), [world](const auto& i) { return i.first == world; });
        const std::vector<Zor_object*>& members = island->second;
        // An island that holds nothing but the state's vector copy is not cut.
        if (members.size() == 1 && members.front() == state.vector_copy)
            continue;
        std::vector<Zor_object*> taken;
        // Worlds, groups, objects whose type is not drawable and objects in a nested model stay
        // out of the cut. The list may end up empty, which dupl3_make_simple_island accepts.
        for (Zor_object* o : members)
            if (o->eval() && dbm_node_has_attribute(o->get_main_type(), att_object_drawable) &&
                (!abs_only || o->get_is_created_by() == nullptr) && dupl3_not_world_or_group(o) &&
                !o->in_nested_model())
                taken.push_back(o);
        dupl3_make_simple_island(state, world, std::move(taken));
    }
    // What the cuts made (the simple constructions' values) stays out of
    // sight; it travels with what it makes.
    for (const auto& [basket, last] : tails)
        for (Zor_object* o = last != nullptr ? Zor_basket_rec::next_object(last) : basket->first_object(); o != nullptr;
             o = Zor_basket_rec::next_object(o))
            if (!o->deleted_on())
                o->set_flag(flag_deleted, true);
}

void dupl3_make_simple_island(dupl3_island_state& state, Zor_object* world, std::vector<Zor_object*> group)
{
    // An object is cut at most once per state, although dupl3_separate and dupl3_make_groups_empty
    // can both ask for it. The group is passed by value because it is thinned out here.
    std::erase_if(group, [&state](Zor_object* o) { return state.simplified_set.count(o) != 0; });
    for (Zor_object* o : group) {
        // The set answers the lookup above and the vector keeps the order; both must be filled
        // together. Objects are entered before the cut runs, so they count as done whatever its
        // outcome.
        state.simplified_set.insert(o);
        state.simplified.push_back(o);
    }
    if (group.empty())
        return;
    debug_line(state, "dupl3_make_simple_island ok=%d  %s\n");
    run_cut(state, &n_d2con_redefine_cutall, world, group);
}

// Uses the border cut instead of the full one. The objects are neither looked up in nor entered
// into the state's simplified ones, so a later dupl3_make_simple can still take them.
void dupl3_separate_island(dupl3_island_state& state, Zor_object* world, const std::vector<Zor_object*>& group)
{
    if (group.empty())
        return;
    debug_line(state, "dupl3_separate_island ok=%d  %s\n");
    run_cut(state, &n_d2con_redefine_cutborder, world, group);
}

// Gathers two kinds of objects into one list and makes them simple in a single call: selected
// objects that take something which does not go with the copy, and local objects of the model that
// are not selected. Objects in dont_touch are kept out of both kinds.
void dupl3_separate(dupl3_island_state& state, const std::vector<Zor_object*>& selset,
                    const std::vector<Zor_object*>& dont_touch)
{
    debug_line(state, "dupl3_separate(selset,dont_touch) ok=%d  %s\n");
    if (selset.empty())
        return;
    const std::unordered_set<Zor_object*> in(selset.begin(), selset.end());
    const std::unordered_set<Zor_object*> kept(dont_touch.begin(), dont_touch.end());
    // What goes with the copy: the selection set, the worlds that are
    // placed with it and their origin points.
    const auto with_copy = [&](Zor_object* x) {
        if (in.count(x) != 0 || kept.count(x) != 0)
            return true;
        // An origin point need not be selected itself; it goes along when its first input, taken
        // as its world, does.
        if (!is_origin_point(x))
            return false;
        const std::vector<Zor_object*> world = dupl3_inputs_of(x);
        return !world.empty() && (in.count(world.front()) != 0 || kept.count(world.front()) != 0);
    };
    std::vector<Zor_object*> simple;
    for (Zor_object* o : selset) {
        Zor_action* creator = o->get_is_created_by();
        // An object without a creating action takes nothing from outside. Results of an action
        // that makes a group are left out as well; dupl3_make_groups_empty deals with groups.
        if (creator == nullptr || kept.count(o) != 0 || !dupl3_not_world_or_group(o) ||
            (creator->select_result() != nullptr && is_group(creator->select_result())) || !dupl3_handles_duplicate(o))
            continue;
        bool outside = false;
        for (Zor_object* x : par_objects(o)) {
            // Values without a construction of their own go with whatever
            // takes them; the model's global objects are every copy's.
            const bool plain = !is_user(x) && !is_group(x) &&
                               (x->get_is_created_by() == nullptr || without_pars(x->get_is_created_by()));
            if (plain || dupl3_is_model_global(x))
                continue;
            // One input from outside is enough, so the search stops at the first.
            if (!with_copy(x)) {
                outside = true;
                break;
            }
        }
        if (outside)
            simple.push_back(o);
    }
    std::vector<Zor_object*> all;
    dupl3_collect_all(model_of(selset.front()), all);
    // The owner of a basket, layers and origin points must stay as they are. Whether an object can
    // be made again is not asked here; fill_cut_list sorts out those that cannot.
    for (Zor_object* o : all)
        if (in.count(o) == 0 && kept.count(o) == 0 && !is_group(o) && dupl3_is_local(o) && !dupl3_is_model_global(o) &&
            o != o->get_basket()->get_owner() && !o->is_layer() && !is_origin_point(o))
            simple.push_back(o);
    // Both kinds count together for the 80 percent limit of dupl3_make_simple.
    dupl3_make_simple(state, simple, false);
}

// Returns a list of its own, so callers may change the group while they go through it. No group, a
// failed evaluation, a missing list and an empty group all give an empty result; null members are
// skipped.
std::vector<Zor_object*> dupl3_group_contents(Zor_object* group)
{
    std::vector<Zor_object*> contents;
    auto* g = dynamic_cast<Basic_group*>(group);
    if (g == nullptr || !g->eval() || g->list() == nullptr)
        return contents;
    for (int i = 0; i < g->list()->count(); ++i)
        if (Zor_object* m = g->list()->at(i))
            contents.push_back(m);
    return contents;
}

void dupl3_set_group_contents(Zor_object* group, const std::vector<Zor_object*>& contents)
{
    auto* g = dynamic_cast<Basic_group*>(group);
    if (g == nullptr)
        return;
    Zor_action* create = g->get_is_created_by();
    // The contents of such a group come from the list parameter of its action, so the parameter is
    // replaced and the group evaluated anew. Writing the value alone would leave the action with
    // the old list.
    if (create != nullptr && create->get_node() == &n_basic_group_create) {
        Basic_group_rec list;
        for (Zor_object* o : contents)
            list.store_object(o, false);
        create->store_value_par(&list, &n_basic_group_create_list);
        g->uneval(false);
        (void)g->eval();
        return;
    }
    // Other groups have their value written directly. The list is cleared first, so empty contents
    // empty the group, and the change takes effect through update_list with the same access.
    objval_access_rec access;
    if (Basic_group_rec* list = g->get_list(access)) {
        list->clear();
        for (Zor_object* o : contents)
            list->store_object(o, false);
        g->update_list(access, false);
    }
}

// Works in a fixed order: the selection is completed with group members and groups, groups that
// are not wholly selected are dropped from it, the remaining groups of the basket are emptied, and
// the final selection is written into the selection group. The caller's selset is changed along
// the way.
void dupl3_make_groups_empty(dupl3_island_state& state, Zor_basket_rec* basket, std::vector<Zor_object*>& selset)
{
    debug_line(state, "dupl3_make_groups_empty ok=%d  %s\n");
    Zor_object* selset_object = basket->find_object_by_name_of_type(dupl3_selset_name, &n_basic_group);
    Zor_object* par_w = basket->find_object_by_name_of_type(dupl3_par_w_name, &n_basic_group);
    Zor_object* worlds = basket->find_object_by_name_of_type(dupl3_needed_worlds_name, &n_basic_group);
    // These three groups carry data of the duplication itself, so they are neither opened nor
    // dropped like ordinary groups.
    const auto carrier = [&](const Zor_object* o) { return o == par_w || o == worlds || o == selset_object; };
    std::unordered_set<Zor_object*> in(selset.begin(), selset.end());
    // Set and vector are kept in step here. Adding can move the vector's storage, which is why the
    // loops below go by index. The first one reads the size anew each time, so a group found
    // inside a group is opened too.
    const auto add = [&](Zor_object* o) {
        if (o != nullptr && in.insert(o).second)
            selset.push_back(o);
    };
    // A selected group goes with what it holds, a group made with a
    // selected object with it.
    for (std::size_t i = 0; i < selset.size(); ++i)
        if (is_group(selset[i]) && !carrier(selset[i]))
            for (Zor_object* m : dupl3_group_contents(selset[i]))
                add(m);
    // The count is fixed beforehand: groups added by this loop are not looked at for creators of
    // their own.
    for (std::size_t i = 0, n = selset.size(); i < n; ++i)
        if (Zor_action* creator = selset[i]->get_is_created_by())
            if (Zor_object* result = creator->select_result(); result != nullptr && is_group(result))
                add(result);
    // A group holding a, b and c stays only if all three are selected; with a and b alone it is
    // dropped, and so is an empty group. It must leave the set as well, or the loop over the
    // candidates would pass it over as selected.
    std::erase_if(selset, [&](Zor_object* o) {
        if (!is_group(o) || carrier(o))
            return false;
        const std::vector<Zor_object*> contents = dupl3_group_contents(o);
        const bool whole = !contents.empty() && std::all_of(contents.begin(), contents.end(),
                                                            [&in](Zor_object* m) { return in.count(m) != 0; });
        if (!whole)
            in.erase(o);
        return !whole;
    });
    std::vector<Zor_object*> candidates;
    std::vector<Zor_object*> all;
    // The candidates are collected before any cut, so groups that the cuts below might make are
    // not visited.
    dupl3_collect_all(basket, all);
    for (Zor_object* o : all) {
        if (!is_group(o))
            continue;
        Zor_action* creator = o->get_is_created_by();
        if (creator == nullptr || !cdl_node_is_uda_node(creator->get_node()))
            candidates.push_back(o);
    }
    if (state.debug != 0)
        mes_printf("make_groups_empty vor make abs\n");
    for (Zor_object* g : candidates) {
        if (in.count(g) != 0 || g == selset_object)
            continue;
        Zor_action* creator = g->get_is_created_by();
        const std::vector<Zor_object*> contents = dupl3_group_contents(g);
        // A group without a creating action needs only to have contents; a constructed one also
        // needs every member to be one that can be made again.
        const bool emptiable = !contents.empty() && (creator == nullptr || std::all_of(contents.begin(), contents.end(),
                                                                                        &dupl3_handles_duplicate));
        if (emptiable) {
            std::vector<Zor_object*> simple;
            // Members without a construction and those made by the group's own action are made
            // simple. A member built by another action keeps its construction and merely leaves
            // the group.
            for (Zor_object* m : contents)
                if (dupl3_handles_duplicate(m) && (m->get_is_created_by() == nullptr || m->get_is_created_by() == creator))
                    simple.push_back(m);
            // The cut has to come before the group's action is freed, because that action is what
            // made some of these members.
            dupl3_make_simple(state, simple, false);
            if (creator != nullptr)
                dbm_free_object_actions(g, false);
            g->set_flag(flag_deleted, true);
            dupl3_set_group_contents(g, {});
            continue;
        }
        // Of the groups that cannot be emptied, just the results of the two copy actions are
        // treated further, by shortening their star.
        if (creator == nullptr ||
            (creator->get_node() != &n_d2con_group_copy && creator->get_node() != &n_d2con_group_copymirror))
            continue;
        auto* star = dynamic_cast<Zor_star*>(creator->find_par(creator->get_node() == &n_d2con_group_copy
                                                                   ? &n_d2con_group_copy_st
                                                                   : &n_d2con_group_copymirror_st));
        if (star == nullptr)
            continue;
        // Members that are themselves in the star are what the copy action takes; those not in it
        // are the ones to be made simple.
        std::unordered_set<Zor_object*> starred;
        for (Zor_par* e = star->first(); e != nullptr; e = e->get_next())
            for (Zor_object* x : element_objects(e))
                starred.insert(x);
        std::vector<Zor_object*> simple;
        for (Zor_object* m : contents)
            if (dupl3_handles_duplicate(m) && starred.count(m) == 0)
                simple.push_back(m);
        dupl3_make_simple(state, simple, false);
        // The elements are collected first and removed afterwards, since removing one during the
        // walk would disturb the step to the next.
        std::vector<Zor_par*> taken;
        for (Zor_par* e = star->first(); e != nullptr; e = e->get_next()) {
            const std::vector<Zor_object*> objects = element_objects(e);
            if (std::any_of(objects.begin(), objects.end(), &dupl3_handles_duplicate))
                taken.push_back(e);
        }
        // An element is deleted only once the star has given it up; until then the star still
        // holds it.
        for (Zor_par* e : taken)
            if (star->remove_par(e))
                delete e;
        // The contents are computed from the star, so the group is evaluated again after elements
        // have gone.
        if (!taken.empty()) {
            g->uneval(false);
            (void)g->eval();
        }
    }
    // Written last, when the selection no longer changes, so that the named group and the caller's
    // list agree.
    if (selset_object != nullptr)
        dupl3_set_group_contents(selset_object, selset);
    if (state.debug != 0)
        mes_printf("make_groups_empty End\n");
}
