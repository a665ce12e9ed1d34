#pragma once

// The wall time of one run of a benchmark's work, in milliseconds.

#include <chrono>
#include <functional>

inline double bench_ms_of(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
