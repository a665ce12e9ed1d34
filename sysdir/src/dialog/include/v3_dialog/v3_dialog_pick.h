#pragma once

// Picking: the element nearest to the pointer among the types a parameter
// allows, in the current model and its layers. The distance and whether
// an element is within reach are the applications' (their distance hook).

#include <cstdint>
#include <functional>

struct v3_element;
struct v3_rule_node;
struct v3_type_list;

// Nothing found yet.
constexpr double v3_pick_start_distance = 1e31;

struct V3_pick_settings {
    // Elements whose flag word shares a bit of bits 3 to 8 with the mask
    // are not picked.
    uint16_t exclusion_mask = 0;
    // The world point of a screen point (the drawing's mapping); the
    // identity until a drawing application sets it.
    std::function<void(int x, int y, double* wx, double* wy)> screen_to_world;
};
V3_pick_settings& dialog_pick_settings();

// Makes `result` the nearest element of the type in the model and then in
// its layers, each after the model's own elements, when it is nearer than
// `best` (which then becomes its distance). Deleted and hidden elements,
// excluded ones and the own elements of an inactive layer are not taken;
// of two at the same distance the first found stays.
void dialog_pick_nearest(v3_rule_node* type, v3_element* model, double* best, int x, int y, v3_element** result);
// The nearest element of the types at the current event's position in the
// current model; the graphic event is consumed. A found element keeps the
// pointer's world position as its pick position; none shows error 2.
v3_element* dialog_pick_of_types(const v3_type_list* types, v3_rule_node* one_type);
v3_element* dialog_pick_element_of_type(v3_rule_node* type);
// Every pickable type of the loaded applications.
v3_element* dialog_pick_any_element();
// A picked element for a parameter of the element in work: refused with
// error 3 (null) when it depends on the element in work.
v3_element* dialog_check_picked(v3_element* in_work, v3_element* picked);
