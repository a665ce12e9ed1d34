#pragma once

// Small process-wide registries that the dialogs keep while an action is
// created or edited: pick positions of parameters (a stack with marks), the
// cursor stack whose top decides what a viewport's cursor draws, the actions
// open in an edit dialog, the type under which an object is being edited,
// and the hold command.

#include "dbm/dbm_defs.h"
#include "pcl/pcl_hooks.h"

#include <X11/Xlib.h>

// Pick positions.
struct dia_pick_pos_rec {
    Zor_par* par = nullptr; // null in a mark
    zor_pick_coord coord;
    dia_pick_pos_rec* next = nullptr;
};
dia_pick_pos_rec* dia_push_par_pick_pos(Zor_par* par, zor_pick_coord coord);
void dia_push_pick_pos_mark();
// Pops up to and including the first mark (everything without a mark).
void dia_pop_par_pick_positions();
// Frees the first entry of the parameter from the head; stops at a mark.
void dia_remove_par_pick_pos(Zor_par* par);
// Copies the parameter's pick coordinate; false when there is none.
zor_boolean dia_search_par_pick_pos(Zor_par* par, zor_pick_coord* coord);
const dia_pick_pos_rec* dia_pick_positions();

// The cursor stack. A routine entry calls its routine to set up the
// cursor; a parameter entry draws with the parameter node's cursor control.
class Zor_window;
using dia_cursor_routine = void (*)(Zor_window* window, GC gc, void** draw, void** erase, void** client_a,
                                    void** client_b, zor_boolean first, void* user_data);
inline constexpr int dia_cursor_par_entry = 1;    // clear: a routine entry
inline constexpr int dia_cursor_action_par = 2;   // the parameter belongs to an action
struct dia_cursor_rec {
    int flags = 0;
    Zor_object* object = nullptr;
    Zor_action* action = nullptr;
    Zor_par* par = nullptr;
    dia_cursor_routine routine = nullptr;
    void* user_data = nullptr;
    dia_cursor_rec* next = nullptr;
};
void dia_set_mode_cursor(dia_cursor_routine routine, zor_boolean on, void* user_data);
void dia_set_par_cursor(zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_par* par, zor_boolean on,
                        void* user_data);
const dia_cursor_rec* dia_cursor_stack();

// Actions open in an edit dialog.
void dia_lock_action(Zor_action* action);
void dia_unlock_action(Zor_action* action);
zor_boolean dia_is_lock_action(const Zor_action* action);

// The type under which an object is being edited.
void dia_set_edit_type(zor_node_rec* type, Zor_object* object);
zor_node_rec* dia_get_edit_type(const Zor_object* object);
zor_boolean dia_remove_edit_type(const Zor_object* object);
void dia_toggle_edit_type(zor_node_rec* type, Zor_object* object);

// The hold command (the basic module's hold event): releases the hold
// store, or in edit mode switches it on; warns in any other mode.
void dia_toggle_hold();

// Empties every registry (the end of a run, and tests).
void dia_clear_registries();
