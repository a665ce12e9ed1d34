// The area and centroid of a region read as loops of objects: the region's
// curves, or objects held elsewhere in the order and the direction their
// curves would have, with the same sums in the same order.

#include "section/section_frame.h"
#include "section/section_line.h"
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

namespace {

// The pieces of a loop as the sums read them: its start q, and each
// piece's area (added to a sum) and first moment about q.
struct ObjectPieces {
    const GDGObjectLoop& loop;
    GDGVector start() const { return loop.objects[0].point_at(0.0); }
    void add_area(uint32_t k, const GDGVector& q, const GDGVector& n, SectionSum& sum) const
    {
        section_piece_area_into(&loop.objects[k], q, n, sum);
    }
    void add(uint32_t k, const GDGVector& q, const GDGVector& n, SectionSum& sum, GDGVector& m) const
    {
        section_piece_area_into(&loop.objects[k], q, n, sum);
        m = GDGVectorAdd(m, section_piece_area_moment(&loop.objects[k], q, n));
    }
};

// A loop of lines: a line's start is its point at 0 as its object gives it.
struct LinePieces {
    const GDGLineLoop& loop;
    GDGVector start() const
    {
        const GDGLine l = section_loop_line(loop, 0);
        return GDGVectorAdd(l.start, GDGVectorScale(l.s_vec, 0.0));
    }
    void add_area(uint32_t k, const GDGVector& q, const GDGVector& n, SectionSum& sum) const
    {
        section_line_area_into(section_loop_line(loop, k), q, n, sum);
    }
    void add(uint32_t k, const GDGVector& q, const GDGVector& n, SectionSum& sum, GDGVector& m) const
    {
        const GDGLine l = section_loop_line(loop, k);
        section_line_area_into(l, q, n, sum);
        m = GDGVectorAdd(m, section_segment_moment(l.start, l.s_vec, q, n));
    }
};

ObjectPieces pieces_of(const GDGObjectLoop& loop) { return {loop}; }
LinePieces pieces_of(const GDGLineLoop& loop) { return {loop}; }

template <class Loop>
LoopMoment loop_moment(const Loop& loop, const GDGVector& normal)
{
    LoopMoment l;
    if (loop.count == 0)
        return l;
    const auto pieces = pieces_of(loop);
    const GDGVector q = pieces.start();
    GDGVector m = GDGNullVector;
    for (uint32_t k = 0; k < loop.count; ++k)
        pieces.add(k, q, normal, l.area, m);
    l.a = l.area.value();
    l.first = GDGVectorAdd(GDGVectorScale(q, l.a), m);
    return l;
}

// One sum over every loop about +z: an island takes away from the plane
// round it without the rounding of either.
template <class Loop>
double loops_area(const Loop* loops, uint32_t n)
{
    SectionSum sum;
    for (uint32_t i = 0; i < n; ++i) {
        if (loops[i].count == 0)
            continue;
        const auto pieces = pieces_of(loops[i]);
        const GDGVector q = pieces.start();
        for (uint32_t k = 0; k < loops[i].count; ++k)
            pieces.add_area(k, q, GDGZAxis, sum);
    }
    return sum.value();
}

// One walk about the region's plane normal as it is found, before its
// side is known: turning the normal only turns the sign of every piece's
// integrals, so the side, the size, the centroid and the area about +z all
// follow from these sums.
template <class Loop>
GDGRegionAreaCentroid loops_area_centroid(const Loop* loops, uint32_t n, const GDGVector& plane)
{
    const uint16_t digits = static_cast<uint16_t>(2 * gdg_length_precision);
    SectionSum all_loops;
    double total = 0.0;
    GDGVector sum = GDGNullVector;
    for (uint32_t i = 0; i < n; ++i) {
        if (loops[i].count == 0)
            continue;
        const LoopMoment l = loop_moment(loops[i], plane);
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

} // namespace

LoopMoment section_loop_moment(const GDGObjectLoop& loop, const GDGVector& normal) { return loop_moment(loop, normal); }

GDGRegionAreaCentroid GDGLoopsAreaCentroid(const GDGObjectLoop* loops, uint32_t n)
{
    return loops_area_centroid(loops, n, section_loops_plane_normal(loops, n));
}

GDGRegionAreaCentroid GDGLineLoopsAreaCentroid(const GDGLineLoop* loops, uint32_t n)
{
    return loops_area_centroid(loops, n, section_line_loops_plane_normal(loops, n));
}

void GDGAreaCentroidStaticMoments(const GDGRegionAreaCentroid& r, const GDGVector& o, const GDGVector& u,
                                  const GDGVector& v, double& su, double& sv)
{
    const GDGVector d = GDGVectorSub(r.centroid, o);
    su = r.size * GDGVectorDot(d, v);
    sv = r.size * GDGVectorDot(d, u);
}
