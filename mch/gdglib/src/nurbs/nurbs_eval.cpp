// Evaluation on the Bezier-form working copy: points and derivatives by the
// de Casteljau construction in homogeneous space and the quotient rule,
// curvature, knot points and their tangent handles, the control-polygon box
// and the subdivision of one segment.

#include "nurbs/nurbs_internal.h"

#include <array>
#include <new>
#include <cmath>
#include <vector>

namespace {

// binom(n, k) for n, k = 0 .. 9 (0 where k > n).
constexpr std::array<std::array<int, 10>, 10> binomial_table = {{
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 2, 1, 0, 0, 0, 0, 0, 0, 0},
    {1, 3, 3, 1, 0, 0, 0, 0, 0, 0},
    {1, 4, 6, 4, 1, 0, 0, 0, 0, 0},
    {1, 5, 10, 10, 5, 1, 0, 0, 0, 0},
    {1, 6, 15, 20, 15, 6, 1, 0, 0, 0},
    {1, 7, 21, 35, 35, 21, 7, 1, 0, 0},
    {1, 8, 28, 56, 70, 56, 28, 8, 1, 0},
    {1, 9, 36, 84, 126, 126, 84, 36, 9, 1},
}};

// The de Casteljau triangle of degree p, kept level by level in one small
// buffer: level r (r + 1 points) begins at offset(r).
// Scratch rows of control points, left unfilled: every entry is written
// before it is read, and zero-filling them cost a third of a point
// evaluation. The byte buffer begins the points' lifetimes implicitly.
template <std::size_t N>
class Scratch {
public:
    // Rows of up to N points stay inside the object; a larger size falls back to the vector, so a
    // high degree costs an allocation but still works.
    explicit Scratch(std::size_t size)
    {
        if (size > N) {
            heap_.resize(size);
            data_ = heap_.data();
        } else {
            data_ = std::launder(reinterpret_cast<GDGHomVector*>(bytes_));
        }
    }
    GDGHomVector* data() { return data_; }

private:
    alignas(GDGHomVector) unsigned char bytes_[N * sizeof(GDGHomVector)];
    std::vector<GDGHomVector> heap_;
    // Points into this object's own bytes_ or at heap_'s storage, so the object has to stay where
    // it was built.
    GDGHomVector* data_;
};

// The de Casteljau triangle, level r holding r + 1 points.
class Triangle {
public:
    // Levels 0 to p hold 1 + 2 + ... + (p + 1) points; degree 9 needs 10 * 11 / 2 = 55, the inline
    // capacity of rows_.
    explicit Triangle(int p) : rows_(static_cast<std::size_t>((p + 1) * (p + 2) / 2)) {}
    // The levels before r hold r(r + 1)/2 points together, so level 3 begins at index 6.
    GDGHomVector* level(int r) { return rows_.data() + r * (r + 1) / 2; }

private:
    Scratch<55> rows_;
};

// The weight is 1 rather than 0 so that dividing by it gives the origin and not 0/0.
void fill_zero(std::span<GDGHomVector> out)
{
    for (GDGHomVector& v : out)
        v = GDGHomVector{0.0, 0.0, 0.0, 1.0};
}

} // namespace

double gdg_nurbs_binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0.0;
    if (n <= GDG_NURBS_TABLE_DEGREE)
        return binomial_table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    // Multiplying before dividing keeps each partial result a whole binomial: for n = 10, k = 3 it
    // runs 8, 36, 120. Rounding removes what floating point leaves over for large n.
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return std::round(r);
}

// Evaluates one span at distance d from its start, measured in knot units. out[0] receives the
// point and out[r] the r-th derivative by the curve parameter, so the size of out decides how much
// is computed. All results carry weight 1.
void GDGNurbs::evaluate_segment(int32_t span, double d, std::span<GDGHomVector> out) const
{
    if (out.empty())
        return;
    const GDGNurbs& w = gdg_nurbs_bezier_of(*this);
    const int p = w.degree;
    const int32_t n = w.get_point_count();
    if (p < 1 || n == 0 || w.knots_.empty()) {
        fill_zero(out);
        return;
    }
    int32_t first = 0, last = 0;
    // Neighbouring segments share an end point, so each span moves on by p points: with p = 3,
    // span 2 starts 6 points after span 0. The general lookup is needed only when the copy is not
    // uniform.
    if (gdg_nurbs_working_copy_is_uniform(w))
        first = w.first_point_of_span0() + span * p;
    else
        w.get_span_points(span, first, last);
    const double delta = w.get_knot_interval(span);
    // Maps the distance to the segment's own 0 to 1 range; d = 1 in an interval of 4 gives 0.25. A
    // d outside the interval is not clamped and extends the segment's polynomial. An interval of
    // zero length gives its first point.
    const double u = delta != 0.0 ? d / delta : 0.0;

    // The segment's control points; only a closed curve's last span wraps.
    const bool wraps = first < 0 || int64_t{first} + p >= n;
    const auto control = [&](int j) -> const GDGHomVector& {
        return w.points_[static_cast<std::size_t>(wraps ? gdg_nurbs_wrap(int64_t{first} + j, n) : first + j)];
    };
    if (out.size() == 1 && p <= GDG_NURBS_TABLE_DEGREE) {
        // A point alone: the same levels of the triangle, each overwriting
        // the one above it in place.
        GDGHomVector level[GDG_NURBS_TABLE_DEGREE + 1];
        for (int j = 0; j <= p; ++j)
            level[j] = control(j);
        // Ascending j is what lets one row do: level[j + 1] still holds the upper level's value
        // when level[j] is overwritten.
        for (int r = p - 1; r >= 0; --r)
            for (int j = 0; j <= r; ++j)
                level[j] = gdg_hom_lerp(level[j], level[j + 1], u);
        const GDGHomVector& A = level[0];
        out[0] = GDGHomVector{A.x / A.w, A.y / A.w, A.z / A.w, 1.0};
        return;
    }
    // Derivatives need the intermediate levels as well, so here the whole triangle is kept.
    Triangle tri(p);
    GDGHomVector* row = tri.level(p);
    for (int j = 0; j <= p; ++j)
        row[j] = control(j);
    for (int r = p - 1; r >= 0; --r) {
        const GDGHomVector* upper = tri.level(r + 1);
        GDGHomVector* lower = tri.level(r);
        for (int j = 0; j <= r; ++j)
            lower[j] = gdg_hom_lerp(upper[j], upper[j + 1], u);
    }
    const GDGHomVector A = tri.level(0)[0];
    const int k = static_cast<int>(out.size());
    const int orders = std::min(k - 1, p);

    // Homogeneous derivatives: p!/(p-r)! times the r-th forward difference of level r.
    constexpr int local_size = GDG_NURBS_TABLE_DEGREE + 1;
    Scratch<local_size> der_rows(static_cast<std::size_t>(p + 1)), diff_rows(static_cast<std::size_t>(p + 1));
    GDGHomVector* Ad = der_rows.data();
    GDGHomVector* diff = diff_rows.data();
    double factor = 1.0;
    // The factor grows by one term per order; for p = 3 it is 3, 6, 6. Ad[0] is never filled, and
    // the quotient rule below does not read it, since its index r - i is at least 1.
    for (int r = 1; r <= orders; ++r) {
        factor *= (p - r + 1);
        const GDGHomVector* lvl = tri.level(r);
        for (int j = 0; j <= r; ++j)
            diff[j] = lvl[j];
        // Each pass replaces the row by its differences, one entry shorter. For r = 2 the entries
        // b0, b1, b2 end as b2 - 2 b1 + b0 in diff[0]. The differencing works on a copy because
        // the triangle's levels must stay intact.
        for (int pass = 0; pass < r; ++pass)
            for (int j = 0; j < r - pass; ++j)
                diff[j] = diff[j + 1] - diff[j];
        Ad[r] = diff[0] * factor;
    }

    // Quotient rule: Q^(r) = (A^(r) - sum_{i=0}^{r-1} binom(r, i) w^(r-i) Q^(i)) / w.
    Scratch<local_size> q_rows(static_cast<std::size_t>(p + 1));
    GDGHomVector* Q = q_rows.data();
    const double wa = A.w;
    Q[0] = GDGHomVector{A.x / wa, A.y / wa, A.z / wa, 1.0};
    out[0] = Q[0];
    double scale = 1.0;
    // Orders must rise, since each Q[r] uses all the lower ones.
    for (int r = 1; r <= orders; ++r) {
        GDGHomVector v = Ad[r];
        for (int i = 0; i < r; ++i) {
            const double c = gdg_nurbs_binomial(r, i) * Ad[r - i].w;
            v.x -= c * Q[i].x;
            v.y -= c * Q[i].y;
            v.z -= c * Q[i].z;
        }
        Q[r] = GDGHomVector{v.x / wa, v.y / wa, v.z / wa, 1.0};
        // Q stays in terms of the local u because later orders combine it with Ad, which is also
        // in u. Only the output is converted, dividing by delta to the power r: with delta = 2 the
        // first derivative is halved and the second quartered.
        scale *= delta;
        const double s = scale != 0.0 ? scale : 1.0;
        out[static_cast<std::size_t>(r)] = GDGHomVector{Q[r].x / s, Q[r].y / s, Q[r].z / s, 1.0};
    }
    // Orders above the degree are filled with zero vectors, so the caller's whole buffer is
    // written.
    for (int r = orders + 1; r < k; ++r)
        out[static_cast<std::size_t>(r)] = GDGHomVector{0.0, 0.0, 0.0, 1.0};
}

// Picks the span for t, evaluates it there and returns a code telling where t lay. from_right
// matters only at an inner knot, where the two adjoining spans may have different derivatives.
// Parameters before the start or beyond the end keep their value, so the first or last segment is
// extended past its end.
int GDGNurbs::evaluate(double t, std::span<GDGHomVector> out, bool from_right) const
{
    int32_t span = 0;
    double start = 0.0, end = 0.0;
    const int code = locate_span(t, span, start, end);
    const int32_t S = get_span_count();
    int result = GDG_EVAL_INSIDE;
    switch (code) {
    case GDG_LOCATE_BEFORE_START:
        span = 0;
        result = GDG_EVAL_BEFORE_START;
        break;
    case GDG_LOCATE_AT_START:
        span = 0;
        result = GDG_EVAL_RIGHT_OF_KNOT;
        break;
    // No span begins at the end, so the last one is evaluated at its far side, whatever from_right
    // says.
    case GDG_LOCATE_AT_END:
        span = S - 1;
        result = GDG_EVAL_LEFT_OF_KNOT;
        break;
    case GDG_LOCATE_BEYOND_END:
        span = S - 1;
        result = GDG_EVAL_BEYOND_END;
        break;
    case GDG_LOCATE_AT_KNOT:
        if (from_right) {
            result = GDG_EVAL_RIGHT_OF_KNOT;
        } else {
            // The left-hand limit: the span that ends at the knot.
            result = GDG_EVAL_LEFT_OF_KNOT;
            if (span > 0) {
                --span;
            } else {
                // To the left of knot 0 lies the last span, so t moves on by one full range: with
                // a range of 10, t = 0 becomes 10 and falls at that span's end.
                span = S - 1;
                t += get_end_parameter();
            }
        }
        break;
    default:
        break;
    }
    // Without spans the output is still filled, and the code from the lookup is returned
    // unchanged.
    if (S <= 0 || span < 0) {
        fill_zero(out);
        return result;
    }
    // The range has to be read again, because the choice above may have moved to a span other than
    // the one located.
    get_span_range(span, start, end);
    evaluate_segment(span, t - start, out);
    return result;
}

bool GDGNurbs::evaluate_right(double t, std::span<GDGHomVector> out) const
{
    const int code = evaluate(t, out, true);
    return code == GDG_EVAL_INSIDE || code == GDG_EVAL_LEFT_OF_KNOT;
}

bool GDGNurbs::evaluate_left(double t, std::span<GDGHomVector> out) const
{
    const int code = evaluate(t, out, false);
    return code == GDG_EVAL_INSIDE || code == GDG_EVAL_RIGHT_OF_KNOT;
}

GDGVector gdg_nurbs_point_at(const GDGNurbs& curve, double t)
{
    GDGHomVector out[1];
    curve.evaluate(curve.normalize_parameter(t, false), out, true);
    return out[0].cartesian();
}

// The raw first derivative by the parameter, not a unit vector; its length depends on the knot
// spacing. At a corner it belongs to the span that starts there.
GDGVector gdg_nurbs_tangent_at(const GDGNurbs& curve, double t)
{
    GDGHomVector out[2];
    curve.evaluate(curve.normalize_parameter(t, true), out, true);
    return out[1].cartesian();
}

namespace {

void append_derivatives(const std::vector<GDGHomVector>& values, GDGVectorList& list)
{
    for (const GDGHomVector& v : values)
        GDGVectorListAppend(list, v.cartesian());
}

} // namespace

// Appends the point followed by the derivatives up to the curve's degree, degree + 1 entries in
// all, and returns the code from evaluate.
int GDGNurbs::derivatives_at(double t, GDGVectorList& list) const
{
    std::vector<GDGHomVector> values(static_cast<std::size_t>(std::max<int>(degree, 0) + 1));
    const int code = evaluate(normalize_parameter(t, false), values, true);
    append_derivatives(values, list);
    return code;
}

bool gdg_nurbs_derivatives_right(const GDGNurbs& curve, double t, GDGVectorList& list)
{
    std::vector<GDGHomVector> values(static_cast<std::size_t>(std::max<int>(curve.degree, 0) + 1));
    const bool ok = curve.evaluate_right(curve.normalize_parameter(t, false), values);
    append_derivatives(values, list);
    return ok;
}

bool gdg_nurbs_derivatives_left(const GDGNurbs& curve, double t, GDGVectorList& list)
{
    std::vector<GDGHomVector> values(static_cast<std::size_t>(std::max<int>(curve.degree, 0) + 1));
    const bool ok = curve.evaluate_left(curve.normalize_parameter(t, false), values);
    append_derivatives(values, list);
    return ok;
}

// Signed curvature from the x and y components alone, positive where the curve turns left. With d1
// = (2, 0) and d2 = (0, 4) it is 8 / 8 = 1.
double GDGNurbs::curvature_at(double t) const
{
    if (degree <= 1)
        return 0.0;
    GDGHomVector out[3];
    evaluate(normalize_parameter(t, true), out, true);
    const GDGHomVector& d1 = out[1];
    const GDGHomVector& d2 = out[2];
    const double num = d1.x * d2.y - d1.y * d2.x;
    if (gdg_is_equal(num, 0.0))
        return 0.0;
    const double den = std::pow(d1.x * d1.x + d1.y * d1.y, 1.5);
    // Reached only with a nonzero numerator, so a nearly vanishing first derivative stands for a
    // very sharp bend and a large fixed value replaces the division.
    if (den < 1e-30)
        return 1e10;
    return num / den;
}

void GDGNurbs::subdivide(int16_t p, std::span<const GDGHomVector> bezier, double u, std::span<GDGHomVector> left,
                         std::span<GDGHomVector> right)
{
    // Working on a copy leaves the input untouched while the levels overwrite each other. Both
    // outputs need room for p + 1 points.
    std::vector<GDGHomVector> work(bezier.begin(), bezier.begin() + p + 1);
    left[0] = work[0];
    right[static_cast<std::size_t>(p)] = work[static_cast<std::size_t>(p)];
    for (int r = 1; r <= p; ++r) {
        for (int j = 0; j <= p - r; ++j)
            work[static_cast<std::size_t>(j)] =
                gdg_hom_lerp(work[static_cast<std::size_t>(j)], work[static_cast<std::size_t>(j + 1)], u);
        // The first point of each level belongs to the left part and the last to the right. In the
        // final round both are the same point, so left[p] and right[0] meet exactly at u.
        left[static_cast<std::size_t>(r)] = work[0];
        right[static_cast<std::size_t>(p - r)] = work[static_cast<std::size_t>(p - r)];
    }
}

// ---- Knot points, handles and the control-polygon box -------------------------------

namespace {

// The index of knot i's point in the working copy, i wrapped over the knots.
int32_t knot_point_index(const GDGNurbs& w, int32_t& i)
{
    const int32_t K = w.get_knot_count();
    // The wrapped index is handed back through the reference, since callers go on to compare it
    // with the first or last knot; with 5 knots, -1 becomes 4.
    i = K > 0 ? gdg_nurbs_wrap(i, K) : 0;
    int32_t first = 0, last = 0;
    w.get_span_points(0, first, last);
    const int32_t n = w.get_point_count();
    // Knot points lie one degree apart in the Bezier form, so for degree 3 knot 2 is 6 points past
    // the first.
    return gdg_nurbs_wrap(int64_t{first} + int64_t{i} * w.degree, n);
}

// The vector from point e to point e + step, carried with the weight of the latter.
GDGHomVector handle(const GDGNurbs& w, int32_t e, int32_t step)
{
    const int32_t n = w.get_point_count();
    const GDGHomVector& a = w.points()[static_cast<std::size_t>(e)];
    const GDGHomVector& b = w.points()[static_cast<std::size_t>(gdg_nurbs_wrap(int64_t{e} + step, n))];
    return GDGHomVector::of_point(GDGVectorSub(b.cartesian(), a.cartesian()), b.w);
}

// The weight keeps its sign; negating it too would cancel out on division and leave the vector
// unchanged.
GDGHomVector negated(const GDGHomVector& h) { return {-h.x, -h.y, -h.z, h.w}; }

} // namespace

GDGHomVector gdg_nurbs_knot_point(const GDGNurbs& curve, int32_t i)
{
    const GDGNurbs& w = gdg_nurbs_bezier_of(curve);
    if (w.points().empty())
        return GDGHomVector{};
    return w.points()[static_cast<std::size_t>(knot_point_index(w, i))];
}

GDGVector gdg_nurbs_knot_point_vector(const GDGNurbs& curve, int32_t i)
{
    return gdg_nurbs_knot_point(curve, i).cartesian();
}

// At the last knot of an open curve no point follows, so the vector arriving from the previous
// point is continued instead.
GDGHomVector gdg_nurbs_forward_handle(const GDGNurbs& curve, int32_t i)
{
    const GDGNurbs& w = gdg_nurbs_bezier_of(curve);
    if (w.points().empty())
        return GDGHomVector{};
    // This must come before the end test, which relies on i having been wrapped.
    const int32_t e = knot_point_index(w, i);
    if (w.is_open() && i == w.get_knot_count() - 1)
        return negated(handle(w, e, -1));
    return handle(w, e, 1);
}

GDGVector gdg_nurbs_forward_handle_vector(const GDGNurbs& curve, int32_t i)
{
    return gdg_nurbs_forward_handle(curve, i).cartesian();
}

// The counterpart of the forward handle: at knot 0 of an open curve, the first leg of the polygon
// is turned round to stand for the missing point before it.
GDGHomVector gdg_nurbs_backward_handle(const GDGNurbs& curve, int32_t i)
{
    const GDGNurbs& w = gdg_nurbs_bezier_of(curve);
    if (w.points().empty())
        return GDGHomVector{};
    const int32_t e = knot_point_index(w, i);
    if (w.is_open() && i == 0)
        return negated(handle(w, e, 1));
    return handle(w, e, -1);
}

GDGVector gdg_nurbs_backward_handle_vector(const GDGNurbs& curve, int32_t i)
{
    return gdg_nurbs_backward_handle(curve, i).cartesian();
}

// Boxes the Bezier control points, not the curve itself, so the box can be larger than the curve.
GDGBox gdg_nurbs_bounding_box(const GDGNurbs& curve) { return gdg_nurbs_points_box(gdg_nurbs_bezier_of(curve).points()); }

GDGBox gdg_nurbs_points_box(const std::vector<GDGHomVector>& points)
{
    // Starts inverted so that the first point sets every side; an empty list returns it in that
    // state, with each minimum above its maximum.
    GDGBox box{1e40, -1e40, 1e40, -1e40, 1e40, -1e40};
    for (const GDGHomVector& q : points) {
        const GDGVector p = q.cartesian();
        box.xmin = std::min(box.xmin, p.x);
        box.xmax = std::max(box.xmax, p.x);
        box.ymin = std::min(box.ymin, p.y);
        box.ymax = std::max(box.ymax, p.y);
        box.zmin = std::min(box.zmin, p.z);
        box.zmax = std::max(box.zmax, p.z);
    }
    return box;
}
