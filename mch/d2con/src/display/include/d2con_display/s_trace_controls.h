#pragma once

// The picks of the contour and plane tracing commands in a 2D viewport:
// the draft routines of their start, end and help positions hand the
// click, as a point of the view, to the tracing; the help position's
// cursor routine shows the way the pointer chooses at a fork; after each
// pick the viewport shows the path found so far with its direction
// arrows, the ways at a fork as small circles, and the preview.

#include "dbm/dbm_defs.h"
#include "frame/win_events.h"
#include "grs/grs.h"

#include <X11/Xlib.h>

#include <vector>

struct MakeContSemantics;
struct zor_viewport_coord;
struct zor_node_list_rec;
class D2con_d2_viewport;
class Zor_object;
class Zor_window;
class world_2d_rec;

// The position parameters whose draft routine is the tracing's.
const std::vector<zor_node_rec*>& d2con_tracing_position_nodes();
// The cursor parameters (the help positions).
const std::vector<zor_node_rec*>& d2con_tracing_cursor_nodes();

// The click at a tracing position: ok when the tracing took it. Clicks
// outside a 2D viewport are not taken (no message).
void d2con_tracing_position_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                  zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok);
// The help position's cursor routine: in a 2D viewport the motion draws a
// crosshair and lets the pointer choose the way at a fork.
void d2con_tracing_position_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                   Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                                   zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                                   zor_boolean start, const Dbm_reason* reason);

// What the viewport shows of a contour, in window coordinates.
struct D2con_trace_piece {
    // The element the piece lies on.
    Zor_object* element = nullptr;
    Point from, to;
    // Circular pieces: their centre (a line piece has none).
    bool arc = false;
    Point centre;
    bool highlight = false;
    bool arrow = false;
};
struct D2con_trace_mark {
    Zor_object* element = nullptr;
    Point at;
    double radius = 5.0;
    bool filled = false;
};
struct D2con_trace_figure {
    std::vector<D2con_trace_piece> pieces;
    std::vector<D2con_trace_mark> marks;
};
using D2con_trace_to_window = Point (*)(const void* context, const world_2d_rec& world, double x, double y);
// The figure of the contour: the path with arrows, the small circles of a
// fork (radius 5; 6 and filled when big), the preview highlighted.
D2con_trace_figure d2con_tracing_figure(const MakeContSemantics& s, const world_2d_rec& world,
                                        D2con_trace_to_window to_window, const void* context, bool big = false);

// The feedback of the action's tracing drawn anew in its viewport: the
// figure drawn before is erased first, and the elements it lay on are
// drawn again in their own look.
void d2con_tracing_show_feedback(Zor_action* action);

// After a redraw of the viewport: the feedback of the dialog's current
// action, when it is a tracing in that viewport, drawn again over the new
// picture (the redraw took the old one away).
void d2con_tracing_viewport_redrawn(D2con_d2_viewport* vp);

// Installs the tracing's feedback drawing and its test of the candidates:
// only elements visible in the tracing's viewport (the module's dispatcher
// is given the draft and cursor routines of the position nodes).
void d2con_tracing_install();
