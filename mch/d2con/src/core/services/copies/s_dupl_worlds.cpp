// The worlds of a duplicated selection: which worlds a copy needs, the
// world with the largest family as the one placement refers to, the
// placement order of copied worlds and the placement of one world.

#include "d2con_core/s_dupl_worlds.h"

#include "d2con_core/s_copy_queries.h"
#include "d2con_core/s_dupl_steps.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_point_rec.h"

#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_tree.h"
#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_coord_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "gdglib/gdg_vector.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

bool is_world(const Zor_object* o) { return o != nullptr && o->is_of_type(&n_d2con_world); }

// The first world among the objects a value refers to.
Zor_object* first_world_referred(Zor_value* value)
{
    struct Found {
        Zor_object* world = nullptr;
    } found;
    value->FIND_OBJECT(
        [](Zor_object** reference, void* data) {
            auto* f = static_cast<Found*>(data);
            if (f->world == nullptr && reference != nullptr && is_world(*reference))
                f->world = *reference;
        },
        &found);
    return found.world;
}

// Opens the object's first value record of type R for update, lets `change`
// change it and closes the update; false when the object holds no such
// record.
template <class R, class Change>
bool change_record(Zor_object* o, Change change)
{
    zor_node_rec* objval = cdl_get_objvals_of_object(o->get_main_type());
    if (objval == nullptr)
        return false;
    Zor_key key;
    auto* record = dynamic_cast<R*>(o->access_objval(objval, key));
    if (record != nullptr)
        change(*record);
    o->update_objval(objval, key, 0);
    return record != nullptr;
}

// A parameter object of a root world that takes the placed value itself:
// one made by a construction (other than a position on a point, which
// follows its point) first loses its construction and keeps its value.
Zor_object* settle(Zor_object* o)
{
    if (o == nullptr || !o->eval())
        return nullptr;
    Zor_action* creator = o->get_is_created_by();
    if (creator != nullptr && creator->get_node() == &n_d2con_coord_onpoint)
        return nullptr;
    if (creator != nullptr)
        dbm_free_object_actions(o, false);
    return o->get_is_created_by() == nullptr ? o : nullptr;
}

}  // namespace

Zor_object* dupl3_world_of_object(Zor_object* object)
{
    if (object == nullptr)
        return nullptr;
    if (object->get_flag(flag_user_type)) {
        for (Zor_object* x : dupl3_inputs_of(object))
            if (x != object && !x->get_flag(flag_user_type))
                if (Zor_object* w = dupl3_world_of_object(x))
                    return w;
        return nullptr;
    }
    if (object->is_of_type(&n_basic_group))
        return nullptr;
    zor_node_rec* objval = cdl_get_objvals_of_object(object->get_main_type());
    Zor_value* value = objval != nullptr && object->eval() ? object->GET_OBJVAL(objval) : nullptr;
    // Only a value that refers to objects can name a world.
    if (value == nullptr || !dbm_node_has_attribute(value->get_node(), att_value_ref_object))
        return nullptr;
    return first_world_referred(value);
}

std::vector<Zor_object*> dupl3_needed_worlds(const std::vector<Zor_object*>& selection)
{
    std::vector<Zor_object*> worlds;
    std::unordered_set<Zor_object*> seen;
    auto take = [&](Zor_object* o) {
        if (is_world(o) && dupl3_is_local(o) && seen.insert(o).second)
            worlds.push_back(o);
    };
    struct Walk {
        std::vector<Zor_object*> met;
    } walk;
    for (Zor_object* o : selection) {
        if (o == nullptr)
            continue;
        walk.met.clear();
        walk.met.push_back(o);
        walk.met.push_back(dupl3_world_of_object(o));
        o->traverse_ancestors([](Zor_object* a, void* data) { static_cast<Walk*>(data)->met.push_back(a); }, true,
                              false, &walk);
        for (Zor_object* m : walk.met) {
            take(m);
            // The world of an ancestor counts too: a point in a world is
            // built on the world's origin, not on the world itself.
            if (m != nullptr && !is_world(m))
                take(dupl3_world_of_object(m));
        }
    }
    // A world is needed together with the worlds it is defined relative to.
    for (std::size_t i = 0; i < worlds.size(); ++i)
        take(dupl3_reference_of(worlds[i]));
    return worlds;
}

Zor_object* dupl3_reference_world(const std::vector<Zor_object*>& worlds)
{
    Zor_object* best = nullptr;
    std::size_t most = 0;
    for (Zor_object* w : worlds) {
        std::size_t members = 0;
        w->traverse_family(true, false, true, [](Zor_object*, void* n) { ++*static_cast<std::size_t*>(n); },
                           &members);
        // A later world must have strictly more to take the place.
        if (best == nullptr || members > most) {
            best = w;
            most = members;
        }
    }
    return best;
}

Zor_object* dupl3_reference_of(Zor_object* world)
{
    const world_2d_rec* record = is_world(world) && world->eval() ? d2con_world_record_of(world) : nullptr;
    if (record == nullptr || record->base_world == world)
        return nullptr;
    return record->base_world;
}

void dupl3_sort_worlds(std::vector<Zor_object*>& worlds)
{
    std::erase_if(worlds, [](Zor_object* o) { return !is_world(o); });
    const std::unordered_set<Zor_object*> listed(worlds.begin(), worlds.end());
    // How many worlds of the list lie in a world's chain of reference
    // worlds: a world in the chain of another has fewer than that one, so
    // ordering by the count, most first, puts every world before the ones
    // it is defined relative to, while unrelated worlds, whose counts say
    // nothing about each other, keep their order among equals.
    std::unordered_map<Zor_object*, int> depth;
    for (Zor_object* w : worlds) {
        std::unordered_set<Zor_object*> passed{w};
        int n = 0;
        for (Zor_object* r = dupl3_reference_of(w); r != nullptr && passed.insert(r).second; r = dupl3_reference_of(r))
            if (listed.count(r) != 0)
                ++n;
        depth[w] = n;
    }
    std::vector<Zor_object*> dependent;
    std::vector<Zor_object*> independent;
    for (Zor_object* w : worlds)
        (dupl3_reference_of(w) != nullptr ? dependent : independent).push_back(w);
    std::stable_sort(dependent.begin(), dependent.end(),
                     [&depth](Zor_object* a, Zor_object* b) { return depth.at(a) > depth.at(b); });
    worlds = std::move(dependent);
    worlds.insert(worlds.end(), independent.begin(), independent.end());
}

bool dupl3_world_takes_placement(Zor_object* world)
{
    if (!is_world(world))
        return false;
    const Zor_action* creator = world->get_is_created_by();
    return creator == nullptr || creator->get_node() == &n_d2con_world_firstrota ||
           creator->get_node() == &n_d2con_world_first;
}

bool dupl3_world_turns_on_its_point(Zor_object* world)
{
    const Zor_action* creator = is_world(world) ? world->get_is_created_by() : nullptr;
    return creator != nullptr && creator->get_node() == &n_d2con_world_rota_scale;
}

namespace {

const D2con_world_rec* world_record_of(Zor_object* world)
{
    zor_node_rec* objval = cdl_get_objvals_of_object(world->get_main_type());
    return objval != nullptr ? dynamic_cast<D2con_world_rec*>(world->GET_OBJVAL(objval)) : nullptr;
}

// The world record placed `times` times by the matrix.
void placed_image(const D2con_world_rec& now, const GDGMatrix& matrix, int times, D2con_world_rec& image)
{
    image.COPY(&now, 0);
    for (int k = 0; k < times; ++k) {
        D2con_world_rec before;
        before.COPY(&image, 0);
        image.assign_transformed(before, matrix);
    }
}

}  // namespace

bool dupl3_edit_world(Zor_object* world, const GDGMatrix& matrix, int times, std::unordered_set<Zor_object*>& settled)
{
    if (!is_world(world) || !world->eval())
        return false;
    const bool on_point = dupl3_world_turns_on_its_point(world);
    if (!dupl3_world_takes_placement(world) && !on_point)
        return true;
    Zor_action* creator = world->get_is_created_by();
    const D2con_world_rec* now = world_record_of(world);
    if (now == nullptr)
        return false;
    D2con_world_rec image;
    placed_image(*now, matrix, times, image);
    if (creator == nullptr)
        return change_record<D2con_world_rec>(world, [&image](D2con_world_rec& r) { r.COPY(&image, 0); });

    if (on_point) {
        // The point takes the placed origin and the angle the placed turn;
        // a placement neither stretches nor squeezes, so the axes keep
        // their lengths.
        bool ok = true;
        if (Zor_object* p = settle(creator->select_obj_par(&n_d2con_world_rota_scale_p))) {
            ok = change_record<D2con_point_rec>(p, [&image](D2con_point_rec& r) {
                r.set_point(GDGVector(image.origin.x, image.origin.y, r.z));
            });
            settled.insert(p);
        }
        if (Zor_object* r = settle(creator->select_obj_par(&n_d2con_world_rota_scale_r))) {
            change_record<D23bs_an_rec>(r, [&image](D23bs_an_rec& a) { a.set_value(image.a); });
            settled.insert(r);
        }
        world->uneval(false);
        return world->eval() && ok;
    }
    const bool with_angle = creator->get_node() == &n_d2con_world_firstrota;
    Zor_object* pos =
        settle(creator->select_obj_par(with_angle ? &n_d2con_world_firstrota_pos : &n_d2con_world_first_pos));
    if (pos != nullptr) {
        change_record<D23bs_coord_rec>(pos, [&image](D23bs_coord_rec& c) {
            c.set_coord(GDGVector(image.origin.x, image.origin.y, c.z));
        });
        settled.insert(pos);
    }
    bool ok = true;
    if (with_angle) {
        if (Zor_object* an = settle(creator->select_obj_par(&n_d2con_world_firstrota_an))) {
            change_record<D23bs_an_rec>(an, [&image](D23bs_an_rec& a) { a.set_value(image.a); });
            settled.insert(an);
        }
    } else if (std::fabs(std::remainder(image.a - now->a, 2 * std::acos(-1.0))) > 1e-12) {
        // A root world without an angle is made again as one with an angle
        // to take the turn (not one that a group copy made).
        Zor_object* turned = d2con_is_group_copy_effect(world) ? nullptr
                                                                : d2con_create_world_firstrota_at(
                                                                      image.origin.x, image.origin.y, image.origin.z,
                                                                      image.a, now->scale);
        ok = turned != nullptr && world->redefine(turned, 1);
    }
    world->uneval(false);
    return world->eval() && ok;
}

namespace {

// A helper of the remade world: out of sight.
void hide(Zor_object* o)
{
    if (o != nullptr)
        o->set_deleted();
}

}  // namespace

bool dupl3_may_remake_mirrored_world(Zor_object* world)
{
    return is_world(world) && dupl3_is_local(world) && !d2con_is_group_copy_effect(world);
}

bool dupl3_remake_mirrored_world(Zor_object* world, const GDGMatrix& matrix, int times, bool old_style)
{
    if (!dupl3_may_remake_mirrored_world(world) || !world->eval())
        return false;
    const D2con_world_rec* now = world_record_of(world);
    if (now == nullptr || now->scale == 0.0)
        return false;
    D2con_world_rec image;
    placed_image(*now, matrix, times, image);
    const GDGVector pos = image.view_position;
    Zor_object* at = nullptr;
    if (old_style) {
        Zor_object* base = d2con_create_world_firstrota_at(pos.x, pos.y, pos.z, 0.0, image.scale);
        at = base != nullptr ? d2con_get_world_origin(base) : nullptr;
        hide(base);
    } else {
        Zor_object* base = d2con_create_world_firstrota_at(0.0, 0.0, 0.0, 0.0, image.scale);
        Zor_object* origin = base != nullptr ? d2con_get_world_origin(base) : nullptr;
        at = origin != nullptr
                 ? d2con_create_point_relative(origin, pos.x / image.scale, pos.y / image.scale, false)
                 : nullptr;
        hide(base);
        hide(origin);
    }
    Zor_object* made = at != nullptr ? d2con_create_world_rota_scale(at, image.a, image.scale_x, image.scale_y) : nullptr;
    hide(at);
    if (made == nullptr)
        return false;
    hide(d2con_find_world_origin(made));
    if (!world->redefine(made, 1))
        return false;
    world->uneval(false);
    return world->eval();
}
