// Reading the knot vector: knot values with the periodic wrap, spans, the
// expanded knot vector, the control points of a span, parameter
// normalisation and the classification of a parameter.

#include "gdglib/nurbs/gdg_nurbs.h"

#include <algorithm>
#include <cmath>

namespace {

// Answers questions about a curve's parameter axis without altering its knots. Two layouts share
// knots_: an open curve ends at its last entry, while a periodic one keeps its period T in entry
// 0, whose own position counts as 0, so code that indexes knots_ directly has to tell the two
// apart. locate_span joins the pieces: it normalises t, searches the knots, then takes the bounds
// from get_span_range. Parameter comparisons share tol, so nearby values resolve to the same knot.
constexpr double tol = GDG_NURBS_PARAMETER_TOLERANCE;

} // namespace

double GDGNurbs::get_knot_slow(int32_t i) const
{
    const int32_t n = get_knot_count();
    if (n == 0)
        return 0.0;
    if (is_periodic()) {
        // Indices beyond one period wrap, each turn adding or taking away T.
        const double T = knots_[0].value;
        // Whole turns away from [0, n], each adding or taking away T.
        int64_t turns = 0;
        // Taking away 1 first keeps multiples of n at the end of a turn: with n = 4, index 9 gives
        // 2 turns and knot 1, while index 8 gives 1 turn and knot 4, read as T + T.
        if (i > n)
            turns = (int64_t{i} - 1) / n;
        else if (i < 0)
            turns = -((int64_t{n} - 1 - i) / n);
        i = static_cast<int32_t>(int64_t{i} - turns * n);
        const double v = i == 0 ? 0.0 : (i == n ? T : knots_[static_cast<std::size_t>(i)].value);
        return v + static_cast<double>(turns) * T;
    }
    const int32_t S = n - 1;
    // Knot 0 of an open curve reads as 0 whatever its entry holds; indices past S repeat the end
    // knot.
    if (i < 1)
        return 0.0;
    if (i > S)
        i = S;
    return knots_[static_cast<std::size_t>(i)].value;
}

double GDGNurbs::get_knot_interval(int32_t span) const
{
    const int32_t n = get_knot_count();
    if (n == 0)
        return 0.0;
    if (is_periodic()) {
        // The remainder takes the sign of span, hence the second step: with n = 4, span -1 becomes
        // 3, whose interval is T minus knot 3 because get_knot(4) gives T.
        span = ((span % n) + n) % n;
        return get_knot(span + 1) - get_knot(span);
    }
    const int32_t S = n - 1;
    if (span < 0 || span >= S)
        return 0.0;
    return get_knot(span + 1) - get_knot(span);
}

void GDGNurbs::get_span_range(int32_t span, double& start, double& end) const
{
    const int32_t S = get_span_count();
    const double T = get_end_parameter();
    if (span < 0) {
        start = -T;
        end = 0.0;
    } else if (span < S) {
        start = get_knot(span);
        end = get_knot(span + 1);
    } else {
        start = T;
        end = 2.0 * T;
    }
}

void GDGNurbs::get_span_points(int32_t span, int32_t& first, int32_t& last) const
{
    const int32_t n = get_knot_count();
    int32_t sum = 0;
    if (is_periodic()) {
        for (int32_t k = 0; k <= span && k < n; ++k)
            sum += knots_[static_cast<std::size_t>(k)].multiplicity;
        // The sum includes knot 0, and the result is not wrapped: degree 3 with simple knots gives
        // points -1 to 2 for span 0, so callers must reduce the indices themselves.
        first = 1 - degree + sum;
    } else {
        // Knot 0 is left out, so span 0 starts at point 0; a double knot 1 makes span 1 start at
        // point 2.
        for (int32_t k = 1; k <= span && k < n; ++k)
            sum += knots_[static_cast<std::size_t>(k)].multiplicity;
        first = sum;
    }
    last = first + degree;
}

int32_t GDGNurbs::first_point_of_span0() const
{
    int32_t first = 0, last = 0;
    get_span_points(0, first, last);
    const int32_t n = get_point_count();
    return n > 0 ? ((first % n) + n) % n : 0;
}

// Walks k places from the last copy of knot i, counting each knot as often as its multiplicity. If
// knots i and i + 1 are both double, k = -1 is still knot i and k = -2 is knot i - 1, while k = 1
// and 2 are knot i + 1 and k = 3 is knot i + 2. The index i must be within knots_, as it is not
// wrapped first.
double GDGNurbs::get_expanded_knot(int32_t i, int32_t k) const
{
    const int32_t n = get_knot_count();
    if (n == 0)
        return 0.0;
    const bool periodic = is_periodic();
    const double T = periodic ? knots_[0].value : 0.0;
    const auto mult = [&](int32_t j) {
        const int16_t m = knots_[static_cast<std::size_t>(j)].multiplicity;
        return m > 0 ? static_cast<int32_t>(m) : 1;
    };
    // A knot of multiplicity 0 (inside a removal) counts as one copy, one place on.
    if (knots_[static_cast<std::size_t>(i)].multiplicity == 0)
        --k;
    int32_t idx = i;
    int wrapped = 0;
    // Open curves do not wrap: a walk off either end stays on the end knot.
    const auto step_to = [&](int32_t j) {
        if (j < 0) {
            if (!periodic)
                return false;
            j += n;
            wrapped = -1;
        } else if (j >= n) {
            if (!periodic)
                return false;
            j -= n;
            wrapped = 1;
        }
        idx = j;
        return true;
    };
    if (k < 0) {
        int32_t counter = mult(idx);
        for (int32_t s = 0; s < -k; ++s) {
            if (counter == 1) {
                if (!step_to(idx - 1))
                    break;
                counter = mult(idx);
            } else {
                --counter;
            }
        }
    } else if (k > 0) {
        int32_t counter = 0;
        for (int32_t s = 0; s < k; ++s) {
            // The first step always leaves knot i, since the walk starts on its last copy.
            if (s == 0 || counter == 1) {
                if (!step_to(idx + 1))
                    break;
                counter = mult(idx);
            } else {
                --counter;
            }
        }
    }
    // Entry 0 holds the period, so its position is written as 0; stepping forward from the last
    // knot thus yields 0 + T.
    const double v = periodic ? (idx == 0 ? 0.0 : knots_[static_cast<std::size_t>(idx)].value)
                              : get_knot(idx);
    return v + wrapped * T;
}

double GDGNurbs::normalize_parameter(double t, bool clamp) const
{
    const double T = get_end_parameter();
    if (is_periodic()) {
        // Without a positive period or a finite t, fmod has no useful result, so t passes through
        // unchanged.
        if (!(T > 0.0) || !std::isfinite(t))
            return t;
        if (t < 0.0 || t > T) {
            // The same result as adding or taking away T repeatedly, without
            // a loop that a far parameter would make long.
            double r = std::fmod(t, T);
            if (r < 0.0)
                r += T;
            // Multiples of T above the range end at T, those below at 0: with T = 4, 8 becomes 4
            // and -4 becomes 0, while -1 becomes 3.
            if (t > T && r == 0.0)
                r = T;
            t = r;
        }
        return t;
    }
    if (!clamp)
        return t;
    // Small positive values also snap to 0, whereas a value up to tol above T is returned as it
    // is.
    if (t < tol)
        return 0.0;
    if (t > T + tol)
        return T;
    return t;
}

int GDGNurbs::locate_span(double& t, int32_t& span, double& start, double& end) const
{
    t = normalize_parameter(t, false);
    const int32_t S = get_span_count();
    const double T = get_end_parameter();
    const bool periodic = is_periodic();
    int code = GDG_LOCATE_INSIDE;
    if (t <= tol) {
        if (periodic) {
            span = 0;
            code = GDG_LOCATE_AT_KNOT;
        } else if (t < -tol) {
            span = -1;
            code = GDG_LOCATE_BEFORE_START;
        } else {
            span = 0;
            code = GDG_LOCATE_AT_START;
        }
    } else if (t >= T - tol) {
        // The end of a period is the same place as its start, so t is rewritten to 0 to match span
        // 0.
        if (periodic) {
            span = 0;
            t = 0.0;
            code = GDG_LOCATE_AT_KNOT;
        } else if (t > T + tol) {
            span = S;
            code = GDG_LOCATE_BEYOND_END;
        } else {
            span = S - 1;
            code = GDG_LOCATE_AT_END;
        }
    } else {
        // The first knot i in 1 .. S-1 with t <= knot i + tol (S when none):
        // knot values increase, so a binary search finds it.
        const auto from = knots_.begin() + 1;
        // The lower limit of 1 keeps the search range from running backwards when there are no
        // spans.
        const auto to = knots_.begin() + std::max<int32_t>(S, 1);
        const auto it = std::lower_bound(from, to, t, [](const GDGKnot& k, double x) { return k.value + tol < x; });
        const int32_t i = static_cast<int32_t>(it - knots_.begin());
        // With knots 0, 1, 2, 3, t = 1.5 finds knot 2 and lies inside span 1, while t = 1 finds
        // knot 1 and is reported at the start of span 1. When the search finds none, i is S and t
        // falls in the last span.
        if (t < get_knot(i) - tol) {
            span = i - 1;
            code = GDG_LOCATE_INSIDE;
        } else {
            span = i;
            code = GDG_LOCATE_AT_KNOT;
        }
    }
    get_span_range(span, start, end);
    return code;
}

bool GDGNurbs::parameters_equal(double t1, double t2) const
{
    if (is_periodic()) {
        t1 = normalize_parameter(t1, false);
        t2 = normalize_parameter(t2, false);
    }
    return std::fabs(t2 - t1) < tol;
}

bool GDGNurbs::parameter_in_range(double t, double lo, double hi) const
{
    // The strict test uses raw values, so only the ends match across periods: with T = 4 and range
    // 1 to 2, t = 5 is accepted but 5.5 is not.
    return (lo < t && t < hi) || parameters_equal(t, lo) || parameters_equal(t, hi);
}

bool GDGNurbs::is_interpolable(int32_t count) const
{
    if (degree > 3)
        return false;
    const int32_t n = count != 0 ? count : get_knot_count();
    if (is_periodic() && degree == 2 && n % 2 == 0)
        return false;
    // A given count stands for a knot vector yet to be built, so there are no multiplicities to
    // check.
    if (count != 0)
        return true;
    int32_t sum = 0;
    for (const GDGKnot& k : knots_)
        sum += k.multiplicity;
    // Full end knots add 2 * degree extra copies: degree 3 with multiplicities 4, 1, 1, 1, 4 sums
    // to 11, less 6 is 5, the knot count.
    if (!is_periodic())
        sum -= 2 * degree;
    return sum == n;
}
