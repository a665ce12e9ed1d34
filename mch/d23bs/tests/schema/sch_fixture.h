#pragma once

// The modules "basic" and "d23bs" registered and linked once per test
// program, the module's nodes as the linked tree holds them, and the
// fixture files that list what the schema must hold.

#include "dbm/dbm_defs.h"

#include <string>
#include <typeinfo>
#include <vector>

// Registers both modules and links the schemas (once).
void sch_register();

// Every node of the module "d23bs" reachable from the roots of both modules
// (its own tree and the members it put into lists of "basic"), each once,
// in the order of a depth-first walk of the trees.
const std::vector<zor_node_rec*>& sch_module_nodes();
// The members of the list of that (positive) kind of an owner, in order.
std::vector<zor_node_rec*> sch_list(const zor_node_rec* owner, int kind);

// The lines of a fixture file in data/, without comments and blank lines.
std::vector<std::string> sch_fixture_lines(const char* name);

std::string sch_demangle(const char* mangled);
template <class T>
std::string sch_class_of(const T* object)
{
    return object != nullptr ? sch_demangle(typeid(*object).name()) : "none";
}
