// Line integrals of x y, x^2 and y^2 along an elliptic arc: the arc is
// walked in short elements, each weighted with a Simpson estimate of its
// length and the mean of the integrand along its chord.

#include "gdglib/gdg_elliptic_length.h"
#include "gdglib/gdg_section.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double element_factor = 0.019634954084936207; // pi / 160

// The speed at parameter t, following the arc's direction of travel; the
// sampling covers clockwise arcs too instead of leaving them at zero.
double speed_along(const GDGElliptic& e, double t)
{
    const double sigma = e.arc_angle < 0 ? -1.0 : 1.0;
    const double a = e.start_angle + sigma * t / e.maj_radius;
    const double s = e.maj_radius * std::sin(a), c = e.min_radius * std::cos(a);
    return std::sqrt(s * s + c * c);
}

struct Element {
    GDGVector p0, d;
    double w;
};

Element element(const GDGObject* o, double t0, double t1)
{
    const GDGVector p0 = GDGObjectPointAt[o->type](o, t0), p1 = GDGObjectPointAt[o->type](o, t1);
    const GDGVector tg0 = GDGObjectTangentAt[o->type](o, t0), tg1 = GDGObjectTangentAt[o->type](o, t1);
    return {p0, GDGVectorSub(p1, p0), gdg_hermite_length(p0, p1, tg0, tg1)};
}

void element_xy(const GDGObject* o, double t0, double t1, void* data)
{
    const Element e = element(o, t0, t1);
    const double x0 = e.p0.x, y0 = e.p0.y;
    *static_cast<double*>(data) += (x0 * y0 + (x0 * e.d.y + e.d.x * y0) / 2 + e.d.x * e.d.y / 3) * e.w;
}

void element_xx(const GDGObject* o, double t0, double t1, void* data)
{
    const Element e = element(o, t0, t1);
    *static_cast<double*>(data) += (e.p0.x * e.p0.x + e.p0.x * e.d.x + e.d.x * e.d.x / 3) * e.w;
}

void element_yy(const GDGObject* o, double t0, double t1, void* data)
{
    const Element e = element(o, t0, t1);
    *static_cast<double*>(data) += (e.p0.y * e.p0.y + e.p0.y * e.d.y + e.d.y * e.d.y / 3) * e.w;
}

double sampled(const GDGObject* o, GDGElementFn g)
{
    double acc = 0.0;
    gdg_elliptic_sample(o, element_factor, g, &acc);
    return acc;
}

} // namespace

void gdg_elliptic_sample(const GDGObject* object, double k, GDGElementFn g, void* data)
{
    const GDGElliptic& e = *object->elliptic();
    const double end = e.maj_radius * std::fabs(e.arc_angle);
    if (!(k > 0.0) || !(e.maj_radius > 0.0) || !std::isfinite(end))
        return;
    double t = 0.0;
    while (t < end) {
        // A vanishing speed (flat ellipse) still advances by a tolerance.
        const double step = std::max(k * speed_along(e, t), gdg_length_tolerance);
        const double next = std::min(t + step, end);
        g(object, t, next, data);
        t = next;
    }
}

double gdg_elliptic_sampled_xy(const GDGObject* object) { return sampled(object, element_xy); }
double gdg_elliptic_sampled_xx(const GDGObject* object) { return sampled(object, element_xx); }
double gdg_elliptic_sampled_yy(const GDGObject* object) { return sampled(object, element_yy); }
