// What the view, zoom and viewport commands do to the viewport windows:
// their kind and geometry, zoom, pan and rotation, showing and replacing a
// view, opening, moving, resizing and closing them, and snapshots.

#include "install/s_view_ui.h"

#include "basic_display/s_view_links.h"
#include "basic_display/vp_manage.h"
#include "basic_display/x_viewports.h"
#include "manage/s_vp_common.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/v_selection_rec.h"

#include "frame/vp_child_frame.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "frame_mdi/zor_mdi_shell_window.h"
#include "forms/forms_xservices.h"
#include "raster/zor_bitmap.h"
#include "raster_x/zbx_ximage.h"
#include "runtime/fut.h"
#include "runtime/zor_round.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <cmath>

namespace {
// The static cast checks nothing itself, so the is_a test has to come first. Null or another kind
// of viewport gives null, which makes zoom and pan do nothing there.
Basic_x_2d_viewport* plane(Zor_viewport_window* viewport)
{
    return viewport != nullptr && viewport->is_a("Basic_x_2d_viewport") ? static_cast<Basic_x_2d_viewport*>(viewport)
                                                                        : nullptr;
}

// Compares with exact zeros: a component of 1e-12 already makes the vector count as set.
bool null_vector(const double* v)
{
    return v[0] == 0 && v[1] == 0 && v[2] == 0;
}

zor_world_coord coord(const double* v)
{
    return {v[0], v[1], v[2]};
}

// The process-wide offset of viewports opened without a picked rectangle.
double default_offset = 0;

// Each of the four values is on its own either a fraction of the parent's size or an absolute
// number, so its relative flag must be looked at before the value is read or replaced.
struct Place {
    Basic_geometry_pair x, y, w, h;
};

Place definition_of(Zor_viewport_window* viewport)
{
    Place p;
    viewport->get_definition(&p.x.relative, &p.x.value, &p.y.relative, &p.y.value, &p.w.relative, &p.w.value,
                             &p.h.relative, &p.h.value);
    return p;
}

// A viewport without a child frame falls back to the general border width, as title_of does for
// the title height.
double border_of(Zor_viewport_window* viewport)
{
    const Vp_child_frame* child = viewport->get_child_frame();
    return child != nullptr ? child->border_width() : vp_border_width;
}

double title_of(Zor_viewport_window* viewport)
{
    const Vp_child_frame* child = viewport->get_child_frame();
    return child != nullptr ? child->title_height() : vp_title_height;
}

// The parent's size for fractions: never 0.
double extent(double v)
{
    // Used as a divisor: in a parent of width 0, a left edge of 50 becomes the fraction 50 instead
    // of a division by zero.
    return v != 0 ? v : 1;
}
}  // namespace

zor_boolean Basic_display_view_ui::is_2d(Zor_viewport_window* viewport)
{
    return plane(viewport) != nullptr;
}

zor_boolean Basic_display_view_ui::is_3d(Zor_viewport_window* viewport)
{
    return viewport != nullptr && viewport->is_a("Basic_x_3d_viewport");
}

zor_boolean Basic_display_view_ui::size(Zor_viewport_window* viewport, double* w, double* h)
{
    // On false the caller's w and h stay unwritten.
    if (viewport == nullptr)
        return false;
    *w = viewport->get_view_width();
    *h = viewport->get_view_height();
    return true;
}

void Basic_display_view_ui::viewport_to_world(Zor_viewport_window* viewport, double px, double py, double world[3])
{
    // These take further results of the call and are dropped. Without a viewport, world keeps what
    // the caller had in it.
    double dx = 0, dy = 0, dz = 1;
    if (viewport != nullptr)
        viewport->viewport_to_world(px, py, &world[0], &world[1], &world[2], &dx, &dy, &dz);
}

void Basic_display_view_ui::world_to_viewport(Zor_viewport_window* viewport, const double world[3], double* px,
                                              double* py)
{
    if (viewport != nullptr)
        viewport->world_to_viewport(world[0], world[1], world[2], px, py);
}

Zor_viewport_window* Basic_display_view_ui::current_viewport()
{
    // The last used viewport has precedence, then the open one with the lowest number; null means
    // that no viewport is open.
    if (glob_last_used_viewport != nullptr)
        return glob_last_used_viewport;
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (vp != nullptr)
            return vp;
    return nullptr;
}

Zor_viewport_window* Basic_display_view_ui::viewport_of_number(int number)
{
    // A number in range can still give null, since slots without a viewport are empty.
    return number >= 0 && number < c_max_viewports ? glob_viewport_arr[number] : nullptr;
}

void Basic_display_view_ui::zoom(Zor_viewport_window* viewport, double factor)
{
    if (Basic_x_2d_viewport* vp = plane(viewport))
        vp->zoom(factor);
}

void Basic_display_view_ui::pan(Zor_viewport_window* viewport, double dx, double dy)
{
    if (Basic_x_2d_viewport* vp = plane(viewport))
        vp->pan(dx, dy);
}

void Basic_display_view_ui::rotate(Zor_viewport_window* viewport, double about_x, double about_y, double about_z)
{
    if (viewport != nullptr)
        viewport->rotate_view(about_x, about_y, about_z);
}

void Basic_display_view_ui::reset_view(Zor_viewport_window* viewport)
{
    if (viewport == nullptr)
        return;
    viewport->set_default_view();
    // Stored after the change; stored earlier, the geometry just replaced would be kept.
    basic_store_viewport_view(viewport);
}

void Basic_display_view_ui::set_view(Zor_viewport_window* viewport, const Basic_view_box& box)
{
    if (viewport == nullptr)
        return;
    viewport->set_view(coord(box.dir), coord(box.left_bottom), coord(box.left_top), coord(box.right_bottom));
    basic_store_viewport_view(viewport);
}

void Basic_display_view_ui::redraw(Zor_viewport_window* viewport)
{
    if (viewport == nullptr)
        return;
    viewport->clear();
    viewport->redraw_dependents();
    // Batch runs skip only this last step; the clearing and the dependents' redraw above take
    // place there too.
    if (!fut_batch)
        viewport->redraw();
}

void Basic_display_view_ui::show_view(Zor_viewport_window* viewport, Zor_object* view)
{
    if (viewport == nullptr)
        return;
    Basic_view* shown = basic_as_view(view);
    // An argument that gives no view empties the viewport instead of leaving the former view in
    // it.
    if (shown == nullptr) {
        viewport->set_shown_object(nullptr);
        return;
    }
    // Filled before the window is told of the view, so that the view's model and viewport type can
    // already be looked up while it is being shown.
    basic_view_link_known(shown);
    // A view that never had a window takes the standard view of its type,
    // any other the geometry it keeps (read before the window shows it: from
    // then on the record follows the window).
    const bool standard = null_vector(shown->record()->dir);
    const Basic_view_box kept = basic_view_box_of(*shown->record());
    viewport->set_shown_object(shown);
    // When the window did not take the view, setting the geometry would change whatever it shows
    // instead.
    if (viewport->get_corresponding_view() != shown)
        return;
    if (standard)
        reset_view(viewport);
    else
        set_view(viewport, kept);
    redraw(viewport);
}

Zor_viewport_window* Basic_display_view_ui::replace_viewport(Zor_viewport_window* viewport, Zor_object* view)
{
    Basic_view* shown = basic_as_view(view);
    if (viewport == nullptr || shown == nullptr)
        return nullptr;
    basic_view_link_known(shown);
    // Read while the old window still exists; the new one gets the same parent, place and size,
    // with each value kept as a fraction or an absolute number as before.
    const Place p = definition_of(viewport);
    // The old window's number is given back only when it goes: with ten
    // viewports open there is no room for the new one first.
    if (basic_vp::refuse_when_full())
        return nullptr;
    Zor_viewport_window* made =
        basic_make_viewport_of_view(shown, viewport->get_parent(), viewport->is_overlapping(), p.x, p.y, p.w, p.h);
    if (made == nullptr)
        return nullptr;
    // Deleted only now that the new window exists, so every failure above leaves the old one in
    // place. From here on the caller's pointer is dead and the returned one takes over.
    delete viewport;
    made->set_shown_object(shown);
    // Unlike show_view, this begins with the default view and not with the geometry the view's
    // record kept.
    reset_view(made);
    made->manage(true);
    return made;
}

void Basic_display_view_ui::process_pending_events()
{
    win_process_pending_events();
}

zor_boolean Basic_display_view_ui::open_from_rectangle(const Basic_selection_rec& pos, Zor_object* view)
{
    basic_view_link_known(view);
    // Press and release each go with their own viewport, because a drag may end in another one
    // than it began in.
    return basic_create_viewport_between(pos.press.x, pos.press.y, static_cast<Zor_viewport_window*>(pos.press.viewport),
                                         pos.release.x, pos.release.y,
                                         static_cast<Zor_viewport_window*>(pos.release.viewport), view, nullptr);
}

zor_boolean Basic_display_view_ui::open_propor(Zor_object* view, double x, double y, double w, double h)
{
    // The work window is tested only after this call, which may be what brings it up.
    win_need_display();
    if (glob_win_ww == nullptr)
        return false;
    basic_view_link_known(view);
    // All four values are marked relative: a w of 0.5 means half the work window's width.
    return basic_create_viewport(view, glob_win_ww, false, {true, x}, {true, y}, {true, w}, {true, h}, nullptr,
                                 true);
}

zor_boolean Basic_display_view_ui::default_rectangle(Basic_selection_rec* pos)
{
    // Takes the open viewport with the lowest number as the reference for both corners.
    Zor_viewport_window* first = viewport_of_number(0);
    for (int n = 1; first == nullptr && n < c_max_viewports; ++n)
        first = viewport_of_number(n);
    if (first == nullptr || first->get_parent() == nullptr)
        return false;
    int a = 0, b = 0;
    if (Widget w = first->get_frame_widget())
        frm_get_shell_position(w, &a, &b);
    // Each call shifts the rectangle by the shell position's sum, then starts over. With a shell
    // at 4, 20 the offsets run 24, 48 and so on up to 240; the next sum, 264, exceeds 240 and
    // gives 0. Without a frame widget the step is 0 and the offset ends at 0.
    default_offset += a + b;
    if (default_offset > 10.0 * (a + b))
        default_offset = 0;
    const double W = first->get_parent()->get_width(), H = first->get_parent()->get_height();
    pos->press.viewport = pos->release.viewport = first;
    // The corners are relative to the reference viewport, so its origin is subtracted. With the
    // viewport at x 100, an offset of 24 and a parent 1000 wide, the press is at -76 and the
    // release at 900 - 100 = 800.
    pos->press.x = default_offset - first->get_x();
    pos->press.y = default_offset - first->get_y();
    pos->release.x = 0.9 * W - first->get_x();
    pos->release.y = 0.9 * H - first->get_y();
    return true;
}

zor_boolean Basic_display_view_ui::is_movable(Zor_viewport_window* viewport)
{
    // Only overlapping viewports can be moved; null counts as not movable.
    return viewport != nullptr && viewport->is_overlapping();
}

zor_boolean Basic_display_view_ui::move(Zor_viewport_window* viewport, const Basic_selection_rec& position)
{
    auto* at = static_cast<Zor_viewport_window*>(position.press.viewport);
    // The press may lie in another viewport than the one to move, but both need the same parent,
    // since the sum below is a position in that parent.
    if (viewport == nullptr || at == nullptr || at->get_parent() != viewport->get_parent() ||
        viewport->get_parent() == nullptr)
        return false;
    const double x = position.press.x + at->get_x(), y = position.press.y + at->get_y();
    Place p = definition_of(viewport);
    const double pw = extent(viewport->get_parent()->get_width()), ph = extent(viewport->get_parent()->get_height());
    // The new position keeps the form of the old one. A press at 30 in a viewport at x 200 gives
    // 230; in a parent 1000 wide that is stored as 0.23 when relative, else as 230. Width and
    // height stay as they were defined.
    p.x.value = p.x.relative ? x / pw : x;
    p.y.value = p.y.relative ? y / ph : y;
    viewport->redefine(p.x.relative, p.x.value, p.y.relative, p.y.value, p.w.relative, p.w.value, p.h.relative,
                       p.h.value);
    viewport->update_size_and_position();
    if (Vp_child_frame* child = viewport->get_child_frame()) {
        double cw = 0, ch = 0;
        child->clip_size(&cw, &ch);
        const double b = border_of(viewport), t = title_of(viewport);
        // A relative position is taken from the clip area, whose size may differ from the
        // parent's: 0.23 of a clip width of 900 gives 207, not 230.
        const int cx = zor_round_to_int(p.x.relative ? p.x.value * cw : x);
        const int cy = zor_round_to_int(p.y.relative ? p.y.value * ch : y);
        // The frame's outer size adds a border on both sides and the title at the top: a view of
        // 400 by 300 with border 4 and title 20 gives 408 by 328.
        child->set_geometry(cx, cy, zor_round_to_int(viewport->get_view_width() + 2 * b),
                            zor_round_to_int(viewport->get_view_height() + 2 * b + t));
    }
    return true;
}

void Basic_display_view_ui::resize(const Basic_selection_rec& pos)
{
    auto* viewport = static_cast<Zor_viewport_window*>(pos.press.viewport);
    auto* released = static_cast<Zor_viewport_window*>(pos.release.viewport);
    if (viewport == nullptr || viewport->get_parent() == nullptr)
        return;
    const double b = border_of(viewport), t = title_of(viewport);
    // Size and position are read before the redefinition below changes them, as the fixed corner
    // is derived from them.
    const double W = viewport->get_width(), H = viewport->get_height();
    const double X = viewport->get_x(), Y = viewport->get_y();
    // Tells which quarter was pressed. In a viewport 400 wide a press at 250 moves the right edge,
    // while one at exactly 200 still counts as left.
    const bool right = 2 * pos.press.x > W, lower = 2 * pos.press.y > H;
    // The corner opposite the pressed quarter stays.
    const double fx = right ? X : X + W, fy = lower ? Y : Y + H;
    // Corrections for the child frame's outer size alone; the viewport's definition does not
    // contain them. A moved left or upper edge adds the borders, and the upper one the title too,
    // while a moved right or lower edge takes off 1.
    const double ex = right ? -1 : 2 * b, ey = lower ? -1 : 2 * b + t;
    // A release outside any viewport comes without one and is then read relative to the pressed
    // viewport.
    const double gx = pos.release.x + (released != nullptr ? released->get_x() : X);
    const double gy = pos.release.y + (released != nullptr ? released->get_y() : Y);
    // Sorting the corners lets a drag pass the fixed one: with the fixed edge at 100, a release at
    // 60 gives 60 to 100. The next line keeps at least 10 in each direction, so a release at 103
    // gives 100 to 110.
    const double left = std::min(fx, gx), top = std::min(fy, gy);
    const double r = std::max(std::max(fx, gx), left + 10), bottom = std::max(std::max(fy, gy), top + 10);
    Place p = definition_of(viewport);
    const double pw = extent(viewport->get_parent()->get_width()), ph = extent(viewport->get_parent()->get_height());
    p.x.value = p.x.relative ? left / pw : left;
    p.y.value = p.y.relative ? top / ph : top;
    p.w.value = p.w.relative ? (r - left) / pw : r - left;
    p.h.value = p.h.relative ? (bottom - top) / ph : bottom - top;
    viewport->redefine(p.x.relative, p.x.value, p.y.relative, p.y.value, p.w.relative, p.w.value, p.h.relative,
                       p.h.value);
    viewport->update_size_and_position();
    viewport->raise_or_lower(true);
    if (Vp_child_frame* child = viewport->get_child_frame())
        child->set_geometry(zor_round_to_int(left), zor_round_to_int(top), zor_round_to_int(r - left + ex),
                            zor_round_to_int(bottom - top + ey));
}

void Basic_display_view_ui::close(Zor_viewport_window* viewport)
{
    // Deleting null does nothing, so no test is needed; any other pointer is dead for the caller
    // afterwards.
    delete viewport;
}

void Basic_display_view_ui::raise_or_lower(Zor_viewport_window* viewport, zor_boolean front)
{
    if (viewport != nullptr)
        viewport->raise_or_lower(front);
}

zor_boolean Basic_display_view_ui::split(Zor_viewport_window* viewport, zor_boolean vertical, double position,
                                         Zor_object* view)
{
    if (viewport == nullptr)
        return false;
    return vertical ? basic_split_viewport_vertical(position, view, viewport, nullptr)
                    : basic_split_viewport_horizontal(position, view, viewport, nullptr);
}

void Basic_display_view_ui::redefine_propor(Zor_viewport_window* viewport, double left, double top, double width,
                                            double height)
{
    basic_redefine_viewport_propor(viewport, left, top, width, height);
}

void Basic_display_view_ui::set_mdi_state(Zor_viewport_window* viewport, Basic_mdi_state state)
{
    // A viewport without a child frame has none of these states, so the request is dropped.
    Vp_child_frame* child = viewport != nullptr ? viewport->get_child_frame() : nullptr;
    if (child == nullptr)
        return;
    switch (state) {
    case Basic_mdi_state::maximize: child->maximise(); break;
    case Basic_mdi_state::minimize: child->minimise(); break;
    case Basic_mdi_state::restore: child->restore(); break;
    }
}

zor_boolean Basic_display_view_ui::open_on_display(const char* display, Zor_object* view)
{
    return basic_open_display_window(display, view);
}

zor_boolean Basic_display_view_ui::close_display(Zor_viewport_window* viewport)
{
    return basic_close_display_of(viewport);
}

zor_boolean Basic_display_view_ui::ready_for_snapshot(Zor_viewport_window* viewport)
{
    Widget w = viewport != nullptr ? viewport->get_drawing_widget() : nullptr;
    // A managed widget has no X window until Xt realizes it, and the snapshot is copied from that
    // window, so both are tested.
    return w != nullptr && XtIsManaged(w) && XtWindow(w) != 0;
}

zor_boolean Basic_display_view_ui::write_snapshot(Zor_viewport_window* viewport, int x, int y, int w, int h,
                                                  const std::string& path)
{
    // This also rules out a null viewport and a missing drawing widget, which the call below
    // relies on.
    if (!ready_for_snapshot(viewport))
        return false;
    Zor_bitmap image;
    // A negative corner is moved to 0 with the size unchanged, so x -5 with w 100 asks for columns
    // 0 to 99.
    const zor_boolean grabbed = zbm_snapshot(image, XtWindow(viewport->get_drawing_widget()), std::max(x, 0),
                                             std::max(y, 0), w, h);
    // Tested from left to right, so a failed or invalid grab never reaches the file; a failed
    // write gives false as well.
    return grabbed && image.valid() && image.write_bitmap_file(path.c_str(), nullptr, true);
}
