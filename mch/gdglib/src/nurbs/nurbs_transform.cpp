// Transformations of a NURBS move its control points (weights, knots and
// conditions stay); reversal maps t to T - t; the straightness test of the
// control polygon.

#include "nurbs/nurbs_internal.h"

#include "gdglib/gdg_object.h"
#include "ops/gdg_ops.h"
#include "ops/gdg_ops_common.h"

#include <algorithm>
#include <vector>

namespace {

template <typename Map>
void map_control_points(GDGNurbs& c, Map map)
{
    c.change_storage([&](std::vector<GDGHomVector>& points, std::vector<GDGKnot>&) {
        for (GDGHomVector& q : points)
            q.set_cartesian(map(q.cartesian()));
    });
}

} // namespace

void GDGNurbs::transform(const GDGMatrix& M)
{
    map_control_points(*this, [&](const GDGVector& p) { return GDGMatrixTransformPoint(M, p); });
}

void GDGNurbs::transform_rigid(const GDGMatrix& M) { transform(M); }

void GDGNurbs::mirror_at_line(const GDGObject& line)
{
    map_control_points(*this, [&](const GDGVector& p) { return gdg_mirror_point(&line, p); });
}

void GDGNurbs::mirror_at_plane(const GDGPlaneFrame& plane)
{
    map_control_points(*this, [&](const GDGVector& p) {
        const GDGVector d = GDGVectorSub(p, plane.origin);
        const GDGVector q = GDGVectorAdd(plane.origin,
                                         GDGVectorAdd(GDGVectorScale(plane.axis1, GDGVectorDot(d, plane.axis1)),
                                                      GDGVectorScale(plane.axis2, GDGVectorDot(d, plane.axis2))));
        return GDGVectorSub(GDGVectorScale(q, 2.0), p);
    });
}

void GDGNurbs::rotate(const GDGLine& axis, double angle)
{
    GDGLine record = axis;
    const GDGObject axis_object = GDGLineConstruct(&record, nullptr);
    map_control_points(*this, [&](const GDGVector& p) { return GDGVectorRotateAboutAxis(p, &axis_object, angle); });
}

void GDGNurbs::translate(const GDGVector& v)
{
    map_control_points(*this, [&](const GDGVector& p) { return GDGVectorAdd(p, v); });
}

void GDGNurbs::reverse()
{
    const int32_t K = get_knot_count();
    const int32_t n = get_point_count();
    if (K == 0 || n == 0)
        return;
    if (is_periodic()) {
        // Interior knot k becomes T - k (in reverse order); the knot at 0 stays.
        // With m0 the multiplicity at 0, new point x is old point
        // (2 - p + m0 - x) mod n, which keeps the span formulas' anchoring.
        const double T = knots_[0].value;
        const int32_t m0 = knots_[0].multiplicity;
        std::vector<GDGKnot> reversed;
        reversed.push_back(knots_[0]);
        for (int32_t j = K - 1; j >= 1; --j)
            reversed.push_back(GDGKnot{T - knots_[static_cast<std::size_t>(j)].value,
                                       knots_[static_cast<std::size_t>(j)].multiplicity});
        knots_ = std::move(reversed);
        std::vector<GDGHomVector> old = points_;
        for (int32_t x = 0; x < n; ++x)
            points_[static_cast<std::size_t>(x)] =
                old[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{2} - degree + m0 - x, n))];
    } else {
        std::vector<GDGKnot> list(knots_.rbegin(), knots_.rend());
        // Span lengths in reverse order, then their running sums.
        for (int32_t j = K - 1; j >= 1; --j)
            list[static_cast<std::size_t>(j)].value =
                list[static_cast<std::size_t>(j - 1)].value - list[static_cast<std::size_t>(j)].value;
        list[0].value = 0.0;
        for (int32_t j = 1; j < K; ++j)
            list[static_cast<std::size_t>(j)].value += list[static_cast<std::size_t>(j - 1)].value;
        knots_ = std::move(list);
        std::reverse(points_.begin(), points_.end());
    }
    std::swap(start_cond, end_cond);
    gdg_nurbs_release_working_copy(this);
}

int32_t GDGNurbs::first_off_line_point() const
{
    const int32_t c = get_point_count() - 1;
    if (c < 1)
        return 0;
    const auto V = [&](int32_t i) { return points_[static_cast<std::size_t>(i)].cartesian(); };
    const GDGVector v0 = V(0);
    int32_t i = 0;
    GDGVector d;
    while (i < c) {
        ++i;
        d = GDGVectorSub(V(i), v0);
        if (!gdg_is_equal(GDGVectorLength(d), 0.0))
            break;
    }
    while (i < c) {
        const GDGVector e = GDGVectorSub(V(i + 1), v0);
        // A point on the first point lies on the line as well.
        if (!GDGVectorIsNull(e) && !GDGVectorParallel(e, d))
            break;
        ++i;
    }
    return i < c ? i + 1 : 0;
}
