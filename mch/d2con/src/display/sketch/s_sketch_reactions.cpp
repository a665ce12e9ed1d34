// What points, lines, circles and vectors answer while one position is
// sketched:
// whether they lie under the cursor, and which of their points may give
// reference lines (a point itself, a line's ends and middle, a circle's
// ends and middle or eighths, and its centre).

#include "d2con_display/s_sk1pos.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Circles come behind points and lines under the cursor, vectors last.
constexpr int32_t circle_priority = 1;
constexpr int32_t vector_priority = 2;
constexpr double degenerate_line = 0.00001;

double distance_in_view(Zor_object* world, double x, double y, double vx, double vy)
{
    double px = 0, py = 0;
    if (!ske_world_to_view(world, x, y, &px, &py))
        return std::numeric_limits<double>::max();
    return std::hypot(px - vx, py - vy);
}

}  // namespace

bool ske_point_query(ske_1pos_client_data* data, Zor_object* element)
{
    const double vx = data->x(), vy = data->y(), r = data->capture_radius();
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(element)) {
        const double d = distance_in_view(p->world, p->x, p->y, vx, vy);
        if (d < r) {
            data->add_in_range(element, d, 0, 0, 0.0, false);
            return true;
        }
        return false;
    }
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
        const world_2d_rec* w = d2con_world_record_of(l->world);
        if (w == nullptr || l->length() < degenerate_line)
            return false;
        const double d = l->distance_to_view_point(vx, vy, false) * w->scale;
        if (d < r) {
            data->add_in_range(element, d, 0, 0, 0.0, false);
            return true;
        }
        return false;
    }
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        const world_2d_rec* w = d2con_world_record_of(c->world);
        if (w == nullptr)
            return false;
        double x = 0, y = 0;
        w->view_to_intern_xy(vx, vy, &x, &y);
        if (c->length() < degenerate_line)
            return false;
        // An arc only near the arc itself.
        const double d = c->distance_to_point_xy(x, y, c->is_arc()) * w->scale;
        if (d < r) {
            data->add_in_range(element, d, circle_priority, 0, 0.0, false);
            return true;
        }
        return false;
    }
    if (const D2con_copy_rec* v = zor_record_of<D2con_vector>(element)) {
        // Near the arrow from its start to its end.
        double ax = 0, ay = 0, bx = 0, by = 0;
        if (!ske_world_to_view(v->world, v->p1.x, v->p1.y, &ax, &ay) ||
            !ske_world_to_view(v->world2 != nullptr ? v->world2 : v->world, v->p2.x, v->p2.y, &bx, &by))
            return false;
        const double ex = bx - ax, ey = by - ay, length2 = ex * ex + ey * ey;
        const double t = length2 > 0.0 ? std::clamp(((vx - ax) * ex + (vy - ay) * ey) / length2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(ax + t * ex - vx, ay + t * ey - vy);
        if (d < r) {
            data->add_in_range(element, d, vector_priority, 0, 0.0, false);
            return true;
        }
    }
    return false;
}

void ske_offer_points(ske_1pos_client_data* data, Zor_object* element)
{
    if (const D2con_point_rec* p = zor_record_of<D2con_point>(element)) {
        data->offer_reference_point(element, p->world, p->x, p->y, 0, 0.0, &n_d2con_point);
        return;
    }
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element)) {
        if (l->length() < degenerate_line)
            return;
        for (double t : {0.0, 0.5, 1.0}) {
            const GDGVector q = l->point_at(t);
            data->offer_reference_point(element, l->world, q.x, q.y, 1, t, &n_d2con_point);
        }
        return;
    }
    if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element)) {
        if (c->length() < degenerate_line)
            return;
        // An arc's ends and middle, a full circle's eighths, and the centre.
        std::vector<double> fractions = {0.0, 0.5, 1.0};
        if (!c->is_arc())
            fractions = {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875};
        for (double t : fractions) {
            GDGVector q;
            c->point_at_fraction(q, t);
            data->offer_reference_point(element, c->world, q.x, q.y, 1, t, &n_d2con_point);
        }
        data->offer_reference_point(element, c->world, c->center.x, c->center.y, 2, 0.0, &n_d2con_point);
    }
}
