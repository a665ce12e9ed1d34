// The editable chain of the offset and fillet code and the curve it becomes.

#include "offset/offset_chain.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_tolerance.h"
#include "ops/gdg_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>

namespace {

// Origin indices ride in the curve's extra block, which the curve frees with
// gdg_free: a tag, the count and the values; for an offset then a second tag
// and the corner count, and at the next multiple of 8 bytes the distance, the
// normal and the corners.
constexpr int32_t origins_tag = 0x4f524947;
constexpr int32_t corners_tag = 0x434f524e;

static_assert(sizeof(GDGVector) == 3 * sizeof(double), "corners are stored as three doubles each");

// Where the doubles of the corners' part begin, in bytes, after n origins.
size_t corners_offset(size_t n) { return ((n + 4) * sizeof(int32_t) + 7) / 8 * 8; }

// Source corner k where object k + 1 is a line: its start (the fillets
// check that it lies on both lines' carriers); not a number elsewhere.
void source_corners(const GDGCurve& source, GDGVector* points)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const uint32_t n = source.count;
    const GDGObject* objects = source.body->objects;
    for (uint32_t k = 0; k < n; ++k) {
        const GDGObject& b = objects[k + 1 < n ? k + 1 : 0];
        points[k] = b.type == GDGLINE && b.geometry ? b.line()->start : GDGVectorSet(nan, nan, nan);
    }
    if (!source.is_closed())
        points[n - 1] = GDGVectorSet(nan, nan, nan);
}

} // namespace

OffsetChain::~OffsetChain()
{
    for (GDGObject& o : objects)
        GDGObjectDestruct(&o);
}

void OffsetChain::insert(size_t at, GDGObject& object, int32_t origin)
{
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(at), object);
    origins.insert(origins.begin() + static_cast<std::ptrdiff_t>(at), origin);
    object = GDGObject{};
}

void OffsetChain::erase(size_t at)
{
    GDGObjectDestruct(&objects[at]);
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
    origins.erase(origins.begin() + static_cast<std::ptrdiff_t>(at));
}

void OffsetChain::WedgeAlong::Part::keep(const GDGObject& o, double a, double b)
{
    object = o;
    object.geometry = nullptr;
    if (o.type == GDGLINE)
        new (&record.line) GDGLine(*o.line());
    else
        new (&record.arc) GDGArc(*o.arc());
    from = a;
    to = b;
}

void OffsetChain::Wedge::add_run(const GDGObject& o, double a, double b)
{
    const int steps = steps_of(o);
    for (int k = 0; k <= steps; ++k)
        polygon.push_back(GDGObjectPointAt[o.type](&o, a + (b - a) * k / steps));
    if (o.type == GDGARC) {
        const double rr = o.arc()->radius;
        margin = std::max(margin, 2 * rr * (1 - std::cos(std::fabs(b - a) / rr / (2 * steps))));
    }
}

GDGArc OffsetChain::made_arc(const GDGVector& center, const ArcInputs& in) const
{
    // As the joins make them: the angle about the normal from the tangent
    // before to the negated one after (the other way round for a negative
    // distance).
    double angle = in.angle;
    if (std::isnan(angle)) {
        const GDGVector after = GDGVectorNegate(in.after);
        angle = arc_distance_ > 0 ? GDGVectorAngleAround(in.before, after, arc_normal_)
                                  : GDGVectorAngleAround(after, in.before, arc_normal_);
    }
    return GDGArcSet(center, in.start_dir, arc_normal_, std::fabs(arc_distance_), 0.0,
                     (angle - GDG_PI) * (arc_distance_ < 0 ? -1.0 : 1.0));
}

void OffsetChain::insert_deferred_arc(size_t at, const GDGVector& center, const GDGVector& start_dir,
                                      const GDGVector& before, const GDGVector& after, double angle)
{
    // Each record made in its place: one built aside and copied in waits for
    // its own stores to land.
    if (arc_pool_->size() == arc_pool_->capacity()) {
        // No room left: made at once, with a record of its own.
        ArcInputs in;
        in.start_dir = start_dir;
        in.before = before;
        in.after = after;
        in.angle = angle;
        const GDGArc arc = made_arc(center, in);
        GDGObject o = GDGObjectConstructCopy[GDGARC](&arc, nullptr);
        insert(at, o, -1);
        return;
    }
    GDGArc& record = arc_pool_->emplace_back();
    record.center = center;
    record.radius = std::fabs(arc_distance_);
    ArcInputs& in = arc_inputs_->emplace_back();
    in.start_dir = start_dir;
    in.before = before;
    in.after = after;
    in.angle = angle;
    in.pending = true;
    GDGObject& o = *objects.emplace(objects.begin() + static_cast<std::ptrdiff_t>(at));
    o.geometry = &record;
    o.type = GDGARC;
    o.valid = true;
    o.borrowed = true;
    origins.insert(origins.begin() + static_cast<std::ptrdiff_t>(at), -1);
}

void OffsetChain::deferred_arc_chord(const GDGObject& o, GDGVector& a, GDGVector& b, double& sagitta) const
{
    const ArcInputs& in = (*arc_inputs_)[pool_index(o)];
    const GDGArc& r = *o.arc();
    // The made arc turns from the start direction by the angle that takes
    // the tangent before the corner to the one after (both ways round, the
    // sweep within a half turn): its cosine and sine, no angle needed.
    // The start direction lies in the plane: z x x is a unit vector too.
    const GDGVector x = GDGVectorNormalize(in.start_dir), &z = arc_unit_normal_;
    const GDGVector y = GDGVectorCross(z, x);
    const GDGVector &u = in.before, &v = in.after;
    const double scale = 1 / (std::sqrt(GDGVectorDot(u, u)) * std::sqrt(GDGVectorDot(v, v)));
    const double c = std::clamp(GDGVectorDot(u, v) * scale, -1.0, 1.0);
    const double s = GDGVectorDot(GDGVectorCross(u, v), z) * scale;
    a = GDGVectorAdd(r.center, GDGVectorScale(x, r.radius));
    b = GDGVectorAdd(r.center, GDGVectorAdd(GDGVectorScale(x, r.radius * c), GDGVectorScale(y, r.radius * s)));
    // 1 - cos(sweep / 2) of the radius, with room for its rounding.
    sagitta = r.radius * (1 - std::sqrt((1 + c) / 2)) * (1 + 1e-6) + 1e-12 * r.radius;
}

void OffsetChain::make_arc(GDGObject& o)
{
    if (!is_deferred(o))
        return;
    ArcInputs& in = (*arc_inputs_)[pool_index(o)];
    GDGArc& a = *o.arc();
    a = made_arc(a.center, in);
    // The length of an object made with a record of its own.
    o.length = std::fabs(a.radius * a.arc_angle);
    in.pending = false;
}

void OffsetChain::make_arcs()
{
    for (GDGObject& o : objects)
        make_arc(o);
}

void OffsetChain::sample_wedges()
{
    for (const CornerWedge& few : *corner_wedges) {
        Wedge w;
        w.polygon.assign(few.points, few.points + few.count);
        w.margin = few.margin;
        wedges.push_back(std::move(w));
    }
    corner_wedges->clear();
    for (WedgeAlong& kept : wedges_along) {
        Wedge w;
        w.polygon.reserve(
            static_cast<size_t>(3 + Wedge::steps_of(kept.first.object) + Wedge::steps_of(kept.second.object)));
        w.polygon.push_back(kept.corner);
        w.margin = kept.margin;
        for (WedgeAlong::Part* part : {&kept.first, &kept.second}) {
            GDGObject& o = part->object;
            o.geometry = part->geometry();
            w.add_run(o, part->from, part->to);
        }
        wedges.push_back(std::move(w));
    }
    wedges_along.clear();
}

GDGCurve OffsetChain::release_curve(bool with_origins) { return release(with_origins, nullptr); }

GDGCurve OffsetChain::release_curve_joined(bool with_origins, int32_t joint) { return release(with_origins, &joint); }

GDGCurve OffsetChain::release(bool with_origins, const int32_t* joint)
{
    GDGCurve curve = NULLGDGCurve;
    for (GDGObject& o : objects)
        if (is_pooled(o)) {
            make_arc(o);
            const GDGObject held = o;
            GDGObjectCopy(&o, &held);
        }
    // The curve that appending the objects one by one makes, made at once:
    // each join depends only on its two objects, the closed flag only on
    // the joins. Appending checks the whole curve after every object.
    const bool plain = std::all_of(objects.begin(), objects.end(),
                                   [](const GDGObject& o) { return gdg_is_valid_type(o.type) && o.type != GDGNURBS; });
    // Whether the closed flag is the joints' already (set where the curve
    // was made at once).
    bool closed_known = false;
    if (plain && objects.size() > 1) {
        // The arrays at their size at once, every element written below (a
        // one-object curve grown to n moved and cleared them first); the
        // flags a one-object curve starts with, the closed one set below.
        // The objects move to the curve (the list is cleared below, before
        // anything reads it again).
        const auto n = static_cast<uint32_t>(objects.size());
        GDGCurveAllocate(&curve, n);
        GDGCurveBody& b = *curve.body;
        b.objects[0] = objects[0];
        b.breakpoints[1] = b.objects[0].length;
        b.flags = GDG_CURVE_PIECE;
        for (uint32_t k = 1; k < n; ++k) {
            b.objects[k] = objects[k];
            b.breakpoints[k + 1] = b.breakpoints[k] + b.objects[k].length;
        }
        if (joint) {
            // Every joint that one: the curve closes where it is no gap.
            std::fill(b.joins, b.joins + n, *joint);
            if (*joint >= 0)
                b.flags |= GDG_CURVE_CLOSED;
        } else {
            for (uint32_t k = 0; k < n; ++k)
                curve.classify_join(k);
            curve.update_closed();
        }
        closed_known = true;
    } else {
        for (GDGObject& o : objects)
            GDGCurveAppendObject(&curve, &o);
    }
    objects.clear();
    if (curve.count == 0) {
        origins.clear();
        return curve;
    }
    if (!closed)
        curve.body->flags &= static_cast<uint8_t>(~GDG_CURVE_CLOSED);
    else if (!closed_known && !curve.update_closed())
        curve.body->flags &= static_cast<uint8_t>(~GDG_CURVE_CLOSED);
    if (with_origins) {
        // The origins and, closed, the first one again a round later.
        const size_t n = origins.size() + (closed ? 1 : 0);
        const uint32_t corners = corner_source ? corner_source->count : 0;
        const size_t doubles = corners > 0 ? 4 + 3 * static_cast<size_t>(corners) : 0;
        const size_t bytes = corners_offset(n) + doubles * sizeof(double);
        // Every field is written (the corners' part is large: not cleared first).
        auto* block = static_cast<int32_t*>(gdg_alloc_uncleared(bytes, 1));
        block[0] = origins_tag;
        block[1] = static_cast<int32_t>(n);
        if (!origins.empty())
            std::memcpy(block + 2, origins.data(), origins.size() * sizeof(int32_t));
        if (closed)
            block[2 + origins.size()] = origins.empty() ? source_count : origins.front() + source_count;
        for (size_t k = n + 2; k < corners_offset(n) / sizeof(int32_t); ++k)
            block[k] = 0;
        if (corners > 0) {
            block[n + 2] = corners_tag;
            block[n + 3] = static_cast<int32_t>(corners);
            auto* d = reinterpret_cast<double*>(reinterpret_cast<char*>(block) + corners_offset(n));
            d[0] = corner_distance;
            d[1] = corner_normal.x;
            d[2] = corner_normal.y;
            d[3] = corner_normal.z;
            source_corners(*corner_source, reinterpret_cast<GDGVector*>(d + 4));
        }
        curve.extra = block;
    }
    origins.clear();
    return curve;
}

const int32_t* gdg_curve_origins(const GDGCurve& curve, int32_t& n)
{
    n = 0;
    const auto* block = static_cast<const int32_t*>(curve.extra);
    if (!block || block[0] != origins_tag)
        return nullptr;
    n = block[1];
    return block + 2;
}

GDGOffsetCorners gdg_curve_offset_corners(const GDGCurve& curve)
{
    GDGOffsetCorners c;
    int32_t n = 0;
    const int32_t* origins = gdg_curve_origins(curve, n);
    if (!origins || origins[n] != corners_tag)
        return c;
    const auto* d = reinterpret_cast<const double*>(reinterpret_cast<const char*>(origins - 2) +
                                                    corners_offset(static_cast<size_t>(n)));
    c.count = origins[n + 1];
    c.distance = d[0];
    c.normal = GDGVectorSet(d[1], d[2], d[3]);
    c.points = reinterpret_cast<const GDGVector*>(d + 4);
    return c;
}

namespace {

// The chain's objects from the curve: copies, or with `take` the curve's
// own (copies of those it borrows).
void chain_of_curve(const GDGCurve& curve, OffsetChain& chain, bool take)
{
    int32_t n = 0;
    const int32_t* origins = gdg_curve_origins(curve, n);
    chain.closed = curve.is_closed();
    chain.objects.reserve(chain.size() + curve.count);
    chain.origins.reserve(chain.size() + curve.count);
    for (uint32_t i = 0; i < curve.count; ++i) {
        GDGObject& o = curve.body->objects[i];
        GDGObject copy;
        if (take && !o.borrowed) {
            copy = o;
            o = GDGObject{};
        } else {
            GDGObjectCopy(&copy, &o);
        }
        // On the end: no insertion's moves.
        chain.objects.push_back(copy);
        chain.origins.push_back(origins && static_cast<int32_t>(i) < n ? origins[i] : static_cast<int32_t>(i));
    }
    if (origins && chain.closed && n == static_cast<int32_t>(curve.count) + 1 && curve.count > 0)
        chain.source_count = origins[n - 1] - origins[0];
    else
        chain.source_count = static_cast<int32_t>(curve.count);
}

} // namespace

void gdg_chain_from_curve(const GDGCurve& curve, OffsetChain& chain) { chain_of_curve(curve, chain, false); }

void gdg_chain_take_curve(GDGCurve& curve, OffsetChain& chain, void** keep_extra)
{
    chain_of_curve(curve, chain, true);
    if (keep_extra) {
        *keep_extra = curve.extra;
        curve.extra = nullptr;
    }
    GDGCurveDestruct(&curve);
}

int gdg_overlap_crossing(const GDGObject& P, const GDGObject& N, GDGIntersections& list)
{
    GDGObjectIntersectBounded(&P, &N, &list);
    int best = -1;
    for (uint32_t m = 0; m < list.count; ++m)
        if (list.params1[m] < P.length - gdg_length_tolerance && list.params2[m] > gdg_length_tolerance &&
            (best < 0 || list.params1[m] > list.params1[best]))
            best = static_cast<int>(m);
    if (best >= 0)
        return best;
    // Offsets of a corner that turns by little overlap by less than the
    // tolerance; the corner object between them still runs back over them.
    for (uint32_t m = 0; m < list.count; ++m)
        if (list.params1[m] < P.length && list.params2[m] > 0 && (best < 0 || list.params1[m] > list.params1[best]))
            best = static_cast<int>(m);
    return best;
}

int32_t gdg_joint_kind(const GDGObject& p, const GDGObject& n)
{
    if (!GDGVectorEqual(gdg_object_end(p), gdg_object_start(n)))
        return GDG_JOIN_GAP;
    if (!GDGVectorSameDirection(gdg_object_end_tangent(p), gdg_object_start_tangent(n)))
        return GDG_JOIN_CORNER;
    const double k1 = GDGObjectCurvatureAt[p.type](&p, p.length);
    const double k2 = GDGObjectCurvatureAt[n.type](&n, 0.0);
    return gdg_is_equal_prec(k1, k2, 6) ? GDG_JOIN_SMOOTH : GDG_JOIN_TANGENT;
}

void gdg_chain_meet_joints(OffsetChain& chain, double reach)
{
    const size_t n = chain.size();
    const size_t joints = chain.closed ? n : n - (n > 0);
    for (size_t k = 0; k < joints; ++k) {
        GDGObject& a = chain.objects[k];
        GDGObject& b = chain.objects[(k + 1) % n];
        if (&a == &b)
            continue;
        const GDGVector e = gdg_object_end(a), s = gdg_object_start(b);
        const double gap = gdg_point_distance(e, s);
        if (gap == 0.0 || gap >= reach)
            continue;
        // A line much longer than the gap keeps its direction to far below
        // the tolerance; moving the shorter line disturbs least.
        const bool a_line = a.type == GDGLINE && a.length > 2 * gap;
        const bool b_line = b.type == GDGLINE && b.length > 2 * gap;
        if (b_line && (!a_line || b.length <= a.length))
            gdg_line_move_end(b, true, e);
        else if (a_line)
            gdg_line_move_end(a, false, s);
        else if (b.type != GDGNURBS && b.length > 2 * gap)
            b.adjust_start_to(e);
    }
}

double gdg_turn_length(const GDGObject& o)
{
    if (o.type == GDGARC)
        return GDG_2PI * o.arc()->radius;
    if (o.type == GDGELLIPTIC)
        return GDG_2PI * o.elliptic()->maj_radius;
    return 0.0;
}

double gdg_parameter_near(const GDGObject& o, double t, double target)
{
    const double turn = gdg_turn_length(o);
    if (turn <= 0.0)
        return t;
    double best = t;
    for (double c : {t - turn, t + turn})
        if (std::fabs(c - target) < std::fabs(best - target))
            best = c;
    return best;
}
