#include "frame/win_startup.h"

#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <string>

namespace {

int on_x_error(Display* display, XErrorEvent* error)
{
    if (!fau_get_x_error_report())
        return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    char line[512];
    std::snprintf(line, sizeof line, "X error: %s (request %d.%d, resource 0x%lx)", text, error->request_code,
                  error->minor_code, error->resourceid);
    // Inside an X error handler no request may be made: the crash is
    // printed, not shown in a message box.
    fau_graphic_available = false;
    fau_make_it_crash(line);
}

int on_x_io_error(Display* display)
{
    std::string line = "Connection to the X server ";
    line += display != nullptr ? DisplayString(display) : "";
    line += " lost.";
    // The display is gone: no message box can be shown, only printed.
    fau_graphic_available = false;
    fau_make_it_crash(line.c_str());
}

class Frame_fau_display : public Fau_display_interface {
public:
    void install_x_handlers() override
    {
        XSetErrorHandler(on_x_error);
        XSetIOErrorHandler(on_x_io_error);
    }
};

} // namespace

void win_install_x_error_handlers()
{
    static Frame_fau_display display;
    // Installed once: a later call (after another handler was set for a
    // while) puts the X handlers back and keeps a fault display that the
    // dialog installed over the frame's.
    static const bool installed = (fau_install_display(&display, "frame"), true);
    (void)installed;
    display.install_x_handlers();
}
