#pragma once

// What the element-level services of the kernel take from the layers
// around it: the coordinate layer's conversions (world, device, screen),
// the drawing settings, and the value calls of the drawing application's
// elements. The coordinate layer and the drawing application install
// theirs; the kernel only calls through them.

#include "v3_geo/g2d.h"

#include <cstdint>

struct v3_element;

// The conversions of the current world; set_state makes a world current.
struct g2d_coordinate_layer {
    void (*set_state)(const world_record* world);
    void (*screen_to_world)(int x, int y, g2d_point* out);
    void (*device_point_to_world)(g2d_point device, g2d_point* out);
    // box and out as x1, x2, y1, y2.
    void (*device_box_to_world)(const double box[4], double out[4]);
    void (*world_to_screen)(g2d_point p, g2d_point* out);
    void (*screen_point)(g2d_point p, int* x, int* y);
    double (*world_length_to_pixels)(double length);
};
// Null uninstalls; the pixel and rectangle services then find nothing.
void g2d_set_coordinate_layer(const g2d_coordinate_layer* layer);
const g2d_coordinate_layer* g2d_coordinates();

// The construction-line display switch: unbounded lines are pickable in
// pixels only while it is on (on at start).
void g2d_set_construction_lines_shown(bool shown);
bool g2d_construction_lines_shown();

// The value calls of the drawing application's elements. A value call
// stores the address of the element's value record and clears *ok when the
// element has none.
struct g2d_element_values {
    // A length element's double.
    void (*length_value)(v3_element* element, void** value, std::uint8_t* ok);
    // A number element's double.
    void (*number_value)(v3_element* element, void** value, std::uint8_t* ok);
    // The number of the definition that built the element.
    int (*definition_number)(v3_element* element);
    // The element a parameter refers to; null when none.
    v3_element* (*parameter)(v3_element* element, int number);
};
// Null restores the runtime's: the definition's value function, the
// definition's rule-node number and the element's parameter slots.
void g2d_set_element_values(const g2d_element_values* values);
const g2d_element_values* g2d_values();
