#include "frame/eve_messages.h"

#include "frame/frame_hooks.h"

#include "dbm/zor_value.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

Display* eve_display = nullptr;
Window eve_own_window = 0;
std::string eve_receiver_name = "ZOR_TARSEL";
std::string eve_master_name;
Atom glob_XA_tarsel_atom = None;
Atom glob_XA_master_atom = None;
Atom eve_default_atom = None;

namespace {

// What an own message stands for: a framework event, or a text this
// process sent to itself.
struct Pending {
    bool is_text = false;
    Zor_event* event = nullptr;
    std::string text;
};

// Word 1 of an own message tells the receiver what the token stands for.
constexpr long kind_event = 1;
constexpr long kind_text = 2;

std::unordered_map<std::uint32_t, Pending> g_pending;
std::uint32_t g_next_token = 1;
zor_boolean g_accept_foreign = true;
bool g_refusal_told = false;

// A line for the user, shown at once: texts of other programs go on
// arriving while nothing else prints.
__attribute__((format(printf, 1, 2))) void tell(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    mes_vprintf(format, args);
    va_end(args);
    mes_flush();
}

// A text being collected from one sending window. After the text grew too
// long the rest of it is dropped up to its zero byte, so that its tail
// never arrives as a text of its own.
struct Collecting {
    std::string text;
    bool dropping = false;
    std::uint64_t last_piece = 0;  // when its newest piece came
};
// One buffer per sender, for at most eve_max_collecting_senders senders:
// the window field of a message is the sender's to choose, so a client
// could otherwise make the table grow without bound. A new sender beyond
// them takes the place of the one whose last piece is the oldest.
std::map<Window, Collecting> g_collecting;
std::uint64_t g_pieces = 0;

Collecting& collecting_for(Window sender)
{
    auto it = g_collecting.find(sender);
    if (it == g_collecting.end()) {
        if (g_collecting.size() >= static_cast<std::size_t>(eve_max_collecting_senders)) {
            auto oldest = g_collecting.begin();
            for (auto c = g_collecting.begin(); c != g_collecting.end(); ++c)
                if (c->second.last_piece < oldest->second.last_piece)
                    oldest = c;
            // One that is being dropped was told already.
            if (!oldest->second.dropping)
                tell("text from window %lu dropped: %d texts of other programs wait for their end\n",
                     static_cast<unsigned long>(oldest->first), eve_max_collecting_senders);
            g_collecting.erase(oldest);
        }
        it = g_collecting.emplace(sender, Collecting{}).first;
    }
    it->second.last_piece = ++g_pieces;
    return it->second;
}

bool dropping(Window sender)
{
    const auto it = g_collecting.find(sender);
    return it != g_collecting.end() && it->second.dropping;
}

void debug(const char* format, long a, long b = 0)
{
    if (fut_debug)
        mes_printf(format, static_cast<int>(a), static_cast<int>(b));
}

std::uint32_t post(Pending pending)
{
    std::uint32_t token = g_next_token++;
    if (token == 0)
        token = g_next_token++;
    const long kind = pending.is_text ? kind_text : kind_event;
    g_pending.emplace(token, std::move(pending));
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.display = eve_display;
    ev.xclient.window = eve_own_window;
    ev.xclient.message_type = None;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(token);
    ev.xclient.data.l[1] = kind;
    XSendEvent(eve_display, eve_own_window, True, 0, &ev);
    XFlush(eve_display);
    return token;
}

// Sends bytes (up to and including their zero) in 20-byte pieces.
void send_long_form(Display* display, Window destination, Window window_field, Atom type, int format,
                    const unsigned char* bytes, std::size_t length)
{
    std::size_t sent = 0;
    do {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.display = display;
        ev.xclient.window = window_field;
        ev.xclient.message_type = type;
        ev.xclient.format = format;
        const std::size_t n = length - sent < 20 ? length - sent : 20;
        std::memcpy(ev.xclient.data.b, bytes + sent, n);
        sent += n;
        XSendEvent(display, destination, False, 0, &ev);
        XFlush(display);
    } while (sent < length);
}

zor_boolean translate(const std::string& text, Zor_event** slot, zor_boolean restricted)
{
    return frame_dialog().translate_message(text.c_str(), slot, restricted);
}

// The short framed form: byte 1 is "*", the text runs from byte 2 to the
// next "*" or to byte 19.
bool short_framed(const XClientMessageEvent& event, std::string* text)
{
    if (event.data.b[1] != '*')
        return false;
    text->clear();
    for (int i = 2; i < 20 && event.data.b[i] != '*'; ++i)
        text->push_back(event.data.b[i]);
    // A zero inside ends the text as the C string it is read as.
    text->resize(std::strlen(text->c_str()));
    return true;
}

bool is_text_type(Atom type)
{
    return type != None && (type == glob_XA_tarsel_atom || type == eve_default_atom || type == glob_XA_master_atom);
}

// Texts from outside come from any client of the display, unless the
// site's setting takes only the linked partner's.
bool accepted_sender(Window sender)
{
    if (g_accept_foreign)
        return true;
    if (!eve_master_name.empty() && eve_display != nullptr && sender != 0) {
        Atom atom = None;
        const Window master = eve_find_receiver(eve_display, &atom, eve_master_name.c_str());
        if (master != 0 && master == sender)
            return true;
    }
    if (!g_refusal_told) {
        tell("texts of other programs than the linked partner are refused (%s=partner)\n", eve_text_senders_setting);
        g_refusal_told = true;
    }
    return false;
}

// The site's choice of the senders whose texts are taken.
void read_text_senders_setting()
{
    const char* value = std::getenv(eve_text_senders_setting);
    if (value == nullptr || *value == '\0' || std::strcmp(value, "any") == 0) {
        g_accept_foreign = true;
    } else {
        if (std::strcmp(value, "partner") != 0)
            tell("%s=%s is neither any nor partner: texts are taken from the linked partner only\n",
                 eve_text_senders_setting, value);
        g_accept_foreign = false;
    }
}

} // namespace

void eve_set_accept_foreign_texts(zor_boolean accept) { g_accept_foreign = accept; }
zor_boolean eve_get_accept_foreign_texts() { return g_accept_foreign; }

Atom eve_acquire_receiver(Display* display, Window window, const char* name)
{
    if (window == 0)
        window = eve_own_window;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetSelectionOwner(display, atom) == None) {
        XSetSelectionOwner(display, atom, window, CurrentTime);
        debug("receiver : %d\n", static_cast<long>(window));
    } else if (fut_debug) {
        mes_print("warning external input devices are not available\n");
        mes_print("maybe an other application has requested this atomname ?\n");
    }
    return atom;
}

namespace {

// Frees an event that can never arrive. The type check of the sanitizer
// build is left out here: it would name the event's type information, which
// lives in the object system, and the widget library links without it.
__attribute__((no_sanitize("vptr"))) void drop(Zor_event* event)
{
    delete event;
}

// The messages posted to a receiver that goes away can never arrive: their
// events are freed with the tokens.
void forget_pending()
{
    for (auto& [token, pending] : g_pending)
        drop(pending.event);
    g_pending.clear();
}

} // namespace

void eve_drop_message(const XClientMessageEvent& event)
{
    if (eve_own_window == 0)
        return;
    if (event.window == eve_own_window && event.format == 32) {
        const auto it = g_pending.find(static_cast<std::uint32_t>(event.data.l[0]));
        if (it != g_pending.end()) {
            drop(it->second.event);
            g_pending.erase(it);
        }
        return;
    }
    // The sender's next text begins afresh.
    if (event.format == 8 && is_text_type(event.message_type))
        g_collecting.erase(event.window);
}

void eve_init_receiver(Display* display, Window own_window)
{
    if (display != eve_display || own_window != eve_own_window)
        forget_pending();
    eve_display = display;
    eve_own_window = own_window;
    read_text_senders_setting();
    g_refusal_told = false;
    glob_XA_tarsel_atom = eve_acquire_receiver(display, own_window, eve_receiver_name.c_str());
    if (eve_receiver_name != "ZOR_TARSEL")
        eve_default_atom = eve_acquire_receiver(display, own_window, "ZOR_TARSEL");
}

void eve_reset_receiver()
{
    eve_display = nullptr;
    eve_own_window = 0;
    glob_XA_tarsel_atom = glob_XA_master_atom = eve_default_atom = None;
    forget_pending();
    g_collecting.clear();
    g_pieces = 0;
}

Window eve_find_receiver(Display* display, Atom* atom, const char* name)
{
    *atom = XInternAtom(display, name, True);
    const Window receiver = *atom != None ? XGetSelectionOwner(display, *atom) : None;
    if (receiver == None && fut_debug)
        mes_print("unable to find receiver\n");
    debug("receiver_atom = %d receiver = %d\n", static_cast<long>(*atom), static_cast<long>(receiver));
    return receiver;
}

Window eve_find_tarsel_receiver(Display* display)
{
    const Window r = eve_find_receiver(display, &glob_XA_tarsel_atom, eve_receiver_name.c_str());
    debug("glob_XA_tarsel_atom = %d receiver = %d\n", static_cast<long>(glob_XA_tarsel_atom), static_cast<long>(r));
    return r;
}

Window eve_find_master_receiver(Display* display)
{
    const Window r = eve_find_receiver(display, &glob_XA_master_atom, eve_master_name.c_str());
    debug("glob_XA_master_atom = %d receiver = %d\n", static_cast<long>(glob_XA_master_atom), static_cast<long>(r));
    if (r == None)
        mes_print("unable to find master receiver");
    return r;
}

void eve_own_message(Zor_event* event)
{
    if (eve_display == nullptr || eve_own_window == 0) {
        // The event belongs to the queue, and without a receiver nothing
        // would ever take it out.
        drop(event);
        return;
    }
    Pending p;
    p.event = event;
    const std::uint32_t token = post(std::move(p));
    debug("own_message xclient.data.l = %d\n", static_cast<long>(token));
}

int eve_pending_own_messages() { return static_cast<int>(g_pending.size()); }

zor_boolean eve_send_message(Display* display, const char* receiver_name, int format, const char* text)
{
    if (display == nullptr || receiver_name == nullptr)
        return false;
    const char* body = text != nullptr ? text : "";
    // A receiver collects at most eve_message_buffer_size bytes with the
    // zero; a longer text would be dropped there after its first part had
    // gone out, so it is refused here whole.
    const std::size_t length = std::strlen(body);
    if (length >= static_cast<std::size_t>(eve_message_buffer_size)) {
        mes_printf("message not sent: %d bytes are too long (at most %d)\n", static_cast<int>(length),
                   eve_message_buffer_size - 1);
        return false;
    }
    Atom atom = None;
    Window receiver = eve_find_receiver(display, &atom, receiver_name);
    Display* on = display;
    if (receiver == None) {
        // "host:0.NAME": the receiver NAME on that display.
        std::string copy = receiver_name;
        const std::size_t dot = copy.rfind('.');
        if (dot != std::string::npos && dot + 1 < copy.size() &&
            copy.substr(0, dot).find(':') != std::string::npos) {
            if (fut_debug)
                mes_printf("DISPLAY=%s, atomname=%s\n", copy.substr(0, dot).c_str(), copy.c_str() + dot + 1);
            // Other displays are reached through the widget layer's list,
            // which this layer does not open on its own.
            if (eve_display != nullptr && std::strcmp(DisplayString(eve_display), copy.substr(0, dot).c_str()) == 0) {
                on = eve_display;
                receiver = eve_find_receiver(on, &atom, copy.c_str() + dot + 1);
            }
        }
    }
    if (receiver == None) {
        if (fut_debug)
            mes_printf("receiver %s not found\n", receiver_name);
        return false;
    }
    if (on == eve_display && receiver == eve_own_window) {
        // To itself: the text stays in process, only a token travels.
        Pending p;
        p.is_text = true;
        p.text = body;
        post(std::move(p));
    } else {
        send_long_form(on, receiver, eve_own_window, atom, format,
                       reinterpret_cast<const unsigned char*>(body), length + 1);
    }
    if (fut_debug)
        mes_printf("message %s sent to %d\n", body, static_cast<int>(receiver));
    return true;
}

void eve_send_to_master(Display* display, Window master_window, const unsigned char* bytes)
{
    if (display == nullptr || master_window == 0 || bytes == nullptr)
        return;
    // A counted text: the length byte, the text and its zero.
    const std::size_t length = static_cast<std::size_t>(bytes[0]) + 2;
    send_long_form(display, master_window, master_window, glob_XA_master_atom, 8, bytes, length);
}

zor_boolean eve_receive_message(const XClientMessageEvent& event, Zor_event** slot, zor_boolean peek)
{
    if (eve_own_window == 0)
        return false;
    if (event.window == eve_own_window && event.format == 32) {
        const auto token = static_cast<std::uint32_t>(event.data.l[0]);
        auto it = g_pending.find(token);
        // Only tokens this process posted and has not yet taken count.
        if (it == g_pending.end() || (event.data.l[1] != kind_event && event.data.l[1] != kind_text))
            return false;
        if (peek)
            return true;
        Pending p = std::move(it->second);
        g_pending.erase(it);
        if (!p.is_text) {
            *slot = p.event;
            return true;
        }
        return translate(p.text, slot, false);
    }
    if (event.format != 8 || !is_text_type(event.message_type))
        return false;
    // Texts from other clients.
    const Window sender = event.window;
    if (!accepted_sender(sender)) {
        if (fut_debug)
            mes_printf("text from %d refused\n", static_cast<int>(sender));
        return false;
    }
    // The rest of an overlong text, whatever its pieces look like.
    const bool rest_of_overlong = dropping(sender);
    std::string text;
    if (!rest_of_overlong && short_framed(event, &text)) {
        if (peek)
            return true;
        g_collecting.erase(sender);
        if (fut_debug)
            mes_printf("got xclient.data.b = %s\n", text.c_str());
        return translate(text, slot, true);
    }
    const void* zero = std::memchr(event.data.b, 0, 20);
    if (peek)
        return !rest_of_overlong && zero != nullptr;
    Collecting& collecting = collecting_for(sender);
    std::string& buffer = collecting.text;
    for (int i = 0; i < 20; ++i) {
        const char c = event.data.b[i];
        if (!collecting.dropping && buffer.size() >= static_cast<std::size_t>(eve_message_buffer_size)) {
            // A line, never a box that waits: the sender chose the length.
            tell("received message is too long\n");
            buffer = std::string();
            collecting.dropping = true;
        }
        if (collecting.dropping) {
            if (c == 0) {
                g_collecting.erase(sender);
                return false;
            }
            continue;
        }
        if (c == 0) {
            const std::string complete = std::move(buffer);
            g_collecting.erase(sender);
            if (fut_debug)
                mes_printf("got message %s from %d\n", complete.c_str(), static_cast<int>(sender));
            return translate(complete, slot, true);
        }
        buffer.push_back(c);
    }
    return false;
}

int eve_collecting_senders() { return static_cast<int>(g_collecting.size()); }

int eve_collecting_bytes()
{
    std::size_t bytes = 0;
    for (const auto& [sender, collecting] : g_collecting)
        bytes += collecting.text.size();
    return static_cast<int>(bytes);
}
