// The pair relations of lines, arcs and ellipses (parallel, coplanar, same
// carrier, may intersect) and the transposed cells of the two-object arrays.

#include "ops/gdg_ops.h"

#include <algorithm>

// Serves the mirrored cell of a table: both the index and the arguments are taken as (b, a). The
// entry found there must be a direct predicate, since two swapped cells leading to each other
// would call themselves without end.
bool GDGObjectParallelSwapped(const GDGObject* a, const GDGObject* b)
{
    return GDGObjectParallel[gdg_pair_index(b, a)](b, a);
}

bool GDGObjectCoplanarSwapped(const GDGObject* a, const GDGObject* b)
{
    return GDGObjectCoplanar[gdg_pair_index(b, a)](b, a);
}

bool GDGObjectSameCarrierSwapped(const GDGObject* a, const GDGObject* b)
{
    return GDGObjectSameCarrier[gdg_pair_index(b, a)](b, a);
}

bool GDGObjectMayIntersectSwapped(const GDGObject* a, const GDGObject* b)
{
    return GDGObjectMayIntersect[gdg_pair_index(b, a)](b, a);
}

bool GDGObjectPairTrue(const GDGObject*, const GDGObject*) { return true; }
bool GDGObjectPairFalse(const GDGObject*, const GDGObject*) { return false; }

bool GDGLineParallelLine(const GDGObject* a, const GDGObject* b)
{
    return GDGVectorParallel(a->line()->s_vec, b->line()->s_vec);
}

// Both tests are needed: the start of a can lie on b's carrier where the two merely cross, and
// parallel carriers can lie apart.
bool GDGLineSameCarrier(const GDGObject* a, const GDGObject* b)
{
    return GDGObjectParallel[gdg_pair_index(a, b)](a, b) && GDGObjectPointOnCarrierInPlane[b->type](a->line()->start, b);
}

// Start and sweep angles play no part, so two separate pieces of one circle still share a carrier.
bool GDGArcSameCarrierArc(const GDGObject* a, const GDGObject* b)
{
    return gdg_is_equal(a->arc()->radius, b->arc()->radius) && a->arc()->center == b->arc()->center;
}

bool GDGArcSameCarrierElliptic(const GDGObject* a, const GDGObject* b)
{
    const GDGArc& arc = *a->arc();
    const GDGElliptic& e = *b->elliptic();
    return gdg_is_equal(e.maj_radius, e.min_radius) && arc.center == e.center && gdg_is_equal(arc.radius, e.maj_radius);
}

bool GDGEllipticSameCarrierArc(const GDGObject* a, const GDGObject* b) { return GDGArcSameCarrierElliptic(b, a); }

bool GDGEllipticSameCarrierElliptic(const GDGObject* a, const GDGObject* b)
{
    const GDGElliptic& e1 = *a->elliptic();
    const GDGElliptic& e2 = *b->elliptic();
    if (!(e1.center == e2.center) || !gdg_is_equal(e1.maj_radius, e2.maj_radius) ||
        !gdg_is_equal(e1.min_radius, e2.min_radius))
        return false;
    // Two circles at this point, so the directions of their axes no longer matter.
    if (gdg_is_equal(e1.maj_radius, e1.min_radius))
        return true;
    // Radius times the sine between the first axes is a sideways offset, which makes the tolerance
    // a length: radius 100 at 0.001 radians gives about 0.1. Opposite axes give zero and match as
    // well.
    return gdg_is_equal(e1.maj_radius * GDGVectorLength(GDGVectorCross(e1.frame[0], e2.frame[0])), 0.0);
}

namespace {

// The sphere bounding an object: a line's around its middle, an arc's full
// circle, an ellipse's circle of its larger radius.
double bounding_sphere(const GDGObject* o, GDGVector& centre)
{
    switch (o->type) {
    case GDGLINE:
        centre = GDGObjectPointAt[GDGLINE](o, o->length / 2.0);
        return o->length / 2.0;
    case GDGARC:
        centre = o->arc()->center;
        return o->arc()->radius;
    default:
        centre = o->elliptic()->center;
        return std::max(o->elliptic()->maj_radius, o->elliptic()->min_radius);
    }
}

} // namespace

bool GDGConicMayIntersect(const GDGObject* a, const GDGObject* b)
{
    GDGVector ca, cb;
    const double ra = bounding_sphere(a, ca);
    const double rb = bounding_sphere(b, cb);
    // Only a screen: true means the spheres come close, not that the objects meet. Radii 2 and 3
    // with centres 5 apart pass, because the tolerance is added before the strict comparison.
    return GDGVectorLength(GDGVectorSub(cb, ca)) < ra + rb + gdg_length_tolerance;
}
