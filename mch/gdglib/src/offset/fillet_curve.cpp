// Fillets: the corners of a curve of lines and arcs replaced by tangent arcs
// whose centres are the crossings of the two objects offset by the radius
// (at an offset's corners rounded with its distance, the source corners).

#include "gdglib/gdg_offset.h"

#include "offset/offset_chain.h"
#include "offset/offset_round_by_offsets.h"
#include "ops/gdg_ops.h"
#include "ops/record_cache.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

struct FreeBlock {
    void operator()(void* p) const { gdg_free(p); }
};

struct CornerResult {
    bool done = false;
    // Left alone on purpose: not a corner between consecutive source objects.
    bool skipped = false;
    bool first_removed = false;
    bool second_removed = false;
};

// -1 for a left turn from a into b (counter-clockwise about n), +1 for a
// right turn, 0 where the curve runs straight on.
int gdg_corner_turn(const GDGObject& a, const GDGObject& b, const GDGVector& n)
{
    GDGVector t1 = gdg_object_end_tangent(a), t2 = gdg_object_start_tangent(b);
    if (GDGVectorParallel(t1, t2)) {
        if (GDGVectorDot(t1, t2) > 0 || GDGObjectSameCarrier[gdg_pair_index(&a, &b)](&a, &b))
            return 0;
        // The curve turns back on itself: chords show to which side.
        const double d = std::min(a.length, b.length) / 4;
        const GDGVector p = gdg_object_end(a);
        t1 = GDGVectorSub(p, GDGObjectPointAt[a.type](&a, a.length - d));
        t2 = GDGVectorSub(GDGObjectPointAt[b.type](&b, d), p);
    }
    return GDGVectorDot(GDGVectorCross(t1, t2), n) > 0 ? -1 : 1;
}

double gdg_corner_radius(int turn, double left_radius, double right_radius)
{
    return turn < 0 ? -left_radius : (turn > 0 ? right_radius : 0.0);
}

// The fillet centre: of the crossings of the two offsets, the one nearest to the corner.
bool gdg_fillet_centre(const GDGObject& offset_a, const GDGIntersections& list, const GDGVector& corner,
                       GDGVector& centre)
{
    if (list.count == 0)
        return false;
    // A single crossing needs no distance.
    if (list.count == 1) {
        centre = GDGObjectPointAt[offset_a.type](&offset_a, list.params1[0]);
        return true;
    }
    double best = 0.0;
    for (uint32_t k = 0; k < list.count; ++k) {
        const GDGVector z = GDGObjectPointAt[offset_a.type](&offset_a, list.params1[k]);
        const double d = gdg_point_distance(z, corner);
        if (k == 0 || d < best) {
            best = d;
            centre = z;
        }
    }
    return true;
}

// A chain as the fillets see it: its objects and their origins by position,
// and insertion and removal.
struct WholeChain {
    OffsetChain& chain;
    size_t size() const { return chain.size(); }
    GDGObject& object(size_t j) { return chain.objects[j]; }
    int32_t origin(size_t j) const { return chain.origins[j]; }
    int32_t source_count() const { return chain.source_count; }
    void erase(size_t j) { chain.erase(j); }
    void insert(size_t j, GDGObject& o, int32_t origin) { chain.insert(j, o, origin); }
};

// The same for rounding every corner in turn: the objects before a cursor
// in order and those from it on in reverse order, so that the fillets put
// in and the objects taken out at the cursor move nothing else (in one
// vector every fillet moved the whole rest of the chain).
class SplitChain {
public:
    explicit SplitChain(OffsetChain& chain) : chain_(chain)
    {
        rest_.assign(chain.objects.rbegin(), chain.objects.rend());
        rest_origins_.assign(chain.origins.rbegin(), chain.origins.rend());
        // Room for a fillet at every corner: the front grows without
        // moving (and handing back) its arrays.
        done_.reserve(2 * rest_.size() + 1);
        done_origins_.reserve(2 * rest_.size() + 1);
        chain.objects.clear();
        chain.origins.clear();
    }
    // The chain gets its objects back, in order.
    ~SplitChain()
    {
        move_to(size());
        chain_.objects = std::move(done_);
        chain_.origins = std::move(done_origins_);
    }
    SplitChain(const SplitChain&) = delete;
    SplitChain& operator=(const SplitChain&) = delete;

    size_t size() const { return done_.size() + rest_.size(); }
    GDGObject& object(size_t j) { return j < done_.size() ? done_[j] : rest_[rest_at(j)]; }
    int32_t origin(size_t j) const { return j < done_.size() ? done_origins_[j] : rest_origins_[rest_at(j)]; }
    int32_t source_count() const { return chain_.source_count; }
    void erase(size_t j)
    {
        GDGObjectDestruct(&object(j));
        if (j < done_.size()) {
            done_.erase(done_.begin() + static_cast<std::ptrdiff_t>(j));
            done_origins_.erase(done_origins_.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            const auto at = static_cast<std::ptrdiff_t>(rest_at(j));
            rest_.erase(rest_.begin() + at);
            rest_origins_.erase(rest_origins_.begin() + at);
        }
    }
    // Takes the object over, as the chain's insert does: the cursor moved
    // to j, where it goes on the end of the front (a fillet goes in at the
    // corner the cursor stands at, or one on).
    void insert(size_t j, GDGObject& o, int32_t origin)
    {
        move_to(j);
        done_.push_back(o);
        done_origins_.push_back(origin);
        o = GDGObject{};
    }
    // Moves the cursor to before object i.
    void move_to(size_t i)
    {
        while (done_.size() < i && !rest_.empty()) {
            done_.push_back(rest_.back());
            done_origins_.push_back(rest_origins_.back());
            rest_.pop_back();
            rest_origins_.pop_back();
        }
        while (done_.size() > i) {
            rest_.push_back(done_.back());
            rest_origins_.push_back(done_origins_.back());
            done_.pop_back();
            done_origins_.pop_back();
        }
    }

private:
    size_t rest_at(size_t j) const { return rest_.size() - 1 - (j - done_.size()); }
    OffsetChain& chain_;
    std::vector<GDGObject> done_, rest_;
    std::vector<int32_t> done_origins_, rest_origins_;
};

// The offset of o by x as its offset function makes it; a line's in
// `record`, borrowed (a fillet per corner made and freed two records).
GDGObject offset_for_fillet(const GDGObject& o, double x, const GDGVector& normal, GDGLine& record)
{
    if (o.type != GDGLINE || !o.geometry)
        return GDGObjectOffset[o.type](&o, x, normal, nullptr);
    record = *o.line();
    gdg_offset_line_start(record, x, normal);
    GDGObject offset = o;
    offset.geometry = &record;
    offset.borrowed = true;
    return offset;
}

// The fillet centre of the corner from a into b with the signed radius x:
// the crossing of the two objects offset by x nearest to the corner. Two
// lines cross once or not at all: their crossing is taken as the bounded
// intersection takes it (within both, its parameters snapped to their
// ends), without the pair tables and a list of crossings a corner.
bool fillet_centre(const GDGObject& a, const GDGObject& b, double x, const GDGVector& normal, GDGVector& z)
{
    GDGLine la, lb;
    GDGObject oa = offset_for_fillet(a, x, normal, la);
    GDGObject ob = offset_for_fillet(b, x, normal, lb);
    if (!oa.geometry || !ob.geometry || !oa.valid || !ob.valid) {
        GDGObjectDestruct(&oa);
        GDGObjectDestruct(&ob);
        return false;
    }
    if (oa.borrowed && ob.borrowed) {
        GDGIntersections crossing;
        if (!GDGIntersectLineLine(&oa, &ob, &crossing))
            return false;
        if (!crossing.coincident) {
            if (crossing.count != 1 || !gdg_in_range(crossing.params1[0], 0.0, oa.length) ||
                !gdg_in_range(crossing.params2[0], 0.0, ob.length))
                return false;
            z = GDGLinePointAt(&oa, GDGObjectSnapParameter(&oa, crossing.params1[0]));
            return true;
        }
    }
    GDGIntersections list;
    GDGObjectIntersectBoundedInSpace(&oa, &ob, &list);
    const bool found = gdg_fillet_centre(oa, list, gdg_object_end(a), z);
    GDGObjectDestruct(&oa);
    GDGObjectDestruct(&ob);
    return found;
}

// The centre of the fillet of radius |x| between lines a and b of an
// offset, the offsets of source lines k and k + 1: where the fillet's
// radius is the offset distance, rounding back towards the source, the
// centre is the source corner itself, and the feet are where it projects
// onto the two lines. False (nothing found) where that is not so or a
// foot lies so near an end of its line, or a bound of the tolerance there,
// that the crossing of the lines offset again is to decide (as for any
// other corner).
bool source_corner_centre(const GDGObject& a, const GDGObject& b, int32_t k, double x, const GDGVector& normal,
                          const GDGOffsetCorners& corners, GDGVector& z, double& e, double& m)
{
    // In the plane z = const about +z only, where the offsets are made.
    if (a.type != GDGLINE || b.type != GDGLINE || !a.geometry || !b.geometry || x != -corners.distance || k < 0 ||
        corners.count <= 0 || normal.x != 0 || normal.y != 0 || normal.z != 1 || corners.normal.x != 0 ||
        corners.normal.y != 0 || corners.normal.z != 1)
        return false;
    z = corners.points[k % corners.count];
    const GDGLine &la = *a.line(), &lb = *b.line();
    if (std::isnan(z.x) || la.s_vec.z != 0 || lb.s_vec.z != 0 || la.start.z != z.z || lb.start.z != z.z)
        return false;
    const double da = std::sqrt(la.s_vec.x * la.s_vec.x + la.s_vec.y * la.s_vec.y);
    const double db = std::sqrt(lb.s_vec.x * lb.s_vec.x + lb.s_vec.y * lb.s_vec.y);
    if (da == 0.0 || db == 0.0)
        return false;
    // The lines' crossing moves by a shift of either over the sine of the
    // angle between them: each is to lie at the distance from the corner to
    // within a small part of the sine (a line whose end was moved onto its
    // neighbour's has turned a little), and all but parallel lines are left
    // to the general way. Whatever point the corner is, it is then the
    // crossing of the lines offset again, to far below 1e-9.
    const double sine = std::fabs(la.s_vec.x * lb.s_vec.y - la.s_vec.y * lb.s_vec.x) / (da * db);
    const double scale = std::max(1.0, std::max(std::fabs(z.x), std::fabs(z.y)));
    const double reach = 1e-10 * sine * scale;
    const double ax = z.x - la.start.x, ay = z.y - la.start.y, bx = z.x - lb.start.x, by = z.y - lb.start.y;
    // The offset of a line lies to the side s_vec x normal of it.
    if (sine < 1e-6 || std::fabs((ax * la.s_vec.y - ay * la.s_vec.x) / da - x) > reach ||
        std::fabs((bx * lb.s_vec.y - by * lb.s_vec.x) / db - x) > reach)
        return false;
    e = (ax * la.s_vec.x + ay * la.s_vec.y) / da;
    m = (bx * lb.s_vec.x + by * lb.s_vec.y) / db;
    // The general way takes the same feet (to rounding) and cuts a line
    // away where its foot lies within the tolerance of its far end; here
    // only feet clearly on one side of those bounds.
    const double tol = gdg_length_tolerance, clear = 1e-3 * tol;
    return e > tol + clear && e < a.length - clear && m > clear && m < b.length - tol - clear;
}

// Fillets the corner after object i of the chain with the signed radius x;
// corners, where given, are those of the chain's offset source.
template <typename Chain>
CornerResult gdg_round_corner(Chain& chain, size_t i, double x, const GDGVector& normal, bool use_origins,
                              const GDGOffsetCorners* corners = nullptr)
{
    CornerResult r;
    const size_t n = chain.size();
    if (n < 2 || i >= n)
        return r;
    const size_t j = i + 1 < n ? i + 1 : 0;
    if (use_origins) {
        const int32_t oj = j == 0 ? chain.origin(0) + chain.source_count() : chain.origin(j);
        if (chain.origin(i) < 0 || chain.origin(j) < 0 || oj - chain.origin(i) != 1) {
            r.skipped = true;
            return r;
        }
    }
    const GDGObject& a = chain.object(i);
    const GDGObject& b = chain.object(j);
    GDGVector z;
    double e = 0, m = 0;
    GDGVector p1, p2;
    if (use_origins && corners && source_corner_centre(a, b, chain.origin(i), x, normal, *corners, z, e, m)) {
        p1 = GDGLinePointAt(&a, e);
        p2 = GDGLinePointAt(&b, m);
    } else {
        if (!fillet_centre(a, b, x, normal, z))
            return r;
        // gdg_insert_fillet: the touching points are the feet of the centre.
        e = GDGObjectNearestParameter[a.type](&a, z);
        m = GDGObjectNearestParameter[b.type](&b, z);
        p1 = GDGObjectPointAt[a.type](&a, e);
        p2 = GDGObjectPointAt[b.type](&b, m);
    }
    GDGObject fillet = gdg_fillet_arc(z, p1, p2, x, normal);
    r.first_removed = gdg_is_equal(e, 0.0);
    r.second_removed = gdg_is_equal(m, b.length);
    size_t ia = i;
    if (r.second_removed) {
        chain.erase(j);
        if (j == 0)
            --ia;
    } else {
        GDGObjectSetStart[chain.object(j).type](&chain.object(j), m);
    }
    if (r.first_removed) {
        chain.erase(ia);
        chain.insert(ia, fillet, -1);
    } else {
        GDGObjectSetLength[chain.object(ia).type](&chain.object(ia), e);
        chain.insert(ia + 1, fillet, -1);
    }
    r.done = true;
    return r;
}

// Every corner in turn; stop_at_failure ends at the first corner that cannot be filleted.
bool round_all(OffsetChain& chain, double left_radius, double right_radius, const GDGVector& normal,
               bool use_origins, bool stop_at_failure, const GDGOffsetCorners* source_corners = nullptr)
{
    int64_t corners = chain.closed ? static_cast<int64_t>(chain.size()) : static_cast<int64_t>(chain.size()) - 1;
    int64_t k = 0;
    const bool closed = chain.closed;
    SplitChain split(chain);
    for (int64_t c = 0; c < corners; ++c) {
        const size_t i = static_cast<size_t>(c + k);
        if (i >= split.size())
            break;
        const size_t j = closed && c == corners - 1 ? 0 : i + 1;
        if (j >= split.size())
            break;
        split.move_to(i);
        const double x = gdg_corner_radius(gdg_corner_turn(split.object(i), split.object(j), normal), left_radius,
                                           right_radius);
        if (gdg_is_equal(x, 0.0))
            continue;
        const CornerResult r = gdg_round_corner(split, i, x, normal, use_origins, source_corners);
        if (!r.done && !r.skipped && stop_at_failure)
            return false;
        if (r.done && !r.first_removed)
            ++k;
        if (r.second_removed && (!stop_at_failure || !r.first_removed))
            --corners;
    }
    return true;
}

// Whether no corner of the curve turns to a side with a radius (as every
// corner of an inward offset of a convex polygon rounded only outwards):
// then the curve is made in place what taking it into a chain and
// releasing it with its origins makes of it, its breakpoints summed again,
// its joints classified and its flags set, and true. False, the curve
// untouched, where a corner is to be rounded or the curve is not one that
// release keeps as it is (gdg_curve_settles_without_fillets).
bool settled_without_fillets(GDGCurve& curve, double left_radius, double right_radius)
{
    if (!gdg_curve_settles_without_fillets(curve, left_radius, right_radius))
        return false;
    const uint32_t count = curve.count;
    const bool closed = curve.is_closed();
    GDGCurveBody& b = *curve.body;
    b.breakpoints[0] = 0.0;
    b.breakpoints[1] = b.objects[0].length;
    for (uint32_t k = 1; k < count; ++k)
        b.breakpoints[k + 1] = b.breakpoints[k] + b.objects[k].length;
    for (uint32_t k = 0; k < count; ++k)
        curve.classify_join(k);
    b.flags = GDG_CURVE_PIECE;
    if (closed)
        curve.update_closed();
    return true;
}

GDGCurve copy_of(const GDGCurve& curve)
{
    OffsetChain chain;
    gdg_chain_from_curve(curve, chain);
    int32_t n = 0;
    return chain.release_curve(gdg_curve_origins(curve, n) != nullptr);
}

} // namespace

bool gdg_curve_settles_without_fillets(const GDGCurve& curve, double left_radius, double right_radius)
{
    const uint32_t count = curve.count;
    const bool closed = curve.is_closed();
    int32_t n = 0;
    gdg_curve_origins(curve, n);
    if (count < 2 || n != static_cast<int32_t>(count) + (closed ? 1 : 0))
        return false;
    const GDGCurveBody& b = *curve.body;
    for (uint32_t i = 0; i < count; ++i)
        if (b.objects[i].borrowed)
            return false;
    const uint32_t corners = closed ? count : count - 1;
    for (uint32_t i = 0; i < corners; ++i) {
        const uint32_t j = i + 1 < count ? i + 1 : 0;
        const double x = gdg_corner_radius(gdg_corner_turn(b.objects[i], b.objects[j], GDGZAxis), left_radius,
                                           right_radius);
        if (!gdg_is_equal(x, 0.0))
            return false;
    }
    return true;
}

void GDGCurveRoundAll(GDGCurve& curve, double left_radius, double right_radius, GDGVector normal, bool use_origins)
{
    OffsetChain chain;
    gdg_chain_from_curve(curve, chain);
    int32_t n = 0;
    const bool origins = use_origins && gdg_curve_origins(curve, n) != nullptr;
    round_all(chain, left_radius, right_radius, normal, origins, false);
    GDGCurveDestruct(&curve);
    curve = chain.release_curve(false);
}

GDGCurve GDGCurveRoundAllCopy(const GDGCurve& curve, double left_radius, double right_radius, GDGVector normal,
                              bool use_origins)
{
    GDGCurve copy = copy_of(curve);
    GDGCurveRoundAll(copy, left_radius, right_radius, normal, use_origins);
    return copy;
}

void GDGCurveRoundCorner(GDGCurve& curve, int index, bool after, double radius, GDGVector normal, bool* done,
                         bool use_origins)
{
    if (done)
        *done = false;
    const int count = static_cast<int>(curve.count);
    if (index < 0 || index >= count || gdg_is_equal(radius, 0.0))
        return;
    OffsetChain chain;
    gdg_chain_from_curve(curve, chain);
    int i = after ? index : index - 1;
    if (i < 0)
        i = count - 1;
    const size_t j = i + 1 < count ? static_cast<size_t>(i + 1) : 0;
    if (j == 0 && !chain.closed)
        return;
    const int turn = gdg_corner_turn(chain.objects[static_cast<size_t>(i)], chain.objects[j], normal);
    if (turn == 0)
        return;
    int32_t n = 0;
    const bool origins = use_origins && gdg_curve_origins(curve, n) != nullptr;
    WholeChain whole{chain};
    const CornerResult r = gdg_round_corner(whole, static_cast<size_t>(i), turn * std::fabs(radius), normal, origins);
    if (!r.done)
        return;
    if (done)
        *done = true;
    const bool keep_origins = gdg_curve_origins(curve, n) != nullptr;
    GDGCurveDestruct(&curve);
    curve = chain.release_curve(keep_origins);
}

GDGCurve GDGCurveRoundCornerCopy(const GDGCurve& curve, int index, bool after, double radius, GDGVector normal,
                                 bool* done, bool use_origins)
{
    GDGCurve copy = copy_of(curve);
    GDGCurveRoundCorner(copy, index, after, radius, normal, done, use_origins);
    return copy;
}

void GDGCurveRoundAllOrOffset(GDGCurve& curve, double first_distance, double second_distance, GDGVector normal)
{
    OffsetChain chain;
    gdg_chain_from_curve(curve, chain);
    if (round_all(chain, first_distance, second_distance, normal, false, true)) {
        GDGCurveDestruct(&curve);
        curve = chain.release_curve(false);
        return;
    }
    // A corner that cannot be filleted: round by offsetting out and back instead.
    const struct {
        double d;
        int mode;
    } steps[] = {{-first_distance, 0}, {first_distance, 1}, {second_distance, 0}, {-second_distance, 1}};
    GDGCurve work = copy_of(curve);
    for (const auto& s : steps) {
        GDGCurve next = GDGCurveOffset(work, s.d, &normal, s.mode, GDG_2PI, false);
        GDGCurveDestruct(&work);
        work = next;
        if (work.count == 0)
            break;
    }
    GDGCurveDestruct(&curve);
    curve = work;
}

GDGCurve GDGCurveRoundAllOrOffsetCopy(const GDGCurve& curve, double first_distance, double second_distance,
                                      GDGVector normal)
{
    GDGCurve copy = copy_of(curve);
    GDGCurveRoundAllOrOffset(copy, first_distance, second_distance, normal);
    return copy;
}

GDGCurve GDGCurveRoundClosedByOffset(const GDGCurve& curve, double distance, int side, GDGVector normal)
{
    // A side of 0 names no side to round towards.
    if (!curve.is_closed() || side == 0)
        return NULLGDGCurve;
    const double d = side > 0 ? distance : -distance;
    GDGCurve out = GDGCurveOffset(curve, d, &normal, 0, 5.0, false);
    if (out.count == 0)
        return out;
    GDGCurve back = GDGCurveOffset(out, -d, &normal, 1, 5.0, false);
    GDGCurveDestruct(&out);
    return back;
}

bool gdg_curve_fillet_corners(GDGCurve& curve, double first_radius, double second_radius, bool offset_corners,
                              GDGCurve* before)
{
    if (curve.count == 0 || !gdg_curve_of_lines_and_arcs(curve))
        return true;
    int32_t n = 0;
    const bool with_origins = offset_corners && gdg_curve_origins(curve, n) != nullptr;
    if (with_origins && settled_without_fillets(curve, first_radius, second_radius))
        return true;
    if (before)
        *before = copy_of(curve);
    // An offset's source corners are the centres of the fillets of its distance.
    const GDGOffsetCorners corners = with_origins ? gdg_curve_offset_corners(curve) : GDGOffsetCorners{};
    OffsetChain chain;
    void* extra = nullptr;
    gdg_chain_take_curve(curve, chain, &extra);
    const std::unique_ptr<void, FreeBlock> kept(extra);
    const bool rounded =
        round_all(chain, first_radius, second_radius, GDGZAxis, with_origins, true, corners.points ? &corners : nullptr);
    // A corner that the radius does not fit leaves nothing: not a curve with
    // some corners rounded and others sharp.
    curve = chain.release_curve(rounded);
    if (!rounded)
        GDGCurveDestruct(&curve);
    return rounded;
}

void gdg_curve_round_corners(GDGCurve& curve, double first_radius, double second_radius, bool offset_corners)
{
    GDGCurve before = NULLGDGCurve;
    const bool fitted =
        gdg_curve_fillet_corners(curve, first_radius, second_radius, offset_corners,
                                 curve.count > 0 && curve.is_closed() ? &before : nullptr);
    // Where a fillet does not fit, a closed curve is rounded as a region.
    if (!fitted && before.count > 0)
        curve = gdg_round_by_offsets(before, 0.0, first_radius, second_radius);
    GDGCurveDestruct(&before);
}

void GDGCurveRoundAll2D(GDGCurve& curve, double left_radius, double right_radius, bool use_origins)
{
    GDGCurveRoundAll(curve, left_radius, right_radius, GDGZAxis, use_origins);
}

GDGCurve GDGCurveRoundCornerCopy2D(const GDGCurve& curve, int index, bool after, double radius, bool* done)
{
    return GDGCurveRoundCornerCopy(curve, index, after, radius, GDGZAxis, done, false);
}

void GDGCurveRoundCorner2D(GDGCurve& curve, int index, bool after, double radius, bool* done)
{
    GDGCurveRoundCorner(curve, index, after, radius, GDGZAxis, done, false);
}
