#pragma once

// The show routines of the offsets' lengths and the rectangle macro's
// values while the dialog asks for them: the offset mark of a parallel
// contour's distance, the labels of the rounding radii at the derived
// contour, the shape macros' distance, angle, radius and number marks, each with the
// value on the status line; and the registration of these and of the mass
// properties' show routine (d2con_core/s_massprops_show.h; the status rule in d2con_core/s_show_status.h).

#include "d2con_dispatch/d2con_dispatch.h"
#include "dbm/dbm_defs.h"

class Zor_viewport_window;
struct zor_viewport_coord;
struct zor_node_list_rec;

void d2con_contour_parallel_le_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                    Zor_viewport_window* viewport, const Dbm_reason* reason);
// `r` and `rin` of contour_parallel, `l` of contour_rounded.
void d2con_contour_radius_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                               const Dbm_reason* reason);
// `l1`, `l2`, `a` and `r` of macro_rectangle.
void d2con_macro_rectangle_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                                const Dbm_reason* reason);
// `a`, `l1` and `l2` of macro_slot.
void d2con_macro_slot_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                           const Dbm_reason* reason);
// `nc`, `an` and `r` of macro_multicorner.
void d2con_macro_multicorner_show(Zor_par* par, Zor_action* action, zor_boolean remove,
                                  Zor_viewport_window* viewport, const Dbm_reason* reason);
// `z`, `r`, `an`, `b` and `d` of macro_flute (`z` shows nothing).
void d2con_macro_flute_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                            const Dbm_reason* reason);
// Registers the routines on their parameters (keeping the other handlers).
void d2con_install_value_shows();
// The node's show routine, its other handlers kept.
void d2con_set_show_par_handler(zor_node_rec* node, D2con_show_par_handler show);

// The z level of an element taken over from the element under the cursor
// (in a 2D viewport of the module; ok tells whether it was).
void d2con_draft_z_prop(Zor_par* par, Zor_object* object, zor_viewport_coord* first, zor_viewport_coord* second,
                        zor_node_list_rec** changed, zor_boolean* ok);
// The value shows of d2con_core/s_param_shows.h on their parameters, and
// the z levels' shows and drafts.
void d2con_install_param_shows();
