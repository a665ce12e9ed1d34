#pragma once

// The curve elements that the point constructions take as parameters: the
// element chosen in an alternative of element kinds (the line of a
// parameter node is `d2con_line_par`). Only lines are curve elements with a record so far; any
// other element is refused as a parameter of the wrong type.

#include "actions/common/a_action.h"

#include <initializer_list>

// The object of the first branch of an alternative that holds one.
Zor_object* d2con_branch_object(const Zor_action* action, std::initializer_list<zor_node_rec*> branches);

// The line that an alternative's chosen branch holds, checked as a
// drawable; none, and the action failed, when no branch holds an object or
// the element is not a line (message 40).
const D2con_line_rec* d2con_line_of_branches(Zor_action* action, std::initializer_list<zor_node_rec*> branches,
                                             zor_boolean& ok);

// Whether the point lies on the line: every point of its carrier for an
// endless line, the segment's points otherwise.
bool d2con_line_holds(const D2con_line_rec& line, const GDGVector& p);
