// The contour commands' offset with its corners rounded: the offset with
// crossing corners (with arcs about the source's corners where the corners
// it opens are rounded with the distance), then its corners between
// consecutive source objects filleted; where a fillet does not fit, the
// source's offset rounded by offsets. Where the source is a closed convex
// polygon offset outwards and the corners are rounded with the distance,
// the result is made in one pass: each side's offset line as the offset
// makes it and, at each corner, the arc of the distance about the source
// corner from one line's end to the next one's start. That is what the two
// steps give there (to the last bits of the lines' ends), and the pass is
// taken only where each of their tests is sure to decide so; elsewhere the
// two steps run.

#include "gdglib/gdg_offset.h"

#include "offset/offset_chain.h"
#include "offset/offset_convex_clear.h"
#include "offset/offset_convex_mitre.h"
#include "offset/offset_round_by_offsets.h"
#include "offset/offset_rounded.h"
#include "ops/record_cache.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Whether the two steps are sure to give a line of every side and a fillet
// of the distance at every corner, in the plane about +z: a closed convex
// polygon of four sides or more, each longer than twice the tolerance and
// ending where the next begins (to rounding), whose corners all turn by
// between a ten-thousandth (in sine) and a little over a right angle, the
// offsets' ends there apart by over twice the tolerance, offset outwards,
// the radius of its turn the distance, and the convex offset's nearness
// shortcut sure to find it clear. With those margins the offset crosses
// every corner's offsets, its trim-free result is taken, and the rounding
// puts the fillet's centre on the source corner with the feet well within
// the lines.
//
// extent: the largest coordinate of the sides' ends; gap: the largest gap
// (by coordinates) between a side's end and the next side's start.
bool one_pass_applies(const GDGCurve& source, double distance, double first_radius, double second_radius,
                      double& extent, double& gap)
{
    const uint32_t n = source.count;
    const double tol = gdg_length_tolerance;
    if (n < 4 || !source.is_closed() || !(std::fabs(distance) > 2 * tol) ||
        (distance > 0 ? first_radius != distance : second_radius != -distance))
        return false;
    const GDGCurveBody& b = *source.body;
    // The smallest of the corners' scales by which the rounding judges that
    // a corner lies at the distance from both offset lines.
    double least_scale = std::numeric_limits<double>::infinity();
    for (uint32_t i = 0; i < n; ++i) {
        const GDGObject& o = b.objects[i];
        if (o.type != GDGLINE || !o.valid || !o.geometry || o.borrowed || b.joins[i] == GDG_JOIN_GAP ||
            b.joins[i] > GDG_JOIN_CORNER || !(o.length > 2 * tol))
            return false;
        const GDGVector& corner = o.line()->start;
        least_scale = std::min(least_scale, std::max({1.0, std::fabs(corner.x), std::fabs(corner.y)}));
        // A positive distance moves to the right: its corners turn left (an
        // inward offset is refused at its first corner).
        if (i == 1) {
            const GDGVector &u = b.objects[0].line()->s_vec, &v = o.line()->s_vec;
            if (!((u.x * v.y - u.y * v.x) * distance > 0))
                return false;
        }
    }
    const double r = std::fabs(distance);
    auto turns_fit = [&](const GDGConvexTurns& t, double& bound, double& astray) {
        extent = t.size;
        gap = t.largest_gap;
        // The offsets' ends apart by the distance times the chord of the
        // turn: 2 sin(a / 2) is sqrt(2 - 2 cos a). The crossings of the
        // offsets lie within r / cos(a / 2) of the corners, below 1.6 r at
        // these turns.
        bound = extent + 2 * r;
        astray = 1e-12 * (extent + r);
        // A side's gap and the rounding of its offset (far below 1e-15 of
        // the coordinates) move a corner off the offset lines: by a tenth of
        // what the rounding allows there at most, or it would take another
        // centre.
        const double off_lines = gap + 1e-15 * (extent + r);
        return t.least_sine > 1e-4 && t.least_cosine > -0.25 &&
               r * r * (2 - 2 * t.largest_cosine) > 4 * tol * tol * (1 + 1e-6) && gap <= 1e-14 * (extent + r) &&
               off_lines <= 1e-11 * t.least_sine * least_scale;
    };
    return gdg_offset_convex_outward_clear(source, distance, GDGZAxis, turns_fit);
}

// Whether every joint of a fillet and a line of the pass is a tangent one
// as classifying it finds it, far within the tolerances: a fillet's start
// direction strays from its line's normal by the side's gap and the
// rounding of the line's end (below 1e-15 of the coordinates), over the
// radius, and its end by about as much again, well below a tenth of the
// angle tolerance; its ends lie from the lines' by far below the length
// tolerance; and its curvature is not a line's to the length precision.
bool fillet_joints_tangent(double extent, double gap, double r)
{
    const double astray = gap + 1e-15 * (extent + r);
    return astray < 2e-13 * r && astray < 1e-3 * gdg_length_tolerance && r > 2 * gdg_length_tolerance &&
           !gdg_is_equal_prec(0.0, 1 / r, gdg_length_precision) && !gdg_is_equal_prec(0.0, -1 / r, gdg_length_precision);
}

// Every side's offset line and, after each, its corner's fillet, as the
// rounding leaves them: the lines with their sources' positions, the
// fillets with -1.
GDGCurve one_pass(const GDGCurve& source, double distance, bool tangent_joints)
{
    const uint32_t n = source.count;
    BorrowedChain borrowed;
    OffsetChain& chain = borrowed.chain;
    chain.closed = true;
    chain.source_count = static_cast<int32_t>(n);
    chain.objects.reserve(2 * static_cast<size_t>(n));
    chain.origins.reserve(2 * static_cast<size_t>(n));
    for (uint32_t i = 0; i < n; ++i) {
        chain.objects.push_back(gdg_offset_line_object(source.body->objects[i], distance, GDGZAxis));
        chain.origins.push_back(static_cast<int32_t>(i));
        chain.objects.emplace_back();
        chain.origins.push_back(-1);
    }
    // The fillet of corner i turns about source corner i, the start of
    // side i + 1, from line i's end to line i + 1's start.
    for (uint32_t i = 0; i < n; ++i) {
        const size_t at = 2 * static_cast<size_t>(i);
        const GDGObject& next = chain.objects[i + 1 < n ? at + 2 : 0];
        const GDGVector corner = source.body->objects[i + 1 < n ? i + 1 : 0].line()->start;
        chain.objects[at + 1] =
            gdg_fillet_arc(corner, gdg_object_end(chain.objects[at]), gdg_object_start(next), -distance, GDGZAxis);
    }
    return tangent_joints ? chain.release_curve_joined(true, GDG_JOIN_TANGENT) : chain.release_curve(true);
}

} // namespace

bool gdg_offset_rounded_in_one_pass(const GDGCurve& source, double distance, double first_radius, double second_radius)
{
    double extent = 0, gap = 0;
    return one_pass_applies(source, distance, first_radius, second_radius, extent, gap);
}

GDGCurve gdg_curve_offset_rounded(const GDGCurve& curve, double distance, double first_radius, double second_radius,
                                  bool* rounding_failed)
{
    if (rounding_failed)
        *rounding_failed = false;
    double extent = 0, gap = 0;
    if (one_pass_applies(curve, distance, first_radius, second_radius, extent, gap))
        return one_pass(curve, distance, fillet_joints_tangent(extent, gap, std::fabs(distance)));
    GDGCurve o = NULLGDGCurve;
    bool inwards = false;
    if (gdg_offset_convex_mitred(curve, distance, o, &inwards)) {
        // An inward offset of a convex polygon turns at every corner as the
        // source does, by a sine over 1e-4 (left for a negative distance):
        // the rounding would find no corner for a radius of 0 on that side.
        if (inwards && gdg_is_equal(distance < 0 ? first_radius : second_radius, 0.0))
            return o;
    } else if (gdg_curve_of_lines_and_arcs(curve)) {
        // The general way at once: gdg_curve_offset would try the pass
        // that has just refused. Rounded with the distance, the corners
        // where the offset opens are the arcs of the distance about the
        // source's corners: the offset with those arcs, which keeps each
        // where the trim cuts the sharp offset's corner away (two sides'
        // offsets crossing beyond a short side between them, where no
        // fillet finds the corner).
        const bool opened_with_distance = (distance > 0 ? first_radius : second_radius) == std::fabs(distance);
        o = GDGCurveOffset2D(curve, distance, opened_with_distance ? 1 : 3, true);
    }
    // Radii that are not numbers count as radii: the rounding decides what
    // they give. Where it would put in no fillet it would only rebuild the
    // offset as its chain has just released it.
    if (o.count > 0 &&
        (first_radius != 0.0 || second_radius != 0.0 || std::isnan(first_radius) || std::isnan(second_radius)) &&
        !gdg_curve_settles_without_fillets(o, first_radius, second_radius) &&
        !gdg_curve_fillet_corners(o, first_radius, second_radius, true)) {
        // A fillet that runs past its lines (a short side beside it, or a
        // corner whose offsets were cut short by the trim): the source's
        // offset with its corners rounded by offsets, as rounding with the
        // radius leaves it.
        o = gdg_round_by_offsets(curve, distance, first_radius, second_radius);
        if (rounding_failed)
            *rounding_failed = o.count == 0;
    }
    return o;
}
