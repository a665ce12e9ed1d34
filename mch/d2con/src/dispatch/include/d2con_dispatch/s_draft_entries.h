#pragma once

// The drafts that the sketch input asks with a viewport position: each
// sets `done` to 0, drafts only in a 2D viewport of the module ("D2con_d2_viewport"),
// with the position in the model's coordinates and on the viewport's grid,
// and sets `done` to 1 when it wrote its result (see
// d2con_core/s_draft_entries.h for what each computes).

#include "dbm/dbm_defs.h"

class Zor_viewport_window;
struct zor_viewport_coord;
struct zor_node_list_rec;

bool d2con_is_2d_viewport(const Zor_viewport_window* viewport);

void d2con_draft_centre_radius(Zor_object* centre, zor_node_list_rec** changed, zor_viewport_coord* first,
                               zor_viewport_coord* second, double* radius, zor_boolean* done);
void d2con_draft_perpendicular_length(Zor_action* action, Zor_object* point, Zor_object* line,
                                      zor_node_list_rec** changed, zor_viewport_coord* first,
                                      zor_viewport_coord* second, double* length, zor_node_rec** field,
                                      zor_boolean* done);
void d2con_draft_parallel_length(Zor_action* action, Zor_object* line, zor_node_list_rec** changed,
                                 zor_viewport_coord* position, double* length, zor_node_rec** field,
                                 zor_boolean* done);
// The proportion, 0 when nothing was drafted.
double d2con_draft_point_of_circle(Zor_object* circle, bool absolute, zor_viewport_coord* position,
                                   zor_boolean* done);
void d2con_draft_round_radius(Zor_object* l1, Zor_object* l2, bool first, bool second, zor_viewport_coord* position,
                              double* radius, zor_boolean* done);
// The second size of a chamfer (a leg, proportion or angle after the value
// object's kind) into `value`.
void d2con_draft_chamfer_leg(Zor_object* drafted, Zor_action* action, zor_viewport_coord* position, double* value,
                             zor_boolean* done);
void d2con_draft_fase_leg(Zor_object* l1, Zor_object* l2, bool first, bool second, zor_viewport_coord* position,
                          double* leg, zor_boolean* done);
