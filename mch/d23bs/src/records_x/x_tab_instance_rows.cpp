// The rows of the row selection's dialog: the bound filters, the lists of
// the visible lines, the selection shown in them, a click on a row, and
// the lists scrolled and resized together.

#include "x_tab_instance_dialog.h"

#include "d23bs_core/s_application.h"
#include "d23bs_core/s_text_utils.h"
#include "d23bs_values/s_table_file.h"
#include "d23bs_values/s_table_nested.h"

#include "dbm/dbm_defs.h"
#include "dialog/dia_support.h"
#include "runtime/mes.h"

#include <Xm/ScrollBar.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {
// Keeps the column lists in step with the bounds, the chosen key and each other. Bounds become one
// visible flag per table line, the flags decide which cells are written into the lists, and the
// key's row is then highlighted, so a new filter has to run these steps in that order. A list is
// plain text: a position in it becomes a table line by counting line breaks and then visible
// flags, and the way back runs in reverse. Changes made by the code itself can call the same
// callbacks as the user's, so guard flags in the dialog state hold those back.
D23bs_tab_instance_dialog* dialog_of(XtPointer client)
{
    return static_cast<D23bs_tab_instance_dialog*>(client);
}


// An empty text and a lone "*" both mean that this side is open.
bool no_bound(const char* text)
{
    return *text == 0 || std::strcmp(text, "*") == 0;
}

// Counts the line breaks before the first character shown. With the text "10\n20\n30" and top
// position 6 it passes two of them and returns 2. The string is a copy that has to be freed with
// XtFree.
int top_line(Widget list)
{
    XmTextPosition top = XmTextGetTopCharacter(list);
    char* text = XmTextGetString(list);
    int line = 0;
    for (XmTextPosition i = 0; text != nullptr && i < top && text[i] != 0; ++i)
        line += text[i] == '\n' ? 1 : 0;
    XtFree(text);
    return line;
}

// The variable must be a short: XtVaGetValues writes the value in the resource's own size.
short rows_of(Widget list)
{
    short rows = 0;
    XtVaGetValues(list, XmNrows, &rows, nullptr);
    return rows;
}

void click_cb(Widget w, XtPointer client, XtPointer call);
}  // namespace

// Every way out returns exactly two line breaks, hence three lines, so that all headers are
// equally high and the lists below them line up. A missing column gives three empty lines.
std::string d23bs_table_column_header(const D23bs_table_rec* table, int column)
{
    const table_column* c = table != nullptr ? table->get_column(column) : nullptr;
    if (c == nullptr)
        return "\n\n";
    const char* word = d23bs_coltyp_word(c->typ);
    std::string text = std::string(word != nullptr ? word : "") + " " + c->name + "\n";
    // A column that is not a subtable fills only the first line, with its type word and name; the
    // other two stay empty.
    if (c->typ != ttab)
        return text + "\n";
    const D23bs_table_rec* nested = nullptr;
    if (c->subtab != nullptr) {
        // The nested table is refreshed before it is looked up, as its name is read from the
        // result.
        d23bs_refresh_table_object(c->subtab, true);
        nested = d23bs_table_of_object(c->subtab);
    }
    // Question marks stand for a subtable that is not set; one that is set but yields no table or
    // no name leaves the line empty.
    text += c->subtab == nullptr ? "?????" : nested != nullptr && nested->get_tabname() != nullptr
                                                  ? nested->get_tabname()
                                                  : "";
    const char* uword = d23bs_coltyp_word(c->utyp);
    return text + "\n" + (uword != nullptr ? uword : "") + " " + c->uname;
}

// Starts again from all lines visible and lets each column only take lines away, so a line has to
// pass every column's bounds. Running it again therefore gives the same result.
void d23bs_tab_instan_apply_filters(D23bs_tab_instance_dialog* d)
{
    D23bs_tab_instance_rec* r = d->record();
    const D23bs_table_rec* t = r->table();
    std::fill(d->visible.begin(), d->visible.end(), 1);
    if (t == nullptr)
        return;
    // The flags were sized when the dialog opened and the bounds come from the working copy, so
    // both counts are limited to what those vectors hold.
    const int lines = std::min<int>(t->get_lines(), static_cast<int>(d->visible.size()));
    const int columns = std::min<int>(t->get_colnum(), static_cast<int>(r->lower_bounds.size()));
    for (int k = 0; k < columns; ++k) {
        const char* lower = r->lower_bounds[static_cast<std::size_t>(k)].data();
        const char* upper = r->upper_bounds[static_cast<std::size_t>(k)].data();
        if (*lower == 0 && *upper == 0)
            continue;
        switch (t->get_columns()[static_cast<std::size_t>(k)].effective_type()) {
        case tint: {
            // Open sides start at the type's limits. A bound counts only if its whole text parses
            // as a number; it is read into a spare variable, so a failed parse leaves the limit
            // untouched. A lower "5" with an upper "*" keeps cells from 5 up to INT_MAX.
            int32_t low = INT_MIN, high = INT_MAX, n = 0;
            if (!no_bound(lower) && d23bs_parse_int(lower, n) == d23bs_parse_whole)
                low = n;
            if (!no_bound(upper) && d23bs_parse_int(upper, n) == d23bs_parse_whole)
                high = n;
            for (int l = 0; l < lines; ++l) {
                int32_t cell = 0;
                // Both limits are inclusive, and a line whose cell cannot be read as a number
                // stays visible.
                if (d->visible[l] && t->get_int_cell(l, k, &cell) && (cell < low || cell > high))
                    d->visible[l] = 0;
            }
            break;
        }
        case tflt: {
            // The lowest value is -DBL_MAX, since DBL_MIN is the smallest positive normal number
            // and would hide zero and all negative cells.
            double low = -DBL_MAX, high = DBL_MAX, x = 0.0;
            if (!no_bound(lower) && d23bs_parse_real(lower, x) == d23bs_parse_whole)
                low = x;
            if (!no_bound(upper) && d23bs_parse_real(upper, x) == d23bs_parse_whole)
                high = x;
            for (int l = 0; l < lines; ++l) {
                double cell = 0.0;
                if (d->visible[l] && t->get_flt_cell(l, k, &cell) && (cell < low || cell > high))
                    d->visible[l] = 0;
            }
            break;
        }
        case tstr:
            // For strings the lower field holds a wildcard pattern and the upper one is not looked
            // at.
            if (no_bound(lower))
                break;
            for (int l = 0; l < lines; ++l)
                if (d->visible[l] && !d23bs_wildcard_match(t->get_str_cell(l, k), lower))
                    d->visible[l] = 0;
            break;
        default: break;
        }
    }
}

int d23bs_tab_instan_row_of_visible_line(const D23bs_tab_instance_dialog* d, int n)
{
    for (std::size_t l = 0; l < d->visible.size(); ++l)
        if (d->visible[l] && n-- == 0)
            return static_cast<int>(l);
    return -1;
}

// Rewrites every list from the flags. Setting the text discards the earlier contents, so
// d23bs_tab_instan_show_selection has to follow to highlight the row again.
void d23bs_tab_instan_fill_lists(D23bs_tab_instance_dialog* d)
{
    const D23bs_table_rec* t = d->record()->table();
    for (std::size_t k = 0; k < d->columns.size(); ++k) {
        std::string listing;
        // Starts at 1 because a text widget needs a positive column count, even if no line is
        // visible or all cells are empty.
        std::size_t widest = 1;
        for (std::size_t l = 0; l < d->visible.size(); ++l) {
            if (!d->visible[l])
                continue;
            std::string cell;
            t->get_cell_text(static_cast<int32_t>(l), static_cast<int32_t>(k), &cell);
            if (!listing.empty())
                listing += "\n";
            listing += cell;
            widest = std::max(widest, cell.size());
        }
        Widget list = d->columns[k].data;
        XmTextSetString(list, const_cast<char*>(listing.c_str()));
        XtVaSetValues(list, XmNcolumns, static_cast<short>(widest), nullptr);
    }
}

// Takes the colour from a bound field's shadow rather than a fixed value, so it follows the
// widget's own colours. Without columns the result is 0.
Pixel d23bs_tab_instan_mark_colour(const D23bs_tab_instance_dialog* d)
{
    Pixel mark = 0;
    if (!d->columns.empty())
        XtVaGetValues(d->columns[0].lb_data, XmNtopShadowColor, &mark, nullptr);
    return mark;
}

// The scrolled window and the two bound rows are coloured too, through XtParent, so that no gaps
// in the old colour remain. An index outside the columns is ignored, so a caller may pass the -1
// of a failed search.
void d23bs_tab_instan_mark_column(D23bs_tab_instance_dialog* d, int column, Pixel colour)
{
    if (column < 0 || column >= static_cast<int>(d->columns.size()))
        return;
    const D23bs_tab_instance_dialog::Column& c = d->columns[static_cast<std::size_t>(column)];
    for (Widget w : {c.head, c.data, XtParent(c.data), c.lb_op, c.lb_data, c.ub_op, c.ub_data, XtParent(c.lb_data),
                     XtParent(c.ub_data)})
        XtVaSetValues(w, XmNbackground, colour, nullptr);
    if (c.scroll_bar != nullptr)
        XtVaSetValues(c.scroll_bar, XmNforeground, colour, nullptr);
}

// Can be called at any time after the lists are filled. Without a table or a known index column it
// returns before touching any highlight.
void d23bs_tab_instan_show_selection(D23bs_tab_instance_dialog* d, bool report)
{
    D23bs_tab_instance_rec* r = d->record();
    const D23bs_table_rec* t = r->table();
    if (t == nullptr)
        return;
    const double tolerance = d23bs_table_precision(r->table_object);
    const int32_t k = t->find_column(r->colname);
    if (k < 0 || k >= static_cast<int32_t>(d->columns.size()))
        return;
    d23bs_tab_instan_mark_column(d, k, d23bs_tab_instan_mark_colour(d));
    // Old highlights go first, so that every later return leaves no row marked wrongly.
    for (const D23bs_tab_instance_dialog::Column& c : d->columns)
        XmTextSetHighlight(c.data, 0, XmTextGetLastPosition(c.data), XmHIGHLIGHT_NORMAL);
    // With a key from another object there is no row to show; only the index column stays marked.
    if (r->key_from_object == 1)
        return;
    const coltyp type = t->get_column(k)->typ;
    int found = -1;
    // The first matching line wins, so duplicate values always lead to the topmost one.
    for (int32_t l = 0; l < t->get_lines() && found < 0; ++l) {
        if (type == tint) {
            int32_t cell = 0;
            if (t->get_int_cell(l, k, &cell) && cell == r->key_integer)
                found = l;
        } else if (type == tflt) {
            double cell = 0.0;
            // The tolerance is relative to the sum of both values. With a tolerance of 1e-6, a key
            // of 100 and a cell of 100.00005, the left side is about 2e-4 and the difference 5e-5,
            // so they match. The tiny addend keeps the left side above zero when both values are
            // 0, where 0 > 0 would fail.
            if (t->get_flt_cell(l, k, &cell) &&
                std::fabs(cell + r->key_real + 1e-100) * tolerance > std::fabs(cell - r->key_real))
                found = l;
        } else if (type == tstr) {
            // Only the first 79 characters count, so two cells that differ later than that are
            // taken as equal.
            if (t->get_str_cell(l, k).substr(0, 79) == std::string(r->key_text).substr(0, 79))
                found = l;
        }
    }
    if (found < 0)
        return;
    if (!d->visible[static_cast<std::size_t>(found)]) {
        if (report)
            mes_report_error(d23bs_application(), 74, dbm_class_warning, "The selected row is currently not visible");
        return;
    }
    int position = 0;
    for (int l = 0; l < found; ++l)
        position += d->visible[static_cast<std::size_t>(l)];
    for (const D23bs_tab_instance_dialog::Column& c : d->columns) {
        char* text = XmTextGetString(c.data);
        XmTextPosition start = 0;
        // Steps past as many line breaks as there are lines above, so start is the first character
        // of the row. In "a\nbb\nc" with position 1, start becomes 2 and end stops at the next
        // break, 4.
        for (int line = 0; text != nullptr && line < position && text[start] != 0; ++start)
            line += text[start] == '\n' ? 1 : 0;
        XmTextPosition end = start;
        while (text != nullptr && text[end] != 0 && text[end] != '\n')
            ++end;
        XtFree(text);
        XmTextSetHighlight(c.data, start, end, XmHIGHLIGHT_SELECTED);
    }
    // One list is enough for the test, as all of them are kept at the same top line.
    const Widget first = d->columns[0].data;
    const int top = top_line(first);
    if (position < top || position >= top + rows_of(first)) {
        // Two lines above the row come first; set as the top character, as
        // a list that is not shown yet cannot scroll.
        const int wanted = position > 2 ? position - 2 : 0;
        // Keeps d23bs_tab_instan_scroll_cb from answering scroll callbacks while the lists are
        // moved one after the other.
        d->scrolling = true;
        for (const D23bs_tab_instance_dialog::Column& c : d->columns) {
            char* text = XmTextGetString(c.data);
            XmTextPosition start = 0;
            for (int line = 0; text != nullptr && line < wanted && text[start] != 0; ++start)
                line += text[start] == '\n' ? 1 : 0;
            XtFree(text);
            XmTextSetTopCharacter(c.data, start);
        }
        d->scrolling = false;
    }
}

// Copies all bound fields into the working copy before filtering, since the filters read only from
// there. The output is limited to 32 bytes including the terminating zero.
void d23bs_tab_instan_filter_cb(Widget, XtPointer client, XtPointer)
{
    D23bs_tab_instance_dialog* d = dialog_of(client);
    d23bs_tab_instan_post_continue(d);
    D23bs_tab_instance_rec* r = d->record();
    for (std::size_t k = 0; k < d->columns.size() && k < r->lower_bounds.size(); ++k) {
        std::snprintf(r->lower_bounds[k].data(), 32, "%s", d23bs_field_text(d->columns[k].lb_data).c_str());
        std::snprintf(r->upper_bounds[k].data(), 32, "%s", d23bs_field_text(d->columns[k].ub_data).c_str());
    }
    d23bs_tab_instan_apply_filters(d);
    d23bs_tab_instan_fill_lists(d);
    d23bs_tab_instan_show_selection(d);
}

void d23bs_tab_instan_list_focus_cb(Widget, XtPointer client, XtPointer)
{
    D23bs_tab_instance_dialog* d = dialog_of(client);
    d23bs_tab_instan_post_continue(d);
    for (const D23bs_tab_instance_dialog::Column& c : d->columns) {
        XmTextSetInsertionPosition(c.data, XmTextGetLastPosition(c.data));
        // Removing before adding keeps the callback registered once per list, however often the
        // focus arrives; Xt would otherwise call it once for each registration.
        XtRemoveCallback(c.data, XmNmotionVerifyCallback, click_cb, d);
        XtAddCallback(c.data, XmNmotionVerifyCallback, click_cb, d);
    }
    // Cleared last, because moving the insertion position above can itself call the motion
    // callback, which must not be taken for a click.
    d->click_guard = false;
}

// Undoes what the focus callback set up, so that cursor movements without focus pick no row.
void d23bs_tab_instan_list_unfocus_cb(Widget, XtPointer client, XtPointer)
{
    D23bs_tab_instance_dialog* d = dialog_of(client);
    d23bs_tab_instan_post_continue(d);
    for (const D23bs_tab_instance_dialog::Column& c : d->columns)
        XtRemoveCallback(c.data, XmNmotionVerifyCallback, click_cb, d);
    d->click_guard = true;
}

namespace {
// The click's work; the guard is cleared on every way out by the caller.
void pick_row(D23bs_tab_instance_dialog* d, Widget list, XmTextPosition position)
{
    // Everything that may refuse the click comes before the first change to the working copy, so a
    // refused or declined click leaves the key and the index column as they were.
    D23bs_tab_instance_rec* r = d->record();
    const D23bs_table_rec* t = r->table();
    XmTextClearSelection(list, CurrentTime);
    char* text = XmTextGetString(list);
    int line_ends = 0;
    for (XmTextPosition i = 0; text != nullptr && i < position && text[i] != 0; ++i)
        line_ends += text[i] == '\n' ? 1 : 0;
    XtFree(text);
    // The line breaks before the click give the place among the visible lines, which is then
    // translated to the table line. A click beyond the last visible line gives -1 and is ignored.
    const int line = d23bs_tab_instan_row_of_visible_line(d, line_ends);
    int column = -1;
    for (std::size_t k = 0; k < d->columns.size(); ++k)
        if (d->columns[k].data == list)
            column = static_cast<int>(k);
    if (line < 0 || column < 0 || t == nullptr)
        return;
    const table_column* clicked = t->get_column(column);
    // A subtable cell has no single value to serve as a key.
    if (clicked->typ == ttab) {
        mes_report_error(d23bs_application(), 13, dbm_class_warning,
                         "'index' is not allowed on column type 'subtable'");
        return;
    }
    const int32_t current = t->find_column(r->colname);
    // It counts as a change only if another valid index column was set before; the very first
    // choice needs no confirmation.
    const bool change = current >= 0 && current != column;
    if (change) {
        if (r->column_change_allowed == 0) {
            // Reporting to kex is switched off just for this message, and the former setting is
            // put back afterwards.
            const zor_boolean to_kex = mes_get_report_to_kex();
            mes_set_report_to_kex(false);
            mes_report_error(d23bs_application(), 110, dbm_class_warning,
                             "In this special case it is not\nallowed to change the index\ncolumn.");
            mes_set_report_to_kex(to_kex);
            return;
        }
        // The answer 1 stands for the first choice, "yes"; any other answer ends the click.
        if (dia_popup_choice_message(d23bs_application(), 4, MES_QUESTION,
                                     "Do you really want to change index column ? [ yes, change ] [ Don't change ]",
                                     nullptr) != 1)
            return;
    }
    // With a repeated value the key does not identify the clicked line:
    // d23bs_tab_instan_show_selection will highlight the first line that has it. The user
    // therefore has to agree.
    if (t->is_value_unique(column, line) == 0 &&
        dia_popup_choice_message(d23bs_application(), 5, MES_QUESTION,
                                 "Index column has values which are not unique\nChange index using first value found "
                                 "? [ yes, change ] [ Don't change ]",
                                 nullptr) != 1)
        return;
    // Recoloured only after the last question. The normal colour is read from a toggle that is
    // never marked, as the old column's own widgets have the mark colour now.
    if (change) {
        Pixel normal = 0;
        XtVaGetValues(d->pv_table, XmNbackground, &normal, nullptr);
        d23bs_tab_instan_mark_column(d, current, normal);
        d23bs_tab_instan_mark_column(d, column, d23bs_tab_instan_mark_colour(d));
    }
    // Column name and value type change together, also when the key comes from another object; in
    // that case the table's cell is not taken over as key.
    r->set_colname(clicked->name);
    r->value_type = clicked->typ;
    if (r->key_from_object != 0)
        return;
    // Stores the cell in the key field that belongs to its type, the same field that the search
    // for the selected row compares.
    switch (clicked->typ) {
    case tint: t->get_int_cell(line, column, &r->key_integer); break;
    case tflt: t->get_flt_cell(line, column, &r->key_real); break;
    case tstr: r->set_key_text(t->get_str_cell(line, column).c_str()); break;
    default: break;
    }
    d23bs_tab_instan_show_selection(d);
}

void click_cb(Widget w, XtPointer client, XtPointer call)
{
    D23bs_tab_instance_dialog* d = dialog_of(client);
    if (d->click_guard)
        return;
    // The guard stays up during the whole pick, since its questions and changes to the lists can
    // move cursors and call this function again.
    d->click_guard = true;
    d23bs_tab_instan_post_continue(d);
    // newInsert is the position the cursor is moving to, that is, where the click landed.
    pick_row(d, w, static_cast<XmTextVerifyCallbackStruct*>(call)->newInsert);
    d->click_guard = false;
}
}  // namespace

void d23bs_tab_instan_scroll_cb(Widget w, XtPointer client, XtPointer)
{
    D23bs_tab_instance_dialog* d = dialog_of(client);
    // Returns for scrolling caused by the dialog itself, and for a single column, which has no
    // other list to follow it.
    if (d->scrolling || d->columns.size() < 2)
        return;
    d23bs_tab_instan_post_continue(d);
    std::size_t n = 0;
    while (n < d->columns.size() && d->columns[n].scroll_bar != w)
        ++n;
    if (n == d->columns.size())
        return;
    const int top = top_line(d->columns[n].data);
    d->scrolling = true;
    // Each list moves by its own distance to the wanted top line, so lists that were out of step
    // are lined up again. If the moved list is at 12 and another at 9, that one scrolls by 3; a
    // negative distance scrolls back.
    for (std::size_t k = 0; k < d->columns.size(); ++k)
        if (k != n)
            XmTextScroll(d->columns[k].data, top - top_line(d->columns[k].data));
    d->scrolling = false;
}

void d23bs_tab_instan_resize_cb(Widget clip, XtPointer client, XEvent* event, Boolean*)
{
    D23bs_tab_instance_dialog* d = dialog_of(client);
    // Changing the row counts below changes sizes in turn, so events arriving meanwhile are
    // ignored.
    if (d->resizing || d->columns.empty())
        return;
    // A list that was not shown yet could not scroll to the key's row.
    if (event->type == MapNotify) {
        d23bs_tab_instan_show_selection(d, false);
        return;
    }
    if (event->type != ConfigureNotify)
        return;
    const D23bs_table_rec* t = d->record()->table();
    Dimension rc_height = 0, list_height = 0, clip_height = 0;
    XtVaGetValues(clip, XmNheight, &clip_height, nullptr);
    XtVaGetValues(d->rc, XmNheight, &rc_height, nullptr);
    XtVaGetValues(XtParent(d->columns[0].data), XmNheight, &list_height, nullptr);
    // A list without height would lead to a division by zero below.
    if (list_height == 0)
        return;
    const int rows = rows_of(d->columns[0].data);
    // Adds as many rows as fit into the difference between the clip window and its contents,
    // taking list height divided by rows as one row's height. With 10 rows in 200 pixels, contents
    // of 300 and a clip of 340, that is 10 + 40 * 10 / 200 = 12. A smaller clip gives a negative
    // difference and fewer rows.
    int wanted = rows + (static_cast<int>(clip_height) - static_cast<int>(rc_height)) * rows / list_height;
    // No more rows than the table has lines, hidden ones included, and at least one.
    wanted = std::min(wanted, t != nullptr ? static_cast<int>(t->get_lines()) : 1);
    wanted = std::max(wanted, 1);
    // Stopping when nothing changes keeps a resize from setting off another one.
    if (wanted == rows)
        return;
    d->resizing = true;
    for (const D23bs_tab_instance_dialog::Column& c : d->columns)
        XtVaSetValues(c.data, XmNrows, static_cast<short>(wanted), nullptr);
    // Fewer rows may have left the key's row out of view.
    d23bs_tab_instan_show_selection(d, false);
    d->resizing = false;
}
