// "tab_instancejoin": one row selection ("tiv") selects its row by the
// value that another ("tim") has in a column of the row it selects. The
// action manipulates "tiv" and runs again whenever "tim" changes, so the
// two selections stay joined.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/v_column_index.h"
#include "d23bs_values/v_tab_instance_rec.h"

#include "dbm/dbm_modes.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cstring>

namespace {

// Copies the value of one cell in the master's selected row into the other selection as its search
// key. EXECUTE binds and checks the master column, finds and reads the cell, checks the joined
// column, rewrites the joined record between access_val and update_val, and finally compares the
// column types. The parameter routines prepare its input: they pair each selection with its column
// and, in the dialog, propose column names taken from the selections' own records. A column index
// can be checked only once it is bound to its selection, so the check does both.
D23bs_column_index* column_par(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<D23bs_column_index*>(action->select_value_par(node, found));
}

// The column index, bound to the selection, names a column of a table
// that is no database table.
bool fits(D23bs_column_index* path, Zor_object* selection)
{
    auto* object = dynamic_cast<D23bs_tab_instance*>(selection);
    // Exactly one name is accepted; an empty index or one with two names is refused before
    // anything is bound.
    if (path == nullptr || object == nullptr || path->get_count() != 1)
        return false;
    // Must precede check(), which is asked about the index in its bound state. The binding stays
    // in the parameter's value afterwards, even when the answer is false.
    path->set_table_instance(selection);
    const D23bs_table_rec* table = object->record()->table();
    return table != nullptr && !D23bs_table_rec::is_database(table->get_storage_type()) && path->check() == 0;
}

// One cell's value on its way from master to joined selection. The type tells which of the three
// value members was filled: integer for tint, real for tflt, and text for whatever else gets past
// the subtable test.
struct Cell {
    coltyp type = tint;
    int32_t integer = 0;
    double real = 0.0;
    std::string text;
};

}  // namespace

void D23bs_tab_instancejoin::EXECUTE(zor_boolean& ok)
{
    Zor_object* master = select_obj_par(&n_d23bs_tab_instancejoin_tim);
    Zor_object* joined = select_obj_par(&n_d23bs_tab_instancejoin_tiv);
    D23bs_column_index* master_column = column_par(this, &n_d23bs_tab_instancejoin_rcm);
    D23bs_column_index* joined_column = column_par(this, &n_d23bs_tab_instancejoin_rcv);
    if (!ok)
        return;
    auto* from = dynamic_cast<D23bs_tab_instance*>(master);
    auto* to = dynamic_cast<D23bs_tab_instance*>(joined);
    if (from == nullptr || to == nullptr || !fits(master_column, master)) {
        ok = false;
        return;
    }
    D23bs_table_rec* table = nullptr;
    int32_t line = -1, column = -1;
    Cell cell;
    // The answer 0 alone is not enough: the cell is read through the table pointer and the line,
    // so both are tested too.
    ok = d23bs_find_cell(*from->record(), *master_column, 1, &table, &line, &cell.type, &column) == 0 &&
         table != nullptr && line >= 0;
    if (ok && cell.type == ttab) {
        mes_report_error(d23bs_application(), 13, MES_WARNING, "'index' is not allowed on column type 'subtable'");
        ok = false;
        return;
    }
    // The number getters report success themselves. The text getter's result is only stored, so
    // the comma expression supplies true for it.
    if (ok)
        ok = cell.type == tint   ? table->get_int_cell(line, column, &cell.integer)
             : cell.type == tflt ? table->get_flt_cell(line, column, &cell.real)
                                 : (cell.text = table->get_str_cell(line, column), true);
    // Checked before the joined record is opened, so a column that does not fit leaves that
    // selection as it was.
    if (!ok || !fits(joined_column, joined)) {
        ok = false;
        return;
    }
    {
        // The record pointer is meant for use between access_val and update_val with this key; the
        // braces end the key's life before the record is read again below.
        Zor_key key;
        D23bs_tab_instance_rec* record = to->access_val(key);
        record->set_colname(joined_column->get_name(0));
        // The master's comparison is taken over with the value, so both selections compare in the
        // same manner.
        record->comparison = from->record()->comparison;
        // Has to agree with the key setter chosen below, as both follow from the cell's type.
        record->value_type = cell.type;
        // The cell's value is the key: a key object of the other selection
        // would choose by its own value, not by the joined column.
        record->key_from_object = 0;
        record->key_object = nullptr;
        if (cell.type == tint)
            record->set_key_integer(cell.integer);
        else if (cell.type == tflt)
            record->set_key_real(cell.real);
        else
            record->set_key_text(cell.text.c_str());
        to->update_val(key, false);
    }
    // Looked up after the update, so the test uses the table the updated selection refers to. The
    // types must be identical: an integer cell joined to a real column ends with ok false,
    // although both are numbers.
    const D23bs_table_rec* target = to->record()->table();
    const int32_t index = target != nullptr ? target->find_column(joined_column->get_name(0)) : -1;
    ok = index >= 0 && target->get_column_type(index) == cell.type;
}

// ---- the parameters' routines --------------------------------------------------------------

namespace {

// Null when the parameter's object is no row selection or there is none, so callers must test
// before reading the record.
const D23bs_tab_instance_rec* selection_of(const Zor_action* action, zor_node_rec* node)
{
    auto* object = dynamic_cast<D23bs_tab_instance*>(action->select_obj_par(node));
    return object != nullptr ? object->record() : nullptr;
}

void post_column(Zor_action* action, zor_node_rec* node, const Dbm_reason* reason)
{
    // Without an action, or while the column is not set, the shared routine is not called at all.
    Zor_par* par = action != nullptr ? action->find_par(node) : nullptr;
    if (par != nullptr && par->is_set())
        d23bs_column_par_post_action(action, node, reason);
}

}  // namespace

// Selection and column nodes are passed as a pair, tim with rcm and tiv with rcv, the same pairs
// that EXECUTE checks with fits. Crossing them would tie a column to the wrong selection.
void D23bs_tab_instancejoin_tim::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d23bs_selection_par_pre_action(action, &n_d23bs_tab_instancejoin_tim, &n_d23bs_tab_instancejoin_rcm, reason);
}

void D23bs_tab_instancejoin_tim::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d23bs_selection_par_post_action(action, &n_d23bs_tab_instancejoin_tim, &n_d23bs_tab_instancejoin_rcm, reason);
}

void D23bs_tab_instancejoin_tiv::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d23bs_selection_par_pre_action(action, &n_d23bs_tab_instancejoin_tiv, &n_d23bs_tab_instancejoin_rcv, reason);
}

void D23bs_tab_instancejoin_tiv::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    d23bs_selection_par_post_action(action, &n_d23bs_tab_instancejoin_tiv, &n_d23bs_tab_instancejoin_rcv, reason);
}

// In the dialog the column proposed is the one that selects the row.
void D23bs_tab_instancejoin_rcm::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr)
        return;
    auto* path = dynamic_cast<D23bs_column_index*>(get_value());
    const D23bs_tab_instance_rec* master = selection_of(action, &n_d23bs_tab_instancejoin_tim);
    // An index that already holds a name, or a parameter already set, is never overwritten by the
    // proposal.
    if (reason == &dbm_pre_or_post_for_dialog && !is_set() && path != nullptr && master != nullptr &&
        path->get_count() == 0)
        path->append_name(master->colname);
    // Comes after the proposal, so the shared routine already meets the proposed name in the
    // index.
    d23bs_column_par_pre_action(action, &n_d23bs_tab_instancejoin_tim, &n_d23bs_tab_instancejoin_rcm, reason);
}

// The joined selection's own column is proposed when the master's column
// is the one that selects the master's row.
void D23bs_tab_instancejoin_rcv::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action == nullptr)
        return;
    // Here the shared routine runs first, so the count tested below includes whatever it did to
    // the index.
    d23bs_column_par_pre_action(action, &n_d23bs_tab_instancejoin_tiv, &n_d23bs_tab_instancejoin_rcv, reason);
    auto* path = dynamic_cast<D23bs_column_index*>(get_value());
    const D23bs_column_index* master_column = column_par(action, &n_d23bs_tab_instancejoin_rcm);
    const D23bs_tab_instance_rec* master = selection_of(action, &n_d23bs_tab_instancejoin_tim);
    const D23bs_tab_instance_rec* joined = selection_of(action, &n_d23bs_tab_instancejoin_tiv);
    if (reason != &dbm_pre_or_post_for_dialog || is_set() || path == nullptr || path->get_count() != 0 ||
        master_column == nullptr || master == nullptr || joined == nullptr)
        return;
    const char* first = master_column->get_name(0);
    // With a master that selects its row by "NR", reading column "NR" proposes the joined
    // selection's own column; reading "LEN" proposes nothing. The null test must stand before
    // strcmp.
    if (first != nullptr && std::strcmp(first, master->colname) == 0)
        path->append_name(joined->colname);
}

void D23bs_tab_instancejoin_rcm::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    post_column(action, &n_d23bs_tab_instancejoin_rcm, reason);
}

void D23bs_tab_instancejoin_rcv::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    post_column(action, &n_d23bs_tab_instancejoin_rcv, reason);
}
