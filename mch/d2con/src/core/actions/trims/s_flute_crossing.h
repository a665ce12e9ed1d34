#pragma once

// Where a flute's axis meets the element it cuts, for the drafts of its
// width and depth.

#include "gdglib/gdg_vector.h"

class Zor_action;

// The crossing of the endless line through `from` along `dir` with the
// flute action's element nearest to `from`, when it lies on the element
// (the rule the flute itself is placed by). False without an element or a
// crossing.
bool d2con_flute_crossing(Zor_action* flute, const GDGVector& from, const GDGVector& dir, GDGVector* at);
