#pragma once

// What the quit dialog's files share: the rows' widgets, the end of the
// dialog and the reservations given back.

#include "frame_menu/quit_hooks.h"

// The toggle's state (false for none).
bool dui_quit_toggle_set(Widget toggle);
// A saved row cannot be changed any more.
void dui_quit_disable_row(save_info_rec* element);
// Gives the reservations back without storing, for every element that is
// writable, has a file and does not keep write access; with
// `only_unsaved` also only where "save" is off.
void dui_quit_release_reservations(traverse_data_rec* data, bool only_unsaved);
// Takes the dialog down, frees its data and posts the stop event.
void dui_quit_stop(traverse_data_rec* data);
// Takes the dialog down and frees its data and every chosen file.
void dui_quit_take_down(traverse_data_rec* data);
// The element of the row a widget belongs to; null for none.
save_info_rec* dui_quit_element_of(traverse_data_rec* data, Widget widget, Widget save_info_rec::*member);
// The element's own name: the object's or the definition node's; empty
// when it has none.
const char* dui_quit_own_name(const save_info_rec* element);
// Whether the list still offers what the user holds: every element is
// still there (none closed, deleted or unloaded) and none came since.
bool dui_quit_list_is_current(const save_info_rec* list);
// The same element: its kind, its object or node and its contents.
bool dui_quit_same_element(const save_info_rec* a, const save_info_rec* b);
// Renews the dialog when its list is no longer current (the rows that stay
// keep their settings and chosen files; with nothing left the program
// stops). True when it did: the press that found it does nothing more.
bool dui_quit_renewed(traverse_data_rec* data);
