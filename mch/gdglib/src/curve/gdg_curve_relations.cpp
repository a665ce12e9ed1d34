// Relations of whole curves: coincidence, the point-in-curve test by the
// parity of crossings, the kind filters of the intersection driver and the
// kinds of the branches that leave an intersection point.

#include "gdglib/gdg_curve.h"

#include "gdglib/gdg_constants.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool gdg_inside_kind_filter(int32_t kind) { return kind == 12 || kind == 24; }
bool gdg_hatch_kind_filter(int32_t kind) { return kind == 12 || kind == 24; }

bool gdg_boundary_kind_filter(int32_t kind)
{
    const int32_t r = ((kind % 6) + 6) % 6;
    return kind != -2 && r != 1 && r != 3;
}

bool gdg_any_kind_filter(int32_t kind) { return kind != -2; }

void gdg_sort_index(int32_t* index, const GDGIntersectionList& list)
{
    const int32_t n = static_cast<int32_t>(list.count);
    for (int32_t i = 0; i < n; ++i)
        index[i] = i;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int32_t i = 0; i + 1 < n; ++i)
            if (list.params2[index[i]] > list.params2[index[i + 1]]) {
                std::swap(index[i], index[i + 1]);
                exchanged = true;
            }
    }
}

namespace {

// The interval [a, b] of O's parameters that the piece E of the other curve covers.
void object_overlap(const GDGObject& e, const GDGObject& o, double& a, double& b)
{
    const GDGVector e0 = GDGObjectPointAt[e.type](&e, 0.0), e1 = GDGObjectPointAt[e.type](&e, e.length);
    a = GDGObjectParameterOf[o.type](&o, e0);
    b = GDGObjectParameterOf[o.type](&o, e1);
    if (e.type == GDGLINE) {
        const GDGVector od = GDGObjectTangentAt[o.type](&o, 0.0);
        if (!GDGVectorSameDirection(od, e.line()->s_vec))
            std::swap(a, b);
        return;
    }
    // A spline has no frame and sweep to compare: the senses of the two
    // where the piece starts tell, and a closed piece covers the whole.
    if (e.type == GDGNURBS || o.type == GDGNURBS) {
        if (GDGVectorEqual(e0, e1) && gdg_is_equal(e.length, o.length)) {
            a = 0.0;
            b = o.length;
            return;
        }
        const GDGVector te = GDGObjectTangentAt[e.type](&e, 0.0), to = GDGObjectTangentAt[o.type](&o, a);
        if (GDGVectorDot(te, to) < 0.0)
            std::swap(a, b);
        return;
    }
    double sweep_e = 0.0, sweep_o = 0.0;
    GDGVector ne, no;
    if (e.type == GDGARC) {
        sweep_e = e.arc()->arc_angle;
        ne = e.arc()->frame[2];
    } else if (e.type == GDGELLIPTIC) {
        sweep_e = e.elliptic()->arc_angle;
        ne = e.elliptic()->frame[2];
    }
    if (o.type == GDGARC) {
        sweep_o = o.arc()->arc_angle;
        no = o.arc()->frame[2];
    } else if (o.type == GDGELLIPTIC) {
        sweep_o = o.elliptic()->arc_angle;
        no = o.elliptic()->frame[2];
    }
    if (gdg_is_equal_angle(std::fabs(sweep_e), GDG_2PI)) {
        a = 0.0;
        b = o.length;
        return;
    }
    const bool same_normal = GDGVectorSameDirection(ne, no);
    const bool same_sign = gdg_sign_angle(sweep_e) == gdg_sign_angle(sweep_o);
    if (same_normal != same_sign)
        std::swap(a, b);
}

// Moves lo up to b; true when that reaches hi.
bool cover_advance(double b, double& lo, double hi)
{
    if (!gdg_is_equal(b, lo) && b > lo) {
        if (gdg_is_equal(b, hi) || b > hi)
            return true;
        lo = b;
    }
    return false;
}

bool cover_interval(double a, double b, double& lo, double& hi)
{
    if (a <= b)
        return cover_advance(b, lo, hi);
    if (cover_advance(b, lo, hi))
        return true;
    if (gdg_is_equal(a, lo) || a < lo)
        return true;
    hi = std::min(hi, a);
    return false;
}

bool on_one_carrier(const GDGObject& x, const GDGObject& y)
{
    const int k = gdg_pair_index(&x, &y);
    return GDGObjectCoplanar[k](&x, &y) && GDGObjectSameCarrier[k](&x, &y);
}

} // namespace

bool gdg_object_on_curve(const GDGObject& object, const GDGCurve& curve)
{
    double lo = 0.0, hi = object.length;
    for (;;) {
        const double before = lo;
        GDGRealList params;
        const GDGVector p = GDGObjectPointAt[object.type](&object, lo);
        if (!curve.parameters_of_point(p, params)) {
            gdg_real_array_clear(params);
            return false;
        }
        bool covered = false;
        for (int32_t k = 0; k < params.count && !covered; ++k) {
            double u = params.items[k];
            const uint32_t after = curve.locate(u, 1);
            u = params.items[k];
            const uint32_t prior = curve.locate(u, 0);
            const uint32_t pieces[2] = {after, prior};
            for (int m = 0; m < (after == prior ? 1 : 2) && !covered; ++m) {
                const GDGObject& e = curve.body->objects[pieces[m]];
                if (!on_one_carrier(e, object))
                    continue;
                double a = 0.0, b = 0.0;
                object_overlap(e, object, a, b);
                covered = cover_interval(a, b, lo, hi);
            }
        }
        gdg_real_array_clear(params);
        if (covered)
            return true;
        if (gdg_is_equal(lo, before))
            return false;
    }
}

bool GDGCurve::coincides(const GDGCurve& b) const
{
    if (count == 0 || b.count == 0 || !gdg_is_equal(length(), b.length()))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!gdg_object_on_curve(body->objects[i], b))
            return false;
    return true;
}

namespace {

// The crossings of the segment from p to q with a curve, and whether they
// can be trusted: every point the segment meets is a transversal crossing
// inside one of the curve's objects. Where the segment passes a corner of
// the curve, or runs nearly along an object there, the kind at the corner
// decides alone, and an object that the segment grazes beside the corner
// may add a crossing the corner's kind does not balance.
struct RayCrossings {
    int32_t count = 0;
    bool trusted = true;
};

RayCrossings ray_crossings(const GDGCurve& c, const GDGVector& normal, const GDGVector& p, const GDGVector& q)
{
    GDGLine line = GDGLineSet(p, GDGVectorSub(q, p));
    const GDGObject o = GDGObjectConstruct[GDGLINE](&line, nullptr);
    GDGCurve segment = NULLGDGCurve;
    GDGCurveFromObjectCopy(&segment, &o);
    GDGIntersectionList list;
    c.intersect_with(segment, GDGObjectIntersectBounded, GDGCurveAdder::classified, gdg_any_kind_filter, normal, 1,
                     list);
    RayCrossings r;
    r.trusted = !list.coincident;
    for (uint32_t i = 0; i < list.count; ++i) {
        const int32_t k = list.kinds[i];
        r.count += gdg_inside_kind_filter(k) ? 1 : 0;
        if (k != 24)
            r.trusted = false;
        for (uint32_t j = 0; j <= c.count && r.trusted; ++j)
            if (gdg_is_equal(list.params1[i], c.body->breakpoints[j]))
                r.trusted = false;
    }
    GDGCurveDestruct(&segment);
    return r;
}

} // namespace

bool GDGCurve::encloses(const GDGVector& normal, const GDGVector& p) const
{
    if (count == 0)
        return false;
    const GDGVector s = GDGVectorNormalize(GDGVectorOrthogonal(normal));
    const GDGVector t = GDGVectorNormalize(GDGVectorCross(normal, s));
    const GDGBox b = box();
    const GDGVector x{b.xmin - 1.0, b.ymin - 1.0, b.zmin - 1.0};
    const GDGVector d = GDGVectorSub(x, p);
    const GDGVector q = GDGVectorAdd(p, GDGVectorAdd(GDGVectorScale(s, GDGVectorDot(d, s)),
                                                      GDGVectorScale(t, GDGVectorDot(d, t))));
    const RayCrossings first = ray_crossings(*this, normal, p, q);
    if (first.trusted)
        return first.count % 2 == 1;
    // Other directions in the plane, each long enough to leave the box,
    // until one meets the curve only in plain crossings.
    const GDGVector v = GDGVectorSub(q, p);
    const double reach = GDGVectorLength(v) + GDGVectorLength(GDGVectorSub({b.xmax, b.ymax, b.zmax}, x)) + 1.0;
    const double vs = GDGVectorDot(v, s), vt = GDGVectorDot(v, t), base = std::atan2(vt, vs);
    for (const double turn : {0.7391, 1.9123, 2.8417, 3.6931, 4.5127, 5.4163}) {
        const double a = base + turn;
        const GDGVector dir = GDGVectorAdd(GDGVectorScale(s, std::cos(a)), GDGVectorScale(t, std::sin(a)));
        const RayCrossings other = ray_crossings(*this, normal, p, GDGVectorAdd(p, GDGVectorScale(dir, reach)));
        if (other.trusted)
            return other.count % 2 == 1;
    }
    return first.count % 2 == 1;
}

bool GDGCurve::kind_differs(const GDGCurve& b, double ta, double tb, uint32_t ia, uint32_t ib,
                            const GDGVector& normal, int32_t k) const
{
    const int32_t ca = join_code_at_index(ta, ia);
    const int32_t cb = b.join_code_at_index(tb, ib);
    int32_t kind = 0;
    if (ca <= 0 || cb <= 0)
        kind = b.classify_crossing(*this, tb, ta, ib, ia, normal);
    else
        kind = b.classify_tangential(*this, tb, ta, ib, ia);
    return kind != k;
}

int32_t GDGCurve::leaving_kind(const GDGCurve& b, const GDGVector& normal, const GDGIntersectionList& list,
                               uint32_t j) const
{
    double ta = list.params1[j];
    const uint32_t ia = locate(ta, 0);
    ta = list.params1[j];
    double tb = list.params2[j];
    const uint32_t ib = b.locate(tb, 1);
    tb = b.normalize_parameter(list.params2[j]);
    double e = b.body->breakpoints[ib + 1];
    if (gdg_is_equal(e, tb))
        e = b.body->breakpoints[(ib + 1) % b.count + 1];
    GDGCurve piece = b.piece(tb, e);
    if (piece.count == 0)
        return -2;
    const int32_t ca = join_code_at_index(ta, ia);
    // The piece starts with a free end.
    const int32_t kind = classify_at_free_end(piece, ta, 0.0, ia, 0, ca, normal);
    GDGCurveDestruct(&piece);
    return kind;
}

bool GDGCurve::leaving_kind_differs(const GDGCurve& b, const GDGVector& normal, const GDGIntersectionList& list,
                                    uint32_t j) const
{
    return leaving_kind(b, normal, list, j) != 16;
}

GDGVector GDGCurve::sample_point(const GDGCurve& b, const GDGIntersectionList& list) const
{
    if (list.count == 0 || count == 0)
        return GDGNullVector;
    const double L = length();
    if (list.count == 1) {
        if (gdg_is_equal(list.params1[0], 0.0))
            return point_at(L / 2.0, 1);
        return object_start_point(0);
    }
    const double p0 = list.params1[0], p1 = list.params1[1];
    const GDGVector q = point_at((p0 + p1) / 2.0, 1);
    if (!b.contains_point(q))
        return q;
    double t = 0.0;
    if (list.count == 2) {
        t = (p1 + p0 + L) / 2.0;
        if (t > L)
            t -= L;
    } else {
        t = (p1 + list.params1[2]) / 2.0;
    }
    return point_at(t, 1);
}
