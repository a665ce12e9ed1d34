#pragma once

// What the main window's icon windows stand for: the tooltip text of each
// head and ruler icon (from the frame's message catalogue, the temporary
// and hold icons by their highlight, the fourth head icon describing the
// dialog's current object parameter) and the action nodes of the toolbar's
// file and view commands.

#include "runtime/zor_types.h"

#include <string>

class Zor_icon_window;
class Zor_window;

// Installs the texts for the icon windows of dui_create_areas (once).
void dui_install_icon_texts();

// The tooltip text of a main-window icon; false for another window. The
// text may be empty (the fourth head icon without an object parameter).
zor_boolean dui_icon_tooltip_text(const Zor_icon_window* window, std::string* text);
// The action node name of a toolbar command, or null.
const char* dui_icon_action_node_name(const Zor_icon_window* window);

// The window is one of the four head icons above the browser columns.
zor_boolean dwi_is_ruler_icon_window(const Zor_window* window);
