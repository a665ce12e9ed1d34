// The ellipse entries that relate an ellipse to a point or a direction: the
// feet of the normals through a point (roots of the foot equation in the
// eccentric angle), the nearest point, tangents from a point and tangent
// directions.
//
// The point is reduced into the first quadrant of an ellipse whose first
// radius is the larger; the feet are bracketed there with the circles of
// curvature at the vertices and the evolute's cusps, and mapped back.

#include "gdglib/gdg_solve.h"
#include "ops/conic_ops.h"

namespace {

const GDGElliptic& rec(const GDGObject* o) { return *o->elliptic(); }

double clamp1(double v) { return v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v); }

struct Reduced {
    double a = 0, b = 0;   // a >= b
    double x = 0, y = 0;   // the point, x >= 0 and y >= 0
    bool swapped = false, turned = false, mirrored = false;
    bool circle = false, on_x = false, on_y = false;
    double ex = 0, ey = 0; // cusps of the evolute on the axes

    // Zero where the normal of the ellipse at phi passes through the point.
    double g(double phi) const
    {
        return std::cos(phi) * (ex * std::sin(phi) + y * b / a) - x * std::sin(phi);
    }
    double dg(double phi) const
    {
        const double s = std::sin(phi);
        return ex - s * (2.0 * ex * s + y * b / a) - x * std::cos(phi);
    }
    double root_g(double lo, double hi) const
    {
        return gdg_find_root_fn([this](double phi) { return g(phi); }, lo, hi, a, gdg_length_precision);
    }
    // The same with g known at both ends.
    double root_g(double lo, double hi, double g_lo, double g_hi) const
    {
        return gdg_find_root_fn_from([this](double phi) { return g(phi); }, lo, hi, g_lo, g_hi, a,
                                     gdg_length_precision);
    }
    double root_dg(double lo, double hi) const
    {
        return gdg_find_root_fn([this](double phi) { return dg(phi); }, lo, hi, a, gdg_length_precision);
    }
    GDGVector point() const { return {x, y, 0.0}; }
    // The point at distance d from c, towards the reduced point (or away from it).
    GDGVector from_cusp(const GDGVector& c, double d, bool towards) const
    {
        const GDGVector u = GDGVectorNormalize(GDGVectorSub(point(), c));
        return GDGVectorAdd(c, GDGVectorScale(u, towards ? d : -d));
    }
    // The fourth-quadrant bracket of the further feet.
    void fourth_quadrant(double& lo, double& hi) const
    {
        const GDGVector q1 = from_cusp({0.0, ey, 0.0}, a * a / b, true);
        const GDGVector q2 = from_cusp({ex, 0.0, 0.0}, b * b / a, false);
        lo = GDG_2PI - std::asin(clamp1(-q1.y / b));
        hi = GDG_2PI - std::acos(clamp1(q2.x / a));
    }
};

Reduced reduce(const GDGElliptic& e, const GDGVector& p)
{
    Reduced r;
    GDGVector x_axis = e.frame[0], y_axis = e.frame[1];
    r.a = e.maj_radius;
    r.b = e.min_radius;
    if (r.b > r.a) {
        const GDGElliptic s = GDGEllipticSet(e.center, GDGVectorCross(e.frame[2], e.frame[0]), e.frame[2],
                                             e.min_radius, e.maj_radius, e.start_angle, e.arc_angle);
        x_axis = s.frame[0];
        y_axis = s.frame[1];
        r.a = s.maj_radius;
        r.b = s.min_radius;
        r.swapped = true;
    }
    const GDGVector d = GDGVectorSub(p, e.center);
    r.x = GDGVectorDot(d, x_axis);
    r.y = GDGVectorDot(d, y_axis);
    if (r.y < 0) {
        r.x = -r.x;
        r.y = -r.y;
        r.turned = true;
    }
    if (r.x < 0) {
        r.x = -r.x;
        r.mirrored = true;
    }
    r.circle = gdg_is_equal_prec(r.a, r.b, 15);
    // On an axis relative to the ellipse's size: a point a hair off the
    // axis puts the foot equation's brackets out of reach of its roots.
    r.on_x = std::fabs(r.y) <= 1e-12 * r.a;
    r.on_y = std::fabs(r.x) <= 1e-12 * r.a;
    r.ex = r.a - r.b * r.b / r.a;
    r.ey = r.a * r.a / r.b - r.b;
    return r;
}

double map_back(const Reduced& r, const GDGElliptic& e, double phi)
{
    if (r.mirrored)
        phi = GDG_PI - phi;
    if (r.turned)
        phi += GDG_PI;
    if (r.swapped)
        phi += GDG_PI_2;
    const double a = e.maj_radius;
    return gdg_modulo(gdg_sigma(e.arc_angle) * a * (phi - e.start_angle), GDG_2PI * a);
}

double nearest_foot(const Reduced& r)
{
    const double tol = gdg_length_tolerance;
    if (r.on_y)
        return GDG_PI_2;
    if (r.on_x && r.x > r.ex - tol)
        return 0.0;
    // On the major axis inside the evolute the foot equation factors: the
    // nearest foot is where cos phi = x / ex. A bracket search starting next
    // to the vertex root would settle on that vertex, a farther point.
    if (r.on_x)
        return std::acos(clamp1(r.x / r.ex));
    const double a = r.a, b = r.b;
    const double outside = std::sqrt(r.x * r.x + (r.y * a / b) * (r.y * a / b));
    if (outside > a) {
        const GDGVector m = r.from_cusp({r.ex, 0.0, 0.0}, b * b / a, true);
        const double dist = std::sqrt(r.x * r.x + r.y * r.y);
        return r.root_g(std::asin(clamp1(m.y / b)), std::acos(clamp1(r.x * b / (dist * a))));
    }
    const double lo = r.on_x ? 1e-8 : std::atan2(r.y, r.x);
    const GDGVector n = r.from_cusp({0.0, -r.ey, 0.0}, a * a / b, true);
    const double phi = r.root_g(lo, std::asin(clamp1(n.y / b)));
    // Close to the major axis inside the evolute the foot equation is tiny
    // all along the bracket's start, and its root finder stops there; the
    // axis foot is then the nearer one.
    if (r.x < r.ex) {
        const double axis = std::acos(clamp1(r.x / r.ex));
        const auto d2 = [&](double f) { return std::pow(a * std::cos(f) - r.x, 2) + std::pow(b * std::sin(f) - r.y, 2); };
        if (d2(axis) < d2(phi))
            return axis;
    }
    return phi;
}

double farthest_foot(const Reduced& r)
{
    const double tol = gdg_length_tolerance;
    if (r.on_x)
        return GDG_PI;
    if (r.on_y && r.y > r.ey - tol)
        return 3.0 * GDG_PI_2;
    // On the minor axis inside the evolute: sin phi = -y b / (a ex), for the
    // same reason as the nearest foot on the major axis.
    if (r.on_y)
        return GDG_PI + std::asin(clamp1(r.y * r.b / (r.a * r.ex)));
    const GDGVector m = r.from_cusp({-r.ex, 0.0, 0.0}, r.b * r.b / r.a, false);
    const double hi = std::atan2(r.y, r.x) + GDG_PI - (r.on_y ? 1e-8 : 0.0);
    return r.root_g(GDG_PI + std::asin(clamp1(-m.y / r.b)), hi);
}

// The feet of the reduced point, in the order nearest, farthest, further ones.
int reduced_feet(const Reduced& r, double phi[4])
{
    const double tol = gdg_length_tolerance;
    int n = 0;
    phi[n++] = nearest_foot(r);
    phi[n++] = farthest_foot(r);
    if (r.circle)
        return n;
    if (r.on_x && r.on_y) {
        phi[n++] = 3.0 * GDG_PI_2;
        phi[n++] = 0.0;
    } else if (r.on_y && r.y < r.ey - tol) {
        phi[n++] = 3.0 * GDG_PI_2;
        phi[n++] = 3.0 * GDG_PI - phi[1];
    } else if (r.on_x && r.x < r.ex - tol) {
        phi[n++] = GDG_2PI - phi[0];
        phi[n++] = 0.0;
    } else if (std::pow(r.x / r.ex, 2.0 / 3.0) + std::pow(r.y / r.ey, 2.0 / 3.0) < 1.0 + tol ||
               (r.x < tol && r.y < r.ey - tol) || (r.y < tol && r.x < r.ex - tol)) {
        double lo, hi;
        r.fourth_quadrant(lo, hi);
        const double e = r.root_dg(lo, hi);
        const double ge = r.g(e);
        if (ge <= 1e-12) {
            if (gdg_is_equal_prec(ge, 0.0, 12)) {
                phi[n++] = e;
            } else {
                const double g_lo = r.g(lo), g_hi = r.g(hi);
                phi[n++] = r.root_g(lo, e, g_lo, ge);
                phi[n++] = r.root_g(e, hi, ge, g_hi);
            }
        }
    }
    return n;
}

} // namespace

int gdg_elliptic_feet(const GDGObject* object, const GDGVector& p, double t[4])
{
    const GDGElliptic& e = rec(object);
    const Reduced r = reduce(e, p);
    double phi[4];
    const int n = reduced_feet(r, phi);
    for (int k = 0; k < n; ++k)
        t[k] = map_back(r, e, phi[k]);
    return n;
}

namespace {

double nearest(const GDGObject* object, const GDGVector& p)
{
    const GDGElliptic& e = rec(object);
    const Reduced r = reduce(e, p);
    const double tol = gdg_length_tolerance;
    const double phi1 = nearest_foot(r);
    const double t1 = map_back(r, e, phi1);
    const double len = object->length;
    if (GDGEllipticParameterInRange(object, t1, 0.0, len))
        return GDGObjectSnapParameter(object, t1);

    const double d0 = GDGVectorLength(GDGVectorSub(p, GDGEllipticPointAt(object, 0.0)));
    const double dl = GDGVectorLength(GDGVectorSub(p, GDGEllipticPointAt(object, len)));
    const double fallback = dl > d0 ? 0.0 : len;
    const double fallback_distance = dl > d0 ? d0 : dl;

    double phi;
    if ((r.on_x && r.on_y) || (r.on_y && r.y < r.ey - tol)) {
        phi = 3.0 * GDG_PI_2;
    } else if (r.on_x && r.x < r.ex - tol) {
        phi = GDG_2PI - phi1;
    } else if (!r.on_x && !r.on_y && !r.circle && r.x / r.ex + r.y / r.ey < 1.0) {
        double lo, hi;
        r.fourth_quadrant(lo, hi);
        const double eroot = r.root_dg(lo, hi);
        const double ge = r.g(eroot);
        if (ge > 0)
            return GDGObjectSnapParameter(object, fallback);
        phi = gdg_is_equal_prec(ge, 0.0, 12) ? eroot : r.root_g(lo, eroot);
    } else {
        return GDGObjectSnapParameter(object, fallback);
    }
    const double t = map_back(r, e, phi);
    double chosen = fallback;
    if (GDGEllipticParameterInRange(object, t, 0.0, len) &&
        GDGVectorLength(GDGVectorSub(p, GDGEllipticPointAt(object, t))) < fallback_distance)
        chosen = t;
    return GDGObjectSnapParameter(object, chosen);
}

bool within(const GDGObject* object, double t)
{
    const double e = gdg_precision_table[15];
    return -e < t && t < object->length + e;
}

} // namespace

void GDGEllipticFootParameters(const GDGObject* object, const GDGVector& p, GDGRealArray* out)
{
    double t[4];
    const int n = gdg_elliptic_feet(object, p, t);
    for (int k = 0; k < n; ++k)
        out->append(t[k]);
}

void GDGEllipticFootParametersInPlane(const GDGObject* object, const GDGVector& p, GDGRealArray* out)
{
    GDGEllipticFootParameters(object, p, out);
}

double GDGEllipticNearestParameterInSpace(const GDGObject* object, const GDGVector& p) { return nearest(object, p); }

double GDGEllipticNearestParameter(const GDGObject* object, const GDGVector& p) { return nearest(object, p); }

void GDGEllipticDirectionParameters(const GDGObject* object, const GDGVector& direction, GDGRealArray* out)
{
    *out = gdg_null_real_list;
    const GDGElliptic& e = rec(object);
    const double a = e.maj_radius, q = a / e.min_radius;
    const GDGVector d{GDGVectorDot(e.frame[0], direction), q * GDGVectorDot(e.frame[1], direction), 0.0};
    const GDGVector n = GDGVectorNormalize(GDGVectorCross(GDGZAxis, d));
    GDGArc canonical;
    const GDGObject k = gdg_canonical_circle(canonical, a, e.start_angle, e.arc_angle);
    const double t = GDGArcParameterOf(&k, GDGVectorScale(n, a));
    if (within(object, t))
        out->append(t);
    const double t2 = gdg_modulo(GDG_PI * a + t, GDG_2PI * a);
    if (within(object, t2))
        out->append(t2);
}

bool GDGEllipticTangentsFromPoint(const GDGObject* object, const GDGVector& p, GDGLineArray* out)
{
    const GDGElliptic& e = rec(object);
    const double a = e.maj_radius;
    const GDGVector d = GDGVectorSub(p, e.center);
    const GDGVector q{GDGVectorDot(d, e.frame[0]), a / e.min_radius * GDGVectorDot(d, e.frame[1]), 0.0};
    GDGArc canonical;
    const GDGObject k = gdg_canonical_circle(canonical, a, e.start_angle, e.arc_angle);
    if (!GDGArcTangentsFromPoint(&k, q, out))
        return false;
    for (uint32_t i = 0; i < out->count; ++i) {
        GDGLine& line = out->items[i];
        const double t = GDGArcParameterOf(&k, line.start);
        line.start = GDGEllipticPointAt(object, t);
        line.s_vec = GDGVectorSub(p, line.start);
        // A point on the ellipse touches it there: the line runs along the
        // ellipse's tangent, not along the null vector to itself.
        if (GDGVectorIsNull(line.s_vec)) {
            const double phi = e.arc_angle >= 0 ? e.start_angle + t / a : e.start_angle - t / a;
            line.s_vec = GDGVectorNormalize(GDGVectorSub(GDGVectorScale(e.frame[1], e.min_radius * std::cos(phi)),
                                                         GDGVectorScale(e.frame[0], a * std::sin(phi))));
        }
    }
    return out->count > 0;
}
