#include "frame/frame_display_life.h"

#include "frame/frame_toolkit.h"

#include <algorithm>
#include <set>
#include <vector>

// The close hook of an extension record is how Xlib tells a library that a
// display goes; its declaration is in Xlib's internal header, which defines
// min and max as macros: it comes last.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

struct Display_life {
    std::vector<Frame_display_forgetter> forgetters;
    std::set<const Display*> watched;
    // Addresses of closed watched displays and of their screens.
    std::set<const void*> retired;
};

Display_life& life()
{
    // Never destroyed: a display may close during the process's exit.
    static auto* state = new Display_life;
    return *state;
}

int display_closing(Display* display, XExtCodes*)
{
    Display_life& l = life();
    // A forgetter may add one: walk a copy.
    const std::vector<Frame_display_forgetter> forgetters = l.forgetters;
    for (Frame_display_forgetter forget : forgetters)
        forget(display);
    l.watched.erase(display);
    l.retired.insert(display);
    for (int i = 0; i < ScreenCount(display); ++i)
        l.retired.insert(ScreenOfDisplay(display, i));
    return 0;
}

bool reuses_retired_address(Display* display)
{
    if (frame_display_address_retired(display))
        return true;
    for (int i = 0; i < ScreenCount(display); ++i)
        if (frame_display_address_retired(ScreenOfDisplay(display, i)))
            return true;
    return false;
}

} // namespace

void frame_on_display_close(Frame_display_forgetter forget)
{
    std::vector<Frame_display_forgetter>& f = life().forgetters;
    if (forget != nullptr && std::find(f.begin(), f.end(), forget) == f.end())
        f.push_back(forget);
}

void frame_watch_display(Display* display)
{
    if (display == nullptr || life().watched.count(display) != 0)
        return;
    if (XExtCodes* codes = XAddExtension(display)) {
        XESetCloseDisplay(display, codes->extension, display_closing);
        life().watched.insert(display);
    }
}

bool frame_display_address_retired(const void* address)
{
    return address != nullptr && life().retired.count(address) != 0;
}

Display* frame_open_display(const char* name)
{
    // A connection at a retired address is held open while the next is
    // made, so that the next cannot get that block; held ones close after.
    // Should every attempt land on one, the last is taken all the same: an
    // open display is worth more than clean caches.
    constexpr int most_attempts = 64;
    frame_load_toolkit();
    std::vector<Display*> held;
    Display* display = nullptr;
    for (int attempt = 0; attempt < most_attempts && display == nullptr; ++attempt) {
        Display* d = XOpenDisplay(name);
        if (d == nullptr)
            break;
        if (!reuses_retired_address(d) || attempt == most_attempts - 1)
            display = d;
        else
            held.push_back(d);
    }
    for (Display* d : held)
        XCloseDisplay(d);
    frame_watch_display(display);
    return display;
}

Display* frame_open_toolkit_display(XtAppContext context, const char* name, const char* application_name,
                                    const char* application_class, int* argc, char** argv)
{
    if (context == nullptr)
        return nullptr;
    Display* display = frame_open_display(name);
    if (display == nullptr)
        return nullptr;
    int no_arguments = 0;
    if (argc == nullptr)
        argc = &no_arguments;
    XtDisplayInitialize(context, display, application_name, application_class, nullptr, 0, argc, argv);
    return display;
}
