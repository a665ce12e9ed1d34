#pragma once

// An independent reference for offset curves of chains of lines and arcs in
// the plane: exact distances to the source, and the area of the true offset
// region (the points within |d| of a closed source's region, or the points
// of its region at least |d| from its boundary) integrated along scanlines,
// each scanline measured exactly from the source polygonised finely.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace offset_reference {

// One piece of a source chain: a line from a to b, or an arc about c of
// radius r from angle start over the signed sweep.
struct Piece {
    bool arc = false;
    GDGVector a, b;
    GDGVector c;
    double r = 0, start = 0, sweep = 0;

    static Piece line(GDGVector from, GDGVector to)
    {
        Piece p;
        p.a = from;
        p.b = to;
        return p;
    }
    static Piece arc_of(GDGVector centre, double radius, double start, double sweep)
    {
        Piece p;
        p.arc = true;
        p.c = centre;
        p.r = radius;
        p.start = start;
        p.sweep = sweep;
        p.a = p.at_angle(start);
        p.b = p.at_angle(start + sweep);
        return p;
    }
    // The arc from a to b that leaves a in direction `tangent`.
    static Piece arc_from_to(GDGVector from, GDGVector to, GDGVector tangent);

    GDGVector at_angle(double t) const { return {c.x + r * std::cos(t), c.y + r * std::sin(t), 0}; }
    GDGVector start_tangent() const
    {
        if (!arc)
            return unit({b.x - a.x, b.y - a.y, 0});
        const double s = sweep < 0 ? -1 : 1;
        return {-s * std::sin(start), s * std::cos(start), 0};
    }
    GDGVector end_tangent() const
    {
        if (!arc)
            return start_tangent();
        const double s = sweep < 0 ? -1 : 1, e = start + sweep;
        return {-s * std::sin(e), s * std::cos(e), 0};
    }
    static GDGVector unit(GDGVector v)
    {
        const double l = std::hypot(v.x, v.y);
        return {v.x / l, v.y / l, 0};
    }

    double distance(const GDGVector& p) const
    {
        if (!arc) {
            const double vx = b.x - a.x, vy = b.y - a.y, l2 = vx * vx + vy * vy;
            double t = l2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / l2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            return std::hypot(p.x - a.x - t * vx, p.y - a.y - t * vy);
        }
        const double ang = std::atan2(p.y - c.y, p.x - c.x);
        // Whether the direction of p lies within the sweep.
        double rel = std::remainder(ang - start, 2 * M_PI);
        if (sweep >= 0 ? rel < 0 : rel > 0)
            rel += sweep >= 0 ? 2 * M_PI : -2 * M_PI;
        if (std::fabs(rel) <= std::fabs(sweep))
            return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r);
        return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y));
    }
};

inline Piece Piece::arc_from_to(GDGVector from, GDGVector to, GDGVector tangent)
{
    // The centre lies on the normal of the tangent at `from`, equally far from both ends.
    const GDGVector t = unit(tangent);
    const GDGVector n{-t.y, t.x, 0};
    const double wx = to.x - from.x, wy = to.y - from.y;
    const double s = (wx * wx + wy * wy) / (2 * (wx * n.x + wy * n.y)); // signed radius, + turns left
    const GDGVector c{from.x + s * n.x, from.y + s * n.y, 0};
    const double a0 = std::atan2(from.y - c.y, from.x - c.x), a1 = std::atan2(to.y - c.y, to.x - c.x);
    double sweep = a1 - a0;
    if (s > 0)
        while (sweep <= 0)
            sweep += 2 * M_PI;
    else
        while (sweep >= 0)
            sweep -= 2 * M_PI;
    Piece p = arc_of(c, std::fabs(s), a0, sweep);
    p.a = from; // exactly where the neighbour ends
    p.b = to;
    return p;
}

using Chain = std::vector<Piece>;

inline GDGCurve curve_of(const Chain& chain)
{
    GDGCurve curve = NULLGDGCurve;
    for (const Piece& p : chain) {
        if (p.arc)
            curve.append_arc(GDGArcSet(p.c, GDGXAxis, GDGZAxis, p.r, p.start, p.sweep));
        else
            curve.append_line(GDGLineSet(p.a, GDGVectorSub(p.b, p.a)));
    }
    return curve;
}

inline double distance(const Chain& chain, const GDGVector& p)
{
    double best = 1e300;
    for (const Piece& piece : chain)
        best = std::min(best, piece.distance(p));
    return best;
}

// The vertices of the chain with its arcs cut into chords of sagitta below eps.
inline std::vector<GDGVector> polygonise(const Chain& chain, double eps)
{
    std::vector<GDGVector> out;
    for (const Piece& p : chain) {
        out.push_back(p.a);
        if (!p.arc)
            continue;
        const double step = 2 * std::acos(std::max(0.0, 1 - eps / p.r));
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(p.sweep) / std::max(step, 1e-6))));
        for (int k = 1; k < n; ++k)
            out.push_back(p.at_angle(p.start + p.sweep * k / n));
    }
    return out;
}

inline double polygon_area(const std::vector<GDGVector>& v)
{
    double a = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const GDGVector& p = v[i];
        const GDGVector& q = v[(i + 1) % v.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// The x interval where the horizontal line at y meets the capsule of radius
// r about the segment a-b; false when it misses.
inline bool capsule_span(const GDGVector& a, const GDGVector& b, double r, double y, double& lo, double& hi)
{
    lo = 1e300;
    hi = -1e300;
    for (const GDGVector& e : {a, b}) {
        const double dy = y - e.y;
        if (std::fabs(dy) <= r) {
            const double w = std::sqrt(r * r - dy * dy);
            lo = std::min(lo, e.x - w);
            hi = std::max(hi, e.x + w);
        }
    }
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (l > 0) {
        const double ux = (b.x - a.x) / l, uy = (b.y - a.y) / l;
        double blo = -1e300, bhi = 1e300;
        // c0 + c1 x within [m, M].
        auto clip = [&](double c0, double c1, double m, double M) {
            if (std::fabs(c1) < 1e-15) {
                if (c0 < m || c0 > M)
                    bhi = -1e300;
                return;
            }
            double x0 = (m - c0) / c1, x1 = (M - c0) / c1;
            if (x0 > x1)
                std::swap(x0, x1);
            blo = std::max(blo, x0);
            bhi = std::min(bhi, x1);
        };
        // Across: n . (p - a) with n = (-uy, ux); along: u . (p - a).
        clip(-uy * (-a.x) + ux * (y - a.y), -uy, -r, r);
        clip(ux * (-a.x) + uy * (y - a.y), ux, 0, l);
        if (blo <= bhi) {
            lo = std::min(lo, blo);
            hi = std::max(hi, bhi);
        }
    }
    return lo <= hi;
}

// The area of the true offset region of a closed polygon (either orientation)
// at distance r > 0, grown (outward) or shrunk (inward), that lies between
// x = xlo and x = xhi.
inline double offset_region_area_within(const std::vector<GDGVector>& v, double r, bool outward, double xlo,
                                        double xhi, int lines = 4000)
{
    double ymin = 1e300, ymax = -1e300;
    for (const GDGVector& p : v) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const double y0 = ymin - r, y1 = ymax + r, h = (y1 - y0) / lines;
    // Segments by the bands of scanlines they can reach.
    const int bands = 256;
    std::vector<std::vector<uint32_t>> band(bands);
    auto band_of = [&](double y) { return std::clamp(static_cast<int>((y - y0) / (y1 - y0) * bands), 0, bands - 1); };
    for (uint32_t i = 0; i < v.size(); ++i) {
        const GDGVector& p = v[i];
        const GDGVector& q = v[(i + 1) % v.size()];
        const int b0 = band_of(std::min(p.y, q.y) - r), b1 = band_of(std::max(p.y, q.y) + r);
        for (int b = b0; b <= b1; ++b)
            band[b].push_back(i);
    }
    std::vector<std::pair<double, double>> caps, inside;
    std::vector<double> xs;
    double area = 0;
    for (int k = 0; k < lines; ++k) {
        const double y = y0 + (k + 0.5) * h;
        caps.clear();
        xs.clear();
        for (uint32_t i : band[band_of(y)]) {
            const GDGVector& p = v[i];
            const GDGVector& q = v[(i + 1) % v.size()];
            double lo, hi;
            if (capsule_span(p, q, r, y, lo, hi))
                caps.emplace_back(lo, hi);
            if ((p.y > y) != (q.y > y))
                xs.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(xs.begin(), xs.end());
        inside.clear();
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            inside.emplace_back(xs[i], xs[i + 1]);
        std::sort(caps.begin(), caps.end());
        // Merge the capsules into disjoint spans.
        std::vector<std::pair<double, double>> merged;
        for (const auto& s : caps) {
            if (!merged.empty() && s.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, s.second);
            else
                merged.push_back(s);
        }
        // Both kinds of span cut to the window.
        auto clip = [&](std::vector<std::pair<double, double>>& spans) {
            for (auto& s : spans) {
                s.first = std::clamp(s.first, xlo, xhi);
                s.second = std::clamp(s.second, xlo, xhi);
            }
        };
        clip(inside);
        clip(merged);
        double in = 0, common = 0, band_len = 0;
        for (const auto& s : inside)
            in += s.second - s.first;
        for (const auto& s : merged)
            band_len += s.second - s.first;
        for (const auto& a : inside)
            for (const auto& b : merged)
                common += std::max(0.0, std::min(a.second, b.second) - std::max(a.first, b.first));
        area += outward ? in + band_len - common : in - common;
    }
    return area * h;
}

// The same over the whole plane.
inline double offset_region_area(const std::vector<GDGVector>& v, double r, bool outward, int lines = 4000)
{
    return offset_region_area_within(v, r, outward, -HUGE_VAL, HUGE_VAL, lines);
}

// What the sharp corner joins can add beyond (outward) or take from (inward)
// the rounded offset at one corner turning by `turn` (0..pi): the miter
// wedge, or, with a bevel beyond the limit, the bevelled wedge.
inline double corner_excess(double turn, double r, bool bevel_beyond_limit)
{
    if (turn <= 0)
        return 0;
    if (!bevel_beyond_limit || turn < M_PI / 2)
        return r * r * (std::tan(turn / 2) - turn / 2);
    // The corner at the origin, the first tangent along +x, turning left:
    // the polygon origin, r n1, r n1 + r t1, r n2 - r t2, r n2 less the sector.
    const GDGVector t1{1, 0, 0}, t2{std::cos(turn), std::sin(turn), 0};
    const GDGVector n1{0, -1, 0}, n2{t2.y, -t2.x, 0};
    const std::vector<GDGVector> poly{{0, 0, 0},
                                      {r * n2.x, r * n2.y, 0},
                                      {r * (n2.x - t2.x), r * (n2.y - t2.y), 0},
                                      {r * (n1.x + t1.x), r * (n1.y + t1.y), 0},
                                      {r * n1.x, r * n1.y, 0}};
    return std::fabs(polygon_area(poly)) - r * r * turn / 2;
}

// The sum of the corner excesses over the corners of a closed chain where
// the offset at signed distance d (positive to the right) opens a gap. Joins
// at the crossing of the offsets' carriers reach beyond the tangents where
// an arc takes part: no bound is given for those (infinity).
inline double gap_corner_excess(const Chain& chain, double d, bool bevel_beyond_limit, bool carriers = false)
{
    double sum = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
        const GDGVector t1 = chain[i].end_tangent(), t2 = chain[(i + 1) % chain.size()].start_tangent();
        const double cross = t1.x * t2.y - t1.y * t2.x, dot = t1.x * t2.x + t1.y * t2.y;
        const double turn = std::atan2(cross, dot); // + left
        // A right offset opens a gap at left turns, a left one at right turns.
        if ((d > 0 && turn > 1e-9) || (d < 0 && turn < -1e-9)) {
            if (carriers && (chain[i].arc || chain[(i + 1) % chain.size()].arc))
                return HUGE_VAL;
            sum += corner_excess(std::fabs(turn), std::fabs(d), bevel_beyond_limit);
        }
    }
    return sum;
}

inline double chain_length(const Chain& chain)
{
    double l = 0;
    for (const Piece& p : chain)
        l += p.arc ? std::fabs(p.sweep) * p.r : std::hypot(p.b.x - p.a.x, p.b.y - p.a.y);
    return l;
}

} // namespace offset_reference
