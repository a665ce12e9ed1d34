// The intersection entry points: they wrap the records as borrowed objects,
// run the chosen intersector and deliver points of the first operand, each
// point once.

#include "gdglib/gdg_memory.h"
#include "ops/gdg_borrow.h"

namespace {

using Intersector = bool (*)(const GDGObject*, const GDGObject*, GDGIntersections*);

// Points of `object` at the chosen parameters; an equal point is delivered
// once, the later one replacing the earlier unless it is a near-tangent
// crossing beside a touching point.
void deliver(const GDGObject& object, const GDGIntersections& list, bool second, int& count,
             std::span<GDGVector> points)
{
    count = 0;
    for (uint32_t i = 0; i < list.count; ++i) {
        const GDGVector p = object.point_at(second ? list.params2[i] : list.params1[i]);
        int k = 0;
        while (k < count && !(points[static_cast<std::size_t>(k)] == p))
            ++k;
        if (k < count) {
            if (list.kind(i) != GDGIntersectionKind::crossing_beside_touch)
                points[static_cast<std::size_t>(k)] = p;
        } else if (static_cast<std::size_t>(count) < points.size()) {
            points[static_cast<std::size_t>(count++)] = p;
        }
    }
}

bool run(const GDGObject& a, const GDGObject& b, Intersector intersector, int& count, std::span<GDGVector> points)
{
    GDGIntersections list;
    const bool ok = intersector(&a, &b, &list) && !list.coincident;
    count = 0;
    if (ok)
        deliver(a, list, false, count, points);
    return ok;
}

Intersector typed(bool unbounded) { return unbounded ? GDGObjectPairIntersectInPlane : GDGObjectIntersectBounded; }

Intersector chosen(bool unbounded, bool classified)
{
    if (unbounded)
        return classified ? GDGObjectPairIntersectInPlane : GDGObjectPairIntersectInSpace;
    return classified ? GDGObjectIntersectBounded : GDGObjectIntersectBoundedInSpace;
}

} // namespace

bool GDGLineIntersect(const GDGLine& l1, const GDGLine& l2, bool unbounded, GDGVector& point)
{
    const GDGObject a = gdg_borrow(l1), b = gdg_borrow(l2);
    GDGIntersections list;
    const bool ok = typed(unbounded)(&a, &b, &list) && !list.coincident;
    // Without exactly one point there is nothing to deliver.
    if (!ok || list.count != 1)
        return false;
    point = GDGLinePointAt(&a, list.params1[0]);
    return true;
}

bool GDGArc::intersect_arc(const GDGArc& other, bool unbounded, int& count, std::span<GDGVector> points) const
{
    return run(gdg_borrow(*this), gdg_borrow(other), typed(unbounded), count, points);
}

bool GDGArc::intersect_elliptic(const GDGElliptic& ellipse, bool unbounded, int& count,
                                std::span<GDGVector> points) const
{
    return run(gdg_borrow(*this), gdg_borrow(ellipse), typed(unbounded), count, points);
}

bool GDGArc::intersect_line(const GDGLine& line, bool unbounded, int& count, std::span<GDGVector> points) const
{
    return run(gdg_borrow(*this), gdg_borrow(line), typed(unbounded), count, points);
}

bool GDGLine::intersect_arc(const GDGArc& arc, bool unbounded, int& count, std::span<GDGVector> points) const
{
    return run(gdg_borrow(*this), gdg_borrow(arc), typed(unbounded), count, points);
}

bool GDGLine::intersect_elliptic(const GDGElliptic& ellipse, bool unbounded, int& count,
                                 std::span<GDGVector> points) const
{
    return run(gdg_borrow(*this), gdg_borrow(ellipse), typed(unbounded), count, points);
}

bool GDGObject::intersect_points(const GDGObject& o1, const GDGObject& o2, bool unbounded, int& count,
                                 std::span<GDGVector> points, bool classified)
{
    return run(o1, o2, chosen(unbounded, classified), count, points);
}

bool GDGObject::intersect_bounded(const GDGObject& o1, const GDGObject& o2, bool unbounded1, bool unbounded2,
                                  int& count, std::span<GDGVector> points, bool classified)
{
    if (unbounded1 == unbounded2)
        return intersect_points(o1, o2, unbounded1, count, points, classified);
    // A mixed pair: the bounded object goes first; the points are o1's.
    const Intersector extended = classified ? GDGObjectIntersectExtended : GDGObjectIntersectExtendedInSpace;
    const GDGObject& bounded = unbounded1 ? o2 : o1;
    const GDGObject& carrier = unbounded1 ? o1 : o2;
    GDGIntersections list;
    const bool ok = extended(&bounded, &carrier, &list) && !list.coincident;
    count = 0;
    if (ok)
        deliver(o1, list, unbounded1, count, points);
    return ok;
}

bool GDGObject::intersect(const GDGObject& o1, const GDGObject& o2, bool unbounded, int& count, GDGVector*& points,
                          bool classified)
{
    GDGIntersections list;
    const bool ok = chosen(unbounded, classified)(&o1, &o2, &list) && !list.coincident;
    count = 0;
    points = static_cast<GDGVector*>(gdg_calloc(ok ? list.count : 0, sizeof(GDGVector)));
    if (ok && points)
        deliver(o1, list, false, count, std::span<GDGVector>(points, list.count));
    return ok;
}
