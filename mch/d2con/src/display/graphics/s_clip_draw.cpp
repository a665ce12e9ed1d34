/*
 * Draws lines, arcs, circles and triangles given in window points after cutting them with the clip
 * manager. Each figure is turned into a curve in the world's internal coordinates, cut into a list
 * of visible pieces, and the pieces are converted back to window points for the driver. The global
 * grs_clip_plotting selects how a curve is cut, and grs_clip_window names the window for the two
 * plot callbacks. A D2con_clip_plotting object sets both for its lifetime, so it must exist before
 * plotted figures reach those callbacks.
 */
#include "d2con_display/s_clip_draw.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_graphic.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_settings.h"
#include "d2con_values/s_world_2d_rec.h"

#include "gdglib/gdg_pools.h"
#include "gdglib/gdg_records.h"
#include "grs/grs_clip_plot.h"

#include <cmath>
#include <utility>

namespace {

// Where the window's figures go: the viewport, its driver and the world the
// run clips in. Window points pass through the view, which the world and
// the window share.
struct Clip_target {
    D2con_d2_viewport* viewport = nullptr;
    grs_rec* driver = nullptr;
    const world_2d_rec* world = nullptr;

    bool valid() const { return viewport != nullptr && driver != nullptr && world != nullptr; }

    GDGVector to_world(Point p) const
    {
        // The viewport answers with a point and a direction; only the point's x and y are used,
        // since the drawing plane has z = 0.
        double vx = 0, vy = 0, vz = 0, dx = 0, dy = 0, dz = 1;
        viewport->viewport_to_world(p.x, p.y, &vx, &vy, &vz, &dx, &dy, &dz);
        double x = 0, y = 0;
        world->view_to_intern_xy(vx, vy, &x, &y);
        return GDGVector(x, y, 0.0);
    }
    // The way back from to_world, used for the pieces after cutting.
    Point to_window(const GDGVector& p) const { return d2con_intern_to_screen(*world, viewport, p.x, p.y); }
};

Clip_target target_of(clip_manager_D2con& manager, Zor_viewport_window* window)
{
    Clip_target t;
    t.viewport = d2con_as_d2_viewport(window);
    // The driver is asked for only when the window proved to be a 2D viewport. The world comes
    // from the manager, not from the window.
    t.driver = t.viewport != nullptr ? t.viewport->output().driver : nullptr;
    t.world = d2con_world_record_of(manager.get_world());
    return t;
}

// The driver's own clip flag is cleared while the pieces are drawn, and set
// again afterwards.
class Flag_cleared {
public:
    // The destructor restores the value found here, not a fixed 1: a flag that was 0 before the
    // drawing is 0 after it.
    Flag_cleared() : was_(grs_clip_plotting) { grs_clip_plotting = 0; }
    ~Flag_cleared() { grs_clip_plotting = was_; }
    Flag_cleared(const Flag_cleared&) = delete;
    Flag_cleared& operator=(const Flag_cleared&) = delete;

private:
    uint8_t was_;
};

// The curve (taken over) cut as the flag says: the visible pieces in `out`.
void cut(clip_manager_D2con& manager, void* curve, int32_t type, clip_list& out)
{
    // With the flag at 0 the manager's own line and arc clipping does the work, and any type other
    // than a line is taken as an arc. Otherwise the curve is cut against the window area.
    if (grs_clip_plotting == 0) {
        if (type == ISGDGLine)
            manager.clip_line(static_cast<GDGLine*>(curve), out);
        else
            manager.clip_arc(static_cast<GDGArc*>(curve), out);
        return;
    }
    clip_list input;
    input.append(curve, type);
    // Without a window area the curve passes through whole. The input list is cleared, not
    // discarded, because out now holds the same curve and draw_pieces still has to read it.
    if (manager.get_window_area() == nullptr) {
        out.append(curve, type);
        input.clear();
        return;
    }
    manager.clip_list_against_contour(manager.get_window_area(), 0, out, input);
    // What lies outside the window is not drawn.
    input.discard();
}

void draw_pieces(const Clip_target& t, clip_list& pieces)
{
    const Flag_cleared cleared;
    for (clip_list_elem* e = pieces.start; e != nullptr; e = e->nxt) {
        // Elements without a curve are passed over, but they remain in the list until it is
        // discarded.
        if (e->src == nullptr)
            continue;
        if (e->elem_typ == ISGDGLine) {
            const auto* line = static_cast<const GDGLine*>(e->src);
            const Point a = t.to_window(line->start_point()), b = t.to_window(line->end_point());
            t.driver->line(&a, &b);
        } else if (e->elem_typ == ISGDGArc) {
            const auto* arc = static_cast<const GDGArc*>(e->src);
            const Point c = t.to_window(arc->center);
            // Parameters 0.0 and 1.0 are the two ends of the arc. An arc from A to B whose signum
            // is 0 is handed over as B to A.
            Point s = t.to_window(arc->point_at(0.0)), x = t.to_window(arc->point_at(1.0));
            // The driver draws counterclockwise from the start.
            if (!arc->signum)
                std::swap(s, x);
            t.driver->arc_3p(&c, &s, &x);
        }
    }
    // The pieces go back to the library's pools.
    pieces.discard();
}

// Takes over the curve: once this returns, its pieces have been discarded, so the caller must not
// use the pointer again.
void cut_and_draw(clip_manager_D2con& manager, const Clip_target& t, void* curve, int32_t type)
{
    clip_list pieces;
    cut(manager, curve, type, pieces);
    draw_pieces(t, pieces);
}

}  // namespace

void d2con_clip_draw_line(clip_manager_D2con& manager, Zor_viewport_window* window, Point p1, Point p2)
{
    const Clip_target t = target_of(manager, window);
    if (!t.valid())
        return;
    GDGLine* line = GDGLineNew();
    line->start = t.to_world(p1);
    // The curve stores its extent as a vector, not as an end point: from (2, 3) to (5, 7) it is
    // (3, 4).
    line->s_vec = t.to_world(p2) - line->start;
    cut_and_draw(manager, t, line, ISGDGLine);
}

void d2con_clip_draw_polyline(clip_manager_D2con& manager, Zor_viewport_window* window, const Point* points,
                              int count)
{
    // Four points give three lines and fewer than two give none. The last point is not joined to
    // the first.
    for (int i = 0; i + 1 < count; ++i)
        d2con_clip_draw_line(manager, window, points[i], points[i + 1]);
}

void d2con_clip_draw_arc(clip_manager_D2con& manager, Zor_viewport_window* window, Point centre, Point start,
                         Point end)
{
    const Clip_target t = target_of(manager, window);
    if (!t.valid())
        return;
    GDGArc* arc = GDGArcNew();
    arc->set_circle(t.to_world(centre), t.to_world(start), t.to_world(end), 0.0);
    cut_and_draw(manager, t, arc, ISGDGArc);
}

void d2con_clip_draw_circle(clip_manager_D2con& manager, Zor_viewport_window* window, Point centre, double radius)
{
    const Clip_target t = target_of(manager, window);
    if (!t.valid())
        return;
    // Window pixels to view units, then to the world's units.
    const double pixels = d2con_pixel_scale(t.viewport);
    const double scale = t.world->scale != 0.0 ? t.world->scale : 1.0;
    // A radius of 50 pixels at 10 pixels per view unit and a world scale of 2 becomes 2.5. The
    // sign is dropped, a world scale of 0 counts as 1, and a pixel scale that is not positive
    // gives radius 0.
    const double r = pixels > 0.0 ? std::fabs(radius) / pixels / scale : 0.0;
    GDGArc* arc = GDGArcNew();
    arc->set(t.to_world(centre), r, 0.0, 0.0, 2 * M_PI);
    cut_and_draw(manager, t, arc, ISGDGArc);
}

void d2con_clip_draw_filled_triangle(clip_manager_D2con& manager, Zor_viewport_window* window, Point a, Point b,
                                     Point c, bool fill)
{
    // The first corner is repeated because the polyline does not close itself.
    const Point outline[4] = {a, b, c, a};
    d2con_clip_draw_polyline(manager, window, outline, 4);
    if (!fill)
        return;
    // The fill strokes take the same path as the outline, so each one is cut before it is drawn.
    grs_triangle_fill_passes(a, b, c, gra_fill_stroke_spacing, [&](const Point* points, int32_t n) {
        d2con_clip_draw_polyline(manager, window, points, n);
    });
}

D2con_clip_plotting::D2con_clip_plotting(const clip_manager_D2con& manager, Zor_viewport_window* window)
{
    // All four conditions must hold; while the manager's mode is on, the control flag has to be
    // set too.
    on_ = manager.is_active() && manager.get_annotations_enabled() &&
          (d2con_get_control_flag() || !manager.get_mode()) && manager.get_source_world_set();
    if (!on_)
        return;
    // Saved only when plotting is switched on; otherwise the destructor returns before using it.
    window_ = grs_clip_window;
    grs_clip_plotting = 1;
    grs_clip_window = window;
}

D2con_clip_plotting::~D2con_clip_plotting()
{
    if (!on_)
        return;
    grs_clip_plotting = 0;
    grs_clip_window = window_;
}

// The point pointers are dereferenced at once, so they must not be null; the window is the one
// that D2con_clip_plotting stored.
void d2con_clip_plot_line(const Point* p1, const Point* p2)
{
    d2con_clip_draw_line(globals_d2con_get_clip_manager(), static_cast<Zor_viewport_window*>(grs_clip_window), *p1,
                         *p2);
}

void d2con_clip_plot_arc(const Point* centre, const Point* start, const Point* end)
{
    d2con_clip_draw_arc(globals_d2con_get_clip_manager(), static_cast<Zor_viewport_window*>(grs_clip_window),
                        *centre, *start, *end);
}
