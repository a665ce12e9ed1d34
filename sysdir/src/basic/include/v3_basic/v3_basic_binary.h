#pragma once

// The binary forms of the basic application's value types in model files.

#include "v3_tables/v3_rule_node.h"

#include <cstdint>
#include <string>

struct v3_kex_symbol;

// Writes the value of the type (its node number selects the form) into the
// current output buffer, after the parameter's tag word that the model
// writer has just written; `length` is the slot's length on file.
void v3_basic_write_value(v3_rule_node* type, int32_t length, const void* value);
// Reads a value of the type of `length` bytes on file from the current
// input buffer into `value` (of `size` bytes in memory); false when the
// value could not be read (the bytes on file are consumed all the same).
bool v3_basic_read_value(v3_rule_node* type, int32_t length, int32_t size, void* value);

// The KEX literal of a value of the type, with a blank before and after,
// appended to `out`; nothing for a type without a text form.
void v3_basic_value_text(std::string& out, const v3_rule_node* type, const void* value);
// A text in double quotes, '"' and '\\' each after a backslash.
std::string v3_quoted(const char* text);
// Takes a value of the type from an interpreter's value cell; false (and
// the destination unchanged) for a cell of another kind or a word that is
// not in the type's list.
bool v3_basic_value_from_kex(const v3_rule_node* type, const v3_kex_symbol* cell, void* destination);
