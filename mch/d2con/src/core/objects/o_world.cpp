/*
 * Keeps a world, its origin point and the point it was built on in step while the world is made,
 * deleted and brought back. The links between them are not stored here but found each time,
 * through the action that made an object and the list of actions that use it. Deleting a world can
 * free the point it took, and bringing it back takes that point again. Edits of the world's record
 * go through access_geo and then update_geo, with one key carrying the old values between them.
 */
#include "d2con_core/o_world.h"

#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_world.h"

#include "basic_core/s_display.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"
#include "runtime/mes.h"
#include "d2con_core/d2con_classes_objvals.h"

namespace {

// The two fixed worlds of a model never get an origin point of their own
// making: the model's start makes the first world's.
bool is_fixed_world(const Zor_object* world)
{
    const uint32_t number = world->get_unique_nr();
    return number == d2con_global_object_number(d2con_global::first_world) ||
           number == d2con_global_object_number(9);
}

// The world's own origin point, deleted or not.
Zor_object* own_origin(Zor_object* world)
{
    // The origin is made by an action that takes the world as a parameter, so it is found among
    // the world's users; the first such action with a result wins.
    for (Zor_object_par* par : world->get_used_by_list()) {
        Zor_action* action = par != nullptr ? par->get_owner() : nullptr;
        if (action != nullptr && action->get_node() == &n_d2con_point_origin)
            if (Zor_object* origin = action->select_result())
                return origin;
    }
    return nullptr;
}

struct Live_member {
    Zor_object* world = nullptr;
    Zor_object* origin = nullptr;
    bool found = false;
};

// Something built on the world, other than its origin, that is not deleted.
bool has_live_member(Zor_object* world, Zor_object* origin)
{
    Live_member walk{world, origin, false};
    world->traverse_family(true, false, false,
                           [](Zor_object* o, void* data) {
                               auto* w = static_cast<Live_member*>(data);
                               // The origin is itself built on the world: counted here, it would
                               // keep itself alive.
                               if (o == w->world || o == w->origin || o->deleted_on() ||
                                   o->get_flag(flag_hidden_effect))
                                   return;
                               w->found = true;
                               dbm_stop_traverse();
                           },
                           &walk);
    // The stop asked for in the callback is cancelled here, so that it does not cut short a later
    // traversal.
    dbm_cancel_stop_traverse();
    return walk.found;
}

// Whether the object lies in a layer that is deleted (or inside one): its
// layer's deletion takes it along.
bool in_deleted_layer(const Zor_object* object)
{
    // Climbs from layer to layer and gives up at the first owner that is not a layer. A point in
    // layer B, which lies in the deleted layer A, gives true even when B itself is not deleted.
    // The object's own deleted state plays no part.
    for (Zor_basket_rec* basket = object->get_basket(); basket != nullptr;) {
        Zor_object* owner = basket->get_owner();
        if (owner == nullptr || !owner->is_layer())
            return false;
        if (owner->deleted_on())
            return true;
        basket = owner->get_basket();
    }
    return false;
}

}  // namespace

// The point is returned even when it is deleted, so callers test that themselves.
Zor_object* d2con_world_used_point(Zor_object* world)
{
    Zor_action* made = world->get_is_created_by();
    if (made == nullptr)
        return nullptr;
    const zor_node_rec* node = made->get_node();
    if (node == &n_d2con_world_rota_scale)
        return made->select_obj_par(&n_d2con_world_rota_scale_p);
    if (node == &n_d2con_world_points3)
        return made->select_obj_par(&n_d2con_world_points3_orig);
    if (node == &n_d2con_world_onpoint)
        return made->select_obj_par(&n_d2con_world_onpoint_p);
    Zor_object* pos = nullptr;
    if (node == &n_d2con_world_first)
        pos = made->select_obj_par(&n_d2con_world_first_pos);
    else if (node == &n_d2con_world_firstrota)
        pos = made->select_obj_par(&n_d2con_world_firstrota_pos);
    else if (node == &n_d2con_world_relative)
        pos = made->select_obj_par(&n_d2con_world_relative_pos);
    else if (node == &n_d2con_world_project)
        pos = made->select_obj_par(&n_d2con_world_project_pos);
    // A position counts only when it was made on a point. For a relative world whose position
    // comes from n_d2con_coord_onpoint on point P the answer is P; for a position made in another
    // way it is null.
    Zor_action* position = pos != nullptr ? pos->get_is_created_by() : nullptr;
    if (position == nullptr || position->get_node() != &n_d2con_coord_onpoint)
        return nullptr;
    return position->select_obj_par(&n_d2con_coord_onpoint_p);
}

// D2con_point asks this when its deletion is undone, and marks itself deleted again if the answer
// is true.
bool d2con_point_used_up(Zor_object* point)
{
    if (point == nullptr)
        return false;
    // The worlds that take the point, or a position made on it.
    auto uses = [point](Zor_object* world) {
        // An action may use the point for something else, so a result counts only if it is a live
        // world whose used point is this very one.
        return world != nullptr && world->is_of_type(&n_d2con_world) && !world->deleted_on() &&
               d2con_world_used_point(world) == point;
    };
    for (Zor_object_par* par : point->get_used_by_list()) {
        Zor_action* action = par != nullptr ? par->get_owner() : nullptr;
        if (action == nullptr)
            continue;
        Zor_object* made = action->select_result();
        if (uses(made))
            return true;
        // A world made through a position uses the position and not the point directly, so the
        // position's own users are searched as well.
        if (action->get_node() != &n_d2con_coord_onpoint || made == nullptr)
            continue;
        for (Zor_object_par* on : made->get_used_by_list())
            if (Zor_action* world_action = on != nullptr ? on->get_owner() : nullptr)
                if (uses(world_action->select_result()))
                    return true;
    }
    return false;
}

// Returns the live record for editing in place, after copying its old values into a snapshot held
// by the key. The caller must pass the same key to update_geo, which frees the snapshot.
D2con_world_rec* D2con_world::access_geo(Zor_key& key)
{
    key.node = objval_node();
    auto* snapshot = new D2con_world_rec;
    key.old_value = snapshot;
    snapshot->COPY(record(), 0);
    return record();
}

void D2con_world::update_geo(Zor_key& key, zor_boolean record_edit)
{
    if (key.node != objval_node()) {
        fau_severe_error("You're updating this objval with the wrong key !");
        return;
    }
    const bool first = first_eval_on();
    d2con_update_objval(this, key, objval_node(), record_edit);
    // The handler receives the snapshot as the old value, so this must come before the delete
    // below. A first evaluation sends no signal.
    if (!first) {
        auto* spec = static_cast<Zor_objval_node_spec*>(objval_node()->special);
        if (spec != nullptr && spec->instance != nullptr)
            static_cast<Zor_objval*>(spec->instance)->STATE_CHANGE(0, key.old_value, this);
    }
    delete key.old_value;
    key.old_value = nullptr;
}

void D2con_world::STATE_CHANGE(int signal)
{
    if (!d2con_known_state_change(signal))
        return;
    if (signal == 0) {
        if (get_is_created_by() == nullptr) {
            // An absolute world is its own world.
            record()->world = this;
            return;
        }
        if (is_fixed_world(this) || get_flag(flag_temporary))
            return;
        (void)d2con_make_own_world_origin(this);
    } else if (signal == 1) {
        d2con_forget_own_world_origin(this);
        const bool loaded = get_flag(flag_just_loaded);
        // The origin stays while something built on the world lives,
        // unless a layer's deletion takes it along.
        if (Zor_object* origin = own_origin(this)) {
            // If one of these tests fails, the origin is deleted with the world. With a live
            // object on the world, an origin already deleted is brought back; if the world was
            // just loaded, the origin goes whatever is built on it.
            if (!loaded && !get_flag(flag_del_by_close_def) && !in_deleted_layer(origin) &&
                has_live_member(this, origin)) {
                if (origin->deleted_on()) {
                    origin->set_undeleted();
                    basic_display().reeval_or_draw_first_time(origin);
                }
            } else if (!origin->deleted_on()) {
                // Graphics are removed while the origin still counts as present; bringing it back
                // runs the other way, first undeleted and then drawn.
                basic_display().remove_graphics(origin);
                origin->set_deleted();
            }
        }
        // The point the world used up shows again, unless a layer's
        // deletion takes it along.
        if (!loaded)
            if (Zor_object* point = d2con_world_used_point(this); point != nullptr && !in_deleted_layer(point)) {
                point->set_undeleted();
                // Another world may use it up still.
                if (!point->deleted_on())
                    basic_display().reeval_or_draw_first_time(point);
            }
    } else if (signal == 2) {
        if (!get_flag(flag_just_loaded)) {
            // Brought back, the world has its origin again and takes its
            // point's place.
            if (Zor_object* origin = own_origin(this); origin != nullptr && origin->deleted_on()) {
                origin->set_undeleted();
                basic_display().reeval_or_draw_first_time(origin);
            }
            if (Zor_object* point = d2con_world_used_point(this); point != nullptr && !point->deleted_on()) {
                basic_display().remove_graphics(point);
                point->set_deleted();
            }
        }
    }
}

// Signal 0 is the one update_geo sends and needs no work here; others only raise a warning.
void D2con_world_geo::STATE_CHANGE(int signal, Zor_value*, Zor_object*)
{
    if (signal != 0)
        mes_report_error(nullptr, 27, MES_WARNING, "Unrecognised STATE CHANGE signal sent");
}

zor_boolean D2con_world::handle_node_event(zor_node_rec* node, void* data)
{
    return d2con_common_object_event(this, record(), node, data);
}
