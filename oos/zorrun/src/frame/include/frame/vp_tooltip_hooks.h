#pragma once

// What the viewports tell the object tooltips of the main window, and what
// those tooltips ask of the viewports. The base is a program without them.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Zor_window;
class Zor_viewport_window;
struct zor_node_rec;

class Frame_viewport_tooltip_interface {
public:
    static constexpr const char* interface_name = "frame viewport tooltip";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Frame_viewport_tooltip_interface() = default;
    // The window is being destroyed: its objects are drawn normally again
    // and the tooltip's timer for it stops.
    virtual void viewport_closing(Zor_viewport_window* /*window*/) {}
};
Frame_viewport_tooltip_interface& frame_viewport_tooltip();
Frame_viewport_tooltip_interface* frame_install_viewport_tooltip(Frame_viewport_tooltip_interface* tooltip,
                                                                 const char* owner);

// The viewport whose child window is the topmost managed, not minimised one
// that contains the screen position; null when none.
Zor_window* dwi_viewport_at_screen_position(int x, int y);

// The feature node "has_tooltip": viewport types whose objects have
// tooltips answer true to is_special_window for it.
zor_node_rec* dwi_has_tooltip_node();
