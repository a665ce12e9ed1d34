// A scene of 1,000,000 segments and 10,000 texts through the plot drivers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "grs/grs.h"
#include "grs/grs_drivers.h"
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

void BM_picture_file_scene(benchmark::State& state) { run_driver(state, "picture_file"); }
BENCHMARK(BM_picture_file_scene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
