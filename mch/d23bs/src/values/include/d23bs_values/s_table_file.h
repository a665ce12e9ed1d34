#pragma once

// Table files: fixed-width text lines that people also edit. "|" separates
// the columns; every line has the length of the first separator line:
//   [".udt" header: the id line and one "+" line per nested table]
//   separator ("-" x colnum + sum of lengths + 1)
//   column-header line (" int name   |" ...), reference line, nested-column
//   line, separator, one data line per table line, separator.
// Integers are written "%*d" (width length - 1), reals "%*.*g" (width
// length - 1, precision length - 4), texts after one blank; each cell then
// fills its column.

#include "d23bs_values/v_table_rec.h"

#include <array>
#include <cstdint>
#include <string>

class Zor_object;

// The table that a table object holds (the module's objects answer,
// d23bs_values/s_values_interfaces.h); none for no object.
D23bs_table_rec* d23bs_table_of_object(Zor_object* object);

// The header of a ".udt" table, and none for other names. A table that is
// not marked yet is marked first: with the id of its typed file when it is
// an extern table whose file has one, else with a new id.
std::string d23bs_udt_header(D23bs_table_rec* table);

// True when the file begins with the typed header of a table file; its id
// then goes to `id`.
bool d23bs_is_typed_table_file(const char* path, std::array<uint32_t, 4>* id = nullptr);
// The same for the first line of a file.
bool d23bs_typed_table_header(const std::string& line, std::array<uint32_t, 4>* id = nullptr);

// The messages of a table file that was not read (85 when there is no
// such file, else 130: its path and what is wrong with it, the reader's
// fault, a line each) or not written: 131 when the disk is
// full (write_table_file's 2), else 54.
void d23bs_report_table_not_read(const char* path, const std::string& fault);
void d23bs_report_table_not_written(const char* path, int answer);

// The text of the table's file, written to `target` (the table's name when
// none): 0 made, -1 a reference or cell does not fit its column (with
// message 72 for a reference).
int d23bs_table_file_text(const D23bs_table_rec& table, const char* header, const char* target, std::string* text);

// A nested table named by a table file, read into `into` (emptied first):
// the answer of read_table_file.
int d23bs_read_referenced_table(const table_reference& reference, D23bs_table_rec* into,
                                std::vector<table_reference>* references = nullptr);

// The locator's file kind of table files ("table"); none in a program
// without the module.
zor_node_rec* d23bs_table_kind();
// The locator's number of a table id.
int32_t d23bs_table_id_number(const std::array<uint32_t, 4>& id);

// Set when the model-file reader of a marked table located its file;
// cleared before it looks, and by the table-file action that asks.
bool& d23bs_table_located();

// The tables that one model load, add or merge read from marked files, so
// that a file named by several tables is read once. Outside a load every
// operation empties the cache first and answers false.
// Remembers a table object whose table is marked and whose file named no
// nested tables (each object and each id once).
bool d23bs_marked_cache_remember(Zor_object* table_object, bool file_named_nested_tables);
bool d23bs_marked_cache_holds(Zor_object* table_object);
// The cached table of the record's id copied into the record.
bool d23bs_marked_cache_copy(D23bs_table_rec* into);
// The cache's entries, printed (the name of each table, or "--- EMPTY ---").
void d23bs_marked_cache_print();

// The table of the absolute-table action named like the record, copied
// into the record ("NULL" assigned to an intern table): the module's
// actions find it; nothing is found for an empty name.
bool d23bs_find_absolute_table(const char* name, D23bs_table_rec* into);
