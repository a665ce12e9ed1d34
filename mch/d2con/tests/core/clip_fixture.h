#pragma once

// Areas, masks and curves for the clipping tests, built from plain geometry.

#include "d2con_core/s_clip_manager.h"

#include "gdglib/gdg_pools.h"
#include "gdglib/gdg_records.h"

#include <vector>

// The closed rectangle (x0, y0) .. (x1, y1), counterclockwise.
GDGCurve clip_rectangle(double x0, double y0, double x1, double y1);
// A part owning a rectangle, its box computed.
curve_part_rec* clip_rectangle_part(double x0, double y0, double x1, double y1);
// An area of one rectangle, optionally with rectangular holes.
curve_rec* clip_rectangle_area(double x0, double y0, double x1, double y1,
                               const std::vector<std::vector<double>>& holes = {});
// A mask of that shape appended to the manager's area_list.
void clip_add_mask(clip_manager_D2con& manager, double x0, double y0, double x1, double y1,
                   const std::vector<std::vector<double>>& holes = {});

// The enclosed area of an area's outer contours less that of their holes.
double clip_area_size(const curve_rec& area);
// The sum over every area of a list.
double clip_list_area_size(const clip_list& list);
// The sum of the lengths of the curves of a list (lines, arcs, elliptic arcs).
double clip_list_length(const clip_list& list);
// The midpoints of the curves of a list.
std::vector<GDGVector> clip_list_midpoints(const clip_list& list);

// A manager that discards its lists and the test's output list at the end.
struct clip_run {
    clip_manager_D2con manager;
    clip_list output;
    clip_run() { manager.set_active(); }
    ~clip_run()
    {
        output.discard();
        manager.discard_lists();
    }
};
