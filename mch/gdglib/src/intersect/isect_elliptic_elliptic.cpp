// Carrier intersection of two ellipses. The rounder ellipse P is taken to
// its own frame and stretched into a circle; the critical points of the
// other ellipse's image (its feet from the circle's centre) bracket the
// crossings, which are then found on the other ellipse Q itself.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_solve.h"
#include "ops/gdg_ops.h"
#include "ops/gdg_ops_common.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The image of the full ellipse w under (x, y) -> (x, rho y).
GDGElliptic stretched(const GDGElliptic& w, double rho)
{
    const double cx = w.center.x, cy = w.center.y;
    const double a2 = w.maj_radius, b2 = w.min_radius;
    const GDGVector centre{cx, rho * cy, 0.0};
    if (GDGVectorParallel(w.frame[0], GDGXAxis))
        return GDGEllipticSet(centre, w.frame[0], GDGZAxis, a2, rho * b2, 0.0, GDG_2PI);
    if (GDGVectorParallel(w.frame[0], GDGYAxis))
        return GDGEllipticSet(centre, w.frame[0], GDGZAxis, rho * a2, b2, 0.0, GDG_2PI);

    // The quadratic form of w, stretched, and its principal axes.
    const double ux = w.frame[0].x, uy = w.frame[0].y;
    const double G = a2 * a2, H = b2 * b2;
    const double M = ux * ux / G + uy * uy / H;
    double N = uy * uy / G + ux * ux / H;
    double O = ux * uy * (1.0 / G - 1.0 / H);
    const double R = -cx * M - cy * O;
    double U = -cy * N - O * cx;
    N /= rho * rho;
    O /= rho;
    U /= rho;
    const double det = M * N - O * O;
    const GDGVector c{-(N * R - O * U) / det, -(M * U - O * R) / det, 0.0};
    const double disc = std::sqrt((M - N) * (M - N) + 4.0 * O * O);
    const double l1 = (M + N) / 2.0 + disc / 2.0;
    const double l2 = (M + N) / 2.0 - disc / 2.0;
    // The major axis belongs to the smaller eigenvalue l2; (M - l1, O) is its direction.
    GDGVector axis;
    if (gdg_is_equal_prec(O, 0.0, 15))
        axis = M <= N ? GDGXAxis : GDGYAxis;
    else {
        const double phi = std::atan2(O, M - l1);
        axis = {std::cos(phi), std::sin(phi), 0.0};
    }
    return GDGEllipticSet(c, axis, GDGZAxis, std::sqrt(1.0 / l2), std::sqrt(1.0 / l1), 0.0, GDG_2PI);
}

double first_order_distance(double x, double y, double a, double b)
{
    const double f = (x / a) * (x / a) + (y / b) * (y / b) - 1.0;
    const double g = std::sqrt(x * x / (a * a * a * a) + y * y / (b * b * b * b));
    return f / 2.0 / g;
}

// P's equation scaled to the size of the ellipse w's search values.
double implicit(double x, double y, double ap, double bp)
{
    return (x * bp) * (x * bp) + (y * ap) * (y * ap) - ap * ap * bp * bp;
}

// P's implicit value at the angle theta of the full ellipse w2.
double implicit_along(const GDGElliptic& w2, double ap, double bp, double theta)
{
    const double c = std::cos(theta), sn = std::sin(theta);
    const double x = w2.center.x + w2.frame[0].x * w2.maj_radius * c + w2.frame[1].x * w2.min_radius * sn;
    const double y = w2.center.y + w2.frame[0].y * w2.maj_radius * c + w2.frame[1].y * w2.min_radius * sn;
    return implicit(x, y, ap, bp);
}

// The full ellipse q in the frame of p about p's centre.
GDGElliptic in_frame_of(const GDGElliptic& p, const GDGElliptic& q)
{
    const GDGVector d = GDGVectorSub(q.center, p.center);
    return GDGEllipticSet(GDGVector(GDGVectorDot(d, p.frame[0]), GDGVectorDot(d, p.frame[1]), 0.0),
                          GDGVector(GDGVectorDot(q.frame[0], p.frame[0]), GDGVectorDot(q.frame[0], p.frame[1]), 0.0),
                          GDGZAxis, q.maj_radius, q.min_radius, 0.0, GDG_2PI);
}

// The smallest radius for which the feet to full precision stand for those
// to the length tolerance: below it the tolerance is coarse on the curves.
constexpr double fine_feet_size = 0.1;

bool same_root(double t, double u, double period)
{
    return gdg_is_equal(t, u) || gdg_is_equal(t, u + period) || gdg_is_equal(t, u - period);
}

// The implicit value of P along w's carrier over the bracket [lo, hi] of
// its angle, in t = tan((theta - m) / 2) about the bracket's middle m: times
// (1 + t^2)^2 it is a quartic in t, so the search needs no sine or cosine.
// Its sign is that of the value at the angle.
struct HalfAngle {
    double m;
    double px, qx, rx, py, qy, ry; // (1 + t^2) x = px + qx t + rx t^2, the same for y
    double ap, bp;

    HalfAngle(const GDGElliptic& w, double lo, double hi, double ap_, double bp_) : m(lo + (hi - lo) / 2.0), ap(ap_), bp(bp_)
    {
        // One sine and cosine per bracket. (Taken from the ends' points they
        // would miss the angle m on thin ellipses and tilt the search.)
        const double cm = std::cos(m), sm = std::sin(m);
        const double ux = w.frame[0].x * w.maj_radius, vx = w.frame[1].x * w.min_radius;
        const double uy = w.frame[0].y * w.maj_radius, vy = w.frame[1].y * w.min_radius;
        const double Ux = ux * cm + vx * sm, Vx = vx * cm - ux * sm;
        const double Uy = uy * cm + vy * sm, Vy = vy * cm - uy * sm;
        px = w.center.x + Ux;
        qx = 2.0 * Vx;
        rx = w.center.x - Ux;
        py = w.center.y + Uy;
        qy = 2.0 * Vy;
        ry = w.center.y - Uy;
    }
    double operator()(double t) const
    {
        const double x = px + t * (qx + t * rx), y = py + t * (qy + t * ry);
        const double r = ap * bp * (1.0 + t * t);
        return (x * bp) * (x * bp) + (y * ap) * (y * ap) - r * r;
    }
    double angle(double t) const { return m + 2.0 * std::atan(t); }
    // The value's derivative in t.
    double slope(double t) const
    {
        const double x = px + t * (qx + t * rx), y = py + t * (qy + t * ry);
        const double r = ap * bp * (1.0 + t * t);
        return 2.0 * (bp * bp * x * (qx + 2.0 * rx * t) + ap * ap * y * (qy + 2.0 * ry * t) - r * 2.0 * ap * bp * t);
    }
    // The point's motion per radian of the angle at t.
    void velocity(double t, double& dx, double& dy) const
    {
        const double d = 1.0 + t * t;
        const double nx = px + t * (qx + t * rx), ny = py + t * (qy + t * ry);
        dx = ((qx + 2.0 * rx * t) * d - 2.0 * t * nx) / (2.0 * d);
        dy = ((qy + 2.0 * ry * t) * d - 2.0 * t * ny) / (2.0 * d);
    }
    GDGVector point(double t) const
    {
        const double d = 1.0 + t * t;
        return {(px + t * (qx + t * rx)) / d, (py + t * (qy + t * ry)) / d, 0.0};
    }
};

// The crossings of the two carriers, found on the rounder one's frame with
// the other stretched: the state the steps below share.
class EllipsePair {
public:
    EllipsePair(const GDGElliptic& e1, const GDGElliptic& e2, bool half_angle)
        : swapped_(e1.maj_radius / e1.min_radius > e2.maj_radius / e2.min_radius), P(swapped_ ? e2 : e1),
          Q(swapped_ ? e1 : e2), ap(P.maj_radius), bp(P.min_radius), aq(Q.maj_radius), bq(Q.min_radius),
          rho(ap / bp), half_angle_(half_angle),
          w1(GDGEllipticSet(GDGNullVector, GDGXAxis, GDGZAxis, ap, bp, 0.0, GDG_2PI)), w2(in_frame_of(P, Q)),
          s(gdg_is_equal(ap, bp) ? w2 : stretched(w2, rho)), w1_object(GDGEllipticConstruct(&w1, nullptr)),
          w2_object(GDGEllipticConstruct(&w2, nullptr)), s_object(GDGEllipticConstruct(&s, nullptr)),
          period(GDG_2PI * aq), sigma_q(gdg_direction(Q.arc_angle)), sigma_p(gdg_direction(P.arc_angle)),
          size(std::max({ap, bp, aq, bq, std::fabs(w2.center.x), std::fabs(w2.center.y)})),
          fine(std::min({ap, bp, aq, bq}) >= fine_feet_size)
    {
    }
    EllipsePair(const EllipsePair&) = delete;
    EllipsePair& operator=(const EllipsePair&) = delete;

    // The feet to full precision bracket the crossings as well as those to
    // the tolerance, at a fraction of the cost. Where the two could give other
    // answers the feet to the tolerance are taken, whose results are those
    // reported all along: near a touching point (a foot itself), on curves
    // so small that the tolerance is coarse on them, and where a crossing is
    // so flat that the searches' stopping rule leaves it loose.
    // False where the carriers do not meet.
    bool find()
    {
        for (;;) {
            double feet[4];
            n = fine ? gdg_elliptic_feet_fine(&s_object, GDGNullVector, feet)
                     : gdg_elliptic_feet(&s_object, GDGNullVector, feet);
            critical_points(n, feet, fine);
            if (fine && std::any_of(critical, critical + n, [&](const Critical& c) { return std::fabs(c.e) < 2.0 * tol; })) {
                fine = false;
                continue;
            }
            if (n < 2 || e_min > tol || e_max < -tol)
                return false;
            search_brackets();
            if (!fine || std::all_of(points, points + count, [](const Found& f) { return f.steep; }))
                break;
            fine = false;
        }
        return true;
    }

    // The points found, with their parameters on the two given objects.
    void report(GDGIntersections* list) const
    {
        for (int k = 0; k < count; ++k) {
            const Found& f = points[k];
            const double root = f.root;
            const double q_param = gdg_modulo((root - aq * Q.start_angle) * sigma_q, period);
            const GDGVector p = f.at ? *f.at : GDGEllipticPointAt(&w2_object, root);
            const double i_param = GDGEllipticParameterOf(&w1_object, p);
            const double p_param = gdg_modulo((i_param - ap * P.start_angle) * sigma_p, GDG_2PI * ap);
            const GDGIntersectionKind kind = f.touching ? GDGIntersectionKind::touching
                                             : touched  ? GDGIntersectionKind::crossing_beside_touch
                                                        : GDGIntersectionKind::crossing;
            list->append(p_param, q_param, kind);
        }
        if (swapped_)
            list->swap_parameters();
    }

private:
    // Critical distances of Q from P: nearest, farthest and up to two more.
    // Between neighbouring critical points the distance is monotonic, so a
    // crossing lies in a bracket only where its ends change side, and a
    // critical point within the tolerance of P is a touching point.
    struct Critical {
        double param, e, f; // f: P's implicit value there, the F below without a sine and cosine
    };
    struct Found {
        double root;
        bool touching;
        std::optional<GDGVector> at; // the point when the search found it already
        bool steep;                  // see steep below
    };

    // The stretch maps Q's eccentric angle onto s's turned by a fixed angle:
    // with the fine feet the parameters on Q follow from the first one.
    void critical_points(int found, const double feet[4], bool fine_feet)
    {
        e_min = HUGE_VAL;
        e_max = -HUGE_VAL;
        if (fine_feet) {
            GDGVector p = GDGEllipticPointAt(&s_object, 0.0);
            p.y /= rho;
            turned_by = GDGEllipticParameterOf(&w2_object, p) / aq;
        }
        for (int i = 0; i < found; ++i) {
            GDGVector p = GDGEllipticPointAt(&s_object, feet[i]);
            p.y /= rho;
            const double e = first_order_distance(p.x, p.y, ap, bp);
            const double param = fine_feet ? gdg_modulo(aq * (turned_by + feet[i] / s.maj_radius), GDG_2PI * aq)
                                           : GDGEllipticParameterOf(&w2_object, p);
            critical[i] = {param, e, implicit(p.x, p.y, ap, bp)};
            e_min = std::min(e_min, e);
            e_max = std::max(e_max, e);
        }
    }

    // P's implicit value at Q's angle theta.
    double F(double theta) const { return implicit_along(w2, ap, bp, theta); }

    // Whether a crossing at (x, y), where Q moves by (dx, dy) per radian, is
    // steep enough that any stop of the searches leaves it within a hair of
    // the root: F below 1e-15 / aq there moves the point by at most
    // |Q'| 1e-15 / (aq |F'|).
    bool steep(double x, double y, double dx, double dy) const
    {
        const double slope = std::fabs(2.0 * (bp * bp * x * dx + ap * ap * y * dy));
        return std::sqrt(dx * dx + dy * dy) * 1e-15 < 1e-13 * size * aq * slope;
    }
    bool steep_at(double theta) const
    {
        const double c = std::cos(theta), sn = std::sin(theta);
        const double ux = w2.frame[0].x * w2.maj_radius, vx = w2.frame[1].x * w2.min_radius;
        const double uy = w2.frame[0].y * w2.maj_radius, vy = w2.frame[1].y * w2.min_radius;
        return steep(w2.center.x + ux * c + vx * sn, w2.center.y + uy * c + vy * sn, vx * c - ux * sn, vy * c - uy * sn);
    }
    double off_p(double theta) const
    {
        const GDGVector p = GDGEllipticPointAt(&w2_object, theta * aq);
        return std::fabs(first_order_distance(p.x, p.y, ap, bp));
    }
    bool known(double root) const
    {
        for (int k = 0; k < count; ++k)
            if (same_root(root, points[k].root, period))
                return true;
        return false;
    }

    // The brackets between neighbouring critical points, each searched for
    // its crossing, and the touching points among the critical points.
    void search_brackets()
    {
        // At most four: an insertion sort (std::sort on a fixed array of four
        // draws a false array-bounds warning from the compiler).
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && critical[j].param < critical[j - 1].param; --j)
                std::swap(critical[j], critical[j - 1]);
        for (int i = 0; i < n; ++i)
            f_at[i] = half_angle_ ? critical[i].f : F(critical[i].param / aq);
        count = 0;
        touched = false;
        for (int i = 0; i < n; ++i) {
            const Critical& e_lo = critical[i == 0 ? n - 1 : i - 1];
            const double lo = (i == 0 ? e_lo.param - period : e_lo.param) / aq;
            const double hi = critical[i].param / aq;
            const double f_lo = i == 0 ? (half_angle_ ? f_at[n - 1] : F(lo)) : f_at[i - 1], f_hi = f_at[i];
            if ((f_lo < 0.0 && f_hi > 0.0) || (f_lo > 0.0 && f_hi < 0.0)) {
                if (!half_angle_ || !crossing_in_half_angle(lo, hi, f_lo, f_hi))
                    crossing_in_angle(lo, hi, f_lo, f_hi);
            }
            const Critical& c = critical[i];
            if (std::fabs(c.e) < tol) {
                // A crossing found a hair from the touching point, on either
                // side of the seam, is that point.
                count = static_cast<int>(std::remove_if(points, points + count, [&](const Found& f) {
                                             return !f.touching && same_root(f.root, c.param, period);
                                         }) - points);
                if (!known(c.param)) {
                    points[count++] = {c.param, true, std::nullopt, true};
                    touched = true;
                }
            }
        }
    }

    // The crossing in [lo, hi] by the search in the angle, halving the
    // bracket when the secant steps go astray.
    void crossing_in_angle(double lo, double hi, double f_lo, double f_hi)
    {
        // By value, as the searches call it many times.
        const auto f = [&w = w2, p = ap, q = bp](double theta) { return implicit_along(w, p, q, theta); };
        double theta = gdg_find_root_fn_from(f, lo, hi, f_lo, f_hi, aq, 15);
        if (!(theta >= lo && theta <= hi) || off_p(theta) > tol) {
            double a = lo, b = hi, fa = f_lo;
            for (int step = 0; step < 100 && b - a > 0.0; ++step) {
                const double m = a + (b - a) / 2.0, fm = f(m);
                if ((fm < 0.0) == (fa < 0.0)) {
                    a = m;
                    fa = fm;
                } else {
                    b = m;
                }
                if (m == a && m == b)
                    break;
            }
            theta = a + (b - a) / 2.0;
        }
        if (!known(theta * aq))
            points[count++] = {theta * aq, false, std::nullopt, steep_at(theta)};
    }

    // The same in t = tan((theta - m) / 2) about the bracket's middle m; false
    // when it cannot tell, and the angle's search decides.
    bool crossing_in_half_angle(double lo, double hi, double f_lo, double f_hi)
    {
        // A bracket well under a full turn wide maps its ends to finite t.
        if (!(hi - lo < 5.5))
            return false;
        const HalfAngle G(w2, lo, hi, ap, bp);
        const double t_hi = std::tan((hi - lo) / 4.0), t_lo = -t_hi;
        const double g_lo = G(t_lo), g_hi = G(t_hi);
        // Ends a hair from zero may round to the other side.
        if ((g_lo < 0.0) != (f_lo < 0.0) || (g_hi < 0.0) != (f_hi < 0.0))
            return false;
        // The quartic is at least F in size and dtheta is at most 2 dt:
        // stopping on 2 aq is no looser than on aq in the angle.
        // With the fine feet Newton's steps go to full precision: a steep
        // crossing comes out where the secant's search stops, within a hair.
        const auto g_and_slope = [&G](double x, double& v, double& d) {
            v = G(x);
            d = G.slope(x);
        };
        const double t = fine ? gdg_find_root_newton(g_and_slope, t_lo, t_hi, g_lo, g_hi)
                              : gdg_find_root_fn_from(G, t_lo, t_hi, g_lo, g_hi, 2.0 * aq, 15);
        const GDGVector p = G.point(t);
        if (!(t >= t_lo && t <= t_hi) || std::fabs(first_order_distance(p.x, p.y, ap, bp)) > tol)
            return false;
        const double theta = std::clamp(G.angle(t), lo, hi);
        if (!known(theta * aq)) {
            double dx, dy;
            G.velocity(t, dx, dy);
            points[count++] = {theta * aq, false, p, steep(p.x, p.y, dx, dy)};
        }
        return true;
    }

    const double tol = gdg_length_tolerance;
    const bool swapped_;
    const GDGElliptic& P;
    const GDGElliptic& Q;
    const double ap, bp, aq, bq;
    const double rho;
    const bool half_angle_;
    GDGElliptic w1, w2, s;
    const GDGObject w1_object, w2_object, s_object;
    const double period, sigma_q, sigma_p, size;
    bool fine;
    Critical critical[4];
    double e_min = HUGE_VAL, e_max = -HUGE_VAL;
    double turned_by = 0.0;
    int n = 0;
    // At most one crossing in each bracket and one touch at each of its ends.
    Found points[8];
    int count = 0;
    // F at each critical point once: neighbouring brackets share their ends
    // and the root finder starts from them too.
    double f_at[4];
    bool touched = false;
};

} // namespace

bool GDGIntersectEllipticElliptic(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    return gdg_intersect_elliptic_elliptic(a, b, list, true);
}

bool gdg_intersect_elliptic_elliptic(const GDGObject* a, const GDGObject* b, GDGIntersections* list, bool half_angle)
{
    const GDGElliptic& e1 = *a->elliptic();
    const GDGElliptic& e2 = *b->elliptic();
    const double tol = gdg_length_tolerance;
    const double a1 = e1.maj_radius, b1 = e1.min_radius, a2 = e2.maj_radius, b2 = e2.min_radius;
    const double D = GDGVectorLength(GDGVectorSub(e2.center, e1.center));
    const double max1 = std::max(a1, b1), min1 = std::min(a1, b1);
    const double max2 = std::max(a2, b2), min2 = std::min(a2, b2);
    if (max1 + max2 + tol < D || (min1 > max2 && min1 - max2 - tol > D) || (min2 > max1 && min2 - max1 - tol > D))
        return false;
    if (GDGEllipticSameCarrierElliptic(a, b)) {
        list->coincident = true;
        return true;
    }
    EllipsePair pair(e1, e2, half_angle);
    if (!pair.find())
        return false;
    pair.report(list);
    return true;
}
