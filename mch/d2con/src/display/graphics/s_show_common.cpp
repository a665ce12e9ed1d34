#include "s_show_common.h"

#include "d2con_display/s_show_helpers.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_draw_records.h"
#include "d2con_display/s_graphic.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_arrows.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes_tree.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "grs_screen/grs_screen.h"

#include <cmath>

namespace d2con_show {

D2con_d2_viewport* viewport_of(const show_info_rec& r) { return dynamic_cast<D2con_d2_viewport*>(r.window); }

grs_rec* set_pen(D2con_d2_viewport* vp, bool erase, const void* context, int style_kind)
{
    void* cell = const_cast<void*>(context);
    D2con_draw_request request;
    request.highlight = true;
    request.erase = erase;
    request.viewport = vp;
    request.data = &cell;
    D23bs_styletype_rec style;
    style.set_thickness(0.0);
    style.set_style(style_kind);
    return d2con_set_object_pen(request, 0, 0, &style);
}

grs_rec* set_pen(const show_info_rec& r, D2con_d2_viewport* vp, int style_kind)
{
    return set_pen(vp, r.kind != 0, r.context, style_kind);
}

// A world position as the window shows it, through the instance
// transformation while a graphical instance is drawn.
Point window_point(const world_2d_rec& world, const Zor_viewport_window* vp, GDGVector p)
{
    GDGMatrix m;
    if (d2con_hook_graphinst_matrix(&m))
        p = GDGMatrixTransformPoint(m, p);
    return d2con_intern_to_screen(world, vp, p.x, p.y);
}

// The window length of one unit of the world at a point, for turning
// pixel sizes into model lengths.
double model_length(const world_2d_rec& world, const Zor_viewport_window* vp, double pixels)
{
    const Point a = d2con_intern_to_screen(world, vp, 0, 0);
    const Point b = d2con_intern_to_screen(world, vp, 1, 0);
    const double per_unit = std::hypot(b.x - a.x, b.y - a.y);
    return per_unit > 0 ? pixels / per_unit : 0.0;
}

bool point_of(Zor_object* o, Placed_point* out)
{
    auto* point = dynamic_cast<D2con_point*>(o);
    if (point == nullptr || point->record() == nullptr)
        return false;
    out->world = d2con_world_record_of(point->record()->world);
    out->p = point->record()->get_point();
    return out->world != nullptr;
}

const D2con_line_rec* line_of(const void* data, const world_2d_rec** world)
{
    auto* line = dynamic_cast<D2con_line*>(static_cast<Zor_object*>(const_cast<void*>(data)));
    if (line == nullptr || line->record() == nullptr)
        return nullptr;
    *world = d2con_world_record_of(line->record()->world);
    return *world != nullptr ? line->record() : nullptr;
}

const D2con_cir_rec* circle_of(const void* data, const world_2d_rec** world)
{
    auto* circle = dynamic_cast<D2con_circle*>(static_cast<Zor_object*>(const_cast<void*>(data)));
    if (circle == nullptr || circle->record() == nullptr)
        return nullptr;
    *world = d2con_world_record_of(circle->record()->world);
    return *world != nullptr ? circle->record() : nullptr;
}

const D2con_ellips_rec* ellipse_of(const void* data, const world_2d_rec** world)
{
    auto* ellipse = dynamic_cast<D2con_ellips*>(static_cast<Zor_object*>(const_cast<void*>(data)));
    if (ellipse == nullptr || ellipse->record() == nullptr)
        return nullptr;
    *world = d2con_world_record_of(ellipse->record()->world);
    return *world != nullptr ? ellipse->record() : nullptr;
}

bool flag_of(const void* data) { return data != nullptr && *static_cast<const int32_t*>(data) != 0; }
double offset_of(const void* data) { return data != nullptr ? *static_cast<const double*>(data) : 0.0; }

bool made_by(Zor_object* o, const zor_node_rec* node)
{
    return o != nullptr && o->get_is_created_by() != nullptr && o->get_is_created_by()->get_node() == node;
}

void window_line(D2con_d2_viewport* vp, Point a, Point b)
{
    d2con_show_draw_line(GDGLineSet({a.x, a.y, 0}, {b.x - a.x, b.y - a.y, 0}), nullptr, vp, 0);
}

// The pointer line from base to tip: the segment moved by the gap away from
// the tip, with an open arrowhead at its start.
void pointer_line(D2con_d2_viewport* vp, Point base, Point tip, double gap)
{
    double dx = base.x - tip.x, dy = base.y - tip.y;
    const double l = std::hypot(dx, dy);
    if (l > 0) {
        dx *= gap / l;
        dy *= gap / l;
    } else {
        dx = dy = 0;
    }
    const Point from{tip.x + dx, tip.y + dy}, to{base.x + dx, base.y + dy};
    window_line(vp, from, to);
    (void)d2con_draw_arrowhead(d2con_arrow_output_of(vp), to, from, true, arrow_size, false, false, 0.5);
}

// The dashed leg from the via point to the reference, then back to solid.
void dashed_line(const show_info_rec& r, D2con_d2_viewport* vp, Point a, Point b)
{
    if (set_pen(r, vp, style_dashed) == nullptr)
        return;
    window_line(vp, a, b);
    (void)set_pen(r, vp, style_solid);
}

Forced_drawing::Forced_drawing(D2con_d2_viewport* vp) : vp_(vp), was_(vp != nullptr && vp->drawing_forced())
{
    if (vp_ != nullptr)
        vp_->force_drawing(true);
}

Forced_drawing::~Forced_drawing()
{
    if (vp_ != nullptr)
        vp_->force_drawing(was_);
}

Show_scope::Show_scope(const show_info_rec& r) : vp_(viewport_of(r)), forced_(vp_)
{
    ok_ = vp_ != nullptr && r.show && set_pen(r, vp_, style_solid) != nullptr;
}

// Trims a circle from p to q (swapped: q to p).
GDGArc trimmed(const GDGArc& circle, const GDGVector& p, const GDGVector& q, bool swapped)
{
    GDGArc x = circle;
    if (swapped)
        x.set_ends(q, p);
    else
        x.set_ends(p, q);
    return x;
}

// A circle concentric with the element, of the given radius, its frame
// turned by the world's rotation, whole.
GDGArc concentric(const GDGArc& element, double radius, const world_2d_rec& world)
{
    GDGArc x;
    x.set(element.center, radius, world.a, 0.0, 6.283185307179586);
    return x;
}

// An ellipse concentric with the element, both semi-axes enlarged by d,
// turned like the element's major axis, whole.
bool concentric_ellipse(const GDGElliptic& element, double d, GDGElliptic* x)
{
    int16_t status = 0;
    x->set(element.center, GDGVectorAngleXY(element.frame[0]), std::fabs(element.maj_radius) + d,
           std::fabs(element.min_radius) + d, status);
    return status == 0;
}

GDGElliptic trimmed(const GDGElliptic& whole, const GDGVector& p, const GDGVector& q, bool swapped)
{
    GDGElliptic x = whole;
    int16_t status = 0;
    if (swapped)
        x.set_ends(q, p, status);
    else
        x.set_ends(p, q, status);
    return x;
}

GDGMatrix window_matrix(const world_2d_rec& world, const Zor_viewport_window* vp)
{
    const Point o = window_point(world, vp, {0, 0, 0});
    const Point x = window_point(world, vp, {1, 0, 0});
    const Point y = window_point(world, vp, {0, 1, 0});
    const double a = x.x - o.x, b = y.x - o.x, c = x.y - o.y, d = y.y - o.y;
    // The window's y axis points down: z follows, so that the map keeps
    // the frames of arcs right-handed; and z scales like x and y, since an
    // arc's radius follows the cube root of the determinant.
    const double det = a * d - b * c;
    const double z = std::sqrt(std::fabs(det));
    return GDGMatrixSet(a, b, 0, o.x, c, d, 0, o.y, 0, 0, det < 0 ? -z : z, 0, 0, 0, 0, 1);
}

bool window_matrix(Zor_object* object, const Zor_viewport_window* vp, GDGMatrix* m)
{
    g2d_drawable* part = d2con_object_query_drawable(object);
    const world_2d_rec* world = part != nullptr ? d2con_world_record_of(part->world) : nullptr;
    if (world == nullptr)
        return false;
    *m = window_matrix(*world, vp);
    return true;
}

}  // namespace d2con_show
