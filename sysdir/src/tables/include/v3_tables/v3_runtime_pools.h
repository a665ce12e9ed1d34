#pragma once

// The record pools of the V3 runtime and the records it takes from them.

#include "v3_tables/v3_element.h"

#include "v3_base/v3_memory.h"

// Made once per start-up (a start-up that makes them again first frees the
// ones of the start-up before), reset whenever a model is opened again:
// records of an earlier model must not be used after the next opening.
struct V3_runtime_pools {
    v3_pool* attribute = nullptr;
    v3_pool* value_slot = nullptr;
    v3_pool* rule_node = nullptr;
    v3_pool* element = nullptr;
    v3_pool* icon = nullptr;
    v3_pool* dependency = nullptr;
    v3_pool* resource[9] = {};
    v3_pool* type_list = nullptr;
    v3_pool* table_cell = nullptr;
    v3_pool* spare = nullptr;
    v3_pool* value = nullptr; // variable-size: plain values of value slots
    v3_pool* name = nullptr;
    v3_pool* user_element = nullptr;
    v3_pool* table_instance = nullptr;
};
V3_runtime_pools& v3_pools();

// The size of the records of the table-instance pool (a table-instance
// record in memory fits in it).
constexpr int32_t v3_table_instance_record_size = 512;

void v3_create_runtime_pools();
// A pool for every value type of every application, in its handler word;
// sized by what the applications' value-size operations answered.
void v3_create_value_pools();
void v3_reset_runtime_pools();
void v3_reset_value_pools();
// Sets the size of each value type of the application to its value-size
// operation's answer.
void v3_update_record_sizes(v3_rule_node* root);
// Frees every pool of the runtime (a new start-up, the end of a test).
void v3_free_runtime_pools();

// Records, initialised.
v3_value_slot* v3_new_slot(uint8_t kind = v3_slot_element, int16_t size = 4);
v3_dependency_link* v3_new_link(v3_element* element, v3_dependency_link* next);
v3_name_record* v3_new_name(const char* text);
v3_attribute* v3_new_attribute(const char* name);
v3_rule_node* v3_new_rule_node();
v3_element* v3_new_element_record();
// `size` bytes of the variable-size value pool.
void* v3_new_value(int32_t size);
// A record of a value type's pool, cleared.
void* v3_new_typed_value(const v3_rule_node* type);
// A copy of a text in the value pool.
char* v3_copy_text(const char* text);
