// The table editor's widget tree, its opening on a working copy and the
// showing of the table's window of cells and headers.

#include "x_table_editor.h"

#include "d23bs_core/s_application.h"
#include "d23bs_core/d23bs_classes_base.h"

#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "dbm/dbm_defs.h"
#include "runtime/mes.h"

#include <Xm/CascadeB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrollBar.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {
// Held for the process, so the editor opened last sets them.
Pixel normal_colour = 0, focus_colour = 0, highlight_colour = 0;

bool starts(const char* name, const char* prefix)
{
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// The window column after the prefix; -1 when the rest is no number in range.
int column_after(const char* name, const char* prefix)
{
    // The prefix is skipped unchecked, so a caller must first have matched it with starts(), as
    // the header search in d23bs_table_editor_register_widget does.
    const char* rest = name + std::strlen(prefix);
    // An empty rest has to be refused here, since atoi would turn it into 0 and the widget would
    // pass for one of column 0.
    if (*rest == 0)
        return -1;
    // atoi stops quietly at the first other character and would read "3x" as 3. Digits alone also
    // rule out a sign, so the number needs only the upper bound below.
    for (const char* p = rest; *p != 0; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return -1;
    const int c = std::atoi(rest);
    return c < d23bs_editor_columns ? c : -1;
}

// A field that texts are typed into (a cell, a column name) is the
// target of the palette of special characters once it loses the focus:
// the palette inserts where its cursor was.
Widget text_field(Widget parent, const char* name, int columns, bool typed_text = false)
{
    // The five slots are the four fixed resources and the optional callback list; a further
    // resource needs a larger array.
    Arg args[5];
    Cardinal n = 0;
    XtSetArg(args[n], XmNcolumns, columns), ++n;
    XtSetArg(args[n], XmNborderWidth, 1), ++n;
    XtSetArg(args[n], XmNshadowThickness, 0), ++n;
    XtSetArg(args[n], XmNresizeWidth, False), ++n;
    // The list is set at creation. Callbacks that build_column later adds to
    // XmNlosingFocusCallback with XtAddCallback join it, whereas setting the resource again would
    // replace it and cut the field off from the palette.
    if (typed_text)
        XtSetArg(args[n], XmNlosingFocusCallback, dia_text_field_focus_callbacks()), ++n;
    return XtCreateManagedWidget(name, xmTextFieldWidgetClass, parent, args, n);
}

// A pulldown pane lives in a menu shell of its own, and the visual is a resource of shells, so the
// caller hands over the one found by shell_visual to make the menus match the application's
// window.
Widget pulldown(Widget parent, const char* name, Visual* visual)
{
    Arg args[1];
    XtSetArg(args[0], XmNvisual, visual);
    return XmCreatePulldownMenu(parent, const_cast<char*>(name), args, 1);
}

// The accelerator is the key binding in translation syntax, while text is merely what the entry
// shows beside its label, so the two must be changed together. A null accelerator leaves out both.
// XtVaSetValues makes the button copy the compound string, which is why it is freed at once.
Widget menu_entry(Widget menu, const char* name, const char* label, const char* accelerator, const char* text)
{
    Widget b = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, menu, nullptr);
    d23bs_set_label(b, label);
    if (accelerator != nullptr) {
        XmString shown = XmStringCreateLocalized(const_cast<char*>(text));
        XtVaSetValues(b, XmNaccelerator, accelerator, XmNacceleratorText, shown, nullptr);
        XmStringFree(shown);
    }
    return b;
}

const char* edit_label(int number, const char* text)
{
    return mes_get_catalog_text(d23bs_application(), number, MES_LABEL, text);
}

void created(D23bs_table_editor* e, Widget w)
{
    d23bs_table_editor_register_widget(e, w);
}

// Builds one window column: a header with name, type, length and nested table widgets, and the
// cells below it. The number c is the column's place in the window, not in the table, and is
// written into each widget name; d23bs_table_editor_register_widget reads it back to find the
// slot. Xt keeps its own copy of a name, so one buffer serves for all of them.
void build_column(D23bs_table_editor* e, Widget parent, int c, Visual* visual)
{
    char name[40];
    std::snprintf(name, sizeof name, "tabcolumn%d", c);
    Widget column = XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent, XmNorientation, XmVERTICAL,
                                            XmNpacking, XmPACK_TIGHT, XmNspacing, 1, XmNmarginWidth, 1, nullptr);
    std::snprintf(name, sizeof name, "tabhead%d", c);
    Widget head = XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, column, XmNorientation, XmVERTICAL,
                                          XmNnumColumns, 1, XmNentryAlignment, XmALIGNMENT_BEGINNING, XmNspacing, 0,
                                          XmNmarginWidth, 0, XmNmarginHeight, 2, nullptr);
    std::snprintf(name, sizeof name, "tabcolname%d", c);
    Widget col_name = text_field(head, name, 10, true);
    created(e, col_name);
    // The same callback hangs on leaving the field and on Return, so a name is taken over either
    // way; the length field below works alike.
    XtAddCallback(col_name, XmNlosingFocusCallback, d23bs_table_editor_column_name_cb, e);
    XtAddCallback(col_name, XmNactivateCallback, d23bs_table_editor_column_name_cb, e);
    XtAddCallback(col_name, XmNfocusCallback, d23bs_table_editor_focus_cb, e);

    std::snprintf(name, sizeof name, "tabcoltyplen%d", c);
    Widget typlen = XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, head, XmNorientation, XmHORIZONTAL,
                                            XmNpacking, XmPACK_COLUMN, nullptr);
    std::snprintf(name, sizeof name, "tabcolmenu%d", c);
    Widget menu = XmCreateMenuBar(typlen, name, nullptr, 0);
    XtVaSetValues(menu, XmNorientation, XmVERTICAL, XmNspacing, 1, nullptr);
    XtManageChild(menu);
    created(e, menu);
    std::snprintf(name, sizeof name, "tabtypelist%d", c);
    // The pane must exist before the cascade button that names it in XmNsubMenuId, and both need
    // the same menu bar as parent.
    Widget types = pulldown(menu, name, visual);
    std::snprintf(name, sizeof name, "tabcoltype%d", c);
    Widget type = XtVaCreateManagedWidget(name, xmCascadeButtonWidgetClass, menu, XmNsubMenuId, types, XmNalignment,
                                          XmALIGNMENT_BEGINNING, nullptr);
    // A placeholder until d23bs_table_editor_show_headers writes the word of the column's real
    // type.
    d23bs_set_label(type, "tab");
    created(e, type);
    static const char* const type_names[] = {"int", "flt", "str", "tab"};
    static const char* const type_labels[] = {"Integer", "Float", "String", "Table"};
    for (int t = 0; t < 4; ++t) {
        // The name carries both the type and the column, as in "tabtypeflt3" for Float in column
        // 3. All entries share one callback and the same client data, so the widget itself is what
        // tells them apart. They have no slot in the editor and are not registered.
        std::snprintf(name, sizeof name, "tabtype%s%d", type_names[t], c);
        Widget entry = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, types, nullptr);
        d23bs_set_label(entry, type_labels[t]);
        XtAddCallback(entry, XmNactivateCallback, d23bs_table_editor_column_type_cb, e);
    }
    std::snprintf(name, sizeof name, "tabcollen%d", c);
    Widget length = text_field(typlen, name, 5);
    created(e, length);
    XtAddCallback(length, XmNlosingFocusCallback, d23bs_table_editor_column_length_cb, e);
    XtAddCallback(length, XmNactivateCallback, d23bs_table_editor_column_length_cb, e);
    XtAddCallback(length, XmNfocusCallback, d23bs_table_editor_focus_cb, e);

    std::snprintf(name, sizeof name, "tabcolsubmenu%d", c);
    Widget submenu = XmCreateMenuBar(head, name, nullptr, 0);
    XtVaSetValues(submenu, XmNorientation, XmHORIZONTAL, XmNspacing, 1, nullptr);
    XtManageChild(submenu);
    created(e, submenu);
    std::snprintf(name, sizeof name, "tabcolsublist%d", c);
    Widget sublist = pulldown(submenu, name, visual);
    std::snprintf(name, sizeof name, "tabcolsubbut%d", c);
    Widget subbut = XtVaCreateManagedWidget(name, xmCascadeButtonWidgetClass, submenu, XmNsubMenuId, sublist,
                                            XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
    d23bs_set_label(subbut, "TAB: -->");
    created(e, subbut);
    std::snprintf(name, sizeof name, "tabcolsubtable%d", c);
    Widget subtable = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, sublist, nullptr);
    created(e, subtable);
    XtAddCallback(subtable, XmNactivateCallback, d23bs_table_editor_choose_nested_table_cb, e);
    std::snprintf(name, sizeof name, "tabcolsubcolname%d", c);
    Widget subcol = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, head, XmNalignment, XmALIGNMENT_BEGINNING,
                                            nullptr);
    d23bs_set_label(subcol, " ");
    created(e, subcol);
    XtAddCallback(subcol, XmNactivateCallback, d23bs_table_editor_choose_nested_column_cb, e);
    // A push button has no focus callback as a text field has, so pressing it, which arms it,
    // takes that part and moves the highlight to its column.
    XtAddCallback(subcol, XmNarmCallback, d23bs_table_editor_focus_cb, e);

    for (int l = 0; l < d23bs_editor_lines; ++l) {
        std::snprintf(name, sizeof name, "tabfield%02d%02d", c, l);
        Widget field = text_field(column, name, 10, true);
        created(e, field);
        // This fires for each change of the text, including those made by XmTextFieldSetString,
        // which is why d23bs_table_editor_show raises e->filling around its writes.
        XtAddCallback(field, XmNvalueChangedCallback, d23bs_table_editor_cell_cb, e);
        XtAddCallback(field, XmNactivateCallback, d23bs_table_editor_cell_cb, e);
        XtAddCallback(field, XmNfocusCallback, d23bs_table_editor_focus_cb, e);
    }
}

// Climbs to the application shell, passing over dialog shells on the way, or to the topmost widget
// if there is none. The loop never steps to a null parent, so w stays usable for XtScreen as long
// as the caller passes a widget. A shell without an explicit visual gives null, and the screen's
// default is taken.
Visual* shell_visual(Widget w)
{
    while (w != nullptr && !XtIsApplicationShell(w) && XtParent(w) != nullptr)
        w = XtParent(w);
    Visual* visual = nullptr;
    if (w != nullptr)
        XtVaGetValues(w, XmNvisual, &visual, nullptr);
    return visual != nullptr ? visual : DefaultVisualOfScreen(XtScreen(w));
}

// Takes the colours from the first column's widgets, so it must run after build_column has
// registered them and before d23bs_table_editor_focus_cb paints anything; otherwise a highlight
// could be stored as the normal colour.
void read_colours(D23bs_table_editor* e)
{
    XtVaGetValues(e->fields[0][0], XmNbackground, &normal_colour, nullptr);
    XtVaGetValues(e->heads[0].submenu, XmNtopShadowColor, &focus_colour, XmNbottomShadowColor, &highlight_colour,
                  nullptr);
}

// The working copy, with its clipboards, goes with the part.
void released_cb(Widget, XtPointer client, XtPointer)
{
    delete static_cast<D23bs_table_editor*>(client);
}
}  // namespace

// Files a widget in the editor's slot that belongs to its name, so the names given at creation and
// the tables here must agree. A name that matches nothing, or whose number lies outside the
// window, is ignored without a message and its slot stays as it was.
void d23bs_table_editor_register_widget(D23bs_table_editor* e, Widget w)
{
    const char* name = XtName(w);
    if (starts(name, "tabfield")) {
        const char* digits = name + 8;
        if (std::strlen(digits) != 4)
            return;
        for (int i = 0; i < 4; ++i)
            if (!std::isdigit(static_cast<unsigned char>(digits[i])))
                return;
        const int c = (digits[0] - '0') * 10 + (digits[1] - '0');
        const int l = (digits[2] - '0') * 10 + (digits[3] - '0');
        if (c < d23bs_editor_columns && l < d23bs_editor_lines)
            e->fields[c][l] = w;
        return;
    }
    // Each entry pairs a whole widget name with a pointer to the member that holds it, so a new
    // single widget needs one more line in the table and no new branch.
    struct Fixed {
        const char* name;
        Widget D23bs_table_editor::*slot;
    };
    static const Fixed fixed[] = {{"tabscvert", &D23bs_table_editor::vscroll},
                                  {"tabschori", &D23bs_table_editor::hscroll},
                                  {"tabmenuedit", &D23bs_table_editor::edit_cascade},
                                  {"tabpullinsertbefore", &D23bs_table_editor::insert_before},
                                  {"tabpullinsertafter", &D23bs_table_editor::insert_after},
                                  {"tabpullcopy", &D23bs_table_editor::copy},
                                  {"tabpullcut", &D23bs_table_editor::cut},
                                  {"tabpullpaste", &D23bs_table_editor::paste}};
    for (const Fixed& f : fixed)
        if (std::strcmp(name, f.name) == 0) {
            e->*f.slot = w;
            return;
        }
    // The longer prefixes first: "tabcolsubcolname" before "tabcolsub...".
    struct Header_name {
        const char* prefix;
        Widget D23bs_table_editor::Header::*slot;
    };
    static const Header_name headers[] = {{"tabcolsubcolname", &D23bs_table_editor::Header::subcolname},
                                          {"tabcolsubtable", &D23bs_table_editor::Header::subtable},
                                          {"tabcolsubmenu", &D23bs_table_editor::Header::submenu},
                                          {"tabcolsubbut", &D23bs_table_editor::Header::subbut},
                                          {"tabcolname", &D23bs_table_editor::Header::name},
                                          {"tabcollen", &D23bs_table_editor::Header::length},
                                          {"tabcoltype", &D23bs_table_editor::Header::type},
                                          {"tabcolmenu", &D23bs_table_editor::Header::menu}};
    for (const Header_name& h : headers)
        if (starts(name, h.prefix)) {
            const int c = column_after(name, h.prefix);
            if (c >= 0)
                e->heads[c].*h.slot = w;
            // The first matching prefix ends the search even when the number was refused.
            return;
        }
}

// Reads the digits at the end of the name, walking back from its last character: "tabcolname3"
// gives 3, and a name without trailing digits gives -1. For a cell the two halves run together, so
// "tabfield0307" gives 307, which is column times 100 plus line.
int d23bs_widget_number(Widget w)
{
    const char* name = XtName(w);
    const char* end = name + std::strlen(name);
    const char* p = end;
    while (p > name && std::isdigit(static_cast<unsigned char>(p[-1])))
        --p;
    return p == end ? -1 : std::atoi(p);
}

int d23bs_scroll_value(Widget scroll_bar)
{
    int value = 0;
    XtVaGetValues(scroll_bar, XmNvalue, &value, nullptr);
    return value;
}

// The widget stays managed and is merely unmapped, so it keeps its place in the row or column and
// the neighbours do not move when cells or headers disappear.
void d23bs_set_visible(Widget w, bool visible)
{
    XtSetMappedWhenManaged(w, visible ? True : False);
}

void d23bs_set_label(Widget w, const char* text)
{
    XmString s = XmStringCreateLocalized(const_cast<char*>(text));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

void d23bs_table_editor_bell(Widget w)
{
    XBell(XtDisplay(w), 100);
}

void d23bs_table_editor_report(int number, const char* text)
{
    mes_report_error(d23bs_application(), number, dbm_class_warning, text);
}

// Fills the fixed grid of widgets with the part of the table that starts at column a and line b.
// Widgets are never created or destroyed here; those without a table cell behind them are hidden.
// The line is clamped to the table, the column is kept as given, and both are stored for the other
// methods before anything is drawn.
void d23bs_table_editor_show(D23bs_table_editor* e, int a, int b, bool with_headers)
{
    D23bs_table_rec* t = e->table();
    const int colnum = t->get_colnum();
    const int lines = t->get_lines();
    const int shown_lines = lines < d23bs_editor_lines ? lines : d23bs_editor_lines;
    // Keeps the last page full. In a table with three lines more than the window, b = 5 is moved
    // back to 3. A table shorter than the window gives a negative start, which the next test lifts
    // to 0.
    if (lines - b < d23bs_editor_lines)
        b = lines - d23bs_editor_lines;
    if (b < 0)
        b = 0;
    e->first_column = a;
    e->first_line = b;
    e->shown_lines = shown_lines;
    e->shown_columns = colnum < d23bs_editor_columns ? colnum : d23bs_editor_columns;
    // Marks the text changes that follow as made by the program, since they set off the cells'
    // value changed callback just as typing does. The flag must be lowered again after the loop,
    // or later typing would look like filling too.
    e->filling = true;
    for (int c = 0; c < d23bs_editor_columns; ++c)
        for (int l = 0; l < d23bs_editor_lines; ++l) {
            Widget field = e->fields[c][l];
            std::string text;
            if (c < e->shown_columns && l < shown_lines && t->get_cell_text(b + l, a + c, &text)) {
                XmTextFieldSetString(field, const_cast<char*>(text.c_str()));
                // Cells can be typed in from edit level 2, while the headers ask for level 4.
                XtVaSetValues(field, XmNeditable, t->edit_level >= 2 ? True : False, nullptr);
                XmTextFieldShowPosition(field, 0);
                d23bs_set_visible(field, true);
            } else {
                d23bs_set_visible(field, false);
            }
        }
    e->filling = false;
    const bool vertical = lines > d23bs_editor_lines;
    // Maximum and value go in one call, because the scroll bar checks them against each other and
    // a new value may not fit the old range. When all lines fit, the range shrinks to the window
    // and the value to 0, and the bar is hidden.
    XtVaSetValues(e->vscroll, XmNmaximum, vertical ? lines : d23bs_editor_lines, XmNvalue, vertical ? b : 0, nullptr);
    d23bs_set_visible(e->vscroll, vertical);
    // Scrolling up and down leaves the columns where they are, so the vertical bar's callback
    // skips the headers and the horizontal bar.
    if (!with_headers)
        return;
    const bool horizontal = colnum >= d23bs_editor_columns + 1;
    const int maximum = horizontal ? colnum : d23bs_editor_columns;
    // The bar's slider never passes its end, whatever the first column.
    int value = a < 0 ? 0 : a;
    // With two columns more than the window holds, a = 4 gives the bar 2. Just the bar's value is
    // limited; the headers below still start at a.
    if (value > maximum - d23bs_editor_columns)
        value = maximum - d23bs_editor_columns;
    XtVaSetValues(e->hscroll, XmNmaximum, maximum, XmNvalue, value, nullptr);
    d23bs_set_visible(e->hscroll, horizontal);
    d23bs_table_editor_show_headers(e, a);
}

// Fills the header row for the table columns from a on. It can run without d23bs_table_editor_show
// and therefore sets shown_columns and the filling flag itself. It leaves the flag lowered, so a
// caller that has raised it must raise it again afterwards.
void d23bs_table_editor_show_headers(D23bs_table_editor* e, int a)
{
    D23bs_table_rec* t = e->table();
    const int colnum = t->get_colnum();
    const int n = colnum < d23bs_editor_columns ? colnum : d23bs_editor_columns;
    e->shown_columns = n;
    const bool structure = t->edit_level >= 4;
    e->filling = true;
    for (int c = 0; c < d23bs_editor_columns; ++c) {
        D23bs_table_editor::Header& h = e->heads[c];
        const int k = a + c;
        const table_column* column = c < n ? t->get_column(k) : nullptr;
        if (column == nullptr) {
            // The button of the nested table menu needs no entry here, since it is a child of
            // submenu and vanishes with it.
            for (Widget w : {h.name, h.length, h.menu, h.type, h.submenu, h.subcolname})
                d23bs_set_visible(w, false);
            continue;
        }
        XmTextFieldSetString(h.name, const_cast<char*>(column->name));
        XtVaSetValues(h.name, XmNeditable, structure ? True : False, nullptr);
        d23bs_set_visible(h.name, true);
        char length[16];
        std::snprintf(length, sizeof length, "%d", column->length);
        XmTextFieldSetString(h.length, length);
        XtSetSensitive(h.length, structure ? True : False);
        d23bs_set_visible(h.length, true);
        // A type without a word gives null, which must not reach the making of the label, so the
        // button is left empty instead.
        const char* word = d23bs_coltyp_word(column->typ);
        d23bs_set_label(h.type, word != nullptr ? word : "");
        XtSetSensitive(h.type, structure ? True : False);
        d23bs_set_visible(h.menu, true);
        d23bs_set_visible(h.type, true);
        if (column->typ == ttab) {
            d23bs_table_editor_show_nested(e, c, k);
        } else {
            d23bs_set_visible(h.submenu, false);
            d23bs_set_visible(h.subcolname, false);
        }
    }
    e->filling = false;
}

// Turns the remembered widget into a window position by comparing it with the header slots and
// then the cells. The search stops at the shown columns and lines, so a widget that has since been
// hidden yields the result as constructed, the same as when nothing has the focus.
D23bs_editor_focus d23bs_table_editor_locate_focus(const D23bs_table_editor* e)
{
    D23bs_editor_focus found;
    Widget f = e->focused;
    if (f == nullptr)
        return found;
    for (int c = 0; c < e->shown_columns; ++c) {
        const D23bs_table_editor::Header& h = e->heads[c];
        if (f == h.name || f == h.length || f == h.subtable || f == h.submenu || f == h.subcolname) {
            found.kind = D23bs_editor_focus::header;
            found.column = c;
            return found;
        }
    }
    for (int c = 0; c < e->shown_columns; ++c)
        for (int l = 0; l < e->shown_lines; ++l)
            if (f == e->fields[c][l]) {
                found.kind = D23bs_editor_focus::cell;
                found.column = c;
                found.line = l;
                return found;
            }
    return found;
}

// Moves the highlight: the old row or column goes back to the normal colour, then the new one is
// painted and the widget itself gets the focus colour. A focused header marks its whole column, a
// focused cell its whole line.
void d23bs_table_editor_focus_cb(Widget w, XtPointer client, XtPointer)
{
    auto* e = static_cast<D23bs_table_editor*>(client);
    const int h = d23bs_scroll_value(e->hscroll);
    auto paint = [&](const D23bs_editor_focus& at, Pixel colour) {
        if (at.kind == D23bs_editor_focus::header) {
            const int c = at.column;
            const int lines = colour == normal_colour ? d23bs_editor_lines : e->shown_lines;
            for (int l = 0; l < lines; ++l)
                XtVaSetValues(e->fields[c][l], XmNbackground, colour, nullptr);
            XtVaSetValues(e->heads[c].name, XmNbackground, colour, nullptr);
            XtVaSetValues(e->heads[c].length, XmNbackground, colour, nullptr);
            // The header slot counts from the window's left edge, so the scroll value is added to
            // ask the table: slot 2 with the bar at 3 is table column 5.
            if (e->table()->get_column_type(h + c) == ttab) {
                XtVaSetValues(e->heads[c].submenu, XmNbackground, colour, nullptr);
                XtVaSetValues(e->heads[c].subcolname, XmNbackground, colour, nullptr);
            }
        } else if (at.kind == D23bs_editor_focus::cell) {
            const int columns = colour == normal_colour ? d23bs_editor_columns : e->shown_columns;
            for (int c = 0; c < columns; ++c)
                XtVaSetValues(e->fields[c][at.line], XmNbackground, colour, nullptr);
        }
    };
    // Must come before e->focused is overwritten, because the old position is found through it.
    if (e->focused != nullptr)
        paint(d23bs_table_editor_locate_focus(e), normal_colour);
    e->focused = w;
    const D23bs_editor_focus now = d23bs_table_editor_locate_focus(e);
    if (now.kind == D23bs_editor_focus::none)
        return;
    paint(now, highlight_colour);
    // Comes last, since the highlight just painted covers this widget as well and would hide the
    // focus colour.
    XtVaSetValues(w, XmNbackground, focus_colour, nullptr);
}

// The new position is taken from the callback data, the other direction from its bar, so the lines
// stay put while columns and headers change.
void d23bs_table_editor_hscroll_cb(Widget, XtPointer client, XtPointer call)
{
    auto* e = static_cast<D23bs_table_editor*>(client);
    const int value = static_cast<XmScrollBarCallbackStruct*>(call)->value;
    d23bs_table_editor_show(e, value, d23bs_scroll_value(e->vscroll), true);
}

void d23bs_table_editor_vscroll_cb(Widget, XtPointer client, XtPointer call)
{
    auto* e = static_cast<D23bs_table_editor*>(client);
    const int value = static_cast<XmScrollBarCallbackStruct*>(call)->value;
    d23bs_table_editor_show(e, d23bs_scroll_value(e->hscroll), value, false);
}

// Builds the editor under parent and returns its top widget, or null when no form part can be had.
// The widgets come first, then the colours, then the table's contents, as each step uses what the
// one before has registered.
Widget d23bs_table_editor_open(D23bs_table_rec* value, Widget parent, Widget confirm)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Created unmanaged and managed at the very end, so the tree is laid out once with its
    // contents and not anew for each child.
    Widget whole = XtVaCreateWidget("tabwhole", xmRowColumnWidgetClass, parent, XmNorientation, XmVERTICAL,
                                    XmNpacking, XmPACK_TIGHT, XmNnumColumns, 1, XmNborderWidth, 0, nullptr);
    D23bs_form_part* part = d23bs_form_part(value, whole, confirm);
    if (part == nullptr) {
        XtDestroyWidget(whole);
        return nullptr;
    }
    auto* e = new D23bs_table_editor;
    e->part = part;
    e->whole = whole;
    e->table()->open_editor_state();
    // From here on the editor belongs to the widget: destroying whole frees it, and nobody else
    // may delete it. The part was asked for earlier, so the failure path above has no editor to
    // free.
    XtAddCallback(whole, XmNdestroyCallback, released_cb, e);

    Visual* visual = shell_visual(parent);
    Widget actions = XtVaCreateManagedWidget("tab_actions", xmRowColumnWidgetClass, whole, XmNorientation,
                                             XmHORIZONTAL, XmNpacking, XmPACK_TIGHT, XmNentryAlignment,
                                             XmALIGNMENT_END, XmNtraversalOn, False, nullptr);
    Widget bar = XmCreateMenuBar(actions, const_cast<char*>("tabmenubar"), nullptr, 0);
    XtVaSetValues(bar, XmNorientation, XmHORIZONTAL, nullptr);
    XtManageChild(bar);
    Widget pull = pulldown(bar, "tabpulledit", visual);
    Widget edit = XtVaCreateManagedWidget("tabmenuedit", xmCascadeButtonWidgetClass, bar, XmNsubMenuId, pull, nullptr);
    d23bs_set_label(edit, edit_label(4, "Edit"));
    created(e, edit);
    created(e, menu_entry(pull, "tabpullinsertbefore", edit_label(5, "Insert before"), "Alt<Key>b:", "Alt + b"));
    created(e, menu_entry(pull, "tabpullinsertafter", edit_label(6, "Insert after"), "Alt<Key>a:", "Alt + a"));
    created(e, menu_entry(pull, "tabpullcopy", edit_label(7, "Copy"), "Alt<Key>c:", "Alt + c"));
    created(e, menu_entry(pull, "tabpullcut", edit_label(8, "Cut"), "Alt<Key>x:", "Alt + x"));
    created(e, menu_entry(pull, "tabpullpaste", edit_label(9, "Paste"), "Alt<Key>v:", "Alt + v"));
    // These slots were filled by the created() calls above through the entries' names; a name
    // changed in one place alone would leave the slot without its widget here.
    XtAddCallback(e->insert_before, XmNactivateCallback, d23bs_table_editor_insert_paste_cb, e);
    XtAddCallback(e->insert_after, XmNactivateCallback, d23bs_table_editor_insert_paste_cb, e);
    XtAddCallback(e->paste, XmNactivateCallback, d23bs_table_editor_insert_paste_cb, e);
    XtAddCallback(e->copy, XmNactivateCallback, d23bs_table_editor_copy_cut_cb, e);
    XtAddCallback(e->cut, XmNactivateCallback, d23bs_table_editor_copy_cut_cb, e);

    Widget vert = XtVaCreateManagedWidget("tabtablescrollvert", xmRowColumnWidgetClass, whole, XmNorientation,
                                          XmVERTICAL, XmNpacking, XmPACK_TIGHT, XmNborderWidth, 1, XmNspacing, 0,
                                          nullptr);
    Widget hori = XtVaCreateManagedWidget("tabtablescrollhori", xmRowColumnWidgetClass, vert, XmNorientation,
                                          XmHORIZONTAL, XmNpacking, XmPACK_TIGHT, XmNspacing, 0, XmNmarginHeight, 0,
                                          nullptr);
    for (int c = 0; c < d23bs_editor_columns; ++c)
        build_column(e, hori, c, visual);
    // Created after the columns in the same row, which places it at their right; the horizontal
    // bar likewise follows the row inside vert and so lies beneath it. The ranges given here last
    // until the first d23bs_table_editor_show.
    Widget vscroll = XtVaCreateManagedWidget("tabscvert", xmScrollBarWidgetClass, hori, XmNorientation, XmVERTICAL,
                                             XmNminimum, 0, XmNmaximum, 100, XmNsliderSize, 10, XmNincrement, 5,
                                             XmNpageIncrement, 10, XmNtraversalOn, True, nullptr);
    created(e, vscroll);
    XtAddCallback(vscroll, XmNvalueChangedCallback, d23bs_table_editor_vscroll_cb, e);
    Widget hscroll = XtVaCreateManagedWidget("tabschori", xmScrollBarWidgetClass, vert, XmNorientation,
                                             XmHORIZONTAL, XmNminimum, 0, XmNmaximum, 50, XmNsliderSize, 5,
                                             XmNincrement, 2, XmNpageIncrement, 5, XmNtraversalOn, True, nullptr);
    created(e, hscroll);
    XtAddCallback(hscroll, XmNvalueChangedCallback, d23bs_table_editor_hscroll_cb, e);
    read_colours(e);

    D23bs_table_rec* t = e->table();
    // A table being created gets at least one column and one line, so there is a cell to type in.
    // The column must come first for the line to have something to hold. In other modes an empty
    // table is shown as it is.
    if (dia_get_mode() == dia_create_mode) {
        if (t->get_colnum() == 0)
            t->add_first_column(tflt, 20);
        if (t->get_lines() == 0)
            t->allocate_lines(1);
    }
    // The clipboards live in the table's editor state, and each opening starts with both empty, so
    // nothing copied earlier can be pasted.
    table_editor_state& clipboards = t->open_editor_state();
    clipboards.line_clipboard.clear();
    clipboards.column_clipboard = {};
    // The whole Edit menu is off up to level 2, where cells may at most be typed in. Level 3 opens
    // the menu, and level 4 also the names, types and lengths in the headers.
    if (t->edit_level <= 2)
        XtSetSensitive(e->edit_cascade, False);
    d23bs_table_editor_show(e, 0, 0, true);
    dia_clear_default_button();
    XtManageChild(whole);
    return whole;
}
