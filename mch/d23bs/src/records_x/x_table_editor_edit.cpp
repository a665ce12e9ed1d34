// What the table editor's fields and its Edit menu change: cells, column
// names, lengths and types, and lines and columns inserted, copied, cut
// and pasted.

#include "x_table_editor.h"

#include "d23bs_core/s_text_utils.h"

#include <Xm/ScrollBar.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Turns what the user types or picks in the editor's widgets into calls on the working copy, then
// brings the window back in step with the table's answer. The callbacks get the editor as client
// data and form a table index by adding the window's offset to a number taken from the widget's
// name or from the focus lookup. A 0 or false from the table means the change was refused, and is
// signalled by a bell, a message or both. Copy and cut fill the clipboards that a later paste
// reads through the table's editor state.
D23bs_table_editor* editor_of(XtPointer client)
{
    return static_cast<D23bs_table_editor*>(client);
}


// Moving the view to position 0 makes the start of a text longer than the field visible.
void show_text(Widget w, const char* text)
{
    XmTextFieldSetString(w, const_cast<char*>(text));
    XmTextFieldShowPosition(w, 0);
}

void show_length(Widget w, int length)
{
    // The longest 32-bit value, -2147483648, takes 11 characters and the terminator, so 16 bytes
    // hold any length.
    char text[16];
    std::snprintf(text, sizeof text, "%d", length);
    show_text(w, text);
}

// Reads the bar's slider size and increments first because XmScrollBarSetValues sets them together
// with the value. The final True asks for notification, so the bar's value-changed callbacks run
// before this returns.
void scroll_to(Widget scroll_bar, int value)
{
    int slider = 0, increment = 0, page = 0, current = 0;
    XmScrollBarGetValues(scroll_bar, &current, &slider, &increment, &page);
    XmScrollBarSetValues(scroll_bar, value, slider, increment, page, True);
}
}  // namespace

void d23bs_table_editor_cell_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_table_editor* e = editor_of(client);
    if (e->filling)
        return;
    const int number = d23bs_widget_number(w);
    const int column = number / 100 + d23bs_scroll_value(e->hscroll);
    const int line = number % 100 + d23bs_scroll_value(e->vscroll);
    const std::string text = d23bs_field_text(w);
    if (e->table()->set_cell_from_text(line, column, text.c_str()) == 0) {
        d23bs_table_editor_bell(w);
        d23bs_table_editor_report(77, "Data inserted is not of the requested type");
    }
}

void d23bs_table_editor_column_name_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_table_editor* e = editor_of(client);
    if (e->filling)
        return;
    D23bs_table_rec* t = e->table();
    const int k = e->first_column + d23bs_widget_number(w);
    if (k < 0 || k >= t->get_colnum())
        return;
    const std::string text = d23bs_field_text(w);
    // An unchanged name ends here, so merely leaving the field neither renames the column nor
    // rings the bell.
    if (text == t->get_column(k)->name)
        return;
    // A name has 1 to 31 characters. The size is tested before rename_column is called, and a
    // refusal of either kind puts the stored name back into the field.
    if (text.empty() || text.size() >= 32 || t->rename_column(k, text.c_str()) == 0) {
        d23bs_table_editor_bell(w);
        show_text(w, t->get_column(k)->name);
        return;
    }
    // A longer name may have lengthened the column.
    show_length(e->heads[d23bs_widget_number(w)].length, t->get_column_length(k));
}

void d23bs_table_editor_column_length_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_table_editor* e = editor_of(client);
    if (e->filling)
        return;
    // The data-loss question takes the focus away from the field: the
    // callback must not start again meanwhile.
    XtRemoveCallback(w, XmNlosingFocusCallback, d23bs_table_editor_column_length_cb, client);
    // The same function serves both lists, so it must leave both. XtRemoveCallback matches the
    // procedure and the client data, hence the same client pointer here and in the two
    // XtAddCallback calls at the end. A return between removal and re-adding would leave the field
    // without its callbacks.
    XtRemoveCallback(w, XmNactivateCallback, d23bs_table_editor_column_length_cb, client);
    D23bs_table_rec* t = e->table();
    const int k = e->first_column + d23bs_widget_number(w);
    if (k >= 0 && k < t->get_colnum()) {
        const std::string text = d23bs_field_text(w);
        int32_t length = 0;
        // The whole text must be a number; trailing characters make it invalid, and an empty text
        // is ruled out before parsing.
        const bool number = !text.empty() && d23bs_parse_int(text.c_str(), length) == d23bs_parse_whole;
        if (!number) {
            d23bs_table_editor_bell(w);
            show_length(w, t->get_column_length(k));
        } else if (length != t->get_column_length(k) && t->change_column_length(k, length) == 0) {
            d23bs_table_editor_bell(w);
            show_length(w, t->get_column_length(k));
        }
    }
    XtAddCallback(w, XmNlosingFocusCallback, d23bs_table_editor_column_length_cb, client);
    XtAddCallback(w, XmNactivateCallback, d23bs_table_editor_column_length_cb, client);
}

void d23bs_table_editor_column_type_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_table_editor* e = editor_of(client);
    const char* name = XtName(w);
    const int c = d23bs_widget_number(w);
    // Index at which the number in the name begins. For a name such as "tabint2", 7 characters
    // less 1 digit give 6, and the three characters before it are "int". The test for at least 3
    // keeps the pointer below from moving in front of the name.
    const std::size_t digits = std::strlen(name) - std::to_string(c).size();
    if (c < 0 || c >= d23bs_editor_columns || digits < 3)
        return;
    const std::string word(name + digits - 3, 3);
    coltyp type;
    if (word == "int")
        type = tint;
    else if (word == "flt")
        type = tflt;
    else if (word == "str")
        type = tstr;
    else if (word == "tab")
        type = ttab;
    else
        return;
    const int k = c + d23bs_scroll_value(e->hscroll);
    // The table is asked first; after a refusal the header still shows the old type.
    if (e->table()->change_column_type(k, type) == 0) {
        d23bs_table_editor_report(43, "Type of column can't be changed here");
        return;
    }
    D23bs_table_editor::Header& h = e->heads[c];
    d23bs_set_label(h.type, word.c_str());
    if (type != ttab) {
        d23bs_set_visible(h.submenu, false);
        d23bs_set_visible(h.subcolname, false);
        return;
    }
    d23bs_set_visible(h.submenu, true);
    // The column has just become a ttab column, so its nested parts get placeholder labels until a
    // nested table and column are chosen.
    d23bs_set_label(h.subbut, "> ");
    d23bs_set_label(h.subtable, "> ");
    d23bs_set_label(h.subcolname, "> ");
    d23bs_set_visible(h.subcolname, true);
}

void d23bs_table_editor_copy_cut_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_table_editor* e = editor_of(client);
    D23bs_table_rec* t = e->table();
    const bool cut = std::strcmp(XtName(w), "tabpullcut") == 0;
    int h = d23bs_scroll_value(e->hscroll);
    const int v = d23bs_scroll_value(e->vscroll);
    const int lines = t->get_lines();
    // The focus and both scroll positions are read before anything scrolls, so the indexes below
    // still mean what the user had selected. With the bar at 2 and window column 1, k is 3 even
    // though the bar then moves to 1.
    const D23bs_editor_focus at = d23bs_table_editor_locate_focus(e);
    if (at.kind == D23bs_editor_focus::header) {
        if (h > 0)
            scroll_to(e->hscroll, h - 1);
        const int k = h + at.column;
        // A cut copies first: when the copy fails nothing is deleted.
        if (!t->copy_column(k)) {
            d23bs_table_editor_report(39, "Can't copy column. Column number is invalid");
            return;
        }
        if (!cut)
            return;
        if (!t->delete_column(k)) {
            d23bs_table_editor_report(40, "Can't delete column. Column number is invalid");
        } else if (h > 0) {
            --h;
        }
        d23bs_table_editor_show(e, h, v, true);
        return;
    }
    // The window stands on the last page, so one line fewer would leave its bottom row without a
    // line. With 25 lines and v = 15 the bar goes to 14, and 14 + 10 matches the 24 lines left
    // after a cut.
    if (lines > d23bs_editor_lines && v + d23bs_editor_lines == lines)
        scroll_to(e->vscroll, v - 1);
    // Without a focused cell the last line is taken. A table with no lines gives -1, a number that
    // message 33 names as invalid.
    const int line = at.kind == D23bs_editor_focus::cell ? v + at.line : lines - 1;
    if (!t->copy_line(line)) {
        d23bs_table_editor_report(33, "Can't copy a line of a table. Line number is < 0 or > greatest line");
        return;
    }
    if (!cut)
        return;
    if (!t->delete_lines(line, 1))
        d23bs_table_editor_report(35, "Can't delete line of table. Line number is invalid");
    // Removing a line leaves the columns as they were, so the headers need no refill.
    d23bs_table_editor_show(e, h, v, false);
}

void d23bs_table_editor_insert_paste_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_table_editor* e = editor_of(client);
    D23bs_table_rec* t = e->table();
    const char* name = XtName(w);
    const bool paste = std::strcmp(name, "tabpullpaste") == 0;
    const bool after = std::strcmp(name, "tabpullinsertafter") == 0;
    const int h = d23bs_scroll_value(e->hscroll);
    const int v = d23bs_scroll_value(e->vscroll);
    // An empty table has no header or cell to insert beside, so the first column is made without
    // looking at the focus: an integer column of length 10. The first line below is handled
    // likewise. Paste skips both cases and reports message 26 further down.
    if (!paste && t->get_colnum() == 0) {
        if (!t->insert_column(0, tint, 10))
            d23bs_table_editor_report(37, "Can't create first column. Columns already exist");
        d23bs_table_editor_show(e, h, v, true);
        return;
    }
    if (!paste && t->get_lines() == 0) {
        if (!t->insert_lines(0, 1))
            d23bs_table_editor_report(32, "Can't create any line of a table. Please create at least one column");
        d23bs_table_editor_show(e, h, v, false);
        return;
    }
    const table_editor_state* clipboards = t->editor_state();
    const bool empty_table = t->get_colnum() == 0 || t->get_lines() == 0;
    const D23bs_editor_focus at = d23bs_table_editor_locate_focus(e);
    if (at.kind == D23bs_editor_focus::header) {
        const int k = h + at.column;
        // A new column takes the type and length of the focused one, whether it is inserted or
        // pasted.
        const coltyp type = t->get_column_type(k);
        const int length = t->get_column_length(k);
        if (paste) {
            if (empty_table || clipboards == nullptr || !clipboards->column_clipboard.filled) {
                d23bs_table_editor_report(26, "There is nothing to paste. No column or line exists");
                return;
            }
            // Paste first makes room at k, pushing the focused column to the right, and then
            // writes the clipboard over the new column. The else-if keeps paste_column from
            // overwriting the focused column when the insertion failed.
            if (!t->insert_column(k, type, length))
                d23bs_table_editor_report(41, "Can't insert column. Column number is invalid");
            else if (!t->paste_column(k))
                d23bs_table_editor_report(38, "Can't overwrite column. Different column type");
        } else if (!t->insert_column(after ? k + 1 : k, type, length)) {
            d23bs_table_editor_report(41, "Can't insert column. Column number is invalid");
        }
        d23bs_table_editor_show(e, h, v, true);
        return;
    }
    // Unlike copy and cut, insert and paste have no fallback line: without a focused header or
    // cell nothing happens.
    if (at.kind != D23bs_editor_focus::cell)
        return;
    const int n = v + at.line;
    if (paste) {
        if (empty_table || clipboards == nullptr || clipboards->line_clipboard.empty()) {
            d23bs_table_editor_report(26, "There is nothing to paste. No column or line exists");
            return;
        }
        if (!t->insert_lines(n, 1))
            d23bs_table_editor_report(36, "Can't insert line of table. Line number is invalid or no more memory");
        else if (!t->paste_line(n))
            d23bs_table_editor_report(
                34, "Can't paste a line of a table. Line number is invalid or nothing in paste buffer");
    } else if (!t->insert_lines(after ? n + 1 : n, 1)) {
        d23bs_table_editor_report(36, "Can't insert line of table. Line number is invalid or no more memory");
    }
    d23bs_table_editor_show(e, h, v, false);
}
