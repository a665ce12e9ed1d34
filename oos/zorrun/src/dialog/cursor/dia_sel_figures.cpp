/*
 * Turns an integer kind into a small line figure around the pointer and draws it through Xlib. The
 * kind is used in two places: once to compute the figure's coordinates, once to pick the mode
 * routine that is handed to the dialog's cursor setting. A mode routine stores a move routine for
 * its own kind, and that one rebuilds the figure from the pointer position and draws it on each
 * call. No state is kept here between calls, so building a figure needs no display and drawing
 * needs no kind.
 */
#include "dialog/dia_sel_cursor.h"

#include "dialog/dia_cursor.h"

#include "frame/win_events.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr int kind_caret = 2, kind_open_box = 3, kind_diamond = 4, kind_box = 5, kind_sons = 10,
              kind_ancestors = 11;

short to_short(double v)
{
    // Pointer positions are window pixels; X takes 16-bit coordinates.
    const long r = std::lround(v);
    // Clamped before narrowing: 40000 becomes 32767, where the bare cast would wrap to -25536.
    return static_cast<short>(r < -32768 ? -32768 : r > 32767 ? 32767 : r);
}

// A polyline from `start` by the relative steps, as absolute points.
std::vector<XPoint> polyline(short ox, short oy, XPoint start, std::initializer_list<XPoint> steps)
{
    std::vector<XPoint> points;
    XPoint at{short(ox + start.x), short(oy + start.y)};
    points.push_back(at);
    // Steps add up, so n steps give n + 1 points: origin (100, 100), start {-5, 10} and steps {5,
    // -10}, {5, 10} give (95, 110), (100, 100), (105, 110).
    for (const XPoint& s : steps) {
        at.x = short(at.x + s.x);
        at.y = short(at.y + s.y);
        points.push_back(at);
    }
    return points;
}

void box(Dia_sel_figure& f, short x, short y)
{
    // X outlines a rectangle of width 10 over 11 pixels, x - 5 to x + 5, which puts the pointer
    // exactly in the middle.
    f.rectangles.push_back({x - 5, y - 5, 10, 10});
    f.points.push_back({x, y});
}

// The box with an arrow from its tip and a cloud of seven points around
// the base point.
void family(Dia_sel_figure& f, short x, short y, short tip_y, short base_y)
{
    box(f, x, y);
    // The steps sum to zero, so the outline closes on its tip; it points up and reaches 12 pixels
    // below tip_y.
    f.polylines.push_back(polyline(x, y, {0, tip_y}, {{3, 6}, {-2, 0}, {0, 6}, {-2, 0}, {0, -6}, {-2, 0}, {3, -6}}));
    for (const XPoint& p : {XPoint{1, 4}, XPoint{-2, 5}, XPoint{-4, 1}, XPoint{3, 7}, XPoint{4, 2}, XPoint{-5, 5},
                            XPoint{-2, 8}})
        f.points.push_back({short(x + p.x), short(y + base_y + p.y)});
}

void draw_kind(int kind, Display* d, Window w, GC gc, zor_dreal x, zor_dreal y)
{
    dia_sel_draw_figure(d, w, gc, dia_sel_figure(kind, x, y));
}

// The routine signature has no room for a kind, so one function per kind carries it as a constant.
#define DIA_SEL_FIGURE_ROUTINE(name, kind)                                                                           \
    void name(Display* d, Window w, GC gc, zor_dreal x, zor_dreal y, void*) { draw_kind(kind, d, w, gc, x, y); }
DIA_SEL_FIGURE_ROUTINE(caret_cursor, kind_caret)
DIA_SEL_FIGURE_ROUTINE(open_box_cursor, kind_open_box)
DIA_SEL_FIGURE_ROUTINE(diamond_cursor, kind_diamond)
DIA_SEL_FIGURE_ROUTINE(box_cursor, kind_box)
DIA_SEL_FIGURE_ROUTINE(sons_cursor, kind_sons)
DIA_SEL_FIGURE_ROUTINE(ancestors_cursor, kind_ancestors)
#undef DIA_SEL_FIGURE_ROUTINE

// Entering: the figure follows the pointer, a button held drags the rubber
// rectangle. Leaving changes nothing.
void set_routines(zor_boolean first, void** move, void** drag, void** move_data, void** drag_data,
                  zor_fref_cursor_routine figure)
{
    if (!first)
        return;
    if (move != nullptr)
        *move = reinterpret_cast<void*>(figure);
    // Function pointers travel as void*, so the receiver has to cast back to the exact signature
    // before calling.
    if (drag != nullptr)
        *drag = reinterpret_cast<void*>(&win_cursor_rubber_rectangle);
    if (move_data != nullptr)
        *move_data = nullptr;
    if (drag_data != nullptr)
        *drag_data = nullptr;
}

#define DIA_SEL_MODE_ROUTINE(name, figure)                                                                           \
    void name(Zor_window*, GC, void** move, void** drag, void** move_data, void** drag_data, zor_boolean first,      \
              void*)                                                                                                 \
    {                                                                                                                \
        set_routines(first, move, drag, move_data, drag_data, &figure);                                              \
    }
DIA_SEL_MODE_ROUTINE(caret_mode, caret_cursor)
DIA_SEL_MODE_ROUTINE(open_box_mode, open_box_cursor)
DIA_SEL_MODE_ROUTINE(diamond_mode, diamond_cursor)
DIA_SEL_MODE_ROUTINE(box_mode, box_cursor)
DIA_SEL_MODE_ROUTINE(sons_mode, sons_cursor)
DIA_SEL_MODE_ROUTINE(ancestors_mode, ancestors_cursor)
#undef DIA_SEL_MODE_ROUTINE

} // namespace

Dia_sel_figure dia_sel_figure(int kind, double px, double py)
{
    Dia_sel_figure f;
    const short x = to_short(px), y = to_short(py);
    switch (kind) {
    case kind_caret:
        f.polylines.push_back(polyline(x, y, {-5, 10}, {{5, -10}, {5, 10}}));
        break;
    case kind_open_box:
        // Y grows downwards: down the left side, along the bottom, up the right side, which leaves
        // the top open.
        f.polylines.push_back(polyline(x, y, {-5, -5}, {{0, 10}, {10, 0}, {0, -10}}));
        f.points.push_back({x, y});
        break;
    case kind_diamond:
        f.polylines.push_back(polyline(x, y, {-5, 0}, {{5, -5}, {5, 5}, {-5, 5}, {-5, -5}}));
        f.points.push_back({x, y});
        break;
    case kind_box:
        box(f, x, y);
        break;
    case kind_sons:
        // Arrow from y - 19 to y - 7 and cloud from y - 27 to y - 20, both above the box, whose
        // top is y - 5.
        family(f, x, y, -19, -28);
        break;
    case kind_ancestors:
        // The same arrow, still pointing up, now spans y + 6 to y + 18 below the box, with the
        // cloud from y + 19 to y + 26.
        family(f, x, y, 6, 18);
        break;
    // An unknown kind gives an empty figure, for which the drawing below issues no request.
    default:
        break;
    }
    return f;
}

void dia_sel_draw_figure(Display* display, Drawable drawable, GC gc, const Dia_sel_figure& figure)
{
    if (display == nullptr || gc == nullptr)
        return;
    for (const auto& line : figure.polylines)
        XDrawLines(display, drawable, gc, const_cast<XPoint*>(line.data()), int(line.size()), CoordModeOrigin);
    for (const auto& r : figure.rectangles)
        XDrawRectangle(display, drawable, gc, r.x, r.y, unsigned(r.w), unsigned(r.h));
    if (!figure.points.empty())
        XDrawPoints(display, drawable, gc, const_cast<XPoint*>(figure.points.data()), int(figure.points.size()),
                    CoordModeOrigin);
}

dia_cursor_routine dia_sel_cursor_routine(int kind)
{
    switch (kind) {
    case 1:
    case 6:
        return dia_cursor_not_here;
    case kind_caret:
        return caret_mode;
    case kind_open_box:
        return open_box_mode;
    case kind_diamond:
        return diamond_mode;
    case kind_box:
        return box_mode;
    case kind_sons:
        return sons_mode;
    case kind_ancestors:
        return ancestors_mode;
    // Kinds without a figure here are passed on; a null answer makes dia_sel_set_cursor return
    // false and leave the mode cursor alone.
    default:
        return dia_sel_feedback_routine(kind);
    }
}

zor_boolean dia_sel_set_cursor(int kind, zor_boolean on, void* client_data)
{
    dia_cursor_routine routine = dia_sel_cursor_routine(kind);
    if (routine == nullptr)
        return false;
    dia_set_mode_cursor(routine, on, client_data);
    return true;
}
