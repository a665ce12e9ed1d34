// Asking for one value: a small nested dialog that offers the input methods
// of the value node, waits for exactly one event and interprets it; and the
// plain string read through the text window.

#include "dialog/dia_value.h"
#include "value/dia_value_internal.h"

#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dia_support.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "forms/forms_classes.h"
#include "frame_popups/for_popups.h"
#include "frame/zor_text_window.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_interfaces.h"

#include <X11/Xlib.h>

#include <cstring>

// Asks the slot on each call instead of keeping the reference.
Dia_value_events_interface& dia_value_events() { return zor_interface_slot<Dia_value_events_interface>().get(); }
Dia_value_events_interface* dia_install_value_events(Dia_value_events_interface* events, const char* owner)
{
    return zor_interface_slot<Dia_value_events_interface>().install(events, owner);
}

void dia_value_question(int number, const char* text)
{
    dia_popup_choice_message(nullptr, number, MES_QUESTION, text, nullptr);
}

namespace {

// The event's node is tested for null first; otherwise an event without a node would match a name
// that search_event does not find.
zor_boolean is_event(Zor_event* event, const char* name)
{
    return event != nullptr && event->get_node() != nullptr && event->get_node() == search_event(name);
}

void add_mask(const char* name)
{
    if (zor_node_rec* node = search_event(name))
        dia_add_input_mask(node);
}

// Clears the holder when the form goes while the input waits (a KEX
// program run inside the wait may close it).
void form_gone_cb(Widget, XtPointer holder, XtPointer) { *static_cast<Widget*>(holder) = nullptr; }

// X answers XSetInputFocus on a window that is not viewable with a BadMatch error, so the shell
// must be realized and its map state viewable before the focus is moved.
void focus_form(Widget form)
{
    Widget shell = form != nullptr ? XtParent(form) : nullptr;
    if (shell == nullptr || !XtIsRealized(shell))
        return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(XtDisplay(shell), XtWindow(shell), &attributes) != 0 &&
        attributes.map_state == IsViewable)
        XSetInputFocus(XtDisplay(shell), XtWindow(shell), RevertToParent, CurrentTime);
}

} // namespace

// The value is changed in place, and *ok tells whether the input delivered one. A cancel or an
// event that does not fit leaves the value untouched and *ok false.
void dia_sub_select_simple_value(zor_node_rec* node, Zor_value* value, zor_boolean* ok, const char* title,
                                 zor_boolean use_title)
{
    zor_boolean answered = false;
    if (ok == nullptr)
        ok = &answered;
    *ok = false;
    if (node == nullptr || value == nullptr)
        return;
    const zor_boolean working_window = dbm_node_has_attribute(node, att_value_working_window);
    const zor_boolean text_window = dbm_node_has_attribute(node, att_value_text_window);
    const zor_boolean own_form = dbm_node_has_attribute(node, att_value_form);
    // The text window takes precedence: a node with both a text window and a form gets no form
    // here.
    const zor_boolean form = (own_form || dia_value_node_has_form(node)) && !text_window;

    // The savers must exist before the prompt and the masks are changed; their destructors give
    // both back on return.
    Dia_text_window_saver text_saver;
    Dia_mask_saver mask_saver;
    *ok = true;
    // Becomes true once an input method is really offered. A form that could not be created does
    // not count, so a node with nothing else ends in the question below.
    bool waits = false;
    add_mask("value_event");
    if (working_window) {
        add_mask("select_event");
        *ok = false;
        waits = true;
    }
    if (text_window) {
        add_mask("text_event");
        dia_show_value_prompt(node, value, true, nullptr, false, nullptr, nullptr, title, use_title);
        *ok = false;
        waits = true;
    }
    // Two variables on purpose: shown turns null if the form is destroyed during the wait, while
    // form_open still tells that the node was registered and must be removed.
    Widget shown = nullptr;
    bool form_open = false;
    if (form) {
        shown = dia_create_value_form(node, value, title);
        if (shown != nullptr) {
            form_open = true;
            dia_add_value_form_node(node);
            // The callback holds the address of a local variable, so it must be removed before
            // this function returns if the form still exists.
            XtAddCallback(shown, XtNdestroyCallback, form_gone_cb, &shown);
            add_shell(XtParent(shown));
            focus_form(shown);
            add_mask("cancel_event");
            *ok = false;
            waits = true;
        }
    }
    if (waits) {
        // The wait may run KEX programs, so shown has to be tested again afterwards. The form is
        // closed before the event is interpreted, whatever the event was.
        Zor_event* event = dia_get_next_event();
        if (form_open) {
            if (shown != nullptr) {
                XtRemoveCallback(shown, XtNdestroyCallback, form_gone_cb, &shown);
                dia_close_form(shown, node);
            }
            dia_remove_value_form_node(node);
        }
        if (working_window && is_event(event, "select_event")) {
            zor_viewport_coord first, second;
            // The coordinates are taken before the event is accepted. A failed pick is accepted
            // too, but leaves *ok false.
            const zor_boolean picked = dia_value_events().select_coordinates(event, &first, &second);
            dia_accept_event();
            *ok = picked && value->READ_WW(&first, &second);
        } else if (is_event(event, "cancel_event")) {
            dia_accept_event();
        } else if (is_event(event, "value_event")) {
            Zor_value* carried = event->get_value();
            // Only a value of the same node is copied; any other stays unaccepted.
            if (carried != nullptr && carried->get_node() == value->get_node()) {
                value->COPY(carried, 0);
                *ok = true;
                dia_accept_event();
            }
        } else if (text_window && is_event(event, "text_event")) {
            dia_read_value_from_text(value, ok);
        }
    } else {
        // Nothing was offered, so waiting could not bring a value from the user.
        dia_value_question(5, "No input method is available to modify this value [OK]");
        *ok = false;
    }
    if (text_window && !own_form && glob_win_tw != nullptr)
        glob_win_tw->clear_text();
}

// The buffer is both default and result: it must hold a terminated string on entry and have room
// for max_length + 1 bytes. It is changed only when *ok becomes true.
void dia_read_string_value(const char* prompt, char* buffer, int max_length, zor_boolean* ok)
{
    zor_boolean answered = false;
    if (ok == nullptr)
        ok = &answered;
    *ok = false;
    if (buffer == nullptr || max_length < 0)
        return;
    Dia_text_window_saver text_saver;
    Dia_mask_saver mask_saver;
    add_mask("text_event");
    // The default as a KEX string literal, as a long-string value writes it.
    Kex_symbol_rec cell;
    // What is typed is evaluated as a KEX expression, so the default is shown as a literal;
    // confirming it unchanged gives the same string back.
    cell.set_string(buffer);
    Kex_dyn_textline line;
    line.print_symbol(&cell, 0, 0, 0, 1);
    int length = 0;
    const char* literal = line.read(&length);
    const std::string shown = literal != nullptr ? std::string(literal, static_cast<std::size_t>(length)) : "";
    if (glob_win_tw != nullptr) {
        glob_win_tw->clear_text();
        glob_win_tw->set_text(prompt != nullptr ? prompt : "", shown.c_str(), true);
    }
    Zor_event* event = dia_get_next_event();
    std::string typed;
    if (is_event(event, "text_event")) {
        if (dia_event_text(event, &typed)) {
            Kex_symbol_rec result;
            Kex_program_area area;
            const char* text = nullptr;
            // A failed evaluation or a result that is no string leaves text null, and with it *ok
            // false.
            if (area.kex_evaluate_expression(typed.c_str(), &result, 0, 1, 0) == 0)
                text = kex_get_string_readonly(&result);
            *ok = text != nullptr;
            if (*ok) {
                // With max_length 5, "abcdefg" becomes "abcde" and the terminator goes to
                // buffer[5].
                const std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(max_length));
                std::memcpy(buffer, text, n);
                buffer[n] = '\0';
            }
            // Accepted even when the evaluation failed, so that mistyped text is not left for the
            // dialog around.
            dia_accept_event();
        }
    }
    if (glob_win_tw != nullptr)
        glob_win_tw->clear_text();
}
