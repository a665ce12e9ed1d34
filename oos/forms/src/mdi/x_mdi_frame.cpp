// The MDI frame: a bulletin board "shell" with a scrolled window whose
// drawing area holds the children's forms, the children's stacking order,
// their cascade places and the icon places.
#include "forms/forms_mdi.h"

#include "core/forms_internal.h"
#include "forms/forms_classes.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <Xm/BulletinB.h>
#include <Xm/DrawingA.h>
#include <Xm/ScrolledW.h>

#include <algorithm>
#include <cstring>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

Forms_MDIFrame::Forms_MDIFrame(const char* name, Widget parent, int x, int y, int w, int h, Boolean scrolled)
    : MDI_base(name)
{
    _init(name, parent, x, y, w, h, scrolled);
    _makeSelf();
}

Forms_MDIFrame::Forms_MDIFrame(Forms_Form* form, int x, int y, int w, int h, Boolean scrolled)
    : MDI_base("KEX_Forms_MDIFrame")
{
    // Set before _makeSelf() runs, so the parent value is in place when the frame's own value is
    // made.
    _kexParent = form->own_value;
    _init("KEX_Forms_MDIFrame", form->widget, x, y, w, h, scrolled);
    _makeSelf();
}

void Forms_MDIFrame::_makeSelf()
{
    mdi_make_self(_kexSelf, &att_forms_MDIFrame, this);
}

// The widgets may outlive this object, so callbacks that carry this must go. After _clearWidget()
// both pointers are null and nothing is left to remove.
Forms_MDIFrame::~Forms_MDIFrame()
{
    if (_drawArea != nullptr)
        XtRemoveCallback(_drawArea, XmNresizeCallback, _resizeCallback, this);
    if (_clipWin != nullptr)
        XtRemoveCallback(_clipWin, XmNresizeCallback, _resizeCallback, this);
    // Children outliving the frame must not reach it.
    for (MDI_base_child* child : _children)
        child->setFrame(nullptr);
    mdi_clear_self(_kexSelf);
}

// Builds the widgets from the outside in: shell, scrolled window, drawing area. The children's
// forms later go into the drawing area.
void Forms_MDIFrame::_init(const char* name, Widget parent, int x, int y, int w, int h, Boolean scrolled)
{
    MDI_REQUIRE(parent != nullptr, "Forms_MDIFrame::_init");
    _children.clear();
    _nextPlace = 0;
    static const char* const lines[] = {"*canvas.resizePolicy:     XmRESIZE_GROW", nullptr};
    _setResources(parent, lines);
    // Must run before mdi_gx() is read. Depth, colormap and visual are then passed together to the
    // widgets below, because X rejects a window in which they do not fit each other.
    init_gx_globals(parent);
    const MDI_gx& gx = mdi_gx();
    _base = XtVaCreateWidget("shell", xmBulletinBoardWidgetClass, parent, XmNdialogStyle, 0, XmNmarginWidth, 0,
                             XmNmarginHeight, 0, XtNdepth, gx.depth, XtNcolormap, gx.colormap, XtNvisual, gx.visual,
                             nullptr);
    Arg args[20];
    Cardinal n = 0;
    XtSetArg(args[n], XmNscrollingPolicy, XmAUTOMATIC); ++n;
    XtSetArg(args[n], XtNdepth, gx.depth); ++n;
    XtSetArg(args[n], XtNcolormap, gx.colormap); ++n;
    XtSetArg(args[n], XtNvisual, gx.visual); ++n;
    // No auto-drag: Motif keeps records of the drop sites it puts on the
    // scroll bars after the frame has gone, and takes a later widget at the
    // same address for them.
    XtSetArg(args[n], XmNautoDragModel, XmAUTO_DRAG_DISABLED); ++n;
    _scrolledWindow = XtCreateWidget(name, xmScrolledWindowWidgetClass, _base, args, n);
    _installDestroyHandler();
    _drawArea = XtVaCreateWidget(name, xmDrawingAreaWidgetClass, _scrolledWindow, XmNresizePolicy, XmRESIZE_GROW,
                                 XmNmarginWidth, 0, XmNmarginHeight, 0, XtNbackground, gx.background, XtNdepth,
                                 gx.depth, XtNcolormap, gx.colormap, XtNvisual, gx.visual, nullptr);
    XtVaSetValues(_scrolledWindow, XmNworkWindow, _drawArea, nullptr);
    // Needs the three widgets above, which setPositionAndSize() checks for.
    setPositionAndSize(x, y, w, h, True);
    // With automatic scrolling Motif creates the scroll bars and the clip window itself, so they
    // are asked for here.
    XtVaGetValues(_scrolledWindow, XmNhorizontalScrollBar, &_scrollX, XmNverticalScrollBar, &_scrollY, nullptr);
    // Takes the bars out of keyboard traversal, so that Tab does not stop on them.
    if (_scrollX != nullptr)
        XtVaSetValues(_scrollX, XmNnavigationType, XmNONE, nullptr);
    if (_scrollY != nullptr)
        XtVaSetValues(_scrollY, XmNnavigationType, XmNONE, nullptr);
    _scrolled = scrolled;
    // Both widgets are watched, because a change in either can upset the margin that
    // update_scroll_area() keeps between them.
    XtAddCallback(_drawArea, XmNresizeCallback, _resizeCallback, this);
    XtVaGetValues(_scrolledWindow, XmNclipWindow, &_clipWin, nullptr);
    if (_clipWin != nullptr)
        XtAddCallback(_clipWin, XmNresizeCallback, _resizeCallback, this);
}

void Forms_MDIFrame::_resizeCallback(Widget, XtPointer client, XtPointer)
{
    static_cast<Forms_MDIFrame*>(client)->update_scroll_area();
}

void Forms_MDIFrame::show()
{
    MDI_REQUIRE(_drawArea != nullptr && _scrolledWindow != nullptr, "Forms_MDIFrame::show");
    MDI_REQUIRE(_scrollX != nullptr && _scrollY != nullptr, "Forms_MDIFrame::show");
    // Undoes the False that add() sets when it manages the frame ahead of time.
    XtVaSetValues(_base, XtNmappedWhenManaged, True, nullptr);
    // A copy: placing may not change the list, but a child's show may run callbacks.
    const std::vector<MDI_base_child*> children = _children;
    // The children take new cascade places on each call, so positions they had before are
    // replaced.
    for (MDI_base_child* child : children)
        _placeWindow(child);
    XtManageChild(_drawArea);
    XtManageChild(_scrolledWindow);
    // Brings the bars in line with _scrolled, which set_scrolled() may have changed without
    // applying it.
    for (Widget bar : {_scrollX, _scrollY}) {
        if (_scrolled && !XtIsManaged(bar))
            XtManageChild(bar);
        else if (!_scrolled && XtIsManaged(bar))
            XtUnmanageChild(bar);
    }
    MDI_base::show();
}

// A single -1 replaces all four values and makes the frame fill its parent: (10, 10, -1, 50) in a
// parent of 800 by 600 becomes (0, 0, 800, 600).
void Forms_MDIFrame::setPositionAndSize(int x, int y, int w, int h, Boolean inner)
{
    MDI_REQUIRE(_base != nullptr && _scrolledWindow != nullptr && _drawArea != nullptr,
                "Forms_MDIFrame::setPositionAndSize");
    if (x == -1 || y == -1 || w == -1 || h == -1) {
        Widget parent = XtParent(_base);
        MDI_REQUIRE(parent != nullptr, "Forms_MDIFrame::setPositionAndSize");
        Dimension pw = 0;
        Dimension ph = 0;
        XtVaGetValues(parent, XtNwidth, &pw, XtNheight, &ph, nullptr);
        x = 0;
        y = 0;
        w = pw;
        h = ph;
    }
    const auto px = static_cast<Position>(x);
    const auto py = static_cast<Position>(y);
    // X does not accept a window of zero width or height, so 1 is the least.
    const auto dw = static_cast<Dimension>(std::max(w, 1));
    const auto dh = static_cast<Dimension>(std::max(h, 1));
    XtVaSetValues(_base, XtNx, px, XtNy, py, XtNwidth, dw, XtNheight, dh, nullptr);
    // The scrolled window is a child of the frame's own widget, which lies
    // at (x, y) already: it fills that widget from its origin, whether it has
    // a window yet or not (placed at (x, y) as well, the work area would
    // start at twice the offset and lose its right and bottom).
    (void)inner;
    XtVaSetValues(_scrolledWindow, XtNx, Position(0), XtNy, Position(0), XtNwidth, dw, XtNheight, dh, nullptr);
    // Sized here only until it has a window; later it grows through its resize policy and
    // update_scroll_area().
    if (XtWindow(_drawArea) == 0)
        XtVaSetValues(_drawArea, XtNwidth, dw, XtNheight, dh, nullptr);
}

void Forms_MDIFrame::setBackground(Pixel pixel)
{
    MDI_REQUIRE(_drawArea != nullptr, "Forms_MDIFrame::setBackground");
    XtVaSetValues(_drawArea, XtNbackground, pixel, nullptr);
}

// With apply False the flag is just recorded, and the next show() brings the bars in line.
void Forms_MDIFrame::set_scrolled(Boolean scrolled, Boolean apply)
{
    if (scrolled == _scrolled)
        return;
    _scrolled = scrolled;
    if (!apply || _scrollX == nullptr || _scrollY == nullptr)
        return;
    for (Widget bar : {_scrollX, _scrollY}) {
        if (scrolled && !XtIsManaged(bar))
            XtManageChild(bar);
        else if (!scrolled && XtIsManaged(bar))
            XtUnmanageChild(bar);
    }
}

// Keeps the drawing area at least 300 pixels larger than the clip window in both directions, and
// does not shrink it. With a clip of 500 by 400 and an area of 600 by 900, the width becomes 800
// and the height stays 900.
void Forms_MDIFrame::update_scroll_area()
{
    if (_clipWin == nullptr || _drawArea == nullptr || !XtIsManaged(_clipWin) || !XtIsManaged(_drawArea))
        return;
    Dimension cw = 0, ch = 0, dw = 0, dh = 0;
    XtVaGetValues(_clipWin, XtNwidth, &cw, XtNheight, &ch, nullptr);
    XtVaGetValues(_drawArea, XtNwidth, &dw, XtNheight, &dh, nullptr);
    // Also ends the chain of callbacks: the resize below calls this method again, which then finds
    // the sizes large enough.
    if (dw >= cw + 300 && dh >= ch + 300)
        return;
    if (dw < cw + 300)
        dw = static_cast<Dimension>(cw + 300);
    if (dh < ch + 300)
        dh = static_cast<Dimension>(ch + 300);
    XtVaSetValues(_drawArea, XtNwidth, dw, XtNheight, dh, nullptr);
}

// The list runs from bottom to top, so a window added at the end is the top child. The parent is
// the drawing area, which the child needs before its first show().
void Forms_MDIFrame::_add(MDI_base_child* win)
{
    MDI_REQUIRE(win != nullptr, "Forms_MDIFrame::_add");
    win->setFrame(this);
    _children.push_back(win);
    win->setParent(_drawArea);
}

void Forms_MDIFrame::add(MDI_base_child* win)
{
    _add(win);
    // Managed but unmapped, so the frame stays invisible until show() turns mapping on again.
    if (!XtIsManaged(_base)) {
        XtVaSetValues(_base, XtNmappedWhenManaged, False, nullptr);
        XtManageChild(_base);
    }
    _placeWindow(win);
}

// The lenient form used for reordering: it does not hide the window, and one that is not in the
// list just loses its frame.
void Forms_MDIFrame::_remove(MDI_base_child* win)
{
    MDI_REQUIRE(win != nullptr, "Forms_MDIFrame::_remove");
    win->setFrame(nullptr);
    auto found = std::find(_children.begin(), _children.end(), win);
    if (found == _children.end())
        return;
    // The iterator found is used after this call, so setParent() must not change the list.
    win->setParent(nullptr);
    _children.erase(found);
}

// The strict form: the window must be in the list, and it is hidden if it has a widget. Neither
// hide_() nor setParent() may change the list, as found is used after them.
void Forms_MDIFrame::remove(MDI_base_child* win)
{
    MDI_REQUIRE(win != nullptr, "Forms_MDIFrame::remove");
    win->setFrame(nullptr);
    auto found = std::find(_children.begin(), _children.end(), win);
    MDI_REQUIRE(found != _children.end(), "Forms_MDIFrame::remove");
    if (win->base() != nullptr)
        win->hide_();
    win->setParent(nullptr);
    _children.erase(found);
}

// Moves the window to the end of the list by taking it out and adding it again, which also resets
// its frame and parent. The X window is left to the caller, such as MDI_child::raise().
void Forms_MDIFrame::_raiseChild(MDI_base_child* win)
{
    if (!_children.empty() && _children.back() != win) {
        _remove(win);
        _add(win);
    }
}

// Changes the list alone; frame and parent stay set, unlike in _raiseChild(). A window already at
// the bottom, or not in the list, is left as it is.
void Forms_MDIFrame::_lowerChild(MDI_base_child* win)
{
    auto found = std::find(_children.begin(), _children.end(), win);
    if (found == _children.end() || found == _children.begin())
        return;
    _children.erase(found);
    _children.insert(_children.begin(), win);
}

// Uses the next cascade offset for both x and y, then shows the window. The position is set first,
// so a child without a widget stores it and is created in the right place.
void Forms_MDIFrame::_placeWindow(MDI_base_child* win)
{
    MDI_REQUIRE(win != nullptr, "Forms_MDIFrame::_placeWindow");
    const int k = _nextPlace;
    const int at = mdi_cascade_offset(k);
    _nextPlace = mdi_next_cascade(k);
    win->setPosition(static_cast<Position>(at), static_cast<Position>(at));
    win->show();
}

// Counts from 0 at the bottom of the stack; -1 means that the window is not in the list.
int Forms_MDIFrame::get_index(MDI_base_child* win) const
{
    MDI_REQUIRE(win != nullptr, "Forms_MDIFrame::get_index");
    auto found = std::find(_children.begin(), _children.end(), win);
    return found == _children.end() ? -1 : static_cast<int>(found - _children.begin());
}

MDI_base_child* Forms_MDIFrame::get_top_child() const
{
    return _children.empty() ? nullptr : _children.back();
}

Boolean Forms_MDIFrame::is_top_child(MDI_base_child* win) const
{
    return get_index(win) == nchildren() - 1;
}

// Takes root-window coordinates, as XtTranslateCoords gives them. The list is walked from its end,
// so where two windows overlap the front one is found.
MDI_base_child* Forms_MDIFrame::find_child_at(int x, int y)
{
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        MDI_base_child* child = *it;
        if (std::string(child->className()) == "MDI_child" && static_cast<MDI_child*>(child)->isMinimized())
            continue;
        Widget w = child->base();
        if (w == nullptr || !XtIsManaged(w) || XtWindow(w) == 0)
            continue;
        Position rx = 0, ry = 0;
        XtTranslateCoords(w, 0, 0, &rx, &ry);
        Dimension ww = 0, wh = 0;
        XtVaGetValues(w, XtNwidth, &ww, XtNheight, &wh, nullptr);
        if (x >= rx && x <= rx + ww && y >= ry && y <= ry + wh)
            return child;
    }
    return nullptr;
}

// Raising the windows from the first entry to the last leaves the last one on top, so the X
// stacking matches the list. Minimised children are passed over, as their window is hidden behind
// an icon.
void Forms_MDIFrame::_restack()
{
    for (MDI_base_child* child : _children) {
        Widget w = child->base();
        if (std::strcmp(child->className(), "MDI_child") == 0 && static_cast<MDI_child*>(child)->isMinimized())
            continue;
        if (w != nullptr && XtWindow(w) != 0)
            XRaiseWindow(XtDisplay(w), XtWindow(w));
    }
}

// Hides the window or its icon but keeps the child in the list, where it still counts in
// nchildren().
void Forms_MDIFrame::closeChild(MDI_base_child* win)
{
    win->hide_window_or_icon();
}

void Forms_MDIFrame::activateChild(MDI_base_child* win, Boolean raise)
{
    win->activate(raise);
}

void Forms_MDIFrame::_updateChildren()
{
    // A copy, because an update that raises or lowers a child would reorder the list during the
    // walk.
    const std::vector<MDI_base_child*> children = _children;
    for (MDI_base_child* child : children)
        child->_update();
}

// Without a clip window both results are -1.
void Forms_MDIFrame::get_clip_size(int* w, int* h)
{
    if (_clipWin == nullptr) {
        mes_print("ERROR: Forms_MDIFrame::get_clip_size - clip window is NULL.\n");
        *w = *h = -1;
        return;
    }
    Dimension cw = 0, ch = 0;
    XtVaGetValues(_clipWin, XtNwidth, &cw, XtNheight, &ch, nullptr);
    *w = cw;
    *h = ch;
}

// Gives the widget's origin relative to the clip window, so it is negative for a widget scrolled
// off to the left or top. If a window is missing, x and y are left untouched, so the caller should
// preset them.
void Forms_MDIFrame::get_position(Widget widget, int* x, int* y)
{
    MDI_REQUIRE(widget != nullptr && _clipWin != nullptr, "Forms_MDIFrame::get_position");
    if (XtWindow(widget) == 0 || XtWindow(_clipWin) == 0) {
        mes_print("ERROR: Forms_MDIFrame::get_position - no windows exist.\n");
        return;
    }
    Window child = 0;
    XTranslateCoordinates(XtDisplay(widget), XtWindow(widget), XtWindow(_clipWin), 0, 0, x, y, &child);
}

// Takes a slot for the icon and turns it into coordinates; the slot stays taken until
// release_icon_position(), which MDI_child::restore() calls.
void Forms_MDIFrame::get_icon_position(Widget icon, int* x, int* y)
{
    MDI_REQUIRE(icon != nullptr && x != nullptr && y != nullptr, "Forms_MDIFrame::get_icon_position");
    *x = *y = 0;
    MDI_icon_slots::position(_iconSlots.take(icon), x, y);
}

void Forms_MDIFrame::release_icon_position(Widget icon)
{
    _iconSlots.release(icon);
}

// Works out which boxes cover the exposed area. The return value is False in every case; the
// answer is in the output arguments. The caller owns the array and must free it with delete[]; it
// is null with a count of 0 when nothing covers the area.
Boolean Forms_MDIFrame::check_expose_area(MDI_base_child* win, Widget exposed_widget, int x, int y, int w, int h,
                                          Boolean* totally_obscured, MDI_clip_box** result_boxes,
                                          int* nresult_boxes)
{
    MDI_REQUIRE(win != nullptr && exposed_widget != nullptr && totally_obscured != nullptr &&
                    result_boxes != nullptr && nresult_boxes != nullptr,
                "Forms_MDIFrame::check_expose_area");
    const int nr = get_index(win);
    MDI_REQUIRE(nr >= 0, "Forms_MDIFrame::check_expose_area");
    MDI_expose_scene scene;
    get_position(exposed_widget, &scene.origin_x, &scene.origin_y);
    get_clip_size(&scene.clip_w, &scene.clip_h);
    // Children later in the list lie in front, so the walk starts just above win: for index 2 of
    // 5, children 3 and 4 are taken.
    for (int i = nr + 1; i < nchildren(); ++i) {
        int cx = 0, cy = 0, cw = 0, ch = 0;
        _children[i]->get_position(&cx, &cy);
        _children[i]->get_size(&cw, &ch);
        scene.front.emplace_back(cx, cy, cw, ch);
    }
    bool obscured = false;
    const std::vector<MDI_clip_box> boxes = mdi_covering_boxes(scene, x, y, w, h, &obscured);
    *totally_obscured = obscured ? True : False;
    *result_boxes = nullptr;
    *nresult_boxes = static_cast<int>(boxes.size());
    if (!boxes.empty()) {
        *result_boxes = new MDI_clip_box[boxes.size()];
        std::copy(boxes.begin(), boxes.end(), *result_boxes);
    }
    return False;
}

// Turns the covering boxes into the pieces of the area that are left to draw. False means fully
// covered, with a null result and a count of 0.
Boolean Forms_MDIFrame::split_expose_area(MDI_base_child* win, Widget exposed_widget, int x, int y, int w, int h,
                                          Boolean* totally_obscured, MDI_clip_box** result_boxes,
                                          int* nresult_boxes)
{
    MDI_clip_box* covering = nullptr;
    int ncovering = 0;
    check_expose_area(win, exposed_widget, x, y, w, h, totally_obscured, &covering, &ncovering);
    // Takes over the array from check_expose_area(), so it is freed on both ways out.
    std::unique_ptr<MDI_clip_box[]> owned(covering);
    *result_boxes = nullptr;
    *nresult_boxes = 0;
    if (*totally_obscured)
        return False;
    MDI_clip_box(x, y, w, h).split(covering, ncovering, result_boxes, nresult_boxes);
    return True;
}

// Drops the pointers to the inner widgets along with the frame's own, so that the destructor and
// later calls do not touch widgets that are gone.
void Forms_MDIFrame::_clearWidget()
{
    if (_drawArea != nullptr)
        XtRemoveCallback(_drawArea, XmNresizeCallback, _resizeCallback, this);
    if (_clipWin != nullptr)
        XtRemoveCallback(_clipWin, XmNresizeCallback, _resizeCallback, this);
    _drawArea = nullptr;
    _clipWin = nullptr;
    _scrolledWindow = nullptr;
    _scrollX = _scrollY = nullptr;
    MDI_base::_clearWidget();
}

// Lists the children from bottom to top, so the last line printed is the top child.
void Forms_MDIFrame::print(const char* label)
{
    if (label == nullptr)
        label = "Forms_MDIFrame";
    if (_children.empty())
        mes_printf("%s   -   empty\n", label);
    for (size_t i = 0; i < _children.size(); ++i)
        mes_printf("   [%2d] '%s'   %s\n", static_cast<int>(i), _children[i]->name(), label);
    mes_print("\n");
}
