#pragma once

// Walks over the elements of a layer and its sub-layers, and the tests and
// marks of element state.

#include "v3_tables/v3_element.h"

#include <functional>

using v3_element_function = void (*)(v3_element*);

// Calls `function` for each element of the layer whose type is in the type
// list or is the one type. Order 0 walks the sub-layers first, 1 each
// sub-layer after each type (for that type only), 2 the sub-layers last.
// Mode 0 takes every layer, 1 skips the elements of inactive layers (their
// sub-layers are still entered), 2 this layer only. The function may
// unlink or delete the element it receives; it ends the walk (and every
// enclosing one) by setting v3_walk_stop.
void v3_traverse_elements(v3_element* layer, const v3_type_list* types, const v3_rule_node* one_type, int order,
                          int mode, bool include_deleted, v3_element_function function);
// The same with a function object (for walks that carry state).
void v3_traverse(v3_element* layer, const v3_type_list* types, const v3_rule_node* one_type, int order, int mode,
                 bool include_deleted, const std::function<void(v3_element*)>& function);

v3_element* v3_find_element_in_layer(int32_t number, v3_element* layer);
v3_element* v3_find_element(int32_t number);
void v3_walk_referenced_elements(v3_value_slot* list, v3_element_function function);
void v3_walk_referenced_elements_until(v3_value_slot* list, v3_element_function function);
void v3_clear_changed_in_container(v3_element* container);
void v3_set_computed_in_container(v3_element* container);
void v3_clear_mark_bits(v3_element* container, uint16_t mask);
void v3_reset_display_bits(v3_element* container);
void v3_copy_mark_bit(v3_element* container, uint16_t test_mask, uint16_t set_mask);

bool v3_element_is_visible(const v3_element* element);
bool v3_element_is_complete(v3_element* element);
bool v3_element_is_needed(v3_element* element);
bool v3_value_list_complete(const v3_value_slot* list);
bool v3_list_reaches(const v3_value_slot* from, const v3_value_slot* to);
bool v3_is_user_parameter(const v3_element* element);
v3_element* v3_enclosing_user_element(v3_element* element);
void v3_common_owner_pair(v3_element* a, v3_element* b, v3_element** a_owner, v3_element** b_owner);
bool v3_depends_on(v3_element* element, v3_element* other);
bool v3_check_pick_cycle(v3_element* target, v3_element* candidate);
void v3_set_computed(v3_element* element);
void v3_clear_computed(v3_element* element);
extern int32_t v3_deletion_counter;
void v3_mark_deleted_counted(v3_element* element);
void v3_mark_deleted_with_dependants(v3_element* element);
void v3_invalidate_with_dependants(v3_element* element);
void v3_set_node_handler(int application, int number, void* handler);
void v3_clear_model_parameters(v3_element* user_element);
void v3_clear_user_links();
void v3_reset_container_lists(v3_element* layer);
void v3_link_element(v3_element* layer, v3_element* element, int32_t number);
void v3_unlink_element(v3_element* element);
void v3_replace_dependant(v3_value_slot* list, v3_element* old_element, v3_element* new_element);
void v3_unhook_parameters(v3_element* element, v3_value_slot* list);
void v3_remove_from_list(v3_element* element, v3_element* target);
void v3_remove_group_entries(v3_element* element, v3_element* group);
bool v3_is_layer(const v3_element* element);
bool v3_is_user_element(const v3_element* element);
// The element lies inside the container (a user element), at any depth.
bool v3_lies_inside(const v3_element* element, const v3_element* container);
