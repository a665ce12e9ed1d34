// The intersection entry points: they wrap the records as borrowed objects,
// run the chosen intersector and deliver points of the first operand, each
// point once.

#include "gdglib/gdg_memory.h"
#include "ops/circle_meet.h"
#include "ops/gdg_borrow.h"
#include "ops/gdg_ops.h"

namespace {

using Intersector = bool (*)(const GDGObject*, const GDGObject*, GDGIntersections*);

// Adds p to the points unless an equal one is there; the later one replaces
// the earlier unless it is a near-tangent crossing beside a touching point.
void deliver_point(const GDGVector& p, GDGIntersectionKind kind, int& count, std::span<GDGVector> points)
{
    int k = 0;
    while (k < count && !(points[static_cast<std::size_t>(k)] == p))
        ++k;
    if (k < count) {
        if (kind != GDGIntersectionKind::crossing_beside_touch)
            points[static_cast<std::size_t>(k)] = p;
    } else if (static_cast<std::size_t>(count) < points.size()) {
        points[static_cast<std::size_t>(count++)] = p;
    }
}

// Points of `object` at the chosen parameters, each delivered once.
void deliver(const GDGObject& object, const GDGIntersections& list, bool second, int& count,
             std::span<GDGVector> points)
{
    count = 0;
    for (uint32_t i = 0; i < list.count; ++i)
        deliver_point(object.point_at(second ? list.params2[i] : list.params1[i]), list.kind(i), count, points);
}

// The point of the circle's carrier in the direction of p from the centre:
// what mapping p to its parameter and back gives, without the angles.
GDGVector onto_circle(const GDGArc& a, const GDGVector& p)
{
    if (a.radius < gdg_length_tolerance)
        return a.center;
    const GDGVector d = GDGVectorSub(p, a.center);
    const double u = GDGVectorDot(d, a.frame[0]), v = GDGVectorDot(d, a.frame[1]);
    const double len = std::sqrt(u * u + v * v);
    // At the centre the angle is taken as 0, as the parameter of that point is.
    if (len == 0.0)
        return GDGVectorAdd(a.center, GDGVectorScale(a.frame[0], a.radius));
    const double s = a.radius / len;
    return GDGVectorAdd(a.center, GDGVectorAdd(GDGVectorScale(a.frame[0], u * s), GDGVectorScale(a.frame[1], v * s)));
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
    if (unbounded) {
        // The carriers' crossing as the line pair's intersector finds it and
        // the point at its parameter, the same operations in the same order,
        // without the pair table and the list: parallel carriers give no
        // point, whether they coincide or not. A corner's constructions
        // (fillets, tangent circles, trims) call this once or twice each.
        if (GDGVectorParallel(l1.s_vec, l2.s_vec))
            return false;
        const GDGVector d = GDGVectorDecompose(l1.s_vec, GDGVectorNegate(l2.s_vec), GDGVectorSub(l2.start, l1.start));
        if (d.x == 0.0)
            return false;
        const GDGObject a = gdg_borrow(l1);
        point = GDGLinePointAt(&a, d.y / d.x * a.length);
        return true;
    }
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
    // The carriers' points directly: no trip through the parameters and back.
    if (unbounded) {
        count = 0;
        bool same = false;
        const bool met = gdg_circle_carriers_meet(*this, other, same, [&](const GDGVector& p, GDGIntersectionKind kind) {
            deliver_point(onto_circle(*this, p), kind, count, points);
        });
        return met && !same;
    }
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
