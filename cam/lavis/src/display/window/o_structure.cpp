// The structure window: its tree viewport, its first realization (saved
// tree, colours), its full redraw and the basic viewport commands' pan and
// zoom on the tree.

#include "lavis_display/o_structure.h"

#include "lavis_display/s_generic_strat.h"
#include "lavis_display/s_struct_feat.h"

#include "lavis_core/s_struct_info.h"
#include "lavis_core/v_save_lavis_rec.h"
#include "lavis_schema/lavis_nodes_viewports.h"
#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_list.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "basic_core/o_view.h"

#include "dbm/zor_object.h"
#include "frame/win_events.h"
#include "frame/zor_color.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/zor_version.h"

#include <Xm/Xm.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const Zor_version stamp("cam/lavis/src/o_structure", __DATE__, __TIME__);

// The number of living structure windows: the constructor raises it and the destructor lowers it.
// The value before the raise goes into the tree's name, so the first window gets 0.
int window_counter = 0;

// The name of the n-th tree viewport.
std::string tree_name(const char* window_name, int n)
{
    // A null window name becomes empty text, and a result longer than 255 characters is cut off.
    // "Lavis_structure" and 0 give "Lavis_structure number 0. ".
    char text[256];
    std::snprintf(text, sizeof text, "%s number %d. ", window_name != nullptr ? window_name : "", n);
    return text;
}

// Row 0's fill and text colours exchanged: how the focus element shows.
void swap_row_zero(xb_node_class* node)
{
    xb_info_class* content = node != nullptr ? node->get_content() : nullptr;
    // The exchange undoes itself when done twice, and clear_focus relies on that. Content without
    // rows has no row 0 to change.
    if (content == nullptr || content->get_row_count() == 0)
        return;
    const uint32_t fill = content->get_row_fill_color(0);
    content->set_row_fill_color(0, content->get_row_text_color(0));
    content->set_row_text_color(0, fill);
}

unsigned long x_pixel(uint32_t index) { return col_translate_pixel(index); }

}  // namespace

int lavis_structure_window_count() { return window_counter; }

Lavis_structure::Lavis_structure(Zor_shell_window* parent, const char* name, zor_boolean flag, zor_node_rec* vptype,
                                 zor_boolean x_relative, zor_dreal x, zor_boolean y_relative, zor_dreal y,
                                 zor_boolean width_relative, zor_dreal width, zor_boolean height_relative,
                                 zor_dreal height)
    : Basic_x_2d_viewport(parent, name, flag, vptype, x_relative, x, y_relative, y, width_relative, width,
                          height_relative, height)
{
    const int n = window_counter++;
    // Without a frame widget the tree is built with a null display; the X window itself is
    // attached later, in update_x_window.
    Display* display = get_frame_widget() != nullptr ? XtDisplay(get_frame_widget()) : nullptr;
    tree_ = std::make_unique<xb_viewport_class>(tree_name(name, n).c_str(), display, this);
    tree_->set_orientation(1);
    tree_->set_fill(1);
    fill_ = 1;
    tree_->set_viewport_window(this);
    info_.reset(lavis_new_struct_info());
}

Lavis_structure::~Lavis_structure()
{
    --window_counter;
    // Released by hand so that the tree goes before the icon pixmaps; left to the member's own
    // destructor it would go after this body.
    tree_.reset();
    if (small_icon_ != 0 && x_display != nullptr)
        XFreePixmap(x_display, small_icon_);
    if (large_icon_ != 0 && x_display != nullptr)
        XFreePixmap(x_display, large_icon_);
}

zor_boolean Lavis_structure::is_a(const char* class_name) const
{
    // Names other than this class's, and null, are passed to the base class. lavis_structure_of
    // rests its static_cast on this answer.
    return (class_name != nullptr && std::strcmp(class_name, "Lavis_structure") == 0) ||
           Basic_x_2d_viewport::is_a(class_name);
}

bool Lavis_structure::ready() const { return is_init_graphic_ok() && is_viewable(); }

Zor_window* Lavis_structure::update_x_window()
{
    Widget area = get_drawing_widget();
    // The set-up below is for the first realization: it waits until the drawing area has an X
    // window and is skipped once the graphics are initialized.
    if (is_init_graphic_ok() || area == nullptr || XtWindow(area) == 0)
        return Basic_x_2d_viewport::update_x_window();
    // The tree needs its X window before elements are restored into it and colours are set.
    tree_->attach_window(XtWindow(area));
    if (Lavis_save_lavis_rec* record = lavis_saved_record_of_view(get_corresponding_view())) {
        record->view = get_corresponding_view();
        if (record->waiting != 0) {
            if (record->entry_count > 0)
                restore_tree(record);
            // Scale and offsets are taken over even when the record has no entries to restore.
            tree_->set_scale_and_offsets(record->scale, record->x_offset, record->y_offset);
            // Cleared last, because the strategy looks at it to pass the restore reason while
            // elements are made. It also keeps a later realization from restoring the tree again.
            record->waiting = 0;
        }
    }
    const uint32_t highlight = info_->get_highlight_color();
    const uint32_t background = info_->get_background_color();
    const uint32_t foreground = info_->get_foreground_color();
    const uint32_t frame = info_->get_detail_frame_color();
    // The widget wants X pixel values, so the colour indexes are translated here, while the tree
    // is given the indexes themselves.
    XtVaSetValues(area, XmNbackground, x_pixel(background), XmNforeground, x_pixel(foreground), XmNborderColor,
                  x_pixel(frame), nullptr);
    tree_->set_background(background);
    xb_color_set* colors = tree_->colors();
    colors->link_color = foreground;
    colors->highlight_color = highlight;
    colors->frame_color = frame;
    // If the display has no colour table of its own, the general black pixel is used.
    Zor_colortable* table = col_find_colortable(XtDisplay(area));
    const uint32_t black = table != nullptr ? static_cast<uint32_t>(table->get_x_pixel(0x000000u))
                                            : static_cast<uint32_t>(col_get_black_pixel());
    colors->title_color = colors->outline_color = black;
    // Must follow the last change to the colour set, or colours cached from the old values would
    // stay in use.
    xb_forget_cached_colors(colors);
    // The base class finishes the realization once the tree has its colours; its result is kept
    // because the tree's drawing colour is set after it.
    Zor_window* made = Basic_x_2d_viewport::update_x_window();
    tree_->set_color(foreground);
    return made;
}

void Lavis_structure::restore_tree(Lavis_save_lavis_rec* record)
{
    if (record == nullptr)
        return;
    if (record->info != nullptr)
        info_->take_over(*record->info);
    orientation_ = static_cast<uint8_t>(record->orientation);
    // The tree knows two orientations, so any value other than 0 becomes 1.
    tree_->set_orientation(record->orientation != 0 ? 1u : 0u);
    tree_->set_fill(record->fill);
    // Read back from the tree, so the member holds what the tree has actually taken.
    fill_ = static_cast<uint8_t>(tree_->get_fill());
    Lavis_struct_feat features;
    xb_node_class* root = tree_->get_root();
    for (const Lavis_save_lavis_rec::Entry& e : record->entries) {
        // An entry without an object, or whose object is hidden, makes no element; its children
        // then go to the top by the rule below.
        if (e.object == nullptr || e.object->get_flag(flag_hidden_effect))
            continue;
        // A parent without an element of its own (an entry the file holds
        // before its parent's, or one whose parent was left out) puts the
        // object at the top.
        xb_node_class* parent = root;
        // An entry that names itself as parent belongs at the top. With the entries A under A and
        // B under A, A goes below the root, and B then finds A's node and goes below that.
        if (e.parent != e.object) {
            xb_list_class found;
            root->collect_nodes_of_object(&found, e.parent);
            // A parent object may have several nodes; the first one found takes the child.
            if (auto* first = static_cast<xb_node_class*>(found.first()))
                parent = first;
        }
        features.create_element(this, parent, e.object, nullptr);
    }
    // The entries serve a single restore and are given up once the elements exist.
    record->free_entries();
}

void Lavis_structure::redraw()
{
    message_visualiser saved = nullptr;
    const bool quiet = !mes_verbose;
    // Messages are muted for the time of the redraw unless verbose output is on, and the saved
    // handler is put back even when the test below skips the drawing.
    if (quiet)
        saved = disable_messages();
    if (ready() && !lavis_redraws_suppressed() && !redrawing_tree_) {
        // Must come before the flag is set: take_model_objects returns at once while
        // redrawing_tree_ is on, and it clears the flag when it is done.
        take_model_objects();
        redrawing_tree_ = true;
        // A full redraw ends the zoom built up so far, so the next zoom multiplies from 1.0 again.
        if (zoom_factor_ != 1.0)
            zoom_factor_ = 1.0;
        clear();
        Zor_object* view = get_corresponding_view();
        tree_->set_name(view != nullptr ? view->get_name() : nullptr);
        tree_->redraw();
        redrawing_tree_ = false;
    }
    if (quiet)
        enable_messages(saved);
}

void Lavis_structure::draw_contents(int) { redraw(); }

void Lavis_structure::take_model_objects()
{
    // Drawing the view's contents can lead back to this window; the flag stops that second round,
    // and redraw does nothing while it is on.
    if (redrawing_tree_)
        return;
    redrawing_tree_ = true;
    const int event = lavis_strat_event;
    const zor_boolean group = lavis_group_in_progress;
    lavis_strat_event = lavis_ev_assign_viewport;
    // The group flag keeps the strategy from redrawing the tree after each list of objects. It is
    // restored below together with the event code, since this walk can run in the middle of
    // another event, such as a pick.
    lavis_group_in_progress = true;
    basic_draw_view_contents(this);
    lavis_strat_event = event;
    lavis_group_in_progress = group;
    redrawing_tree_ = false;
}

void Lavis_structure::clear()
{
    if (!ready())
        return;
    tree_->clear();
    // Done after the clear, which may have wiped a cursor drawn in this window.
    glob_cursor_controller.eventually_refresh_cursor_from_window(this);
}

// Scale first, then offset; z is ignored, as the tree is flat. With scale 2 and offset 10, x = 5
// gives 20, and viewport_to_world turns 20 back into 5.
void Lavis_structure::world_to_viewport(double x, double y, double, double* vx, double* vy) const
{
    *vx = x * tree_->get_scale() + tree_->get_x_offset();
    *vy = y * tree_->get_scale() + tree_->get_y_offset();
}

void Lavis_structure::viewport_to_world(double vx, double vy, double* x, double* y, double* z, double* dx,
                                        double* dy, double* dz) const
{
    // A scale of 0 is replaced by 1, which avoids a division by zero.
    const double scale = tree_->get_scale() != 0 ? tree_->get_scale() : 1.0;
    *x = (vx - tree_->get_x_offset()) / scale;
    *y = (vy - tree_->get_y_offset()) / scale;
    *z = 0;
    // The direction pointers may be null, each for itself, but x, y and z are written without a
    // test. The direction is always straight along z.
    if (dx != nullptr)
        *dx = 0;
    if (dy != nullptr)
        *dy = 0;
    if (dz != nullptr)
        *dz = 1.0;
}

double Lavis_structure::world_to_viewport_length_x(double v) const { return v * tree_->get_scale(); }

double Lavis_structure::viewport_to_world_length_x(double v) const
{
    // With a scale of 0 the length comes back unchanged, in keeping with viewport_to_world.
    return tree_->get_scale() != 0 ? v / tree_->get_scale() : v;
}

double Lavis_structure::world_to_viewport_length_y(double v) const { return v * tree_->get_scale(); }

double Lavis_structure::viewport_to_world_length_y(double v) const
{
    return tree_->get_scale() != 0 ? v / tree_->get_scale() : v;
}

void Lavis_structure::set_default_view()
{
    Basic_x_2d_viewport::set_default_view();
    // Turns the tree's fill mode back on, which pan, set_zoom and set_focus switch off.
    if (tree_ != nullptr)
        tree_->set_fill(1);
}

// Gives three corners of the view and the viewing direction along z. A view 200 wide and 100 high
// yields (0, 0), (0, 100) and (200, 100).
void Lavis_structure::viewport_to_world_box(zor_world_coord* dir, zor_world_coord* p1, zor_world_coord* p2,
                                            zor_world_coord* p3) const
{
    *dir = {0, 0, 1.0};
    *p1 = {0, 0, 0};
    *p2 = {0, get_view_height(), 0};
    *p3 = {get_view_width(), get_view_height(), 0};
}

void Lavis_structure::set_shown_object(Basic_view* view)
{
    Basic_x_2d_viewport::set_shown_object(view);
    // The record is looked up after the base class has taken the new view, so it is the new view's
    // record that gets the link.
    if (Lavis_save_lavis_rec* record = lavis_saved_record_of_view(get_corresponding_view()))
        record->view = get_corresponding_view();
}

void Lavis_structure::pan(double dx, double dy)
{
    if (!ready())
        return;
    // Kept here because clear_focus makes the tree forget it. The focus is taken off before the
    // scroll and set again after it, which draws the node and the title anew at the new place.
    xb_node_class* focus = tree_->get_focus_node();
    clear_focus();
    tree_->set_fill(0);
    // The distances lose their fraction: 3.7 scrolls by 3.
    tree_->scroll_by(xb_truncate_to_int(dx), xb_truncate_to_int(dy));
    if (focus != nullptr)
        set_focus(focus);
    Basic_x_2d_viewport::pan(dx, dy);
}

void Lavis_structure::zoom(double factor)
{
    if (!ready())
        return;
    // Factors add up by multiplication until the next full redraw sets the sum back to 1.0: two
    // zooms by 2 ask set_zoom for 4.
    zoom_factor_ *= factor;
    set_zoom(zoom_factor_);
    Basic_x_2d_viewport::zoom(factor);
}

void Lavis_structure::set_zoom(double z)
{
    if (!ready())
        return;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The visible area is taken as two corners in tree coordinates, the far one 4 pixels inside
    // the window's edge.
    window_to_tree(0, 0, &x0, &y0);
    window_to_tree(xb_truncate_to_int(get_view_width() - 4), xb_truncate_to_int(get_view_height() - 4), &x1, &y1);
    // The region grows by the inverse of the zoom; a zoom of 0 counts as a factor of 1000 instead
    // of dividing by zero.
    const double c = z != 0 ? 1.0 / z : 1000.0;
    const int32_t dx = x1 - x0;
    const int32_t dy = y1 - y0;
    // Half the change of width goes to each side, which keeps the centre. For z = 2 and x from 0
    // to 100, c is 0.5 and gx is (50 - 100) / 2 = -25, so the region becomes 25 to 75.
    const int32_t gx = (xb_truncate_to_int(c * dx) - dx) / 2;
    const int32_t gy = (xb_truncate_to_int(c * dy) - dy) / 2;
    tree_->set_fill(0);
    tree_->set_region(x0 - gx, x1 + gx, y0 - gy, y1 + gy);
}

// The window must have been made with new, as lavis_make_structure does, and the pointer is dead
// after the call.
void Lavis_structure::delete_window() { delete this; }

void Lavis_structure::window_to_tree(int32_t px, int32_t py, int32_t* x, int32_t* y) const
{
    tree_->window_to_tree(px, py, x, y);
}

void Lavis_structure::clear_focus()
{
    if (!ready())
        return;
    xb_node_class* focus = tree_->get_focus_node();
    if (focus == nullptr)
        return;
    // The second exchange gives row 0 its own colours back. It has to come before redraw_node,
    // which would otherwise draw the focus colours again.
    swap_row_zero(focus);
    tree_->set_focus_node(nullptr);
    tree_->redraw_node(focus);
    tree_->draw_title();
}

void Lavis_structure::set_focus(xb_node_class* node)
{
    if (!ready())
        return;
    // Comes before the null test, so set_focus(nullptr) just removes the focus.
    clear_focus();
    if (node == nullptr)
        return;
    // The colours are exchanged only once the tree has accepted the node. Otherwise they would
    // stay exchanged, since clear_focus works on the tree's focus node alone.
    if (!tree_->set_focus_node(node))
        return;
    swap_row_zero(node);
    tree_->redraw_node(node);
    tree_->set_fill(0);
    tree_->draw_title();
}

void Lavis_structure::unhighlight_object(Zor_object* object)
{
    if (!ready() || lavis_redraws_suppressed())
        return;
    xb_list_class nodes;
    // An object can stand in the tree more than once, so the highlight is taken off each of its
    // nodes.
    tree_->get_root()->collect_nodes_of_object(&nodes, object);
    for (auto* n = static_cast<xb_node_class*>(nodes.first()); n != nullptr; n = static_cast<xb_node_class*>(nodes.next()))
        tree_->highlight_node(n, 0, false);
}

Lavis_structure* lavis_structure_of(Zor_window* window)
{
    // Gives null for a null window and for one of another class, so callers use it both as the
    // test and as the conversion.
    return window != nullptr && window->is_a("Lavis_structure") ? static_cast<Lavis_structure*>(window) : nullptr;
}

Zor_viewport_window* lavis_make_structure(Zor_shell_window* parent, zor_boolean flag, zor_boolean x_relative,
                                          double x, zor_boolean y_relative, double y, zor_boolean w_relative,
                                          double w, zor_boolean h_relative, double h)
{
    // The caller gets the window as a bare pointer; it lives until delete_window destroys it.
    auto* window = new Lavis_structure(parent, "Lavis_structure", flag, &n_lavis_structure, x_relative, x,
                                       y_relative, y, w_relative, w, h_relative, h);
    basic_follow_visibility(window);
    return window;
}
