#pragma once

// The user-definition file table: which file (a value of the node
// "symbolic_name", that is a file name) holds the definition of a
// user-defined node or an external layer, by its number. The process has
// two, the user definitions' and the external layers'; a model file
// carries the table of what it uses as this value's record (version 3):
// the node of the file values' class and its record version, then per
// entry not yet written into the file a byte 0, the kind byte (1 a
// definition by node reference, 0 an external layer by number word) and
// the file value's record, and the end byte 1. Reading a record fills the
// two process tables; the record read keeps the new definitions and every
// external layer, which the file layer's own table takes from it.
//
// The file layer keeps its own form of the table (Fil_ud_file_table); the
// conversions below turn one into the other for its hooks.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

class Fil_ud_file_table;

class Basic_ud_fil_tab : public Basic_value {
public:
    struct Entry {
        int32_t number = 0;
        std::unique_ptr<Zor_value> file;
        bool written = false;
    };

    BASIC_VALUE_CLASS(Basic_ud_fil_tab);

    // Without a value nothing happens. An entry of the number takes a copy
    // of the value (existed true); otherwise a new entry with a copy goes
    // in front (existed false).
    void store(int32_t number, const Zor_value* value, zor_boolean* existed);
    // The value takes the entry's file; without entry false, and a file
    // name is reset to its defaults.
    zor_boolean fetch(int32_t number, Zor_value* value) const;
    void remove(int32_t number);
    zor_boolean is_written(int32_t number, zor_boolean* flag) const;
    void mark_written(int32_t number);
    void clear();
    void print(const char* title) const;
    // The entries in list order (the newest first).
    const std::list<Entry>& entries() const { return list_; }

private:
    Entry* find(int32_t number) const;
    // Stores the entries again in their order, every definition after
    // those it depends on; the written flags start again.
    void prepare();

    std::list<Entry> list_;
    std::unordered_map<int32_t, Entry*> index_;
};

Basic_ud_fil_tab& glob_ud_fil_tab();
Basic_ud_fil_tab& glob_ext_layer_fil_tab();

// A new table value of the file layer's table (the caller owns it), and
// the file layer's entries of a table value (false for another value).
Zor_value* basic_ud_table_to_value(const Fil_ud_file_table& table);
zor_boolean basic_ud_table_from_value(const Zor_value* value, Fil_ud_file_table* table);
