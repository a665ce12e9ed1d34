// Parameter search along a NURBS: each span is walked with steps limited by
// the curvature and the tangent's turn, sign changes of a search function are
// bracketed and refined. Feet of perpendiculars, tangents from a point,
// directions and common normals with an ellipse are built on it.

#include "gdglib/nurbs/gdg_nurbs_search.h"
#include "nurbs/nurbs_internal.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_solve.h"
#include "ops/gdg_ops.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

GDGNurbsSearchState gdg_nurbs_search_state;

namespace {

constexpr double curvature_factor = 0.3;
constexpr double max_turn = 20.0 * GDG_PI / 180.0;

GDGNurbsSearchState& state() { return gdg_nurbs_search_state; }

bool is_zero15(const GDGVector& v) { return gdg_is_equal_prec(GDGVectorLength(v), 0.0, 15); }

// The current curve's tangent at t, from the left at the end of the span searched.
GDGVector search_tangent(double t)
{
    return gdg_nurbs_tangent(*state().curve, t, gdg_is_equal(t, state().b));
}

GDGVector search_point(double t) { return gdg_nurbs_point_at(*state().curve, t); }

// The cosine of the angle between v and the tangent T (0 for a null operand).
double cosine(const GDGVector& v, const GDGVector& T)
{
    const double lv = GDGVectorLength(v), lt = GDGVectorLength(T);
    if (lv == 0.0 || lt == 0.0)
        return 0.0;
    return GDGVectorDot(v, T) / (lv * lt);
}

void replace_slot(GDGObject& slot, const GDGObject& object)
{
    GDGObjectDestruct(&slot);
    GDGObjectCopy(&slot, &object);
}

bool same(double a, double b) { return gdg_is_equal(a, b); }

// Whether the parabola through three samples (x, h) of a positive function
// stays well clear of zero: such a dip holds no roots. An open-downward one
// counts as clear when `concave_is_clear` (its minimum is at an end).
bool parabola_stays_clear(double x0, double h0, double x1, double h1, double x2, double h2,
                          bool concave_is_clear = false)
{
    const double xl = x0 - x1, xr = x2 - x1;
    const double sl = (h0 - h1) / xl, sr = (h2 - h1) / xr;
    const double c2 = (sr - sl) / (xr - xl), c1 = sl - c2 * xl;
    if (!(c2 > 0.0))
        return concave_is_clear;
    return h1 - c1 * c1 / (4.0 * c2) > 0.25 * h1;
}

// The minimum of h on [lo, hi] by golden-section search, one value a step,
// 30 steps or until a value below zero when `stop_below_zero`; its value in hm.
template <typename H>
double golden_minimum(const H& h, double lo, double hi, bool stop_below_zero, double& hm)
{
    constexpr double gold = 0.3819660112501051;
    double m1 = lo + gold * (hi - lo), m2 = hi - gold * (hi - lo);
    double h1 = h(m1), h2 = h(m2);
    for (int step = 0; step < 30 && !(stop_below_zero && (h1 < 0.0 || h2 < 0.0)); ++step) {
        if (h1 < h2) {
            hi = m2;
            m2 = m1;
            h2 = h1;
            m1 = lo + gold * (hi - lo);
            h1 = h(m1);
        } else {
            lo = m1;
            m1 = m2;
            h1 = h2;
            m2 = hi - gold * (hi - lo);
            h2 = h(m2);
        }
    }
    hm = std::min(h1, h2);
    return h1 < h2 ? m1 : m2;
}

// A bracket whose ends differ in sign may hold two more roots close to the
// one found, r (a point near a centre of curvature has three feet close
// together). g = f / (t - r) has the remaining roots and the same sign at
// both ends; a dip of g to the other sign between them gives the pair.
int pair_beside_root(double (*f)(double), double u, double w, double r, uint16_t root_precision, double pair[2])
{
    const double span = w - u;
    if (!(r - u > 1e-3 * span && w - r > 1e-3 * span))
        return 0;
    const auto g = [f, r](double t) { return f(t) / (t - r); };
    const double gu = g(u), gw = g(w);
    if (!(gu * gw > 0.0))
        return 0;
    const double sign = gu < 0.0 ? -1.0 : 1.0;
    // The parabola through three samples of g screens out the brackets
    // where g stays well clear of zero, as for the dips of f.
    const double xm = r - u > w - r ? (u + r) / 2.0 : (r + w) / 2.0;
    const double hl = sign * gu, hm = sign * g(xm), hr = sign * gw;
    if (hm <= 0.0) {
        pair[0] = gdg_find_root_fn(g, u, xm, 1.0, root_precision);
        pair[1] = gdg_find_root_fn(g, xm, w, 1.0, root_precision);
        return 2;
    }
    if (parabola_stays_clear(u, hl, xm, hm, w, hr, true))
        return 0;
    double low = 0.0;
    const double m = golden_minimum([&](double t) { return sign * g(t); }, u, w, true, low);
    if (!(low < 0.0))
        return 0;
    pair[0] = gdg_find_root_fn(g, u, m, 1.0, root_precision);
    pair[1] = gdg_find_root_fn(g, m, w, 1.0, root_precision);
    return 2;
}

// Whether the polynomial span of `w` from control point `first` has no foot
// from q that lies within a band about `radius`: the walk would find none
// that a touching point keeps. A straight span is always walked (its feet
// stand for the span's end).
bool no_foot_near_radius(const GDGNurbs& w, int32_t first, const GDGVector& q, double radius)
{
    const int p = w.degree;
    const int32_t n = w.get_point_count();
    if (p < 1 || p > GDG_NURBS_TABLE_DEGREE || n <= 0)
        return false;
    GDGHomVector points[GDG_NURBS_TABLE_DEGREE + 1];
    for (int j = 0; j <= p; ++j)
        points[j] = w.points()[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{first} + j, n))];
    // The band holds every foot that could be taken as on the circle, and
    // the neighbours that a parameter tolerance away stand for them; the
    // search counts a cosine below 1e-11 as a root: keep far above it.
    const double band = 1e-3 * std::max(radius, 1.0) + 10.0 * gdg_length_tolerance;
    return gdg_nurbs_span_no_foot_in_band(points, p, q, radius, band, 1e-8);
}

} // namespace

void GDGNurbsSearchState::set_ellipse(const GDGObject& object) { replace_slot(ellipse, object); }
void GDGNurbsSearchState::set_circle(const GDGObject& object) { replace_slot(circle, object); }

double gdg_nurbs_foot_condition(double t)
{
    const GDGVector r = GDGVectorSub(state().reference, search_point(t));
    if (gdg_is_equal(GDGVectorLength(r), 0.0))
        return 0.0;
    return cosine(r, search_tangent(t));
}

double gdg_nurbs_tangent_condition(double t)
{
    const GDGVector r = GDGVectorSub(state().reference, search_point(t));
    if (is_zero15(r))
        return 0.0;
    const GDGVector n = GDGVectorOrthogonal(r);
    if (gdg_is_equal(GDGVectorLength(n), 0.0))
        return 0.0;
    return cosine(n, search_tangent(t));
}

double gdg_nurbs_direction_condition(double t)
{
    const GDGVector n = GDGVectorOrthogonal(state().reference);
    if (gdg_is_equal(GDGVectorLength(n), 0.0))
        return 0.0;
    return cosine(n, search_tangent(t));
}

double gdg_nurbs_common_normal_condition(double t)
{
    const GDGObject& e = state().ellipse;
    const GDGVector P = search_point(t);
    const GDGVector T = search_tangent(t);
    GDGRealArray u{};
    GDGObjectParametersAlongDirection[GDGELLIPTIC](&e, T, &u);
    if (u.count == 0) {
        gdg_real_array_clear(u);
        return 0.0;
    }
    double chosen = u.items[0];
    if (u.count >= 2) {
        const GDGVector E0 = GDGObjectPointAt[GDGELLIPTIC](&e, u.items[0]);
        const GDGVector E1 = GDGObjectPointAt[GDGELLIPTIC](&e, u.items[1]);
        chosen = GDGVectorLength(GDGVectorSub(E1, P)) > GDGVectorLength(GDGVectorSub(E0, P)) ? u.items[0] : u.items[1];
    }
    gdg_real_array_clear(u);
    const GDGVector c = GDGVectorSub(GDGObjectPointAt[GDGELLIPTIC](&e, chosen), P);
    if (gdg_is_equal(GDGVectorLength(c), 0.0))
        return 0.0;
    return cosine(c, T);
}

void gdg_nurbs_walk_span(const GDGNurbs& curve, double (*f)(double), double a, double b, double divisor,
                         uint16_t root_precision, const std::function<void(double)>& root)
{
    state().a = a;
    state().b = b;
    const double h_max = (b - a) / divisor;
    GDGVector T0 = gdg_nurbs_tangent(curve, a, false);
    double x0 = a;
    double f0 = f(a);
    bool have_before = false;
    double before_x = a, before_f = f0;
    while (x0 < b) {
        double x[3] = {x0, x0, x0};
        double h = 0.0;
        for (int k = 0; k < 2; ++k) {
            const double kappa = std::fabs(curve.curvature_at(x[k]));
            const double lambda = GDGVectorLength(T0);
            h = kappa * lambda < 1e-100 ? DBL_MAX : curvature_factor / kappa / lambda;
            h = std::min(h, h_max);
            if (!(h > 0.0))
                h = h_max;
            GDGVector T1;
            for (int halving = 0; halving < 200; ++halving) {
                x[k + 1] = std::min(x[k] + h, b);
                T1 = gdg_nurbs_tangent(curve, x[k + 1], gdg_is_equal(x[k + 1], b));
                h /= 2.0;
                if (GDGVectorAngle(T0, T1) <= max_turn || is_zero15(T0) || is_zero15(T1) || gdg_is_equal(h, 0.0))
                    break;
            }
            T0 = T1;
        }
        // A collapsed step (a cusp): the rest of the span is left.
        if (gdg_is_equal(h, 0.0))
            return;
        // The middle of the double step is sampled too, and the last sample
        // of the step before: two close roots (a touch near an inflection)
        // give no sign change between the ends alone.
        const double xs[4] = {before_x, x0, x[1], x[2]};
        const double fs[4] = {before_f, f0, f(x[1]), f(x[2])};
        const auto zero = [](double v) { return gdg_is_equal_prec(v, 0.0, 11); };
        for (int k = 1; k < 3; ++k) {
            const double u = xs[k], w = xs[k + 1], fu = fs[k], fw = fs[k + 1];
            if (zero(fu) || zero(fw)) {
                root(zero(fu) ? u : w);
            } else if (fu * fw < 0.0) {
                // In order along the curve, with a pair found beside it.
                double found[3] = {gdg_find_root(f, u, w, 1.0, root_precision), 0.0, 0.0};
                const int n = 1 + pair_beside_root(f, u, w, found[0], root_precision, found + 1);
                std::sort(found, found + n);
                for (int j = 0; j < n; ++j)
                    root(found[j]);
            }
        }
        // |f| dipping at a sample between two of its sign: the minimum
        // decides between a double root, two roots and none.
        for (int k = have_before ? 1 : 2; k < 3; ++k) {
            const double fl = fs[k - 1], fk = fs[k], fr = fs[k + 1];
            if (fl * fk <= 0.0 || fk * fr <= 0.0 || zero(fk) || std::fabs(fk) >= std::fabs(fl) ||
                std::fabs(fk) > std::fabs(fr))
                continue;
            const double sign = fk < 0.0 ? -1.0 : 1.0;
            // The parabola through the three samples screens out the dips
            // that stay well clear of zero.
            if (parabola_stays_clear(xs[k - 1], sign * fl, xs[k], sign * fk, xs[k + 1], sign * fr))
                continue;
            double low = 0.0;
            const double m = golden_minimum([&](double t) { return sign * f(t); }, xs[k - 1], xs[k + 1], false, low);
            const double fm = sign * low;
            if (zero(fm)) {
                root(m);
            } else if (fm * fk < 0.0) {
                root(gdg_find_root(f, xs[k - 1], m, 1.0, root_precision));
                root(gdg_find_root(f, m, xs[k + 1], 1.0, root_precision));
            }
        }
        have_before = true;
        before_x = x[1];
        before_f = fs[2];
        f0 = fs[3];
        x0 = x[2];
    }
}

namespace {

// The parameter search over the spans that `wanted` accepts (all when empty).
void find_parameters_in(const GDGNurbs& c, double (*f)(double), const GDGVector& q, GDGRealArray& out,
                        bool circle_check, const std::function<bool(int32_t)>& wanted)
{
    const double eps = gdg_length_tolerance;
    const double T = c.get_end_parameter();
    double tau_last = DBL_MAX;
    std::vector<double> R;
    // A curve in Bezier form (an intersection's moved copy) gives its spans
    // as they are: cutting one would copy the same points, and the copies'
    // working copies would push the curves' own out of their slots.
    std::vector<GDGNurbs> own_spans;
    const bool bezier = c.is_open() && gdg_nurbs_in_bezier_form(c);
    const auto append_unless_last = [&](double v) {
        if (out.count == 0 || !same(out.items[out.count - 1], v))
            out.append(v);
    };
    for (int32_t i = 0; i < c.get_span_count(); ++i) {
        if (wanted && !wanted(i))
            continue;
        double a = 0.0, b = 0.0;
        c.get_span_range(i, a, b);
        R.clear();
        gdg_nurbs_walk_span(c, f, a, b, 5.0, 15, [&](double tau) {
            if (same(tau, tau_last) || tau < -eps || tau > T + eps)
                return;
            if (!R.empty() && GDGVectorEqual(gdg_nurbs_point_at(c, tau), gdg_nurbs_point_at(c, R.front())))
                return;
            R.push_back(tau);
            tau_last = tau;
        });
        if (R.empty())
            continue;
        // A span all at one distance from the point (an arc about it), or a
        // straight span along the searched direction, stands as one parameter.
        if (bezier && own_spans.empty())
            own_spans = gdg_nurbs_bezier_spans(c);
        const GDGNurbs piece = bezier ? own_spans[static_cast<std::size_t>(i)] : GDGNurbs::GDGNurbs_segment(c, a, b);
        bool one_distance = false;
        if (circle_check) {
            const double d = GDGVectorLength(GDGVectorSub(q, gdg_nurbs_point_at(c, R.front())));
            if (!gdg_is_equal(d, 0.0)) {
                GDGArc circle = GDGArcSet(q, GDGXAxis, GDGZAxis, d, 0.0, GDG_2PI);
                const GDGObject c = GDGArcConstruct(&circle, nullptr);
                one_distance = gdg_nurbs_same_carrier(piece, c);
            }
        }
        if (one_distance) {
            append_unless_last(b);
            tau_last = b;
        } else if (piece.first_off_line_point() != 0) {
            for (const double r : R)
                append_unless_last(r);
        } else if (R.size() == 1) {
            append_unless_last(R.front());
        } else {
            append_unless_last(b);
            tau_last = b;
        }
    }
}

} // namespace

void GDGNurbs::find_parameters(double (*f)(double), const GDGVector& q, GDGRealArray& out, bool circle_check) const
{
    find_parameters_in(*this, f, q, out, circle_check, {});
}

void gdg_nurbs_foot_parameters_in_plane(const GDGNurbs& curve, const GDGVector& q, GDGRealArray& out)
{
    state().curve = &curve;
    state().reference = q;
    curve.find_parameters(gdg_nurbs_foot_condition, q, out, true);
}

void gdg_nurbs_feet_at_distance(const GDGNurbs& curve, const GDGVector& centre, double radius, GDGRealArray& out)
{
    const GDGVector q = gdg_nurbs_into_plane(curve, centre);
    state().curve = &curve;
    state().reference = q;
    // A span whose control points (positive weights) keep it nearer to or
    // farther from q than the radius, by more than the tolerance, has no
    // point at that distance.
    const GDGNurbs& w = gdg_nurbs_bezier_of(curve);
    const int32_t n = w.get_point_count();
    const double margin = 2.0 * gdg_length_tolerance;
    const bool screened = w.degree >= 1 && n > 0 && w.is_consistent() && w.get_span_count() == curve.get_span_count();
    const auto wanted = [&](int32_t span) {
        if (!screened)
            return true;
        int32_t first = 0, last = 0;
        w.get_span_points(span, first, last);
        GDGVector lo{DBL_MAX, DBL_MAX, DBL_MAX}, hi{-DBL_MAX, -DBL_MAX, -DBL_MAX};
        double far = 0.0;
        for (int32_t j = first; j <= last; ++j) {
            const GDGHomVector& h = w.points()[static_cast<std::size_t>(gdg_nurbs_wrap(j, n))];
            if (!(h.w > 0.0))
                return true;
            const GDGVector d = GDGVectorSub(h.cartesian(), q);
            lo = {std::min(lo.x, d.x), std::min(lo.y, d.y), std::min(lo.z, d.z)};
            hi = {std::max(hi.x, d.x), std::max(hi.y, d.y), std::max(hi.z, d.z)};
            far = std::max(far, GDGVectorLength(d));
        }
        const auto gap = [](double l, double h) { return l > 0.0 ? l : (h < 0.0 ? -h : 0.0); };
        const double near = std::sqrt(gap(lo.x, hi.x) * gap(lo.x, hi.x) + gap(lo.y, hi.y) * gap(lo.y, hi.y) +
                                      gap(lo.z, hi.z) * gap(lo.z, hi.z));
        if (!(near - margin <= radius && radius <= far + margin))
            return false;
        // A span that has no foot about the radius gives the walk nothing to
        // find that the caller keeps. Near q the cosine's form vanishes and
        // cannot decide, but a radius well beyond the band puts q itself off
        // it (the walk's root at q is at distance 0, never kept).
        const bool q_decided = near > margin || radius > 4e-3 + 40.0 * gdg_length_tolerance;
        const bool skip = q_decided && no_foot_near_radius(w, first, q, radius);
        return !skip;
    };
    find_parameters_in(curve, gdg_nurbs_foot_condition, q, out, true, wanted);
}

void GDGNurbs::foot_parameters(const GDGVector& p, GDGRealArray& out) const
{
    gdg_nurbs_foot_parameters_in_plane(*this, gdg_nurbs_into_plane(*this, p), out);
}

double gdg_nurbs_parameter_of(const GDGNurbs& curve, const GDGVector& p)
{
    GDGRealArray feet{};
    curve.foot_parameters(p, feet);
    double result = 0.0;
    if (feet.count > 0) {
        double best = DBL_MAX;
        for (int32_t i = 0; i < feet.count; ++i) {
            const double d = GDGVectorLength(GDGVectorSub(p, gdg_nurbs_point_at(curve, feet.items[i])));
            if (d < best) {
                best = d;
                result = feet.items[i];
            }
        }
    } else {
        const double ds = GDGVectorLength(GDGVectorSub(p, gdg_nurbs_point_at(curve, 0.0)));
        const double de = GDGVectorLength(GDGVectorSub(p, gdg_nurbs_point_at(curve, curve.get_end_parameter())));
        result = ds < de ? 0.0 : curve.get_end_parameter();
    }
    gdg_real_array_clear(feet);
    return result;
}

double GDGNurbs::nearest_parameter(const GDGVector& p) const
{
    double tau = gdg_nurbs_parameter_of(*this, p);
    double best = GDGVectorLength(GDGVectorSub(p, gdg_nurbs_point_at(*this, tau)));
    const double ds = GDGVectorLength(GDGVectorSub(p, gdg_nurbs_point_at(*this, 0.0)));
    if (ds < best) {
        tau = 0.0;
        best = ds;
    }
    const double T = get_end_parameter();
    const double de = GDGVectorLength(GDGVectorSub(p, gdg_nurbs_point_at(*this, T)));
    if (de < best)
        tau = T;
    return tau;
}

bool GDGNurbs::tangents_from_point(const GDGVector& p, GDGLineArray& out) const
{
    const GDGVector q = gdg_nurbs_into_plane(*this, p);
    state().curve = this;
    state().reference = q;
    GDGRealArray params{};
    find_parameters(gdg_nurbs_tangent_condition, q, params, false);
    for (int32_t i = 0; i < params.count; ++i) {
        const GDGVector at = gdg_nurbs_point_at(*this, params.items[i]);
        out.append(GDGLineSet(at, GDGVectorSub(q, at)));
    }
    const bool found = params.count > 0;
    gdg_real_array_clear(params);
    return found;
}

void GDGNurbs::direction_parameters(const GDGVector& d, GDGRealArray& out) const
{
    gdg_nurbs_direction_parameters_in(*this, d, out, {});
}

void gdg_nurbs_direction_parameters_in(const GDGNurbs& curve, const GDGVector& d, GDGRealArray& out,
                                       const std::function<bool(int32_t)>& wanted)
{
    GDGPlaneFrame f{};
    GDGVector D = d;
    if (curve.frame_at(f, 0.0))
        D = GDGVectorSub(D, GDGVectorScale(f.normal, GDGVectorDot(D, f.normal)));
    if (gdg_is_equal(GDGVectorLength(D), 0.0))
        return;
    state().curve = &curve;
    state().reference = D;
    find_parameters_in(curve, gdg_nurbs_direction_condition, D, out, false, wanted);
}

void gdg_nurbs_common_normals_with_ellipse(const GDGNurbs& curve, const GDGObject& ellipse, GDGRealArray& out)
{
    gdg_nurbs_common_normals_with_ellipse(curve, ellipse, out, {});
}

void gdg_nurbs_common_normals_with_ellipse(const GDGNurbs& curve, const GDGObject& ellipse, GDGRealArray& out,
                                           const std::function<bool(int32_t)>& wanted)
{
    state().curve = &curve;
    state().set_ellipse(ellipse);
    GDGObject& e = state().ellipse;
    e.elliptic()->arc_angle = GDG_2PI;
    e.elliptic()->update_orientation();
    e.length = GDG_2PI * e.elliptic()->maj_radius;
    find_parameters_in(curve, gdg_nurbs_common_normal_condition, GDGNullVector, out, false, wanted);
}
