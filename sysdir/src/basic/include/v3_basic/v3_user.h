#pragma once

// User elements of the basic application: a model embedded by reference
// (its ".top" file), whose elements are the user element's contents and
// whose formal parameters take the user element's parameters.

#include "v3_tables/v3_element.h"

#include <string>

// Initialisation of a new user element of definition 54 (the application's
// element initialisation). Origin 0 (interactive): an empty name takes the
// default user-definition name; the element takes the current model's next
// number. Origin 1 (from a model file): the element takes `number`, a
// relative name is taken from the directory of the model being read. The
// definition is the one loaded under that name, or a new copy of the user
// template; the model file is read into the element at depth + 1 and its
// formal parameters are bound to the element's parameters. A name that
// gives no model leaves the element deleted and, from a model file, raises
// `failed`.
int v3_user_init_element(v3_element* element, int32_t number, const char* name, int32_t depth, bool* failed,
                         int32_t origin);
// The name an interactive user element without a name takes.
std::string& v3_default_user_definition_name();

// The value functions: 54 evaluates the embedded model (checks its links,
// brings the linked inner elements up to date and, for a closed user
// element when the user's option allows it, runs "<model>.kex"); 103 takes
// the state of the element of its first parameter.
void v3_user_value(v3_element* element, void** value, uint8_t* status);
void v3_user_value_of_first(v3_element* element, void** value, uint8_t* status);
// Checks the parameter links: each parameter's element has the type its
// formal parameter expects, and the inner elements that used the last one
// refer to the new one. False when a link lacks its entry, value or target,
// or a type differs (then the element is deleted, with prompt 122).
bool v3_user_relink(v3_element* element);

// Drawing, freeing, the distance to a point and the rectangle test over the
// contents, the state changes of definition 54.
int v3_user_draw(v3_element* element);
void v3_user_free(v3_element* element);
// 1e31 and no element when the user element is not valid or holds nothing
// graphical; else the least distance of its contents and the nearest one.
double v3_user_distance(v3_element* element, double x, double y, v3_element** nearest, bool* found);
bool v3_user_inside_rectangle(const int32_t* rectangle, v3_element* element, bool* inside);
// The entry's operations 2 and 3: user elements only (the rest 0 and false).
// The distance takes the point, a place for the nearest element
// (v3_element**), the best distance so far and a found flag (bool*).
double v3_user_distance_entry(v3_element* element, int32_t x, int32_t y, void* nearest, double best, void* found);
bool v3_user_inside_rectangle_entry(const int32_t* rectangle, v3_element* element, bool* inside);
// Kinds 10 (edit begins), 11 (edit ends), 17 (attached after the second way
// of creating); every application's general request runs first.
int v3_user_state_change(v3_element* element, int32_t kind);
v3_element* v3_user_being_edited();

// Parameter events, inputs and changes of a user element go to the inner
// element its parameter is linked to.
int v3_user_param_event(int code, v3_rule_node* node, v3_element* element, v3_value_slot* slot);
v3_rule_node* v3_user_param_changed(v3_element* element, v3_value_slot* slot, int32_t mask);
void v3_user_install_operations();

// The journal form of a parameter value (the text form of its value, or
// the element it names) and the parameter part of a user element's line:
// the embedded model's path, then " , " and each parameter.
void journal_param_value(v3_element* holder, v3_value_slot* slot, v3_rule_node* rule);
void v3_user_journal_parameters(v3_element* element);

// A closed user element runs "<model>.kex" after each evaluation only when
// the user asked for it: the option "run_user_element_programs yes" in the
// installation's "#/v3_options.txt" or the user's
// "~/user_data/v3_options.txt" (the user's line wins). Off by default;
// never while a model is read or converted.
bool& v3_user_programs_option();
void v3_load_user_program_option();
