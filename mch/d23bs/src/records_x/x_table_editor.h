#pragma once

// The table editor: a window of 5 columns by 10 lines onto a working copy
// of a table record, with the column headers (name, type, length and, for a
// ttab column, the nested table and nested column) above the cells, two
// scroll bars that move the window, and an "Edit" menu whose commands work
// on the line or column of the field that last had the focus.
//
// Invariants: the 50 cell fields and 5 headers are built once; scrolling
// and editing only refill texts, labels, colours and visibility. Every
// change goes to the working copy (to the shared contents when the copy
// shares them); the line and column clipboards are the working copy's
// editor state. While the editor fills its fields it ignores their change
// callbacks, so that showing a cell never rewrites it.

#include "s_part.h"

#include "d23bs_values/v_table_rec.h"

#include <X11/Intrinsic.h>

constexpr int d23bs_editor_columns = 5;
constexpr int d23bs_editor_lines = 10;

struct D23bs_table_editor {
    D23bs_form_part* part = nullptr;
    int first_column = 0;
    int first_line = 0;
    int shown_columns = 0;
    int shown_lines = 0;
    Widget focused = nullptr;
    bool filling = false;

    Widget whole = nullptr;
    Widget fields[d23bs_editor_columns][d23bs_editor_lines] = {};
    Widget vscroll = nullptr, hscroll = nullptr;
    Widget edit_cascade = nullptr;
    Widget insert_before = nullptr, insert_after = nullptr, copy = nullptr, cut = nullptr, paste = nullptr;
    struct Header {
        Widget name = nullptr, menu = nullptr, type = nullptr, length = nullptr;
        Widget submenu = nullptr, subbut = nullptr, subtable = nullptr, subcolname = nullptr;
    } heads[d23bs_editor_columns];

    D23bs_table_rec* table() const { return static_cast<D23bs_table_rec*>(part->copy.get()); }
};

// The part of a table record under the parent, confirmed by the button.
Widget d23bs_table_editor_open(D23bs_table_rec* value, Widget parent, Widget confirm);

// Stores the widget in its slot by its name (other names are ignored).
void d23bs_table_editor_register_widget(D23bs_table_editor* editor, Widget w);

// Shows the table from column a and line b (b moved up so that the window
// stays filled), with the headers or without.
void d23bs_table_editor_show(D23bs_table_editor* editor, int a, int b, bool with_headers);
void d23bs_table_editor_show_headers(D23bs_table_editor* editor, int a);

// The window column of a header widget or the cell of the focused field;
// false when the focused field is neither (or there is none).
struct D23bs_editor_focus {
    enum Kind { none, header, cell } kind = none;
    int column = 0;
    int line = 0;
};
D23bs_editor_focus d23bs_table_editor_locate_focus(const D23bs_table_editor* editor);

// The number formed by the decimal digits that end the widget's name.
int d23bs_widget_number(Widget w);
int d23bs_scroll_value(Widget scroll_bar);
void d23bs_set_visible(Widget w, bool visible);
void d23bs_set_label(Widget w, const char* text);
void d23bs_table_editor_bell(Widget w);
// Reports a message of the module as a warning.
void d23bs_table_editor_report(int number, const char* text);

// The callbacks of the Edit menu, the fields and the scroll bars.
void d23bs_table_editor_cell_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_focus_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_column_name_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_column_length_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_column_type_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_copy_cut_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_insert_paste_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_hscroll_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_vscroll_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_choose_nested_table_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_table_editor_choose_nested_column_cb(Widget w, XtPointer client, XtPointer call);
// The labels of a ttab column's nested-table parts in window column c.
void d23bs_table_editor_show_nested(D23bs_table_editor* editor, int c, int k);
