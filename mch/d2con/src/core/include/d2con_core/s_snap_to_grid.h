#pragma once

// Grid snapping of picked positions: a position picked in a 2D construction
// viewport whose options have their own world, the grid shown and snapping
// on goes to the nearest line of an axis-parallel grid through the grid
// world's origin, with the viewport's grid spacing. A position half-way
// between two lines goes to the one farther from the origin.

#include "dbm/dbm_defs.h"

class Basic_view;
class Zor_value;

// The options value of a view (its record's additional data), or null.
Zor_value* d2con_view_options(Basic_view* view);

// Moves (x, y), model coordinates, to the grid of the options value; leaves
// it as it is when the value is not a viewport options record, when the
// three switches are not all set, without a grid world, and for a spacing
// or a world scale that is not a positive finite number or a position more
// than 2^31 grid steps from the origin.
void d2con_snap_to_grid_options(Zor_value* options, double point[2]);
