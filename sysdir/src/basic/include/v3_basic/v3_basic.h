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

// The table entry "basic_2.1" (version word 0x00010015). Built: value
// sizes, the binary forms of the value types, the type flags set after
// loading, layer creation, the model-name request, the layer's journal
// line and the version answer. Not yet: drawing, parameter events,
// commands, groups' and tables' operations, user elements and the upgrade
// of version-10 models.
const V3_application_entry* v3_basic_entry();

// Writes the installation data into `directory`: "basic_2.1.appl" and, for
// every language source "<name>.txt" in `language_sources`, the language
// file "languages/basic_2.1/<name>.bin". A source holds lines "P n text"
// (prompt n) and "E n text" (error n); other lines are comments. False
// with a message when anything cannot be read or written.
bool v3_write_installation(const std::string& directory, const std::string& language_sources);

// Starts the V3 tables with the basic application as the start-up does:
// the runtime pools, the binding, the descriptor files of the installation
// directory ('#', the program's directory), the special types, the type
// lists, the value pools, the element template and the languages of the
// basic application. False (after the messages) when the basic
// application could not be loaded.
bool v3_start_basic_system();
