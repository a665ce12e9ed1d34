#pragma once

// The basic application of the V3 system: its rule tree, its table entry
// and the installation data made from them.

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_rule_builder.h"

#include <string>

// The basic application's rule tree ("basic_2.1", version 21): the node
// numbers are those the runtime and the model files name; the texts are
// this system's own.
v3_rule_node* v3_basic_tree(V3_rule_builder& builder);

// The table entry "basic_2.1" (version word 0x00010015): value sizes, the
// binary and text forms of the value types and their values from script
// cells, the type flags set after loading, the start, the icon sheet,
// layer creation, the model-name request, the journal parts, the version
// answer, the dispatch of parameter events and commands to their units
// (v3_basic_units.h), the value check, and the dispatch and value
// functions of groups, layers and nil elements. The units of tables,
// table instances and user elements and the commands' own work come from
// the units that register them.
const V3_application_entry* v3_basic_entry();

// The protocol of every value function: no element fails; the element's
// model is evaluated first; `value` gets the element's value; a computed
// element answers its last result without computing; otherwise the
// computation runs (it may set the status to 0), in cleanup mode behind an
// error return point that marks the element and its dependants deleted
// and failed; the result sets or clears the valid bit, and a new element
// that was to be checked and failed is deleted.
using V3_basic_computation = void (*)(v3_element* element, uint8_t* status);
void v3_basic_value_frame(v3_element* element, void** value, uint8_t* status, V3_basic_computation compute);
// The dispatch of the entry's operations by primitive: groups, layers and
// nil elements (the other primitives' units are not built yet).
void v3_basic_bind_values(v3_rule_node* root);
void v3_basic_evaluate(v3_element* element, uint8_t* status);
int v3_basic_draw(v3_element* element);
// A layer's contents are freed with it.
void v3_basic_free_element(v3_element* element);
// Marks the element (highlighted, not erased, the mask ORed into its flag
// word) and answers the slot's rule node.
v3_rule_node* v3_basic_param_changed(v3_element* element, v3_value_slot* slot, int32_t mask);

// The parts of a journal line: 0 before it, 1 after it, 2 its parameters.
void v3_basic_journal_extras(int part, v3_element* element);

// Writes the installation data into `directory`: "basic_2.1.appl" and, for
// every language source "<name>.txt" in `language_sources`, the language
// file "languages/basic_2.1/<name>.bin". A source holds lines "P n text"
// (prompt n) and "E n text" (error n); other lines are comments. With an
// icon source (v3_basic_units.h), also the icon sheet "basic_2.1.icons".
// False with a message when anything cannot be read or written.
bool v3_write_installation(const std::string& directory, const std::string& language_sources,
                           const std::string& icon_source = {});

// Starts the V3 tables with the basic application as the start-up does:
// the runtime pools, the binding, the descriptor files of the installation
// directory ('#', the program's directory), the special types, the type
// lists, the value pools, the element template and the languages of the
// basic application. False (after the messages) when the basic
// application could not be loaded.
bool v3_start_basic_system();
