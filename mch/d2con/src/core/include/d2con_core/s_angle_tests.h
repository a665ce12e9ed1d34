#pragma once

// Small stateless tests on directions, used by contour cutting and
// detection, the vector and macro commands and the commands that trim or
// round two lines on the side the user picked.

class D2con_line_rec;
struct GDGVector;

// The angle between two vectors in [0, pi].
double d2con_vector_angle(const GDGVector& u, const GDGVector& v);

// Whether the direction from o to p lies in the sector that turns
// counter-clockwise from the direction o-q to the direction o-r; both
// bounding directions belong to it.
bool d2con_direction_in_sector(const GDGVector& p, const GDGVector& o, const GDGVector& q, const GDGVector& r);

// cos and sin of a + b from those of a and b.
void d2con_angle_sum_cos_sin(double cos_a, double sin_a, double cos_b, double sin_b, double& cos_out,
                             double& sin_out);

// cos and sin of the signed angle from u to v; the caller passes both
// lengths, which must not be zero.
void d2con_angle_between_cos_sin(double length_u, double length_v, double ux, double uy, double vx, double vy,
                                 double& cos_out, double& sin_out);

// Whether the pick (view coordinates of the line's world) falls on the part
// of the line at or beyond x in the line's direction.
bool d2con_pick_beyond_point(const D2con_line_rec& line, const GDGVector& x, const GDGVector& pick);

// Which side of the endless lines' intersection each pick lies on (see
// d2con_pick_beyond_point); false, and both flags true, for parallel lines.
bool d2con_lines_pick_sides(const D2con_line_rec& l1, const D2con_line_rec& l2, const GDGVector& pick1,
                            const GDGVector& pick2, bool& flag1, bool& flag2);

// A vector from three doubles (x, y, z).
void d2con_vector_from_doubles(GDGVector& out, const double (&xyz)[3]);
