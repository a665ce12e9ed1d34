// The ellipse entries that relate an ellipse to a point or a direction: the
// feet of the normals through a point (roots of the foot equation in the
// eccentric angle), the nearest point, tangents from a point and tangent
// directions.
//
// The point is reduced into the first quadrant of an ellipse whose first
// radius is the larger; the feet are bracketed there with the circles of
// curvature at the vertices and the evolute's cusps, and mapped back.
//
// The fine feet take the foot equation in t = tan(phi / 2) instead, where
// times (1 + t^2)^2 it is a quartic: each quadrant's feet are roots between
// the quadrant's ends, found by Newton's steps to full precision without a
// sine or cosine, and the two further feet are what remains of the quartic
// once the nearest and farthest are divided out.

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

// c0 + c1 t + c3 t^3 + c4 t^4 and its derivative.
struct Quartic {
    double c0, c1, c3, c4;

    void at(double t, double& v, double& dv) const
    {
        const double t2 = t * t;
        v = c0 + t * (c1 + t2 * (c3 + t * c4));
        dv = c1 + t2 * (3.0 * c3 + 4.0 * t * c4);
    }
};

// The root of q between a and b, where it changes sign.
double quartic_root(const Quartic& q, double a, double b)
{
    double fa, fb, dv;
    q.at(a, fa, dv);
    q.at(b, fb, dv);
    return gdg_find_root_newton([&q](double t, double& v, double& d) { q.at(t, v, d); }, a, b, fa, fb);
}

// The feet of a reduced point off both axes, to full precision, in the
// order of reduced_feet.
int fine_reduced_feet(const Reduced& r, double phi[4])
{
    // The foot equation over (1 + t^2)^2 / a: P(t) = k + 2 (ex - x) t
    // - 2 (ex + x) t^3 - k t^4, k = y b / a, all over a. P(0) = k > 0 and
    // P(1) = -4 x < 0 bracket the nearest foot; the farthest, t below -1,
    // is u = 1 / t between -1 and 0 of u^4 P(1 / u), which is 4 x there and
    // -k at 0.
    const double k = r.y * r.b / r.a / r.a, ex = r.ex / r.a, x = r.x / r.a;
    const Quartic p{k, 2.0 * (ex - x), -2.0 * (ex + x), -k};
    const Quartic reversed{p.c4, p.c3, p.c1, p.c0};
    const double t1 = quartic_root(p, 0.0, 1.0);
    const double u2 = quartic_root(reversed, -1.0, 0.0);
    int n = 0;
    phi[n++] = 2.0 * std::atan(t1);
    phi[n++] = GDG_PI - 2.0 * std::atan(u2);
    if (r.circle)
        return n;
    // P = c4 (t - t1) (t - t2) (t^2 + s t + q): matching the t^3 and t^0
    // terms gives s and q. Real roots are the two further feet, between -1
    // and 0 (the fourth quadrant), each polished on P itself; none outside
    // the evolute: there the quadratic has no real roots.
    const double t2 = 1.0 / u2;
    const double s = p.c3 / p.c4 + t1 + t2, q = -1.0 / (t1 * t2);
    const double disc = s * s - 4.0 * q;
    if (!(disc >= 0.0))
        return n;
    const double big = -(s + std::copysign(std::sqrt(disc), s)) / 2.0;
    for (double t : {big, q / big}) {
        for (int step = 0; step < 3; ++step) {
            double v, dv;
            p.at(t, v, dv);
            if (dv == 0.0)
                break;
            t -= v / dv;
        }
        if (t > -1.0 && t < 0.0)
            phi[n++] = GDG_2PI + 2.0 * std::atan(t);
    }
    return n;
}

int feet(const GDGObject* object, const GDGVector& p, double t[4], bool fine)
{
    const GDGElliptic& e = rec(object);
    const Reduced r = reduce(e, p);
    double phi[4];
    const int n = fine && !r.on_x && !r.on_y ? fine_reduced_feet(r, phi) : reduced_feet(r, phi);
    for (int k = 0; k < n; ++k)
        t[k] = map_back(r, e, phi[k]);
    return n;
}

} // namespace

int gdg_elliptic_feet(const GDGObject* object, const GDGVector& p, double t[4]) { return feet(object, p, t, false); }

int gdg_elliptic_feet_fine(const GDGObject* object, const GDGVector& p, double t[4]) { return feet(object, p, t, true); }

namespace {

// The nearest point of an arc is one of the feet in its range or one of its
// ends. The feet come from the quartic, which holds to full precision on
// thin ellipses too, where the bracketed search of the nearest foot alone
// stops short of it.
double nearest(const GDGObject* object, const GDGVector& p)
{
    double t[4];
    const int n = feet(object, p, t, true);
    const double len = object->length;
    // The first foot is the ellipse's nearest point: on the arc, it is the arc's.
    if (n > 0 && GDGEllipticParameterInRange(object, t[0], 0.0, len))
        return GDGObjectSnapParameter(object, t[0]);
    const auto distance = [&](double u) { return GDGVectorLength(GDGVectorSub(p, GDGEllipticPointAt(object, u))); };
    double best = 0.0, best_distance = HUGE_VAL;
    for (int k = 0; k < n; ++k) {
        if (!GDGEllipticParameterInRange(object, t[k], 0.0, len))
            continue;
        const double u = GDGObjectSnapParameter(object, t[k]), d = distance(u);
        if (d < best_distance) {
            best = u;
            best_distance = d;
        }
    }
    for (const double u : {0.0, len}) {
        const double d = distance(u);
        if (d < best_distance) {
            best = u;
            best_distance = d;
        }
    }
    return GDGObjectSnapParameter(object, best);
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
