#pragma once

// What the actions that make variables share: the text height, position,
// world and name taken from their scale, point and name parameters.

#include "d2con_core/o_variable.h"

#include "dbm/zor_action.h"

struct D2con_variable_pars {
    zor_node_rec* scale;
    zor_node_rec* point;
    zor_node_rec* name;
};

// Fills kind and value and the shared fields of the action's result, and
// names the result after its name text. False, with message 40, when a
// parameter is missing or of another type; the result is then untouched.
bool d2con_fill_variable(Zor_action* action, const D2con_variable_pars& pars, char kind, double value,
                         const char* expression, zor_boolean& ok);

// The text height's default: 3.5 in the unit the lengths are shown in.
class Zor_object_par;
void d2con_init_text_scale(Zor_object_par* par);

// Result number k of the action, a variable found again or made, gets the
// record's kind, value, name, text height, position and world, and is
// named after it. False when no variable could be had.
class D2con_var_rec;
bool d2con_store_variable_result(const D2con_var_rec& record, Zor_action* action, int k);
