#include "d2con_display/s_draw_areas.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_hatch_cache.h"
#include "d2con_display/s_plot_masks.h"

#include "d2con_core/s_clip_manager.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_plane_rec.h"

#include "grs_screen/grs_screen.h"

#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_region.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Pixels per chord of an arc on the screen, and the most chords of one element.
constexpr double pixels_per_chord = 3.0;
constexpr int most_chords = 2048;

using Window_loop = std::vector<Point>;

// An owned curve, released on every path.
struct Curve_holder {
    GDGCurve curve = NULLGDGCurve;
    Curve_holder() = default;
    Curve_holder(const Curve_holder&) = delete;
    Curve_holder& operator=(const Curve_holder&) = delete;
    ~Curve_holder() { GDGCurveDestruct(&curve); }
};

// The chain's curve in window points, through the instance transformation
// while one is on.
Window_loop window_loop(GDGCurve& curve, const world_2d_rec& w, const Zor_viewport_window* vp)
{
    Window_loop out;
    if (curve.body == nullptr || curve.count == 0)
        return out;
    GDGMatrix m;
    if (d2con_hook_graphinst_matrix(&m))
        curve.transform(m);
    const double pixels = std::max(d2con_pixel_scale(vp) * w.scale, 1e-12);
    for (uint32_t i = 0; i < curve.count; ++i) {
        const GDGObject& o = curve.body->objects[i];
        int n = 1;
        if (o.type != GDGLINE)
            n = std::clamp(static_cast<int>(std::ceil(std::fabs(o.length) * pixels / pixels_per_chord)), 8,
                           most_chords);
        for (int j = 0; j < n; ++j) {
            const GDGVector p = o.point_at(o.length * j / n);
            out.push_back(d2con_intern_to_screen(w, vp, p.x, p.y));
        }
    }
    const GDGObject& last = curve.body->objects[curve.count - 1];
    const GDGVector p = last.point_at(last.length);
    out.push_back(d2con_intern_to_screen(w, vp, p.x, p.y));
    return out;
}

bool box_shown(D2con_d2_viewport* vp, Point lo, Point hi)
{
    return vp->all_visible() || vp->box_inside_world(lo.x, lo.y, hi.x, hi.y);
}

bool below_a_pixel(Point lo, Point hi) { return hi.x - lo.x < 1.0 && hi.y - lo.y < 1.0; }

// A closed window polygon as a curve of lines, for the region services.
// The curve borrows its line records from `store` (sized once here, so
// they stay in place): a plane's outline is hundreds of chords, and one
// allocation each was a good part of hatching it.
GDGCurve line_curve(const Window_loop& loop, std::vector<GDGLine>& store)
{
    GDGCurve c = NULLGDGCurve;
    store.clear();
    store.reserve(loop.size());
    std::vector<GDGObject> lines;
    lines.reserve(loop.size());
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Point& a = loop[i];
        const Point& b = loop[(i + 1) % loop.size()];
        if (a.x == b.x && a.y == b.y)
            continue;
        GDGLine& l = store.emplace_back();
        l.start = GDGVectorSet(a.x, a.y, 0.0);
        l.s_vec = GDGVectorSet(b.x - a.x, b.y - a.y, 0.0);
        lines.push_back(GDGObjectConstruct[GDGLINE](&l, nullptr));
    }
    // All in one append: one resize of the curve, not one a line.
    if (!lines.empty())
        GDGCurveAppendObjects(&c, lines.data(), static_cast<uint32_t>(lines.size()));
    return c;
}

// Owns the window curves of one area: the outer boundary first, counter-
// clockwise in the window's frame, then its holes the other way round.
struct Area_curves {
    GDGCurveArray curves;
    Area_curves() = default;
    Area_curves(const Area_curves&) = delete;
    Area_curves& operator=(const Area_curves&) = delete;
    ~Area_curves() { GDGCurveArrayDestruct(&curves); }

    void add(const Window_loop& loop, bool outer)
    {
        if (loop.size() < 3)
            return;
        // Each curve's lines in a list of their own, which moves as a whole.
        GDGCurve c = line_curve(loop, lines_.emplace_back());
        if (c.count < 2) {
            GDGCurveDestruct(&c);
            return;
        }
        if (c.is_positive(GDGVectorSet(0, 0, 1)) != outer)
            c.reverse();
        curves.add(c);
    }

private:
    std::vector<std::vector<GDGLine>> lines_;
};

// The area solid: one polygon round the boundary and its holes, joined by
// bridges, so that the holes stay open.
void fill_area(grs_rec* driver, Area_curves& area)
{
    GDGCurve merged = area.curves.count == 1 ? GDGCurveCopy(&area.curves.items[0])
                                             : GDGCurveArrayMergeHoles(area.curves, GDGVectorSet(0, 0, 1));
    std::vector<Point> points;
    if (merged.body != nullptr)
        for (uint32_t i = 0; i < merged.count; ++i) {
            const GDGVector p = merged.body->objects[i].point_at(0.0);
            points.push_back({p.x, p.y});
        }
    GDGCurveDestruct(&merged);
    if (points.size() >= 3)
        driver->fill_polygon(points.data(), static_cast<int32_t>(points.size()), 0);
}

// Hatch lines through the window position of the world's origin, the
// spacing in pixels, the angle turned into the window's frame (y down).
struct Hatch_setting {
    int32_t kind = 0;
    double spacing = 0, angle = 0;
    Point origin;
};

Hatch_setting hatch_setting(const D2con_plane_rec& plane, const world_2d_rec& w, const Zor_viewport_window* vp)
{
    return {plane.fill_style.get_hatch(), std::fabs(plane.dist) * d2con_pixel_scale(vp), -plane.alfa,
            d2con_intern_to_screen(w, vp, 0.0, 0.0)};
}

void begin_hatch(grs_rec* driver, const Hatch_setting& h)
{
    driver->set_hatch(h.kind << 16, h.spacing, h.angle, 0, h.origin, 0);
    driver->set_hatch_spacing(h.spacing);
}

void end_hatch(grs_rec* driver, const Hatch_setting& h) { driver->set_hatch(1 << 16, h.spacing, h.angle, 0, Point{}, 0); }

// What the kept lines of an area are made from (s_hatch_cache.h).
D2con_hatch_key hatch_key(const D2con_plane_rec& plane, uint32_t area, const Hatch_setting& h, D2con_d2_viewport* vp,
                          const grs_rec* driver)
{
    D2con_hatch_key k;
    k.record = &plane;
    k.area = area;
    k.plot = driver->is_plot_format();
    k.kind = h.kind;
    k.dist = plane.dist;
    k.alfa = plane.alfa;
    std::memcpy(k.view.data(), vp->get_transform().m, sizeof k.view);
    k.width = vp->get_view_width();
    k.height = vp->get_view_height();
    GDGMatrix m;
    k.placed = d2con_hook_graphinst_matrix(&m);
    if (k.placed)
        std::memcpy(k.placement.data(), m.m, sizeof k.placement);
    k.spacing = h.spacing;
    k.angle = h.angle;
    k.origin_x = h.origin.x;
    k.origin_y = h.origin.y;
    return k;
}

}  // namespace

bool d2con_area_window_box(const boxing_rec& box, Zor_object* world, const Zor_viewport_window* vp, Point* low,
                           Point* high)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr)
        return false;
    GDGVector corners[4] = {box.min, GDGVectorSet(box.max.x, box.min.y, 0.0), box.max,
                            GDGVectorSet(box.min.x, box.max.y, 0.0)};
    GDGMatrix m;
    const bool placed = d2con_hook_graphinst_matrix(&m);
    for (int i = 0; i < 4; ++i) {
        GDGVector c = corners[i];
        if (placed)
            c = GDGMatrixTransformPoint(m, c);
        const Point p = d2con_intern_to_screen(*w, vp, c.x, c.y);
        if (i == 0)
            *low = *high = p;
        low->x = std::min(low->x, p.x);
        low->y = std::min(low->y, p.y);
        high->x = std::max(high->x, p.x);
        high->y = std::max(high->y, p.y);
    }
    return true;
}

bool d2con_draw_contour_rec(const D2con_contour_rec& contour, const D2con_draw_request& r)
{
    D2con_d2_viewport* vp = r.viewport;
    const world_2d_rec* w = d2con_world_record_of(contour.world);
    if (vp == nullptr || w == nullptr || contour.first_part_of() == nullptr)
        return false;
    Point lo, hi;
    if (!d2con_area_window_box(contour.box, contour.world, vp, &lo, &hi) || !box_shown(vp, lo, hi))
        return false;
    grs_rec* driver = d2con_set_object_pen(r, contour.color, 0, contour.get_style());
    if (driver == nullptr)
        return false;
    const bool full_drawing = (vp->output().flags & d2con_out_full_drawing) != 0;
    for (const contourpart_rec* part = contour.first_part_of(); part != nullptr; part = part->next()) {
        Point plo, phi;
        if (!d2con_area_window_box(part->box, contour.world, vp, &plo, &phi) || !box_shown(vp, plo, phi))
            continue;
        if (full_drawing) {
            driver->line(&plo, &phi);
            continue;
        }
        Curve_holder chain;
        chain.curve = part->make_GDGCurve();
        const Window_loop points = window_loop(chain.curve, *w, vp);
        if (points.size() >= 2)
            driver->polyline(points.data(), static_cast<int32_t>(points.size()));
    }
    return true;
}

bool d2con_draw_plane_rec(const D2con_plane_rec& plane, const D2con_draw_request& r, bool fill_allowed,
                          bool hatch_allowed)
{
    return d2con_draw_plane_rec(plane, r, fill_allowed, hatch_allowed, nullptr);
}

bool d2con_draw_plane_rec(const D2con_plane_rec& plane, const D2con_draw_request& r, bool fill_allowed,
                          bool hatch_allowed, Zor_object* plane_object)
{
    D2con_d2_viewport* vp = r.viewport;
    const world_2d_rec* w = d2con_world_record_of(plane.world);
    if (vp == nullptr || w == nullptr || plane.first_planepart == nullptr)
        return false;
    Point lo, hi;
    if (!d2con_area_window_box(plane.box, plane.world, vp, &lo, &hi) || !box_shown(vp, lo, hi))
        return false;
    // In a plot the masks take their part out of the plane; a plane that
    // hides is cut even with no mask yet, its pieces masking what follows.
    if (d2con_plot_masks_cut(r, plane.fill_style.get_hidden()))
        return d2con_draw_masked_pieces(plane, [&](const clip_list_elem& piece) {
            return piece.elem_typ == ISD2con_plane_rec &&
                   d2con_draw_plane_rec(*static_cast<const D2con_plane_rec*>(piece.src), r, fill_allowed,
                                        hatch_allowed, nullptr);
        });
    grs_rec* driver = d2con_set_object_pen(r, plane.color, 0, nullptr);
    if (driver == nullptr)
        return false;
    if (below_a_pixel(lo, hi)) {
        driver->line(&lo, &hi);
        return true;
    }
    const bool full_drawing = (vp->output().flags & d2con_out_full_drawing) != 0;
    const bool fill = r.highlight || r.erase || (fill_allowed && plane.fill_style.get_hidden());
    const int32_t kind = plane.fill_style.get_hatch();
    const Hatch_setting setting = hatch_setting(plane, *w, vp);
    const bool hatch = hatch_allowed && !r.erase &&
                       (kind == D23bs_fillstyle_rec::hatch_single || kind == D23bs_fillstyle_rec::hatch_cross) &&
                       setting.spacing >= 1.0;
    // The lines are kept only where the driver hatches as it did when they
    // were made.
    const bool keep = hatch && plane_object != nullptr && d2con_hatch_cache_on() && !driver->is_solid_fill();
    // Areas inside holes are drawn as areas of their own, each with the
    // holes directly inside it.
    std::vector<const planepart_rec*> areas;
    for (const planepart_rec* a = plane.first_planepart; a != nullptr; a = a->nxt)
        areas.push_back(a);
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (const planepart_rec* hole = areas[i]->first_inner; hole != nullptr; hole = hole->nxt)
            for (const planepart_rec* island = hole->first_inner; island != nullptr; island = island->nxt)
                areas.push_back(island);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const planepart_rec* area = areas[i];
        Point alo, ahi;
        if (!d2con_area_window_box(area->box, plane.world, vp, &alo, &ahi) || !box_shown(vp, alo, ahi))
            continue;
        if (full_drawing || below_a_pixel(alo, ahi)) {
            driver->line(&alo, &ahi);
            continue;
        }
        D2con_hatch_key key;
        const D2con_kept_hatch* kept = nullptr;
        if (keep) {
            key = hatch_key(plane, static_cast<uint32_t>(i), setting, vp, driver);
            kept = d2con_kept_hatch(plane_object, key);
        }
        // Kept lines with nothing to fill need no outline.
        if (kept != nullptr && !fill) {
            if (kept->outlined) {
                begin_hatch(driver, setting);
                driver->draw_hatch_ends(kept->ends);
                end_hatch(driver, setting);
            }
            continue;
        }
        Area_curves curves;
        {
            Curve_holder outer;
            outer.curve = area->make_GDGCurve();
            curves.add(window_loop(outer.curve, *w, vp), true);
        }
        if (curves.curves.count == 0) {
            if (keep && kept == nullptr)
                d2con_keep_hatch(plane_object, key, {});
            continue;
        }
        for (const planepart_rec* hole = area->first_inner; hole != nullptr; hole = hole->nxt) {
            Curve_holder inner;
            inner.curve = hole->make_GDGCurve();
            curves.add(window_loop(inner.curve, *w, vp), false);
        }
        if (fill)
            fill_area(driver, curves);
        if (!hatch)
            continue;
        begin_hatch(driver, setting);
        if (kept != nullptr) {
            driver->draw_hatch_ends(kept->ends);
        } else if (keep) {
            D2con_kept_hatch made{true, driver->region_hatch_ends(curves.curves)};
            driver->draw_hatch_ends(made.ends);
            d2con_keep_hatch(plane_object, key, std::move(made));
        } else {
            driver->fill_region(curves.curves);
        }
        end_hatch(driver, setting);
    }
    return true;
}
