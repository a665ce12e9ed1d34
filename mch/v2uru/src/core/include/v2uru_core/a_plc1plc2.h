#pragma once

// The distance dimensions between two elements, each a point, a line or a
// circle: "measure_plc1plc2" in the world of the first element and
// "measure_wplc1plc2" in a world the user gives. Both share their nodes'
// roles, the position put at a point, the side codes of picked circles and
// their traversal.

#include "v2uru_core/s_measure_pairs.h"

#include "dbm/dbm_defs.h"

#include <array>

class Zor_action;
class Zor_object;
class Zor_value;
class world_2d_rec;

// The nodes of one of the two commands.
struct V2uru_plc1plc2_nodes {
    zor_node_rec* plc1_alt;
    zor_node_rec* plc2_alt;
    std::array<zor_node_rec*, 3> plc1;  // point, line, circle
    std::array<zor_node_rec*, 3> plc2;
    zor_node_rec* projection;
    zor_node_rec* dm;
    zor_node_rec* world;  // none for measure_plc1plc2
    zor_node_rec* pos;
    zor_node_rec* sel;
};
const V2uru_plc1plc2_nodes& v2uru_plc1plc2_nodes();
const V2uru_plc1plc2_nodes& v2uru_wplc1plc2_nodes();

// The chosen object of one of the two alternatives (none when unset).
Zor_object* v2uru_plc1plc2_element(Zor_action* action, const std::array<zor_node_rec*, 3>& branches);

// Where a distance dimension between two elements lies when the user puts
// it at a point: the direction of its line (horizontal, vertical or
// aligned for an automatic projection, the projection's angle otherwise,
// always aligned with a line among the elements) and the signed distance
// of the point from the line through the first reference point, positive
// to the right. The angle comes back relative to the world. Within the
// tolerance of the middle of the reference points an automatic direction
// stays aligned with them.
void v2uru_plc1plc2_auto_position(const V2uru_measure_element& e1, const V2uru_measure_element& e2,
                                  Zor_object* projection, const world_2d_rec& world, const GDGVector& at,
                                  double tolerance, double* distance, double* angle);

// The side codes of the circles among the two elements from where the user
// picked them (both picks needed); false, and the value unchanged, without
// both picks or with an element that does not evaluate.
bool v2uru_plc1plc2_select_sides(Zor_action* action, const V2uru_plc1plc2_nodes& nodes, Zor_value* sel);

// Offers the side codes in cyclic order from the current one: 0 without a
// circle, 0 1 2 with one, 0 1 2 10 11 12 20 21 22 with two; the value is as
// it was afterwards.
void v2uru_plc1plc2_traverse_sides(Zor_action* action, const V2uru_plc1plc2_nodes& nodes, Zor_value* sel,
                                   void (*function)(Zor_value*, void*), void* data);

// One line picked for both elements in the dialog: its two end points
// (points on the line at the proportions 0 and 1) take the places of the
// two elements, so that the dimension measures the line's length.
void v2uru_plc1plc2_line_picked_twice(Zor_action* action, const V2uru_plc1plc2_nodes& nodes);
