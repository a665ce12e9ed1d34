#pragma once

// The module's value records in memory: their bytes in either byte order,
// their reading back, and a maker of each record class (the byte table,
// the script tests and the fuzz target of the readers share them).

#include "record_bytes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Kex_symbol_rec;
class Zor_value;

// Registers the records' script types and the output drivers (once).
void val_register();

// A script attribute of the record's type: its getter into the result, its
// setter from the cell; false when the type has no such getter or setter.
bool val_get_attribute(Zor_value* value, const char* name, Kex_symbol_rec* result);
bool val_set_attribute(Zor_value* value, const char* name, Kex_symbol_rec* given);

// The bytes WRITE_TO_FILE gives, most significant byte first or
// (lsb_first) least significant first; `written` what it answered.
std::string val_record(Zor_value* value, bool lsb_first, bool* written = nullptr);
// READ_FROM_FILE of the bytes as a record of that version; true when the
// value took it and used every byte.
bool val_read(Zor_value* value, const std::string& bytes, bool lsb_first, int version = 0);
// "0a ff ..." of bytes, and the bytes of such a text.
std::string val_hex(const std::string& bytes);
std::string val_bytes(const std::string& hex);

// The record classes of the module, each with a maker of a default record.
using Val_class = Zor_record_class;
const std::vector<Val_class>& val_classes();
std::unique_ptr<Zor_value> val_make(const char* name);
int val_version_of(const char* name);

// One record of the byte table: the class, how it is filled, and its bytes
// (little_endian null: the same bytes in both orders).
struct Val_layout {
    const char* name;
    const char* class_name;
    std::function<void(Zor_value*)> fill;
    const char* big_endian;
    const char* little_endian;
};
std::vector<Val_layout> val_layouts();

class D23bs_table_rec;
// An intern table "t" of id 1, 2, 3, 4 with the columns int a (10) and
// str b (8) and the lines (1, "x") and (22, "yy").
void val_fill_two_line_table(D23bs_table_rec* table);

// The table file of that table (its columns and lines) without header.
extern const char* const val_two_line_file;
