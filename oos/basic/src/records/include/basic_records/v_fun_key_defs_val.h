#pragma once

// Key combinations bound to commands: one definition per key and modifier
// pair, in order of first definition, bound to an action or event node
// (resolved by number when it is loaded later) or to a script function of a
// script menu. Its record stores the definitions bound by node number.
//
// The keys and modifiers are fixed tables; definitions store indexes into
// them: keys 0-25 "A" to "Z", 26-37 "F1" to "F12"; modifiers " " (none),
// "Shift", "Ctrl", "Alt", "Shift+Ctrl", "Shift+Alt", "Ctrl+Alt",
// "Shift+Ctrl+Alt".

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

#include <vector>

class Forms_Menu;

class Basic_fun_key_defs_val : public Basic_value {
public:
    static constexpr int key_count = 38;
    static constexpr int modifier_count = 8;

    struct Definition {
        int key = 0;
        int modifier = 0;
        zor_node_rec* target = nullptr;
        int32_t target_number = 0;
        Zor_dynstring function;
        Forms_Menu* menu = nullptr;
    };

    BASIC_VALUE_CLASS(Basic_fun_key_defs_val);

    // The index of a name in its table, -1 for any other text.
    static int key_index(const char* name);
    static int modifier_index(const char* name);
    static const char* key_name(int key);
    static const char* modifier_name(int modifier);

    Definition* find(int key, int modifier);
    zor_boolean is_defined(int key, int modifier) { return find(key, modifier) != nullptr; }
    void define_node(int key, int modifier, zor_node_rec* node);
    void define_node_number(int key, int modifier, int32_t number);
    void define_function(int key, int modifier, const char* function, Forms_Menu* menu);
    void define_by_names(const char* key, const char* modifier, const char* target, Forms_Menu* menu);
    // The target, resolved from the node index or by loading the user
    // definition of its number; false when there is none.
    zor_boolean find_target(int key, int modifier, zor_node_rec** node);
    zor_boolean get_function(int key, int modifier, Zor_dynstring* function, Forms_Menu** menu);
    void remove(int key, int modifier);
    void clear() { definitions.clear(); }
    int count_numbered() const;
    // The record of a version (READ_FROM_FILE reads the stored one; the
    // settings record carries one of its own).
    zor_boolean read_record(Zor_mif_buffer_class* in, int version);

    std::vector<Definition> definitions;

private:
    Definition& definition_of(int key, int modifier);
};
