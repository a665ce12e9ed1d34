#pragma once

// The argument forms of the script built-ins that pick: (types),
// (model, types), (types, position) and (model, types, position).

struct v3_element;
struct v3_kex_symbol;

struct V3_pick_args {
    bool position_given = false;
    int position_index = 0; // unchanged unless a position is given
    int types_index = 0;
};
// `ok` becomes true for a model argument that is an element of a sub-model
// or model type (49, 55), which then becomes `model`, and false for any
// other first argument where a model is expected; without a model
// argument it stays as the caller set it.
void v3_pick_parse_args(const v3_kex_symbol* args, int count, v3_element*& model, V3_pick_args& out, bool& ok);
