// A small program that shows the file selection form of the installed
// resource files on the V3 window layer, for the graphical tests. It
// writes the installation from the readable sources, opens the V3 window,
// fills the form and draws it, prints "ready" and keeps it drawn (after
// exposures too) for at most a minute. With --run it runs the form and
// prints the ending object and the selected write mode; with a folder
// after --files it runs the file selection there and prints the choice.
//
// v3_rsc_probe INSTALLATION SOURCES [--run | --files FOLDER]

#include "v3_rscx/v3_rsc_x.h"

#include "v3_rsc/v3_file_names.h"
#include "v3_rsc/v3_rsc_form.h"
#include "v3_rsc/v3_rsc_menu.h"

#include "v3_xwin/v3_xwin.h"

#include "v3_screen/v3_windows.h"

#include "v3_base/v3_startup_flags.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <poll.h>

namespace {

void files(Rsc_form* form, Rsc_object* menu)
{
    rsc_init_menu(form, menu);
    for (const char* name : {"  d  models", "  d  symbols", "      part.top", "      plate.top", "      shaft.top",
                             "      washer.top", "      wheel.top"})
        rsc_add_menu_entry(name, static_cast<int>(std::string(name).size()), std::string(name).find("plate") != std::string::npos,
                           nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: v3_rsc_probe INSTALLATION SOURCES [--run | --files FOLDER]\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string program = std::string(argv[1]) + "/portex_exe";
    const char* args[] = {program.c_str()};
    v3_store_arguments(1, args);
    if (!rsc_write_installation(argv[1], argv[2]))
        return 3;
    v3_xwin_options().width = 800;
    v3_xwin_options().height = 600;
    if (!xwin_open_display()) {
        std::printf("start-up failed\n");
        return 4;
    }
    std::string name = "basic_rsc";
    Rsc_form_list list;
    int status = -1;
    rsc_read_files(&name, &list, &status);
    Rsc_form* form = rsc_find_form(list, 3);
    if (!form)
        return 5;
    // Forms lie on the graphic area, placed relative to it.
    form->root->x = 10;
    form->root->y = 10;
    rsc_set_menu_filler(rsc_form_object(form, 19), files);
    rsc_set_text(form, rsc_form_object(form, 13), 12, "Open a model");
    rsc_set_text(form, rsc_form_object(form, 20), 17, "/home/user/models");
    rsc_set_text(form, rsc_form_object(form, 7), 12, "models/*.top");
    rsc_set_text(form, rsc_form_object(form, 15), 9, "plate.top");
    rsc_settle_radio_groups(form->root);

    if (argc == 5) {
        xwin_draw_all_frames();
        if (!rsc_basic_file_init(form))
            return 6;
        std::printf("ready\n");
        std::string directory = argv[4], chosen = "proposed";
        int mode = v3_mode_read;
        rsc_basic_file_action("Open a model", "*.top", &directory, &chosen, &mode);
        std::printf("chosen '%s' directory '%s' mode %d\n", chosen.c_str(), directory.c_str(), mode);
        xwin_close_display();
        return 0;
    }
    if (argc == 4) {
        // The window layer draws the screen first; then the form runs.
        xwin_draw_all_frames();
        std::printf("ready\n");
        const uint16_t result = rsc_x_run_form(form);
        std::printf("result %d mode %d\n", result == rsc_none ? -1 : result,
                    rsc_selected_radio(rsc_form_object(form, 8)));
        xwin_close_display();
        return 0;
    }
    Display* display = static_cast<Display*>(xwin_display());
    const Window window = xwin_main_window();
    XSelectInput(display, window, ExposureMask | StructureNotifyMask);
    // Drawn once the window can be seen, and again after each exposure.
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
        // Until then, poll for the map; after it, sleep until the server speaks.
        if (!drawn) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            poll(&fd, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        }
    }
    xwin_close_display();
    return 0;
}
