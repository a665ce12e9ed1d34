#include "dialog/dia_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/frame_hooks.h"
#include "kex/kex_host.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/psr.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <string>
#include <vector>

// Messages of other applications become events: the text names an event
// and gives its value as a KEX expression. A text from another program is
// evaluated in the interpreter's restricted mode, so that it can compute a
// value but never reach files, processes or the session.

namespace {

constexpr int max_event_name = 256;

void debug_line(const char* text)
{
    if (fut_debug)
        mes_printf("%s\n", text);
}

// The text as a line may show it: another program chose its bytes.
std::string printable(const char* text)
{
    std::string shown;
    for (const char* c = text; *c != '\0'; ++c)
        shown += static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f ? '?' : *c;
    return shown;
}

// Evaluates the value's expression in an area of its own; an error of the
// interpreter refuses the text with one line (never a box that waits).
bool evaluate_value(const char* text, const char* expression, Kex_symbol_rec* cell, zor_boolean restricted)
{
    std::string reason;
    int status = 0;
    {
        const Kex_error_capture capture(
            [&reason](const char* message, const char* detail) {
                if (reason.empty())
                    reason = std::string(message) + (*detail != '\0' ? " " : "") + detail;
            },
            "message translation");
        status = kex_evaluate_expression(expression, cell, 0, 1, restricted ? 1 : 0);
    }
    if (status == 0)
        return true;
    mes_printf("text command refused: %s: %s\n", printable(reason.c_str()).c_str(), printable(text).c_str());
    mes_flush();
    return false;
}

class Dialog_message_translation : public Frame_dialog_interface {
public:
    zor_boolean translate_message(const char* text, Zor_event** slot, zor_boolean restricted) override
    {
        if (slot == nullptr)
            return false;
        Zor_event* event = nullptr;
        if (!dev_translate_message(text, &event, restricted))
            return false;
        if (*slot != nullptr) {
            // One event at a time: the one pending keeps its place.
            delete event;
            return false;
        }
        *slot = event;
        return true;
    }
};

} // namespace

zor_node_rec* search_event(const char* name)
{
    if (name == nullptr)
        return nullptr;
    Zor_application* first = glob_applic_array()[0];
    if (first == nullptr)
        return nullptr;
    for (zor_node_rec* node = cdl_get_events_of_application(first->get_root()); node != nullptr; node = node->right)
        if (node->name != nullptr && std::strcmp(node->name, name) == 0)
            return node;
    return nullptr;
}

zor_boolean dev_translate_message(const char* text, Zor_event** event, zor_boolean restricted)
{
    if (event == nullptr)
        return false;
    *event = nullptr;
    if (text == nullptr)
        return false;
    const char* cursor = text;
    char name[max_event_name];
    if (!psr_parse_name(&cursor, name, max_event_name) || std::strlen(name) >= max_event_name - 1)
        return false;
    zor_node_rec* node = search_event(name);
    if (node == nullptr) {
        debug_line("*** Error couldn't find external event ***");
        return false;
    }
    Zor_event* made = dbm_new_event(node);
    if (made == nullptr)
        return false;
    if (zor_node_rec* value_node = cdl_get_ref_value_of_event(node)) {
        Kex_symbol_rec cell;
        Zor_value* value = dbm_new_value(value_node);
        // The whole rest of the message is the value's expression.
        const bool ok = value != nullptr && evaluate_value(text, cursor, &cell, restricted) &&
                        dbm_read_value_from_symbol(value, &cell, &dbm_read_write_for_dialog);
        if (!ok) {
            delete value;
            delete made;
            debug_line("*** Error couldn't read value for event  ***");
            return false;
        }
        made->set_value(value);
    }
    *event = made;
    return true;
}

zor_boolean dev_check_events(Display* display, Window window)
{
    if (display == nullptr)
        return false;
    XFlush(display);
    int count = XPending(display);
    if (count > dev_max_checked_events)
        count = dev_max_checked_events;
    std::vector<XEvent> taken(static_cast<std::size_t>(count));
    bool expose = false;
    for (XEvent& e : taken) {
        XNextEvent(display, &e);
        if (e.type == Expose && e.xexpose.window == window)
            expose = true;
    }
    // Putting back in reverse order keeps the queue's order.
    for (auto e = taken.rbegin(); e != taken.rend(); ++e)
        XPutBackEvent(display, &*e);
    return expose;
}

void dia_install_event_translation()
{
    static Dialog_message_translation translation;
    frame_install_dialog(&translation, "dialog");
}
