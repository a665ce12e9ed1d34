#pragma once

// The common constructions of the module's own code, each a
// pseudo-interactive action in the active model with its number objects
// made new (lengths, angles, numbers), executed without giving up an
// earlier result. None when the construction did not evaluate.

#include "dbm/dbm_defs.h"

// A point at the base point's y with the x distance, and at its x with the
// y distance.
Zor_object* d2con_create_point_samey(Zor_object* base, double distance);
Zor_object* d2con_create_point_samex(Zor_object* base, double distance);
// A world at a position object, rotated by the angle (radians) and scaled
// alike in x and y; the second form makes the position object at (x, y, z).
Zor_object* d2con_create_world_firstrota(Zor_object* position, double angle, double scale);
Zor_object* d2con_create_world_firstrota_at(double x, double y, double z, double angle, double scale);
// A world with its origin at the point, rotated, with a scale for x and y.
Zor_object* d2con_create_world_rota_scale(Zor_object* point, double angle, double scale_x, double scale_y);
// The model's length object of that name, made with the value 3.5 (and the
// name) when the model has none.
Zor_object* d2con_get_named_length(const char* name);
// The same for a proportion, made as the result of a "prop_one" action,
// and for an angle, made by "angle_horizontalplus".
Zor_object* d2con_get_named_prop(const char* name);
Zor_object* d2con_get_named_angle(const char* name);
