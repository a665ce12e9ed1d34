/*
 * Builds the parts of an MDI child's border and its menu on two layers. MDI_base_decor keeps the
 * link to the child and the shared GCs, and MDI_decor adds drawing and pointer input for the
 * corners, sides, buttons, title and icon. Static functions with the Xt handler signature are the
 * way in from the toolkit, and the virtual _map, _expose and _input are what the concrete classes
 * override. The menu sits directly on the lower layer and has event processing of its own.
 */
#pragma once

// The decorations of an MDI child: corners, sides, buttons and the title
// (core widgets in the child's form that draw themselves on Expose and turn
// pointer input into operations on the child), the icon of a minimised
// child and its window menu. GCs come from the Xt cache, made at the first
// map; the child owns the objects, its form the widgets.

#include "forms/forms_mdi.h"

// Holds a plain back pointer to the child, which owns this object and so must outlive it. The GCs
// start as null, and that is their state until the first map.
class MDI_base_decor : public MDI_base {
public:
    MDI_base_decor(const char* name, MDI_child* child);
    ~MDI_base_decor() override;
    const char* className() const override { return "MDI_base_decor"; }
    void show() override;
    void _clearWidget() override;
    virtual void _map();

    MDI_child* child() const { return _child; }
    void _drawLine(Position x1, Position y1, Position x2, Position y2, GC& gc);
    void _drawShadows(Position x, Position y, Dimension width, Dimension height, Dimension thick, Boolean in,
                      Boolean top, Boolean left, Boolean bottom, Boolean right, Boolean win);

protected:
    void _releaseGCs();
    // Static because Xt calls handlers as plain functions; the object has to travel in the client
    // pointer given at registration. The same holds for the other static handlers below.
    static void _mapHandler(Widget, XtPointer client, XEvent* event, Boolean*);

    MDI_child* _child;
    GC _topShadowGC = nullptr;
    GC _bottomShadowGC = nullptr;
    GC _foregroundGC = nullptr;
    GC _backgroundGC = nullptr;
    GC _blackGC = nullptr;
    GC _whiteGC = nullptr;
};

// Abstract through _expose: a concrete decoration has to draw itself, while _input does nothing
// unless it is overridden.
class MDI_decor : public MDI_base_decor {
public:
    // The parent may be left out. MDI_icon is the one class here whose own constructor asks for
    // it, as an icon isn't placed like the parts of the border.
    MDI_decor(const char* name, MDI_child* child, Widget parent = nullptr);
    ~MDI_decor() override;
    const char* className() const override { return "MDI_decor"; }
    virtual void _expose(XEvent* event) = 0;
    virtual void _input(XEvent*) {}
    long _contrastPixel(Pixel pixel) const;
    // Moves the target (the child's form or its icon) or resizes the child
    // with an outline from the pointer, and applies the result.
    void _moveChild(Widget target);
    void _resizeChild(int direction);

protected:
    void _raiseAndActivate();
    static void _exposeHandler(Widget, XtPointer client, XEvent* event, Boolean*);
    static void _inputHandler(Widget, XtPointer client, XEvent* event, Boolean*);

    Dimension _borderSize;
    Dimension _buttonSize;
    Dimension _cornerSize;
};

class MDI_corner : public MDI_decor {
public:
    // The constructor takes a plain int, so these values are part of the interface. Bit 0 means
    // right and bit 1 means bottom, which makes bottomRight 3.
    enum Kind { topLeft = 0, topRight = 1, bottomLeft = 2, bottomRight = 3 };
    MDI_corner(const char* name, MDI_child* child, int kind);
    const char* className() const override { return "MDI_corner"; }
    void _map() override;
    void _expose(XEvent* event) override;
    void _input(XEvent* event) override;

private:
    int _kind;
};

class MDI_side : public MDI_decor {
public:
    // These numbers are not the direction bits of MDI_resize_state, where 1 is top, 2 right, 4
    // bottom and 8 left, so a Side has to be translated before it can serve as a direction.
    enum Side { top = 0, bottom = 1, left = 2, right = 3 };
    MDI_side(const char* name, MDI_child* child, Side side);
    const char* className() const override { return "MDI_side"; }
    void _map() override;
    void _expose(XEvent* event) override;
    void _input(XEvent* event) override;
    virtual void _configure(XConfigureEvent* event);

private:
    static void _structureHandler(Widget, XtPointer client, XEvent* event, Boolean*);
    Side _side;
    // Both start at -1, a size no window can have, so the first real size is bound to differ from
    // them.
    int _lastWidth = -1;
    int _lastHeight = -1;
};

class MDI_button : public MDI_decor {
public:
    // As with the corners, the constructor takes an int, so the values must stay in step with what
    // callers pass.
    enum Kind { menu = 0, minimize = 1, maximize = 2 };
    MDI_button(const char* name, MDI_child* child, int kind);
    const char* className() const override { return "MDI_button"; }
    void _map() override;
    void _expose(XEvent* event) override;
    void _input(XEvent* event) override;
    virtual void _redraw();

private:
    void _close();
    Boolean _pressed = False;
    int _kind;
};

class MDI_title : public MDI_decor {
public:
    MDI_title(const char* name, MDI_child* child);
    ~MDI_title() override;
    const char* className() const override { return "MDI_title"; }
    void _clearWidget() override;
    void _map() override;
    void _expose(XEvent* event) override;
    void _input(XEvent* event) override;
    virtual void _redraw();
    virtual void _configure(XConfigureEvent* event);

    void setPixmap(Pixmap pixmap);
    void setTitle(const char* text);
    // Null means no title was ever set, which _hasTitle keeps apart from an empty one. The pointer
    // leads into _titleText and is good only until that string changes or the object goes.
    const char* getTitle() const { return _hasTitle ? _titleText.c_str() : nullptr; }
    // Only stores the colour; nothing is redrawn here.
    void setColor(Pixel pixel) { _titleColor = static_cast<long>(pixel); }

private:
    void _releaseOwn();
    static void _structureHandler(Widget, XtPointer client, XEvent* event, Boolean*);
    Boolean _pressed = False;
    bool _hasTitle = false;
    std::string _titleText;
    GC _textGC = nullptr;
    Pixmap _pixmap = 0;
    GC _pixmapGC = nullptr;
    // Tells whether _pixmap is the decoration's to free, since one handed in by a caller stays the
    // caller's.
    Boolean _ownPixmap = False;
    Dimension _pixmapWidth = 0;
    Dimension _pixmapHeight = 0;
    XFontStruct* _titleFont = nullptr;
    int _lastWidth = -1;
    int _lastHeight = -1;
    long _titleColor = -1;
};

class MDI_icon : public MDI_decor {
public:
    MDI_icon(const char* name, MDI_child* child, Widget parent);
    ~MDI_icon() override;
    const char* className() const override { return "MDI_icon"; }
    void show() override;
    void _clearWidget() override;
    void _map() override;
    void _expose(XEvent* event) override;
    void _input(XEvent* event) override;

    void setPixmap(Pixmap pixmap);
    void setIconName(const char* name);
    void setColor(Pixel pixel) { _color = static_cast<long>(pixel); }
    long getColor() const { return _color; }
    const char* label() const;

private:
    void _releaseOwn();
    GC _textGC = nullptr;
    GC _copyGC = nullptr;
    // Holds a Pixel in a long so that -1 can stand for no colour; getColor returns -1 until
    // setColor is called.
    long _color = -1;
    bool _hasName = false;
    std::string _iconName;
    XFontStruct* _iconFont = nullptr;
    Pixmap _pixmap = 0;
    Boolean _ownPixmap = False;
    Dimension _pixmapWidth = 0;
    Dimension _pixmapHeight = 0;
};

// Not an MDI_decor, so it has no _expose or _input to override. Events reach it through popup and
// _processEvents, and a chosen item through _processItem.
class MDI_menu : public MDI_base_decor {
public:
    using Item = int;
    MDI_menu(const char* name, MDI_child* child);
    ~MDI_menu() override;
    const char* className() const override { return "MDI_menu"; }
    void _clearWidget() override;
    void _map() override;
    virtual void popup(Boolean atPointer);
    virtual void _processEvents();
    virtual void _processItem(Item item);
    virtual void _redraw();

    Item _trackPointer(XMotionEvent* event);
    // There is no range check: item must be 0 to 7, so the -1 that _currentItem starts with must
    // not be passed.
    const std::string& text(int item) const { return _texts[item]; }
    int itemHeight() const { return _itemHeight; }

private:
    void _drawItem(Item item);
    void _highlightItem(Item item, Boolean on);
    Boolean _grabPointer();
    void _ungrabPointer();
    void _releaseMenuGCs();
    // Has the form of an Xt work procedure: Xt calls it when no events are waiting and removes it
    // once it returns True, after which the id it was registered under must not be used again.
    static Boolean _processItemProc(XtPointer client);

    Boolean _saveUnder = True;
    std::string _texts[8];
    XFontStruct* _menuFont = nullptr;
    GC _normalGC = nullptr;
    GC _disabledGC = nullptr;
    GC _eraseGC = nullptr;
    Item _currentItem = -1;
    int _itemHeight = 0;
    int _width = 0;
    int _height = 0;
    XtWorkProcId _workProc = 0;
};

// A pixmap given to a decoration (the caller keeps it): frees the one the
// decoration owned before and reads the new one's size.
void mdi_take_pixmap(Widget base, Pixmap pixmap, Pixmap& held, Boolean& owned, Dimension& width, Dimension& height);
