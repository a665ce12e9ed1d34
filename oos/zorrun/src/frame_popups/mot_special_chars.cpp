// The palette of the 256 character codes, which inserts the pressed
// character into the text entry that last lost the keyboard focus, and the
// centred title label.

#include "frame_popups/mot_dialogs.h"

#include "frame/zor_text_window.h"

#include "for_state.h"

#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/Separator.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>

#include <string>

namespace {

// Offers a palette of push buttons that insert single characters into a remembered text entry.
// Text entries report themselves through the losing-focus callbacks or the setters, which store
// widget, kind and cursor position in the one shared target. A palette press then inserts at that
// stored position and moves it on, so several presses in a row write a word. Destroy callbacks
// clear the stored widgets, so neither the target nor the panel is left pointing at a destroyed
// one.
struct Text_target {
    Widget widget = nullptr;
    XmTextPosition position = 0;
    bool is_text_field = false;
};
// Position and kind have a meaning only while the widget is not null.
Text_target g_target;

Widget g_panel = nullptr;

// The comparison matters when a second palette has been built: g_panel then names the newer one,
// and the end of the older must not clear it.
void panel_destroyed(Widget w, XtPointer, XtPointer)
{
    if (g_panel == w)
        g_panel = nullptr;
}

// Entry i holds code i; each palette button carries the address of its entry.
unsigned char g_characters[256];

// Earlier targets keep this callback, so the end of one of them must leave the present target
// alone.
void target_destroyed(Widget w, XtPointer, XtPointer)
{
    if (g_target.widget == w)
        g_target.widget = nullptr;
}

void set_target(Widget widget, bool text_field)
{
    // A null widget keeps the previous target; mot_clear_target is the way to drop it.
    if (widget == nullptr)
        return;
    g_target.widget = widget;
    g_target.is_text_field = text_field;
    // Text and text field have separate access functions, so the kind must match the widget's
    // class, here and at each later insertion.
    g_target.position = text_field ? XmTextFieldGetInsertionPosition(widget) : XmTextGetInsertionPosition(widget);
    // Once a widget, however often it becomes the target.
    XtRemoveCallback(widget, XmNdestroyCallback, target_destroyed, nullptr);
    XtAddCallback(widget, XmNdestroyCallback, target_destroyed, nullptr);
}

void text_lost_focus(Widget w, XtPointer, XtPointer) { set_target(w, false); }
void text_field_lost_focus(Widget w, XtPointer, XtPointer) { set_target(w, true); }

void character_pressed(Widget, XtPointer entry, XtPointer)
{
    if (g_target.widget == nullptr)
        return;
    // The insert functions take a terminated string, so the single code gets its own terminator.
    char text[2] = {static_cast<char>(*static_cast<unsigned char*>(entry)), '\0'};
    if (text[0] == '\0')
        return;  // code 0 has nothing to insert
    // With the cursor at 5 the character goes in at 5 and the cursor moves to 6.
    const XmTextPosition next = g_target.position + 1;
    if (g_target.is_text_field) {
        XmTextFieldInsert(g_target.widget, g_target.position, text);
        XmTextFieldSetInsertionPosition(g_target.widget, next);
        // Read back rather than set to `next`, so the following character goes where the widget
        // really has its cursor, even if it did not accept the insertion.
        g_target.position = XmTextFieldGetInsertionPosition(g_target.widget);
    } else {
        XmTextInsert(g_target.widget, g_target.position, text);
        XmTextSetInsertionPosition(g_target.widget, next);
        g_target.position = XmTextGetInsertionPosition(g_target.widget);
    }
}

} // namespace

// Xt callback lists end with a null entry, which takes the place of a count.
XtCallbackRec mot_text_losing_focus_callbacks[] = {{text_lost_focus, nullptr}, {nullptr, nullptr}};
XtCallbackRec mot_text_field_losing_focus_callbacks[] = {{text_field_lost_focus, nullptr}, {nullptr, nullptr}};

void mot_set_text_target(Widget widget) { set_target(widget, false); }
void mot_set_text_field_target(Widget widget) { set_target(widget, true); }
// The destroy callback stays on the widget; target_destroyed then finds no match and does nothing.
void mot_clear_target() { g_target.widget = nullptr; }
Widget mot_get_target() { return g_target.widget; }
Widget mot_special_characters_panel() { return g_panel; }

Widget mot_special_characters_dialog(Widget parent)
{
    Widget form = for_create_form(parent, for_label(14, "Special characters"), false);
    // With horizontal orientation XmNnumColumns counts rows, so the 256 buttons lie in 8 rows of
    // 32.
    Widget row_col = XtVaCreateManagedWidget("row_col", xmRowColumnWidgetClass, form, XmNtopAttachment,
                                             XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, XmNpacking,
                                             XmPACK_COLUMN, XmNnumColumns, 8, XmNorientation, XmHORIZONTAL, nullptr);
    // In Russian the characters are those of the text window's Cyrillic font.
    XmFontList fonts = nullptr;
    // Otherwise fonts stays null and the buttons keep their default font.
    if (win_take_cyrillic_font())
        XtVaGetValues(glob_win_tw->get_widget(), XmNfontList, &fonts, nullptr);
    for (int i = 0; i < 256; ++i) {
        // The table is static because the buttons keep addresses into it; a further palette writes
        // the same values again.
        g_characters[i] = static_cast<unsigned char>(i);
        // Code 0 gets an empty label but still a button, which keeps the grid regular: code 65
        // lies in row 2, column 1, counted from 0.
        const std::string name = i == 0 ? std::string() : std::string(1, static_cast<char>(i));
        XmString label = XmStringCreateLocalized(const_cast<char*>(name.c_str()));
        Widget button = XtVaCreateManagedWidget(name.c_str(), xmPushButtonGadgetClass, row_col, XmNlabelString,
                                                label, nullptr);
        XmStringFree(label);
        if (fonts != nullptr)
            XtVaSetValues(button, XmNfontList, fonts, nullptr);
        XtAddCallback(button, XmNactivateCallback, character_pressed, &g_characters[i]);
    }
    int x = -1, y = -1;
    for_get_default_position(&x, &y);
    XtVaSetValues(form, XmNx, static_cast<Position>(x), XmNy, static_cast<Position>(y), nullptr);
    g_panel = form;
    XtAddCallback(form, XmNdestroyCallback, panel_destroyed, nullptr);
    return form;
}

// Only the length of the reference counts, not its text or its width in pixels. Reference 30 and
// text 10 give 12 blanks on each side, from (30 - 10 + 5) / 2.
Widget mot_title_label(const char* reference, const char* text, Widget form)
{
    const std::string title = mot_title_text(reference, text);
    XmString string = XmStringCreateLtoR(const_cast<char*>(title.c_str()), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    Widget label = XtVaCreateManagedWidget("  ", xmLabelGadgetClass, form, XmNlabelString, string, XmNtopAttachment,
                                           XmATTACH_FORM, XmNtopOffset, 5, XmNleftAttachment, XmATTACH_FORM,
                                           XmNleftOffset, 5, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 5,
                                           nullptr);
    XmStringFree(string);
    return XtVaCreateManagedWidget("  ", xmSeparatorWidgetClass, form, XmNtopAttachment, XmATTACH_WIDGET,
                                   XmNtopWidget, label, XmNtopOffset, 5, XmNleftAttachment, XmATTACH_FORM,
                                   XmNleftOffset, 5, XmNrightAttachment, XmATTACH_FORM, XmNrightOffset, 5, nullptr);
}
