// Intersections of curves: the driver over object pairs, the adders that
// turn one pair's object parameters into curve parameters with a kind, and
// the entry points that choose intersector and adder.

#include "gdglib/gdg_curve.h"

#include "curve/gdg_curve_pairs.h"
#include "gdglib/gdg_constants.h"

namespace {

struct AddContext {
    const GDGCurve& a;
    const GDGCurve& b;
    GDGCurveAdder adder;
    bool self = false;
    bool (*filter)(int32_t) = nullptr;
    GDGVector normal;
    int first = 1;
    // Set when two objects of the curve (with `self`) lie on each other.
    bool* objects_coincide = nullptr;
};

int32_t reduce_simple_kind(int32_t k, int32_t ca, int32_t cb)
{
    const int32_t r = ((k % 6) + 6) % 6;
    if (r == 3 && ca > 0 && cb > 0)
        return k;
    if (r == 1)
        return 7;
    return -1;
}

// Both ends of two coinciding objects, with kind 9.
void add_overlap_ends(const GDGObject& oa, const GDGObject& ob, GDGIntersections& q)
{
    const GDGVector a0 = GDGObjectPointAt[oa.type](&oa, 0.0), b0 = GDGObjectPointAt[ob.type](&ob, 0.0);
    q.clear();
    if (GDGVectorEqual(a0, b0)) {
        q.append(0.0, 0.0, 9);
        q.append(oa.length, ob.length, 9);
    } else {
        q.append(0.0, ob.length, 9);
        q.append(oa.length, 0.0, 9);
    }
}

int32_t classified_kind(const AddContext& c, int32_t k, double ta, double tb, uint32_t i, uint32_t j, int32_t ca,
                        int32_t cb)
{
    const int32_t r = ((k % 6) + 6) % 6;
    const bool a_first = c.first != 0;
    const GDGCurve& X = a_first ? c.a : c.b;
    const GDGCurve& Y = a_first ? c.b : c.a;
    const double tx = a_first ? ta : tb, ty = a_first ? tb : ta;
    const uint32_t ix = a_first ? i : j, iy = a_first ? j : i;
    const int32_t cx = a_first ? ca : cb;
    // A crossing the intersector found beside a touching point of the same
    // pair lies within the tolerance band of that touch: the touch stands for
    // it, and walking it would cut out a sliver thinner than the tolerance.
    if (r == 1)
        return -2;
    if (r == 0 && ca > 0 && cb > 0)
        return 24;
    if (r == 3 && ca > 0 && cb > 0)
        return X.classify_tangential(Y, tx, ty, ix, iy);
    if (ca < 0 || cb < 0)
        return X.classify_at_free_end(Y, tx, ty, ix, iy, cx, c.normal);
    return X.classify_crossing(Y, tx, ty, ix, iy, c.normal);
}

// A point with both parameters already in the list.
bool listed(const GDGIntersections& list, double ta, double tb)
{
    for (uint32_t k = 0; k < list.count; ++k)
        if (gdg_is_equal(list.params1[k], ta) && gdg_is_equal(list.params2[k], tb))
            return true;
    return false;
}

// Whether objects i < j of the curve follow each other (the last and the
// first of a closed curve too) and the point found on them, at parameter
// s of i and u of j, is their joint on both: where a spline's parameter
// runs slowly the point lies a parameter step or more from the joint's
// and is still the joint.
bool at_neighbours_joint(const GDGCurve& c, uint32_t i, uint32_t j, double s, double u)
{
    const GDGObject& a = c.body->objects[i];
    const GDGObject& b = c.body->objects[j];
    const GDGVector pa = GDGObjectPointAt[a.type](&a, s), pb = GDGObjectPointAt[b.type](&b, u);
    const auto at = [&](const GDGVector& joint) { return GDGVectorEqual(pa, joint) && GDGVectorEqual(pb, joint); };
    return (j == i + 1 && at(GDGObjectPointAt[b.type](&b, 0.0))) ||
           (i == 0 && j + 1 == c.count && c.is_closed() && at(GDGObjectPointAt[a.type](&a, 0.0)));
}

void add_points(const AddContext& c, uint32_t i, uint32_t j, GDGIntersections& q, GDGIntersections& list)
{
    const GDGCurve& A = c.a;
    const GDGCurve& B = c.b;
    if (q.coincident && c.self && c.objects_coincide)
        *c.objects_coincide = true;
    if (q.coincident)
        add_overlap_ends(A.body->objects[i], B.body->objects[j], q);
    const double la = A.length(), lb = B.length();
    for (uint32_t k = 0; k < q.count; ++k) {
        if (c.self && at_neighbours_joint(A, i, j, q.params1[k], q.params2[k]))
            continue;
        double ta = q.params1[k] + A.body->breakpoints[i];
        double tb = q.params2[k] + B.body->breakpoints[j];
        // The closing point of a closed curve counts once, at 0. It is moved
        // there rather than dropped: the object at the start need not report
        // it (a one-object circle is its own first and last object, and its
        // intersector may give only the end of the turn).
        const bool wraps_b = B.is_closed() && j == B.count - 1 && gdg_is_equal(tb, lb);
        const bool wraps_a = A.is_closed() && i == A.count - 1 && gdg_is_equal(ta, la);
        if (wraps_b)
            tb = 0.0;
        if (wraps_a)
            ta = 0.0;
        if ((wraps_a || wraps_b) && listed(list, ta, tb))
            continue;
        if (c.self && gdg_is_equal(ta, tb))
            continue;
        const uint32_t ia = wraps_a ? 0 : i, jb = wraps_b ? 0 : j;
        const int32_t ca = A.join_code_at_index(ta, ia);
        const int32_t cb = B.join_code_at_index(tb, jb);
        int32_t kind = 0;
        if (c.adder == GDGCurveAdder::classified) {
            kind = classified_kind(c, q.kinds[k], ta, tb, ia, jb, ca, cb);
            if (kind == -2 || (c.filter && !c.filter(kind)))
                continue;
        } else {
            if (ca < 0 && cb >= 0 && A.free_end_is_overlap(B, ta, tb, ia, jb))
                continue;
            if (ca >= 0 && cb >= 0 && A.crossing_is_void(B, ta, tb, ia, jb))
                continue;
            kind = reduce_simple_kind(q.kinds[k], ca, cb);
        }
        list.append(ta, tb, kind);
    }
    q.clear();
}

bool pair_may_meet(const GDGObject& x, const GDGObject& y)
{
    return gdg_is_valid_type(x.type) && gdg_is_valid_type(y.type) &&
           GDGObjectMayIntersect[gdg_pair_index(&x, &y)](&x, &y);
}

GDGObjectPairIntersectFn first_pair() { return GDGObjectIntersectBounded; }
GDGObjectPairIntersectFn second_pair() { return GDGObjectIntersectBoundedInSpace; }
GDGObjectPairIntersectFn projecting_pair() { return GDGObjectIntersectExtended; }

// The object pairs (i, j), with the sorting window kept behind each i:
// every pair, or only those given (ordered by i and then j).
bool drive_pairs(const AddContext& c, GDGObjectPairIntersectFn pair, bool check_coincidence,
                 const GDGObjectPairs* given, GDGIntersections& list)
{
    list.clear();
    const GDGCurve& A = c.a;
    const GDGCurve& B = c.b;
    if (check_coincidence && A.coincides(B)) {
        list.coincident = true;
        return true;
    }
    GDGIntersections q;
    uint32_t m0 = 0, m1 = 0;
    const auto end_of_row = [&] {
        if (list.count >= m0 + 2) {
            list.sort_from(m0);
            m0 = m1;
            m1 = list.count > 0 ? list.count - 1 : 0;
        }
    };
    const auto try_pair = [&](uint32_t i, uint32_t j) {
        const GDGObject& oa = A.body->objects[i];
        const GDGObject& ob = B.body->objects[j];
        if (c.self && gdg_neighbour_lines_meet_only_at_their_joint(A, i, j))
            return;
        q.clear();
        if (pair_may_meet(oa, ob) && pair(&oa, &ob, &q))
            add_points(c, i, j, q, list);
    };
    if (!given) {
        for (uint32_t i = 0; i < A.count; ++i) {
            for (uint32_t j = c.self ? i + 1 : 0; j < B.count; ++j)
                try_pair(i, j);
            end_of_row();
        }
    } else {
        std::size_t k = 0;
        for (uint32_t i = 0; i < A.count; ++i) {
            for (; k < given->size() && (*given)[k].first == i; ++k)
                try_pair(i, (*given)[k].second);
            end_of_row();
        }
    }
    // The windows leave the list ordered along A; one last pass merges what
    // two windows apart still repeats.
    list.sort_from(0);
    return list.count != 0;
}

// Curves of a few objects try every pair; longer ones only the pairs whose
// boxes overlap, with the intersector that keeps to the objects in their
// plane (one that extends B's object looks beyond its box; the one in space
// answers for objects apart from each other too). The rows of A are taken
// in the same order either way.
bool by_boxes(const GDGCurve& a, const GDGCurve& b, GDGObjectPairIntersectFn pair)
{
    return pair == first_pair() && uint64_t{a.count} * b.count > 64;
}

bool drive(const AddContext& c, GDGObjectPairIntersectFn pair, bool check_coincidence, GDGIntersections& list)
{
    if (!by_boxes(c.a, c.b, pair))
        return drive_pairs(c, pair, check_coincidence, nullptr, list);
    const GDGObjectPairs pairs = gdg_curve_box_pairs(c.a, c.b, c.self);
    return drive_pairs(c, pair, check_coincidence, &pairs, list);
}

GDGObjectPairIntersectFn self_pair(const GDGCurve& c) { return c.has_flag_bit_1() ? first_pair() : second_pair(); }

// No points of the curve in common with itself, among the given pairs: no
// crossing or touch, and no two objects lying on each other (a curve run
// twice round, whose overlap ends are its own joints).
bool simple_by_pairs(const GDGCurve& c, const GDGObjectPairs& pairs)
{
    if (c.count < 2)
        return true;
    bool coincide = false;
    const AddContext k{c, c, GDGCurveAdder::simple, true, nullptr, GDGZAxis, 1, &coincide};
    GDGIntersections list;
    drive_pairs(k, self_pair(c), false, &pairs, list);
    return list.count == 0 && !list.coincident && !coincide;
}

// The curve with one object against A, the object intersected as it is.
bool drive_object(const GDGCurve& A, const GDGObject& o, GDGObjectPairIntersectFn pair, GDGCurveAdder adder,
                  bool (*filter)(int32_t), const GDGVector& normal, int first, GDGIntersections& list)
{
    GDGCurve B = NULLGDGCurve;
    GDGCurveFromObjectCopy(&B, &o);
    if (B.count == 0) {
        list.clear();
        return false;
    }
    const AddContext c{A, B, adder, false, filter, normal, first};
    const bool found = drive(c, pair, pair != projecting_pair(), list);
    GDGCurveDestruct(&B);
    return found;
}

} // namespace

bool GDGCurve::intersect_with(const GDGCurve& b, GDGObjectPairIntersectFn pair, GDGCurveAdder adder,
                              bool (*filter)(int32_t), const GDGVector& normal, int first,
                              GDGIntersectionList& list) const
{
    const AddContext c{*this, b, adder, false, filter, normal, first};
    return drive(c, pair, true, list);
}

bool GDGCurve::intersect(const GDGCurve& b, GDGIntersectionList& list) const
{
    const GDGObjectPairIntersectFn pair = has_flag_bit_1() && b.has_flag_bit_1() && check_a() && check_b()
                                              ? first_pair()
                                              : second_pair();
    return intersect_with(b, pair, GDGCurveAdder::simple, nullptr, GDGZAxis, 1, list);
}

bool GDGCurve::intersect_classified(const GDGCurve& b, const GDGVector& normal, int first,
                                    GDGIntersectionList& list) const
{
    if (!has_flag_bit_1() || !b.has_flag_bit_1())
        return false;
    return intersect_with(b, first_pair(), GDGCurveAdder::classified, gdg_any_kind_filter, normal, first, list);
}

bool GDGCurve::self_intersect(GDGIntersectionList& list) const
{
    list.clear();
    if (count < 2)
        return false;
    const AddContext c{*this, *this, GDGCurveAdder::simple, true, nullptr, GDGZAxis, 1};
    return drive(c, self_pair(*this), false, list);
}

void gdg_curve_intersect_and_self_check(const GDGCurve& a, const GDGCurve& b, GDGObjectPairIntersectFn pair,
                                        GDGCurveAdder adder, bool (*filter)(int32_t kind), const GDGVector& normal,
                                        int first, GDGIntersectionList& list, bool& a_simple, bool& b_simple)
{
    const AddContext c{a, b, adder, false, filter, normal, first};
    if (!by_boxes(a, b, pair)) {
        drive_pairs(c, pair, true, nullptr, list);
        a_simple = a_simple || simple_by_pairs(a, gdg_curve_box_pairs(a, a, true));
        b_simple = b_simple || simple_by_pairs(b, gdg_curve_box_pairs(b, b, true));
        return;
    }
    const GDGCurveBoxPairs pairs = gdg_curve_box_pairs_with_own(a, b, !a_simple, !b_simple);
    drive_pairs(c, pair, true, &pairs.ab, list);
    a_simple = a_simple || simple_by_pairs(a, pairs.aa);
    b_simple = b_simple || simple_by_pairs(b, pairs.bb);
}

bool GDGCurve::intersect_object(const GDGObject& o, GDGIntersectionList& list) const
{
    const GDGObjectPairIntersectFn pair = has_flag_bit_1() ? projecting_pair() : second_pair();
    return drive_object(*this, o, pair, GDGCurveAdder::simple, nullptr, GDGZAxis, 1, list);
}

bool GDGCurve::intersect_object_direct(const GDGObject& o, const GDGVector& normal, int first,
                                       GDGIntersectionList& list) const
{
    if (!has_flag_bit_1())
        return false;
    return drive_object(*this, o, projecting_pair(), GDGCurveAdder::simple, nullptr, normal, first, list);
}

bool GDGCurve::intersect_object_classified(const GDGObject& o, const GDGVector& normal, int first,
                                           GDGIntersectionList& list) const
{
    GDGCurve B = NULLGDGCurve;
    GDGCurveFromObjectCopy(&B, &o);
    const bool found = intersect_classified(B, normal, first, list);
    GDGCurveDestruct(&B);
    return found;
}

bool GDGCurve::intersect_object_as_curve(const GDGObject& o, GDGIntersectionList& list) const
{
    GDGCurve B = NULLGDGCurve;
    GDGCurveFromObjectCopy(&B, &o);
    const bool found = intersect(B, list);
    GDGCurveDestruct(&B);
    return found;
}

bool gdg_curve_intersect_given_pairs(const GDGCurve& a, const GDGCurve& b, GDGObjectPairIntersectFn pair,
                                     GDGCurveAdder adder, bool (*filter)(int32_t kind), const GDGVector& normal,
                                     int first, const GDGObjectPairs& pairs, GDGIntersectionList& list)
{
    const AddContext c{a, b, adder, false, filter, normal, first};
    return drive_pairs(c, pair, true, &pairs, list);
}

bool gdg_curve_plain_crossings_given_pairs(const GDGCurve& a, const GDGCurve& b, bool (*filter)(int32_t kind),
                                           const GDGObjectPairs& pairs, GDGIntersectionList& list)
{
    list.clear();
    if (a.count != 1 || a.coincides(b))
        return false;
    const GDGObject& oa = a.body->objects[0];
    const double la = a.length(), lb = b.length();
    const bool a_closed = a.is_closed(), b_closed = b.is_closed();
    GDGIntersections q;
    for (const auto& [i, j] : pairs) {
        if (i != 0 || j >= b.count)
            return false;
        const GDGObject& ob = b.body->objects[j];
        q.clear();
        if (!pair_may_meet(oa, ob) || !GDGObjectIntersectBounded(&oa, &ob, &q))
            continue;
        if (q.coincident)
            return false;
        for (uint32_t k = 0; k < q.count; ++k) {
            // As add_points takes them, with the kind classified_kind gives
            // a crossing inside both objects; any other point goes there.
            const double ta = q.params1[k] + a.body->breakpoints[0];
            const double tb = q.params2[k] + b.body->breakpoints[j];
            if ((a_closed && gdg_is_equal(ta, la)) || (b_closed && j == b.count - 1 && gdg_is_equal(tb, lb)))
                return false;
            if (((q.kinds[k] % 6) + 6) % 6 != 0 || a.join_code_at_index(ta, 0) <= 0 ||
                b.join_code_at_index(tb, j) <= 0)
                return false;
            if (filter == nullptr || filter(24))
                list.append(ta, tb, 24);
        }
    }
    // The one row's window, then the last pass, as drive_pairs orders them.
    if (list.count >= 2)
        list.sort_from(0);
    list.sort_from(0);
    return true;
}
