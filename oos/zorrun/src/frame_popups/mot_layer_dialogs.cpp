// The three dialogs of deleting a layer that still holds objects.

#include "frame_popups/mot_dialogs.h"

#include "for_state.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "runtime/mes.h"

#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/PushB.h>
#include <Xm/SeparatoG.h>

// Builds the three layer dialogs and routes their buttons to the installed Mot_layer_interface,
// whose base version queues the named event. Each builder starts with new_form, stacks its widgets
// downwards by passing the widget above, fixes the last row with at_bottom and finishes with
// placed. The callbacks ask mot_layer() at each press, so an interface installed after a dialog
// was built still receives its buttons. The dialogs are returned unmanaged, and showing them is
// left to the caller.
void Mot_layer_interface::post_event(const char* event_node_name)
{
    zor_node_rec* node = dbm_find_node_of_kind(appl_events_of_application, event_node_name);
    Zor_event_node_spec* spec = node != nullptr ? dbm_event_spec(node) : nullptr;
    // An unknown event name, or a node without a factory, ends here and nothing is queued.
    if (spec == nullptr || spec->make_inst == nullptr)
        return;
    // The factory runs at each press, so every press queues what that call returned.
    eve_own_message(spec->make_inst());
}
Mot_layer_interface& mot_layer() { return zor_interface_slot<Mot_layer_interface>().get(); }
Mot_layer_interface* mot_install_layer(Mot_layer_interface* layer, const char* owner)
{
    return zor_interface_slot<Mot_layer_interface>().install(layer, owner);
}

namespace {

// Takes the text from the MES_WARNING class, whereas for_label uses the label class; a number
// therefore has to go with the right one of the two.
const char* warning_text(int number, const char* text)
{
    return mes_translate_message(nullptr, number, MES_WARNING, text);
}

// The node names live as long as the program: they are the buttons' data.
void post(Widget, XtPointer node_name, XtPointer) { mot_layer().post_event(static_cast<const char*>(node_name)); }
// Serves both the Cancel buttons and, through new_form, the window manager's close, so both ways
// out reach the same interface call.
void cancel(Widget, XtPointer, XtPointer) { mot_layer().cancel(); }
void show_dependencies(Widget, XtPointer, XtPointer) { mot_layer().show_visible_dependencies(); }
void back(Widget, XtPointer, XtPointer) { mot_layer().back_to_dependencies(); }

Widget new_form()
{
    // Without an application shell the form goes under the parent given to for_init, so one of the
    // two must exist before a dialog is built.
    Widget form = for_create_form(glob_app_shell != nullptr ? glob_app_shell : for_state().parent, "", false);
    // With a base of 100 the attachment positions in these forms read as percent of the width.
    XtVaSetValues(form, XmNfractionBase, 100, nullptr);
    for_set_close_action(form, cancel, nullptr);
    return form;
}

// A null `above` puts the label at the top of the form; otherwise it hangs 4 pixels below that
// widget. Left and right are tied to the form, so the label follows its width.
Widget label(Widget form, const char* text, Widget above)
{
    XmString string = XmStringCreateLtoR(const_cast<char*>(text), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    Widget w = XtVaCreateManagedWidget("label", xmLabelGadgetClass, form, XmNlabelString, string, XmNleftAttachment,
                                       XmATTACH_FORM, XmNleftOffset, 4, XmNrightAttachment, XmATTACH_FORM,
                                       XmNrightOffset, 4, nullptr);
    // The label gadget keeps its own copy of the compound string, so this one is freed at once.
    XmStringFree(string);
    if (above == nullptr)
        XtVaSetValues(w, XmNtopAttachment, XmATTACH_FORM, XmNtopOffset, 4, nullptr);
    else
        XtVaSetValues(w, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, XmNtopOffset, 4, nullptr);
    return w;
}

Widget separator(Widget form, const char* name, Widget above)
{
    return XtVaCreateManagedWidget(name, xmSeparatorGadgetClass, form, XmNtopAttachment, XmATTACH_WIDGET,
                                   XmNtopWidget, above, XmNtopOffset, 4, XmNleftAttachment, XmATTACH_FORM,
                                   XmNrightAttachment, XmATTACH_FORM, nullptr);
}

// A button below `above`, across the form with `side` pixels each side.
Widget row_button(Widget form, const char* name, const char* text, Widget above, int top, int side,
                  XtCallbackProc callback, const char* data)
{
    XmString string = XmStringCreateLocalized(const_cast<char*>(text));
    Widget w = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, form, XmNlabelString, string, XmNtopAttachment,
                                       XmATTACH_WIDGET, XmNtopWidget, above, XmNtopOffset, top, XmNleftAttachment,
                                       XmATTACH_FORM, XmNleftOffset, side, XmNrightAttachment, XmATTACH_FORM,
                                       XmNrightOffset, side, nullptr);
    XmStringFree(string);
    // The data pointer is handed over as it is, without a copy, so it must stay valid as long as
    // the button can be pressed; string literals do.
    XtAddCallback(w, XmNactivateCallback, callback, const_cast<char*>(data));
    return w;
}

// Ties the last row to the bottom edge as well, so the form's height encloses the whole stack with
// 4 pixels to spare.
void at_bottom(Widget w) { XtVaSetValues(w, XmNbottomAttachment, XmATTACH_FORM, XmNbottomOffset, 4, nullptr); }

// Sets the position once, when the dialog is built. A default position that changes later does not
// move a dialog that is kept.
Widget placed(Widget form)
{
    int x = -1, y = -1;
    for_get_default_position(&x, &y);
    XtVaSetValues(form, XmNx, static_cast<Position>(x), XmNy, static_cast<Position>(y), nullptr);
    return form;
}

} // namespace

Widget mot_layer_loss_dialog()
{
    Widget form = new_form();
    Widget text = label(form, warning_text(44, "These objects will be lost (only visible layers!)"), nullptr);
    Widget sep = separator(form, "sep", text);
    // Left and right are percent of the form's width: Cancel covers 4 to 48 and Info 52 to 96,
    // which leaves a gap of 4 in the middle.
    struct {
        const char* name;
        const char* text;
        int left, right;
        XtCallbackProc callback;
        const char* data;
    } buttons[] = {{"Cancel", for_label(2, "Cancel"), 4, 48, cancel, nullptr},
                   {"Info", for_label(15, "Info"), 52, 96, post, "layer_info_event"}};
    // Both buttons hang from the separator, not from each other, so they share one row, and each
    // needs its own bottom attachment.
    for (const auto& b : buttons) {
        XmString string = XmStringCreateLocalized(const_cast<char*>(b.text));
        Widget w = XtVaCreateManagedWidget(b.name, xmPushButtonWidgetClass, form, XmNlabelString, string,
                                           XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, sep, XmNtopOffset, 4,
                                           XmNleftAttachment, XmATTACH_POSITION, XmNleftPosition, b.left,
                                           XmNrightAttachment, XmATTACH_POSITION, XmNrightPosition, b.right, nullptr);
        XmStringFree(string);
        at_bottom(w);
        XtAddCallback(w, XmNactivateCallback, b.callback, const_cast<char*>(b.data));
    }
    return placed(form);
}

Widget mot_layer_dependency_dialog()
{
    // From here w is the lowest widget so far and the next one is attached below it, so the order
    // of these calls is the order on the screen.
    Widget form = new_form();
    Widget w = label(form, warning_text(45, "These objects reside in this layer"), nullptr);
    w = separator(form, "sep", w);
    w = row_button(form, "Delete", for_label(16, "Delete"), w, 4, 4, post, "layer_delete_event");
    // This text comes from the warning class, unlike those of the other buttons. It starts 10
    // pixels down instead of 4, which sets it apart from Delete.
    w = row_button(form, "Show all visible dependencies", warning_text(142, "Show all visible dependencies"), w, 10,
                   4, show_dependencies, nullptr);
    w = row_button(form, "Move up", for_label(17, "Move up"), w, 4, 4, post, "layer_move_event");
    w = row_button(form, "Move up and keep sublayers", for_label(168, "Move up and keep sublayers"), w, 4, 4, post,
                   "layer_move_with_substruct");
    w = separator(form, "sep4", w);
    // A side of 60 pixels insets Cancel well within the full-width buttons above it.
    w = row_button(form, "Cancel", for_label(2, "Cancel"), w, 4, 60, cancel, nullptr);
    at_bottom(w);
    return placed(form);
}

Widget mot_visible_removal_dialog()
{
    Widget form = new_form();
    Widget w = label(form, warning_text(141, "These visible objects will be removed"), nullptr);
    w = separator(form, "sep", w);
    // The only button leads back to the dependency dialog; closing the window instead runs the
    // cancel callback that new_form set.
    w = row_button(form, "Back", for_label(319, "Back"), w, 4, 80, back, nullptr);
    at_bottom(w);
    return placed(form);
}
