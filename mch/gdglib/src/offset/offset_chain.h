#pragma once

// A chain of owned objects being edited by the offset and fillet code: the
// objects, the joint kind after each (the last one is the closing joint of a
// closed chain) and per object the position of the source object it came
// from (-1 for objects that a corner join inserted).

#include "core/gdg_arc_frame.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"
#include "offset/offset_scratch.h"
#include "ops/gdg_object_ends.h"
#include "ops/record_cache.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

// The origin of objects that only cut the raw offset and never become part
// of it (the circles round the free ends of an open source).
constexpr int32_t GDG_OFFSET_CUT_ONLY = INT32_MIN;

// A line moved by distance to the side s_vec x normal, as a line's offset
// is made (the offset, the fillets' centres and the rounded offset's one
// pass take the same bits from here).
inline void gdg_offset_line_start(GDGLine& line, double distance, const GDGVector& normal)
{
    line.start += GDGVectorScale(GDGVectorNormalize(GDGVectorCross(line.s_vec, normal)), distance);
}

// The offset of a line object by distance about normal, its record its own.
inline GDGObject gdg_offset_line_object(const GDGObject& src, double distance, const GDGVector& normal)
{
    GDGObject o = src;
    o.borrowed = false;
    auto* line = gdg_record_take<GDGLine>();
    *line = *src.line();
    o.geometry = line;
    gdg_offset_line_start(*line, distance, normal);
    return o;
}

// Whether the angle about the normal from v to u (GDGVectorAngleAround)
// lies between a straight angle and a full turn, away from both by far
// more than the angle tolerance and rounding: the sine term is negative
// and not tiny beside the cosine term. The arc tangent is not needed.
inline bool gdg_turn_beyond_straight_by_far(const GDGVector& v, const GDGVector& u, const GDGVector& normal)
{
    const double y = GDGVectorDot(u, GDGVectorCross(normal, v)), x = GDGVectorDot(u, v);
    return y < 0 && -y > 1e-9 * std::fabs(x);
}

// The same for an angle between none and a straight one.
inline bool gdg_turn_short_of_straight_by_far(const GDGVector& v, const GDGVector& u, const GDGVector& normal)
{
    const double y = GDGVectorDot(u, GDGVectorCross(normal, v)), x = GDGVectorDot(u, v);
    return y > 0 && y > 1e-9 * std::fabs(x);
}

struct OffsetNearby;

struct OffsetChain {
    std::vector<GDGObject> objects;
    std::vector<int32_t> origins;
    bool closed = false;
    int32_t source_count = 0;
    // The regions that straight corner joins added beyond the rounded offset,
    // each a polygon round the source corner, and how far a point on its
    // border may seem to lie inside it (its curved sides are sampled).
    struct Wedge {
        std::vector<GDGVector> polygon;
        double margin = 0;
        // The points a run along o adds: one step along a line, 32 along
        // anything else.
        static int steps_of(const GDGObject& o) { return o.type == GDGLINE ? 1 : 32; }
        // Appends the points of o from parameter a to b; the chords of an
        // arc widen the margin.
        void add_run(const GDGObject& o, double a, double b);
    };
    std::vector<Wedge> wedges;
    // A wedge between two lines or arcs cut at their crossing, kept as the
    // two objects were before the cut (their records by value) and sampled
    // into `wedges` only when a trim needs it: the polygon runs from the
    // corner along the first object from p0 to p1 and along the second
    // from n0 to n1.
    //
    // One is kept at every corner of a sharp offset and most are never
    // sampled: a part holds the record of its own kind only, and nothing
    // is cleared before the fields are written.
    struct WedgeAlong {
        GDGVector corner;
        double margin = 0;
        struct Part {
            GDGObject object; // its geometry is set to the record when sampled
            union Record {
                GDGLine line;
                GDGArc arc;
                Record() {}
            } record;
            double from = 0, to = 0;
            // Takes o's kind, fields and record (a line or an arc).
            void keep(const GDGObject& o, double a, double b);
            void* geometry() { return &record; }
        } first, second;
        WedgeAlong() {}
    };
    std::vector<WedgeAlong> wedges_along;
    // A wedge of a few points (the corner first), kept in place and made a
    // polygon of `wedges` only when a trim needs it: a sharp join adds one
    // at every corner, and a vector of its own each was an allocation each.
    struct CornerWedge {
        GDGVector points[5];
        int count = 0;
        double margin = 0;
    };
    ScratchVector<CornerWedge, 0> corner_wedges;
    // Samples the kept wedges into `wedges`.
    void sample_wedges();

    // The records of the corner arcs that the joins insert: held here, and
    // borrowed by their objects, as most of them are cut away again. Room
    // for `reserve_arcs` records; beyond it, arcs get records of their own.
    // The chain's curve gets copies of those still in it.
    void reserve_arcs(size_t n)
    {
        arc_pool_->reserve(n);
        arc_inputs_->reserve(n);
    }
    bool is_pooled(const GDGObject& o) const
    {
        const auto* r = static_cast<const GDGArc*>(o.geometry);
        return o.borrowed && o.type == GDGARC && !arc_pool_->empty() && r >= arc_pool_->data() &&
               r < arc_pool_->data() + arc_pool_->size();
    }
    // A corner arc of the offset distance about `center`, from the
    // direction `start_dir` on by the corner angle less a straight one, the
    // angle from the source tangent `before` the corner to the negated one
    // `after` it about the normal (for a negative distance the other way
    // round, the sweep negated) unless given (not a number: not yet known).
    // The sweep and the frame are found only when the arc is made, and an
    // arc cut away again is never made; until then only its centre and
    // radius may be read. The normal and distance are those of set_arcs.
    struct ArcInputs {
        GDGVector start_dir, before, after;
        double angle = 0;
        bool pending = true;
    };
    void set_arcs(const GDGVector& normal, double distance)
    {
        arc_normal_ = normal;
        arc_unit_normal_ = GDGVectorNormalize(normal);
        arc_distance_ = distance;
    }
    const GDGVector& arc_normal() const { return arc_normal_; }
    double arc_distance() const { return arc_distance_; }
    // Inserts such an arc at `at` (its origin -1).
    void insert_deferred_arc(size_t at, const GDGVector& center, const GDGVector& start_dir, const GDGVector& before,
                             const GDGVector& after, double angle);
    bool is_deferred(const GDGObject& o) const { return is_pooled(o) && (*arc_inputs_)[pool_index(o)].pending; }
    const ArcInputs& arc_inputs(const GDGObject& o) const { return (*arc_inputs_)[pool_index(o)]; }
    // The record an arc has, or for a deferred one the record it will be
    // made with (the arc stays deferred).
    GDGArc arc_as_made(const GDGObject& o) const
    {
        return is_deferred(o) ? made_arc(o.arc()->center, arc_inputs(o)) : *o.arc();
    }
    // A deferred arc's ends as it will be made, and how far at most it
    // strays from the chord between them (no record is made; ends within
    // rounding of the made arc's, whose sweep is at most a half turn).
    void deferred_arc_chord(const GDGObject& o, GDGVector& a, GDGVector& b, double& sagitta) const;
    // Makes a deferred arc's record and its object's length (nothing for any other object).
    void make_arc(GDGObject& o);
    void make_arcs();

    OffsetChain() = default;
    OffsetChain(const OffsetChain&) = delete;
    OffsetChain& operator=(const OffsetChain&) = delete;
    ~OffsetChain();

    size_t size() const { return objects.size(); }
    // Takes the object over.
    void insert(size_t at, GDGObject& object, int32_t origin);
    void erase(size_t at);
    // The chain as a new curve; the chain is empty afterwards.
    GDGCurve release_curve(bool with_origins);
    // The same where every joint of the chain (two objects or more, none a
    // NURBS) is known to be of kind `joint`, as classifying it would find.
    GDGCurve release_curve_joined(bool with_origins, int32_t joint);

    // The offset's source and distance, while the chain is an offset of it:
    // a curve released with origins then also carries the source's corners
    // (gdg_curve_offset_corners).
    const GDGCurve* corner_source = nullptr;
    double corner_distance = 0;
    GDGVector corner_normal{0, 0, 1};

private:
    size_t pool_index(const GDGObject& o) const
    {
        return static_cast<size_t>(static_cast<const GDGArc*>(o.geometry) - arc_pool_->data());
    }
    GDGArc made_arc(const GDGVector& center, const ArcInputs& in) const;
    GDGCurve release(bool with_origins, const int32_t* joint);
    ScratchVector<GDGArc, 0> arc_pool_;
    ScratchVector<ArcInputs, 0> arc_inputs_;
    GDGVector arc_normal_{0, 0, 1}, arc_unit_normal_{0, 0, 1};
    double arc_distance_ = 0;
};

// Reads a curve's objects (copies) and, when present, its origin indices.
void gdg_chain_from_curve(const GDGCurve& curve, OffsetChain& chain);
// The same with the curve's own objects, which it gives up: the curve is
// destroyed (copies are made only of the objects it borrows). With
// keep_extra the curve's extra block is handed over there (the caller frees
// it with gdg_free) rather than freed.
void gdg_chain_take_curve(GDGCurve& curve, OffsetChain& chain, void** keep_extra = nullptr);

// -2 apart, 0 corner, 1 tangent-continuous, 2 curvature-continuous too.
int32_t gdg_joint_kind(const GDGObject& p, const GDGObject& n);
// The parameter length of one full turn of a conic's carrier; 0 for a line.
double gdg_turn_length(const GDGObject& o);
// A conic parameter moved by whole turns to lie nearest to `target`.
double gdg_parameter_near(const GDGObject& o, double t, double target);

// Origin indices of a curve made with them: count + 1 entries for a closed
// curve (the last is the closing entry), count for an open one; null without.
const int32_t* gdg_curve_origins(const GDGCurve& curve, int32_t& n);
// The corners of the source of an offset made with origins: corner k is
// where source object k ends and k + 1 begins, the start of k + 1 where that
// is a line (not checked to be a corner), otherwise x is not a number. A
// line of the offset with origin k lies `distance` from source line k about
// `normal`.
struct GDGOffsetCorners {
    const GDGVector* points = nullptr;
    int32_t count = 0;
    double distance = 0;
    GDGVector normal{0, 0, 1};
};
// Null points for a curve without them.
GDGOffsetCorners gdg_curve_offset_corners(const GDGCurve& curve);
// Every object of the curve is a line or an arc (true for the empty curve).
bool gdg_curve_of_lines_and_arcs(const GDGCurve& curve);

// The fillet of signed radius x about `centre` from the point `from` to
// `to` (a negative x turns left about the normal, a positive one right).
// Inline: the rounded one pass makes one a corner, about +z.
inline GDGObject gdg_fillet_arc(const GDGVector& centre, const GDGVector& from, const GDGVector& to, double x,
                                const GDGVector& normal)
{
    // Its record set where it lies (a kept block is not cleared first:
    // gdg_arc_set writes every field), by the operations of
    // GDGVectorAngleAround and GDGArcSet, to the same bits; its length as
    // the construction from a record gives it.
    const GDGVector rv = GDGVectorSub(from, centre), sv = GDGVectorSub(to, centre);
    const double sweep = x < 0 ? gdg_angle_around(rv, sv, normal) : -gdg_angle_around(sv, rv, normal);
    GDGObject o;
    auto* arc = new (gdg_record_take<GDGArc, false>()) GDGArc;
    gdg_arc_set(*arc, centre, rv, normal, std::fabs(x), 0.0, sweep);
    o.geometry = arc;
    o.type = GDGARC;
    o.valid = true;
    o.length = std::fabs(arc->radius * arc->arc_angle);
    return o;
}

// Whether rounding the curve's corners (gdg_curve_round_corners with
// offset corners) puts in no fillet and only rebuilds the curve: it has
// origins of its own form, two objects or more, none borrowed, and no
// corner turns to a side with a radius (corners turning left get
// left_radius, about +z). A curve a chain has just released is that
// rebuilt curve already.
bool gdg_curve_settles_without_fillets(const GDGCurve& curve, double left_radius, double right_radius);

// gdg_curve_round_corners by fillets alone: false, the curve left empty,
// where a corner cannot take its fillet. Where given, `before` gets a copy
// of the curve as it was whenever fillets are put in (it stays as it is
// where none are).
bool gdg_curve_fillet_corners(GDGCurve& curve, double first_radius, double second_radius, bool offset_corners,
                              GDGCurve* before = nullptr);

// Where the offsets P and N of two consecutive source objects overlap at
// their corner: of their bounded crossings (list) the one nearest P's end
// and before it, and after N's start; its index, or -1 for none.
int gdg_overlap_crossing(const GDGObject& P, const GDGObject& N, GDGIntersections& list);

// Closes the small gaps (below reach) that cutting at computed crossings
// leaves between neighbours, the closing joint of a closed chain included:
// a line's end moves onto its neighbour's, two arcs meet where the second
// one's carrier passes nearest to the first one's end.
void gdg_chain_meet_joints(OffsetChain& chain, double reach);

// Cuts the local loops of an offset chain: an object whose end does not meet
// the next one is cut where it first crosses a following object, which is
// cut to start there; the objects in between and degenerate ones go.
void gdg_chain_remove_loops(OffsetChain& chain);

// Cuts a raw offset of `source` at distance d (continuous: corners joined,
// gaps bridged) where it crosses itself and keeps the pieces that stay |d|
// from the source, linked again: for a closed source the largest closed loop
// turning like the source (source_positive: its signed area about the
// normal is positive), for an open one the longest run. Nothing is left when
// a closed source has no such loop.
// With `nearby` (the nearness test's pairs for this chain's raw offset),
// a piece is measured only against the source objects that may come near it.
void gdg_chain_trim_offset(OffsetChain& chain, const GDGCurve& source, double d, const GDGVector& normal,
                           bool source_positive, const OffsetNearby* nearby = nullptr);

// A closed loop of a trimmed offset as a curve, with its signed area about
// the normal (0 for an open source's run).
struct OffsetLoop {
    GDGCurve curve;
    double area;
};
// The same trim keeping every closed loop of a closed source, turning
// either way, in the order the linking found them (an open source's
// longest run); the chain is left as the trim left it. `nearby` as above.
void gdg_chain_trim_offset_loops(OffsetChain& chain, const GDGCurve& source, double d, const GDGVector& normal,
                                 bool use_origins, std::vector<OffsetLoop>& loops,
                                 const OffsetNearby* nearby = nullptr);
// GDGCurveOffset's offset as its loops: the one curve it gives where the
// offset needs no trim, every closed loop of the trim otherwise.
void gdg_offset_loops(const GDGCurve& curve, double distance, const GDGVector& normal, int corner_mode,
                      double angle_limit, bool use_origins, std::vector<OffsetLoop>& loops);

// A chain whose arrays are borrowed from the thread, as the offset's working
// arrays are (the one passes' chains): freed every call, they handed the
// heap's top back to the system, and the next call and whatever ran
// between faulted it in again (the faults took longer than the pass).
class BorrowedChain {
public:
    BorrowedChain()
    {
        chain.objects.swap(*objects_);
        chain.origins.swap(*origins_);
    }
    ~BorrowedChain()
    {
        for (GDGObject& o : chain.objects)
            GDGObjectDestruct(&o);
        chain.objects.clear();
        chain.origins.clear();
        chain.objects.swap(*objects_);
        chain.origins.swap(*origins_);
    }
    BorrowedChain(const BorrowedChain&) = delete;
    BorrowedChain& operator=(const BorrowedChain&) = delete;

private:
    // Before the chain: given back after it is gone.
    ScratchVector<GDGObject, 2> objects_;
    ScratchVector<int32_t, 2> origins_;

public:
    OffsetChain chain;
};
