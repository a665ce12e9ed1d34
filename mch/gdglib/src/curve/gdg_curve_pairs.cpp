// The object pairs whose boxes overlap, by a sweep along x.

#include "curve/gdg_curve_pairs.h"

#include "gdglib/gdg_box.h"

#include <algorithm>
#include <cmath>

namespace {

struct Box {
    GDGBox box;
    uint32_t index;
    int side; // 0 for A, 1 for B
};

// The boxes of a curve's objects, widened by the margin: the pairwise
// intersectors accept points within the length tolerance of both objects.
void boxes_of(const GDGCurve& c, int side, double margin, std::vector<Box>& out)
{
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        if (!gdg_is_valid_type(o.type))
            continue;
        GDGBox b;
        if (o.type == GDGLINE) {
            // Most objects are lines: their box straight from the record.
            const GDGLine& l = *o.line();
            const GDGVector e = GDGVectorAdd(l.start, l.s_vec);
            b = {std::min(l.start.x, e.x), std::max(l.start.x, e.x), std::min(l.start.y, e.y),
                 std::max(l.start.y, e.y), std::min(l.start.z, e.z), std::max(l.start.z, e.z)};
        } else {
            b = GDGObjectBoundingBox[o.type](&o);
        }
        b.xmin -= margin;
        b.ymin -= margin;
        b.zmin -= margin;
        b.xmax += margin;
        b.ymax += margin;
        b.zmax += margin;
        out.push_back({b, i, side});
    }
}

// Only x and y are compared: the boxes of arcs and ellipses leave out z.
bool overlap_y(const GDGBox& p, const GDGBox& q) { return p.ymin <= q.ymax && q.ymin <= p.ymax; }

// A sum is finite only when every term is (a sum that overflows counts as
// not finite, which only costs the box its place in the sweep).
bool finite(const GDGBox& b) { return std::isfinite(b.xmin + b.xmax + b.ymin + b.ymax + b.zmin + b.zmax); }

using Key = std::pair<double, uint32_t>;

// Sorts keys taken along curves: their lower x rises and falls in long runs
// (a polygon round a disk has two), so the runs are found, the falling ones
// turned, and the runs merged pairwise until one is left.
void sort_by_runs(std::vector<Key>& keys)
{
    const std::size_t n = keys.size();
    if (n < 2)
        return;
    std::vector<std::size_t> runs{0};
    for (std::size_t k = 0; k < n;) {
        std::size_t e = k + 1;
        if (e < n && keys[e] < keys[k]) {
            while (e < n && keys[e] < keys[e - 1])
                ++e;
            std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(k), keys.begin() + static_cast<std::ptrdiff_t>(e));
        } else {
            while (e < n && !(keys[e] < keys[e - 1]))
                ++e;
        }
        runs.push_back(e);
        k = e;
    }
    thread_local std::vector<Key> merged;
    merged.resize(n);
    while (runs.size() > 2) {
        std::vector<std::size_t> next{0};
        for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
            const std::size_t lo = runs[r], mid = runs[r + 1], hi = r + 2 < runs.size() ? runs[r + 2] : mid;
            std::merge(keys.begin() + static_cast<std::ptrdiff_t>(lo), keys.begin() + static_cast<std::ptrdiff_t>(mid),
                       keys.begin() + static_cast<std::ptrdiff_t>(mid), keys.begin() + static_cast<std::ptrdiff_t>(hi),
                       merged.begin() + static_cast<std::ptrdiff_t>(lo));
            next.push_back(hi);
        }
        if (next.back() != n) {
            std::copy(keys.begin() + static_cast<std::ptrdiff_t>(next.back()), keys.end(),
                      merged.begin() + static_cast<std::ptrdiff_t>(next.back()));
            next.push_back(n);
        }
        keys.swap(merged);
        runs.swap(next);
    }
}

} // namespace

// Two lines that follow each other in a curve (i < j) and meet end to
// start have no point in common but their joint, which a self-intersection
// does not list, unless the second runs back along the first.
bool gdg_neighbour_lines_meet_only_at_their_joint(const GDGCurve& c, uint32_t i, uint32_t j)
{
    const bool next = j == i + 1, wrap = i == 0 && j + 1 == c.count && c.is_closed();
    if (!next && !wrap)
        return false;
    const GDGObject& p = c.body->objects[i];
    const GDGObject& q = c.body->objects[j];
    if (p.type != GDGLINE || q.type != GDGLINE)
        return false;
    const GDGLine &a = *p.line(), &b = *q.line();
    const bool meet = next ? GDGVectorEqual(a.end_point(), b.start) : GDGVectorEqual(b.end_point(), a.start);
    return meet && (GDGVectorDot(a.s_vec, b.s_vec) > 0.0 || !GDGVectorParallel(a.s_vec, b.s_vec));
}

namespace {

// By i, then j: counted into place by i, each row then sorted (rows are short).
GDGObjectPairs ordered(const GDGObjectPairs& pairs, uint32_t rows)
{
    std::vector<uint32_t> row(rows + 1, 0);
    for (const auto& p : pairs)
        ++row[p.first + 1];
    for (uint32_t i = 0; i < rows; ++i)
        row[i + 1] += row[i];
    GDGObjectPairs sorted(pairs.size());
    std::vector<uint32_t> at(row.begin(), row.end() - 1);
    for (const auto& p : pairs)
        sorted[at[p.first]++] = p;
    for (uint32_t i = 0; i < rows; ++i)
        std::sort(sorted.begin() + row[i], sorted.begin() + row[i + 1]);
    return sorted;
}

// The sweep over the boxes of A (and of B unless `self`): report(p, q) for
// every two boxes that overlap, p met before q, both of A when `self`, and
// of both sides otherwise only when `own` asks for pairs within a side too.
// A box that is no number meets every other box, for the intersector to
// decide.
template <typename Report>
void sweep(const GDGCurve& a, const GDGCurve& b, bool self, const bool own[2], Report&& report)
{
    const double margin = 10.0 * gdg_length_tolerance;
    // The work arrays stay with the thread: the region operations sweep
    // several times per call, and fresh blocks of this size make the
    // allocator sort its small free blocks each time.
    thread_local std::vector<Box> boxes;
    thread_local std::vector<Key> order;
    boxes.clear();
    order.clear();
    boxes_of(a, 0, margin, boxes);
    if (!self)
        boxes_of(b, 1, margin, boxes);
    // Sorted by a key of their lower x; the boxes stay where they are.
    std::vector<uint32_t> odd;
    for (uint32_t k = 0; k < boxes.size(); ++k) {
        if (finite(boxes[k].box))
            order.emplace_back(boxes[k].box.xmin, k);
        else
            odd.push_back(k);
    }
    sort_by_runs(order);
    const bool within[2] = {self || own[0], !self && own[1]};
    // The boxes met so far whose x range still reaches the sweep, per side.
    std::vector<const Box*> active[2];
    for (const auto& [xmin, at] : order) {
        const Box& e = boxes[at];
        for (int side = 0; side < 2; ++side) {
            if (side == e.side ? !within[side] : self)
                continue;
            // One pass drops the boxes the sweep has left behind and tests the others.
            std::vector<const Box*>& list = active[side];
            std::size_t kept = 0;
            for (const Box* k : list) {
                if (k->box.xmax < xmin)
                    continue;
                list[kept++] = k;
                if (overlap_y(k->box, e.box))
                    report(*k, e);
            }
            list.resize(kept);
        }
        active[e.side].push_back(&e);
    }
    for (const uint32_t u : odd)
        for (uint32_t k = 0; k < boxes.size(); ++k)
            if (k != u && (within[boxes[u].side] || boxes[k].side != boxes[u].side) && (finite(boxes[k].box) || k > u))
                report(boxes[u], boxes[k]);
}

} // namespace

GDGObjectPairs gdg_curve_box_pairs(const GDGCurve& a, const GDGCurve& b, bool self)
{
    GDGObjectPairs pairs;
    const bool own[2] = {false, false};
    sweep(a, b, self, own, [&](const Box& p, const Box& q) {
        const uint32_t i = std::min(p.index, q.index), j = std::max(p.index, q.index);
        if (self && !gdg_neighbour_lines_meet_only_at_their_joint(a, i, j))
            pairs.emplace_back(i, j);
        else if (!self)
            pairs.emplace_back(p.side == 0 ? p.index : q.index, p.side == 0 ? q.index : p.index);
    });
    return ordered(pairs, a.count);
}

GDGCurveBoxPairs gdg_curve_box_pairs_with_own(const GDGCurve& a, const GDGCurve& b, bool own_a, bool own_b)
{
    GDGCurveBoxPairs r;
    r.ab.reserve(a.count + b.count);
    const bool own[2] = {own_a, own_b};
    sweep(a, b, false, own, [&](const Box& p, const Box& q) {
        const uint32_t i = std::min(p.index, q.index), j = std::max(p.index, q.index);
        if (p.side != q.side)
            r.ab.emplace_back(p.side == 0 ? p.index : q.index, p.side == 0 ? q.index : p.index);
        else if (!gdg_neighbour_lines_meet_only_at_their_joint(p.side == 0 ? a : b, i, j))
            (p.side == 0 ? r.aa : r.bb).emplace_back(i, j);
    });
    r.ab = ordered(r.ab, a.count);
    r.aa = ordered(r.aa, a.count);
    r.bb = ordered(r.bb, b.count);
    return r;
}

int gdg_curve_convex_polygon(const GDGCurve& c, const GDGVector& normal)
{
    if (c.count < 3 || !c.is_closed())
        return 0;
    // Every turn to the same side (straight on allowed, turning back not),
    // and the direction once round: the direction's angle about the normal
    // passes zero once, counted where it enters the upper half turning left
    // or leaves it turning right.
    const GDGVector u = GDGVectorNormalize(GDGVectorOrthogonal(normal));
    const GDGVector v = GDGVectorCross(normal, u);
    const double sine = gdg_angle_tolerance;
    int side = 0, passes = 0;
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& p = c.body->objects[i];
        const GDGObject& q = c.body->objects[i + 1 < c.count ? i + 1 : 0];
        if (p.type != GDGLINE || q.type != GDGLINE || c.body->joins[i] < 0 || !(p.length > gdg_length_tolerance))
            return 0;
        const GDGVector& a = p.line()->s_vec;
        const GDGVector& b = q.line()->s_vec;
        const double turn = GDGVectorDot(GDGVectorCross(a, b), normal);
        if (std::fabs(turn) <= sine * p.length * q.length) {
            // Straight on, or back along the line.
            if (GDGVectorDot(a, b) < 0.0)
                return 0;
        } else {
            const int s = turn > 0.0 ? 1 : -1;
            if (side != 0 && s != side)
                return 0;
            side = s;
        }
        const double ya = GDGVectorDot(a, v), yb = GDGVectorDot(b, v);
        if ((turn > 0.0 && ya < 0.0 && yb >= 0.0) || (turn < 0.0 && ya >= 0.0 && yb < 0.0))
            ++passes;
    }
    return passes == 1 ? side : 0;
}
