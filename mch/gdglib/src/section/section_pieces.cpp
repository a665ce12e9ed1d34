// Closed-form integrals of one line, arc or elliptic arc: swept areas and
// their moments by Green's theorem, and line integrals along the piece.

#include "gdglib/gdg_section.h"

#include "section/section_frame.h"
#include "section/section_line.h"
#include "section/section_sum.h"

#include "gdglib/gdg_elliptic_length.h"
#include "gdglib/gdg_tolerance.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "ops/gdg_ops.h"

#include <algorithm>
#include <cmath>

namespace {

// An arc or elliptic arc as M + a cos(theta) u + b sin(theta) v for theta
// from alpha to alpha + delta (an arc has a = b = r).
struct Conic {
    GDGVector m, u, v, n;
    double a, b, alpha, delta;

    double end() const { return alpha + delta; }
    GDGVector at(double th) const
    {
        return GDGVectorAdd(m, GDGVectorAdd(GDGVectorScale(u, a * std::cos(th)), GDGVectorScale(v, b * std::sin(th))));
    }
    // u x v against the xy plane's normal: the orientation of the frame.
    double sigma() const { return u.x * v.y - u.y * v.x; }
};

Conic conic_of(const GDGObject* o)
{
    if (o->type == GDGARC) {
        const GDGArc& r = *o->arc();
        return {r.center, r.frame[0], r.frame[1], r.frame[2], r.radius, r.radius, r.start_angle, r.arc_angle};
    }
    const GDGElliptic& e = *o->elliptic();
    return {e.center,     e.frame[0],    e.frame[1],   e.frame[2], e.maj_radius,
            e.min_radius, e.start_angle, e.arc_angle};
}

// The swept area about q as the triangle (q, P1, P2) and the segment
// between the chord and the conic, each term added to the sum on its own:
// the differences of the sines and cosines of the ends are taken as
// products (no cancellation for a short arc of a large circle, whose
// terms are large), and the segment as a b (delta - sin delta) (no
// cancellation for a short arc either).
void conic_area_into(const Conic& c, const GDGVector& q, const GDGVector& n, SectionSum& sum)
{
    const GDGVector d = GDGVectorSub(c.m, q);
    const double cu = GDGVectorDot(d, c.u), cv = GDGVectorDot(d, c.v);
    const double half_g = GDGVectorDot(GDGVectorCross(c.u, c.v), n) / 2;
    const double mid = c.alpha + c.delta / 2;
    const double chord = 2 * std::sin(c.delta / 2);
    // sin(te) - sin(alpha) = chord cos(mid), cos(te) - cos(alpha) = -chord sin(mid).
    sum.add_product(half_g * c.b * cu, chord * std::cos(mid));
    sum.add_product(half_g * c.a * cv, chord * std::sin(mid));
    sum.add_product(half_g * c.a * c.b, std::sin(c.delta));
    sum.add_product(half_g * c.a * c.b, section_x_minus_sin(c.delta));
}

// The sector's first moment about its centre.
GDGVector sector_moment(const Conic& c, double g)
{
    const double te = c.end();
    const double k = g * c.a * c.b / 3.0;
    return GDGVectorSub(GDGVectorScale(c.u, k * c.a * (std::sin(te) - std::sin(c.alpha))),
                        GDGVectorScale(c.v, k * c.b * (std::cos(te) - std::cos(c.alpha))));
}

GDGVector conic_area_moment(const Conic& c, const GDGVector& q, const GDGVector& n)
{
    // Sector about M plus the triangles (q, P1, M) and (q, M, P2).
    const double g = GDGVectorDot(GDGVectorCross(c.u, c.v), n);
    const double sector_area = g * c.a * c.b * c.delta / 2.0;
    const GDGVector p1 = c.at(c.alpha), p2 = c.at(c.end());
    GDGVector r = GDGVectorAdd(GDGVectorScale(GDGVectorSub(c.m, q), sector_area), sector_moment(c, g));
    r = GDGVectorAdd(r, gdg_segment_moment(p1, GDGVectorSub(c.m, p1), q, n));
    return GDGVectorAdd(r, gdg_segment_moment(c.m, GDGVectorSub(p2, c.m), q, n));
}

double segment_product(double x0, double y0, double sx, double sy)
{
    return (x0 * sy - y0 * sx) / 4 * (x0 * y0 + (x0 * sy + y0 * sx) / 2 + sx * sy / 3);
}

double segment_yy(double x0, double y0, double dx, double dy)
{
    return (x0 * dy - y0 * dx) / 4 * (y0 * y0 + y0 * dy + dy * dy / 3);
}

// The sector's signed area and first moment about its centre, in the xy
// plane. The area carries the frame's orientation as the moment does, so a
// sector whose frame normal points down counts negative in every term.
void sector_in_plane(const Conic& c, double& area, GDGVector& moment)
{
    const double s = c.sigma();
    area = s * c.a * c.b * c.delta / 2.0;
    moment = sector_moment(c, s);
}

// The integrals over the sector about M of X Y, X^2 and Y^2 (local offsets).
struct SectorLocal {
    double xy, xx, yy;
};

SectorLocal sector_local(const Conic& c)
{
    const double s = c.sigma();
    const double te = c.end();
    const double sn = std::sin(2 * te) - std::sin(2 * c.alpha);
    const double cs = std::cos(2 * te) - std::cos(2 * c.alpha);
    const double k = s * c.a * c.b / 8.0;
    const double p = c.delta + sn / 2, m = c.delta - sn / 2;
    const double a2 = c.a * c.a, b2 = c.b * c.b, ab = c.a * c.b;
    SectorLocal r{};
    r.xy = k * (a2 * c.u.x * c.u.y * p + b2 * c.v.x * c.v.y * m - ab * (c.u.x * c.v.y + c.u.y * c.v.x) * cs / 2);
    r.xx = k * (a2 * c.u.x * c.u.x * p + b2 * c.v.x * c.v.x * m - ab * c.u.x * c.v.x * cs);
    r.yy = k * (a2 * c.u.y * c.u.y * p + b2 * c.v.y * c.v.y * m - ab * c.u.y * c.v.y * cs);
    return r;
}

double conic_product(const Conic& c)
{
    double area = 0.0;
    GDGVector mom;
    sector_in_plane(c, area, mom);
    const GDGVector p1 = c.at(c.alpha), p2 = c.at(c.end());
    double r = c.m.x * mom.y + c.m.y * mom.x + area * c.m.x * c.m.y + sector_local(c).xy;
    r += segment_product(c.m.x, c.m.y, p2.x - c.m.x, p2.y - c.m.y);
    r += segment_product(p1.x, p1.y, c.m.x - p1.x, c.m.y - p1.y);
    return r;
}

// y^2 (or, with swapped coordinates, x^2) contribution of a conic piece.
double conic_second(const Conic& c, bool yy)
{
    double area = 0.0;
    GDGVector mom;
    sector_in_plane(c, area, mom);
    const GDGVector p1 = c.at(c.alpha), p2 = c.at(c.end());
    const SectorLocal loc = sector_local(c);
    if (yy)
        return segment_yy(p1.x, p1.y, c.m.x - p1.x, c.m.y - p1.y) +
               segment_yy(c.m.x, c.m.y, p2.x - c.m.x, p2.y - c.m.y) + 2 * c.m.y * mom.y + c.m.y * c.m.y * area +
               loc.yy;
    // x^2 is y^2 of the mirrored plane (x, y) -> (y, x), whose orientation flips.
    return -segment_yy(p1.y, p1.x, c.m.y - p1.y, c.m.x - p1.x) -
           segment_yy(c.m.y, c.m.x, p2.y - c.m.y, p2.x - c.m.x) + 2 * c.m.x * mom.x + c.m.x * c.m.x * area + loc.xx;
}

const GDGLine& line_of(const GDGObject* o) { return *o->line(); }

// Wire integrals of an arc: r (F(theta2) - F(theta1)).
double arc_wire(const GDGObject* o, int which)
{
    const Conic c = conic_of(o);
    const double r = c.a;
    const double t1 = std::min(c.alpha, c.end()), t2 = std::max(c.alpha, c.end());
    double k[6];
    const GDGVector& m = c.m;
    const GDGVector& u = c.u;
    const GDGVector& v = c.v;
    if (which == 0) {
        k[0] = m.x * m.y;
        k[1] = r * (m.y * u.x + m.x * u.y);
        k[2] = r * (m.y * v.x + m.x * v.y);
        k[3] = r * r / 4 * (u.x * v.y + u.y * v.x);
        k[4] = r * r * u.x * u.y;
        k[5] = r * r * v.x * v.y;
    } else {
        const double mc = which == 1 ? m.y : m.x, uc = which == 1 ? u.y : u.x, vc = which == 1 ? v.y : v.x;
        k[0] = mc * mc;
        k[1] = 2 * r * mc * uc;
        k[2] = 2 * r * mc * vc;
        k[3] = r * r / 2 * uc * vc;
        k[4] = r * r * uc * uc;
        k[5] = r * r * vc * vc;
    }
    return r * (gdg_arc_trig_antiderivative(t2, k) - gdg_arc_trig_antiderivative(t1, k));
}

double elliptic_length(const GDGObject* o) { return gdg_elliptic_arc_length(o); }
double plain_length(const GDGObject* o) { return o->length; }
double nurbs_length(const GDGObject* o) { return static_cast<const GDGNurbs*>(o->geometry)->length(); }

} // namespace

double gdg_arc_trig_antiderivative(double t, const double k[6])
{
    const double s2 = std::sin(2 * t);
    return k[0] * t + k[1] * std::sin(t) - k[2] * std::cos(t) - k[3] * std::cos(2 * t) + k[4] * (t / 2 + s2 / 4) +
           k[5] * (t / 2 - s2 / 4);
}

const GDGObjectLengthFn GDGObjectLength[GDG_TYPE_COUNT] = {plain_length, plain_length, elliptic_length,
                                                           nurbs_length};

void section_line_area_into(const GDGObject* o, const GDGVector& q, const GDGVector& n, SectionSum& sum)
{
    section_line_area_into(line_of(o), q, n, sum);
}

void section_conic_area_into(const GDGObject* o, const GDGVector& q, const GDGVector& n, SectionSum& sum)
{
    conic_area_into(conic_of(o), q, n, sum);
}

double gdg_line_area(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    SectionSum sum;
    section_line_area_into(o, q, n, sum);
    return sum.value();
}

double gdg_arc_area(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    SectionSum sum;
    conic_area_into(conic_of(o), q, n, sum);
    return sum.value();
}

double gdg_elliptic_area(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    SectionSum sum;
    conic_area_into(conic_of(o), q, n, sum);
    return sum.value();
}

GDGVector gdg_line_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    return gdg_segment_moment(line_of(o).start, line_of(o).s_vec, q, n);
}

GDGVector gdg_arc_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    return conic_area_moment(conic_of(o), q, n);
}

GDGVector gdg_elliptic_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    return conic_area_moment(conic_of(o), q, n);
}

double gdg_line_product_moment(const GDGObject* o)
{
    const GDGLine& l = line_of(o);
    return segment_product(l.start.x, l.start.y, l.s_vec.x, l.s_vec.y);
}

double gdg_arc_product_moment(const GDGObject* o) { return conic_product(conic_of(o)); }
double gdg_elliptic_product_moment(const GDGObject* o) { return conic_product(conic_of(o)); }

double gdg_line_moment_yy(const GDGObject* o)
{
    const GDGLine& l = line_of(o);
    return segment_yy(l.start.x, l.start.y, l.s_vec.x, l.s_vec.y);
}

double gdg_line_moment_xx(const GDGObject* o)
{
    const GDGLine& l = line_of(o);
    return -segment_yy(l.start.y, l.start.x, l.s_vec.y, l.s_vec.x);
}

double gdg_arc_moment_yy(const GDGObject* o) { return conic_second(conic_of(o), true); }
double gdg_arc_moment_xx(const GDGObject* o) { return conic_second(conic_of(o), false); }
double gdg_elliptic_moment_yy(const GDGObject* o) { return conic_second(conic_of(o), true); }
double gdg_elliptic_moment_xx(const GDGObject* o) { return conic_second(conic_of(o), false); }

GDGVector gdg_line_wire_moment(const GDGObject* o, const GDGVector& q)
{
    const GDGLine& l = line_of(o);
    const GDGVector mid = GDGVectorAdd(GDGVectorSub(l.start, q), GDGVectorScale(l.s_vec, 0.5));
    return GDGVectorScale(mid, l.length());
}

GDGVector gdg_arc_wire_moment(const GDGObject* o, const GDGVector& q)
{
    const Conic c = conic_of(o);
    const double r = c.a;
    const double t1 = std::min(c.alpha, c.end()), t2 = std::max(c.alpha, c.end());
    const GDGVector d = GDGVectorSub(c.m, q);
    auto f = [&](double t) {
        return GDGVectorAdd(GDGVectorScale(d, t), GDGVectorScale(GDGVectorSub(GDGVectorScale(c.u, std::sin(t)),
                                                                               GDGVectorScale(c.v, std::cos(t))),
                                                                 r));
    };
    return GDGVectorScale(GDGVectorSub(f(t2), f(t1)), r);
}

GDGVector gdg_elliptic_wire_moment(const GDGObject* o, const GDGVector& q)
{
    const Conic c = conic_of(o);
    const double e2 = c.a * c.a - c.b * c.b;
    const double t1 = std::min(c.alpha, c.end()), t2 = std::max(c.alpha, c.end());
    const GDGVector d = GDGVectorSub(c.m, q);
    if (std::fabs(e2) < gdg_length_tolerance * gdg_length_tolerance) {
        // A circle: the arc formula with radius a.
        auto f = [&](double t) {
            return GDGVectorAdd(GDGVectorScale(d, t), GDGVectorScale(GDGVectorSub(GDGVectorScale(c.u, std::sin(t)),
                                                                                   GDGVectorScale(c.v, std::cos(t))),
                                                                     c.a));
        };
        return GDGVectorScale(GDGVectorSub(f(t2), f(t1)), c.a);
    }
    const double e = e2 > 0 ? std::sqrt(e2) : 0.0;
    const double len = gdg_elliptic_arc_length(o);
    GDGVector r = GDGVectorScale(d, len);
    if (e > 0.0 && c.b > 0.0) {
        auto tu = [&](double t) {
            const double phi = std::asinh(std::sin(t) * e / c.b);
            return phi + std::sinh(2 * phi) / 2;
        };
        auto tv = [&](double t) {
            const double psi = std::asin(std::clamp(std::cos(t) * e / c.a, -1.0, 1.0));
            return psi + std::sin(2 * psi) / 2;
        };
        const double su = c.a * c.b * c.b / (2 * e) * (tu(t2) - tu(t1));
        const double sv = c.a * c.a * c.b / (2 * e) * (tv(t2) - tv(t1));
        r = GDGVectorAdd(r, GDGVectorSub(GDGVectorScale(c.u, su), GDGVectorScale(c.v, sv)));
    }
    return r;
}

double gdg_line_wire_xy(const GDGObject* o)
{
    const GDGLine& l = line_of(o);
    const double x0 = l.start.x, y0 = l.start.y, sx = l.s_vec.x, sy = l.s_vec.y;
    return l.length() * (x0 * y0 + (x0 * sy + y0 * sx) / 2 + sx * sy / 3);
}

double gdg_line_wire_yy(const GDGObject* o)
{
    const GDGLine& l = line_of(o);
    const double y0 = l.start.y, sy = l.s_vec.y;
    return l.length() * (y0 * y0 + y0 * sy + sy * sy / 3);
}

double gdg_line_wire_xx(const GDGObject* o)
{
    const GDGLine& l = line_of(o);
    const double x0 = l.start.x, sx = l.s_vec.x;
    return l.length() * (x0 * x0 + x0 * sx + sx * sx / 3);
}

double gdg_arc_wire_xy(const GDGObject* o) { return arc_wire(o, 0); }
double gdg_arc_wire_yy(const GDGObject* o) { return arc_wire(o, 1); }
double gdg_arc_wire_xx(const GDGObject* o) { return arc_wire(o, 2); }
double gdg_elliptic_wire_xy(const GDGObject* o) { return gdg_elliptic_sampled_xy(o); }
double gdg_elliptic_wire_yy(const GDGObject* o) { return gdg_elliptic_sampled_yy(o); }
double gdg_elliptic_wire_xx(const GDGObject* o) { return gdg_elliptic_sampled_xx(o); }
