#pragma once

// An object with a list of user attributes (name, the object it belongs
// to, its value as text and its kind: 1 real, 2 integer, 4 string,
// 64 boolean, 0 invalid). Its dialog is a script form; it has no file form.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "runtime/zor_dynstring.h"

#include <cstdint>
#include <vector>

class Basic_attrib_value : public Basic_value {
public:
    struct Entry {
        Zor_dynstring name;
        Zor_object* object = nullptr;
        Zor_dynstring value;
        int16_t type = 0;
    };

    BASIC_VALUE_CLASS(Basic_attrib_value);

    void append(const Entry& entry) { attributes.push_back(entry); }
    void append(const char* name, const char* value, Zor_object* object, int16_t type);
    // The entries and the object go.
    void clear();
    // The journal line that deletes the entry's attribute from its object.
    static void protocol_delete(const Entry& entry);

    // "real", "integer", "string", "boolean", else "invalid"; and back (0
    // for a name that is none of the four).
    static const char* type_name(int16_t type);
    static int16_t type_of_name(const char* name);

    Zor_object* obj = nullptr;
    std::vector<Entry> attributes;
};
