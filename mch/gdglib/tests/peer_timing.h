#pragma once

// Timing of gdglib beside another library in one run: thread CPU time, and
// two calls measured in alternating batches.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>
#include <vector>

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

// Nanoseconds of each side's first call, and the medians per call of
// `rounds` alternating batches of at least 20 ms (one call where one takes
// longer), the side that goes first swapped each round; `g_first` starts
// with g. The first call shows what a single use costs, the median what
// repeated ones do: neither hides a slow round as the best would.
struct PeerTimes {
    double first_f, first_g, median_f, median_g;
};

template <typename F, typename G>
PeerTimes first_and_median_per_call(F&& f, G&& g, int rounds, bool g_first = false)
{
    const auto once = [](auto&& h) {
        const double t0 = thread_ns();
        h();
        return thread_ns() - t0;
    };
    PeerTimes t{};
    if (g_first) {
        t.first_g = once(g);
        t.first_f = once(f);
    } else {
        t.first_f = once(f);
        t.first_g = once(g);
    }
    const auto batch_size = [](double first) {
        return first >= 2e7 ? 1L : static_cast<long>(std::min(1e6, std::ceil(2e7 / std::max(first, 1.0))));
    };
    const long nf = batch_size(t.first_f), ng = batch_size(t.first_g);
    const auto batch = [](auto&& h, long calls) {
        const double t0 = thread_ns();
        for (long i = 0; i < calls; ++i)
            h();
        return (thread_ns() - t0) / static_cast<double>(calls);
    };
    std::vector<double> tf, tg;
    for (int r = 0; r < rounds; ++r) {
        if ((r % 2 == 1) != g_first) {
            tg.push_back(batch(g, ng));
            tf.push_back(batch(f, nf));
        } else {
            tf.push_back(batch(f, nf));
            tg.push_back(batch(g, ng));
        }
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        const size_t m = v.size() / 2;
        return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    };
    t.median_f = median(tf);
    t.median_g = median(tg);
    return t;
}
