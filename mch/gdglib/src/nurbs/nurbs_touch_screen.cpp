// Screens of a polynomial Bezier span against the searches for touching
// points: a span none of whose points both lies on the other object and runs
// along it holds no touching point, so the parameter walk over it (the
// costly part of an intersection) finds nothing that the caller keeps.
// Every bound is taken from the coefficients of Bernstein forms, halved a few
// times where they do not decide; a span that is not polynomial (unequal
// weights) or not of a tabled degree is never ruled out.

#include "nurbs/nurbs_internal.h"

#include "gdglib/gdg_constants.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Pieces of [0, 1] whose derivative condition keeps its sign clear of zero
// (degree m1, coefficients c) or whose value keeps out of a band (degree m2,
// coefficients g) hold no touch; pieces that decide neither are halved,
// `depth` times at most.
struct TouchScreen {
    int m1 = 0, m2 = 0;
    double c_clear = 0.0;
    double g_above = 0.0, g_below = 0.0;

    bool rules_out(const double* c, const double* g, int depth) const
    {
        if (gdg_bernstein_outside(c, m1, c_clear, -c_clear, 0) || gdg_bernstein_outside(g, m2, g_above, g_below, 0))
            return true;
        if (depth == 0)
            return false;
        double cl[GDG_BERNSTEIN_MAX + 1], cr[GDG_BERNSTEIN_MAX + 1];
        double gl[GDG_BERNSTEIN_MAX + 1], gr[GDG_BERNSTEIN_MAX + 1];
        gdg_bernstein_halves(c, m1, cl, cr);
        gdg_bernstein_halves(g, m2, gl, gr);
        return rules_out(cl, gl, depth - 1) && rules_out(cr, gr, depth - 1);
    }
};

} // namespace

bool gdg_nurbs_span_no_foot_in_band(const GDGHomVector* points, int p, const GDGVector& q, double radius, double band,
                                    double cos_clear)
{
    if (p < 1 || p > GDG_NURBS_TABLE_DEGREE)
        return false;
    GDGVector d[GDG_NURBS_TABLE_DEGREE + 1], legs[GDG_NURBS_TABLE_DEGREE];
    if (gdg_nurbs_span_offsets(points, p, q, d) == 0)
        return false;
    double longest = 0.0, far = 0.0;
    GDGVector lo{DBL_MAX, DBL_MAX, DBL_MAX}, hi{-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (int j = 0; j <= p; ++j) {
        far = std::max(far, GDGVectorLength(d[j]));
        lo = {std::min(lo.x, d[j].x), std::min(lo.y, d[j].y), std::min(lo.z, d[j].z)};
        hi = {std::max(hi.x, d[j].x), std::max(hi.y, d[j].y), std::max(hi.z, d[j].z)};
    }
    // The span lies in the hull of its points: all of it nearer than the
    // band or all beyond it holds no point in the band, whatever its feet.
    const auto gap = [](double l, double h) { return l > 0.0 ? l : (h < 0.0 ? -h : 0.0); };
    const double near = std::sqrt(gap(lo.x, hi.x) * gap(lo.x, hi.x) + gap(lo.y, hi.y) * gap(lo.y, hi.y) +
                                  gap(lo.z, hi.z) * gap(lo.z, hi.z));
    if (far < radius - band || near > radius + band)
        return true;
    for (int j = 0; j < p; ++j) {
        legs[j] = GDGVectorSub(d[j + 1], d[j]);
        longest = std::max(longest, GDGVectorLength(legs[j]));
    }
    const GDGVector chord = GDGVectorSub(d[p], d[0]);
    const double chord_length = GDGVectorLength(chord);
    bool straight = chord_length > 0.0;
    for (int j = 1; j < p && straight; ++j)
        straight = GDGVectorLength(GDGVectorCross(GDGVectorSub(d[j], d[0]), chord)) <= 1e-12 * chord_length * longest;
    const double bound = far * longest;
    // A straight span is always walked: its feet stand for the span's end.
    if (straight || !(bound > 0.0) || !std::isfinite(bound))
        return false;
    // (point - q) . tangent: degree p times degree p - 1 without the common
    // factor p of the derivative, over the bound of |point - q| |tangent|,
    // bounds the cosine between them from below in magnitude.
    TouchScreen screen;
    screen.m1 = 2 * p - 1;
    screen.m2 = 2 * p;
    double cos[GDG_BERNSTEIN_MAX + 1], g[GDG_BERNSTEIN_MAX + 1];
    double bp[GDG_NURBS_TABLE_DEGREE + 1], bq[GDG_NURBS_TABLE_DEGREE + 1];
    for (int i = 0; i <= p; ++i) {
        bp[i] = gdg_nurbs_binomial(p, i);
        bq[i] = gdg_nurbs_binomial(p - 1, i);
    }
    for (int k = 0; k <= screen.m1; ++k) {
        double v = 0.0;
        for (int i = std::max(0, k - (p - 1)); i <= std::min(p, k); ++i)
            v += bp[i] * bq[k - i] * GDGVectorDot(d[i], legs[k - i]);
        cos[k] = v / gdg_nurbs_binomial(screen.m1, k) / bound;
    }
    gdg_nurbs_span_distance_form(d, p, radius, g);
    screen.c_clear = cos_clear;
    screen.g_above = (radius + band) * (radius + band) - radius * radius;
    screen.g_below = radius > band ? (radius - band) * (radius - band) - radius * radius : -DBL_MAX;
    return screen.rules_out(cos, g, 4);
}

bool gdg_nurbs_span_touches_no_ellipse(const GDGHomVector* points, int p, double a, double b, double tol)
{
    if (p < 1 || p > GDG_NURBS_TABLE_DEGREE || !(a > 0.0) || !(b > 0.0))
        return false;
    // Scaled by 1 / a along x and 1 / b along y the ellipse is the unit
    // circle and a touch of it a foot from the centre at radius 1. A point
    // taken as on the ellipse (its scaled radius within tol / a of 1) lies in
    // the band; at a touch found by the common-normal search, within tol of
    // the ellipse, the scaled cosine is below tol max(a, b)^2 / min(a, b)^3.
    GDGHomVector scaled[GDG_NURBS_TABLE_DEGREE + 1];
    for (int j = 0; j <= p; ++j) {
        const GDGVector c = points[j].cartesian();
        scaled[j] = points[j];
        scaled[j].set_cartesian({c.x / a, c.y / b, 0.0});
    }
    const double lo = std::min(a, b), hi = std::max(a, b);
    const double band = 1e-3 + 10.0 * tol / lo;
    const double cos_clear = 1e-8 + 10.0 * tol * hi * hi / (lo * lo * lo);
    return gdg_nurbs_span_no_foot_in_band(scaled, p, GDGNullVector, 1.0, band, cos_clear);
}

bool gdg_nurbs_span_touches_no_axis(const GDGHomVector* points, int p, double tol)
{
    if (p < 1 || p > GDG_NURBS_TABLE_DEGREE)
        return false;
    GDGVector d[GDG_NURBS_TABLE_DEGREE + 1];
    if (gdg_nurbs_span_offsets(points, p, GDGNullVector, d) == 0)
        return false;
    double longest = 0.0;
    for (int j = 0; j < p; ++j)
        longest = std::max(longest, GDGVectorLength(GDGVectorSub(d[j + 1], d[j])));
    if (!(longest > 0.0) || !std::isfinite(longest))
        return false;
    // y of the span (degree p) and the sine of its tangent's angle with the
    // x axis, bounded from below in magnitude by y' / (p |longest leg|)
    // (degree p - 1): a touch of the axis has both near zero.
    double y[GDG_NURBS_TABLE_DEGREE + 1], dy[GDG_NURBS_TABLE_DEGREE];
    for (int j = 0; j <= p; ++j)
        y[j] = d[j].y;
    for (int j = 0; j < p; ++j)
        dy[j] = (d[j + 1].y - d[j].y) / longest;
    TouchScreen screen;
    screen.m1 = p - 1;
    screen.m2 = p;
    // The direction search counts a value below 1e-11 as a root.
    screen.c_clear = 1e-8;
    screen.g_above = 10.0 * tol;
    screen.g_below = -10.0 * tol;
    return screen.rules_out(dy, y, 4);
}
