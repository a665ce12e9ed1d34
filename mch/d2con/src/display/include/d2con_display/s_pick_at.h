#pragma once

// The first object of some types at a window position of a viewport, as a
// click there would pick it; and the z level of the module's object found
// there, which the drafts of z parameters take over.

#include "dbm/dbm_defs.h"

class Zor_object;
class Zor_viewport_window;
struct zor_node_list_rec;
struct zor_viewport_coord;

// The first object the framework's pick finds at window position (x, y) of
// the viewport among the types of the list; none when nothing is there (or
// there is no viewport).
Zor_object* d2con_pick_at(Zor_viewport_window* viewport, double x, double y, zor_node_list_rec* types);

// The object of the z property of the first line, circle, ellipse, spline,
// plane or contour at the position (the module's other picked kinds have no
// z to give: none); `ok` tells whether that z object evaluates.
Zor_object* d2con_z_of_object_at_cursor(const zor_viewport_coord& at, bool* ok);
