#pragma once

// The X layer's process-wide state (the V3 system has one thread).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

struct Xwin_font_entry {
    std::string name;
    XFontStruct* font = nullptr; // freed with the display
};

struct Xwin_state {
    Display* display = nullptr;
    int screen = 0;
    int root_depth = 0;
    XVisualInfo visual{};
    bool monochrome = false;
    bool true_color = false;
    bool backing_store = false;
    bool visual_by_environment = false;
    bool interactive_present = false;
    int color_count = 0;
    Colormap colormap = 0;
    bool private_colormap = false;
    unsigned long base_pixel = 0;
    unsigned long planes[8] = {};
    unsigned long pixels[256] = {};
    XColor colors[256] = {};

    Window top = 0;
    Window graphic = 0;
    Window icon_window = 0;
    Pixmap icon_pixmap = 0;
    Pixmap scratch = 0;

    GC text_gc = nullptr;
    GC rubber_gc = nullptr;
    GC icon_highlight_gc = nullptr;
    GC menu_highlight_gc = nullptr;
    GC icon_gc = nullptr;
    GC popup_gc = nullptr;
    GC popup_fill_gc = nullptr;

    XFontStruct* font = nullptr;
    XFontStruct* saved_font = nullptr;
    XFontStruct* text_font = nullptr; // the start-up's, freed with the display
    std::vector<Xwin_font_entry> font_cache;

    Cursor graphic_cursor = 0;
    Cursor arrow_cursor = 0;
    Cursor circle_cursor = 0;
    Cursor normal_cursor = 0;
    Cursor busy_cursor = 0;
    Cursor graphic_current = 0;

    XKeyEvent last_key{};
    bool keep_key = false;
    bool interrupted = false;
    int feedback_x = -1;
    int feedback_y = -1;
};
Xwin_state& xwin();
// Drawing does nothing without a window or in batch mode.
bool xwin_drawing();
void xwin_set_foreground(GC gc, unsigned long pixel);
void xwin_set_background(GC gc, unsigned long pixel);
void xwin_flush_if_true_color();
// The colour set-up of the chosen visual.
void xwin_init_colors();
// The choice of the visual, the top-level and graphic windows.
bool xwin_create_windows();
void xwin_create_gcs();
void xwin_create_cursors();
void xwin_pointer_feedback(int x, int y);
