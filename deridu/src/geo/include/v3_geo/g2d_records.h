#pragma once

// The values of line and circle elements and the contour segment that
// carries a copy of one of them.

#include "v3_geo/g2d.h"

#include <cstdint>

struct v3_element;

// The value of a line element.
struct g2d_line_record {
    g2d_line line;
    g2d_point start;
    g2d_point end;
    // 0 unbounded construction line, 1 segment, 2 segment drawn with overshoot.
    std::uint16_t extent = 1;
    double value = 0.0;
    std::uint16_t style = 0;
    std::uint16_t thickness = 0;
    // 0 vertical, 1 horizontal, 2 oblique (g2d_line_extent_kind).
    std::uint16_t direction_class = 2;
    const world_record* world = nullptr;
};

// The value of a circle element; an arc runs counter-clockwise from start
// to end.
struct g2d_arc_record {
    g2d_point centre;
    double radius = 0.0;
    std::uint8_t centre_mark = 0;
    std::uint16_t style = 0;
    std::uint16_t thickness = 0;
    const world_record* world = nullptr;
    // 0 full circle.
    std::uint8_t is_arc = 0;
    g2d_point start;
    g2d_point middle;
    g2d_point end;
};

enum g2d_segment_kind : std::int32_t {
    G2D_SEGMENT_LINE = 0,
    G2D_SEGMENT_ARC = 1,
};

// Orientation: 0 unset, 1 first forward, 2 first backward (also every full
// circle), 3 following forward, 4 following backward.
struct g2d_segment {
    g2d_segment* next = nullptr;
    g2d_segment* previous = nullptr;
    std::int16_t junction = 0;
    std::int16_t reserved = 0;
    std::int32_t source_number_1 = 0;
    std::int32_t source_number_2 = 0;
    v3_element* source_element_1 = nullptr;
    v3_element* source_element_2 = nullptr;
    std::int16_t mark = 0;
    std::int32_t orientation = 0;
    std::int32_t kind = G2D_SEGMENT_LINE;
    union Geometry {
        g2d_line_record line;
        g2d_arc_record arc;
        Geometry() : line() {}
    } geometry;
    std::uint32_t reserved_tail = 0;
};
