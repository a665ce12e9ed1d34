#pragma once

// The properties of instances of user-defined object types in the dialog:
// each is a parameter that hands the dialog's pre and post actions and its
// show, cursor and draft feedback on to the object property or action
// parameter of the type's template that it stands for, after the values of
// the instance's properties went to their targets; the target's code
// computes, and the result comes back into the parameter.
//
// Invariants:
// - Every operation leaves the active basket and the context below as it
//   found them.
// - A draft viewport is stored only when both the object and the viewport
//   are given; the 2D construction module reads and removes it.

#include "dbm/dbm_defs.h"

class Zor_window;
class Zor_viewport_window;
struct zor_viewport_coord;
struct zor_node_list_rec;
// The display's own types, passed on unchanged (their tags, so that no
// display header is needed here).
struct _XDisplay;
struct _XGC;
using Basic_prop_cursor_routine = void (*)(_XDisplay* display, unsigned long window, _XGC* gc, double x,
                                           double y, void* client_data);

// The controls a parameter node spec stores (zor_fref_par_control), in the
// signatures the dialog calls them with: of an action's parameter and of an
// object's property (show and draft), and the cursor control of both.
using Basic_show_par_control = void (*)(Zor_par* par, Zor_action* action, zor_boolean remove,
                                        Zor_viewport_window* viewport, const Dbm_reason* reason);
using Basic_show_prop_control = void (*)(zor_node_rec* node, Zor_object* object, zor_boolean remove,
                                         Zor_viewport_window* viewport, const Dbm_reason* reason);
using Basic_cursor_control = void (*)(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                      Zor_window* window, _XGC* gc, Basic_prop_cursor_routine* move,
                                      Basic_prop_cursor_routine* drag, void** move_data, void** drag_data,
                                      zor_boolean start, const Dbm_reason* reason);
using Basic_draft_par_control = void (*)(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                         zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                         zor_boolean* ok);
using Basic_draft_prop_control = void (*)(Zor_par* par, Zor_object* object, zor_viewport_coord* first,
                                          zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                          zor_boolean* ok);

// The instance whose property is handled and the template of its type,
// for the duration of a pre or post action.
struct Basic_udot_prop_context {
    Zor_object* user_object = nullptr;
    Zor_basket_rec* udot_template = nullptr;
};
Basic_udot_prop_context& basic_udot_prop_context();

// The factory of the node spec of a property node of a user-defined type.
Zor_par* basic_make_user_dummy_prop(zor_node_rec* node);

// The show, cursor and draft controls of that spec (of the types above).
void basic_user_dummy_show_control_routine_prop(zor_node_rec* prop_node, Zor_object* user_object,
                                                zor_boolean remove, Zor_viewport_window* viewport,
                                                const Dbm_reason* reason);
void basic_user_dummy_cursor_control_routine_prop(Zor_par* par, zor_boolean is_par, Zor_action* action,
                                                  Zor_object* user_object, Zor_window* window, _XGC* gc,
                                                  Basic_prop_cursor_routine* move, Basic_prop_cursor_routine* drag,
                                                  void** move_data, void** drag_data, zor_boolean start,
                                                  const Dbm_reason* reason);
void basic_user_dummy_draft_control_routine_prop(Zor_par* par, Zor_object* user_object, zor_viewport_coord* first,
                                                 zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                                 zor_boolean* ok);

// The viewport in which a property of the object is being drafted.
void basic_store_draft_viewport(Zor_object* object, void* viewport);
void* basic_get_draft_viewport(Zor_object* object);
void basic_remove_draft_viewport(Zor_object* object);
