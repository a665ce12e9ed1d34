// What a redraw, a zoomed redraw and a pick of the 2D viewport cost before
// anything reaches the X server: a model of N short lines made by
// construction (a chain of points on a walk inside a square of 1000 units,
// a segment through every two neighbours), and a viewport without a display
// of 1000x1000 pixels.
//
//   d2con_viewport_bench N ROUNDS
//
// prints one tab-separated row each (work, figure, anchor, ratio, goal, met)
// with the median over ROUNDS of
//   order  the drawing order of every drawable object (each redraw's start)
//   zoom   the window segments of the lines in a view of 1% of the extent:
//          every line projected and tested against the window, as a redraw
//          does before it hands a line to the screen driver
//   pick   the nearest line to a point, every line's distance asked
// These are the plain walks over every line that the viewport's index of
// boxes replaced: they show how a walk grows with the model and carry no
// goal; the viewport's own zoom and pick, with their goals (20 ms, 1 ms),
// are rows of d2con_viewport_x_bench.

#include "bench_d2_model.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_drawing_side.h"
#include "d2con_display/s_order.h"

#include "d2con_schema/d2con_nodes_viewports.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void row(const char* work, double figure)
{
    std::printf("%s\t%.3f ms\t-\t-\t-\t-\n", work, figure);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Bench_d2_arguments> arguments = bench_d2_arguments(argc, argv);
    if (!arguments)
        return 2;
    const long count = arguments->count;
    const int rounds = arguments->rounds;
    const std::vector<Zor_object*> lines = bench_d2_model(count);
    if (lines.empty())
        return 1;
    std::vector<Zor_object*> objects;
    Zor_basket_rec* basket = dbm_get_active_basket();
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        objects.push_back(o);

    D2con_d2_viewport vp(nullptr, "d2", false, &n_d2con_d2_viewport, false, 0, false, 0, false, 1000, false, 1000);
    vp.set_view_size(1000, 1000);
    // A tenth of the extent each way: 1% of its area, around its middle.
    vp.set_view({0, 0, 1}, {450, 450, 0}, {450, 550, 0}, {550, 450, 0});
    D2con_drawing_side side;
    zor_pick_coord at;
    at.pick_pos[0] = 500.25;
    at.pick_pos[1] = 500.25;

    std::vector<double> order_ms, zoom_ms, pick_ms;
    long shown = 0;
    Zor_object* nearest = nullptr;
    for (int r = 0; r < rounds; ++r) {
        auto t = bench_clock::now();
        const std::vector<D2con_draw_item> order = d2con_drawing_order(objects, false);
        order_ms.push_back(bench_ms_since(t));
        if (order.size() != objects.size())
            return 1;

        t = bench_clock::now();
        shown = 0;
        for (Zor_object* o : lines) {
            Point s, e;
            const D2con_line_rec& line = *static_cast<D2con_line*>(o)->record();
            if (d2con_line_display_segment(line, &vp, 0, &s, &e) && vp.box_inside_world(s.x, s.y, e.x, e.y))
                ++shown;
        }
        zoom_ms.push_back(bench_ms_since(t));

        t = bench_clock::now();
        double best = 1e299;
        nearest = nullptr;
        for (Zor_object* o : lines) {
            const double d = side.distance(D2con_drawing_kind::line, o, at, best, nullptr);
            if (d < best) {
                best = d;
                nearest = o;
            }
        }
        pick_ms.push_back(bench_ms_since(t));
    }
    if (nearest == nullptr || shown == 0 || shown == count) {
        std::fprintf(stderr, "nothing picked or a zoom that shows %ld of %ld lines\n", shown, count);
        return 1;
    }
    std::fprintf(stderr, "%ld of %ld lines in the zoomed view\n", shown, count);
    char work[3][96];
    std::snprintf(work[0], sizeof work[0], "drawing order of %ld lines and their points", count);
    std::snprintf(work[1], sizeof work[1], "zoom to 1%% of the extent, window test of every one of %ld lines (plain walk)", count);
    std::snprintf(work[2], sizeof work[2], "pick among %ld lines, every line asked (plain walk)", count);
    row(work[0], bench_median(order_ms));
    row(work[1], bench_median(zoom_ms));
    row(work[2], bench_median(pick_ms));
    std::fflush(stdout);
    std::_Exit(0);
}
