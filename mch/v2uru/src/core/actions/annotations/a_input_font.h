#pragma once

// The font of the text input while a parameter asks for a text that is
// drawn in an annotation's font: switched by the parameter's PRE_ACTION,
// put back by its POST_ACTION. Each switch remembers the font before it
// under its parameter, so that nested and successive parameters never
// disturb one another.

class Zor_par;

// The input takes the font (a trailing "Bold" or "Light" left out).
void v2uru_use_font_for_input(Zor_par* par, const char* font);
// The font before the parameter's switch comes back; nothing when the
// parameter switched none.
void v2uru_restore_input_font(Zor_par* par);
// The input's font now ("" for the default).
const char* v2uru_input_font_name();
// Whether the parameter's switch is still to be put back.
bool v2uru_input_font_switched(const Zor_par* par);
