// Corners, sides, title-bar buttons and the title: how each draws itself
// in both looks and what pointer input does on it.
#include "mdi/mdi_decor.h"

#include "core/forms_internal.h"
#include "frame/frame_display_life.h"
#include "runtime/zor_version.h"

#include <Xm/Xm.h>

#include <algorithm>
#include <map>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

// Takes an index from two ranges: the sides pass their own enum value, the corners pass 4 plus
// their kind, so the kinds 0 to 3 land on 4 to 7.
Cursor mdi_decor_cursor(int index);

namespace {

// Buttons and icons share one double-click clock each.
Time last_menu_click = 0;
// In milliseconds, the unit of X event times. The test against it is a strict "greater than", so a
// second press exactly 400 ms after the first still counts as a double click.
constexpr Time double_click_ms = 400;

// 16 by 16 pixels at one bit each, two bytes to a row, which makes the 32 bytes. The size passed
// to XCreatePixmapFromBitmapData in MDI_title::_map has to change together with this array.
const unsigned char title_bitmap[32] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x08, 0x00, 0x08, 0x40,
                                        0x1c, 0xa0, 0x14, 0x10, 0x15, 0x08, 0x22, 0x04, 0x22, 0xfe, 0x3f,
                                        0x00, 0x41, 0x00, 0x41, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00};

// The border is zeroed in the same call, so width and height are the full outer size of the
// window.
void set_size(Widget w, int width, int height)
{
    XtVaSetValues(w, XtNwidth, static_cast<Dimension>(width), XtNheight, static_cast<Dimension>(height),
                  XtNborderWidth, 0, nullptr);
}

// Drawing is left to the expose handlers: the last argument of XClearArea makes the server send
// Expose events for what it cleared.
void clear_with_exposures(Widget w)
{
    // A width and height of 0 reach to the far edges, so the whole window is cleared. An unmanaged
    // or unrealized widget is skipped; it gets its expose when it is mapped.
    if (w != nullptr && XtIsManaged(w) && XtWindow(w) != 0)
        XClearArea(XtDisplay(w), XtWindow(w), 0, 0, 0, 0, True);
}

} // namespace

// Swaps the held pixmap for a new one and reads the size of the new one from the server. It is
// shared by holders that may or may not own what they show, which is why the owner flag travels
// with the handle.
void mdi_take_pixmap(Widget base, Pixmap pixmap, Pixmap& held, Boolean& owned, Dimension& width, Dimension& height)
{
    // Only a pixmap that the holder made itself is freed here; one handed in from outside stays
    // with its giver.
    if (owned && held != 0 && base != nullptr)
        XFreePixmap(XtDisplay(base), held);
    // Ownership always starts out as False, so a caller that created the pixmap must set its flag
    // after this call, not before.
    owned = False;
    held = pixmap;
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    // XGetGeometry returns 0 on failure, and then width and height keep their previous values.
    if (base != nullptr && XGetGeometry(XtDisplay(base), pixmap, &root, &x, &y, &w, &h, &border, &depth) != 0) {
        width = static_cast<Dimension>(w);
        height = static_cast<Dimension>(h);
    }
}

// ---- Corners ---------------------------------------------------------------

MDI_corner::MDI_corner(const char* name, MDI_child* child, int kind) : MDI_decor(name, child), _kind(kind)
{
    // The kind indexes the four-entry direction table in _input and is added to 4 for the cursor,
    // so it must stay within 0 to 3.
    MDI_REQUIRE(kind >= 0 && kind <= 3, "MDI_corner::MDI_corner (0)");
    set_size(_base, _cornerSize, _cornerSize);
}

void MDI_corner::_map()
{
    // The top shadow GC doubles as the mark that set-up has been done. _expose tests the same
    // pointer and calls _map itself if drawing comes first.
    if (_topShadowGC != nullptr)
        return;
    MDI_base_decor::_map();
    if (XtWindow(_base) != 0) {
        XDefineCursor(XtDisplay(_base), XtWindow(_base), mdi_decor_cursor(4 + _kind));
        // Corners go to the bottom of the stacking order while buttons and the title raise
        // themselves in their own _map, so a corner cannot cover them where they overlap.
        XLowerWindow(XtDisplay(_base), XtWindow(_base));
    }
}

// The event is ignored and the whole corner is redrawn each time, since its few lines cost less
// than working out the exposed part.
void MDI_corner::_expose(XEvent*)
{
    if (_topShadowGC == nullptr)
        _map();
    int w = 0, h = 0;
    get_size(&w, &h);
    const int b = _borderSize, t = _buttonSize;
    // L draws the lit edges and D the shaded ones. They are bound after _map, which has to come
    // first because the GCs may not exist before it.
    GC& L = _topShadowGC;
    GC& D = _bottomShadowGC;
    // In this look each corner gets a closed one-pixel box, a second line along its outer edges,
    // and an inner edge where the border meets the window's contents.
    if (mdi_look_is_motif()) {
        _drawShadows(0, 0, w, h, 1, False, True, True, True, True, False);
        switch (_kind) {
        case topLeft:
            _drawLine(1, 1, w - 2, 1, L); _drawLine(1, 1, 1, h - 2, L);
            // The inner edge is one button long. With b = 6 and t = 20 it runs from pixel 5 to
            // pixel 24, both included, which is 20 pixels.
            _drawLine(b - 1, b - 1, b + t - 2, b - 1, D); _drawLine(b - 1, b - 1, b - 1, b + t - 2, D);
            break;
        case topRight:
            _drawLine(1, 1, w - 2, 1, L); _drawLine(w - 2, 1, w - 2, h - 2, D);
            _drawLine(0, b - 1, t - 1, b - 1, D); _drawLine(w - b, b - 1, w - b, b + t - 2, L);
            break;
        case bottomLeft:
            _drawLine(1, 1, 1, h - 2, L); _drawLine(1, h - 2, w - 2, h - 2, D);
            _drawLine(b - 1, h - b, b + t - 2, h - b, L); _drawLine(b - 1, 1, b - 1, t - 1, D);
            break;
        default:
            _drawLine(1, h - 2, w - 2, h - 2, D); _drawLine(w - 2, 1, w - 2, h - 2, D);
            _drawLine(1, h - b, t, h - b, L); _drawLine(w - b, 1, w - b, t - 1, L);
            break;
        }
        return;
    }
    // Here only the outer edges get a shadow, top and left for the top-left corner for instance.
    // The ends that meet a side stay open, so that corners and sides read as one continuous frame.
    switch (_kind) {
    case topLeft:
        _drawShadows(0, 0, w, h, 1, False, True, True, False, False, False);
        _drawLine(1, 1, w, 1, L); _drawLine(1, 1, 1, h, L);
        break;
    case topRight:
        _drawShadows(0, 0, w, h, 1, False, True, False, False, True, False);
        _drawLine(0, 1, w - 2, 1, L); _drawLine(0, h - 1, w - b, h - 1, D);
        _drawLine(w - 2, 1, w - 2, h, D); _drawLine(0, h - 2, w - b, h - 2, D);
        break;
    case bottomLeft:
        _drawShadows(0, 0, w, h, 1, False, False, True, True, False, False);
        _drawLine(1, 0, 1, h - 2, L); _drawLine(1, h - 2, w, h - 2, D);
        _drawLine(b, h - b, b + t, h - b, L); _drawLine(b - 1, 0, b - 1, t, D);
        break;
    default:
        _drawShadows(0, 0, w, h, 1, False, False, False, True, True, False);
        _drawLine(0, h - 2, w - 2, h - 2, D); _drawLine(w - 2, 0, w - 2, h - 2, D);
        _drawLine(0, h - b, t, h - b, L); _drawLine(w - b, 0, w - b, t, L);
        break;
    }
}

// Sides and corners: button 1 or 2 drags resize, button 2 presses move,
// button 3 opens the window menu at the pointer.
static void frame_piece_input(MDI_decor* piece, MDI_child* child, XEvent* event, int direction)
{
    // Raising and activating come before the button is looked at, so a move or a menu always
    // starts on a child that is already in front and active.
    switch (event->type) {
    case ButtonPress:
        child->raise();
        child->activate(False);
        // Button 1 has no branch of its own on a press: the resize starts with the first motion
        // event.
        if (event->xbutton.button == Button2)
            piece->_moveChild(child->base());
        else if (event->xbutton.button == Button3)
            child->popupMenu(True);
        break;
    // No button is checked here, so which drags resize depends on the motion events selected for
    // the widget.
    case MotionNotify:
        piece->_resizeChild(direction);
        break;
    case ButtonRelease:
        if (event->xbutton.button == Button1 || event->xbutton.button == Button2) {
            child->raise();
            child->activate(False);
        }
        break;
    default:
        break;
    }
}

void MDI_corner::_input(XEvent* event)
{
    // Each entry is the sum of two entries in the table of MDI_side::_input: 9 = 1 + 8, 3 = 1 + 2,
    // 12 = 4 + 8 and 6 = 4 + 2. A corner thus resizes in two directions at once. The order must
    // follow the corner kinds.
    static const int directions[4] = {9, 3, 12, 6};
    frame_piece_input(this, _child, event, directions[_kind]);
}

// ---- Sides -----------------------------------------------------------------

MDI_side::MDI_side(const char* name, MDI_child* child, Side side) : MDI_decor(name, child), _side(side)
{
    // The side indexes a four-entry table in _input and serves as cursor index, so top must stay
    // the first and right the last enumerator.
    MDI_REQUIRE(side >= top && side <= right, "MDI_side::MDI_side (0)");
    // Only the thickness is set here; the length of a side follows the child's size and is left
    // alone.
    if (side == top || side == bottom)
        XtVaSetValues(_base, XtNheight, _borderSize, XtNborderWidth, 0, nullptr);
    else
        XtVaSetValues(_base, XtNwidth, _borderSize, XtNborderWidth, 0, nullptr);
    XtAddEventHandler(_base, StructureNotifyMask, False, _structureHandler, this);
}

// Xt calls a plain function, so the object comes back through the client pointer that the
// constructor registered.
void MDI_side::_structureHandler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    if (event->type == ConfigureNotify)
        static_cast<MDI_side*>(client)->_configure(&event->xconfigure);
}

void MDI_side::_configure(XConfigureEvent* event)
{
    // ConfigureNotify also arrives for a mere move. A window of unchanged size needs no redraw, so
    // dragging a child does not make its sides flicker.
    if (event->width == _lastWidth && event->height == _lastHeight)
        return;
    // The end lines depend on width and height. Clearing everything brings an expose for the whole
    // side, not just for a newly uncovered strip, so no old end line is left in the middle.
    clear_with_exposures(_base);
    _lastWidth = event->width;
    _lastHeight = event->height;
}

void MDI_side::_map()
{
    if (_topShadowGC != nullptr)
        return;
    MDI_base_decor::_map();
    if (XtWindow(_base) != 0)
        XDefineCursor(XtDisplay(_base), XtWindow(_base), mdi_decor_cursor(_side));
}

void MDI_side::_expose(XEvent*)
{
    if (_topShadowGC == nullptr)
        _map();
    int w = 0, h = 0;
    get_size(&w, &h);
    GC& L = _topShadowGC;
    GC& D = _bottomShadowGC;
    if (mdi_look_is_motif()) {
        // The box is closed on all four edges here, and the second line goes on the outer edge
        // only: lit for top and left, shaded for bottom and right.
        _drawShadows(0, 0, w, h, 1, False, True, True, True, True, False);
        switch (_side) {
        case top: _drawLine(1, 1, w - 2, 1, L); break;
        case bottom: _drawLine(1, h - 2, w - 2, h - 2, D); break;
        case left: _drawLine(1, 1, 1, h - 2, L); break;
        case right: _drawLine(w - 2, 1, w - 2, h - 2, D); break;
        }
        return;
    }
    // The ends stay open towards the corners. The bottom, left and right sides also get an edge
    // facing the contents; the top side draws just its outer one.
    switch (_side) {
    case top:
        _drawShadows(0, 0, w, h, 1, False, True, False, False, False, False);
        _drawLine(0, 1, w, 1, L);
        break;
    case bottom:
        _drawShadows(0, 0, w, h, 1, False, True, False, True, False, False);
        _drawLine(0, h - 2, w, h - 2, D);
        break;
    case left:
        _drawShadows(0, 0, w, h, 1, False, False, True, False, True, False);
        _drawLine(1, 0, 1, h, L);
        break;
    case right:
        _drawShadows(0, 0, w, h, 1, False, False, True, False, True, False);
        _drawLine(w - 2, 0, w - 2, h, D);
        break;
    }
}

void MDI_side::_input(XEvent* event)
{
    // Four distinct bits, so that the corners can combine two of them. The order must follow the
    // Side enumerators.
    static const int directions[4] = {1, 4, 8, 2};
    frame_piece_input(this, _child, event, directions[_side]);
}

// ---- Buttons ---------------------------------------------------------------

MDI_button::MDI_button(const char* name, MDI_child* child, int kind) : MDI_decor(name, child), _kind(kind)
{
    // The range test relies on menu being the first and maximize the last of the button kinds.
    MDI_REQUIRE(kind >= menu && kind <= maximize, "MDI_button::MDI_button (0)");
    const MDI_metrics& m = mdi_metrics();
    if (mdi_look_is_motif())
        set_size(_base, _buttonSize, _buttonSize);
    else
        set_size(_base, m.button_width, m.button_height);
}

void MDI_button::_map()
{
    if (_topShadowGC != nullptr)
        return;
    MDI_base_decor::_map();
    if (XtWindow(_base) != 0)
        XRaiseWindow(XtDisplay(_base), XtWindow(_base));
}

// Redraws on the program's own account, after a press or a change of state.
void MDI_button::_redraw()
{
    if (_base == nullptr || !XtIsRealized(_base))
        return;
    XWindowAttributes attributes;
    // IsViewable requires every ancestor to be mapped as well, so a button in a hidden child is
    // left alone. It is drawn by the expose that follows when the child is shown again.
    if (XGetWindowAttributes(XtDisplay(_base), XtWindow(_base), &attributes) == 0 ||
        attributes.map_state != IsViewable)
        return;
    // The null event tells _expose that the server has not cleared anything, which decides there
    // what to erase and what to leave standing.
    _expose(nullptr);
}

void MDI_button::_expose(XEvent* event)
{
    if (_topShadowGC == nullptr)
        _map();
    int w = 0, h = 0;
    get_size(&w, &h);
    const bool motif = mdi_look_is_motif();
    // The maximize glyph changes with the child's state, so the old one must go before the new one
    // is drawn. In the other look every glyph is redrawn, so a redraw without an event starts from
    // a cleared window too.
    if (_kind == maximize || (!motif && event == nullptr))
        XClearWindow(XtDisplay(_base), XtWindow(_base));
    _drawShadows(0, 0, w, h, 1, _pressed, True, True, True, True, motif ? False : True);
    // The inner bottom line swaps GC with the pressed state, in step with the shadows above, or a
    // sunken button would keep a raised lower edge.
    _drawLine(1, h - 2, w - 2, h - 2, _pressed ? _topShadowGC : _bottomShadowGC);
    if (motif) {
        // The window was not cleared in this case, and the menu and minimize glyphs look the same
        // pressed or not, so the one already on screen stays.
        if (event == nullptr && _kind != maximize)
            return;
        const int t = _buttonSize;
        int gw = 4, gh = 4;
        Boolean sunken = False;
        if (_kind == menu) {
            gw = t - 6;
            gh = 4;
        } else if (_kind == maximize) {
            gw = t - 6;
            gh = t - 7;
            // A maximized child shows its glyph sunken, which tells the two states apart without a
            // second shape.
            sunken = _child->isMaximized();
        }
        // Centres the glyph with integer division. For a 20-pixel button the maximize glyph is 14
        // by 13 and starts at x = 10 - 7 = 3 and y = 10 - 6 = 4, leaving 4 rows above and 3 below.
        _drawShadows(static_cast<Position>(w / 2 - gw / 2), static_cast<Position>(h / 2 - gh / 2), gw, gh, 1, sunken,
                     True, True, True, True, False);
        return;
    }
    GC& F = _foregroundGC;
    if (_kind == menu) {
        // Each diagonal is drawn twice, one pixel apart, to make the cross two pixels thick.
        _drawLine(4, 3, 10, 9, F); _drawLine(5, 3, 11, 9, F); _drawLine(4, 9, 10, 3, F); _drawLine(5, 9, 11, 3, F);
    } else if (_kind == minimize) {
        _drawLine(4, 9, w - 7, 9, F); _drawLine(4, 10, w - 7, 10, F);
    } else if (!_child->isMaximized()) {
        _drawLine(3, 2, 11, 2, F); _drawLine(3, 3, 11, 3, F); _drawLine(3, 10, 11, 10, F);
        _drawLine(3, 2, 3, 10, F); _drawLine(11, 2, 11, 10, F);
    } else {
        // Two overlapping windows. The hidden part of the rear one is left out: its left edge
        // stops at y = 4, just above the front one's top at 5, and its lower edge starts at x = 9,
        // just right of the front one's side at 8.
        _drawLine(3, 5, 8, 5, F); _drawLine(3, 6, 8, 6, F); _drawLine(3, 10, 8, 10, F); _drawLine(6, 2, 11, 2, F);
        _drawLine(6, 3, 11, 3, F); _drawLine(9, 7, 11, 7, F); _drawLine(3, 5, 3, 10, F); _drawLine(8, 5, 8, 10, F);
        _drawLine(6, 2, 6, 4, F); _drawLine(11, 2, 11, 7, F);
    }
}

// A child without a frame has nobody to close it, so it is only hidden. Both callers finish their
// redraw first and touch no member afterwards; keep that order, since closing may take the button
// along.
void MDI_button::_close()
{
    if (_child->frame() != nullptr)
        _child->frame()->closeChild(_child);
    else
        _child->hide_window_or_icon();
}

void MDI_button::_input(XEvent* event)
{
    const bool motif = mdi_look_is_motif();
    // Done for any button, ahead of the filter below, so even a press that has no further effect
    // brings the child to the front.
    if (event->type == ButtonPress) {
        _child->raise();
        _child->activate(False);
    }
    if (event->type != ButtonPress && event->type != ButtonRelease)
        return;
    const unsigned button = event->xbutton.button;
    if (!motif && button != Button1)
        return;
    if (event->type == ButtonPress) {
        if (button == Button2) {
            _moveChild(_child->base());
            return;
        }
        if (button == Button3) {
            _child->popupMenu(True);
            return;
        }
        if (button != Button1)
            return;
        _pressed = True;
        if (_kind != menu || !motif) {
            _redraw();
            return;
        }
        // With presses at 10000 and 10300 the first opens the menu and the second, 300 ms later,
        // closes the child. Only a press that opens the menu restarts the clock.
        if (event->xbutton.time - last_menu_click > double_click_ms) {
            last_menu_click = event->xbutton.time;
            _redraw();
            _child->popupMenu(False);
            // The button is drawn sunken before the menu call and raised after it returns, without
            // waiting for the release.
            _pressed = False;
            _redraw();
        } else {
            _pressed = False;
            _redraw();
            _close();
        }
        return;
    }
    if (button != Button1)
        return;
    _pressed = False;
    int w = 0, h = 0;
    get_size(&w, &h);
    // X keeps sending events to the pressed window until the release, so the position can lie
    // outside it or be negative. On a 20-pixel button x = 19 counts and x = 20 does not; letting
    // go outside cancels the action.
    const bool inside = event->xbutton.x >= 0 && event->xbutton.x < w && event->xbutton.y >= 0 && event->xbutton.y < h;
    if (inside && _kind == minimize) {
        // Comes before the state change, because a minimized child's button is no longer viewable
        // and _redraw would skip it.
        _redraw();
        if (_child->isMinimized())
            _child->restore();
        else
            _child->minimize();
    } else if (inside && _kind == maximize) {
        if (_child->isMaximized())
            _child->restore();
        else
            _child->maximize();
        // Comes after the state change, because _expose picks the glyph by isMaximized().
        _redraw();
    } else if (inside && _kind == menu && !motif) {
        _redraw();
        _close();
    } else {
        // Covers a cancelled press, and also the menu button in the Motif look, which has already
        // acted on the press.
        _redraw();
    }
}

// ---- Title -----------------------------------------------------------------

namespace {

// Filled by Xt through the offsets in the table below, so each field's type has to agree with the
// size given there.
struct Title_resources {
    char* title;
    XFontStruct* font;
};

// A null default for the title lets the constructor tell "not configured" from a real text. The
// font default is a name, which Xt converts to a loaded font.
XtResource title_resources[] = {
    {const_cast<char*>("title"), const_cast<char*>("Title"), XtRString, sizeof(char*),
     XtOffsetOf(Title_resources, title), XtRImmediate, nullptr},
    {const_cast<char*>("titleFont"), const_cast<char*>("TitleFont"), XtRFontStruct, sizeof(XFontStruct*),
     XtOffsetOf(Title_resources, font), XtRString,
     const_cast<char*>("-*-helvetica-medium-r-normal-*-14-*-*-*-*-*-iso8859-1")},
};

} // namespace

namespace {

// "fixed" of each display, loaded once; it goes with its display.
std::map<Display*, XFontStruct*>& fixed_fonts()
{
    // Allocated once and never destroyed, so a display that closes during program exit still finds
    // the map intact.
    static auto* fonts = new std::map<Display*, XFontStruct*>;
    return *fonts;
}

// Has to run while the connection is still open, because XFreeFont talks to the server. Erasing
// the entry also keeps a later display at the same address from finding a dead font.
void forget_fixed_font(Display* display)
{
    auto found = fixed_fonts().find(display);
    if (found == fixed_fonts().end())
        return;
    if (found->second != nullptr)
        XFreeFont(display, found->second);
    fixed_fonts().erase(found);
}

} // namespace

// A font resource that the server lacks leaves the toolkit's own default.
XFontStruct* mdi_font_or_fixed(Widget w, XFontStruct* font)
{
    // A font that was configured is passed straight back and never enters the map; only the
    // fallback is kept and freed here.
    if (font != nullptr)
        return font;
    Display* display = XtDisplay(w);
    auto found = fixed_fonts().find(display);
    // The stored font can be null: a failed load is remembered and not tried again. Callers
    // therefore have to cope with a null result, as the title does by drawing no text.
    if (found != fixed_fonts().end())
        return found->second;
    frame_on_display_close(forget_fixed_font);
    frame_watch_display(display);
    XFontStruct* fixed = XLoadQueryFont(display, "fixed");
    fixed_fonts()[display] = fixed;
    return fixed;
}

MDI_title::MDI_title(const char* name, MDI_child* child) : MDI_decor(name, child)
{
    Title_resources r{};
    // Looked up as a subpart of the parent, under the title's own name and class, so the title can
    // be configured like a widget resource.
    XtGetSubresources(XtParent(_base), &r, _name.c_str(), className(), title_resources, XtNumber(title_resources),
                      nullptr, 0);
    if (r.title != nullptr) {
        _hasTitle = true;
        _titleText = r.title;
    }
    _titleFont = mdi_font_or_fixed(_base, r.font);
    XtVaSetValues(_base, XtNheight, _buttonSize, XtNborderWidth, 0, nullptr);
    XtAddEventHandler(_base, StructureNotifyMask, False, _structureHandler, this);
}

MDI_title::~MDI_title()
{
    // After _clearWidget the base pointer may be gone and everything released already; only a
    // widget that is still there needs the work.
    if (_base != nullptr)
        _releaseOwn();
}

// Every handle is reset once released, so a second call finds nothing to do. The GCs came from
// XtGetGC, which shares them, and go back through XtReleaseGC.
void MDI_title::_releaseOwn()
{
    if (_textGC != nullptr && _base != nullptr)
        XtReleaseGC(_base, _textGC);
    _textGC = nullptr;
    if (_pixmapGC != nullptr && _base != nullptr)
        XtReleaseGC(_base, _pixmapGC);
    _pixmapGC = nullptr;
    if (_ownPixmap && _pixmap != 0 && _base != nullptr)
        XFreePixmap(XtDisplay(_base), _pixmap);
    if (_ownPixmap)
        _pixmap = 0;
    _ownPixmap = False;
}

void MDI_title::_clearWidget()
{
    // Must come before the base class clears the widget, since releasing the GCs and the pixmap
    // needs it.
    _releaseOwn();
    MDI_base_decor::_clearWidget();
}

void MDI_title::_structureHandler(Widget, XtPointer client, XEvent* event, Boolean*)
{
    if (event->type == ConfigureNotify)
        static_cast<MDI_title*>(client)->_configure(&event->xconfigure);
}

void MDI_title::_configure(XConfigureEvent* event)
{
    if (event->width == _lastWidth && event->height == _lastHeight)
        return;
    clear_with_exposures(_base);
    _lastWidth = event->width;
    _lastHeight = event->height;
}

void MDI_title::setPixmap(Pixmap pixmap)
{
    MDI_REQUIRE(pixmap != 0, "MDI_title::setPixmap (pixmap != 0)");
    // The new pixmap stays the caller's property. No redraw follows, so it shows with the next
    // expose.
    mdi_take_pixmap(_base, pixmap, _pixmap, _ownPixmap, _pixmapWidth, _pixmapHeight);
}

void MDI_title::setTitle(const char* text)
{
    // A null text becomes a single blank, which still counts as a title that has been set.
    const char* shown = text != nullptr ? text : " ";
    if (_hasTitle && _titleText == shown)
        return;
    _hasTitle = true;
    _titleText = shown;
    // Before the title is on screen the text is merely stored, and the first expose draws it.
    if (_base != nullptr && XtIsManaged(_base) && XtWindow(_base) != 0)
        _redraw();
}

void MDI_title::_redraw()
{
    if (_base != nullptr && XtWindow(_base) != 0)
        _expose(nullptr);
}

void MDI_title::_map()
{
    if (_topShadowGC != nullptr)
        return;
    MDI_base_decor::_map();
    if (XtWindow(_base) != 0)
        XRaiseWindow(XtDisplay(_base), XtWindow(_base));
    Widget form = _child->base();
    Pixel fg = 0, bg = 0;
    int depth = 0;
    XtVaGetValues(form, XtNforeground, &fg, XtNbackground, &bg, XtNdepth, &depth, nullptr);
    XGCValues values;
    values.foreground = fg;
    values.background = bg;
    values.font = _titleFont != nullptr ? _titleFont->fid : 0;
    // Without this each XCopyArea through such a GC would send back a GraphicsExpose or NoExpose
    // event.
    values.graphics_exposures = False;
    // The font bit is set only when there is a font, because a font id of 0 is not valid in a GC.
    _textGC = XtGetGC(_base, GCForeground | GCBackground | (_titleFont != nullptr ? GCFont : 0) | GCGraphicsExposures,
                      &values);
    if (!mdi_look_is_motif()) {
        if (_titleColor == -1)
            _titleColor = static_cast<long>(WhitePixelOfScreen(XtScreen(_base)));
        // A contrast of -1 means that none was found, and the form's foreground is kept.
        const long contrast = _contrastPixel(static_cast<Pixel>(_titleColor));
        fg = contrast != -1 ? static_cast<Pixel>(contrast) : fg;
        bg = static_cast<Pixel>(_titleColor);
        // The built-in picture is made only if none was set before. It takes the form's depth, as
        // XCopyArea needs equal depths.
        if (_pixmap == 0) {
            Pixmap p = XCreatePixmapFromBitmapData(XtDisplay(_base), RootWindowOfScreen(XtScreen(_base)),
                                                   reinterpret_cast<char*>(const_cast<unsigned char*>(title_bitmap)),
                                                   16, 16, fg, bg, static_cast<unsigned>(depth));
            if (p != 0) {
                setPixmap(p);
                // Set after setPixmap, which resets the flag to False; the other way round the
                // pixmap would never be freed.
                _ownPixmap = True;
            }
        }
    }
    // In the Motif look fg and bg still hold the form's colours here; in the other look they are
    // the contrast and title colours.
    values.foreground = fg;
    values.background = bg;
    _pixmapGC = XtGetGC(_base, GCForeground | GCBackground | GCGraphicsExposures, &values);
}

void MDI_title::_expose(XEvent*)
{
    if (_topShadowGC == nullptr)
        _map();
    if (XtWindow(_base) == 0)
        return;
    int w = 0, h = 0;
    get_size(&w, &h);
    Display* d = XtDisplay(_base);
    XClearWindow(d, XtWindow(_base));
    const bool motif = mdi_look_is_motif();
    if (motif) {
        _drawShadows(0, 0, w, h, 1, _pressed, True, True, True, True, False);
        _drawLine(1, h - 2, w - 2, h - 2, _pressed ? _topShadowGC : _bottomShadowGC);
    } else {
        GC& D = _bottomShadowGC;
        _drawLine(0, h - 2, w, h - 2, D);
        _drawLine(0, h - 1, w, h - 1, D);
        Widget form = _child->base();
        // This line lies below the title, in the child's own window. With T = 24 and a form 200
        // wide, the two rows are y = 22 and 23 and end at x = 192 and 191.
        if (form != nullptr && XtWindow(form) != 0) {
            int fw = 0, fh = 0;
            _child->MDI_base::get_size(&fw, &fh);
            const int T = mdi_metrics().title_height + mdi_metrics().border_width;
            XDrawLine(d, XtWindow(form), D, 0, T - 2, fw - 8, T - 2);
            XDrawLine(d, XtWindow(form), D, 0, T - 1, fw - 9, T - 1);
        }
        // The width limit keeps w - 4 above zero, as a negative value cast to unsigned would turn
        // into a huge copy.
        if (_pixmap != 0 && w > 4 && h != 0) {
            // A title 100 wide shows a 16-pixel picture whole, framed at x = 2 and 18; one 10 wide
            // shows 6 pixels of it, framed at 2 and 8.
            const int cw = std::min<int>(_pixmapWidth, w - 4);
            const int ch = std::min<int>(_pixmapHeight, h);
            XCopyArea(d, _pixmap, XtWindow(_base), _pixmapGC, 0, 0, static_cast<unsigned>(cw),
                      static_cast<unsigned>(ch), 2, 0);
            _drawLine(2, 0, 2, ch, D);
            _drawLine(2 + cw, 0, 2 + cw, ch, D);
            _drawLine(2, 0, 2 + cw, 0, D);
            _drawLine(2, ch, 2 + cw, ch, D);
        }
    }
    if (_hasTitle && !_titleText.empty() && _textGC != nullptr && _titleFont != nullptr) {
        // With a 16-pixel picture the text starts at x = 21, three pixels past the frame line at
        // 18. The baseline is ascent + 2, which leaves two pixels above the tallest letters.
        const int x = motif ? 5 : _pixmapWidth + 5;
        XDrawString(d, XtWindow(_base), _textGC, x, _titleFont->ascent + 2, _titleText.c_str(),
                    static_cast<int>(_titleText.size()));
    }
}

void MDI_title::_input(XEvent* event)
{
    switch (event->type) {
    case ButtonPress:
        _child->raise();
        _child->activate(False);
        // Button 1 only sinks the title here; the move begins with the first motion event.
        if (event->xbutton.button == Button1) {
            _pressed = True;
            _redraw();
        } else if (event->xbutton.button == Button2) {
            _moveChild(_child->base());
        } else if (event->xbutton.button == Button3) {
            _child->popupMenu(True);
        }
        break;
    case MotionNotify:
        _moveChild(_child->base());
        // The move is over once _moveChild returns, so the title is drawn raised again without
        // waiting for the release.
        _pressed = False;
        _redraw();
        break;
    case ButtonRelease:
        if (event->xbutton.button == Button1 || event->xbutton.button == Button2) {
            _pressed = False;
            _redraw();
            if (_child->frame() != nullptr)
                _child->frame()->_updateChildren();
        }
        break;
    default:
        break;
    }
}
