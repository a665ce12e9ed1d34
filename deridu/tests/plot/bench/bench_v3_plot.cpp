// The V3 HP-GL and PostScript devices on 10^5 lines, 10^4 circles and
// 10^3 hatched planes, each beside a plain fprintf loop writing the same
// commands, and the hatching
// of 10^3 planes with 100 islands each. Prints one row a figure:
// work, project, anchor, ratio, goal, met (tab-separated); exits 1 when a
// goal is missed.
//
// bench_v3_plot [ROUNDS] (files in $TMPDIR)

#include "v3_plot/g2d_device.h"
#include "v3_plot/plot_hpgl.h"
#include "v3_plot/plot_plane.h"
#include "v3_plot/plot_ps.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using plane = std::vector<std::vector<g2d_hatch_element>>;

// Sets the end points alone and leaves the other fields at their defaults, which must therefore
// describe a straight edge.
g2d_hatch_element edge(double x1, double y1, double x2, double y2)
{
    g2d_hatch_element e;
    e.p1 = g2d_make_point(x1, y1);
    e.p2 = g2d_make_point(x2, y2);
    return e;
}

// Runs counter-clockwise from (x, y), each edge starting where the one before ends and the last
// returning to the start, so the contour is closed.
std::vector<g2d_hatch_element> square(double x, double y, double side)
{
    return {edge(x, y, x + side, y), edge(x + side, y, x + side, y + side), edge(x + side, y + side, x, y + side),
            edge(x, y + side, x, y)};
}

// The outer square comes first, then islands of side 4 on a grid of pitch 10. Island 23 is in
// column 3, row 2 and spans x + 33 to x + 37 and y + 23 to y + 27. At most 100 fit; an eleventh
// row would lie outside the outer square.
plane with_islands(double x, double y, int islands)
{
    plane p{square(x, y, 100)};
    const int per_row = islands <= 1 ? 1 : 10;
    for (int i = 0; i < islands; ++i)
        p.push_back(square(x + 10 * (i % per_row) + 3, y + 10 * (i / per_row) + 3, 4));
    return p;
}

// Uses the steady clock, so a change of the system time during a run can't distort the figure.
double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The drawing through the device; returns the file's size.
std::uintmax_t plot_v3(const std::string& path, const void* (*setup)())
{
    // Held in a named local so that it lasts until the function returns, covering the whole plot.
    Mes_print_capture quiet;
    // The plot state is global, so it is reset before setup; otherwise one run's settings would
    // carry over into the next device's run.
    g2d_plot = g2d_plot_state{};
    setup();
    g2d_current_device.open(path.c_str());
    g2d_current_device.set_attributes(0, 1, 0, 1);
    for (int i = 0; i < 100000; ++i)
        g2d_current_device.line(i % 1000, i / 100, i % 1000 + 7, i / 100 + 3, 1);
    for (int i = 0; i < 10000; ++i)
        g2d_current_device.circle(i % 100 * 10, i / 100 * 10, 4.0, 1);
    for (int i = 0; i < 1000; ++i)
        plot_hatch_plane({square(i % 30 * 110.0, i / 30 * 110.0, 100)}, 0.785398, 5.0, false, 1);
    // Closing comes before the size is read, since output still in a buffer would not be counted.
    g2d_current_device.close();
    g2d_screen_device_setup();
    return std::filesystem::file_size(path);
}

// The same commands by a plain fprintf loop (the hatch segments computed
// beforehand, outside the clock).
std::uintmax_t plot_fprintf(const std::string& path, const std::vector<g2d_point>& hatch)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr)
        return 0;
    // The file name's ending alone picks the language: .eps gives PostScript, anything else HP-GL.
    if (path.ends_with(".eps")) {
        for (int i = 0; i < 100000; ++i)
            std::fprintf(f, "%8d %8d moveto %8d %8d lineto\n", i % 1000, i / 100, i % 1000 + 7, i / 100 + 3);
        // The moveto goes to the circle's rightmost point, centre x plus radius 4, because
        // PostScript's arc draws a line from the current point to the arc's start.
        for (int i = 0; i < 10000; ++i)
            std::fprintf(f, "%10.4lf %10.4lf moveto %8d %8d %10.4lf         0      360 arc\n", i % 100 * 10 + 4.0,
                         i / 100 * 10.0, i % 100 * 10, i / 100 * 10, 4.0);
        for (std::size_t i = 0; i + 1 < hatch.size(); i += 2)
            std::fprintf(f, "%8d %8d moveto %8d %8d lineto \n", static_cast<int>(hatch[i].x),
                         static_cast<int>(hatch[i].y), static_cast<int>(hatch[i + 1].x),
                         static_cast<int>(hatch[i + 1].y));
        std::fclose(f);
        return std::filesystem::file_size(path);
    }
    // HP-GL coordinates are the drawing's times 4, so the circles' radius of 4 becomes 16 below.
    for (int i = 0; i < 100000; ++i)
        std::fprintf(f, "pu %8d %8d; pd %8d %8d;\n", 4 * (i % 1000), 4 * (i / 100), 4 * (i % 1000 + 7),
                     4 * (i / 100 + 3));
    for (int i = 0; i < 10000; ++i)
        std::fprintf(f, "pu %8d %8d; ci %8.2lf;\n", 4 * (i % 100 * 10), 4 * (i / 100 * 10), 16.0);
    // Points come in pairs, start then end. Scaling precedes the cut to an integer, which keeps
    // quarter units: 2.3 gives 9, where cutting first would give 8.
    for (std::size_t i = 0; i + 1 < hatch.size(); i += 2)
        std::fprintf(f, "pu %8d %8d; pd %8d %8d;\n", static_cast<int>(4 * hatch[i].x), static_cast<int>(4 * hatch[i].y),
                     static_cast<int>(4 * hatch[i + 1].x), static_cast<int>(4 * hatch[i + 1].y));
    std::fclose(f);
    return std::filesystem::file_size(path);
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values; the vector must not be empty, which main ensures by running at
// least one round.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // An argument that isn't a number reads as 0 and is raised to 1 round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string dir = std::filesystem::temp_directory_path();
    std::vector<g2d_point> hatch;
    for (int i = 0; i < 1000; ++i) {
        G2d_hatch h(std::cos(0.785398), std::sin(0.785398), 5.0);
        h.add_contour(square(i % 30 * 110.0, i / 30 * 110.0, 100));
        // The call does all the work: it appends segments to hatch and returns true once the plane
        // is finished. Without a clear in between, the vector gathers all 1000 planes.
        while (!h.next_lines(hatch)) {
        }
    }
    std::vector<double> v3_rate, plain_rate, ps_rate, ps_plain_rate, hatch_time;
    // Megabytes of finished file per second. The run has its own statement so that it ends before
    // the clock is read; 6,000,000 bytes in half a second give 12.
    auto rate = [](auto run) {
        const auto start = std::chrono::steady_clock::now();
        const double bytes = static_cast<double>(run());
        return bytes / 1e6 / seconds_since(start);
    };
    for (int r = 0; r < rounds; ++r) {
        // Device and plain loop take turns within each round, so a slow spell of the machine tends
        // to affect both sides of the ratio.
        v3_rate.push_back(rate([&] { return plot_v3(dir + "/bench_v3_plot.hpg", hpgl_device_setup); }));
        plain_rate.push_back(rate([&] { return plot_fprintf(dir + "/bench_v3_plain.hpg", hatch); }));
        ps_rate.push_back(rate([&] { return plot_v3(dir + "/bench_v3_plot.eps", postscript_device_setup); }));
        ps_plain_rate.push_back(rate([&] { return plot_fprintf(dir + "/bench_v3_plain.eps", hatch); }));

        // Built before the clock starts. Adding its contours to each new G2d_hatch is part of the
        // measured time.
        const plane islands = with_islands(0, 0, 100);
        const auto start = std::chrono::steady_clock::now();
        std::size_t points = 0;
        for (int i = 0; i < 1000; ++i) {
            G2d_hatch h(1.0, 0.0, 0.5);
            for (const auto& contour : islands)
                h.add_contour(contour);
            std::vector<g2d_point> batch;
            bool done = false;
            while (!done) {
                // Keeps the batch to one call's points, so the sum below counts each point once
                // and the buffer's memory is reused.
                batch.clear();
                done = h.next_lines(batch);
                points += batch.size();
            }
        }
        hatch_time.push_back(seconds_since(start) * 1e3);
        // No points at all means nothing was hatched and the time is meaningless; exit code 2
        // tells this apart from a missed goal.
        if (points == 0)
            return 2;
    }
    for (const char* name : {"bench_v3_plot.hpg", "bench_v3_plain.hpg", "bench_v3_plot.eps", "bench_v3_plain.eps"})
        std::filesystem::remove(dir + "/" + name);
    // A ratio of medians, not a median of ratios, so one outlying round on either side has little
    // effect. 40 MB/s against 60 gives 0.67 and meets the goal.
    const double ratio = median(v3_rate) / median(plain_rate);
    const double ps_ratio = median(ps_rate) / median(ps_plain_rate);
    const bool met = ratio >= 0.5 && ps_ratio >= 0.5;
    std::printf("V3 HP-GL: 10^5 lines, 10^4 circles, 10^3 hatched planes\t%.1f MB/s\t%.1f MB/s (fprintf loop)\t%.2fx\t>= 0.5x\t%s\n",
                median(v3_rate), median(plain_rate), ratio, ratio >= 0.5 ? "met" : "missed");
    std::printf("V3 EPS: 10^5 lines, 10^4 circles, 10^3 hatched planes\t%.1f MB/s\t%.1f MB/s (fprintf loop)\t%.2fx\t>= 0.5x\t%s\n",
                median(ps_rate), median(ps_plain_rate), ps_ratio, ps_ratio >= 0.5 ? "met" : "missed");
    // This row has no anchor or goal and doesn't affect the exit code. As a round hatches 1000
    // planes, the milliseconds also read as microseconds per plane.
    std::printf("V3 hatching: 10^3 planes with 100 islands\t%.1f ms\t-\t-\t-\t-\n", median(hatch_time));
    return met ? 0 : 1;
}
