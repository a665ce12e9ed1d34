#pragma once

// The inputs that the spline constructions read alike.

#include "d2con_values/v_spline_rec.h"
#include "dbm/zor_action.h"

// Whether the boolean value of the node is set; false without one.
bool d2con_spline_periodic(Zor_action* action, zor_node_rec* node);
// The node's number rounded (halves away from zero); outside lowest to
// highest message 42 "Invalid degree". Without a number that evaluates, 0
// and ok false.
int d2con_spline_degree(Zor_action* action, zor_node_rec* node, int lowest, int highest, zor_boolean& ok);
// The spline of a parameter node once it evaluates; none, and the action
// failed, otherwise (message 40 for another kind of object).
const D2con_spline_rec* d2con_spline_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok);
