/*
 * Wraps the Motif and catalogue calls that the dialogs repeat, so that callers work with plain C++
 * strings and finished widgets. Label texts go into a widget through one setter, which the label
 * and button makers share, and come back through the matching reader. An option menu takes two
 * calls in order: first the pulldown, then, once it exists, the menu that is given it. The nested
 * dialog call borrows the position stored for a node for the length of one dialog.
 */
#include "s_form_parts.h"

#include "basic_records/s_view_dialogs.h"
#include "basic_records/v_pattern.h"

#include "dbm/zor_node.h"
#include "dialog/dia_value.h"
#include "frame_menu/dui_menu.h"
#include "runtime/mes.h"

#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <array>
#include <cstring>

// The default must not be null: it is returned when the catalogue has no translation, and a
// std::string cannot be made from a null pointer.
std::string basic_views_text(int number, const char* text)
{
    const char* translated = mes_translate_message(basic_application(), number, MES_LABEL, text);
    return translated != nullptr ? translated : text;
}

std::string basic_views_frame_text(int number, const char* text)
{
    const char* translated = mes_translate_message(nullptr, number, MES_LABEL, text);
    return translated != nullptr ? translated : text;
}

// The node name picks a row of the table, whose number and default text go to the catalogue:
// "structure" gives message 213, or "2D-structure" without a translation. A null type or one
// without a name gives an empty string.
std::string basic_views_vptype_name(const zor_node_rec* vptype)
{
    struct Known {
        const char* node;
        int number;
        const char* text;
    };
    static constexpr std::array<Known, 4> known{{{"d2_viewport", 212, "2D-window"},
                                                 {"structure", 213, "2D-structure"},
                                                 {"d3bg_3d_viewport", 214, "3D-window"},
                                                 {"d3structure", 215, "3D-structure"}}};
    const char* name = vptype != nullptr ? dbm_node_name(vptype) : nullptr;
    if (name == nullptr)
        return "";
    for (const Known& k : known)
        if (std::strcmp(name, k.node) == 0)
            return basic_views_frame_text(k.number, k.text);
    return name;
}

void basic_views_set_label(Widget w, const char* text)
{
    // A null text clears the label. The widget keeps its own copy of the compound string, so this
    // one is freed at once.
    XmString s = XmStringCreateLocalized(const_cast<char*>(text != nullptr ? text : ""));
    XtVaSetValues(w, XmNlabelString, s, nullptr);
    XmStringFree(s);
}

std::string basic_views_label_of(Widget w)
{
    // Reading XmNlabelString yields a copy that belongs to the caller, so both it and the
    // extracted text are freed here. The text is that of the first segment with the default tag;
    // without one the answer is empty.
    XmString s = nullptr;
    XtVaGetValues(w, XmNlabelString, &s, nullptr);
    char* text = nullptr;
    std::string answer;
    if (s != nullptr && XmStringGetLtoR(s, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text) && text != nullptr)
        answer = text;
    XtFree(text);
    XmStringFree(s);
    return answer;
}

Widget basic_views_label(Widget parent, const char* name, const char* text)
{
    Widget label = XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, nullptr);
    basic_views_set_label(label, text);
    return label;
}

Widget basic_views_button(Widget parent, const char* text, const char* name)
{
    Widget button = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent, nullptr);
    basic_views_set_label(button, text);
    return button;
}

Widget basic_views_pulldown(Widget parent)
{
    // The search starts at the parent itself and stops at the nearest shell.
    Widget shell = parent;
    while (shell != nullptr && !XtIsShell(shell))
        shell = XtParent(shell);
    Visual* visual = nullptr;
    Colormap colormap = 0;
    int depth = 0;
    Arg args[3];
    Cardinal n = 0;
    if (shell != nullptr) {
        XtVaGetValues(shell, XmNvisual, &visual, XmNcolormap, &colormap, XmNdepth, &depth, nullptr);
        if (visual != nullptr) {
            // The three go together: X refuses a window whose depth or colormap does not fit its
            // visual. Without a shell or a visual the menu is made with the toolkit's defaults.
            XtSetArg(args[n], XmNvisual, visual), ++n;
            XtSetArg(args[n], XmNcolormap, colormap), ++n;
            XtSetArg(args[n], XmNdepth, depth), ++n;
        }
    }
    return XmCreatePulldownMenu(parent, const_cast<char*>("pd"), args, n);
}

Widget basic_views_option_menu(Widget parent, Widget pulldown, const std::string& label)
{
    // The menu copies the label when it is made, so the string is freed right after.
    XmString s = XmStringCreateLocalized(const_cast<char*>(label.c_str()));
    Arg args[2];
    Cardinal n = 0;
    XtSetArg(args[n], XmNsubMenuId, pulldown), ++n;
    XtSetArg(args[n], XmNlabelString, s), ++n;
    Widget menu = XmCreateOptionMenu(parent, const_cast<char*>("om"), args, n);
    XmStringFree(s);
    XtManageChild(menu);
    return menu;
}

int basic_views_text_width(Widget w, const char* text, int fallback)
{
    XmFontList fonts = nullptr;
    // The probe is never managed, so it does not show; it exists to pick up the font list a label
    // would get here. It is destroyed after the measuring, which uses that list.
    Widget probe = XtVaCreateWidget("probe", xmLabelWidgetClass, w, nullptr);
    XtVaGetValues(probe, XmNfontList, &fonts, nullptr);
    int width = fallback;
    if (fonts != nullptr) {
        XmString s = XmStringCreateLocalized(const_cast<char*>(text));
        const Dimension measured = XmStringWidth(fonts, s);
        XmStringFree(s);
        // A width of 0, as for an empty text, leaves the fallback in place.
        if (measured > 0)
            width = measured;
    }
    XtDestroyWidget(probe);
    return width;
}

void basic_views_set_layer_status_button() { dui_set_layer_status_button(basic_view_dialogs_idle()); }

void basic_views_run_nested(zor_node_rec* node, Zor_value* value, Widget beside, zor_boolean* ok)
{
    // This points at the node's stored pair itself, not at a copy, so it has to stay valid until
    // the dialog call has returned.
    int32_t* kept = dia_node_form_position(node);
    int32_t before[2] = {0, 0};
    if (kept != nullptr && beside != nullptr) {
        before[0] = kept[0];
        before[1] = kept[1];
        Widget shell = XtParent(beside);
        Position x = 0, y = 0;
        // The place is taken from the form's parent, because the form's own x and y are relative
        // to that parent. A parent at 100, 50 puts the nested dialog at 275, 210.
        XtVaGetValues(shell != nullptr ? shell : beside, XmNx, &x, XmNy, &y, nullptr);
        kept[0] = x + 175;
        kept[1] = y + 160;
    }
    // The pair must be set before this call and put back after it; otherwise the shifted place
    // would stay with the node.
    dia_sub_select_simple_value(node, value, ok, nullptr, false);
    if (kept != nullptr && beside != nullptr) {
        kept[0] = before[0];
        kept[1] = before[1];
    }
}
