// A full redraw of a structure-tree viewport of N boxes on an X server (the
// random tree of bench_tree.h, fitted into a window of 1000x1000 pixels:
// layout, fit, the links, the boxes with their texts and shadows, ended by
// XSync), beside the same boxes, shadows and links sent as plain Xlib calls
// into the same window (per box a filled polygon and its outline and a
// filled shadow polygon and its outline; per link a line; the colours set
// as often), ended by XSync too. The window is cleared before each side,
// outside the time; the sides alternate, the order swapped every round.
//
//   lavis_redraw_x_bench N ROUNDS
//
// prints one row (work, project, anchor, ratio, goal, met) with the
// medians of the sides and of the per-round ratios.

#include "bench_tree.h"

#include "frame/zor_viewport_window.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int side = 1000;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// What the plain side draws, in window pixels.
struct Plain_scene {
    std::vector<std::vector<XPoint>> boxes, shadows;
    std::vector<XSegment> links;
};

XPoint to_window(const xb_viewport_class& vp, double x, double y)
{
    return {static_cast<short>(std::lround(x * vp.get_scale() + vp.get_x_offset())),
            static_cast<short>(std::lround(y * vp.get_scale() + vp.get_y_offset()))};
}

// The boxes and links as the viewport lays them out (vertical growth: the
// sibling axis is x).
void collect(const xb_viewport_class& vp, const xb_node_class* parent, int32_t s, Plain_scene* scene)
{
    const int32_t m = xb_layout_unit;
    const int32_t q = xb_letter_extent().height / 3;
    if (parent->get_content() != nullptr) {
        const int32_t x = s - parent->get_width() / 2, y = parent->get_depth();
        const int32_t w = parent->get_width(), h = parent->get_height();
        scene->boxes.push_back({to_window(vp, x, y), to_window(vp, x + w, y), to_window(vp, x + w, y + h),
                                to_window(vp, x, y + h), to_window(vp, x, y)});
        scene->shadows.push_back({to_window(vp, x + w, y + q), to_window(vp, x + w + q, y + q),
                                  to_window(vp, x + w + q, y + h + q), to_window(vp, x + q, y + h + q),
                                  to_window(vp, x + q, y + h), to_window(vp, x + w, y + h),
                                  to_window(vp, x + w, y + q)});
    }
    int32_t p = s, first = 0, last = s;
    bool any = false;
    for (const xb_node_class* k = parent->first_child(); k != nullptr; k = k->next_sibling()) {
        p -= k->get_offset();
        if (!any)
            first = p;
        any = true;
        last = p;
        const XPoint a = to_window(vp, p, k->get_depth()), b = to_window(vp, p, k->get_depth() - m);
        scene->links.push_back({a.x, a.y, b.x, b.y});
    }
    if (any && parent->get_content() != nullptr) {
        const int32_t far = parent->get_depth() + parent->get_height();
        const XPoint a = to_window(vp, s, far), b = to_window(vp, s, far + m);
        scene->links.push_back({a.x, a.y, b.x, b.y});
        const XPoint c = to_window(vp, first, far + m), d = to_window(vp, last, far + m);
        scene->links.push_back({c.x, c.y, d.x, d.y});
    }
    p = s;
    for (const xb_node_class* k = parent->first_child(); k != nullptr; k = k->next_sibling()) {
        p -= k->get_offset();
        collect(vp, k, p, scene);
    }
}

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "lavis_redraw_x_bench: no display\n");
        return 3;
    }
    const int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, side, side, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (XEvent e; XNextEvent(display, &e), e.type != Expose;) {
    }
    Zor_viewport_window frame(nullptr, "tree", false, nullptr, false, 0, false, 0, false, side, false, side);
    frame.set_view_size(side, side);
    xb_viewport_class viewport("tree", display, window, nullptr);
    viewport.set_viewport_window(&frame);
    viewport.set_fill(1);
    (void)bench_tree_build(&viewport, bench_tree_parents(n));
    viewport.redraw();
    XSync(display, False);
    Plain_scene scene;
    collect(viewport, viewport.get_root(), 0, &scene);
    GC gc = XCreateGC(display, window, 0, nullptr);
    const unsigned long fill = WhitePixel(display, screen), ink = BlackPixel(display, screen);
    auto plain = [&] {
        for (std::size_t i = 0; i < scene.boxes.size(); ++i) {
            std::vector<XPoint>& box = scene.boxes[i];
            std::vector<XPoint>& shade = scene.shadows[i];
            XSetForeground(display, gc, fill);
            XFillPolygon(display, window, gc, box.data(), 4, Convex, CoordModeOrigin);
            XSetForeground(display, gc, ink);
            XDrawLines(display, window, gc, box.data(), 5, CoordModeOrigin);
            XSetForeground(display, gc, fill);
            XFillPolygon(display, window, gc, shade.data(), 6, Nonconvex, CoordModeOrigin);
            XSetForeground(display, gc, ink);
            XDrawLines(display, window, gc, shade.data(), 7, CoordModeOrigin);
        }
        XSetForeground(display, gc, ink);
        for (const XSegment& s : scene.links)
            XDrawLine(display, window, gc, s.x1, s.y1, s.x2, s.y2);
        XSync(display, False);
    };
    auto tree = [&] {
        viewport.redraw();
        XSync(display, False);
    };
    std::vector<double> ours, theirs, ratios;
    for (int r = 0; r < rounds; ++r) {
        double t[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const bool ours_now = (k == 0) == (r % 2 == 0);
            XClearWindow(display, window);
            XSync(display, False);
            const auto start = std::chrono::steady_clock::now();
            if (ours_now)
                tree();
            else
                plain();
            t[ours_now ? 0 : 1] = seconds_since(start);
        }
        ours.push_back(t[0]);
        theirs.push_back(t[1]);
        ratios.push_back(t[0] / t[1]);
    }
    const double ratio = median(ratios);
    std::printf("%d boxes (the same boxes, shadows and links as plain Xlib calls)"
                "\t%.2f ms\t%.2f ms\t%.2fx\t<= 1.5x\t%s\n",
                n, 1000 * median(ours), 1000 * median(theirs), ratio, ratio <= 1.5 ? "yes" : "no");
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return 0;
}
