#pragma once

// The feedback of the parameters of user-defined actions in the dialog:
// the show, cursor and draft controls of their node spec and the pre and
// post actions of their alternatives. A parameter that stands for a
// property or an action parameter of the definition hands the values the
// user gave so far into the definition and lets that target's own control
// work there, with the definition model as the active basket; one served
// by the action's KEX program calls its procedure of the operation and
// the parameter node's name ("show_par_", "draft_par_", "move_cursor_par_",
// "drag_cursor_par_", "pre_par_", "post_par_").
//
// Invariants:
// - Every control leaves the active basket as it found it and answers
//   nothing through its node list: what the target hands back is freed.
// - The cursor target of basic_uda_context() is the parameter whose
//   control installed basic_uda_move_cursor and basic_uda_drag_cursor
//   last; those routines draw only through it.
// - An alternative's pre action remembers its node for the action until
//   the post action, which calls the procedure of that node whatever
//   parameter the alternative has become by then.

#include "basic_core/s_udot_prop.h"

// The controls of the parameter node spec of user-defined actions, in the
// dialog's signatures (Basic_show_par_control, Basic_cursor_control,
// Basic_draft_par_control).
void basic_user_dummy_show_control_routine_par(Zor_par* par, Zor_action* action, zor_boolean remove,
                                               Zor_viewport_window* viewport, const Dbm_reason* reason);
void basic_user_dummy_cursor_control_routine_par(Zor_par* par, zor_boolean is_par, Zor_action* action,
                                                 Zor_object* object, Zor_window* window, _XGC* gc,
                                                 Basic_prop_cursor_routine* move, Basic_prop_cursor_routine* drag,
                                                 void** move_data, void** drag_data, zor_boolean start,
                                                 const Dbm_reason* reason);
void basic_user_dummy_draft_control_routine_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                                zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                                zor_boolean* ok);

// The alternatives of user-defined actions: their factory and their pre
// and post actions, which the alternative's parameter runs.
Zor_par* basic_make_user_dummy_alt_par(zor_node_rec* node);
void basic_user_dummy_alt_pre_act(Zor_par* alternative, Zor_action* action, const Dbm_reason* reason);
void basic_user_dummy_alt_post_act(Zor_par* alternative, Zor_action* action, const Dbm_reason* reason);
// Drops the node a pre action remembered for the action (when the action goes).
void basic_user_dummy_alt_forget(Zor_action* action);
