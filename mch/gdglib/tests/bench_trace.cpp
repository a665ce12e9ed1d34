// Tracing a 1000 x 1000 line drawing: outlines found, traced, gathered and
// joined. With ZOR_TRACE_PBM set to a file name the drawing is also written
// there as a plain PBM, so that other tracers can be timed on the same image.

#include "gdglib/gdg_trace.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Draws a synthetic black-on-white sheet into a pixel grid and times the tracer on it. The grid is
// built, and written to disk on request, before the timed loop; each round then traces the same
// unchanged grid into a new context and list.
GDGPixelGrid line_drawing()
{
    constexpr int n = 1000;
    GDGPixelGrid g{n, n, std::vector<uint8_t>(static_cast<std::size_t>(n) * n, 0)};
    // Cells are stored row by row, one byte each; positions off the sheet are dropped, so shapes
    // may overlap its border.
    auto ink = [&](int c, int r) {
        if (c >= 0 && r >= 0 && c < n && r < n)
            g.pixels[static_cast<std::size_t>(r) * n + static_cast<std::size_t>(c)] = 1;
    };
    auto rect = [&](int c0, int r0, int c1, int r1) {
        // Each pass moves one pixel inward, so the three-pixel outline stays within the given
        // corners.
        for (int w = 0; w < 3; ++w) {
            for (int c = c0; c <= c1; ++c) {
                ink(c, r0 + w);
                ink(c, r1 - w);
            }
            for (int r = r0; r <= r1; ++r) {
                ink(c0 + w, r);
                ink(c1 - w, r);
            }
        }
    };
    auto ring = [&](double cx, double cy, double radius) {
        for (int r = static_cast<int>(cy - radius - 1); r <= cy + radius + 1; ++r)
            for (int c = static_cast<int>(cx - radius - 1); c <= cx + radius + 1; ++c) {
                // Distance is taken from the pixel's centre, hence the 0.5. A radius of 40 inks 37
                // < d <= 40.
                const double d = std::hypot(c + 0.5 - cx, r + 0.5 - cy);
                if (d <= radius && d > radius - 3)
                    ink(c, r);
            }
    };
    // A sheet frame, a grid of parts with holes and a diagonal each, two rules.
    rect(10, 10, 989, 989);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Parts repeat every 230 pixels and are 180 by 150; the last starts at 750 and ends at
            // column 930, row 900, inside the frame.
            const int c0 = 60 + 230 * i, r0 = 60 + 230 * j;
            rect(c0, r0, c0 + 180, r0 + 150);
            ring(c0 + 90, r0 + 75, 40);
            ring(c0 + 30, r0 + 30, 12);
            for (int k = 0; k < 30; ++k)
                for (int w = 0; w < 3; ++w)
                    ink(c0 + 140 + k + w, r0 + 140 - k);
        }
    for (int k = 0; k < 900; ++k)
        for (int w = 0; w < 3; ++w) {
            ink(50 + k, 40 + w);
            ink(50 + k, 950 - w);
        }
    return g;
}

void write_pbm(const GDGPixelGrid& g, const char* path)
{
    FILE* f = std::fopen(path, "w");
    // A file that cannot be opened is skipped silently and the benchmark still runs.
    if (!f)
        return;
    std::fprintf(f, "P1\n%d %d\n", g.width, g.height);
    for (int r = 0; r < g.height; ++r) {
        for (int c = 0; c < g.width; ++c)
            std::fputc(g.pixels[static_cast<std::size_t>(r) * g.width + c] ? '1' : '0', f);
        std::fputc('\n', f);
    }
    std::fclose(f);
}

void BM_TraceLineDrawing1000(benchmark::State& state)
{
    const GDGPixelGrid g = line_drawing();
    // The library may call this function several times while settling the iteration count; each
    // call rewrites the file, outside the timing.
    if (const char* path = std::getenv("ZOR_TRACE_PBM"))
        write_pbm(g, path);
    std::size_t results = 0;
    for (auto _ : state) {
        // Declared before the list that refers to it, so the list is destroyed first.
        GDGTraceContext ctx;
        GDGObjectList out(ctx);
        gdg_trace_grid(ctx, g, 0.1, 0.1, 1.5, 0.0, out);
        results = static_cast<std::size_t>(out.count());
        benchmark::DoNotOptimize(results);
    }
    state.counters["results"] = static_cast<double>(results);
}

} // namespace

BENCHMARK(BM_TraceLineDrawing1000)->Unit(benchmark::kMillisecond);
