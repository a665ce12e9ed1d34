#pragma once
// What the icon and viewport tooltips ask of the pointer.

#include "forms/forms_events.h"

#include <X11/Xlib.h>

namespace dui_tooltip {

struct Pointer {
    int x = 0, y = 0;
    bool held = false;
};

inline Pointer pointer_state()
{
    Pointer p;
    Window last = 0;
    for_get_cursor_state(&p.x, &p.y, &last, &p.held);
    return p;
}

inline bool is_crossing_or_motion(const XEvent* e)
{
    return e->type == MotionNotify || e->type == EnterNotify || e->type == LeaveNotify;
}

} // namespace dui_tooltip
