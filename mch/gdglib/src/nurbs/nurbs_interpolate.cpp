// Interpolation through data points: chord-length knots, the open solution
// with its end conditions and the periodic (closed) solution, each a
// tridiagonal system solved on the homogeneous control points.

#include "nurbs/nurbs_internal.h"

#include <cmath>
#include <vector>

namespace {

struct Row {
    double a = 0.0; // previous variable
    double b = 0.0; // own variable
    double c = 0.0; // next variable
};

double chord_step(const GDGHomVector& a, const GDGHomVector& b)
{
    // Points of weight 1 (all that interpolation is given) are their own
    // Cartesian points: the same distance without the six divisions.
    double d = 0.0;
    if (a.w == 1.0 && b.w == 1.0) {
        const GDGVector v = GDGVectorSub(GDGVector(a.x, a.y, a.z), GDGVector(b.x, b.y, b.z));
        d = std::sqrt(GDGVectorDot(v, v));
    } else {
        d = gdg_hom_distance(a, b);
    }
    // Coincident neighbours would make a span of length 0.
    return gdg_is_equal(d, 0.0) ? 1.0 : d;
}

GDGHomVector cartesian_sum(const GDGHomVector& p, const GDGHomVector& v)
{
    const GDGVector s = GDGVectorAdd(p.cartesian(), v.cartesian());
    return {s.x, s.y, s.z, 1.0};
}

// The open layout for N data points: N + p - 1 control points.
int32_t open_point_count(int32_t N, int32_t p) { return N + p - 1; }

} // namespace

GDGNurbs GDGNurbs::GDGNurbs_interpolating(int16_t degree, std::span<const GDGVector> pts, int16_t start_cond,
                                          int16_t end_cond, const GDGVector* start_tangent,
                                          const GDGVector* end_tangent)
{
    std::vector<GDGHomVector> data;
    data.reserve(pts.size());
    for (const GDGVector& p : pts)
        data.push_back(GDGHomVector::of_point(p));
    GDGNurbs c;
    c.make_interpolating(degree, data, start_cond, end_cond, start_tangent, end_tangent);
    return c;
}

void GDGNurbs::make_interpolating(int16_t new_degree, std::vector<GDGHomVector>& data, int16_t new_start,
                                  int16_t new_end, const GDGVector* start_tangent, const GDGVector* end_tangent)
{
    gdg_nurbs_release_working_copy(this);
    // Emptied, not freed: the interpolation below reads the points of a new
    // curve as zero (no kept second control point), and so must this one.
    // The knots it writes anew, every one.
    points_.clear();
    source = nullptr;
    degree = new_degree;
    start_cond = new_start;
    end_cond = new_end;
    chordal = true;
    interpolating = true;
    GDGHomVector sv, ev;
    if (start_tangent) {
        sv = GDGHomVector::of_point(*start_tangent);
        start_cond = GDG_END_EXPLICIT;
        if (end_cond == GDG_END_PERIODIC)
            end_cond = GDG_END_BESSEL;
    }
    if (end_tangent) {
        ev = GDGHomVector::of_point(*end_tangent);
        end_cond = GDG_END_EXPLICIT;
        if (start_cond == GDG_END_PERIODIC)
            start_cond = GDG_END_BESSEL;
    }
    interpolate(data, start_tangent ? &sv : nullptr, end_tangent ? &ev : nullptr, 1);
    // Refused before the knots were written: no curve, as a new one.
    if (points_.empty())
        knots_.clear();
}

GDGNurbs GDGNurbs::GDGNurbs_interpolating(int16_t degree, const GDGVectorList& pts, int16_t start_cond,
                                          int16_t end_cond, const GDGVector* start_tangent,
                                          const GDGVector* end_tangent)
{
    return GDGNurbs_interpolating(degree, std::span<const GDGVector>(pts.items, static_cast<std::size_t>(pts.count)),
                                  start_cond, end_cond, start_tangent, end_tangent);
}

void GDGNurbs::set_open_chord_knots(const std::vector<GDGHomVector>& data)
{
    const int32_t N = static_cast<int32_t>(data.size());
    const int32_t p = degree;
    knots_.resize(static_cast<std::size_t>(N), GDGKnot{0.0, 1});
    points_.resize(static_cast<std::size_t>(open_point_count(N, p)), GDGHomVector{});
    double sum = 0.0;
    for (int32_t k = 0; k < N; ++k) {
        if (k > 0)
            sum += chord_step(data[static_cast<std::size_t>(k - 1)], data[static_cast<std::size_t>(k)]);
        knots_[static_cast<std::size_t>(k)] = GDGKnot{sum, 1};
    }
    knots_.front().multiplicity = static_cast<int16_t>(p + 1);
    knots_.back().multiplicity = static_cast<int16_t>(p + 1);
}

void GDGNurbs::set_periodic_chord_knots(const std::vector<GDGHomVector>& data)
{
    const int32_t N = static_cast<int32_t>(data.size());
    knots_.resize(static_cast<std::size_t>(N), GDGKnot{0.0, 1});
    points_.resize(static_cast<std::size_t>(N), GDGHomVector{});
    double sum = 0.0;
    for (int32_t k = 1; k < N; ++k) {
        sum += chord_step(data[static_cast<std::size_t>(k - 1)], data[static_cast<std::size_t>(k)]);
        knots_[static_cast<std::size_t>(k)] = GDGKnot{sum, 1};
    }
    knots_[0] = GDGKnot{sum + gdg_hom_distance(data.front(), data.back()), 1};
}

void GDGNurbs::interpolate(std::vector<GDGHomVector>& data, const GDGHomVector* start_vector,
                           const GDGHomVector* end_vector, int knot_mode)
{
    gdg_nurbs_release_working_copy(this);
    const int32_t p = degree;
    if (p < 1 || p > 3 || data.size() < 2)
        return;
    const bool periodic_request = is_periodic();
    // A closed list given with its first point repeated at the end: the
    // closing span would have length 0.
    if (periodic_request && knot_mode > 0 && data.size() >= 2 &&
        GDGVectorEqual(data.front().cartesian(), data.back().cartesian()))
        data.pop_back();
    const int32_t N = static_cast<int32_t>(data.size());

    if (periodic_request && N >= 3) {
        start_cond = end_cond = GDG_END_PERIODIC;
        const bool fresh = knot_mode > 0 || get_knot_count() != N || get_point_count() != N;
        if (fresh)
            set_periodic_chord_knots(data);
        // A new curve that the points do not determine is refused: its
        // control points would all be zero and every point of it NaN.
        if (!solve_periodic_interpolation(data) && fresh) {
            knots_.clear();
            points_.clear();
        }
        return;
    }
    // Too few points for a closed curve: it becomes open.
    if (start_cond == GDG_END_PERIODIC)
        start_cond = GDG_END_LINEAR;
    if (end_cond == GDG_END_PERIODIC)
        end_cond = GDG_END_LINEAR;
    if (N < 2)
        return;
    if (knot_mode != 0 || get_knot_count() != N || get_point_count() != open_point_count(N, p))
        set_open_chord_knots(data);
    if (start_cond != GDG_END_EXPLICIT)
        start_vector = nullptr;
    if (end_cond != GDG_END_EXPLICIT)
        end_vector = nullptr;

    const auto D = [&](int32_t i) -> const GDGHomVector& { return data[static_cast<std::size_t>(i)]; };
    const auto delta = [&](int32_t i) { return get_knot_interval(i); };
    const int32_t K = get_knot_count();

    GDGHomVector S;
    const bool three = N >= 3;
    // Without a tangent, condition 1 keeps the existing second control point;
    // a new curve has none (all zeros, weight 0) and takes the straight end.
    const auto kept = [&](std::size_t i) { return points_[i].w != 0.0; };
    if (start_cond == GDG_END_EXPLICIT && (start_vector || kept(1))) {
        if (start_vector) {
            S = cartesian_sum(D(0), *start_vector) * start_vector->w;
        } else {
            S = points_[1];
        }
    } else if (start_cond == GDG_END_BESSEL && three) {
        const double alpha = delta(1) / (delta(0) + delta(1));
        const double beta = 1.0 - alpha;
        const GDGHomVector M = (D(1) - D(0) * (alpha * alpha) - D(2) * (beta * beta)) / (2.0 * alpha * beta);
        S = (D(0) + (D(0) * alpha + M * beta) * 2.0) / 3.0;
    } else if (start_cond == GDG_END_QUADRATIC && three) {
        S = D(0);
    } else if (start_cond == GDG_END_NATURAL && three) {
        S = D(0) * (delta(0) + delta(1));
    } else {
        S = (D(0) + D(1)) / 2.0;
    }

    GDGHomVector E;
    const std::size_t before_last = static_cast<std::size_t>(get_point_count() - 2);
    if (end_cond == GDG_END_EXPLICIT && (end_vector || kept(before_last))) {
        if (end_vector) {
            E = cartesian_sum(D(N - 1), *end_vector) * end_vector->w;
        } else {
            E = points_[before_last];
        }
    } else if (end_cond == GDG_END_BESSEL && three) {
        const double alpha = delta(K - 2) / (delta(K - 2) + delta(K - 3));
        const double beta = 1.0 - alpha;
        const GDGHomVector M =
            (D(N - 2) - D(N - 3) * (alpha * alpha) - D(N - 1) * (beta * beta)) / (2.0 * alpha * beta);
        E = (D(N - 1) + (D(N - 1) * beta + M * alpha) * 2.0) / 3.0;
    } else if (end_cond == GDG_END_QUADRATIC && three) {
        E = D(N - 1);
    } else if (end_cond == GDG_END_NATURAL && three) {
        E = D(N - 1) * (delta(K - 2) + delta(K - 3));
    } else {
        E = (D(N - 1) + D(N - 2)) / 2.0;
    }
    solve_open_interpolation(data, S, E);
}

void GDGNurbs::solve_open_interpolation(const std::vector<GDGHomVector>& data, const GDGHomVector& start_value,
                                        const GDGHomVector& end_value)
{
    const int32_t N = static_cast<int32_t>(data.size());
    const int32_t p = degree;
    if (N < 2 || get_point_count() != open_point_count(N, p))
        return;
    const auto D = [&](int32_t i) -> const GDGHomVector& { return data[static_cast<std::size_t>(i)]; };
    // get_knot_interval of an open curve read in place: the loop below
    // asks for four intervals a row.
    const bool open = !is_periodic();
    const int32_t spans = get_knot_count() - 1;
    const GDGKnot* knot = knots_.data();
    const auto delta = [&](int32_t i) {
        if (!open)
            return get_knot_interval(i);
        if (i < 0 || i >= spans)
            return 0.0;
        return knot[i + 1].value - (i == 0 ? 0.0 : knot[i].value);
    };
    auto P = [&](int32_t i) -> GDGHomVector& { return points_[static_cast<std::size_t>(i)]; };
    const int32_t last = get_point_count() - 1;

    if (p == 1) {
        // The polygon through the points is its own interpolant.
        for (int32_t i = 0; i < N; ++i)
            P(i) = D(i);
        return;
    }

    int32_t m = N - 1;
    std::vector<Row> rows(static_cast<std::size_t>(m + 1));
    auto row = [&](int32_t r) -> Row& { return rows[static_cast<std::size_t>(r)]; };
    row(0) = start_cond == GDG_END_NATURAL ? Row{0.0, delta(1) + 2.0 * delta(0), -delta(0)} : Row{0.0, 1.0, 0.0};
    row(m) = end_cond == GDG_END_NATURAL ? Row{-delta(m - 1), delta(m - 2) + 2.0 * delta(m - 1), 0.0}
                                         : Row{0.0, 1.0, 0.0};
    P(0) = D(0);
    P(last) = D(N - 1);
    P(1) = start_value;
    if (p == 2) {
        for (int32_t r = 1; r <= m - 1; ++r) {
            P(r + 1) = D(r) * (delta(r - 1) + delta(r));
            row(r) = Row{delta(r), delta(r - 1), 0.0};
        }
        // A quadratic interpolant is fixed by its start condition alone.
        m -= 1;
    } else {
        P(last - 1) = end_value;
        for (int32_t r = 1; r <= m - 1; ++r) {
            P(r + 1) = D(r) * (delta(r - 1) + delta(r));
            const double s1 = delta(r - 2) + delta(r - 1) + delta(r);
            const double s2 = delta(r - 1) + delta(r) + delta(r + 1);
            const double dr = delta(r), dr1 = delta(r - 1);
            row(r) = Row{dr * dr / s1, (delta(r - 2) + dr1) * dr / s1 + dr1 * (dr + delta(r + 1)) / s2,
                         dr1 * dr1 / s2};
        }
    }
    for (int32_t r = 1; r <= m; ++r) {
        const double f = -row(r).a / row(r - 1).b;
        P(r + 1) += P(r) * f;
        row(r).b += f * row(r - 1).c;
    }
    for (int32_t r = m - 1; r >= 0; --r)
        P(r + 1) -= P(r + 2) * (row(r).c / row(r + 1).b);
    for (int32_t r = 0; r <= m; ++r)
        P(r + 1) /= row(r).b;
}

bool GDGNurbs::solve_periodic_interpolation(const std::vector<GDGHomVector>& data)
{
    const int32_t N = static_cast<int32_t>(data.size());
    const int32_t p = degree;
    if (N < 3 || get_point_count() != N)
        return false;
    const int32_t s = N - 1;
    const auto D = [&](int32_t i) -> const GDGHomVector& { return data[static_cast<std::size_t>(gdg_nurbs_wrap(i, N))]; };
    const auto delta = [&](int32_t i) { return get_knot_interval(i); };
    std::vector<GDGHomVector> X(static_cast<std::size_t>(N));
    auto P = [&](int32_t i) -> GDGHomVector& { return X[static_cast<std::size_t>(i)]; };
    std::vector<Row> rows(static_cast<std::size_t>(N));
    auto row = [&](int32_t r) -> Row& { return rows[static_cast<std::size_t>(r)]; };

    if (p == 1) {
        // Span i starts at control point i + 1.
        for (int32_t i = 0; i < N; ++i)
            points_[static_cast<std::size_t>(gdg_nurbs_wrap(i + 1, N))] = D(i);
        return true;
    }

    if (p == 2) {
        // Row r: D[r+1] from the two control points that carry it.
        for (int32_t r = 0; r <= s; ++r) {
            row(r) = Row{0.0, delta(r + 1), delta(r)};
            P(r) = D(r + 1) * (delta(r) + delta(r + 1));
        }
        for (int32_t r = s - 1; r >= 0; --r) {
            const double f = -row(r).c / row(r + 1).b;
            P(r) += P(r + 1) * f;
            row(r).c = f * row(r + 1).c;
        }
        row(0).b += row(0).c;
        if (N % 2 == 1) {
            P(0) /= row(0).b;
        } else {
            // The even system is singular: solvable only when consistent,
            // and then the old control point 0 is kept.
            if (!P(0).is_zero())
                return false;
            P(0) = points_[0];
        }
        for (int32_t r = 1; r <= s; ++r)
            P(r) = (P(r) - P(0) * row(r).c) / row(r).b;
        // Row r solved the two points that carry D[r + 1]; in the span
        // layout of a periodic quadratic they are control points r + 1 and r + 2.
        for (int32_t r = 0; r <= s; ++r)
            points_[static_cast<std::size_t>(gdg_nurbs_wrap(r + 1, N))] = X[static_cast<std::size_t>(r)];
        return true;
    } else {
        for (int32_t r = 0; r <= s; ++r) {
            P(r) = D(r) * (delta(r - 1) + delta(r));
            const double s1 = delta(r - 2) + delta(r - 1) + delta(r);
            const double s2 = delta(r - 1) + delta(r) + delta(r + 1);
            const double dr = delta(r), dr1 = delta(r - 1);
            row(r) = Row{dr * dr / s1, (delta(r - 2) + dr1) * dr / s1 + dr1 * (dr + delta(r + 1)) / s2,
                         dr1 * dr1 / s2};
        }
        // Cyclic elimination with a fill-in column on P[s] (in a) and a fill-in row on P[0] (in c).
        for (int32_t r = 1; r <= s; ++r) {
            const double f = -row(r).a / row(r - 1).b;
            P(r) += P(r - 1) * f;
            row(r).b += f * row(r - 1).c;
            row(r).a = f * row(r - 1).a;
        }
        row(s).b += row(s).a;
        row(s).a = row(s).b;
        row(s - 1).c += row(s - 1).a;
        row(s - 1).a = row(s - 1).c;
        for (int32_t r = s - 1; r >= 0; --r) {
            const double f = -row(r).c / row(r + 1).b;
            P(r) += P(r + 1) * f;
            row(r).a += f * row(r + 1).a;
            row(r).c = f * row(r + 1).c;
        }
        row(0).b += row(0).c;
        row(0).c = row(0).b;
        P(s) = (P(s) * row(0).c - P(0) * row(s).c) / (row(s).a * row(0).c - row(0).a * row(s).c);
        for (int32_t r = 0; r <= s - 1; ++r)
            P(r) -= P(s) * row(r).a;
        P(0) /= row(0).c;
        for (int32_t r = 1; r <= s - 1; ++r)
            P(r) = (P(r) - P(0) * row(r).c) / row(r).b;
    }
    points_ = X;
    return true;
}
