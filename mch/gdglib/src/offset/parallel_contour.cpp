// The parallel contour of a curve: its offset with corners closed by the
// crossing of the neighbouring offsets (else an arc), then filleted.

#include "gdglib/gdg_offset.h"

#include "offset/offset_chain.h"
#include "offset/offset_convex_mitre.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The offset keeps origin indices only while the fillets need them.
GDGCurve contour_of(const GDGCurve& curve, double distance, double corner_radius, const GDGVector& normal, int flags,
                    double angle_limit)
{
    // The origins flag is read once and given to both steps, so offset and rounding agree on
    // whether origin indices are kept.
    const bool origins = (flags & GDG_PARALLEL_ORIGINS) != 0;
    const int mode = (flags & GDG_PARALLEL_SHARP) != 0 ? 2 : 3;
    GDGCurve out = GDGCurveOffset(curve, distance, &normal, mode, angle_limit, origins);
    // An empty offset, or a radius equal to zero within tolerance, skips the rounding and the bare
    // offset is returned.
    if (out.count > 0 && !gdg_is_equal(corner_radius, 0.0))
        GDGCurveRoundAll(out, corner_radius, corner_radius, normal, origins);
    return out;
}

} // namespace

// An empty curve passes, since the loop finds no object to refuse.
bool gdg_curve_of_lines_and_arcs(const GDGCurve& curve)
{
    for (uint32_t i = 0; i < curve.count; ++i) {
        const int32_t type = curve.body->objects[i].type;
        if (type != GDGLINE && type != GDGARC)
            return false;
    }
    return true;
}

GDGCurve gdg_curve_offset(const GDGCurve& curve, double distance, int corner_mode)
{
    // The single offsets of other kinds are refused, and the offset would
    // run on without their pieces.
    if (!gdg_curve_of_lines_and_arcs(curve))
        return NULLGDGCurve;
    GDGCurve out = NULLGDGCurve;
    // The convex mitred offset is tried just for mode 3. When it reports true its result is final,
    // even if empty; otherwise the general offset runs.
    if (corner_mode == 3 && gdg_offset_convex_mitred(curve, distance, out))
        return out;
    return GDGCurveOffset2D(curve, distance, corner_mode, true);
}

// Adds to the two arrays without clearing them first. A refused curve leaves both as they were.
void gdg_curve_offset_loops(const GDGCurve& curve, double distance, int corner_mode, GDGCurveArray& outer,
                            GDGCurveArray& holes)
{
    if (!gdg_curve_of_lines_and_arcs(curve))
        return;
    GDGCurve out = NULLGDGCurve;
    if (corner_mode == 3 && gdg_offset_convex_mitred(curve, distance, out)) {
        if (out.count > 0)
            outer.add(out);
        else
            GDGCurveDestruct(&out);
        return;
    }
    std::vector<OffsetLoop> loops;
    gdg_offset_loops(curve, distance, GDGZAxis, corner_mode, GDG_2PI, true, loops);
    // Largest loops first, by size without sign: areas 5, -8 and 2 come out as -8, 5, 2. Loops of
    // equal size keep their order.
    std::stable_sort(loops.begin(), loops.end(),
                     [](const OffsetLoop& x, const OffsetLoop& y) { return std::fabs(x.area) > std::fabs(y.area); });
    const bool positive = gdg_curve_signed_area(curve, GDGZAxis) > 0;
    // A loop that turns the same way as the source is an outer one, the opposite sense marks a
    // hole. With a source area of -50, a loop of -30 goes to outer and one of 4 to holes. An open
    // curve has no holes: its loops all go to outer.
    for (OffsetLoop& l : loops) {
        if (!curve.is_closed() || (l.area > 0) == positive)
            outer.add(l.curve);
        else
            holes.add(l.curve);
    }
}

// Gives -1 when there is no origin list, or when i lies past the objects or past the list.
int32_t gdg_curve_origin(const GDGCurve& curve, uint32_t i)
{
    int32_t n = 0;
    const int32_t* origins = gdg_curve_origins(curve, n);
    return origins != nullptr && i < curve.count && static_cast<int32_t>(i) < n ? origins[i] : -1;
}

GDGCurve gdg_parallel_contour(const GDGCurve& curve, double distance, double corner_radius, const GDGVector& normal,
                              int flags, double angle_limit)
{
    return contour_of(curve, distance, corner_radius, normal, flags, angle_limit);
}

void gdg_parallel_contour_in_place(GDGCurve& curve, double distance, double corner_radius, const GDGVector& normal,
                                   int flags, double angle_limit)
{
    GDGCurve result = contour_of(curve, distance, corner_radius, normal, flags, angle_limit);
    // curve is both input and target, so it may be destructed only once the result is complete.
    GDGCurveDestruct(&curve);
    curve = result;
}

void gdg_parallel_contour_into(GDGCurve& out, const GDGCurve& curve, double distance, double corner_radius,
                               const GDGVector& normal, int flags, double angle_limit)
{
    // out may be the curve itself: the result is made before out is emptied.
    GDGCurve result = contour_of(curve, distance, corner_radius, normal, flags, angle_limit);
    GDGCurveDestruct(&out);
    out = result;
}

void GDGCurve::parallel(double a, double b, int flag) { gdg_parallel_contour_in_place(*this, a, b, GDGZAxis, flag); }

GDGCurve GDGCurve::parallel_copy(double a, double b, int flag) const
{
    return gdg_parallel_contour(*this, a, b, GDGZAxis, flag);
}

void GDGCurve::parallel_into(GDGCurve& out, double a, double b, int flag) const
{
    gdg_parallel_contour_into(out, *this, a, b, GDGZAxis, flag);
}

// Passes a full turn as the angle limit, where the other member forms leave the limit to its
// default.
GDGCurve GDGCurve::parallel_full(double d, double k, int flag) const
{
    return gdg_parallel_contour(*this, d, k, GDGZAxis, flag, GDG_2PI);
}
