// Building a child's window: its form, the decorations of the current look
// tied together with form attachments, the icon, the window menu and the
// client area.
#include "mdi/mdi_decor.h"
#include "runtime/zor_version.h"

#include <Xm/Form.h>

#include <cstddef>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

namespace {

// Xt finds each field by its byte offset in the record. The macro serves the table below and is
// undefined after it.
#define OFFSET(field) static_cast<Cardinal>(offsetof(MDI_child_resources, field))

// The child's X resources, read into a plain record.
struct MDI_child_resources {
    // The field types must agree with the sizes given in child_resources, since Xt copies raw
    // bytes to the offsets. A changed type needs a changed table row.
    Boolean showBorder;
    Boolean showResize;
    Boolean showTitle;
    Boolean showMenu;
    Boolean showMinimize;
    Boolean showMaximize;
    Dimension minWidth;
    Dimension maxWidth;
    Dimension minHeight;
    Dimension maxHeight;
};

// XtRImmediate means that the default is the value stored in the pointer itself, not an address.
// By default all decorations are shown, the smallest size is 78 by 78, and the largest is 65535,
// the highest value that a Dimension can hold.
XtResource child_resources[] = {
    {const_cast<char*>("showBorder"), const_cast<char*>("ShowBorder"), XtRBoolean, sizeof(Boolean),
     OFFSET(showBorder), XtRImmediate, reinterpret_cast<XtPointer>(True)},
    {const_cast<char*>("showResize"), const_cast<char*>("ShowResize"), XtRBoolean, sizeof(Boolean),
     OFFSET(showResize), XtRImmediate, reinterpret_cast<XtPointer>(True)},
    {const_cast<char*>("showTitle"), const_cast<char*>("ShowTitle"), XtRBoolean, sizeof(Boolean), OFFSET(showTitle),
     XtRImmediate, reinterpret_cast<XtPointer>(True)},
    {const_cast<char*>("showMenu"), const_cast<char*>("ShowMenu"), XtRBoolean, sizeof(Boolean), OFFSET(showMenu),
     XtRImmediate, reinterpret_cast<XtPointer>(True)},
    {const_cast<char*>("showMinimize"), const_cast<char*>("ShowMinimize"), XtRBoolean, sizeof(Boolean),
     OFFSET(showMinimize), XtRImmediate, reinterpret_cast<XtPointer>(True)},
    {const_cast<char*>("showMaximize"), const_cast<char*>("ShowMaximize"), XtRBoolean, sizeof(Boolean),
     OFFSET(showMaximize), XtRImmediate, reinterpret_cast<XtPointer>(True)},
    {const_cast<char*>("minWidth"), const_cast<char*>("MinWidth"), XtRDimension, sizeof(Dimension), OFFSET(minWidth),
     XtRImmediate, reinterpret_cast<XtPointer>(78)},
    {const_cast<char*>("maxWidth"), const_cast<char*>("MaxWidth"), XtRDimension, sizeof(Dimension), OFFSET(maxWidth),
     XtRImmediate, reinterpret_cast<XtPointer>(65535)},
    {const_cast<char*>("minHeight"), const_cast<char*>("MinHeight"), XtRDimension, sizeof(Dimension),
     OFFSET(minHeight), XtRImmediate, reinterpret_cast<XtPointer>(78)},
    {const_cast<char*>("maxHeight"), const_cast<char*>("MaxHeight"), XtRDimension, sizeof(Dimension),
     OFFSET(maxHeight), XtRImmediate, reinterpret_cast<XtPointer>(65535)},
};

#undef OFFSET

// Sets all four attachments of a widget in a form. A neighbour is stored only for a side attached
// to a widget and is ignored otherwise. The bottom has no neighbour parameter, so it must not be
// given XmATTACH_WIDGET.
void attach(Widget w, unsigned char top, Widget top_w, unsigned char bottom, unsigned char left, Widget left_w,
            unsigned char right, Widget right_w)
{
    XtVaSetValues(w, XmNtopAttachment, top, XmNbottomAttachment, bottom, XmNleftAttachment, left,
                  XmNrightAttachment, right, nullptr);
    if (top == XmATTACH_WIDGET)
        XtVaSetValues(w, XmNtopWidget, top_w, nullptr);
    if (left == XmATTACH_WIDGET)
        XtVaSetValues(w, XmNleftWidget, left_w, nullptr);
    if (right == XmATTACH_WIDGET)
        XtVaSetValues(w, XmNrightWidget, right_w, nullptr);
}

// One edge: to a widget when there is one, else to the form.
void edge(Widget w, const char* attachment, const char* widget_resource, Widget to)
{
    if (to != nullptr)
        XtVaSetValues(w, attachment, XmATTACH_WIDGET, widget_resource, to, nullptr);
    else
        XtVaSetValues(w, attachment, XmATTACH_FORM, nullptr);
}

// Accepts a part that was not built. The null it returns makes edge fall back to the form, so the
// layout below needs no special case for most missing decorations.
Widget widget_of(MDI_base* part)
{
    return part != nullptr ? part->base() : nullptr;
}

} // namespace

// Builds from the outside in: base form, corners, sides, buttons, title, icon and menu, then the
// client area. The order matters, because a part can be attached only to neighbours that already
// exist. The base form is left unmanaged here.
void MDI_child::_createWindow(Widget parent)
{
    MDI_REQUIRE(parent != nullptr, "MDI_child::_createWindow");
    ::mdi_update_sizes();
    const MDI_gx& gx = mdi_gx();
    _base = XtVaCreateWidget(_name.c_str(), xmFormWidgetClass, parent, XtNdepth, gx.depth, XtNcolormap, gx.colormap,
                             XtNvisual, gx.visual, XtNborderWidth, 1, nullptr);
    // Done before any parts are made, so that a destroyed widget clears _base from the start.
    _installDestroyHandler();
    MDI_child_resources r{};
    // XtGetSubresources writes into the base address given; read into the record.
    XtGetSubresources(XtParent(_base), &r, _name.c_str(), className(), child_resources,
                      XtNumber(child_resources), nullptr, 0);
    // The values are copied field by field, so the layout of the class itself does not depend on
    // the resource table.
    _showBorder = r.showBorder;
    _showResize = r.showResize;
    _showTitle = r.showTitle;
    _showMenu = r.showMenu;
    _showMinimize = r.showMinimize;
    _showMaximize = r.showMaximize;
    _minWidth = r.minWidth;
    _maxWidth = r.maxWidth;
    _minHeight = r.minHeight;
    _maxHeight = r.maxHeight;
    // The resize corners are drawn as part of the border, so there are none without it.
    if (!_showBorder)
        _showResize = False;
    // The buttons sit in the title row, so without a title they are dropped, whatever their own
    // resources say.
    if (!_showTitle)
        _showMenu = _showMinimize = _showMaximize = False;

    const unsigned char F = XmATTACH_FORM, N = XmATTACH_NONE, W = XmATTACH_WIDGET;
    if (_showResize) {
        // The index fixes the place: 0 and 1 are the top corners, 2 and 3 the bottom ones, left
        // before right. The attachments and the variables below rely on this order.
        static const char* const names[4] = {"topLeft", "topRight", "bottomLeft", "bottomRight"};
        for (int i = 0; i < 4; ++i)
            _corners[i] = new MDI_corner(names[i], this, i);
        attach(_corners[0]->base(), F, nullptr, N, F, nullptr, N, nullptr);
        attach(_corners[1]->base(), F, nullptr, N, N, nullptr, F, nullptr);
        attach(_corners[2]->base(), N, nullptr, F, F, nullptr, N, nullptr);
        attach(_corners[3]->base(), N, nullptr, F, N, nullptr, F, nullptr);
    }
    // These are null when resizing is off, and the sides then run right to the edges of the form.
    Widget tl = widget_of(_corners[0]), tr = widget_of(_corners[1]);
    Widget bl = widget_of(_corners[2]), br = widget_of(_corners[3]);
    if (_showBorder) {
        _sides[0] = new MDI_side("top", this, MDI_side::top);
        _sides[1] = new MDI_side("bottom", this, MDI_side::bottom);
        _sides[2] = new MDI_side("left", this, MDI_side::left);
        _sides[3] = new MDI_side("right", this, MDI_side::right);
        Widget s[4] = {_sides[0]->base(), _sides[1]->base(), _sides[2]->base(), _sides[3]->base()};
        // Each side is pinned to its own edge of the form and stretched between the two corners at
        // its ends. Its inner edge stays free, so its thickness is its own. The top side, for
        // example, runs from the top left corner to the top right one.
        XtVaSetValues(s[0], XmNtopAttachment, F, XmNbottomAttachment, N, nullptr);
        edge(s[0], XmNleftAttachment, XmNleftWidget, tl);
        edge(s[0], XmNrightAttachment, XmNrightWidget, tr);
        XtVaSetValues(s[1], XmNtopAttachment, N, XmNbottomAttachment, F, nullptr);
        edge(s[1], XmNleftAttachment, XmNleftWidget, bl);
        edge(s[1], XmNrightAttachment, XmNrightWidget, br);
        XtVaSetValues(s[2], XmNleftAttachment, F, XmNrightAttachment, N, nullptr);
        edge(s[2], XmNtopAttachment, XmNtopWidget, tl);
        edge(s[2], XmNbottomAttachment, XmNbottomWidget, bl);
        XtVaSetValues(s[3], XmNleftAttachment, N, XmNrightAttachment, F, nullptr);
        edge(s[3], XmNtopAttachment, XmNtopWidget, tr);
        edge(s[3], XmNbottomAttachment, XmNbottomWidget, br);
    }
    Widget top_side = widget_of(_sides[0]);
    Widget left_side = widget_of(_sides[2]);
    Widget right_side = widget_of(_sides[3]);
    const bool motif = mdi_look_is_motif();
    // Outside the Motif look the buttons keep 2 pixels away from the border. Without a border, or
    // in the Motif look, they sit flush.
    const int off = _showBorder && !motif ? 2 : 0;
    // All three buttons are created before any is attached, because the maximize button may need
    // the menu button as its neighbour, and the minimize button may need the maximize button.
    if (_showMenu)
        _menuButton = new MDI_button("menu", this, MDI_button::menu);
    if (_showMaximize)
        _maximizeButton = new MDI_button("maximize", this, MDI_button::maximize);
    if (_showMinimize)
        _minimizeButton = new MDI_button("minimize", this, MDI_button::minimize);
    Widget menu_b = widget_of(_menuButton), max_b = widget_of(_maximizeButton), min_b = widget_of(_minimizeButton);
    if (menu_b != nullptr) {
        // The Motif look has the menu button at the left end of the title row; the other look has
        // it at the right end.
        if (motif) {
            XtVaSetValues(menu_b, XmNbottomAttachment, N, XmNrightAttachment, N, nullptr);
            edge(menu_b, XmNleftAttachment, XmNleftWidget, left_side);
            edge(menu_b, XmNtopAttachment, XmNtopWidget, top_side);
        } else {
            XtVaSetValues(menu_b, XmNbottomAttachment, N, XmNleftAttachment, N, XmNtopOffset, off, XmNrightOffset,
                          off, nullptr);
            edge(menu_b, XmNtopAttachment, XmNtopWidget, top_side);
            edge(menu_b, XmNrightAttachment, XmNrightWidget, right_side);
        }
    }
    if (max_b != nullptr) {
        XtVaSetValues(max_b, XmNbottomAttachment, N, XmNleftAttachment, N, XmNtopOffset, off, nullptr);
        edge(max_b, XmNtopAttachment, XmNtopWidget, top_side);
        // Outside the Motif look the menu button holds the right end, so this one goes to its left
        // with a gap of 2. In the Motif look, or without a menu button, it takes the right end
        // itself.
        if (!motif && menu_b != nullptr)
            XtVaSetValues(max_b, XmNrightAttachment, W, XmNrightWidget, menu_b, XmNrightOffset, 2, nullptr);
        else
            edge(max_b, XmNrightAttachment, XmNrightWidget, right_side);
    }
    if (min_b != nullptr) {
        XtVaSetValues(min_b, XmNbottomAttachment, N, XmNleftAttachment, N, XmNtopOffset, off, nullptr);
        edge(min_b, XmNtopAttachment, XmNtopWidget, top_side);
        // Sits left of the maximize button, or at the right side when there is none.
        edge(min_b, XmNrightAttachment, XmNrightWidget, max_b != nullptr ? max_b : right_side);
    }
    if (_showTitle) {
        _title = new MDI_title("title", this);
        Widget t = _title->base();
        XtVaSetValues(t, XmNbottomAttachment, N, nullptr);
        edge(t, XmNtopAttachment, XmNtopWidget, top_side);
        // The title fills what the buttons leave free. On the left it starts at the menu button in
        // the Motif look, otherwise at the left side.
        edge(t, XmNleftAttachment, XmNleftWidget, motif && menu_b != nullptr ? menu_b : left_side);
        // Picks the leftmost button at the right end. With minimize and maximize both shown the
        // title stops at minimize. With only a menu button it stops there outside the Motif look,
        // and in the Motif look it runs on to the right side.
        Widget right = min_b != nullptr ? min_b : max_b != nullptr ? max_b : nullptr;
        if (right == nullptr && !motif)
            right = menu_b;
        edge(t, XmNrightAttachment, XmNrightWidget, right != nullptr ? right : right_side);
    }
    // The icon is given the child's parent, not the base form, so it can be seen while the child's
    // own window is hidden.
    _icon = new MDI_icon("icon", this, parent);
    _menu = new MDI_menu("menu", this);

    _clientArea = XtVaCreateWidget("clientArea", xmFormWidgetClass, _base, XtNdepth, gx.depth, XtNcolormap,
                                   gx.colormap, XtNvisual, gx.visual, nullptr);
    // The client area takes the rest of the form. Where a side or the title is missing, that edge
    // goes to the form itself.
    edge(_clientArea, XmNleftAttachment, XmNleftWidget, left_side);
    edge(_clientArea, XmNrightAttachment, XmNrightWidget, right_side);
    edge(_clientArea, XmNbottomAttachment, XmNbottomWidget, widget_of(_sides[1]));
    edge(_clientArea, XmNtopAttachment, XmNtopWidget, _title != nullptr ? _title->base() : top_side);
    // The hook for derived classes. The widget is created unmanaged, and Forms_MDIChild manages it
    // in its version. The base and the client area must both exist by now.
    _buildClientArea(_clientArea);
    XtAddEventHandler(_base, StructureNotifyMask, False, _firstMapHandler, this);

    // The parts are managed only after all attachments are set, so the form does not lay them out
    // half connected. Parts that were not built are null and are skipped.
    MDI_base_decor* order[] = {_corners[0], _sides[0],   _corners[1],     _sides[1],       _corners[2],
                               _sides[2],   _corners[3], _sides[3],       _menuButton,     _minimizeButton,
                               _maximizeButton, _title};
    for (MDI_base_decor* part : order)
        if (part != nullptr)
            part->show();
}
