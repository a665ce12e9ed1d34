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

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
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
    std::optional<OffsetCapsuleGrid> grid;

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
        grid.emplace(
            c.count,
            [&](size_t i, OffsetCapsuleGrid::Shape& s) { cell_shape(c.body->objects[i], boxes[i], r, s); },
            r);
    }

    // Whether p lies at least `limit` (at most the reach) from every source object.
    bool keeps_distance(const GDGVector& p, double limit)
    {
        bool keeps = true;
        grid->visit_point(p, [&](size_t i) {
            if (box_distance(boxes[i], p) >= limit)
                return false;
            const GDGObject& o = curve.body->objects[i];
            const double t = GDGObjectNearestParameter[o.type](&o, p);
            double d = gdg_point_distance(GDGObjectPointAt[o.type](&o, t), p);
            d = std::min({d, gdg_point_distance(gdg_object_start(o), p), gdg_point_distance(gdg_object_end(o), p)});
            if (d < limit)
                keeps = false;
            return !keeps;
        });
        return keeps;
    }
};

// The wedges of the straight corners in plane coordinates.
struct Wedges {
    struct Flat {
        std::vector<double> x, y;
        double xmin, xmax, ymin, ymax, margin;
    };
    GDGVector u, v;
    std::vector<Flat> flat;

    Wedges(const std::vector<OffsetChain::Wedge>& wedges, const GDGVector& normal)
    {
        u = GDGVectorNormalize(GDGVectorOrthogonal(normal));
        v = GDGVectorCross(normal, u);
        v = GDGVectorNormalize(v);
        for (const OffsetChain::Wedge& w : wedges) {
            Flat f;
            f.xmin = f.ymin = 1e300;
            f.xmax = f.ymax = -1e300;
            double size = 0;
            for (const GDGVector& p : w.polygon) {
                f.x.push_back(GDGVectorDot(p, u));
                f.y.push_back(GDGVectorDot(p, v));
                f.xmin = std::min(f.xmin, f.x.back());
                f.xmax = std::max(f.xmax, f.x.back());
                f.ymin = std::min(f.ymin, f.y.back());
                f.ymax = std::max(f.ymax, f.y.back());
                size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
            }
            // A point of the offset on a wedge's border lies on it only to
            // the rounding of its coordinates: far from the origin that is
            // more than the margin the distance gives.
            f.margin = std::max(w.margin, rounding_of(size));
            flat.push_back(std::move(f));
        }
        // By the cells they cover: a point is tried only against the wedges
        // that may hold it, not against every corner of the offset (a sharp
        // corner's wedge is long and thin, its box large).
        grid.emplace(
            flat.size(),
            [&](size_t k, OffsetCapsuleGrid::Shape& s) {
                const Flat& f = flat[k];
                s.p = GDGVectorSet(f.xmin, f.ymin, 0);
                s.q = GDGVectorSet(f.xmax, f.ymax, 0);
                s.xs = f.x.data();
                s.ys = f.y.data();
                s.points = f.x.size();
                s.box = s.points == 0;
            },
            0.0);
    }

    // Whether p lies inside a wedge farther than its margin from its border.
    // The wedge that covered the last point is tried first: the pieces of
    // one object come in order along it, and a long corner wedge holds many.
    bool covers(const GDGVector& p3)
    {
        const double px = GDGVectorDot(p3, u), py = GDGVectorDot(p3, v);
        if (last < flat.size() && covers(flat[last], px, py))
            return true;
        bool covered = false;
        grid->visit_point(GDGVectorSet(px, py, 0), [&](size_t k) {
            if (!covers(flat[k], px, py))
                return false;
            covered = true;
            last = k;
            return true;
        });
        return covered;
    }

    static bool covers(const Flat& f, double px, double py)
    {
        if (px <= f.xmin + f.margin || px >= f.xmax - f.margin || py <= f.ymin + f.margin || py >= f.ymax - f.margin)
            return false;
        bool inside = false;
        const size_t n = f.x.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = f.x[i], yi = f.y[i], xj = f.x[j], yj = f.y[j];
            if ((yi > py) != (yj > py) && px < xj + (py - yj) * (xi - xj) / (yi - yj))
                inside = !inside;
        }
        if (!inside)
            return false;
        // Inside: covered unless the point lies within the margin of the border.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const double xi = f.x[i], yi = f.y[i], xj = f.x[j], yj = f.y[j];
            const double ex = xi - xj, ey = yi - yj, l2 = ex * ex + ey * ey;
            double t = l2 > 0 ? ((px - xj) * ex + (py - yj) * ey) / l2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            if (std::hypot(px - xj - t * ex, py - yj - t * ey) <= f.margin)
                return false;
        }
        return true;
    }
    size_t last = SIZE_MAX;
    std::optional<OffsetCapsuleGrid> grid;
};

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

// Parameters at which each raw object crosses another one; the joints
// between neighbours are not crossings.
std::vector<std::vector<double>> crossings(const OffsetChain& chain)
{
    const size_t n = chain.size();
    // The raw offset proper comes first, the objects that only cut after it.
    size_t raw = 0;
    while (raw < n && chain.origins[raw] != GDG_OFFSET_CUT_ONLY)
        ++raw;
    std::vector<std::vector<double>> cuts(n);
    std::vector<GDGBox> boxes(n);
    const double grow = gdg_length_tolerance;
    for (size_t i = 0; i < n; ++i)
        boxes[i] = loose_box(chain.objects[i]);
    // The pairs that come within `apart` of each other, found by the cells
    // they pass: a line is listed along its cells, anything else by its
    // box. Pairs farther apart than that have no crossing, as the
    // intersections are found to the tolerance; the box test below is the
    // one that decides, as before.
    double size = 0;
    for (const GDGBox& b : boxes)
        size = std::max({size, std::fabs(b.xmin), std::fabs(b.xmax), std::fabs(b.ymin), std::fabs(b.ymax)});
    const double apart = 64 * grow + 1e-9 * size;
    auto shape_of = [&](size_t k, OffsetCapsuleGrid::Shape& s, double g) {
        cell_shape(chain.objects[k], boxes[k], g, s);
    };
    OffsetCapsuleGrid grid(n, [&](size_t k, OffsetCapsuleGrid::Shape& s) { shape_of(k, s, apart); }, apart);
    for (size_t i = 0; i < n; ++i) {
        OffsetCapsuleGrid::Shape query;
        shape_of(i, query, 0.0);
        const bool i_cuts_only = chain.origins[i] == GDG_OFFSET_CUT_ONLY;
        // Each pair from its first object.
        grid.visit(query, [&](size_t j) {
            // Objects that only cut are never cut into pieces themselves:
            // where two of them cross is of no use.
            if (i_cuts_only && chain.origins[j] == GDG_OFFSET_CUT_ONLY)
                return;
            if (boxes[j].xmin > boxes[i].xmax + grow || boxes[i].xmin > boxes[j].xmax + grow)
                return;
            if (boxes[j].ymin > boxes[i].ymax + grow || boxes[j].ymax < boxes[i].ymin - grow ||
                boxes[j].zmin > boxes[i].zmax + grow || boxes[j].zmax < boxes[i].zmin - grow)
                return;
            if (carriers_apart(chain.objects[i], chain.objects[j], apart))
                return;
            const size_t a = std::min(i, j), b = std::max(i, j);
            const GDGObject& A = chain.objects[a];
            const GDGObject& B = chain.objects[b];
            GDGIntersections list;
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
                cuts[a].push_back(ta);
                cuts[b].push_back(tb);
            }
        }, static_cast<int64_t>(i));
    }
    return cuts;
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
    // The piece starts by cells of the reach: a start within reach of a
    // point lies in the 3 x 3 cells about it.
    auto cell = [&](double v) { return static_cast<int64_t>(std::floor(v / reach)); };
    auto key = [](int64_t x, int64_t y, int64_t z) {
        return (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full) ^
               static_cast<uint64_t>(z);
    };
    std::unordered_map<uint64_t, std::vector<size_t>> starts;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const GDGVector& p = pieces[k].start;
        starts[key(cell(p.x), cell(p.y), cell(p.z))].push_back(k);
    }
    // The unused starts within reach of e, nearest first; of equal
    // distances the first piece in raw order.
    std::vector<std::pair<double, size_t>> near;
    auto starts_near = [&](const GDGVector& e) {
        near.clear();
        const int64_t cx = cell(e.x), cy = cell(e.y), cz = cell(e.z);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    const auto it = starts.find(key(cx + dx, cy + dy, cz + dz));
                    if (it == starts.end())
                        continue;
                    for (size_t k : it->second) {
                        if (pieces[k].used)
                            continue;
                        const double d = gdg_point_distance(e, pieces[k].start);
                        if (d < reach)
                            near.emplace_back(d, k);
                    }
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

double signed_area(const OffsetChain& chain, const std::vector<Piece>& pieces, const Linked& l,
                   const GDGVector& normal)
{
    // The shoelace sum over a fine polygon of the pieces about the normal,
    // about its first point: about the origin a small loop far out would
    // be lost in the rounding of its terms.
    GDGVector sum{0, 0, 0};
    GDGVector first{}, prev{};
    bool have = false;
    for (size_t k : l.pieces) {
        const Piece& p = pieces[k];
        const GDGObject& o = chain.objects[p.object];
        const int steps = o.type == GDGLINE ? 1 : 16;
        for (int s = 0; s <= steps; ++s) {
            const GDGVector q = GDGObjectPointAt[o.type](&o, p.from + (p.to - p.from) * s / steps);
            if (!have) {
                first = q;
                have = true;
            } else {
                sum = GDGVectorAdd(sum, GDGVectorCross(prev, GDGVectorSub(q, first)));
            }
            prev = GDGVectorSub(q, first);
        }
    }
    return GDGVectorDot(sum, normal) / 2;
}

} // namespace

namespace {

// The kept pieces of a raw offset and their links.
struct Trimmed {
    std::vector<Piece> pieces;
    std::vector<Linked> links;
    double reach = 0;
};

Trimmed trim(OffsetChain& chain, const GDGCurve& source, double distance, const GDGVector& normal)
{
    Trimmed out;
    const size_t n = chain.size();
    const double r = std::fabs(distance);
    const double tol = gdg_length_tolerance;
    const std::vector<std::vector<double>> cuts = crossings(chain);
    Source src(source, r);
    chain.sample_wedges();
    Wedges wedges(chain.wedges, normal);
    // Offsets lie at the distance to rounding; a cut-off piece dips below it
    // by far more than this between its crossings. Where the source's
    // objects meet only within the tolerance (a contour closed to a hair),
    // the offset of one comes nearer the other's end by that gap.
    const double limit = r * (1 - 1e-7) - 1e-12 - rounding_of(src.size) - joint_gap(source);
    std::vector<Piece>& pieces = out.pieces;
    for (size_t i = 0; i < n; ++i) {
        if (chain.origins[i] == GDG_OFFSET_CUT_ONLY)
            continue;
        const GDGObject& o = chain.objects[i];
        std::vector<double> t = cuts[i];
        t.push_back(0.0);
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
            if (!src.keeps_distance(mid, limit) || wedges.covers(mid))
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
                           bool source_positive)
{
    if (chain.size() == 0)
        return;
    const Trimmed t = trim(chain, source, distance, normal);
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
                                 bool use_origins, std::vector<OffsetLoop>& loops)
{
    if (chain.size() == 0)
        return;
    if (!chain.closed) {
        gdg_chain_trim_offset(chain, source, distance, normal, true);
        if (chain.size() > 0)
            loops.push_back({chain.release_curve(use_origins), 0.0});
        return;
    }
    const Trimmed t = trim(chain, source, distance, normal);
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
