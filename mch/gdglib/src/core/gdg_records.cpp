/*
 * Builds, copies and evaluates the plain line, arc and ellipse records. A line is a start point
 * and a vector to its end; arcs and ellipses have a center, a frame and a start and sweep angle
 * measured from frame[0]. Setters that can meet a degenerate line return false and leave it as it
 * was. Point evaluation wraps the record as an object and uses the same functions as the object
 * arrays.
 */
#include "gdglib/gdg_records.h"

#include "core/gdg_arc_frame.h"

#include "gdglib/gdg_constants.h"
#include "ops/gdg_borrow.h"

GDGLine::GDGLine(const GDGVector& p1, const GDGVector& p2) { set_two_points(p1, p2); }

bool GDGLine::set_two_points(const GDGVector& p1, const GDGVector& p2)
{
    if (p1 == p2)
        return false;
    *this = GDGLineSet(p1, GDGVectorSub(p2, p1));
    return true;
}

bool GDGLine::set_points_xy(double x1, double y1, double x2, double y2)
{
    return set_two_points(GDGVector(x1, y1, 0.0), GDGVector(x2, y2, 0.0));
}

// The direction turned a quarter left in the XY plane: (3, 4) gives (-0.8, 0.6). The line must not
// have zero length.
GDGVector GDGLine::unit_normal() const
{
    const double l = length();
    return {-s_vec.y / l, s_vec.x / l, 0.0};
}

// Moves the line sideways, along its normal and not its direction; a positive d goes to the left.
// The new start is put at z = 0.
GDGLine GDGLine::shift_along(double d) const
{
    GDGLine r = *this;
    r.start = GDGVectorAdd(start, GDGVectorScale(unit_normal(), d));
    r.start.z = 0.0;
    return r;
}

void GDGLine::transform(const GDGMatrix& M)
{
    start.transform(M);
    // A direction must not pick up the translation, so it is only rotated.
    s_vec = s_vec.rotated(M);
}

bool GDGArc::is_arc() const
{
    // A full turn in either direction counts as closed, not as an arc.
    return !(gdg_is_equal_angle(arc_angle, GDG_2PI) || gdg_is_equal_angle(arc_angle, -GDG_2PI));
}

double GDGArc::end_angle() const
{
    double e = start_angle + arc_angle;
    // One turn is taken off above a full circle: 3/2 pi plus a sweep of pi gives 5/2 pi, hence
    // pi/2. Negative sums stay negative.
    if (e > GDG_2PI)
        e -= GDG_2PI;
    return e;
}

double GDGArc::absolute_start_angle() const
{
    double a = GDGVectorAngleXY(frame[0]) + start_angle;
    if (a > GDG_2PI)
        a -= GDG_2PI;
    return a;
}

double GDGArc::absolute_end_angle() const
{
    double a = GDGVectorAngleXY(frame[0]) + start_angle + arc_angle;
    if (a > GDG_2PI)
        a -= GDG_2PI;
    return a;
}

double GDGArc::frame1_angle() const { return GDGVectorAngleXY(frame[1]); }

double GDGArc::length() const { return std::fabs(radius * arc_angle); }

GDGVector GDGArc::point_at(double t) const
{
    const GDGObject o = gdg_borrow(*this);
    // t is a fraction of the length, 0 for the start and 1 for the end.
    return GDGArcPointAt(&o, t * o.length);
}

GDGElliptic& GDGElliptic::operator=(const GDGElliptic& other)
{
    center = other.center;
    for (int k = 0; k < 3; ++k)
        frame[k] = other.frame[k];
    start_angle = other.start_angle;
    arc_angle = other.arc_angle;
    maj_radius = other.maj_radius;
    min_radius = other.min_radius;
    // Assignment works out the orientation anew, whereas copy() takes over signum as it stands.
    update_orientation();
    return *this;
}

// The record is reset before the fields are read, so other must not be this same record.
void GDGElliptic::copy(const GDGElliptic& other)
{
    *this = GDGElliptic{};
    center = other.center;
    for (int k = 0; k < 3; ++k)
        frame[k] = other.frame[k];
    start_angle = other.start_angle;
    arc_angle = other.arc_angle;
    maj_radius = other.maj_radius;
    min_radius = other.min_radius;
    signum = other.signum;
}

bool GDGElliptic::is_arc() const
{
    return !(gdg_is_equal_angle(arc_angle, GDG_2PI) || gdg_is_equal_angle(arc_angle, -GDG_2PI));
}

double GDGElliptic::rotation() const { return GDGVectorAngleXY(frame[0]); }

GDGVector GDGElliptic::point_at(double t) const
{
    const GDGObject o = gdg_borrow(*this);
    return GDGEllipticPointAt(&o, t * o.length);
}

// p1 is a reference to line.start itself; that works because set_two_points builds the whole new
// line before assigning it.
bool gdg_line_from_two_points(GDGLine& line, const GDGVector& q) { return line.set_two_points(line.start, q); }

bool gdg_line_from_point_dir(GDGLine& line, const GDGVector& p, const GDGVector& v)
{
    if (GDGVectorIsNull(v))
        return false;
    line = GDGLineSet(p, v);
    return true;
}

// Moves p along its ray from the center to the arc's circle if d is the distance of p from the
// center: radius 5, center (0, 0), p (6, 8) and d = 10 give (3, 4). d must not be zero.
GDGVector gdg_scale_from_center(const GDGArc& arc, const GDGVector& p, double d)
{
    const GDGVector& c = arc.center;
    return {c.x + (p.x - c.x) * arc.radius / d, c.y + (p.y - c.y) * arc.radius / d, 0.0};
}

GDGLine GDGLineSet(const GDGVector& start, const GDGVector& vector)
{
    GDGLine l;
    l.start = start;
    l.s_vec = vector;
    return l;
}

GDGArc GDGArcSet(const GDGVector& center, const GDGVector& x_axis, const GDGVector& z_axis, double radius,
                 double start_angle, double arc_angle)
{
    GDGArc a;
    gdg_arc_set(a, center, x_axis, z_axis, radius, start_angle, arc_angle);
    return a;
}

GDGElliptic GDGEllipticSet(const GDGVector& center, const GDGVector& x_axis, const GDGVector& z_axis,
                           double major_radius, double minor_radius, double start_angle, double arc_angle)
{
    GDGElliptic e;
    gdg_conic_frame_set(e, center, x_axis, z_axis);
    e.maj_radius = major_radius;
    e.min_radius = minor_radius;
    e.start_angle = start_angle;
    e.arc_angle = arc_angle;
    // Comes last because it has to see the final frame and angles.
    e.update_orientation();
    return e;
}
