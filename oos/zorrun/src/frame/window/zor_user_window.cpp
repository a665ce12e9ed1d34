/*
 * Wraps a widget built elsewhere as a window, so that it shares the widget lookup, geometry and
 * stacking of Zor_window. Its drawing is left to three optional routines, which are called only
 * while the window and all its parents are managed.
 */
#include "frame/zor_user_window.h"

#include "window/win_handlers.h"

#include <Xm/Xm.h>

#include <cstring>

Widget get_reference_widget(Zor_window* window)
{
    if (window == nullptr)
        return nullptr;
    if (window->get_parent() != nullptr)
        return window->get_parent()->get_widget();
    return window->get_widget() != nullptr ? XtParent(window->get_widget()) : nullptr;
}

Zor_user_window::Zor_user_window(Zor_shell_window* parent_window, Widget w, routine redraw_r, routine clear_r,
                                 scroll_routine_t scroll_r, zor_boolean x_rel, zor_dreal xd, zor_boolean y_rel,
                                 zor_dreal yd, zor_boolean w_rel, zor_dreal wd, zor_boolean h_rel, zor_dreal hd)
    : Zor_window(parent_window, x_rel, xd, y_rel, yd, w_rel, wd, h_rel, hd), redraw_routine(redraw_r),
      clear_routine(clear_r), scroll_routine(scroll_r)
{
    // The window takes the widget over: the base destructor unmanages and destroys it.
    widget = w;
    register_widget(this, widget, true);
    if (widget == nullptr)
        return;
    Position px = 0, py = 0;
    Dimension pw = 0, ph = 0;
    XtVaGetValues(widget, XtNx, &px, XtNy, &py, XtNwidth, &pw, XtNheight, &ph, nullptr);
    // The widget's present place and size replace the definition passed in, all as non-relative
    // values, so the update below starts from where the widget already is.
    redefine(false, px, false, py, false, pw, false, ph);
    x_display = XtDisplay(widget);
    x_window = XtWindow(widget);
    update_size_and_position();
    XtAddEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
}

Zor_user_window::~Zor_user_window()
{
    // The handler carries this as its data, so it goes before the base destructor starts to
    // unmanage and destroy the widget.
    if (widget != nullptr)
        XtRemoveEventHandler(widget, StructureNotifyMask, False, dwi_structure_eh, this);
}

void Zor_user_window::redraw()
{
    if (is_viewable() && redraw_routine != nullptr)
        redraw_routine(this);
}

void Zor_user_window::clear()
{
    if (is_viewable() && clear_routine != nullptr)
        clear_routine(this);
}

void Zor_user_window::scroll(int direction)
{
    if (is_viewable() && scroll_routine != nullptr)
        scroll_routine(this, direction);
}

zor_boolean Zor_user_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_user_window") == 0) || Zor_window::is_a(class_name);
}
