#include "d2con_display/s_draw_records.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_viewport_geometry.h"

#include "d2con_core/s_arrows.h"
#include "d2con_core/s_format_number.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_vp_options_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_var_rec.h"

#include "grs_screen/grs_screen.h"

#include <cmath>
#include <cstdio>

bool d2con_shows_direction(const D2con_draw_request& r)
{
    return r.highlight && !r.erase && r.owner == nullptr;
}

D2con_arrow_output d2con_arrow_output_of(D2con_d2_viewport* vp)
{
    D2con_arrow_output out;
    out.driver = vp->output().driver;
    out.pixels_per_unit = vp->get_scale();
    out.state = (vp->output().flags & d2con_out_not_screen) != 0 ? d2con_state_small_symbols : 0;
    const D2con_vp_options_rec* options = d2con_viewport_options(vp);
    out.thin_lines = options == nullptr || !options->drawthick;
    return out;
}

bool d2con_line_display_segment(const D2con_line_rec& line, const D2con_d2_viewport* vp, double overshoot,
                                Point* start, Point* end)
{
    const world_2d_rec* world = d2con_world_record_of(line.world);
    if (world == nullptr)
        return false;
    const GDGVector a = line.start_point(), b = line.end_point();
    *start = d2con_intern_to_screen(*world, vp, a.x, a.y);
    *end = d2con_intern_to_screen(*world, vp, b.x, b.y);
    switch (line.constr_type) {
    case line_rec::not_limited: {
        Point out[4];
        if (!globals_d2con_clip_line_to_viewport(*start, *end, out, vp))
            return false;
        *start = out[0];
        *end = out[1];
        return true;
    }
    case line_rec::is_midline: {
        const double dx = end->x - start->x, dy = end->y - start->y;
        const double l = std::hypot(dx, dy);
        if (l < 0.00001)
            return true;
        const double o = overshoot * d2con_pixel_scale(vp) / l;
        *start = {start->x - dx * o, start->y - dy * o};
        *end = {end->x + dx * o, end->y + dy * o};
        return true;
    }
    default: return true;
    }
}

bool d2con_draw_line_rec(const D2con_line_rec& line, const D2con_draw_request& r)
{
    Point start, end;
    if (!d2con_line_display_segment(line, r.viewport, d2con_hook_midline_overshoot(), &start, &end))
        return false;
    if (!r.viewport->all_visible() && !r.viewport->box_inside_world(start.x, start.y, end.x, end.y))
        return false;
    if ((r.viewport->output().flags & d2con_out_full_drawing) != 0 && line.constr_type == line_rec::not_limited)
        return true;
    const int priority = line.constr_type == line_rec::not_limited ? 1 : 0;
    grs_screen_rec* driver = d2con_set_object_pen(r, line.color, priority, line.get_style());
    if (driver == nullptr)
        return false;
    driver->line(&start, &end);
    if (d2con_shows_direction(r)) {
        const bool backwards = (line.flags & 0x40) != 0;
        const Point from = backwards ? end : start, to = backwards ? start : end;
        const double thickness = line.get_style() != nullptr ? line.get_style()->get_thickness() : 0.0;
        (void)d2con_draw_line_direction(d2con_arrow_output_of(r.viewport), from, to, thickness);
    }
    return true;
}

void d2con_world_axis_points(const world_2d_rec& world, const Zor_viewport_window* vp, double dx, double dy,
                             double size, Point* tail, Point* end, Point* label)
{
    double ox = 0, oy = 0;
    world.intern_to_view_xy(world.origin.x, world.origin.y, &ox, &oy);
    const Point o = d2con_view_to_screen(vp, ox, oy);
    double ux = 0, uy = 0;
    world.scale_rotate_vector(dx, dy, &ux, &uy);
    const double l = std::hypot(ux, uy);
    if (l > 0) {
        ux /= l;
        uy /= l;
    }
    uy = -uy;
    *tail = {o.x - 1.25 * size * ux, o.y - 1.25 * size * uy};
    *end = {o.x + 18.25 * size * ux, o.y + 18.25 * size * uy};
    *label = {o.x + 20 * size * ux, o.y + 20 * size * uy};
}

bool d2con_draw_world_rec(const D2con_world_rec& world, const D2con_draw_request& r)
{
    D2con_d2_viewport* vp = r.viewport;
    double ox = 0, oy = 0;
    world.intern_to_view_xy(world.origin.x, world.origin.y, &ox, &oy);
    const Point o = d2con_view_to_screen(vp, ox, oy);
    if (!vp->all_visible() && !vp->point_inside_world(o.x, o.y))
        return false;
    const double size = (vp->output().flags & d2con_out_not_screen) != 0 ? 1 : 4;
    static const D23bs_styletype_rec axis_style;
    if (d2con_set_object_pen(r, world.color, 1, &axis_style) == nullptr)
        return false;
    // The scale beside the origin, on the diagonal of the axes.
    double ddx = 0, ddy = 0;
    world.rotate_vector(1, 1, &ddx, &ddy);
    const double dl = std::hypot(ddx, ddy);
    const std::string ratio = d2con_format_scale(world.scale, "");
    d2con_draw_window_text(vp, {o.x + size * ddx / dl, o.y - size * ddy / dl}, ratio.c_str());
    struct Axis {
        const char* label;
        double dx, dy, scale;
    };
    const Axis axes[2] = {{"X", 1, 0, world.scale_x}, {"Y", 0, 1, world.scale_y}};
    for (const Axis& axis : axes) {
        Point tail, end, at;
        d2con_world_axis_points(world, vp, axis.dx, axis.dy, size, &tail, &end, &at);
        d2con_draw_window_segment(vp, tail, end);
        (void)d2con_draw_arrowhead(d2con_arrow_output_of(vp), tail, end, true, size, false, false, 0.5);
        const std::string text = std::fabs(std::fabs(axis.scale) - 1) <= 0.00001
                                     ? std::string(axis.label)
                                     : d2con_format_scale(axis.scale, (std::string(axis.label) + " ").c_str());
        d2con_draw_window_text(vp, at, text.c_str());
    }
    return true;
}

bool d2con_draw_var_rec(const D2con_var_rec& variable, const D2con_draw_request& r)
{
    const world_2d_rec* w = d2con_world_record_of(variable.world);
    if (w == nullptr)
        return false;
    static const D23bs_styletype_rec text_style;
    if (d2con_set_object_pen(r, variable.color, 1, &text_style) == nullptr)
        return false;
    const Point at = d2con_intern_to_screen(*w, r.viewport, variable.position.x, variable.position.y);
    const std::string text = variable.var_name + " = " + variable.value_text();
    d2con_draw_window_text(r.viewport, at, text.c_str());
    return true;
}
