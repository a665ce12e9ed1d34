// Geometric queries: the nearest point by sampling, arc length by adaptive
// Gauss-Kronrod quadrature of the speed, flattening into sample points, knot and
// control point lists, the polyline curve and the inside test.

#include "nurbs/nurbs_internal.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"
#include "ops/gdg_ops.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

// ---- Nearest point --------------------------------------------------------------

namespace {

// For each span, a lower bound of the squared distance from q of every point
// evaluated in it: the distance to the box of its Bezier control points,
// less a margin for rounding. Empty when a weight is not positive (the box
// then need not hold the span).
std::vector<double> nearest_span_bounds(const GDGNurbs& c, const GDGVector& q)
{
    std::vector<double> bounds;
    const GDGNurbs& w = gdg_nurbs_bezier_of(c);
    const int32_t n = w.get_point_count(), S = c.get_span_count();
    if (w.degree < 1 || n == 0 || S < 1 || !w.is_consistent() || w.get_span_count() != S)
        return bounds;
    bounds.reserve(static_cast<std::size_t>(S));
    for (int32_t span = 0; span < S; ++span) {
        int32_t first = 0, last = 0;
        w.get_span_points(span, first, last);
        GDGVector lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
        double size = 0.0;
        for (int32_t j = first; j <= last; ++j) {
            const GDGHomVector& h = w.points()[static_cast<std::size_t>(gdg_nurbs_wrap(j, n))];
            if (!(h.w > 0.0))
                return {};
            const GDGVector p = h.cartesian();
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        }
        const auto gap = [](double v, double l, double h) { return v < l ? l - v : (v > h ? v - h : 0.0); };
        const double d = std::sqrt(std::pow(gap(q.x, lo.x, hi.x), 2) + std::pow(gap(q.y, lo.y, hi.y), 2) +
                                   std::pow(gap(q.z, lo.z, hi.z), 2));
        const double margin = 1e-9 * (1.0 + size + GDGVectorLength(q));
        const double below = std::max(0.0, d - margin);
        bounds.push_back(below * below);
    }
    return bounds;
}

} // namespace

void GDGNurbs::find_nearest(const GDGHomVector& q, GDGNurbsSample& out, bool within) const
{
    find_nearest_screened(q, out, within, true);
}

double gdg_nurbs_nearest_unscreened(const GDGNurbs& curve, const GDGVector& position)
{
    GDGNurbsSample s;
    curve.find_nearest_screened(GDGHomVector::of_point(position), s, true, false);
    return s.parameter;
}

void GDGNurbs::find_nearest_screened(const GDGHomVector& q, GDGNurbsSample& out, bool within, bool screen) const
{
    const double T = get_end_parameter();
    const int32_t S = get_span_count();
    const bool periodic = is_periodic();
    double lo = (within || periodic) ? 0.0 : -T;
    double hi = (within || periodic) ? T : 2.0 * T;
    int32_t count = S * degree * 2;
    if (count <= 5)
        count = 10;
    const double stop = chordal ? 0.01 : 0.001 / std::max<int32_t>(S, 1);
    const GDGVector target = q.cartesian();
    double best = 1e40;
    double best_t = lo;
    GDGHomVector best_point;
    double step = 1000.0;
    // The first pass over the whole curve skips the samples of spans whose
    // control boxes keep them farther than the best sample so far: they
    // could not replace it, so the same sample wins.
    std::vector<double> span_bound;
    if (screen && (within || periodic))
        span_bound = nearest_span_bounds(*this, target);
    for (int pass = 0; pass < 3 && step > stop; ++pass) {
        step = (hi - lo) / count;
        int32_t span = 0;
        if (pass == 0 && !span_bound.empty()) {
            // A start just above one sample's distance, from the nearest span:
            // the first sample at the least distance still replaces it.
            const auto nearest = std::min_element(span_bound.begin(), span_bound.end()) - span_bound.begin();
            double a = 0.0, b = 0.0;
            get_span_range(static_cast<int32_t>(nearest), a, b);
            const double j0 = std::clamp(std::round(((a + b) / 2.0 - lo) / step), 0.0, static_cast<double>(count));
            GDGHomVector p[1];
            evaluate(lo + j0 * step, p, false);
            const GDGVector d = GDGVectorSub(p[0].cartesian(), target);
            const double dd = GDGVectorDot(d, d);
            if (dd < best)
                best = dd * (1.0 + 1e-12) + 1e-300;
        }
        for (int32_t j = 0; j <= count; ++j) {
            const double t = lo + j * step;
            if (pass == 0 && !span_bound.empty()) {
                while (span + 1 < S && t >= get_knot(span + 1))
                    ++span;
                // The neighbours too: a sample at a knot may be taken from either side.
                double bound = span_bound[static_cast<std::size_t>(span)];
                bound = std::min(bound, span_bound[static_cast<std::size_t>((span + S - 1) % S)]);
                bound = std::min(bound, span_bound[static_cast<std::size_t>((span + 1) % S)]);
                if (bound > best)
                    continue;
            }
            GDGHomVector p[1];
            evaluate(t, p, false);
            const GDGVector d = GDGVectorSub(p[0].cartesian(), target);
            const double dd = GDGVectorDot(d, d);
            if (dd < best) {
                best = dd;
                best_t = t;
                best_point = p[0];
            }
        }
        lo = best_t - 2.0 * step;
        hi = best_t + 2.0 * step;
        // A periodic curve is searched across its seam: evaluation wraps.
        if (!periodic) {
            lo = normalize_parameter(lo, within);
            hi = normalize_parameter(hi, within);
        }
    }
    // The samples place the point within a step; Newton's method on
    // (C(t) - Q) . C'(t) finds the foot itself, so that a point on the curve
    // is found on it. A step that leaves the last bracket or brings the
    // point no nearer is not taken.
    const double bracket_lo = best_t - 2.0 * step, bracket_hi = best_t + 2.0 * step;
    for (int iteration = 0; iteration < 20 && degree >= 1; ++iteration) {
        GDGHomVector d[3];
        evaluate(best_t, d, true);
        const GDGVector r = GDGVectorSub(d[0].cartesian(), target);
        const GDGVector d1 = d[1].cartesian(), d2 = degree >= 2 ? d[2].cartesian() : GDGVector{};
        const double g = GDGVectorDot(r, d1);
        const double dg = GDGVectorDot(d1, d1) + GDGVectorDot(r, d2);
        if (!(dg > 0.0))
            break;
        double t = best_t - g / dg;
        if (t < bracket_lo || t > bracket_hi)
            break;
        if (within && !periodic)
            t = std::clamp(t, 0.0, T);
        GDGHomVector p[1];
        evaluate(t, p, false);
        const GDGVector e = GDGVectorSub(p[0].cartesian(), target);
        const double dd = GDGVectorDot(e, e);
        if (!(dd <= best))
            break;
        const bool settled = std::fabs(t - best_t) < 1e-15 * (1.0 + std::fabs(t));
        best = dd;
        best_t = t;
        best_point = p[0];
        if (settled)
            break;
    }
    double start = 0.0, end = 0.0;
    out.parameter = best_t;
    locate_span(out.parameter, out.span, start, end);
    out.point = best_point;
}

double GDGNurbs::parameter_of_nearest_point(const GDGVector& position) const
{
    GDGNurbsSample s;
    find_nearest(GDGHomVector::of_point(position), s, true);
    return s.parameter;
}

double gdg_nurbs_parameter_of_nearest_point(const GDGNurbs& curve, const GDGVector& position)
{
    GDGNurbsSample s;
    curve.find_nearest(GDGHomVector::of_point(position), s, false);
    return std::clamp(s.parameter, 0.0, curve.get_end_parameter());
}

// ---- Arc length -------------------------------------------------------------------

namespace {

// The velocity inside span i, taken from that span's own polynomial so that the
// ends of a span at a corner use the span's side.
GDGVector span_velocity(const GDGNurbs& c, int32_t span, double span_start, double t)
{
    GDGHomVector d[2];
    c.evaluate_segment(span, t - span_start, d);
    return d[1].cartesian();
}

// The 15-point Kronrod rule and its embedded 7-point Gauss rule on [-1, 1]
// (the nodes of one half; the last is the middle).
constexpr double kronrod_nodes[8] = {0.991455371120812639, 0.949107912342758525, 0.864864423359769073,
                                     0.741531185599394440, 0.586087235467691130, 0.405845151377397167,
                                     0.207784955007898468, 0.0};
constexpr double kronrod_weights[8] = {0.022935322010529225, 0.063092092629978553, 0.104790010322250184,
                                       0.140653259715525919, 0.169004726639267903, 0.190350578064785410,
                                       0.204432940075298892, 0.209482141084727828};
constexpr double gauss_weights[4] = {0.129484966168869693, 0.279705391489276668, 0.381830050505118945,
                                     0.417959183673469388};

// No span's length takes more windows than this: the speed of a curve with
// weights near zero or a cusp is settled long before, so the bound only
// keeps a degenerate curve from taking unbounded time.
constexpr int max_windows = 400;

// Whether the weight of span i stays away from zero: a curve whose weight
// changes sign passes through infinity and has no finite length.
bool span_weight_keeps_its_sign(const GDGNurbs& c, int32_t span)
{
    // The basis functions of a span are not negative and sum to one: with
    // the span's own weights positive, so is the curve's weight.
    {
        const int32_t n = c.get_point_count();
        int32_t first = 0, last = 0;
        c.get_span_points(span, first, last);
        bool positive = n > 0;
        for (int32_t j = first; j <= last && positive; ++j)
            positive = c.points()[static_cast<std::size_t>(gdg_nurbs_wrap(j, n))].w > 0.0;
        if (positive)
            return true;
    }
    const GDGNurbs& w = gdg_nurbs_bezier_of(c);
    const int32_t n = w.get_point_count();
    if (n == 0 || w.get_span_count() != c.get_span_count())
        return true;
    int32_t first = 0, last = 0;
    w.get_span_points(span, first, last);
    std::vector<double> weights;
    for (int32_t j = first; j <= last; ++j)
        weights.push_back(w.points()[static_cast<std::size_t>(gdg_nurbs_wrap(j, n))].w);
    if (std::all_of(weights.begin(), weights.end(), [](double x) { return x > 0.0; }) ||
        std::all_of(weights.begin(), weights.end(), [](double x) { return x < 0.0; }))
        return true;
    // Mixed signs: the Bernstein sum may still keep its sign.
    const int p = static_cast<int>(weights.size()) - 1;
    double sign = 0.0;
    for (int k = 0; k <= 256; ++k) {
        std::vector<double> level = weights;
        const double u = k / 256.0;
        for (int r = p; r > 0; --r)
            for (int j = 0; j < r; ++j)
                level[static_cast<std::size_t>(j)] =
                    (1 - u) * level[static_cast<std::size_t>(j)] + u * level[static_cast<std::size_t>(j) + 1];
        const double v = level[0];
        if (!(std::fabs(v) > 1e-12) || (sign != 0.0 && (v > 0) != (sign > 0)))
            return false;
        sign = v;
    }
    return true;
}

// The length over [a, b] inside span i: the speed integrated on windows by
// the 15-point Kronrod rule, each window's error the difference from the
// 7-point Gauss rule on the same nodes. The window of the largest error is
// halved until the errors add up to the length tolerance / 10 (or to 1e-13
// of the length where that is larger). Two more signs that a window hides
// what its nodes cannot see count as errors: coming out shorter than the
// chord (a burst of speed between the nodes, where a large weight lets go),
// and neighbouring nodes whose speeds differ by half or whose directions
// turn by more than about 11 degrees (a sharp bend or a near-cusp, where the
// curve all but stops and turns): the two rules can agree there and still
// be wrong, so such a window is halved until its nodes resolve the speed.
double quadrature_length(const GDGNurbs& c, int32_t span, double a, double b)
{
    if (a == b)
        return 0.0;
    if (!span_weight_keeps_its_sign(c, span))
        return std::numeric_limits<double>::infinity();
    double span_start = 0.0, span_end = 0.0;
    c.get_span_range(span, span_start, span_end);
    const auto velocity = [&](double t) { return span_velocity(c, span, span_start, t); };
    const auto point = [&](double t) {
        GDGHomVector d[1];
        c.evaluate_segment(span, t - span_start, d);
        return d[0].cartesian();
    };
    const double eps = gdg_length_tolerance / 10.0;
    struct Window {
        double c, e;
        GDGVector pc, pe;
        double value, error;
        bool operator<(const Window& o) const { return error < o.error; }
    };
    const auto window = [&](double lo, double hi, const GDGVector& plo, const GDGVector& phi) {
        const double m = (lo + hi) / 2, h = (hi - lo) / 2;
        GDGVector v[15];
        double f[15];
        v[7] = velocity(m);
        for (int i = 0; i < 7; ++i) {
            v[i] = velocity(m - h * kronrod_nodes[i]);
            v[14 - i] = velocity(m + h * kronrod_nodes[i]);
        }
        for (int i = 0; i < 15; ++i)
            f[i] = GDGVectorLength(v[i]);
        double k = kronrod_weights[7] * f[7], g = gauss_weights[3] * f[7];
        for (int i = 0; i < 7; ++i) {
            const double pair = f[i] + f[14 - i];
            k += kronrod_weights[i] * pair;
            if (i % 2 == 1)
                g += gauss_weights[i / 2] * pair;
        }
        bool unresolved = false;
        for (int i = 0; i < 14; ++i) {
            const double lo_f = std::min(f[i], f[i + 1]), hi_f = std::max(f[i], f[i + 1]);
            if (hi_f > 1.5 * lo_f || GDGVectorDot(v[i], v[i + 1]) < 0.98 * f[i] * f[i + 1])
                unresolved = true;
        }
        const double value = k * h, chord = GDGVectorLength(GDGVectorSub(phi, plo));
        double error = std::max(std::fabs((k - g) * h), chord - value);
        // Halved until resolved, unless what it holds is below the tolerance
        // anyway (at a true cusp the speeds never settle).
        if (unresolved && std::fabs(value) > eps / 16.0)
            error = std::max(error, std::fabs(value));
        return Window{lo, hi, plo, phi, value, error};
    };
    std::vector<Window> heap{window(a, b, point(a), point(b))};
    double value = heap[0].value, error = heap[0].error;
    while (error > std::max(eps, 1e-13 * std::fabs(value)) && static_cast<int>(heap.size()) < max_windows) {
        std::pop_heap(heap.begin(), heap.end());
        Window w = heap.back();
        heap.pop_back();
        error -= w.error;
        const double m = (w.c + w.e) / 2;
        if (!(m > w.c && m < w.e)) {
            // No room to halve: the window stays as it is.
            w.error = 0.0;
            heap.push_back(w);
            std::push_heap(heap.begin(), heap.end());
            continue;
        }
        const GDGVector pm = point(m);
        const Window l = window(w.c, m, w.pc, pm), r = window(m, w.e, pm, w.pe);
        value += l.value + r.value - w.value;
        error += l.error + r.error;
        for (const Window& half : {l, r}) {
            heap.push_back(half);
            std::push_heap(heap.begin(), heap.end());
        }
    }
    // The running sums drift; the windows' own values do not.
    double sum = 0.0;
    for (const Window& w : heap)
        sum += w.value;
    return sum;
}

} // namespace

double gdg_nurbs_span_length_between(const GDGNurbs& c, int32_t span, double a, double b)
{
    return quadrature_length(c, span, a, b);
}

double GDGNurbs::length_between(double t1, double t2) const
{
    t1 = normalize_parameter(t1, true);
    t2 = normalize_parameter(t2, true);
    if (t1 > t2) {
        if (is_periodic())
            return length_between(0.0, t2) + length_between(t1, get_end_parameter());
        std::swap(t1, t2);
    }
    const int32_t S = get_span_count();
    int32_t i1 = -1, i2 = -1;
    for (int32_t j = 0; j < S; ++j) {
        double a = 0.0, b = 0.0;
        get_span_range(j, a, b);
        if (parameter_in_range(t1, a, b))
            i1 = j;
    }
    if (i1 < 0)
        return 0.0;
    for (int32_t j = i1; j < S && i2 < 0; ++j) {
        double a = 0.0, b = 0.0;
        get_span_range(j, a, b);
        if (parameter_in_range(t2, a, b))
            i2 = j;
    }
    if (i2 < 0)
        i2 = i1;
    double total = 0.0;
    if (i1 == i2) {
        total = quadrature_length(*this, i1, t1, t2);
    } else {
        double a = 0.0, b = 0.0;
        get_span_range(i1, a, b);
        total += quadrature_length(*this, i1, t1, b);
        for (int32_t j = i1 + 1; j < i2; ++j)
            total += span_length(j);
        get_span_range(i2, a, b);
        total += quadrature_length(*this, i2, a, t2);
    }
    return std::fabs(total);
}

double GDGNurbs::span_length(int32_t span) const
{
    const int32_t S = get_span_count();
    if (S <= 0)
        return 0.0;
    span = gdg_nurbs_wrap(span, S);
    double a = 0.0, b = 0.0;
    get_span_range(span, a, b);
    return quadrature_length(*this, span, a, b);
}

double GDGNurbs::length() const
{
    double total = 0.0;
    for (int32_t j = 0; j < get_span_count(); ++j)
        total += span_length(j);
    return total;
}

// ---- Flattening ----------------------------------------------------------------------

bool GDGNurbs::is_segment_flat(int16_t p, std::span<const GDGHomVector> bezier, double tol)
{
    const GDGVector A = bezier[0].cartesian();
    const GDGVector E = bezier[static_cast<std::size_t>(p)].cartesian();
    const GDGVector B1 = bezier[1].cartesian();
    // A closed loop is never flat.
    if (GDGVectorEqual(A, E) && !GDGVectorEqual(B1, A))
        return false;
    const double sx = E.x - A.x, sy = E.y - A.y;
    const double c = sx * sx + sy * sy;
    if (tol * tol > c)
        return true;
    for (int i = 1; i < p; ++i) {
        const GDGVector v = GDGVectorSub(bezier[static_cast<std::size_t>(i)].cartesian(), A);
        const double cross = sx * v.y - sy * v.x;
        if (cross * cross / c > tol * tol)
            return false;
    }
    return true;
}

namespace {

// Halving deeper than this cannot make a sample visible in any unit.
constexpr int max_flatten_depth = 48;

void flatten(int16_t p, double tol, std::span<const GDGHomVector> bezier, int32_t span, double t0, double t1,
             std::vector<GDGNurbsSample>& out, int depth)
{
    if (depth >= max_flatten_depth || GDGNurbs::is_segment_flat(p, bezier, tol)) {
        out.push_back(GDGNurbsSample{t0, span, bezier[0]});
        return;
    }
    std::vector<GDGHomVector> left(static_cast<std::size_t>(p + 1)), right(static_cast<std::size_t>(p + 1));
    GDGNurbs::subdivide(p, bezier, 0.5, left, right);
    const double m = (t0 + t1) / 2.0;
    flatten(p, tol, left, span, t0, m, out, depth + 1);
    flatten(p, tol, right, span, m, t1, out, depth + 1);
}

} // namespace

void GDGNurbs::flatten_segment(double tol, std::span<const GDGHomVector> bezier, int32_t span, double t0, double t1,
                               std::vector<GDGNurbsSample>& out) const
{
    flatten(degree, tol, bezier, span, t0, t1, out, 0);
}

void GDGNurbs::sample_span(std::vector<GDGNurbsSample>& out, int32_t span, double& tol, bool with_end) const
{
    const GDGNurbs& w = gdg_nurbs_bezier_of(*this);
    const int32_t n = w.get_point_count();
    if (n == 0 || w.degree < 1)
        return;
    int32_t first = 0, last = 0;
    if (gdg_nurbs_working_copy_is_uniform(w)) {
        first = w.first_point_of_span0() + span * w.degree;
        last = first + w.degree;
    } else {
        w.get_span_points(span, first, last);
    }
    // A copy: nothing below may touch the working copy's storage.
    std::vector<GDGHomVector> bezier;
    for (int32_t j = first; j <= last; ++j)
        bezier.push_back(w.points_[static_cast<std::size_t>(gdg_nurbs_wrap(j, n))]);
    double a = 0.0, b = 0.0;
    get_span_range(span, a, b);
    flatten(degree, tol, bezier, span, a, b, out, 0);
    if (with_end)
        out.push_back(GDGNurbsSample{b, span, bezier.back()});
}

void GDGNurbs::sample_span_points(GDGVectorList& list, int32_t span, double tol, bool with_end) const
{
    std::vector<GDGNurbsSample> samples;
    sample_span(samples, span, tol, with_end);
    for (const GDGNurbsSample& s : samples)
        GDGVectorListAppend(list, s.point.cartesian());
}

void GDGNurbs::sample_points(GDGVectorList& list, double tol) const
{
    const int32_t S = get_span_count();
    for (int32_t j = 0; j < S; ++j)
        sample_span_points(list, j, tol, j == S - 1);
}

void gdg_nurbs_sample_span_with_end(const GDGNurbs& curve, int32_t span, GDGVectorList& list, double tol)
{
    curve.sample_span_points(list, span, tol, true);
}

// ---- Point lists ------------------------------------------------------------------------

std::vector<GDGHomVector> GDGNurbs::get_knot_points() const
{
    const GDGNurbs& w = gdg_nurbs_bezier_of(*this);
    std::vector<GDGHomVector> out;
    const int32_t n = w.get_point_count();
    if (n == 0)
        return out;
    const int32_t first = w.first_point_of_span0();
    for (int32_t i = 0; i < w.get_knot_count(); ++i)
        out.push_back(w.points_[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{first} + int64_t{i} * w.degree, n))]);
    return out;
}

void GDGNurbs::get_knot_point_vectors(GDGVectorList& list) const
{
    for (const GDGHomVector& q : get_knot_points())
        GDGVectorListAppend(list, q.cartesian());
}

namespace {

void append_polygon(const GDGNurbs& c, int32_t first, GDGVectorList& list)
{
    const int32_t n = c.get_point_count();
    for (int32_t j = 0; j < n; ++j)
        GDGVectorListAppend(list, c.points()[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{first} + j, n))].cartesian());
    if (c.is_periodic() && n > 0)
        GDGVectorListAppend(list, c.points()[static_cast<std::size_t>(gdg_nurbs_wrap(first, n))].cartesian());
}

} // namespace

void GDGNurbs::get_control_point_vectors(GDGVectorList& list) const
{
    append_polygon(*this, first_point_of_span0(), list);
}

void gdg_nurbs_bezier_control_points(const GDGNurbs& curve, GDGVectorList& list)
{
    const GDGNurbs& w = gdg_nurbs_bezier_of(curve);
    int32_t first = 0, last = 0;
    w.get_span_points(0, first, last);
    append_polygon(w, first, list);
}

GDGCurve gdg_nurbs_polyline(const std::vector<GDGNurbsSample>& samples, std::vector<double>* ranges)
{
    GDGCurve curve = NULLGDGCurve;
    for (std::size_t r = 1; r < samples.size(); ++r) {
        const GDGVector a = samples[r - 1].point.cartesian(), b = samples[r].point.cartesian();
        GDGLine line = GDGLineSet(a, GDGVectorSub(b, a));
        const GDGObject o = GDGLineConstruct(&line, nullptr);
        const uint32_t before = curve.count;
        GDGCurveAppendObjectCopy(&curve, &o);
        if (ranges && curve.count > before) {
            ranges->push_back(samples[r - 1].parameter);
            ranges->push_back(samples[r].parameter);
        }
    }
    return curve;
}

GDGCurve GDGNurbs::to_curve(double tol) const
{
    std::vector<GDGNurbsSample> samples;
    const int32_t S = get_span_count();
    for (int32_t j = 0; j < S; ++j)
        sample_span(samples, j, tol, j == S - 1);
    return gdg_nurbs_polyline(samples, nullptr);
}

// ---- Inside test ------------------------------------------------------------------------

bool gdg_nurbs_point_inside(const GDGNurbs& curve, const GDGObject& object, double t)
{
    if (object.type != GDGLINE && object.type != GDGARC && object.type != GDGELLIPTIC)
        return false;
    const GDGVector p = gdg_nurbs_point_at(curve, t);
    // The first vector of every record: a line's start, an arc's or ellipse's centre.
    const GDGVector origin = object.type == GDGLINE ? object.line()->start
                             : object.type == GDGARC ? object.arc()->center
                                                     : object.elliptic()->center;
    const GDGVector v = GDGVectorSub(p, origin);
    if (object.type == GDGARC)
        return std::hypot(v.x, v.y) < object.arc()->radius + gdg_length_tolerance;
    GDGLine ray = GDGLineSet(origin, v);
    GDGObject line = GDGLineConstruct(&ray, nullptr);
    GDGIntersections list;
    const bool crosses = GDGObjectIntersectExtendedInSpace(&line, &object, &list);
    return !crosses;
}
