#pragma once

// The fonts loaded per display.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <X11/Xlib.h>

// Fonts loaded once and handed out on every later request. A font belongs
// to the display it was loaded on, so the table is keyed by display and
// name; each display has its own default font, which stands in for fonts
// that cannot be loaded.
struct font_data_rec {
    char name[256];
    Display* display;
    XFontStruct* font;
    font_data_rec* next;
};

class Zor_font_table {
public:
    Zor_font_table() = default;
    Zor_font_table(const Zor_font_table&) = delete;
    Zor_font_table& operator=(const Zor_font_table&) = delete;

    // The font of that name on the display ("default_font": the default),
    // loaded on the first request; the default font when it cannot be loaded.
    XFontStruct* load_or_search(Display* display, const char* name);
    void set_default_font(Display* display, const char* name);
    XFontStruct* get_default_font(Display* display) const;
    // Frees and forgets the fonts of a display that is being closed.
    void forget_display(Display* display);

private:
    font_data_rec* font_list = nullptr;
    // The default fonts, one record per display, apart from the list.
    font_data_rec* default_fonts = nullptr;
};

extern Zor_font_table glob_active_fonts;

// Help texts of user-defined schema nodes, by node number.
void fra_help_init(zor_boolean unused);
zor_boolean fra_get_help_entry(int number, Zor_dynstring* first, Zor_dynstring* second);
void fra_set_help_entry(const char* first, const char* second, int number);
void fra_add_help_entry(const char* first, const char* second, int number);
