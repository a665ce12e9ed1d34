// The piece of a NURBS between two parameters: both parameters raised to
// full multiplicity on a copy, then the knots and control points between them
// taken as a new open curve whose parameter starts at 0.

#include "nurbs/nurbs_internal.h"

#include <cmath>
#include <vector>

namespace {

constexpr double tol = GDG_NURBS_PARAMETER_TOLERANCE;

bool same(double a, double b) { return std::fabs(a - b) < tol; }

// Raises the knot at t to multiplicity p (inserting it first when needed).
void raise_to_full(GDGNurbs& w, double t)
{
    for (int guard = 0; guard <= w.degree + 1; ++guard)
        if (w.add_point_at_parameter(t) == GDG_INSERT_NOTHING)
            return;
}

// The first control point of span j by the multiplicities of W.
int64_t first_point(const GDGNurbs& w, int32_t j)
{
    int64_t sum = 0;
    if (w.is_periodic()) {
        for (int32_t k = 0; k <= j; ++k)
            sum += w.get_multiplicity(k);
        return 1 - w.degree + sum;
    }
    for (int32_t k = 1; k <= j; ++k)
        sum += w.get_multiplicity(k);
    return sum;
}

} // namespace

GDGNurbs GDGNurbs::GDGNurbs_segment(const GDGNurbs& source, double t1, double t2)
{
    GDGNurbs w(source);
    w.chordal = false;
    w.interpolating = false;
    const bool periodic = w.is_periodic();
    t1 = w.normalize_parameter(t1, true);
    t2 = w.normalize_parameter(t2, true);
    const double T = w.get_end_parameter();
    // On a closed curve 0 is its end: the stored value of knot 0 is the period.
    if (periodic) {
        if (gdg_is_equal_prec(t1, 0.0, 6))
            t1 = T;
        if (gdg_is_equal_prec(t2, 0.0, 6))
            t2 = T;
    }
    if (same(t1, t2) || !w.is_consistent())
        return GDGNurbs(source);
    if (!periodic && t1 > t2 && !same(t1, T))
        std::swap(t1, t2);

    raise_to_full(w, t2);
    raise_to_full(w, t1);

    const int32_t K = w.get_knot_count();
    int32_t s = K - 1;
    for (int32_t i = 0; i < K; ++i) {
        if (same(w.knots_[static_cast<std::size_t>(i)].value, t1)) {
            s = i;
            break;
        }
    }
    int32_t e = 0;
    for (int32_t i = K - 1; i >= 0; --i) {
        if (same(w.knots_[static_cast<std::size_t>(i)].value, t2)) {
            e = i;
            break;
        }
    }
    if (e < s) {
        if (periodic)
            e += K;
        else
            std::swap(s, e);
    }
    const double v = (periodic && s == 0) ? 0.0 : w.knots_[static_cast<std::size_t>(s)].value;
    const double period = w.knots_[0].value;
    const int16_t full = static_cast<int16_t>(w.degree + 1);

    GDGNurbs piece;
    piece.degree = w.degree;
    piece.start_cond = piece.end_cond = GDG_END_EXPLICIT;
    for (int32_t i = s; i <= e; ++i) {
        GDGKnot k = w.knots_[static_cast<std::size_t>(i % K)];
        if ((i == s || i == e) && k.multiplicity != full)
            ++k.multiplicity;
        if (i > K)
            k.value += period;
        k.value -= v;
        piece.knots_.push_back(k);
    }
    // An open curve's knot 0 reads 0 whatever it stores: store 0.
    piece.knots_.front().value = 0.0;

    const int32_t N = w.get_point_count();
    const int64_t a = first_point(w, s);
    int64_t b = first_point(w, e % K);
    if (e >= K)
        b += N;
    if (!(!periodic && e == K - 1))
        b += 1;
    for (int64_t j = a; j < b; ++j)
        piece.points_.push_back(w.points_[static_cast<std::size_t>(gdg_nurbs_wrap(j, N))]);
    return piece;
}

// ---- Every span at once ----------------------------------------------------------------------

GDGNurbsBezierSpans::GDGNurbsBezierSpans(const GDGNurbs& curve) : curve_(curve)
{
    const int32_t S = curve.get_span_count();
    const int32_t p = curve.degree;
    if (S <= 0)
        return;
    // One decomposition gives every span's Bezier points; a curve laid out
    // otherwise (closed, knot 0 stored other than 0, a knot above the
    // degree) is cut span by span.
    const auto laid_out = [S, p](const GDGNurbs& c) {
        const int32_t K = c.get_knot_count();
        bool ok = c.is_consistent() && K == S + 1 && c.get_point_count() == S * p + 1;
        for (int32_t i = 0; i < K && ok; ++i)
            ok = c.get_multiplicity(i) == (i == 0 || i == K - 1 ? p + 1 : p);
        return ok;
    };
    if (!(curve.is_open() && p >= 1 && curve.is_consistent() && curve.knots().front().value == 0.0))
        return;
    // A curve already in Bezier form gives its own points. Else the working
    // copy is the decomposition, kept between calls while the curve stays as
    // it is; its points are copied: a cut below may build other working
    // copies and push this one out.
    if (laid_out(curve)) {
        points_ = curve.points().data();
        return;
    }
    const GDGNurbs& bezier = gdg_nurbs_bezier_of(curve);
    if (laid_out(bezier)) {
        copied_ = bezier.points();
        points_ = copied_.data();
    }
}

void GDGNurbsBezierSpans::span(int32_t i, GDGNurbs& piece)
{
    const double t0 = curve_.get_knot(i), t1 = curve_.get_knot(i + 1);
    // A span shorter than the tolerance is no span to the cut: it gives the whole curve.
    if (!points_ || same(t0, t1)) {
        piece = GDGNurbs::GDGNurbs_segment(curve_, t0, t1);
        cut_ = true;
        return;
    }
    if (cut_) {
        piece = GDGNurbs{};
        cut_ = false;
    }
    const int32_t p = curve_.degree;
    const auto full = static_cast<int16_t>(p + 1);
    piece.degree = curve_.degree;
    piece.start_cond = piece.end_cond = GDG_END_EXPLICIT;
    const GDGHomVector* first = points_ + static_cast<std::ptrdiff_t>(i) * p;
    piece.change_storage([&](std::vector<GDGHomVector>& points, std::vector<GDGKnot>& knots) {
        points.assign(first, first + p + 1);
        knots = {GDGKnot{0.0, full}, GDGKnot{t1 - t0, full}};
    });
}

std::vector<GDGNurbs> gdg_nurbs_bezier_spans(const GDGNurbs& curve)
{
    const int32_t S = curve.get_span_count();
    std::vector<GDGNurbs> spans;
    if (S <= 0)
        return spans;
    spans.reserve(static_cast<std::size_t>(S));
    GDGNurbsBezierSpans cutter(curve);
    for (int32_t i = 0; i < S; ++i) {
        GDGNurbs piece;
        cutter.span(i, piece);
        spans.push_back(std::move(piece));
    }
    return spans;
}

// ---- Cutting a curve to a range ---------------------------------------------------------------

void gdg_nurbs_trim(GDGNurbs& curve, double t1, double t2)
{
    if (!curve.is_consistent())
        return;
    if (std::fabs(t2 - t1) < tol) {
        // Nothing is left but a point: a curve of no length there.
        const GDGVector p = gdg_nurbs_point_at(curve, t1);
        GDGNurbs point;
        point.degree = 1;
        point.change_storage([&](std::vector<GDGHomVector>& points, std::vector<GDGKnot>& knots) {
            points = {GDGHomVector::of_point(p), GDGHomVector::of_point(p)};
            knots = {GDGKnot{0.0, 2}, GDGKnot{0.0, 2}};
        });
        curve = point;
        return;
    }
    GDGNurbs piece = GDGNurbs::GDGNurbs_segment(curve, t1, t2);
    curve = piece;
}

void gdg_nurbs_set_start(GDGNurbs& curve, double t) { gdg_nurbs_trim(curve, t, curve.get_end_parameter()); }

void gdg_nurbs_set_length(GDGNurbs& curve, double t) { gdg_nurbs_trim(curve, 0.0, t); }

void GDGNurbs::cut_start(double d) { gdg_nurbs_set_start(*this, d); }
void GDGNurbs::cut_end(double L) { gdg_nurbs_set_length(*this, L); }
void GDGNurbs::restrict(double a, double b) { gdg_nurbs_trim(*this, a, b); }
