// Scan-line hatching: an edge list sorted by the first hatch line each edge
// crosses, and per line the crossings of the edges it meets, sorted along
// the line and paired.

#include "v3_hatch/g2d_hatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cuts contours with equally spaced parallel lines and returns the parts inside as point pairs.
// add_contour turns lines, circles and arcs into edges that cross each hatch line from `first` up
// to but not including `last` once. The first next_lines call sorts these edges, so contours must
// be added before it. Each call then sweeps on from the line where the last one stopped, keeps the
// edges being met in an active list and pairs their sorted crossings.
constexpr double index_tolerance = 1e-10;

std::int32_t index_of_value(double v, double a)
{
    // The tolerance makes a value on a line count as already past it: with spacing 1, 2.0 gives 3
    // just as 2.5 does.
    double r = v / a + index_tolerance;
    // Spacing 0 ends here: each index is 0, so every edge is dropped and no line is drawn.
    if (!std::isfinite(r))
        return 0;
    // Keeps the cast and the + 1 below within 32 bits.
    r = std::clamp(r, -2147483000.0, 2147483000.0);
    const auto whole = static_cast<std::int32_t>(std::trunc(r));
    // Truncation goes towards zero, so a negative value is already rounded up: -0.5 gives 0 and
    // -2.5 gives -2.
    return r >= -index_tolerance ? whole + 1 : whole;
}

double angle_of(g2d_point c, double x, double y)
{
    double angle = std::atan2(y - c.y, x - c.x);
    if (angle < 0.0)
        angle += G2D_TWO_PI;
    return angle;
}

} // namespace

std::int32_t g2d_hatch_line_index(double c, double s, double a, g2d_point p, double offset)
{
    return index_of_value(p.y * c - p.x * s + offset, a);
}

bool g2d_hatch_point_ahead(const g2d_hatch_element& arc, double c, double s, double x, double y)
{
    return (y - arc.centre.y) * s + (x - arc.centre.x) * c >= 1e-10;
}

// steep_ is set when the lines run more along x than y. Crossings are then sorted by x and y is
// found by dividing by c, the larger of the two.
G2d_hatch::G2d_hatch(double c, double s, double spacing)
    : c_(c), s_(s), a_(std::fabs(spacing)), steep_(std::fabs(c) > std::fabs(s))
{
}

void G2d_hatch::add_edge(edge e)
{
    if (e.first != e.last)
        edges_.push_back(e);
}

void G2d_hatch::add_arc_piece(const g2d_hatch_element& arc, std::int32_t i, std::int32_t j, double root)
{
    edge e;
    e.is_arc = true;
    e.first = std::min(i, j);
    e.last = std::max(i, j);
    e.p = arc.centre;
    e.radius = arc.radius;
    e.root = root;
    add_edge(e);
}

void G2d_hatch::add_contour(const std::vector<g2d_hatch_element>& elements)
{
    for (const auto& element : elements) {
        if (!element.is_arc) {
            edge e;
            const std::int32_t i = g2d_hatch_line_index(c_, s_, a_, element.p1, 0.0);
            const std::int32_t j = g2d_hatch_line_index(c_, s_, a_, element.p2, 0.0);
            e.first = std::min(i, j);
            e.last = std::max(i, j);
            e.p = element.p1;
            e.q = element.p2;
            add_edge(e);
            continue;
        }
        const double r = std::fabs(element.radius);
        if (!(r > 0.0))
            continue;
        const std::int32_t lower = g2d_hatch_line_index(c_, s_, a_, element.centre, -r);
        const std::int32_t upper = g2d_hatch_line_index(c_, s_, a_, element.centre, r);
        if (element.full) {
            // Both halves of a circle meet the same lines, one crossing ahead of the centre and
            // one behind.
            add_arc_piece(element, lower, upper, 1.0);
            add_arc_piece(element, lower, upper, -1.0);
            continue;
        }
        // The arc cut at the two tangents of the hatch lines: each piece
        // lies in the half ahead of the centre or in the one behind.
        double start = 0.0, sweep = 0.0;
        g2d_arc_angles(element.centre, element.p1, element.p2, &start, &sweep);
        const double direction = std::atan2(s_, c_);
        struct cut {
            double offset;
            std::int32_t index;
        };
        std::vector<cut> cuts{{0.0, g2d_hatch_line_index(c_, s_, a_, element.p1, 0.0)},
                              {sweep, g2d_hatch_line_index(c_, s_, a_, element.p2, 0.0)}};
        for (int side = 0; side < 2; ++side) {
            // side 0: the lower tangent (direction - 90 degrees), 1: the upper.
            const double tangent = direction + (side == 0 ? -G2D_HALF_PI : G2D_HALF_PI);
            // fmod keeps the sign of its input, so a negative offset gets a full turn added to
            // count counter-clockwise from the start.
            double offset = std::fmod(tangent - start, G2D_TWO_PI);
            if (offset < 0.0)
                offset += G2D_TWO_PI;
            if (offset > 0.0 && offset < sweep)
                cuts.push_back({offset, side == 0 ? lower : upper});
        }
        std::sort(cuts.begin(), cuts.end(), [](const cut& x, const cut& y) { return x.offset < y.offset; });
        for (std::size_t n = 0; n + 1 < cuts.size(); ++n) {
            // The middle decides the side, as a piece may end at a tangent, where the cosine is
            // near 0. For direction 0, an arc from -45 to 135 degrees is cut at 90; the middles
            // 22.5 and 112.5 give +1 and -1.
            const double middle = start + (cuts[n].offset + cuts[n + 1].offset) / 2.0;
            const double root = std::cos(middle - direction) > 0.0 ? 1.0 : -1.0;
            add_arc_piece(element, cuts[n].index, cuts[n + 1].index, root);
        }
    }
}

g2d_point G2d_hatch::crossing(const edge& e, std::int32_t k) const
{
    const double level = k * a_;
    g2d_point out;
    if (!e.is_arc) {
        const double np = e.p.y * c_ - e.p.x * s_;
        const double nq = e.q.y * c_ - e.q.x * s_;
        // The divisor is not zero, because edges whose ends have the same index were never stored.
        const double t = (level - np) / (nq - np);
        out.x = e.p.x + t * (e.q.x - e.p.x);
        out.y = e.p.y + t * (e.q.y - e.p.y);
    } else {
        const double nc = e.p.y * c_ - e.p.x * s_;
        const double d = level - nc;
        // Half the chord: radius 5 and d 3 give 4. The absolute value catches a line that rounding
        // puts just outside the circle.
        const double h = e.root * std::sqrt(std::fabs(e.radius * e.radius - d * d));
        out.x = e.p.x - d * s_ + h * c_;
        out.y = e.p.y + d * c_ + h * s_;
    }
    // The coordinate that is not computed follows from the line's equation.
    if (steep_)
        out.y = (s_ * out.x + level) / c_;
    else
        out.x = (c_ * out.y - level) / s_;
    return out;
}

bool G2d_hatch::next_lines(std::vector<g2d_point>& points)
{
    if (!started_) {
        std::stable_sort(edges_.begin(), edges_.end(), [](const edge& x, const edge& y) { return x.first < y.first; });
        started_ = true;
        if (!edges_.empty())
            line_ = edges_.front().first;
    }
    const std::size_t begin = points.size();
    std::vector<g2d_point> on_line;
    // The limit is tested between lines only, so a batch can end with more than 80 points; points
    // already in the vector do not count.
    while ((next_edge_ < edges_.size() || !active_.empty()) && points.size() - begin < 80) {
        // With no active edge the sweep jumps over the gap to the next edge.
        if (active_.empty() && next_edge_ < edges_.size())
            line_ = std::max(line_, edges_[next_edge_].first);
        while (next_edge_ < edges_.size() && edges_[next_edge_].first <= line_)
            active_.push_back(next_edge_++);
        on_line.clear();
        for (std::size_t index : active_)
            on_line.push_back(crossing(edges_[index], line_));
        std::sort(on_line.begin(), on_line.end(), [this](const g2d_point& x, const g2d_point& y) {
            return steep_ ? x.x < y.x : x.y < y.y;
        });
        // Even-odd rule: the parts between crossings 1 and 2, 3 and 4 and so on are inside; a last
        // unpaired crossing is left out.
        for (std::size_t n = 0; n + 1 < on_line.size(); n += 2) {
            points.push_back(on_line[n]);
            points.push_back(on_line[n + 1]);
        }
        ++line_;
        // Runs after the step to the next line, because `last` is the first line an edge no longer
        // meets.
        std::erase_if(active_, [this](std::size_t index) { return edges_[index].last <= line_; });
    }
    return next_edge_ >= edges_.size() && active_.empty();
}

int g2d_circle_segments(double r, bool plotting)
{
    r = std::fabs(r);
    const double deviation = plotting ? 0.2 : 1.0;
    if (!(r > 1.0))
        return plotting ? 12 : 4;
    // Each chord spans the angle acos((r - deviation) / r): r 100 on the screen gives 44 chords.
    const double n = G2D_TWO_PI / std::acos((r - deviation) / r);
    // For a huge r the angle becomes 0 and n infinite, hence the cap before the cast.
    return n < 2147483647.0 ? static_cast<int>(n) : 2147483647;
}
