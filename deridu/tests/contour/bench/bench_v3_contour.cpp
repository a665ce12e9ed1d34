// Offsets of star-shaped contours of lines and arc corners (10^2, 10^3 and
// 10^4 segments) beside OpenCASCADE's BRepOffsetAPI_MakeOffset on the same
// wire and GEOS's GEOSOffsetCurve_r on the same contour with its arcs as
// 128-gons; the rounding of every corner of a contour of 10^3 lines beside
// ChFi2d_AnaFilletAlgo run on each corner; the geometry library's offset of
// the same contour beside ours for information. Paired round by round (the
// order swapped every round); prints one row a comparison with the medians
// (microseconds a contour), the median ratio, the goal and whether it is
// met, and the offset's cost a segment across the sizes (batches of calls
// of one size, medians).
//
// bench_v3_contour [ROUNDS]

#include "v3_base/v3_memory.h"
#include "v3_contour/g2d_offset.h"
#include "v3_contour/g2d_round.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_offset.h"
#include "gdglib/gdg_records.h"
#include "runtime/mes_print.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <ChFi2d_AnaFilletAlgo.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeSegment.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times contour offsetting and corner rounding against other geometry libraries on generated star
// contours and prints a table of medians and ratios. For each size a star polygon is built and
// rounded, and the result is converted once into each library's own form, outside the timed calls.
// The timed work is passed as callables that return a number, which goes into a volatile sink.
// Each goal is combined into one flag that decides the exit status. Contours live in pools that
// must outlast the callables using them.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // For an even number of values this is the upper of the two middle ones: of four values, the
    // third. The list must not be empty.
    return v[v.size() / 2];
}

// Owns the two pools behind a contour value. Nodes and segments are released with the pools, so no
// pointer into them may outlive this object.
struct Pools {
    g2d_contour_value value;
    Pools()
    {
        value.segment_pool = pool_init(true, 20, 200, static_cast<int32_t>(sizeof(g2d_segment)));
        value.node_pool = pool_init(true, 10, 100, static_cast<int32_t>(sizeof(g2d_contour_node)));
    }
    // A copy would hold the same pools and free them a second time.
    Pools(const Pools&) = delete;
    Pools& operator=(const Pools&) = delete;
    ~Pools()
    {
        pool_free_pool(&value.segment_pool, true);
        pool_free_pool(&value.node_pool, true);
    }
};

// A star of `vertices` corners between radii 100 and 100 - c, c the
// polygon's spacing, so that its corners have the same angles at every
// size.
std::vector<g2d_point> star(int vertices, double* spacing)
{
    // The circle's circumference divided by the number of corners: 50 corners give about 12.57 and
    // 500 about 1.257.
    const double c = 2 * G2D_PI * 100 / vertices;
    *spacing = c;
    std::vector<g2d_point> p;
    for (int i = 0; i < vertices; ++i) {
        // Radii alternate between even and odd corners, so the count has to be even for the
        // closing edge to join an outer corner to an inner one.
        const double r = i % 2 == 0 ? 100.0 : 100.0 - c;
        const double a = 2 * G2D_PI * i / vertices;
        p.push_back(g2d_make_point(r * std::cos(a), r * std::sin(a)));
    }
    return p;
}

// Builds a closed contour of lines as a doubly linked list in the given pools. The caller receives
// a bare pointer and does not free it.
g2d_contour_node* polygon(const std::vector<g2d_point>& p, Pools& pools)
{
    // The pool supplies the memory, and placement new gives the node its default values there.
    g2d_contour_node* node = new (pool_new_record(pools.value.node_pool)) g2d_contour_node();
    g2d_segment* last = nullptr;
    for (std::size_t i = 0; i < p.size(); ++i) {
        g2d_segment* s = g2d_new_segment(pools.value.segment_pool);
        s->source_number_1 = static_cast<std::int32_t>(i + 1);
        s->geometry.line.start = p[i];
        // The modulo leads the last segment back to the first point. The list itself is not
        // circular: its last next pointer is not set here.
        s->geometry.line.end = p[(i + 1) % p.size()];
        g2d_line_from_points(s->geometry.line.start, s->geometry.line.end, &s->geometry.line.line);
        s->previous = last;
        (last == nullptr ? node->first_segment : last->next) = s;
        last = s;
    }
    // Runs after the linking because it works on the list from its first segment.
    g2d_contour_order(node->first_segment);
    return node;
}

TopoDS_Edge edge_of(const g2d_segment* s)
{
    if (s->kind == G2D_SEGMENT_LINE) {
        const g2d_line_record& l = s->geometry.line;
        g2d_point a = l.start;
        g2d_point b = l.end;
        // Orientations 2 and 4 mean that the segment is travelled from its end to its start.
        // Swapping the points makes successive edges meet head to tail.
        if (s->orientation == 2 || s->orientation == 4) {
            std::swap(a, b);
        }
        return BRepBuilderAPI_MakeEdge(GC_MakeSegment(gp_Pnt(a.x, a.y, 0), gp_Pnt(b.x, b.y, 0)).Value());
    }
    const g2d_arc_record& r = s->geometry.arc;
    g2d_point a = r.start;
    g2d_point b = r.end;
    if (s->orientation == 2 || s->orientation == 4) {
        std::swap(a, b);
    }
    // The middle point settles which of the two arcs between the ends is meant, and it is the same
    // in both directions of travel.
    return BRepBuilderAPI_MakeEdge(
        GC_MakeArcOfCircle(gp_Pnt(a.x, a.y, 0), gp_Pnt(r.middle.x, r.middle.y, 0), gp_Pnt(b.x, b.y, 0)).Value());
}

// The same contour as a curve of the geometry library.
GDGCurve gdglib_curve(const g2d_segment* head)
{
    GDGCurve c = NULLGDGCurve;
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        // These two points already follow the direction of travel, so a line needs no look at its
        // orientation.
        const g2d_point a = g2d_enter_point(s);
        const g2d_point b = g2d_leave_point(s);
        if (s->kind == G2D_SEGMENT_LINE) {
            GDGLine l = GDGLineSet({a.x, a.y, 0}, {b.x - a.x, b.y - a.y, 0});
            const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
            GDGCurveAppendObjectCopy(&c, &o);
            continue;
        }
        const g2d_arc_record& r = s->geometry.arc;
        double start = 0;
        double sweep = 0;
        g2d_arc_angles(r.centre, r.start, r.end, &start, &sweep);
        const bool forward = s->orientation == 1 || s->orientation == 3;
        GDGArc arc;
        arc.center = {r.centre.x, r.centre.y, 0};
        // The frame is the plain coordinate axes, so the arc's angles count from the x axis like
        // those computed above.
        arc.frame[0] = {1, 0, 0};
        arc.frame[1] = {0, 1, 0};
        arc.frame[2] = {0, 0, 1};
        arc.radius = r.radius;
        // An arc travelled backwards starts at its far end and sweeps negatively: start 0 with a
        // sweep of 90 degrees becomes start 90 with a sweep of -90.
        arc.start_angle = forward ? start : start + sweep;
        arc.arc_angle = forward ? sweep : -sweep;
        arc.update_orientation();
        const GDGObject o = GDGObjectConstruct[GDGARC](&arc, nullptr);
        GDGCurveAppendObjectCopy(&c, &o);
    }
    return c;
}

// The contour's points in the direction of travel, its arcs as 128-gons.
std::vector<double> polyline(const g2d_segment* head)
{
    std::vector<double> xy;
    for (const g2d_segment* s = head; s != nullptr; s = s->next) {
        g2d_point a;
        g2d_segment_traversal_start(s, &a);
        xy.push_back(a.x);
        xy.push_back(a.y);
        if (s->kind == G2D_SEGMENT_ARC) {
            const g2d_arc_record& r = s->geometry.arc;
            double start = 0;
            double sweep = 0;
            g2d_arc_angles(r.centre, r.start, r.end, &start, &sweep);
            // The count follows from the arc's share of a full circle: a quarter turn gives 32
            // steps. At least one step remains, so the division below is never by zero.
            const int steps = std::max(1, static_cast<int>(std::ceil(sweep / (2 * G2D_PI / 128))));
            const bool forward = s->orientation == 1 || s->orientation == 3;
            // Only inner points are added: the start is already in the list, and the end arrives
            // as the next segment's start. Backwards, the index is mirrored, so the first point
            // added is the one nearest the far end.
            for (int i = 1; i < steps; ++i) {
                const double t = start + sweep * (forward ? i : steps - i) / steps;
                xy.push_back(r.centre.x + r.radius * std::cos(t));
                xy.push_back(r.centre.y + r.radius * std::sin(t));
            }
        }
    }
    // Repeating the first point closes the line. This needs at least one segment in the list.
    xy.push_back(xy[0]);
    xy.push_back(xy[1]);
    return xy;
}

// Writes to a volatile must take place, so the compiler cannot drop the timed calls as unused.
volatile double sink = 0;

// The times are medians in microseconds. The ratio is the median of the ratios of single rounds
// and need not equal the first time divided by the second.
struct Row {
    double ours;
    double peer;
    double ratio;
};

// Each side once a round, alternating which goes first; microseconds.
Row pair(const std::function<double()>& ours, const std::function<double()>& peer, int rounds)
{
    std::vector<double> ta;
    std::vector<double> tb;
    std::vector<double> q;
    for (int r = 0; r < rounds; ++r) {
        double a = 0;
        double b = 0;
        for (int k = 0; k < 2; ++k) {
            // In round 0 ours runs first and the peer second, in round 1 the other way round, so
            // an advantage of going second is shared between them.
            const bool first_ours = (r + k) % 2 == 0;
            const auto t0 = Clock::now();
            sink = sink + (first_ours ? ours() : peer());
            const auto t1 = Clock::now();
            (first_ours ? a : b) = std::chrono::duration<double, std::micro>(t1 - t0).count();
        }
        ta.push_back(a);
        tb.push_back(b);
        // Dividing within a round compares two runs made close together, so slow changes in
        // machine load largely cancel.
        q.push_back(a / b);
    }
    return {median(ta), median(tb), median(q)};
}

bool print(const char* work, const char* peer, const Row& row, double goal)
{
    const bool met = row.ratio <= goal;
    std::printf("| %s | %.1f us | %s | %.1f us | %.3f | <=%.1fx | %s |\n", work, row.ours, peer, row.peer, row.ratio, goal,
                met ? "yes" : "NO");
    return met;
}

} // namespace

int main(int argc, char** argv)
{
    // An argument that is not a number reads as 0 and is raised to 1, which keeps the medians from
    // working on empty lists.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Mes_print_capture quiet;
    g2d_set_gap_report(false);
    GEOSContextHandle_t geos = GEOS_init_r();
    bool all = true;
    std::vector<double> per_segment;
    std::printf("| work | ours | anchor | anchor's | ratio | goal | met |\n");
    for (const int segments : {100, 1000, 10000}) {
        double c = 0;
        Pools base;
        // Half the nominal size is enough, because rounding turns each corner into an arc: 50
        // lines and 50 arcs make 100 segments.
        base.value.nodes = polygon(star(segments / 2, &c), base);
        Pools source;
        std::uint8_t ok = G2D_OK;
        // The radius is a tenth of the spacing and the offset below a fiftieth, so the contours of
        // different sizes have the same proportions.
        g2d_round_contour_value(&base.value, 0.1 * c, &source.value, &ok);
        const double d = 0.02 * c;
        // Counts what the rounding really produced; the row titles and the cost a segment use this
        // rather than the nominal size.
        int count = 0;
        for (const g2d_segment* s = source.value.nodes->first_segment; s != nullptr; s = s->next) {
            ++count;
        }
        const auto ours = [&]() {
            // The target is created and released inside the call, so setting up and freeing its
            // pools is part of our measured time.
            Pools target;
            g2d_offset_selection selection;
            std::uint8_t done = G2D_OK;
            g2d_offset_contour_value(&source.value, -d, 0, 0, &selection, &target.value, &done);
            if (done == 0) {
                std::printf("offset failed\n");
                // Leaves with a status of its own, apart from the 1 that reports a missed goal.
                std::exit(2);
            }
            return target.value.nodes->data[0];
        };
        BRepBuilderAPI_MakeWire wire;
        // Edges are added in contour order because the wire builder has to connect each new edge
        // to what it already holds.
        for (const g2d_segment* s = source.value.nodes->first_segment; s != nullptr; s = s->next) {
            wire.Add(edge_of(s));
        }
        const TopoDS_Wire w = wire.Wire();
        const auto occ = [&]() {
            BRepOffsetAPI_MakeOffset offset(w, GeomAbs_Arc);
            offset.Perform(d);
            return offset.IsDone() ? 1.0 : 0.0;
        };
        const std::vector<double> xy = polyline(source.value.nodes->first_segment);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, static_cast<unsigned>(xy.size() / 2), 2);
        for (std::size_t i = 0; i < xy.size() / 2; ++i) {
            GEOSCoordSeq_setXY_r(geos, seq, static_cast<unsigned>(i), xy[2 * i], xy[2 * i + 1]);
        }
        // The line string takes over the coordinate sequence, so only the line is destroyed at the
        // end of the loop.
        GEOSGeometry* line = GEOSGeom_createLineString_r(geos, seq);
        const auto geos_offset = [&]() {
            // Eight segments approximate a quarter circle at the round joins. The last argument is
            // a mitre limit, which has no effect with round joins.
            GEOSGeometry* out = GEOSOffsetCurve_r(geos, line, d, 8, GEOSBUF_JOIN_ROUND, 5.0);
            const double ok_out = out != nullptr ? 1.0 : 0.0;
            GEOSGeom_destroy_r(geos, out);
            return ok_out;
        };
        char work[96];
        const Row a = pair(ours, occ, rounds);
        std::snprintf(work, sizeof work, "offset of %d lines and arcs", count);
        // The print call stands before the conjunction; the other way round, a missed goal would
        // suppress the rows that follow.
        all = print(work, "BRepOffsetAPI_MakeOffset", a, 1.0) && all;
        const Row b = pair(ours, geos_offset, rounds);
        all = print(work, "GEOSOffsetCurve_r (128-gon arcs)", b, 1.0) && all;
        // The cost a segment on its own, in batches of calls: the paired
        // calls above run each once, between the anchors' calls.
        std::vector<double> batch;
        // Keeps the work in a batch near two million segments at each size: 20000 calls for 100
        // segments, 200 for 10000.
        const int calls = std::max(1, 2000000 / count);
        for (int r = 0; r < std::max(rounds, 5); ++r) {
            const auto t0 = Clock::now();
            for (int k = 0; k < calls; ++k) {
                sink = sink + ours();
            }
            const auto t1 = Clock::now();
            // Dividing by the calls and then by the segments leaves nanoseconds a segment, which
            // can be compared across sizes.
            batch.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / calls / count);
        }
        per_segment.push_back(median(batch));
        // The geometry library's offset of the same contour, for information.
        GDGCurve curve = gdglib_curve(source.value.nodes->first_segment);
        const auto gdglib_offset = [&]() {
            GDGCurve out = gdg_curve_offset(curve, d, 3);
            // The count is read before the curve is destroyed, and serves only as the value for
            // the sink.
            const double n = out.count;
            GDGCurveDestruct(&out);
            return n;
        };
        // This row has no goal, so its ratio does not enter the overall result.
        const Row g = pair(ours, gdglib_offset, rounds);
        std::printf("| %s | %.1f us | gdg_curve_offset (the gdglib-offset row's) | %.1f us | %.3f | - | info |\n", work,
                    g.ours, g.peer, g.ratio);
        GDGCurveDestruct(&curve);
        GEOSGeom_destroy_r(geos, line);
    }
    // Dearest size over cheapest, whichever they are. Costs of 10, 11 and 12 ns give 1.2, within
    // the limit of 1.3; a cost that grows with the contour would push it up.
    const double flat = *std::max_element(per_segment.begin(), per_segment.end()) /
                        *std::min_element(per_segment.begin(), per_segment.end());
    std::printf("| offset cost a segment, 10^2 to 10^4 (%.1f, %.1f, %.1f ns) | %.3f | - | - | %.3f | <=1.3x | %s |\n",
                per_segment[0], per_segment[1], per_segment[2], flat, flat, flat <= 1.3 ? "yes" : "NO");
    all = all && flat <= 1.3;

    // Rounding every corner of a contour of 10^3 lines.
    double c = 0;
    const std::vector<g2d_point> p = star(1000, &c);
    Pools lines;
    lines.value.nodes = polygon(p, lines);
    std::vector<TopoDS_Edge> edges;
    // The edges are made ahead of the timing, so the peer is charged for the fillets alone.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const g2d_point a = p[i];
        const g2d_point b = p[(i + 1) % p.size()];
        edges.push_back(BRepBuilderAPI_MakeEdge(gp_Pnt(a.x, a.y, 0), gp_Pnt(b.x, b.y, 0)));
    }
    const double radius = 0.1 * c;
    const auto ours = [&]() {
        Pools result;
        std::uint8_t ok = G2D_OK;
        g2d_round_contour_value(&lines.value, radius, &result.value, &ok);
        return result.value.nodes->data[0];
    };
    const auto occ = [&]() {
        double n = 0;
        // A default plane is the XY plane, in which the edges lie.
        const gp_Pln plane;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            ChFi2d_AnaFilletAlgo fillet;
            // The modulo pairs the last edge with the first, so the corner at the start point is
            // rounded as well. Each corner is solved on the untrimmed edges, and the pieces are
            // not joined into a contour, whereas our call yields a complete one.
            fillet.Init(edges[i], edges[(i + 1) % edges.size()], plane);
            if (fillet.Perform(radius)) {
                TopoDS_Edge e1;
                TopoDS_Edge e2;
                fillet.Result(e1, e2);
                n += 1;
            }
        }
        return n;
    };
    all = print("rounding every corner of 1000 lines", "ChFi2d_AnaFilletAlgo a corner", pair(ours, occ, rounds), 1.0) &&
          all;
    GEOS_finish_r(geos);
    std::printf("%s\n", all ? "all goals met" : "a goal is missed");
    // The status is 0 when the goals are met and 1 otherwise, so a script can act on the run
    // without reading the table.
    return all ? 0 : 1;
}
