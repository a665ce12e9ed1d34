#pragma once

// Boxes of construction objects in the common view frame of all worlds,
// and the repair of objects whose geometry has lost its world: in a model
// read with "-repair_model" such an object gets the model's first world,
// otherwise it is reported with a pointer to that option. The detail views
// use the boxes to skip objects far from their border.

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

class Zor_action;
class Zor_object;

// Two corners; for the types with a box of their own the first is the
// minimum and the second the maximum. A point's box has both at the point.
struct V2uru_box {
    GDGVector first;
    GDGVector second;
};

// The box of a point, line, circle, ellipse, spline, contour or plane in the
// view frame; an object without world is handed to the repair first (its box
// stays in the geometry's frame when it keeps none). Another type prints an
// error and answers the empty box.
V2uru_box get_box_in_world(Zor_object* object);

// The object's box overlaps the border box (x0, y0) to (x1, y1) in x and y;
// touching counts as overlapping.
bool v2uru_detail_box_overlaps(double x0, double y0, double z0, double x1, double y1, double z1,
                               Zor_object* object);

// Gives the object the model's first world in repair mode (and a name when
// it has none), otherwise reports it; without an object "unknown" is
// reported.
void v2uru_repair_world(Zor_object* object);

// The action is a name symbol (symbol_name).
bool v2uru_is_name_symbol_action(Zor_action* action);
