#pragma once

// Making, attaching, changing and ordering V3 elements.

#include "v3_tables/v3_element.h"

#include <functional>
#include <string>

// Creation and parameters.
void v3_init_element_template();
// A new element (not attached): a copy of the template with the primitive,
// the definition (the first one without parameters when none is given),
// its value record and its initial parameter list; the application's
// element initialisation runs for definitions with the "epp" flag. The
// pointer is null afterwards when that left the element deleted.
void v3_new_element(v3_element** element, v3_rule_node* primitive, v3_rule_node* definition, bool marked,
                    const char* text);
// The same without the application's element initialisation (the model
// reader runs it itself, with the element's number and file).
void v3_new_element_quiet(v3_element** element, v3_rule_node* primitive, v3_rule_node* definition, bool marked,
                          const char* text);
void v3_copy_value_list(v3_rule_node* first_child, v3_value_slot** head);
void v3_default_parameters(v3_element* element, v3_value_slot* list, v3_rule_node* definition);
// The new list entry, the slot itself, or the kind of a value slot (2).
intptr_t v3_set_par_element(v3_element* element, int number, v3_element* stored);
void v3_set_par_value(v3_element* element, int number, void* value, int16_t size);
void v3_set_par_element_and_depend(v3_element* element, int number, v3_element* referenced);
void v3_type_list_append(v3_type_list** head, const int (&primitives)[7], int application);
// A hook that the text input sets while it runs; called once after a
// parameter list was initialised.
extern void (*v3_global_param_hook)(int code, v3_rule_node* node, v3_element* element, v3_value_slot* slot);

// Attaching.
void v3_element_attach(v3_element* layer, v3_element* element, bool attach, int32_t number, bool journal);
bool v3_element_attach_checked(v3_element* layer, v3_element* element, bool journal);
// Attaching as the model reader does; true when attached.
bool v3_attach_user_element(v3_element* layer, v3_element* element, int32_t number);
bool v3_check_user_parameters(v3_rule_node* first_child, v3_value_slot* list, int* code, int* position);

// Dependencies and order.
void v3_add_dependant(v3_element* dependant, v3_element* referenced);
void v3_register_dependencies(v3_element* element, v3_value_slot* list);
void v3_notify_dependants(v3_element* element, int32_t code);
v3_element* run_find_common_userprim(v3_element* element, v3_element* other);
void v3_walk_parameters_in_model(v3_element* element, v3_value_slot* list, const std::function<void(v3_element*)>& f);
// Every element of the container and its sub-layers and every element they
// refer to, each after the elements it refers to; layers are not passed.
void v3_for_each_in_dependency_order(v3_element* container, const std::function<void(v3_element*)>& f);
void v3_for_each_in_dependency_order_all(v3_element* container, const std::function<void(v3_element*)>& f);
// The dependency order with the user elements that were kept, deleted and
// incompatible, because their model could not be read: what a save writes.
void v3_for_each_to_write(v3_element* container, const std::function<void(v3_element*)>& f);
// The element that a user attribute's text names (a top-model element's
// name, or "top.el_N..." path); null when it names none. The interpreter
// may put its own evaluation in place.
extern v3_element* (*v3_attribute_element)(const v3_attribute* attribute);
v3_element* v3_attribute_path_element(const v3_attribute* attribute);

// Replacing, moving, deleting.
void v3_redefine_element(v3_element* old_element, v3_element* new_element, bool journal);
void v3_move_element_to_layer(v3_element* element, v3_element* layer);
void v3_mark_parameters_deleted(v3_value_slot* list);
void v3_mark_element_hidden(v3_element* element);

// Display state.
void v3_show_highlighted(v3_element* element);
void v3_show_erased(v3_element* element);
void v3_show_normal(v3_element* element);
void v3_redraw(v3_element* element);
void v3_set_display_state(v3_element* element, uint16_t mask);
void v3_set_display_state_of_list(v3_value_slot* list, uint16_t mask);
void v3_update_element_display(v3_element* element);
void v3_erase_changed(v3_element* element);
void v3_show_contents(v3_element* element, bool redraw_only);
void v3_show_with_dependants(v3_element* element, uint16_t mask);

// User elements.
struct v3_user_record {
    v3_user_record* next = nullptr;
    char name[256] = {};
    v3_rule_node* definition = nullptr;
    v3_element* element = nullptr;
    int32_t word = 0;
};
void v3_register_user_element(v3_element* element);
void v3_find_user_element(const char* name, v3_rule_node** definition, v3_element** element);
void v3_make_user_parameter(v3_element* element);
// The typed-value parameter in the slot made a formal parameter of the model
// that holds the element: a sequence node over the element's primitive and
// the slot's rule node at the end of the model's definition, and an entry of
// two slots (the element, the slot's value) at the end of its user-parameter
// list, which becomes its parameter list. False when the element has no
// such model or the slot no rule node.
bool v3_reenter_parameter(v3_element* element, v3_value_slot* slot);
void v3_user_element_to_layer(v3_element* user_element);

v3_element* v3_pick_nearest_of_types(const v3_type_list* types, double x, double y);
