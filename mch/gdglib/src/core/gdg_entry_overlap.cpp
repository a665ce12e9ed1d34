// Whether two lines or two arcs lie on each other near a picked position.

#include "gdglib/gdg_constants.h"
#include "ops/gdg_borrow.h"

// Two lines count as overlapping when their directions agree up to sign, they lie close enough
// together for the pick p, and their extents share a stretch or at least touch.
bool GDGLine::overlaps(const GDGLine& other, const GDGVector& p, double tol) const
{
    // A near-zero tolerance is raised, since the strict comparisons below could not succeed
    // against 0 even for identical lines.
    if (std::fabs(tol) < 0.00001)
        tol = 0.00001;
    const GDGVector u1 = GDGVectorNormalize(s_vec), u2 = GDGVectorNormalize(other.s_vec);
    if (!(u1 == u2 || u1 == GDGVectorNegate(u2)))
        return false;
    const double e1 = distance_to_point(other.start, false);
    const double e2 = distance_to_point(p, false);
    const double e3 = other.distance_to_point(p, false);
    if (e2 > e1 || e1 < e3) {
        if (!(e1 < tol))
            return false;
    } else if (!(e2 < tol && e3 < tol)) {
        return false;
    }
    if ((start == other.start && s_vec == other.s_vec) ||
        (start == other.end_point() && s_vec == GDGVectorNegate(other.s_vec)))
        return true;
    // Ends are projected both ways because one line may lie wholly inside the other, in which case
    // only the shorter one's ends land on its partner.
    return contains_point(project_point(other.start, true)) || contains_point(project_point(other.end_point(), true)) ||
           other.contains_point(other.project_point(start, true)) ||
           other.contains_point(other.project_point(end_point(), true));
}

namespace {

// Turns the start angle into a direction independent of the arc's own frame. A negative sweep
// measures backwards: frame axis at 90 degrees and start angle 30 give 60, not 120.
double absolute_start(const GDGArc& a)
{
    const double base = GDGVectorAngleXY(a.frame[0]);
    return gdg_normalize_angle(a.arc_angle < 0 ? base - a.start_angle : base + a.start_angle);
}

} // namespace

bool GDGArc::overlaps(const GDGArc& other, const GDGVector& p, double tol) const
{
    bool result;
    if (center == other.center) {
        const double b = gdg_point_distance(p, center);
        const double r1 = radius, r2 = other.radius;
        // A negative product puts p in the ring between the circles. With radii 10 and 10.4 and p
        // at 10.2, each gap is 0.2, so tol 0.3 passes although the ring is 0.4 wide.
        if ((b - r1) * (b - r2) < 0)
            result = tol > std::fabs(r1 - b) && tol > std::fabs(r2 - b);
        else
            result = tol > std::fabs(r1 - r2);
    } else {
        const GDGObject a1 = gdg_borrow(*this), a2 = gdg_borrow(other);
        GDGIntersections crossings;
        // Curves with different centres that meet in space cross rather than lie on each other, so
        // they are rejected.
        if (GDGObjectPairIntersectInSpace(&a1, &a2, &crossings))
            return false;
        const GDGVector q1 = project_point(p, true);
        const GDGVector q2 = other.project_point(p, true);
        if ((is_arc() && !contains_point(q1)) || (other.is_arc() && !other.contains_point(q2)))
            return false;
        const double d = gdg_point_distance(q1, q2);
        const double d1 = gdg_point_distance(q1, p);
        const double d2 = gdg_point_distance(q2, p);
        if (d1 > d)
            result = d < tol;
        else if (d < d2)
            result = d < tol;
        else
            result = d1 < tol && d2 < tol;
    }
    if (!result || is_arc() || other.is_arc())
        return result;
    // Two full circles must also agree in their sweep.
    GDGArc aux;
    // aux carries the other circle's start and sweep on this circle's centre and radius, so its
    // ends can be tested against this one.
    aux.set_from_frame(center, radius, other.frame[0], other.frame[2], other.start_angle, other.arc_angle);
    if (!gdg_is_equal(radius, other.radius) ||
        !gdg_is_equal_angle(std::fabs(arc_angle), std::fabs(other.arc_angle)))
        return false;
    return gdg_is_equal_angle(absolute_start(*this), absolute_start(other)) || contains_point(aux.point_at(0.0)) ||
           contains_point(aux.point_at(1.0));
}
