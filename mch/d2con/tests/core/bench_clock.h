#pragma once

// The wall time of one piece of work, for the benchmark programs that pair
// the module with another library in one process.

#include <chrono>
#include <functional>

inline double ms_of(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
