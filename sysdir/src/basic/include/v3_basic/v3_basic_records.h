#pragma once

// The value records of the basic application in memory.

#include "v3_tables/v3_element.h"

#include <cstdint>

// The key of a table instance and the result of a table lookup. Its file
// form is 408 bytes (the older one 252, with a file name of 100 bytes).
struct v3_row_index {
    char file_name[256] = {};
    char key_name[32] = {};
    int32_t mode = 0; // 0 equal, 1 smaller, 2 larger, 3 smaleq, 4 greateq
    v3_element* reference = nullptr;
    // A reference read from a file: its element is found again from the
    // number and the depth.
    bool has_reference = false;
    int32_t reference_number = 0;
    int32_t reference_depth = 0;
    int16_t kind = 0; // 0 number, 1 int, 2 text, 3 table, 4 symbol; results 5 failed
    union {
        float number;
        char text[100];
    } value = {};
};

// The basic application's value type nodes and primitives.
namespace v3_basic {
constexpr int integer = 1;
constexpr int icon_name = 2;
constexpr int layer_record = 48;
constexpr int raw_50 = 50;
constexpr int raw_79 = 79;
constexpr int row_index = 81;
constexpr int namestr = 83;
constexpr int column_width = 85;
constexpr int univ_ptr = 87;
constexpr int column_kind = 89;
constexpr int column_index = 102;
constexpr int text = 110;
constexpr int index16 = 112;
constexpr int boolc = 114;
constexpr int filename = 116;
constexpr int element_list = 118;
constexpr int list_action = 156;

constexpr int user = 49;
constexpr int group = 51;
constexpr int layer = 55;
constexpr int nil = 57;
constexpr int table_instance = 64;
constexpr int table = 67;
} // namespace v3_basic

// The value of a basic type in memory: its size (at least the size the
// type has in the reference system).
int32_t v3_basic_value_size(int type);
