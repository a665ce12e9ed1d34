#pragma once

// The semantic routines of the module's commands that the dialog calls for
// a parameter (its show and draft controls), in the dialog's forms. They
// are registered as the handlers of their nodes (d2con_set_par_handlers),
// so that the construction module's dispatchers call them in its 2D
// viewport and the structure view only.

#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"

#include "gdglib/gdg_vector.h"

class Zor_viewport_window;
struct zor_viewport_coord;

// ---- shared steps ------------------------------------------------------------------------------
// The 2D viewport of the cursor position; none in any other window.
Zor_viewport_window* v2uru_draft_viewport(zor_viewport_coord* position);
// The cursor position in view coordinates, snapped to the viewport's grid.
GDGVector v2uru_draft_view_point(Zor_viewport_window* viewport, const zor_viewport_coord& position);
// The model length of 8 pixels at the cursor position.
double v2uru_draft_pick_tolerance(Zor_viewport_window* viewport, const zor_viewport_coord& position);
// The start of a draft: the changed flag cleared and the 2D viewport of the
// cursor; none (nothing to draft) without a parameter, an action or such a
// viewport.
Zor_viewport_window* v2uru_draft_begin(Zor_par* par, Zor_action* action, zor_viewport_coord* position,
                                       zor_boolean* changed);
// The end of a draft that changed the parameter.
void v2uru_draft_changed(Zor_par* par, zor_node_list_rec** changed_nodes, zor_boolean* changed);

// ---- routines shared by the dimension commands ----------------------------------------------------
// Looks up the parameter's object and draws nothing: the parameter has no
// default display in 2D viewports.
void measure_silent_show_par(Zor_par* par, Zor_action* action, zor_boolean show, Zor_viewport_window* viewport,
                             const Dbm_reason* reason);
// The text displacement from the cursor, in the dimension's text frame
// (after the first execution only).
void measure_dm_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
                          zor_node_list_rec** changed_nodes, zor_boolean* changed);
// The position of an angle through three points: its distance from the vertex.
void measure_angle3points_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                        zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                        zor_boolean* changed);

// ---- the coordinate table ------------------------------------------------------------------------
// An element's number under the cursor: the offset from its element (the
// entry whose place is the parameter's object), snapped to the grid.
void measure_cotab_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                 zor_viewport_coord* second, zor_node_list_rec** changed_nodes, zor_boolean* changed);
// The reference number under the cursor: the offset from the origin of the
// table's world.
void measure_cotab_origpos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                     zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                     zor_boolean* changed);

// ---- the distance commands ------------------------------------------------------------------------
// The position through the cursor: its distance (in element 1's world,
// scaled into the given world for measure_wplc1plc2) and direction; the
// side codes from the picks while they are not chosen.
void measure_plc1plc2_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                    zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                    zor_boolean* changed);
void measure_wplc1plc2_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                     zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                     zor_boolean* changed);

// ---- the angle, arc, radius and diameter commands ------------------------------------------------
// The position through the cursor: the distance from the lines'
// intersection, from the circle (arc and sector), the radius's direction,
// the diameter's distance and direction; the rays of the two lines from
// their picks while they are not chosen.
void measure_angle2lines_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                       zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                       zor_boolean* changed);
void measure_arclength_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                     zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                     zor_boolean* changed);
void measure_anglesector_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                       zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                       zor_boolean* changed);
void measure_radiusofsect_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                        zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                        zor_boolean* changed);
void measure_diamofcircle_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                        zor_viewport_coord* second, zor_node_list_rec** changed_nodes,
                                        zor_boolean* changed);

// ---- chains and baselines -------------------------------------------------------------------------
// The position through the cursor: the distance of the shared dimension
// line from the first point (the base point) and its direction.
void measure_row_pos_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                               zor_viewport_coord* second, zor_node_list_rec** changed_nodes, zor_boolean* changed);
// In a row already made: the text displacement of the single dimension the
// parameter belongs to, from the cursor in that dimension's text frame.
void measure_row_dm_draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                              zor_viewport_coord* second, zor_node_list_rec** changed_nodes, zor_boolean* changed);
