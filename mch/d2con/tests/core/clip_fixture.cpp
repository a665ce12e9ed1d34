/*
 * Builds rectangles as closed curves, wraps them as parts, areas and masks for a clip manager, and
 * measures the lists that clipping yields. The measures follow the nxt links from the list's start
 * and change nothing. Area measures read an element's source as an area record, while length and
 * midpoint measures read it as a single curve, so a list must hold the kind its measure expects.
 */
#include "clip_fixture.h"

#include <cmath>

GDGCurve clip_rectangle(double x0, double y0, double x1, double y1)
{
    const GDGVector p[4] = {{x0, y0, 0.0}, {x1, y0, 0.0}, {x1, y1, 0.0}, {x0, y1, 0.0}};
    GDGCurve curve = NULLGDGCurve;
    // The modulo closes the ring: at i = 3 the side runs from p[3] back to p[0].
    for (int i = 0; i < 4; ++i)
        curve.append_line(GDGLine(p[i], p[(i + 1) % 4]));
    curve.update_closed();
    return curve;
}

curve_part_rec* clip_rectangle_part(double x0, double y0, double x1, double y1)
{
    GDGCurve curve = clip_rectangle(x0, y0, x1, y1);
    return curve_part_rec::make(curve);
}

curve_rec* clip_rectangle_area(double x0, double y0, double x1, double y1,
                               const std::vector<std::vector<double>>& holes)
{
    curve_rec* area = curve_rec::alloc();
    area->cr_contour = clip_rectangle_part(x0, y0, x1, y1);
    // Each hole is read as x0, y0, x1, y1 without a size check, so it needs four numbers.
    for (const std::vector<double>& h : holes)
        area->cr_contour->append_inner(clip_rectangle_part(h[0], h[1], h[2], h[3]));
    area->compute_box(true);
    return area;
}

void clip_add_mask(clip_manager_D2con& manager, double x0, double y0, double x1, double y1,
                   const std::vector<std::vector<double>>& holes)
{
    manager.area_list.append(clip_rectangle_area(x0, y0, x1, y1, holes), ISGDGCurve_rec);
}

namespace {

double enclosed(const curve_part_rec* part)
{
    // The absolute value drops the contour's direction; whether the area counts as material or
    // hole is decided by nesting in tree_size. A part without an outer contour counts as zero.
    return part->outer_contour != nullptr
               ? std::fabs(gdg_curve_signed_area(*part->outer_contour, GDGVector(0.0, 0.0, 1.0)))
               : 0.0;
}

double tree_size(const curve_part_rec* first, bool outer)
{
    double sum = 0.0;
    // The sign flips at each level down, so an island inside a hole is added again. A 10 by 10
    // square with a 2 by 3 hole gives 100 - 6 = 94.
    for (const curve_part_rec* p = first; p != nullptr; p = p->nxt)
        sum += (outer ? enclosed(p) : -enclosed(p)) + tree_size(p->inner_contour, !outer);
    return sum;
}

GDGObject object_of(const clip_list_elem* e)
{
    switch (e->elem_typ) {
    case ISGDGLine:
        return GDGObjectConstruct[GDGLINE](e->src, nullptr);
    case ISGDGArc:
        return GDGObjectConstruct[GDGARC](e->src, nullptr);
    // Whatever is neither line nor arc is read as elliptic, so area elements must not get here.
    default:
        return GDGObjectConstruct[GDGELLIPTIC](e->src, nullptr);
    }
}

}  // namespace

double clip_area_size(const curve_rec& area) { return tree_size(area.cr_contour, true); }

double clip_list_area_size(const clip_list& list)
{
    double sum = 0.0;
    for (const clip_list_elem* e = list.start; e != nullptr; e = e->nxt)
        sum += clip_area_size(*static_cast<const curve_rec*>(e->src));
    return sum;
}

double clip_list_length(const clip_list& list)
{
    double sum = 0.0;
    for (const clip_list_elem* e = list.start; e != nullptr; e = e->nxt) {
        const GDGObject o = object_of(e);
        sum += gdg_object_arc_length(o, 0.0, o.length);
    }
    return sum;
}

std::vector<GDGVector> clip_list_midpoints(const clip_list& list)
{
    std::vector<GDGVector> points;
    for (const clip_list_elem* e = list.start; e != nullptr; e = e->nxt) {
        const GDGObject o = object_of(e);
        points.push_back(o.point_at(0.5 * o.length));
    }
    return points;
}
