// Knot insertion (Boehm), knot removal with its two estimates, the Bezier
// form, and insertion at a parameter, which beyond the ends of an open curve
// extends it. All blends run on the homogeneous control points.

#include "nurbs/nurbs_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int32_t wrap(int64_t i, int64_t n) { return static_cast<int32_t>(((i % n) + n) % n); }

// Places a run of points that replaces a stretch of the control polygon: the
// stretch begins right after index `anchor` (at the anchor itself when
// `with_anchor`), `replaced` old points are dropped and `run` takes their
// place. The array is rotated so that every index outside the stretch keeps
// addressing the same point modulo the new count, as the span formulas of a
// periodic curve require.
void replace_run(std::vector<GDGHomVector>& points, int32_t anchor, bool with_anchor, int32_t replaced,
                 const std::vector<GDGHomVector>& run)
{
    const int32_t n = static_cast<int32_t>(points.size());
    const int32_t start = with_anchor ? anchor : anchor + 1;
    // The polygon unrolled from the start of the stretch.
    std::vector<GDGHomVector> unrolled(run);
    for (int32_t j = replaced; j < n; ++j)
        unrolled.push_back(points[static_cast<std::size_t>(wrap(int64_t{start} + j, n))]);
    const int32_t m = static_cast<int32_t>(unrolled.size());
    points.assign(static_cast<std::size_t>(m), GDGHomVector{});
    for (int32_t j = 0; j < m; ++j)
        points[static_cast<std::size_t>(wrap(int64_t{start} + j, m))] = unrolled[static_cast<std::size_t>(j)];
}

} // namespace

void GDGNurbs::insert_knot(int32_t k, double v)
{
    const int32_t p = degree;
    const int32_t n = get_point_count();
    if (p < 1 || n < 1 || k < 0 || k >= get_knot_count())
        return;
    int32_t first = 0, last = 0;
    get_span_points(k, first, last);
    std::vector<double> E(static_cast<std::size_t>(2 * p));
    for (int32_t j = 0; j < 2 * p; ++j)
        E[static_cast<std::size_t>(j)] = get_expanded_knot(k, 1 - p + j);
    if (v > 0.0) {
        knots_.insert(knots_.begin() + k + 1, GDGKnot{v, 0});
        ++k;
    } else {
        v = E[static_cast<std::size_t>(p - 1)];
    }
    const int32_t m = get_multiplicity(k);
    if (m >= p)
        return;
    const int32_t r = p - m;
    std::vector<GDGHomVector> Q(static_cast<std::size_t>(r));
    int32_t f = wrap(first, n);
    for (int32_t j = 0; j < r; ++j) {
        const int32_t g = f + 1 == n ? 0 : f + 1;
        const double den = E[static_cast<std::size_t>(p + j)] - E[static_cast<std::size_t>(j)];
        const double alpha = den != 0.0 ? (v - E[static_cast<std::size_t>(j)]) / den : 0.0;
        Q[static_cast<std::size_t>(j)] =
            gdg_hom_lerp(points_[static_cast<std::size_t>(f)], points_[static_cast<std::size_t>(g)], alpha);
        f = g;
    }
    // r new points take the place of the r - 1 after `first`.
    replace_run(points_, first, false, r - 1, Q);
    ++multiplicity(k);
    // A change from outside makes the cached Bezier form stale.
    gdg_nurbs_release_working_copy(this);
}

int16_t GDGNurbs::remove_knot(int32_t k, double tol, int32_t b, int32_t c)
{
    // Whatever it changes, the cached Bezier form of this curve is stale.
    gdg_nurbs_release_working_copy(this);
    if (!is_consistent())
        return GDG_REMOVE_REFUSED;
    const int32_t p = degree;
    const int32_t K = get_knot_count();
    int32_t n = get_point_count();
    if (p < 1 || n < 1 || k < 0 || k >= K)
        return GDG_REMOVE_REFUSED;
    const bool periodic = is_periodic();
    const auto drop_knot = [&](int32_t index) {
        // Deleting knot 0 moves the parameter origin to the next knot.
        if (index == 0 && get_knot_count() > 1) {
            const double v1 = knots_[1].value;
            const double T = get_end_parameter();
            for (int32_t i = 2; i < get_knot_count(); ++i)
                knots_[static_cast<std::size_t>(i)].value -= v1;
            knots_[1].value = periodic ? T : 0.0;
        }
        knots_.erase(knots_.begin() + index);
    };

    if (b > -p || (!periodic && (k == 0 || k == K - 1))) {
        int16_t result = GDG_REMOVE_EXACT;
        if (b > -p) {
            points_.erase(points_.begin() + wrap(b, n));
            result = GDG_REMOVE_APPROXIMATE;
        } else {
            if (K < 2)
                return GDG_REMOVE_REFUSED;
            // An end knot: the end span is cut off at its inner knot.
            const int32_t inner = k == K - 1 ? K - 2 : 1;
            for (int guard = 0; guard < p && get_multiplicity(inner) < p; ++guard)
                insert_knot(inner, -1.0);
            const int32_t cut = std::min<int32_t>(p, get_point_count());
            if (k == K - 1)
                points_.erase(points_.end() - cut, points_.end());
            else
                points_.erase(points_.begin(), points_.begin() + cut);
            multiplicity(k) = 1;
        }
        if (--multiplicity(k) <= 0) {
            const bool first_knot = k == 0;
            drop_knot(k);
            if (!periodic && !knots_.empty()) {
                knots_.front().multiplicity = static_cast<int16_t>(p + 1);
                knots_.back().multiplicity = static_cast<int16_t>(p + 1);
                if (first_knot)
                    knots_.front().value = 0.0;
            }
        }
        return result;
    }

    const int32_t m = get_multiplicity(k);
    const int32_t s = p - m + 2;
    --multiplicity(k);
    const bool gone = get_multiplicity(k) == 0;
    int32_t first = 0, last = 0;
    get_span_points(k, first, last);
    std::vector<double> E(static_cast<std::size_t>(2 * p + 1));
    for (int32_t j = 0; j <= 2 * p; ++j)
        E[static_cast<std::size_t>(j)] = get_expanded_knot(k, 1 - p + j);
    std::vector<GDGHomVector> L(static_cast<std::size_t>(s)), R(static_cast<std::size_t>(s));
    for (int32_t q = 0; q < s; ++q) {
        L[static_cast<std::size_t>(q)] = points_[static_cast<std::size_t>(wrap(int64_t{first} + q, n))];
        R[static_cast<std::size_t>(q)] = points_[static_cast<std::size_t>(wrap(int64_t{first} + q + 1, n))];
    }
    const auto e = [&](int32_t j) { return E[static_cast<std::size_t>(std::clamp(j, 0, 2 * p))]; };
    const int32_t i0 = gone ? p + 1 : p;
    const int32_t j0 = gone ? p : p - 1;
    for (int32_t q = 0; q <= s - 2; ++q) {
        const double d = e(j0) - e(q);
        const double alpha = d == 0.0 ? 1.0 : (e(i0 + q) - e(q)) / d;
        auto& lq = L[static_cast<std::size_t>(q)];
        auto& lq1 = L[static_cast<std::size_t>(q + 1)];
        lq1 = lq + (lq1 - lq) * alpha;
    }
    int32_t v = s - 1, w = i0 + s - 1;
    for (int32_t q = s - 1; q >= 1; --q) {
        const double A = e(w - 1);
        const double d = A - e(s - 1);
        const double alpha = d == 0.0 ? 1.0 : (A - e(v - 1)) / d;
        auto& rq = R[static_cast<std::size_t>(q)];
        auto& rq1 = R[static_cast<std::size_t>(q - 1)];
        rq1 = rq + (rq1 - rq) * alpha;
        --v;
        --w;
    }

    int16_t result = GDG_REMOVE_APPROXIMATE;
    if (c < 0) {
        const double dist = gdg_hom_distance(L[0], R[0]);
        if (dist <= 1e-6) {
            result = GDG_REMOVE_EXACT;
        } else if (tol >= 0.0 && dist > tol) {
            ++multiplicity(k);
            return GDG_REMOVE_REFUSED;
        } else {
            for (int32_t q = 1; q <= s - 2; ++q)
                L[static_cast<std::size_t>(q)] = (L[static_cast<std::size_t>(q)] + R[static_cast<std::size_t>(q)]) * 0.5;
            L[static_cast<std::size_t>(s - 1)] = R[static_cast<std::size_t>(s - 1)];
        }
    } else if (c < k) {
        L = R;
    }
    // s new points take the place of the s + 1 from `first` on.
    replace_run(points_, first, true, std::min(s + 1, n), L);
    n = get_point_count();
    if (gone)
        drop_knot(k);
    return result;
}

namespace {

// The blossom (polar form) of the span whose p + 1 control points are D and
// whose knots around it are U[0 .. 2p-1] (the span is [U[p-1], U[p]]), with
// p - j arguments a and j arguments b: Bezier point j of the span.
GDGHomVector blossom(int p, const GDGHomVector* D, const double* U, double a, double b, int j, GDGHomVector* work)
{
    for (int i = 0; i <= p; ++i)
        work[i] = D[i];
    for (int r = 1; r <= p; ++r) {
        const double t = r <= p - j ? a : b;
        for (int i = p; i >= r; --i) {
            const double den = U[i + p - r] - U[i - 1];
            const double alpha = den != 0.0 ? (t - U[i - 1]) / den : 0.0;
            work[i] = gdg_hom_lerp(work[i - 1], work[i], alpha);
        }
    }
    return work[p];
}

} // namespace

bool GDGNurbs::decompose_to_bezier()
{
    // Raising every knot to the degree gives one polygon whatever the order
    // of the insertions; computed span by span it costs O(S p^3) instead of
    // an array shift per insertion. Only for curves laid out as expected.
    const int32_t p = degree;
    if (p < 2 || !is_consistent())
        return false;
    const bool periodic = is_periodic();
    const int32_t K = get_knot_count();
    for (int32_t i = 0; i < K; ++i) {
        const int32_t m = get_multiplicity(i);
        const bool end = !periodic && (i == 0 || i == K - 1);
        if (end ? m != p + 1 : (m < 1 || m > p))
            return false;
    }
    const int32_t S = get_span_count();
    const int32_t n = get_point_count();
    const int32_t count = periodic ? S * p : S * p + 1;
    std::vector<GDGHomVector> out(static_cast<std::size_t>(count));
    std::vector<GDGHomVector> D(static_cast<std::size_t>(p + 1)), work(static_cast<std::size_t>(p + 1));
    std::vector<double> U(static_cast<std::size_t>(2 * p));
    int32_t first = periodic ? 1 - p + get_multiplicity(0) : 0;
    for (int32_t i = 0; i < S; ++i) {
        if (i > 0)
            first += get_multiplicity(i);
        for (int32_t j = 0; j <= p; ++j)
            D[static_cast<std::size_t>(j)] = points_[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{first} + j, n))];
        for (int32_t j = 0; j < 2 * p; ++j)
            U[static_cast<std::size_t>(j)] = get_expanded_knot(i, 1 - p + j);
        const double a = U[static_cast<std::size_t>(p - 1)], b = U[static_cast<std::size_t>(p)];
        for (int32_t j = 0; j <= p; ++j) {
            const int64_t at = periodic ? gdg_nurbs_wrap(int64_t{1} + int64_t{i} * p + j, count) : int64_t{i} * p + j;
            out[static_cast<std::size_t>(at)] = blossom(p, D.data(), U.data(), a, b, j, work.data());
        }
    }
    points_ = std::move(out);
    for (int32_t i = 0; i < K; ++i) {
        const bool end = !periodic && (i == 0 || i == K - 1);
        multiplicity(i) = static_cast<int16_t>(end ? p + 1 : p);
    }
    gdg_nurbs_release_working_copy(this);
    return true;
}

void GDGNurbs::to_bezier_form()
{
    if (decompose_to_bezier())
        return;
    for (int16_t m = 1; m < degree; ++m) {
        for (int32_t i = 0; i < get_knot_count(); ++i) {
            if (get_multiplicity(i) == m)
                insert_knot(i, -1.0);
        }
    }
}

bool gdg_nurbs_raise_multiplicity(GDGNurbs& curve, int32_t k)
{
    if (curve.get_multiplicity(k) >= curve.degree)
        return true;
    curve.insert_knot(k, -1.0);
    gdg_nurbs_release_working_copy(&curve);
    return false;
}

int16_t GDGNurbs::insert_knot_at_parameter(double& t)
{
    if (!is_consistent())
        return GDG_INSERT_NOTHING;
    const int32_t p = degree;
    int32_t span = 0;
    double start = 0.0, end = 0.0;
    const int code = locate_span(t, span, start, end);
    int16_t flags = GDG_INSERT_NOTHING;
    switch (code) {
    case GDG_LOCATE_INSIDE:
        insert_knot(span, t);
        flags = GDG_INSERT_NEW;
        break;
    case GDG_LOCATE_AT_KNOT:
        if (get_multiplicity(span) < p) {
            insert_knot(span, -1.0);
            flags = GDG_INSERT_RAISED;
        }
        break;
    case GDG_LOCATE_BEYOND_END: {
        const GDGVector q = gdg_nurbs_point_at(*this, t);
        for (int32_t j = 0; j < p - 1; ++j)
            points_.push_back(GDGHomVector{});
        points_.push_back(GDGHomVector::of_point(q));
        knots_.push_back(GDGKnot{t, static_cast<int16_t>(p + 1)});
        const int32_t old_end = get_knot_count() - 2;
        multiplicity(old_end) = static_cast<int16_t>(p);
        // The left estimates continue the last polynomial piece.
        for (int guard = 0; guard < p && get_multiplicity(old_end) > 1; ++guard)
            remove_knot(old_end, -1.0, -100, old_end + 1);
        flags = GDG_INSERT_NEW | GDG_INSERT_EXTENDED;
        break;
    }
    case GDG_LOCATE_BEFORE_START: {
        const GDGVector q = gdg_nurbs_point_at(*this, t);
        points_.insert(points_.begin(), static_cast<std::size_t>(p > 1 ? p - 1 : 0), GDGHomVector{});
        points_.insert(points_.begin(), GDGHomVector::of_point(q));
        knots_.insert(knots_.begin(), GDGKnot{0.0, static_cast<int16_t>(p + 1)});
        multiplicity(1) = static_cast<int16_t>(p);
        const double shift = std::fabs(t);
        for (int32_t i = 1; i < get_knot_count(); ++i)
            knots_[static_cast<std::size_t>(i)].value += shift;
        // The right estimates continue the first polynomial piece.
        for (int guard = 0; guard < p && get_multiplicity(1) > 1; ++guard)
            remove_knot(1, -1.0, -100, 0);
        t = 0.0;
        flags = GDG_INSERT_NEW | GDG_INSERT_EXTENDED;
        break;
    }
    default:
        break;
    }
    if (flags != GDG_INSERT_NOTHING)
        gdg_nurbs_release_working_copy(this);
    return flags;
}
