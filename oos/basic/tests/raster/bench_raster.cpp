// Reading and writing a 4000 x 3000 image in each form, the depth change
// with dithering and rotation. The same file conversions by ImageMagick's
// convert are timed by the shell beside it (see the report figures).

#include "line_drawing.h"
#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"

#include "runtime/mes_print.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

namespace {

// A scanned-drawing-like picture: white paper, dark lines, some grey.
Zor_bitmap drawing(int w, int h)
{
    // Every pixel is written below: 0 for paper, 1 for ink, 2 for grey, one byte each.
    Zor_bitmap image(w, h, 8, 0, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t v = 0;
            // Columns repeat every 97, rows every 61 and slanted lines every 233 along x + y. Ink
            // is tested first, so a line crosses a grey patch unbroken: (10, 10) meets no line and
            // has 10 / 50 + 10 / 50 = 0, so it is grey, while (1, 10) is ink.
            if (x % 97 < 3 || y % 61 < 2 || (x + y) % 233 < 2)
                v = 1;
            else if ((x / 50 + y / 50) % 7 == 0)
                v = 2;
            image.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = v;
        }
    // Only the entries of paper and grey are set here; entry 1 stays as the constructor left it.
    image.r[0] = image.g[0] = image.b[0] = 255;
    image.r[2] = 200, image.g[2] = 180, image.b[2] = 120;
    return image;
}

// The name is used as given, so benchmarks that need separate files must pass different names, as
// bench.gif and bench_r.gif do.
std::string scratch(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

// The form is picked through the ending of the name, the only thing that differs between the three
// callers.
void write_and_read(benchmark::State& state, const char* name)
{
    const Zor_bitmap image = drawing(4000, 3000);
    const std::string path = scratch(name);
    for (auto _ : state) {
        // The copy is made inside the timed loop, so each figure includes copying 4000 x 3000
        // pixels as well as the write and the read.
        Zor_bitmap copy(image);
        if (!copy.write_bitmap_file(path.c_str(), nullptr, false))
            state.SkipWithError("write failed");
        Zor_bitmap back;
        if (!back.read_bitmap_file(path.c_str()))
            state.SkipWithError("read failed");
        // Keeps the compiler from treating the image read as unused and dropping work from the
        // timing.
        benchmark::DoNotOptimize(back.pic.data());
    }
}

void read_only(benchmark::State& state, const char* name)
{
    Zor_bitmap image = drawing(4000, 3000);
    const std::string path = scratch(name);
    // Written once before the loop, so that only the reading is timed.
    image.write_bitmap_file(path.c_str(), nullptr, false);
    for (auto _ : state) {
        Zor_bitmap back;
        if (!back.read_bitmap_file(path.c_str()))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back.pic.data());
    }
}

void BM_GifWriteRead(benchmark::State& state) { write_and_read(state, "bench.gif"); }
void BM_BmpWriteRead(benchmark::State& state) { write_and_read(state, "bench.bmp"); }
void BM_TifWriteRead(benchmark::State& state) { write_and_read(state, "bench.tif"); }
void BM_GifRead(benchmark::State& state) { read_only(state, "bench_r.gif"); }
void BM_BmpRead(benchmark::State& state) { read_only(state, "bench_r.bmp"); }
void BM_TifRead(benchmark::State& state) { read_only(state, "bench_r.tif"); }

void BM_TrueColourToEightBits(benchmark::State& state)
{
    Zor_bitmap rgb(4000, 3000, 24, 0, nullptr);
    // The byte values run through 0 to 250 in steps of 7 and wrap: byte 35 is 245, byte 36 is 252
    // % 251 = 1. Since 251 is not a multiple of 3, the three channels of a pixel keep changing
    // against the palette.
    for (std::size_t i = 0; i < rgb.pic.size(); ++i)
        rgb.pic[i] = static_cast<uint8_t>(i * 7 % 251);
    for (auto _ : state) {
        // change_depth works in place, so each pass needs a fresh 24-bit copy; a second call on
        // the same image would find it at 8 bits already.
        Zor_bitmap copy(rgb);
        copy.change_depth(8);
        benchmark::DoNotOptimize(copy.pic.data());
    }
}

void BM_DitherToBlackAndWhite(benchmark::State& state)
{
    const Zor_bitmap image = drawing(4000, 3000);
    for (auto _ : state) {
        // Dithering replaces the pixels, so each pass starts again from the undithered drawing.
        Zor_bitmap copy(image);
        copy.dither();
        benchmark::DoNotOptimize(copy.pic.data());
    }
}

void BM_Rotate(benchmark::State& state)
{
    const Zor_bitmap image = drawing(4000, 3000);
    for (auto _ : state) {
        // Without a fresh copy each pass would turn the result of the pass before.
        Zor_bitmap copy(image);
        copy.rotate(0.3, nullptr);
        benchmark::DoNotOptimize(copy.pic.data());
    }
}

// The boundary line map over the dark pixels of a scanned-size drawing:
// building the lines and tracing every loop.
void BM_BoundaryLines(benchmark::State& state)
{
    const Zor_bitmap image = drawing(4000, 3000);
    // Gathered once, outside the timing, row by row from y = 0. Only index 1, the ink of
    // drawing(), is stored; the grey patches of index 2 stay out.
    bitm_edge dark;
    for (int y = 0; y < image.h; ++y)
        for (int x = 0; x < image.w; ++x)
            if (image.pic[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.w) + static_cast<std::size_t>(x)] == 1)
                dark.store(x, y, false);
    line_map lines(&image);
    for (auto _ : state) {
        // One line_map serves all passes, so the lines are created again before each trace and
        // both steps are in the figure.
        lines.create_lines(&dark);
        auto loops = lines.trace_loops();
        benchmark::DoNotOptimize(loops.get());
    }
}

void BM_VectorizeLineDrawing(benchmark::State& state)
{
    const Zor_bitmap image = raster_samples::line_drawing();
    // Also outside the timing. The loop below traces the picture in memory and does not read this
    // file.
    raster_samples::write_pbm(image, scratch("bench_trace.pbm"));
    int64_t edges_total = 0;
    for (auto _ : state) {
        Zor_bitmap copy(image);
        int count = 0;
        // Declared inside the loop, so each pass hands vectorize an empty array.
        bitm_edge_array edges;
        copy.vectorize(true, 1, &count, &edges, false);
        edges_total = count;
        benchmark::DoNotOptimize(edges.data());
    }
    // Shown beside the time, taken from the last pass: a changed edge count tells that two timings
    // do not stand for the same traced result.
    state.counters["edges"] = static_cast<double>(edges_total);
}

// potrace on the same picture (reading the PBM file, tracing, writing
// EPS), timed in the same run so that the two rows compare directly.
void BM_VectorizeLineDrawingPotrace(benchmark::State& state)
{
    // The shell's lookup fails when the program is missing; this row then reports an error and
    // returns before the loop, and the other benchmarks still run.
    if (std::system("command -v potrace >/dev/null 2>&1") != 0) {
        state.SkipWithError("potrace is not installed");
        return;
    }
    const std::string pbm = scratch("bench_potrace.pbm");
    const std::string eps = scratch("bench_potrace.eps");
    if (!raster_samples::write_pbm(raster_samples::line_drawing(), pbm)) {
        state.SkipWithError("the PBM file could not be written");
        return;
    }
    // The quotes keep a scratch directory with spaces in one argument. Each pass starts a shell
    // and a process and goes through files, which BM_VectorizeLineDrawing does not, so the two
    // rows differ by more than the tracing.
    const std::string command = "potrace -e -o '" + eps + "' '" + pbm + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("potrace failed");
}

}  // namespace

// Without UseRealTime the library goes by CPU time when it picks the number of passes, so waiting
// for the disk hardly counts in these rows.
BENCHMARK(BM_GifWriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpWriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TifWriteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TifRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrueColourToEightBits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DitherToBlackAndWhite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundaryLines)->Unit(benchmark::kMillisecond);
// Wall time: potrace runs as a child process, whose CPU time the benchmark
// does not see.
BENCHMARK(BM_VectorizeLineDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VectorizeLineDrawingPotrace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
