// Construction of circles and arcs from points, radii and angles.

#include "gdglib/gdg_constants.h"
#include "ops/gdg_borrow.h"

// Turns the frame to angle a in the XY plane. The radius must already be set and not zero, because
// it scales the direction before normalization.
void GDGArc::set_rotation(double a)
{
    frame[0] = GDGVectorNormalize(GDGVector(std::cos(a) * radius, std::sin(a) * radius, 0.0));
    frame[2] = GDGZAxis;
    // A quarter turn counter-clockwise of the first axis: (x, y) becomes (-y, x).
    frame[1] = {-frame[0].y, frame[0].x, 0.0};
}

void GDGArc::set(const GDGVector& c, double r, double a, double s, double w)
{
    center = c;
    radius = r;
    start_angle = s;
    arc_angle = w;
    update_orientation();
    set_rotation(a);
}

void GDGArc::set_from_frame(const GDGVector& c, double r, const GDGVector& f0, const GDGVector& f2, double s, double w)
{
    *this = GDGArcSet(c, f0, f2, r, s, w);
}

void GDGArc::set_circle(const GDGVector& c, const GDGVector& p, const GDGVector& q, double a)
{
    set(c, gdg_point_distance(c, p), a, 0.0, GDG_2PI);
    // The radius was measured to p, so p lies on the full circle that is cut here; q only has to
    // give the other end.
    set_ends(p, q);
}

void GDGArc::set_ends(const GDGVector& p, const GDGVector& q)
{
    GDGObject o = GDGArcConstruct(this, nullptr);
    o.set_ends(p, q);
}

void GDGArc::set_ends(const GDGArc& source, const GDGVector& p, const GDGVector& q)
{
    *this = source;
    set_ends(p, q);
}

// Builds the circle that touches direction t at a and passes through b. The centre is a plus a
// multiple of the normal (g, 1) or (1, g), and equal distance to a and b makes that multiple h /
// (2 f). With a = (0, 0), t = (1, 0), b = (0, 2): h = 4, g = 0, f = 2, so the centre is (0, 1) and
// the radius 1. b must lie off the tangent line, where f would be 0.
void GDGArc::set_tangent_through(const GDGVector& a, const GDGVector& t, const GDGVector& b, bool full, double rotation)
{
    const GDGVector d = GDGVectorSub(b, a);
    const double h = d.x * d.x + d.y * d.y;
    double g, f;
    GDGVector c;
    // Dividing by the larger component of t keeps g within -1 to 1 and avoids a zero divisor for
    // an axis-parallel tangent.
    if (std::fabs(t.x) > std::fabs(t.y)) {
        g = -t.y / t.x;
        f = g * d.x + d.y;
        c = GDGVectorAdd(a, GDGVector(h * g / (2.0 * f), h / (2.0 * f), 0.0));
    } else {
        g = -t.x / t.y;
        f = g * d.y + d.x;
        c = GDGVectorAdd(a, GDGVector(h / (2.0 * f), h * g / (2.0 * f), 0.0));
    }
    set(c, std::fabs(std::sqrt(g * g + 1.0) * h / (2.0 * f)), rotation, 0.0, GDG_2PI);
    if (full)
        return;
    // A negative z means that t runs counter-clockwise at a, so the arc goes from a to b;
    // otherwise the ends are swapped to cover the side towards which t points.
    if (GDGVectorCross(t, GDGVectorSub(a, c)).z < 0)
        set_ends(a, b);
    else
        set_ends(b, a);
}

void gdg_circle_center_of_three_points(const GDGVector& p1, const GDGVector& p2, const GDGVector& p3,
                                       GDGVector& centre, bool& ok)
{
    centre.z = 0.0;
    ok = false;
    // The parallel test also catches p1 equal to p3, as both differences are then the same vector.
    if (GDGVectorParallel(GDGVectorSub(p1, p2), GDGVectorSub(p3, p2)) || p1 == p2 || p2 == p3)
        return;
    double cx, cy;
    if (gdg_is_equal(p1.y, p2.y)) {
        // The bisector of p1 and p2 is (nearly) vertical.
        cx = (p1.x + p2.x) / 2.0 + (p1.y * p1.y - p2.y * p2.y) / (2.0 * (p1.x - p2.x));
        // With cx known, the bisector of p2 and p3 gives cy. For (0, 0), (2, 0), (2, 2) cx is 1
        // and cy is 0 - 0 + 1 = 1.
        cy = (p3.x * p3.x - p2.x * p2.x) / (2.0 * (p3.y - p2.y)) - cx * (p3.x - p2.x) / (p3.y - p2.y) +
             (p3.y + p2.y) / 2.0;
    } else if (gdg_is_equal(p3.y, p2.y)) {
        cx = (p3.x + p2.x) / 2.0 + (p3.y * p3.y - p2.y * p2.y) / (2.0 * (p3.x - p2.x));
        cy = (p1.x * p1.x - p2.x * p2.x) / (2.0 * (p1.y - p2.y)) - cx * (p1.x - p2.x) / (p1.y - p2.y) +
             (p1.y + p2.y) / 2.0;
    } else {
        const GDGVector a = GDGVectorSub(p1, p2), b = GDGVectorSub(p3, p2), e = GDGVectorSub(p1, p3);
        // Both bisectors are solved for cx; the next step puts it into that of p1 and p2, whose
        // divisor a.y this branch keeps away from 0.
        cx = (e.y * a.y * b.y + b.y * (p1.x * p1.x - p2.x * p2.x) - (p3.x * p3.x - p2.x * p2.x) * a.y) /
             (2.0 * (a.x * b.y - b.x * a.y));
        cy = (p1.x * p1.x - p2.x * p2.x) / (2.0 * a.y) - cx * a.x / a.y + (p1.y + p2.y) / 2.0;
    }
    centre.x = cx;
    centre.y = cy;
    ok = true;
}

void GDGArcThrough3Points(GDGArc& arc, const GDGVector& p1, const GDGVector& p2, const GDGVector& p3, bool full,
                          bool through, double rotation, bool& ok)
{
    GDGVector c;
    gdg_circle_center_of_three_points(p1, p2, p3, c, ok);
    if (!ok)
        return;
    arc.set(c, gdg_point_distance(p1, c), rotation, 0.0, GDG_2PI);
    if (!full)
        arc.trim_through(p1, p2, p3, through);
}

void GDGArc::trim_through(const GDGVector& p1, const GDGVector& p2, const GDGVector& p3, bool through)
{
    const GDGVector u1 = GDGVectorSub(p1, center), u2 = GDGVectorSub(p2, center), u3 = GDGVectorSub(p3, center);
    const bool s = GDGVectorInSector(u2, u1, u3, GDGZAxis);
    // s tells whether p2 lies counter-clockwise between p1 and p3. If it does and through is set,
    // the arc p1 to p3 holds p2; if neither is true, the same arc avoids it. The mixed cases take
    // the complementary arc.
    if (through == s)
        set_ends(p1, p3);
    else
        set_ends(p3, p1);
}
