#pragma once

// The frame's answers to the script attributes of its windows, connected
// to the script bindings with the frame's other script functions.

class Kex_symbol_rec;

namespace fsc {

// Script attributes of viewport windows ("Zor_viewport_window"), widgets
// seen as windows ("Window") and displays ("Display"): the element of the
// script object and the attribute's name; false when not answered.
bool viewport_attribute(void* viewport, const char* name, Kex_symbol_rec* result);
bool window_attribute(void* widget, const char* name, Kex_symbol_rec* result);
bool display_attribute(void* display, const char* name, Kex_symbol_rec* result);
// Attributes of "program" whose source is the frame ("list_viewports",
// "list_viewport_stack", "icon_properties"); false when not answered.
bool program_attribute(const char* name, Kex_symbol_rec* result);
bool set_program_attribute(const char* name, Kex_symbol_rec* value);

} // namespace fsc
