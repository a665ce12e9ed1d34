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

using Spans = std::vector<std::pair<double, double>>;

// Sorted, disjoint spans of a list in any order.
inline Spans merged_spans(Spans s)
{
    std::sort(s.begin(), s.end());
    Spans out;
    for (const auto& x : s) {
        if (!out.empty() && x.first <= out.back().second)
            out.back().second = std::max(out.back().second, x.second);
        else
            out.push_back(x);
    }
    return out;
}

// The parts of the sorted disjoint spans a outside the sorted disjoint spans b.
inline Spans spans_minus(const Spans& a, const Spans& b)
{
    Spans out;
    size_t j = 0;
    for (auto [lo, hi] : a) {
        while (j < b.size() && b[j].second <= lo)
            ++j;
        for (size_t k = j; k < b.size() && b[k].first < hi; ++k) {
            if (b[k].first > lo)
                out.emplace_back(lo, b[k].first);
            lo = std::max(lo, b[k].second);
        }
        if (lo < hi)
            out.emplace_back(lo, hi);
    }
    return out;
}

// The spans between the crossings of a scanline with a closed outline
// (even-odd); the crossings get sorted.
inline Spans spans_between(std::vector<double>& xs)
{
    std::sort(xs.begin(), xs.end());
    Spans out;
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
        out.emplace_back(xs[i], xs[i + 1]);
    return out;
}

// The spans where the line at y runs inside a closed polygon.
inline Spans polygon_spans(const std::vector<GDGVector>& v, double y)
{
    std::vector<double> xs;
    for (size_t i = 0; i < v.size(); ++i) {
        const GDGVector& p = v[i];
        const GDGVector& q = v[(i + 1) % v.size()];
        if ((p.y > y) != (q.y > y))
            xs.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
    }
    return spans_between(xs);
}

// The true offset region of a closed polygon (either orientation) at
// distance r > 0, grown (outward) or shrunk (inward) and then less the
// corner regions `wedges`, cut to x = xlo..xhi, along `lines` scanlines:
// the spans of each scanline, from the bottom up, and their spacing.
struct ScanRegion {
    std::vector<Spans> rows;
    double h = 0;
};
inline ScanRegion offset_region_scan(const std::vector<GDGVector>& v, double r, bool outward,
                                     const std::vector<std::vector<GDGVector>>& wedges, double xlo, double xhi,
                                     int lines)
{
    double ymin = 1e300, ymax = -1e300;
    for (const GDGVector& p : v) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    double y0 = ymin - r, y1 = ymax + r;
    for (const auto& w : wedges)
        for (const GDGVector& p : w) {
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    ScanRegion out;
    out.h = (y1 - y0) / lines;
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
    Spans caps;
    std::vector<double> xs;
    for (int k = 0; k < lines; ++k) {
        const double y = y0 + (k + 0.5) * out.h;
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
        const Spans inside = spans_between(xs);
        const Spans band_spans = merged_spans(caps);
        Spans row;
        if (outward) {
            row = inside;
            row.insert(row.end(), band_spans.begin(), band_spans.end());
            row = merged_spans(row);
        } else {
            row = spans_minus(inside, band_spans);
        }
        Spans cut;
        for (const auto& w : wedges) {
            const Spans ws = polygon_spans(w, y);
            cut.insert(cut.end(), ws.begin(), ws.end());
        }
        if (!cut.empty())
            row = spans_minus(row, merged_spans(cut));
        Spans clipped;
        for (auto [lo, hi] : row) {
            lo = std::clamp(lo, xlo, xhi);
            hi = std::clamp(hi, xlo, xhi);
            if (lo < hi)
                clipped.emplace_back(lo, hi);
        }
        out.rows.push_back(std::move(clipped));
    }
    return out;
}

// The area of the true offset region (see offset_region_scan, no wedges)
// that lies between x = xlo and x = xhi.
inline double offset_region_area_within(const std::vector<GDGVector>& v, double r, bool outward, double xlo,
                                        double xhi, int lines = 4000)
{
    const ScanRegion scan = offset_region_scan(v, r, outward, {}, xlo, xhi, lines);
    double area = 0;
    for (const Spans& row : scan.rows)
        for (const auto& s : row)
            area += s.second - s.first;
    return area * scan.h;
}

// The same over the whole plane.
inline double offset_region_area(const std::vector<GDGVector>& v, double r, bool outward, int lines = 4000)
{
    return offset_region_area_within(v, r, outward, -HUGE_VAL, HUGE_VAL, lines);
}

// The area of the largest connected piece of the region of offset_region_scan:
// spans of one scanline or of neighbouring ones belong to one piece where
// they overlap or come within `gap` of each other (pieces joined by a neck
// thinner than the scanlines' spacing seem apart without).
inline double largest_piece_area(const ScanRegion& scan, double gap = 0)
{
    std::vector<size_t> parent;
    std::vector<double> length;
    std::vector<size_t> first(scan.rows.size() + 1, 0);
    for (size_t k = 0; k < scan.rows.size(); ++k) {
        first[k] = parent.size();
        for (const auto& s : scan.rows[k]) {
            parent.push_back(parent.size());
            length.push_back(s.second - s.first);
        }
    }
    first[scan.rows.size()] = parent.size();
    auto find = [&](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (size_t k = 0; k < scan.rows.size(); ++k) {
        const Spans& a = scan.rows[k];
        for (size_t i = 0; i + 1 < a.size(); ++i)
            if (a[i + 1].first - a[i].second <= gap)
                parent[find(first[k] + i)] = find(first[k] + i + 1);
        if (k + 1 == scan.rows.size())
            break;
        const Spans& b = scan.rows[k + 1];
        for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
            if (std::min(a[i].second, b[j].second) + gap > std::max(a[i].first, b[j].first))
                parent[find(first[k] + i)] = find(first[k + 1] + j);
            if (a[i].second < b[j].second)
                ++i;
            else
                ++j;
        }
    }
    std::vector<double> piece(parent.size(), 0.0);
    double best = 0;
    for (size_t i = 0; i < parent.size(); ++i) {
        double& p = piece[find(i)];
        p += length[i];
        best = std::max(best, p);
    }
    return best * scan.h;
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

// The mitre wedges of a closed chain at signed distance d (positive to the
// right) where its offset opens a gap between two lines: the corner, the
// ends of the two offsets there and the point where they meet. False where
// an arc takes part in such a corner: the joins there meet on the arcs'
// carriers or on tangents that may cross the arcs' offsets, and the region
// is not such a polygon.
inline bool mitre_wedges(const Chain& chain, double d, std::vector<std::vector<GDGVector>>& wedges)
{
    wedges.clear();
    const double r = std::fabs(d);
    for (size_t i = 0; i < chain.size(); ++i) {
        const Piece& p = chain[i];
        const Piece& n = chain[(i + 1) % chain.size()];
        const GDGVector t1 = p.end_tangent(), t2 = n.start_tangent();
        const double turn = std::atan2(t1.x * t2.y - t1.y * t2.x, t1.x * t2.x + t1.y * t2.y); // + left
        if (!((d > 0 && turn > 1e-9) || (d < 0 && turn < -1e-9)))
            continue;
        if (p.arc || n.arc)
            return false;
        const GDGVector c = p.b;
        const GDGVector e1{c.x + d * t1.y, c.y - d * t1.x, 0}, e2{c.x + d * t2.y, c.y - d * t2.x, 0};
        const double reach = r * std::tan(std::fabs(turn) / 2);
        wedges.push_back({c, e1, {e1.x + reach * t1.x, e1.y + reach * t1.y, 0}, e2});
    }
    return true;
}

inline double chain_length(const Chain& chain)
{
    double l = 0;
    for (const Piece& p : chain)
        l += p.arc ? std::fabs(p.sweep) * p.r : std::hypot(p.b.x - p.a.x, p.b.y - p.a.y);
    return l;
}

} // namespace offset_reference
