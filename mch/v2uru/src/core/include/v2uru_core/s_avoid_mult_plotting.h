#pragma once

// Annotation graphics go out through one output: the driver of the window
// they draw into, the flags of its output record and the conversion of the
// record's world into window coordinates (pixels of the output, y down).
// The screen side makes one from a 2D viewport; tests and batch plots make
// their own.
//
// AvoidMultPlotting keeps a stroke from being plotted twice: on a plot
// output (all bits of the plot flag 512 set, a driver whose name does not
// contain "postscript") it remembers, for one plot, every line, circle and
// arrowhead it drew and draws of a new line only the parts that no
// collinear stored line covers; a circle or arrowhead equal to a stored one
// (within 0.00001) is not drawn again. Anywhere else it draws at once and
// remembers nothing. Stored lines are found through an index of their
// carrier lines, so a plot of many lines stays near linear; the first
// overlapping line in storage order decides, as a scan would.

#include "gdglib/gdg_records.h"
#include "grs/grs.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class world_2d_rec;

inline constexpr uint32_t v2uru_plot_flag = 512;

class V2uru_output {
public:
    virtual ~V2uru_output() = default;
    // A point of the world in window coordinates.
    virtual Point to_window(const world_2d_rec& world, const GDGVector& p) const = 0;
    // A view length (paper units of the world) in window units.
    virtual double view_length(double length) const = 0;
    // The pen of the following strokes: its thickness in paper
    // millimetres and its line style. The plain output sets the driver's
    // line width.
    virtual void pen(double thickness, int32_t style) const
    {
        if (driver != nullptr) {
            driver->set_line_width(thickness);
            driver->set_line_style(style);
        }
    }

    grs_rec* driver = nullptr;
    uint32_t flags = 0;
    // Pixels of the output per unit of the view, for the arrowheads' fill.
    double pixels_per_unit = 1.0;
};

struct PlottedArrowhead {
    double base_x = 0.0, base_y = 0.0, tip_x = 0.0, tip_y = 0.0;
    bool towards_base = false;
    double size = 0.0;
    bool equals(const PlottedArrowhead& other) const;
};

struct PlottedCircle {
    double x = 0.0, y = 0.0, radius = 0.0;
    bool equals(const PlottedCircle& other) const;
};

class AvoidMultPlotting {
public:
    static bool isActive(const V2uru_output& out);
    void drawLine(const V2uru_output& out, Point p1, Point p2, bool collectable);
    void drawCircle(const V2uru_output& out, Point centre, double radius);
    void drawArrowhead(const V2uru_output& out, Point base, Point tip, bool towards_base, double size, bool fill,
                       bool collectable);
    // A new plot: everything stored is forgotten (the memory is kept).
    void reset();

    // What drawLine draws of a line: 0 when no stored line overlaps it, -1
    // when it is wholly covered, else the number (1 or 2) of parts left.
    int findNotCovered(const GDGLine& line, GDGLine* parts) const;
    void addLine(const GDGLine& line);
    void addCircle(const PlottedCircle& circle);
    void addArrowhead(const PlottedArrowhead& arrowhead);

    std::size_t line_count() const { return lines_.size(); }

private:
    void drawLinePrivate(const V2uru_output& out, const GDGLine& line, bool collectable, int depth);
    // The cell of a circle's centre or an arrowhead's tip, moved by dx, dy.
    static int64_t point_key(double x, double y, int64_t dx, int64_t dy);

    std::vector<GDGLine> lines_;
    std::vector<PlottedArrowhead> arrowheads_;
    std::vector<PlottedCircle> circles_;
    std::unordered_map<int64_t, std::vector<uint32_t>> line_index_;
    std::vector<uint32_t> short_lines_;
    double max_extent_ = 0.0;
    std::unordered_map<int64_t, std::vector<uint32_t>> circle_index_;
    std::unordered_map<int64_t, std::vector<uint32_t>> arrowhead_index_;
    mutable std::vector<uint32_t> candidates_;
};

// The module's one instance.
AvoidMultPlotting& avoidMultPlotting();
void v2uru_reset_avoid_mult_plotting();
GDGLine v2uru_make_window_line(Point p1, Point p2);

// The primitives of the annotation graphics, each straight to the driver
// (the clip manager of a viewport pass is the screen side's).
void v2uru_draw_line(const V2uru_output& out, Point p1, Point p2);
void v2uru_draw_line_collectable(const V2uru_output& out, Point p1, Point p2);
void v2uru_draw_arc_3p_collectable(const V2uru_output& out, Point centre, Point start, Point end);
void v2uru_draw_circle_collectable(const V2uru_output& out, Point centre, double radius);
// Writes the text and moves *position to where the next piece of the line
// starts.
void v2uru_draw_text(const V2uru_output& out, const char* font_name, const char* text, Point* position, double angle,
                     double height, double width_factor, double slant);
