#pragma once

// Hatching of planes by scan lines: the hatch lines of one direction and
// spacing are cut with the contours of a plane (outer and inner ones, made
// of lines and arcs), and the parts of each line inside the plane come out
// as segments, a batch at a time.

#include "v3_geo/g2d.h"

#include <cstdint>
#include <vector>

// A contour element: a line from p1 to p2, or (is_arc) a circle around
// centre, the arc counter-clockwise from p1 to p2 unless full.
struct g2d_hatch_element {
    bool is_arc = false;
    bool full = false;
    g2d_point p1;
    g2d_point p2;
    g2d_point centre;
    double radius = 0.0;
};

// Hatch line k is y c - x s = k a. The first line strictly beyond the
// point (with offset o: of the value y c - x s + o).
std::int32_t g2d_hatch_line_index(double c, double s, double a, g2d_point p, double offset);
// Ahead of the arc's centre along the hatch direction by 1e-10 or more.
bool g2d_hatch_point_ahead(const g2d_hatch_element& arc, double c, double s, double x, double y);

class G2d_hatch {
public:
    // Direction cosine and sine, spacing (taken as its absolute value).
    G2d_hatch(double c, double s, double spacing);

    // Adds the edges of one contour (outer or inner: the rule is even-odd).
    void add_contour(const std::vector<g2d_hatch_element>& elements);
    // Appends the next batch of segments (point pairs) to `points`: lines
    // are added while the batch holds fewer than 80 points; however many
    // crossings a line has, they are paired in order. True when no line
    // is left.
    bool next_lines(std::vector<g2d_point>& points);

private:
    struct edge {
        std::int32_t first = 0;
        std::int32_t last = 0;
        bool is_arc = false;
        // Line: its points; arc: centre, radius, and +1 ahead / -1 behind.
        g2d_point p;
        g2d_point q;
        double radius = 0.0;
        double root = 1.0;
    };
    void add_edge(edge e);
    void add_arc_piece(const g2d_hatch_element& arc, std::int32_t i, std::int32_t j, double root);
    g2d_point crossing(const edge& e, std::int32_t k) const;

    double c_;
    double s_;
    double a_;
    bool steep_;
    std::vector<edge> edges_;   // sorted by first once scanning starts
    std::vector<std::size_t> active_;
    std::size_t next_edge_ = 0;
    std::int32_t line_ = 0;
    bool started_ = false;
};

// The number of chords a circle of radius r (device units when plotting,
// pixels on the screen) is drawn with.
int g2d_circle_segments(double r, bool plotting);

// The distance of (px, py) from the segment a-b (ends included).
double g2d_point_segment_distance(double px, double py, double ax, double ay, double bx, double by);

// 0 inside, 1 on the boundary, 2 outside the contour.
int g2d_point_in_contour(g2d_point p, const std::vector<g2d_hatch_element>& elements);

// The signed area of a closed contour (positive counter-clockwise).
double g2d_contour_area(const std::vector<g2d_hatch_element>& elements);
