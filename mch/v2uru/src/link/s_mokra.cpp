// The message link with the CAD partner (see v2uru_link/s_mokra.h).

#include "v2uru_link/s_mokra.h"
#include "v2uru_link/s_mokra_frames.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_linked_mode.h"
#include "v2uru_schema/v2uru_nodes_events.h"

#include "dbm/zor_value.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "frame/eve_messages.h"
#include "frame/win_startup.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

const Zor_version stamp("mch/v2uru/src/s_mokra", __DATE__, __TIME__);

Window partner = 0;
bool link_open = false;
// Set by the program; zero: the environment's or the default.
std::chrono::milliseconds set_limit{0};
constexpr std::chrono::milliseconds default_limit{120000};

Atom partner_atom(Display* display)
{
    return eve_master_name.empty() ? None : XInternAtom(display, eve_master_name.c_str(), True);
}

// The window that owns the partner's selection now, 0 when none.
Window current_owner()
{
    if (eve_display == nullptr)
        return 0;
    const Atom atom = partner_atom(eve_display);
    return atom != None ? XGetSelectionOwner(eve_display, atom) : 0;
}

// The partner is still the one the link was made with.
bool partner_still_there() { return partner != 0 && current_owner() == partner; }

// Why a wait ended without the partner's answer.
enum class Wait_end { none, gone, timeout };

struct Wait {
    std::chrono::steady_clock::time_point deadline;
    Wait_end end = Wait_end::none;
    XtIntervalId timer = 0;
    Zor_event* own = nullptr; // the wait's own end, until it came back
    V2uru_mokra_frame_reader reader;
    bool answered = false;
};

// The wait's own end: an error answer of this process, which the dialog
// manager delivers like the partner's.
void end_wait(Wait& wait, Wait_end why)
{
    wait.end = why;
    wait.own = dbm_new_event(&n_v2uru_TRANERROR);
    eve_own_message(wait.own);
}

// The partner's answer, read from the client messages of the partner's
// window only (whatever the frame's receiver makes of them): it comes back
// as the module's own event, which the wait takes. The partner names its own
// window in its messages, which no widget has, so the messages are looked at
// where the widget layer dispatches them.
Wait* watching = nullptr;
XtEventDispatchProc dispatch_before = nullptr;

void watch_answer(Wait& wait, const XClientMessageEvent& message)
{
    if (message.format != 8 || wait.answered || wait.end != Wait_end::none)
        return;
    if (message.window != partner || !partner_still_there())
        return;
    V2uru_mokra_piece piece;
    std::memcpy(piece.data(), message.data.b, piece.size());
    if (wait.reader.add(piece) != V2uru_mokra_frame_reader::Outcome::complete)
        return;
    const std::string& text = wait.reader.text();
    zor_node_rec* node = text == v2uru_mokra_answer_done    ? &n_v2uru_TRANDONE
                         : text == v2uru_mokra_answer_error ? &n_v2uru_TRANERROR
                                                            : nullptr;
    if (node == nullptr)
        return;
    wait.answered = true;
    eve_own_message(dbm_new_event(node));
}

Boolean dispatch_client_message(XEvent* event)
{
    if (watching != nullptr && event->type == ClientMessage)
        watch_answer(*watching, event->xclient);
    return dispatch_before != nullptr ? dispatch_before(event) : False;
}

void look_at_partner(XtPointer data, XtIntervalId*)
{
    auto& wait = *static_cast<Wait*>(data);
    wait.timer = 0;
    if (wait.answered)
        return;
    if (!partner_still_there())
        end_wait(wait, Wait_end::gone);
    else if (std::chrono::steady_clock::now() >= wait.deadline)
        end_wait(wait, Wait_end::timeout);
    else
        wait.timer = XtAppAddTimeOut(glob_app_context, static_cast<unsigned long>(v2uru_mokra_owner_poll.count()),
                                     look_at_partner, data);
}

// The link's troubles are the user's, also while a script program runs
// (whose error queue would otherwise take them) and while the model writer
// has the messages switched off (the save notice is sent from inside it):
// then the text is printed.
void report_to_user(int number, const char* text, const char* argument = nullptr)
{
    if (!mes_has_visualiser()) {
        mes_printf("%s\n", mes_translate_message(v2uru_application(), number, MES_ERROR, text, argument));
        return;
    }
    const zor_boolean to_kex = mes_get_report_to_kex();
    mes_set_report_to_kex(false);
    mes_report_error(v2uru_application(), number, MES_ERROR, text, argument);
    mes_set_report_to_kex(to_kex);
}

void report_gone() { report_to_user(56, "The Mokra process has gone away: the link is closed"); }

bool sent_pieces(const std::vector<uint8_t>& frame, Atom type)
{
    for (const V2uru_mokra_piece& piece : v2uru_mokra_pieces(frame)) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.display = eve_display;
        ev.xclient.window = partner;
        ev.xclient.message_type = type;
        ev.xclient.format = 8;
        std::memcpy(ev.xclient.data.b, piece.data(), piece.size());
        if (XSendEvent(eve_display, partner, False, 0, &ev) == 0)
            return false;
        XFlush(eve_display);
    }
    return true;
}

// The module's partner: the link above.
class Mokra_partner : public V2uru_partner_interface {
public:
    bool master_found() override { return v2uru_mokra_open_link(); }
    bool is_connected() override { return v2uru_mokra_link_still_open(); }
    void send(const char* text) override { (void)send_to_mokra(text); }
    bool send_and_wait(const char* text) override { return send_to_mokra_and_wait(text); }
};

} // namespace

bool v2uru_mokra_connected()
{
    if (!v2uru_linked_mode() || eve_display == nullptr)
        return false;
    if (partner == 0) {
        partner = current_owner();
        if (partner == 0)
            mes_print("unable to find master receiver\n");
        return partner != 0;
    }
    if (partner_still_there())
        return true;
    // The partner has gone (or another window took its selection): the
    // link is not made with whoever owns it now.
    link_open = false;
    return false;
}

bool v2uru_mokra_open_link()
{
    link_open = v2uru_mokra_connected();
    return link_open;
}

bool v2uru_mokra_link_still_open()
{
    if (!link_open)
        return false;
    link_open = v2uru_mokra_connected();
    return link_open;
}

bool send_to_mokra(const char* text)
{
    const char* body = text != nullptr ? text : "";
    const auto frame = v2uru_mokra_frame(body);
    if (!frame) {
        fau_severe_error("external message text too long");
        return false;
    }
    if (fut_debug)
        mes_printf("send_to_mokra: send message to mokra %s\n", body);
    if (!v2uru_mokra_connected()) {
        if (partner != 0)
            report_gone();
        return false;
    }
    return sent_pieces(*frame, partner_atom(eve_display));
}

bool send_to_mokra_and_wait(const char* text)
{
    // No answer comes to a text that did not go out, and without the
    // widget layer's loop there is nothing to wait in.
    if (glob_app_context == nullptr || !send_to_mokra(text))
        return false;
    zor_event_mask saved;
    dia_get_input_mask(&saved);
    dia_clear_input_mask();
    dia_add_input_mask(&n_v2uru_TRANDONE);
    dia_add_input_mask(&n_v2uru_TRANERROR);
    Wait wait;
    const std::chrono::milliseconds answer_limit = v2uru_mokra_answer_limit();
    wait.deadline = std::chrono::steady_clock::now() + answer_limit;
    // A wait inside a wait (a notice sent while an answer is awaited) takes
    // the watch over and gives it back; the dispatcher is set once.
    Wait* const outer = watching;
    if (outer == nullptr)
        dispatch_before = XtSetEventDispatcher(eve_display, ClientMessage, dispatch_client_message);
    watching = &wait;
    wait.timer = XtAppAddTimeOut(glob_app_context, static_cast<unsigned long>(v2uru_mokra_owner_poll.count()),
                                 look_at_partner, &wait);
    bool answer = false;
    for (;;) {
        Zor_event* event = dia_get_next_event();
        zor_node_rec* node = event != nullptr ? event->get_node() : nullptr;
        if (event != nullptr && event == wait.own)
            wait.own = nullptr;
        dia_accept_event();
        if (node == &n_v2uru_TRANDONE || node == &n_v2uru_TRANERROR) {
            answer = node == &n_v2uru_TRANDONE && wait.end == Wait_end::none;
            if (fut_debug)
                mes_print(answer ? "answer_received TRANDONE\n" : "answer_received TRANERROR\n");
            break;
        }
    }
    if (wait.timer != 0)
        XtRemoveTimeOut(wait.timer);
    watching = outer;
    if (outer == nullptr)
        XtSetEventDispatcher(eve_display, ClientMessage, dispatch_before);
    // The partner's answer came before the wait's own end: that one is
    // taken now, so that no later wait takes it for its answer.
    while (wait.own != nullptr) {
        Zor_event* event = dia_poll_event();
        if (event == nullptr)
            break;
        if (event == wait.own)
            wait.own = nullptr;
        dia_accept_event();
    }
    dia_set_input_mask(&saved);
    if (wait.end == Wait_end::gone) {
        link_open = false;
        report_gone();
    } else if (wait.end == Wait_end::timeout) {
        report_to_user(55, "The Mokra process did not answer within %s seconds",
                       std::to_string(answer_limit.count() / 1000).c_str());
    }
    return answer;
}

std::optional<std::chrono::milliseconds> v2uru_mokra_answer_limit_from(const char* text)
{
    if (text == nullptr || *text < '0' || *text > '9')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long seconds = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || seconds == 0 || seconds > 86400)
        return std::nullopt;
    return std::chrono::seconds(seconds);
}

void v2uru_mokra_set_answer_limit(std::chrono::milliseconds limit) { set_limit = limit; }

std::chrono::milliseconds v2uru_mokra_answer_limit()
{
    if (set_limit.count() > 0)
        return set_limit;
    // Read at every wait, as the image memory limit is.
    if (const auto limit = v2uru_mokra_answer_limit_from(std::getenv("ZOR_MOKRA_ANSWER_SECONDS")))
        return *limit;
    return default_limit;
}

void v2uru_mokra_forget_partner()
{
    partner = 0;
    link_open = false;
}

void v2uru_link_install()
{
    static Mokra_partner link;
    v2uru_install_partner(&link, "v2uru link");
    v2uru_install_dimension_picker_x();
}
