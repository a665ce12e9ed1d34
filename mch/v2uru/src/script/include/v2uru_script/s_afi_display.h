#pragma once

// What the drawing module's script functions need of the windows: the
// viewport windows (the current one, the ten slots, a window's view and
// class), painting into a 2D construction viewport through its output
// driver, the text window's prompt, new viewport windows at a screen
// position, and the conversions between a world and a window.
//
// Windows are opaque here (Zor_viewport_window of the frame). The batch
// default has no window: nothing is painted, no window is found, none is
// made, and no conversion can be made.

#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <span>

class Zor_object;
class world_2d_rec;

// What drawing_attributes hands to a 2D viewport.
struct V2uru_afi_attributes {
    uint32_t color = 0;
    int32_t style_kind = 1;
    double thickness = 0.0;
    bool erase = false;
    // The cursor's reason: drawn exclusive-or.
    bool cursor = false;
};

class V2uru_afi_display_interface {
public:
    static constexpr const char* interface_name = "v2uru script display";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~V2uru_afi_display_interface() = default;

    // The current viewport window; none without one.
    virtual void* current_viewport() { return nullptr; }
    // The viewport window of slot 0 to 9; none for an empty slot.
    virtual void* viewport_slot(int) { return nullptr; }
    // The window's run-time class test (Zor_window::is_a).
    virtual bool is_a(void*, const char*) { return false; }
    // The view the window shows; none.
    virtual Zor_object* view_of(void*) { return nullptr; }
    // The window's slot number; -1.
    virtual int viewport_number(void*) { return -1; }

    // Painting into a 2D construction viewport (any other window is left
    // alone): points and lengths in the driver's input coordinates.
    virtual void paint_line(void*, double, double, double, double) {}
    virtual void paint_circle(void*, double, double, double, bool) {}
    virtual void paint_rectangle(void*, double, double, double, double, bool) {}
    // The driver and the graphics context of a 2D construction viewport
    // prepared for painting.
    virtual void set_attributes(void*, const V2uru_afi_attributes&) {}

    // The text window's prompt becomes the application's title.
    virtual void show_title_prompt() {}
    // A new viewport window of the view inside the windows' shell, at a
    // position of the screen's root window and of that size; none when it
    // could not be made (the window creation says why).
    virtual void* create_viewport(Zor_object*, int, int, int, int) { return nullptr; }

    // A point of the world (internal coordinates) as a window position, and
    // back; a point of the window's view, and back (x, y, z). False without
    // a window.
    virtual bool world_to_window(void*, const world_2d_rec&, double, double, double*, double*) { return false; }
    virtual bool window_to_world(void*, const world_2d_rec&, double, double, double*, double*) { return false; }
    virtual bool view_to_window(void*, double, double, double, double*, double*) { return false; }
    virtual bool window_to_view(void*, double, double, double*, double*, double*) { return false; }
};

V2uru_afi_display_interface& v2uru_afi_display();
// Null puts the default back; answers the one installed before.
V2uru_afi_display_interface* v2uru_install_afi_display(V2uru_afi_display_interface* display, const char* owner);

// The interfaces this library declares.
std::span<const Zor_interface_declaration> v2uru_script_interfaces();
