#pragma once

// The hooks of the construction and base value modules that read
// dimensions: the value of a length, taken from its dimension when the
// length was made by "length_measure", and the unit factor that the
// dimensions' control settings get when the length unit changes.

#include "dbm/dbm_defs.h"

// The length's value: for a length made by "length_measure" the value
// divided by the x scale of its dimension's world, otherwise the
// construction module's own rule.
double v2uru_length_value(Zor_object* length);

// The unit hook: the unit factor (1.0, or 1/25.4 for inch) into the model's
// measure control setting "control".
void v2uru_units_changed(zor_node_rec* unit);
