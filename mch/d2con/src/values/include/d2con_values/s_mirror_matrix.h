#pragma once

// The planar maps that mirrors and copies share: the reflection at a point
// and at a line, and the rotation about a point.

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

// The reflection at the point m in all three coordinates: the image's z
// lies as far beyond m as the source's lies before it (z' = 2 m.z - z).
GDGMatrix d2con_point_reflection(const GDGVector& m);
// The reflection at the line through s along the unit direction u in the
// plane; z stays.
GDGMatrix d2con_line_reflection(const GDGVector& s, const GDGVector& u);
// The counter-clockwise rotation by angle (radians) about the point c in
// the plane; z stays.
GDGMatrix d2con_rotation_about(const GDGVector& c, double angle);
