#pragma once

// The modal choice boxes of nested tables: the tables that may be nested
// under the current one, with buttons that create a new internal or
// external table on the spot, and the columns of a table.

#include <string>

class Zor_object;

// A page of candidates from the first index on. The chosen object and its
// table's name; none when the box was closed without a button or nothing
// was created. Cancel gives back the current selection and clears
// `changed`.
void d23bs_display_tables(Zor_object** chosen, std::string* name, int first, Zor_object* current,
                          Zor_object* selection, bool* changed);

// The index of the column chosen among the table's columns, the given
// choice preselected; negative when none was chosen.
int d23bs_choose_nested_column(Zor_object* table_object, int choice);
