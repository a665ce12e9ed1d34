// A small program for the icon editor's graphical test: writes the
// installation from the readable sources, opens the V3 window and shows
// form 0 of "icon_rsc" at (12, 12) with a line, a rectangle and a filled
// circle on its grid, drawn again after each exposure.
//
// v3_icon_probe INSTALL_DIR SOURCES

#include "v3_formsx/v3_icon_editor_x.h"

#include "v3_probe_start.h"
#include "v3_rsc/v3_rsc_menu.h"
#include "v3_rscx/v3_rsc_x.h"
#include "v3_screen/v3_windows.h"
#include "v3_xwin/v3_xwin.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    v3_xwin_options().width = 1000;
    v3_xwin_options().height = 700;
    if (const int failed = v3_probe_start(argv[1], argv[2]))
        return failed;
    std::string name = "icon_rsc";
    Rsc_form_list list;
    int status = -1;
    rsc_read_files(&name, &list, &status);
    Rsc_form* form = rsc_find_form(list, 0);
    if (!form || !icon_editor_bind(form))
        return 5;
    form->root->x = 12;
    form->root->y = 12;
    V3_icon_canvas& icon = icon_editor_canvas();
    icon.line(2, 2, 45, 20);
    icon.rectangle(4, 30, 20, 44, false);
    icon.circle(34, 36, 34, 44, true);
    int32_t ax = 0, ay = 0;
    rsc_absolute_position(rsc_form_object(form, 8), &ax, &ay);
    const V3_window& g = v3_windows().graphic;
    std::printf("grid %d %d preview %d %d in graphic %d %d\n", ax - 396, ay, ax, ay + 324, g.x, g.y);

    Display* display = static_cast<Display*>(xwin_display());
    const Window window = xwin_main_window();
    XSelectInput(display, window, ExposureMask | StructureNotifyMask);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool drawn = false;
    while (std::chrono::steady_clock::now() < deadline) {
        bool expose = false;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            expose = expose || (event.type == Expose && event.xexpose.count == 0);
        }
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        if (attributes.map_state == IsViewable && (!drawn || expose)) {
            xwin_draw_all_frames();
            rsc_x_show_form(form, v3_windows().graphic.drawable);
            XSync(display, False);
            if (!drawn)
                std::printf("ready\n");
            drawn = true;
        }
        // Until the map, look again soon; after it, sleep until the server speaks.
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            poll(&fd, 1, drawn ? static_cast<int>(std::max<long long>(left.count(), 0)) : 20);
        }
    }
    xwin_close_display();
    return 0;
}
