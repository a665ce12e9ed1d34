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
// Whether a candidate object and an earlier element's description go
// together (`selected_depends`: the candidate is tested for depending on
// the earlier element, else the other way), and the same for the element
// being added against an earlier one in the opposite direction; a conflict
// passes when the user continues at its message.
bool basic_ud_check_dependency(Zor_object* candidate, const prop_or_par_info_rec* existing, bool selected_depends,
                               bool property);
bool basic_ud_check_reverse(const prop_or_par_info_rec* added, const prop_or_par_info_rec* existing, bool property);
// Sets the flag for an object that the user sees (drawable, not deleted).
void basic_ud_visible_input(Zor_object* object, zor_boolean* flag);
// Deletes an input of a picked element, marked as deleted by the
// definition.
void basic_ud_delete_input(Zor_object* object);
// When a definition is entered: each parameter (property) object that is
// still made by an action of the template loses that action and becomes a
// free input of the template, its own inputs deleted as the definition's
// (except those that are parameters, properties, of their own);
// the result of an action whose parameter is a parameter of the definition
// keeps its action.
void basic_ud_release_parameter_objects(Basic_ud_definition* definition);
// Appends every user-defined object type and action a definition uses, each
// after those it uses itself, each once.
void basic_ud_collect_dependencies(zor_node_rec* definition, std::vector<zor_node_rec*>* result);
// For an object that owns a basket: the user-defined object types and
// actions that the objects and actions of that basket use.
void basic_ud_collect_used_definitions(Zor_object* object, std::vector<zor_node_rec*>* result);
// Puts every description's saved values back into the definition's
// template (and, for a type, those of its inherited descriptions).
void basic_ud_restore_master(Basic_ud_definition* definition);
