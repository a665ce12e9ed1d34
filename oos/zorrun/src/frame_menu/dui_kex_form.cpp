// Value forms built by KEX programs: the form area, the program and the
// standard buttons' actions.
#include "frame_menu/dui_kex_form.h"

#include "frame/eve_messages.h"
#include "frame_popups/for_popups.h"

#include "forms/forms_classes.h"

#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "dialog/dia_form_data.h"
#include "dialog/dia_state.h"
#include "kex/kex_program.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/BulletinB.h>
#include <Xm/Form.h>
#include <Xm/Protocols.h>
#include <Xm/Xm.h>

#include <string>
#include <unordered_map>

namespace {

// The shell whose close runs a record's Cancel: kept so that the close
// callback goes with the record and never reaches a freed one.
std::unordered_map<kex_form_rec*, Widget>& close_shells()
{
    static std::unordered_map<kex_form_rec*, Widget> shells;
    return shells;
}

Atom delete_window_atom(Widget w)
{
    return XmInternAtom(XtDisplay(w), const_cast<char*>("WM_DELETE_WINDOW"), False);
}

Widget nearest_shell(Widget w)
{
    // The search starts at the widget itself, so a shell is its own answer; null comes back when
    // the top is reached without one.
    while (w != nullptr && !XtIsShell(w))
        w = XtParent(w);
    return w;
}

void report_missing(const char* procedure)
{
    mes_report_error(nullptr, 212, 1, "KEX function  %s  not found", procedure);
}

// Calls a procedure of the form's program; false when it has none.
bool call(kex_form_rec* rec, const char* procedure, Kex_symbol_rec* result, Kex_symbol_rec* first,
          Kex_symbol_rec* second = nullptr)
{
    // Callbacks can arrive while the record has no program, for example after no program name was
    // found, and then count as procedure not found.
    if (rec->kex_prog == nullptr)
        return false;
    return rec->kex_prog->call(procedure, result, first, second, nullptr) == 0;
}

// Only a boolean false refuses: anything else, an unset result included, passes.
bool refused(const Kex_symbol_rec& result)
{
    bool answer = true;
    return kex_read_boolean(&result, &answer) && !answer;
}

// Ends the life of a record, called when the form's parent is destroyed. The close callback is
// taken off the shell before the delete, because the shell can outlive the parent and would
// otherwise call Cancel with a freed record.
void kex_form_destroy_cb(Widget, XtPointer record, XtPointer)
{
    auto* rec = static_cast<kex_form_rec*>(record);
    auto& shells = close_shells();
    if (auto it = shells.find(rec); it != shells.end()) {
        Widget shell = it->second;
        // A shell already being destroyed takes its callbacks with it, so only the map entry is
        // dropped in that case.
        if (!shell->core.being_destroyed)
            XmRemoveWMProtocolCallback(shell, delete_window_atom(shell), kex_form_cancel_cb, rec);
        shells.erase(it);
    }
    delete rec;
}

void kex_form_resize_eh(Widget, XtPointer record, XEvent* event, Boolean*)
{
    // StructureNotifyMask also delivers events such as map and unmap; only a configure event
    // carries a new size.
    if (event->type != ConfigureNotify)
        return;
    auto* rec = static_cast<kex_form_rec*>(record);
    Kex_symbol_rec result;
    call(rec, "Form_Resize", &result, &rec->form_kex_symbol);
}

Widget standard_buttons(kex_form_rec* rec, Widget parent, Widget form, Widget* ok)
{
    Widget cancel = nullptr;
    for_ok_cancel_button(parent, form, &rec->separator, ok, &cancel);
    XtAddCallback(cancel, XmNactivateCallback, dia_cancel_form_cb, nullptr);
    return cancel;
}

} // namespace

kex_form_rec::~kex_form_rec()
{
    // The program goes before the value because its variables may still refer to that value.
    delete kex_prog;
    delete value;
}

// Builds the program's path from the application and at most the first 10 characters of the node
// name. Application "basic" and node "temperature_limit" give "#/basic/kex/v_temperatur.kex", so
// two nodes of one application that share their first 10 characters share a program. A null name
// counts as empty.
std::string dui_kex_form_program_name(const char* application, const char* node_name)
{
    const std::string name = node_name != nullptr ? node_name : "";
    return std::string("#/") + (application != nullptr ? application : "") + "/kex/v_" + name.substr(0, 10) + ".kex";
}

void compose_kex_filename(const Zor_value* value, Zor_dynstring& file)
{
    zor_node_rec* node = value != nullptr ? value->get_node() : nullptr;
    // The bits above the lower 14 of a node number select the application: 49157 is 3 * 16384 + 5,
    // so application 3 is looked up.
    Zor_application* application = node != nullptr ? dbm_find_application(node->number >> 14) : nullptr;
    if (node == nullptr || application == nullptr) {
        // An empty name tells dui_kex_form_attach that there is no program to load.
        file = "";
        return;
    }
    file = dui_kex_form_program_name(application->get_name(), node->name).c_str();
}

// Builds the form under the parent, ties a new record to it and runs the program. Callers either
// pass their own OK button, with an optional Check, or pass null and get the standard buttons. The
// form is returned even when no program is found, so a null result means only that the value or
// parent was null.
Widget dui_kex_form_attach(Zor_value* value, Widget parent, Widget ok, Widget check, const char* file)
{
    if (value == nullptr || parent == nullptr)
        return nullptr;
    auto* rec = new kex_form_rec;
    // The form edits a copy, so the caller's value stays as it was; the result travels in the
    // event that OK posts.
    rec->value = dbm_new_value(value->get_node());
    if (rec->value != nullptr)
        rec->value->COPY(value, 0);
    // What the dialog keeps for a combined form, under the form it hands us.
    rec->combined_parnode = dia_form_combined_par(parent);

    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, parent, XmNtopAttachment, XmATTACH_FORM,
                                          XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                                          nullptr);
    Widget bb = XtVaCreateManagedWidget("bb", xmBulletinBoardWidgetClass, form, XmNresizePolicy, XmRESIZE_NONE,
                                        XmNmarginHeight, 0, XmNmarginWidth, 0, XmNtopAttachment, XmATTACH_FORM,
                                        XmNleftAttachment, XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM,
                                        XmNbottomAttachment, XmATTACH_FORM, nullptr);
    // The handler is in place before the program is loaded; a resize in between finds no kex_prog
    // and does nothing.
    XtAddEventHandler(form, StructureNotifyMask, False, kex_form_resize_eh, rec);

    // The window manager's close of the form's dialog runs Cancel.
    if (Widget shell = nearest_shell(parent)) {
        XmAddWMProtocolCallback(shell, delete_window_atom(shell), kex_form_cancel_cb, rec);
        close_shells()[rec] = shell;
    }

    Widget cancel = nullptr;
    if (ok == nullptr) {
        cancel = standard_buttons(rec, parent, form, &ok);
    } else {
        cancel = dia_form_cancel_widget(parent);
        rec->separator = dia_form_separator_widget(parent);
    }

    // From here on the parent's destruction deletes the record, and the early return below relies
    // on this for its cleanup.
    XtAddCallback(parent, XtNdestroyCallback, kex_form_destroy_cb, rec);
    XtAddCallback(ok, XmNactivateCallback, kex_form_ok_cb, rec);
    if (check != nullptr)
        XtAddCallback(check, XmNactivateCallback, kex_form_check_cb, rec);
    if (cancel != nullptr)
        XtAddCallback(cancel, XmNactivateCallback, kex_form_cancel_cb, rec);

    Zor_dynstring program;
    // A file given by the caller wins over the name derived from the value's node.
    if (file != nullptr)
        program = file;
    else
        compose_kex_filename(value, program);
    if (program.is_empty()) {
        mes_report_error(nullptr, 85, 2, "No KEX program defined for this value");
        return form;
    }
    rec->kex_prog = new Kex_program_area(program.content());
    // The program is executed before its "Form" procedure is called, and the form and button
    // objects are set up between the two, so "Form" can already use them.
    rec->kex_prog->execute(fut_main_argc, fut_main_argv);
    rec->form_widget = new Forms_Form(bb, rec->kex_prog);
    // When the caller supplied a Check button, the script's "ok" object wraps that one instead of
    // the OK button.
    rec->ok_widget = new Forms_CommandButton(rec->form_widget, check != nullptr ? check : ok);
    rec->ok_kex_symbol = rec->ok_widget->own_value;
    if (cancel != nullptr) {
        rec->cancel_widget = new Forms_CommandButton(rec->form_widget, cancel);
        rec->cancel_kex_symbol = rec->cancel_widget->own_value;
    }
    // Puts the record itself into the symbol handed to the procedures; dui_kex_form_of reads it
    // back from there.
    rec->form_kex_symbol.set_object(&att_kex_defined_form, rec);

    Kex_symbol_rec result;
    if (!call(rec, "Form", &result, &rec->form_kex_symbol))
        report_missing("Form");
    return form;
}

void dui_kex_form(Zor_value* value, Widget parent) { dui_kex_form_attach(value, parent, nullptr, nullptr, nullptr); }

Widget dui_kex_combinable_form(Zor_value* value, Widget parent, Widget ok, Widget check)
{
    return dui_kex_form_attach(value, parent, ok, check, nullptr);
}

void kex_form_ok_cb(Widget, XtPointer record, XtPointer)
{
    auto* rec = static_cast<kex_form_rec*>(record);
    Kex_symbol_rec result;
    // The check is skipped for a combined form, where kex_form_check_cb runs it from the Check
    // button. A program without "OK_Check" passes.
    if (rec->combined_parnode == nullptr && call(rec, "OK_Check", &result, &rec->ok_kex_symbol,
                                                 &rec->form_kex_symbol) &&
        refused(result))
        return;
    Kex_symbol_rec clicked;
    // A missing "OK_Click" is reported but does not stop the value from being posted; only an
    // explicit false from it does.
    if (!call(rec, "OK_Click", &clicked, &rec->ok_kex_symbol, &rec->form_kex_symbol))
        report_missing("OK_Click");
    else if (refused(clicked))
        return;
    if (rec->value == nullptr)
        return;
    // The event gets a copy of its own: the form's program may still hold
    // the form's value in its variables, so that one stays with the form.
    Zor_value* handed = dbm_new_value(rec->value->get_node());
    Zor_event* event = handed != nullptr ? dbm_new_event(search_event("value_event")) : nullptr;
    // Covers both a value and an event that could not be made; handed is still owned here, and
    // deleting null is harmless.
    if (event == nullptr) {
        delete handed;
        return;
    }
    handed->COPY(rec->value, 0);
    event->set_value(handed);
    eve_own_message(event);
}

// Runs only the check and posts no value. The dialog manager hears of a refusal alone; a pass
// leaves its status untouched.
void kex_form_check_cb(Widget, XtPointer record, XtPointer)
{
    auto* rec = static_cast<kex_form_rec*>(record);
    Kex_symbol_rec result;
    if (call(rec, "OK_Check", &result, &rec->ok_kex_symbol, &rec->form_kex_symbol) && refused(result))
        dia_set_check_combi_status_not_ok();
}

// Runs for the Cancel button, for the window manager's close and for a script's own cancel button.
// It only informs the program; closing the form is left to dia_cancel_form_cb on the buttons.
void kex_form_cancel_cb(Widget, XtPointer record, XtPointer)
{
    auto* rec = static_cast<kex_form_rec*>(record);
    Kex_symbol_rec result;
    if (!call(rec, "CANCEL_Click", &result, &rec->cancel_kex_symbol, &rec->form_kex_symbol))
        report_missing("CANCEL_Click");
}
