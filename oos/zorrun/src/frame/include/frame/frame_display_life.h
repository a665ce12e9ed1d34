#pragma once

// The frame keeps state per display, found by the display's address: the
// icon cells' colours, graphic contexts and pixmaps, the loaded fonts, the
// progress bar's GC; the toolkit keeps its own (its colour cache by screen,
// its fonts by display) and is never told that a display goes. Xlib may give
// a display opened after another was closed the closed one's address (and
// its screens' address): what was kept for the closed one would then be
// handed to the new one, pixels and fonts of another server.
//
// Two rules keep them apart:
// - A display the frame keeps state for is watched: when it closes, however
//   it is closed (XCloseDisplay, XtCloseDisplay), each forgetter drops what
//   it kept for it, while the connection still answers.
// - frame_open_display never gives out a connection at an address (of the
//   display or of one of its screens) that a watched display had: the
//   toolkit's caches only ever see new addresses.

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

// Called with a watched display that is being closed.
using Frame_display_forgetter = void (*)(Display* display);

// Adds a forgetter (once; the same one again is ignored).
void frame_on_display_close(Frame_display_forgetter forget);

// Watches the display (null, or a display already watched: nothing).
void frame_watch_display(Display* display);

// True when a display closed in this process had that address, as the
// display or as one of its screens.
bool frame_display_address_retired(const void* address);

// XOpenDisplay at an address no watched display closed before had, watched;
// null when the server does not answer.
Display* frame_open_display(const char* name);

// The same, with the toolkit set up on it (XtDisplayInitialize, as
// XtOpenDisplay does); closed by XtCloseDisplay.
Display* frame_open_toolkit_display(XtAppContext context, const char* name, const char* application_name,
                                    const char* application_class, int* argc, char** argv);
