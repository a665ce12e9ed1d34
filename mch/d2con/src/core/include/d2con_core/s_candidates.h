#pragma once

// Candidate highlighting: while the dialog asks for an object parameter,
// every object of the model that fits it can be shown highlighted. The
// parameter's hook switches it on before the user picks and off after.
// Nothing is highlighted while the candidate display is off or the program
// runs without its interactive display.

#include "dbm/dbm_defs.h"

// On: the type joins the highlighted types and every object of that type
// in the model is shown highlighted; the action is remembered. Off for the
// remembered action: every candidate highlighting is taken back; off for
// another action: only that type's.
void d2con_highlight_candidates(Zor_basket_rec* model, zor_node_rec* type, Zor_action* action, bool on);

// Whether the object is shown highlighted as a candidate now. A viewport
// whose view does not let the object's layer be picked draws it plainly.
bool d2con_is_candidate(const Zor_object* object);

// The module's candidate display setting (on at start).
bool d2con_candidate_display();
void d2con_set_candidate_display(bool on);

// The hooks of an object parameter of a copy or mirror command: only the
// dialog highlights, with the action's model and the parameter's type.
void d2con_candidates_pre_action(Zor_action* action, const Dbm_reason* reason, zor_node_rec* type);
void d2con_candidates_post_action(Zor_action* action, const Dbm_reason* reason, zor_node_rec* type);
