// Clipping of segments and arcs against the mask polygons of a plot.

#include "v3_plot/plot_clip.h"

#include "v3_hatch/g2d_hatch.h"

#include <algorithm>
#include <cmath>

namespace {

// Finds the parts of a segment or an arc that lie outside a set of mask polygons. A plot_mask
// prepares its polygon once, with a closed ring, marked bridges and a bounding box. Both clip
// functions then work alike: they collect the crossings with the mask edges, sort them, and test
// the middle of each interval against all masks. Neighbouring visible intervals are joined into
// one piece.
constexpr double two_pi = 6.283185307179586;
constexpr double boundary_tolerance = 1e-11;

bool same(plot_point a, plot_point b)
{
    return std::fabs(a.x - b.x) <= boundary_tolerance && std::fabs(a.y - b.y) <= boundary_tolerance;
}

bool on_boundary(const plot_mask& mask, plot_point p)
{
    if (p.x < mask.xmin - boundary_tolerance || p.x > mask.xmax + boundary_tolerance ||
        p.y < mask.ymin - boundary_tolerance || p.y > mask.ymax + boundary_tolerance)
        return false;
    // Bridges are skipped, so a point on one does not count as lying on the outline and stays
    // hidden if the area around it is masked.
    for (std::size_t i = 0; i + 1 < mask.points.size(); ++i)
        if (!mask.bridge[i] && g2d_point_segment_distance(p.x, p.y, mask.points[i].x, mask.points[i].y, mask.points[i + 1].x,
                                                           mask.points[i + 1].y) <= boundary_tolerance)
            return true;
    return false;
}

bool overlaps(const plot_mask& mask, double xmin, double xmax, double ymin, double ymax)
{
    return !(xmin > mask.xmax || mask.xmin > xmax || ymin > mask.ymax || mask.ymin > ymax);
}

bool hidden(const plot_mask_list& masks, plot_point p)
{
    for (const auto& mask : masks.polygons)
        if (plot_point_in_polygon(mask, p))
            return true;
    return false;
}

// Parameters in (0, 1) where the segment a + t (b - a) crosses the edge p-q.
void segment_crossings(plot_point a, plot_point b, plot_point p, plot_point q, std::vector<double>& out)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double ex = q.x - p.x, ey = q.y - p.y;
    const double den = dx * ey - dy * ex;
    // Parallel edges and edges of zero length give no cut, and the division below needs a nonzero
    // value.
    if (den == 0.0)
        return;
    const double t = ((p.x - a.x) * ey - (p.y - a.y) * ex) / den;
    const double u = ((p.x - a.x) * dy - (p.y - a.y) * dx) / den;
    // The ends 0 and 1 are left out because the caller supplies them. u includes its ends so that
    // a crossing at a corner is not lost; two edges may both report it. Segment (0,0)-(10,0) and
    // edge (4,-1)-(4,1) give t = 8 / 20 = 0.4 and u = 0.5.
    if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0)
        out.push_back(t);
}

// Angles where the circle around c crosses the edge p-q.
void circle_crossings(plot_point c, double r, plot_point p, plot_point q, std::vector<double>& out)
{
    const double ex = q.x - p.x, ey = q.y - p.y;
    const double fx = p.x - c.x, fy = p.y - c.y;
    const double a = ex * ex + ey * ey;
    if (a == 0.0)
        return;
    const double b = 2.0 * (fx * ex + fy * ey);
    const double k = fx * fx + fy * fy - r * r;
    const double disc = b * b - 4.0 * a * k;
    // A circle that misses or just touches the edge's line does not change sides there, so it
    // needs no cut.
    if (disc <= 0.0)
        return;
    const double root = std::sqrt(disc);
    for (double u : {(-b - root) / (2.0 * a), (-b + root) / (2.0 * a)}) {
        if (u < 0.0 || u > 1.0)
            continue;
        double angle = std::atan2(fy + u * ey, fx + u * ex);
        if (angle < 0.0)
            angle += two_pi;
        out.push_back(angle);
    }
}

} // namespace

plot_mask::plot_mask(plot_polygon corners) : points(std::move(corners))
{
    // Closing the ring lets the edge loops run from point i to i + 1 with no special case for the
    // last edge.
    if (!points.empty() && !same(points.front(), points.back()))
        points.push_back(points.front());
    const std::size_t edges = points.empty() ? 0 : points.size() - 1;
    bridge.assign(edges, 0);
    for (std::size_t i = 0; i < edges; ++i)
        for (std::size_t j = i + 1; j < edges; ++j)
            if (same(points[i], points[j + 1]) && same(points[i + 1], points[j]))
                bridge[i] = bridge[j] = 1;
    // With no points the box stays inverted, and overlaps then rejects the mask.
    xmin = ymin = 1e31;
    xmax = ymax = -1e31;
    for (const auto& p : points) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
}

// Points on the outline count as outside, so a line drawn along a mask's edge stays visible. Fewer
// than four points, the closing one included, enclose no area.
bool plot_point_in_polygon(const plot_mask& mask, plot_point p)
{
    if (mask.points.size() < 4 || p.x < mask.xmin || p.x > mask.xmax || p.y < mask.ymin || p.y > mask.ymax ||
        on_boundary(mask, p))
        return false;
    const plot_polygon& polygon = mask.points;
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const plot_point a = polygon[i], b = polygon[j];
        // Counts edges crossed by a ray towards larger x. The one-sided comparison counts a corner
        // shared by two edges properly and rules out horizontal edges, so the divisor is not zero.
        // In the square (0,0)-(4,4) the point (1,2) meets only the edge at x = 4: one crossing,
        // inside.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

// Returns points in pairs, one pair for each visible piece; an empty result means all is hidden.
// For (0,0)-(10,0) and a mask from x = 4 to 6 across it, the cuts 0, 0.4, 0.6, 1 give the pieces 0
// to 4 and 6 to 10.
std::vector<plot_point> plot_clip_segment(const plot_mask_list& masks, plot_point a, plot_point b)
{
    if (masks.polygons.empty())
        return {a, b};
    std::vector<double> cuts{0.0, 1.0};
    const double xmin = std::min(a.x, b.x), xmax = std::max(a.x, b.x);
    const double ymin = std::min(a.y, b.y), ymax = std::max(a.y, b.y);
    bool any = false;
    for (const auto& mask : masks.polygons) {
        if (!overlaps(mask, xmin, xmax, ymin, ymax))
            continue;
        any = true;
        for (std::size_t i = 0; i + 1 < mask.points.size(); ++i)
            segment_crossings(a, b, mask.points[i], mask.points[i + 1], cuts);
    }
    if (!any)
        return {a, b};
    std::sort(cuts.begin(), cuts.end());
    auto at = [&](double t) { return plot_point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; };
    std::vector<plot_point> pieces;
    // Parameter where the current visible piece began; a negative value means that none is open.
    double open = -1.0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // The same cut found twice leaves an empty interval, which has no middle worth testing.
        if (cuts[i + 1] - cuts[i] <= 0.0)
            continue;
        const bool visible = !hidden(masks, at((cuts[i] + cuts[i + 1]) / 2.0));
        if (visible && open < 0.0)
            open = cuts[i];
        if (!visible && open >= 0.0) {
            pieces.push_back(at(open));
            pieces.push_back(at(cuts[i]));
            open = -1.0;
        }
    }
    if (open >= 0.0) {
        pieces.push_back(at(open));
        pieces.push_back(b);
    }
    return pieces;
}

// Angles are in radians and the sweep must be positive, since cuts are kept only between 0 and
// sweep and a negative open means no piece.
std::vector<plot_arc_piece> plot_clip_arc_pieces(const plot_mask_list& masks, plot_point c, double radius,
                                                 double start, double sweep, bool full)
{
    auto on_circle = [&](double angle) {
        return plot_point{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
    };
    std::vector<double> cuts;
    for (const auto& mask : masks.polygons) {
        if (!overlaps(mask, c.x - radius, c.x + radius, c.y - radius, c.y + radius))
            continue;
        for (std::size_t i = 0; i + 1 < mask.points.size(); ++i)
            circle_crossings(c, radius, mask.points[i], mask.points[i + 1], cuts);
    }
    // Offsets from the start, inside the arc.
    std::vector<double> offsets{0.0, sweep};
    for (double angle : cuts) {
        double offset = std::fmod(angle - start, two_pi);
        if (offset < 0.0)
            offset += two_pi;
        if (offset > 0.0 && offset < sweep)
            offsets.push_back(offset);
    }
    std::sort(offsets.begin(), offsets.end());
    // An uncut circle is wholly visible or wholly hidden, so one probe decides, and only this
    // result carries the full flag.
    if (full && offsets.size() == 2)
        return hidden(masks, on_circle(start + sweep / 2.0))
                   ? std::vector<plot_arc_piece>{}
                   : std::vector<plot_arc_piece>{{start, sweep, true}};
    std::vector<plot_arc_piece> pieces;
    double open = -1.0;
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        if (offsets[i + 1] - offsets[i] <= 0.0)
            continue;
        const bool visible = !hidden(masks, on_circle(start + (offsets[i] + offsets[i + 1]) / 2.0));
        if (visible && open < 0.0)
            open = offsets[i];
        if (!visible && open >= 0.0) {
            pieces.push_back({start + open, offsets[i] - open, false});
            open = -1.0;
        }
    }
    if (open >= 0.0)
        pieces.push_back({start + open, sweep - open, false});
    // A full circle cut once or more: the piece that runs over the start
    // and the one that ends there are one arc.
    if (full && pieces.size() >= 2 && pieces.front().start == start &&
        pieces.back().start + pieces.back().sweep == start + sweep) {
        // From start 0 with 1 to 2 hidden, the pieces (0, sweep 1) and (2, sweep 4.283) become one
        // at 2 with sweep 5.283. Two pieces are required, or the only one would be joined to
        // itself and removed.
        pieces.front().start = pieces.back().start;
        pieces.front().sweep += pieces.back().sweep;
        pieces.pop_back();
    }
    return pieces;
}
