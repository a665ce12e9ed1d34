#pragma once

// The text window and the special-character buttons in the font of a text
// being typed: a text parameter's preparation shows the font of its value,
// its completion puts back the font list the window had. The font lists
// made for output fonts are kept for the program's run.

#include <Xm/Xm.h>

class D23bs_font_rec;
class Zor_par;
class grs_font_rec;

// Shows the text window (and the special characters) in the X font of the
// output font the value names, a final "Bold", else "Light", cut off. The
// window's font list is saved for the parameter first; a font the system
// draws itself, a "futura..." font or one the display lacks changes
// nothing more. Nothing happens without a text window.
void d23bs_show_text_font(Zor_par* par, const D23bs_font_rec* font);
// Puts back the font list saved for the parameter, if one was saved.
void d23bs_restore_text_font(Zor_par* par);
// Sets the font list on the text window, which takes its size and position
// again and keeps the keyboard focus, and on the buttons of the special
// characters palette when that exists.
void d23bs_apply_font_list(XmFontList fonts);
// The font list of the X font of that name on the program's display (the
// default tag); false, and *fonts untouched, when the server lacks the font.
bool d23bs_make_font_list(XmFontList* fonts, const char* x_font_name);
// True when the output font is an X font, not one the system draws itself.
bool check_grs_font_rec(const grs_font_rec* font);
// True while a parameter's font is shown.
bool d23bs_text_font_changed();
