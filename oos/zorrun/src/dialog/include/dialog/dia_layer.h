#pragma once

// The active layer, the main window's title and the status lines. Every
// change of the active basket from anywhere in the system goes through
// dia_set_active_layer, so that the title names the active model and the
// layer status line the active layer; without dialog windows only the
// active basket changes.

#include "dbm/dbm_defs.h"

#include <string>

class Zor_status_window;

int dia_set_active_layer(Zor_basket_rec* basket);
int dia_show_active_layer(Zor_basket_rec* basket);
zor_boolean dia_same_model_as_active(Zor_basket_rec* basket);

// The status line's text; with `one_line` a text of several lines keeps its
// first line feed, and every later line feed and every carriage return
// becomes a blank.
void dia_show_prompt(const char* text, zor_boolean one_line);
std::string dia_one_line_prompt(const std::string& text);
void dia_show_status_percent(int percent);
void dia_clear_status_line();
// A copy the caller frees with zor_free; none without dialog windows.
char* dia_get_status_label_text();
// A reported message shown in the status line (on one line), and taken
// away again once the user goes on (the next command, a good input) unless
// something else has been shown there since.
void dia_show_message_in_status(const char* text);
void dia_clear_status_message();
// Whether the status line still shows such a message: the texts that
// records and cursors show there wait until it is gone.
zor_boolean dia_status_message_stands();

// The name of a model or layer as the title and the layer line show it,
// with " [Read_only]" where its record says so.
std::string dia_layer_text(Zor_basket_rec* basket, zor_boolean as_model);
// The tooltip of the layer status line ("Currently active layer: "...").
const std::string& dia_active_layer_tooltip();

// The frame's status line and layer status line, once the main window
// made them (null: none).
void dia_set_status_windows(Zor_status_window* status, Zor_status_window* layer);
