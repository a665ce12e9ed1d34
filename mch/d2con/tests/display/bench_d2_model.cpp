/*
 * Builds the benchmarks' drawings through the construction calls and supplies their timing and
 * argument check. A fixed-seed generator drives both the chain of lines and the circle radii, so
 * equal counts ask for the same coordinates on every run. bench_d2_model does the registration,
 * which bench_d2_circles leaves to its caller. Both builders report a failed construction with an
 * empty vector.
 */
#include "bench_d2_model.h"

#include "../core/obj_fixture.h"

#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"

#include "runtime/fut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Steps under two units each way, turned back at the square's borders.
struct Walk {
    // Must not be zero: shifts and xors would then yield zero forever.
    std::uint64_t seed = 88172645463325252ull;
    double x = 500, y = 500;
    double next_step()
    {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        // The remainder runs from 0 to 4000, giving steps from -2 to 2 in thousandths.
        return static_cast<double>(seed % 4001) / 1000.0 - 2.0;
    }
    void step()
    {
        x += next_step();
        y += next_step();
        // Mirrors an overshoot back inside: 1001.5 becomes 998.5 and -0.7 becomes 0.7. One fold is
        // enough because a step is at most 2.
        x = x < 0 ? -x : x > 1000 ? 2000 - x : x;
        y = y < 0 ? -y : y > 1000 ? 2000 - y : y;
    }
};

}  // namespace

double bench_ms_since(bench_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(bench_clock::now() - start).count();
}

// Sorts its own copy, so callers can still read the first round from their vector afterwards. An
// even count gives the upper middle value: 1, 2, 3, 4 gives 3.
double bench_median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::optional<Bench_d2_arguments> bench_d2_arguments(int argc, char** argv)
{
    Bench_d2_arguments a;
    // Text that is not a number reads as 0 and so ends in the usage line, as does a wrong argument
    // count.
    a.count = argc == 3 ? std::atol(argv[1]) : 0;
    a.rounds = argc == 3 ? std::atoi(argv[2]) : 0;
    if (a.count > 0 && a.rounds > 0)
        return a;
    std::fprintf(stderr, "usage: %s N ROUNDS\n", argc > 0 ? argv[0] : "bench");
    return std::nullopt;
}

std::vector<Zor_object*> bench_d2_model(long count)
{
    fut_batch = true;
    obj_register();
    // Started after registration, so the reported time covers construction only.
    const auto t0 = bench_clock::now();
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    Walk walk;
    Zor_object* last = d2con_create_point_relative(origin, walk.x, walk.y, false);
    std::vector<Zor_object*> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count && last != nullptr; ++i) {
        walk.step();
        Zor_object* next = d2con_create_point_relative(origin, walk.x, walk.y, false);
        Zor_object* line =
            next != nullptr ? d2con_create_line_pointpoint(last, next, nullptr, nullptr, nullptr, nullptr, nullptr)
                            : nullptr;
        if (line == nullptr) {
            std::fprintf(stderr, "the model of %ld lines could not be made\n", count);
            return {};
        }
        lines.push_back(line);
        // Neighbouring lines share this point object, so N lines rest on N + 1 points.
        last = next;
    }
    std::fprintf(stderr, "%ld lines made in %.0f ms\n", count, bench_ms_since(t0));
    return lines;
}

std::vector<Zor_object*> bench_d2_circles(long count)
{
    const auto t0 = bench_clock::now();
    Zor_object* origin = d2con_get_world_origin(d2con_get_first_world());
    // Rounded up so the grid has room for every circle; at least 1 keeps the spacing finite for a
    // count of 0. Ten circles give 4 across and a spacing of 250, and index 5 lands at (375, 375).
    const long across = std::max(1L, static_cast<long>(std::ceil(std::sqrt(static_cast<double>(count)))));
    const double spacing = 1000.0 / static_cast<double>(across);
    Walk radii;
    std::vector<Zor_object*> circles;
    circles.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        const double x = (static_cast<double>(i % across) + 0.5) * spacing;
        const double y = (static_cast<double>(i / across) + 0.5) * spacing;
        // next_step() is in [-2, 2]: radii from 0.5 to 6 units.
        const double r = 0.5 + (radii.next_step() + 2.0) * 1.375;
        Zor_object* centre = d2con_create_point_relative(origin, x, y, false);
        Zor_object* circle =
            centre != nullptr ? d2con_create_with_pars(&n_d2con_circle_centerradiu, nullptr, 0,
                                                       {{&n_d2con_circle_centerradiu_p, centre},
                                                        {&n_d2con_circle_centerradiu_r, obj_length(r)}},
                                                       false, false, true)
                              : nullptr;
        if (circle == nullptr) {
            std::fprintf(stderr, "the model of %ld circles could not be made\n", count);
            return {};
        }
        circles.push_back(circle);
    }
    std::fprintf(stderr, "%ld circles made in %.0f ms\n", count, bench_ms_since(t0));
    return circles;
}
