#pragma once

// Objects of the node "line": a segment, an endless line or a centre line
// (the property "end"), with its style ("spec") and its z level ("z"), held
// in their D2con_line_rec. Every line's record is written to the model file.

#include "d2con_core/o_styled_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_line_rec.h"

// What the event "setl" answers for an endless line.
inline constexpr double d2con_endless_line_length = 1e201;

class D2con_line : public D2con_styled_object<D2con_line_rec, &n_d2con_line, &n_d2con_line_geo, &n_d2con_line_z,
                                              &n_d2con_line_spec> {
public:
    D2con_line(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id, zor_node_rec* type);
    Zor_value* GET_OBJVAL(zor_node_rec* objval_node) override;
    // Before its trim is deleted, the line gives back the element trimmed.
    void STATE_CHANGE(int signal) override;
    using D2con_styled_object::GET_PROPERTY;
    using D2con_styled_object::SET_PROPERTY;
    void SET_PROPERTY(zor_node_rec* node, zor_node_rec* field) override;
    zor_boolean GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field) override;
    zor_boolean IS_PROPERTY_SET(zor_node_rec* node) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    D2con_line_rec* access_geo(Zor_key& key) { return access(key); }
    void update_geo(Zor_key& key, zor_boolean record_edit) { update(key, record_edit); }

private:
    void apply_midline_style();
};

// The limit modes of the property "end".
inline constexpr int16_t d2con_line_not_limited = 0;
inline constexpr int16_t d2con_line_is_limited = 1;
inline constexpr int16_t d2con_line_is_midline = 2;
