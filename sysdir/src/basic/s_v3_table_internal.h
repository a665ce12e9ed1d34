#pragma once

// What the table units' files share.

#include "v3_basic/v3_basic_records.h"

#include <string>

namespace v3_table_detail {

v3_rule_node* node(int number);
// A table of a definition named "sub": a filtered view of another table.
bool is_sub_table(const v3_element* e);
// Backslashes as '/', a drive letter upper-cased.
std::string normalised(std::string name);
// The element evaluated: true when it is valid.
bool valid(v3_element* e);
// The steps from the element's container up the containing user elements
// to the container of `target`; -1 when it is not reached.
int32_t depth_to(const v3_element* element, const v3_element* target);
// The element whose edit is running (between state changes 10 and 11).
extern v3_element* editing;

} // namespace v3_table_detail
