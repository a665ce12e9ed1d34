// The placement of one copy of a prepared duplication: the clipboard file
// read into the target, its layers dissolved or kept, the copy found by its
// group, its absolute objects made simple on their worlds, each island (what
// is placed in one world) separated at its border from what it was not
// copied with, its worlds placed, the rest moved by the placement vector,
// the copy renamed and drawn.

#include "d2con_core/s_dupl_tool.h"

#include "d2con_core/o_vector.h"
#include "d2con_core/s_dupl_islands.h"
#include "d2con_core/s_dupl_layers.h"
#include "d2con_core/s_dupl_steps.h"
#include "d2con_core/s_dupl_worlds.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_layer_bits.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_values/v_copy_rec.h"

#include "basic_core/o_group.h"
#include "basic_core/s_display.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The state one placement builds up, step by step.
struct placement {
    Zor_basket_rec* target = nullptr;
    const D2con_copy_rec* tsf = nullptr;
    bool mirror = false;
    // A translation is applied once, copy_number times as long.
    bool once = false;
    // The objects brought, in the order entered, a pasted layer's contents
    // after it, and the same as a set.
    std::vector<Zor_object*> after;
    std::unordered_set<Zor_object*> brought;
    // The copy: what the selection set's group lists.
    std::vector<Zor_object*> copy;
    std::unordered_set<Zor_object*> in_copy;
    // The needed worlds as copied, and those placed themselves.
    std::vector<Zor_object*> worlds;
    std::unordered_set<Zor_object*> placed_worlds;
    std::unordered_set<Zor_object*> made_simple;
    // Worlds of a mirrored copy made again once the rest is mirrored.
    std::unordered_set<Zor_object*> remade;
    std::vector<Zor_object*> roots;
    dupl3_creations to_cut;
    // Whether an object outside the copy follows it or a placed world.
    std::unordered_map<Zor_object*, bool> follows;

    bool moves(Zor_object* x);
    void root_unless_placed(Zor_object* o);
};

bool placement::moves(Zor_object* x)
{
    if (in_copy.count(x) != 0 || placed_worlds.count(x) != 0)
        return true;
    if (const auto known = follows.find(x); known != follows.end())
        return known->second;
    follows[x] = false;
    if (brought.count(x) == 0 || x->get_is_created_by() == nullptr || dupl3_is_model_global(x))
        return false;
    bool any = false;
    for (Zor_object* y : dupl3_inputs_of(x)) {
        if (!dbm_node_has_attribute(y->get_main_type(), att_object_drawable))
            continue;
        if (!dupl3_is_local(y) || !moves(y))
            return false;
        any = true;
    }
    follows[x] = any;
    return any;
}

// What was made simple on a placed world follows it; the rest is moved.
void placement::root_unless_placed(Zor_object* o)
{
    if (mirror || placed_worlds.count(dupl3_world_of_object(o)) == 0)
        roots.push_back(o);
}

bool world_placed_itself(Zor_object* w)
{
    return dupl3_world_takes_placement(w) || dupl3_world_turns_on_its_point(w);
}

// A value of the model that every copy shares (a zero length, a default).
bool is_shared_value(Zor_object* x)
{
    return dupl3_is_model_global(x) && !dbm_node_has_attribute(x->get_main_type(), att_object_drawable);
}

Zor_object* first_brought(Zor_basket_rec* target, Zor_object* last_before)
{
    return last_before != nullptr ? Zor_basket_rec::next_object(last_before) : target->first_object();
}

// A user-defined object that was open as a layer where it was copied
// is opened again, so that what it holds is found as a layer's.
void reopen_user_layers(Zor_basket_rec* target, Zor_object* last_before, bool& failed)
{
    bool reopened = true;
    for (Zor_object* o = first_brought(target, last_before); reopened && o != nullptr;
         o = Zor_basket_rec::next_object(o))
        if (o->get_flag(flag_user_type) && o->get_user_rec() != nullptr)
            reopened = dupl3_reopen_layer(o) && dupl3_reopen_layers(o->get_user_rec());
    if (!reopened) {
        mes_printf("ERROR: duplication_tool::dupl3_paste - a user-defined object could not be opened as a layer\n");
        failed = true;
    }
}

void collect_brought(placement& p, Zor_object* last_before)
{
    for (Zor_object* o = first_brought(p.target, last_before); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        p.after.push_back(o);
        if (o->is_layer() && o->get_user_rec() != nullptr)
            dupl3_collect_all(o->get_user_rec(), p.after);
    }
    p.brought = std::unordered_set<Zor_object*>(p.after.begin(), p.after.end());
}

// The group object of that name the file brought, evaluated with a list;
// none when there is no such group.
Basic_group* brought_group(const placement& p, const char* name)
{
    auto* group = dynamic_cast<Basic_group*>(p.target->find_object_by_name_of_type(name, &n_basic_group));
    if (group == nullptr || p.brought.count(group) == 0 || !group->eval() || group->list() == nullptr)
        return nullptr;
    return group;
}

// The pasted layers (those left by the clipboard model's dissolving)
// are shown in the target's views as the source's view showed them;
// their marks go.
void restore_pasted_layers(const placement& p)
{
    std::vector<Zor_object*> pasted_layers;
    for (Zor_object* o : p.after)
        if (p.brought.count(o) != 0 && o->is_layer() && o->get_user_rec() != nullptr)
            pasted_layers.push_back(o);
    Zor_basket_rec* target_model = p.target->get_model();
    dupl3_restore_layer_display(pasted_layers,
                                dupl3_find_view(target_model != nullptr ? target_model->get_owner() : nullptr));
}

void take_copy_from_selset(placement& p, Basic_group* selset_object)
{
    const Zor_group_rec* listed = selset_object->list();
    for (int i = 0; i < listed->count(); ++i)
        if (Zor_object* o = listed->at(i); o != nullptr && p.brought.count(o) != 0 &&
                                           !(o->is_layer() && o->deleted_on()) && p.in_copy.insert(o).second)
            p.copy.push_back(o);
    dupl3_clear_named_group(selset_object);
}

// The worlds the copy needs and the one it refers to, as copied; the
// groups that carried them are left empty like the selection's. False
// when a carrier is missing.
bool take_worlds_from_carriers(placement& p, Zor_object*& placed_reference_world)
{
    for (const char* name : {dupl3_needed_worlds_name, dupl3_par_w_name}) {
        Basic_group* carrier = brought_group(p, name);
        if (carrier == nullptr)
            return false;
        const Zor_group_rec* members = carrier->list();
        for (int i = 0; i < members->count(); ++i) {
            Zor_object* w = members->at(i);
            if (name == dupl3_par_w_name)
                placed_reference_world = w;
            else if (w != nullptr && p.brought.count(w) != 0 && !dupl3_is_model_global(w))
                p.worlds.push_back(w);
        }
        p.in_copy.erase(carrier);
        std::erase(p.copy, carrier);
        dupl3_clear_named_group(carrier);
    }
    return true;
}

// What came along only because the copy needs it stays out of sight.
void hide_what_came_along(const placement& p)
{
    for (Zor_object* o : p.brought)
        if (p.in_copy.count(o) == 0 && o != p.target->get_owner() && !o->deleted_on())
            o->set_flag(flag_deleted, true);
}

// What the file brought without a construction is made simple on its
// world: placed with a world that moves, it follows that world; else
// it is moved as the cut constructions are.
void make_brought_simple(placement& p, dupl3_island_state& island, bool& failed)
{
    std::vector<Zor_object*> fresh;
    for (Zor_object* o : p.after)
        if (!dupl3_is_model_global(o))
            fresh.push_back(o);
    const std::size_t simplified_before = island.simplified.size();
    island.ok = true;
    dupl3_make_simple(island, fresh, true);
    if (!island.ok)
        failed = true;
    island.ok = true;
    for (std::size_t i = simplified_before; i < island.simplified.size(); ++i)
        if (island.simplified[i]->get_is_created_by() != nullptr)
            p.made_simple.insert(island.simplified[i]);
}

// The copies of the needed worlds that are placed themselves, and what
// outside the copy follows them or the copy: what the copy is built on
// there moves with it and need not be cut. A construction copied whole
// need not follow a mirror as its inputs do (an offset keeps its
// direction): a mirrored copy is cut loose throughout, each object
// mirrored itself.
void find_placed_worlds(placement& p)
{
    if (!p.mirror && p.tsf != nullptr)
        for (Zor_object* w : p.worlds)
            if (world_placed_itself(w))
                p.placed_worlds.insert(w);
    // A turned copy does not stay in the frames it stands on: the copies
    // of the worlds it was placed in that came along only for it (the
    // first world's, the reference world's) are placed too, so that
    // offsets, angles and directions measured in them turn with it. A
    // copy that is only moved keeps them, every copy moved in one piece.
    if (!p.mirror && p.tsf != nullptr && !p.once)
        for (Zor_object* o : p.copy)
            if (Zor_object* w = dupl3_world_of_object(o);
                w != nullptr && w != o && p.brought.count(w) != 0 && p.in_copy.count(w) == 0 &&
                !dupl3_is_model_global(w) && world_placed_itself(w) && p.placed_worlds.insert(w).second)
                p.worlds.push_back(w);
}

// A world of a mirrored copy is made again as a construction with its
// mirrored frame (its axes reflected) once the rest is mirrored; until
// then it stays as copied, and it is not moved itself. One that cannot
// be made again keeps its value without its construction, which could
// only turn it, and is mirrored itself.
void find_mirrored_worlds_to_remake(placement& p)
{
    if (!p.mirror)
        return;
    for (Zor_object* o : p.copy) {
        if (!o->is_of_type(&n_d2con_world) || !o->eval())
            continue;
        if (dupl3_may_remake_mirrored_world(o))
            p.remade.insert(o);
        else if (o->get_is_created_by() != nullptr && dupl3_world_takes_placement(o))
            dbm_free_object_actions(o, false);
    }
}

// Each object of the copy becomes a root that is moved, or a construction
// to cut where it reaches outside the copy.
void sort_roots_and_cuts(placement& p)
{
    for (Zor_object* o : p.copy) {
        if (p.remade.count(o) != 0)
            continue;
        Zor_action* creator = o->get_is_created_by();
        if (creator == nullptr) {
            p.roots.push_back(o);
            continue;
        }
        if (p.made_simple.count(o) != 0) {
            p.root_unless_placed(o);
            continue;
        }
        if (p.mirror) {
            p.to_cut.emplace_back(o, creator);
            continue;
        }
        // A value of the model that every copy shares (a zero length, a
        // default) places nothing: taking it does not reach outside. Were
        // it counted, a line would be cut loose from the copied points it
        // is built on, and what is built on that line would look inside.
        for (Zor_object* x : dupl3_inputs_of(o))
            if (dupl3_is_local(x) && p.in_copy.count(x) == 0 && !is_shared_value(x) && !p.moves(x)) {
                p.to_cut.emplace_back(o, creator);
                break;
            }
    }
}

// Islands: what is placed in a world that moves with the copy is
// separated at its border there and follows that world; the rest is
// separated on the first world and moved itself.
std::vector<std::pair<Zor_object*, dupl3_creations>> group_cuts_into_islands(placement& p, bool& failed)
{
    std::unordered_set<Zor_object*> cutting;
    for (const auto& cut : p.to_cut)
        cutting.insert(cut.first);
    std::vector<std::pair<Zor_object*, dupl3_creations>> islands;
    for (const auto& cut : p.to_cut) {
        if (!cut.first->eval())
            failed = true;
        Zor_object* world = p.mirror ? nullptr : dupl3_world_of_object(cut.first);
        if (world == nullptr || world == cut.first || cutting.count(world) != 0 || dupl3_is_model_global(world) ||
            !p.moves(world))
            world = nullptr;
        auto island = std::find_if(islands.begin(), islands.end(), [world](const auto& i) { return i.first == world; });
        if (island == islands.end())
            island = islands.insert(islands.end(), {world, dupl3_creations{}});
        island->second.push_back(cut);
    }
    return islands;
}

// Cuts each island loose; answers what kept its construction. What
// follows a moving world is put into `followers`.
dupl3_creations separate_islands(placement& p, dupl3_island_state& island_state,
                                 const std::vector<std::pair<Zor_object*, dupl3_creations>>& islands,
                                 Zor_object* first_world, std::unordered_set<Zor_object*>& followers)
{
    dupl3_creations left;
    for (const auto& [world, members] : islands) {
        std::vector<Zor_object*> island;
        for (const auto& member : members)
            island.push_back(member.first);
        // A failed island does not stop the others; what it left uncut
        // is taken up below. A mirrored copy loses its inner ties too:
        // each of its objects is made simple. Separated at its border,
        // an island takes the hidden objects it is built on with it: an
        // object that kept its construction stands on what was cut for
        // it there, unless it cannot be cut itself.
        bool separated = false;
        if (Zor_object* cut_world = world != nullptr ? world : first_world) {
            if (p.mirror) {
                dupl3_make_simple_island(island_state, cut_world, island);
            } else {
                dupl3_separate_island(island_state, cut_world, island);
                separated = island_state.ok;
            }
        }
        island_state.ok = true;
        for (const auto& member : members)
            if (member.first->get_is_created_by() == member.second &&
                !(separated && dupl3_handles_duplicate(member.first)))
                left.push_back(member);
        if (world != nullptr)
            for (const auto& member : members)
                followers.insert(member.first);
    }
    return left;
}

// An object that cannot be cut loose itself (a spline) stays built on
// the hidden copies of what it needs; those are cut loose in its place
// and carry it. The model's global objects stay shared.
void cut_inputs_of_uncut(placement& p, dupl3_island_state& island_state, const dupl3_creations& left,
                         const std::unordered_set<Zor_object*>& followers, Zor_object* first_world, bool& failed)
{
    dupl3_creations inputs;
    std::unordered_set<Zor_object*> taken;
    std::unordered_set<Zor_object*> uncut;
    for (const auto& [o, creator] : left) {
        uncut.insert(o);
        for (Zor_object* x : dupl3_inputs_of(o)) {
            if (!dupl3_is_local(x) || p.in_copy.count(x) != 0 || dupl3_is_model_global(x) ||
                !taken.insert(x).second || x->get_is_created_by() == nullptr)
                continue;
            if (p.made_simple.count(x) != 0)
                p.root_unless_placed(x);
            else
                inputs.emplace_back(x, x->get_is_created_by());
        }
    }
    for (const auto& cut : p.to_cut)
        if (uncut.count(cut.first) == 0 && followers.count(cut.first) == 0)
            p.roots.push_back(cut.first);
    std::vector<Zor_object*> carriers;
    for (const auto& cut : inputs)
        carriers.push_back(cut.first);
    if (first_world != nullptr)
        dupl3_make_simple_island(island_state, first_world, carriers);
    island_state.ok = true;
    for (const auto& [x, creator] : inputs)
        if (x->get_is_created_by() == creator) {
            mes_printf("ERROR: duplication_tool::dupl3_paste - a %s could not be cut loose\n",
                       x->get_main_type()->name != nullptr ? x->get_main_type()->name : "?");
            failed = true;
        }
    for (const auto& cut : inputs)
        p.roots.push_back(cut.first);
}

// Constructions that reach outside the copy are cut. The copy is
// evaluated once, when it has been placed: what is cut is evaluated for
// its cut, and every move takes it down again.
void cut_loose(placement& p, dupl3_island_state& island_state, bool& failed)
{
    if (p.to_cut.empty())
        return;
    const auto islands = group_cuts_into_islands(p, failed);
    std::unordered_set<Zor_object*> followers;
    Zor_object* first_world = d2con_get_first_world();
    const dupl3_creations left = separate_islands(p, island_state, islands, first_world, followers);
    cut_inputs_of_uncut(p, island_state, left, followers, first_world, failed);
}

// The copied worlds are placed first, copy i by i times the vector, each
// before the worlds it is defined relative to; what a world took the
// placed values into, and a world without a construction, is not moved
// again. A mirrored copy is cut loose throughout and mirrored as its
// objects are.
void place_worlds(placement& p, int copy_number, bool& failed)
{
    std::erase_if(p.worlds, [&p](Zor_object* w) { return p.placed_worlds.count(w) == 0; });
    dupl3_sort_worlds(p.worlds);
    std::unordered_set<Zor_object*> settled;
    for (Zor_object* w : p.worlds) {
        // A world turned on a point that moves with the copy follows
        // the point and turns with it; the point is not taken away
        // from what it stands on.
        if (dupl3_world_turns_on_its_point(w))
            if (Zor_object* point = w->get_is_created_by()->select_obj_par(&n_d2con_world_rota_scale_p);
                point != nullptr && p.moves(point))
                continue;
        if (!dupl3_edit_world(w, p.tsf->matrix, copy_number, settled)) {
            mes_printf("ERROR: duplication_tool::dupl3_paste - a world could not be placed\n");
            failed = true;
        }
        if (w->get_is_created_by() == nullptr)
            settled.insert(w);
    }
    std::erase_if(p.roots, [&settled](Zor_object* o) { return settled.count(o) != 0; });
}

void rename_copy(const std::vector<Zor_object*>& copy, const char* name_ext, int copy_count, int copy_number)
{
    std::string suffix = name_ext;
    if (copy_count != 1)
        suffix += "_" + std::to_string(copy_number);
    for (Zor_object* o : copy) {
        if (!o->get_flag(flag_name) || o->get_name() == nullptr)
            continue;
        Zor_action* creator = o->get_is_created_by();
        if (creator != nullptr && dbm_node_has_attribute(creator->get_node(), att_action_force_name_by_action))
            continue;
        o->set_name((std::string(o->get_name()) + suffix).c_str());
    }
}

// The copy came from the clipboard file, not from the command's own
// construction: closing the command draws only the command's family,
// and an object never drawn a first time is left out of every redraw.
void draw_copy(const std::vector<Zor_object*>& copy)
{
    for (Zor_object* o : copy)
        if (!o->is_layer() && !o->deleted_on() && !o->get_flag(flag_hidden_effect))
            basic_display().reeval_or_draw_first_time(o);
}

} // namespace

void duplication_tool::place_copy(Zor_object* vector, Zor_basket_rec* target, int copy_number,
                                  const char* name_ext, bool& failed)
{
    placement p;
    p.target = target;
    auto* move = dynamic_cast<D2con_vector*>(vector);
    p.tsf = move != nullptr && move->eval() ? move->record() : nullptr;
    p.mirror = p.tsf != nullptr && (p.tsf->has(copy_rec::mirror_l) || p.tsf->has(copy_rec::mirror_p));
    // The placement vector's own copy, made before the file is read: it is
    // not part of the copy. A translation is applied once, copy_number
    // times as long: each application walks all that follows the roots.
    p.once = p.tsf != nullptr && p.tsf->kind == copy_rec::translation;
    Zor_object* own = p.tsf != nullptr ? dupl3_vector_copy(target, move, p.once ? copy_number : 1) : nullptr;
    if (move != nullptr && own == nullptr)
        failed = true;
    island_.vector_copy = own;
    // What the file brings is entered after the target's last object: the
    // target, however large, is not walked.
    Zor_object* last_before = target->last_object();
    const std::string saved_file_name =
        target->file_name.content_dangerous() != nullptr ? target->file_name.content_dangerous() : "";
    dbm_set_active_basket(target);
    if (!dupl3_read_clipboard_file(clipboard_file_, target, !new_model_ || target != new_model_->get_user_rec())) {
        ok_ = false;
        return;
    }
    if (new_model_ == nullptr || target != new_model_->get_user_rec())
        target->file_name = saved_file_name.c_str();
    reopen_user_layers(target, last_before, failed);
    collect_brought(p, last_before);
    // The copy is what the selection set's group lists; what else the file
    // brought is what the copy was built on outside the selection, hidden.
    Basic_group* selset_object = brought_group(p, dupl3_selset_name);
    if (selset_object == nullptr) {
        ok_ = false;
        return;
    }
    restore_pasted_layers(p);
    take_copy_from_selset(p, selset_object);
    if (!take_worlds_from_carriers(p, placed_reference_world_)) {
        ok_ = false;
        return;
    }
    hide_what_came_along(p);
    make_brought_simple(p, island_, failed);
    find_placed_worlds(p);
    find_mirrored_worlds_to_remake(p);
    sort_roots_and_cuts(p);
    cut_loose(p, island_, failed);
    if (move != nullptr && p.tsf != nullptr && !p.mirror)
        place_worlds(p, copy_number, failed);
    // Values that are not drawn (a position, an angle, an offset in another
    // world) are not moved: what they place is.
    std::erase_if(p.roots,
                  [](Zor_object* o) { return !dbm_node_has_attribute(o->get_main_type(), att_object_drawable); });
    if (!p.mirror)
        dupl3_move_what_roots_stand_on(p.roots, p.after, p.brought, p.in_copy,
                                       [&p](Zor_object* x) { return p.moves(x); });
    // The roots carry the copy, copy i moved i times by the vector; what is
    // constructed on them follows.
    if (own != nullptr)
        dupl3_manipulate(target, own, p.roots, p.once ? 1 : copy_number, p.mirror, failed);
    for (Zor_object* w : p.remade)
        if (!dupl3_remake_mirrored_world(w, p.tsf->matrix, copy_number, old_mirror_style_)) {
            mes_printf("ERROR: duplication_tool::dupl3_paste - a mirrored world could not be made again\n");
            failed = true;
        }
    for (Zor_object* o : p.copy)
        if (!o->eval())
            failed = true;
    if (name_ext != nullptr && *name_ext != 0)
        rename_copy(p.copy, name_ext, copy_count_, copy_number);
    draw_copy(p.copy);
}
