/*
 * Maps between world and pixel coordinates for a viewport, moves and scales what it shows, and
 * draws its contents. The mapping is held in a transform, which takes over the window's size
 * through sync_size() before a view is set or the axes are drawn. Panning and zooming change the
 * transform and then store the resulting box in the view on show. Contents are drawn only during a
 * general redraw or while redraw() or redraw_contents() has its flag set, so a direct call to
 * draw_contents() outside these draws nothing.
 */
#include "basic_display/x_viewports.h"

#include "basic_display/x_strat.h"

#include "basic_core/o_view.h"
#include "basic_core/s_view_commands.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "dialog/dia_show.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

#include <Xm/Xm.h>

#include <cstring>

namespace {
// A null node or a node without a name matches nothing.
zor_boolean named(const zor_node_rec* node, const char* name)
{
    return node != nullptr && node->name != nullptr && std::strcmp(node->name, name) == 0;
}

// Viewports of these types do not have their size and position updated by the constructor below.
zor_boolean own_geometry_type(const zor_node_rec* vptype)
{
    return named(vptype, "d3bg_3d_viewport") || named(vptype, "d3structure");
}

Basic_vec3 vec(const zor_world_coord& c)
{
    return {c.x, c.y, c.z};
}
}  // namespace

Basic_viewporttype::~Basic_viewporttype() = default;

void basic_store_viewport_view(Zor_viewport_window* viewport)
{
    if (viewport == nullptr || viewport->get_corresponding_view() == nullptr)
        return;
    // The direction has a starting value because it is handed over by address along with the
    // corners. Three corners are enough to store, since the fourth follows from them.
    zor_world_coord dir{0, 0, 1}, lower_left, upper_left, lower_right;
    viewport->viewport_to_world_box(&dir, &lower_left, &upper_left, &lower_right);
    Basic_view_box box;
    auto put = [](double* to, const zor_world_coord& c) {
        to[0] = c.x;
        to[1] = c.y;
        to[2] = c.z;
    };
    put(box.dir, dir);
    put(box.left_bottom, lower_left);
    put(box.left_top, upper_left);
    put(box.right_bottom, lower_right);
    basic_store_view_box(viewport->get_corresponding_view(), box);
}

Basic_x_2d_viewport::Basic_x_2d_viewport(Zor_shell_window* parent_window, const char* name, zor_boolean flag,
                                         zor_node_rec* vptype, zor_boolean x_relative, zor_dreal xd,
                                         zor_boolean y_relative, zor_dreal yd, zor_boolean width_relative,
                                         zor_dreal wd, zor_boolean height_relative, zor_dreal hd)
    : Basic_viewporttype(parent_window, name, flag, vptype, x_relative, xd, y_relative, yd, width_relative, wd,
                         height_relative, hd)
{
    // Without a display there are no widgets whose geometry could be read.
    if (!own_geometry_type(vptype) && widget != nullptr)
        update_size_and_position();
    // This comes after the size update, as it copies the window size into the transform. The
    // qualified name shows that no derived override can run during construction.
    Basic_x_2d_viewport::set_default_view();
}

Basic_x_2d_viewport::~Basic_x_2d_viewport() = default;

zor_boolean Basic_x_2d_viewport::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Basic_x_2d_viewport") == 0) ||
           Basic_viewporttype::is_a(class_name);
}

void Basic_x_2d_viewport::set_size_and_position()
{
    // A minimised viewport keeps the geometry it had.
    if (!is_minimised())
        Basic_viewporttype::set_size_and_position();
}

void Basic_x_2d_viewport::sync_size()
{
    transform.width = view_width;
    transform.height = view_height;
}

void Basic_x_2d_viewport::world_to_viewport(double x_w, double y_w, double z_w, double* vx, double* vy) const
{
    // Without three dimensions the height is dropped, so points that differ only in z fall on the
    // same pixel.
    transform.world_to_pixel(x_w, y_w, three_d() ? z_w : 0, vx, vy);
}

void Basic_x_2d_viewport::viewport_to_world(double vx, double vy, double* x_w, double* y_w, double* z_w, double* dx,
                                            double* dy, double* dz) const
{
    // dx, dy and dz are read as well as written, so the caller must set them to a direction before
    // the call.
    Basic_vec3 world, direction{*dx, *dy, *dz};
    transform.pixel_to_world(vx, vy, three_d(), &world, &direction);
    *x_w = world.x;
    *y_w = world.y;
    *z_w = world.z;
    *dx = direction.x;
    *dy = direction.y;
    *dz = direction.z;
}

void Basic_x_2d_viewport::set_default_view()
{
    sync_size();
    basic_default_view_2d(transform);
}

void Basic_x_2d_viewport::set_view(const zor_world_coord& normal, const zor_world_coord& origin,
                                   const zor_world_coord& on_y, const zor_world_coord& on_x)
{
    sync_size();
    // Points that ask for the default fall back to set_default_view(). A zoom that cannot be set
    // is only reported.
    switch (transform.set_from_points(vec(normal), vec(origin), vec(on_y), vec(on_x))) {
    case Basic_view_transform::Points_result::use_default: set_default_view(); break;
    case Basic_view_transform::Points_result::no_zoom:
        mes_report_error(dbm_find_application("basic"), 3, 2, "Impossible to set this zoom factor");
        break;
    case Basic_view_transform::Points_result::set: break;
    }
}

void Basic_x_2d_viewport::pan(double dx, double dy)
{
    transform.pan(dx, dy);
    basic_store_viewport_view(this);
}

void Basic_x_2d_viewport::zoom(double factor)
{
    // A refused factor returns before the view box is stored, so the view keeps its earlier one.
    if (!transform.zoom(factor)) {
        mes_report_error(dbm_find_application("basic"), 4, 2, "Impossible to set zoom factor 0");
        return;
    }
    basic_store_viewport_view(this);
}

void Basic_x_2d_viewport::scroll(int direction)
{
    if (is_minimised())
        return;
    const double w = view_width, h = view_height;
    // Directions 0 and 1 move by a tenth of the height, 2 and 3 by a tenth of the width, 4 and 5
    // by half the height. With a height of 500, direction 1 pans by 50 and direction 4 by -250.
    const double steps[6][2] = {{0, -h / 10}, {0, h / 10}, {w / 10, 0}, {-w / 10, 0}, {0, -h / 2}, {0, h / 2}};
    // Another direction moves nothing, but the code below still runs.
    if (direction >= 0 && direction < 6) {
        pan(steps[direction][0], steps[direction][1]);
        redraw_dependents();
    }
    if (is_a("D23sm_d3structure"))
        return;
    // The old picture has to go first, or the shifted contents would be drawn on top of it.
    clear();
    redraw_contents();
}

void Basic_x_2d_viewport::redraw()
{
    // The window's own expose: its contents are drawn as in a full redraw.
    redrawing_ = true;
    Basic_viewporttype::redraw();
    redrawing_ = false;
}

void Basic_x_2d_viewport::redraw_contents()
{
    redrawing_ = true;
    draw_contents(0);
    redrawing_ = false;
}

bool Basic_x_2d_viewport::drawing_allowed() const
{
    return !is_minimised() && (gra_redraw_in_progress || redrawing_);
}

void Basic_x_2d_viewport::draw_contents(int)
{
    if (!drawing_allowed())
        return;
    // In batch the contents are drawn without the window being viewable, but the graphics must
    // still be initialised.
    if (is_init_graphic_ok() && (fut_batch || is_viewable())) {
        basic_draw_view_contents(this);
        dia_refresh_show_par(this, false, &dbm_no_reason);
    }
    // The axes belong to exactly this viewport type and need a real window and graphics context,
    // so batch runs leave them out.
    if (vptype_node != &n_basic_x_2d_viewport || fut_batch || gc == nullptr || x_window == 0)
        return;
    calculate_size_and_position();
    sync_size();
    // Pixel rows count downwards, so the axes start near the bottom left: with a height of 300
    // they meet at 15,285, x running to 45,285 and y up to 15,255.
    const int h = static_cast<int>(view_height);
    XSetForeground(x_display, gc, BlackPixel(x_display, 0));
    XDrawLine(x_display, x_window, gc, 15, h - 15, 45, h - 15);
    XDrawString(x_display, x_window, gc, 43, h - 18, "x", 1);
    XDrawLine(x_display, x_window, gc, 15, h - 15, 15, h - 45);
    XDrawString(x_display, x_window, gc, 18, h - 45, "y", 1);
}
