// The nested-table parts of the table editor's headers: what a ttab column
// shows, and the choice of its nested table and nested column.

#include "x_table_editor.h"

#include "d23bs_records_x/x_table_choices.h"

#include "d23bs_core/s_tables.h"
#include "d23bs_core/d23bs_classes_base.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_table_nested.h"

#include "dbm/zor_object.h"
#include "dialog/dia_state.h"
#include "runtime/mes.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include <Xm/Xm.h>

#include <cstring>
#include <string>

namespace {
// Shows and changes the link from a ttab column to another table object and to one of that table's
// columns. Both choice callbacks turn the widget's number into a table column, let the user pick,
// and check the pick before storing it in the working copy and relabelling the header. The nested
// table comes first, since the column choice needs one to pick from. The checks on a chosen table
// compare it with the dialog's current table object, so that nesting cannot form a loop.
D23bs_table_editor* editor_of(XtPointer client)
{
    return static_cast<D23bs_table_editor*>(client);
}

// The current table object of the dialog, when it is a table object.
Zor_object* current_table_object()
{
    // Null when the dialog has no object or one of another type; the callers pass that null on as
    // the current table.
    Zor_object* object = dia_get_zor_object();
    return object != nullptr && object->is_of_type(&n_d23bs_tab) ? object : nullptr;
}

// The shell of the dialog that holds the editor.
Widget dialog_shell(Widget w)
{
    // The widget itself counts, so a shell is returned unchanged; a chain without a shell ends in
    // null.
    while (w != nullptr && !XtIsShell(w))
        w = XtParent(w);
    return w;
}

// The table column of the window column whose nested parts may be
// chosen; -1 below the edit level that allows it.
int nested_choice_column(const D23bs_table_editor* e, int c)
{
    const int k = e->first_column + c;
    // Also -1 for a number outside the window or a window column with no table column behind it.
    // With first_column 3, window column 1 is table column 4.
    if (e->table()->edit_level < 4 || c < 0 || c >= d23bs_editor_columns || e->table()->get_column(k) == nullptr)
        return -1;
    return k;
}

std::string table_name_of(Zor_object* object)
{
    // The refresh comes before the record is fetched, so the name is read from the refreshed
    // table. A missing record or name gives an empty text.
    d23bs_refresh_table_object(object, true);
    const D23bs_table_rec* t = d23bs_table_of_object(object);
    return t != nullptr && t->get_tabname() != nullptr ? t->get_tabname() : "";
}
}  // namespace

void d23bs_table_editor_show_nested(D23bs_table_editor* e, int c, int k)
{
    D23bs_table_rec* t = e->table();
    D23bs_table_editor::Header& h = e->heads[c];
    Zor_object* nested = t->get_subtab(k);
    // c is the window column that owns the widgets and k the table column that supplies the data.
    // The question marks stand for a column with no nested table, and the button label below is
    // chosen by comparing with them.
    const std::string label = nested != nullptr ? table_name_of(nested) : "?????";
    d23bs_set_label(h.subtable, label.c_str());
    d23bs_set_label(h.subbut, label == "?????" ? "?????" : "TAB: -->");
    d23bs_set_visible(h.submenu, true);
    const char* uname = t->get_uname(k);
    d23bs_set_label(h.subcolname, uname != nullptr && *uname != 0 ? uname : " ");
    d23bs_set_visible(h.subcolname, true);
}

void d23bs_table_editor_choose_nested_table_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_table_editor* e = editor_of(client);
    D23bs_table_rec* t = e->table();
    const int c = d23bs_widget_number(w);
    const int k = nested_choice_column(e, c);
    if (k < 0)
        return;
    // The selection box must not lie below the dialog.
    Widget shell = dialog_shell(e->whole);
    // XtWindow gives a usable window only for a realized shell, hence the test here and at the
    // mapping below.
    if (shell != nullptr && XtIsRealized(shell))
        XUnmapWindow(XtDisplay(shell), XtWindow(shell));
    Zor_object* current = current_table_object();
    Zor_object* present = t->get_subtab(k);
    Zor_object* chosen = nullptr;
    std::string name;
    bool changed = true;
    d23bs_display_tables(&chosen, &name, 0, current, present, &changed);
    // When the box reports no change, the present nested table is kept and goes through the same
    // checks as a new one.
    if (!changed)
        chosen = present;
    // The dialog is mapped again before any of the checks, because each of them may return early.
    if (shell != nullptr && XtIsRealized(shell))
        XMapWindow(XtDisplay(shell), XtWindow(shell));
    if (chosen == nullptr) {
        d23bs_table_editor_report(44, "A table must exist and already be referenced in this model");
        return;
    }
    if (!t->is_nestable_object(chosen)) {
        d23bs_table_editor_report(71, "Table type does not allow nesting a table of this type");
        return;
    }
    if (!d23bs_may_nest_under(d23bs_table_of_object(chosen), current)) {
        mes_report_error(nullptr, 12, MES_WARNING, "The selected object would make a loop");
        return;
    }
    // Reached only after the refusals above, which leave the old nested table in place. The
    // messages from here on undo nothing: the new table stays set even if the nested column name
    // is missing or does not fit.
    t->set_subtab(k, chosen);
    d23bs_set_label(e->heads[c].subtable, table_name_of(chosen).c_str());
    d23bs_set_label(e->heads[c].subbut, "TAB: -->");
    const char* uname = t->get_uname(k);
    const D23bs_table_rec* nested = d23bs_table_of_object(chosen);
    if (uname == nullptr || *uname == 0) {
        d23bs_table_editor_report(75, "Please set the column name of the nested table");
        return;
    }
    const int32_t j = nested->find_column(uname);
    if (j < 0) {
        d23bs_table_editor_report(45, "Column does not exist in current table");
        return;
    }
    const coltyp typ = nested->get_column_type(j);
    // A nested column that is itself of type ttab is accepted whatever value type this column
    // expects.
    if (typ != t->get_utyp(k) && typ != ttab)
        d23bs_table_editor_report(48, "Column type here and in nested table must be the same");
}

void d23bs_table_editor_choose_nested_column_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_table_editor* e = editor_of(client);
    D23bs_table_rec* t = e->table();
    const int c = d23bs_widget_number(w);
    const int k = nested_choice_column(e, c);
    if (k < 0)
        return;
    Zor_object* nested = t->get_subtab(k);
    if (nested == nullptr) {
        d23bs_table_editor_report(46, "Nested table is not set. Please enter a valid name first");
        return;
    }
    // The object is evaluated before its main type is asked, as the type tested is that of the
    // result.
    nested->eval();
    if (nested->get_main_type() != &n_d23bs_tab) {
        d23bs_table_editor_report(46, "Nested table is not set. Please enter a valid name first");
        return;
    }
    D23bs_table_rec* table = d23bs_table_of_object(nested);
    if (table == nullptr)
        return;
    d23bs_refresh_nested_tables(table);
    const bool database = D23bs_table_rec::is_database(table->get_storage_type());
    // A database table is filled only for the time of the choice and cleared at the end. The
    // branches after the loading therefore run on to the end instead of returning.
    if (database)
        d23bs_load_database_table(nested, true);
    const int j = d23bs_choose_nested_column(nested, 0);
    if (j < 0 || j >= table->get_colnum()) {
        d23bs_table_editor_report(47, "Specified name is not a column name in the nested table");
    } else if (table->get_column_type(j) != t->get_utyp(k)) {
        // Here the types must be equal; a ttab column gets no exception as it does when the table
        // is chosen.
        d23bs_table_editor_report(48, "Column type here and in nested table must be the same");
    } else {
        const char* chosen = table->get_column(j)->name;
        const int needed = static_cast<int>(std::strlen(chosen)) + 6;
        const char* uname = t->get_uname(k);
        const bool longer = std::strlen(chosen) > std::strlen(uname != nullptr ? uname : "");
        // The name is stored at once if it is no longer than the old one or the column already has
        // room for it plus 6. Otherwise the column must grow first: going from "bore" to
        // "diameter" needs 8 + 6 = 14, so a column of length 10 is changed to 14. If that is
        // refused, the old name and label stay.
        if (!longer || t->get_column_length(k) >= needed || t->change_column_length(k, needed) != 0) {
            // chosen points into the nested table's column, so a copy of its own carries the name
            // through set_uname to the label.
            const std::string kept = chosen;
            t->set_uname(k, kept.c_str());
            d23bs_set_label(e->heads[c].subcolname, kept.c_str());
        }
    }
    if (database)
        table->clear_contents();
}
