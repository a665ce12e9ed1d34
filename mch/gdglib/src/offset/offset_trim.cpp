// Trimming a raw offset to the true offset. The raw offset (every object
// offset, corners joined, the remaining gaps closed by connectors) is cut at
// every point where it crosses itself; a piece belongs to the true offset
// when it keeps the offset distance from the source, and the kept pieces
// are linked end to start again. This closes what it cuts: a piece is only
// ever dropped whole, between two crossings, and the pieces left meet at
// those crossings.

#include "offset/offset_box_grid.h"
#include "offset/offset_capsule_grid.h"
#include "offset/offset_chain.h"
#include "offset/offset_foreign_near.h"
#include "offset/offset_pair_crossings.h"

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

// What rounding does to a point computed at coordinates of that size: a
// few units in the last place.
double rounding_of(double size) { return 64 * std::numeric_limits<double>::epsilon() * size; }

struct Piece {
    size_t object; // in the raw chain
    double from, to;
    GDGVector start, end;
    double length;
    bool used = false;
};

// A box that holds the object: an arc's whole circle, which is cheaper to
// find than the arc's own box and only lets a few more pairs through.
GDGBox loose_box(const GDGObject& o)
{
    if (o.type != GDGARC)
        return GDGObjectBoundingBox[o.type](&o);
    const GDGArc& a = *o.arc();
    const double r = a.radius;
    GDGBox b;
    b.xmin = a.center.x - r;
    b.xmax = a.center.x + r;
    b.ymin = a.center.y - r;
    b.ymax = a.center.y + r;
    b.zmin = a.center.z - r;
    b.zmax = a.center.z + r;
    return b;
}

// How an object is listed in the cells: a line along itself, anything else
// by its box; grown by `grow`.
void cell_shape(const GDGObject& o, const GDGBox& box, double grow, OffsetCapsuleGrid::Shape& s)
{
    s.grow = grow;
    if (o.type == GDGLINE) {
        s.p = gdg_object_start(o);
        s.q = gdg_object_end(o);
    } else {
        s.box = true;
        s.p = GDGVectorSet(box.xmin, box.ymin, 0);
        s.q = GDGVectorSet(box.xmax, box.ymax, 0);
    }
}

double box_distance(const GDGBox& b, const GDGVector& p)
{
    const double dx = std::max({b.xmin - p.x, 0.0, p.x - b.xmax});
    const double dy = std::max({b.ymin - p.y, 0.0, p.y - b.ymax});
    const double dz = std::max({b.zmin - p.z, 0.0, p.z - b.zmax});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The source objects with their boxes, for distance queries: a grid of
// cells in which each object is listed where it comes within the distance
// (a line along the cells it passes, anything else by its box), so that a
// query looks only at the objects of its cell.
struct Source {
    const GDGCurve& curve;
    std::vector<GDGBox> boxes;
    double reach;
    double extent = 0; // of the source's box grown by the distance
    double size = 0;   // the largest coordinate of that box
    std::optional<OffsetCapsuleGrid> grid; // made when first needed

    Source(const GDGCurve& c, double r) : curve(c), reach(r)
    {
        boxes.reserve(c.count);
        GDGBox all;
        for (uint32_t i = 0; i < c.count; ++i) {
            const GDGObject& o = c.body->objects[i];
            boxes.push_back(loose_box(o));
            if (i == 0)
                all = boxes.back();
            else
                all.unite(boxes.back());
        }
        extent = std::max(all.dx(), all.dy()) + 2 * r;
        if (c.count > 0)
            size = std::max({std::fabs(all.xmin), std::fabs(all.xmax), std::fabs(all.ymin), std::fabs(all.ymax),
                             std::fabs(all.zmin), std::fabs(all.zmax)}) +
                   r;
    }

    // Whether p lies nearer than `limit` to source object i.
    bool nearer(size_t i, const GDGVector& p, double limit) const
    {
        if (box_distance(boxes[i], p) >= limit)
            return false;
        const GDGObject& o = curve.body->objects[i];
        const double t = GDGObjectNearestParameter[o.type](&o, p);
        double d = gdg_point_distance(GDGObjectPointAt[o.type](&o, t), p);
        d = std::min({d, gdg_point_distance(gdg_object_start(o), p), gdg_point_distance(gdg_object_end(o), p)});
        return d < limit;
    }

    // Whether p lies at least `limit` (at most the reach) from every source object.
    bool keeps_distance(const GDGVector& p, double limit)
    {
        if (!grid)
            grid.emplace(
                curve.count,
                [&](size_t i, OffsetCapsuleGrid::Shape& s) { cell_shape(curve.body->objects[i], boxes[i], reach, s); },
                reach);
        bool keeps = true;
        grid->visit_point(p, [&](size_t i) {
            keeps = !nearer(i, p, limit);
            return !keeps;
        });
        return keeps;
    }

    // The same where the only source objects that may lie nearer are the
    // object `owner`, its neighbours and `others`.
    bool keeps_distance(const GDGVector& p, double limit, int32_t owner, const int32_t* others, size_t count) const
    {
        const auto n = static_cast<int32_t>(curve.count);
        for (int32_t k = owner - 1; k <= owner + 1; ++k) {
            const int32_t i = curve.is_closed() ? (k + n) % n : k;
            if (i >= 0 && i < n && nearer(static_cast<size_t>(i), p, limit))
                return false;
        }
        for (size_t k = 0; k < count; ++k)
            if (nearer(static_cast<size_t>(others[k]), p, limit))
                return false;
        return true;
    }
};

// The wedges of the straight corners in plane coordinates, all their
// corners in one array: the chain's polygons, its few-point corner wedges
// and its wedges along objects, sampled here.
struct Wedges {
    struct Flat {
        size_t first, count; // its corners in xs, ys
        double xmin, xmax, ymin, ymax, margin;
        GDGBox box; // of its corners as given
    };
    GDGVector u, v;
    std::vector<Flat> flat;
    ScratchVector<double, 0> xs;
    ScratchVector<double, 1> ys;

    Wedges(OffsetChain& chain, const GDGVector& normal)
    {
        u = GDGVectorNormalize(GDGVectorOrthogonal(normal));
        v = GDGVectorCross(normal, u);
        v = GDGVectorNormalize(v);
        flat.reserve(chain.wedges.size() + chain.corner_wedges->size() + chain.wedges_along.size());
        for (const OffsetChain::Wedge& w : chain.wedges)
            add(w.polygon.data(), w.polygon.size(), w.margin);
        for (const OffsetChain::CornerWedge& w : *chain.corner_wedges)
            add(w.points, static_cast<size_t>(w.count), w.margin);
        // Sampled as the chain samples them, into one polygon used again.
        OffsetChain::Wedge sampled;
        for (OffsetChain::WedgeAlong& kept : chain.wedges_along) {
            sampled.polygon.clear();
            sampled.polygon.push_back(kept.corner);
            sampled.margin = kept.margin;
            for (OffsetChain::WedgeAlong::Part* part : {&kept.first, &kept.second}) {
                GDGObject& o = part->object;
                o.geometry = part->geometry();
                sampled.add_run(o, part->from, part->to);
            }
            add(sampled.polygon.data(), sampled.polygon.size(), sampled.margin);
        }
    }

    void add(const GDGVector* points, size_t count, double margin)
    {
        Flat& f = flat.emplace_back();
        f.first = xs->size();
        f.count = count;
        f.xmin = f.ymin = 1e300;
        f.xmax = f.ymax = -1e300;
        double size = 0;
        for (size_t k = 0; k < count; ++k) {
            const GDGVector& p = points[k];
            const double x = GDGVectorDot(p, u), y = GDGVectorDot(p, v);
            xs->push_back(x);
            ys->push_back(y);
            f.xmin = std::min(f.xmin, x);
            f.xmax = std::max(f.xmax, x);
            f.ymin = std::min(f.ymin, y);
            f.ymax = std::max(f.ymax, y);
            size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
            if (k == 0)
                f.box.set_corners(&p, &p);
            else
                f.box.add_point(p);
        }
        // A point of the offset on a wedge's border lies on it only to
        // the rounding of its coordinates: far from the origin that is
        // more than the margin the distance gives.
        f.margin = std::max(margin, rounding_of(size));
    }

    // Whether p lies inside wedge k farther than its margin from its border.
    bool covers(size_t k, const GDGVector& p3) const
    {
        const Flat& f = flat[k];
        const double px = GDGVectorDot(p3, u), py = GDGVectorDot(p3, v);
        if (px <= f.xmin + f.margin || px >= f.xmax - f.margin || py <= f.ymin + f.margin || py >= f.ymax - f.margin)
            return false;
        const double* x = xs->data() + f.first;
        const double* y = ys->data() + f.first;
        bool inside = false;
        const size_t n = f.count;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = x[i], yi = y[i], xj = x[j], yj = y[j];
            if ((yi > py) != (yj > py) && px < xj + (py - yj) * (xi - xj) / (yi - yj))
                inside = !inside;
        }
        if (!inside)
            return false;
        // Inside: covered unless the point lies within the margin of the border.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = x[i], yi = y[i], xj = x[j], yj = y[j];
            const double ex = xi - xj, ey = yi - yj, l2 = ex * ex + ey * ey;
            double t = l2 > 0 ? ((px - xj) * ex + (py - yj) * ey) / l2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            if (std::hypot(px - xj - t * ex, py - yj - t * ey) <= f.margin)
                return false;
        }
        return true;
    }
};

// The raw objects (the raw offset proper, which comes first in the chain;
// not the objects that only cut) by the cells of a plane grid, each listed
// where it comes within `apart`: the pairs that may cross and the raw
// objects a wedge may hold are found there.
struct RawCells {
    size_t raw = 0;
    std::vector<GDGBox> boxes; // of every object of the chain
    double apart = 0;
    std::optional<OffsetCapsuleGrid> grid;

    explicit RawCells(const OffsetChain& chain)
    {
        const size_t n = chain.size();
        while (raw < n && chain.origins[raw] != GDG_OFFSET_CUT_ONLY)
            ++raw;
        boxes.resize(n);
        double size = 0;
        for (size_t i = 0; i < n; ++i) {
            boxes[i] = loose_box(chain.objects[i]);
            const GDGBox& b = boxes[i];
            size = std::max({size, std::fabs(b.xmin), std::fabs(b.xmax), std::fabs(b.ymin), std::fabs(b.ymax)});
        }
        // Pairs farther apart than this have no crossing, as the
        // intersections are found to the tolerance.
        apart = 64 * gdg_length_tolerance + 1e-9 * size;
        grid.emplace(
            raw, [&](size_t k, OffsetCapsuleGrid::Shape& s) { cell_shape(chain.objects[k], boxes[k], apart, s); },
            apart);
    }
};

// For each raw object, the wedges whose boxes its box meets: only those may
// hold a point of it.
void wedges_of_raws(const Wedges& wedges, RawCells& cells, std::vector<uint32_t>& first, std::vector<uint32_t>& of)
{
    first.assign(cells.raw + 1, 0);
    of.clear();
    if (wedges.flat.empty() || cells.raw == 0)
        return;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (size_t w = 0; w < wedges.flat.size(); ++w) {
        const GDGBox& b = wedges.flat[w].box;
        OffsetCapsuleGrid::Shape query;
        query.box = true;
        query.p = b.min_corner();
        query.q = b.max_corner();
        cells.grid->visit(query, [&](size_t k) {
            const GDGBox& r = cells.boxes[k];
            if (r.xmin > b.xmax || b.xmin > r.xmax || r.ymin > b.ymax || b.ymin > r.ymax || r.zmin > b.zmax ||
                b.zmin > r.zmax)
                return;
            pairs.emplace_back(static_cast<uint32_t>(k), static_cast<uint32_t>(w));
        });
    }
    for (const auto& p : pairs)
        ++first[p.first + 1];
    for (size_t k = 1; k < first.size(); ++k)
        first[k] += first[k - 1];
    of.resize(pairs.size());
    std::vector<uint32_t> at(first.begin(), first.end() - 1);
    for (const auto& p : pairs)
        of[at[p.first]++] = p.second;
}

// The widest gap at a joint of the source, the closing one of a closed
// source too: its objects meet within the tolerance, not exactly.
double joint_gap(const GDGCurve& source)
{
    double gap = 0;
    const uint32_t joints = source.is_closed() ? source.count : source.count - 1;
    for (uint32_t i = 0; source.count > 0 && i < joints; ++i)
        gap = std::max(gap, gdg_point_distance(source.object_end_point(i), source.object_start_point((i + 1) % source.count)));
    return gap;
}

// Whether two lines or arcs lie farther apart than `apart` (segments by
// their nearest points, a circle by its distance from the other's carrier
// or segment): then they have no crossing. False for anything else.
bool carriers_apart(const GDGObject& a, const GDGObject& b, double apart)
{
    auto point_segment = [](const GDGVector& p, const GDGVector& s0, const GDGVector& s1) {
        const GDGVector v = GDGVectorSub(s1, s0);
        const double l2 = GDGVectorDot(v, v);
        const double t = l2 > 0 ? std::clamp(GDGVectorDot(GDGVectorSub(p, s0), v) / l2, 0.0, 1.0) : 0.0;
        return gdg_point_distance(p, GDGVectorAdd(s0, GDGVectorScale(v, t)));
    };
    if (a.type == GDGLINE && b.type == GDGLINE) {
        const GDGVector a0 = gdg_object_start(a), a1 = gdg_object_end(a);
        const GDGVector b0 = gdg_object_start(b), b1 = gdg_object_end(b);
        // Both ends of one to one side of the other's carrier by more than
        // apart, or the segments' nearest ends apart when neither crosses
        // the other's carrier.
        auto side = [](const GDGVector& p, const GDGVector& q, const GDGVector& x, double& h) {
            const GDGVector v = GDGVectorSub(q, p);
            const double l = std::sqrt(v.x * v.x + v.y * v.y);
            if (!(l > 0))
                return false;
            h = (v.x * (x.y - p.y) - v.y * (x.x - p.x)) / l;
            return true;
        };
        if (a0.z != 0 || a1.z != 0 || b0.z != 0 || b1.z != 0)
            return false;
        double h0, h1, g0, g1;
        if (!side(a0, a1, b0, h0) || !side(a0, a1, b1, h1) || !side(b0, b1, a0, g0) || !side(b0, b1, a1, g1))
            return false;
        if ((h0 > apart && h1 > apart) || (h0 < -apart && h1 < -apart) || (g0 > apart && g1 > apart) ||
            (g0 < -apart && g1 < -apart))
            return true;
        if ((h0 > 0) != (h1 > 0) && (g0 > 0) != (g1 > 0))
            return false; // crossing
        return std::min({point_segment(a0, b0, b1), point_segment(a1, b0, b1), point_segment(b0, a0, a1),
                         point_segment(b1, a0, a1)}) > apart;
    }
    if (a.type == GDGARC && b.type == GDGARC) {
        const GDGArc &p = *a.arc(), &q = *b.arc();
        const double d = gdg_point_distance(p.center, q.center);
        return d > p.radius + q.radius + apart || d < std::fabs(p.radius - q.radius) - apart;
    }
    if ((a.type == GDGLINE && b.type == GDGARC) || (a.type == GDGARC && b.type == GDGLINE)) {
        const GDGObject& l = a.type == GDGLINE ? a : b;
        const GDGArc& c = *(a.type == GDGARC ? a : b).arc();
        const GDGVector l0 = gdg_object_start(l), l1 = gdg_object_end(l);
        // The segment away from the circle, or wholly inside it.
        return point_segment(c.center, l0, l1) > c.radius + apart ||
               std::max(gdg_point_distance(c.center, l0), gdg_point_distance(c.center, l1)) < c.radius - apart;
    }
    return false;
}

// A crossing: the parameter t on raw object `object`.
struct Cut {
    size_t object;
    double t;
    bool operator<(const Cut& o) const { return object < o.object || (object == o.object && t < o.t); }
};

bool same_circle(const GDGObject& a, const GDGObject& b)
{
    if (a.type != GDGARC || b.type != GDGARC)
        return false;
    const GDGArc &p = *a.arc(), &q = *b.arc();
    return std::fabs(p.radius - q.radius) < gdg_length_tolerance &&
           gdg_point_distance(p.center, q.center) < gdg_length_tolerance;
}

// The parameters at which each raw object crosses another one, by object
// and rising; the joints between neighbours are not crossings. Each pair
// from its first object: a raw object looks for the raw ones after it, an
// object that only cuts for every raw one (two of those: where they cross
// is of no use).
void crossings(const OffsetChain& chain, RawCells& cells, std::vector<Cut>& cuts)
{
    const size_t n = chain.size(), raw = cells.raw;
    const std::vector<GDGBox>& boxes = cells.boxes;
    cuts.clear();
    const double grow = gdg_length_tolerance;
    bool lines_arcs = true;
    for (const GDGObject& o : chain.objects)
        lines_arcs = lines_arcs && (o.type == GDGLINE || o.type == GDGARC);
    const double apart = cells.apart;
    const auto pair = [&](size_t a, size_t b) {
        // The box test decides, as it did where every object was listed.
        if (boxes[b].xmin > boxes[a].xmax + grow || boxes[a].xmin > boxes[b].xmax + grow)
            return;
        if (boxes[b].ymin > boxes[a].ymax + grow || boxes[b].ymax < boxes[a].ymin - grow ||
            boxes[b].zmin > boxes[a].zmax + grow || boxes[b].zmax < boxes[a].zmin - grow)
            return;
        const GDGObject& A = chain.objects[a];
        const GDGObject& B = chain.objects[b];
        if (carriers_apart(A, B, apart))
            return;
        // A corner's arc and the circle of the distance about that corner
        // that only cuts lie on one circle: their overlap is no crossing, and
        // the circle's seam would cut the arc where nothing crosses it,
        // leaving a piece too short to keep beside a true crossing and a gap
        // in its place.
        if (b >= raw && same_circle(A, B))
            return;
        GDGIntersections list;
        if (lines_arcs)
            gdg_lines_arcs_crossings(A, B, list);
        else
            GDGObjectIntersectBounded(&A, &B, &list);
        // a's end meets b's start when b follows a; b's end meets a's start
        // when a follows b round a closed chain.
        const bool a_then_b = b == a + 1 && b < raw;
        const bool b_then_a = chain.closed && a == 0 && b + 1 == raw;
        for (uint32_t k = 0; k < list.count; ++k) {
            const double ta = list.params1[k], tb = list.params2[k];
            if (a_then_b && gdg_is_equal(ta, A.length) && gdg_is_equal(tb, 0.0))
                continue;
            if (b_then_a && gdg_is_equal(tb, B.length) && gdg_is_equal(ta, 0.0))
                continue;
            cuts.push_back({a, ta});
            cuts.push_back({b, tb});
        }
    };
    for (size_t i = 0; i < n; ++i) {
        OffsetCapsuleGrid::Shape query;
        cell_shape(chain.objects[i], boxes[i], 0.0, query);
        if (i < raw)
            cells.grid->visit(query, [&](size_t j) { pair(i, j); }, static_cast<int64_t>(i));
        else
            cells.grid->visit(query, [&](size_t j) { pair(j, i); });
    }
    // By object (counted, then placed), then rising within each.
    ScratchVector<uint32_t, 25> first_scratch(n + 1, 0);
    std::vector<uint32_t>& first = *first_scratch;
    for (const Cut& c : cuts)
        ++first[c.object + 1];
    for (size_t k = 1; k <= n; ++k)
        first[k] += first[k - 1];
    ScratchVector<Cut, 1> placed_scratch(cuts.size());
    std::vector<Cut>& placed = *placed_scratch;
    for (const Cut& c : cuts)
        placed[first[c.object]++] = c;
    size_t from = 0;
    for (size_t k = 0; k < n; ++k) {
        // first[k] is now the end of object k's cuts.
        std::sort(placed.begin() + static_cast<std::ptrdiff_t>(from), placed.begin() + first[k]);
        from = first[k];
    }
    cuts.swap(placed);
}

// Links kept pieces end to start, nearest start first. A link closes when
// it returns to the first piece's start. Where loops are wanted and a link
// runs into a dead end (a sliver left beyond a crossing at an almost tangent
// joint starts where the way on does), it goes back to the last joint with
// another start within reach and tries that; a link that closes no way
// stays as it first ran. The going back, and the steps taken again after
// it, are bounded over the whole linking.
struct Linked {
    std::vector<size_t> pieces;
    bool closed = false;
    double length = 0;
};

std::vector<Linked> link(std::vector<Piece>& pieces, double reach, bool loops)
{
    // The piece starts by x: a start within reach of a point lies within
    // reach of it in x too.
    std::vector<std::pair<double, size_t>> by_x(pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k)
        by_x[k] = {pieces[k].start.x, k};
    std::sort(by_x.begin(), by_x.end());
    // The unused starts within reach of e, nearest first; of equal
    // distances the first piece in raw order.
    std::vector<std::pair<double, size_t>> near;
    auto starts_near = [&](const GDGVector& e) {
        near.clear();
        auto it = std::lower_bound(by_x.begin(), by_x.end(), std::pair<double, size_t>(e.x - reach, 0));
        for (; it != by_x.end() && it->first <= e.x + reach; ++it) {
            const size_t k = it->second;
            if (pieces[k].used)
                continue;
            const double d = gdg_point_distance(e, pieces[k].start);
            if (d < reach)
                near.emplace_back(d, k);
        }
        std::sort(near.begin(), near.end());
    };
    struct Other {
        size_t depth, piece; // tried in place of the link's piece at depth
    };
    std::vector<Other> others;
    size_t backtracks = 4 * pieces.size() + 256;
    // The steps taken again after going back, bounded over the whole
    // linking too: each going back may run on over much of the offset.
    size_t steps_again = 16 * pieces.size() + 1024;
    std::vector<Linked> out;
    for (size_t s = 0; s < pieces.size(); ++s) {
        if (pieces[s].used)
            continue;
        Linked l;
        pieces[s].used = true;
        l.pieces.push_back(s);
        l.length = pieces[s].length;
        others.clear();
        std::vector<size_t> first_run;
        bool went_back = false;
        for (;;) {
            const GDGVector e = pieces[l.pieces.back()].end;
            starts_near(e);
            const double best_d = near.empty() ? reach : near.front().first;
            const double close_d = gdg_point_distance(e, pieces[s].start);
            if (close_d <= reach && close_d <= best_d) {
                l.closed = true;
                break;
            }
            if (!near.empty() && went_back && steps_again == 0)
                break; // stays as it first ran
            if (!near.empty()) {
                if (went_back)
                    --steps_again;
                if (loops)
                    for (size_t k = near.size(); k-- > 1;)
                        others.push_back({l.pieces.size(), near[k].second});
                const size_t next = near.front().second;
                pieces[next].used = true;
                l.pieces.push_back(next);
                l.length += pieces[next].length;
                continue;
            }
            if (!went_back)
                first_run = l.pieces;
            if (others.empty() || backtracks == 0)
                break;
            --backtracks;
            went_back = true;
            const Other o = others.back();
            others.pop_back();
            while (l.pieces.size() > o.depth) {
                pieces[l.pieces.back()].used = false;
                l.length -= pieces[l.pieces.back()].length;
                l.pieces.pop_back();
            }
            pieces[o.piece].used = true;
            l.pieces.push_back(o.piece);
            l.length += pieces[o.piece].length;
        }
        if (!l.closed && went_back) {
            for (size_t k : l.pieces)
                pieces[k].used = false;
            l.pieces = first_run;
            l.length = 0;
            for (size_t k : l.pieces) {
                pieces[k].used = true;
                l.length += pieces[k].length;
            }
        }
        out.push_back(std::move(l));
    }
    return out;
}

// The signed area about the normal of the loop of the pieces and the
// chords between them: a line's and a chord's by the shoelace sum, an arc's
// by its chord and the sector beyond it, anything else by a fine polygon;
// every point and centre taken about the loop's first point: about the
// origin a small loop far out would be lost in the rounding of its terms.
double signed_area(const OffsetChain& chain, const std::vector<Piece>& pieces, const Linked& l,
                   const GDGVector& normal)
{
    if (l.pieces.empty())
        return 0;
    const GDGVector first = pieces[l.pieces.front()].start;
    auto about_first = [&first](const GDGVector& v) { return GDGVectorSub(v, first); };
    double sum = 0;
    for (size_t m = 0; m < l.pieces.size(); ++m) {
        const Piece& p = pieces[l.pieces[m]];
        const Piece& next = pieces[l.pieces[m + 1 < l.pieces.size() ? m + 1 : 0]];
        const GDGObject& o = chain.objects[p.object];
        const GDGVector start = about_first(p.start), end = about_first(p.end);
        if (o.type == GDGARC) {
            const GDGArc& a = *o.arc();
            const double sweep = o.length > 0 ? a.arc_angle * (p.to - p.from) / o.length : 0.0;
            sum += GDGVectorDot(normal, GDGVectorCross(about_first(a.center), GDGVectorSub(p.end, p.start))) +
                   a.radius * a.radius * GDGVectorDot(normal, a.frame[2]) * sweep;
        } else if (o.type == GDGLINE) {
            sum += GDGVectorDot(normal, GDGVectorCross(start, end));
        } else {
            // Anything else by a fine polygon.
            constexpr int steps = 16;
            GDGVector prev = start;
            for (int s = 1; s <= steps; ++s) {
                const GDGVector q =
                    about_first(GDGObjectPointAt[o.type](&o, p.from + (p.to - p.from) * s / steps));
                sum += GDGVectorDot(normal, GDGVectorCross(prev, q));
                prev = q;
            }
        }
        sum += GDGVectorDot(normal, GDGVectorCross(end, about_first(next.start)));
    }
    return sum / 2;
}

} // namespace

namespace {

// The kept pieces of a raw offset and their links.
struct Trimmed {
    std::vector<Piece> pieces;
    std::vector<Linked> links;
    double reach = 0;
};

Trimmed trim(OffsetChain& chain, const GDGCurve& source, double distance, const GDGVector& normal,
             const OffsetNearby* nearby)
{
    Trimmed out;
    const size_t n = chain.size();
    const double r = std::fabs(distance);
    const double tol = gdg_length_tolerance;
    ScratchVector<Cut, 0> cut_scratch;
    std::vector<Cut>& cuts = *cut_scratch;
    RawCells cells(chain);
    crossings(chain, cells, cuts);
    Source src(source, r);
    Wedges wedges(chain, normal);
    std::vector<uint32_t> wedge_first, wedges_of;
    wedges_of_raws(wedges, cells, wedge_first, wedges_of);
    // The nearness test's pairs, where they cover every raw object.
    const bool listed = nearby && nearby->complete && nearby->owner.size() == cells.raw &&
                        nearby->first.size() == cells.raw + 1;
    // Offsets lie at the distance to rounding; a cut-off piece dips below it
    // by far more than this between its crossings. Where the source's
    // objects meet only within the tolerance (a contour closed to a hair),
    // the offset of one comes nearer the other's end by that gap.
    const double limit = r * (1 - 1e-7) - 1e-12 - rounding_of(src.size) - joint_gap(source);
    std::vector<Piece>& pieces = out.pieces;
    std::vector<double> t;
    size_t next_cut = 0;
    for (size_t i = 0; i < n; ++i) {
        if (chain.origins[i] == GDG_OFFSET_CUT_ONLY)
            continue;
        const GDGObject& o = chain.objects[i];
        // The object's cuts, its ends among them in order.
        while (next_cut < cuts.size() && cuts[next_cut].object < i)
            ++next_cut;
        t.clear();
        t.push_back(0.0);
        for (; next_cut < cuts.size() && cuts[next_cut].object == i; ++next_cut)
            t.push_back(cuts[next_cut].t);
        t.push_back(o.length);
        std::sort(t.begin(), t.end());
        for (size_t k = 0; k + 1 < t.size(); ++k) {
            const double a = std::clamp(t[k], 0.0, o.length), b = std::clamp(t[k + 1], 0.0, o.length);
            const GDGVector pa = GDGObjectPointAt[o.type](&o, a), pb = GDGObjectPointAt[o.type](&o, b);
            const double len = b - a;
            // Pieces too short to judge only bridge their neighbours.
            if (len < tol && gdg_point_distance(pa, pb) < tol)
                continue;
            const GDGVector mid = GDGObjectPointAt[o.type](&o, (a + b) / 2);
            const bool keeps =
                listed ? src.keeps_distance(mid, limit, nearby->owner[i], nearby->sources.data() + nearby->first[i],
                                            nearby->first[i + 1] - nearby->first[i])
                       : src.keeps_distance(mid, limit);
            if (!keeps)
                continue;
            bool covered = false;
            for (uint32_t w = wedge_first[i]; w < wedge_first[i + 1] && !covered; ++w)
                covered = wedges.covers(wedges_of[w], mid);
            if (covered)
                continue;
            pieces.push_back(Piece{i, a, b, pa, pb, len});
        }
    }
    // Crossings are found to a few units in 1e9 of the drawing's size.
    out.reach = 4 * tol + 1e-8 * src.extent;
    out.links = link(pieces, out.reach, chain.closed);
    return out;
}

// The objects of a link: neighbouring pieces of one raw object become one
// object again.
void objects_of(const OffsetChain& chain, const Trimmed& t, const Linked& l, OffsetChain& result)
{
    std::vector<Piece> runs;
    for (size_t k : l.pieces) {
        const Piece& p = t.pieces[k];
        if (!runs.empty() && runs.back().object == p.object && runs.back().to == p.from)
            runs.back().to = p.to;
        else
            runs.push_back(p);
    }
    if (runs.size() > 1 && l.closed && runs.front().object == runs.back().object &&
        runs.back().to == runs.front().from) {
        runs.front().from = runs.back().from;
        runs.pop_back();
    }
    for (const Piece& p : runs) {
        GDGObject o;
        GDGObjectCopy(&o, &chain.objects[p.object]);
        if (p.to < o.length)
            GDGObjectSetLength[o.type](&o, p.to);
        if (p.from > 0)
            GDGObjectSetStart[o.type](&o, p.from);
        result.insert(result.size(), o, chain.origins[p.object]);
    }
    if (chain.closed && !l.closed)
        result.closed = false;
    gdg_chain_meet_joints(result, t.reach);
}

} // namespace

void gdg_chain_trim_offset(OffsetChain& chain, const GDGCurve& source, double distance, const GDGVector& normal,
                           bool source_positive, const OffsetNearby* nearby)
{
    if (chain.size() == 0)
        return;
    const Trimmed t = trim(chain, source, distance, normal, nearby);
    // A closed source keeps its largest closed loop of its own orientation;
    // an open one its longest run.
    const Linked* best = nullptr;
    double best_value = 0;
    for (const Linked& l : t.links) {
        double value = l.length;
        if (chain.closed) {
            if (!l.closed)
                continue;
            const double a = signed_area(chain, t.pieces, l, normal);
            if ((a > 0) != source_positive)
                continue;
            value = std::fabs(a);
        }
        if (!best || value > best_value) {
            best = &l;
            best_value = value;
        }
    }
    OffsetChain result;
    result.closed = chain.closed;
    result.source_count = chain.source_count;
    if (best)
        objects_of(chain, t, *best, result);
    std::swap(chain.objects, result.objects);
    std::swap(chain.origins, result.origins);
}

void gdg_chain_trim_offset_loops(OffsetChain& chain, const GDGCurve& source, double distance, const GDGVector& normal,
                                 bool use_origins, std::vector<OffsetLoop>& loops, const OffsetNearby* nearby)
{
    if (chain.size() == 0)
        return;
    if (!chain.closed) {
        gdg_chain_trim_offset(chain, source, distance, normal, true, nearby);
        if (chain.size() > 0)
            loops.push_back({chain.release_curve(use_origins), 0.0});
        return;
    }
    const Trimmed t = trim(chain, source, distance, normal, nearby);
    for (const Linked& l : t.links) {
        if (!l.closed)
            continue;
        OffsetChain result;
        result.closed = true;
        result.source_count = chain.source_count;
        result.corner_source = chain.corner_source;
        result.corner_distance = chain.corner_distance;
        result.corner_normal = chain.corner_normal;
        // A loop without width (a piece whose ends lie within reach of each
        // other) bounds nothing.
        const double area = signed_area(chain, t.pieces, l, normal);
        if (!(std::fabs(area) > gdg_length_tolerance * l.length))
            continue;
        objects_of(chain, t, l, result);
        GDGCurve loop = result.release_curve(use_origins);
        if (loop.is_closed())
            loops.push_back({loop, area});
        else
            GDGCurveDestruct(&loop);
    }
}
