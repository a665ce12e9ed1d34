// The built-ins with which a form program puts its own buttons in place of
// the standard OK and Cancel, and makes a menu the menu bar's help entry.
#include "frame_menu/dui_kex_form.h"

#include "frame_menu/dui_menu.h"

#include "forms/forms_base.h"
#include "forms/forms_classes.h"

#include "dialog/dia_events.h"
#include "kex/kex_error.h"

#include <Xm/Xm.h>

// Lets a form's program put its own buttons in the roles of OK and Cancel, and choose the menu
// bar's help entry. Arguments are first resolved from script symbols to live widgets; then the
// standard buttons are hidden and the form's callbacks are added to the script's button. These
// callbacks get the same record as the standard ones, so the program's procedures run either way.
zor_boolean get_widget_and_parent_widget(const Kex_symbol_rec* cell, Widget* widget, Widget* parent)
{
    Kex_object_type* type = nullptr;
    // The live object behind the cell's handle; none once its widget is gone.
    Forms_Base* object = cell != nullptr ? Forms_Base::from_value(cell->deref(), &type) : nullptr;
    if (object == nullptr || object->widget == nullptr || (type != &att_forms_CommandButton && type != &att_forms_Menu))
        return false;
    *widget = object->widget;
    *parent = object->parent_form != nullptr ? object->parent_form->widget : XtParent(object->widget);
    return true;
}

namespace {

// The form and the script's button of a make_..._button call; null after
// reporting what is wrong.
kex_form_rec* button_arguments(Kex_symbol_rec* args, int arg_count, const char* name, Widget* button,
                               Widget* button_parent)
{
    // The argument count is tested before args is indexed, and a wrong count ends in the same
    // syntax message as a wrong type.
    kex_form_rec* rec = arg_count == 2 ? dui_kex_form_of(&args[0]) : nullptr;
    if (rec == nullptr || !get_widget_and_parent_widget(&args[1], button, button_parent)) {
        kex_command_error(nullptr, 194, 1, "Syntax error :  %s  ( form, CommandButton or Menu)", name);
        return nullptr;
    }
    // A combined form works with buttons supplied by its dialog, so replacing them from one form's
    // program is refused.
    if (rec->combined_parnode != nullptr) {
        kex_command_error(nullptr, 218, 1, "%s  not implemented for combinable forms", name);
        return nullptr;
    }
    if (rec->form_widget == nullptr)
        return nullptr;
    return rec;
}

// The dialog that holds the form: two levels above the bulletin board.
Widget dialog_of(const kex_form_rec* rec) { return XtParent(XtParent(rec->form_widget->widget)); }

void hide_standard_buttons(const kex_form_rec* rec)
{
    // The widgets are unmanaged, not destroyed, so the record's pointers and the script's "ok" and
    // "cancel" symbols stay valid. Null entries cover a form without a cancel button or separator.
    for (Widget w : {rec->ok_widget != nullptr ? rec->ok_widget->widget : nullptr,
                     rec->cancel_widget != nullptr ? rec->cancel_widget->widget : nullptr, rec->separator})
        if (w != nullptr)
            XtUnmanageChild(w);
}

} // namespace

void kex_form_make_ok_button(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Widget button = nullptr, button_parent = nullptr;
    kex_form_rec* rec = button_arguments(args, arg_count, "make_ok_button", &button, &button_parent);
    if (rec == nullptr)
        return;
    // The dialog gives up its default button before that button is hidden; the role passes to the
    // script's button at the end.
    XtVaSetValues(dialog_of(rec), XmNdefaultButton, nullptr, nullptr);
    // Attaches the form to the bottom of its parent, so that it takes up the space of the hidden
    // buttons.
    XtVaSetValues(XtParent(rec->form_widget->widget), XmNbottomAttachment, XmATTACH_FORM, nullptr);
    hide_standard_buttons(rec);
    XtAddCallback(button, XmNactivateCallback, kex_form_ok_cb, rec);
    XtVaSetValues(button_parent, XmNdefaultButton, button, nullptr);
}

void kex_form_make_cancel_button(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Widget button = nullptr, button_parent = nullptr;
    kex_form_rec* rec = button_arguments(args, arg_count, "make_cancel_button", &button, &button_parent);
    if (rec == nullptr)
        return;
    XtVaSetValues(dialog_of(rec), XmNcancelButton, nullptr, nullptr);
    hide_standard_buttons(rec);
    // Both callbacks are needed, as on the standard Cancel: this one cancels the dialog's form,
    // the next runs the program's "CANCEL_Click".
    XtAddCallback(button, XmNactivateCallback, dia_cancel_form_cb, nullptr);
    XtAddCallback(button, XmNactivateCallback, kex_form_cancel_cb, rec);
    XtVaSetValues(button_parent, XmNcancelButton, button, nullptr);
}

void kex_set_help_button(Kex_symbol_rec*, Kex_symbol_rec* args, int arg_count, Kex_symbol_rec*)
{
    Kex_object_type* type = nullptr;
    Forms_Base* menu = arg_count == 1 ? Forms_Base::from_value(args[0].deref(), &type) : nullptr;
    if (menu == nullptr || type != &att_forms_Menu) {
        kex_command_error(nullptr, 190, 6, "method argument error : valid arguments are : %s",
                          "set_help_button ( <FormMenu> )");
        return;
    }
    // Without a menu bar the call has no effect and reports nothing.
    if (Widget bar = dui_menu_bar_widget())
        XtVaSetValues(bar, XmNmenuHelpWidget, menu->widget, nullptr);
}
