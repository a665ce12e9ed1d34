#pragma once

// True lengths along ellipses and elliptic arcs: the length of the curve
// itself, where the library's objects count the major radius times the
// swept angle. Positions along other kinds are their parameter lengths,
// which are their true lengths already.

#include "gdglib/gdg_vector.h"

struct GDGElliptic;
struct GDGObject;

// The length of the ellipse's curve between two eccentric angles, in either
// order and over any sweep (whole turns included); not below 0.
double d2con_elliptic_length(const GDGElliptic& ellipse, double from, double to);

// The true length of the elliptic arc from its start to its end.
double d2con_elliptic_arc_length(const GDGElliptic& arc);

// The true length from the object's start to the point on it: along an
// elliptic arc its curve length, along the other kinds their parameter
// length; -1 when it cannot be measured.
double d2con_true_length_on_object(const GDGObject& object, const GDGVector& point);

// The swept angle (not below 0) after which the curve length from the
// eccentric angle `from` reaches `length`, going the way `sense` gives
// (positive: counter-clockwise in the ellipse's frame).
double d2con_elliptic_sweep_at_length(const GDGElliptic& ellipse, double from, double length, double sense);
