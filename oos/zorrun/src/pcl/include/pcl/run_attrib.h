#pragma once

// Pieces shared by the units that declare the script attributes of the
// application (the program, model objects, actions, values, parameters,
// schema nodes, windows and containers).

#include "pcl/pcl.h"

// Asks the layer that owns an attribute's source (Pcl_attribute_hooks).
bool run_attrib_provided(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                         Kex_symbol_rec* result);
bool run_attrib_provide_set(const char* type, Kex_symbol_rec* object, const char* name, const char* suffix,
                            Kex_symbol_rec* value);

// The node-event query that applications answer for "skip", "suppressed"
// and "invisible": mode 1 asks (value preset 0), mode 0 sets `value`.
struct Pcl_node_event_query {
    int32_t mode = 1;
    Zor_object* object = nullptr;
    int32_t unused1 = 0;
    int32_t unused2 = 0;
    int32_t value = 0;
    int32_t unused3 = 0;
    int32_t unused4 = 0;
};
// Sends the query to every application in registration order with the
// basic module's node of that name; the final value word.
int32_t run_attrib_node_event(const char* node_name, Zor_object* object, int32_t mode, int32_t value);
// The basic module's node of that name (an event, an enumeration field or
// an action), none when absent.
zor_node_rec* run_attrib_basic_node(const char* name);

// A number expanded by the id manager as a group {word 0, word 1, word 2,
// low 16 bits}; an empty group for 0.
void run_attrib_expanded_number(uint32_t number, Kex_symbol_rec* result);

// The conversion of parameters into KEX values.
// Rule 1: one parameter (a value parameter always; others when set).
void pcl_par_to_value(Zor_par* par, Kex_symbol_rec* result);
// Rule 2: a chain of parameters into a group (set ones only).
void pcl_par_chain_to_group(Zor_par* first, Kex_symbol_rec* result);
// Rule 3: an object's property chain (value properties as copies).
void pcl_property_chain_to_group(Zor_par* first, Kex_symbol_rec* result);
// Rule 4: one object property.
void pcl_property_to_value(Zor_par* par, Kex_symbol_rec* result);
// A parameter of an action by node name: in the parameter tree, then by
// the action node's parameter nodes; none.
Zor_par* pcl_action_par_by_name(Zor_action* action, const char* name);
// Returns a parameter as a "parameter" object; `owned` frees it with the
// last cell.
void pcl_return_parameter(Kex_symbol_rec* result, Zor_par* par, bool owned);
