#pragma once

// The sums of a region's loops, whatever holds their pieces: each loop's
// area and first moment about its start, then the region's area, size and
// centroid, in one order for every kind of loop. Inline throughout, so
// that a caller compiled for another processor reads the whole walk as its
// own (the line loops' sums take the processor's fused multiply-add).

#include "section/section_frame.h"
#include "section/section_line.h"
#include "section/section_sum.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "gdglib/gdg_tolerance.h"

#include <cmath>

// The pieces of a loop as the sums read them: its start q, and each
// piece's area (added to a sum) and first moment about q.
struct SectionObjectPieces {
    const GDGObjectLoop& loop;
    GDGVector start() const { return loop.objects[0].point_at(0.0); }
    void add_area(uint32_t k, const GDGVector& q, const GDGVector& n, SectionSum& sum) const
    {
        section_piece_area_into(&loop.objects[k], q, n, sum);
    }
    void add(uint32_t k, const GDGVector& q, const GDGVector& n, SectionSum& sum, GDGVector& m) const
    {
        section_piece_area_into(&loop.objects[k], q, n, sum);
        m = GDGVectorAdd(m, section_piece_area_moment(&loop.objects[k], q, n));
    }
};

// A loop of lines: a line's start is its point at 0 as its object gives it.
struct SectionLinePieces {
    const GDGLineLoop& loop;
    SECTION_INLINE GDGVector start() const
    {
        const GDGLine l = section_loop_line(loop, 0);
        return GDGVectorAdd(l.start, GDGVectorScale(l.s_vec, 0.0));
    }
    void add_area(uint32_t k, const GDGVector& q, const GDGVector& n, SectionSum& sum) const
    {
        section_line_area_into(section_loop_line(loop, k), q, n, sum);
    }
    SECTION_INLINE void add(uint32_t k, const GDGVector& q, const GDGVector& n, SectionSum& sum, GDGVector& m) const
    {
        const GDGLine l = section_loop_line(loop, k);
        section_line_area_into(l, q, n, sum);
        m = GDGVectorAdd(m, gdg_segment_moment(l.start, l.s_vec, q, n));
    }
};

inline SectionObjectPieces section_pieces_of(const GDGObjectLoop& loop) { return {loop}; }
inline SectionLinePieces section_pieces_of(const GDGLineLoop& loop) { return {loop}; }

template <class Loop>
SECTION_INLINE LoopMoment section_loop_moment_of(const Loop& loop, const GDGVector& normal)
{
    LoopMoment l;
    if (loop.count == 0)
        return l;
    const auto pieces = section_pieces_of(loop);
    const GDGVector q = pieces.start();
    GDGVector m = GDGNullVector;
    for (uint32_t k = 0; k < loop.count; ++k)
        pieces.add(k, q, normal, l.area, m);
    l.a = l.area.value();
    l.first = GDGVectorAdd(GDGVectorScale(q, l.a), m);
    return l;
}

// A loop of lines in the plane of z: the same additions as the pieces'
// walk above, with the normal's test taken once for the loop and each line
// read in place (a line read backward turned as section_loop_line turns it).
SECTION_INLINE LoopMoment section_loop_moment_of(const GDGLineLoop& loop, const GDGVector& normal)
{
    if (!gdg_normal_in_plane(normal))
        return section_loop_moment_of<GDGLineLoop>(loop, normal);
    LoopMoment l;
    if (loop.count == 0)
        return l;
    const double h = normal.z / 2;
    GDGLineLoopSums sums;
    sums.q = SectionLinePieces{loop}.start();
    if (loop.reversed) {
        for (uint32_t k = loop.count; k-- > 0;) {
            const GDGLine& line = loop.lines[k];
            sums.add(GDGVectorAdd(line.start, line.s_vec), GDGVectorNegate(line.s_vec), normal, h);
        }
    } else {
        for (uint32_t k = 0; k < loop.count; ++k)
            sums.add(loop.lines[k].start, loop.lines[k].s_vec, normal, h);
    }
    l.area = sums.area;
    l.a = l.area.value();
    l.first = GDGVectorAdd(GDGVectorScale(sums.q, l.a), sums.m);
    return l;
}

// One sum over every loop about +z: an island takes away from the plane
// round it without the rounding of either.
template <class Loop>
double section_loops_area(const Loop* loops, uint32_t n)
{
    SectionSum sum;
    for (uint32_t i = 0; i < n; ++i) {
        if (loops[i].count == 0)
            continue;
        const auto pieces = section_pieces_of(loops[i]);
        const GDGVector q = pieces.start();
        for (uint32_t k = 0; k < loops[i].count; ++k)
            pieces.add_area(k, q, GDGZAxis, sum);
    }
    return sum.value();
}

// One walk about the region's plane normal as it is found, before its
// side is known: turning the normal only turns the sign of every piece's
// integrals, so the side, the size, the centroid and the area about +z all
// follow from these sums.
template <class Loop>
SECTION_INLINE GDGRegionAreaCentroid section_loops_area_centroid(const Loop* loops, uint32_t n, const GDGVector& plane)
{
    GDGRegionSums sums;
    for (uint32_t i = 0; i < n; ++i) {
        if (loops[i].count == 0)
            continue;
        const LoopMoment l = section_loop_moment_of(loops[i], plane);
        sums.add_loop(l.a, l.area, l.first);
    }
    return sums.result(plane, [&] { return section_loops_area(loops, n); });
}
