#pragma once

// The checks made before a picked template element becomes a parameter or
// property of a definition, and the definitions a definition uses.

#include "dbm/dbm_defs.h"

#include <vector>

class Basic_ud_definition;
struct prop_or_par_info_rec;

// True when the element the description names may become a parameter (a
// UDA) or a property (a UDOT) of the definition; every refusal is reported
// by its message first.
bool basic_ud_check_par(prop_or_par_info_rec* description, Basic_ud_definition* definition);
// Appends every user-defined object type and action a definition uses, each
// after those it uses itself, each once.
void basic_ud_collect_dependencies(zor_node_rec* definition, std::vector<zor_node_rec*>* result);
