#pragma once

// What the world actions share about the points a world is built on.

#include "dbm/dbm_defs.h"

class Zor_action;
class Zor_object;

// The point a position was made from by "coord_onpoint"; none for a
// position given otherwise.
Zor_object* d2con_point_of_position(Zor_object* pos);

// A world built on a point takes the point's place: on the world's first
// execution the point leaves the drawing at once and is marked deleted. A
// world computed again, read in, deleted or only shown while the cursor
// moves uses nothing up.
void d2con_use_up_point(Zor_action* action, Zor_object* point);
