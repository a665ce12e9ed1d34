#pragma once

// The model-level commands of the basic application: language, colour of
// a selection, saving, opening and inserting models, dissolving a user
// element. Each returns at once when the status it receives is already
// failure (0) and leaves 0 there when it fails.

#include "v3_basic/v3_groups.h"

#include "v3_tables/v3_element.h"

#include <string>

// A final extension (".kex", ".top"; letters in either case) taken from a
// name of more than four characters.
std::string v3_strip_extension(const std::string& name, const char* extension);
// The model-name check: ".top" appended unless the name ends in ".top" or
// ".TOP", a logical name resolved, the file tested for reading (`read`) or
// by the dialog's test; with `log` also the ".log" file beside it. The
// checked name in `name`.
bool v3_check_model_name(std::string& name, bool read, bool log);

// Makes the installed language of that name current and reloads the
// texts; nothing for an unknown or the current one.
void cmd_set_language(const std::string& name, uint8_t* status);
// The display settings were applied by their inputs: only a display
// without colours is told so (error text 30).
void cmd_display_settings(bool display_has_colours, uint8_t* status);
// The parameters of the user definition being edited (the current
// model's); without any, error text 38 and failure.
bool cmd_has_user_parameters(uint8_t* status);
// Switches the n-th parameter (from 1) of the user definition: bit 3 of
// its flag byte at 67 (of the node below it for a sequence parameter).
void cmd_switch_parameter(int n, uint8_t* status);
// Colour number `colour` (0: none) as the own colour of every selected
// element; the selection is released (with flashing when the status is
// failure). Without colours on the display: error text 30.
void cmd_colour_selection(const V3_selection& selection, int colour, bool display_has_colours, uint8_t* status);
// Writes the model under the name (which the top layer bears while it is
// written); a model with formal parameters is then closed and "std.top"
// opened. An empty name writes nothing.
void cmd_save_model(const std::string& name, uint8_t* status);
// Opens the model of that name in place of the current one when `open` is
// true and the name is not empty.
void cmd_open_model(bool open, const std::string& name, uint8_t* status);
// Open or insert by mode: 1 saves the model under the top layer's name and
// opens the given one, 2 abandons it and opens the given one, 0 inserts
// the given one (cmd_insert_model).
void cmd_open_or_insert(int mode, const std::string& name, bool drawing, uint8_t* status);
// Turns the user element into a layer of its model.
void cmd_dissolve_user_element(v3_element* element, uint8_t* status);
// Embeds the model of that name as a user element of the active layer and
// dissolves it into a layer; a model that cannot be evaluated so (one
// with formal parameters while drawing) keeps the element, prints the
// notice and fails (error text 39).
void cmd_insert_model(const std::string& name, bool drawing, uint8_t* status);
