// The icon of a minimised child: a 60 by 60 tile in the frame's work area
// with a picture well and a label; moved by dragging, raised by a click,
// restored by a double click.
#include "mdi/mdi_decor.h"

#include "forms/forms_tooltip.h"
#include "runtime/zor_version.h"

#include <Xm/Xm.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

XFontStruct* mdi_font_or_fixed(Widget w, XFontStruct* font);

namespace {

// Server time in milliseconds of the last Button1 release that counted as a single click. _input
// measures the next release against it.
Time last_icon_click = 0;

// Xt writes into this struct through the offsets in icon_resources, so a field's type and the size
// given in the table have to change together.
struct Icon_resources {
    char* name;
    XFontStruct* font;
};

// iconName defaults to a null pointer, which the constructor reads as "no name configured".
// iconFont defaults to a font name in string form, which Xt converts to an XFontStruct.
XtResource icon_resources[] = {
    {const_cast<char*>("iconName"), const_cast<char*>("IconName"), XtRString, sizeof(char*),
     XtOffsetOf(Icon_resources, name), XtRImmediate, nullptr},
    {const_cast<char*>("iconFont"), const_cast<char*>("IconFont"), XtRFontStruct, sizeof(XFontStruct*),
     XtOffsetOf(Icon_resources, font), XtRString,
     const_cast<char*>("-*-helvetica-medium-r-normal-*-14-*-*-*-*-*-iso8859-1")},
};

// The default picture, 32 by 32, rows 5 to 24 (the others are empty).
unsigned char icon_bitmap[128] = {};

// Fills icon_bitmap on the first call and returns the same static array afterwards, so the caller
// must not free it. The result is const; _map casts that away only because the Xlib call takes a
// plain char pointer.
const unsigned char* default_icon_bits()
{
    static bool made = false;
    if (!made) {
        static const unsigned char rows[20][4] = {
            {0x00, 0x00, 0x60, 0x00}, {0x00, 0x00, 0x60, 0x00}, {0x00, 0x00, 0x60, 0x00}, {0x00, 0x00, 0x60, 0x00},
            {0x00, 0x20, 0x60, 0x00}, {0x00, 0x50, 0xf0, 0x00}, {0x00, 0xa8, 0x90, 0x00}, {0x00, 0x54, 0x91, 0x00},
            {0x00, 0x8a, 0x0a, 0x01}, {0x00, 0x05, 0x0d, 0x01}, {0x80, 0x02, 0x0a, 0x01}, {0x40, 0x01, 0x1c, 0x01},
            {0xa0, 0x00, 0x2c, 0x02}, {0x50, 0x55, 0x55, 0x02}, {0xa8, 0xaa, 0xae, 0x02}, {0x54, 0x55, 0x55, 0x02},
            {0x00, 0x00, 0x02, 0x04}, {0x00, 0x00, 0x02, 0x04}, {0x00, 0x00, 0x02, 0x04}, {0x00, 0x00, 0x02, 0x04},
        };
        // A row is 4 bytes for 32 pixels, and the picture is shifted down by five rows: rows[0][0]
        // lands in byte 20 and rows[19][3] in byte 99 of the 128.
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 4; ++c)
                icon_bitmap[(r + 5) * 4 + c] = rows[r][c];
        made = true;
    }
    return icon_bitmap;
}

} // namespace

MDI_icon::MDI_icon(const char* name, MDI_child* child, Widget parent) : MDI_decor(name, child, parent)
{
    Icon_resources r{};
    // The lookup starts at the parent with this icon's own name and class, so resource files
    // address these settings as belonging to a child of the parent widget.
    XtGetSubresources(XtParent(_base), &r, _name.c_str(), className(), icon_resources, XtNumber(icon_resources),
                      nullptr, 0);
    if (r.name != nullptr) {
        _hasName = true;
        _iconName = r.name;
    }
    _iconFont = mdi_font_or_fixed(_base, r.font);
    XtVaSetValues(_base, XtNwidth, 60, XtNheight, 60, nullptr);
}

// A null _base means the widget has already gone, and nothing is left to give back here. Otherwise
// the frame gets the tile's position back first, while the widget that identifies it still exists.
MDI_icon::~MDI_icon()
{
    if (_base == nullptr)
        return;
    if (_child->frame() != nullptr)
        _child->frame()->release_icon_position(_base);
    _releaseOwn();
    Forms_Tooltip::remove(_base);
    if (XtIsManaged(_base))
        XtUnmanageChild(_base);
}

// Gives back the GCs and the picture, and can be called repeatedly because each handle is reset.
// With a null _base nothing can be released, so the handles are only forgotten. A pixmap the icon
// does not own stays in _pixmap and is used again by the next _map.
void MDI_icon::_releaseOwn()
{
    for (GC* gc : {&_textGC, &_copyGC}) {
        if (*gc != nullptr && _base != nullptr)
            XtReleaseGC(_base, *gc);
        *gc = nullptr;
    }
    if (_ownPixmap && _pixmap != 0 && _base != nullptr)
        XFreePixmap(XtDisplay(_base), _pixmap);
    if (_ownPixmap)
        _pixmap = 0;
    _ownPixmap = False;
}

// Drops what depends on the widget before the base class does its part, since _releaseOwn needs
// _base to reach the display. Setting _color to -1 makes the next _map choose the tile colour
// afresh.
void MDI_icon::_clearWidget()
{
    if (_base != nullptr)
        Forms_Tooltip::remove(_base);
    _releaseOwn();
    _color = -1;
    MDI_base_decor::_clearWidget();
}

// The frame assigns the position before the base class shows the tile, so it appears in its place
// at once. The destructor returns that position through release_icon_position.
void MDI_icon::show()
{
    MDI_REQUIRE(_base != nullptr, "MDI_icon::show (_base != 0)");
    if (_child->frame() != nullptr) {
        int x = 0, y = 0;
        _child->frame()->get_icon_position(_base, &x, &y);
        XtVaSetValues(_base, XtNx, static_cast<Position>(x), XtNy, static_cast<Position>(y), nullptr);
    }
    MDI_base_decor::show();
}

void MDI_icon::setPixmap(Pixmap pixmap)
{
    MDI_REQUIRE(pixmap != 0, "MDI_icon::setPixmap (pixmap != 0)");
    mdi_take_pixmap(_base, pixmap, _pixmap, _ownPixmap, _pixmapWidth, _pixmapHeight);
}

// The flag, not the text, decides in label(): an empty name set here still hides the title, and
// _expose then draws no label.
void MDI_icon::setIconName(const char* name)
{
    MDI_REQUIRE(name != nullptr, "MDI_icon::setIconName (iconName != 0)");
    _hasName = true;
    _iconName = name;
}

// Falls back in order: a name from the resource or setIconName, then the child's title, then the
// child's own name.
const char* MDI_icon::label() const
{
    if (_hasName)
        return _iconName.c_str();
    if (const char* title = _child->titleText())
        return title;
    return _child->name();
}

// Creates the drawing resources on the first expose. _topShadowGC serves as the mark that this has
// been done, so later calls return at once.
void MDI_icon::_map()
{
    if (_topShadowGC != nullptr)
        return;
    MDI_base_decor::_map();
    Widget form = _child->base();
    int depth = 0;
    Pixel bg = 0, fg = 0;
    XtVaGetValues(form, XtNdepth, &depth, XtNbackground, &bg, XtNforeground, &fg, nullptr);
    if (_color == -1)
        _color = static_cast<long>(WhitePixelOfScreen(XtScreen(_base)));
    // A result of -1 means there is no contrast colour to apply, and the form's foreground is
    // kept.
    const long contrast = _contrastPixel(static_cast<Pixel>(_color));
    if (contrast != -1)
        fg = static_cast<Pixel>(contrast);
    // From here bg is the tile colour and no longer the form's background, so the default picture
    // and both GCs are built against the tile.
    bg = static_cast<Pixel>(_color);
    if (_pixmap == 0) {
        Pixmap p = XCreatePixmapFromBitmapData(XtDisplay(_base), RootWindowOfScreen(XtScreen(_base)),
                                               reinterpret_cast<char*>(const_cast<unsigned char*>(default_icon_bits())),
                                               32, 32, fg, bg, static_cast<unsigned>(depth));
        if (p != 0) {
            setPixmap(p);
            // Set after setPixmap, which passes the flag on to be changed, so that _releaseOwn
            // will free the picture created here.
            _ownPixmap = True;
        }
    }
    XGCValues values;
    values.foreground = fg;
    values.background = bg;
    values.graphics_exposures = False;
    // The copy GC's foreground changes while drawing: a GC of its own.
    if (_copyGC == nullptr)
        _copyGC = XtAllocateGC(_base, 0, GCForeground | GCBackground | GCGraphicsExposures, &values, GCForeground, 0);
    values.font = _iconFont != nullptr ? _iconFont->fid : 0;
    // GCFont is requested only when a font exists; otherwise the zero in values.font would be sent
    // as a font id.
    if (_textGC == nullptr)
        _textGC = XtAllocateGC(_base, 0,
                               GCForeground | GCBackground | GCGraphicsExposures | (_iconFont != nullptr ? GCFont : 0),
                               &values, GCForeground, 0);
}

// Paints from the outside in: frame, label, dividing line, picture well, picture. A tile too low
// for a stage ends the method there.
void MDI_icon::_expose(XEvent*)
{
    if (_topShadowGC == nullptr)
        _map();
    int w = 0, h = 0;
    get_size(&w, &h);
    Display* d = XtDisplay(_base);
    Window window = XtWindow(_base);
    _drawShadows(0, 0, w, h, 2, False, True, True, True, True, False);
    const char* text = label();
    if (text != nullptr && *text != '\0' && _iconFont != nullptr && _textGC != nullptr) {
        const int length = static_cast<int>(std::string(text).size());
        const int tw = XTextWidth(_iconFont, text, length);
        // A label that fits is centred, a wider one starts at the left edge: with w = 60, a 40
        // pixel text starts at x = 10 and a 70 pixel text at x = 1.
        const int x = tw > w - 2 ? 1 : (w - tw) / 2;
        const int y = h - _iconFont->descent - 3;
        Pixel fg = 0;
        XtVaGetValues(_child->base(), XtNforeground, &fg, nullptr);
        XSetForeground(d, _textGC, fg);
        XDrawString(d, window, _textGC, x, y, text, length);
    }
    // L is the height kept for the label strip. With ascent 11 and descent 3 it is 20, so in a 60
    // pixel tile the dividing line s lies at 40.
    const int L = _iconFont != nullptr ? _iconFont->ascent + _iconFont->descent + 6 : 6;
    if (h - 6 <= L)
        return;
    const int s = h - L;
    _drawLine(1, s, w - 2, s, _bottomShadowGC);
    _drawLine(1, s + 1, w - 2, s + 1, _topShadowGC);
    if (s <= 10)
        return;
    _drawShadows(4, 4, w - 8, s - 6, 3, True, True, True, True, True, False);
    if (_copyGC != nullptr) {
        XGCValues old;
        // The foreground is saved around the fill and put back afterwards, because the GC is
        // shared with later drawing.
        XGetGCValues(d, _copyGC, GCForeground, &old);
        XSetForeground(d, _copyGC,
                       _color != -1 ? static_cast<Pixel>(_color) : WhitePixelOfScreen(XtScreen(_base)));
        XFillRectangle(d, window, _copyGC, 6, 6, w - 12, s - 10);
        XSetForeground(d, _copyGC, old.foreground);
    }
    _drawShadows(5, 5, w - 10, s - 8, 1, False, True, True, True, True, False);
    const int aw = w - 12;
    const int ah = s - 10;
    if (_pixmap != 0 && aw > 0 && ah > 0 && _copyGC != nullptr) {
        // Each direction is centred if the picture is smaller than the well and cut off at the far
        // side if not. With w = 60 and s = 40 the well is 48 by 30: a 32 by 32 picture goes to x =
        // 14, y = 6 and loses its bottom two rows.
        const int px = _pixmapWidth < aw ? (aw - _pixmapWidth) / 2 + 6 : 6;
        const int cw = _pixmapWidth < aw ? _pixmapWidth : aw;
        const int py = _pixmapHeight < ah ? (ah - _pixmapHeight) / 2 + 6 : 6;
        const int ch = _pixmapHeight < ah ? _pixmapHeight : ah;
        XCopyArea(d, _pixmap, window, _copyGC, 0, 0, static_cast<unsigned>(cw), static_cast<unsigned>(ch), px, py);
    }
    _drawShadows(0, 0, w, h, 2, False, True, True, True, True, False);
}

// Button 2, or motion with button 1 or 2 held, moves the tile; button 3 posts the child's menu at
// the pointer. Button 1 acts on release, so a drag can begin before a click is decided.
void MDI_icon::_input(XEvent* event)
{
    if ((event->type == ButtonPress && event->xbutton.button == Button2) ||
        (event->type == MotionNotify && (event->xmotion.state & (Button1Mask | Button2Mask)) != 0)) {
        _moveChild(_base);
        return;
    }
    if (event->type == ButtonPress && event->xbutton.button == Button3) {
        _child->popupMenu(True);
        return;
    }
    if (event->type == ButtonRelease && event->xbutton.button == Button1) {
        // More than 400 ms since the stored click makes this a first click, which raises and
        // activates. A release 250 ms later takes the other branch and restores the child.
        if (event->xbutton.time - last_icon_click > 400) {
            last_icon_click = event->xbutton.time;
            _child->raise();
            _child->activate(False);
        } else {
            _child->restore();
        }
    }
}
