/*
 * Measures elliptic arcs by integrating the speed over the angle, and finds the parameter a given
 * length further on by integrating the inverse speed over length. Both use one adaptive
 * Runge-Kutta-Fehlberg integrator, which gdg_integrate_rkf45 also offers for a plain function
 * pointer. An ellipse parameter here is the angle from the start angle times the major radius, so
 * it equals arc length only on a circle. The Hermite length is a closed estimate without the
 * integrator.
 */
#include "gdglib/gdg_elliptic_length.h"

#include "gdglib/gdg_constants.h"
#include "ops/gdg_ops.h"

#include <algorithm>

namespace {

// The integrator over any callable f(t, y) -> y'.
template <typename F>
double integrate(double t0, double t1, double y0, F&& f, double h0, double hmax)
{
    const double tol = gdg_length_tolerance / 10.0;
    const double D = t1 - t0;
    if (gdg_is_equal_prec(D, 0.0, gdg_length_precision))
        return y0;
    const double dir = D > 0 ? 1.0 : -1.0;
    // The largest step carries the direction's sign, so integration also runs backwards when t1 is
    // below t0.
    const double H = std::min(std::fabs(hmax), std::fabs(D)) * dir;
    double h = h0 == 0.0 ? H : h0;
    double t = t0, y = y0, y4 = y0, k1 = 0.0;
    bool last = false, rejected = false;
    for (int count = 0; count <= 10000;) {
        // A rejected step leaves t and y unchanged, so its retry reuses k1 and skips the end test.
        if (!rejected) {
            h = std::min(std::fabs(h), std::fabs(H)) * dir;
            // A step covering at least four fifths of the rest takes all of it: with 10 left, a
            // step of 8 becomes 10. This avoids a tiny final step.
            if (1.25 * std::fabs(h) >= std::fabs(t1 - t)) {
                last = true;
                h = t1 - t;
            }
            k1 = f(t, y);
            ++count;
        }
        const double k2 = f(t + h / 4, y + h * k1 / 4);
        const double k3 = f(t + 3 * h / 8, y + h * (3.0 / 32 * k1 + 9.0 / 32 * k2));
        const double k4 = f(t + 12 * h / 13, y + h * (1932.0 / 2197 * k1 - 7200.0 / 2197 * k2 + 7296.0 / 2197 * k3));
        const double k5 = f(t + h, y + h * (439.0 / 216 * k1 - 8 * k2 + 3680.0 / 513 * k3 - 845.0 / 4104 * k4));
        const double k6 =
            f(t + h / 2, y + h * (-8.0 / 27 * k1 + 2 * k2 - 3544.0 / 2565 * k3 + 1859.0 / 4104 * k4 - 11.0 / 40 * k5));
        y4 = y + h * (25.0 / 216 * k1 + 1408.0 / 2565 * k3 + 2197.0 / 4104 * k4 - k5 / 5);
        // The difference between the fourth and fifth order results per unit of step, hence no
        // factor h.
        const double e = k1 / 360 - 128.0 / 4275 * k3 - 2197.0 / 75240 * k4 + k5 / 50 + 2.0 / 55 * k6;
        double u = std::fabs(e) / tol;
        if (u <= 1) {
            y = y4;
            t += h;
            if (last)
                break;
            u = std::max(u, 0.00065336);
        }
        u = std::min(u, 4096.0);
        // The bounds on u limit the change of step: the floor lets it grow about fivefold (0.8 /
        // 0.16), the cap 4096 shrinks it to a tenth (0.8 / 8).
        h = 0.8 * h / std::pow(u, 0.25);
        ++count;
        rejected = u > 1;
        // A rejected final step gets shorter and no longer reaches t1, so the end mark is
        // withdrawn.
        if (rejected)
            last = false;
    }
    return y4;
}

// The length of the derivative of (a cos, b sin): the minor radius at angle 0, the major radius at
// a quarter turn.
double speed_at_angle(const GDGElliptic& e, double angle)
{
    const double s = e.maj_radius * std::sin(angle), c = e.min_radius * std::cos(angle);
    return std::sqrt(s * s + c * c);
}

} // namespace

double gdg_integrate_rkf45(double t0, double t1, double y0, void (*f)(double t, const double* y, double* result),
                           double h0, double hmax)
{
    return integrate(
        t0, t1, y0,
        [f](double t, double y) {
            double r = 0.0;
            f(t, &y, &r);
            return r;
        },
        h0, hmax);
}

double gdg_elliptic_arc_length(const GDGObject* object)
{
    const GDGElliptic& e = *object->elliptic();
    double from = e.start_angle, to = e.start_angle + e.arc_angle;
    if (gdg_is_equal(e.arc_angle, GDG_2PI)) {
        from = 0.0;
        to = GDG_2PI;
    }
    const double l = integrate(
        from, to, 0.0, [&e](double t, double) { return speed_at_angle(e, t); }, object->length / 100.0,
        object->length / 10.0);
    return std::fabs(l);
}

// Takes a as a parameter but b as a length, and returns a parameter. On a circle of radius 2 from
// a = 0, b = 3 advances the angle by 3 / 2, which gives 1.5 * 2 = 3.
double gdg_elliptic_parameter_at_length(const GDGObject* object, double a, double b)
{
    const GDGElliptic& e = *object->elliptic();
    double s0 = 0.0;
    if (!gdg_is_equal(a, 0.0)) {
        // The arc from the start up to parameter a, measured on a local copy.
        GDGElliptic part;
        part.copy(e);
        GDGObject o = GDGEllipticConstruct(&part, nullptr);
        o.adjust_end_to(GDGEllipticPointAt(object, a));
        s0 = gdg_elliptic_arc_length(&o);
    }
    const double a0 = gdg_modulo(a / e.maj_radius + GDG_2PI + e.start_angle, GDG_2PI);
    const double a1 = integrate(
        s0, s0 + b, a0,
        [&e](double, double angle) {
            // A vanishing speed is replaced by the length tolerance to keep the inverse finite.
            double s = speed_at_angle(e, angle);
            if (gdg_is_equal(s, 0.0))
                s = gdg_length_tolerance;
            return 1.0 / s;
        },
        b / 100.0, b / 10.0);
    return (a1 - e.start_angle) * e.maj_radius;
}

double gdg_elliptic_speed(const GDGObject* object, double t)
{
    const GDGElliptic& e = *object->elliptic();
    return speed_at_angle(e, t / e.maj_radius + e.start_angle);
}

// Simpson's rule on the speed of a cubic Hermite curve whose end tangents are scaled to the chord
// c; v is the derivative at the middle. A straight chord of 4 with tangents along it gives v = 6 -
// 2 = 4 and (4 + 8) / 3 = 4.
double gdg_hermite_length(const GDGVector& p0, const GDGVector& p1, const GDGVector& t0, const GDGVector& t1)
{
    const GDGVector d = GDGVectorSub(p1, p0);
    const double c = GDGVectorLength(d);
    const GDGVector m0 = GDGVectorScale(GDGVectorNormalize(t0), c);
    const GDGVector m1 = GDGVectorScale(GDGVectorNormalize(t1), c);
    const GDGVector v = GDGVectorSub(GDGVectorScale(d, 1.5), GDGVectorScale(GDGVectorAdd(m0, m1), 0.25));
    return (c + 2.0 * GDGVectorLength(v)) / 3.0;
}
