#pragma once

// The plot benchmark's drawing as a DXF file, for a drafting program that
// prints DXF to PDF beside the plot: lines, circles, and circles hatched
// with single lines of a distance and an angle.

#include <string>
#include <vector>

class Zor_object;

struct Bench_dxf_hatch {
    Zor_object* circle;
    double distance;
    double angle;  // radians
};

// False when the file cannot be written or an object has no geometry.
bool bench_write_dxf(const std::string& path, const std::vector<Zor_object*>& lines,
                     const std::vector<Zor_object*>& circles, const std::vector<Bench_dxf_hatch>& hatched);
