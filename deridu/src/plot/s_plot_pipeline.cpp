// The vector plot pipeline: the first-level operations of the plot
// devices, which clip against the masks and hand the visible pieces to the
// device's raw operations.

#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_output.h"

#include "runtime/mes_print.h"

#include <cmath>

// Lines, circles and arcs are clipped against the shared list plot_masks, and the visible pieces
// go to the raw operations of g2d_current_device. Polylines put a joining function in place of
// raw_line while they run, so that pieces which touch are gathered again in one collector. The
// mask functions add polygons to the same list, so a mask acts only on what is drawn after it.
// Since list, collector and device table are global, drawing calls must not overlap.
plot_mask_list plot_masks;

namespace {

constexpr double two_pi = 6.283185307179586;
constexpr int collector_size = 120;

// The joined polyline that plot_polyline builds from visible pieces.
struct segment_collector {
    int xs[collector_size];
    int ys[collector_size];
    // Counts lines, not points: the points 0 to segments are filled, and 0 means that the
    // collector is empty.
    int segments = 0;
    int width = 1;
} collector;

void flush_collector()
{
    if (collector.segments > 0)
        g2d_current_device.raw_polyline(collector.xs, collector.ys, collector.segments + 1, collector.width);
    collector.segments = 0;
}

void start_collector(int ax, int ay, int bx, int by)
{
    collector.xs[0] = ax;
    collector.ys[0] = ay;
    collector.xs[1] = bx;
    collector.ys[1] = by;
    collector.segments = 1;
}

void append_collector(int x, int y)
{
    // The points 0 to 119 hold 119 segments, and one more would write past the arrays. The last
    // point is read before the flush, which resets the count that finds it.
    if (collector.segments + 1 >= collector_size) {
        // Full: the last point starts the next polyline.
        const int lx = collector.xs[collector.segments], ly = collector.ys[collector.segments];
        flush_collector();
        start_collector(lx, ly, x, y);
        return;
    }
    ++collector.segments;
    collector.xs[collector.segments] = x;
    collector.ys[collector.segments] = y;
}

// Takes the place of raw_line while plot_polyline runs, so it has the same parameters. A piece
// that touches the last point with either of its ends lengthens the chain; a piece that does not
// fit sends the chain to the device and starts a new one.
void plot_join_segment(int ax, int ay, int bx, int by, int width)
{
    collector.width = width;
    const int n = collector.segments;
    if (n == 0) {
        start_collector(ax, ay, bx, by);
        return;
    }
    const int lx = collector.xs[n], ly = collector.ys[n];
    if (ax == lx && ay == ly) {
        append_collector(bx, by);
        return;
    }
    if (bx == lx && by == ly) {
        append_collector(ax, ay);
        return;
    }
    // A lone segment can still be turned round to fit a piece at its first point. With
    // (0,0)-(10,0) stored, a piece from (0,0) to (0,5) gives the chain (10,0), (0,0), (0,5). With
    // more points the whole chain would have to be reversed, so it is flushed instead.
    if (n == 1) {
        const int fx = collector.xs[0], fy = collector.ys[0];
        const bool from_first = ax == fx && ay == fy;
        const bool to_first = bx == fx && by == fy;
        if (from_first || to_first) {
            collector.xs[0] = lx;
            collector.ys[0] = ly;
            collector.xs[1] = fx;
            collector.ys[1] = fy;
            collector.xs[2] = from_first ? bx : ax;
            collector.ys[2] = from_first ? by : ay;
            collector.segments = 2;
            return;
        }
    }
    flush_collector();
    start_collector(ax, ay, bx, by);
}

void arc_end(int xc, int yc, double radius, double angle, int* x, int* y)
{
    *x = plot_round(xc + radius * std::cos(angle));
    *y = plot_round(yc + radius * std::sin(angle));
}

void draw_arc_pieces(double xc, double yc, double radius, double start, double sweep, bool full, int width)
{
    // Clipping uses the exact centre, but the end points are computed from the rounded one,
    // because that is the centre the device gets and the ends must fit its circle.
    const int cx = plot_round(xc), cy = plot_round(yc);
    for (const auto& piece : plot_clip_arc_pieces(plot_masks, {xc, yc}, radius, start, sweep, full)) {
        // A whole circle has no separate end points, so it cannot be passed on as an arc.
        if (piece.whole) {
            g2d_current_device.raw_circle(cx, cy, radius, width);
            continue;
        }
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        arc_end(cx, cy, radius, piece.start, &x1, &y1);
        arc_end(cx, cy, radius, piece.start + piece.sweep, &x2, &y2);
        g2d_current_device.raw_arc(x1, y1, 0, 0, x2, y2, cx, cy, radius, width);
    }
}

} // namespace

void plot_line(int x1, int y1, int x2, int y2, int width)
{
    gen_clip_line(x1, y1, x2, y2, width);
}

void gen_clip_line(double x1, double y1, double x2, double y2, int width)
{
    const auto pieces = plot_clip_segment(plot_masks, {x1, y1}, {x2, y2});
    // The points come in pairs, start and end of each visible piece. The bound i + 1 leaves out an
    // unpaired last point, which is reported below.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2)
        g2d_current_device.raw_line(plot_round(pieces[i].x), plot_round(pieces[i].y), plot_round(pieces[i + 1].x),
                                    plot_round(pieces[i + 1].y), width);
    if (pieces.size() % 2 != 0)
        mes_printf("something wrong in gen_clip_line : \npoint2 does not exist\n");
}

void plot_polyline(const int* xs, const int* ys, int n, int width)
{
    // Where the device's line operation ends in gen_clip_line, its visible pieces now reach
    // plot_join_segment. The old function must be back before the flush, so that a raw_polyline
    // that draws through raw_line does not feed the collector again.
    auto* const raw = g2d_current_device.raw_line;
    g2d_current_device.raw_line = plot_join_segment;
    for (int i = 1; i < n; ++i)
        g2d_current_device.line(xs[i - 1], ys[i - 1], xs[i], ys[i], width);
    g2d_current_device.raw_line = raw;
    flush_collector();
}

int plot_line_pairs(int* xs, int* ys, int n, int width)
{
    // An odd last point is ignored: n = 5 draws two lines and returns 2.
    for (int i = 1; i <= n / 2; ++i)
        g2d_current_device.line(xs[2 * i - 2], ys[2 * i - 2], xs[2 * i - 1], ys[2 * i - 1], width);
    return n / 2;
}

void plot_circle(int x, int y, double radius, int width)
{
    plot_clip_circle(x, y, radius, width);
}

void plot_clip_circle(double x, double y, double radius, int width)
{
    draw_arc_pieces(x, y, std::fabs(radius), 0.0, two_pi, true, width);
}

void plot_arc(int x1, int y1, int, int, int x2, int y2, int xc, int yc, double radius, int width)
{
    plot_clip_arc(x1, y1, x2, y2, xc, yc, radius, width);
}

void plot_clip_arc(double x1, double y1, double x2, double y2, double xc, double yc, double radius, int width)
{
    double start = std::atan2(y1 - yc, x1 - xc);
    double end = std::atan2(y2 - yc, x2 - xc);
    // The arc runs counter-clockwise from start to end. When the end angle is not the larger one a
    // full turn is added: from 170 to -170 degrees gives -170 + 360 - 170 = 20. Equal angles give
    // a whole turn, not an empty arc.
    double sweep = end > start ? end - start : end + two_pi - start;
    if (sweep > two_pi)
        sweep -= two_pi;
    draw_arc_pieces(xc, yc, std::fabs(radius), start, sweep, false, width);
}

namespace {

// The arc from the given point to the point at start + sweep, or back.
void arc_by_angles(int xc, int yc, double radius, double start, double sweep, int width, int x, int y, bool ccw)
{
    if (radius <= 0.0)
        return;
    int ex = 0, ey = 0;
    arc_end(xc, yc, radius, start + sweep, &ex, &ey);
    // Device arcs run counter-clockwise from their first point to their second, so a clockwise arc
    // is drawn from its far end back. Start 90 degrees with sweep -90 becomes the arc from 0 to
    // 90.
    if (ccw)
        g2d_current_device.arc(x, y, 0, 0, ex, ey, xc, yc, radius, width);
    else
        g2d_current_device.arc(ex, ey, 0, 0, x, y, xc, yc, radius, width);
}

} // namespace

void plot_arc_ccw(int xc, int yc, double radius, double start, double sweep, int width, int x, int y)
{
    arc_by_angles(xc, yc, radius, start, sweep, width, x, y, true);
}

void plot_arc_cw(int xc, int yc, double radius, double start, double sweep, int width, int x, int y)
{
    arc_by_angles(xc, yc, radius, start, sweep, width, x, y, false);
}

void plot_rectangle(int x, int y, int w, int h)
{
    const int xs[5] = {x, x + w, x + w, x, x};
    const int ys[5] = {y, y, y + h, y + h, y};
    plot_polyline(xs, ys, 5, 1);
}

void plot_mask_polygon(const g2d_mask_point* points, int n)
{
    // Fewer than three points enclose nothing. The empty result of plot_circle_polygon for a tiny
    // radius also ends here.
    if (n < 3)
        return;
    plot_polygon polygon;
    for (int i = 0; i < n; ++i)
        polygon.push_back({points[i].x, points[i].y});
    // The newest mask goes to the front, so the clipping functions get the list with the latest
    // polygon first.
    plot_masks.polygons.insert(plot_masks.polygons.begin(), std::move(polygon));
}

void plot_fill_polygon_mask(const g2d_int_point* points, int n, int)
{
    std::vector<g2d_mask_point> mask;
    for (int i = 0; i < n; ++i)
        mask.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y), 0.0});
    plot_mask_polygon(mask.data(), n);
}

std::vector<g2d_mask_point> plot_circle_polygon(double x, double y, double r)
{
    std::vector<g2d_mask_point> points;
    r = std::fabs(r);
    // Below 0.125 the quotient (r - 0.25) / r drops under -1, where acos has no result. The
    // negated comparison also catches a NaN.
    if (!(r >= 0.125) || !std::isfinite(r))
        return points;
    // The step angle shrinks as the radius grows: r = 10 gives acos(0.975) = 0.224 and 28 steps.
    // At r = 0.125 the formula gives 2, which is raised to 3 to enclose an area.
    const long n = std::max(3L, std::lround(two_pi / std::acos((r - 0.25) / r)));
    for (long i = 0; i < n; ++i)
        points.push_back({x + r * std::cos(i * two_pi / n), y - r * std::sin(i * two_pi / n), 0.0});
    // The first point is repeated to close the polygon, so 28 steps return 29 points.
    points.push_back(points.front());
    return points;
}

void plot_mask_circle(double x, double y, double radius)
{
    const auto points = plot_circle_polygon(x, y, radius);
    plot_mask_polygon(points.data(), static_cast<int>(points.size()));
}

void plot_fill_circle_mask(int x, int y, double radius)
{
    plot_mask_circle(x, y, radius);
}

void plot_hatch_triangle(int x1, int y1, int x2, int y2, int x3, int y3, int width)
{
    // The outline comes first and ends at P1, from where the step points carry on as a zigzag in
    // the same polyline.
    std::vector<int> xs{x1, x2, x3, x1}, ys{y1, y2, y3, y1};
    const double l2 = std::hypot(double(x2) - x1, double(y2) - y1);
    const double l3 = std::hypot(double(x3) - x1, double(y3) - y1);
    // A side from P1 shorter than the tolerance gives no step points along
    // it: the outline alone is drawn.
    const double steps = l2 < 1e-10 || l3 < 1e-10 ? 0.0 : l2 / 2.5;
    for (int q = 1; q <= steps; ++q) {
        const int ax = plot_round(x1 + q * 2.5 * (x2 - x1) / l2), ay = plot_round(y1 + q * 2.5 * (y2 - y1) / l2);
        const int bx = plot_round(x1 + q * 2.5 * (x3 - x1) / l3), by = plot_round(y1 + q * 2.5 * (y3 - y1) / l3);
        xs.insert(xs.end(), {ax, bx});
        ys.insert(ys.end(), {ay, by});
        // A batch of 120 points is drawn and its last two points begin the next one, so the zigzag
        // has no gap.
        if (xs.size() >= collector_size) {
            g2d_current_device.polyline(xs.data(), ys.data(), static_cast<int>(xs.size()), width);
            xs.assign({ax, bx});
            ys.assign({ay, by});
        }
    }
    if (!xs.empty()) {
        if (xs.size() <= 118) {
            xs.push_back(x3);
            ys.push_back(y3);
        }
        g2d_current_device.polyline(xs.data(), ys.data(), static_cast<int>(xs.size()), width);
    }
}

void plot_frame_mask()
{
    const double w = g2d_current_device.units_per_mm * g2d_plot.paper_width_mm;
    const double h = g2d_current_device.units_per_mm * g2d_plot.paper_height_mm;
    // The outer square below reaches to 300000 units, so a larger sheet would not lie inside it;
    // no mask is added then.
    if (!(w < 300000.0 && h < 300000.0))
        return;
    const double x = w - 1.0, y = h - 1.0;
    // One polygon encloses everything around the sheet: the outer square is joined to the inner
    // rectangle by a bridge from (-300000,0) to (1,1), run once each way. At 10 units per mm and
    // 210 mm width the opening runs from 1 to 2099.
    const g2d_mask_point frame[12] = {{-300000, -300000}, {-300000, 0}, {1, 1},           {x, 1},
                                      {x, y},             {1, y},       {1, 1},           {-300000, 0},
                                      {-300000, 300000},  {300000, 300000}, {300000, -300000}, {-300000, -300000}};
    plot_mask_polygon(frame, 12);
}
