#pragma once

// What a cursor position stands for while a parameter of a construction is
// entered: the value that the construction, evaluated again, would need to
// pass through the position. Every computation here works on geometry in
// internal coordinates and on the reference's world; reading and storing
// the parameters is the caller's. A computation that answers false drafts
// nothing (a degenerate corner, a cursor inside a circle, ...).

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

class world_2d_rec;

// Where a line's length is measured from (the enumeration "bme_enu").
enum class D2con_reference_end { begin, middle, end };

// A length measured from the reference point of a line: doubled from its
// middle, negated from its end.
double d2con_draft_from_reference(double length, D2con_reference_end end);

// The cursor point against a reference position in the reference's world:
// the offset unrotated and divided by the world's axis scales.
GDGVector d2con_draft_relative(const world_2d_rec& world, const GDGVector& reference, const GDGVector& point);

// The offset of the point from the reference split along the direction
// theta (`along`) and across it (`across`), without scaling.
void d2con_draft_frame(double theta, const GDGVector& reference, const GDGVector& point, double* along,
                       double* across);

// ---- corners of two lines -----------------------------------------------------------------

// The crossing of the endless lines; false for parallel or coinciding ones.
bool d2con_draft_corner(const GDGLine& l1, const GDGLine& l2, GDGVector* corner);

// The corner's sides from the picks of the two lines: each true when the
// pick's foot lies at or beyond the corner in its line's direction; both
// true when the lines do not cross.
void d2con_draft_corner_sides(const GDGLine& l1, const GDGLine& l2, const GDGVector& pick1,
                              const GDGVector& pick2, bool* first, bool* second);

// The radius of the fillet whose chord between its tangent points crosses
// the bisector at the cursor's foot: D tan(h) / cos(h), D the distance of
// that foot from the corner in l1's world, h half the angle of the lines
// (turned to the other quadrant when the sides differ).
bool d2con_draft_fillet_radius_at(const GDGLine& l1, const GDGLine& l2, bool first, bool second,
                                  const world_2d_rec& world, const GDGVector& point, double* radius);

// The angle at p between the directions to a and to b, in [0, pi].
double d2con_draft_corner_angle(const GDGVector& p, const GDGVector& a, const GDGVector& b);

// The kind of the value being drafted.
enum class D2con_draft_kind { length, proportion, angle, other };

// The chamfers differ in where the second leg may end: on the segment
// between the corner and the chosen end of l2, or anywhere on l2.
enum class D2con_chamfer_style { segment, on_line };

// The second size of a chamfer whose first leg is `first_leg` (internal
// units) from the corner on l1: the line from the first leg's end through
// the cursor meets l2 at Q; a length is Q's distance from the corner, a
// proportion that distance over the first leg, an angle the one at the first
// leg's end; negated when Q lies on the other side of the corner than
// `second` names.
bool d2con_draft_chamfer_second_at(D2con_chamfer_style style, const GDGLine& l1, const GDGLine& l2, bool first,
                                   bool second, double first_leg, const GDGVector& point, D2con_draft_kind kind,
                                   double* value);

// The first leg of a chamfer through the cursor, its second size given by
// `kind` and `size` (a leg on l2, unscaled; a proportion; an angle from l1
// as the user gives it, `world_rotation` that of l1's world): the distance
// of the chamfer line's meeting with l1 from the corner, in l1's world.
bool d2con_draft_chamfer_first_at(const GDGLine& l1, const GDGLine& l2, bool first, bool second,
                                  D2con_draft_kind kind, double size, double world_rotation,
                                  const world_2d_rec& world, const GDGVector& point, double* leg);

// ---- lines ----------------------------------------------------------------------------------

// The cursor's distance from the endless line in the line's world,
// positive when it lies strictly on the right of the line's direction;
// `right` tells that side.
double d2con_draft_parallel_distance(const GDGLine& line, const world_2d_rec& world, const GDGVector& point,
                                     bool* right);

// The length of a perpendicular on `line` through p reaching the cursor:
// the cursor's offset from p along the line's left normal, in the world,
// from the reference end.
double d2con_draft_perpendicular_length(const GDGVector& p, const GDGLine& line, const world_2d_rec& world,
                                        const GDGVector& point, D2con_reference_end end);

// The relative vector (u, v) projected on the direction `angle`, from the
// reference end.
double d2con_draft_length_along(const GDGVector& relative, double angle, D2con_reference_end end);

// The points of the circle whose tangents pass through the point: none
// inside the circle, one on it, else two, the first on the left of the
// directed line from the centre to the point.
int d2con_draft_tangent_points(const GDGVector& centre, double radius, const GDGVector& point,
                               GDGVector tangent[2]);

// ---- positions on elements --------------------------------------------------------------

// The proportion of the cursor's foot on the line, counted from its end
// when `from_end`; false for a line shorter than 0.00001.
bool d2con_draft_line_proportion(const GDGLine& line, const GDGVector& point, bool from_end, double* proportion);

// The distance along the line from the foot of p to the foot of the cursor,
// positive in the line's direction (negated when `negate`), in the world.
double d2con_draft_length_on_line(const GDGLine& line, const world_2d_rec& world, const GDGVector& p,
                                  const GDGVector& point, bool negate);

// The proportion of the cursor's foot between two points, taken in the
// first coordinate in which they differ; false when they are equal.
bool d2con_draft_between(const GDGVector& p1, const GDGVector& p2, const GDGVector& point, double* proportion);

// The proportion of the cursor's foot on the circle or arc. Absolute: an arc
// that counts as reversed is measured from its end, a full circle from the
// world's x axis (`world_rotation`). False for a radius of 0.00001 or less.
bool d2con_draft_circle_proportion(const GDGArc& arc, bool inverted, bool absolute, double world_rotation,
                                   const GDGVector& point, double* proportion);

// ---- worlds ---------------------------------------------------------------------------------

// The offset (dx, dy) in the local axes of a world with the axis scales
// sx, sy turned by `angle`: turned back, then x divided by sx and y by sy.
void d2con_draft_local_from_rotated(double sx, double sy, double angle, double dx, double dy, double* x,
                                    double* y);
