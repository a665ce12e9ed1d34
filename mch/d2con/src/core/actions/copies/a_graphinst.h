#pragma once

// What the graphical-instance commands share: the objects of a selection
// star, the pattern checks of selected instances, the drawing order of the
// members and the further rows of a multi-row instance.

#include "d2con_core/o_graphinst.h"

#include "gdglib/gdg_matrix.h"

#include <vector>

class Zor_star;

// The star parameter of the node, none when the action has none.
Zor_star* d2con_star_par(Zor_action* action, zor_node_rec* star_node);
// The objects the star's elements hold, in order.
std::vector<Zor_object*> d2con_star_objects(Zor_star* star);

// Takes out of the star every instance whose pattern turns or mirrors
// (message 96 each); on a later execution each one removed is given back to
// the model and, for the two move actions, no longer counts the action as
// one that manipulates it.
void d2con_remove_turned_graphinsts(Zor_star* star, Zor_action* action);

// Puts the members into drawing order: those with a depth first, by
// depth (among equal depths planes first), then the others as they were.
void d2con_graphinst_sort_members(D2con_graphinst_rec& record);

// Appends one further row (the number's count, the vector's matrix) at
// entry `count`, which then counts one more; a sixth row, or a number or
// vector that does not evaluate, clears ok and stores nothing.
void d2con_graphinst_add_row(Zor_object* number, Zor_object* vector, int16_t& count, D2con_graphinst_rec* record,
                             zor_boolean& ok);

// A count parameter's value as the record takes it: truncated toward zero
// and kept within 16 bits; 0 for no number.
int16_t d2con_graphinst_count(Zor_object* number);
// The dialog's check of a count parameter: a negative count is reported
// ("Number is negative", 39) and asked for again. Acts only for the
// dialog's reason.
void d2con_graphinst_check_count(Zor_par* par, const Dbm_reason* reason);
