#pragma once

// The frame's mode icons as the dialogs show them. While a mode dialog of
// the main loop runs, its icon (create, edit or delete) is shown pressed.
// While the temporary dialog runs, its icon is shown pressed and a click on
// it sends stop_temp_event, which ends the dialog; released again, a click
// sends temp_event. The main window hands the icons over once they exist;
// without them (batch, tests without a display) nothing is shown.

#include "runtime/zor_types.h"

class Zor_icon_window;

enum class Dia_mode_icon { create, edit, del, temp };

void dia_set_mode_icon_windows(Zor_icon_window* create, Zor_icon_window* edit, Zor_icon_window* del,
                               Zor_icon_window* temp);
Zor_icon_window* dia_mode_icon_window(Dia_mode_icon icon);
// Shows the icon pressed or released (the temporary icon with its event).
void dia_show_mode_icon(Dia_mode_icon icon, zor_boolean pressed);
