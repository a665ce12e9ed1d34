// The screen driver's straight-edged primitives, markers, blanking and the
// deferred forms. Every value reaches Xlib only after a range-checked
// conversion; what does not fit is clipped, sent relative or decomposed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "grs/grs_deferred.h"
#include "grs_screen/grs_screen.h"
#include "grs_screen/grs_screen_segment.h"
#include "grs/grs_flag_scope.h"

namespace {

// Converts both coordinates even when x fails, so a false answer can leave one of them set; out is
// meant to be read only after true.
bool to_xpoint(Point p, XPoint* out)
{
    const bool x = round_to_short_coord(p.x, &out->x);
    return round_to_short_coord(p.y, &out->y) && x;
}

// The polygon cut to |x|, |y| <= 30000 (Sutherland-Hodgman: exact for
// filling). Empty when a vertex is not a finite number.
std::vector<Point> clip_to_square(const Point* pts, int32_t n)
{
    // 30000 stays inside the signed 16-bit limit of 32767, so a vertex on the cut edge still
    // converts to a short after rounding.
    constexpr double lim = 30000.0;
    std::vector<Point> in(pts, pts + n), out;
    // Checked before any cutting, because a NaN fails each comparison in inside and would quietly
    // be treated as lying outside.
    for (const Point& p : in)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    // The passes cut at x = 30000, x = -30000, y = 30000 and y = -30000 in that order, each
    // working on what the one before left; once nothing is left the rest are skipped.
    for (int side = 0; side < 4 && !in.empty(); ++side) {
        const bool vertical = side < 2;
        const double at = side % 2 ? -lim : lim;
        auto inside = [&](Point p) {
            const double v = vertical ? p.x : p.y;
            return side % 2 ? v >= at : v <= at;
        };
        // Called only for ends on different sides of the limit, so the divisor is not zero. From
        // (20000, 0) to (40000, 1000) at x = 30000, t is 0.5 and the point is (30000, 500).
        auto cross = [&](Point a, Point b) {
            const double t = vertical ? (at - a.x) / (b.x - a.x) : (at - a.y) / (b.y - a.y);
            return vertical ? Point{at, a.y + t * (b.y - a.y)} : Point{a.x + t * (b.x - a.x), at};
        };
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The vertex before the first is the last one, so the closing edge is cut like the
            // others and callers need not repeat the first point.
            const Point cur = in[i], prev = in[(i + in.size() - 1) % in.size()];
            if (inside(cur)) {
                if (!inside(prev)) out.push_back(cross(prev, cur));
                out.push_back(cur);
            } else if (inside(prev)) {
                out.push_back(cross(prev, cur));
            }
        }
        // The result becomes the next pass's input; the old input is cleared there before it is
        // written again.
        in.swap(out);
    }
    return in;
}

}  // namespace

// Runs draw with the foreground set to the background colour and plain copying, then puts both
// back. The held lines are settled first, since they would otherwise go out under the changed pen.
template <class F>
void grs_screen_rec::with_background_pen(F draw)
{
    settle();
    read_gc(GCFunction | GCForeground | GCBackground);
    // Nothing to change when the pen already paints the background. Nested use relies on this:
    // flush_blank_quads and flush_blank_circles set the pen once around calls that come back here
    // for each figure.
    if (gc_values.foreground == gc_values.background && gc_values.function == GXcopy) {
        draw();
        return;
    }
    // Taken before the change. Both sends use the same mask, so the line and fill attributes of
    // the GC are left alone.
    const XGCValues saved = gc_values;
    XGCValues v = gc_values;
    v.function = GXcopy;
    v.foreground = gc_values.background;
    send(v, GCFunction | GCForeground);
    draw();
    send(saved, GCFunction | GCForeground);
}

// Fills t with the transformed points whatever the answer is; fill_polygon goes on to cut t after
// a false.
bool grs_screen_rec::transform_and_convert(const Point* pts, Point* t, XPoint* xp, int32_t n)
{
    transform_points(pts, t, n);
    // Out of range (or NaN) the answer is false; the callers then draw
    // another way and do not read xp.
    return grs_round_points(t, xp, n);
}

// One bit for each side of the area 0 to 30000 that p lies beyond: (-5, 40) gives 1 and (-5,
// 31000) gives 5. A NaN fails the comparisons and sets no bit, so 0 does not prove that p is a
// usable point.
int32_t grs_screen_rec::outcode(Point p)
{
    int32_t c = 0;
    if (p.x < 0) c |= 1;
    if (p.x > 30000) c |= 2;
    if (p.y < 0) c |= 8;
    if (p.y > 30000) c |= 4;
    return c;
}

// Nonzero only when the whole box lies beyond one common side. A box from (-10, -10) to (40000,
// 40000) has corner codes 9 and 6, which share no bit, so it counts as possibly visible although
// neither corner is in the area.
int32_t grs_screen_rec::box_outside(Point p, Point q)
{
    return outcode(p) & outcode(q) & outcode(Point{p.x, q.y}) & outcode(Point{q.x, p.y});
}

// Shortens the line in place to the square of 30000 either side of zero. This is wider than
// outcode's area, which starts at 0, so an end at a small negative coordinate is kept as it is.
void grs_screen_rec::clip_to_range(Point* p, Point* q)
{
    constexpr double lim = 30000.0;
    auto inside = [](Point a) { return std::fabs(a.x) < lim && std::fabs(a.y) < lim; };
    const bool p_in = inside(*p), q_in = inside(*q);
    if (p_in && q_in) return;
    const double dx = q->x - p->x, dy = q->y - p->y;
    // An almost level or upright line is clamped instead of intersected, since dividing by such a
    // small dx or dy would give wild values. Clamping the long coordinate leaves the end on the
    // line to within that same tolerance.
    if (std::fabs(dx) < 0.001 || std::fabs(dy) < 0.001) {
        for (Point* a : {p, q}) {
            a->x = std::fmax(-lim, std::fmin(lim, a->x));
            a->y = std::fmax(-lim, std::fmin(lim, a->y));
        }
        return;
    }
    // The crossings are computed from the original start and the original dx and dy, as *p may be
    // replaced halfway through the loop.
    const Point p0 = *p;
    bool p_out = !p_in, q_out = !q_in;
    struct side {
        bool vertical;
        double at;
    };
    for (const side s : {side{true, lim}, side{true, -lim}, side{false, lim}, side{false, -lim}}) {
        if (!p_out && !q_out) break;
        // From (0, 100) to (60000, 200) the side x = 30000 gives t = 0.5 and the point (30000,
        // 150), which replaces q because p was inside.
        const double t = s.vertical ? (s.at - p0.x) / dx : (s.at - p0.y) / dy;
        // Written as a negated test so that a NaN is passed over too; a t outside 0 to 1 is a
        // crossing beyond the ends of the segment.
        if (!(t >= 0.0 && t <= 1.0)) continue;
        const Point c = s.vertical ? Point{s.at, p0.y + t * dy} : Point{p0.x + t * dx, s.at};
        const double other = s.vertical ? c.y : c.x;
        // The side's line extends past the square, so a crossing counts only if its other
        // coordinate is within the limit.
        if (!(std::fabs(other) < lim)) continue;
        // With both ends outside, the first crossing found goes to p and the second to q. The ends
        // may thus change places, but they bound the same stretch of line.
        if (p_out) {
            *p = c;
            p_out = false;
        } else {
            *q = c;
            q_out = false;
        }
    }
}

// Takes drawing coordinates. The usual line rounds straight to shorts and is held; only one that
// does not fit goes through the outcode test and the clipping.
void grs_screen_rec::line_general(const Point* a, const Point* b)
{
    if (zigzag) {
        zigzag_line(*a, *b);
        return;
    }
    if (!attached()) return;
    Point p = pixels_of(*a), q = pixels_of(*b);
    XSegment s;
    if (grs_round_segment(p, q, &s)) {
        hold_line(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    const int32_t op = outcode(p), oq = outcode(q);
    // Both ends beyond the same side means no part can be visible. Ends that merely lie beyond
    // different sides may still cross the area, so those are clipped instead.
    if (op & oq) return;
    if (op | oq) clip_to_range(&p, &q);
    int32_t x1, y1, x2, y2;
    if (!to_coord(p.x, &x1) || !to_coord(p.y, &y1) || !to_coord(q.x, &x2) || !to_coord(q.y, &y2))
        return;
    hold_line(x1, y1, x2, y2);
}

// The values are cut to short without a check here, so callers must pass coordinates already
// brought into the 16-bit range.
void grs_screen_rec::hold_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // All held lines share one GC state, under which every pixel's result is
    // the same whatever the order: points may wait beside the segments.
    if (capture != nullptr) keep_line(x1, y1, x2, y2);
    // A line whose ends fall on one pixel is held as a point and later goes out in a point
    // request.
    if (x1 == x2 && y1 == y2) {
        if (pending_points.size() >= pending_limit) send_pending_lines();
        pending_points.push_back({static_cast<short>(x1), static_cast<short>(y1)});
        return;
    }
    // Allocated at the first real segment, so a driver that draws no lines does not pay for the
    // buffer.
    if (!pending_segments) pending_segments = std::make_unique<XSegment[]>(pending_limit);
    pending_segments[pending_count++] = {static_cast<short>(x1), static_cast<short>(y1),
                                         static_cast<short>(x2), static_cast<short>(y2)};
    // Sent as soon as it is full, which keeps pending_count below pending_limit on entry and the
    // write above within the array. The points are instead checked before adding, as their vector
    // can grow.
    if (pending_count == pending_limit) send_pending_lines();
}

// Holds the n - 1 lines between neighbouring points; with fewer than two points nothing is added.
// The outline is not closed here, so a closed figure must repeat its first point.
void grs_screen_rec::hold_polyline(const XPoint* pts, int32_t n)
{
    // Under a capture each line has to pass through hold_line, which also records it in the
    // current run.
    if (capture != nullptr) {
        for (int32_t k = 0; k + 1 < n; ++k) hold_line(pts[k].x, pts[k].y, pts[k + 1].x, pts[k + 1].y);
        return;
    }
    // hold_line's steps without a capture, in one loop: the outlines and
    // links of a diagram are most of its lines.
    if (!pending_segments) pending_segments = std::make_unique<XSegment[]>(pending_limit);
    for (int32_t k = 0; k + 1 < n; ++k) {
        const XPoint a = pts[k], b = pts[k + 1];
        if (a.x == b.x && a.y == b.y) {
            if (pending_points.size() >= pending_limit) send_pending_lines();
            pending_points.push_back(a);
            continue;
        }
        pending_segments[pending_count++] = {a.x, a.y, b.x, b.y};
        if (pending_count == pending_limit) send_pending_lines();
    }
}

// Has to be called again whenever the capture or the attachment changes, as the flag is computed
// here and not on use. The segment array is allocated along with it, so it exists whenever this
// sets the flag.
void grs_screen_rec::update_direct_lines()
{
    direct_lines = attached() && capture == nullptr;
    if (direct_lines && !pending_segments) pending_segments = std::make_unique<XSegment[]>(pending_limit);
}

// Starts a capture into the caller's vector, or ends it when runs is null. Only the pointer is
// stored, so the vector must outlive the capture.
void grs_screen_rec::capture_lines(std::vector<grs_line_run>* runs)
{
    capture = runs;
    capture_ok = true;
    // Forces the first captured item into a run of its own, even if the vector already ends with a
    // run of equal state.
    capture_break = true;
    update_direct_lines();
}

// Built from the values in gc_values without asking the server, so callers read the fields they
// depend on beforehand. The list is positional and must follow the member order of grs_line_state.
grs_line_state grs_screen_rec::line_state() const
{
    return {drawable,
            gc,
            gc_values.function,
            gc_values.foreground,
            gc_values.background,
            gc_values.line_width,
            gc_values.cap_style,
            gc_values.join_style,
            gc_values.fill_rule};
}

// Makes sure a run with the present state exists even if no line follows. The result can be
// dropped because a failure is already noted in capture_ok.
void grs_screen_rec::keep_line_state()
{
    // After a break the last run's state need not be the GC's any more.
    if (capture != nullptr && attached()) (void)capture_run();
}

// Answers the run that fits the present GC state, opening one if needed, or null when the state
// cannot be captured. The pointer is good only until the next run is added, since that may move
// the vector's contents.
grs_line_run* grs_screen_rec::capture_run()
{
    // Dashes and stipples are GC state the runs do not carry.
    if (gc_values.line_style != LineSolid || gc_values.fill_style != FillSolid) {
        // Stays false until the next capture_lines; one item that cannot be kept makes the whole
        // capture incomplete, though drawing itself goes on.
        capture_ok = false;
        return nullptr;
    }
    const grs_line_state state = line_state();
    if (capture_break || capture->empty() || !(capture->back().state == state)) {
        capture->push_back({state, {}, {}, {}, {}, {}});
        capture_break = false;
    }
    return &capture->back();
}

// Splits points from segments by the same test as hold_line, so that a replayed run makes the same
// kinds of request.
void grs_screen_rec::keep_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    grs_line_run* kept = capture_run();
    if (kept == nullptr) return;
    grs_line_run& run = *kept;
    if (x1 == x2 && y1 == y2)
        run.points.push_back({static_cast<short>(x1), static_cast<short>(y1)});
    else
        run.segments.push_back({static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                                static_cast<short>(y2)});
}

// Replays a captured run. Held lines are settled first because they belong to the drawable and GC
// that are about to be replaced; the run's drawable, GC and pen stay in force afterwards.
void grs_screen_rec::draw_run(const grs_line_run& run)
{
    settle();
    if (display == nullptr) return;
    drawable = run.state.drawable;
    if (gc != run.state.gc) {
        gc = run.state.gc;
        // What is known of the old GC says nothing about the new one, so it is dropped and the
        // fields compared below are read afresh.
        gc_known = 0;
        read_gc(GCFunction | GCForeground | GCBackground | GCLineWidth | GCLineStyle | GCCapStyle | GCJoinStyle |
                GCFillStyle | GCFillRule | GCStipple);
        update_direct_lines();
    }
    if (!attached()) return;
    XGCValues v{};
    unsigned long mask = 0;
    // Collects only the fields that differ, so consecutive runs with nearly equal states change
    // little in the GC.
    auto want = [&](auto have, auto wanted, auto& field, unsigned long bit) {
        if (have != wanted) {
            field = wanted;
            mask |= bit;
        }
    };
    const grs_line_state& s = run.state;
    want(gc_values.function, s.function, v.function, GCFunction);
    want(gc_values.foreground, s.foreground, v.foreground, GCForeground);
    want(gc_values.background, s.background, v.background, GCBackground);
    want(gc_values.line_width, s.line_width, v.line_width, GCLineWidth);
    // The run's state has no line style or fill style, because capture_run accepts solid ones
    // only; both are therefore set to solid for the replay.
    want(gc_values.line_style, LineSolid, v.line_style, GCLineStyle);
    want(gc_values.cap_style, s.cap_style, v.cap_style, GCCapStyle);
    want(gc_values.join_style, s.join_style, v.join_style, GCJoinStyle);
    want(gc_values.fill_style, FillSolid, v.fill_style, GCFillStyle);
    want(gc_values.fill_rule, s.fill_rule, v.fill_rule, GCFillRule);
    send(v, mask);
    // Goes straight to the requests, past hold_line and the capture, so a replay is not itself
    // recorded. Items go out by kind and not in the order they were captured.
    request_segments(run.segments.data(), run.segments.size());
    request_points(run.points.data(), run.points.size());
    request_arcs(run.arcs.data(), run.arcs.size());
    std::size_t at = 0;
    for (const grs_kept_figure& f : run.figures) {
        // The figures share one flat point array, with at marking where the next begins: counts of
        // 4 and 3 use points 0 to 3 and 4 to 6. A count running past the end stops the loop before
        // anything is read there.
        if (at + f.count > run.figure_points.size()) break;
        auto* pts = const_cast<XPoint*>(run.figure_points.data() + at);
        const int n = static_cast<int>(f.count);
        if (f.filled)
            XFillPolygon(display, drawable, gc, pts, n, f.shape, CoordModeOrigin);
        else
            XDrawLines(display, drawable, gc, pts, n, CoordModeOrigin);
        at += f.count;
    }
}

// Takes pixel points already in range. Thin outlines are held as segments, while anything else is
// drawn whole at once; shape matters only for filled figures.
void grs_screen_rec::draw_figure(const XPoint* pts, int32_t n, bool filled, int shape)
{
    if (capture != nullptr && !filled) {
        read_gc(GCFunction | GCLineWidth | GCCapStyle);
        // A thin polyline is its segments: kept and held as lines are.
        if (thin_batchable()) {
            hold_polyline(pts, n);
            return;
        }
    }
    if (direct_lines && !filled) {
        // Drawn directly, a thin solid polyline is held as its segments too:
        // the short ones of a diagram (links, outlines) then go to the
        // server in a few requests instead of one each. Dashes run on
        // across a polyline's corners, so a dashed one is sent whole.
        read_gc(GCFunction | GCLineWidth | GCCapStyle | GCLineStyle);
        if (thin_batchable() && gc_values.line_style == LineSolid) {
            hold_polyline(pts, n);
            return;
        }
    }
    if (capture != nullptr) {
        // The fill rule is part of the run's state and decides which areas of a self-crossing
        // polygon are filled, so it must be current before the run is chosen.
        read_gc(GCFillRule);
        if (grs_line_run* run = capture_run()) {
            run->figures.push_back({filled, static_cast<int8_t>(shape), static_cast<uint32_t>(n)});
            run->figure_points.insert(run->figure_points.end(), pts, pts + n);
        }
    }
    // The held lines were drawn earlier and must reach the server before this figure. They are
    // settled only here because the thin paths above return without sending anything.
    settle();
    auto* p = const_cast<XPoint*>(pts);
    captured_requests_of([&] {
        if (filled)
            XFillPolygon(display, drawable, gc, p, n, shape, CoordModeOrigin);
        else
            XDrawLines(display, drawable, gc, p, n, CoordModeOrigin);
    });
}

// True means the arc is both recorded and held, and the caller must not draw it; on false the
// caller draws it itself. Testing that the line is thin enough is left to the caller.
bool grs_screen_rec::hold_captured_arc(const XArc& arc)
{
    if (capture == nullptr || !attached()) return false;
    grs_line_run* run = capture_run();
    if (run == nullptr) return false;
    run->arcs.push_back(arc);
    // Held as lines are: the request goes out with theirs, so that a
    // caller watching the requests sees the circle drew only what the run
    // holds.
    if (pending_arcs.size() >= pending_limit) send_pending_lines();
    pending_arcs.push_back(arc);
    return true;
}

// Sizes are in the four-byte units Xlib reports, and the extended maximum is 0 when the server has
// no big requests.
std::size_t grs_screen_rec::items_per_request(long max_words, long extended_max_words,
                                              long item_words)
{
    // A header of three words up to the normal maximum; a longer request
    // goes out as a big request, whose header holds a fourth word, the
    // 32-bit length.
    const long words = extended_max_words > 0 ? extended_max_words - 4 : max_words - 3;
    // With a maximum of 65535 words and no extension, 65532 are left, which is 32766 segments of
    // two words. The answer is at least 1, because in_pieces would never advance with 0.
    return words >= item_words ? static_cast<std::size_t>(words / item_words) : 1;
}

namespace {

// Hands send the items in pieces of at most `most`, as ints.
template <class Item, class Send>
void in_pieces(const Item* items, std::size_t n, std::size_t most, Send send)
{
    // Ten items with a limit of four go out as 4, 4 and 2.
    for (std::size_t i = 0; i < n; i += most)
        send(const_cast<Item*>(items + i), static_cast<int>(std::min(most, n - i)));
}

}  // namespace

// Asks the display for its limits, so it must not be null; the request functions test that first.
std::size_t grs_screen_rec::most_per_request(long item_words) const
{
    return items_per_request(XMaxRequestSize(display), XExtendedMaxRequestSize(display),
                             item_words);
}

// An n of 0 returns before the pointer is used, so send_pending_lines may pass the null of an
// array not yet allocated.
void grs_screen_rec::request_segments(const XSegment* segments, std::size_t n)
{
    if (n == 0 || display == nullptr) return;
    // A segment is four 16-bit values, hence two words.
    in_pieces(segments, n, most_per_request(2),
              [&](XSegment* s, int k) { XDrawSegments(display, drawable, gc, s, k); });
}

void grs_screen_rec::request_points(const XPoint* points, std::size_t n)
{
    if (n == 0 || display == nullptr) return;
    // A point takes one word. The coordinates are absolute, so the list can be cut anywhere
    // without shifting the later points.
    in_pieces(points, n, most_per_request(1), [&](XPoint* p, int k) {
        XDrawPoints(display, drawable, gc, p, k, CoordModeOrigin);
    });
}

void grs_screen_rec::request_arcs(const XArc* arcs, std::size_t n)
{
    if (n == 0 || display == nullptr) return;
    // An arc is six 16-bit values, hence three words.
    in_pieces(arcs, n, most_per_request(3),
              [&](XArc* a, int k) { XDrawArcs(display, drawable, gc, a, k); });
}

// Empties all three stores together, whichever of them was full, since they share one GC state.
void grs_screen_rec::send_pending_lines()
{
    // While capturing, what is held is what the runs keep (or the capture
    // is incomplete already).
    if (attached())
        captured_requests_of([&] {
            request_segments(pending_segments.get(), pending_count);
            request_points(pending_points.data(), pending_points.size());
            request_arcs(pending_arcs.data(), pending_arcs.size());
        });
    // Done even when not attached: the held items are then dropped and do not turn up on a later
    // drawable.
    pending_count = 0;
    pending_points.clear();
    pending_arcs.clear();
}

// The base class goes first, so that whatever it adds to the held lines leaves with this send.
void grs_screen_rec::flush_lines()
{
    grs_rec::flush_lines();
    send_pending_lines();
}

int32_t grs_screen_rec::close()
{
    // The held lines need the display, drawable and GC, so they go out before the base class
    // closes.
    send_pending_lines();
    return grs_rec::close();
}

void grs_screen_rec::polyline(const Point* pts, int32_t n)
{
    // Drawing directly, a thin polyline joins the held lines (draw_figure
    // sends them first when it draws the polyline whole).
    if (!direct_lines) settle();
    if (n < 2 || !attached()) return;
    point_array buf(this, n);
    Point* t = buf.data();
    XPoint* xp = x_buffer(n);
    if (transform_and_convert(pts, t, xp, n)) {
        draw_figure(xp, n, false, 0);
        return;
    }
    // Some point did not fit, so each edge goes through line, which clips it alone. It takes the
    // drawing points, not t, because line transforms them itself; zigzag is off so that the edges
    // stay as straight as in the direct case.
    grs_flag_scope keep(zigzag, 0);
    for (int32_t k = 0; k + 1 < n; ++k) line(&pts[k], &pts[k + 1]);
}

void grs_screen_rec::fill_polygon(const Point* pts, int32_t n, int32_t shape)
{
    settle();
    if (n < 2 || !attached()) return;
    // An unknown shape becomes Complex, the one X value that promises nothing about the outline
    // and so suits any polygon.
    if (shape < Complex || shape > Convex) shape = Complex;
    point_array buf(this, n);
    Point* t = buf.data();
    XPoint* xp = x_buffer(n);
    if (transform_and_convert(pts, t, xp, n)) {
        draw_figure(xp, n, true, shape);
        return;
    }
    // The server adds relative coordinates in 16 bits, so a polygon beyond
    // the range is cut to the square X can address and sent as it is.
    const std::vector<Point> clipped = clip_to_square(t, n);
    const int32_t m = static_cast<int32_t>(clipped.size());
    // Cutting can add vertices, so the buffer is asked for again with the new count.
    if (m >= 3) {
        XPoint* cp = x_buffer(m);
        bool ok = true;
        for (int32_t k = 0; k < m && ok; ++k) ok = to_xpoint(clipped[static_cast<std::size_t>(k)], &cp[k]);
        if (ok) {
            XFillPolygon(display, drawable, gc, cp, m, shape, CoordModeOrigin);
            return;
        }
    }
    // A remnant that could not be filled draws nothing. An empty result means a vertex that is not
    // finite or no area within the square; the edges are then tried singly, and line drops those
    // it cannot place.
    if (!clipped.empty()) return;
    grs_flag_scope keep(zigzag, 0);
    for (int32_t k = 0; k + 1 < n; ++k) line(&pts[k], &pts[k + 1]);
}

// Draws a marker of fixed pixel shape: a filled square for kind 1 or a highlight, otherwise a
// diagonal cross.
void grs_screen_rec::point(const Point* p, int32_t kind, double size)
{
    settle();
    if (!(draw_points || highlight) || !attached()) return;
    Point c;
    transform_point(p, &c);
    double h = 0.0;
    transform_length(size, &h);
    if (outcode(c)) return;
    // h is half the marker's size. The negated test raises small values to 2 and catches a NaN as
    // well.
    if (display_widths || !(h >= 2)) h = 2;
    if (kind == 1 || highlight) {
        int32_t x, y, side;
        // For a centre of (100, 50) and h = 3 the corner is (97, 47) and side is 6; the extra
        // pixel added below makes the square 7 wide, from 97 to 103, with the centre in the
        // middle.
        if (!to_coord(c.x - h, &x) || !to_coord(c.y - h, &y) || !to_extent(2 * h, &side)) return;
        read_gc(GCFillStyle);
        const int saved = gc_values.fill_style;
        // Changed directly through Xlib and put back after the fill, so gc_values keeps describing
        // the GC.
        if (saved != FillSolid) XSetFillStyle(display, gc, FillSolid);
        XFillRectangle(display, drawable, gc, x, y, static_cast<unsigned>(side + 1),
                       static_cast<unsigned>(side + 1));
        if (saved != FillSolid) XSetFillStyle(display, gc, saved);
        return;
    }
    int32_t x1, y1, x2, y2;
    if (!to_coord(c.x - h, &x1) || !to_coord(c.y - h, &y1) || !to_coord(c.x + h, &x2) ||
        !to_coord(c.y + h, &y2))
        return;
    // XSetLineAttributes sets all four attributes at once, so the three that should stay must be
    // known before the width is changed.
    read_gc(GCLineWidth | GCLineStyle | GCCapStyle | GCJoinStyle);
    const bool thin = gc_values.line_width >= 2;
    if (thin)
        XSetLineAttributes(display, gc, 0, gc_values.line_style, gc_values.cap_style,
                           gc_values.join_style);
    XDrawLine(display, drawable, gc, x1, y1, x2, y2);
    XDrawLine(display, drawable, gc, x1, y2, x2, y1);
    if (thin)
        XSetLineAttributes(display, gc, static_cast<unsigned>(gc_values.line_width),
                           gc_values.line_style, gc_values.cap_style, gc_values.join_style);
}

void grs_screen_rec::fill_rectangle(const Point* corner, double w, double h, uint8_t filled)
{
    settle();
    if (!attached()) return;
    Point c;
    transform_point(corner, &c);
    double W = 0.0, H = 0.0;
    transform_length(w, &W);
    transform_length(h, &H);
    // X wants the upper left pixel corner, with y growing downwards, while the mirror kind decides
    // which corner was given. For kind 0, c = (100, 200) with W = 30 and H = 40 becomes (100,
    // 160); in the default case c is already the upper left.
    switch (get_mirror_kind()) {
    case 0: c.y -= H; break;
    case 2: c.x -= W; c.y -= H; break;
    case 3: c.x -= W; break;
    default: break;
    }
    int32_t x, y, ew, eh;
    if (to_coord(c.x, &x) && to_coord(c.y, &y) && to_extent(W, &ew) && to_extent(H, &eh)) {
        // XDrawRectangle covers one pixel more than its width and height, while XFillRectangle
        // covers exactly what it is given, so the filled form adds 1 to reach the same edge.
        if (filled)
            XFillRectangle(display, drawable, gc, x, y, static_cast<unsigned>(ew + 1),
                           static_cast<unsigned>(eh + 1));
        else
            XDrawRectangle(display, drawable, gc, x, y, static_cast<unsigned>(ew),
                           static_cast<unsigned>(eh));
        return;
    }
    if (!std::isfinite(W) || !std::isfinite(H) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
    // The same area as the X rectangle, as an outline the clipping paths take.
    const int32_t m = get_mirror_kind();
    Point pts[5];
    pts[0] = *corner;
    offset_point(corner, w, 0, 1, 0, m, &pts[1]);
    offset_point(corner, w, h, 1, 0, m, &pts[2]);
    offset_point(corner, 0, h, 1, 0, m, &pts[3]);
    pts[4] = *corner;
    if (filled)
        fill_polygon(pts, 5, Convex);
    else
        polyline(pts, 5);
}

// Tries the three pixel points first and falls back to the clipping paths with drawing coordinates
// when one does not fit.
void grs_screen_rec::triangle(const Point* a, const Point* b, const Point* c, uint8_t filled)
{
    settle();
    if (!attached()) return;
    Point t[3];
    transform_point(a, &t[0]);
    transform_point(b, &t[1]);
    transform_point(c, &t[2]);
    XPoint xp[4];
    if (to_xpoint(t[0], &xp[0]) && to_xpoint(t[1], &xp[1]) && to_xpoint(t[2], &xp[2])) {
        // Only the outline needs the repeated point, as XFillPolygon closes its path by itself;
        // hence 4 points below for the outline and 3 for the fill.
        xp[3] = xp[0];
        if (filled)
            draw_figure(xp, 3, true, Convex);
        else
            draw_figure(xp, 4, false, 0);
        return;
    }
    const Point closed[4] = {*a, *b, *c, *a};
    if (filled)
        fill_polygon(closed, 4, Convex);
    else
        polyline(closed, 4);
}

// Takes pixel points. They must form a convex outline, because that is what X is told and its
// result for another shape is undefined.
void grs_screen_rec::fill_background_polygon(XPoint* pts, int32_t n)
{
    with_background_pen([&] { XFillPolygon(display, drawable, gc, pts, n, Convex, CoordModeOrigin); });
}

void grs_screen_rec::blank_quad(const Point* corners)
{
    settle();
    if (recording) {
        paint_blank_quad(corners);  // records the closed outline
        return;
    }
    if (!attached()) return;
    XPoint xp[4];
    for (int i = 0; i < 4; ++i) {
        Point t;
        transform_point(&corners[i], &t);
        // One corner out of range drops the whole quad; nothing is clipped here.
        if (!to_xpoint(t, &xp[i])) return;
    }
    fill_background_polygon(xp, 4);
}

void grs_screen_rec::blank_circle(const Point* centre, double radius)
{
    settle();
    if (recording) {
        grs_add_blank_circle_record({*centre, radius});
        return;
    }
    // The negated comparison also turns away a NaN radius.
    if (!attached() || !(radius < 1000)) return;
    // Pixel values as given: the viewport blanks in window coordinates.
    int32_t x, y, r;
    // A negative r would become a huge size in the unsigned casts below.
    if (!to_coord(centre->x, &x) || !to_coord(centre->y, &y) || !to_coord(radius, &r) || r < 0)
        return;
    with_background_pen([&] {
        XFillArc(display, drawable, gc, x - r, y - r, static_cast<unsigned>(2 * r),
                 static_cast<unsigned>(2 * r), 0, 23040);
    });
}

void grs_screen_rec::flush_blank_quads()
{
    // Cleared before the replay, because blank_quad would otherwise record each quad again instead
    // of painting it.
    recording = 0;
    // The records leave the store before the attachment is tested, so without a drawable they are
    // discarded and not kept for later.
    const std::vector<grs_blank_quad_record> taken = grs_take_blank_quads();
    if (taken.empty() || !attached()) return;
    with_background_pen([&] {
        for (const grs_blank_quad_record& r : taken) blank_quad(r.corners);
    });
}

void grs_screen_rec::flush_blank_circles()
{
    // As for the quads, recording must be off or blank_circle would put the circles back in the
    // store.
    recording = 0;
    const std::vector<grs_blank_circle_record> taken = grs_take_blank_circles();
    if (taken.empty() || !attached()) return;
    with_background_pen([&] {
        for (const grs_blank_circle_record& r : taken) blank_circle(&r.centre, r.radius);
    });
}

// While recording, the points and the present pen are copied into the record, so later pen changes
// do not affect it and the caller's points need not live on.
void grs_screen_rec::line_deferred(const Point* a, const Point* b)
{
    if (recording)
        grs_add_line_record({*a, *b, pen_state()});
    else
        line(a, b);
}

// The radius is recorded in drawing units as given; it is turned into pixels only when fill_arc
// runs.
void grs_screen_rec::fill_arc_deferred(const Point* centre, double radius, uint8_t filled)
{
    if (recording)
        grs_add_circle_record({*centre, radius, filled, pen_state()});
    else
        fill_arc(centre, radius, filled);
}

void grs_screen_rec::arc_3p_deferred(const Point* centre, const Point* start, const Point* end)
{
    if (recording)
        grs_add_arc_record({*centre, *start, *end, pen_state()});
    else
        arc_3p(centre, start, end);
}

// The filled flag is stored with the corners, so outlines and filled triangles can share one kind
// of record.
void grs_screen_rec::triangle_deferred(const Point* a, const Point* b, const Point* c,
                                       uint8_t filled)
{
    if (recording)
        grs_add_triangle_record({*a, *b, *c, filled, pen_state()});
    else
        triangle(a, b, c, filled);
}
