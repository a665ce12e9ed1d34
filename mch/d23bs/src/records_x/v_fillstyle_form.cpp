// The fill style's part: three buttons, one a hatch kind, each showing its
// hatch, the chosen one inverted, and the toggle "hide". An area without
// hatch hides what lies below it, so choosing "hatch_no" switches "hide" on
// (the user may switch it off again).

#include "s_part.h"
#include "s_record_forms_internal.h"
#include "s_screen_sample.h"

#include "d23bs_values/v_fillstyle_rec.h"

#include "dbm/zor_application.h"
#include "dialog/dia_value.h"
#include "gdglib/gdg_curve.h"
#include "grs/grs.h"
#include "runtime/mes.h"

#include <Xm/DrawnB.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstring>

namespace {
const char* const button_names[] = {"hatch_no", "hatch_single", "hatch_cross"};

struct Fill_part {
    D23bs_form_part* part;
    Widget buttons[3] = {};
    Widget hide = nullptr;
};

D23bs_fillstyle_rec* working(const Fill_part* f)
{
    return static_cast<D23bs_fillstyle_rec*>(f->part->copy.get());
}

void swap_colours(Widget w)
{
    Pixel foreground = 0, background = 0;
    XtVaGetValues(w, XmNforeground, &foreground, XmNbackground, &background, nullptr);
    XtVaSetValues(w, XmNforeground, background, XmNbackground, foreground, nullptr);
}

void choose_cb(Widget w, XtPointer client, XtPointer)
{
    auto* f = static_cast<Fill_part*>(client);
    D23bs_fillstyle_rec* copy = working(f);
    int32_t kind = D23bs_fillstyle_rec::hatch_no;
    while (kind < 2 && f->buttons[kind] != w)
        ++kind;
    if (f->buttons[kind] != w || kind == copy->get_hatch())
        return;
    // The pressed button takes the inverted colours; the one chosen before
    // gets the pressed one's own.
    Pixel foreground = 0, background = 0;
    XtVaGetValues(w, XmNforeground, &foreground, XmNbackground, &background, nullptr);
    swap_colours(w);
    const int32_t before = copy->get_hatch();
    if (before >= 0 && before <= 2)
        XtVaSetValues(f->buttons[before], XmNforeground, foreground, XmNbackground, background, nullptr);
    copy->set_hatch(kind);
    if (kind == D23bs_fillstyle_rec::hatch_no) {
        XmToggleButtonSetState(f->hide, True, False);
        copy->set_hidden(1);
    }
}

void hide_cb(Widget w, XtPointer client, XtPointer)
{
    working(static_cast<Fill_part*>(client))->set_hidden(XmToggleButtonGetState(w) ? 1 : 0);
}

void gone_cb(Widget, XtPointer client, XtPointer) { delete static_cast<Fill_part*>(client); }

void append_line(GDGCurve& curve, double x0, double y0, double x1, double y1)
{
    GDGLine line = GDGLineSet(GDGVectorSet(x0, y0, 0.0), GDGVectorSet(x1 - x0, y1 - y0, 0.0));
    const GDGObject element = GDGObjectConstruct[GDGLINE](&line, nullptr);
    GDGCurveAppendObjectCopy(&curve, &element);
}

// The button's hatch over its inside (within its highlight, shadow and
// border), in the button's foreground: "hatch_no" shows the empty inside.
void preview_cb(Widget w, XtPointer client, XtPointer)
{
    const auto* f = static_cast<Fill_part*>(client);
    int32_t kind = D23bs_fillstyle_rec::hatch_no;
    while (kind < 2 && f->buttons[kind] != w)
        ++kind;
    D23bs_screen_sample sample(w, true);
    grs_rec* driver = sample.driver();
    if (driver == nullptr)
        return;
    driver->set_line_style(1);
    driver->set_line_width(1.0);
    // The colour is kept out of the pen (mask 2): the hatch takes the
    // button's foreground, so that the inverted button shows it too.
    driver->set_hatch(kind << 16, 10.0, 0.7853981633974483, 0, Point{}, 2);
    Dimension width = 0, height = 0, highlight = 0, shadow = 0, border = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, XmNhighlightThickness, &highlight, XmNshadowThickness,
                  &shadow, XmNborderWidth, &border, nullptr);
    const double inset = static_cast<double>(highlight) + shadow + border;
    const double x1 = width - inset, y1 = height - inset;
    if (x1 <= inset || y1 <= inset)
        return;
    GDGCurve outline = NULLGDGCurve;
    append_line(outline, inset, inset, x1, inset);
    append_line(outline, x1, inset, x1, y1);
    append_line(outline, x1, y1, inset, y1);
    append_line(outline, inset, y1, inset, inset);
    GDGCurveArray region;
    region.add(outline);
    driver->fill_region(region);
    GDGCurveArrayDestruct(&region);
}
}  // namespace

Widget d23bs_fillstyle_form(D23bs_fillstyle_rec* value, Widget parent, Widget confirm)
{
    Widget box = XtVaCreateWidget("fillstyle", xmRowColumnWidgetClass, parent, XmNwidth, 287, XmNheight, 195,
                                  XmNborderWidth, 1, XmNorientation, XmVERTICAL, nullptr);
    D23bs_form_part* part = d23bs_form_part(value, box, confirm);
    if (part == nullptr) {
        XtDestroyWidget(box);
        return nullptr;
    }
    auto* f = new Fill_part{part};
    XtAddCallback(box, XmNdestroyCallback, gone_cb, f);
    Widget row = XtVaCreateManagedWidget("RowColumn_1", xmRowColumnWidgetClass, box, XmNborderWidth, 1, XmNx, 65,
                                         XmNy, 1, XmNorientation, XmHORIZONTAL, nullptr);
    for (int kind = 0; kind < 3; ++kind) {
        f->buttons[kind] = XtVaCreateManagedWidget(button_names[kind], xmDrawnButtonWidgetClass, row, XmNwidth, 49,
                                                   XmNheight, 64, XmNpushButtonEnabled, False, XmNrecomputeSize,
                                                   False, nullptr);
        XtAddCallback(f->buttons[kind], XmNactivateCallback, choose_cb, f);
        XtAddCallback(f->buttons[kind], XmNexposeCallback, preview_cb, f);
    }
    const char* label = mes_get_catalog_text(dbm_find_application("d23bs"), 11, MES_LABEL, "Hide");
    XmString text = XmStringCreateLocalized(const_cast<char*>(label));
    f->hide = XtVaCreateManagedWidget("hide", xmToggleButtonWidgetClass, box, XmNx, 62, XmNy, 109,
                                      XmNhighlightThickness, 0, XmNlabelString, text, nullptr);
    XmStringFree(text);
    XtAddCallback(f->hide, XmNvalueChangedCallback, hide_cb, f);
    // The copy's state.
    const D23bs_fillstyle_rec* copy = working(f);
    if (copy->get_hatch() >= 0 && copy->get_hatch() <= 2)
        swap_colours(f->buttons[copy->get_hatch()]);
    XmToggleButtonSetState(f->hide, copy->get_hidden() ? True : False, False);
    dia_clear_default_button();
    XtManageChild(box);
    return box;
}
