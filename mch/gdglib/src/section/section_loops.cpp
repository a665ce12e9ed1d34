// The area and centroid of a region read as loops of objects: the region's
// curves, or objects held elsewhere in the order and the direction their
// curves would have, with the same sums in the same order.

#include "section/section_loops.h"

std::vector<GDGObjectLoop> section_loops_of(const GDGCurveArray* arrays, uint32_t n)
{
    std::vector<GDGObjectLoop> loops;
    for_each_curve(arrays, n, [&](const GDGCurve& c) {
        if (c.count > 0)
            loops.push_back({c.body->objects, c.count});
    });
    return loops;
}

LoopMoment section_loop_moment(const GDGObjectLoop& loop, const GDGVector& normal) { return section_loop_moment_of(loop, normal); }

GDGRegionAreaCentroid GDGLoopsAreaCentroid(const GDGObjectLoop* loops, uint32_t n)
{
    return section_loops_area_centroid(loops, n, section_loops_plane_normal(loops, n));
}

void GDGAreaCentroidStaticMoments(const GDGRegionAreaCentroid& r, const GDGVector& o, const GDGVector& u,
                                  const GDGVector& v, double& su, double& sv)
{
    const GDGVector d = GDGVectorSub(r.centroid, o);
    su = r.size * GDGVectorDot(d, v);
    sv = r.size * GDGVectorDot(d, u);
}
