#pragma once

// Scroll menus: the list is never stored in the menu. Its filler (the
// menu's action callback) adds every item of the caller's list each time
// the menu is drawn or scrolled; the menu keeps the items that fall into
// its window of rows.

#include "v3_rsc/v3_rsc_file.h"

#include <cstdint>

constexpr int rsc_max_columns = 10;

// Makes the function the menu's filler (scroll menus only; the action flag
// stays as it is, so a click on the menu itself does nothing).
bool rsc_set_menu_filler(Rsc_object* menu, Rsc_action filler);
// Sets the action (which 0) or draw hook (which 1) of an object; on a menu
// on every entry of every column, on a column on each of its entries.
bool rsc_set_callback(Rsc_object* object, int which, Rsc_action function);

// Starts a fill of the menu: totals 0, every entry cleared.
void rsc_init_menu(Rsc_form* form, Rsc_object* menu);
// Adds the next item to the current menu's first column.
void rsc_add_menu_entry(const char* text, int length, bool select, const void* user);
struct Rsc_menu_item {
    int length = 0;
    char text[83] = {};
    const void* user = nullptr;
    bool select = false;
};
// Adds one item spanning the first n columns.
void rsc_add_menu_row(int n, const Rsc_menu_item* items);

void rsc_menu_to_top(Rsc_form* form, Rsc_object* menu);
void rsc_menu_to_end(Rsc_form* form, Rsc_object* menu);

// The scroll state of a menu's vertical bar or a column's horizontal bar.
Rsc_scroll_state* rsc_menu_bar_state(Rsc_object* menu_or_column);

// Scrolling by one row (menus) or one character (columns); nothing when
// there is nothing to scroll.
void rsc_scroll_up(Rsc_form* form, Rsc_object* button);
void rsc_scroll_down(Rsc_form* form, Rsc_object* button);
void rsc_scroll_left(Rsc_form* form, Rsc_object* button);
void rsc_scroll_right(Rsc_form* form, Rsc_object* button);
// Dragging a bar with the pointer at p pixels from the bar's top (or left)
// edge: the pointer is the middle of the thumb.
void rsc_drag_bar_to(Rsc_form* form, Rsc_object* bar, int32_t p);
// The callbacks of the bars: the pointer comes from rsc_pointer().
void rsc_drag_vertical(Rsc_form* form, Rsc_object* bar);
void rsc_drag_horizontal(Rsc_form* form, Rsc_object* bar);

// The pointer position of the current event, in the coordinates of the
// forms' roots; the event layer sets it.
struct Rsc_pointer {
    int32_t x = 0;
    int32_t y = 0;
};
Rsc_pointer& rsc_pointer();
// The absolute position of an object: its x and y and its ancestors'.
void rsc_absolute_position(const Rsc_object* object, int32_t* x, int32_t* y);
