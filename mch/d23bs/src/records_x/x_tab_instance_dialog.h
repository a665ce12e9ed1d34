#pragma once

// The row selection's dialog: every column of the table as a list of its
// cell texts, side by side and scrolled together, narrowed by a lower and
// an upper bound per column; a click on a row makes its column the index
// and its cell the key, or the key comes from another object with one of
// five comparisons.
//
// Invariants: the dialog works on a working copy (the part's copy) whose
// dialog state is the State below; `visible` has one flag per table line
// and the widget arrays one entry per table column, both fixed when the
// dialog opens. A list shows exactly the visible lines, in line order.

#include "s_part.h"

#include "d23bs_values/v_tab_instance_rec.h"

#include <X11/Intrinsic.h>

#include <vector>

class Zor_action;

struct D23bs_tab_instance_dialog : d23bs_tab_instance_dialog_state {
    ~D23bs_tab_instance_dialog() override;

    D23bs_form_part* part = nullptr;
    Widget form = nullptr, table = nullptr, rc = nullptr;
    Widget pv_table = nullptr, pv_prim = nullptr;
    Widget eq = nullptr, nn = nullptr, le = nullptr, lt = nullptr, ge = nullptr, gt = nullptr;
    struct Column {
        Widget head = nullptr, data = nullptr, lb_op = nullptr, lb_data = nullptr, ub_op = nullptr, ub_data = nullptr;
        Widget scroll_bar = nullptr;
    };
    std::vector<Column> columns;
    std::vector<uint8_t> visible;
    bool click_guard = true;
    bool nested_wait = false;
    bool scrolling = false;
    bool resizing = false;
    Zor_action* pick_action = nullptr;

    D23bs_tab_instance_rec* record() const { return static_cast<D23bs_tab_instance_rec*>(part->copy.get()); }
};

// Stores the widget in its slot by its name.
void d23bs_tab_instan_store_widget(D23bs_tab_instance_dialog* d, Widget w);

// The three lines of a column's header.
std::string d23bs_table_column_header(const D23bs_table_rec* table, int column);

// The rows: filters, lists, the selection shown, clicks and scrolling.
void d23bs_tab_instan_apply_filters(D23bs_tab_instance_dialog* d);
void d23bs_tab_instan_fill_lists(D23bs_tab_instance_dialog* d);
// Marks the index column and highlights the key's row, scrolled into
// view; a hidden row is reported when asked.
void d23bs_tab_instan_show_selection(D23bs_tab_instance_dialog* d, bool report = true);
// The table line shown as the n-th visible line; -1 when there is none.
int d23bs_tab_instan_row_of_visible_line(const D23bs_tab_instance_dialog* d, int n);
Pixel d23bs_tab_instan_mark_colour(const D23bs_tab_instance_dialog* d);
void d23bs_tab_instan_mark_column(D23bs_tab_instance_dialog* d, int column, Pixel colour);
void d23bs_tab_instan_post_continue(D23bs_tab_instance_dialog* d);

void d23bs_tab_instan_filter_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_tab_instan_list_focus_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_tab_instan_list_unfocus_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_tab_instan_scroll_cb(Widget w, XtPointer client, XtPointer call);
void d23bs_tab_instan_resize_cb(Widget w, XtPointer client, XEvent* event, Boolean* go_on);
