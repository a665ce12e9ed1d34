// The connection a batch run makes to its display at start-up: the X
// protocol's own (the server's setup and one round trip), through the
// protocol library alone. The toolkit (Motif, Xt, Xlib) is loaded only
// when the program first needs the screen; it then opens its own
// connection, and this one is closed. The library is loaded here, not
// linked: a run without a display never maps it. (Made on a thread of its
// own, beside the rest of the start-up, the run took as long.)

#include "frame/win_startup.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

struct Protocol {
    decltype(&xcb_connect) connect = nullptr;
    decltype(&xcb_connection_has_error) has_error = nullptr;
    decltype(&xcb_get_input_focus) ask = nullptr;
    decltype(&xcb_get_input_focus_reply) answer = nullptr;
    decltype(&xcb_disconnect) disconnect = nullptr;
};

Protocol calls;
xcb_connection_t* server = nullptr;

bool load(Protocol& p)
{
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    p.connect = reinterpret_cast<decltype(p.connect)>(dlsym(library, "xcb_connect"));
    p.has_error = reinterpret_cast<decltype(p.has_error)>(dlsym(library, "xcb_connection_has_error"));
    p.ask = reinterpret_cast<decltype(p.ask)>(dlsym(library, "xcb_get_input_focus"));
    p.answer = reinterpret_cast<decltype(p.answer)>(dlsym(library, "xcb_get_input_focus_reply"));
    p.disconnect = reinterpret_cast<decltype(p.disconnect)>(dlsym(library, "xcb_disconnect"));
    return p.connect != nullptr && p.has_error != nullptr && p.ask != nullptr && p.answer != nullptr &&
           p.disconnect != nullptr;
}

} // namespace

zor_boolean win_connect_batch_display(const char* name)
{
    if (server != nullptr)
        return true;
    if (calls.connect == nullptr && !load(calls))
        return false;
    // The server's setup, then one request answered: the server is there
    // and takes this client.
    xcb_connection_t* opened = calls.connect(name, nullptr);
    if (opened == nullptr)
        return false;
    if (calls.has_error(opened) == 0) {
        if (xcb_get_input_focus_reply_t* reply = calls.answer(opened, calls.ask(opened), nullptr)) {
            std::free(reply);
            server = opened;
            return true;
        }
    }
    calls.disconnect(opened);
    return false;
}

void win_close_batch_connection()
{
    if (server != nullptr)
        calls.disconnect(server);
    server = nullptr;
}
