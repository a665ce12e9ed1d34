#pragma once

// The module's services around table objects: their installation at
// start-up, the file names that may not be used for a nested table (a
// table would contain itself through its own file), the loop rule of
// nested tables, the candidates for a nested table, the nested tables a
// table file names (loaded and linked), the marking of a ".tab" table as a
// ".udt" file, finding or reserving the file of the table-file action and
// its automatic object name.

#include "d23bs_values/v_table_rec.h"

#include <string>
#include <vector>

class Zor_action;
class Zor_object;
class Zor_value;
struct zor_node_rec;
struct Dbm_reason;

// True while "tab_convert" redefines tables.
extern bool d23bs_converting_tables;

// The table hooks of the records (keys of objects) and the locator's
// hooks; called by the module's start-up.
void d23bs_install_table_services();

// The file name of a table object made by "tab_file" while that action
// runs its first execution (the full name of its "filenm" value). False,
// and the text emptied, otherwise; a call without object or text prints
// "ERROR: wrong call of function d23bs_get_name_in_first_exec.".
bool d23bs_get_name_in_first_exec(Zor_object* object, std::string* name);
// Adds that name, normalised, to the forbidden names once; whether there
// was a name.
bool d23bs_store_forbidden_filename(Zor_object* object);
void d23bs_remove_forbidden_filename(Zor_object* object);
// The normalised name is forbidden; with report message 111.
bool d23bs_filename_forbidden(const char* name, bool report);
// The same for a file-name value.
bool d23bs_filename_value_forbidden(const Zor_value* value, bool report);

// Whether the table may become a nested table of the current table object:
// never without one, never its own table or one equal to it, one that has
// the current object among its nested tables, or the file the current
// object is being made from.
bool d23bs_may_nest_under(const D23bs_table_rec* table, Zor_object* current);
// All objects of the type, in traversal order, of the active basket
// (basket set) or of the whole model of the active basket.
std::vector<Zor_object*> d23bs_collect_objects_of_type(zor_node_rec* type, bool basket);
// The tables that may become nested tables of the current one (every table
// object of the active model without current object); unless `all`,
// unnamed ones are dropped; the selection, when in the list, comes first.
std::vector<Zor_object*> d23bs_collect_nestable_tables(Zor_object* current, Zor_object* selection, bool all);

// Loads and links the nested tables that a file named (the references are
// used up): each is located (by id when the reference has one), found among
// the results of the action or loaded into a new result object of the
// action, and becomes the column's nested table; a reference that is not
// found reports message 85 and turns its column back into a plain one.
int d23bs_resolve_nested_tables(std::vector<table_reference>& references, Zor_action* action, D23bs_table_rec* table);
// For a ".udt" path: the table written there with its id header; for a
// ".tab" path: the table becomes a marked ".udt" table file beside it (a
// new file, or the one already there). False when nothing was written or
// found; `disk_full` (when given) tells that the write failed on a full
// disk (which is reported).
bool d23bs_store_table_file(Zor_value* file_name, D23bs_table_rec* table, const char* path,
                            bool* disk_full = nullptr);
// The file of the table-file action's file name, or a new one reserved
// (created set): a ".tab" file with a typed ".udt" twin uses the twin.
bool d23bs_open_table_file(Zor_value* file_name, std::string* path, bool* created);
// A result table of the action whose file changed on disk since it was read.
bool d23bs_table_files_changed(Zor_action* action);
// The "name" of a "tab_file" action from its file's base name, unless the
// user named the object himself.
void d23bs_tab_file_set_auto_name(Zor_action* action, Zor_value* file_name);

// A table file name as a location-table entry of the blob type "table":
// named after the action's top model object, with the type's extension
// switched on when asked, and no input/output reason.
void d23bs_prepare_table_file_name(Zor_action* action, Zor_value* name, bool extension);

// The table of the absolute-table action of the active model named `name`
// (the last one found), copied into the record; false when there is none.
bool d23bs_copy_absolute_table(const char* name, D23bs_table_rec* into);

// ---- database tables (d23bs_core/s_db_objects.h) --------------------------------------------

// The value of a column in the selected row of a database table: kind 1 a
// number, 2 a text; false when the database has none (or the object is no
// row selection).
struct d23bs_database_value {
    double number = 0.0;
    std::string text;
};
bool d23bs_database_lookup(Zor_object* selection, const char* column, int kind, d23bs_database_value* value);
// Loads the columns (columns_only) or the whole table of a database table
// object from the table list of the action that made it; false when
// nothing was loaded.
bool d23bs_load_database_table(Zor_object* table_object, bool columns_only);

// ---- the sub-table's argument dialog ----------------------------------------------------------

// The column of a sub-table argument is chosen in the dialog's choice box
// (d23bs_core/s_core_interfaces.h).
// The identifiers of the rule at its last scan, and those that an argument
// covers (named by it, or named after it by the scan).
int d23bs_tab_sub_identifiers_seen();
int d23bs_tab_sub_identifiers_matched();

// ---- the parameter hooks of the value-from-table actions ---------------------------------------

// PRE_ACTION of the row-selection parameter: a selection that cannot be
// evaluated and whose index does not fit its (file or model) table
// unlinks the action's column index.
void d23bs_table_par_pre_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node,
                                const Dbm_reason* reason);
// PRE_ACTION of the column-index parameter: links the evaluated selection
// to the column index (a database table's columns are loaded for the
// dialog); a selection whose index does not fit is unlinked again.
void d23bs_column_par_pre_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node,
                                 const Dbm_reason* reason);
// The same two for a row-selection parameter that is set; its POST_ACTION
// (dialog and script) links the column index to the selection.
void d23bs_selection_par_pre_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node,
                                    const Dbm_reason* reason);
void d23bs_selection_par_post_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node,
                                     const Dbm_reason* reason);
// POST_ACTION of the column-index parameter: the columns a database table
// loaded for the dialog are dropped again.
void d23bs_column_par_post_action(Zor_action* action, zor_node_rec* col_node, const Dbm_reason* reason);
