#pragma once

// The frame's event loops and keyboard input.

#include "frame/zor_window.h"

#include <X11/Xlib.h>

#include <vector>

class Zor_event;

// The event loops. A caller hands in its event slot, null while no
// framework event is pending; a loop ends when the slot is filled, either by
// a callback during dispatching or by an own message (eve_receive_message).
void win_main_event_loop(Zor_event** slot);
// Dispatches what is pending; stops early at a framework event; never blocks.
void win_process_events_until_message(Zor_event** slot);
// Dispatches what is pending; stops before an own message that completes a
// framework event, which stays queued for the next loop. Returns 0.
int win_process_pending_events();
// The character of the next key press (0 when none); with wait false only
// what is pending is looked at.
int win_read_key(zor_boolean wait);
// Set by a button press, cleared by its release (main loop).
extern zor_boolean button_is_down;

// The invisible cursor of drawing areas that show the software cursor.
Cursor win_create_dummy_cursor(Display* display, Window window);

// Draws (or, drawn twice with the same arguments, erases) a cursor figure at
// (x, y) with an XOR GC.
using zor_fref_cursor_routine = void (*)(Display*, Window, GC, zor_dreal x, zor_dreal y, void* client_data);
using zor_fref_init_cursor_routine = void (*)(Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                                              zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                                              zor_boolean activate);

// The software cursor's state of one display.
struct cursor_control_data_rec {
    cursor_control_data_rec* next = nullptr;
    Display* disp = nullptr;
    zor_fref_cursor_routine move_cursor_routine = nullptr;
    zor_fref_cursor_routine drag_cursor_routine = nullptr;
    void* move_client_data = nullptr;
    void* drag_client_data = nullptr;
    zor_fref_cursor_routine cursor_routine = nullptr;
    void* client_data = nullptr;
    Zor_window* prev_win = nullptr;
    zor_dreal prev_x_pos = -1;
    zor_dreal prev_y_pos = -1;
    zor_fref_cursor_routine prev_cursor = nullptr;
    void* prev_client_data = nullptr;
    zor_fref_init_cursor_routine init_cursor_routine = nullptr;
    Zor_window* initialised_win = nullptr;
    Zor_window* press_win = nullptr;
    zor_dreal press_x_pos = 0;
    zor_dreal press_y_pos = 0;
    int button = 0;
    int shift = 0;
    zor_boolean double_click = false;
    zor_boolean draw = false;
};

// The per-display controller of the XOR-drawn software cursor. Every
// operation on a display without a record does nothing.
class Cursor_control {
public:
    Cursor_control() = default;
    ~Cursor_control();
    Cursor_control(const Cursor_control&) = delete;
    Cursor_control& operator=(const Cursor_control&) = delete;

    void init_cursor_controller_for_display(Display* display);
    void remove_cursor_controller_for_display(Display* display);
    cursor_control_data_rec* get_control_data_for_display(Display* display) const;
    void set_init_cursor_routine(Display* display, zor_fref_init_cursor_routine routine);
    void init_cursor_for_window(Zor_window* window, zor_boolean activate);
    void switch_to_drag_cursor(Display* display);
    void switch_to_move_cursor(Display* display);
    // Draws the cursor at (x, y) of the window and erases it where it was;
    // answers the active client data (null without a record).
    void* move_cursor(Zor_window* window, zor_dreal x, zor_dreal y);
    void remove_cursor(Display* display);
    void eventually_remove_cursor_from_stack_for_window(Zor_window* window);
    void eventually_refresh_cursor_from_window(Zor_window* window);
    void set_press_data(Zor_window* window, zor_dreal x, zor_dreal y, int button, int shift, zor_boolean double_click);
    zor_boolean get_press_data_for_display(Display* display, Zor_window** window, zor_dreal* x, zor_dreal* y,
                                           int* button, int* shift, zor_boolean* double_click) const;
    zor_boolean draw_or_erase(Display* display) const;

private:
    // Runs the init routine when the cursor moves into another window.
    void reinitialise_for(cursor_control_data_rec* rec, Zor_window* window);
    cursor_control_data_rec* control_data = nullptr;
};

extern Cursor_control glob_cursor_controller;
// The window the cursor was last activated for; null after deactivation.
Zor_window* cursor_get_active_window();

// The figures of the software cursor.
void win_cursor_none(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_crosshair(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_crosshair_2(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_cross_mark(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_vertical(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_horizontal(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_lines_right_down(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_lines_left_up(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_rubber_line(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_rubber_rectangle(Display*, Window, GC, zor_dreal, zor_dreal, void*);
void win_cursor_rubber_rectangle_proportional(Display*, Window, GC, zor_dreal, zor_dreal, void*);

// The segments and rectangles a figure consists of, computed without a
// display (the routines draw exactly these).
struct Win_cursor_shape {
    struct Segment {
        int x1, y1, x2, y2;
    };
    struct Rect {
        int x, y, w, h;
    };
    std::vector<Segment> segments;
    std::vector<Rect> rectangles;
};

enum class Win_cursor_figure {
    none,
    crosshair,
    cross_mark,
    vertical,
    horizontal,
    lines_right_down,
    lines_left_up,
    rubber_line,
    rubber_rectangle,
    rubber_rectangle_proportional,
};

// The press a rubber figure starts from: whether there is one, whether it
// was in the window drawn into, its position and the press window's size.
struct Win_cursor_press {
    zor_boolean present = false;
    zor_boolean same_window = false;
    zor_dreal x = 0, y = 0;
    zor_dreal window_width = 0, window_height = 0;
};

Win_cursor_shape win_cursor_shape(Win_cursor_figure figure, zor_dreal x, zor_dreal y, const Win_cursor_press& press);
