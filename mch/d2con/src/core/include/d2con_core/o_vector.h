#pragma once

// Objects of the node "vector": a transformation (translation, mirror,
// rotation) that copy and mirror constructions take as a parameter, held in
// their D2con_copy_rec and written to the model file.
//
// Mirroring a vector made by "vector_rotator", "vector_transrotator" or
// "vector_transmirlinerot" replaces its action's angle "a" by the inverse
// angle, so that the mirrored copy turns the other way.

#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_copy_rec.h"

class D2con_vector : public D2con_record_object<D2con_copy_rec, &n_d2con_vector, &n_d2con_vector_geo> {
public:
    D2con_vector(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    D2con_copy_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }

private:
    void invert_creator_angle();
};

// What the colour events carry: the colour word (out for "color", in for
// "inrect_color").
struct D2con_color_event {
    uint32_t color = 0;
};
