// The record-level entry points: evaluation at fractions and parameters,
// lengths, transformation and the relations of lines and arcs.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_elliptic_length.h"
#include "ops/gdg_borrow.h"

GDGVector GDGLine::point_at(double t) const
{
    const GDGObject o = gdg_borrow(*this);
    // t is a fraction, 0 at the start and 1 at the end, whereas the parameter taken by
    // point_at_parameter is already a distance along the line.
    return GDGLinePointAt(&o, t * o.length);
}

GDGVector GDGLine::point_at_parameter(double p) const
{
    const GDGObject o = gdg_borrow(*this);
    return GDGLinePointAt(&o, p);
}

GDGVector GDGArc::point_at_parameter(double p) const
{
    const GDGObject o = gdg_borrow(*this);
    return GDGArcPointAt(&o, p);
}

GDGVector GDGElliptic::point_at_parameter(double p) const
{
    const GDGObject o = gdg_borrow(*this);
    return GDGEllipticPointAt(&o, p);
}

void GDGArc::point_at_fraction(GDGVector& out, double t) const
{
    // A full circle is periodic in the fraction.
    out = point_at(is_arc() ? t : gdg_modulo(t, 1.0));
}

void GDGElliptic::point_at_fraction(GDGVector& out, double t) const
{
    // On a closed ellipse 1.25 wraps to 0.25; on an arc the fraction passes unchanged, so it may
    // lie beyond the ends.
    out = point_at(is_arc() ? t : gdg_modulo(t, 1.0));
}

double GDGElliptic::length() const
{
    const GDGObject o = gdg_borrow(*this);
    // Integrates numerically on each call, so a caller that needs the length repeatedly should
    // keep it.
    return gdg_elliptic_arc_length(&o);
}

double GDGArc::fraction_of_point(const GDGVector& p) const
{
    const GDGObject o = gdg_borrow(*this);
    // An arc without length has no fractions, and the division below would fail; 0 stands for its
    // start.
    if (o.length == 0.0)
        return 0.0;
    return GDGArcParameterOf(&o, p) / o.length;
}

void GDGArc::transform(const GDGMatrix& M)
{
    // The object is built on this record itself rather than on a borrowed const one, so the
    // transformation lands here.
    GDGObject o = GDGArcConstruct(this, nullptr);
    GDGArcTransform(&o, M);
}

void GDGElliptic::transform(const GDGMatrix& M)
{
    GDGObject o = GDGEllipticConstruct(this, nullptr);
    GDGEllipticTransform(&o, M);
}

// Compares directions only; position plays no part, so lines on the same carrier count as parallel
// too.
bool GDGLine::is_parallel(const GDGLine& other) const { return GDGVectorParallel(s_vec, other.s_vec); }

bool GDGLine::contains_point(const GDGVector& p) const
{
    const GDGObject o = gdg_borrow(*this);
    return GDGObjectContainsPoint(p, &o);
}

bool GDGArc::contains_point(const GDGVector& p) const
{
    const GDGObject o = gdg_borrow(*this);
    return GDGObjectContainsPoint(p, &o);
}

bool GDGLine::is_point_on_carrier(const GDGVector& p) const
{
    const GDGObject o = gdg_borrow(*this);
    return GDGLinePointOnCarrier(p, &o);
}

bool GDGArc::is_point_on_carrier(const GDGVector& p) const
{
    const GDGObject o = gdg_borrow(*this);
    return GDGArcPointOnCarrier(p, &o);
}

bool GDGLine::contains_line(const GDGLine& other) const
{
    // Two points on a carrier put the whole line between them on it. The extent of this line is
    // not considered: on one axis, 0 to 1 contains 5 to 6.
    return is_point_on_carrier(other.start) && is_point_on_carrier(other.end_point());
}

bool GDGArc::operator==(const GDGArc& other) const
{
    // Compares the records, not the curves they draw: the same full circle with its x axis turned
    // by a quarter is unequal. Code that looks for coinciding shapes needs another test.
    return center == other.center && frame[0] == other.frame[0] && frame[1] == other.frame[1] &&
           frame[2] == other.frame[2] && gdg_is_equal_angle(start_angle, other.start_angle) &&
           gdg_is_equal_angle(arc_angle, other.arc_angle) && gdg_is_equal(radius, other.radius);
}

bool GDGElliptic::operator==(const GDGElliptic& other) const
{
    // As with arcs, the representation decides: a half turn of the axes leaves a full ellipse in
    // place but reverses frame[0], so the two differ.
    return center == other.center && frame[0] == other.frame[0] && frame[1] == other.frame[1] &&
           frame[2] == other.frame[2] && gdg_is_equal_angle(start_angle, other.start_angle) &&
           gdg_is_equal_angle(arc_angle, other.arc_angle) && gdg_is_equal(maj_radius, other.maj_radius) &&
           gdg_is_equal(min_radius, other.min_radius);
}
