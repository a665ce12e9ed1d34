#pragma once

// The cursor routine of the start angle of an angle cut of a circle: while
// it is entered, a rubber band runs from the circle's centre to the cursor
// and the status line shows the angle ("a = ") counted from the x axis of
// the circle's world. Switched off, it clears the status line and gives its
// client data back.
//
// The direction angles of the rectangle, slot and flute macros have the
// same rubber band from their reference point p; the rectangle's and the
// slot's reference angle also turns with a result moved by other actions.

#include "dbm/dbm_defs.h"
#include "frame/win_events.h"

#include <X11/Xlib.h>

class Zor_window;
struct cursor_clientdata;

// A parameter's cursor routine, as the dialog calls it.
using d2con_draft_cursor_fn = void (*)(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                       Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                                       zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                                       zor_boolean start, const Dbm_reason* reason);

void d2con_cut_start_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                            Zor_window* window, GC gc, zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag,
                            void** move_data, void** drag_data, zor_boolean start, const Dbm_reason* reason);

void d2con_macro_angle_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                              Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                              zor_fref_cursor_routine* drag, void** move_data, void** drag_data, zor_boolean start,
                              const Dbm_reason* reason);

// Hands the display's cursor routines of drafted parameters to `add` (the
// dispatch side's registration), node by node.
void d2con_draft_cursor_install(void (*add)(zor_node_rec* node, d2con_draft_cursor_fn cursor));

// The client data the routine holds for the action (none while off).
const cursor_clientdata* d2con_cut_start_cursor_data(const Zor_action* action);
// The same for any of the angle cursor routines here.
const cursor_clientdata* d2con_angle_cursor_data(const Zor_action* action);
