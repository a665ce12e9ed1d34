#pragma once

// The plot command of the benchmarks that plot a 2D viewport: its square
// from (0, 0) to (1000, 1000) plotted scaled onto A3 landscape to
// PostScript, as a user's plot command runs.

#include <cstdint>
#include <filesystem>

class D2con_d2_viewport;

// The file's size, 0 when the plot failed.
std::uintmax_t bench_plot_viewport(D2con_d2_viewport& vp, const std::filesystem::path& file);
