#pragma once

// A model file of the kind "tmp" that holds one value of every value class
// of the module (those still without a class of their own left out), and
// its reading: what the model tests compare and what the fuzz target of the
// record readers starts from.

#include "dbm/dbm_defs.h"

#include <memory>
#include <string>
#include <vector>

// The value nodes of the module whose values have a class of their own, by
// node number.
std::vector<zor_node_rec*> rec_value_nodes();
// A value of every such node as it is made.
std::vector<std::unique_ptr<Zor_value>> rec_every_value();
// The bytes of a model file of the kind "tmp" holding the values in order.
std::string rec_value_file(const std::vector<std::unique_ptr<Zor_value>>& values);
// Reads a file of rec_value_file's form: false when it is no such file;
// otherwise true with the values read, up to the first that failed
// (`complete` tells whether every record was taken).
bool rec_read_value_file(const std::string& bytes, std::vector<std::unique_ptr<Zor_value>>* values,
                         bool* complete);

// A user-defined action (with an alternative of sequences and a
// repetition) and a user-defined object type, made from their script forms
// and kept in files of their own.
std::vector<std::unique_ptr<Zor_value>> rec_definition_values();
