// The plot properties' form: toggles for PostScript, CGM and the general
// settings, the picture file's mode and nominal line width. The form shows
// a copy of the record; confirming the dialog reads the widgets into a new
// record and posts it to the program's own window, where the dialog takes
// it as the parameter's new value.

#include "d2con_display/v_plot_props_form.h"

#include "d2con_values/v_plot_props_rec.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d23bs_values/s_number_format.h"

#include "basic_core/basic_glue.h"
#include "dbm/zor_application.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "runtime/mes.h"

#include <Xm/Label.h>
#include <Xm/LabelG.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/ToggleBG.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {

// A text of the module's catalogue of labels.
std::string label_text(int number, const char* text)
{
    // A missing translation falls back to the text given by the caller, so a label is never built
    // from a null pointer.
    const char* translated = mes_translate_message(dbm_find_application("d2con"), number, MES_LABEL, text);
    return translated != nullptr ? translated : text;
}

Widget row_column(Widget parent, const char* name, bool vertical = true)
{
    return XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent, XmNorientation,
                                   vertical ? XmVERTICAL : XmHORIZONTAL, nullptr);
}

void set_label(Widget w, const std::string& text)
{
    // The widget keeps its own copy of the compound string, so this one has to be freed here or
    // each label would leak it.
    XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

Widget label(Widget parent, const char* name, const std::string& text)
{
    Widget w = XtVaCreateManagedWidget(name, xmLabelGadgetClass, parent, nullptr);
    set_label(w, text);
    return w;
}

Widget toggle(Widget parent, const char* name, const std::string& text, bool one_of_many = false)
{
    Widget w = XtVaCreateManagedWidget(name, xmToggleButtonGadgetClass, parent, XmNindicatorType,
                                       one_of_many ? XmONE_OF_MANY : XmN_OF_MANY, nullptr);
    set_label(w, text);
    return w;
}

// The Motif create function returns an unmanaged widget, unlike the XtVaCreateManagedWidget calls
// used elsewhere here; without managing it the box and its toggles would not appear.
Widget radio_box(Widget parent, const char* name)
{
    Widget box = XmCreateRadioBox(parent, const_cast<char*>(name), nullptr, 0);
    XtManageChild(box);
    return box;
}

Widget find(Widget form, const char* name)
{
    // The leading asterisk lets the name match at any depth below the form, so the nesting of the
    // row columns may change freely while the widget names may not. The result is null when
    // nothing matches.
    return XtNameToWidget(form, (std::string("*") + name).c_str());
}

// The last argument suppresses the value-changed callbacks. It also means Motif does not switch
// off the other toggles of a radio box, so fill_form has to set every member of a box itself.
void set_toggle(Widget form, const char* name, bool on)
{
    if (Widget w = find(form, name))
        XmToggleButtonGadgetSetState(w, on ? True : False, False);
}

// A toggle that is not found counts as off, so its flag is read as 0.
bool toggle_on(Widget form, const char* name)
{
    Widget w = find(form, name);
    return w != nullptr && XmToggleButtonGadgetGetState(w);
}

// The line width with the model's digits, at most 15 of them, without
// leading blanks.
std::string width_text(double width)
{
    const int32_t places = std::min<int32_t>(d23bs_current_digits(), 15);
    std::string text = d23bs_format_number(width, places, d23bs_current_zeros());
    // If the text were all blanks, the search would give npos and the erase would empty the
    // string.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// The toggles of the record's nine flags.
using Props = D2con_plot_props_rec;
// Both directions use this table: fill_form copies flags to toggles and form_confirmed copies them
// back. The names must match those given in create_form, since a misspelt one is silently skipped
// when filling and reads as 0 when confirming.
constexpr std::pair<const char*, uint8_t Props::*> flag_toggles[] = {
    {"cgf", &Props::use_cgm_font},       {"psf", &Props::use_ps_font},
    {"fht", &Props::use_plot_hatch},     {"cbw", &Props::cgm_black_white},
    {"psl", &Props::ps_logo},            {"psvf", &Props::ps_portrait},
    {"psdina4", &Props::ps_din_a4},      {"gzo", &Props::zoom_linewidth},
    {"cfp_fill", &Props::fill_planes_foreground},
};

void fill_form(Widget form, const D2con_plot_props_rec& r)
{
    for (const auto& [name, flag] : flag_toggles)
        set_toggle(form, name, r.*flag != 0);
    // The table covers only cfp_fill, so its counterpart in the radio box is set here to the
    // opposite state.
    set_toggle(form, "cfp_nofill", r.fill_planes_foreground == 0);
    // A mode outside 0 to 2 leaves all three toggles off, and confirming in that state stores 0.
    set_toggle(form, "pff_opt", r.picture_file_mode == 0);
    set_toggle(form, "pff_multi", r.picture_file_mode == 1);
    set_toggle(form, "pff_col", r.picture_file_mode == 2);
    if (Widget nlt = find(form, "nlt"))
        XmTextFieldSetString(nlt, const_cast<char*>(width_text(r.nominal_linewidth).c_str()));
}

// Builds the widget tree and returns its root unmanaged, so the caller can fill in the values
// before the form is laid out and shown. The widget names are the keys by which find reaches them
// later.
Widget create_form(Widget parent, const char* name)
{
    Widget form = XtVaCreateWidget(name, xmRowColumnWidgetClass, parent, XmNorientation, XmVERTICAL, nullptr);

    Widget ps = row_column(form, "postscript");
    label(ps, "l_postscript", label_text(39, "postscript"));
    Widget ps_1 = row_column(ps, "postscript_1");
    toggle(ps_1, "psf", label_text(40, "use postscript font"));
    toggle(ps_1, "psl", label_text(41, "postscript logo"));
    toggle(ps_1, "psvf", label_text(61, "Portrait"));
    toggle(ps_1, "psdina4", "DIN A4");

    Widget cgm = row_column(form, "cgm");
    label(cgm, "l_cgm", label_text(42, "cgm"));
    Widget cgm_1 = row_column(cgm, "cgm_1");
    toggle(cgm_1, "cgf", label_text(43, "use cgm font"));
    toggle(cgm_1, "fht", label_text(44, "use PLOT hatch"));
    toggle(cgm_1, "cbw", label_text(57, "b/w output"));

    Widget pff = row_column(form, "picture_file");
    label(pff, "l_pff", label_text(46, "picturefile"));
    Widget pff_1 = row_column(pff, "pff_1");
    label(pff_1, "l_pfm", label_text(47, "mode"));
    Widget mode = radio_box(pff_1, "mode");
    toggle(mode, "pff_opt", label_text(48, "Options"), true);
    toggle(mode, "pff_multi", label_text(49, "multiple"), true);
    toggle(mode, "pff_col", label_text(50, "color index"), true);
    label(pff_1, "l_pfw", label_text(51, "nominal linewidth"));
    Widget nlt = XtVaCreateManagedWidget("nlt", xmTextFieldWidgetClass, pff_1, nullptr);
    // Only a starting text: fill_form replaces it with the record's width.
    XmTextFieldSetString(nlt, const_cast<char*>("0.18"));

    Widget general = row_column(form, "general");
    label(general, "l_general", label_text(52, "general"));
    Widget general_1 = row_column(general, "general_1");
    label(general_1, "l_cfp", label_text(53, "filled planes for b/w output"));
    Widget cfp = radio_box(general_1, "cfp");
    toggle(cfp, "cfp_nofill", label_text(54, "in background color"), true);
    toggle(cfp, "cfp_fill", label_text(55, "in foreground color"), true);
    toggle(general_1, "gzo", label_text(56, "zoom linewidth and dashes"));
    return form;
}

// The form and its confirming button, each of which may go first.
struct Confirmation {
    Widget form = nullptr;
    Widget confirm = nullptr;
};

// Builds a fresh record from the current widget states, so the record the form was opened with is
// not touched. The unique_ptr frees the new record on each early return.
void form_confirmed(Widget, XtPointer client, XtPointer)
{
    const Widget form = static_cast<Confirmation*>(client)->form;
    std::unique_ptr<Zor_value> made(dbm_new_value(&n_d2con_plot_props_rec));
    auto* r = dynamic_cast<D2con_plot_props_rec*>(made.get());
    if (r == nullptr)
        return;
    for (const auto& [name, flag] : flag_toggles)
        r->*flag = toggle_on(form, name) ? 1 : 0;
    // The first toggle found on decides, in the order 0, 1, 2; with none on the mode is 0.
    r->picture_file_mode = toggle_on(form, "pff_opt")     ? 0
                           : toggle_on(form, "pff_multi") ? 1
                           : toggle_on(form, "pff_col")   ? 2
                                                          : 0;
    // Without the text field the width stays as the new record came. A text such as 0.25mm gives
    // 0.25, because atof stops at the first character that does not belong to the number.
    if (Widget nlt = find(form, "nlt")) {
        char* text = XmTextFieldGetString(nlt);
        // As atof reads it: a text that is no number gives 0.
        r->nominal_linewidth = text != nullptr ? std::atof(text) : 0.0;
        // The text field returns an allocated copy, which belongs to the caller; XtFree accepts
        // null as well.
        XtFree(text);
    }
    Zor_event* event = new_basic_value_event();
    if (event == nullptr)
        return;
    // Ownership is given up only now that an event exists to take the record; releasing it earlier
    // would leak it when no event could be made.
    event->set_value(made.release());
    eve_own_message(event);
}

// Whichever of the two goes first takes the other's callbacks off.
void confirm_gone(Widget, XtPointer client, XtPointer);

// Runs when the form is destroyed before the button. Without removing both callbacks, a later
// press or destruction of the button would use the deleted Confirmation. Xt removes a callback
// only if function and client data both match the registration.
void form_gone(Widget, XtPointer client, XtPointer)
{
    auto* c = static_cast<Confirmation*>(client);
    XtRemoveCallback(c->confirm, XmNactivateCallback, form_confirmed, c);
    XtRemoveCallback(c->confirm, XmNdestroyCallback, confirm_gone, c);
    delete c;
}

// The button's own callbacks go with it, so only the form's destroy callback has to come off.
// Since each handler disarms the other, the Confirmation is deleted exactly once.
void confirm_gone(Widget, XtPointer client, XtPointer)
{
    auto* c = static_cast<Confirmation*>(client);
    XtRemoveCallback(c->form, XmNdestroyCallback, form_gone, c);
    delete c;
}

}  // namespace

// Returns the managed form, or null if there is no parent or no record can be made. The copy lives
// only until the return, by which time its values are in the widgets. Without a confirming button
// the form is shown, but nothing reads it back.
void* d2con_plot_props_form(D2con_plot_props_rec* record, void* parent, void* confirm)
{
    std::unique_ptr<Zor_value> made(dbm_new_value(&n_d2con_plot_props_rec));
    auto* copy = dynamic_cast<D2con_plot_props_rec*>(made.get());
    if (copy == nullptr || parent == nullptr)
        return nullptr;
    copy->COPY(record, 0);
    Widget form = create_form(static_cast<Widget>(parent), "plot_props");
    fill_form(form, *copy);
    XtManageChild(form);
    if (confirm != nullptr) {
        // Belongs to the callbacks from here on; form_gone or confirm_gone deletes it.
        auto* c = new Confirmation{form, static_cast<Widget>(confirm)};
        XtAddCallback(c->confirm, XmNactivateCallback, form_confirmed, c);
        XtAddCallback(c->confirm, XmNdestroyCallback, confirm_gone, c);
        XtAddCallback(form, XmNdestroyCallback, form_gone, c);
    }
    return form;
}
