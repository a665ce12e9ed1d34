#include "d2con_core/o_world.h"

#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes.h"

#include "basic_core/s_display.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/fau.h"
#include "runtime/mes.h"

namespace {

// The two fixed worlds of a model never get an origin point of their own
// making: the model's start makes the first world's.
bool is_fixed_world(const Zor_object* world)
{
    const uint32_t number = world->get_unique_nr();
    return number == d2con_global_object_number(d2con_global::first_world) ||
           number == d2con_global_object_number(9);
}

// The point a world was built on, which its construction used up: the
// point of a world on a point, the origin of one through three points, the
// point of a position made on a point; none for other worlds.
Zor_object* built_on_point(Zor_object* world)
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
    Zor_action* position = pos != nullptr ? pos->get_is_created_by() : nullptr;
    if (position == nullptr || position->get_node() != &n_d2con_coord_onpoint)
        return nullptr;
    return position->select_obj_par(&n_d2con_coord_onpoint_p);
}

}  // namespace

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
        if (Zor_object* origin = d2con_find_world_origin(this))
            origin->set_deleted();
        // The point the world used up shows again.
        if (!get_flag(flag_just_loaded))
            if (Zor_object* point = built_on_point(this)) {
                point->set_undeleted();
                basic_display().reeval_or_draw_first_time(point);
            }
    } else if (signal == 2) {
        // Brought back, the world takes its point's place again.
        if (!get_flag(flag_just_loaded))
            if (Zor_object* point = built_on_point(this); point != nullptr && !point->deleted_on()) {
                basic_display().remove_graphics(point);
                point->set_deleted();
            }
    }
}

void D2con_world_geo::STATE_CHANGE(int signal, Zor_value*, Zor_object*)
{
    if (signal != 0)
        mes_report_error(nullptr, 27, MES_WARNING, "Unrecognised STATE CHANGE signal sent");
}

zor_boolean D2con_world::handle_node_event(zor_node_rec* node, void* data)
{
    return d2con_common_object_event(this, record(), node, data);
}
