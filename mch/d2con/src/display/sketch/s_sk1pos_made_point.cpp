// Where the point a one-position click would make lies, without making
// it: its world (the world of the element, reference point or point it is
// placed from, which need not be that of anything else in the sketch) and
// its model position there, as the construction computes it. A preview
// that ends at such a point ends where the made one does.

#include "d2con_display/s_sk1pos.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_keyed_record.h"

namespace {

// A point of the world at the model position.
void place(D2con_point_rec* out, Zor_object* world, const GDGVector& p)
{
    out->world = world;
    out->set_point(p);
}

// The world of a point, line or circle, or none.
Zor_object* world_of(Zor_object* object)
{
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(object))
        return p->world;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(object))
        return l->world;
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(object))
        return c->world;
    return nullptr;
}

// The point a reference line refers to, as the click takes or makes it:
// the point itself, a line's existing end point, or the point on the
// element (in its world) at the reference's view position.
bool referred(const ske_reference_line& line, D2con_point_rec* out)
{
    Zor_object* point = line.object;
    if (zor_record_of<D2con_line>(point) != nullptr)
        point = ske_at_line_end(line.fraction) ? ske_line_end_point(point, line.fraction) : nullptr;
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(point)) {
        place(out, p->world, p->get_point());
        return true;
    }
    double x = 0, y = 0;
    if (!ske_view_to_world(line.world, line.x, line.y, &x, &y))
        return false;
    place(out, line.world, GDGVector(x, y, 0.0));
    return true;
}

// The point placed from p by the pointer's offset from it in p's world,
// of which only the parts kept (x, y) count: an offset point, or one of
// the same x or y.
bool offset_from(const D2con_point_rec& p, double vx, double vy, bool keep_x, bool keep_y, D2con_point_rec* out)
{
    const world_2d_rec* w = d2con_world_record_of(p.world);
    if (w == nullptr)
        return false;
    double x = 0, y = 0, dx = 0, dy = 0, ox = 0, oy = 0;
    w->view_to_intern_xy(vx, vy, &x, &y);
    w->unscale_rotate_vector(x - p.x, y - p.y, &dx, &dy);
    w->scale_rotate_vector(keep_x ? dx : 0.0, keep_y ? dy : 0.0, &ox, &oy);
    place(out, p.world, GDGVector(p.x + ox, p.y + oy, 0.0));
    return true;
}

}  // namespace

bool ske_1pos_client_data::made_point(D2con_point_rec* out)
{
    if (!in_range_.empty()) {
        Zor_object* first = in_range_.front().object;
        if (const D2con_point_rec* p = zor_record_of<D2con_point>(first)) {
            // The point itself is taken.
            place(out, p->world, p->get_point());
            return true;
        }
        // On the element (the first of two that cross) where it snaps, or
        // a line's end point there.
        Zor_object *e1 = nullptr, *e2 = nullptr;
        double vx = 0, vy = 0, x = 0, y = 0;
        ske_proposal proposal;
        if (!snap_on_object(&e1, &e2, &vx, &vy, &proposal))
            return false;
        const ske_1pos_obj_in_range_rec& on = in_range_.front();
        if (e2 == nullptr && on.snapped && ske_at_line_end(on.fraction))
            if (const D2con_point_rec* end = zor_record_of<D2con_point>(ske_line_end_point(e1, on.fraction))) {
                place(out, end->world, end->get_point());
                return true;
            }
        if (!ske_view_to_world(world_of(e1), vx, vy, &x, &y))
            return false;
        place(out, world_of(e1), GDGVector(x, y, 0.0));
        return true;
    }
    D2con_point_rec p1, p2;
    if (a_.valid && b_.valid && !references_identical()) {
        // The x of the one point and the y of the other, in the world of
        // the first, as the construction takes their model positions.
        const world_2d_rec* w = nullptr;
        if (!referred(a_, &p1) || !referred(b_, &p2) || (w = d2con_world_record_of(p1.world)) == nullptr)
            return false;
        GDGVector at(p1.x, p2.y, 0.0);
        if (w->rotated) {
            double ux = 0, uy = 0, dx = 0, dy = 0;
            w->unscale_rotate_vector(p2.x - p1.x, p2.y - p1.y, &ux, &uy);
            w->scale_rotate_vector(0.0, uy, &dx, &dy);
            at = GDGVector(p1.x + dx, p1.y + dy, 0.0);
        }
        place(out, p1.world, at);
        return true;
    }
    // Relative to the one point at the pointer, of its x or its y, or
    // relative to the reference point.
    if (a_.valid || b_.valid) {
        if (!referred(a_.valid ? a_ : b_, &p1))
            return false;
        return offset_from(p1, x_, y_, !a_.valid || b_.valid, !b_.valid || a_.valid, out);
    }
    const D2con_point_rec* reference = zor_record_of<D2con_point>(nearest_reference_point());
    return reference != nullptr && offset_from(*reference, x_, y_, true, true, out);
}
