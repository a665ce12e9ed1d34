#pragma once

// What the tangent circle constructions share: the side tests of points
// against directed lines, the cut of a result circle to the arc between its
// two contact points, and the contact points kept as effect points.

#include "d2con_core/o_circle.h"

#include "gdglib/gdg_records.h"

// The point lies strictly right of the directed line.
bool d2con_strictly_right_of(const GDGLine& line, const GDGVector& p);
// q lies right of or on the directed line from a to b.
bool d2con_right_of_or_on(const GDGVector& a, const GDGVector& b, const GDGVector& q);
// With `as_arc` the circle is cut to the arc between a and b: counter-
// clockwise from a to b when that is the short arc and `short_arc` is set
// (or it is the long one and `short_arc` is not), else from b to a; a
// single contact point gives no sweep for the short arc and a full turn for
// the long one. The arc flag is recomputed either way.
void d2con_cut_between_contacts(D2con_cir_rec& circle, const GDGVector& a, const GDGVector& b, bool as_arc,
                                bool short_arc);
// The effect point of that number at p, in the world of `world_of`.
void d2con_create_contact_point(Zor_action* action, const g2d_drawable& world_of, const GDGVector& p, int16_t number);
