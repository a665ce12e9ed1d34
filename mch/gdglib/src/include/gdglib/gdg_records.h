#pragma once

// The records of the simple geometric kinds: line, arc and elliptic arc.

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <span>

class Zor_mif_buffer_class;

// The plain geometry records. The 2D module's value records derive from them
// and so carry the geometry inside themselves.

// A bounded segment from `start` to `start` + `s_vec`.
struct GDGLine {
    GDGVector start;
    GDGVector s_vec;

    GDGLine() = default;
    // The line from p1 to p2; stays the zero line when the points are equal.
    GDGLine(const GDGVector& p1, const GDGVector& p2);

    // False, and the line unchanged, when p1 and p2 are equal.
    bool set_two_points(const GDGVector& p1, const GDGVector& p2);
    bool set_points_xy(double x1, double y1, double x2, double y2);
    void reset() { start = GDGVector{}; s_vec = GDGVector{}; }
    GDGVector start_point() const { return start; }
    GDGVector end_point() const { return GDGVectorAdd(start, s_vec); }
    double length() const { return GDGVectorLength(s_vec); }
    double normal_x() const { return -s_vec.y; }
    double normal_y() const { return s_vec.x; }
    // The unit left normal; the line must not be degenerate.
    GDGVector unit_normal() const;
    // A copy moved sideways by d along the unit left normal (z set to 0).
    GDGLine shift_along(double d) const;
    void transform(const GDGMatrix& M);

    // Stored form: record word, start, s_vec.
    bool write_to_file(Zor_mif_buffer_class& buffer) const;
    bool read_from_file(Zor_mif_buffer_class& buffer, int32_t io_version);
    void print(const char* name) const;

    // Foot on the carrier (not limited to the segment); the zero vector and a
    // message when there is none. `offset` receives point - foot.
    GDGVector project_point(const GDGVector& p, bool flag) const;
    GDGVector project_point(const GDGVector& p, GDGVector& offset, bool flag) const;
    GDGVector vector_point_line(const GDGVector& p, GDGVector& offset) const;
    double distance_to_point(const GDGVector& p, bool bounded) const;
    double distance_to_point_xy(double x, double y, bool bounded) const;

    // Point at the fraction t (t unchanged, also beyond the ends).
    GDGVector point_at(double t) const;
    GDGVector point_at_parameter(double p) const;
    bool is_parallel(const GDGLine& other) const;
    bool contains_point(const GDGVector& p) const;
    bool is_point_on_carrier(const GDGVector& p) const;
    bool contains_line(const GDGLine& other) const;
    // The two lines lie on each other near the position p.
    bool overlaps(const GDGLine& other, const GDGVector& p, double tol) const;
    bool intersect_arc(const struct GDGArc& arc, bool unbounded, int& count, std::span<GDGVector> points) const;
    bool intersect_elliptic(const struct GDGElliptic& ellipse, bool unbounded, int& count,
                            std::span<GDGVector> points) const;
};

// A circle or circular arc. frame[0] is the direction of angle 0, frame[2]
// the plane normal, frame[1] = frame[2] x frame[0]. `signum` is true exactly
// when `arc_angle` is not negative.
struct GDGArc {
    GDGVector center;
    GDGVector frame[3];
    double start_angle = 0.0;
    double arc_angle = 6.283185307179586;
    double radius = 0.0;
    bool signum = true;

    GDGArc() { update_orientation(); }

    void update_orientation() { signum = !(arc_angle < 0); }
    void copy_raw(const GDGArc& other) { *this = other; }
    // False for a full circle (a sweep of +-2 pi).
    bool is_arc() const;
    double end_angle() const;
    double absolute_start_angle() const;
    double absolute_end_angle() const;
    double frame1_angle() const;
    // The parameter length |radius * arc_angle|.
    double length() const;
    // Point at the fraction t of the parameter length.
    GDGVector point_at(double t) const;
    GDGVector pm() const { return point_at(0.5); }

    // Constructions.
    void set_rotation(double a);
    void set(const GDGVector& c, double r, double a, double s, double w);
    void set_from_frame(const GDGVector& c, double r, const GDGVector& f0, const GDGVector& f2, double s, double w);
    void set_circle(const GDGVector& c, const GDGVector& p, const GDGVector& q, double a);
    void set_ends(const GDGVector& p, const GDGVector& q);
    void set_ends(const GDGArc& source, const GDGVector& p, const GDGVector& q);
    // The circle touching the direction t at a and passing through b.
    void set_tangent_through(const GDGVector& a, const GDGVector& t, const GDGVector& b, bool full, double rotation);
    void trim_through(const GDGVector& p1, const GDGVector& p2, const GDGVector& p3, bool through);

    bool write_to_file(Zor_mif_buffer_class& buffer) const;
    bool read_from_file(Zor_mif_buffer_class& buffer, int32_t version, int32_t io_version);
    void print(const char* name) const;

    GDGVector project_point(const GDGVector& p, bool flag) const;
    GDGVector project_point(const GDGVector& p, GDGVector& offset, bool flag) const;
    double distance_to_point(const GDGVector& p, bool bounded) const;
    double distance_to_point_xy(double x, double y, bool bounded) const;

    GDGVector point_at_parameter(double p) const;
    void point_at_fraction(GDGVector& out, double t) const;
    double fraction_of_point(const GDGVector& p) const;
    void transform(const GDGMatrix& M);
    bool contains_point(const GDGVector& p) const;
    bool is_point_on_carrier(const GDGVector& p) const;
    bool operator==(const GDGArc& other) const;
    bool overlaps(const GDGArc& other, const GDGVector& p, double tol) const;
    bool intersect_arc(const GDGArc& other, bool unbounded, int& count, std::span<GDGVector> points) const;
    bool intersect_elliptic(const struct GDGElliptic& ellipse, bool unbounded, int& count,
                            std::span<GDGVector> points) const;
    bool intersect_line(const GDGLine& line, bool unbounded, int& count, std::span<GDGVector> points) const;
};

// An ellipse or elliptic arc laid out like GDGArc; frame[0] is the major axis.
// Angles are eccentric angles.
struct GDGElliptic {
    GDGVector center;
    GDGVector frame[3];
    double start_angle = 0.0;
    double arc_angle = 6.283185307179586;
    double maj_radius = 0.0;
    double min_radius = 0.0;
    bool signum = true;

    GDGElliptic() { update_orientation(); }
    GDGElliptic(const GDGElliptic& other) = default;
    // Copies every field, then recomputes `signum`.
    GDGElliptic& operator=(const GDGElliptic& other);

    void update_orientation() { signum = !(arc_angle < 0); }
    void copy(const GDGElliptic& other);
    bool is_arc() const;
    double rotation() const;
    // The true arc length (numerical integration).
    double length() const;
    // Point at the fraction t of the parameter length maj_radius * |arc_angle|.
    GDGVector point_at(double t) const;
    GDGVector pm() const { return point_at(0.5); }

    // Constructions; each reports through a 16-bit status (0 set, 1 start and
    // end coincide, 2 degenerate input, 3 no such ellipse, 4 radius ratio above 1000).
    void set_frame_towards(const GDGVector& p);
    void set_ends(const GDGVector& p, const GDGVector& q, int16_t& status);
    void set_ends(const GDGElliptic& source, const GDGVector& p, const GDGVector& q, int16_t& status);
    void set(const GDGVector& c, double a, double r1, double r2, int16_t& status);
    void set_axis_point(const GDGVector& c, const GDGVector& p, double r2, int16_t& status);
    void set_axis_and_point(const GDGVector& c, const GDGVector& p, const GDGVector& q, int16_t& status);
    void set_conjugate_diameters(const GDGVector& c, const GDGVector& p, const GDGVector& q, int16_t& status);
    void set_axis_two_points(const GDGVector& c, const GDGVector& p, const GDGVector& q1, const GDGVector& q2,
                             int16_t& status);
    void set_projected(const GDGVector& c, const GDGLine& line, double r, double a, bool sine, int16_t& status);

    bool write_to_file(Zor_mif_buffer_class& buffer) const;
    bool read_from_file(Zor_mif_buffer_class& buffer, int32_t version, int32_t io_version);
    void print(const char* name) const;

    GDGVector project_point(const GDGVector& p, bool flag) const;
    GDGVector project_point(const GDGVector& p, GDGVector& offset, bool flag) const;
    double distance_to_point(const GDGVector& p, bool bounded) const;
    double distance_to_point_xy(double x, double y, bool bounded) const;
    // First-order signed distance of a point from the full ellipse (negative inside).
    double distance_estimate(double x, double y, double z) const;

    GDGVector point_at_parameter(double p) const;
    void point_at_fraction(GDGVector& out, double t) const;
    void transform(const GDGMatrix& M);
    bool operator==(const GDGElliptic& other) const;
};

bool gdg_line_from_two_points(GDGLine& line, const GDGVector& q);
bool gdg_line_from_point_dir(GDGLine& line, const GDGVector& p, const GDGVector& v);
double gdg_distance_to_line_through(const GDGVector& p, const GDGVector& a, const GDGVector& b, bool bounded);
// The point of the arc's circle on the ray through p, d being p's distance from the centre.
GDGVector gdg_scale_from_center(const GDGArc& arc, const GDGVector& p, double d);

// Centre of the circle through three points in the xy-plane; ok false when
// they are collinear or two neighbours coincide.
void gdg_circle_center_of_three_points(const GDGVector& p1, const GDGVector& p2, const GDGVector& p3,
                                       GDGVector& centre, bool& ok);
void GDGArcThrough3Points(GDGArc& arc, const GDGVector& p1, const GDGVector& p2, const GDGVector& p3, bool full,
                          bool through, double rotation, bool& ok);

// The intersection of two lines as one point, delivered only when there is exactly one.
bool GDGLineIntersect(const GDGLine& l1, const GDGLine& l2, bool unbounded, GDGVector& point);

// Record constructors. GDGArcSet and GDGEllipticSet store unit copies of
// the x and z axes, build the second axis as z x x, keep radii and angles
// unchanged and recompute `signum`.
GDGLine GDGLineSet(const GDGVector& start, const GDGVector& vector);
GDGArc GDGArcSet(const GDGVector& center, const GDGVector& x_axis, const GDGVector& z_axis, double radius,
                 double start_angle, double arc_angle);
GDGElliptic GDGEllipticSet(const GDGVector& center, const GDGVector& x_axis, const GDGVector& z_axis,
                           double major_radius, double minor_radius, double start_angle, double arc_angle);
