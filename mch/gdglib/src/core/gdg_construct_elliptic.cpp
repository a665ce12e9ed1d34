// Construction of ellipses and elliptic arcs. Each reports a status: 0 set,
// 1 start and end coincide, 2 degenerate input, 3 no ellipse with the given
// axis passes through the point, 4 the radii differ by more than a factor
// 1000. The limits 0.00001 and 1000 are compared strictly.

#include "gdglib/gdg_constants.h"
#include "ops/gdg_borrow.h"

namespace {

constexpr double min_radius_limit = 0.00001;
constexpr double ratio_limit = 1000.0;

// The size test comes first, so the ratios never divide by a radius near zero. Radii 1000 and 1
// pass, since the ratio limit itself is allowed; 1001 and 1 give 4.
int16_t radius_status(double r1, double r2)
{
    if (r1 < min_radius_limit || r2 < min_radius_limit)
        return 2;
    if (r1 / r2 > ratio_limit || r2 / r1 > ratio_limit)
        return 4;
    return 0;
}

void make_full(GDGElliptic& e)
{
    e.start_angle = 0.0;
    e.arc_angle = GDG_2PI;
    e.update_orientation();
}

// The minor radius of the ellipse about its centre and major axis through q.
int16_t minor_through(GDGElliptic& e, const GDGVector& q)
{
    const GDGVector d = GDGVectorSub(q, e.center);
    const double th = GDGVectorAngleXY(d) - GDGVectorAngleXY(e.frame[0]);
    const double r = std::sqrt(d.x * d.x + d.y * d.y);
    const double c = std::cos(th);
    // For a point at distance r and angle th from the major axis, sin² / b² = 1 / r² - cos² / a²,
    // and k is that right side. With a = 5 and q 3 away at a right angle, k = 1/9 and the minor
    // radius is 3.
    const double k = 1.0 / (r * r) - c * c / (e.maj_radius * e.maj_radius);
    // k falls to zero or below when the projection of q on the major axis reaches or passes its
    // end. The minor radius then holds k, not a length.
    if (k <= 0) {
        e.min_radius = k;
        return 3;
    }
    e.min_radius = std::fabs(std::sin(th) / std::sqrt(k));
    return radius_status(e.maj_radius, e.min_radius);
}

} // namespace

// The centre must be set first, as the major axis runs from it to p; p must differ from the
// centre, but its distance does not matter.
void GDGElliptic::set_frame_towards(const GDGVector& p)
{
    frame[0] = GDGVectorNormalize(GDGVectorSub(p, center));
    frame[2] = GDGZAxis;
    frame[1] = {-frame[0].y, frame[0].x, 0.0};
}

void GDGElliptic::set_ends(const GDGVector& p, const GDGVector& q, int16_t& status)
{
    GDGObject o = GDGEllipticConstruct(this, nullptr);
    o.set_ends(p, q);
    status = 0;
}

void GDGElliptic::set_ends(const GDGElliptic& source, const GDGVector& p, const GDGVector& q, int16_t& status)
{
    *this = source;
    set_ends(p, q, status);
}

void GDGElliptic::set(const GDGVector& c, double a, double r1, double r2, int16_t& status)
{
    maj_radius = r1;
    min_radius = r2;
    status = radius_status(r1, r2);
    // On failure the radii are already stored, while centre, frame and angles keep their former
    // values.
    if (status != 0)
        return;
    center = c;
    make_full(*this);
    set_frame_towards(GDGVectorAdd(c, GDGVector(r1 * std::cos(a), r1 * std::sin(a), 0.0)));
}

void GDGElliptic::set_axis_point(const GDGVector& c, const GDGVector& p, double r2, int16_t& status)
{
    maj_radius = gdg_point_distance(p, c);
    min_radius = r2;
    status = radius_status(maj_radius, r2);
    if (status != 0)
        return;
    center = c;
    make_full(*this);
    set_frame_towards(p);
}

void GDGElliptic::set_axis_and_point(const GDGVector& c, const GDGVector& p, const GDGVector& q, int16_t& status)
{
    center = c;
    maj_radius = gdg_point_distance(p, c);
    if (maj_radius < min_radius_limit) {
        status = 2;
        return;
    }
    make_full(*this);
    set_frame_towards(p);
    // At the centre q has no direction and 1 / r² would divide by zero. Centre, major radius,
    // angles and frame have been written by now.
    if (q == c) {
        status = 2;
        return;
    }
    status = minor_through(*this, q);
}

// p and q are ends of two conjugate half-diameters about c, in general neither perpendicular nor
// axes of the ellipse.
void GDGElliptic::set_conjugate_diameters(const GDGVector& c, const GDGVector& p, const GDGVector& q, int16_t& status)
{
    if (c == p || c == q || p == q) {
        status = 2;
        return;
    }
    // Perpendicular conjugate diameters are the axes themselves, so p ends one axis and q fixes
    // the other.
    if (GDGVectorParallel(GDGVectorOrthogonal(GDGVectorSub(p, c)), GDGVectorSub(q, c))) {
        set_axis_and_point(c, p, q, status);
        return;
    }
    // The axis construction of Rytz.
    center = c;
    make_full(*this);
    // r is p turned a quarter clockwise about c. The points u and w lie on the line through q and
    // r, both as far from its midpoint m as c is, so their directions from c are perpendicular.
    // The radii come to k + b / 2 and |k - b / 2|, so the major one is never smaller. For c = (0,
    // 0), p = (2, 0), q = (1, 1): r = (0, -2), k is about 0.707 and b about 3.162, giving about
    // 2.288 and 0.874.
    const GDGVector r{c.x + (p.y - c.y), c.y - (p.x - c.x), 0.0};
    const GDGVector m = GDGVectorScale(GDGVectorAdd(q, r), 0.5);
    const double k = gdg_point_distance(m, c);
    const double b = gdg_point_distance(r, q);
    if (std::fabs(b) > min_radius_limit) {
        const GDGVector step = GDGVectorScale(GDGVectorSub(q, r), k / b);
        const GDGVector u = GDGVectorAdd(m, step);
        const GDGVector w = GDGVectorSub(m, step);
        set_frame_towards(u);
        maj_radius = gdg_point_distance(u, r);
        min_radius = gdg_point_distance(w, r);
    } else {
        // With r and q together the half-diameters are equal and perpendicular, which is a circle;
        // k / b could not be formed.
        const double radius = gdg_point_distance(q, c);
        maj_radius = min_radius = radius;
        set_frame_towards(GDGVectorAdd(c, GDGVector(0.0, radius, 0.0)));
    }
    status = radius_status(maj_radius, min_radius);
}

void GDGElliptic::set_axis_two_points(const GDGVector& c, const GDGVector& p, const GDGVector& q1, const GDGVector& q2,
                                      int16_t& status)
{
    if (q1 == q2) {
        status = 1;
        return;
    }
    if (c == p || q1 == c || q2 == c) {
        status = 2;
        return;
    }
    // A point at an end of the major axis leaves the other to fix the shape.
    const GDGVector reflected = GDGVectorSub(GDGVectorScale(c, 2.0), p);
    // At either end of the major axis the sine in minor_through is zero, so such a point says
    // nothing about the minor radius.
    if (q1 == p)
        set_axis_and_point(c, p, q2, status);
    else if (q2 == p)
        set_axis_and_point(c, p, q1, status);
    else if (reflected == q1)
        set_axis_and_point(c, p, q2, status);
    else if (reflected == q2)
        set_axis_and_point(c, p, q1, status);
    else {
        center = c;
        maj_radius = gdg_point_distance(p, c);
        set_frame_towards(p);
        make_full(*this);
        // Only q1 shapes the ellipse here; q2 serves just as the second end for the trim below.
        status = minor_through(*this, q1);
    }
    // Trimming waits for a valid shape, because set_ends would overwrite a failure status with 0.
    if (status == 0)
        set_ends(q1, q2, status);
}

void GDGElliptic::set_projected(const GDGVector& c, const GDGLine& line, double r, double a, bool sine,
                                int16_t& status)
{
    center = c;
    maj_radius = r;
    const double b = GDGVectorAngleXY(line.s_vec);
    // The angle between the line and a shortens the minor radius: with r = 10 and 30 degrees
    // between them the sine form gives 5, the cosine form about 8.66. A factor near zero ends in
    // status 2.
    const double d = sine ? std::fabs(std::sin(b - a)) : std::fabs(std::cos(b - a));
    min_radius = d * r;
    status = radius_status(r, d * r);
    if (status != 0)
        return;
    // The major axis lies along a in the sine form and at right angles to it in the cosine form.
    const double axis = sine ? a : a + GDG_PI_2;
    set_frame_towards(GDGVectorAdd(c, GDGVector(r * std::cos(axis), r * std::sin(axis), 0.0)));
    make_full(*this);
}
