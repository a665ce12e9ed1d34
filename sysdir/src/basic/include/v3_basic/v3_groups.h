#pragma once

// Selection lists and the group elements of the basic application.

#include "v3_tables/v3_element.h"

#include <string>
#include <vector>

// A selection: elements in insertion order, each at most once when added
// through group_merge_lists. It owns no elements.
using V3_selection = std::vector<v3_element*>;

// Appends the added elements the selection does not hold yet, in their
// order; a skipped last one is reported (error text 21) when `warn`.
void group_merge_lists(V3_selection& selection, const V3_selection& added, bool warn);
// Removes the element's entry and draws it normally again.
void group_remove_element(V3_selection& selection, v3_element* element);
void group_highlight_list(const V3_selection& selection);
// Flashing: erased, then normal unless deleted. The list is left as it is.
void group_mark_list(const V3_selection& selection, bool flash);
// A group element of the selection with the name (cut to 31 characters;
// empty: unnamed), attached to the active layer; null (error text 70)
// when the layer refuses it.
v3_element* group_create_element(const std::string& name, const V3_selection& selection);
// A group's new members: a replacement group of the selection, with the
// new name when one is given (else the old one), takes the group's place
// (a redefinition, journalled), so that the group keeps its number.
// False (nothing changed) when the replacement cannot be made.
bool group_edit_members(v3_element* group, const V3_selection& selection, const std::string* new_name);
// The element's application says it lies inside the rectangle (x, y,
// width, height).
bool group_element_inside(v3_element* element, const int32_t* rectangle);
// The members of a group element, in member order.
V3_selection group_members(v3_element* group);
// The group elements of the top layer that are not deleted, in walk order.
V3_selection group_collect_groups();
