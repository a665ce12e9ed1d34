#pragma once

// The offset contour: a contour at a signed distance beside a source
// contour (positive to the left of its direction of travel), its corners
// closed by trimming, extending, fillets of two radii or arcs around the
// source corner.

#include "v3_contour/g2d_contour.h"

#include <cstdint>
#include <utility>
#include <vector>

struct v3_element;
struct v3_pool;

// The value of a contour element: its node list and the pools the list
// lives in.
struct g2d_contour_value {
    g2d_contour_node* nodes = nullptr;
    v3_pool* segment_pool = nullptr;
    v3_pool* node_pool = nullptr;
};

// Which node of the source is offset, kept by the offset element between
// evaluations: the numbers in, the elements found for them out.
struct g2d_offset_selection {
    std::int16_t junction = 0;
    std::int16_t reserved = 0;
    std::int32_t source_number_1 = 0;
    std::int32_t source_number_2 = 0;
    v3_element* source_element_1 = nullptr;
    v3_element* source_element_2 = nullptr;
    std::int16_t mark = 0;
};

inline constexpr int G2D_ERROR_RADIUS_ABOVE_DISTANCE = 28;

// The signed area (counter-clockwise positive) that each chain of a list
// encloses in its direction of travel, and whether its ends meet; a chain
// with a full circle counts as open. An offset to the left takes area from
// every closed chain and one to the right adds to it, each keeping its
// sense: a chain that does not was offset past its own other side.
struct g2d_chain_area {
    double area = 0.0;
    bool closed = false;
};
std::vector<g2d_chain_area> g2d_chain_areas(const g2d_segment* head);

// The working state of one offset computation. The three lists run in
// step: the unchanged copy of the node, its normalised copy (every segment
// turned into its direction of travel: a line from start to end, an arc's
// start its traversal start) and the result being joined.
struct g2d_offset_state {
    double distance = 0.0;
    double outer_radius = 0.0;
    double inner_radius = 0.0;
    g2d_point offset_axis;
    g2d_segment* unchanged = nullptr;
    g2d_segment* normalised = nullptr;
    g2d_segment* result = nullptr;
    g2d_segment* current = nullptr;
    g2d_segment* following = nullptr;
    g2d_segment* current_source = nullptr;
    bool two_segments = false;
    bool first_chain = false;
    bool chain_broken = false;
    bool done = false;
    bool closed = false;
    g2d_segment* chain_start = nullptr;
    g2d_segment* chain_start_source = nullptr;
    // Corner arcs in creation order, each with the result segment at whose
    // end it was made.
    std::vector<std::pair<g2d_segment*, g2d_segment*>> arcs;
    v3_pool* work_segment_pool = nullptr;
    v3_pool* work_node_pool = nullptr;
    // The chains' areas before the offset (see g2d_chain_areas).
    std::vector<g2d_chain_area> source_areas;
};

// Offsets the selected node of `source` by d with the radii r1 (corners
// where the offsets are extended) and r2 (where they overlap). On success
// target->nodes is the result in target's pools; on failure *ok is cleared
// and target is left as it was.
void g2d_offset_contour_value(const g2d_contour_value* source, double d, double r1, double r2,
                              g2d_offset_selection* selection, g2d_contour_value* target, std::uint8_t* ok);
// The same from the elements: the contour's value and the three numbers
// come through the value calls.
void g2d_offset_contour(v3_element* element, v3_element* source, v3_element* distance, v3_element* first_radius,
                        v3_element* second_radius, g2d_offset_selection* selection, g2d_contour_value* target,
                        std::uint8_t* ok);

// The offset's services from the drawing application.
struct g2d_offset_services {
    void (*contour_value)(v3_element* element, void** value, std::uint8_t* ok);
    void (*number_value)(v3_element* element, void** value, std::uint8_t* ok);
    v3_element* (*find_element)(std::int32_t number);
};
void g2d_set_offset_services(const g2d_offset_services* services);
// The value record of a contour element or the double of a number element
// through the installed calls; null with *ok cleared when there is none.
const g2d_contour_value* g2d_contour_value_of(v3_element* element, std::uint8_t* ok);
const double* g2d_number_value_of(v3_element* element, std::uint8_t* ok);

// The segment of the contour that `element` refers to (its parameter 1272)
// nearest to where that contour was last picked, in pixels: its reference
// block goes to *out and *ok is set. Nothing within reach: junction 1 and
// zeros, *ok cleared. Answers *ok.
std::uint8_t g2d_contour_pick_segment(v3_element* element, g2d_offset_selection* out, std::uint8_t* ok);
inline constexpr int G2D_PARAMETER_PICKED_CONTOUR = 1272;

// The tangent of the arc at its point p, pointing the way the arc runs
// through p, q and r; not normalised.
g2d_point g2d_arc_tangent_at(const g2d_segment* arc, g2d_point p, g2d_point q, g2d_point r);

// ---- Steps of the computation (s_g2d_offset_*.cpp) ----------------------
g2d_point g2d_offset_traversal_end(const g2d_segment* segment);
void g2d_offset_continue_from(const g2d_segment* a, g2d_segment* b);
void g2d_offset_restore_directions(g2d_segment* result, const g2d_segment* unchanged);
g2d_segment* g2d_offset_new_arc(g2d_offset_state* state);
void g2d_offset_corner_arc(g2d_offset_state* state, const g2d_point* line_middle);
void g2d_offset_join_corner(g2d_offset_state* state);
void g2d_offset_join_lines(g2d_offset_state* state);
void g2d_offset_fillet_lines(g2d_offset_state* state, double radius);
void g2d_offset_join_arcs(g2d_offset_state* state);
void g2d_offset_fillet_arcs(g2d_offset_state* state, double radius);
void g2d_offset_join_arc_line(g2d_offset_state* state, bool arc_first);
void g2d_offset_fillet_arc_line(g2d_offset_state* state, double radius, bool arc_first);
// Runs the corner loop and the clean-up; the result goes to target.
void g2d_offset_corners(g2d_offset_state* state, g2d_contour_node* result_node, g2d_contour_value* target,
                        std::uint8_t* ok);

// The counter-clockwise pair of a normalised arc.
void g2d_offset_ccw_pair(const g2d_segment* arc, g2d_point* a, g2d_point* b);
// Recomputes a normalised arc's middle from its counter-clockwise pair.
void g2d_offset_arc_middle(g2d_segment* arc);
// A line record's normal form and length from its points.
void g2d_offset_line_update(g2d_line_record* line);
