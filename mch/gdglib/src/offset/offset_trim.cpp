// Trimming a raw offset to the true offset. The raw offset (every object
// offset, corners joined, the remaining gaps closed by connectors) is cut at
// every point where it crosses itself; a piece belongs to the true offset
// when it keeps the offset distance from the source, and the kept pieces
// are linked end to start again. This closes what it cuts: a piece is only
// ever dropped whole, between two crossings, and the pieces left meet at
// those crossings.

#include "offset/offset_box_grid.h"
#include "offset/offset_chain.h"

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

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

double box_distance(const GDGBox& b, const GDGVector& p)
{
    const double dx = std::max({b.xmin - p.x, 0.0, p.x - b.xmax});
    const double dy = std::max({b.ymin - p.y, 0.0, p.y - b.ymax});
    const double dz = std::max({b.zmin - p.z, 0.0, p.z - b.zmax});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The source objects with their boxes, for distance queries: a grid of
// cells in which each object is listed where its box, grown by the
// distance, reaches, so that a query looks only at the objects of its cell.
struct Source {
    const GDGCurve& curve;
    std::vector<GDGBox> boxes;
    double reach, cell = 1;
    double extent = 0; // of the source's box grown by the distance
    double x0 = 0, y0 = 0;
    int64_t nx = 1, ny = 1;
    std::vector<uint32_t> first, listed; // the objects of cell k: listed[first[k] .. first[k + 1])

    Source(const GDGCurve& c, double r) : curve(c), reach(r)
    {
        boxes.reserve(c.count);
        GDGBox all;
        double size = 0;
        for (uint32_t i = 0; i < c.count; ++i) {
            const GDGObject& o = c.body->objects[i];
            boxes.push_back(loose_box(o));
            if (i == 0)
                all = boxes.back();
            else
                all.unite(boxes.back());
            size += std::max(boxes.back().dx(), boxes.back().dy());
        }
        // Cells about as large as an object and the distance, at most 64 a side.
        extent = std::max(all.dx(), all.dy()) + 2 * r;
        cell = std::max({size / std::max<uint32_t>(c.count, 1) + 2 * r, extent / 64, 1e-9});
        x0 = all.xmin - r;
        y0 = all.ymin - r;
        nx = static_cast<int64_t>((all.dx() + 2 * r) / cell) + 1;
        ny = static_cast<int64_t>((all.dy() + 2 * r) / cell) + 1;
        first.assign(static_cast<size_t>(nx * ny) + 1, 0);
        // Counted, then filled.
        std::vector<uint32_t> fill;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                for (size_t k = 1; k < first.size(); ++k)
                    first[k] += first[k - 1];
                listed.resize(first.back());
                fill.assign(first.begin(), first.end() - 1);
            }
            for (uint32_t i = 0; i < c.count; ++i) {
                const GDGBox& b = boxes[i];
                const int64_t i0 = index(b.xmin - r, x0, nx), i1 = index(b.xmax + r, x0, nx);
                const int64_t j0 = index(b.ymin - r, y0, ny), j1 = index(b.ymax + r, y0, ny);
                for (int64_t j = j0; j <= j1; ++j)
                    for (int64_t k = i0; k <= i1; ++k) {
                        const auto at = static_cast<size_t>(j * nx + k);
                        if (pass == 0)
                            ++first[at + 1];
                        else
                            listed[fill[at]++] = i;
                    }
            }
        }
    }

    int64_t index(double v, double origin, int64_t n) const
    {
        return std::clamp(static_cast<int64_t>(std::floor((v - origin) / cell)), int64_t{0}, n - 1);
    }

    // Whether p lies at least `limit` (at most the reach) from every source object.
    bool keeps_distance(const GDGVector& p, double limit) const
    {
        const double fx = (p.x - x0) / cell, fy = (p.y - y0) / cell;
        if (fx < 0 || fy < 0 || fx >= static_cast<double>(nx) || fy >= static_cast<double>(ny))
            return true; // beyond every grown box
        const auto k = static_cast<size_t>(static_cast<int64_t>(fy) * nx + static_cast<int64_t>(fx));
        for (uint32_t n = first[k]; n < first[k + 1]; ++n) {
            const uint32_t i = listed[n];
            if (box_distance(boxes[i], p) >= limit)
                continue;
            const GDGObject& o = curve.body->objects[i];
            const double t = GDGObjectNearestParameter[o.type](&o, p);
            double d = gdg_point_distance(GDGObjectPointAt[o.type](&o, t), p);
            d = std::min({d, gdg_point_distance(gdg_object_start(o), p), gdg_point_distance(gdg_object_end(o), p)});
            if (d < limit)
                return false;
        }
        return true;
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
            for (const GDGVector& p : w.polygon) {
                f.x.push_back(GDGVectorDot(p, u));
                f.y.push_back(GDGVectorDot(p, v));
                f.xmin = std::min(f.xmin, f.x.back());
                f.xmax = std::max(f.xmax, f.x.back());
                f.ymin = std::min(f.ymin, f.y.back());
                f.ymax = std::max(f.ymax, f.y.back());
            }
            f.margin = w.margin;
            flat.push_back(std::move(f));
        }
    }

    // Whether p lies inside a wedge farther than its margin from its border.
    bool covers(const GDGVector& p3) const
    {
        const double px = GDGVectorDot(p3, u), py = GDGVectorDot(p3, v);
        for (const Flat& f : flat) {
            if (px <= f.xmin + f.margin || px >= f.xmax - f.margin || py <= f.ymin + f.margin ||
                py >= f.ymax - f.margin)
                continue;
            bool inside = false;
            double nearest = 1e300;
            const size_t n = f.x.size();
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const double xi = f.x[i], yi = f.y[i], xj = f.x[j], yj = f.y[j];
                if ((yi > py) != (yj > py) && px < xj + (py - yj) * (xi - xj) / (yi - yj))
                    inside = !inside;
                const double ex = xi - xj, ey = yi - yj, l2 = ex * ex + ey * ey;
                double t = l2 > 0 ? ((px - xj) * ex + (py - yj) * ey) / l2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                nearest = std::min(nearest, std::hypot(px - xj - t * ex, py - yj - t * ey));
            }
            if (inside && nearest > f.margin)
                return true;
        }
        return false;
    }
};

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
    std::vector<size_t> order(n);
    const double grow = gdg_length_tolerance;
    for (size_t i = 0; i < n; ++i) {
        const GDGObject& o = chain.objects[i];
        boxes[i] = loose_box(o);
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].xmin < boxes[b].xmin; });
    // The pairs whose boxes overlap: those of each box's cells in the grid,
    // tested with the one further left (in the order above) as i.
    std::vector<size_t> rank(n);
    for (size_t k = 0; k < n; ++k)
        rank[order[k]] = k;
    OffsetBoxGrid grid(boxes, grow);
    for (size_t i = 0; i < n; ++i) {
        GDGBox grown = boxes[i];
        const double g = 2 * grow + 1e-9;
        grown.xmin -= g;
        grown.xmax += g;
        grown.ymin -= g;
        grown.ymax += g;
        const bool i_cuts_only = chain.origins[i] == GDG_OFFSET_CUT_ONLY;
        grid.visit(grown, [&](size_t j) {
            if (rank[j] <= rank[i])
                return; // the pair is tried from j
            // Objects that only cut are never cut into pieces themselves:
            // where two of them cross is of no use.
            if (i_cuts_only && chain.origins[j] == GDG_OFFSET_CUT_ONLY)
                return;
            if (boxes[j].xmin > boxes[i].xmax + grow)
                return;
            if (boxes[j].ymin > boxes[i].ymax + grow || boxes[j].ymax < boxes[i].ymin - grow ||
                boxes[j].zmin > boxes[i].zmax + grow || boxes[j].zmax < boxes[i].zmin - grow)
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
        });
    }
    return cuts;
}

// Links kept pieces end to start, nearest start first. A link closes when
// it returns to the first piece's start. Where loops are wanted and a link
// runs into a dead end (a sliver left beyond a crossing at an almost tangent
// joint starts where the way on does), it goes back to the last joint with
// another start within reach and tries that; a link that closes no way
// stays as it first ran. The going back is bounded over the whole linking.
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
            if (!near.empty()) {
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
    // The shoelace sum over a fine polygon of the pieces about the normal.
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
                sum = GDGVectorAdd(sum, GDGVectorCross(prev, q));
            }
            prev = q;
        }
    }
    if (have)
        sum = GDGVectorAdd(sum, GDGVectorCross(prev, first));
    return GDGVectorDot(sum, normal) / 2;
}

} // namespace

void gdg_chain_trim_offset(OffsetChain& chain, const GDGCurve& source, double distance, const GDGVector& normal,
                           bool source_positive)
{
    const size_t n = chain.size();
    if (n == 0)
        return;
    const double r = std::fabs(distance);
    const double tol = gdg_length_tolerance;
    const std::vector<std::vector<double>> cuts = crossings(chain);
    const Source src(source, r);
    chain.sample_wedges();
    const Wedges wedges(chain.wedges, normal);
    // Offsets lie at the distance to rounding; a cut-off piece dips below it
    // by far more than this between its crossings.
    const double limit = r * (1 - 1e-7) - 1e-12;
    std::vector<Piece> pieces;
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
    const double link_reach = 4 * tol + 1e-8 * src.extent;
    std::vector<Linked> links = link(pieces, link_reach, chain.closed);
    // A closed source keeps its largest closed loop of its own orientation;
    // an open one its longest run.
    const Linked* best = nullptr;
    double best_value = 0;
    for (const Linked& l : links) {
        double value = l.length;
        if (chain.closed) {
            if (!l.closed)
                continue;
            const double a = signed_area(chain, pieces, l, normal);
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
    if (best) {
        // Neighbouring pieces of one raw object become one object again.
        std::vector<Piece> runs;
        for (size_t k : best->pieces) {
            const Piece& p = pieces[k];
            if (!runs.empty() && runs.back().object == p.object && runs.back().to == p.from)
                runs.back().to = p.to;
            else
                runs.push_back(p);
        }
        if (runs.size() > 1 && best->closed && runs.front().object == runs.back().object &&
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
        if (chain.closed && !best->closed)
            result.closed = false;
        gdg_chain_meet_joints(result, link_reach);
    }
    std::swap(chain.objects, result.objects);
    std::swap(chain.origins, result.origins);
}
