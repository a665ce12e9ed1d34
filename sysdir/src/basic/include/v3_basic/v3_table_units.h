#pragma once

// The table (primitive 67) and table-instance (primitive 64) units of the
// basic application: their values, drawing, parameter events and state
// changes, and the model-wide operations on them.

#include "v3_basic/v3_basic_records.h"
#include "v3_tables/v3_binding.h"

#include <string>
#include <vector>

// Binds the value functions of the definitions 68, 65, 106 and 151.
void v3_table_bind_values();
// Draw: the element is evaluated; a valid highlighted element that is not
// erased shows its name in the status line, a highlighted erased one
// clears it.
int v3_table_draw(v3_element* element);

// A parameter event of a table or table-instance element (codes: 0 before
// input, 1 after, 2 typed, 3 default, 4 taken over, 8 own input, 9 by a
// program). Answers 0.
int v3_table_param_event(int code, v3_rule_node* parameter, v3_element* element, v3_value_slot* slot);
// A state change (10 edit begins, 11 ends, 12/13 delete, 14 created, 15
// attached, 16/17 as 14/15) of a table (68) or table instance (65, 151).
int v3_table_state_change(v3_element* element, int kind);

// The text of a value parameter; empty when it has none.
std::string tab_par_text(v3_element* element, int number);
// Sets a text parameter to a fresh value of its type.
void tab_set_par_text(v3_element* element, int number, const char* text);
// Sets the element's name (a name record is taken when it has none).
void tab_set_name(v3_element* element, const char* text);

// Appends a column entry (name, kind, width) to the table's list.
struct V3_table_column;
void tab_append_column(v3_element* table, const V3_table_column& column);
// Points the table element at a file: the access check of `mode` must
// pass (else 2); ".tab" is added; `path` receives the name as given; the
// table name becomes the base name ("dummy" when it has none). 0 when the
// file can be read (the name and columns are taken from it), else 1.
int tab_set_file(const char* given, v3_element* table, std::string& path, char mode);
// A new table element for the file attached to the current layer (state
// change 15 raised); false when it could not be attached.
bool tab_new_element(const char* file, v3_element** element);
// The sub-table behind a tab column of the instance's table, without its
// extension; false for a column that names none.
bool tab_sub_table_file(v3_element* instance, const char* column, std::string& name);
// The journal's copy of a table's file (before the table's line): the
// file statement, its bytes but the last between grave accents, and the
// return to the screen; nothing when the file cannot be read.
void tab_journal_file(v3_element* table);
// Fills the element's column list from its file; the file name, empty
// when it cannot be read.
std::string tab_load_columns(v3_element* table);
// After a load: the file path made absolute inside a user element and
// normalised, the columns read again from the file when it can be read.
void tab_reload_columns(v3_element* table);

// The column definitions of the table element (parameter 70) in order.
std::vector<V3_table_column> tab_column_definitions(v3_element* table);
// Rebuilds the element's table file from its column definitions: the data
// of columns that keep their name and kind is kept, at least 12 empty rows
// follow. `name` receives the file name; false when it was not written.
bool tab_rewrite(v3_element* table, std::string& name);
// Writes the name of the column entry into the header of the table's
// file (cut to its cell); false when the entry is not the table's or the
// file cannot be read or written.
bool tab_rename_column(v3_element* table, v3_value_slot* entry);

// The nil element of the top layer (null before a model was read).
v3_element* v3_basic_nil_element();
// After a read (request 1): tables of the older form take their file name
// into the first parameter and their base name as the name, every table's
// columns are reloaded, and the top layer gets its nil element.
void tab_after_read(v3_element* model);
// Requests 20 (every table instance evaluated again) and 21 (each
// instance's record updated), through the user elements.
void tab_reevaluate_instances(v3_element* model);
void tab_update_instances(v3_element* model);
// The upgrade of a model of the basic application's version 10: its old
// table instances are made instances of definition 151.
void v3_table_upgrade_model(v3_element* model);
