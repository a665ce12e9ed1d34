// A scene of 1,000,000 segments and 10,000 texts through the plot drivers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "grs/grs_font.h"
#include "runtime/mes_print.h"

namespace {

void draw_big_scene(grs_rec& d)
{
    for (int i = 0; i < 1000000; ++i) {
        const double x = (i % 1000) * 0.19 + 0.013;
        const double y = (i / 1000) * 0.27 + 0.027;
        const Point a{x, y}, b{x + 0.15, y + 0.11};
        d.line(&a, &b);
    }
    for (int i = 0; i < 10000; ++i) {
        const Point p{(i % 100) * 2.0, (i / 100) * 2.8};
        d.font("Helvetica", "Text (42)", &p, 0, 2.5, 1, 0, 0, nullptr);
    }
}

void run_driver(benchmark::State& state, const char* name)
{
    grs_register_drivers();
    grs_rec* previous = grs_set_device();
    grs_rec* d = grs_set_device(name);
    if (!d) {
        state.SkipWithError("driver not registered");
        return;
    }
    d->set_logo(0);
    d->set_text_as_calls(255);
    const std::string file =
        (std::filesystem::temp_directory_path() / ("grs_bench." + std::string(d->get_short_name())))
            .string();
    std::uintmax_t bytes = 0;
    Mes_print_capture quiet;
    for (auto _ : state) {
        d->open(file.c_str(), 297, 210, nullptr, 1, 0, 0, "bench");
        draw_big_scene(*d);
        d->close();
        quiet.take();
        bytes += std::filesystem::file_size(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::remove(file.c_str());
    grs_set_device(previous->get_name());
}

void BM_postscript_scene(benchmark::State& state) { run_driver(state, "postscript"); }
BENCHMARK(BM_postscript_scene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_hpgl_scene(benchmark::State& state) { run_driver(state, "hpgl"); }
BENCHMARK(BM_hpgl_scene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Interpreting glyph programs alone: a driver that only counts strokes.
class stroke_counter : public grs_rec {
public:
    stroke_counter() : grs_rec("bench_strokes", "cnt", 0) {}
    void line(const Point*, const Point*) override { ++strokes; }
    void polyline(const Point*, int32_t n) override { strokes += n; }
    void arc_3p(const Point*, const Point*, const Point*) override { ++strokes; }
    void fill_arc(const Point*, double, uint8_t) override { ++strokes; }
    int64_t strokes = 0;
};

// 10,000 texts of 20 characters; the argument is the slant (0: arcs stay
// arcs, 1: every arc becomes a polygon).
void BM_stroke_texts(benchmark::State& state)
{
    const grs_font_rec* f = grs_font_rec_lookup("Helvetica");
    stroke_counter d;
    const double slant = state.range(0) ? 0.2 : 0.0;
    int64_t chars = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const Point p{(i % 100) * 2.0, (i / 100) * 2.8};
            f->draw_text(&d, "Bore 0.25 (x42) QRSg", &p, 0.1, 2.5, 1, slant, 0, nullptr);
        }
        chars += 10000 * 20;
    }
    benchmark::DoNotOptimize(d.strokes);
    state.SetItemsProcessed(chars);
}
BENCHMARK(BM_stroke_texts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_picture_file_scene(benchmark::State& state) { run_driver(state, "picture_file"); }
BENCHMARK(BM_picture_file_scene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
