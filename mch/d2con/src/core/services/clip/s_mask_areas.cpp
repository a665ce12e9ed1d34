// The masks of a clip run: the outside of the viewport window, circles
// around annotation points, quadrilaterals and the frames of annotation
// texts (see s_mask_areas.h).

#include "d2con_core/s_mask_areas.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_settings.h"

#include "d2con_values/s_world_2d_rec.h"

#include "grs/grs_font.h"

#include <algorithm>
#include <cmath>

namespace {

// Appends the line p -> q to the contour; a line whose points coincide is
// left out. True when it was appended.
bool append_edge(GDGCurve& contour, const GDGVector& p, const GDGVector& q)
{
    GDGLine line;
    if (!line.set_two_points(p, q))
        return false;
    contour.append_line(line);
    return true;
}

// The closed polygon through the points in their order; the count of edges.
int polygon(GDGCurve& contour, const GDGVector* points, int n)
{
    // The returned count lets a caller spot a degenerate shape: points that coincide with their
    // successor add no edge, so four distinct corners give 4 and a collapsed pair gives 3.
    int edges = 0;
    // The modulus leads the last point back to the first: with n = 4 and i = 3, (3 + 1) % 4 is 0,
    // which draws the closing edge.
    for (int i = 0; i < n; ++i)
        if (append_edge(contour, points[i], points[(i + 1) % n]))
            ++edges;
    if (contour.count > 0)
        contour.update_closed();
    return edges;
}

}  // namespace

// Masks everything outside the window by building a huge square around the window's centre, with
// the window as its inner contour. The two points are opposite corners; their z is dropped. Unlike
// the circle and quadrilateral masks, this area is appended straight to area_list and does not go
// through add_areas.
void clip_manager_D2con::add_window_area(const GDGVector& p1, const GDGVector& p2)
{
    const GDGVector c((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0, 0.0);
    const double dx = std::fabs(c.x - p1.x), dy = std::fabs(c.y - p1.y);
    // s is half the side of the outer square. A half width of 100 gives 100 * 100 = 10000 and
    // keeps 500000, while a half width of 6000 gives 600000 and replaces it, so the border stays
    // at least 100 half extents away from the centre.
    double s = 500000.0;
    // A window far larger than the usual half size still lies well inside.
    if (100.0 * dx > s || 100.0 * dy > s)
        s = 100.0 * std::max(dx, dy);
    const GDGVector square[4] = {{c.x - s, c.y - s, 0.0}, {c.x + s, c.y - s, 0.0}, {c.x + s, c.y + s, 0.0},
                                 {c.x - s, c.y + s, 0.0}};
    const GDGVector window[4] = {{p1.x, p1.y, 0.0}, {p2.x, p1.y, 0.0}, {p2.x, p2.y, 0.0}, {p1.x, p2.y, 0.0}};
    GDGCurve outer = NULLGDGCurve, inner = NULLGDGCurve;
    polygon(outer, square, 4);
    polygon(inner, window, 4);

    curve_part_rec* hole = curve_part_rec::alloc();
    // The window contour is needed twice, as the hole here and as window_area below, so the hole
    // gets a copy of its own and the two can be freed independently.
    hole->init_with(nullptr, new GDGCurve(GDGCurveCopy(&inner)));
    curve_part_rec* top = curve_part_rec::alloc();
    top->init_with(nullptr, new GDGCurve(outer));
    top->inner_contour = hole;
    curve_rec* area = curve_rec::alloc();
    area->cr_contour = top;
    area->compute_box(true);

    // A second window mask in one run replaces the first window area.
    if (window_area != nullptr) {
        // The tree goes before the record itself, and both go before the pointer is overwritten
        // below; after that nothing here could reach the old area.
        window_area->free_tree();
        curve_part_rec::release(window_area);
    }
    window_area = curve_part_rec::make(inner);
    area_list.append(area, ISGDGCurve_rec)->is_output = 0;
    area_list.act = area_list.end;
}

// Turns a closed contour into an area and hands it to add_areas through a temporary list. The
// contour must run in the positive direction, so a negative one is reversed in place, which
// changes the caller's object.
void clip_manager_D2con::add_mask_contour(GDGCurve& contour)
{
    if (!contour.is_positive())
        contour.reverse();
    curve_rec* area = curve_rec::alloc();
    area->cr_contour = curve_part_rec::make(contour);
    area->compute_box(true);
    clip_list local;
    local.append(area, ISGDGCurve_rec)->is_output = 0;
    add_areas(local);
    local.clear();
}

void clip_manager_D2con::add_circle_area(const GDGVector& centre, double radius)
{
    GDGArc circle;
    // One arc from angle 0 to 2 pi makes the whole circle, so the contour consists of a single
    // element and still has to be marked as closed.
    circle.set(centre, radius, 0.0, 0.0, 6.283185307179586);
    GDGCurve contour = NULLGDGCurve;
    contour.append_arc(circle);
    contour.update_closed();
    add_mask_contour(contour);
}

void clip_manager_D2con::add_quad_area(const GDGVector& q1, const GDGVector& q2, const GDGVector& q3,
                                       const GDGVector& q4)
{
    // The points arrive as two rows, q1 q2 and q3 q4, so the last two are swapped to walk round
    // the outline. With (0,0), (1,0), (0,1), (1,1) the path is (0,0), (1,0), (1,1), (0,1); in the
    // order of the arguments the sides would cross.
    const GDGVector corners[4] = {q1, q2, q4, q3};
    GDGCurve contour = NULLGDGCurve;
    // Fewer than four edges means that neighbouring corners coincide. Such a shape adds no mask,
    // and its contour is destroyed here because it is not handed on.
    if (polygon(contour, corners, 4) < 4) {
        GDGCurveDestruct(&contour);
        return;
    }
    add_mask_contour(contour);
}

// ---- masks from window coordinates ----------------------------------------------------------

namespace {

const world_2d_rec& target_world(const clip_manager_D2con& manager)
{
    return d2con_clip_world_of(manager.get_world());
}

// A window point as a point of the world.
GDGVector screen_to_intern(const world_2d_rec& world, const d2con_mask_window& window, double sx, double sy)
{
    GDGVector p;
    window.screen_to_view(sx, sy, &p.x, &p.y);
    world.view_to_intern(&p);
    return p;
}

// A point of the given world in the manager's world.
GDGVector to_target(const clip_manager_D2con& manager, const world_2d_rec& world, const GDGVector& p)
{
    // View coordinates are the common ground of the two worlds: the point leaves its own world
    // through them and enters the manager's world from them.
    GDGVector v = p;
    world.intern_to_view(&v);
    target_world(manager).view_to_intern(&v);
    return v;
}

}  // namespace

bool d2con_clip_masks_wanted()
{
    // The d2con_clip_add_ functions below ask this first and return without effect when it is
    // false. d2con_clip_text_frame does not ask, so a frame can be computed without adding a mask.
    const clip_manager_D2con& m = globals_d2con_get_clip_manager();
    return m.is_active() && m.get_annotations_enabled() && d2con_get_control_flag();
}

// Computes the four corners of the frame round a text, in the manager's world. The work is done in
// window units, where font width, margin and device limit apply, and the corners are converted
// back at the end. Mind the order of the output parameters: c1, c4, c2, c3.
void d2con_clip_text_frame(const world_2d_rec& world, const d2con_mask_window& window,
                           const d2con_text_frame_request& text, GDGVector* c1, GDGVector* c4, GDGVector* c2,
                           GDGVector* c3)
{
    const clip_manager_D2con& manager = globals_d2con_get_clip_manager();
    const world_2d_rec& target = target_world(manager);
    GDGVector at = to_target(manager, world, text.position);
    target.intern_to_view(&at);
    double x0 = 0.0, y0 = 0.0;
    window.view_to_screen(at.x, at.y, &x0, &y0);

    // World height times scale is a view length; dividing by the view length of one window unit
    // gives window units. A height of 5 at scale 2, with 0.1 view units per window unit, makes h =
    // 100.
    const double h = text.height * world.scale / window.screen_length_to_view(1.0);
    grs_rec* driver = window.driver();
    double size = std::fabs(h);
    if (driver != nullptr)
        driver->transform_length(std::fabs(h), &size);
    // Texts beyond what a device draws get no frame (nor do texts whose
    // height cannot be taken into the window).
    if (!std::isfinite(h) || !(size <= 30000.0))
        return;
    // A factor below 0.001, which includes zero and negative values, counts as unset and becomes
    // 1, so the frame does not collapse to no width.
    const double width_factor = text.width_factor < 0.001 ? 1.0 : text.width_factor;
    // s is how far the slant shifts the far edge of the text along the baseline: a slant of 45
    // degrees at h = 20 shifts it by 20.
    const double s = std::tan(text.slant) * h;
    const double w = grs_font_text_width(text.font.c_str(), text.text.c_str()) * h * width_factor;
    const double phi = text.angle + (driver != nullptr ? driver->get_rotation() : 0.0);
    // (ux, uy) runs along the baseline and (vx, vy) across it. At phi = 0 they are (1, 0) and (0,
    // -1), so a positive v coordinate reduces the window's y.
    const double ux = std::cos(phi), uy = -std::sin(phi);
    const double vx = -std::sin(phi), vy = -std::cos(phi);
    // m1 widens the frame on all sides; m2 adds further distance on the edge next to the anchor
    // point.
    const double m1 = text.margin_factor * h, m2 = text.offset_factor * h;

    double ab[4][2];  // C1, C2, C3, C4 along u and v
    // Alignments 0 and 1 extend from the anchor along +u, 2 and 3 along -u; 0 and 2 lie towards
    // +v, 1 and 3 towards -v. For alignment 0 with w = 100, h = 20, s = 0, m1 = 3 and m2 = 0 the
    // corners are (-3,-3), (103,-3), (103,23) and (-3,23).
    switch (text.alignment) {
    case 0:
        ab[0][0] = -m1, ab[0][1] = -(m1 + m2), ab[1][0] = w + m1, ab[1][1] = -(m1 + m2);
        ab[2][0] = w + s + m1, ab[2][1] = h + m1, ab[3][0] = s - m1, ab[3][1] = h + m1;
        break;
    case 1:
        ab[0][0] = -m1, ab[0][1] = m1 + m2, ab[1][0] = w + m1, ab[1][1] = m1 + m2;
        ab[2][0] = w + s + m1, ab[2][1] = -(h + m1), ab[3][0] = s - m1, ab[3][1] = -(h + m1);
        break;
    case 2:
        ab[0][0] = m1, ab[0][1] = -(m1 + m2), ab[1][0] = -(w + m1), ab[1][1] = -(m1 + m2);
        ab[2][0] = -(w - s + m1), ab[2][1] = h + m1, ab[3][0] = s + m1, ab[3][1] = h + m1;
        break;
    case 3:
        ab[0][0] = m1, ab[0][1] = m1 + m2, ab[1][0] = -(w + m1), ab[1][1] = m1 + m2;
        ab[2][0] = -(w + s + m1), ab[2][1] = -(h + m1), ab[3][0] = m1 - s, ab[3][1] = -(h + m1);
        break;
    default:
        // All four at the window's origin: a frame without edges.
        for (auto& c : ab)
            c[0] = c[1] = 0.0;
        x0 = y0 = 0.0;
        break;
    }
    GDGVector* out[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; ++i) {
        const double sx = x0 + ab[i][0] * ux + ab[i][1] * vx;
        const double sy = y0 + ab[i][0] * uy + ab[i][1] * vy;
        *out[i] = screen_to_intern(target, window, sx, sy);
    }
}

void d2con_clip_add_point_area(const world_2d_rec& world, const d2con_mask_window& window, double sx, double sy,
                               double radius)
{
    if (!d2con_clip_masks_wanted())
        return;
    clip_manager_D2con& manager = globals_d2con_get_clip_manager();
    // The centre is converted, but the radius is passed on unchanged and therefore has to be given
    // in units of the manager's world.
    manager.add_circle_area(to_target(manager, world, screen_to_intern(world, window, sx, sy)), radius);
}

void d2con_clip_add_quad_screen(const world_2d_rec& world, const d2con_mask_window& window, const Point corners[4])
{
    if (!d2con_clip_masks_wanted())
        return;
    clip_manager_D2con& manager = globals_d2con_get_clip_manager();
    GDGVector q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = to_target(manager, world, screen_to_intern(world, window, corners[i].x, corners[i].y));
    // add_quad_area swaps the last two points, so the corners have to come as two rows, with
    // corners[3] diagonally opposite corners[0].
    manager.add_quad_area(q[0], q[1], q[2], q[3]);
}

void d2con_clip_add_text_area(const world_2d_rec& world, const d2con_mask_window& window,
                              const d2con_text_description& text)
{
    if (!d2con_clip_masks_wanted())
        return;
    d2con_text_frame_request r;
    r.font = text.font;
    r.text = text.text;
    r.position = screen_to_intern(world, window, text.x, text.y);
    r.angle = text.angle;
    // The window height is turned into a world height because the request expects one;
    // d2con_clip_text_frame applies the inverse conversion.
    r.height = window.screen_length_to_view(text.height) / world.scale;
    r.width_factor = text.width_factor;
    r.slant = text.slant;
    r.alignment = text.alignment;
    r.offset_factor = 0.0;
    r.margin_factor = 0.15;
    GDGVector c1, c2, c3, c4;
    d2con_clip_text_frame(world, window, r, &c1, &c4, &c2, &c3);
    // C1, C4, C2, C3 is the row order add_quad_area expects; it then walks C1, C4, C3, C2 round
    // the frame. An unknown alignment yields four equal corners, which add_quad_area drops.
    globals_d2con_get_clip_manager().add_quad_area(c1, c4, c2, c3);
}
