#pragma once

// The drafts that the sketch input asks directly, with a cursor point (x, y)
// in the viewport's view coordinates and on the grid (each reference takes
// it into its own world); each answers
// whether it drafted, and leaves the result as it was otherwise. The
// viewport side (d2con_dispatch/s_draft_entries.h) converts the position.

struct zor_node_list_rec;
struct zor_node_rec;
class Zor_action;
class Zor_object;

// The radius of a circle around the centre point through the cursor, in the
// point's world.
bool d2con_draft_centre_radius_at(Zor_object* centre, double x, double y, double* radius);

// The length of the perpendicular on the line through the point reaching
// the cursor, from the reference end: the action's `pos` (set to its begin
// unless the user fixed it), or the begin without an action. `field`
// receives the end used.
bool d2con_draft_perpendicular_length_at(Zor_action* action, Zor_object* point, Zor_object* line, double x,
                                         double y, zor_node_list_rec** changed, double* length, zor_node_rec** field);

// The distance of a parallel through the cursor, positive on the line's
// right; with an action its side `b` becomes the right unless the user fixed
// it, and a left side negates the distance. `field` receives the side.
bool d2con_draft_parallel_length_at(Zor_action* action, Zor_object* line, double x, double y,
                                    zor_node_list_rec** changed, double* length, zor_node_rec** field);

// The proportion of the cursor's foot on the circle.
bool d2con_draft_point_of_circle_at(Zor_object* circle, bool absolute, double x, double y, double* proportion);

// The rounding radius at the corner of two lines for the sides given.
bool d2con_draft_round_radius_at(Zor_object* l1, Zor_object* l2, bool first, bool second, double x, double y,
                                 double* radius);

// The first leg of a chamfer of equal legs through the cursor, for the sides
// given.
bool d2con_draft_fase_leg_at(Zor_object* l1, Zor_object* l2, bool first, bool second, double x, double y,
                             double* leg);
