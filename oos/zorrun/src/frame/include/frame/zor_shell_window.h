#pragma once

// A window that holds child windows.

#include "frame/zor_window.h"

// A window that holds other windows on a bulletin board. Its children are
// chained first (bottom) to last (top); they are destroyed with it.
class Zor_shell_window : public Zor_window {
public:
    Zor_shell_window(Zor_shell_window* parent, const char* name, zor_boolean x_rel, zor_dreal x, zor_boolean y_rel,
                     zor_dreal y, zor_boolean w_rel, zor_dreal w, zor_boolean h_rel, zor_dreal h);
    ~Zor_shell_window() override;

    Zor_window* get_first_child() const { return first_child; }
    Zor_window* get_last_child() const { return last_child; }

    void update_size_and_position() override;
    void redraw() override;
    void clear() override;
    zor_boolean is_a(const char* class_name) const override;
    zor_boolean query_pointer(Zor_window** found, int* px, int* py) override;
    zor_boolean find_by_x_window(Window id, Zor_window** found) override;

protected:
    friend class Zor_window;
    // Catches the window id at the first map notification.
    void add_map_handler();
    // Moves a child to the end (top) of the child list.
    void move_child_to_end(Zor_window* child);

    Zor_window* first_child = nullptr;
    Zor_window* last_child = nullptr;
};

// The shell around the main window's work area; it owns the XOR GC of the
// software cursor, which every window under it copies.
class Zor_top_level_shell_window : public Zor_shell_window {
public:
    explicit Zor_top_level_shell_window(Widget work_area);
    ~Zor_top_level_shell_window() override;

    zor_boolean is_a(const char* class_name) const override;
    Zor_shell_window* get_shell_window() override { return this; }

    // The resize handling of a configure notification with the work area's
    // new geometry (the structure handler reads it from the widget).
    void handle_resize(zor_dreal nx, zor_dreal ny, zor_dreal nw, zor_dreal nh);
};

// Every top-level shell window, first made first.
extern Zor_top_level_shell_window* glob_top_level_window_list;
