#pragma once

// The edit aid of the repetitions of rows and tables: when the user edits
// a chain, a baseline or a coordinate table by picking one of its pieces
// (a single dimension of the row, a number of the table), the edit dialog
// opens the repetition at the entry that piece belongs to.

#include "dbm/dbm_defs.h"

#include <initializer_list>

// The objects of the key of the dialog's current object (the effect or
// auxiliary result the user picked) are looked for among the elements of
// the star's entries (an entry's member of one of the element nodes: the
// branches of an alternative), in order; the first found is remembered for
// the action (d2con_star_position_put). Nothing outside a dialog.
void v2uru_remember_star_position(Zor_action* action, zor_node_rec* star,
                                  std::initializer_list<zor_node_rec*> elements);

// The same for a given picked object (the dialog's current object).
void v2uru_remember_star_position_of(Zor_action* action, zor_node_rec* star,
                                     std::initializer_list<zor_node_rec*> elements, Zor_object* picked);
