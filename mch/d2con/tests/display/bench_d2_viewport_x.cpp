// A full and a zoomed redraw of the 2D viewport on an X server, beside one
// XDrawSegments call of the same window segments into the same window: a
// model of N short lines made by construction (a chain of points on a walk
// inside a square of 1000 units, a segment through every two neighbours)
// and N / 10 circles by centre and radius on a grid over the square,
// shown in a viewport of 1000x1000 pixels on a Motif drawing area. The
// lines' rows show only the lines; then the full redraw of the lines and
// the circles beside one XDrawSegments and one XDrawArcs call of the same
// window segments and circle boxes.
//
//   d2con_viewport_x_bench N ROUNDS [asked] [listed] [walked] [marked]
//
// ("asked": every line of a zoomed view is asked to draw itself, as before
// the viewport drew the plain lines of its kept order from their records;
// "listed": graphic-state writes beyond the model's list make the drawing
// order anew, as before the viewport read the bits they changed;
// "walked": a zoom reads every object it leaves out, also those a zoom
// before left out; "marked": a zoom takes the visible mark off every object
// it leaves out, as before the window answered for them; for comparisons
// in one build)
// prints one tab-separated row each (work, project, anchor, ratio, goal,
// met) with medians over ROUNDS; every figure ends with XSync. The window
// is cleared before each side, outside the time; after the first round the
// two sides' window images are compared pixel by pixel (told on stderr
// with the drawn pixels of each; a row whose sides differ is not met).
// Then the pick of the
// nearest line at a point among all of them (the viewport's own pick of a
// kind), with no anchor. The zoom is timed twice: after the whole model was
// shown again (the round's start, every line's graphic-state word written)
// and after the whole model was also drawn once (outside the time), as a
// user zooms into a model on the screen, and once more after that drawing
// and a zoom into 4 % of the extent around the view (outside the time), as
// a user zooms in by steps.

#include "bench_d2_model.h"

#include "../core/obj_fixture.h"
#include "bench_x_window.h"
#include "d2_window_viewport.h"

#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_display_list.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_drawing_side.h"

#include "basic_display/basic_display.h"
#include "basic_display/s_view_links.h"
#include "basic_display/x_viewports.h"
#include "basic_core/o_view.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_schema/d2con_nodes_tree.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_core/o_circle.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_group.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>
#include <X11/Shell.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int side_pixels = 1000;

long drawn_pixels(const std::vector<unsigned long>& pixels, unsigned long background)
{
    if (pixels.empty())
        return -1;
    return static_cast<long>(std::count_if(pixels.begin(), pixels.end(), [&](unsigned long p) { return p != background; }));
}

// Pixels where the two images differ; -1 when one is missing.
long differing_pixels(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b)
{
    if (a.empty() || a.size() != b.size())
        return -1;
    long n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

short window_coord(double c) { return static_cast<short>(std::lround(std::fmax(-32000, std::fmin(32000, c)))); }

// The full circle as the viewport's screen driver draws it when its window
// box meets the window (no skewed world, no arcs in this model): the box of
// the rounded centre and radius; false when it is not drawn.
bool circle_window_arc(const D2con_cir_rec& c, D2con_d2_viewport* vp, XArc* arc)
{
    const world_2d_rec* w = d2con_world_record_of(c.world);
    Point low, high;
    if (w == nullptr || !d2con_circle_window_box(c, vp, &low, &high) ||
        !vp->box_inside_world(low.x, low.y, high.x, high.y))
        return false;
    const Point m = d2con_intern_to_screen(*w, vp, c.center.x, c.center.y);
    const GDGVector rim = c.center + c.frame[0] * std::fabs(c.radius);
    const Point q = d2con_intern_to_screen(*w, vp, rim.x, rim.y);
    const long e = std::lround(std::hypot(q.x - m.x, q.y - m.y));
    const short x = window_coord(m.x), y = window_coord(m.y);
    *arc = {static_cast<short>(x - e), static_cast<short>(y - e), static_cast<unsigned short>(2 * e),
            static_cast<unsigned short>(2 * e), 0, 360 * 64};
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool ask_every_line = false, listed_only = false, walk_all = false, mark_all = false;
    while (argc > 3) {
        if (std::strcmp(argv[argc - 1], "asked") == 0)
            ask_every_line = true;
        else if (std::strcmp(argv[argc - 1], "listed") == 0)
            listed_only = true;
        else if (std::strcmp(argv[argc - 1], "walked") == 0)
            walk_all = true;
        else if (std::strcmp(argv[argc - 1], "marked") == 0)
            mark_all = true;
        else
            break;
        --argc;
    }
    const std::optional<Bench_d2_arguments> arguments = bench_d2_arguments(argc, argv);
    if (!arguments)
        return 2;
    const long count = arguments->count;
    const int rounds = arguments->rounds;
    const Bench_x_window x = bench_open_x_window("d2bench", "D2bench", side_pixels);
    if (x.display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 3;
    }
    Widget area = x.area;

    fut_batch = true;
    obj_register();
    basic_display_install();
    d2con_connect_install();
    const std::vector<Zor_object*> lines = bench_d2_model(count);
    const long circle_count = std::max(1L, count / 10);
    const std::vector<Zor_object*> circles = bench_d2_circles(circle_count);
    if (lines.empty() || circles.empty())
        return 1;

    Zor_basket_rec* basket = dbm_get_active_basket();
    Zor_object* owner = basket->get_model() != nullptr ? basket->get_model()->get_owner() : nullptr;
    auto* view = dynamic_cast<Basic_view*>(dbm_create_object(basket, &n_basic_view));
    if (owner == nullptr || view == nullptr) {
        std::fprintf(stderr, "no model owner or view\n");
        return 1;
    }
    D2_window_viewport vp(side_pixels);
    basic_view_link_make(view).user = owner;
    if (!vp.attach(area, view)) {
        std::fprintf(stderr, "the viewport has no window\n");
        return 1;
    }
    basic_apply_default_vis_methods(&vp);
    // The model may be picked there, as a view's own entry lets it.
    basic_set_owner_selectable(owner, &vp, true);
    vp.display_list().use_direct(!ask_every_line);
    vp.display_list().use_unlisted(!listed_only);
    vp.display_list().use_left_out(!walk_all);
    vp.display_list().use_window_marks(!mark_all);
    // Only the lines are shown (and the circles in their row), so that both
    // sides draw the same segments. A redraw takes the visible mark off
    // what falls outside the window: every round starts from the whole
    // model shown.
    auto show = [&](const std::vector<Zor_object*>& objects) {
        for (Zor_object* o : objects) {
            gra_set_visible(o, &vp);
            gra_set_present(o, &vp);
            gra_set_shown(o);
        }
    };
    auto show_lines = [&] { show(lines); };

    Display* d = vp.get_x_display();
    const Window w = vp.get_x_window();
    XWindowAttributes attributes;
    XGetWindowAttributes(d, w, &attributes);
    const unsigned long background = [&] {
        XClearWindow(d, w);
        XImage* one = XGetImage(d, w, 0, 0, 1, 1, AllPlanes, ZPixmap);
        const unsigned long p = one != nullptr ? XGetPixel(one, 0, 0) : 0;
        if (one != nullptr)
            XDestroyImage(one);
        return p;
    }();

    struct View {
        const char* work;
        double x0, y0, size;
        double goal;        // ms, 0: the ratio's goal
        bool whole_before;  // the whole model drawn just before (outside the time)
        bool around_before = false;  // and then 4 % of it around the view
        bool with_circles = false;   // the circles shown too, and XDrawArcs beside
    };
    const View views[5] = {
        {"full redraw of %ld lines", 0, 0, 1000, 0, false},
        {"zoom to 1%% of the extent, redraw of %ld lines", 450, 450, 100, 20, false},
        {"zoom to 1%% of %ld lines drawn whole before", 450, 450, 100, 20, true},
        {"zoom to 1%% of %ld lines after a zoom to 4%% around it", 450, 450, 100, 20, true, true},
        {"full redraw of %ld lines and %ld circles", 0, 0, 1000, 0, false, false, true}};
    auto set_view = [&](double x0, double y0, double size) {
        vp.set_view({0, 0, 1}, {x0, y0, 0}, {x0, y0 + size, 0}, {x0 + size, y0, 0});
    };
    for (const View& v : views) {
        set_view(v.x0, v.y0, v.size);
        std::vector<XSegment> segments;
        for (Zor_object* o : lines) {
            Point s, e;
            const D2con_line_rec& line = *static_cast<D2con_line*>(o)->record();
            if (!d2con_line_display_segment(line, &vp, 0, &s, &e) || !vp.box_inside_world(s.x, s.y, e.x, e.y))
                continue;
            segments.push_back({window_coord(s.x), window_coord(s.y), window_coord(e.x), window_coord(e.y)});
        }
        std::vector<XArc> arcs;
        if (v.with_circles)
            for (Zor_object* o : circles) {
                XArc arc;
                if (circle_window_arc(*static_cast<D2con_circle*>(o)->record(), &vp, &arc))
                    arcs.push_back(arc);
            }
        std::vector<double> project, anchor, ratios;
        // The viewport's picture of the first round (its list built) and of
        // the last (replayed), each compared with the anchor's.
        std::vector<unsigned long> project_image, replay_image, anchor_image;
        for (int r = 0; r < rounds; ++r) {
            double p = 0, a = 0;
            for (int side = 0; side < 2; ++side) {
                const bool ours = (side == 0) == (r % 2 == 0);
                show_lines();
                if (v.with_circles)
                    show(circles);
                if (ours && v.whole_before) {
                    set_view(0, 0, 1000);
                    vp.redraw_now();
                    if (v.around_before) {
                        set_view(v.x0 - v.size / 2, v.y0 - v.size / 2, 2 * v.size);
                        vp.redraw_now();
                    }
                    set_view(v.x0, v.y0, v.size);
                }
                XClearWindow(d, w);
                XSync(d, False);
                const auto t = bench_clock::now();
                if (ours)
                    vp.redraw_now();
                else {
                    XDrawSegments(d, w, vp.get_normal_gc(), segments.data(), static_cast<int>(segments.size()));
                    if (!arcs.empty())
                        XDrawArcs(d, w, vp.get_normal_gc(), arcs.data(), static_cast<int>(arcs.size()));
                }
                XSync(d, False);
                (ours ? p : a) = bench_ms_since(t);
                if (r == 0)
                    (ours ? project_image : anchor_image) = bench_window_pixels(d, w, side_pixels);
                else if (ours && r == rounds - 1)
                    replay_image = bench_window_pixels(d, w, side_pixels);
            }
            project.push_back(p);
            anchor.push_back(a);
            ratios.push_back(a > 0 ? p / a : 0);
        }
        char work[96];
        if (v.with_circles)
            std::snprintf(work, sizeof work, v.work, count, circle_count);
        else
            std::snprintf(work, sizeof work, v.work, count);
        const long project_pixels = drawn_pixels(project_image, background);
        const long anchor_pixels = drawn_pixels(anchor_image, background);
        const long built_differ = differing_pixels(project_image, anchor_image);
        const long replay_differ = replay_image.empty() ? 0 : differing_pixels(replay_image, anchor_image);
        const long differ = built_differ != 0 ? built_differ : replay_differ;
        std::fprintf(stderr,
                     "%s: %zu window segments, %zu window circles, pixels drawn %ld (viewport) %ld (anchor), "
                     "%ld differ (first round), %ld differ (last round)\n",
                     work, segments.size(), arcs.size(), project_pixels, anchor_pixels, built_differ,
                     replay_differ);
        if (project_pixels <= 0 || anchor_pixels <= 0) {
            std::fprintf(stderr, "a side drew nothing\n");
            return 1;
        }
        // Sides that drew other pictures are no pair: the row says so.
        char met[64];
        const double pm = bench_median(project), am = bench_median(anchor), ratio = bench_median(ratios);
        const bool in_goal = v.goal > 0 ? pm <= v.goal : ratio <= 1.5;
        if (differ != 0)
            std::snprintf(met, sizeof met, "no: %ld pixels differ", differ);
        else
            std::snprintf(met, sizeof met, "%s", in_goal ? "yes" : "no");
        if (v.goal > 0)
            std::printf("%s\t%.1f ms\t%.1f ms\t%.2fx\t<= %g ms\t%s\n", work, pm, am, ratio, v.goal, met);
        else
            std::printf("%s\t%.1f ms\t%.1f ms\t%.2fx\t<= 1.5x\t%s\n", work, pm, am, ratio, met);
    }

    // A pick of the nearest line at a point in the full view.
    vp.set_view({0, 0, 1}, {0, 0, 0}, {0, 1000, 0}, {1000, 0, 0});
    show_lines();
    D2con_drawing_side side;
    zor_pick_coord at;
    at.pick_vpc.viewport = &vp;
    at.pick_pos[0] = 500.25;
    at.pick_pos[1] = 500.25;
    std::vector<double> pick;
    int found = 0;
    for (int r = 0; r < rounds; ++r) {
        Zor_group_rec result;
        const auto t = bench_clock::now();
        side.pick(D2con_drawing_kind::line, at, nullptr, &result, nullptr, nullptr);
        pick.push_back(bench_ms_since(t));
        found = result.count();
    }
    if (found == 0) {
        std::fprintf(stderr, "the pick found no line\n");
        return 1;
    }
    const double pm = bench_median(pick);
    std::printf("pick among %ld lines\t%.3f ms\t-\t-\t<= 1 ms\t%s\n", count, pm, pm <= 1 ? "yes" : "no");
    std::fflush(stdout);
    std::_Exit(0);
}
