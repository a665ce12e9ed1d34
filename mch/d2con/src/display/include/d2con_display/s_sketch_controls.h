#pragma once

// The clicks of the sketch actions (point, line and circle sketches): the
// position parameters' draft routines turn a click in a 2D viewport into
// the construction that the one- or two-position rules choose.

#include "dbm/dbm_defs.h"

struct zor_viewport_coord;
struct zor_node_list_rec;
class Zor_viewport_window;

#include <vector>

// The position parameters of the sketch actions, whose draft routine is
// ske_sketch_position_draft (the module's dispatcher calls it).
const std::vector<zor_node_rec*>& ske_sketch_position_nodes();

// The click of a sketch position (the draft routine of `pos`, `pos1` and
// `pos2`): ok when a construction was made or a first position caught.
void ske_sketch_position_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                               zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok);

// What the last click of the sketch action made (none before, or when it
// failed), and the end of the action's sketch state.
Zor_object* ske_sketch_last_result(Zor_action* sketch_action);
void ske_sketch_end(Zor_action* sketch_action);
