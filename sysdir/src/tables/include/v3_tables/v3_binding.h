#pragma once

// The semantic tables of the V3 applications, their binding to the loaded
// rule trees, and the dispatchers through which the runtime calls them.

#include "v3_tables/v3_element.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct v3_kex_symbol;

// An application's semantic table: a static record of operations compiled
// into the program. The runtime never calls an application directly:
// every operation on an element, a rule node or an application goes
// through the entry of the application that owns it. An operation left
// null answers as "nothing done" (0, false, null).
constexpr uint32_t v3_entry_head_mark = 0x12345678u;
constexpr uint32_t v3_entry_end_mark = 0x87654321u;

struct V3_application_entry {
    uint32_t head_mark = v3_entry_head_mark;
    char name[32] = {};     // as the root node's text has it, "basic_2.1"
    uint32_t version_word = 0; // low 16 bits 10 * major + minor, high 16 bits 1

    // The 41 operations, in their order.
    int (*draw)(v3_element*) = nullptr;                                                   // 1
    double (*distance)(v3_element*, int32_t, int32_t, void*, double, void*) = nullptr;    // 2
    bool (*inside_rectangle)(const int32_t*, v3_element*, bool*) = nullptr;               // 3
    int (*element_operation)(v3_element*, int32_t, void*, void*) = nullptr;               // 4
    void (*upgrade_model)(int, int, v3_element*) = nullptr;                               // 5
    int (*param_input)(v3_rule_node*, v3_rule_node*, int32_t, v3_element*) = nullptr;     // 6
    int (*operation7)(v3_element*, int32_t, void*, void*) = nullptr;                      // 7
    const uint8_t* icon_bits = nullptr;                                                   // 8
    int (*param_event)(int, v3_rule_node*, v3_element*, v3_value_slot*) = nullptr;        // 9
    bool (*value_from_kex)(v3_rule_node*, const v3_kex_symbol*, void*) = nullptr;         // 10
    void (*value_text)(std::string&, v3_rule_node*, const void*) = nullptr;               // 11
    int (*param_select)(v3_element*, v3_element*, v3_rule_node*, v3_rule_node*, v3_rule_node*, int32_t, int32_t,
                        bool*) = nullptr;                                                 // 12
    int (*operation13)(v3_element*, void*, v3_rule_node*, v3_rule_node*, v3_rule_node*, void*) = nullptr; // 13
    int (*execute_command)(v3_element*, v3_rule_node*, int32_t, uint8_t*) = nullptr;      // 14
    int (*state_change)(void*, v3_rule_node*, v3_element*, const char*, int32_t) = nullptr; // 15
    int32_t icon_width = 0;                                                               // 16
    int32_t icon_height = 0;                                                              // 17
    int (*init_element)(v3_element*, int32_t, const char*, int32_t, bool*, int32_t) = nullptr; // 18
    int32_t (*value_size)(v3_rule_node*) = nullptr;                                       // 19
    double (*operation20)(v3_element*, double) = nullptr;                                 // 20
    int (*operation21)(v3_element*, void*, void*) = nullptr;                              // 21
    double (*operation22)(v3_element*, double) = nullptr;                                 // 22
    void (*evaluate)(v3_element*, uint8_t*) = nullptr;                                    // 23
    v3_rule_node* (*param_changed)(v3_element*, v3_value_slot*, int32_t) = nullptr;       // 24
    int (*value_check)(v3_element*, void*, void*) = nullptr;                              // 25
    void (*bind_values)(v3_rule_node*) = nullptr;                                         // 26
    int (*notify)(int) = nullptr;                                                         // 27
    int (*after_load)(int) = nullptr;                                                     // 28
    int (*start)(int) = nullptr;                                                          // 29
    int (*operation30)(int) = nullptr;                                                    // 30
    int (*new_model)(int) = nullptr;                                                      // 31
    int (*request)(int, v3_element*, int32_t) = nullptr;                                  // 32
    int (*bind_pools)(int) = nullptr;                                                     // 33
    void (*free_element)(v3_element*) = nullptr;                                          // 34
    void (*journal_extras)(int, v3_element*) = nullptr;                                   // 35
    bool (*read_value)(v3_rule_node*, int32_t, int32_t, void*) = nullptr;                 // 36
    void (*write_value)(v3_rule_node*, int32_t, const void*) = nullptr;                   // 37
    int (*convert_version)(int, int, int32_t, int32_t, int32_t, const char*, int32_t*) = nullptr; // 38
    int (*operation39)(int) = nullptr;                                                    // 39
    int (*operation40)(int, void*, void*) = nullptr;                                      // 40
    int (*operation41)(int, int32_t, int32_t) = nullptr;                                  // 41

    uint32_t end_mark = v3_entry_end_mark;
};

// Registration and loading. The start-up registers the entries (the basic
// application's first), then loads them in that order: each descriptor
// file "<name>.appl" (in the installation directory) is linked and bound
// to the entry of the same name; an application whose file cannot be
// loaded is skipped with a message and never bound.
void v3_binding_init(std::span<const V3_application_entry* const> entries);
void v3_register_semantics(const V3_application_entry* entry);
// The drawing applications' entries, in their order ("deridu_3.4", then
// "durezu_3.4"): the drawing applications add theirs; empty until then.
// v3_binding_init registers them after the entries it is given.
std::vector<const V3_application_entry*>& v3_drawing_application_entries();
void v3_register_drawing_applications();
// The entries registered so far, in their order.
std::span<const V3_application_entry* const> v3_registered_entries();
void v3_load_registered_applications();
// False when the application was not loaded (or is loaded already).
bool v3_load_application(const std::string& name);
bool v3_find_registered_semantics(int application);
void v3_bind_semantics(int application, bool* ok);
// The entry of an application, of a rule node's application, of an
// element's primitive's application; null when unbound.
const V3_application_entry* v3_entry(int application);
const V3_application_entry* v3_entry_of(const v3_rule_node* node);
const V3_application_entry* v3_entry_of(const v3_element* element);

// The value function of a definition (its handler word): the element, a
// place for a pointer to its value, and the status (255 success, 0 failure).
using v3_value_function = void (*)(v3_element*, void** value, uint8_t* status);
// Calls the value function of the element's definition; status 0 when it
// has none.
void v3_call_element_value(v3_element* element, void** value, uint8_t* status);

// Dispatchers of the runtime.
int v3_draw_element(v3_element* element);
void v3_free_element(v3_element* element);
bool v3_element_tzo_type(const v3_element* element);
// Batch drawing and the drawing switch.
extern bool v3_batch_drawing;
extern bool v3_drawing_on;

int appl_param_event(int code, v3_rule_node* parameter, v3_element* element, v3_value_slot* slot);
// The element-event operation of the element's application: 10 before and
// 11 after an edit, 14 before and 15 after a creation, 12 and 13 around
// hiding. 0 when the application has none.
int appl_state_change(v3_element* element, int32_t code);
v3_rule_node* appl_param_changed(v3_element* element, v3_value_slot* slot, int32_t mask);
int appl_param_input(v3_rule_node* node, v3_rule_node* second, int32_t number, v3_element* element);
int appl_param_select(v3_element* element, v3_element* other, v3_rule_node* primitive, v3_rule_node* a,
                      v3_rule_node* b, int32_t x, int32_t y, bool* flag);
int appl_init_element(v3_element* element, int32_t number, const char* name, int32_t depth, bool* flag, int32_t origin);
void appl_evaluate(v3_element* element, uint8_t* status);
int appl_request(int application, v3_element* model, int32_t code);
void appl_value_text(std::string& text, v3_rule_node* type, const void* value);
bool appl_value_from_kex(v3_rule_node* type, const v3_kex_symbol* cell, void* destination);
bool appl_read_value(v3_rule_node* type, int32_t length, int32_t memory_size, void* destination);
void appl_write_value(v3_rule_node* type, int32_t length, const void* source);
int appl_convert_version(int application, int32_t file_version, int32_t phase, int32_t saved_state,
                         const char* file_name, int32_t* state);
void appl_upgrade_model(int application, v3_element* model);
int appl_new_model(int application);
int appl_start(int application);
void appl_journal_extras(int part, v3_element* element);
int appl_execute_command(v3_element* element, v3_rule_node* definition, int32_t number, uint8_t* status);

// The operations that user elements take instead of their application's
// (the user-element unit installs them).
struct V3_user_element_operations {
    int (*param_input)(v3_rule_node*, v3_rule_node*, int32_t, v3_element*) = nullptr;
    int (*param_event)(int, v3_rule_node*, v3_element*, v3_value_slot*) = nullptr;
    int (*param_select)(v3_element*, v3_element*, v3_rule_node*, v3_rule_node*, v3_rule_node*, int32_t, int32_t,
                        bool*) = nullptr;
    v3_rule_node* (*param_changed)(v3_element*, v3_value_slot*, int32_t) = nullptr;
};
V3_user_element_operations& v3_user_element_operations();

// A parameter node and a function that takes its events instead of the
// application while it is set (the drawing application's own dialogs).
struct V3_param_event_hook {
    v3_rule_node* node = nullptr;
    int (*function)(int, v3_rule_node*, v3_element*, v3_value_slot*) = nullptr;
};
V3_param_event_hook& v3_param_event_hook();
