#pragma once

// What view records need of the windows that show them, which the display
// side installs: the stored geometry of a view's window as model files
// keep it, the pending window definitions of the graphical strategy (those
// made for views without a display, and those a model read leaves for the
// windows to open from), and a window's scale. The batch default knows no
// window: a view is written without window definition, and a read one is
// dropped.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <vector>

class Zor_viewport_window;

// A window's place: for x, y, width and height a value and whether it is
// relative; movable windows keep their own pixel place.
struct Basic_window_definition {
    float x = 0, y = 0, width = 0, height = 0;
    zor_boolean relative_x = false, relative_y = false, relative_width = false, relative_height = false;
    zor_boolean movable = false;
};

class Basic_view_window_interface {
public:
    static constexpr const char* interface_name = "basic view windows";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Basic_view_window_interface() = default;

    // The definition of a window that shows a view, as it is to be stored:
    // a movable window, or one on another display than the program's, is
    // marked movable (with its pixel place for a movable one).
    virtual zor_boolean window_definition(Zor_viewport_window*, Basic_window_definition*) { return false; }
    // The definitions made for views created without a display: whether
    // there are any, and the first one of a view.
    virtual zor_boolean has_pending_definitions() { return false; }
    virtual zor_boolean pending_definition(Zor_object* /*view*/, Basic_window_definition*) { return false; }
    // A definition read with a view, for its window to open from.
    virtual void add_read_definition(Zor_object* /*view*/, const Basic_window_definition&) {}
    // The window's length in pixels of one world unit, divided by 4 for a
    // "D2con_d2_viewport"; false without one.
    virtual zor_boolean zoom_factor(Zor_viewport_window*, double*) { return false; }
};

Basic_view_window_interface& basic_view_windows();
// Installs the display side (null puts the batch default back); answers
// the one installed before.
Basic_view_window_interface* basic_install_view_windows(Basic_view_window_interface* windows, const char* owner);

// While a collector lives, the views a read gives a window definition are
// kept by it in read order instead of waiting for windows of their own:
// the views of a file added to a model, whose viewports are the target's.
// Collectors nest; the innermost one collects.
class Basic_read_view_collector {
public:
    Basic_read_view_collector();
    ~Basic_read_view_collector();
    Basic_read_view_collector(const Basic_read_view_collector&) = delete;
    Basic_read_view_collector& operator=(const Basic_read_view_collector&) = delete;
    const std::vector<Zor_object*>& views() const { return views_; }

private:
    friend void basic_note_read_view_window(Zor_object*, const Basic_window_definition&);
    Basic_read_view_collector* outer_;
    std::vector<Zor_object*> views_;
};
// A view read with a window definition: to the collector when one lives,
// else to the display side for its window to open from.
void basic_note_read_view_window(Zor_object* view, const Basic_window_definition& definition);
