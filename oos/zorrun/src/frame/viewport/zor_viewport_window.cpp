/*
 * Implements a viewport window: it ties a view to a Motif drawing widget and keeps colours, title,
 * border and size in step with both. The X side starts in update_x_window, which needs a realized
 * widget and creates the graphics contexts that the drawing methods test for before they paint.
 * The model side starts in set_shown_object; from then on get_user leads from the view to the
 * user, and titles, borders and activation follow from that user. Changes of the active user go
 * through activate, which has the borders of the whole table repainted, and each border call also
 * refreshes the title.
 */
#include "frame/zor_viewport_window.h"

#include "frame/g_strategy.h"
#include "frame/vp_geometry.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "frame/zor_color.h"
#include "frame/zor_text_window.h"
#include "viewport/vp_handlers.h"
#include "window/win_handlers.h"
#include "window/x_widget.h"

#include "runtime/mes.h"
#include "runtime/zor_round.h"
#include "runtime/mes_print.h"
#include "runtime/zor_stop.h"

#include <Xm/Label.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstring>

// Entries may be null, so a loop over the table has to test each one before using it.
Zor_viewport_window* glob_viewport_arr[c_max_viewports] = {};
Zor_viewport_window* glob_last_used_viewport = nullptr;
Zor_viewport_window* glob_pointer_viewport = nullptr;
int glob_pointer_x = 0, glob_pointer_y = 0;
// Set by dwi_button_input_cb before it asks the window for its menu, so the callback can already
// see which window was clicked.
Zor_window* glob_popup_win = nullptr;
// The click position inside the window, in pixels, stored only when there is a menu to show.
double glob_popup_coord[2] = {0, 0};


// Builds the title from its parts: model "PART" in viewport number 0 gives " PART : 1", and with
// no view only ": 1" remains. The read-only and active marks are added only if there is a view.
std::string dwi_viewport_title(zor_boolean has_view, const std::string& model_name, zor_boolean read_only_file,
                               int number, zor_boolean active)
{
    std::string t;
    if (has_view) {
        t += " ";
        t += model_name;
        t += " ";
        if (read_only_file) {
            t += " [";
            t += mes_translate_message(nullptr, 136, 5, "Read_only");
            t += "]";
        }
    }
    t += ": " + std::to_string(number + 1);
    if (has_view && active) {
        t += "   ";
        t += mes_translate_message(nullptr, 338, 5, "          active");
    }
    // The title buffer holds 255 characters.
    if (t.size() > 255)
        t.resize(255);
    return t;
}

// Gives pixel 0 as long as there is no colour table, which is the case until update_x_window has
// found one for the display.
unsigned long Zor_viewport_window::pixel_of(Zor_color color) const
{
    if (color_table == nullptr)
        return 0;
    return col_translate_pixel(color_table->get_x_pixel(color.get_rgb()));
}

void Zor_viewport_window::set_init_graphic_ok(zor_boolean on)
{
    // The bit operations are done in int, hence the cast back to the eight bits of state; the
    // other bits keep their values.
    state = static_cast<std::uint8_t>(on ? (state | state_init_graphic_ok) : (state & ~state_init_graphic_ok));
}

void Zor_viewport_window::set_view_size(double w, double h)
{
    view_width = w;
    view_height = h;
}

// Null if there is no view, and also if the view has no user, so callers need only this one test.
Basic_user* Zor_viewport_window::get_user() const
{
    return corresponding_view != nullptr ? frame_view().view_user(corresponding_view) : nullptr;
}

// Tests its own name first and then asks the base class, so the names of the base classes match
// too. A null name is passed on to the base class.
zor_boolean Zor_viewport_window::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Zor_viewport_window") == 0) ||
           Zor_window::is_a(class_name);
}

// The mapping is one to one and drops the world z, so the visibility tests in world coordinates
// can pass their values straight to the viewport tests.
void Zor_viewport_window::world_to_viewport(double x_w, double y_w, double, double* vx, double* vy) const
{
    *vx = x_w;
    *vy = y_w;
}

// The inverse of world_to_viewport: the point lies in the plane z = 0 and the viewing direction is
// the unit vector along z.
void Zor_viewport_window::viewport_to_world(double vx, double vy, double* x_w, double* y_w, double* z_w, double* dx,
                                            double* dy, double* dz) const
{
    *x_w = vx;
    *y_w = vy;
    *z_w = 0;
    *dx = 0;
    *dy = 0;
    *dz = 1;
}

// Gives three corners of the viewport, with p1 as the corner where the two edges meet. For a size
// of 200 by 100 they are p1 (0,100), p2 (0,0) and p3 (200,100). Each call writes dir, so the
// direction of the last corner is what remains.
void Zor_viewport_window::viewport_to_world_box(zor_world_coord* dir, zor_world_coord* p1, zor_world_coord* p2,
                                                zor_world_coord* p3) const
{
    viewport_to_world(0, view_height, &p1->x, &p1->y, &p1->z, &dir->x, &dir->y, &dir->z);
    viewport_to_world(0, 0, &p2->x, &p2->y, &p2->z, &dir->x, &dir->y, &dir->z);
    viewport_to_world(view_width, view_height, &p3->x, &p3->y, &p3->z, &dir->x, &dir->y, &dir->z);
}

zor_boolean Zor_viewport_window::is_inside(double px, double py) const
{
    return vp_point_inside(px, py, view_width, view_height);
}
zor_boolean Zor_viewport_window::segment_inside(zor_window_coord a, zor_window_coord b) const
{
    return vp_segment_inside(a.x, a.y, b.x, b.y, view_width, view_height);
}
zor_boolean Zor_viewport_window::box_inside(double x1, double y1, double x2, double y2) const
{
    return vp_box_inside(x1, y1, x2, y2, view_width, view_height);
}
zor_boolean Zor_viewport_window::is_box_visible(double x1, double y1, double x2, double y2) const
{
    return box_inside_world(x1, y1, x2, y2);
}
zor_boolean Zor_viewport_window::is_point_visible(double px, double py) const { return point_inside_world(px, py); }
zor_boolean Zor_viewport_window::segment_inside_world(double x1, double y1, double x2, double y2) const
{
    return segment_inside({x1, y1}, {x2, y2});
}
zor_boolean Zor_viewport_window::point_inside_world(double px, double py) const { return is_inside(px, py); }
zor_boolean Zor_viewport_window::box_inside_world(double x1, double y1, double x2, double y2) const
{
    return box_inside(x1, y1, x2, y2);
}

// A view without a user counts as no view here, so user is never passed on as null. The read-only
// mark needs both a read-only user and one that is in a file.
void Zor_viewport_window::update_title()
{
    Basic_user* user = get_user();
    Frame_view_interface& v = frame_view();
    const bool has_view = corresponding_view != nullptr && user != nullptr;
    const zor_boolean active = has_view && user == v.active_user();
    title = dwi_viewport_title(has_view, has_view ? v.user_name(user) : std::string(),
                               has_view && v.user_read_only(user) && v.user_in_file(user), vp_number, active);
    if (child_frame)
        child_frame->set_title(title);
    update_icon_tooltip();
}

void Zor_viewport_window::update_icon_tooltip()
{
    // The text is kept for the MDI child's icon, which shows it as its tooltip.
    icon_tooltip.clear();
    // The file name is preferred, with the read-only mark where it applies. Without a file the
    // model name is used, and "(NONAME)" if that is empty too. Without a user the text stays
    // empty, which also removes an old one from the icon.
    if (Basic_user* user = get_user()) {
        Frame_view_interface& v = frame_view();
        const std::string file = v.user_file_name(user);
        if (!file.empty()) {
            icon_tooltip = file;
            if (v.user_read_only(user))
                icon_tooltip += std::string(" [") + mes_translate_message(nullptr, 136, 5, "Read_only") + "]";
        } else {
            const std::string name = v.user_name(user);
            icon_tooltip = name.empty() ? "(NONAME)" : name;
        }
    }
    if (child_frame)
        child_frame->set_icon_tooltip(icon_tooltip);
}

// The colour is stored even without a drawing widget; the widget resource is set only if the
// widget exists.
void Zor_viewport_window::set_highlight_color(Zor_color color)
{
    highlight_color = color;
    if (drawing_widget != nullptr)
        XtVaSetValues(drawing_widget, XmNhighlightColor, static_cast<XtArgVal>(pixel_of(color)), nullptr);
}

void Zor_viewport_window::set_background_color(Zor_color color)
{
    background_color = color;
    if (drawing_widget != nullptr)
        XtVaSetValues(drawing_widget, XtNbackground, static_cast<XtArgVal>(pixel_of(color)), nullptr);
    // The resource has to be set before this, because XClearWindow fills with the window's current
    // background. The clearing removes the contents, so they are drawn again afterwards.
    clear();
    redraw();
}

void Zor_viewport_window::set_foreground_color(Zor_color color)
{
    foreground_color = color;
    if (drawing_widget != nullptr)
        XtVaSetValues(drawing_widget, XtNforeground, static_cast<XtArgVal>(pixel_of(color)), nullptr);
}

// Erasing takes precedence over the rest and draws in the background colour. Otherwise an output
// window, highlighting or a missing colour selects the highlight colour, and only then does the
// given colour count.
void Zor_viewport_window::set_foreground(const Zor_color* color, zor_boolean highlight, zor_boolean erase)
{
    if (gc == nullptr || x_display == nullptr)
        return;
    Zor_color use;
    if (erase)
        use = background_color;
    else if (is_output_window() || highlight || color == nullptr)
        use = highlight_color;
    else
        use = *color;
    XSetForeground(x_display, gc, pixel_of(use));
}

// Draws the border in the highlight colour, or over it in the background colour to remove it. The
// title is updated even if nothing can be drawn, since it also shows whether the model is active.
void Zor_viewport_window::draw_active_border(zor_boolean active)
{
    if (drawing_widget != nullptr && gc != nullptr && x_window != 0 && is_viewable()) {
        Dimension w = 0, h = 0;
        Pixel highlight = 0;
        XtVaGetValues(drawing_widget, XtNwidth, &w, XtNheight, &h, XmNhighlightColor, &highlight, nullptr);
        // The width and the active colour come from the text window, so both show the same
        // highlight. Without a text window the width stays 0, which X draws as its thinnest line,
        // and the colour is the drawing widget's own.
        Dimension thickness = 0;
        if (glob_win_tw != nullptr && glob_win_tw->get_widget() != nullptr) {
            XtVaGetValues(glob_win_tw->get_widget(), XmNhighlightThickness, &thickness, nullptr);
            if (active)
                XtVaGetValues(glob_win_tw->get_widget(), XmNhighlightColor, &highlight, nullptr);
        }
        XGCValues values;
        values.foreground = active ? highlight : pixel_of(background_color);
        values.line_width = thickness;
        values.line_style = LineSolid;
        XChangeGC(x_display, gc, GCForeground | GCLineWidth | GCLineStyle, &values);
        XDrawRectangle(x_display, x_window, gc, 0, 0, w, h);
    }
    update_title();
}

// Draws only the border of the active model. Just the foreground of gc is changed here, so the
// line width is the one already set in it, such as the one from draw_active_border.
void Zor_viewport_window::draw_contents(int)
{
    if (widget == nullptr || drawing_widget == nullptr || is_minimised())
        return;
    Basic_user* user = get_user();
    if (user == nullptr || user != frame_view().active_user())
        return;
    if (gc == nullptr || x_window == 0 || !is_viewable())
        return;
    Dimension w = 0, h = 0;
    Pixel highlight = 0;
    XtVaGetValues(drawing_widget, XtNwidth, &w, XtNheight, &h, XmNhighlightColor, &highlight, nullptr);
    XSetForeground(x_display, gc, highlight);
    XDrawRectangle(x_display, x_window, gc, 0, 0, w, h);
}

void Zor_viewport_window::redraw()
{
    if (widget == nullptr || drawing_widget == nullptr || is_minimised())
        return;
    // An expose event still in the queue will bring its own redraw through dwi_expose_cb, so
    // drawing now would be done twice.
    if (win_expose_pending(x_display, x_window))
        return;
    if (!is_viewable())
        return;
    // The scope object lives until the method returns and so covers the whole of draw_contents.
    const Zor_stop_scope drawing(frame_draw_stop_reason);
    draw_contents(0);
}

void Zor_viewport_window::clear()
{
    if (is_minimised())
        return;
    if (x_display != nullptr && x_window != 0) {
        XClearWindow(x_display, x_window);
        XFlush(x_display);
    }
    // XClearWindow also wipes whatever a cursor has drawn in the window, so the controller is told
    // after the clearing.
    glob_cursor_controller.eventually_refresh_cursor_from_window(this);
}

// Lets go of the old view before it looks at the new one, so a new view that is refused leaves the
// window without a view. The link is kept on both sides: corresponding_view here and the window
// stored with the view.
void Zor_viewport_window::set_shown_object(Basic_view* view)
{
    Frame_view_interface& v = frame_view();
    if (corresponding_view != nullptr) {
        // A view that no longer evaluates must not be called; then only the pointer to it is
        // dropped.
        if (v.view_evaluates(corresponding_view)) {
            v.view_set_window(corresponding_view, nullptr);
            v.view_release(corresponding_view);
        }
        corresponding_view = nullptr;
    }
    if (view != nullptr && v.view_evaluates(view)) {
        if (v.view_type(view) != vptype_node) {
            mes_report_error(nullptr, 10, 2, "The 'view' object and the window have different types");
        } else if (v.view_window(view) != nullptr) {
            // A view belongs to one window at a time; taking it over would leave the other window
            // pointing to a view that points here.
            mes_report_error(nullptr, 67, 2, "View object is already visualised in a window");
        } else {
            corresponding_view = view;
            v.view_set_window(view, this);
            v.view_undelete(view);
        }
        update_title();
    }
    update_icon_tooltip();
}

// Raising is independent of activation: a window whose user is already active is still raised, but
// its borders are left alone. The borders change only if activate_user succeeds.
void Zor_viewport_window::activate(zor_boolean raise)
{
    if (raise && child_frame)
        child_frame->raise();
    Basic_user* user = get_user();
    if (user == nullptr || user == frame_view().active_user())
        return;
    if (frame_view().activate_user(user))
        dwi_draw_active_borders(user);
}

void Zor_viewport_window::redraw_dependents()
{
    Basic_user* user = get_user();
    if (user != nullptr && frame_view().view_evaluates(corresponding_view))
        frame_view().mark_model_visible(this, user);
}

// Takes over the X window of the drawing widget, and returns null as long as the widget is missing
// or not realized. dwi_structure_eh calls it on a MapNotify while no X window is known. It may be
// called again, as the old contexts are freed before new ones are made.
Zor_window* Zor_viewport_window::update_x_window()
{
    if (drawing_widget == nullptr || XtWindow(drawing_widget) == 0)
        return nullptr;
    x_window = XtWindow(drawing_widget);
    x_display = XtDisplay(drawing_widget);
    // For this type the backing store, the colour table and both graphics contexts are left
    // untouched here.
    if (!is_a("D3bg_d3bg_3d_viewport")) {
        XSetWindowAttributes attributes;
        attributes.backing_store = WhenMapped;
        XChangeWindowAttributes(x_display, x_window, CWBackingStore, &attributes);
    }
    if (is_a("D23sm_d3structure")) {
        x_dummy_cursor = 0;
    } else {
        x_dummy_cursor = win_create_dummy_cursor(x_display, x_window);
        XDefineCursor(x_display, x_window, x_dummy_cursor);
    }
    if (!is_a("D3bg_d3bg_3d_viewport")) {
        color_table = col_find_colortable(x_display);
        Pixel fg = 0, bg = 0, hl = 0;
        XtVaGetValues(drawing_widget, XtNforeground, &fg, XtNbackground, &bg, XmNhighlightColor, &hl, nullptr);
        if (color_table != nullptr) {
            foreground_color = color_table->get_color(fg);
            background_color = color_table->get_color(bg);
            highlight_color = default_highlight_color = color_table->get_color(hl);
        }
        XGCValues values;
        values.foreground = fg;
        values.background = bg;
        // gc belongs to the window, so a second call has to free the old one or it would be lost
        // on the server.
        if (gc != nullptr)
            XFreeGC(x_display, gc);
        gc = XCreateGC(x_display, x_window, GCForeground | GCBackground, &values);
        // XOR with foreground ^ background shows the figure in the
        // foreground colour over the background; the default foreground 0
        // would leave it invisible until a cursor routine sets one.
        XGCValues xor_values;
        xor_values.function = GXxor;
        xor_values.subwindow_mode = IncludeInferiors;
        // With foreground 0x000000 on background 0xFFFFFF the value is 0xFFFFFF: the first drawing
        // turns the background into 0x000000, and the same drawing again restores 0xFFFFFF.
        xor_values.foreground = fg ^ bg;
        // A cursor context that came from elsewhere is not freed here; own_cursor_gc tells the two
        // cases apart.
        if (own_cursor_gc && cursor_gc != nullptr)
            XFreeGC(x_display, cursor_gc);
        cursor_gc = XCreateGC(x_display, x_window, GCFunction | GCSubwindowMode | GCForeground, &xor_values);
        own_cursor_gc = true;
    }
    set_init_graphic_ok(true);
    update_icon_tooltip();
    return this;
}

zor_boolean Zor_viewport_window::find_by_x_window(Window id, Zor_window** found)
{
    // An id of 0 is ruled out first, because XtWindow also gives 0 for a widget that is not
    // realized. The out parameter is written in both outcomes.
    if (id != 0 && ((widget != nullptr && XtWindow(widget) == id) ||
                    (drawing_widget != nullptr && XtWindow(drawing_widget) == id))) {
        *found = this;
        return true;
    }
    *found = nullptr;
    return false;
}

// Reads the actual geometry back from the widgets. The position is that of the outer widget, while
// the size is that of the drawing widget, so it is the area that can be drawn on.
Zor_window* Zor_viewport_window::calculate_size_and_position()
{
    if (!overlapping) {
        mes_print("ERROR: Zor_viewport_window::determine_new_size_and_position - overlapping is 0.\n");
        return this;
    }
    if (is_minimised() || widget == nullptr || !XtIsManaged(widget) || XtWindow(widget) == 0)
        return this;
    double wx = 0, wy = 0, ww = 0, wh = 0;
    win_widget_geometry(widget, &wx, &wy, &ww, &wh);
    double dw = 0, dh = 0;
    win_widget_size(drawing_widget, &dw, &dh);
    x = def_x = wx;
    y = def_y = wy;
    view_width = dw;
    view_height = dh;
    width = def_width = dw;
    height = def_height = dh;
    // The definitions are now absolute pixels. With a relative flag still set,
    // win_resolve_dimension would take a width of 300 as 300 times that of the parent.
    flags = static_cast<std::uint8_t>(flags & ~(flag_x_rel | flag_y_rel | flag_w_rel | flag_h_rel));
    update_icon_tooltip();
    return this;
}

void Zor_viewport_window::set_size_and_position()
{
    update_icon_tooltip();
    // Only a maximised child is placed here: it fills the frame's clip area.
    if (is_minimised() || widget == nullptr || !is_maximised())
        return;
    double cw = 0, ch = 0;
    child_frame->clip_size(&cw, &ch);
    double ww = 0, wh = 0;
    win_widget_size(widget, &ww, &wh);
    // Resizes only on a real difference, which spares a needless geometry request. The size is
    // kept at 1 or more, since X does not accept a window of width or height 0.
    if (ww != cw || wh != ch)
        XtVaSetValues(widget, XmNx, 0, XmNy, 0, XmNwidth, static_cast<XtArgVal>(std::max(1, zor_round_to_int(cw))),
                      XmNheight, static_cast<XtArgVal>(std::max(1, zor_round_to_int(ch))), nullptr);
}

void Zor_viewport_window::update_size_and_position()
{
    if (is_minimised())
        return;
    calculate_size_and_position();
    set_size_and_position();
}

// Shows or hides the window through its child frame. A minimised window is left as it is,
// whichever way the call goes.
void Zor_viewport_window::manage(zor_boolean on)
{
    if (widget == nullptr) {
        mes_print("ERROR: Zor_viewport_window::manage - the window has no widget.\n");
        return;
    }
    if (is_minimised())
        return;
    if (on)
        child_frame->map();
    else
        child_frame->hide();
}
