#pragma once

// The displays the forms are opened on, with their reference counts.

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <string>

// The open X displays of the process, each with its number of users. Two
// names mean the same display when their host (the local machine written
// in any of its forms counts as one host), display number and screen agree.
struct for_display_rec {
    Display* display = nullptr;
    int references = 1;
    for_display_rec* next = nullptr;
    // Opened through the toolkit, which must also close it.
    bool toolkit = false;

    bool equal(Display* other) const;
    bool equal(const char* name) const;
};

// A display name split and normalised: host "" for this machine (empty
// host, "unix", "localhost", the local-host marker or the node name, in any
// case), the display number, and the screen (0 when not given). `valid` is
// false for a name without ":" and a number.
struct for_display_name {
    bool valid = false;
    std::string host;
    int display = 0;
    int screen = 0;
};
for_display_name for_parse_display_name(const char* name);
bool for_display_names_equal(const char* a, const char* b);

// The local-host marker in a display name.
inline constexpr const char* for_local_host_marker = "LOCALPC";

bool for_display_is_local(const char* name);
// XtOpenDisplay with the same arguments; a display that opens is registered.
Display* for_open_display(XtAppContext context, const char* name, const char* application_name,
                          const char* application_class, XrmOptionDescRec* options, Cardinal option_count,
                          int* argc, char** argv);
// Opens (or reuses) a display by name; a name without ":" gets ":0.0".
Display* for_open_display_by_name(const char* name);
// Removes one registration; the display is closed with the last one.
void for_close_display(Display* display);
// Registers an opened display (one more reference to an equal entry).
void for_register_display(Display* display);
int for_display_references(Display* display);
void for_print_display_list(const char* label);

// Fonts of widgets: loading, the initial font of each widget whose font a
// program changed, and the name of the current font.
#include <X11/Intrinsic.h>
#include <Xm/Xm.h>
XmFontList for_load_font(const char* name, Display* display);
XmFontList for_get_fontlist(Widget w);
// A new string (free with XtFree), or null.
char* for_get_fontname(Widget w);
bool for_set_font(const char* name, Widget w);
void for_forget_font(Widget w);
