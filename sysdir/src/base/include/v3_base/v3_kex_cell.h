#pragma once

// The value cell of the V3 interpreter, as the runtime's typed values read
// and write it (the interpreter owns the cells, their memory and their
// operations).

#include <cstdint>

struct v3_kex_object_type;
struct v3_kex_group_link;

enum v3_kex_kind : int32_t {
    v3_kex_invalid = 0,
    v3_kex_real = 1,
    v3_kex_integer = 2,
    v3_kex_string = 3,
    v3_kex_object = 4,
    v3_kex_group = 5,
    v3_kex_date = 6,
    v3_kex_boolean = 7,
};

// The payload by kind shares one place: the interpreter copies cells all
// the time, so they are kept small. Only the member of the cell's kind is
// meaningful.
struct v3_kex_symbol {
    int32_t kind = v3_kex_invalid;
    union {
        double real = 0;
        int32_t integer;
        const char* text;
        uint8_t boolean;
        // Nine integers: seconds, minutes, hours, day, month (0-11), years
        // since 1900, day of week, day of year, daylight-saving flag.
        int32_t* date;
        struct {
            void* auxiliary;
            const v3_kex_object_type* type;
            void* data;
        } object;
        struct {
            v3_kex_group_link* first;
            v3_kex_group_link* last;
            int32_t mark;
            int32_t depth; // how deep its groups nest
        } group;
    };
};

struct v3_kex_group_link {
    v3_kex_group_link* next = nullptr;
    v3_kex_symbol* element = nullptr;
};

// The object type of elements (`common_type`), registered by the
// interpreter; null until then.
extern const v3_kex_object_type* v3_common_type;
