#pragma once

// Where the annotation graphics of symbols and texts draw: a 2D viewport
// of the construction module, the request of one drawing (the owner whose
// colours apply, highlight, erase, the strategy's data) and the output
// driver the viewport draws with now (its screen driver, a plot driver or
// the extent driver "box").
//
// Coordinates: window points (x to the right, y downwards) from world
// points through the world's view and the viewport; paper lengths
// (millimetres of the drawing sheet) to window lengths through the
// viewport's length conversion L; a model length of a world to the window
// through L(length x the world's view scale).
//
// Every primitive follows the clip rule of the construction module's clip
// manager: outside a clip run it goes to the driver (lines, arcs and
// circles in the driver's collected form; lines and circles through the
// module's overlap-free plotter, so that a plot draws a stroke that two
// annotations share once); during a run it draws nothing
// unless the run draws annotations, and then goes through the manager in
// the annotation's world. The areas that later drawings must leave free
// (texts, frames, balloon circles) are given to the manager only during a
// run that makes masks. Erasing a background fills it with the
// background colour on the screen and on plots, never while highlighting
// or erasing, and only while the image-text setting is on.

#include "grs/grs.h"

#include <cstdint>

class D2con_d2_viewport;
class D23bs_styletype_rec;
class grs_font_rec;
class world_2d_rec;
class Zor_object;
class Zor_viewport_window;

class V2uru_canvas {
public:
    // `world` is the world object of the annotation drawn (its clip world).
    V2uru_canvas(D2con_d2_viewport* viewport, Zor_object* owner, bool highlight, bool erase, void** data,
                 Zor_object* world);

    D2con_d2_viewport* viewport() const { return viewport_; }
    bool highlight() const { return highlight_; }
    bool erase() const { return erase_; }
    // None when the viewport cannot be drawn into now.
    grs_rec* driver() const;
    // Every visibility test passes (a complete redraw, the extent driver).
    bool all_visible() const;
    bool plotting() const;

    // The pen of the following output: the annotation's colour (undefined:
    // the owner's), a colour class (0: from the style's thickness; 1 to 4:
    // the viewport's pens) and the style's kind and thickness. None when
    // nothing can be drawn.
    grs_rec* set_pen(uint32_t color, int colour_class, const D23bs_styletype_rec* style);

    // ---- coordinates ----
    double paper(double millimetres) const;
    double to_paper(double window_length) const;
    Point window(const world_2d_rec& world, const GDGVector& p) const;
    GDGVector model(const world_2d_rec& world, Point p) const;
    double model_length(const world_2d_rec& world, double length) const;
    // The box (window coordinates) touches the drawing area.
    bool box_visible(Point a, Point b) const;

    // ---- primitives (the clip rule) ----
    void line(Point a, Point b) const;
    void polyline(const Point* points, int n) const;
    // A full circle of the window radius.
    void circle(Point centre, double radius) const;
    // Counter-clockwise on the paper from start to end about the centre.
    void arc(Point centre, Point start, Point end) const;
    void triangle(Point a, Point b, Point c, bool filled) const;
    // Tip at `tip`, 3 x size long along base-tip (towards the base when
    // `towards_base`), half_width x size wide each side.
    void arrowhead(Point base, Point tip, bool towards_base, double size, double half_width) const;
    // A text at `at` (its start on the base line), which moves to the end
    // of the text. Slant is the italic angle.
    void text(const char* font, const char* text, Point* at, double angle, double height, double width_factor,
              double slant, int32_t mirror) const;

    // ---- backgrounds and masks ----
    void erase_polygon(const Point* corners, int n) const;
    void erase_circle(Point centre, double radius) const;
    void mask_text(const char* font, const char* text, Point at, double angle, double height, double width_factor,
                   double slant) const;
    void mask_polygon(const Point corners[4]) const;
    // The radius in the world's model units.
    void mask_circle(Point centre, double radius) const;

    // The annotation's world as the clip manager's and the masks' world.
    const world_2d_rec* clip_world() const { return clip_world_; }

private:
    bool clip_run() const;
    bool clip_draws() const;

    D2con_d2_viewport* viewport_;
    Zor_object* owner_;
    bool highlight_;
    bool erase_;
    void** data_;
    Zor_object* world_;
    const world_2d_rec* clip_world_;
};

// The output font of that name; a name that no font has falls back to the
// default font, with one warning a name: "WARNING: v2uru fonts - the font
// <name> is not known, <default> is used".
const grs_font_rec* v2uru_font(const char* name);
