// Corners rounded by offsets: the rounding that holds where fillets
// between neighbouring objects run past their objects.

#include "offset/offset_round_by_offsets.h"

#include "gdglib/gdg_offset.h"
#include "offset/offset_chain.h"

#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

// The count of sources a curve's origins refer to: the span its closing
// entry gives, or its own objects.
int32_t source_count_of(const GDGCurve& curve)
{
    int32_t n = 0;
    const int32_t* origins = gdg_curve_origins(curve, n);
    if (origins && curve.is_closed() && n == static_cast<int32_t>(curve.count) + 1)
        return origins[n - 1] - origins[0];
    return static_cast<int32_t>(curve.count);
}

// The offset of the curve (corner mode as gdg_curve_offset), its objects'
// origins those of the objects of `curve` they came from.
GDGCurve offset_through_origins(const GDGCurve& curve, double distance, int corner_mode)
{
    int32_t n = 0;
    const int32_t* kept = gdg_curve_origins(curve, n);
    const auto count = static_cast<int32_t>(curve.count);
    OffsetChain chain;
    if (gdg_is_equal(distance, 0.0)) {
        // The curve itself, with its own origins (those of its objects
        // where it has none).
        gdg_chain_from_curve(curve, chain);
        return chain.release_curve(true);
    }
    GDGCurve out = gdg_curve_offset(curve, distance, corner_mode);
    if (out.count == 0)
        return out;
    gdg_chain_take_curve(out, chain);
    for (int32_t& o : chain.origins)
        o = o < 0 || o >= count ? -1 : (kept && o < n ? kept[o] : o);
    chain.source_count = source_count_of(curve);
    return chain.release_curve(true);
}

// The curve moved out by `by` (signed) with arcs and back: the corners on
// that side rounded with |by|. The way back stops short by a small radius
// and then goes the rest: the arcs of the way out about the curve's corners
// would shrink to their centres at once, and a curve whose every object
// does so (corners closer than the radius) has no offset the offset makes;
// stopped short, they stay small arcs between the rest, which the last step
// takes back to the corners as it does any arc between neighbours that
// meet there.
GDGCurve out_and_back(const GDGCurve& curve, double by)
{
    const double r = std::fabs(by), rest = std::min(r / 2, 100 * gdg_length_tolerance);
    GDGCurve out = offset_through_origins(curve, by, 1);
    if (out.count == 0)
        return out;
    GDGCurve near = offset_through_origins(out, -std::copysign(r - rest, by), 1);
    GDGCurveDestruct(&out);
    if (near.count == 0)
        return near;
    GDGCurve back = offset_through_origins(near, -std::copysign(rest, by), 1);
    GDGCurveDestruct(&near);
    return back;
}

bool is_radius(double r) { return std::isfinite(r) && r >= 0.0; }

} // namespace

GDGCurve gdg_round_by_offsets(const GDGCurve& base, double shift, double left_radius, double right_radius)
{
    if (base.count == 0 || !base.is_closed() || !gdg_curve_of_lines_and_arcs(base) || !is_radius(left_radius) ||
        !is_radius(right_radius) || !std::isfinite(shift))
        return NULLGDGCurve;
    // The corners that the shift opens (those turning away from its side;
    // without a shift those turning left) and those where its offsets
    // cross.
    const double s = shift < 0 ? -1.0 : 1.0;
    const double opened = s > 0 ? left_radius : right_radius;
    const double crossed = s > 0 ? right_radius : left_radius;
    GDGCurve a = NULLGDGCurve;
    if (gdg_is_equal(opened, 0.0)) {
        a = offset_through_origins(base, shift, 3);
    } else if (gdg_is_equal(shift, 0.0)) {
        a = out_and_back(base, -s * opened);
    } else {
        // An opened corner's fillet is an arc about the corner of the
        // sharp offset short of the shift by the radius.
        const double short_of = shift - s * opened;
        if (gdg_is_equal(short_of, 0.0)) {
            a = offset_through_origins(base, s * opened, 1);
        } else {
            GDGCurve sharp = offset_through_origins(base, short_of, 3);
            if (sharp.count > 0)
                a = offset_through_origins(sharp, s * opened, 1);
            GDGCurveDestruct(&sharp);
        }
    }
    if (a.count == 0 || gdg_is_equal(crossed, 0.0))
        return a;
    GDGCurve b = out_and_back(a, s * crossed);
    GDGCurveDestruct(&a);
    return b;
}
