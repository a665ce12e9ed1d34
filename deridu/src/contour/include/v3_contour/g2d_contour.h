#pragma once

// Contour chains of the V3 drawing kernel: chains of line and arc segments
// built from a contour's members, their orientation codes with the report
// of gaps, copies, and the chain utilities (traversal points, sorting,
// duplicate removal, pairing of junctions, direction operations).
//
// Records come from fixed pools (v3_memory.h) and are cleared when taken;
// this code never gives a record back to its pool.

#include "v3_geo/g2d.h"
#include "v3_geo/g2d_records.h"

#include <cstdint>

struct v3_element;
struct v3_pool;

// One contour of a node list (a contour with islands or a set of
// contours). `data` holds the box and working values of the offset and cut
// code; copies carry it unchanged.
struct g2d_contour_node {
    g2d_contour_node* next = nullptr;
    g2d_contour_node* previous = nullptr;
    double data[11] = {};
    g2d_segment* first_segment = nullptr;
    std::uint32_t spare = 0;
};

// A link of a contour's member list: the next link and one member.
struct g2d_member_link {
    g2d_member_link* next = nullptr;
    v3_element* element = nullptr;
};

inline constexpr std::int16_t G2D_PRIMITIVE_LINE = 69;
inline constexpr std::int16_t G2D_PRIMITIVE_CIRCLE = 147;

// Entries of the error and string tables the gap report shows.
inline constexpr int G2D_ERROR_CONTOUR_GAP = 123;
inline constexpr int G2D_TEXT_GAP_QUESTION = 165;
inline constexpr int G2D_TEXT_GAP_GO_ON = 166;
inline constexpr int G2D_TEXT_GAP_STOP = 167;

// What the chain code takes from the drawing application: the value calls
// of line and circle members and the interactive gap report. Without one
// installed, member values are the elements' value records and gaps are
// silent.
struct g2d_contour_services {
    // Stores the address of the member's value record; clears *ok when the
    // element has none.
    void (*line_value)(v3_element* element, void** value, std::uint8_t* ok);
    void (*circle_value)(v3_element* element, void** value, std::uint8_t* ok);
    // True while gaps must not be shown: a model being read, batch mode.
    bool (*report_suppressed)();
    // Highlights (on) or restores an element.
    void (*highlight)(v3_element* element, bool on);
    // Shows an entry of the error table and waits for it to be read.
    void (*show_error)(int entry);
    // A two-choice popup of string-table entries, the first preselected:
    // answers 1 or 2.
    int (*choose)(int question, int first, int second);
    // A cut command that failed ends and is chosen again.
    void (*cut_command_failed)(v3_element* cut);
};
void g2d_set_contour_services(const g2d_contour_services* services);
const g2d_contour_services* g2d_contour_services_installed();

// The value of a line or circle member through the installed value calls:
// false for other types and for members without a value.
struct g2d_contour_member_value {
    std::int32_t kind = G2D_SEGMENT_LINE;
    const g2d_line_record* line = nullptr;
    const g2d_arc_record* arc = nullptr;
};
bool g2d_contour_member_value_of(v3_element* element, g2d_contour_member_value* out);
// The segment's kind and a copy of the value's record.
inline void g2d_segment_set_value(g2d_segment* segment, const g2d_contour_member_value& value)
{
    segment->kind = value.kind;
    if (value.kind == G2D_SEGMENT_LINE) {
        segment->geometry.line = *value.line;
    } else {
        segment->geometry.arc = *value.arc;
    }
}

// The gap report switch (configuration key "cco"); on at start.
void g2d_set_gap_report(bool on);
bool g2d_gap_report();

// A segment record from the pool, cleared; a node the same way.
g2d_segment* g2d_new_segment(v3_pool* pool);
g2d_contour_node* g2d_new_contour_node(v3_pool* pool);

// Builds the chain of a member list, then orders it. Members that are
// neither lines nor circles are skipped with a message. A failing value
// call ends the build with a null head. *ok is the order's answer (255
// also for an empty chain): callers test the head as well.
void g2d_contour_build(const g2d_member_link* members, g2d_segment** head, v3_pool* segment_pool,
                       std::uint8_t* ok);
// Sets every orientation code and reports gaps; 0 when the user stopped.
std::uint8_t g2d_contour_order(g2d_segment* head);
// Attaches the segment at *end when one of its ends is there (1e-5):
// orientation 3 or 4, *end moves on and *attached is cleared.
void g2d_contour_attach_segment(g2d_point* end, g2d_segment* segment, std::uint8_t* attached);
// Copies a node list with all segments (previous links set); every node
// must have a segment. The gap report is off meanwhile.
void g2d_contour_copy_list(g2d_contour_node* source, g2d_contour_node** head, v3_pool* node_pool,
                           v3_pool* segment_pool);

// Geometric ends of a segment (an arc's start and end, a line's points)
// and whether it is a full circle.
g2d_point g2d_segment_start_point(const g2d_segment* segment);
g2d_point g2d_segment_end_point(const g2d_segment* segment);
bool g2d_segment_is_full_circle(const g2d_segment* segment);

// Small vector helpers of the contour code.
inline double g2d_cross_z(g2d_point u, g2d_point v)
{
    return u.x * v.y - u.y * v.x;
}
inline g2d_point g2d_minus(g2d_point p, g2d_point q)
{
    return g2d_make_point(p.x - q.x, p.y - q.y);
}

// ---- Utilities ---------------------------------------------------------
// Where the chain enters and leaves a segment: orientations 1 and 3 run
// forward, every other code (0 too) backward.
void g2d_segment_traversal_start(const g2d_segment* segment, g2d_point* out);
void g2d_segment_traversal_end(const g2d_segment* segment, g2d_point* out);
inline g2d_point g2d_enter_point(const g2d_segment* segment)
{
    g2d_point p;
    g2d_segment_traversal_start(segment, &p);
    return p;
}
inline g2d_point g2d_leave_point(const g2d_segment* segment)
{
    g2d_point p;
    g2d_segment_traversal_end(segment, &p);
    return p;
}
// a's traversal end and b's traversal start within |t * 1e-5| per axis.
bool g2d_segments_meet(const g2d_segment* a, const g2d_segment* b, double t);
// b gets orientation 3, else 4, so that it continues a; true when it does.
bool g2d_orient_to_predecessor(const g2d_segment* a, g2d_segment* b);
void g2d_sort_segment_chain(g2d_segment** head);
bool g2d_segments_identical(const g2d_segment* a, const g2d_segment* b);
void g2d_remove_duplicate_segments(g2d_segment** head);
// A new node with a copy of the node's chain (previous links as copied).
g2d_contour_node* g2d_copy_contour_node(const g2d_contour_node* node, v3_pool* node_pool, v3_pool* segment_pool);
// A copy of one node (its words too) with its chain, previous links set.
void g2d_copy_contour(const g2d_contour_node* node, g2d_contour_node** copy, v3_pool* node_pool,
                      v3_pool* segment_pool);
void g2d_pair_junctions(g2d_contour_node* first);

// ---- Direction operations ----------------------------------------------
bool g2d_segment_is_reversed(const g2d_segment* segment);
g2d_segment* g2d_segment_swap_ends(g2d_segment* segment);
// (0, 0, +-1): the turn to assume at a corner from a to b.
void g2d_corner_turn_sign(const g2d_segment* a, const g2d_segment* b, g2d_point* axis);
