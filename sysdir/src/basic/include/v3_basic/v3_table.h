#pragma once

// Model tables: ".tab" text files of fixed-width typed columns, their
// column headers and the lookup of a row.

#include "v3_basic/v3_basic_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct v3_kex_symbol;

// Column kinds: their codes and header words.
enum v3_table_kind : int16_t {
    v3_tab_flt = 0,
    v3_tab_int = 1,
    v3_tab_str = 2,
    v3_tab_tab = 3,
    v3_tab_sym = 4,
};
// " flt ", " int ", " str ", " tab ", " sym "; " str " for an unknown code.
const char* tab_kind_word(int kind);

// One column of a table file's header. A column of kind tab names a
// sub-table: its file, its key column and the key kind (mode equal, no
// reference); a lookup fills the key per row.
struct V3_table_column {
    std::string name; // at most 31 characters
    int16_t kind = v3_tab_str;
    int16_t width = 0;  // characters between the bars
    int32_t offset = 0; // of the cell's first character in a row
    std::optional<v3_row_index> sub;
};

// The file name as the table operations use it: cut to 256 characters, a
// drive letter upper-cased, '\' as '/', a logical or '~' name resolved
// (without its leading "#/" or '#'), ".tab" appended unless present.
std::string tab_file_path(const char* name);
// Reports a failed file operation (error numbers 13, 14, 20): the system
// error text, the lines for the number, then error text 2*number with the
// name through the dialog.
void tab_io_error(int error, const char* name);
// The text of the cell from `cell` up to the next '|' or `n` characters
// (never past `end`), without its leading and trailing blanks; true when
// it is not empty.
bool tab_cell_text(const char* cell, const char* end, std::string& text, std::size_t n);
// The columns of a table file's header in order and the line length
// (the first line's, with its '\n'). A malformed header line gives the
// columns read before the fault; a cell without two words is no column.
std::vector<V3_table_column> tab_read_columns(std::string_view contents, int32_t* line_length);
// The whole table file; false after the error report (20 open or size,
// 14 read). `code` receives the lookup's -2 or -3 for open and size.
bool tab_read_file(const char* name, std::string& contents, int16_t* code = nullptr);
// Replaces a whole table file (written beside it, then renamed): error 13 when
// it cannot be made, the disc-space message for a failed write.
bool tab_write_file(const char* name, std::string_view contents);
// The base name: the text after the last '/' (or '\') without a final ".tab".
std::string tab_base_name(const char* path);
// True when the file exists and can be read; false for an empty path.
bool tab_file_readable(const char* path);
// Both files can be read and have the same columns in the same order.
bool tab_same_layout(const char* a, const char* b);

// The lookup: the row of the record's table chosen by its key column,
// mode and key, and in it the result column `column` (names of sub-table
// columns follow after '\n'). The caller sets the result's kind to the one
// it expects (0 number, 2 text, 3 table); a failed result has kind 5.
// Codes: 0 found, -1 no row or kinds that do not match, -2 the file cannot
// be opened, -3 its size is unknown, -4 a key value of the wrong kind, -5
// a sub-table without its table element in the model. `instance` is the
// table instance (its table filters the rows), or null.
int16_t tab_lookup(v3_row_index& record, const char* column, v3_row_index& result, v3_element* instance);

// The value of a user-attribute path ("top.el_N.value", with ".el_N" of
// every containing user element): installed by the user attributes; none
// leaves a referenced key without a value (-4).
using V3_attribute_value = bool (*)(const std::string& path, v3_kex_symbol* value);
extern V3_attribute_value v3_table_attribute_value;
// The path of an element's value as the lookup evaluates it.
std::string tab_reference_path(const v3_element* element);
// The row filters of the applications (a "sub" table's application
// decides row by row); null lets every row through.
using V3_table_row_filter = bool (*)(v3_element* filter, int32_t row);
V3_table_row_filter& v3_table_row_filter(int application);

// The table element (definition 68) of the model whose file is `name`, or
// a new one attached to the current layer; false when there is none.
bool tab_find_element(const char* name, v3_element** element);
// The table file name of a table or table-instance element, normalised.
std::string tab_file_of_element(v3_element* element);
