// The plane of a region, the frame in which its integrals are taken, and its
// principal axes from the eigenvectors of the inertia matrix.

#include "section/section_frame.h"
#include "section/section_line.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "gdglib/gdg_tolerance.h"
#include "runtime/mes_print.h"

#include <cmath>

namespace {

// Finds the plane of a set of loops, tests loops against a plane, carries curves into a local
// frame and derives principal axes. A normal comes from a conic's own frame if there is one, else
// from two non-parallel lines, else from a single line, so the first source that answers also
// settles the sign. GDGRegionNormal then turns that sign by the area. The principal axes build on
// the centroid, a frame in the plane and the second moments taken in it, and are turned back at
// the end.
bool is_conic(const GDGObject& o) { return o.type == GDGARC || o.type == GDGELLIPTIC; }
const GDGVector& conic_normal(const GDGObject& o) { return o.type == GDGARC ? o.arc()->frame[2] : o.elliptic()->frame[2]; }
bool is_long_line(const GDGObject& o) { return o.type == GDGLINE && !gdg_is_equal(o.length, 0.0); }

// The normal of the first two non-parallel lines of one loop of n pieces,
// if it has them; direction(k, d) gives the direction of a line that is
// not of zero length.
template <class Direction>
bool two_line_normal(uint32_t n, Direction&& direction, GDGVector& normal)
{
    GDGVector d1, d;
    bool first = false;
    for (uint32_t k = 0; k < n; ++k) {
        if (!direction(k, d))
            continue;
        // d1 stays the first direction found and later ones are held against it: (1,0,0), (1,0,0),
        // (0,1,0) skips the second and gives (0,0,1). Swapping the two lines would flip the sign.
        if (!first) {
            d1 = d;
            first = true;
        } else if (!GDGVectorParallel(d1, d)) {
            normal = GDGVectorNormalize(GDGVectorCross(d1, d));
            return true;
        }
    }
    // The normal is left untouched here; section_loops_plane_normal relies on that to go on with a
    // null vector.
    return false;
}

bool two_line_normal(const GDGObjectLoop& loop, GDGVector& normal)
{
    return two_line_normal(
        loop.count,
        [&](uint32_t k, GDGVector& d) {
            const GDGObject& o = loop.objects[k];
            if (!is_long_line(o))
                return false;
            d = o.line()->s_vec;
            return true;
        },
        normal);
}

GDGVector single_line_normal(const GDGLine& l)
{
    // The plane through the line and the origin: direction (1,0,0) from start (0,2,0) gives
    // (0,0,2), so Z. The product vanishes when the line runs through the origin, and then Z is
    // preferred if it is perpendicular to the line.
    const GDGVector n = GDGVectorCross(l.s_vec, l.start);
    if (!GDGVectorIsNull(n))
        return GDGVectorNormalize(n);
    if (gdg_is_equal_angle(GDGVectorDot(l.s_vec, GDGZAxis), 0.0))
        return GDGZAxis;
    return GDGVectorNormalize(GDGVectorOrthogonal(l.s_vec));
}

// A wire may be open, but the flag bit is required of wires and closed loops alike.
bool usable(bool wire, const GDGCurve& c) { return (c.is_closed() || wire) && c.has_flag_bit_1(); }

} // namespace

GDGVector GDGCurveNormal(const GDGCurve& curve)
{
    for (uint32_t i = 0; i < curve.count; ++i)
        if (is_conic(curve.body->objects[i]))
            return conic_normal(curve.body->objects[i]);
    GDGVector n;
    if (curve.count > 0 && two_line_normal(GDGObjectLoop{curve.body->objects, curve.count}, n))
        return n;
    for (uint32_t i = 0; i < curve.count; ++i)
        if (is_long_line(curve.body->objects[i]))
            return single_line_normal(*curve.body->objects[i].line());
    // A curve that is empty or has neither conics nor long lines gets Z, whereas
    // section_loops_plane_normal answers null.
    return GDGZAxis;
}

GDGVector section_region_plane_normal(const GDGCurveArray* arrays, uint32_t n)
{
    const std::vector<GDGObjectLoop> loops = section_loops_of(arrays, n);
    return section_loops_plane_normal(loops.data(), static_cast<uint32_t>(loops.size()));
}

GDGVector section_loops_plane_normal(const GDGObjectLoop* loops, uint32_t n)
{
    // Each source is tried on all loops before the next one, so a conic in the last loop outranks
    // lines in the first.
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t k = 0; k < loops[i].count; ++k)
            if (is_conic(loops[i].objects[k]))
                return conic_normal(loops[i].objects[k]);
    GDGVector normal = GDGNullVector;
    for (uint32_t i = 0; i < n; ++i)
        if (two_line_normal(loops[i], normal))
            return normal;
    // Looks at the first piece of each loop only; a long line further on does not count here.
    for (uint32_t i = 0; i < n; ++i)
        if (loops[i].count > 0 && is_long_line(loops[i].objects[0]))
            return single_line_normal(*loops[i].objects[0].line());
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t k = 0; k < loops[i].count; ++k) {
            const GDGObject& o = loops[i].objects[k];
            if (o.type != GDGNURBS)
                continue;
            const GDGNurbs& spline = *static_cast<const GDGNurbs*>(o.geometry);
            GDGPlaneFrame f{};
            if (spline.planar_parts(nullptr) && spline.frame_at(f, 0.0))
                return f.normal;
        }
    return normal;
}

GDGVector section_line_loops_plane_normal(const GDGLineLoop* loops, uint32_t n)
{
    // The steps of the loops of objects that a line can take.
    GDGVector normal = GDGNullVector;
    for (uint32_t i = 0; i < n; ++i) {
        const auto direction = [&](uint32_t k, GDGVector& d) {
            d = section_loop_line(loops[i], k).s_vec;
            return true;
        };
        if (two_line_normal(loops[i].count, direction, normal))
            return normal;
    }
    for (uint32_t i = 0; i < n; ++i)
        if (loops[i].count > 0)
            return single_line_normal(section_loop_line(loops[i], 0));
    return normal;
}

GDGVector GDGRegionNormal(const GDGCurveArray* arrays, uint32_t n)
{
    // The side of the plane follows the loops' orientation: the region's net
    // area about its normal is positive, so its moments about its own axes
    // are too, however its first corner turns or wherever the origin lies.
    const GDGVector normal = section_region_plane_normal(arrays, n);
    // A null normal goes back before any area is taken. A region with area -1 about the normal
    // gets the opposite one, and zero area keeps it.
    if (GDGVectorIsNull(normal) || GDGRegionArea(arrays, n, normal) >= 0.0)
        return normal;
    return GDGVectorNegate(normal);
}

bool GDGRegionIsPlanar(bool wire, const GDGCurveArray* arrays, uint32_t n)
{
    if (n == 0 || arrays[0].count == 0)
        return true;
    const GDGCurve& first = arrays[0].items[0];
    if (first.count == 0)
        return false;
    const GDGVector n1 = GDGCurveNormal(first);
    const GDGVector p0 = first.point_at(0.0, 1);
    const GDGVector r = GDGVectorOrthogonal(n1);
    // m points along n1, scaled by the squared length of r: n1 = (0,0,1) and r = (1,0,0) give
    // (0,0,1). Its dot product with an offset from p0 measures the distance out of the plane.
    const GDGVector m = GDGVectorCross(r, GDGVectorCross(n1, r));
    bool ok = true;
    for_each_curve(arrays, n, [&](const GDGCurve& c) {
        // The lambda cannot stop the iteration, so this keeps the first failure from being
        // overwritten by a later curve.
        if (!ok)
            return;
        // The count is tested before the start point is read. Parallel normals alone would let
        // through a loop in a shifted plane, hence the offset test.
        ok = usable(wire, c) && c.count > 0 && GDGVectorParallel(GDGCurveNormal(c), n1) &&
             gdg_is_equal(GDGVectorDot(GDGVectorSub(c.point_at(0.0, 1), p0), m), 0.0);
    });
    return ok;
}

bool GDGRegionIsPlanarWithAxes(bool wire, const GDGCurveArray* arrays, uint32_t n, GDGVector u, GDGVector v)
{
    if (!GDGRegionIsPlanar(wire, arrays, n))
        return false;
    // A region without curves passes as planar, and its axes are then held against Z.
    const GDGVector n1 = n > 0 && arrays[0].count > 0 ? GDGCurveNormal(arrays[0].items[0]) : GDGZAxis;
    return gdg_is_equal(GDGVectorLength(u), 1.0) && gdg_is_equal(GDGVectorLength(v), 1.0) &&
           gdg_is_equal_angle(GDGVectorDot(u, v), 0.0) && GDGVectorParallel(GDGVectorCross(u, v), n1);
}

bool GDGRegionIsInXYPlane(bool wire, const GDGCurveArray* arrays, uint32_t n)
{
    bool ok = true;
    for_each_curve(arrays, n, [&](const GDGCurve& c) {
        if (!ok)
            return;
        // The absolute value admits loops of either orientation.
        ok = usable(wire, c) && c.count > 0 && gdg_is_equal(std::fabs(GDGCurveNormal(c).z), 1.0) &&
             gdg_is_equal(c.point_at(0.0, 1).z, 0.0);
    });
    return ok;
}

bool GDGLocalFrame(const GDGVector& o, const GDGVector& u, const GDGVector& v, GDGVector& t, GDGMatrix& m)
{
    t = GDGVectorNegate(o);
    if (GDGVectorEqual(u, GDGXAxis) && GDGVectorEqual(v, GDGYAxis)) {
        m = GDGIdentityMatrix;
        // False means that there is nothing to transform: no shift and identity axes. With o =
        // (3,0,0) and the same axes, t is (-3,0,0) and the result is true.
        return !GDGVectorIsNull(t);
    }
    m = GDGMatrixFromRows(u, v, GDGVectorCross(u, v));
    return true;
}

GDGCurve GDGCurveToLocalFrame(const GDGCurve& curve, const GDGVector& o, const GDGVector& u, const GDGVector& v)
{
    const SectionFrame frame = section_frame(o, u, v);
    GDGCurve copy = NULLGDGCurve;
    for (uint32_t i = 0; i < curve.count; ++i) {
        const FramedPiece piece(curve.body->objects[i], frame);
        GDGObject owned;
        GDGObjectCopy(&owned, piece.get());
        owned.borrowed = false;
        GDGCurveAppendObject(&copy, &owned);
        GDGObjectDestruct(&owned);
    }
    // The copy keeps the source's joins and flags rather than re-deriving them.
    if (copy.count == curve.count && curve.count > 0) {
        // Entries pair up by index, hence the condition on equal counts. There is one more
        // breakpoint than pieces, and the first stays as the appends left it.
        for (uint32_t i = 0; i < curve.count; ++i) {
            copy.body->joins[i] = curve.body->joins[i];
            copy.body->breakpoints[i + 1] = curve.body->breakpoints[i + 1];
        }
        copy.body->flags = curve.body->flags;
    }
    return copy;
}

bool GDGEigenvectors(GDGVector& e1, GDGVector& e2, double ixx, double iyy, double ixy)
{
    const double a = ixx, b = iyy, c = ixy;
    const double tr = a + b, det = a * b - c * c;
    // The squared difference of the eigenvalues is tr * tr - 4 * det, so a ratio of 1 means they
    // are equal. Every direction is principal then, and X and Y serve.
    if (gdg_is_equal_prec(4 * det / (tr * tr), 1.0, 12)) {
        e1 = GDGXAxis;
        e2 = GDGYAxis;
        return true;
    }
    // Written as a negation so that NaN fails too; e1 and e2 are left unset.
    if (!(4 * det < tr * tr)) {
        mes_printf("GDGEigenvectors: Complex eigenvalues \n");
        return false;
    }
    const double r = std::sqrt(tr * tr - 4 * det);
    // Adding r with the sign of tr avoids cancellation, and the second root follows from the
    // product det. For ixx = 2, iyy = 5, ixy = 2: tr = 7, det = 6, r = 5, so the roots are 6 and
    // 1.
    const double q = tr > 0 ? (tr + r) / 2 : (tr - r) / 2;
    const double other = det / q;
    // The root farther from b keeps b - l away from zero. In the example that is 1, giving e1
    // along (2,1,0) and e2 along (-1,2,0). The matrix solved has -ixy off its diagonal.
    const double l = std::fabs(b - q) > std::fabs(b - other) ? q : other;
    // Catches a vanishing ixy before the division by c below.
    if (gdg_is_equal_prec(c / (b - l), 0.0, 12))
        e1 = GDGXAxis;
    else
        e1 = GDGVectorNormalize(GDGVectorSet((b - l) / c, 1.0, 0.0));
    e2 = GDGVectorCross(GDGZAxis, e1);
    return true;
}

void GDGRegionPrincipalAxes(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal,
                            GDGVector& centroid, GDGVector& axis1, GDGVector& axis2)
{
    centroid = GDGSectionCentroid(wire, arrays, n);
    const GDGVector u = GDGVectorNormalize(GDGVectorOrthogonal(normal));
    const GDGVector v = GDGVectorNormalize(GDGVectorCross(normal, u));
    const SectionFrame frame = section_frame(centroid, u, v);
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    section_region_second(arrays, n, frame, wire, sxx, syy, sxy);
    GDGVector a1 = GDGNullVector, a2 = GDGNullVector;
    GDGEigenvectors(a1, a2, sxx, syy, sxy);
    // The moments about a1 and a2 through the frame origin: the frame's
    // moments rotated onto the axes (the same integrals as a second pass).
    const double i1 = sxx * a1.x * a1.x + syy * a1.y * a1.y - 2 * sxy * a1.x * a1.y;
    const double i2 = sxx * a2.x * a2.x + syy * a2.y * a2.y - 2 * sxy * a2.x * a2.y;
    // axis1 gets the moment of smaller magnitude; magnitudes are compared because the moments can
    // be negative. With the moments 2, 5, 2 above, i1 = 1 and i2 = 6, so nothing is swapped.
    if (std::fabs(i1) > std::fabs(i2))
        std::swap(a1, a2);
    const GDGMatrix back = GDGMatrixInverse(frame.m);
    axis1 = GDGMatrixTransformPoint(back, a1);
    axis2 = GDGMatrixTransformPoint(back, a2);
    // A swap leaves the pair left-handed: Y cross X is -Z. Reversing axis2 alone restores the turn
    // about the normal and leaves axis1 as found.
    if (GDGVectorDot(GDGVectorCross(axis1, axis2), normal) < 0)
        axis2 = GDGVectorNegate(axis2);
}

double GDGRegionPrincipalAxisDot(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& d)
{
    GDGVector c, a1, a2;
    // Taking the normal from GDGRegionNormal ties the axes to the side on which the net area is
    // not negative.
    GDGRegionPrincipalAxes(wire, arrays, n, GDGRegionNormal(arrays, n), c, a1, a2);
    return GDGVectorDot(d, a1);
}
