// The line style type's part: a scrolled column of style samples (styles 1
// to 7 and every user style the output drivers' style table knows), a
// column of thickness samples (0.18 to 0.70 mm) and the typed thickness.
// The chosen style and thickness are shown inverted. Choosing style 7
// opens a nested dialog for the style of the invisible parts, in which
// style 7 itself is not offered and no thickness above the main one.

#include "s_part.h"
#include "s_record_forms_internal.h"
#include "s_screen_sample.h"

#include "d23bs_values/s_number_format.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_application.h"
#include "dialog/dia_value.h"
#include "grs/grs.h"
#include "grs/grs_deferred.h"
#include "runtime/mes.h"

#include <Xm/BulletinB.h>
#include <Xm/DrawnB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// While the nested dialog for the invisible parts is open: its part offers
// no style 7 and no thickness above the main style's.
bool invisible_part = false;
double max_thickness = 100.0;

const int thickness_hundredths[] = {18, 25, 35, 50, 70};

struct Style_part {
    D23bs_form_part* part = nullptr;
    Widget text = nullptr;
    std::vector<Widget> styles;  // linestyle1..7, then the user styles
    Widget thicknesses[5] = {};
    Pixel foreground = 0, background = 0;
    bool* gone = nullptr;  // set while the nested dialog runs
};

D23bs_styletype_rec* working(const Style_part* s)
{
    return static_cast<D23bs_styletype_rec*>(s->part->copy.get());
}

// The number after the name's prefix ("linestyle12" is style 12).
int32_t number_of(Widget w, std::size_t prefix)
{
    const char* name = XtName(w);
    return std::strlen(name) > prefix ? static_cast<int32_t>(std::strtol(name + prefix, nullptr, 10)) : 0;
}

bool same_thickness(double t, double v) { return std::fabs(t - v) < 5e-16 * std::fabs(t + v + 1e-100); }

// The dash list of a user style in the current driver's table (the
// process-wide table without a driver).
bool has_table_entry(int32_t style)
{
    int32_t n = 0;
    grs_rec* driver = grs_set_device();
    return (driver != nullptr ? driver->get_dash_list(style, &n) : grs_dashes().find(style, &n)) != nullptr;
}

void show_selected(const Style_part* s, Widget w, bool selected)
{
    if (w != nullptr)
        XtVaSetValues(w, XmNforeground, selected ? s->background : s->foreground, XmNbackground,
                      selected ? s->foreground : s->background, nullptr);
}

Widget style_button(const Style_part* s, int32_t style)
{
    for (Widget w : s->styles)
        if (number_of(w, 9) == style)
            return w;
    return nullptr;
}

Widget thickness_button(const Style_part* s, double mm)
{
    for (int i = 0; i < 5; ++i)
        if (same_thickness(mm, thickness_hundredths[i] / 100.0))
            return s->thicknesses[i];
    return nullptr;
}

void write_thickness(const Style_part* s, double mm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%4.2lf", mm);
    XmTextSetString(s->text, text);
}

void hide(Widget w)
{
    if (w != nullptr)
        XtSetMappedWhenManaged(w, False);
}

// The nested dialog for the style of the invisible parts, on the second
// style (made dashed with the main thickness when there is none).
void ask_second_style(Style_part* s)
{
    D23bs_styletype_rec* copy = working(s);
    if (copy->get_second_style() == nullptr) {
        auto* second = new D23bs_styletype_rec;
        second->set_style(D23bs_styletype_rec::style_dashed);
        second->set_thickness(copy->get_thickness());
        copy->set_second_style(second);
    }
    D23bs_styletype_rec* second = copy->get_second_style();
    second->set_broken_allowed(false);
    const char* prompt = mes_translate_message(dbm_find_application("d23bs"), 24, MES_INFO,
                                               "Line style of invisible lines");
    const std::string title = prompt != nullptr ? prompt : "Line style of invisible lines";
    invisible_part = true;
    max_thickness = copy->get_thickness();
    bool gone = false;
    s->gone = &gone;
    zor_boolean ok = false;
    dia_sub_select_simple_value(second->get_node(), second, &ok, title.c_str(), true);
    invisible_part = false;
    max_thickness = 100.0;
    // The dialog may have gone with its part while the nested one ran.
    if (!gone)
        s->gone = nullptr;
}

void style_cb(Widget w, XtPointer client, XtPointer)
{
    auto* s = static_cast<Style_part*>(client);
    D23bs_styletype_rec* copy = working(s);
    const int32_t style = number_of(w, 9);
    Widget current = style_button(s, copy->get_style());
    // Only style 7 keeps a second style. It goes before the starting
    // thickness is written, which it would otherwise refuse when thinner
    // than the second style, and the text would show a thickness the style
    // does not have.
    if (style != D23bs_styletype_rec::style_combined && copy->get_second_style() != nullptr)
        copy->set_second_style(nullptr);
    if (current != w) {
        show_selected(s, w, true);
        show_selected(s, current, false);
        copy->set_style(style);
        const bool wide = style == D23bs_styletype_rec::style_solid || style == D23bs_styletype_rec::style_combined;
        write_thickness(s, wide ? 0.5 : 0.25);
    }
    if (copy->get_style() == D23bs_styletype_rec::style_combined)
        ask_second_style(s);
}

void thickness_cb(Widget w, XtPointer client, XtPointer)
{
    auto* s = static_cast<Style_part*>(client);
    D23bs_styletype_rec* copy = working(s);
    Widget current = thickness_button(s, copy->get_thickness());
    if (current == w)
        return;
    const double mm = number_of(w, 9) * 0.01;
    if (copy->get_second_style() != nullptr && copy->get_second_style()->get_thickness() > mm) {
        XBell(XtDisplay(w), 100);
        return;
    }
    show_selected(s, w, true);
    show_selected(s, current, false);
    write_thickness(s, mm);
    copy->set_thickness(mm);
}

// The typed thickness: a number above 0 (and not below the second style's)
// up to the largest allowed; anything else rings the bell and is not taken.
void typed_cb(Widget w, XtPointer client, XtPointer)
{
    auto* s = static_cast<Style_part*>(client);
    D23bs_styletype_rec* copy = working(s);
    char* text = XmTextGetString(w);
    char* end = text;
    const double mm = text != nullptr ? std::strtod(text, &end) : 0.0;
    const bool number = text != nullptr && end != text && std::strspn(end, " \t") == std::strlen(end);
    XtFree(text);
    const D23bs_styletype_rec* second = copy->get_second_style();
    const bool fits = second != nullptr ? second->get_thickness() <= mm : mm > 0.0;
    if (!number || !std::isfinite(mm) || mm > max_thickness || !fits) {
        XBell(XtDisplay(w), 100);
        return;
    }
    Widget before = thickness_button(s, copy->get_thickness());
    copy->set_thickness(mm);
    Widget after = thickness_button(s, mm);
    if (before == after)
        return;
    for (Widget b : s->styles)
        if (XtIsRealized(b))
            XClearArea(XtDisplay(b), XtWindow(b), 0, 0, 0, 0, True);
    XFlush(XtDisplay(w));
    show_selected(s, after, true);
    show_selected(s, before, false);
}

void line(grs_rec* driver, double x0, double y0, double x1, double y1)
{
    const Point a{x0, y0}, b{x1, y1};
    driver->line(&a, &b);
}

void style_sample_cb(Widget w, XtPointer client, XtPointer)
{
    const auto* s = static_cast<Style_part*>(client);
    const int32_t style = number_of(w, 9);
    D23bs_screen_sample sample(w, true);
    grs_rec* driver = sample.driver();
    if (driver == nullptr)
        return;
    const bool wide = style == D23bs_styletype_rec::style_solid || style == D23bs_styletype_rec::style_combined;
    const double width = 6 * (wide ? 0.5 : 0.25);
    driver->set_line_width(width);
    if (style != D23bs_styletype_rec::style_combined) {
        driver->set_line_style(style);
        line(driver, 10, 15, 150, 15);
        return;
    }
    // The visible part solid, a slanted stroke, the invisible part in the
    // second style.
    driver->set_line_style(D23bs_styletype_rec::style_solid);
    line(driver, 10, 15, 80, 15);
    line(driver, 75, 0, 85, 30);
    const D23bs_styletype_rec* second = working(s)->get_second_style();
    driver->set_line_style(second != nullptr ? second->get_style_kind() : D23bs_styletype_rec::style_dashed);
    driver->set_line_width(second != nullptr ? 6 * second->get_thickness() : width);
    line(driver, 80, 15, 150, 15);
}

void thickness_sample_cb(Widget w, XtPointer, XtPointer)
{
    D23bs_screen_sample sample(w, false);
    grs_rec* driver = sample.driver();
    if (driver == nullptr)
        return;
    driver->set_line_style(D23bs_styletype_rec::style_solid);
    driver->set_line_width(6 * number_of(w, 9) / 100.0);
    line(driver, 10, 15, 150, 15);
}

Widget sample_button(Widget parent, const std::string& name)
{
    return XtVaCreateManagedWidget(name.c_str(), xmDrawnButtonWidgetClass, parent, XmNwidth, 160, XmNheight, 30,
                                   XmNhighlightThickness, 0, XmNpushButtonEnabled, True, XmNrecomputeSize, False,
                                   nullptr);
}

void add_style(Style_part* s, Widget column, int32_t style)
{
    Widget b = sample_button(column, "linestyle" + std::to_string(style));
    XtAddCallback(b, XmNactivateCallback, style_cb, s);
    XtAddCallback(b, XmNexposeCallback, style_sample_cb, s);
    s->styles.push_back(b);
}

void gone_cb(Widget, XtPointer client, XtPointer)
{
    auto* s = static_cast<Style_part*>(client);
    if (s->gone != nullptr)
        *s->gone = true;
    delete s;
}
}  // namespace

Widget d23bs_styletype_form(D23bs_styletype_rec* value, Widget parent, Widget confirm)
{
    Widget board = XtVaCreateWidget("linestyle", xmBulletinBoardWidgetClass, parent, XmNborderWidth, 1, nullptr);
    D23bs_form_part* part = d23bs_form_part(value, board, confirm);
    if (part == nullptr) {
        XtDestroyWidget(board);
        return nullptr;
    }
    auto* s = new Style_part;
    s->part = part;
    XtAddCallback(board, XmNdestroyCallback, gone_cb, s);
    Widget pane = XtVaCreateManagedWidget("linestylesw", xmScrolledWindowWidgetClass, board, XmNx, 5, XmNy, 5,
                                          XmNwidth, 197, XmNheight, 200, XmNscrollingPolicy, XmAUTOMATIC,
                                          XmNscrollBarDisplayPolicy, XmAS_NEEDED, nullptr);
    Widget column = XtVaCreateManagedWidget("linestylerc", xmRowColumnWidgetClass, pane, nullptr);
    for (int32_t style = 1; style <= 7; ++style)
        add_style(s, column, style);
    for (int32_t style = D23bs_styletype_rec::first_user_style; has_table_entry(style); ++style)
        add_style(s, column, style);
    Widget thick = XtVaCreateManagedWidget("linethick", xmRowColumnWidgetClass, board, XmNx, 220, XmNy, 10, nullptr);
    for (int i = 0; i < 5; ++i) {
        Widget b = sample_button(thick, "linethick" + std::to_string(thickness_hundredths[i]));
        XtAddCallback(b, XmNactivateCallback, thickness_cb, s);
        XtAddCallback(b, XmNexposeCallback, thickness_sample_cb, nullptr);
        s->thicknesses[i] = b;
    }
    s->text = XtVaCreateManagedWidget("linethickxx", xmTextWidgetClass, board, XmNx, 220, XmNy, 180, XmNwidth, 165,
                                      XmNheight, 30, XmNeditMode, XmSINGLE_LINE_EDIT, XmNvalue, "0.35", nullptr);
    XtVaGetValues(s->styles.front(), XmNforeground, &s->foreground, XmNbackground, &s->background, nullptr);

    // The copy's state.
    const D23bs_styletype_rec* copy = working(s);
    if (invisible_part)
        hide(style_button(s, D23bs_styletype_rec::style_combined));
    if (!copy->get_broken_allowed())
        hide(style_button(s, D23bs_styletype_rec::style_broken));
    show_selected(s, style_button(s, copy->get_style()), true);
    show_selected(s, thickness_button(s, copy->get_thickness()), true);
    const std::string shown = d23bs_format_number(copy->get_thickness(), 2, d23bs_current_zeros());
    XmTextSetString(s->text, const_cast<char*>(shown.c_str()));
    const int largest = static_cast<int>(max_thickness * 100);
    for (int i = 0; i < 5; ++i)
        if (thickness_hundredths[i] > largest)
            hide(s->thicknesses[i]);
    XtAddCallback(s->text, XmNvalueChangedCallback, typed_cb, s);
    XtManageChild(board);
    return board;
}
