#pragma once

// The rest of the icon cells' drawing into X windows: a text in a cell (the
// node has no icon), the slot number above a cell (the icon tool), hatching
// over a cell, and the icon at the cursor, drawn by exclusive-or so that
// drawing it again at the same place restores the window. A cell at (x, y)
// is the icon's w x h with a two-pixel frame; the icon is at (x + 2, y + 2).
// The drawing GC carries the icon font ("6x10" of the font table).

#include "runtime/zor_types.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

// How a text fills an area of w x h: lines of `chars_per_line` characters
// (the font's widest character), as many lines as fit and as the text needs;
// the block is centred vertically (`top` is its offset in the area). The
// last line drawn takes the remaining length modulo the line length.
struct Ima_text_layout {
    int line_height = 0;
    int chars_per_line = 0;
    int top = 0;
    std::vector<std::string> lines;
};
Ima_text_layout ima_text_layout(const std::string& text, int w, int h, int ascent, int descent, int char_width);

// The label above a slot in the icon tool: the number alone for icons
// lower than 25 pixels, else the number and "Ref" (negative: a reference)
// or four blanks.
std::string ima_index_label(int index, int icon_height);

// The offsets of the hatch lines' pairs over an icon of width w: 0, 15 ...
std::vector<int> ima_hatch_offsets(int w);

// The GC the cells are drawn with on a display (made on first use, with the
// icon font), and that font.
GC ima_icon_gc(Display* display, Drawable drawable);
XFontStruct* ima_icon_font(Display* display);
// Frees the GC, the pixmaps and the cell colours of a display that is being
// closed (a later connection may get the same address).
void ima_forget_display(Display* display);
// Has ima_forget_display run when the display closes, however it is closed.
void ima_watch_display(Display* display);

// A text in the area (x + 2 ...) of w x h (-1: the screen icon size) with
// the GC (null: the icon GC); "default" without text. False without window.
zor_boolean ima_draw_text(Display* display, Window window, const char* text, int x, int y, int w, int h, GC gc);
// The smaller font a node's name takes where its words do not fit in the
// icon font ("5x8" of the font table); null when the server has none.
XFontStruct* ima_small_cell_font(Display* display);
// A node's name in the inside (x + 2, y + 2, w x h) of its cell, in whole
// words as ima_cell_text lays it out over the icon font and the smaller
// one, with the GC's foreground (the GC's font is changed). False without
// window or font.
zor_boolean ima_draw_cell_text(Display* display, Window window, GC gc, const char* text, int x, int y, int w, int h);
// The slot number strip above the cell at (x, y) (with show_bitmap_index),
// or, without it, the strip cleared ("Ref" kept for a reference).
void ima_draw_index(Display* display, Window window, int index, int x, int y);
// Two lines for each offset o below the icon width of cache 0: from
// (X + o, Y) to (X + W, Y + H - o) and from (X, Y + o) to (X + W - o, Y + H).
void ima_draw_hatch(Display* display, Window window, int x, int y);
// The icon of slot |bitmap_index| - 1 of the cache (its set pixels), or the
// text for index 0, drawn by exclusive-or with the colour.
zor_boolean ima_cursor_icon(Display* display, Window window, int x, int y, int applic_index, int bitmap_index,
                            const char* text, unsigned long colour);
