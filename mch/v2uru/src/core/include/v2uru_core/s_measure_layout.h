#pragma once

// How a built dimension is drawn: whether its terminators sit inside or
// outside the dimension line, where its value text stands and at which
// angle, and where a leader runs when the text was moved away. Lengths of
// the layout (3.75, 2.5, 5, 7.5, 1.5, 1) are paper lengths, divided by the
// world scale. The text displacement `trans` is kept in the measure's text
// frame (along, across the dimension line).

#include "v2uru_values/s_measure_data.h"

#include "gdglib/gdg_vector.h"

class world_2d_rec;

// What the layout needs of the text: its height (|h|, 0 without one), the
// width of the whole text, whether a stacked upper and lower deviation
// follows, and the frame factor of such a stack.
struct V2uru_text_metrics {
    double height = 0.0;
    double width = 0.0;
    bool stacked_tolerance = false;
    double frame_factor = 1.4142135623730951;
};

// Terminator places: 0 automatic, 1 inside, 2 outside.
struct V2uru_terminator_layout {
    int text_case = 0;  // 1 beyond p4, 2 in the middle, 3 beyond p5, 0 by the kind's own rule
    uint32_t first_place = 0;
    uint32_t second_place = 0;
    double height = 0.0;
    double width = 0.0;
    double box_height = 0.0;
    double box_width = 0.0;
    double gap = 0.0;
    bool text_outside = false;
};

struct V2uru_measure_layout {
    V2uru_terminator_layout terminators;
    double text_angle = 0.0;
    GDGVector text_point;
    GDGVector anchor;
    GDGVector leader_end;
    GDGVector arc_text_point;
    bool first_inside = true;
    bool second_inside = true;
    bool text_outside = false;
    bool text_at_first_end = false;
    bool displaced = false;
    bool text_on_arc = false;
};

// The displacement in the text frame; *given is false when both parts are
// exactly 0.
GDGVector v2uru_measure_text_position(const measure_rec& m, const world_2d_rec& world, bool* given);
V2uru_terminator_layout v2uru_measure_terminator_layout(const measure_rec& m, const world_2d_rec& world,
                                                        const V2uru_text_metrics& text);
// text_angle: the angle the caller would draw the text at (the direction
// turned upright); the layout's answer is in the result.
V2uru_measure_layout v2uru_measure_layout(const measure_rec& m, const world_2d_rec& world,
                                          const V2uru_text_metrics& text, double text_angle);
// The inverse of the placement: the displacement that puts the text's box
// at `text_point` (drawn at text_angle); false, and *displacement as it
// was, when the text point is the undisplaced place.
bool v2uru_measure_text_offset(const measure_rec& m, const world_2d_rec& world, const V2uru_text_metrics& text,
                               double text_angle, GDGVector text_point, GDGVector* displacement);
