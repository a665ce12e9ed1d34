// Speed of the icon cache files and of the icon editor's flood fill.

#include "frame/icon_editor.h"
#include "frame/ima_icon_cache.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A cache of n icons in 80 x 16 cells, every slot changed.
Zor_icon_cache& filled_cache(int n)
{
    // Each call starts the shared caches afresh and returns a reference to the same entry of them,
    // so a benchmark must be done with its cache before the next call.
    ima_reset_all_caches();
    Zor_icon_cache::init_session_headless(24, 24, true);
    Zor_icon_cache& cache = ima_icon_caches()[1];
    cache.init(-1, -1, true, 80, 16);
    for (int i = 1; i <= n; ++i) {
        Zor_bitmap image(24, 24, 8, 0, nullptr);
        // The modulo keeps y within the 24 rows, and the colour runs from 1 to 7, never 0. For
        // icon 5, point 5 lands at y = 25 % 24 = 1 in colour 6.
        for (int d = 0; d < 24; ++d)
            image.draw_point(d, (d * i) % 24, 1 + i % 7);
        cache.set_icon(&image, i, true);
    }
    // The index is 16 bits wide, so n must stay at or below 32767.
    cache.last_index = static_cast<int16_t>(n);
    return cache;
}

std::string bench_path()
{
    return (std::filesystem::temp_directory_path() / "bench_icons.bitm").string();
}

void BM_WriteCacheFile(benchmark::State& state)
{
    Zor_icon_cache& cache = filled_cache(static_cast<int>(state.range(0)));
    const std::string path = bench_path();
    for (auto _ : state) {
        // Marks every slot as changed before each write, so all passes start from the same state;
        // this fill is part of the measured time.
        std::fill(cache.changed.begin(), cache.changed.end(), 1);
        benchmark::DoNotOptimize(cache.write_to_file(path.c_str(), false));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteCacheFile)->Arg(100)->Arg(1280)->Unit(benchmark::kMillisecond);

void BM_ReadCacheFile(benchmark::State& state)
{
    Zor_icon_cache& cache = filled_cache(static_cast<int>(state.range(0)));
    const std::string path = bench_path();
    // Written once before the loop, so only reading is timed.
    cache.write_to_file(path.c_str(), false);
    for (auto _ : state) {
        // A new cache for each pass keeps one read from finding the icons of the last; its
        // construction and destruction are timed too.
        Zor_icon_cache target;
        benchmark::DoNotOptimize(target.read_from_file(path.c_str(), false, true, false));
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadCacheFile)->Arg(100)->Arg(1280)->Unit(benchmark::kMillisecond);

void BM_FloodFill(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Keeps the making of the bitmap and the editor's reset out of the figures. Each pass
        // needs a fresh image, since the last fill has already coloured the old one.
        state.PauseTiming();
        Zor_bitmap image(side, side, 8, 0, nullptr);
        icon_editor.init();
        icon_editor.bitmap = &image;
        icon_editor.foreground = 1;
        state.ResumeTiming();
        icon_editor.method_fill_area(0, 0, 1);
        state.PauseTiming();
        // The editor outlives the local bitmap, so its pointer is cleared before the image goes at
        // the end of the pass.
        icon_editor.bitmap = nullptr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FloodFill)->Arg(48)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
