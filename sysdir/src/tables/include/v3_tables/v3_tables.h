#pragma once

// The process-wide run-time tables of the V3 system.

#include "v3_tables/v3_element.h"

#include <cstdint>

// Applications are numbered 0 to 15 in load order (0 is the basic one); a
// node's type code is application * 2000 + node number. Type indexes
// (0 up, applications in order, within one the order of its primitive
// list) select the element lists of a layer record, which holds 51 of
// them: at most 50 types.
constexpr int v3_max_applications = 16;
constexpr int v3_codes_per_application = 2000;
constexpr int v3_max_types = 50;

struct V3_application_entry;

struct V3_tables {
    v3_rule_node* application[v3_max_applications] = {};   // the roots
    const V3_application_entry* entry[v3_max_applications + 1] = {};
    v3_rule_node* type[v3_max_applications * v3_codes_per_application] = {};
    int32_t type_index[v3_max_applications * v3_codes_per_application] = {};
    int32_t type_count = 0;
    int last_application = -1;
    // Application references of the descriptor file being linked.
    int16_t conversion[v3_max_applications + 1] = {};
    v3_type_list* all_types = nullptr;
    v3_type_list* visible_types = nullptr;
    // The root of the merged rule tree ("de globale beschrijving").
    v3_rule_node* global_root = nullptr;
    // An application's upgrade still to run on the model; its start clears it.
    v3_element* pending_upgrade[v3_max_applications] = {};
};
V3_tables& v3_tables();

// The model in memory.
extern v3_element* v3_top_layer;
extern v3_element* v3_current_model;
extern v3_element* v3_current_layer;
// The element every new one starts as a copy of.
extern v3_element* v3_element_template;

// The special primitive types of the basic application.
struct V3_special_types {
    v3_rule_node* user = nullptr;           // 49
    v3_rule_node* user_definition = nullptr; // 54
    v3_rule_node* group = nullptr;          // 51
    v3_rule_node* group_definition = nullptr; // 56
    v3_rule_node* layer = nullptr;          // 55
    v3_rule_node* layer_definition = nullptr; // 61
    v3_rule_node* table_instance = nullptr; // 64
    v3_rule_node* table_instance_definition = nullptr; // 65
    v3_rule_node* table = nullptr;          // 67
    v3_rule_node* nil = nullptr;            // 57
    v3_rule_node* nil_definition = nullptr; // 58
    v3_rule_node* nil_value_definition = nullptr; // 60
};
V3_special_types& v3_special();
// Looks the special types up (after the applications were loaded).
void v3_find_special_types();

// Walk state: the stop flag that ends the walk in progress, the three
// visit counters and the pick check.
extern bool v3_walk_stop;
extern uint16_t v3_visit_a;
extern int16_t v3_visit_b;
extern int16_t v3_visit_c;
extern bool v3_pick_check_stop;
extern v3_element* v3_pick_check_target;
// The conversion switch: walks in dependency order also take the element
// that each table instance refers to (the converter sets it).
extern bool v3_conversion_switch;
// Elements met with unfilled parameters by the model reader's attach.
extern int32_t v3_incomplete_user_elements;

inline int v3_type_code(int application, int number) { return application * v3_codes_per_application + number; }
v3_rule_node* v3_type_node(int application, int number);
inline v3_rule_node* v3_type_node_of_code(int code)
{
    return code >= 0 && code < v3_max_applications * v3_codes_per_application ? v3_tables().type[code] : nullptr;
}
inline int v3_code_of(const v3_rule_node* node) { return v3_type_code(node->application, node->number); }

void v3_get_prim_types(int application, int primitive, int definition, v3_rule_node** primitive_node,
                       v3_rule_node** definition_node);
void v3_get_type_node(int application, int number, v3_rule_node** node);
int32_t v3_type_index(int primitive, int application);
inline int32_t v3_type_index_of(const v3_rule_node* primitive)
{
    return v3_tables().type_index[v3_code_of(primitive)];
}

// The primitives of an application in the order of its list.
template <class F>
void v3_for_each_primitive(int application, F f)
{
    v3_rule_node* root = application >= 0 && application < v3_max_applications ? v3_tables().application[application] : nullptr;
    if (!root || !root->sub2)
        return;
    for (v3_rule_node* p = root->sub2->next2; p && p->application == application; p = p->next2)
        f(p);
}

// Assigns the type indexes and builds the all-types and visible-types
// lists; false (with a message) when the applications declare more types
// than a layer can hold.
bool v3_build_type_lists();

// Forgets the applications, the tables and the model (a new start-up).
void v3_reset_tables();
