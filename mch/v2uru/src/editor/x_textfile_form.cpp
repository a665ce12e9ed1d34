// The text file value's form: the editor window with the value's text, and
// OK and Cancel under it. OK posts a new value with the edited text to the
// program's own queue, for the dialog that opened the form; Cancel posts
// the cancel event.

#include "v2uru_editor/v2uru_editor.h"

#include "v2uru_editor/x_text_editor.h"

#include "v2uru_core/v2uru_glue.h"
#include "v2uru_values/s_textfile_form.h"
#include "v2uru_values/v_text_values.h"

#include "basic_core/basic_glue.h"
#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "frame_popups/for_popups.h"
#include "frame_popups/mot_dialogs.h"

#include <Xm/Form.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

namespace {

void ok_cb(Widget, XtPointer client, XtPointer)
{
    Widget text = static_cast<Widget>(client);
    V2uru_textfile* value = new_v2uru_textfile();
    if (value == nullptr)
        return;
    if (char* typed = XmTextGetString(text)) {
        value->text = typed;
        XtFree(typed);
    }
    Zor_event* event = new_basic_value_event();
    if (event == nullptr) {
        delete value;
        return;
    }
    event->set_value(value);
    eve_own_message(event);
}

class Textfile_form : public V2uru_textfile_form_interface {
public:
    bool available() override { return true; }
    void form(V2uru_textfile* value, void* dialog) override
    {
        auto* form = static_cast<Widget>(dialog);
        if (form == nullptr)
            return;
        const char* initial = value != nullptr ? value->text.content() : nullptr;
        const Text_editor_window window = text_editor_create_window(form, initial);
        XtVaSetValues(window.main_window, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM,
                      XmNrightAttachment, XmATTACH_FORM, nullptr);
        Widget separator = nullptr, ok = nullptr, cancel = nullptr;
        for_ok_cancel_button(form, window.main_window, &separator, &ok, &cancel);
        // The text widget lives as long as the form and its buttons.
        XtAddCallback(ok, XmNactivateCallback, ok_cb, window.text);
        XtAddCallback(cancel, XmNactivateCallback, dia_cancel_form_cb, nullptr);
        // Special characters picked elsewhere go into this text.
        XtAddCallbacks(window.text, XmNlosingFocusCallback, mot_text_losing_focus_callbacks);
        XmFontList fonts = nullptr;
        if (glob_main_widget != nullptr)
            XtVaGetValues(glob_main_widget, XmNfontList, &fonts, nullptr);
        if (fonts != nullptr)
            XtVaSetValues(window.text, XmNfontList, fonts, nullptr);
    }
};

}  // namespace

void v2uru_editor_install()
{
    static Textfile_form form;
    v2uru_install_textfile_form(&form, "v2uru editor");
}
