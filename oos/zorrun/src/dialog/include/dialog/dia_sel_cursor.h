#pragma once

// The selection cursors: small figures drawn at the pointer while a
// selection waits, each a cursor-mode routine of the dialog's cursor stack.
// The figures are drawn with the controller's XOR context, so drawing one
// twice at the same place erases it. Kinds 2 caret, 3 open box, 4 diamond,
// 5 box, 10 sons and 11 ancestors are figures; their drag routine is the
// frame's rubber rectangle. Kinds 1 and 6 show the right-button glyph;
// kinds 0, 7, 8 and 9 answer to what lies under the pointer (below).

#include "dialog/dia_registries.h"

#include <X11/Xlib.h>

#include <vector>

// A figure in window pixels: polylines, rectangles and single points.
struct Dia_sel_figure {
    struct Rect {
        int x, y, w, h;
    };
    std::vector<std::vector<XPoint>> polylines;
    std::vector<Rect> rectangles;
    std::vector<XPoint> points;
};
// The figure of a kind with the pointer at (x, y); empty for a kind that
// draws none.
Dia_sel_figure dia_sel_figure(int kind, double x, double y);
void dia_sel_draw_figure(Display* display, Drawable drawable, GC gc, const Dia_sel_figure& figure);

// The cursor-mode routine of a kind; none for a kind without one.
dia_cursor_routine dia_sel_cursor_routine(int kind);

// The kinds that answer to what lies under the pointer, each working on
// the record on top of its feedback stack (the stack is its client data;
// kind 9 uses the icon stack): 0 the arrow, or the right-button glyph where
// the viewport shows no object of the wanted types; 8 the same with the
// asked parameter's icons beside the pointer; 9 the right-button glyph with
// those icons; 7 the preselection, which highlights the objects under the
// pointer and shows the icons of their construction above it.
dia_cursor_routine dia_sel_feedback_routine(int kind);
struct dia_sel_feedback_rec;
class Zor_group_rec;
// The glyph a feedback kind last gave the record's window (0: none, or the
// kind is off).
unsigned int dia_sel_feedback_glyph(const dia_sel_feedback_rec* record);
// The objects the preselection highlights now (null while it is off).
const Zor_group_rec* dia_sel_preselected(const dia_sel_feedback_rec* record);
// A record that goes: what its kind keeps for it goes too (the
// preselection's objects are drawn normally); its routines then ignore it.
void dia_sel_forget_feedback(const dia_sel_feedback_rec* record);
// Pushes (on) or removes (off) the kind's routine on the cursor stack;
// false, with nothing done, for a kind without a routine.
zor_boolean dia_sel_set_cursor(int kind, zor_boolean on, void* client_data);

// Cursor icons are drawn only on the program's main display.
zor_boolean is_ima_cursor_icon_allowed(Display* display);
// The node's icon at (x, y) beside the pointer, by exclusive-or in the
// foreground of the cursor context; nothing without a node or where cursor
// icons are not allowed.
struct zor_node_rec;
void dia_sel_draw_cursor_icon(Display* display, Window window, GC gc, const zor_node_rec* node, int x, int y);
