#pragma once

// Timing of gdglib beside another library in one run: thread CPU time, and
// two calls measured in alternating batches.

#include <algorithm>
#include <ctime>
#include <utility>

// CPU time of this thread in nanoseconds: on a shared machine wall time
// counts the other processes' slices too.
inline double thread_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// Nanoseconds per call of each of two calls: batches of at least 20 ms of
// one and then the other, in turn, eleven times; the best batch of each. On
// a shared machine the turns meet the same load, so the ratio holds even
// where the times scatter.
template <typename F, typename G>
std::pair<double, double> times_per_call(F&& f, G&& g)
{
    const auto batch_size = [](auto&& h) {
        long n = 1;
        for (;;) {
            const double t0 = thread_ns();
            for (long i = 0; i < n; ++i)
                h();
            if (thread_ns() - t0 > 2e7)
                return n;
            n *= 2;
        }
    };
    const long nf = batch_size(f), ng = batch_size(g);
    double best_f = 1e300, best_g = 1e300;
    for (int turn = 0; turn < 11; ++turn) {
        double t0 = thread_ns();
        for (long i = 0; i < nf; ++i)
            f();
        best_f = std::min(best_f, (thread_ns() - t0) / static_cast<double>(nf));
        t0 = thread_ns();
        for (long i = 0; i < ng; ++i)
            g();
        best_g = std::min(best_g, (thread_ns() - t0) / static_cast<double>(ng));
    }
    return {best_f, best_g};
}
