// Span polynomials (Bernstein to power basis), the bounding-sphere test and
// the parameter comparison of the intersection lists.

#include "gdglib/nurbs/gdg_nurbs_intersect.h"
#include "nurbs/nurbs_internal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// M(n, q, r) for degrees 1 to 3, one row per control point r (entries q = 0 .. n).
constexpr int basis1[2][2] = {{1, -1}, {0, 1}};
constexpr int basis2[3][3] = {{1, -2, 1}, {0, 2, -2}, {0, 0, 1}};
constexpr int basis3[4][4] = {{1, -3, 3, -1}, {0, 3, -6, 3}, {0, 0, 3, -3}, {0, 0, 0, 1}};

double factorial(int k)
{
    double r = 1.0;
    for (int i = 2; i <= k; ++i)
        r *= i;
    return r;
}

double basis_change(int n, int q, int r)
{
    if (r > q)
        return 0.0;
    switch (n) {
    case 1:
        return basis1[r][q];
    case 2:
        return basis2[r][q];
    case 3:
        return basis3[r][q];
    default:
        break;
    }
    const double sign = std::pow(-1.0, q - r);
    if (n >= 4 && n <= GDG_NURBS_TABLE_DEGREE)
        return sign * gdg_nurbs_binomial(n, q) * gdg_nurbs_binomial(q, r);
    // Beyond the table: in floating point, where 32-bit factorials would overflow.
    return sign * factorial(n) / factorial(n - q) / factorial(r) / factorial(q - r);
}

double coordinate_of(const GDGHomVector& p, int coordinate)
{
    switch (coordinate) {
    case 0:
        return p.x;
    case 1:
        return p.y;
    case 2:
        return p.z;
    default:
        return p.w;
    }
}

GDGVector box_centre(const GDGBox& box) { return box.centre(); }
double box_radius(const GDGBox& box) { return GDGVectorLength(GDGVectorSub(box.centre(), box.min_corner())); }

// The box of the curve's Bezier-form control points. An open curve already
// laid out as Bezier pieces (the spans handed to the pair test are) is its
// own Bezier form: its points give the same box, up to the sign of a zero,
// without building a working copy.
GDGBox bezier_box(const GDGNurbs& c)
{
    const int32_t K = c.get_knot_count();
    bool own = c.is_open() && c.degree >= 1 && K >= 2 && c.is_consistent();
    for (int32_t i = 0; i < K && own; ++i)
        own = c.get_multiplicity(i) == (i == 0 || i == K - 1 ? c.degree + 1 : c.degree);
    if (!own)
        return gdg_nurbs_bounding_box(c);
    return gdg_nurbs_points_box(c.points());
}

} // namespace

GDGPolynomial GDGNurbsSpanPolynomial(const GDGNurbs&, const GDGNurbs& span, int coordinate)
{
    const int n = span.degree;
    GDGPolynomial poly(n > 0 ? n : 0, GDGComplex{});
    for (int q = 0; q <= n; ++q) {
        double c = 0.0;
        for (int r = 0; r <= q && r < span.get_point_count(); ++r)
            c += basis_change(n, q, r) * coordinate_of(span.points()[static_cast<std::size_t>(r)], coordinate);
        poly.coefficient(q) = GDGComplex{c, 0.0};
    }
    return poly;
}

GDGNurbsSphere gdg_nurbs_sphere(const GDGNurbs& curve)
{
    const GDGBox box = bezier_box(curve);
    return {box_centre(box), box_radius(box)};
}

bool gdg_nurbs_spheres_may_meet(const GDGNurbsSphere& a, const GDGNurbsSphere& b)
{
    return GDGVectorLength(GDGVectorSub(a.centre, b.centre)) < a.radius + b.radius + gdg_length_tolerance;
}

bool GDGNurbsMayIntersect(const GDGNurbs& curve, const GDGObject& object)
{
    const GDGNurbsSphere sphere = gdg_nurbs_sphere(curve);
    GDGVector c2;
    double r2 = 0.0;
    switch (object.type) {
    case GDGLINE:
        c2 = GDGObjectPointAt[GDGLINE](&object, object.length / 2.0);
        r2 = object.length / 2.0;
        break;
    case GDGARC:
        c2 = object.arc()->center;
        r2 = object.arc()->radius;
        break;
    case GDGELLIPTIC:
        c2 = object.elliptic()->center;
        r2 = std::max(object.elliptic()->maj_radius, object.elliptic()->min_radius);
        break;
    case GDGNURBS:
        return gdg_nurbs_spheres_may_meet(sphere, gdg_nurbs_sphere(*static_cast<const GDGNurbs*>(object.geometry)));
    default:
        return false;
    }
    return gdg_nurbs_spheres_may_meet(sphere, {c2, r2});
}

int GDGParameterCompare(double value, double entry)
{
    if (std::fabs(value - entry) < gdg_length_tolerance)
        return 0;
    return value > entry ? 1 : -1;
}
