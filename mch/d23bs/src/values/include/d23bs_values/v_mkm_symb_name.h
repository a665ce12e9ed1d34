#pragma once

// A file named by its path or symbolically, as an item of the linked CAD
// product's data management: a plain file name and, for a symbolic name,
// the item block that identifies the item. A symbolic name given by a
// script is resolved to a path at once through the location table.
//
// Its record: a flag byte (1 when the item block follows), the item block,
// then the directory, base name and extension as NUL-terminated strings.
// The texts of the item block hold at most 79 characters; a longer one is a
// failed read.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_pattern.h"

#include <cstdint>
#include <memory>

struct D23bs_mkm_item {
    static constexpr int text_size = 80;
    char key1[text_size] = {};
    int32_t key1_number = 0;
    char key2[text_size] = {};
    int32_t key2_number = 0;
    char item_name[text_size] = {};
    int32_t item_number1 = 0;
    int32_t item_type = 0;
    int32_t item_number2 = 0;
    char item_text1[text_size] = {};
    char item_text2[text_size] = {};
};

class D23bs_mkm_symb_name : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_mkm_symb_name);
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The item type table: number, name, extension, class code and the
    // name of the file kind (none for a row without one). The table ends
    // with the sentinel number -249576.
    struct Item_type {
        int32_t number;
        const char* name;
        const char* extension;
        const char* class_code;
        const char* file_kind;
    };
    static constexpr int32_t item_type_sentinel = -249576;
    static const Item_type* item_types();
    // The number of the first row whose name, extension or class code is
    // the text; 0 when none.
    static int32_t item_type_of_text(const char* text);
    // The name of the row with that number; "" when none.
    static const char* item_type_name(int32_t number);
    // The file kind node of the row; none when the row has none.
    static zor_node_rec* file_kind_node(int32_t number);

    const D23bs_mkm_item* item() const { return item_.get(); }
    void drop_item() { item_.reset(); }
    void set_item(const D23bs_mkm_item& item);

    Basic_filename file;

private:
    std::unique_ptr<D23bs_mkm_item> item_;
};

// The debug level of the symbolic file name services (the environment
// variable "loc_debug", read once; 0 when unset).
int32_t d23bs_loc_debug_level();
