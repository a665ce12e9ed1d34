#pragma once

// Tooltips of the main window's icons.

#include "forms/forms_tooltip.h"

#include "runtime/zor_types.h"

class Zor_window;
class Zor_icon_window;
class Zor_column_window;

// The tooltip plug-in of the icon windows and command columns of the menu
// area and the first ruler: its texts are the icons' and cells' descriptions,
// and while icons are drawn without frames the icon or cell under the
// pointer is drawn framed (the hover style).
class Zor_icon_tooltip : public Forms_Tooltip {
public:
    const char* get_class_name() const override { return "Zor_icon_tooltip"; }
    void hide_tooltip() override {}
    bool accepts_event(const XEvent* event) override;
    char* show_tooltip(const XEvent* event) override;
};

// The icon timer: when it expires while the tooltip shows, the icon or cell
// text under the pointer is made again and shown as changed. The icon
// plug-in stops it whenever it makes a text; the frame never starts it.
void tooltip_start_icon_timer();
void tooltip_stop_icon_timer();
zor_boolean tooltip_icon_timer_running();

// Called by the enter-window handlers of icon windows and command columns.
void tooltip_enter_icon_window(Zor_icon_window* window);
void tooltip_enter_column_window(Zor_column_window* window);

// The screen position in the widget's own coordinates.
void pointer_position_in_window(Widget widget, int screen_x, int screen_y, int* x, int* y);
// Whether the screen position lies in the window (edges included).
zor_boolean pointer_in_window(const Zor_window* window, int screen_x, int screen_y);

// The windows the plug-in tracks (tests read them).
Zor_icon_window* dui_tooltip_icon_window();
Zor_column_window* dui_tooltip_column_window();
Zor_icon_window* dui_hover_icon_window();

class Zor_viewport_window;
class Zor_group_rec;

// The tooltip plug-in of the viewports while the dialog manager asks for
// objects in the edit or delete mode: the text describes the objects under
// the pointer (in viewports whose type answers is_special_window for
// "has_tooltip"), and they are highlighted while it shows.
class Zor_viewport_tooltip : public Forms_Tooltip {
public:
    const char* get_class_name() const override { return "Zor_viewport_tooltip"; }
    void hide_tooltip() override;
    bool accepts_event(const XEvent* event) override;
    char* show_tooltip(const XEvent* event) override;
};

// Redraws the objects of the tooltip normally and forgets them.
void tooltip_clear_highlight();
void tooltip_stop_viewport_timer();
// Adds the viewport plug-in and connects the viewports' closing to it.
void dui_add_viewport_tooltip();

// What the viewport plug-in tracks (tests read it).
Zor_viewport_window* dui_tooltip_viewport();
const Zor_group_rec& dui_tooltip_objects();
