// The area and centroid of a region read as loops of lines held elsewhere.
//
// A line's area is four products taken with their rounding errors, each
// error by a fused multiply-add: the library's function where the
// processor has no such instruction, the instruction itself where it has
// one. Both give the exact error, so the bits are the same either way;
// this file is compiled without contracting other products and sums into
// fused ones (the build sets it), so that nothing else differs.

#include "section/section_loops.h"

#include "gdglib/gdg_line_sums.h"

namespace {

GDGRegionAreaCentroid line_loops_sums(const GDGLineLoop* loops, uint32_t n, const GDGVector& plane)
{
    return section_loops_area_centroid(loops, n, plane);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target("fma")]] GDGRegionAreaCentroid line_loops_sums_fma(const GDGLineLoop* loops, uint32_t n,
                                                                 const GDGVector& plane)
{
    return section_loops_area_centroid(loops, n, plane);
}

#endif

} // namespace

GDGRegionAreaCentroid GDGLineLoopsAreaCentroid(const GDGLineLoop* loops, uint32_t n)
{
    const GDGVector plane = section_line_loops_plane_normal(loops, n);
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
    if (gdg_sums_have_fma())
        return line_loops_sums_fma(loops, n, plane);
#endif
    return line_loops_sums(loops, n, plane);
}
