// The message link of scripts to a running program on an X display:
// "init_receiver" finds the program that owns the receiver selection
// "ZOR_TARSEL" on a display (opened, or reused, through the widget layer)
// and makes a 1-by-1 window to send from; "send_message" sends a text, its
// zero byte included, as ClientMessage events of format 8 with 20 data
// bytes each, and returns once the server has taken every piece. The
// receiver collects at most 1024 bytes a text, so a longer text is refused
// here rather than cut there.

#include "kexwin.h"

#include "forms/forms_display.h"
#include "frame/eve_messages.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The link of the last successful init_receiver.
struct Link {
    Display* display = nullptr;
    Window sender = 0;
    Window receiver = 0;
    Atom atom = 0;
} link;

constexpr int chunk = 20;

void kexwin_init_receiver(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    if (argc != 1 || args[0].type() != symbol_string) {
        kex_command_error("*** syntax error init_receiver", 2);
        return;
    }
    Display* display = for_open_display_by_name(args[0].get_string_value());
    if (display == nullptr) {
        kex_command_error("*** unable to connect to X-Server", 0);
        return;
    }
    if (link.display != display) {
        link = Link{};
        link.display = display;
        const int screen = DefaultScreen(display);
        link.sender = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 1, 1, 1,
                                          BlackPixel(display, screen), WhitePixel(display, screen));
    }
    link.receiver = eve_find_receiver(display, &link.atom, "ZOR_TARSEL");
    if (link.receiver == None) {
        kex_command_error("*** unable to find receiver", 1);
        return;
    }
    if (fut_debug)
        mes_printf("receiver : %d\n", static_cast<int>(link.receiver));
}

void kexwin_send_message(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    if (argc != 1 || args[0].type() != symbol_string) {
        kex_command_error("*** syntax error send_message", 3);
        return;
    }
    if (link.display == nullptr || link.receiver == None) {
        kex_command_error("*** send_message without a receiver: call init_receiver first", 4);
        return;
    }
    const std::size_t length = static_cast<std::size_t>(args[0].get_string_length());
    if (length + 1 > static_cast<std::size_t>(eve_message_buffer_size)) {
        kex_command_error("*** message too long for the receiver (at most 1023 bytes)", 5);
        return;
    }
    const char* text = args[0].get_string_value();
    for (std::size_t sent = 0; sent < length + 1; sent += chunk) {
        XClientMessageEvent event{};
        event.type = ClientMessage;
        event.display = link.display;
        event.window = link.sender;
        event.message_type = link.atom;
        event.format = 8;
        const std::size_t n = std::min<std::size_t>(chunk, length + 1 - sent);
        std::memcpy(event.data.b, text + sent, n);
        XSendEvent(link.display, link.receiver, False, NoEventMask, reinterpret_cast<XEvent*>(&event));
    }
    // A flush only hands the pieces to the socket: a script that ends right
    // after sending closes the connection, and the server drops the
    // requests it has not read yet. The round trip returns once the server
    // has handled every piece, that is, queued it for the receiver.
    XSync(link.display, False);
    if (fut_debug)
        mes_printf("message %s sent to %d\n", text, static_cast<int>(link.receiver));
}

const kex_func_rec eve_standard_functions[] = {
    {"init_receiver", kexwin_init_receiver},
    {"send_message", kexwin_send_message},
    {nullptr, nullptr},
};

}  // namespace

void kexwin_register_receiver_builtins()
{
    static Kex_function_table table("eve_standard_functions", eve_standard_functions);
}
