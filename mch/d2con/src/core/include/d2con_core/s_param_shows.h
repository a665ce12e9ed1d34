#pragma once

// The show routines of the construction parameters that show their value
// while the dialog asks for it: the radii of the circles, the angles and
// lengths of the vectors, the axes and the turn of ellipses, the
// variables' values and text heights, the cut length on a spline, the width
// of a bitmap and the z level of an element (as a property), each with the
// value on the status line after the status rule (d2con_core/s_show_status.h).
// The parameters that only show their object are served by the fetching
// routines: they read the object and draw nothing.

#include "dbm/dbm_defs.h"

class Zor_viewport_window;

// Reads the parameter's object and shows nothing.
void d2con_fetch_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                      const Dbm_reason* reason);
// A property that shows nothing (the z of planes, contours and bitmaps).
void d2con_fetch_show_prop(zor_node_rec* node, Zor_object* object, zor_boolean remove,
                           Zor_viewport_window* viewport, const Dbm_reason* reason);

// The z level of a line, circle, ellipse, spline or graphical instance:
// its value as a label at the element (an element that does not evaluate,
// or is deleted, shows nothing).
void d2con_z_label_show_prop(zor_node_rec* node, Zor_object* object, zor_boolean remove,
                             Zor_viewport_window* viewport, const Dbm_reason* reason);

// The radius of the circle made ("r" of the circle commands): the radius
// arrow of the result while the dialog shows or selects, "r = " on the
// status line; "p1tg" of circle_tangent: the tangent's angle at p1.
void d2con_circle_radius_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                              const Dbm_reason* reason);
void d2con_circle_tangent_angle_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                     Zor_viewport_window* viewport, const Dbm_reason* reason);

// The semi-axes ("as_1", "as_2") along the result's frame from the centre,
// and the turn "phi" of the ellipse from the world's axis.
void d2con_ellipse_value_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                              const Dbm_reason* reason);

// "a" and "l" of vector_lengthangle, "a" of vector_rotator, of
// vector_transrotator and of vector_transmirlinerot.
void d2con_vector_value_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                             const Dbm_reason* reason);

// The value or the text height of a variable as a label at the variable
// made (angles, lengths and numbers), and the rule's length and angle
// arguments.
void d2con_variable_value_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                               Zor_viewport_window* viewport, const Dbm_reason* reason);

// The length of a spline cut on the status line ("l = ").
void d2con_spline_cut_length_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                  Zor_viewport_window* viewport, const Dbm_reason* reason);

// The width of a bitmap from its point along its world's axis.
void d2con_bitmap_width_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                             const Dbm_reason* reason);
