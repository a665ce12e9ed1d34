#pragma once

// The base of the frame's windows: position and size, absolute or relative.

#include "runtime/zor_types.h"

#include <X11/Intrinsic.h>

#include <cstdint>

using zor_dreal = double;

class Zor_shell_window;

// A position inside a window, in pixels.
struct zor_window_coord {
    zor_dreal x = 0;
    zor_dreal y = 0;
};

// One value of a window's geometry, defined against a parent dimension: a
// fraction of it (relative), pixels from the near edge (absolute, >= 0) or
// pixels back from the far edge (absolute, < 0).
zor_dreal win_resolve_dimension(zor_boolean relative, zor_dreal definition, zor_dreal parent_dimension);

// The computed pixel geometry of a definition under a parent of pw x ph.
// Only x and y are clamped at 0: a negative width or height stays as it is
// (callers that apply it round it; the toolkit refuses it).
struct Win_geometry {
    zor_dreal x = 0, y = 0, width = 0, height = 0;
};
Win_geometry win_compute_geometry(zor_boolean x_rel, zor_dreal x, zor_boolean y_rel, zor_dreal y, zor_boolean w_rel,
                                  zor_dreal w, zor_boolean h_rel, zor_dreal h, zor_dreal pw, zor_dreal ph);

// Base of every frame window: wraps one widget and adds a defined geometry
// (recomputed on request from the parent's size), a place in the parent's
// child list, whose order is the stacking order (first child bottom, last
// child top), and the operations the cursor controller and the dialog
// manager use on any window. The widget is made by the subclass; every
// widget operation is skipped while there is none.
class Zor_window {
public:
    using user_callback_t = std::intptr_t (*)(Zor_window*, void* user_data, double, double);

    Zor_window(Zor_shell_window* parent, zor_boolean x_relative, zor_dreal x, zor_boolean y_relative, zor_dreal y,
               zor_boolean width_relative, zor_dreal width, zor_boolean height_relative, zor_dreal height);
    Zor_window(const Zor_window&) = delete;
    Zor_window& operator=(const Zor_window&) = delete;
    virtual ~Zor_window();

    void redefine(zor_boolean x_rel, zor_dreal x, zor_boolean y_rel, zor_dreal y, zor_boolean w_rel, zor_dreal w,
                  zor_boolean h_rel, zor_dreal h);
    void get_definition(zor_boolean* x_rel, zor_dreal* x, zor_boolean* y_rel, zor_dreal* y, zor_boolean* w_rel,
                        zor_dreal* w, zor_boolean* h_rel, zor_dreal* h) const;
    Zor_window* get_next() const { return next; }
    Zor_window* get_previous() const { return previous; }
    Zor_shell_window* get_parent() const { return parent; }
    Widget get_widget() const { return widget; }
    Display* get_x_display() const { return x_display; }
    Window get_x_window() const { return x_window; }
    GC get_cursor_gc() const { return cursor_gc; }
    zor_dreal get_x() const { return x; }
    zor_dreal get_y() const { return y; }
    zor_dreal get_width() const { return width; }
    zor_dreal get_height() const { return height; }
    zor_boolean has_own_cursor() const { return (flags & flag_own_cursor) != 0; }
    void set_own_cursor(zor_boolean on);

    static Zor_window* find_by_widget(Widget widget);
    static void register_widget(Zor_window* window, Widget widget, zor_boolean put);
    static void set_global_resize_is_active(zor_boolean active);
    static zor_boolean get_global_resize_is_active();

    int distance_from_position(int px, int py) const;
    int distance_from_screen_position(int sx, int sy) const;

    virtual Zor_window* calculate_size_and_position();
    virtual void set_size_and_position();
    virtual void update_size_and_position();
    virtual void manage(zor_boolean on);
    virtual zor_boolean is_managed() const;
    virtual void raise_or_lower(zor_boolean raise);
    virtual void redraw() {}
    virtual void clear() {}
    virtual void scroll(int) {}
    virtual void set_user_callback(void* data, user_callback_t callback);
    virtual std::intptr_t call_user_callback(double a, double b);
    user_callback_t get_user_callback() const { return user_callback; }
    void* get_user_data() const { return user_data; }
    virtual zor_boolean is_a(const char* class_name) const;
    virtual zor_boolean overlaps(const Zor_window* other) const;
    virtual zor_boolean query_pointer(Zor_window** found, int* px, int* py);
    virtual zor_boolean find_by_x_window(Window id, Zor_window** found);
    virtual zor_boolean is_viewable() const;
    virtual Zor_window* update_x_window();
    virtual void get_screen_position(int* sx, int* sy) const;
    virtual Zor_shell_window* get_shell_window();
    virtual zor_boolean is_special_window(void* schema_node, zor_boolean) { (void)schema_node; return false; }

protected:
    friend class Zor_shell_window;
    friend class Zor_top_level_shell_window;

    static constexpr std::uint8_t flag_own_cursor = 1u << 0;
    static constexpr std::uint8_t flag_x_rel = 1u << 1;
    static constexpr std::uint8_t flag_y_rel = 1u << 2;
    static constexpr std::uint8_t flag_w_rel = 1u << 3;
    static constexpr std::uint8_t flag_h_rel = 1u << 4;

    // Links the window as the parent's last child and takes the shell's
    // cursor GC; used again by subclasses that are built without a parent first.
    void attach_to(Zor_shell_window* parent);
    // Takes the window out of its parent's list.
    void unlink();
    // Moves the window to the top (end) or bottom (front) of its siblings.
    void move_in_list(zor_boolean to_end);
    // The base geometry computation, which the constructor runs.
    void compute_base_geometry();
    void destroy_widget();

    Zor_shell_window* parent = nullptr;
    Zor_window* next = nullptr;
    Zor_window* previous = nullptr;
    Widget widget = nullptr;
    Display* x_display = nullptr;
    Window x_window = 0;
    GC cursor_gc = nullptr;
    std::uint8_t flags = 0;
    zor_dreal def_x = 0, def_y = 0, def_width = 0, def_height = 0;
    zor_dreal x = 0, y = 0, width = 0, height = 0;
    void* user_data = nullptr;
    user_callback_t user_callback = nullptr;
};

// Set while a stacking change re-manages windows (see raise_or_lower).
extern zor_boolean win_raise_in_progress;
