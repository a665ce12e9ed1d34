// The window menu of a child: an override-redirect shell with eight
// entries, posted under a pointer grab with its own event loop; the chosen
// entry runs afterwards from a work procedure.
#include "mdi/mdi_decor.h"
#include "forms/forms_tooltip.h"
#include "mdi/mdi_outline.h"

#include "forms/forms_events.h"
#include "runtime/mes.h"
#include "runtime/zor_version.h"

#include <X11/Shell.h>
#include <X11/cursorfont.h>
#include <Xm/Xm.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

XFontStruct* mdi_font_or_fixed(Widget w, XFontStruct* font);

namespace {

// Counts the existing MDI_menu objects. The first one creates the shared tile and the last one
// frees it; the cursor is kept for later menus.
int live_menus = 0;
Cursor menu_cursor = None;
Pixmap tile = 0;
Display* tile_display = nullptr;

// The position in this table is the item number used throughout: it selects the message 311 + i,
// the row in the menu and the case in _processItem. Reordering the texts alone would make entries
// run the wrong action.
const char* const default_texts[8] = {"Restore", "Move", "Size", "Minimize", "Maximize", "Front", "Back", "Close"};

struct Menu_resources {
    Boolean save_under;
    XFontStruct* font;
};

// saveUnder carries its default directly in the address field, as XtRImmediate requires, while the
// font default is a string for Xt to convert.
XtResource menu_resources[] = {
    {const_cast<char*>("saveUnder"), const_cast<char*>("SaveUnder"), XtRBoolean, sizeof(Boolean),
     XtOffsetOf(Menu_resources, save_under), XtRImmediate, reinterpret_cast<XtPointer>(True)},
    {const_cast<char*>("menuFont"), const_cast<char*>("menuFont"), XtRFontStruct, sizeof(XFontStruct*),
     XtOffsetOf(Menu_resources, font), XtRString,
     const_cast<char*>("-*-helvetica-medium-r-normal-*-14-*-*-*-*-*-iso8859-1")},
};

// Coordinates are relative to the target's own window, so half its size is its middle. An
// unrealised target has no window and leaves the pointer where it is.
void warp_to_middle(Widget target)
{
    Dimension w = 0, h = 0;
    XtVaGetValues(target, XtNwidth, &w, XtNheight, &h, nullptr);
    if (XtWindow(target) != 0)
        XWarpPointer(XtDisplay(target), None, XtWindow(target), 0, 0, 0, 0, w / 2, h / 2);
}

} // namespace

// Builds the shell and measures the entries, but creates no drawing GCs; _map does that at the
// first redraw.
MDI_menu::MDI_menu(const char* name, MDI_child* child) : MDI_base_decor(name, child)
{
    Widget form = child->base();
    MDI_REQUIRE(form != nullptr, "MDI_menu::MDI_menu (_base != 0)");
    Display* d = XtDisplay(form);
    if (live_menus++ == 0) {
        if (menu_cursor == None)
            menu_cursor = XCreateFontCursor(d, XC_arrow);
        Pixel fg = 0, bg = 0;
        int depth = 0;
        XtVaGetValues(form, XtNforeground, &fg, XtNbackground, &bg, XtNdepth, &depth, nullptr);
        static char bits[2] = {0x02, 0x01};
        // This two-colour pattern is what _disabledGC paints text with, giving unavailable entries
        // a broken-up look.
        tile = XCreatePixmapFromBitmapData(d, RootWindowOfScreen(XtScreen(form)), bits, 2, 2, fg, bg,
                                           static_cast<unsigned>(depth));
        tile_display = d;
    }
    const MDI_gx& gx = mdi_gx();
    // Override-redirect keeps the window manager from decorating or placing the shell, so popup()
    // alone decides where it appears.
    _base = XtVaCreatePopupShell(name, topLevelShellWidgetClass, XtParent(form), XtNdepth, gx.depth, XtNcolormap,
                                 gx.colormap, XtNvisual, gx.visual, XtNoverrideRedirect, True, XtNborderWidth, 1,
                                 nullptr);
    _installDestroyHandler();
    XtAddEventHandler(_base, StructureNotifyMask, False, _mapHandler, this);
    Menu_resources r{};
    XtGetSubresources(XtParent(_base), &r, _name.c_str(), className(), menu_resources, XtNumber(menu_resources),
                      nullptr, 0);
    _saveUnder = r.save_under;
    _menuFont = mdi_font_or_fixed(_base, r.font);
    int widest = 0;
    for (int i = 0; i < 8; ++i) {
        // Entry 0 asks for message 311 and entry 7 for 318. A null translation falls back to the
        // built-in text, so no entry is left without one.
        const char* text = mes_translate_message(nullptr, 311 + i, 5, default_texts[i]);
        _texts[i] = text != nullptr ? text : default_texts[i];
        if (_menuFont != nullptr)
            widest = std::max(widest, XTextWidth(_menuFont, _texts[i].c_str(), static_cast<int>(_texts[i].size())));
    }
    // With ascent 11 and descent 3 a row is 20 pixels high and the menu 162: eight rows plus one
    // pixel at the top and one at the bottom. Drawing and hit testing both rely on that one-pixel
    // offset.
    _itemHeight = _menuFont != nullptr ? _menuFont->ascent + _menuFont->descent + 6 : 16;
    _width = widest + 22;
    _height = 8 * _itemHeight + 2;
    XtVaSetValues(_base, XtNsaveUnder, _saveUnder, XtNwidth, static_cast<Dimension>(_width), XtNheight,
                  static_cast<Dimension>(_height), nullptr);
}

// A queued work procedure holds a pointer to this object, so it is removed first; otherwise it
// would run on a destroyed menu. The event handler is removed for the same reason.
MDI_menu::~MDI_menu()
{
    if (_workProc != 0)
        XtRemoveWorkProc(_workProc);
    if (_base != nullptr) {
        XtRemoveEventHandler(_base, StructureNotifyMask, False, _mapHandler, this);
        _releaseMenuGCs();
    }
    if (--live_menus == 0 && tile != 0 && tile_display != nullptr) {
        XFreePixmap(tile_display, tile);
        tile = 0;
    }
}

// XtReleaseGC needs the widget, so this must run while _base is still set. The handles are cleared
// in either case, which makes a second call harmless.
void MDI_menu::_releaseMenuGCs()
{
    for (GC* gc : {&_normalGC, &_disabledGC, &_eraseGC}) {
        if (*gc != nullptr && _base != nullptr)
            XtReleaseGC(_base, *gc);
        *gc = nullptr;
    }
}

void MDI_menu::_clearWidget()
{
    _releaseMenuGCs();
    MDI_base_decor::_clearWidget();
}

// Prepares one GC for each look: normal text, disabled text and erasing. GCs from XtGetGC are
// shared and read-only, so the drawing methods choose between them and never change one.
void MDI_menu::_map()
{
    if (_topShadowGC != nullptr)
        return;
    MDI_base_decor::_map();
    Pixel fg = 0, bg = 0;
    XtVaGetValues(XtParent(_base), XtNforeground, &fg, nullptr);
    XtVaGetValues(_base, XtNbackground, &bg, nullptr);
    XGCValues v;
    v.foreground = fg;
    v.background = bg;
    v.font = _menuFont != nullptr ? _menuFont->fid : 0;
    v.graphics_exposures = False;
    const XtGCMask font = _menuFont != nullptr ? GCFont : 0;
    _normalGC = XtGetGC(_base, GCForeground | GCBackground | font | GCGraphicsExposures, &v);
    // The same XGCValues is reused and its fields carry over, so the order counts: the tiled fill
    // is added after the normal GC exists, and the foreground is overwritten only once both text
    // GCs exist.
    v.fill_style = FillTiled;
    v.tile = tile;
    _disabledGC = XtGetGC(_base, GCForeground | GCBackground | font | GCGraphicsExposures | GCFillStyle |
                                     (tile != 0 ? GCTile : 0),
                          &v);
    v.foreground = bg;
    v.line_width = 0;
    // The mask leaves out the fill style and tile still set in v, so erasing fills with the solid
    // background colour.
    _eraseGC = XtGetGC(_base, GCForeground | GCLineWidth | GCGraphicsExposures, &v);
}

// Draws text only and leaves the row's background alone. Item -1 means "no entry" and is accepted
// here and in _highlightItem, which spares the callers a test.
void MDI_menu::_drawItem(Item item)
{
    if (item == -1 || _base == nullptr || XtWindow(_base) == 0 || _normalGC == nullptr || _menuFont == nullptr)
        return;
    GC gc = _child->menuItemEnabled(item) ? _normalGC : _disabledGC;
    // The y value is the text baseline: for item 2 with rows of 20 and ascent 11 it is 40 + 11 + 4
    // = 55, inside the row that covers 41 to 60.
    XDrawString(XtDisplay(_base), XtWindow(_base), gc, 11, item * _itemHeight + _menuFont->ascent + 4,
                _texts[item].c_str(), static_cast<int>(_texts[item].size()));
}

// The fill covers the whole row including its text, so the entry has to be drawn again afterwards.
void MDI_menu::_highlightItem(Item item, Boolean on)
{
    if (item == -1 || _base == nullptr || XtWindow(_base) == 0 || _eraseGC == nullptr)
        return;
    XFillRectangle(XtDisplay(_base), XtWindow(_base), on ? _topShadowGC : _eraseGC, 1, item * _itemHeight + 1,
                   static_cast<unsigned>(_width - 2), static_cast<unsigned>(_itemHeight));
    _drawItem(item);
}

// The GCs must exist before the first stroke, so the first expose creates them through _map.
void MDI_menu::_redraw()
{
    if (_topShadowGC == nullptr)
        _map();
    _drawShadows(0, 0, static_cast<Dimension>(_width), static_cast<Dimension>(_height), 1, False, True, True, True,
                 True, False);
    for (Item i = 0; i < 8; ++i)
        _drawItem(i);
}

// Turns a pointer position into an item, or -1 when it is outside, on the border or over a
// disabled entry. Disabled entries can therefore be neither highlighted nor chosen.
MDI_menu::Item MDI_menu::_trackPointer(XMotionEvent* event)
{
    Position x = 0, y = 0;
    Dimension w = 0, h = 0;
    XtVaGetValues(_base, XtNx, &x, XtNy, &y, XtNwidth, &w, XtNheight, &h, nullptr);
    if (event->x_root < x || event->x_root > x + w || event->y_root < y || event->y_root > y + h)
        return -1;
    if (!(event->x > 0 && event->x <= w - 2 && event->y > 0 && event->y <= h - 2))
        return -1;
    // The one-pixel border is taken off before dividing: with rows of 20, y = 45 gives 44 / 20 =
    // 2, and y = 160 in a menu 162 high gives 7.
    const Item item = _itemHeight > 0 ? (event->y - 1) / _itemHeight : -1;
    if (item < 0 || item > 7 || !_child->menuItemEnabled(item))
        return -1;
    return item;
}

Boolean MDI_menu::_grabPointer()
{
    Display* d = XtDisplay(_base);
    // The server must have handled the request to map the shell before the grab, because a grab on
    // a window that is not viewable fails.
    XSync(d, False);
    // With owner events off, pointer events arrive relative to the menu window even when the
    // pointer is elsewhere; _trackPointer depends on that.
    const int status = XGrabPointer(d, XtWindow(_base), False,
                                    ButtonPressMask | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask |
                                        PointerMotionMask,
                                    GrabModeAsync, GrabModeAsync, None, menu_cursor, CurrentTime);
    if (status != GrabSuccess) {
        XBell(d, 100);
        return False;
    }
    return True;
}

void MDI_menu::_ungrabPointer()
{
    XUngrabPointer(XtDisplay(_base), CurrentTime);
    XSync(XtDisplay(_base), False);
}

// Blocks until a button is released. The order is position, pop up, grab, run the loop, pop down,
// ungrab; if the grab fails, the shell is taken down again and nothing is chosen.
void MDI_menu::popup(Boolean atPointer)
{
    MDI_REQUIRE(_base != nullptr, "MDI_menu::popup (_base != 0)");
    Position px = 0, py = 0;
    if (atPointer) {
        Widget parent = XtParent(_base);
        Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        if (XtWindow(parent) != 0)
            XQueryPointer(XtDisplay(parent), XtWindow(parent), &root, &child, &rx, &ry, &wx, &wy, &mask);
        // Root coordinates, as the shell's position requires. If the parent has no window the
        // query is skipped and the menu goes to 0, 0.
        px = static_cast<Position>(rx);
        py = static_cast<Position>(ry);
    } else if (_child->clientArea() != nullptr) {
        XtTranslateCoords(_child->clientArea(), 0, 0, &px, &py);
    }
    XtVaSetValues(_base, XtNx, px, XtNy, py, nullptr);
    // Clears the previous choice, so a release without any motion over an entry selects nothing.
    _currentItem = -1;
    XtPopup(_base, XtGrabNone);
    if (!_grabPointer()) {
        XtPopdown(_base);
        return;
    }
    _processEvents();
    XtPopdown(_base);
    _ungrabPointer();
    // The entry runs from a work procedure so that the grab and this call are over before it
    // starts; Move and Size need a pointer grab of their own. The test on _workProc allows only
    // one pending procedure.
    if (_currentItem != -1 && _workProc == 0)
        _workProc = XtAppAddWorkProc(XtWidgetToApplicationContext(_base), _processItemProc, this);
}

Boolean MDI_menu::_processItemProc(XtPointer client)
{
    auto* self = static_cast<MDI_menu*>(client);
    // Cleared before the entry runs, because returning True makes Xt drop this procedure and the
    // old id must not be used again. Nothing in self is touched after _processItem.
    self->_workProc = 0;
    if (self->_currentItem != -1)
        self->_processItem(self->_currentItem);
    return True;
}

// Reads events itself while the menu is up and returns at the release of a button. The choice is
// left in _currentItem, as set by the last motion.
void MDI_menu::_processEvents()
{
    MDI_REQUIRE(_base != nullptr, "MDI_menu::_processEvents (_base != 0)");
    XtAppContext context = XtWidgetToApplicationContext(_base);
    Display* d = XtDisplay(_base);
    for (;;) {
        XEvent event;
        XtAppNextEvent(context, &event);
        for_store_cursor_position(&event);
        Forms_Tooltip::pick_and_show_tooltip(&event);
        if (event.type == MotionNotify) {
            XEvent next;
            // Skips to the newest of several waiting motion events. It stops at the first event of
            // another kind, so a release is never overtaken by motion that came after it.
            while (XPending(d) > 0) {
                XPeekEvent(d, &next);
                if (next.type != MotionNotify)
                    break;
                XNextEvent(d, &event);
                for_store_cursor_position(&event);
            }
            const Item item = _trackPointer(&event.xmotion);
            // Redraws only when the item changes. Leaving the menu gives -1, which removes the
            // highlight and sets no new one.
            if (item != _currentItem) {
                _highlightItem(_currentItem, False);
                _currentItem = item;
                _highlightItem(_currentItem, True);
            }
        } else if (event.type == Expose) {
            if (event.xexpose.window == XtWindow(_base))
                _redraw();
        } else if (event.type == ButtonRelease) {
            return;
        } else {
            XtDispatchEvent(&event);
        }
    }
}

void MDI_menu::_processItem(Item item)
{
    MDI_child* child = _child;
    switch (item) {
    case -1:
        return;
    case 0:
        child->restore();
        return;
    case 1: {
        // A minimised child is represented by its icon, so the icon is what moves; the form itself
        // is used otherwise.
        Widget target = child->isMinimized() && child->iconWidget() != nullptr ? child->iconWidget() : child->base();
        if (target == nullptr)
            return;
        // The warp has to come before the outline object, whose constructor reads the pointer
        // position as the start of the movement.
        warp_to_middle(target);
        MDI_outline_move outline(target);
        // The outline is drawn at once because no motion has happened yet. The position is applied
        // only if tracking ran; without a window or a grab the child stays put.
        if (outline.track(True))
            child->setPosition(static_cast<Position>(outline.x()), static_cast<Position>(outline.y()));
        return;
    }
    case 2: {
        Widget target = child->base();
        if (target == nullptr)
            return;
        warp_to_middle(target);
        // Direction 16 starts with no side chosen and the four-way cursor; the outline picks the
        // side from the pointer's movement.
        MDI_outline_resize outline(target, 16);
        // Both minimums must be greater than zero, or the check in setMinSize fails.
        outline.setMinSize(child->minWidth(), child->minHeight());
        if (outline.track(True)) {
            child->setPosition(static_cast<Position>(outline.x()), static_cast<Position>(outline.y()));
            child->setSize(static_cast<Dimension>(outline.width()), static_cast<Dimension>(outline.height()));
        }
        return;
    }
    case 3:
        child->minimize();
        return;
    case 4:
        child->maximize();
        return;
    case 5:
        child->raise();
        child->activate(False);
        return;
    case 6:
        child->lower();
        return;
    case 7:
        // Within a frame, the frame carries out the closing; a child without one is only hidden.
        if (child->frame() != nullptr)
            child->frame()->closeChild(child);
        else
            child->hide_window_or_icon();
        return;
    default:
        MDI_REQUIRE(false, "MDI_menu::_processItem (0)");
    }
}
