#pragma once

// The way the scaffold and the redefinition ask an object about a cut:
// the request node "redefine_cutall" with a cut_request, and the node
// "multi_duplicate" with a dupl_simple_query.

#include "dbm/dbm_defs.h"

#include <cstdint>

// The simple query: code 1 asks whether the object can be redefined by a
// simple construction of its own value; the object sets the answer.
struct dupl_simple_query {
    int16_t code = 1;
    uint8_t answer = 0;
};

class cut_request;

// What a simple object answers to the simple query: 1 for code 1; false
// for any other code.
bool cut_answer_simple(void* record);
// A copy of the request's value appended to its saved values; false when
// there is no value or it cannot be copied (nothing is appended then).
bool cut_save_value_copy(cut_request* request);

// Whether the object answered the request. Angles, lengths, numbers and
// proportions are answered here (they are simple, and a cut makes a new
// object of their value); tables, their instances and columns,
// directions, nil primitives and blank strings are not answered; every
// other object answers through its own node-event operation.
bool cut_multi_purpose(Zor_object* object, zor_node_rec* node, void* record);
