#pragma once

// A viewport onto the session demo's model, as the basic module gives one:
// the one view shows the model's only user; button 1 and 2 in it post
// select and toggle events that carry their press and release, Return
// accepts a selection and Escape cancels; a graphical strategy finds the
// model's points within 4 pixels of a pick or inside a dragged rectangle
// (model units are the drawing area's pixels) and prints every highlight
// as "highlight <x> <y>", so a test sees what the dialog shows.

#include "dbm/zor_basket.h"

#include <X11/Intrinsic.h>

#include <string>

class Zor_viewport_window;

// Installs the view, the viewport's events, their coordinates for the
// dialog and the strategy; makes points drawable. After the dialog
// manager's interfaces are installed (frame_connect_session()).
void session_viewport_install();
// Opens the viewport in the main window's work area, at (x, y) of size
// w x h; null when it does not come up.
Zor_viewport_window* session_viewport_open(int x, int y, int w, int h);

// The screen position of an object of the model: named by its name, or as
// "#n", the n-th object of the model (from 0, as the model dump counts).
// False when there is no such point or no viewport.
bool session_object_position(Zor_basket_rec* model, const std::string& name, Position* x, Position* y);
// The screen position of a position in the viewport's drawing area.
bool session_viewport_position(int x, int y, Position* root_x, Position* root_y);
// How many objects of the model are shown highlighted now.
int session_highlighted_count(Zor_basket_rec* model);
