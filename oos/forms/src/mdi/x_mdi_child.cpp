// Child windows of a frame: geometry kept until the widget exists, size
// limits, stacking with the frame, and the normal, minimised and
// maximised states.
#include "mdi/mdi_decor.h"
#include "runtime/zor_version.h"

#include <cstring>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

MDI_base_child::MDI_base_child(const char* name) : MDI_base(name) {}

// Until the widget exists, the stored members answer, with -1 for a coordinate that was not set.
// Afterwards the widget itself is asked, because setPosition() stops updating the members once
// there is one.
void MDI_base_child::get_position(int* x, int* y)
{
    if (_base != nullptr) {
        MDI_base::get_position(x, y);
        return;
    }
    *x = _x;
    *y = _y;
}

void MDI_base_child::get_size(int* w, int* h)
{
    if (_base != nullptr) {
        MDI_base::get_size(w, h);
        return;
    }
    *w = _width;
    *h = _height;
}

// Creates the widget on the first call, so the parent must be set by then; a frame does that in
// _add().
void MDI_base_child::show()
{
    if (_base == nullptr) {
        MDI_REQUIRE(_parent != nullptr, "MDI_base_child::show");
        _createWindow(_parent);
    }
    if (_clientArea != nullptr)
        XtManageChild(_clientArea);
    // The stored geometry goes to the widget once, so that a later show() does not throw back a
    // window that has been moved or resized since. The values -1 and 65535 stand for "not set" and
    // are left out: after setPosition(40, 40) alone, n is 2 and the widget keeps its own size.
    if (!_geometrySet) {
        Arg args[4];
        Cardinal n = 0;
        if (_x != -1) {
            XtSetArg(args[n], XtNx, _x); ++n;
        }
        if (_y != -1) {
            XtSetArg(args[n], XtNy, _y); ++n;
        }
        if (_width != 65535) {
            XtSetArg(args[n], XtNwidth, _width); ++n;
        }
        if (_height != 65535) {
            XtSetArg(args[n], XtNheight, _height); ++n;
        }
        if (n > 0)
            XtSetValues(_base, args, n);
        _geometrySet = True;
    }
    MDI_base::show();
}

void MDI_base_child::setPosition(Position x, Position y)
{
    if (_base != nullptr) {
        XtVaSetValues(_base, XtNx, x, XtNy, y, nullptr);
        return;
    }
    _x = x;
    _y = y;
}

void MDI_base_child::setSize(Dimension w, Dimension h)
{
    if (_base != nullptr) {
        XtVaSetValues(_base, XtNwidth, w, XtNheight, h, nullptr);
        return;
    }
    _width = w;
    _height = h;
}

void MDI_base_child::raise()
{
    MDI_REQUIRE(_base != nullptr, "MDI_base_child::raise");
    // The window id is 0 until the widget is realized, and an X request on it would raise a
    // protocol error.
    if (XtWindow(_base) != 0)
        XRaiseWindow(XtDisplay(_base), XtWindow(_base));
}

void MDI_base_child::lower()
{
    MDI_REQUIRE(_base != nullptr, "MDI_base_child::lower");
    if (XtWindow(_base) != 0)
        XLowerWindow(XtDisplay(_base), XtWindow(_base));
}

MDI_child::MDI_child(const char* name) : MDI_base_child(name) {}

MDI_child::~MDI_child()
{
    _deleteDecorations();
}

// The pointers are reset because the other methods take null for a missing part; a second call
// then deletes nothing.
void MDI_child::_deleteDecorations()
{
    for (int i = 0; i < 4; ++i) {
        delete _corners[i];
        _corners[i] = nullptr;
        delete _sides[i];
        _sides[i] = nullptr;
    }
    delete _menuButton;
    delete _minimizeButton;
    delete _maximizeButton;
    delete _title;
    delete _icon;
    delete _menu;
    _menuButton = _minimizeButton = _maximizeButton = nullptr;
    _title = nullptr;
    _icon = nullptr;
    _menu = nullptr;
}

// Maps one flat index onto the separate members, so index 6 gives _sides[2]. Null means an index
// out of range or a part that does not exist.
MDI_base_decor* MDI_child::decoration(int index) const
{
    if (index >= 0 && index < 4)
        return _corners[index];
    if (index >= 4 && index < 8)
        return _sides[index - 4];
    switch (index) {
    case 8: return _menuButton;
    case 9: return _minimizeButton;
    case 10: return _maximizeButton;
    case 11: return _title;
    case 12: return _icon;
    case 13: return _menu;
    default: return nullptr;
    }
}

void MDI_child::_redrawMaximize()
{
    if (_maximizeButton != nullptr)
        _maximizeButton->_redraw();
}

static void raise_window_of(Widget w)
{
    if (w != nullptr && XtWindow(w) != 0)
        XRaiseWindow(XtDisplay(w), XtWindow(w));
}

// While the window is minimised the move goes to its icon, and the hidden window keeps its place.
void MDI_child::setPosition(Position x, Position y)
{
    if (_base == nullptr) {
        MDI_base_child::setPosition(x, y);
        return;
    }
    Widget target = _minimized && _icon != nullptr ? _icon->base() : _base;
    MDI_REQUIRE(target != nullptr, "MDI_child::setPosition");
    XtVaSetValues(target, XtNx, x, XtNy, y, nullptr);
    // An explicit move ends the maximised state, which is why maximize() sets its flag after
    // placing the window.
    if (_maximized) {
        _maximized = False;
        _redrawMaximize();
    }
}

void MDI_child::setSize(Dimension w, Dimension h)
{
    if (_base == nullptr) {
        MDI_base_child::setSize(w, h);
        return;
    }
    // The limits are applied here and not on the path above, so a size stored before the widget
    // exists is kept unclamped. With limits 100 to 500, a width of 700 becomes 500.
    w = mdi_clamp_dimension(w, _minWidth, _maxWidth);
    h = mdi_clamp_dimension(h, _minHeight, _maxHeight);
    if (!_minimized)
        XtVaSetValues(_base, XtNwidth, w, XtNheight, h, nullptr);
    if (_maximized) {
        _maximized = False;
        _redrawMaximize();
    }
}

// Stores the limits for the next setSize(); the present size of the window does not change.
void MDI_child::setLimits(Dimension min_w, Dimension max_w, Dimension min_h, Dimension max_h)
{
    _minWidth = min_w;
    _maxWidth = max_w;
    _minHeight = min_h;
    _maxHeight = max_h;
}

// The frame's list is reordered first, then the X window, so that both agree on who is on top.
void MDI_child::raise()
{
    if (_frame != nullptr)
        _frame->_raiseChild(this);
    Widget target = _minimized && _icon != nullptr ? _icon->base() : _base;
    MDI_REQUIRE(target != nullptr, "MDI_child::raise");
    raise_window_of(target);
}

void MDI_child::lower()
{
    if (_frame != nullptr)
        _frame->_lowerChild(this);
    Widget target = _minimized && _icon != nullptr ? _icon->base() : _base;
    MDI_REQUIRE(target != nullptr, "MDI_child::lower");
    if (XtWindow(target) != 0)
        XLowerWindow(XtDisplay(target), XtWindow(target));
    // A minimised child stops here. This also ends the recursion from the loop below, which calls
    // lower() on minimised children.
    if (_minimized || _frame == nullptr || _frame->nchildren() < 2)
        return;
    // This window has just moved to the start of the list, so the last entry is now another child,
    // which becomes the active one.
    _frame->get_top_child()->activate(False);
    // Minimised children's icons go below the lowered window; each lower
    // reorders the frame's list, so walk a copy.
    const std::vector<MDI_base_child*> copy(_frame->children(), _frame->children() + _frame->nchildren());
    // The class name is compared first because the cast holds for an MDI_child and not for other
    // kinds of child.
    for (MDI_base_child* other : copy)
        if (std::strcmp(other->className(), "MDI_child") == 0 && static_cast<MDI_child*>(other)->isMinimized())
            other->lower();
}

void MDI_child::hide_window_or_icon()
{
    if (_minimized && _icon != nullptr)
        _icon->hide_();
    else if (_base != nullptr)
        hide_();
}

// Leaves _maximized as it is, so both flags can be set together; restore() and menuItemEnabled()
// handle that case.
void MDI_child::minimize()
{
    MDI_REQUIRE(_base != nullptr, "MDI_child::minimize");
    if (_minimized)
        return;
    hide_();
    _minimized = True;
    // With _minimized set, lower() works on the icon. It also puts this child at the bottom of the
    // list, so get_top_child() below finds another one.
    lower();
    if (_icon != nullptr)
        _icon->show();
    if (_frame != nullptr && _frame->nchildren() > 1)
        _frame->get_top_child()->activate(False);
    // Repeated now that the icon has been shown: its window may not have existed at the first
    // call, which then changed the list alone.
    lower();
}

void MDI_child::maximize()
{
    MDI_REQUIRE(_base != nullptr, "MDI_child::maximize");
    if (_maximized)
        return;
    if (_minimized)
        restore();
    Position x = 0, y = 0;
    Dimension w = 0, h = 0;
    // Read after restore() and before the move below, since these are the values that restore()
    // later puts back.
    XtVaGetValues(_base, XtNx, &x, XtNy, &y, XtNwidth, &w, XtNheight, &h, nullptr);
    _savedX = x;
    _savedY = y;
    _savedWidth = w;
    _savedHeight = h;
    Widget area = XtParent(_base);
    Widget clip = area != nullptr ? XtParent(area) : nullptr;
    MDI_REQUIRE(clip != nullptr, "MDI_child::maximize");
    Dimension cw = 0, ch = 0;
    XtVaGetValues(clip, XtNwidth, &cw, XtNheight, &ch, nullptr);
    // The scroll offset: the clip window's origin in the work area.
    Position ox = 0, oy = 0;
    XtVaGetValues(area, XtNx, &ox, XtNy, &oy, nullptr);
    // The work area lies at a negative offset when scrolled: at x = -120 the child goes to x =
    // 120, which is the left edge of the visible part.
    setPosition(static_cast<Position>(-ox), static_cast<Position>(-oy));
    setSize(cw, ch);
    // Must follow setPosition() and setSize(), because both clear the flag when they find it set.
    _maximized = True;
    _redrawMaximize();
    raise();
    activate(False);
}

void MDI_child::restore()
{
    MDI_REQUIRE(_base != nullptr, "MDI_child::restore");
    // Done before the state test, so the icon place is given back even if the window is already in
    // its normal state.
    if (_icon != nullptr && _icon->base() != nullptr && _frame != nullptr)
        _frame->release_icon_position(_icon->base());
    if (!_maximized && !_minimized)
        return;
    if (_minimized) {
        if (_icon != nullptr)
            _icon->hide_();
        // Cleared before the nested restore(), which then takes the other branch, and
        // setPosition() and setSize() act on the window instead of the icon. A window minimised
        // while maximised thus returns to its saved normal geometry.
        _minimized = False;
        if (_maximized)
            restore();
        show();
    } else {
        _maximized = False;
        setPosition(_savedX, _savedY);
        setSize(_savedWidth, _savedHeight);
        _redrawMaximize();
    }
    raise();
    activate(False);
}

void MDI_child::_raiseWindow()
{
    raise_window_of(_clientArea);
}

// StructureNotifyMask also delivers configure and unmap events, so the handler waits for the first
// MapNotify and then removes itself. After that it raises the client area and lets the frame bring
// the X stacking in line with its list.
void MDI_child::_firstMapHandler(Widget w, XtPointer client, XEvent* event, Boolean*)
{
    if (event->type != MapNotify)
        return;
    XtRemoveEventHandler(w, StructureNotifyMask, False, _firstMapHandler, client);
    auto* self = static_cast<MDI_child*>(client);
    self->_raiseWindow();
    if (self->_frame != nullptr)
        self->_frame->_restack();
}

void MDI_child::popupMenu(Boolean atPointer)
{
    if (_menu != nullptr)
        _menu->popup(atPointer);
}

void MDI_child::setIconColor(Pixel pixel)
{
    if (_title != nullptr)
        _title->setColor(pixel);
    if (_icon != nullptr)
        _icon->setColor(pixel);
}

// Gives 0 without an icon, which a caller cannot tell from a real pixel value of 0.
Pixel MDI_child::getIconColor() const
{
    return _icon != nullptr ? static_cast<Pixel>(_icon->getColor()) : 0;
}

void MDI_child::setIconPixmap(Pixmap pixmap)
{
    if (_icon != nullptr)
        _icon->setPixmap(pixmap);
}

void MDI_child::setIconName(const char* name)
{
    if (_icon != nullptr)
        _icon->setIconName(name);
}

Widget MDI_child::iconWidget() const
{
    return _icon != nullptr ? _icon->base() : nullptr;
}

void MDI_child::setTitlePixmap(Pixmap pixmap)
{
    if (_title != nullptr)
        _title->setPixmap(pixmap);
}

void MDI_child::setTitle(const char* text)
{
    if (_title != nullptr)
        _title->setTitle(text);
}

const char* MDI_child::titleText() const
{
    return _title != nullptr ? _title->getTitle() : nullptr;
}

// The minimised state is tested first and wins when both flags are set: item 4 is then enabled,
// while 2 and 3 are not.
bool MDI_child::menuItemEnabled(int item) const
{
    if (_minimized)
        return item != 2 && item != 3;
    if (_maximized)
        return item != 4;
    return item != 0;
}
