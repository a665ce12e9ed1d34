/*
 * Attaches up to three values to a form widget, a combined parameter node, a cancel widget and a
 * separator widget, and finds them again from the form alone. They lie in one global heap under
 * the form and a key, so attaching, reading and detaching must use the same key constants. The
 * toggle callback stands apart from this and writes a preset value to an address.
 */
#include "dialog/dia_form_data.h"

#include <Xm/ToggleB.h>

#include <initializer_list>

Zor_heap glob_kex_form_heap;
const char glob_kex_form_is_combined[] = "is_combined";
const char glob_kex_form_cancel_widget[] = "cancel_widget";
const char glob_kex_form_separator_widget[] = "separator_widget";

void dia_attach_form_data(Widget form, zor_node_rec* combined_par, Widget cancel, Widget separator)
{
    if (form == nullptr)
        return;
    // Stored only for a form that has such a parameter; the two widgets are stored even when null.
    if (combined_par != nullptr)
        glob_kex_form_heap.put_data(combined_par, form, glob_kex_form_is_combined, nullptr);
    glob_kex_form_heap.put_data(cancel, form, glob_kex_form_cancel_widget, nullptr);
    glob_kex_form_heap.put_data(separator, form, glob_kex_form_separator_widget, nullptr);
}

// To be called before the form's address can be used again: the entries hang on the widget
// pointer, and one left behind could be found under a later widget.
void dia_detach_form_data(Widget form)
{
    if (form == nullptr)
        return;
    for (const char* key : {glob_kex_form_is_combined, glob_kex_form_cancel_widget, glob_kex_form_separator_widget})
        glob_kex_form_heap.remove_data(form, key, nullptr);
}

zor_node_rec* dia_form_combined_par(Widget form)
{
    return static_cast<zor_node_rec*>(glob_kex_form_heap.get_data(form, glob_kex_form_is_combined, nullptr));
}

Widget dia_form_cancel_widget(Widget form)
{
    return static_cast<Widget>(glob_kex_form_heap.get_data(form, glob_kex_form_cancel_widget, nullptr));
}

Widget dia_form_separator_widget(Widget form)
{
    return static_cast<Widget>(glob_kex_form_heap.get_data(form, glob_kex_form_separator_widget, nullptr));
}

// The record is the callback's client data and must live as long as the callback can be called.
void dia_toggle_store_value_cb(Widget, XtPointer record, XtPointer call_data)
{
    const auto* store = static_cast<const dia_toggle_store_rec*>(record);
    const auto* toggle = static_cast<const XmToggleButtonCallbackStruct*>(call_data);
    if (store == nullptr || store->address == nullptr || toggle == nullptr)
        return;
    // A button being switched off stores nothing. In a radio group, where one button goes off as
    // another goes on, the value of the one switched on therefore stands whichever callback comes
    // first.
    if (toggle->set == XmSET)
        *store->address = store->value;
}
