// The overlap-free plotter on the strokes of a plot of dimensions: each
// dimension its two witness lines, its dimension line and a frame, every
// second witness line shared with the neighbour of its chain. Prints the
// cost a segment at 10^3 and at 10^5 segments (the median of the rounds)
// and their ratio as one table row: work, project, anchor, ratio, goal,
// met (tab-separated). Not a test.

#include "v2uru_core/s_avoid_mult_plotting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class Null_driver : public grs_rec {
public:
    Null_driver() : grs_rec("hpgl", "hpgl", 1) {}
    void line(const Point*, const Point*) override { ++count; }
    void line_deferred(const Point*, const Point*) override { ++count; }
    long count = 0;
};

class Output : public V2uru_output {
public:
    Point to_window(const world_2d_rec&, const GDGVector& p) const override { return {p.x, p.y}; }
    double view_length(double l) const override { return l; }
};

// Nanoseconds a segment for a plot of about n segments.
double per_segment(long n)
{
    Null_driver driver;
    Output out;
    out.driver = &driver;
    out.flags = v2uru_plot_flag;
    AvoidMultPlotting& plotter = avoidMultPlotting();
    plotter.reset();
    const long dimensions = n / 4;
    const long per_row = 100;
    const auto start = std::chrono::steady_clock::now();
    long segments = 0;
    for (long i = 0; i < dimensions; ++i) {
        const double x = static_cast<double>(i % per_row) * 20.0, y = static_cast<double>(i / per_row) * 50.0;
        plotter.drawLine(out, {x, y}, {x, y + 30}, false);            // first witness line (the neighbour's second)
        plotter.drawLine(out, {x + 20, y}, {x + 20, y + 30}, false);  // second witness line
        plotter.drawLine(out, {x, y + 28}, {x + 20, y + 28}, true);   // dimension line
        plotter.drawLine(out, {x + 5, y + 29}, {x + 15, y + 29}, true);  // text carrier
        segments += 4;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    plotter.reset();
    return ns / static_cast<double>(segments);
}

double median_of(long n, int rounds)
{
    std::vector<double> v;
    for (int r = 0; r < rounds; ++r)
        v.push_back(per_segment(n));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Warm the allocator and the code once.
    per_segment(100000);
    const double small = median_of(1000, rounds * 20);
    const double large = median_of(100000, rounds);
    const double ratio = large / small;
    const bool met = ratio <= 1.3;
    std::printf("cost a segment at 10^5 segments beside at 10^3\t%.1f ns\t%.1f ns\t%.2fx\t<= "
                "1.3x\t%s\n",
                large, small, ratio, met ? "yes" : "no");
    return met ? 0 : 1;
}
