#pragma once

// The change of one parameter of an object picked in a rectangle: the
// object's property, or a parameter of the action that made it, takes a new
// value object and the object is evaluated again with it.

#include "dbm/dbm_defs.h"

class Zor_par;

// The new value is the object itself or depends on it: the object is left
// alone (it would depend on itself).
bool v2uru_inrect_skips(Zor_object* object, Zor_object* value);
// The property of that node takes the value.
void v2uru_inrect_change_property(Zor_object* object, zor_node_rec* property_node, Zor_object* value);
// The parameter of the creating action takes the value; false when it
// refuses it.
bool v2uru_inrect_change_action_par(Zor_object* object, Zor_par* par, Zor_object* value);
