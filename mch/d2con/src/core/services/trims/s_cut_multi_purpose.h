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

// The answer of an object that can be cut to the request node
// "redefine_cutall" (`data` the cut_request): mode 1 saves a copy of the
// value, mode 2 has `redefine` make the simple construction, mode 3 (the
// attributes) is done; false for any other mode or without a request.
template <class Redefine>
bool cut_answer_request(void* data, Redefine&& redefine);

// Whether the object answered the request. Angles, lengths, numbers and
// proportions are answered here (they are simple, and a cut makes a new
// object of their value); tables, their instances and columns,
// directions, nil primitives and blank strings are not answered; every
// other object answers through its own node-event operation.
bool cut_multi_purpose(Zor_object* object, zor_node_rec* node, void* record);

#include "d2con_core/s_cut_request.h"

template <class Redefine>
bool cut_answer_request(void* data, Redefine&& redefine)
{
    if (data == nullptr)
        return false;
    auto* request = static_cast<cut_request*>(data);
    switch (request->mode) {
    case cut_mode_save_value: return cut_save_value_copy(request);
    case cut_mode_redefine: redefine(request); return true;
    case cut_mode_attributes: return true;
    default: return false;
    }
}
