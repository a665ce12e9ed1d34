#pragma once

// A window around a widget that somebody else made; its redraw, clear and
// scroll are the creator's routines.

#include "frame/zor_shell_window.h"

class Zor_user_window : public Zor_window {
public:
    using routine = void (*)(Zor_window*);
    using scroll_routine_t = void (*)(Zor_window*, int direction);

    Zor_user_window(Zor_shell_window* parent, Widget widget, routine redraw_routine, routine clear_routine,
                    scroll_routine_t scroll_routine, zor_boolean x_rel, zor_dreal x, zor_boolean y_rel, zor_dreal y,
                    zor_boolean w_rel, zor_dreal w, zor_boolean h_rel, zor_dreal h);
    ~Zor_user_window() override;

    void redraw() override;
    void clear() override;
    void scroll(int direction) override;
    zor_boolean is_a(const char* class_name) const override;

private:
    routine redraw_routine;
    routine clear_routine;
    scroll_routine_t scroll_routine;
};

// The reference widget of a window's geometry: the parent's widget, else
// the toolkit parent of its own widget.
Widget get_reference_widget(Zor_window* window);
