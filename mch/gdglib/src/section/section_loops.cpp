// The area and centroid of a region read as loops of objects: the region's
// curves, or objects held elsewhere in the order and the direction their
// curves would have, with the same sums in the same order.

#include "section/section_frame.h"
#include "section/section_sum.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "gdglib/gdg_tolerance.h"

#include <cmath>

std::vector<GDGObjectLoop> section_loops_of(const GDGCurveArray* arrays, uint32_t n)
{
    std::vector<GDGObjectLoop> loops;
    for_each_curve(arrays, n, [&](const GDGCurve& c) {
        if (c.count > 0)
            loops.push_back({c.body->objects, c.count});
    });
    return loops;
}

LoopMoment section_loop_moment(const GDGObjectLoop& loop, const GDGVector& normal)
{
    LoopMoment l;
    if (loop.count == 0)
        return l;
    const GDGVector q = loop.objects[0].point_at(0.0);
    GDGVector m = GDGNullVector;
    for (uint32_t k = 0; k < loop.count; ++k) {
        section_piece_area_into(&loop.objects[k], q, normal, l.area);
        m = GDGVectorAdd(m, section_piece_area_moment(&loop.objects[k], q, normal));
    }
    l.a = l.area.value();
    l.first = GDGVectorAdd(GDGVectorScale(q, l.a), m);
    return l;
}

namespace {

// One sum over every loop about +z: an island takes away from the plane
// round it without the rounding of either.
double loops_area(const GDGObjectLoop* loops, uint32_t n)
{
    SectionSum sum;
    for (uint32_t i = 0; i < n; ++i) {
        if (loops[i].count == 0)
            continue;
        const GDGVector q = loops[i].objects[0].point_at(0.0);
        for (uint32_t k = 0; k < loops[i].count; ++k)
            section_piece_area_into(&loops[i].objects[k], q, GDGZAxis, sum);
    }
    return sum.value();
}

} // namespace

GDGRegionAreaCentroid GDGLoopsAreaCentroid(const GDGObjectLoop* loops, uint32_t n)
{
    // One walk about the region's plane normal as it is found, before its
    // side is known: turning the normal only turns the sign of every
    // piece's integrals, so the side, the size, the centroid and the area
    // about +z all follow from these sums.
    const GDGVector plane = section_loops_plane_normal(loops, n);
    const uint16_t digits = static_cast<uint16_t>(2 * gdg_length_precision);
    SectionSum all_loops;
    double total = 0.0;
    GDGVector sum = GDGNullVector;
    for (uint32_t i = 0; i < n; ++i) {
        if (loops[i].count == 0)
            continue;
        const LoopMoment l = section_loop_moment(loops[i], plane);
        all_loops.add(l.area);
        if (gdg_is_equal_prec(l.a, 0.0, digits))
            continue;
        sum = GDGVectorAdd(sum, l.first);
        total += l.a;
    }
    GDGRegionAreaCentroid r;
    const double all = all_loops.value();
    if (plane.x == 0.0 && plane.y == 0.0 && plane.z == 1.0)
        r.area = all;
    else if (plane.x == 0.0 && plane.y == 0.0 && plane.z == -1.0)
        r.area = -all;
    else
        r.area = loops_area(loops, n);
    r.centroid = gdg_is_equal_prec(total, 0.0, digits) ? GDGNullVector : GDGVectorScale(sum, 1.0 / total);
    r.size = std::fabs(all);
    return r;
}

void GDGAreaCentroidStaticMoments(const GDGRegionAreaCentroid& r, const GDGVector& o, const GDGVector& u,
                                  const GDGVector& v, double& su, double& sv)
{
    const GDGVector d = GDGVectorSub(r.centroid, o);
    su = r.size * GDGVectorDot(d, v);
    sv = r.size * GDGVectorDot(d, u);
}
