// The outline loop: grab the pointer, follow motion with an inverted
// double frame, end at the button release.
#include "mdi/mdi_outline.h"
#include "forms/forms_tooltip.h"
#include "forms/forms_mdi.h"

#include "forms/forms_events.h"
#include "runtime/zor_version.h"

#include <X11/cursorfont.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// The nine shapes: sides top, bottom, left, right, corners top-left,
// top-right, bottom-left, bottom-right, and the fleur.
Cursor shapes[9] = {};

// Creates each cursor on first use and keeps it for later calls, so callers must not free the
// result. The index must be 0 to 8.
Cursor shape(Display* d, int index)
{
    static const unsigned glyphs[9] = {XC_top_side,           XC_bottom_side,         XC_left_side,
                                       XC_right_side,         XC_top_left_corner,     XC_top_right_corner,
                                       XC_bottom_left_corner, XC_bottom_right_corner, XC_fleur};
    if (shapes[index] == None)
        shapes[index] = XCreateFontCursor(d, glyphs[index]);
    return shapes[index];
}

} // namespace

// Copies the widget's geometry, which is relative to its parent, the window the outline is drawn
// in. An unrealised widget gets no GC, and track() then refuses to start.
MDI_outline::MDI_outline(Widget w) : _widget(w)
{
    MDI_REQUIRE(w != nullptr, "MDI_outline::MDI_outline");
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XtNx, &x, XtNy, &y, XtNwidth, &width, XtNheight, &height, nullptr);
    _x = x;
    _y = y;
    _w = width;
    _h = height;
    if (XtWindow(w) != 0) {
        XGCValues values;
        // Inverting the same pixels twice restores them, so a frame is erased by drawing it again
        // and no background has to be saved.
        values.function = GXinvert;
        values.line_width = 0;
        // Lets the lines cross the parent's child windows; by default drawing in the parent is
        // clipped by them.
        values.subwindow_mode = IncludeInferiors;
        _gc = XCreateGC(XtDisplay(w), XtWindow(w), GCFunction | GCLineWidth | GCSubwindowMode, &values);
    }
}

MDI_outline::~MDI_outline()
{
    if (_gc != nullptr)
        XFreeGC(XtDisplay(_widget), _gc);
}

// The pointer is confined to the parent's window during the drag, so the outline cannot be pulled
// out of the work area by the pointer. The cursor comes from the derived class.
Boolean MDI_outline::_grabPointer()
{
    Display* d = XtDisplay(_widget);
    XSync(d, False);
    Widget parent = XtParent(_widget);
    const int status =
        XGrabPointer(d, XtWindow(_widget), False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, parent != nullptr ? XtWindow(parent) : None, _getCursor(),
                     CurrentTime);
    if (status != GrabSuccess) {
        XBell(d, 100);
        return False;
    }
    return True;
}

void MDI_outline::_ungrabPointer()
{
    XUngrabPointer(XtDisplay(_widget), CurrentTime);
    XFlush(XtDisplay(_widget));
}

// Runs its own event loop until a button is released. False means that tracking never began, and
// the caller should then ignore the geometry; True means x(), y(), width() and height() hold the
// result.
Boolean MDI_outline::track(Boolean drawFirst)
{
    if (_gc == nullptr || XtWindow(_widget) == 0)
        return False;
    XtAppContext context = XtWidgetToApplicationContext(_widget);
    Display* d = XtDisplay(_widget);
    if (!_grabPointer())
        return False;
    if (drawFirst)
        _update(False);
    bool done = false;
    while (!done) {
        XEvent event;
        XtAppNextEvent(context, &event);
        for_store_cursor_position(&event);
        Forms_Tooltip::pick_and_show_tooltip(&event);
        switch (event.type) {
        case ButtonRelease:
            // Erases the last frame before the loop ends; otherwise its inverted lines would stay
            // on the screen. The geometry itself is kept for the caller.
            _update(True);
            _ungrabPointer();
            done = true;
            break;
        case MotionNotify: {
            XEvent next;
            // Only motion events directly behind one another are merged, so the outline keeps up
            // with the pointer and a waiting release stays in order.
            while (XPending(d) > 0) {
                XPeekEvent(d, &next);
                if (next.type != MotionNotify)
                    break;
                XNextEvent(d, &event);
                for_store_cursor_position(&event);
            }
            _motion(&event.xmotion);
            break;
        }
        default:
            XtDispatchEvent(&event);
            break;
        }
    }
    _ungrabPointer();
    return True;
}

// Inverts the old frame away, then draws the new one and remembers it. A drawn size of 0 by 0
// means nothing is on the screen, so the first call erases nothing and an erase is not repeated.
void MDI_outline::_update(Boolean eraseOnly)
{
    if (_drawnW != 0 || _drawnH != 0)
        _draw(_drawnX, _drawnY, _drawnW, _drawnH);
    _drawnX = _x;
    _drawnY = _y;
    _drawnW = _w;
    _drawnH = _h;
    if (eraseOnly)
        _drawnW = _drawnH = 0;
    else
        _draw(_x, _y, _w, _h);
}

void MDI_outline::_draw(int x, int y, int w, int h)
{
    Widget parent = XtParent(_widget);
    if (parent == nullptr || XtWindow(parent) == 0)
        return;
    // No pixel may belong to two segments, since inverting it twice would leave a gap. For a 100
    // by 50 frame at 0, 0 the top runs from 0 to 99, the right side starts at y = 1 and the bottom
    // covers only 1 to 98. The inner frame, 6 pixels in, follows the same pattern.
    const XSegment segments[8] = {
        {short(x), short(y), short(x + w - 1), short(y)},
        {short(x + 6), short(y + 6), short(x + w - 7), short(y + 6)},
        {short(x + w - 1), short(y + 1), short(x + w - 1), short(y + h - 1)},
        {short(x + w - 7), short(y + 7), short(x + w - 7), short(y + h - 7)},
        {short(x + 1), short(y + h - 1), short(x + w - 2), short(y + h - 1)},
        {short(x + 7), short(y + h - 7), short(x + w - 8), short(y + h - 7)},
        {short(x), short(y + h - 1), short(x), short(y + 1)},
        {short(x + 6), short(y + h - 7), short(x + 6), short(y + 7)},
    };
    XDrawSegments(XtDisplay(_widget), XtWindow(parent), _gc, const_cast<XSegment*>(segments), 8);
}

MDI_outline_move::MDI_outline_move(Widget w) : MDI_outline(w)
{
    if (XtWindow(w) == 0)
        return;
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned mask = 0;
    // Stores the pointer's root position as the reference for the first motion step.
    XQueryPointer(XtDisplay(w), XtWindow(w), &root, &child, &_lastX, &_lastY, &wx, &wy, &mask);
}

Cursor MDI_outline_move::_getCursor()
{
    return shape(XtDisplay(_widget), 8);
}

void MDI_outline_move::_motion(XMotionEvent* event)
{
    // Root and parent coordinates differ only by an offset, so differences can be added directly:
    // a pointer going from 300 to 310 moves the outline 10 pixels right.
    _x += event->x_root - _lastX;
    _y += event->y_root - _lastY;
    _update(False);
    _lastX = event->x_root;
    _lastY = event->y_root;
}

// Gives _state the geometry twice: the corner in root coordinates, to compare with pointer events,
// and the rectangle in parent coordinates, for drawing. The orig fields keep the starting values.
MDI_outline_resize::MDI_outline_resize(Widget w, int direction) : MDI_outline(w)
{
    _state.direction = direction;
    Widget parent = XtParent(w);
    Position rx = 0, ry = 0;
    if (parent != nullptr)
        XtTranslateCoords(parent, static_cast<Position>(_x), static_cast<Position>(_y), &rx, &ry);
    _state.root_x = _state.last_x = rx;
    _state.root_y = _state.last_y = ry;
    _state.x = _state.orig_x = _x;
    _state.y = _state.orig_y = _y;
    _state.w = _state.orig_w = _w;
    _state.h = _state.orig_h = _h;
}

void MDI_outline_resize::setMinSize(int minWidth, int minHeight)
{
    MDI_REQUIRE(minWidth > 0 && minHeight > 0, "MDI_outline_resize::setMinSize");
    _state.min_w = minWidth;
    _state.min_h = minHeight;
}

// Directions are sums of sides: 1 top, 2 right, 4 bottom, 8 left. So 9 is 8 + 1, the top-left
// corner, and 6 is 4 + 2, the bottom-right one. The value 16 stands for no side yet and shows the
// fleur.
Cursor MDI_outline_resize::_getCursor()
{
    int index = 0;
    switch (_state.direction) {
    case 1: index = 0; break;
    case 4: index = 1; break;
    case 8: index = 2; break;
    case 2: index = 3; break;
    case 9: index = 4; break;
    case 3: index = 5; break;
    case 12: index = 6; break;
    case 6: index = 7; break;
    case 16: index = 8; break;
    default: MDI_REQUIRE(false, "MDI_outline_resize::_getCursor");
    }
    return shape(XtDisplay(_widget), index);
}

void MDI_outline_resize::_motion(XMotionEvent* event)
{
    const int before = _state.direction;
    // The side may be settled only during the drag. The active grab is then changed in place to
    // show the new cursor, with the same event mask as in _grabPointer, so the release still
    // arrives.
    if (_state.decide(event->x_root, event->y_root) && _state.direction != before)
        XChangeActivePointerGrab(XtDisplay(_widget), ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                 _getCursor(), CurrentTime);
    // The outline is redrawn only when _state reports a change, after its rectangle has been
    // copied to the fields that _update and the caller read.
    if (_state.motion(event->x_root, event->y_root)) {
        _x = _state.x;
        _y = _state.y;
        _w = _state.w;
        _h = _state.h;
        _update(False);
    }
}
