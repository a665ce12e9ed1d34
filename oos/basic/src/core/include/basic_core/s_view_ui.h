#pragma once

// What the view, zoom, viewport and display commands need of the viewport
// windows. The display side installs its implementation; the base is the
// batch behaviour: there is no viewport, nothing is drawn, no window opens
// and every question about a window answers "none".
//
// Windows are the viewport windows of the frame, which the commands only
// hand on; a null window is never a viewport.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <string>

class Zor_viewport_window;
class Basic_selection_rec;

// The geometry of a view as its record keeps it: the viewing direction and
// the world positions of the lower-left, upper-left and lower-right corners.
struct Basic_view_box {
    double dir[3] = {};
    double left_bottom[3] = {};
    double left_top[3] = {};
    double right_bottom[3] = {};
};

enum class Basic_mdi_state { maximize, minimize, restore };

class Basic_view_ui_interface {
public:
    static constexpr const char* interface_name = "basic view ui";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_view_ui_interface() = default;

    // ---- the kind and geometry of a viewport
    // Whether the window is a 2D viewport of the module (or derived from
    // it: the 3D viewport and other modules' viewports are), and whether it
    // is a 3D viewport.
    virtual zor_boolean is_2d(Zor_viewport_window*) { return false; }
    virtual zor_boolean is_3d(Zor_viewport_window*) { return false; }
    // The drawing area's size in pixels; false without a window.
    virtual zor_boolean size(Zor_viewport_window*, double* /*w*/, double* /*h*/) { return false; }
    virtual void viewport_to_world(Zor_viewport_window*, double /*px*/, double /*py*/, double /*world*/[3]) {}
    virtual void world_to_viewport(Zor_viewport_window*, const double /*world*/[3], double* /*px*/, double* /*py*/) {}
    // The current viewport (the one made or clicked last), else the open
    // viewport with the lowest number; none when none is open.
    virtual Zor_viewport_window* current_viewport() { return nullptr; }
    // The viewport of that number (0 to 9); none when it is not open.
    virtual Zor_viewport_window* viewport_of_number(int) { return nullptr; }

    // ---- changing what a viewport shows
    virtual void zoom(Zor_viewport_window*, double /*factor*/) {}
    virtual void pan(Zor_viewport_window*, double /*dx*/, double /*dy*/) {}
    virtual void rotate(Zor_viewport_window*, double /*about_x*/, double /*about_y*/, double /*about_z*/) {}
    virtual void reset_view(Zor_viewport_window*) {}
    virtual void set_view(Zor_viewport_window*, const Basic_view_box&) {}
    // The window forgets what it drew, the dependent windows are drawn
    // again and, unless the program runs in batch mode, the window too.
    virtual void redraw(Zor_viewport_window*) {}
    // The viewport shows the view object (none: nothing).
    virtual void show_view(Zor_viewport_window*, Zor_object* /*view*/) {}
    // A new viewport of the view's type at the place of the old one, which
    // goes only once the new one exists; the new one shows the view in the
    // standard view of its type. None (and the old one stays) when no window
    // could be made.
    virtual Zor_viewport_window* replace_viewport(Zor_viewport_window*, Zor_object* /*view*/) { return nullptr; }
    virtual void process_pending_events() {}

    // ---- opening, placing and closing viewports
    // A viewport for the view at the rectangle of the work area spanned by
    // the selection's press and release points.
    virtual zor_boolean open_from_rectangle(const Basic_selection_rec&, Zor_object* /*view*/) { return false; }
    // A viewport for the view in the work area at fractions of it.
    virtual zor_boolean open_propor(Zor_object* /*view*/, double /*x*/, double /*y*/, double /*w*/, double /*h*/)
    {
        return false;
    }
    // The place of a viewport opened without a picked rectangle: from
    // (d, d), d growing with each such window, to 90 % of the work area, as
    // points in the open viewport with the lowest number; false (and the
    // selection names no window) when none is open.
    virtual zor_boolean default_rectangle(Basic_selection_rec*) { return false; }
    virtual zor_boolean is_movable(Zor_viewport_window*) { return false; }
    // Moves the viewport so that the selection's press point becomes its
    // upper left corner; false when the point lies under another parent.
    virtual zor_boolean move(Zor_viewport_window*, const Basic_selection_rec&) { return false; }
    // Resizes the viewport pressed in by the drag, keeping the corner
    // opposite the pressed quarter.
    virtual void resize(const Basic_selection_rec&) {}
    virtual void close(Zor_viewport_window*) {}
    virtual void raise_or_lower(Zor_viewport_window*, zor_boolean /*front*/) {}
    // The viewport keeps its left (upper) part up to the position; the view
    // gets a new viewport of its type in the rest; false (with the
    // display's message) when none was made.
    virtual zor_boolean split(Zor_viewport_window*, zor_boolean /*vertical*/, double /*position*/,
                              Zor_object* /*view*/)
    {
        return false;
    }
    // Places the viewport at fractions of the work area and makes it movable.
    virtual void redefine_propor(Zor_viewport_window*, double /*left*/, double /*top*/, double /*width*/,
                                 double /*height*/)
    {
    }
    virtual void set_mdi_state(Zor_viewport_window*, Basic_mdi_state) {}

    // ---- other displays
    // Opens the display and a window of its own there with a viewport that
    // shows the view; false when the display cannot be opened or ten
    // viewports are open.
    virtual zor_boolean open_on_display(const char* /*display*/, Zor_object* /*view*/) { return false; }
    // Closes everything shown on the viewport's display; false (nothing
    // closed) for the program's main display.
    virtual zor_boolean close_display(Zor_viewport_window*) { return false; }

    // ---- snapshots
    // Whether the viewport's drawing area exists, is managed and has its X
    // window.
    virtual zor_boolean ready_for_snapshot(Zor_viewport_window*) { return false; }
    // Writes the rectangle of the drawing area (w or h -1: all of it) to the
    // file in the format its extension names; the writer reports.
    virtual zor_boolean write_snapshot(Zor_viewport_window*, int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                                       const std::string& /*path*/)
    {
        return false;
    }
};

Basic_view_ui_interface& basic_view_ui();
// Installs the display side (null puts the batch default back); answers the
// one installed before.
Basic_view_ui_interface* basic_install_view_ui(Basic_view_ui_interface* ui, const char* owner);
