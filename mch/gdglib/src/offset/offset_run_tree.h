#pragma once

// A tree over the runs of consecutive objects of a chain, for "which of
// these objects may come within reach of this segment" where the objects
// follow each other along a curve. Each node holds, for its run, the box,
// the range of owners and a capsule: a chord and how far at most the run
// strays from it. A run of many short objects that passes a segment at about
// the reach (the offsets of a polygon's sides a few sides on, beside a side)
// keeps close to its chord, so one capsule is judged in place of every
// object of the run; a box grid looked at each of them.
//
// Each object is given as a box and a capsule of its own (a segment p..q
// and a radius), and an owner (below 0: none). A node is left out only where
// every object in it is sure to be out of reach; what is left the caller
// tests object by object.

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_vector.h"
#include "offset/offset_scratch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

class OffsetRunTree {
public:
    struct Item {
        GDGBox box;
        GDGVector p, q; // the object lies within `radius` of the segment p..q
        double radius = 0;
        int32_t owner = -1;
        bool capsule = true; // false: the capsule may not be used to leave the object out
    };

    // The distance of p from the segment a..b, and its square.
    static double point_segment_squared(const GDGVector& p, const GDGVector& a, const GDGVector& b)
    {
        const GDGVector v = GDGVectorSub(b, a);
        const double l2 = GDGVectorDot(v, v);
        const double t = l2 > 0 ? std::clamp(GDGVectorDot(GDGVectorSub(p, a), v) / l2, 0.0, 1.0) : 0.0;
        const GDGVector w = GDGVectorSub(p, GDGVectorAdd(a, GDGVectorScale(v, t)));
        return GDGVectorDot(w, w);
    }
    static double point_segment(const GDGVector& p, const GDGVector& a, const GDGVector& b)
    {
        return std::sqrt(point_segment_squared(p, a, b));
    }

    // The distance between the segments p1..q1 and p2..q2 in space, from the
    // nearest points found by clamped projections (a pair of points on the
    // two segments: never below the true distance by more than rounding).
    static double segment_segment(const GDGVector& p1, const GDGVector& q1, const GDGVector& p2, const GDGVector& q2)
    {
        const GDGVector d1 = GDGVectorSub(q1, p1), d2 = GDGVectorSub(q2, p2), r = GDGVectorSub(p1, p2);
        const double a = GDGVectorDot(d1, d1), e = GDGVectorDot(d2, d2), f = GDGVectorDot(d2, r);
        double s = 0, t = 0;
        if (a <= 0 && e <= 0) {
        } else if (a <= 0) {
            t = std::clamp(f / e, 0.0, 1.0);
        } else {
            const double c = GDGVectorDot(d1, r);
            if (e <= 0) {
                s = std::clamp(-c / a, 0.0, 1.0);
            } else {
                const double b = GDGVectorDot(d1, d2), den = a * e - b * b;
                s = den > 0 ? std::clamp((b * f - c * e) / den, 0.0, 1.0) : 0.0;
                t = (b * s + f) / e;
                if (t < 0) {
                    t = 0;
                    s = std::clamp(-c / a, 0.0, 1.0);
                } else if (t > 1) {
                    t = 1;
                    s = std::clamp((b - c) / a, 0.0, 1.0);
                }
            }
        }
        const GDGVector x1 = GDGVectorAdd(p1, GDGVectorScale(d1, s)), x2 = GDGVectorAdd(p2, GDGVectorScale(d2, t));
        return GDGVectorLength(GDGVectorSub(x1, x2));
    }

    // A node's run as a capsule: within `stray` of the chord c0..c1.
    struct Capsule {
        GDGVector c0, c1;
        double stray;
    };

    // A segment that runs are held against.
    struct Probe {
        GDGVector a, b, middle;
        double half;   // half its length
        double size;   // of the coordinates, for the room left for rounding
        Probe(const GDGVector& from, const GDGVector& to, double coordinates)
            : a(from), b(to), middle(GDGVectorScale(GDGVectorAdd(from, to), 0.5)),
              half(GDGVectorLength(GDGVectorSub(to, from)) / 2), size(coordinates)
        {
        }
        // Whether every point of the capsule lies farther than reach from
        // the segment, with room for rounding. The segment lies within half
        // its length of its middle, and its gap from the chord is at most
        // the middle's: the gap of the two segments is found only where
        // those two bounds do not decide.
        bool beyond(const Capsule& c, double reach) const
        {
            const double limit = reach + c.stray, margin = 1e-9 * (limit + half) + 1e-12 * size;
            const double m2 = point_segment_squared(middle, c.c0, c.c1);
            if (m2 <= (limit + margin) * (limit + margin))
                return false;
            if (m2 > (limit + margin + half) * (limit + margin + half))
                return true;
            return segment_segment(a, b, c.c0, c.c1) > limit + margin;
        }
    };

    explicit OffsetRunTree(const std::vector<Item>& items)
    {
        std::vector<Node>& nodes = *nodes_;
        nodes.clear();
        levels_.clear();
        const size_t n = items.size();
        if (n == 0)
            return;
        // Leaves of a few objects each, then pairs of nodes up to the root.
        size_t count = (n + leaf_size - 1) / leaf_size;
        levels_.push_back(0);
        for (size_t k = 0; k < count; ++k) {
            Node& node = nodes.emplace_back();
            const size_t first = k * leaf_size, last = std::min(n, first + leaf_size) - 1;
            node.first = static_cast<uint32_t>(first);
            node.last = static_cast<uint32_t>(last);
            node.box = items[first].box;
            node.c0 = items[first].p;
            node.c1 = items[last].q;
            for (size_t i = first; i <= last; ++i) {
                const Item& it = items[i];
                node.box.unite(it.box);
                take_owner(node, it.owner);
                node.capsule = node.capsule && it.capsule;
                node.stray = std::max(node.stray, std::max(point_segment(it.p, node.c0, node.c1),
                                                           point_segment(it.q, node.c0, node.c1)) +
                                                      it.radius);
            }
        }
        size_t begin = 0;
        while (count > 1) {
            const size_t up = (count + 1) / 2, base = nodes.size();
            levels_.push_back(base);
            for (size_t k = 0; k < up; ++k) {
                const size_t a = begin + 2 * k, b = std::min(a + 1, begin + count - 1);
                Node node;
                node.first = nodes[a].first;
                node.last = nodes[b].last;
                node.box = nodes[a].box;
                node.box.unite(nodes[b].box);
                node.c0 = nodes[a].c0;
                node.c1 = nodes[b].c1;
                node.lo = std::min(nodes[a].lo, nodes[b].lo);
                node.hi = std::max(nodes[a].hi, nodes[b].hi);
                node.capsule = nodes[a].capsule && nodes[b].capsule;
                for (const size_t c : {a, b})
                    node.stray = std::max(node.stray, std::max(point_segment(nodes[c].c0, node.c0, node.c1),
                                                               point_segment(nodes[c].c1, node.c0, node.c1)) +
                                                          nodes[c].stray);
                nodes.push_back(node);
            }
            begin = base;
            count = up;
        }
    }
    OffsetRunTree(const OffsetRunTree&) = delete;
    OffsetRunTree& operator=(const OffsetRunTree&) = delete;

    // The box of all the objects (the cleared box when there are none).
    GDGBox all() const { return nodes_->empty() ? GDGBox{} : nodes_->back().box; }

    // Calls visit(i) for every object of the nodes that `keep(box, lo, hi,
    // capsule)` keeps, a node whose capsule may be used given as its chord
    // and stray (else null): keep returns false only where no object of
    // the node can be in reach. A visit that returns true ends the walk.
    template <typename Keep, typename Visit>
    void visit(Keep&& keep, Visit&& visit) const
    {
        if (!nodes_->empty())
            walk_down(levels_.size() - 1, 0, keep, visit);
    }

    // The same, walked up from the leaf of object `from`: its leaf, then at
    // every level the other child of the node above. Where the probe lies
    // beside `from` (a source object and its own offset), the nodes that
    // hold `from` are kept anyway, and the walk from the root judged every
    // one of them again for each probe.
    template <typename Keep, typename Visit>
    void visit_from(size_t from, Keep&& keep, Visit&& visit) const
    {
        if (nodes_->empty())
            return;
        size_t index = from / leaf_size;
        if (index >= level_count(0)) {
            walk_down(levels_.size() - 1, 0, keep, visit);
            return;
        }
        if (walk_down(0, index, keep, visit))
            return;
        for (size_t level = 0; level + 1 < levels_.size(); ++level, index /= 2) {
            const size_t other = index ^ 1;
            if (other < level_count(level) && walk_down(level, other, keep, visit))
                return;
        }
    }

private:
    // The walk below node `index` of `level`; true where a visit ended it.
    template <typename Keep, typename Visit>
    bool walk_down(size_t level, size_t index, Keep& keep, Visit& visit) const
    {
        const std::vector<Node>& nodes = *nodes_;
        struct At {
            size_t level, index;
        };
        At stack[2 * 64];
        size_t depth = 0;
        stack[depth++] = {level, index};
        while (depth > 0) {
            const At at = stack[--depth];
            const Node& node = nodes[levels_[at.level] + at.index];
            const Capsule capsule{node.c0, node.c1, node.stray};
            if (node.lo > node.hi || !keep(node.box, node.lo, node.hi, node.capsule ? &capsule : nullptr))
                continue;
            if (at.level == 0) {
                for (uint32_t i = node.first; i <= node.last; ++i)
                    if (visit(static_cast<size_t>(i)))
                        return true;
                continue;
            }
            // The children, the first one on top.
            const size_t below = at.level - 1;
            const size_t count_below = level_count(below);
            const size_t a = 2 * at.index, b = a + 1;
            if (b < count_below)
                stack[depth++] = {below, b};
            stack[depth++] = {below, a};
        }
        return false;
    }

    static constexpr size_t leaf_size = 4;
    struct Node {
        GDGBox box;
        GDGVector c0{}, c1{};
        double stray = 0;
        int32_t lo = INT32_MAX, hi = INT32_MIN; // the owners (none: lo > hi)
        uint32_t first = 0, last = 0;           // the objects
        bool capsule = true;
    };
    static void take_owner(Node& node, int32_t owner)
    {
        if (owner < 0)
            return;
        node.lo = std::min(node.lo, owner);
        node.hi = std::max(node.hi, owner);
    }
    size_t level_count(size_t level) const
    {
        const size_t end = level + 1 < levels_.size() ? levels_[level + 1] : nodes_->size();
        return end - levels_[level];
    }

    ScratchVector<Node, 0> nodes_;
    std::vector<size_t> levels_;
};
