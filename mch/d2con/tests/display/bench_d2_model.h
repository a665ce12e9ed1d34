#pragma once

// The model of the viewport benchmarks: N short lines made by construction,
// a chain of points on a walk of steps under two units inside a square of
// 1000 units, a segment through every two neighbours; circles by centre and
// radius on a grid over the same square; and their timing.

#include "d2con_core/o_line.h"

#include <chrono>
#include <optional>
#include <vector>

class Zor_object;

using bench_clock = std::chrono::steady_clock;

double bench_ms_since(bench_clock::time_point start);
double bench_median(std::vector<double> values);

struct Bench_d2_arguments {
    long count = 0;
    int rounds = 0;
};
// The arguments N ROUNDS, both positive; none and a usage line otherwise.
std::optional<Bench_d2_arguments> bench_d2_arguments(int argc, char** argv);
// The module registered in batch mode and the lines made in its start-up
// model, in the order made (the time taken told on stderr); empty when a
// construction failed.
std::vector<Zor_object*> bench_d2_model(long count);
// N circles made by construction (a point relative to the origin as centre
// and a length as radius, 0.5 to 6 units) on a grid over the square, in the
// order made (the time taken told on stderr); empty when one failed.
std::vector<Zor_object*> bench_d2_circles(long count);
