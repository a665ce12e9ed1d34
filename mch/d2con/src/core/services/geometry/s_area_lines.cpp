// The first read of a plane of lines in one walk of the element records,
// the exact sums taken as each line is read (gdglib's line sums, the same
// additions in the same order as GDGLineLoopsAreaCentroid over the lines
// copied out, to the bit). The sums' serial additions leave the processor
// room to fetch the next records meanwhile.
//
// Compiled for a processor with fused multiply-add only (the products'
// errors); this file is compiled without contracting other products and
// sums into fused ones (the build sets it).

#include "services/geometry/s_area_lines.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_line_area.h"
#include "gdglib/gdg_line_sums.h"
#include "gdglib/gdg_vector.h"

#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define D2CON_AREA_LINES_FMA 1
#define D2CON_FMA [[gnu::target("fma")]]
#define D2CON_WALK_INLINE [[gnu::always_inline]] inline
#endif

#ifdef D2CON_AREA_LINES_FMA
namespace {

// Whether a signed area summed in some order has the sign of the same
// terms summed in any other order: each sum of n terms lies within
// gamma(n) * sum |terms| of the exact one (gamma(n) = n u / (1 - n u),
// u = 2^-53), so beyond twice that both have the exact sum's sign. The
// bound taken is 4 (n + 2) u times the rounded magnitudes (a margin for
// their own rounding), and nothing below the normal range is trusted.
bool sign_is_certain(double sum, double magnitudes, uint32_t terms)
{
    const double a = std::fabs(sum);
    return a > 0x1p-960 && a > magnitudes * (static_cast<double>(terms) + 2.0) * 0x1p-51;
}

// A plane's walk: the region's normal (from the first loop's first two
// lines that are not parallel, as section_line_loops_plane_normal takes
// it; the first loop's lines wait for it) and the region's sums.
class Walk {
public:
    explicit Walk(const zor_node_rec* line_node) : line_node_(line_node) {}

    const zor_node_rec* line_node() const { return line_node_; }
    bool found() const { return found_; }
    const GDGVector& normal() const { return normal_; }
    uint32_t waiting() const { return waiting_; }
    const GDGLine& waiting_line(uint32_t k) const { return waiting_lines_[k]; }

    // A line of the first loop before the normal is found; false where it
    // is not found within the first lines or is not z.
    bool wait(const GDGVector& start, const GDGVector& s_vec)
    {
        if (waiting_ == max_waiting)
            return false;
        waiting_lines_[waiting_].start = start;
        waiting_lines_[waiting_++].s_vec = s_vec;
        const GDGVector& d1 = waiting_lines_[0].s_vec;
        if (waiting_ == 1 || GDGVectorParallel(d1, s_vec))
            return true;
        normal_ = GDGVectorNormalize(GDGVectorCross(d1, s_vec));
        found_ = true;
        return gdg_normal_in_plane(normal_);
    }

    // A loop's sums into the region's; false where the first loop ended
    // without a normal.
    bool end_loop(uint32_t count, const GDGLineLoopSums& loop)
    {
        if (count == 0)
            return true;
        if (!found_)
            return false;
        region_.add_loop(loop);
        return true;
    }

    bool result(GDGRegionAreaCentroid& out) const
    {
        if (!found_)
            return false;
        out = region_.result(normal_, [] { return 0.0; });
        return true;
    }

private:
    static constexpr uint32_t max_waiting = 16;
    const zor_node_rec* line_node_;
    bool found_ = false;
    GDGVector normal_ = GDGNullVector;
    GDGLine waiting_lines_[max_waiting];
    uint32_t waiting_ = 0;
    GDGRegionSums region_;
};

// One loop's lines into its sums, in its curve's order and direction. The
// sums and the normal are the chain walk's own, so that they stay in
// registers from line to line.
class LoopRead {
public:
    D2CON_WALK_INLINE explicit LoopRead(Walk& walk)
        : walk_(walk), found_(walk.found()), normal_(walk.normal()), h_(normal_.z / 2)
    {
    }

    // False where the plane's normal is not found or is not z.
    D2CON_WALK_INLINE bool add(const GDGVector& start, const GDGVector& s_vec)
    {
        if (count_++ == 0)
            sums_.q = GDGLineLoopSums::start_of(start, s_vec);
        if (found_) {
            sums_.add(start, s_vec, normal_, h_);
            return true;
        }
        if (!walk_.wait(start, s_vec))
            return false;
        if (walk_.found()) {
            found_ = true;
            normal_ = walk_.normal();
            h_ = normal_.z / 2;
            for (uint32_t k = 0; k < walk_.waiting(); ++k)
                sums_.add(walk_.waiting_line(k).start, walk_.waiting_line(k).s_vec, normal_, h_);
        }
        return true;
    }

    D2CON_WALK_INLINE bool end() { return walk_.end_loop(count_, sums_); }

private:
    Walk& walk_;
    bool found_;
    GDGVector normal_;
    double h_;
    uint32_t count_ = 0;
    GDGLineLoopSums sums_;
};

// The chain of a part that runs as its curve does, from its first element:
// its side taken as the copying walk takes it, to the bit.
D2CON_FMA D2CON_WALK_INLINE bool walk_forward(const planepart_rec& part, Walk& walk, std::vector<double>& chords,
                                              D2con_area_chain& c)
{
    GDGLinesSignedArea side(GDGZAxis, chords);
    LoopRead loop(walk);
    for (const contourelement_rec* e = part.first_element; e != nullptr; e = e->nxt) {
        GDGLine l;
        if (!d2con_element_line(*e, walk.line_node(), l))
            return false;
        side.add(l);
        if (!loop.add(l.start, l.s_vec))
            return false;
        ++c.count;
    }
    if (c.count <= 1)
        return c.count == 0;
    double open = 0.0, closed = 0.0;
    side.finish(open, closed);
    return d2con_area_side(open, closed, c) && !c.reversed && loop.end();
}

// The chain of a part whose curve runs it the other way, from its last
// element back, each line turned as the curve turns it. Its side is the
// forward walk's signed area (about the chain's first point, so the chord
// back to it adds nothing) in another order: taken where its sign is
// certain (sign_is_certain), the terms being the same numbers.
D2CON_FMA D2CON_WALK_INLINE bool walk_backward(const planepart_rec& part, Walk& walk, D2con_area_chain& c)
{
    const contourelement_rec* last = part.first_element;
    if (last == nullptr)
        return true;
    uint32_t elements = 1;
    for (; last->nxt != nullptr; last = last->nxt)
        ++elements;
    GDGLine first;
    if (!d2con_element_line(*part.first_element, walk.line_node(), first))
        return false;
    const GDGVector r = GDGLineLoopSums::start_of(first.start, first.s_vec);
    double sum = 0.0, magnitudes = 0.0;
    uint32_t terms = 0;
    LoopRead loop(walk);
    GDGVector next_start{};
    const contourelement_rec* e = last;
    const contourelement_rec* read = nullptr;
    for (uint32_t k = 0; k < elements; ++k, read = e, e = e->prv) {
        if (e == nullptr)
            return false;
        GDGLine l;
        if (!d2con_element_line(*e, walk.line_node(), l))
            return false;
        const double t = gdg_line_area2(GDGZAxis, l, r);
        sum += t;
        magnitudes += std::fabs(t);
        ++terms;
        // The joint to the line after this one, as the forward walk sees it.
        const GDGVector end = GDGVectorAdd(l.start, l.s_vec);
        if (c.count > 0 && (end.x != next_start.x || end.y != next_start.y || end.z != next_start.z)) {
            const double chord = gdg_chord_area2(GDGZAxis, end, next_start, r);
            sum += chord;
            magnitudes += std::fabs(chord);
            ++terms;
        }
        next_start = GDGLineLoopSums::start_of(l.start, l.s_vec);
        if (!loop.add(end, GDGVectorNegate(l.s_vec)))
            return false;
        ++c.count;
    }
    // The links back must be those forward.
    if (c.count == 1 || read != part.first_element || !sign_is_certain(sum, magnitudes, terms))
        return false;
    return d2con_area_side(sum / 2.0, sum / 2.0, c) && c.reversed && loop.end();
}

// A part's chain and those of the areas inside it. Its frame is that of
// d2con_area_part_chains, written out: that template is no fused
// multiply-add code, so the chain's read would be a call of its own a part,
// and the walk's loops come out slower around it (3 % more instructions of
// the walk at the regions row's planes).
D2CON_FMA bool walk_part(const planepart_rec& part, int depth, bool top, Walk& walk, std::vector<double>& chords,
                         std::vector<D2con_area_chain>& chains)
{
    D2con_area_chain c;
    c.depth = depth;
    c.top = top;
    const bool read = part.orientation == planepart_rec::right ? walk_backward(part, walk, c)
                                                               : walk_forward(part, walk, chords, c);
    if (!read)
        return false;
    chains.push_back(c);
    for (const planepart_rec* inner = part.first_inner; inner != nullptr; inner = inner->nxt)
        if (!walk_part(*inner, depth + 1, false, walk, chords, chains))
            return false;
    return true;
}

} // namespace

bool d2con_plane_lines_walked(const plane_rec& plane, const zor_node_rec* line_node, GDGRegionAreaCentroid& out,
                              uint32_t& arrays)
{
    if (!gdg_sums_have_fma())
        return false;
    // The thread's, kept between reads; nothing below reads another plane.
    static thread_local std::vector<double> chords;
    static thread_local std::vector<D2con_area_chain> chains;
    chains.clear();
    Walk walk(line_node);
    for (const planepart_rec* part = plane.first_planepart; part != nullptr; part = part->nxt)
        if (!walk_part(*part, 0, true, walk, chords, chains))
            return false;
    if (!walk.result(out))
        return false;
    arrays = d2con_area_arrays(chains);
    return true;
}

#else

bool d2con_plane_lines_walked(const plane_rec&, const zor_node_rec*, GDGRegionAreaCentroid&, uint32_t&)
{
    return false;
}

#endif
