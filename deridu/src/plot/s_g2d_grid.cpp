// The grid's shown spacing, its first line below a value, and snapping.

#include "v3_plot/g2d_draw.h"
#include "v3_plot/plot_output.h"

#include <cmath>

namespace {
// Doubling from the smallest positive double to 4 takes about 1080 steps,
// halving from the largest to 64 about 1020.
constexpr int grid_step_limit = 2200;
} // namespace

bool g2d_grid_spacing(double base, double device_per_world, double* spacing, double* pixels)
{
    double s = base;
    double p = base * device_per_world;
    if (!std::isfinite(p) || !(p > 0.0) || !std::isfinite(s) || !(s > 0.0))
        return false;
    int steps = 0;
    while (p < 4.0 && steps++ < grid_step_limit) {
        p *= 2.0;
        s *= 2.0;
    }
    while (p > 64.0 && steps++ < grid_step_limit) {
        p = plot_round(p / 2.0);
        s /= 2.0;
    }
    if (steps >= grid_step_limit || !std::isfinite(s))
        return false;
    *spacing = s;
    *pixels = p;
    return true;
}

double g2d_grid_floor(double value, double step)
{
    const double q = std::floor(value / step);
    return q > 0.0 ? step * q : step * (q - 1.0);
}

double g2d_snap_coordinate(double c, double r, double s, double k)
{
    const double d = (c - r) * k;
    const double e = s * k;
    if (!(e != 0.0) || !std::isfinite(d / e))
        return c;
    const double f = (d + e / 2.0) / e;
    const double n = d > 0.0 ? std::trunc(f) : std::trunc(f - 1.0);
    return r + n * s;
}
