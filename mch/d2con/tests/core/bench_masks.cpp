// Masks of texts over a drawing of segments, as a plot with image texts
// cuts them: 10^3 text frames (rectangles of 20 x 5) and 10^5 segments
// of up to 20 units in a field of 1000 x 1000, through the clip manager
// and through GEOS (an STR tree of the frames; each segment less every
// frame the tree finds) in one run. Prints one table line: work, the
// manager's time, GEOS's, their ratio, the goal and whether it is met, and
// fails when the visible lengths disagree. Built only where GEOS's
// development files are found.

#include "clip_fixture.h"

#include "runtime/mes_print.h"

#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Segment {
    double x0, y0, x1, y1;
};
struct Frame {
    double x0, y0, x1, y1;
};

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The visible length of every segment after the masks.
double through_manager(const std::vector<Frame>& frames, const std::vector<Segment>& segments, double* took)
{
    clip_run run;
    for (const Frame& f : frames)
        clip_add_mask(run.manager, f.x0, f.y0, f.x1, f.y1);
    const auto start = std::chrono::steady_clock::now();
    double visible = 0.0;
    for (const Segment& s : segments) {
        GDGLine* line = GDGLineNew();
        line->set_two_points(GDGVector(s.x0, s.y0, 0), GDGVector(s.x1, s.y1, 0));
        run.manager.clip_line(line, run.output);
        visible += clip_list_length(run.output);
        run.output.discard();
    }
    *took = seconds_since(start);
    return visible;
}

GEOSGeometry* rectangle(GEOSContextHandle_t h, const Frame& f)
{
    GEOSCoordSequence* ring = GEOSCoordSeq_create_r(h, 5, 2);
    const double xs[] = {f.x0, f.x1, f.x1, f.x0, f.x0}, ys[] = {f.y0, f.y0, f.y1, f.y1, f.y0};
    for (unsigned i = 0; i < 5; ++i)
        GEOSCoordSeq_setXY_r(h, ring, i, xs[i], ys[i]);
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, ring), nullptr, 0);
}

void collect(void* item, void* found) { static_cast<std::vector<GEOSGeometry*>*>(found)->push_back(static_cast<GEOSGeometry*>(item)); }

double through_geos(const std::vector<Frame>& frames, const std::vector<Segment>& segments, double* took)
{
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<GEOSGeometry*> polygons;
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    for (const Frame& f : frames) {
        polygons.push_back(rectangle(h, f));
        GEOSSTRtree_insert_r(h, tree, polygons.back(), polygons.back());
    }
    const auto start = std::chrono::steady_clock::now();
    double visible = 0.0;
    std::vector<GEOSGeometry*> found;
    for (const Segment& s : segments) {
        GEOSCoordSequence* points = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, points, 0, s.x0, s.y0);
        GEOSCoordSeq_setXY_r(h, points, 1, s.x1, s.y1);
        GEOSGeometry* rest = GEOSGeom_createLineString_r(h, points);
        found.clear();
        GEOSSTRtree_query_r(h, tree, rest, collect, &found);
        for (GEOSGeometry* frame : found) {
            GEOSGeometry* less = GEOSDifference_r(h, rest, frame);
            GEOSGeom_destroy_r(h, rest);
            rest = less;
        }
        double length = 0.0;
        GEOSLength_r(h, rest, &length);
        visible += length;
        GEOSGeom_destroy_r(h, rest);
    }
    *took = seconds_since(start);
    GEOSSTRtree_destroy_r(h, tree);
    for (GEOSGeometry* p : polygons)
        GEOSGeom_destroy_r(h, p);
    GEOS_finish_r(h);
    return visible;
}

} // namespace

// Arguments, both optional: the number of segments and of frames.
int main(int argc, char** argv)
{
    const int n_segments = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int n_frames = argc > 2 ? std::atoi(argv[2]) : 1000;
    gdg_set_default_precision();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> field(0.0, 1000.0), step(-10.0, 10.0);
    std::vector<Frame> frames;
    for (int i = 0; i < n_frames; ++i) {
        const double x = field(random), y = field(random);
        frames.push_back({x, y, x + 20.0, y + 5.0});
    }
    std::vector<Segment> segments;
    for (int i = 0; i < n_segments; ++i) {
        const double x = field(random), y = field(random);
        segments.push_back({x, y, x + step(random), y + step(random)});
    }
    // The best of three runs of each, alternating.
    double ours = 1e9, theirs = 1e9, ours_length = 0.0, their_length = 0.0;
    for (int round = 0; round < 3; ++round) {
        double t = 0.0;
        ours_length = through_manager(frames, segments, &t);
        ours = std::min(ours, t);
        their_length = through_geos(frames, segments, &t);
        theirs = std::min(theirs, t);
    }
    const double ratio = ours / theirs;
    mes_printf("%d text frames over %d segments (GEOS difference, STR tree)\t%.1f ms\t%.1f ms\t%.2fx\t<= 1x\t%s\n",
               n_frames, n_segments, 1000.0 * ours, 1000.0 * theirs, ratio, ratio <= 1.0 ? "yes" : "no");
    if (std::fabs(ours_length - their_length) > 1e-6 * std::max(1.0, their_length)) {
        mes_error_printf("visible lengths disagree: %.9g against %.9g\n", ours_length, their_length);
        return 1;
    }
    return 0;
}
