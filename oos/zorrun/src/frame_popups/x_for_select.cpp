// Choosing a file name through a form that a KEX program fills: the
// program defines "create_form" (form, OK, Cancel), "OK_Click", which
// answers the chosen name as a string, and "CANCEL_Click".

#include "for_state.h"

#include "forms/forms.h"
#include "kex/kex.h"
#include "runtime/mes.h"

#include <Xm/BulletinB.h>
#include <Xm/Form.h>

#include <memory>

namespace {

// Lets a KEX program fill a form and returns the file name it chooses. One heap record carries the
// program area, the cells passed to the program's functions, the done flag and the name through
// the callbacks. OK ends the wait only when OK_Click answers a string, Cancel ends it after
// CANCEL_Click has been called, and closing the window ends it without calling the program. The
// form's destroy callback deletes the record, so it lives exactly as long as the form.
struct For_file_selection {
    std::unique_ptr<Kex_program_area> area;
    Kex_symbol_rec form_cell;
    Kex_symbol_rec ok_cell;
    Kex_symbol_rec cancel_cell;
    unsigned char done = 0;
    Zor_dynstring file_name;
};

void report_missing(const char* function)
{
    mes_report_error(nullptr, 212, MES_ERROR, "KEX function  %s  not found", function);
}

void ok_pressed(Widget, XtPointer data, XtPointer)
{
    auto* record = static_cast<For_file_selection*>(data);
    Kex_symbol_rec result;
    // When the call fails, the flag stays 0 and the form stays open.
    if (record->area->call("OK_Click", &result, &record->ok_cell, &record->form_cell, nullptr) != 0) {
        report_missing("OK_Click");
        return;
    }
    // Anything but a string leaves the form open for another try.
    if (result.type() != symbol_string)
        return;
    const char* name = kex_get_string_readonly(&result);
    // An empty name ends the wait too, but for_select_filename then answers false, as it does
    // after Cancel.
    record->file_name = name != nullptr ? name : "";
    record->done = 1;
}

void cancel_pressed(Widget, XtPointer data, XtPointer)
{
    auto* record = static_cast<For_file_selection*>(data);
    Kex_symbol_rec result;
    if (record->area->call("CANCEL_Click", &result, &record->cancel_cell, &record->form_cell, nullptr) != 0) {
        report_missing("CANCEL_Click");
        return;
    }
    record->done = 1;
}

// The window's close always ends the choice, without a name.
void closed(Widget, XtPointer data, XtPointer) { static_cast<For_file_selection*>(data)->done = 1; }

void form_destroyed(Widget, XtPointer data, XtPointer) { delete static_cast<For_file_selection*>(data); }

} // namespace

// Writes result only when it answers true. With take_down false the form is not destroyed here, on
// failure either.
bool for_select_filename(const char* filter, const char* directory, Zor_dynstring& result, int x, int y,
                         bool take_down)
{
    For_library_state& s = for_state();
    // Not on the stack: with take_down false the form and its callbacks outlast this call.
    auto* record = new For_file_selection;
    record->area = std::make_unique<Kex_program_area>(s.standalone ? "#/kex/select_file.kex"
                                                                   : "#/basic/kex/select_file.kex");
    Widget form = for_create_form(s.parent, "select filename", false);
    XtAddCallback(form, XmNdestroyCallback, form_destroyed, record);
    Widget board = XtVaCreateManagedWidget("bb", xmBulletinBoardWidgetClass, form, XmNnoResize, True, XmNmarginWidth,
                                           0, XmNmarginHeight, 0, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
                                           XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    Widget separator = nullptr, ok = nullptr, cancel = nullptr;
    for_ok_cancel_button(form, board, &separator, &ok, &cancel);

    // The script sees the board as its form and the two buttons as its own.
    auto* script_form = new Forms_Form(board, record->area.get());
    record->form_cell = script_form->own_value;
    record->ok_cell = (new Forms_CommandButton(script_form, ok))->own_value;
    record->cancel_cell = (new Forms_CommandButton(script_form, cancel))->own_value;
    // Null becomes an empty string, so the program gets two arguments in either case.
    const char* arguments[] = {filter != nullptr ? filter : "", directory != nullptr ? directory : ""};
    record->area->set_arguments(2, arguments);

    Kex_symbol_rec created;
    // The program fills the board before the form is shown; if the call fails, the form is not
    // shown and there is no wait.
    if (record->area->call("create_form", &created, &record->form_cell, &record->ok_cell, &record->cancel_cell,
                           nullptr) != 0) {
        report_missing("create_form");
        if (take_down)
            frm_destroy_widget(XtParent(form));
        return false;
    }
    XtAddCallback(ok, XmNactivateCallback, ok_pressed, record);
    XtAddCallback(cancel, XmNactivateCallback, cancel_pressed, record);
    for_set_close_action(form, closed, record);
    for_popup_and_wait(form, &record->done, x, y);
    // Copied out before the form goes. Clearing the record's name then keeps a form that stays
    // from holding on to the old choice.
    const Zor_dynstring chosen = record->file_name;
    record->file_name = "";
    if (take_down)
        frm_destroy_widget(XtParent(form));  // the record goes with it
    if (chosen.content()[0] == '\0')
        return false;
    result = chosen;
    return true;
}
