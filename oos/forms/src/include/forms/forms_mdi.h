#pragma once

// The MDI layer: a frame (Forms_MDIFrame) with a scrolled work area holds
// child windows (Forms_MDIChild) that the layer decorates, moves and
// resizes with an outline, minimises to icons and serves with a window
// menu. The frame does not own its children; a child owns its decorations.
// Every object has one main widget (_base, null until made and again after
// Xt destroyed it); no object destroys its widget, widgets go with their
// Xt parent. The virtual operations are an interface for the application
// frame's shell and viewport windows: keep their order.

#include "forms/forms_mdi_geometry.h"

#include "kex/kex.h"

#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>

#include <memory>
#include <string>

class Forms_MDIFrame;
class MDI_base_child;
class MDI_child;
class Forms_Form;

// Stops the program naming the broken precondition; user input never gets here.
[[noreturn]] void mdi_assert_failed(const char* condition, const char* operation);
#define MDI_REQUIRE(cond, op)                      \
    do {                                           \
        if (!(cond))                               \
            mdi_assert_failed(#cond, op);          \
    } while (0)

// The graphics of the application shell that the first frame found.
struct MDI_gx {
    Visual* visual = nullptr;
    int depth = 8;
    Colormap colormap = 0;
    Pixel background = ~Pixel(0);
    bool found = false;
};
const MDI_gx& mdi_gx();

class MDI_base {
public:
    explicit MDI_base(const char* name);
    MDI_base(const MDI_base&) = delete;
    MDI_base& operator=(const MDI_base&) = delete;
    virtual ~MDI_base();
    virtual const char* className() const { return "MDI_base"; }
    virtual operator Widget() const;
    virtual void get_position(int* x, int* y);
    virtual void get_size(int* w, int* h);
    virtual void show();
    virtual void hide_();
    virtual void map();
    virtual void _clearWidget();

    Widget base() const { return _base; }
    const char* name() const { return _name.c_str(); }
    bool isManaged() const;
    bool operator==(const MDI_base& other) const { return _base == other._base; }
    void print(const char* label = "MDI_base");

protected:
    void _installDestroyHandler();
    void _removeDestroyHandler();
    void _getResources(XtResource* resources, int count);
    void _setResources(Widget w, const char* const* lines);
    bool _hasDestroyHandler() const { return _destroyHandler; }

    Widget _base = nullptr;
    std::string _name;

private:
    static void _destroyCallback(Widget, XtPointer client, XtPointer);
    bool _destroyHandler = false;
};

// A counted reference that script values hold instead of the window itself;
// the window clears it when it goes, so old values read as gone.
struct MDI_handle {
    MDI_base* object = nullptr;
};

class Forms_MDIFrame : public MDI_base {
public:
    Forms_MDIFrame(const char* name, Widget parent, int x, int y, int w, int h, Boolean scrolled);
    Forms_MDIFrame(Forms_Form* form, int x, int y, int w, int h, Boolean scrolled);
    ~Forms_MDIFrame() override;
    const char* className() const override { return "Forms_MDIFrame"; }
    void show() override;
    void _clearWidget() override;
    virtual void add(MDI_base_child* win);
    virtual void remove(MDI_base_child* win);
    virtual void closeChild(MDI_base_child* win);
    virtual void activateChild(MDI_base_child* win, Boolean raise);
    virtual void _placeWindow(MDI_base_child* win);
    virtual void update_scroll_area();

    static void init_gx_globals(Widget parent);
    void setPositionAndSize(int x, int y, int w, int h, Boolean inner);
    void setBackground(Pixel pixel);
    Boolean is_scrolled() const { return _scrolled; }
    void set_scrolled(Boolean scrolled, Boolean apply);
    void _add(MDI_base_child* win);
    void _remove(MDI_base_child* win);
    void _raiseChild(MDI_base_child* win);
    void _lowerChild(MDI_base_child* win);
    int get_index(MDI_base_child* win) const;
    MDI_base_child* get_top_child() const;
    Boolean has_child(MDI_base_child* win) const { return get_index(win) >= 0; }
    Boolean is_top_child(MDI_base_child* win) const;
    MDI_base_child* const* children() const { return _children.data(); }
    int nchildren() const { return static_cast<int>(_children.size()); }
    MDI_base_child* find_child_at(int x, int y);
    void _updateChildren();
    void get_clip_size(int* w, int* h);
    void get_position(Widget widget, int* x, int* y);
    using MDI_base::get_position;
    void get_icon_position(Widget icon, int* x, int* y);
    void release_icon_position(Widget icon);
    Boolean check_expose_area(MDI_base_child* win, Widget exposed_widget, int x, int y, int w, int h,
                              Boolean* totally_obscured, MDI_clip_box** result_boxes, int* nresult_boxes);
    Boolean split_expose_area(MDI_base_child* win, Widget exposed_widget, int x, int y, int w, int h,
                              Boolean* totally_obscured, MDI_clip_box** result_boxes, int* nresult_boxes);
    void print(const char* label = "Forms_MDIFrame");
    Widget drawArea() const { return _drawArea; }
    Widget clipWindow() const { return _clipWin; }
    int cascadeCounter() const { return _nextPlace; }
    // Stacks the children's X windows in the order of the list (the toolkit
    // realises siblings in reverse order).
    void _restack();

    // The frame's script value (type "FormsMDIFrame").
    Kex_symbol_rec _kexSelf;
    // The script value of the form the frame was made in (none otherwise).
    Kex_symbol_rec _kexParent;

protected:
    void _init(const char* name, Widget parent, int x, int y, int w, int h, Boolean scrolled);

    Widget _scrolledWindow = nullptr;
    Widget _scrollX = nullptr;
    Widget _scrollY = nullptr;
    Widget _clipWin = nullptr;
    Widget _drawArea = nullptr;
    Boolean _scrolled = False;
    // Back (index 0) to front (last); the frame does not own them.
    std::vector<MDI_base_child*> _children;
    int _nextPlace = 0;
    MDI_icon_slots _iconSlots;

private:
    static void _resizeCallback(Widget, XtPointer client, XtPointer);
    void _makeSelf();
};

class MDI_base_child : public MDI_base {
public:
    explicit MDI_base_child(const char* name);
    const char* className() const override { return "MDI_base_child"; }
    void get_position(int* x, int* y) override;
    void get_size(int* w, int* h) override;
    void show() override;
    virtual void setPosition(Position x, Position y);
    virtual void setSize(Dimension w, Dimension h);
    virtual void raise();
    virtual void lower();
    virtual void hide_window_or_icon() = 0;
    virtual void activate(Boolean raise) = 0;
    virtual void _buildClientArea(Widget client) = 0;
    virtual void _createWindow(Widget parent) = 0;
    virtual void _update() = 0;

    Forms_MDIFrame* frame() const { return _frame; }
    void setFrame(Forms_MDIFrame* frame) { _frame = frame; }
    void setParent(Widget parent) { _parent = parent; }
    Widget clientArea() const { return _clientArea; }

protected:
    Widget _clientArea = nullptr;
    Position _x = -1;
    Position _y = -1;
    Dimension _width = 65535;
    Dimension _height = 65535;
    Boolean _geometrySet = False;
    Widget _parent = nullptr;
    Forms_MDIFrame* _frame = nullptr;
};

class MDI_corner;
class MDI_side;
class MDI_button;
class MDI_title;
class MDI_icon;
class MDI_menu;
class MDI_base_decor;

class MDI_child : public MDI_base_child {
public:
    explicit MDI_child(const char* name);
    ~MDI_child() override;
    const char* className() const override { return "MDI_child"; }
    void setPosition(Position x, Position y) override;
    void setSize(Dimension w, Dimension h) override;
    void raise() override;
    void lower() override;
    void hide_window_or_icon() override;
    void activate(Boolean) override {}
    void _createWindow(Widget parent) override;
    void _update() override {}
    virtual void minimize();
    virtual void maximize();
    virtual void restore();
    virtual void _raiseWindow();

    Boolean isMinimized() const { return _minimized; }
    Boolean isMaximized() const { return _maximized; }
    Dimension minWidth() const { return _minWidth; }
    Dimension minHeight() const { return _minHeight; }
    void setLimits(Dimension min_w, Dimension max_w, Dimension min_h, Dimension max_h);
    void popupMenu(Boolean atPointer);
    void setIconColor(Pixel pixel);
    Pixel getIconColor() const;
    void setIconPixmap(Pixmap pixmap);
    void setIconName(const char* name);
    Widget iconWidget() const;
    void setTitlePixmap(Pixmap pixmap);
    void setTitle(const char* text);
    const char* titleText() const;
    // Whether the window menu offers the item now (0 restore ... 7 close).
    bool menuItemEnabled(int item) const;
    // The decoration part of that index (0-3 corners, 4-7 sides, 8 menu
    // button, 9 minimize, 10 maximize, 11 title, 12 icon, 13 menu); null when
    // not built.
    MDI_base_decor* decoration(int index) const;

protected:
    void _deleteDecorations();

    MDI_corner* _corners[4] = {};
    MDI_side* _sides[4] = {};
    MDI_button* _menuButton = nullptr;
    MDI_button* _minimizeButton = nullptr;
    MDI_button* _maximizeButton = nullptr;
    MDI_title* _title = nullptr;
    MDI_icon* _icon = nullptr;
    MDI_menu* _menu = nullptr;
    Dimension _savedWidth = 0;
    Dimension _savedHeight = 0;
    Position _savedX = 0;
    Position _savedY = 0;
    Dimension _minWidth = 78;
    Dimension _maxWidth = 65535;
    Dimension _minHeight = 78;
    Dimension _maxHeight = 65535;
    Boolean _showBorder = True;
    Boolean _showResize = True;
    Boolean _showTitle = True;
    Boolean _showMenu = True;
    Boolean _showMinimize = True;
    Boolean _showMaximize = True;
    Boolean _maximized = False;
    Boolean _minimized = False;

private:
    void _redrawMaximize();
    static void _firstMapHandler(Widget, XtPointer client, XEvent* event, Boolean*);
};

class Forms_MDIChild : public MDI_child {
public:
    Forms_MDIChild(const char* name, int x, int y, int w, int h, Forms_MDIFrame* frame);
    Forms_MDIChild(Forms_MDIFrame* frame, int x, int y, int w, int h, const std::string& name, Boolean minimized,
                   Boolean maximized);
    ~Forms_MDIChild() override;
    void _buildClientArea(Widget client) override;

    // The client area (an XmForm) that the owner fills.
    Widget client() const { return _client; }
    // The form in which script programs place widgets on this child (its
    // bulletin board fills the client area), made on first use.
    Forms_Form* workForm();

    static void set_look_and_feel(const char* style) { mdi_set_look_and_feel(style); }
    static Boolean is_look_and_feel(const char* style) { return mdi_is_look_and_feel(style); }
    static const char* get_look_and_feel() { return mdi_get_look_and_feel(); }
    static int mdi_get_border_width();
    static int mdi_get_title_height();
    static void mdi_update_sizes() { ::mdi_update_sizes(); }

    // Script accessors.
    Forms_MDIFrame* get_Parent() const { return _kexFrame; }
    int get_Left();
    void set_Left(int value);
    int get_Top();
    void set_Top(int value);
    int get_Width();
    void set_Width(int value);
    int get_Height();
    void set_Height(int value);
    std::string get_Caption() const;
    bool set_Caption(const char* text);
    bool get_Minimized() const { return isMinimized(); }
    void set_Minimized(bool value);
    bool get_Maximized() const { return isMaximized(); }
    void set_Maximized(bool value);
    bool set_Tooltip(const char* text);
    std::string get_Tooltip() const;
    void Show();
    void Hide() { hide_(); }

    Kex_symbol_rec _kexSelf;
    // The frame's script value, so that a frame gone first reads as gone.
    Kex_symbol_rec _kexFrameValue;

protected:
    void _construct(Forms_MDIFrame* frame, int x, int y, int w, int h);

    Widget _client = nullptr;
    Kex_symbol_rec _workForm;
    int _initX = 0;
    int _initY = 0;
    int _initWidth = 0;
    int _initHeight = 0;
    Forms_MDIFrame* _kexFrame = nullptr;
};

// The script types and their installation (forms_install calls it).
extern Kex_object_type att_forms_MDIFrame;
extern Kex_object_type att_forms_MDIChild;
void forms_mdi_install();
// The window behind a script value of that type, or null (gone or other).
Forms_MDIFrame* mdi_frame_of_value(const Kex_symbol_rec* value);
Forms_MDIChild* mdi_child_of_value(const Kex_symbol_rec* value);
// A fresh script value referring to the window.
void mdi_make_self(Kex_symbol_rec& self, Kex_object_type* type, MDI_base* object);
void mdi_clear_self(Kex_symbol_rec& self);

// Lets an MDI child stand where a form is expected: a new form on the
// child's client work widget; none (and nothing reported) for other values.
Forms_Form* Forms_Form_from_MDIChild(const Kex_symbol_rec& value, bool& found);
// The child that made the form, for FormToMDIChild.
Forms_MDIChild* mdi_child_of_form(Forms_Form* form);

// Windows made by script programs go with their widgets.
void mdi_delete_with_widget(MDI_base* object);
