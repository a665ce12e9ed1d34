#pragma once

// The applications' hook tables: how the dialog reaches an application's
// own code. The registry holds every table compiled in; loading an
// application binds the table of its name to its application number.
// Every wrapper checks that the application has a bound table and that
// the hook is set: otherwise it reports the fact and answers false
// without calling anything.

#include <cstdint>
#include <string>

struct v3_element;
struct v3_rule_node;

constexpr uint32_t v3_hook_table_marker = 0x12345678u;
constexpr int v3_hook_table_slots = 17;

struct V3_hook_table {
    uint32_t marker = v3_hook_table_marker;                                        // 1
    char name[36] = {};                                                            // 2
    int (*element)(v3_element*) = nullptr;                                          // 3
    double (*distance)(v3_rule_node*, int, int, v3_element*, double, uint8_t*) = nullptr; // 4
    int (*in_area)(const int32_t*, v3_element*, int*) = nullptr;                   // 5
    void (*position)(v3_element*, v3_rule_node*, int, int, uint8_t*) = nullptr;    // 6
    int (*file_values)(int16_t, int, v3_element*) = nullptr;                        // 7
    int (*input_context)(int, v3_element*) = nullptr;                               // 8
    void (*position_2)(v3_element*, v3_rule_node*, int, int, uint8_t*) = nullptr;  // 9
    const uint8_t* icon_strip = nullptr;                                            // 10
    int (*value_input)(int, v3_element*, void*) = nullptr;                          // 11
    int (*check_value)(v3_rule_node*, void*, void*) = nullptr;                      // 12
    void (*value_text)(std::string&, v3_rule_node*, const void*) = nullptr;        // 13
    int (*position_input)(v3_element*, int, int) = nullptr;                         // 14
    void (*default_value)(v3_element*, void*, v3_rule_node*, v3_rule_node*, v3_rule_node*, uint8_t*) = nullptr; // 15
    void (*execute)(v3_rule_node*, v3_rule_node*, v3_element*, uint8_t*) = nullptr; // 16
    void (*notify)(v3_rule_node*, v3_rule_node*, v3_element*, uint8_t, int) = nullptr; // 17
    int32_t icon_width = 0;                                                         // 18
    int32_t icon_height = 0;                                                        // 19
    int (*value_command)(v3_element*, int, const char*, int, void*, int) = nullptr; // 20
    int (*prepare_value)(v3_rule_node*) = nullptr;                                  // 21
    void (*edit_real)(v3_element*, double) = nullptr;                               // 22
    void (*edit_pair)(v3_element*, void*, void*) = nullptr;                         // 23
    void (*edit_real_2)(v3_element*, double) = nullptr;                             // 24
    int (*element_pointer)(v3_element*, void*) = nullptr;                           // 25
    int (*runtime_2)(v3_element*) = nullptr;                                        // 26
    void (*edit_pair_2)(v3_element*, void*, void*) = nullptr;                       // 27
    int (*runtime_3)(v3_element*) = nullptr;                                        // 28
    void (*redraw)(int) = nullptr;                                                  // 29
    void (*loaded)(int) = nullptr;                                                  // 30
    void (*data_manager)(int) = nullptr;                                            // 31
    void (*by_index)(int) = nullptr;                                                // 32
    void (*model_read)(int) = nullptr;                                              // 33
    void (*model_event)(int, v3_element*, int) = nullptr;                           // 34
    void (*start)(int) = nullptr;                                                   // 35
    int (*runtime_4)(v3_element*) = nullptr;                                        // 36
    void (*journal)(int, v3_element*) = nullptr;                                    // 37
    void (*write_value)(v3_rule_node*, int, const void*) = nullptr;                 // 38
    bool (*read_value)(v3_rule_node*, int, int, void*) = nullptr;                   // 39
    int (*file_command)(int, int, int, int, int, void*, void*) = nullptr;           // 40
    void (*idle)(int) = nullptr;                                                    // 41
    void (*select)(int, v3_rule_node*, v3_rule_node*) = nullptr;                    // 42
    void (*last)() = nullptr;                                                       // 43
};

// The registry (at most 17 tables, kept in registration order) and the
// bound tables by application number.
void dialog_reset_application_tables();
bool dialog_register_application_table(const V3_hook_table* table);
// Binds the registered table named `name` to application `number`;
// false (the slot left empty) when none has that name.
bool dialog_bind_application_table(int number, const char* name);
const V3_hook_table* dialog_bound_table(int number);

// The two bytes the selection hooks set.
struct V3_selection_flags {
    bool veto = false;
    bool stop = false;
};
V3_selection_flags& dialog_selection_flags();

// Icon n (from 1) of a strip: column (n - 1) mod 80, row (n - 1) div 80.
struct V3_icon_tile {
    int column = 0;
    int row = 0;
};
V3_icon_tile dialog_icon_tile(int icon);

// The wrappers; false (with a message) when the hook cannot be called.
bool dialog_hook_element_distance(v3_rule_node* type, int x, int y, v3_element* element, double best,
                           uint8_t* found, double* distance);
bool dialog_hook_create_at_position(v3_element* element, v3_rule_node* node, int x, int y, uint8_t* done);
bool dialog_hook_value_to_text(std::string& text, v3_rule_node* node, const void* value);
bool dialog_hook_default_value(v3_element* element, void* value, v3_rule_node* type, v3_rule_node* definition,
                        v3_rule_node* parameter, uint8_t* done);
bool dialog_hook_execute(v3_rule_node* type, v3_rule_node* definition, v3_element* element, uint8_t* done);
bool dialog_hook_notify(v3_rule_node* type, v3_rule_node* definition, v3_element* element, uint8_t flags, int code);
bool dialog_hook_journal(int phase, v3_rule_node* definition, v3_element* element);
bool dialog_call_appl_hook(v3_element* element, void* pointer, int* result);
bool dialog_hook_redraw(int application);
bool dialog_hook_loaded(int application);
bool dialog_hook_data_manager(int application);
bool dialog_hook_model_event(int application, v3_element* model, int code);
bool dialog_hook_start(int application);
bool dialog_hook_idle(int application);
bool dialog_hook_select(int application, v3_rule_node* type, v3_rule_node* definition);
