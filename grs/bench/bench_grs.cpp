// A scene of 1,000,000 segments and 10,000 texts through the plot drivers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "grs/grs.h"
#include "grs/grs_drivers.h"
#include "grs/grs_font.h"
#include "runtime/mes_print.h"

namespace {

// The 1,000,000 segments of the scene alone: the driver beside a plain C
// writer that formats the same lines by hand into a large buffer.
const Point& segment_point(int i, bool end, Point* p)
{
    // The remainder gives the column and the whole-number division gives the row, so the segments
    // form a grid of 1000 by 1000. For i = 1001 the start is x = 0.19 + 0.013 = 0.203 and y = 0.27
    // + 0.027 = 0.297.
    const double x = (i % 1000) * 0.19 + 0.013;
    const double y = (i / 1000) * 0.27 + 0.027;
    *p = end ? Point{x + 0.15, y + 0.11} : Point{x, y};
    // Handing the caller's own point back lets the call stand inside an argument list, where its
    // address is taken.
    return *p;
}

void draw_segments(grs_rec& d)
{
    // Two points are needed because both addresses are in use during the same line() call; one
    // shared point would give a segment of zero length.
    Point a, b;
    for (int i = 0; i < 1000000; ++i)
        d.line(&segment_point(i, false, &a), &segment_point(i, true, &b));
}

void draw_big_scene(grs_rec& d)
{
    draw_segments(d);
    // A hundred texts to a row and a hundred rows: i = 101 lands at (2.0, 2.8).
    for (int i = 0; i < 10000; ++i) {
        const Point p{(i % 100) * 2.0, (i / 100) * 2.8};
        d.font("Helvetica", "Text (42)", &p, 0, 2.5, 1, 0, 0, nullptr);
    }
}

void run_driver(benchmark::State& state, const char* name, void (*draw)(grs_rec&) = draw_big_scene)
{
    // Registration has to come before the lookup by name below, which otherwise may find no
    // driver.
    grs_register_drivers();
    // The device in force is remembered so that it can be selected again by name after the run.
    grs_rec* previous = grs_set_device();
    grs_rec* d = grs_set_device(name);
    if (!d) {
        state.SkipWithError("driver not registered");
        return;
    }
    d->set_logo(0);
    d->set_text_as_calls(255);
    // The driver's short name ends the file name, so drivers with different short names write to
    // different files.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("grs_bench." + std::string(d->get_short_name())))
            .string();
    std::uintmax_t bytes = 0;
    Mes_print_capture quiet;
    for (auto _ : state) {
        // Each pass opens the same path again, and the size is read only after close(), when the
        // driver has finished its output. Opening, closing and the size query are all part of the
        // measured time.
        d->open(file.c_str(), 297, 210, nullptr, 1, 0, 0, "bench");
        draw(*d);
        d->close();
        quiet.take();
        bytes += std::filesystem::file_size(file);
    }
    // The bytes are summed over all passes, which is what the library divides by the elapsed time
    // to report a rate.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::remove(file.c_str());
    grs_set_device(previous->get_name());
}

void BM_postscript_scene(benchmark::State& state) { run_driver(state, "postscript"); }
BENCHMARK(BM_postscript_scene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_postscript_segments(benchmark::State& state) { run_driver(state, "postscript", draw_segments); }
BENCHMARK(BM_postscript_segments)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// "%10.4f" by hand, as a C program would write it.
char* c_fixed4(char* p, double v)
{
    // The value becomes a whole number of ten-thousandths, rounded once, so the rest is integer
    // work: 297.973 gives 2979730.
    long long n = llround(v * 10000.0);
    const int negative = n < 0;
    if (negative) n = -n;
    // Nineteen digits of a long long, the point and the sign make 21 characters at most.
    char digits[24];
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    digits[k++] = '.';
    // The digits come out lowest first, and the do loop runs at least once so that a value below
    // one keeps its leading zero: 130 gives "0.0130".
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n);
    if (negative) digits[k++] = '-';
    // Padding fills up to ten characters, and longer numbers are written whole. The stored
    // characters then go out backwards.
    for (int i = k; i < 10; ++i) *p++ = ' ';
    while (k) *p++ = digits[--k];
    return p;
}

// The segment lines of the PostScript file (the driver's page is one
// millimetre taller than the 297 mm it is given, y upwards).
std::size_t c_write_segments(const char* path)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 0;
    static char buffer[1 << 20];
    std::size_t used = 0, total = 0;
    for (int i = 0; i < 1000000; ++i) {
        // A line of this scene takes 58 bytes: four numbers of ten, two blanks and two operators
        // of eight. Flushing when fewer than 128 are left therefore keeps a line from running past
        // the buffer.
        if (sizeof buffer - used < 128) {
            if (write(fd, buffer, used) != static_cast<ssize_t>(used)) break;
            total += used;
            used = 0;
        }
        Point a, b;
        segment_point(i, false, &a);
        segment_point(i, true, &b);
        char* p = buffer + used;
        p = c_fixed4(p, a.x);
        *p++ = ' ';
        // The subtraction turns y upwards: 298 - 0.027 = 297.973.
        p = c_fixed4(p, 298 - a.y);
        std::memcpy(p, " moveto ", 8);
        p = c_fixed4(p + 8, b.x);
        *p++ = ' ';
        p = c_fixed4(p, 298 - b.y);
        std::memcpy(p, " lineto\n", 8);
        used = static_cast<std::size_t>(p + 8 - buffer);
    }
    // What has gathered since the last flush still has to be written, and it counts only if it
    // went out whole.
    if (write(fd, buffer, used) == static_cast<ssize_t>(used)) total += used;
    close(fd);
    return total;
}

void BM_plain_c_segments(benchmark::State& state)
{
    const std::string file = (std::filesystem::temp_directory_path() / "grs_bench_segments.c").string();
    // The same lines as the driver's, byte for byte.
    {
        // An untimed pass writes the file once for the check. Only the first line is compared, and
        // getline has already removed its newline.
        c_write_segments(file.c_str());
        std::ifstream in(file);
        std::string first;
        std::getline(in, first);
        const std::string expected = "    0.0130   297.9730 moveto     0.1630   297.8630 lineto";
        if (first != expected) {
            state.SkipWithError(("the plain writer's first line differs: " + first).c_str());
            return;
        }
    }
    std::uintmax_t bytes = 0;
    for (auto _ : state) bytes += c_write_segments(file.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    std::remove(file.c_str());
}
BENCHMARK(BM_plain_c_segments)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_hpgl_scene(benchmark::State& state) { run_driver(state, "hpgl"); }
BENCHMARK(BM_hpgl_scene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Interpreting glyph programs alone: a driver that only counts strokes.
class stroke_counter : public grs_rec {
public:
    stroke_counter() : grs_rec("bench_strokes", "cnt", 0) {}
    void line(const Point*, const Point*) override { ++strokes; }
    // A polyline adds the n it is given while an arc adds one, so the total depends on whether
    // arcs stay arcs.
    void polyline(const Point*, int32_t n) override { strokes += n; }
    void arc_3p(const Point*, const Point*, const Point*) override { ++strokes; }
    void fill_arc(const Point*, double, uint8_t) override { ++strokes; }
    int64_t strokes = 0;
};

// 10,000 texts of 20 characters; the argument is the slant (0: arcs stay
// arcs, 1: every arc becomes a polygon).
void BM_stroke_texts(benchmark::State& state)
{
    // The font is looked up once, outside the loop, to keep the lookup out of the timing.
    const grs_font_rec* f = grs_font_rec_lookup("Helvetica");
    stroke_counter d;
    const double slant = state.range(0) ? 0.2 : 0.0;
    int64_t chars = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const Point p{(i % 100) * 2.0, (i / 100) * 2.8};
            f->draw_text(&d, "Bore 0.25 (x42) QRSg", &p, 0.1, 2.5, 1, slant, 0, nullptr);
        }
        // The text above has 20 characters, so a pass adds 200,000; the factor must follow any
        // change of that text.
        chars += 10000 * 20;
    }
    // Using the total here keeps the compiler from discarding the counting.
    benchmark::DoNotOptimize(d.strokes);
    state.SetItemsProcessed(chars);
}
BENCHMARK(BM_stroke_texts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_picture_file_scene(benchmark::State& state) { run_driver(state, "picture_file"); }
BENCHMARK(BM_picture_file_scene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
