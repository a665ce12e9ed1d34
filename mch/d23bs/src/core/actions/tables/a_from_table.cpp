// Values taken from one cell of a parametric table: an angle (the table
// holds degrees), a length (millimetres), a number, a proportion or a text.
// The action's row selection chooses the line, its column index the column
// (through nested tables); a failure reports its message and leaves the
// result's value as it was.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes.h"
#include "d23bs_values/v_column_index.h"
#include "d23bs_values/v_tab_instance_rec.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cstring>
#include <string>

namespace {
// Reads one table cell and stores it as the value of an action's result, for five kinds of value
// that differ in their messages and in their final conversion. Each EXECUTE passes its own two
// parameter nodes, a Family constant and a small store function to from_table(), which does the
// shared work. That work gets the row selection and the column path, asks the database or walks
// the loaded tables, and fills a Cell. The result record is opened once the cell has been read, so
// earlier failures cannot alter it. The parameter hooks at the end forward to helpers shared by
// the families.
struct Family {
    bool text;              // the string family
    int database_message;   // the message when the database has no value
    const char* database_text;
};

// The number in each constant is used for the database branch alone; failures in loaded tables get
// their message numbers from report().
const Family angle_family{false, 13, "'angle' for specified index line not found in RDBMS"};
const Family length_family{false, 10, "'length' for specified index line not found in RDBMS"};
const Family number_family{false, 12, "'number' for specified index line not found in RDBMS"};
const Family prop_family{false, 14, "'prop' for specified index line not found in RDBMS"};
const Family string_family{true, 11, "'string' for specified index line not found in RDBMS"};

// Turns a failure code from the column path's check, the cell search or the type test into a user
// message. Codes 10 and 11 depend on the family: 10 speaks for the numeric families and 11 for
// text. A code without a branch, such as 3, shows no message.
void report(int code, const Family& family)
{
    Zor_application* app = d23bs_application();
    if (code >= -7 && code <= -4)
        mes_report_error(app, 94, MES_WARNING, "Columns are not set correctly - please select columns again");
    else if (code >= -3 && code <= -1)
        mes_report_error(app, 15, MES_WARNING, "Index is not set correctly. Please edit index again");
    else if (code == 1)
        mes_report_error(app, 49, MES_WARNING, "No matching line or column found in subtable");
    else if (code == 2)
        mes_report_error(app, 10, MES_WARNING, "No value with the requested index could be found in the table");
    else if (code == 4)
        mes_report_error(app, 1, MES_INFO, "Select reference object");
    else if (code == 10 && !family.text)
        mes_report_error(app, 12, MES_WARNING,
                         "'string' is not allowed as column type. Use column type 'int' or 'float'");
    else if (code == 11 && family.text)
        mes_report_error(app, 50, MES_WARNING,
                         "'int' and 'float' are not allowed as column type. Please use column of type 'string'");
}

// The cell's value: a number (from an integer or a real cell) or a text.
struct Cell {
    // One of the two members is filled according to the family; the other keeps its default, and
    // the store function reads the matching one.
    double number = 0.0;
    std::string text;
};

// The common steps; `store` puts the value into the result record.
template <class Result, class Store>
void from_table(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node, zor_boolean& ok,
                const Family& family, Store store)
{
    auto* selection_object = dynamic_cast<D23bs_tab_instance*>(action->select_obj_par(tab_node));
    // The found flag is required by the call but not consulted: a missing value and one of the
    // wrong type both end as a null path, tested below.
    zor_boolean found = false;
    auto* path = dynamic_cast<D23bs_column_index*>(action->select_value_par(col_node, found));
    if (!ok)
        return;
    if (selection_object == nullptr || path == nullptr) {
        ok = false;
        return;
    }
    // The path must know the row selection before check() and find_cell() work with it.
    path->set_table_instance(selection_object);
    D23bs_tab_instance_rec* selection = selection_object->record();
    Zor_object* table_object = selection->table_object;
    // The table object may not have been evaluated yet; this has to happen before its table is
    // fetched and its storage type decides the branch.
    if (table_object != nullptr && !table_object->get_flag(flag_evaluated))
        table_object->eval();
    const D23bs_table_rec* root = selection->table();
    const bool database = root != nullptr && D23bs_table_rec::is_database(root->get_storage_type());
    // A database column is addressed by name, so the path's own check is skipped. A null root
    // table counts as not being a database and goes through the check.
    int code = database ? 0 : path->check();
    if (code != 0)
        ok = false;
    Cell cell;
    if (database) {
        d23bs_database_value value;
        // The last entry of the path names the database column; with three entries that is index
        // 2.
        const char* column = path->get_name(path->get_count() - 1);
        const bool got = ok && column != nullptr &&
                         d23bs_database_lookup(selection_object, column, family.text ? 2 : 1, &value);
        if (!got) {
            // The database branch reports here with the family's own message and returns, so it
            // never reaches report().
            if (ok)
                mes_report_error(d23bs_application(), family.database_message, MES_INFO, family.database_text);
            ok = false;
            return;
        }
        cell.number = value.number;
        cell.text = value.text;
    } else {
        D23bs_table_rec* table = nullptr;
        int32_t line = -1, column = -1;
        coltyp type = tint;
        if (ok) {
            // The search hands back the table, line, column and type where the path ended. With
            // nested tables that table can differ from the root, so the cell must be read from the
            // returned one.
            const int reached = selection_object->find_cell(*path, path->get_count(), &table, &line, &type, &column);
            if (reached != 0 || table == nullptr || line < 0) {
                // A search that answers 0 but yields no table or a negative line is treated as
                // code 2, value not found; a nonzero answer is passed on unchanged.
                code = reached != 0 ? reached : 2;
                ok = false;
            }
        }
        if (ok) {
            if (family.text) {
                // Types are matched strictly: a text family does not format numbers, and a numeric
                // family does not parse text.
                if (type != tstr) {
                    code = 11;
                    ok = false;
                } else {
                    cell.text = table->get_str_cell(line, column);
                }
            } else if (type == tint) {
                int32_t n = 0;
                table->get_int_cell(line, column, &n);
                // An integer cell widens to double without loss, so 7 is stored as 7.0 and the
                // store functions need no integer case.
                cell.number = n;
            } else if (type == tflt) {
                table->get_flt_cell(line, column, &cell.number);
            } else {
                code = type == tstr ? 10 : 3;
                ok = false;
            }
        }
        if (!ok) {
            report(code, family);
            return;
        }
    }
    // Opened after all reading has succeeded; everything that can fail on the cell's account must
    // stay above this line, or a failed run could touch the old value.
    D23bs_result<Result> result{action};
    if (!result) {
        ok = false;
        return;
    }
    store(result.get(), cell);
    // Set on the result object itself, after the record has received its new value.
    action->select_result()->set_flag(flag_write_value, true);
}

// The hooks of the two parameters, alike in the five families.
void tab_pre_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node, const Dbm_reason* reason)
{
    // Both nodes are passed because the row selection and the column index are prepared together.
    d23bs_selection_par_pre_action(action, tab_node, col_node, reason);
}

void tab_post_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node, const Dbm_reason* reason)
{
    d23bs_selection_par_post_action(action, tab_node, col_node, reason);
}

void col_pre_action(Zor_action* action, zor_node_rec* tab_node, zor_node_rec* col_node, const Dbm_reason* reason)
{
    if (action != nullptr)
        d23bs_column_par_pre_action(action, tab_node, col_node, reason);
}

void col_post_action(Zor_action* action, zor_node_rec* col_node, const Dbm_reason* reason)
{
    // A column parameter that is absent or not set has nothing to finish, so the helper is called
    // for a set one only.
    Zor_par* par = action != nullptr ? action->find_par(col_node) : nullptr;
    if (par != nullptr && par->is_set())
        d23bs_column_par_post_action(action, col_node, reason);
}
}  // namespace

void D23bs_angle_table::EXECUTE(zor_boolean& ok)
{
    // The cell holds degrees and the record takes radians: 90 becomes 90 * 3.14159... / 180, about
    // 1.5708.
    from_table<D23bs_angle>(this, &n_d23bs_angle_table_tab, &n_d23bs_angle_table_col, ok, angle_family,
                            [](D23bs_an_rec* r, const Cell& c) { r->set_value(c.number * 3.141592653589793 / 180.0); });
}

void D23bs_length_table::EXECUTE(zor_boolean& ok)
{
    from_table<D23bs_length>(this, &n_d23bs_length_table_tab, &n_d23bs_length_table_col, ok, length_family,
                             [](D23bs_len_rec* r, const Cell& c) { r->set_value(c.number); });
}

void D23bs_number_table::EXECUTE(zor_boolean& ok)
{
    from_table<D23bs_number>(this, &n_d23bs_number_table_tab, &n_d23bs_number_table_col, ok, number_family,
                             [](Basic_dreal* r, const Cell& c) { r->data = c.number; });
}

void D23bs_prop_table::EXECUTE(zor_boolean& ok)
{
    from_table<D23bs_prop>(this, &n_d23bs_prop_table_tab, &n_d23bs_prop_table_col, ok, prop_family,
                           [](D23bs_prop_rec* r, const Cell& c) { r->set_value(c.number); });
}

void D23bs_string_table::EXECUTE(zor_boolean& ok)
{
    from_table<D23bs_blstring>(this, &n_d23bs_string_table_tab, &n_d23bs_string_table_col, ok, string_family,
                               [](Basic_dynstring* r, const Cell& c) { r->data = c.text.c_str(); });
}

// Defines the four hook methods of one family by token pasting. The argument here is a name
// fragment, not the Family struct: angle gives D23bs_angle_table_tab::PRE_ACTION, which passes
// &n_d23bs_angle_table_tab and &n_d23bs_angle_table_col. A new family therefore needs classes and
// nodes that follow this naming.
#define D23BS_TABLE_PAR_HOOKS(Family)                                                                        \
    void D23bs_##Family##_table_tab::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)                \
    {                                                                                                        \
        tab_pre_action(action, &n_d23bs_##Family##_table_tab, &n_d23bs_##Family##_table_col, reason);        \
    }                                                                                                        \
    void D23bs_##Family##_table_tab::POST_ACTION(Zor_action* action, const Dbm_reason* reason)               \
    {                                                                                                        \
        tab_post_action(action, &n_d23bs_##Family##_table_tab, &n_d23bs_##Family##_table_col, reason);       \
    }                                                                                                        \
    void D23bs_##Family##_table_col::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)                \
    {                                                                                                        \
        col_pre_action(action, &n_d23bs_##Family##_table_tab, &n_d23bs_##Family##_table_col, reason);        \
    }                                                                                                        \
    void D23bs_##Family##_table_col::POST_ACTION(Zor_action* action, const Dbm_reason* reason)               \
    {                                                                                                        \
        col_post_action(action, &n_d23bs_##Family##_table_col, reason);                                      \
    }

D23BS_TABLE_PAR_HOOKS(angle)
D23BS_TABLE_PAR_HOOKS(length)
D23BS_TABLE_PAR_HOOKS(number)
D23BS_TABLE_PAR_HOOKS(prop)
D23BS_TABLE_PAR_HOOKS(string)
