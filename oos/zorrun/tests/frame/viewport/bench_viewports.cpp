// Speed of a viewport's life under the X server of DISPLAY: open (until the
// drawing area is mapped and its graphics exist), draw (a redraw of an empty
// model) and close.

#include "frame/vp_positions.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "frame_connect/frame_connect.h"

#include <benchmark/benchmark.h>

#include <X11/Intrinsic.h>

namespace {

bool frame_open()
{
    static const bool opened = (frame_connect_model(), win_open_display_and_main_window(nullptr, nullptr, nullptr));
    return opened;
}

// Dispatches until the window's drawing area is mapped and realised.
void wait_realised(Zor_viewport_window* vp)
{
    while (!vp->is_init_graphic_ok()) {
        XEvent event;
        XtAppNextEvent(glob_app_context, &event);
        XtDispatchEvent(&event);
    }
}

void BM_ViewportOpenDrawClose(benchmark::State& state)
{
    if (!frame_open()) {
        state.SkipWithError("no X server reachable at DISPLAY");
        return;
    }
    for (auto _ : state) {
        auto* vp = new Zor_viewport_window(glob_win_gw, "viewport", true, nullptr, false, 20, false, 20, false, 400,
                                           false, 300);
        vp->manage(true);
        wait_realised(vp);
        vp->redraw();
        delete vp;
        XSync(glob_display, False);
        win_process_pending_events();
    }
}
BENCHMARK(BM_ViewportOpenDrawClose)->Unit(benchmark::kMillisecond);

void BM_ViewportRedraw(benchmark::State& state)
{
    if (!frame_open()) {
        state.SkipWithError("no X server reachable at DISPLAY");
        return;
    }
    auto* vp =
        new Zor_viewport_window(glob_win_gw, "viewport", true, nullptr, false, 20, false, 20, false, 400, false, 300);
    vp->manage(true);
    wait_realised(vp);
    for (auto _ : state) {
        vp->clear();
        vp->redraw();
        XSync(glob_display, False);
    }
    delete vp;
}
BENCHMARK(BM_ViewportRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

// Arranging without a display: a free area that needs a few windows, and a
// comb of gaps that cannot be covered within the limit (the whole search
// runs before it gives up).
void BM_ArrangeFill(benchmark::State& state)
{
    const bool comb = state.range(0) != 0;
    for (auto _ : state) {
        Vpp_arrange_grid grid;
        grid.mark(0.5, 0.3, 0.5, 0.4);
        if (comb)
            for (int i = 0; i < 9; ++i)
                grid.mark(0.05 + 0.1 * i, 0.9, 0.05, 0.1);
        std::vector<Vpp_grid_rect> added;
        benchmark::DoNotOptimize(vpp_fill_free_area(grid, 1, 0, &added));
    }
}
BENCHMARK(BM_ArrangeFill)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
