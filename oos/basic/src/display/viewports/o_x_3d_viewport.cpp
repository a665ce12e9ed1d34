/*
 * Adds three dimensions to the 2D X viewport: a starting view, rotation, and a small x/y/z axis
 * cross near the lower right corner. The default view and the rotation both change the inherited
 * `transform`, and drawing reads it. A draw pass paints the objects of the view first and the
 * cross last, so the cross lies on top. The cross maps pixels to world points and back, so it
 * follows the rotation but not the zoom.
 */
#include "basic_display/x_viewports.h"

#include "basic_schema/basic_nodes_viewports.h"

#include "dialog/dia_show.h"
#include "dbm/dbm_defs.h"

#include <Xm/Xm.h>

#include <cmath>
#include <cstring>

namespace {
zor_boolean named(const zor_node_rec* node, const char* name)
{
    return node != nullptr && node->name != nullptr && std::strcmp(node->name, name) == 0;
}

// The letter's coordinate: 7 pixels further from the centre than the axis end.
int letter_at(double end, double centre)
{
    if (end > centre)
        return static_cast<int>(end + 7);
    if (end < centre)
        return static_cast<int>(end - 7);
    return static_cast<int>(end);
}
}  // namespace

Basic_x_3d_viewport::Basic_x_3d_viewport(Zor_shell_window* parent_window, const char* name, zor_boolean flag,
                                         zor_node_rec* vptype, zor_boolean x_relative, zor_dreal xd,
                                         zor_boolean y_relative, zor_dreal yd, zor_boolean width_relative,
                                         zor_dreal wd, zor_boolean height_relative, zor_dreal hd)
    : Basic_x_2d_viewport(parent_window, name, flag, vptype, x_relative, xd, y_relative, yd, width_relative, wd,
                          height_relative, hd)
{
    // Viewport types with these two node names start without the default view. A null `vptype`
    // matches neither name and so gets it.
    if (!named(vptype, "d3bg_3d_viewport") && !named(vptype, "d3structure"))
        Basic_x_3d_viewport::set_default_view();
}

Basic_x_3d_viewport::~Basic_x_3d_viewport() = default;

zor_boolean Basic_x_3d_viewport::is_a(const char* class_name) const
{
    return (class_name != nullptr && std::strcmp(class_name, "Basic_x_3d_viewport") == 0) ||
           Basic_x_2d_viewport::is_a(class_name);
}

void Basic_x_3d_viewport::set_default_view()
{
    // The default view computes its zoom from the transform's width and height, so the size step
    // has to come first.
    sync_size();
    basic_default_view_3d(transform);
}

void Basic_x_3d_viewport::rotate_view(double about_x, double about_y, double about_z)
{
    // Angles are in radians. The view is stored after the turn so that the stored one includes it.
    transform.rotate(about_x, about_y, about_z);
    basic_store_viewport_view(this);
}

void Basic_x_3d_viewport::draw_contents(int)
{
    if (!drawing_allowed() || !is_init_graphic_ok() || !is_viewable())
        return;
    basic_draw_view_contents(this);
    dia_refresh_show_par(this, false, &dbm_no_reason);
    // Node identity decides here, not class: a viewport built with another type node draws its
    // contents but no cross.
    if (vptype_node != &n_basic_x_3d_viewport || gc == nullptr || x_window == 0)
        return;
    sync_size();
    const double w = view_width, h = view_height;
    const double tx = w - 70, ty = h - 70;
    Basic_vec3 p, q, dir{0, 0, 1};
    transform.pixel_to_world(w, h, true, &p, &dir);
    transform.pixel_to_world(tx, ty, true, &q, &dir);
    // The two points lie 70 pixels apart in both directions, about 99 pixels, so an axis lying
    // flat in the view is about 0.45 * 99 = 44 pixels long at any zoom.
    const double length = 0.45 * std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                                           (p.z - q.z) * (p.z - q.z));
    Pixel foreground = 0;
    // The cross takes the widget's own foreground, whatever colour the gc holds after the
    // contents.
    XtVaGetValues(drawing_widget, XtNforeground, &foreground, nullptr);
    XSetForeground(x_display, gc, foreground);
    const Basic_vec3 units[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const char* letters[3] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        double ex = 0, ey = 0;
        transform.world_to_pixel(q.x + length * units[axis].x, q.y + length * units[axis].y,
                                 q.z + length * units[axis].z, &ex, &ey);
        XDrawLine(x_display, x_window, gc, static_cast<int>(tx), static_cast<int>(ty), static_cast<int>(ex),
                  static_cast<int>(ey));
        int lx = letter_at(ex, tx), ly = letter_at(ey, ty);
        // An axis seen end-on has its end at the centre, so its letter moves 14 pixels down, off
        // the crossing point.
        if (lx == static_cast<int>(tx) && ly == static_cast<int>(ty))
            ly += 14;
        XDrawString(x_display, x_window, gc, lx, ly, letters[axis], 1);
    }
}
