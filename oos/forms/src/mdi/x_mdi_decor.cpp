// The decoration base classes: widget creation, the shared GCs, the 3D
// frames of both looks, and the outline drags that every part starts.
#include "mdi/mdi_decor.h"
#include "mdi/mdi_outline.h"
#include "runtime/zor_version.h"

#include <X11/cursorfont.h>
#include <Xm/Xm.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Shared by the decorations and filled by the first MDI_decor constructor on its owner's display.
// Cursor ids belong to one display connection, so the decorations have to share that display.
Cursor cursors[8] = {};
bool cursors_made = false;

} // namespace

// Indices 0 to 3 are the top, bottom, left and right sides, 4 to 7 the top left, top right, bottom
// left and bottom right corners. The answer is None for other indices and before the first
// MDI_decor exists.
Cursor mdi_decor_cursor(int index)
{
    return cursors_made && index >= 0 && index < 8 ? cursors[index] : None;
}

MDI_base_decor::MDI_base_decor(const char* name, MDI_child* child) : MDI_base(name), _child(child)
{
    MDI_REQUIRE(child != nullptr, "MDI_base_decor::MDI_base_decor (win != 0)");
}

MDI_base_decor::~MDI_base_decor()
{
    // XtReleaseGC needs the widget. If that has gone already, _clearWidget() has released the GCs.
    if (_base != nullptr)
        _releaseGCs();
}

void MDI_base_decor::_mapHandler(Widget w, XtPointer client, XEvent* event, Boolean*)
{
    // A null event counts as a map; other structure events are passed over until the window is
    // really mapped.
    if (event != nullptr && event->type != MapNotify)
        return;
    XtRemoveEventHandler(w, StructureNotifyMask, False, _mapHandler, client);
    static_cast<MDI_base_decor*>(client)->_map();
}

void MDI_base_decor::show()
{
    MDI_REQUIRE(_base != nullptr, "MDI_base_decor::show (_base != 0)");
    // Xt keeps a single registration for the same procedure and client data, so calling show()
    // twice before the map does not run _map() twice.
    XtAddEventHandler(_base, StructureNotifyMask, False, _mapHandler, this);
    MDI_base::show();
}

// Setting the pointers to null lets _map() fetch a new set later, as it takes a null _topShadowGC
// to mean that there are none.
void MDI_base_decor::_releaseGCs()
{
    for (GC* gc : {&_topShadowGC, &_bottomShadowGC, &_foregroundGC, &_backgroundGC, &_blackGC, &_whiteGC}) {
        if (*gc != nullptr && _base != nullptr)
            XtReleaseGC(_base, *gc);
        *gc = nullptr;
    }
}

void MDI_base_decor::_clearWidget()
{
    // Must come before the base class drops the widget, because the GCs are handed back through
    // _base.
    _releaseGCs();
    MDI_base::_clearWidget();
}

// Gets the six GCs at the first map. The colours come from the child's form, so the parts match
// the window they surround; the decoration's own widget serves if there is no form.
void MDI_base_decor::_map()
{
    if (_topShadowGC != nullptr || _base == nullptr)
        return;
    Widget form = _child->base() != nullptr ? _child->base() : _base;
    Pixel top = 0, bottom = 0, fg = 0, bg = 0;
    XtVaGetValues(form, XmNtopShadowColor, &top, XmNbottomShadowColor, &bottom, XtNforeground, &fg, XtNbackground,
                  &bg, nullptr);
    Screen* screen = XtScreen(_base);
    const Pixel colours[6] = {top, bottom, fg, bg, BlackPixelOfScreen(screen), WhitePixelOfScreen(screen)};
    // Same order as colours above: the loop pairs the two arrays by index.
    GC* gcs[6] = {&_topShadowGC, &_bottomShadowGC, &_foregroundGC, &_backgroundGC, &_blackGC, &_whiteGC};
    for (int i = 0; i < 6; ++i) {
        XGCValues values;
        values.foreground = colours[i];
        values.line_width = 0;
        // Keeps copies made with these GCs from producing graphics-exposure events.
        values.graphics_exposures = False;
        *gcs[i] = XtGetGC(_base, GCForeground | GCLineWidth | GCGraphicsExposures, &values);
    }
}

// Draws nothing before the window exists or before _map() has fetched the GCs.
void MDI_base_decor::_drawLine(Position x1, Position y1, Position x2, Position y2, GC& gc)
{
    MDI_REQUIRE(_base != nullptr, "MDI_base_decor::_drawLine (_base != 0)");
    if (XtWindow(_base) != 0 && gc != nullptr)
        XDrawLine(XtDisplay(_base), XtWindow(_base), gc, x1, y1, x2, y2);
}

// Draws a raised frame, or a sunken one when in is set, by swapping the light and dark GCs. With
// win set, the frame is two pixels deep round the whole widget, and the rectangle, thickness and
// side flags are not used.
void MDI_base_decor::_drawShadows(Position x, Position y, Dimension width, Dimension height, Dimension thick,
                                  Boolean in, Boolean top, Boolean left, Boolean bottom, Boolean right, Boolean win)
{
    MDI_REQUIRE(thick > 0, "MDI_base_decor::_drawShadows (thick > 0)");
    if (_base == nullptr || XtWindow(_base) == 0)
        return;
    Display* d = XtDisplay(_base);
    Window window = XtWindow(_base);
    if (win) {
        int w = 0, h = 0;
        get_size(&w, &h);
        const int W = w - 1;
        const int H = h - 1;
        GC light = in ? _blackGC : _whiteGC;
        GC dark = in ? _whiteGC : _blackGC;
        GC inner = in ? _backgroundGC : _bottomShadowGC;
        // The order settles the corners: the dark right line comes after the light top line and
        // takes the pixel at (W, 0). For a widget of 100 by 20, W is 99 and H is 19.
        XDrawLine(d, window, light, 0, 0, W, 0);
        XDrawLine(d, window, light, 0, 0, 0, H - 1);
        XDrawLine(d, window, dark, 0, H, W, H);
        XDrawLine(d, window, inner, 1, H - 1, W - 1, H - 1);
        XDrawLine(d, window, dark, W, 0, W, H);
        XDrawLine(d, window, inner, W - 1, 1, W - 1, H - 1);
        return;
    }
    GC light = in ? _bottomShadowGC : _topShadowGC;
    GC dark = in ? _topShadowGC : _bottomShadowGC;
    const int X = x, Y = y, Wd = width, Ht = height;
    // One ring per pixel of thickness, each a pixel further in. For a 10 by 10 box at the origin
    // with all sides on, ring 0 has its top line from (0, 0) to (8, 0) and its right line at x =
    // 9; ring 1 has them at y = 1 and x = 8.
    for (int j = 0; j < thick; ++j) {
        XSegment seg[2];
        int n = 0;
        // Where the neighbouring side is drawn too, the line stops short and leaves it the corner.
        // Without that neighbour it runs the full length.
        if (top) {
            seg[n++] = {short(X + j), short(Y + j), short(right ? X + Wd - j - 2 : X + Wd), short(Y + j)};
        }
        if (left) {
            seg[n++] = {short(X + j), short(top ? Y + j + 1 : Y + j), short(X + j),
                        short(bottom ? Y + Ht - j - 2 : Y + Ht)};
        }
        if (n > 0)
            XDrawSegments(d, window, light, seg, n);
        n = 0;
        if (bottom) {
            seg[n++] = {short(X + j), short(Y + Ht - j - 1), short(right ? X + Wd - j - 1 : X + Wd),
                        short(Y + Ht - j - 1)};
        }
        if (right) {
            seg[n++] = {short(X + Wd - j - 1), short(Y + j), short(X + Wd - j - 1),
                        short(bottom ? Y + Ht - j - 1 : Y + Ht)};
        }
        if (n > 0)
            XDrawSegments(d, window, dark, seg, n);
    }
}

// Creates the widget unmanaged, in the given parent or else in the child's own widget, which must
// exist by then.
MDI_decor::MDI_decor(const char* name, MDI_child* child, Widget parent) : MDI_base_decor(name, child)
{
    Widget owner = parent != nullptr ? parent : child->base();
    MDI_REQUIRE(owner != nullptr, "MDI_decor::MDI_decor");
    if (!cursors_made) {
        Display* d = XtDisplay(owner);
        const unsigned shapes[8] = {XC_top_side,        XC_bottom_side,      XC_left_side,          XC_right_side,
                                    XC_top_left_corner, XC_top_right_corner, XC_bottom_left_corner, XC_bottom_right_corner};
        for (int i = 0; i < 8; ++i)
            cursors[i] = XCreateFontCursor(d, shapes[i]);
        cursors_made = true;
    }
    const MDI_gx& gx = mdi_gx();
    _base = XtVaCreateWidget(name, widgetClass, owner, XtNdepth, gx.depth, XtNcolormap, gx.colormap, nullptr);
    _installDestroyHandler();
    const MDI_metrics& m = mdi_metrics();
    _borderSize = static_cast<Dimension>(m.border_width);
    _buttonSize = static_cast<Dimension>(m.title_height);
    // A corner piece spans the border and the title height: a border of 5 and a title of 20 would
    // give 25.
    _cornerSize = static_cast<Dimension>(_borderSize + _buttonSize);
    XtAddEventHandler(_base, ExposureMask, False, _exposeHandler, this);
    XtAddEventHandler(_base, ButtonPressMask | ButtonReleaseMask | Button1MotionMask | Button2MotionMask, False,
                      _inputHandler, this);
}

// Xt can keep a widget alive after this object has gone, so the handlers that carry this as client
// data are taken off. The map handler is included because it is still registered if the widget was
// not mapped.
MDI_decor::~MDI_decor()
{
    if (_base != nullptr) {
        XtRemoveEventHandler(_base, ExposureMask, False, _exposeHandler, this);
        XtRemoveEventHandler(_base, ButtonPressMask | ButtonReleaseMask | Button1MotionMask | Button2MotionMask,
                             False, _inputHandler, this);
        XtRemoveEventHandler(_base, StructureNotifyMask, False, _mapHandler, this);
    }
}

void MDI_decor::_exposeHandler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    auto* self = static_cast<MDI_decor*>(client);
    // A count of 0 marks the last event of an exposure series, so a series leads to one redraw.
    // The event's rectangle covers just that last piece.
    if (event->type == Expose && event->xexpose.count == 0 && self->_base != nullptr && XtWindow(self->_base) != 0)
        self->_expose(event);
}

void MDI_decor::_inputHandler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    static_cast<MDI_decor*>(client)->_input(event);
}

// Picks black or white, whichever stands out against the pixel, or returns -1 if the colour cannot
// be looked up. The return type is long so that -1 can be told apart.
long MDI_decor::_contrastPixel(Pixel pixel) const
{
    const MDI_gx& gx = mdi_gx();
    if (_base == nullptr || gx.colormap == 0)
        return -1;
    XColor colour;
    colour.pixel = pixel;
    XQueryColor(XtDisplay(_base), gx.colormap, &colour);
    // The weights add up to 32, and the shift divides by 32, so the result stays within 0 to
    // 65535. Full green gives 32767 and gets black; full red gives 22527 and gets white.
    const long luminance = (11L * colour.red + 16L * colour.green + 5L * colour.blue) >> 5;
    Screen* screen = XtScreen(_base);
    return static_cast<long>(luminance > 32000 ? BlackPixelOfScreen(screen) : WhitePixelOfScreen(screen));
}

void MDI_decor::_raiseAndActivate()
{
    _child->raise();
    _child->activate(False);
}

// The result goes through the child's setPosition(), which chooses between icon and window and
// ends the maximised state.
void MDI_decor::_moveChild(Widget target)
{
    MDI_outline_move outline(target);
    if (outline.track(False))
        _child->setPosition(static_cast<Position>(outline.x()), static_cast<Position>(outline.y()));
}

// The outline is told the minimum size but not the maximum; setSize() applies that afterwards.
// Position and size are both set, since dragging a left or top edge changes the two together.
void MDI_decor::_resizeChild(int direction)
{
    if (_child->base() == nullptr)
        return;
    MDI_outline_resize outline(_child->base(), direction);
    outline.setMinSize(_child->minWidth(), _child->minHeight());
    if (outline.track(False)) {
        _child->setPosition(static_cast<Position>(outline.x()), static_cast<Position>(outline.y()));
        _child->setSize(static_cast<Dimension>(outline.width()),
                        static_cast<Dimension>(outline.height()));
    }
}
