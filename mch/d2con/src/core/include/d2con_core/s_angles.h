#pragma once

// Angles measured on the 2D geometry, counted counter-clockwise from the x
// axis of the geometry's world: shared by the angle actions and the
// constructions that ask them without messages.

#include "runtime/zor_types.h"

class D2con_line_rec;
class D23bs_an_rec;
class g2d_drawable;
struct GDGVector;

// x plus a full turn when below 0, then less a full turn when above it: one
// step each way, so that exactly a full turn stays a full turn.
double d2con_wrap_angle(double x);

// The rotation of the world the drawable refers to; 0 without a world.
double d2con_world_rotation(const g2d_drawable& drawable);

// The direction of the line in its world, wrapped, into the record; ok
// false (and message 35 when `report`) when it is out of range.
void d2con_angle_of_line(const D2con_line_rec& line, D23bs_an_rec& angle, zor_boolean& ok, bool report);

// Which ray of each line a pick position (model coordinates) lies on, as
// the angle between two lines takes them: true for the ray along the line's
// own direction from the lines' intersection, the intersection itself
// included; both true when the endless lines do not meet.
void d2con_lines_picked_sides(const D2con_line_rec& l1, const D2con_line_rec& l2, const GDGVector& pick1,
                              const GDGVector& pick2, bool& first, bool& second);
