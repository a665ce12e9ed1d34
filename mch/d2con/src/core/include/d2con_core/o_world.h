#pragma once

// Objects of the node "world": a 2D coordinate system (origin, rotation,
// scales), held in their D2con_world_rec. A constructed world gets its
// origin point ("point_origin") when it is made; deleting it takes the
// origin point with it unless something else built on the world still
// lives, and undoing the deletion brings the origin back. A world built on
// a point uses the point up (hides it) while it lives.
//
// The world's object value is the one that keeps a snapshot: its access
// leaves a copy of the record as it was in the key, its update tells the
// object value (STATE_CHANGE 0) once the world is past its first
// evaluation and releases the copy in every case.

#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"

class D2con_world : public D2con_record_object<D2con_world_rec, &n_d2con_world, &n_d2con_world_geo> {
public:
    D2con_world(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type)
        : D2con_record_object(basket, creator, unique_nr, id, type)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    void STATE_CHANGE(int signal) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The world's origin point made anew: a "point_origin" with semantic
    // number 1 below the action that made the world; none for a world
    // that no action made, or when the construction failed.
    Zor_object* create_origin();

    D2con_world_rec* access_geo(Zor_key& key);
    void update_geo(Zor_key& key, zor_boolean record_edit);
};

// The point the world was built on and uses up while it lives (the point
// of a world on a point, the origin of one through three points, the point
// of a position made on a point), or none.
Zor_object* d2con_world_used_point(Zor_object* world);
// Whether a world that is not deleted uses the point up.
bool d2con_point_used_up(Zor_object* point);
