// The pair entry points of the intersection arrays, their transposed cells,
// the generic intersector that limits carrier intersections to the bounded
// objects, and the intersections with planes.

#include "gdglib/gdg_constants.h"
#include "ops/circle_meet.h"
#include "ops/gdg_ops.h"

namespace {

// Turns intersections of unbounded carriers into intersections of bounded objects. The pair entry
// points check both types and dispatch through tables indexed by the type pair; the swapped cells
// call back into them with the operands exchanged, then exchange the parameters. The generic
// intersector collects carrier points in a local list, keeps those whose parameters lie in range
// and snaps them into the caller's list, while coincident carriers are reported by the ends of
// their overlap. The plane functions filter one object's points the same way or build the line
// common to two planes.
bool valid_pair(const GDGObject* a, const GDGObject* b)
{
    return gdg_is_valid_type(a->type) && gdg_is_valid_type(b->type);
}

GDGVector start_of(const GDGObject* o) { return GDGObjectPointAt[o->type](o, 0.0); }
GDGVector end_of(const GDGObject* o) { return GDGObjectPointAt[o->type](o, o->length); }

double parameter_of(const GDGObject* o, const GDGVector& p) { return GDGObjectParameterOf[o->type](o, p); }

bool in_range(const GDGObject* o, double t) { return GDGObjectParameterInRange[o->type](o, t, 0.0, o->length); }

// Expects a and b on one carrier. Example with two lines running the same way, a of length 10 and
// b covering 4 to 14 of a: a's start falls at -4 on b and is dropped, a's end gives (10, 6), b's
// start gives (4, 0), and b's end at 14 is off a. The two touching points bound the shared
// stretch.
void append_coincident_ends(const GDGObject* a, const GDGObject* b, bool extend_b, GDGIntersections* result)
{
    const double la = a->length, lb = b->length;
    // With b extended, a lies wholly on it, so a's own ends bound the overlap and need no range
    // test on b. A closed a has no ends to report, hence the flag alone.
    if (extend_b) {
        if (a->is_closed()) {
            result->coincident = true;
            return;
        }
        result->append(0.0, parameter_of(b, start_of(a)), GDGIntersectionKind::touching);
        result->append(la, parameter_of(b, end_of(a)), GDGIntersectionKind::touching);
        return;
    }
    const GDGVector a0 = start_of(a), a1 = end_of(a), b0 = start_of(b), b1 = end_of(b);
    // Two arcs between the same two points are one only when they run round
    // the same side: the two halves of a circle share both ends and nothing
    // else.
    if (((a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0)) &&
        GDGObjectPointAt[a->type](a, la / 2) == GDGObjectPointAt[b->type](b, lb / 2)) {
        result->coincident = true;
        return;
    }
    const double ta0 = parameter_of(b, a0);
    if (in_range(b, ta0))
        result->append(0.0, GDGObjectSnapParameter(b, ta0), GDGIntersectionKind::touching);
    const double ta1 = parameter_of(b, a1);
    if (in_range(b, ta1))
        result->append(la, GDGObjectSnapParameter(b, ta1), GDGIntersectionKind::touching);
    // a's ends are left out here because the two tests above have already matched them against b.
    // For lines of length 10 and 5 joined end to start, (10, 0) is thus listed once, not twice.
    const auto inside_a = [a, la](double t) {
        return in_range(a, t) && !GDGObjectParametersEqual[a->type](a, t, 0.0) &&
               !GDGObjectParametersEqual[a->type](a, t, la);
    };
    const double tb0 = parameter_of(a, b0);
    if (inside_a(tb0))
        result->append(GDGObjectSnapParameter(a, tb0), 0.0, GDGIntersectionKind::touching);
    const double tb1 = parameter_of(a, b1);
    if (inside_a(tb1))
        result->append(GDGObjectSnapParameter(a, tb1), lb, GDGIntersectionKind::touching);
}

// Two bounded arcs in the plane, as the carrier intersection and the range
// filter below give them, but a carrier point off the first arc is dropped
// before its angle on the second is taken (the angles are most of the cost).
bool intersect_arcs_bounded(const GDGObject* a, const GDGObject* b, GDGIntersections* result)
{
    bool same = false;
    GDGIntersections kept;
    const auto keep = [&](const GDGVector& p, GDGIntersectionKind kind) {
        const double t1 = GDGArcParameterOf(a, p);
        if (!in_range(a, t1))
            return;
        const double t2 = GDGArcParameterOf(b, p);
        if (in_range(b, t2))
            kept.append(t1, t2, kind);
    };
    const bool met = gdg_circle_carriers_meet(*a->arc(), *b->arc(), same, keep);
    if (met) {
        if (same) {
            append_coincident_ends(a, b, false, result);
        } else {
            // Points wait in `kept` until the circles are known not to be the same, and the range
            // tests have by then been made on the unsnapped parameters.
            for (uint32_t i = 0; i < kept.count; ++i)
                result->append(GDGObjectSnapParameter(a, kept.params1[i]), GDGObjectSnapParameter(b, kept.params2[i]),
                               kept.kinds[i]);
        }
    }
    return result->count > 0 || result->coincident;
}

} // namespace

// The types serve as table indices, so both are checked before the lookup; an invalid one gives
// false and leaves the list alone.
bool GDGObjectPairIntersectInPlane(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    if (!valid_pair(a, b))
        return false;
    return GDGObjectIntersectInPlane[gdg_pair_index(a, b)](a, b, list);
}

bool GDGObjectPairIntersectInSpace(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    if (!valid_pair(a, b))
        return false;
    return GDGObjectIntersectInSpace[gdg_pair_index(a, b)](a, b, list);
}

// The exchange is applied to the list as a whole, so it should hold only this pair's points; the
// generic intersector passes a fresh one. The cell for (b, a) must be a real intersector, since
// two swapped cells facing each other would call one another endlessly.
bool GDGObjectIntersectInPlaneSwapped(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const bool found = GDGObjectPairIntersectInPlane(b, a, list);
    list->swap_parameters();
    return found;
}

bool GDGObjectIntersectInSpaceSwapped(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const bool found = GDGObjectPairIntersectInSpace(b, a, list);
    list->swap_parameters();
    return found;
}

bool GDGIntersectInSpaceConics(const GDGObject* a, const GDGObject* b, GDGIntersections* list)
{
    const int k = gdg_pair_index(a, b);
    // Lines that are not parallel can still be skew, so for two lines the coplanar test alone
    // decides.
    if (a->type == GDGLINE && b->type == GDGLINE)
        return GDGObjectCoplanar[k](a, b) && GDGObjectPairIntersectInPlane(a, b, list);
    const bool parallel = GDGObjectParallel[k](a, b);
    if (parallel && !GDGObjectCoplanar[k](a, b))
        return false;
    return GDGObjectPairIntersectInPlane(a, b, list);
}

bool GDGObjectIntersectGeneric(const GDGObject* a, const GDGObject* b, bool extend_b, GDGObjectPairIntersectFn pair,
                               GDGIntersections* result)
{
    // The shortcut is tied to the in-plane pair function: it makes no test that the arcs share a
    // plane, so the in-space pair must take the route below.
    if (pair == GDGObjectPairIntersectInPlane && !extend_b && a->type == GDGARC && b->type == GDGARC)
        return intersect_arcs_bounded(a, b, result);
    // Two lines meet as the line pair finds it, in the plane and in space
    // alike: called without the pair tables (the offsets' joins and fillets,
    // one a corner).
    const bool lines = a->type == GDGLINE && b->type == GDGLINE &&
                       (pair == GDGObjectPairIntersectInPlane || pair == GDGObjectPairIntersectInSpace);
    GDGIntersections local;
    if (lines ? GDGIntersectLineLine(a, b, &local) : pair(a, b, &local)) {
        if (local.coincident) {
            append_coincident_ends(a, b, extend_b, result);
        } else {
            for (uint32_t i = 0; i < local.count; ++i) {
                if (!in_range(a, local.params1[i]))
                    continue;
                // An extended b accepts parameters outside 0 to its length, while a is limited in
                // either case: with a of length 10, a crossing at 12 on a is dropped even when b
                // is extended.
                if (!extend_b && !in_range(b, local.params2[i]))
                    continue;
                result->append(GDGObjectSnapParameter(a, local.params1[i]), GDGObjectSnapParameter(b, local.params2[i]),
                               local.kinds[i]);
            }
        }
    }
    // The answer is read from the caller's list, so entries or a flag it held on entry also make
    // it true.
    return result->count > 0 || result->coincident;
}

bool GDGObjectIntersectBounded(const GDGObject* a, const GDGObject* b, GDGIntersections* result)
{
    return GDGObjectIntersectGeneric(a, b, false, GDGObjectPairIntersectInPlane, result);
}

bool GDGObjectIntersectBoundedInSpace(const GDGObject* a, const GDGObject* b, GDGIntersections* result)
{
    return GDGObjectIntersectGeneric(a, b, false, GDGObjectPairIntersectInSpace, result);
}

bool GDGObjectIntersectExtended(const GDGObject* a, const GDGObject* b, GDGIntersections* result)
{
    return GDGObjectIntersectGeneric(a, b, true, GDGObjectPairIntersectInPlane, result);
}

bool GDGObjectIntersectExtendedInSpace(const GDGObject* a, const GDGObject* b, GDGIntersections* result)
{
    return GDGObjectIntersectGeneric(a, b, true, GDGObjectPairIntersectInSpace, result);
}

// A plane has no parameter, so the second one is stored as 0. Unlike the generic intersector, the
// result tells whether this call itself added a point or found the object lying in the plane.
bool GDGObjectIntersectPlaneBounded(const GDGObject* object, const GDGPlaneFrame& plane, GDGIntersections* result)
{
    if (!gdg_is_valid_type(object->type))
        return false;
    GDGIntersections local;
    GDGObjectIntersectPlane[object->type](object, plane, &local);
    if (local.coincident) {
        result->coincident = true;
        return true;
    }
    bool appended = false;
    for (uint32_t i = 0; i < local.count; ++i) {
        if (!in_range(object, local.params1[i]))
            continue;
        result->append(GDGObjectSnapParameter(object, local.params1[i]), 0.0, local.kinds[i]);
        appended = true;
    }
    return appended;
}

// Needs planes that are not parallel, as their normals' cross product gives the line's direction;
// GDGPlaneIntersect tests this first.
bool GDGPlaneIntersectPlane(const GDGPlaneFrame& plane1, const GDGPlaneFrame& plane2, GDGObject* line)
{
    const GDGVector& n1 = plane1.normal;
    const GDGVector& n2 = plane2.normal;
    GDGVector d = GDGVectorCross(n1, n2);
    // Takes out what rounding has left of d along either normal; the projection assumes normals of
    // unit length.
    d = GDGVectorSub(d, GDGVectorScale(n1, GDGVectorDot(d, n1)));
    d = GDGVectorSub(d, GDGVectorScale(n2, GDGVectorDot(d, n2)));
    // The auxiliary line runs in plane1 at right angles to d, so it meets plane2 at a point of
    // both planes. For plane1 z = 0 about the origin and plane2 x = 3 with normal (1, 0, 0), d is
    // (0, 1, 0), the auxiliary direction is (1, 0, 0) and the common point is (3, 0, 0).
    GDGLine aux = GDGLineSet(plane1.origin, GDGVectorCross(d, n1));
    const GDGObject aux_object = GDGLineConstruct(&aux, nullptr);
    GDGIntersections local;
    GDGLineIntersectPlane(&aux_object, plane2, &local);
    const GDGVector p = local.count > 0 ? GDGLinePointAt(&aux_object, local.params1[0]) : plane1.origin;
    const GDGLine result = GDGLineSet(p, d);
    *line = GDGLineConstructCopy(&result, nullptr);
    return true;
}

bool GDGPlaneParallel(const GDGPlaneFrame& plane1, const GDGPlaneFrame& plane2)
{
    return GDGVectorParallel(plane1.normal, plane2.normal);
}

bool GDGPlaneSame(const GDGPlaneFrame& plane1, const GDGPlaneFrame& plane2)
{
    // Once the normals are parallel, a single point of plane1 lying in plane2 is enough.
    return GDGPlaneParallel(plane1, plane2) && GDGPlaneFrameContains(plane2, plane1.origin);
}

// True does not promise a line: for two equal planes the result is true and `line` stays cleared.
// Parallel planes that are apart give false.
bool GDGPlaneIntersect(const GDGPlaneFrame& plane1, const GDGPlaneFrame& plane2, GDGObject* line)
{
    GDGObjectClear(line);
    if (GDGPlaneParallel(plane1, plane2))
        return GDGPlaneSame(plane1, plane2);
    return GDGPlaneIntersectPlane(plane1, plane2, line);
}
