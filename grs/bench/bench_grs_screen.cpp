// The screen driver drawing 1,000,000 segments and 10,000 texts into a
// pixmap, beside raw XDrawSegments of the same segments; XSync ends each
// run so that the server's drawing is counted too.
#include <algorithm>
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "frame/zor_color.h"
#include "grs_screen/grs_screen.h"

namespace {

constexpr int side = 1000;
constexpr int segment_count = 1000000;

struct screen_target {
    Display* display = nullptr;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    grs_screen_rec* driver = nullptr;
    std::vector<Point> from, to;
    std::vector<XSegment> segments;

    screen_target()
    {
        display = XOpenDisplay(nullptr);
        if (!display) return;
        const int screen = DefaultScreen(display);
        col_set_true_color_mode(DefaultDepth(display, screen) != 8);
        static Zor_colortable table(display, 0);
        pixmap = XCreatePixmap(display, RootWindow(display, screen), side, side,
                               static_cast<unsigned>(DefaultDepth(display, screen)));
        XGCValues v{};
        v.foreground = BlackPixel(display, screen);
        v.background = WhitePixel(display, screen);
        v.graphics_exposures = False;
        gc = XCreateGC(display, pixmap, GCForeground | GCBackground | GCGraphicsExposures, &v);
        driver = grs_screen_device("screen");
        driver->set_drawable(display, reinterpret_cast<void*>(static_cast<std::uintptr_t>(pixmap)),
                             gc, 1.0);
        driver->open(nullptr, 0, 0, nullptr, 1, 0, 0, nullptr);
        driver->set_pen(1, 0.35, 0, 0, 0);
        // Short segments at fractional positions over the whole pixmap.
        from.reserve(segment_count);
        to.reserve(segment_count);
        segments.reserve(segment_count);
        for (int i = 0; i < segment_count; ++i) {
            const double x = (i % side) * 0.997 + 0.3;
            const double y = (i / side) * 0.997 + 0.2;
            from.push_back({x, y});
            to.push_back({x + 3.4, y + 2.3});
            segments.push_back({static_cast<short>(std::lround(x)), static_cast<short>(std::lround(y)),
                                static_cast<short>(std::lround(x + 3.4)),
                                static_cast<short>(std::lround(y + 2.3))});
        }
        XSync(display, False);
    }
};

screen_target& target()
{
    static screen_target t;
    return t;
}

void BM_screen_segments_raw_xlib(benchmark::State& state)
{
    screen_target& t = target();
    if (!t.display) {
        state.SkipWithError("no X display (set DISPLAY)");
        return;
    }
    for (auto _ : state) {
        XDrawSegments(t.display, t.pixmap, t.gc, t.segments.data(), segment_count);
        XSync(t.display, False);
    }
    state.SetItemsProcessed(state.iterations() * segment_count);
}
BENCHMARK(BM_screen_segments_raw_xlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_screen_segments_driver(benchmark::State& state)
{
    screen_target& t = target();
    if (!t.display) {
        state.SkipWithError("no X display (set DISPLAY)");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < segment_count; ++i) t.driver->line(&t.from[static_cast<std::size_t>(i)], &t.to[static_cast<std::size_t>(i)]);
        t.driver->close();  // the end of a drawing sends what the driver holds
        XSync(t.display, False);
    }
    state.SetItemsProcessed(state.iterations() * segment_count);
}
BENCHMARK(BM_screen_segments_driver)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// The same drawing timed as the shared anchor times its one call: the best
// of three single runs, so that both sides of the comparison take the same
// figure on a loaded machine (a mean over seconds takes every pre-emption).
BENCHMARK(BM_screen_segments_driver)
    ->Name("BM_screen_segments_driver_best_of_3")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

void BM_screen_texts_driver(benchmark::State& state)
{
    screen_target& t = target();
    if (!t.display) {
        state.SkipWithError("no X display (set DISPLAY)");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const Point p{(i % 100) * 10.0, (i / 100) * 10.0 + 8};
            t.driver->font("Helvetica", "Text (42)", &p, 0, 7, 1, 0, 0, nullptr);
        }
        t.driver->close();
        XSync(t.display, False);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_screen_texts_driver)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
