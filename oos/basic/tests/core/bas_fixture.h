#pragma once

// The real module "basic" registered and linked once per test program, and
// the fixture files that list what its schema must hold.

#include "dbm/dbm_defs.h"

#include <string>
#include <typeinfo>
#include <vector>

// Registers the module and links the schemas (once).
void bas_register();
// bas_register, and the bindings' start-up once a process.
void bas_register_and_start();
// Unloads every user definition a case made or loaded ("ud_unload_all"), so
// that the cases after it see the module's own schema; the command runs in
// the given model's basket, or the active one.
void bas_unload_user_definitions(Zor_basket_rec* basket = nullptr);

// The lines of a fixture file in data/, without comments and blank lines.
std::vector<std::string> bas_fixture_lines(const char* name);
std::vector<std::string> bas_split(const std::string& text, char separator);

// The members of list `index` (1-based) of a node, in order.
std::vector<zor_node_rec*> bas_list(const zor_node_rec* owner, int index);
// The top-level node of a kind (an application list, 1 to 10) by name.
zor_node_rec* bas_top(int list, const std::string& name);

// The class name the module's naming rule gives a node: "Basic_", the name
// of the node that owns it (when that is not the application) and its own
// name, each cut to 18 characters, joined by "_".
std::string bas_rule_class(const zor_node_rec* node, const zor_node_rec* owner);
// The dynamic class of an object, demangled.
template <class T>
std::string bas_class_of(const T* object);
std::string bas_demangle(const char* mangled);

template <class T>
std::string bas_class_of(const T* object)
{
    return object != nullptr ? bas_demangle(typeid(*object).name()) : "none";
}
