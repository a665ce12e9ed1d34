// Feet of points on lines, arcs, ellipses and objects, and the distances of
// points from them. The candidates are feet on the carrier (the unbounded
// line, the full circle or ellipse), so a foot may lie beyond the object.

#include "gdglib/gdg_constants.h"
#include "ops/gdg_borrow.h"
#include "runtime/mes_print.h"

#include <cstdio>

namespace {

// The candidate parameters of the object's projection group (the first with
// flag true, the in-plane one with flag false), without allocating.
int candidates(const GDGObject& o, const GDGVector& p, bool flag, double t[4])
{
    switch (o.type) {
    case GDGLINE: {
        double v = 0.0;
        const GDGLine& l = *o.line();
        const double len = GDGVectorLength(l.s_vec);
        // The parameter is the distance along the line: start (0, 0, 0), s_vec (4, 0, 0) and p (3,
        // 5, 0) give 12 / 4 = 3. A line of zero length keeps 0, its start.
        if (len != 0.0)
            v = GDGVectorDot(GDGVectorSub(p, l.start), l.s_vec) / len;
        t[0] = v;
        return 1;
    }
    case GDGARC:
        // The flag is inverted because gdg_arc_feet expects true for the in-plane feet.
        gdg_arc_feet(&o, p, !flag, t);
        return 2;
    // A point can have four feet on an ellipse, which sets the size of t; flag plays no part here.
    case GDGELLIPTIC:
        return gdg_elliptic_feet(&o, p, t);
    default: {
        // The type is an index into the arrays below, so it must be checked first.
        if (!gdg_is_valid_type(o.type))
            return 0;
        GDGRealList list;
        (flag ? GDGObjectFootParameters : GDGObjectFootParametersInPlane)[o.type](&o, p, &list);
        // Feet beyond the fourth are dropped to stay within t, and the list's own storage is
        // released afterwards.
        int n = 0;
        for (int32_t k = 0; k < list.count && n < 4; ++k)
            t[n++] = list.items[k];
        gdg_real_array_clear(list);
        return n;
    }
    }
}

// Takes the first candidate, so which of several feet wins rests on the order in which the feet
// routines write them. Without a candidate it prints a message under the caller's name and gives
// the null vector.
bool project(const GDGObject& o, const GDGVector& p, bool flag, GDGVector& foot, const char* who)
{
    double t[4];
    const int n = candidates(o, p, flag, t);
    if (n == 0) {
        mes_printf("%s:  NO PROJECTION FOUND\n", who);
        foot = GDGNullVector;
        return false;
    }
    foot = o.point_at(t[0]);
    return true;
}

// offset points from the foot to p. It keeps its old value when no foot is found, so only a caller
// that has set it beforehand can rely on it then.
GDGVector project_with_offset(const GDGObject& o, const GDGVector& p, GDGVector& offset, bool flag, const char* who)
{
    GDGVector foot;
    if (project(o, p, flag, foot, who))
        offset = GDGVectorSub(p, foot);
    return foot;
}

} // namespace

void GDGObject::projection_parameters(GDGRealList& list, const GDGObject& object, const GDGVector& p, bool flag)
{
    // The list is overwritten, not cleared, so items it still holds must be released before the
    // call. An invalid type leaves it empty.
    list = gdg_null_real_list;
    if (!gdg_is_valid_type(object.type))
        return;
    (flag ? GDGObjectFootParameters : GDGObjectFootParametersInPlane)[object.type](&object, p, &list);
}

GDGVector GDGObject::project_point(const GDGVector& p, bool flag) const
{
    GDGVector foot;
    project(*this, p, flag, foot, "GDGObject::project_point");
    return foot;
}

GDGVector GDGObject::project_point(const GDGVector& p, GDGVector& offset, bool flag) const
{
    return project_with_offset(*this, p, offset, flag, "GDGObject::project_point");
}

GDGVector GDGLine::project_point(const GDGVector& p, bool flag) const
{
    GDGVector foot;
    project(gdg_borrow(*this), p, flag, foot, "GDGLine::project_point");
    return foot;
}

GDGVector GDGLine::project_point(const GDGVector& p, GDGVector& offset, bool flag) const
{
    return project_with_offset(gdg_borrow(*this), p, offset, flag, "GDGLine::project_point");
}

// Same as project_point with flag true: returns the foot and puts the vector from the foot to p
// into offset.
GDGVector GDGLine::vector_point_line(const GDGVector& p, GDGVector& offset) const
{
    return project_with_offset(gdg_borrow(*this), p, offset, true, "GDGLine::vector_point_line");
}

GDGVector GDGArc::project_point(const GDGVector& p, bool flag) const
{
    GDGVector foot;
    project(gdg_borrow(*this), p, flag, foot, "GDGArc::project_point");
    return foot;
}

GDGVector GDGArc::project_point(const GDGVector& p, GDGVector& offset, bool flag) const
{
    return project_with_offset(gdg_borrow(*this), p, offset, flag, "GDGArc::project_point");
}

GDGVector GDGElliptic::project_point(const GDGVector& p, bool flag) const
{
    GDGVector foot;
    project(gdg_borrow(*this), p, flag, foot, "GDGElliptic::project_point");
    return foot;
}

GDGVector GDGElliptic::project_point(const GDGVector& p, GDGVector& offset, bool flag) const
{
    return project_with_offset(gdg_borrow(*this), p, offset, flag, "GDGElliptic::project_point");
}

double GDGLine::distance_to_point(const GDGVector& p, bool bounded) const
{
    const double len = length();
    if (gdg_is_equal(len, 0.0))
        return gdg_point_distance(start, p);
    if (bounded) {
        const GDGObject o = gdg_borrow(*this);
        // The nearest parameter is a length, so dividing it by len gives the fraction of s_vec to
        // walk from start.
        const double t = GDGLineNearestParameter(&o, p);
        return gdg_point_distance(GDGVectorAdd(start, GDGVectorScale(s_vec, t / len)), p);
    }
    // The cross product of direction and offset in x and y, divided by the length; z of p does not
    // enter. Start (0, 0), s_vec (4, 0) and p (3, 5) give 20 / 4 = 5.
    return std::fabs(-s_vec.y * p.x + s_vec.x * p.y + (start.x * s_vec.y - start.y * s_vec.x)) / len;
}

double GDGLine::distance_to_point_xy(double x, double y, bool bounded) const
{
    return distance_to_point(GDGVector(x, y, 0.0), bounded);
}

double GDGArc::distance_to_point(const GDGVector& p, bool bounded) const
{
    // A full circle has no ends, so it takes the shorter formula below even when bounded.
    if (bounded && is_arc()) {
        const GDGObject o = gdg_borrow(*this);
        return gdg_point_distance(GDGArcPointAt(&o, GDGArcNearestParameter(&o, p)), p);
    }
    // With radius 5, points 8 and 2 from the center are both 3 away from the circle.
    return std::fabs(gdg_point_distance(p, center) - radius);
}

double GDGArc::distance_to_point_xy(double x, double y, bool bounded) const
{
    return distance_to_point(GDGVector(x, y, 0.0), bounded);
}

double GDGElliptic::distance_to_point(const GDGVector& p, bool bounded) const
{
    GDGElliptic e;
    e.copy(*this);
    // Works on a copy, so widening the arc to a full ellipse for the unbounded distance leaves
    // this record alone; the orientation is updated because the angle has changed.
    if (!bounded) {
        e.arc_angle = GDG_2PI;
        e.update_orientation();
    }
    const GDGObject o = GDGEllipticConstruct(&e, nullptr);
    return gdg_point_distance(GDGEllipticPointAt(&o, GDGEllipticNearestParameter(&o, p)), p);
}

double GDGElliptic::distance_to_point_xy(double x, double y, bool bounded) const
{
    return distance_to_point(GDGVector(x, y, 0.0), bounded);
}

// First-order distance: the ellipse equation's value over the length of its gradient, negative
// inside. It is good near the curve only: radii 4 and 2 with u = 5, v = 0 give 0.28125 / 0.3125 =
// 0.9 where the true distance is 1. The center divides by zero, and the part of d across the plane
// is ignored.
double GDGElliptic::distance_estimate(double x, double y, double z) const
{
    const GDGVector d = GDGVectorSub(GDGVector(x, y, z), center);
    const double u = GDGVectorDot(d, frame[0]), v = GDGVectorDot(d, frame[1]);
    const double a = maj_radius, b = min_radius;
    const double f = (u / a) * (u / a) + (v / b) * (v / b) - 1.0;
    return f / 2.0 / std::sqrt(u * u / (a * a * a * a) + v * v / (b * b * b * b));
}

double gdg_distance_to_line_through(const GDGVector& p, const GDGVector& a, const GDGVector& b, bool bounded)
{
    // Equal points must be caught here, because the GDGLine constructor drops the refusal of
    // set_two_points.
    if (a == b)
        return gdg_point_distance(a, p);
    return GDGLine(a, b).distance_to_point(p, bounded);
}
