#pragma once

// What the model file's own units share.

#include "v3_tables/v3_element.h"

#include <string>

// The new file takes the final name; 0 when it did, -1 otherwise.
int fil_replace_file(const std::string& new_name, const std::string& final_name);
// The whole model through a write buffer of 100000 bytes to the file.
void fil_write_model_to(v3_element* model, int fd);
// The element of that number below the container (the reference's key
// without path words), null when none.
v3_element* fil_find_element_by_number(v3_element* container, int32_t number);
// Empties the lookup table (a top layer is read).
void fil_clear_lookup();
void fil_set_identification(const std::string& text);
void fil_clear_dropped();
void fil_count_dropped(const std::string& application);
// The input-event tail of the last top-layer read.
void fil_set_log_tail(const char* bytes, int32_t length);
// Whether the log had to move to the per-user directory, and its name.
extern bool fil_log_moved;
extern std::string fil_log_name;
// The log's descriptor, -1 when none is open.
int fil_log_descriptor();
// The value type that describes a value slot's rule node: a typed value's
// or enumeration's type, or an alternative's first typed value's.
v3_rule_node* fil_value_type(v3_rule_node* rule);
