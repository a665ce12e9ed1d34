#pragma once

// Finding an element's parameters by number and the rule node of a slot.

#include "v3_tables/v3_element.h"

// A parameter number is the node number of a node below the element's
// definition. A parameter inside a repetition is read from its last
// occurrence; inside an alternative from whichever branch was chosen.
v3_value_slot* v3_rule_search_par(v3_value_slot* slot, int number, v3_rule_node* node);
// The slot that holds the parameter; null when the definition has no such
// node on the path that the element's slots take.
v3_value_slot* v3_get_par_slot(v3_element* element, int number);
// The slot's content: the referenced element, the first sub-slot or the
// value; null when there is none.
void* v3_get_par_element(v3_element* element, int number);
inline void* v3_element_get_par_element(v3_element* element, int number) { return v3_get_par_element(element, number); }
// The rule node that describes the slot; null when it is not one of the
// element's slots.
v3_rule_node* run_select_pardesc(v3_element* element, v3_value_slot* slot);

// The n-th top-level slot (from 1), its content as an element and as a
// pointer to a 16-bit value; null past the list's end.
v3_value_slot* v3_nth_par_slot(v3_element* element, int n);
v3_element* v3_nth_par_element(v3_element* element, int n);
int16_t* v3_nth_par_value(v3_element* element, int n);
// The number of the first child of the definition with that name; 0 when none.
int v3_par_number_by_name(v3_element* element, const char* name);
v3_value_slot* v3_find_value_slot_of_rule(v3_value_slot* list, v3_rule_node* node, v3_element* element);
void v3_rule_next_empty_slot(v3_rule_node* rule, v3_value_slot* start, v3_value_slot** slot, v3_rule_node** node,
                             bool* done, bool descend);
void* v3_slot_handler(v3_element* element, v3_value_slot* slot);
v3_element* v3_first_element_of_type(v3_element* layer, int primitive, int application);

// The primitive types that can satisfy a rule node (at most 10).
void v3_active_alternatives(v3_rule_node* node, v3_rule_node** types, int* count);
