// The nearness test of an offset: which source objects the raw offset of
// another part of the source comes within the distance of.

#include "offset/offset_foreign_near.h"

#include "offset/offset_box_grid.h"
#include "offset/offset_capsule_grid.h"
#include "offset/offset_convex_clear.h"
#include "offset/offset_run_tree.h"
#include "offset/offset_scratch.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Whether the gap between two boxes is wider than reach. The square root
// is taken only where the squares lie too close to tell: the answer is the
// same as comparing the gap itself.
// Inlined: the nearness test calls it for every object it looks at.
[[gnu::always_inline]] inline bool boxes_apart(const GDGBox& a, const GDGBox& b, double reach)
{
    const double dx = std::max({a.xmin - b.xmax, b.xmin - a.xmax, 0.0});
    const double dy = std::max({a.ymin - b.ymax, b.ymin - a.ymax, 0.0});
    const double dz = std::max({a.zmin - b.zmax, b.zmin - a.zmax, 0.0});
    const double squares = dx * dx + dy * dy + dz * dz, reach2 = reach * reach;
    if (squares > reach2 * (1 + 1e-12))
        return true;
    if (squares < reach2 * (1 - 1e-12))
        return false;
    return std::sqrt(squares) > reach;
}

// The distance between two segments.
double segment_gap(const GDGVector& a0, const GDGVector& a1, const GDGVector& b0, const GDGVector& b1)
{
    auto point_segment = [](const GDGVector& p, const GDGVector& s0, const GDGVector& s1) {
        const GDGVector v = GDGVectorSub(s1, s0);
        const double l2 = GDGVectorDot(v, v);
        const double t = l2 > 0 ? std::clamp(GDGVectorDot(GDGVectorSub(p, s0), v) / l2, 0.0, 1.0) : 0.0;
        return gdg_point_distance(p, GDGVectorAdd(s0, GDGVectorScale(v, t)));
    };
    // Crossing segments (in their common plane) meet.
    const GDGVector u = GDGVectorSub(a1, a0), v = GDGVectorSub(b1, b0), w = GDGVectorSub(b0, a0);
    const GDGVector n = GDGVectorCross(u, v);
    const double nn = GDGVectorDot(n, n);
    if (nn > 0 && std::fabs(GDGVectorDot(w, n)) < 1e-12 * std::sqrt(nn) * (1 + GDGVectorLength(w))) {
        const double s = GDGVectorDot(GDGVectorCross(w, v), n) / nn, t = GDGVectorDot(GDGVectorCross(w, u), n) / nn;
        if (s >= 0 && s <= 1 && t >= 0 && t <= 1)
            return 0.0;
    }
    return std::min({point_segment(a0, b0, b1), point_segment(a1, b0, b1), point_segment(b0, a0, a1),
                     point_segment(b1, a0, a1)});
}

// A raw object's box (an arc's whole circle), and what the tests read of
// it, side by side: a line's ends, an arc's centre and radius.
struct Raw {
    GDGBox box;
    GDGVector a, b;
    double radius;
    // An arc of at most half a turn lies within its sagitta of its
    // chord a..b: then `sagitta` is that, else below 0 and a is the
    // centre.
    double sagitta;
    int32_t owner;
    int32_t type;
};

// Each raw object's source object; corner objects count with the object
// before them.
void find_owners(const OffsetChain& chain, std::vector<int32_t>& owner)
{
    const size_t raw = chain.size();
    int32_t last = -1;
    for (size_t k = raw; k-- > 0 && last < 0;)
        last = chain.origins[k];
    for (size_t k = 0; k < raw; ++k) {
        if (chain.origins[k] >= 0)
            last = chain.origins[k];
        owner[k] = last;
    }
}

// The record of raw object o, filled where it lies.
void describe_raw(const OffsetChain& chain, const GDGObject& o, int32_t owner, Raw& w)
{
    w.owner = owner;
    w.type = o.type;
    w.radius = 0.0;
    w.sagitta = -1.0;
    if (o.type == GDGARC) {
        // A corner arc not made yet as it will be made: its sweep is
        // what keeps it away from the source beyond the corner.
        const GDGArc a = chain.arc_as_made(o);
        const double sweep = std::fabs(a.arc_angle);
        if (sweep <= GDG_PI && a.radius > 0) {
            const double s = std::sin(sweep / 4);
            w.sagitta = 2 * a.radius * s * s * (1 + 1e-9) + 1e-12 * a.radius;
            w.a = a.point_at(0.0);
            w.b = a.point_at(1.0);
            w.box.set_corners(&w.a, &w.b);
            w.box.xmin -= w.sagitta;
            w.box.ymin -= w.sagitta;
            w.box.zmin -= w.sagitta;
            w.box.xmax += w.sagitta;
            w.box.ymax += w.sagitta;
            w.box.zmax += w.sagitta;
        } else {
            const GDGVector lo = GDGVectorSub(a.center, GDGVectorSet(a.radius, a.radius, a.radius));
            const GDGVector hi = GDGVectorAdd(a.center, GDGVectorSet(a.radius, a.radius, a.radius));
            w.box.set_corners(&lo, &hi);
            w.a = a.center;
        }
        w.radius = a.radius;
    } else {
        if (o.type == GDGLINE) {
            // The line's box as its box function makes it.
            const GDGVector e = o.line()->end_point();
            w.box.set_corners(&o.line()->start, &e);
            w.a = gdg_object_start(o);
            w.b = gdg_object_end(o);
        } else {
            w.box = GDGObjectBoundingBox[o.type](&o);
        }
    }
}

// One nearness test: the raw objects' records, the structure that finds
// those near a source object, and the walk over the source objects.
class ForeignNear {
public:
    ForeignNear(const OffsetChain& chain, const GDGCurve& source, double r, const GDGVector& normal,
                OffsetNearby* nearby)
        : chain_(chain), source_(source), r_(r), normal_(normal), closed_(source.is_closed()),
          count_(static_cast<int32_t>(source.count)), raw_(chain.size()), nearby_(nearby)
    {
    }

    std::vector<bool> run()
    {
        owner_->assign(raw_, -1);
        find_owners(chain_, *owner_);
        if (nearby_) {
            nearby_->owner = *owner_;
            nearby_->first.assign(raw_ + 1, 0);
            nearby_->sources.clear();
            nearby_->complete =
                std::none_of(owner_->begin(), owner_->end(), [](int32_t o) { return o < 0; });
        }
        // A convex polygon offset outwards or inwards is shown clear as a whole
        // (no pairs are looked for).
        if (gdg_offset_convex_clear(chain_, *owner_, source_, r_, normal_)) {
            if (nearby_)
                nearby_->complete = false;
            return std::vector<bool>(source_.count, false);
        }
        describe_raws();
        measure_source();
        measure_raws();
        build_search();
        normal_length_ = GDGVectorLength(normal_);
        std::vector<bool> near(source_.count, false);
        for (int32_t i = 0; i < count_; ++i)
            near[i] = near_of(i);
        if (nearby_)
            file_pairs();
        return near;
    }

private:
    // What the tests of the raw objects beside source object i find out,
    // and the source line's ends, found when first needed.
    struct Probe {
        Probe(int32_t i_, const GDGObject& src_, const GDGBox& box_) : i(i_), src(src_), box(box_) {}
        int32_t i;
        const GDGObject& src;
        const GDGBox& box;
        bool found = false, ends = false;
        GDGVector s0, s1, along;
        double beyond = 0;
    };

    void describe_raws()
    {
        std::vector<Raw>& raws = *raws_;
        raws.reserve(raw_);
        for (size_t k = 0; k < raw_; ++k)
            // Made in place: a record built aside and copied in waits for its
            // own stores to land.
            describe_raw(chain_, chain_.objects[k], (*owner_)[k], raws.emplace_back());
    }

    // Only a raw object nearer the source object than the distance has a
    // part that the trim cuts away (it keeps what lies at the distance to
    // rounding): the reach is the distance and room for the rounding of the
    // gaps below, not the length tolerance. With the tolerance, on polygons
    // of sides short beside the distance the offsets of the sides two on,
    // which pass the distance by about a side squared over twice the
    // distance, counted as near and every side went through the trim.
    // Where the distance is many objects long (fine polygons), a grid cell
    // about as large as the distance holds many raw objects and a query
    // looks at all of them: the raw objects follow each other along the raw
    // offset, and a tree over their runs leaves out the runs that pass a
    // source object beyond the reach whole. With fewer, longer objects the
    // grid costs less: the tree is taken where the distance passes about 30
    // source objects' extents (timed on regular polygons: slower at 2048
    // corners, where the distance is 18 of them, faster at 4096 and 36).
    void measure_source()
    {
        source_boxes_->assign(source_.count, GDGBox());
        std::vector<GDGBox>& source_boxes = *source_boxes_;
        double source_size = 0;
        for (int32_t i = 0; i < count_; ++i) {
            const GDGObject& src = source_.body->objects[i];
            source_boxes[i] = GDGObjectBoundingBox[src.type](&src);
            source_size += std::max(source_boxes[i].dx(), source_boxes[i].dy());
        }
        by_runs_ = raw_ > 0 && count_ > 0 && r_ > 30 * source_size / count_;
    }

    // The span of everything, which bounds the rounding of the side test
    // below, and the size of the coordinates, which bounds that of the gaps.
    void measure_raws()
    {
        const std::vector<Raw>& raws = *raws_;
        if (raw_ > 0) {
            GDGBox all = raws[0].box;
            for (const Raw& w : raws)
                all.unite(w.box);
            span_ = std::max({all.dx(), all.dy(), all.zmax - all.zmin}) + 2 * r_;
            size_ = std::max({std::fabs(all.xmin), std::fabs(all.xmax), std::fabs(all.ymin), std::fabs(all.ymax),
                              std::fabs(all.zmin), std::fabs(all.zmax)}) +
                    r_;
        }
        reach_ = r_ * (1 + 1e-6) + 1e-12 * size_;
    }

    // Without the tree, where the raw objects are long beside the distance
    // and the cells a grid of their count would have (a box grid's cells
    // grow with its boxes, and a slanted line's box spans many cells it
    // never comes near), the raw lines and arcs beside a source line are
    // found by the cells they pass; all else by their boxes.
    void build_search()
    {
        const std::vector<Raw>& raws = *raws_;
        struct RawBoxes {
            const std::vector<Raw>& raws;
            size_t size() const { return raws.size(); }
            const GDGBox& operator[](size_t k) const { return raws[k].box; }
        } raw_boxes{raws};
        double raw_extent = 0;
        for (const Raw& w : raws)
            raw_extent += std::max(w.box.dx(), w.box.dy());
        const bool long_raws =
            raw_ > 0 && raw_extent / static_cast<double>(raw_) >
                            std::max(r_, std::max(span_ - 2 * r_, 0.0) / std::sqrt(2 * static_cast<double>(raw_)));
        const bool all_capsules = long_raws && std::all_of(raws.begin(), raws.end(), [](const Raw& w) {
                                      return w.type == GDGLINE || w.type == GDGARC;
                                  });
        const bool any_other_source = std::any_of(source_.body->objects, source_.body->objects + count_,
                                                  [](const GDGObject& o) { return o.type != GDGLINE; });
        if (!by_runs_ && (!all_capsules || any_other_source))
            grid_.emplace(raw_boxes, r_);
        if (!by_runs_ && all_capsules)
            capsules_.emplace(
                raw_,
                [&](size_t k, OffsetCapsuleGrid::Shape& s) {
                    const Raw& w = raws[k];
                    if (w.type == GDGLINE || w.sagitta >= 0) {
                        s.p = w.a;
                        s.q = w.b;
                        s.grow = reach_ + std::max(w.sagitta, 0.0);
                    } else {
                        s.p = s.q = w.a;
                        s.grow = reach_ + w.radius;
                    }
                },
                reach_);
        build_run_tree();
    }

    // The tree over the raw objects' runs (empty unless it is walked), and
    // each source object's first raw object, where its walk starts.
    void build_run_tree()
    {
        const std::vector<Raw>& raws = *raws_;
        items_->assign(by_runs_ ? raw_ : 0, OffsetRunTree::Item());
        std::vector<OffsetRunTree::Item>& items = *items_;
        for (size_t k = 0; k < items.size(); ++k) {
            const Raw& w = raws[k];
            OffsetRunTree::Item& it = items[k];
            it.box = w.box;
            it.owner = w.owner;
            if (w.type == GDGLINE) {
                it.p = w.a;
                it.q = w.b;
            } else if (w.type == GDGARC && w.sagitta >= 0) {
                it.p = w.a;
                it.q = w.b;
                it.radius = w.sagitta;
            } else if (w.type == GDGARC) {
                it.p = it.q = w.a;
                it.radius = w.radius;
            } else {
                // Found near by its box alone (below): no capsule.
                it.p = it.q = w.box.centre();
                it.radius = w.box.diagonal() / 2;
                it.capsule = false;
            }
        }
        tree_.emplace(items);
        first_raw_->assign(by_runs_ ? source_.count : 0, -1);
        std::vector<int32_t>& first_raw = *first_raw_;
        for (size_t k = by_runs_ ? raw_ : 0; k-- > 0;)
            if (chain_.origins[k] >= 0 && chain_.origins[k] < count_)
                first_raw[static_cast<size_t>(chain_.origins[k])] = static_cast<int32_t>(k);
    }

    // Whether raw object k comes within the reach of the probe's source
    // object; true ends the walk.
    // Inlined into every walk: called out of line it cost more than the walk.
    [[gnu::always_inline]] inline bool test_raw(Probe& p, size_t k) const
    {
        const Raw& o = (*raws_)[k];
        const GDGBox& rb = o.box;
        const GDGBox& box = p.box;
        const double reach = reach_;
        if (o.owner < 0)
            return false;
        // The object's own offset and its neighbours' do not count, nor
        // what is apart by more than the reach along one axis.
        int32_t apart = std::abs(o.owner - p.i);
        if (closed_)
            apart = std::min(apart, count_ - apart);
        if (apart <= 1 || rb.xmin - box.xmax > reach || box.xmin - rb.xmax > reach || rb.ymin - box.ymax > reach ||
            box.ymin - rb.ymax > reach || boxes_apart(box, rb, reach))
            return false;
        if (p.src.type != GDGLINE || (o.type != GDGLINE && o.type != GDGARC)) {
            p.found = true;
            return true;
        }
        if (!p.ends) {
            p.s0 = gdg_object_start(p.src);
            p.s1 = gdg_object_end(p.src);
            p.along = GDGVectorSub(p.s1, p.s0);
            // Farther than the reach to one side of the source's carrier,
            // in the plane, with room for the rounding of the products.
            const double scale = GDGVectorLength(p.along) * normal_length_;
            p.beyond = scale * (reach * (1 + 1e-9) + 1e-12 * span_);
            p.ends = true;
        }
        if (o.type == GDGLINE) {
            const GDGVector& a = o.a;
            const GDGVector& b = o.b;
            // A segment whose ends both lie that far to one side keeps
            // out of reach of the carrier, and so of the source line.
            const double ha = GDGVectorDot(GDGVectorCross(p.along, GDGVectorSub(a, p.s0)), normal_);
            const double hb = GDGVectorDot(GDGVectorCross(p.along, GDGVectorSub(b, p.s0)), normal_);
            if (p.beyond > 0 && ((ha > p.beyond && hb > p.beyond) || (ha < -p.beyond && hb < -p.beyond)))
                return false;
            p.found = segment_gap(p.s0, p.s1, a, b) <= reach;
        } else {
            // An arc lies within its sagitta of its chord, or within
            // its radius of its centre.
            p.found = o.sagitta >= 0 ? segment_gap(p.s0, p.s1, o.a, o.b) - o.sagitta <= reach
                                     : segment_gap(p.s0, p.s1, o.a, o.a) - o.radius <= reach;
        }
        return p.found;
    }

    // Whether some raw object not of source object i or its neighbours
    // comes within the reach of it. Collecting, the walk goes on past the
    // first one and keeps each pair.
    bool near_of(int32_t i)
    {
        const GDGObject& src = source_.body->objects[i];
        Probe probe(i, src, (*source_boxes_)[i]);
        bool found = false;
        auto test = [&](size_t k) __attribute__((always_inline)) {
            if (!test_raw(probe, k))
                return false;
            found = true;
            if (!nearby_)
                return true;
            pairs_->push_back({static_cast<uint32_t>(k), i});
            probe.found = false;
            return false;
        };
        if (by_runs_) {
            walk_runs(probe, test);
        } else if (capsules_ && src.type == GDGLINE) {
            // Every raw object within reach of the line is listed in a cell it passes.
            OffsetCapsuleGrid::Shape line;
            line.p = gdg_object_start(src);
            line.q = gdg_object_end(src);
            capsules_->visit(line, test);
        } else {
            // Every raw object within reach of the box lies in the cells of
            // the box grown by a little more; the tests above decide.
            GDGBox grown = probe.box;
            const double g = reach_ * (1 + 1e-6) + 1e-9;
            grown.xmin -= g;
            grown.xmax += g;
            grown.ymin -= g;
            grown.ymax += g;
            grid_->visit(grown, test);
        }
        return found;
    }

    // The pairs kept by raw object, in the order found.
    void file_pairs()
    {
        std::vector<uint32_t>& first = nearby_->first;
        for (const Pair& p : *pairs_)
            ++first[p.raw + 1];
        for (size_t k = 1; k < first.size(); ++k)
            first[k] += first[k - 1];
        nearby_->sources.resize(pairs_->size());
        std::vector<uint32_t> at(first.begin(), first.end() - 1);
        for (const Pair& p : *pairs_)
            nearby_->sources[at[p.raw]++] = p.source;
    }

    // The walk of the run tree for the probe's source object, from its own
    // first raw object where it has one.
    template <typename Test>
    void walk_runs(const Probe& probe, Test& test) const
    {
        const int32_t i = probe.i;
        const GDGBox& box = probe.box;
        const double reach = reach_;
        const bool line = probe.src.type == GDGLINE;
        const OffsetRunTree::Probe run_probe(line ? gdg_object_start(probe.src) : GDGVector{},
                                             line ? gdg_object_end(probe.src) : GDGVector{}, size_);
        // A run is left out where the tests above leave out each of its
        // objects: owners of the object and its neighbours only, boxes
        // apart, or (beside a line, the objects found by their distance)
        // its capsule beyond the reach with room for rounding.
        auto keep = [&](const GDGBox& rb, int32_t lo, int32_t hi, const OffsetRunTree::Capsule* capsule) {
            if (lo >= i - 1 && hi <= i + 1)
                return false;
            if (rb.xmin - box.xmax > reach || box.xmin - rb.xmax > reach || rb.ymin - box.ymax > reach ||
                box.ymin - rb.ymax > reach || boxes_apart(box, rb, reach))
                return false;
            return !line || !capsule || !run_probe.beyond(*capsule, reach);
        };
        const std::vector<int32_t>& first_raw = *first_raw_;
        if (first_raw[i] >= 0)
            tree_->visit_from(static_cast<size_t>(first_raw[i]), keep, test);
        else
            tree_->visit(keep, test);
    }

    const OffsetChain& chain_;
    const GDGCurve& source_;
    const double r_;
    const GDGVector& normal_;
    const bool closed_;
    const int32_t count_;
    const size_t raw_;
    ScratchVector<int32_t, 0> owner_;
    ScratchVector<Raw, 0> raws_;
    ScratchVector<GDGBox, 0> source_boxes_;
    bool by_runs_ = false;
    double span_ = 0, size_ = 0, reach_ = 0;
    std::optional<OffsetBoxGrid> grid_;
    std::optional<OffsetCapsuleGrid> capsules_;
    ScratchVector<OffsetRunTree::Item, 0> items_;
    std::optional<OffsetRunTree> tree_;
    ScratchVector<int32_t, 1> first_raw_;
    double normal_length_ = 0;
    OffsetNearby* nearby_;
    struct Pair {
        uint32_t raw;
        int32_t source;
    };
    ScratchVector<Pair, 0> pairs_;
};

} // namespace

std::vector<bool> gdg_chain_foreign_near(const OffsetChain& chain, const GDGCurve& source, double r,
                                         const GDGVector& normal, OffsetNearby* nearby)
{
    return ForeignNear(chain, source, r, normal, nearby).run();
}
