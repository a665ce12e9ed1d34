#pragma once

// What the copies and mirror images of curves share: whether the copy takes
// a property of its source.

#include "d2con_core/s_takeover.h"
#include "d2con_values/v_line_rec.h"
#include "dbm/zor_action.h"
#include "gdglib/gdg_matrix.h"

#include <optional>

// Only the first execution of a copy that was not read from a file takes
// properties over, so that later changes never overwrite them.
bool d2con_props_may_be_taken(Zor_action* action);
// Whether the result's own property parameter of the node was left out
// (false when the result keeps no property list).
bool d2con_result_prop_not_given(Zor_action* action, zor_node_rec* property);
// Both: the copy takes its source's property of the node.
bool d2con_takes_prop(Zor_action* action, zor_node_rec* property);

// The reflection at the endless line through the line's ends; none, with
// message 9, for a line without length.
std::optional<GDGMatrix> d2con_mirror_matrix(const D2con_line_rec& mirror, zor_boolean& ok);
