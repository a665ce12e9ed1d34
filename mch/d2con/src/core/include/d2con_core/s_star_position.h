#pragma once

// The entry of a repetition that an edit starts from, remembered per
// action: the action's PRE_ACTION puts the object, the repetition's
// PRE_ACTION restores it (the dialog is sent to the entry that holds it)
// and the action's POST_ACTION forgets what was not used.

#include "dbm/dbm_defs.h"

#include <vector>

// Remembers the object for the action (nothing without one).
void d2con_star_position_put(Zor_action* action, Zor_object* object);
// Posts the star position event with the remembered object and forgets
// it; nothing is posted when none is remembered. Whether one was posted.
bool d2con_star_position_restore(Zor_action* action);
void d2con_star_position_forget(Zor_action* action);
// Whether an object is remembered for the action.
bool d2con_star_position_held(Zor_action* action);

// The objects a picked object stands for in the repetition of the action
// that made it: a copy of a group copy stands for its source.
std::vector<Zor_object*> d2con_located_objects(Zor_object* object);
// While the dialog edits an object, the first entry of the action's
// repetition that holds an object the edited one stands for is remembered
// for the action. Whether one was.
bool d2con_remember_star_position(Zor_action* action, zor_node_rec* star_node);
