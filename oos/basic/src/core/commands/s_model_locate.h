#pragma once

// Finding and reserving the model file that a load, add or merge reads: a
// model file, or a model of the former generation that a registered
// application converts (the former file is given back at once and the
// converted file reserved in its place).

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"

#include <memory>

struct Basic_located_model {
    Zor_value* file = nullptr;              // the file value in use
    std::unique_ptr<Zor_value> converted;   // the converted file's value, when converted
    Zor_dynstring path;                     // the full path of the file reserved
    bool for_write = false;                 // reserved for write access (checkout), else pre-read
};

// Reserves the file named by `file_name` for writing (checkout) or reading
// (pre-read). False when it is no model (message 41) or cannot be had (the
// file layer's message).
bool basic_locate_model(Zor_value* file_name, bool for_write, Basic_located_model& located);

// Gives the reservation back: un-checks-out a file reserved for writing,
// ends the read of a pre-read one.
void basic_release_model(Basic_located_model& located);
