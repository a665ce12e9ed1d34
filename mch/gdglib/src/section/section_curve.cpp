// Sums of the piece integrals over curves and regions, and pieces taken into
// a local frame.

#include "section/section_frame.h"
#include "section/section_sum.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "gdglib/gdg_tolerance.h"

#include <algorithm>
#include <cmath>

// Reduces lengths, areas, centroids and second moments of curves and regions to sums over their
// pieces, sending each piece by its type to a line, arc, ellipse or NURBS integral. Areas are
// swept about each curve's own start and gathered in a SectionSum, which GDGRegionArea shares
// across all its curves. Second moments are taken about the origin of x and y instead, so for
// another origin or other axes each piece first passes through a FramedPiece built from the frame
// made here. An inactive frame lets the pieces through as they stand, and the results then refer
// to the global axes.
SectionFrame section_frame(const GDGVector& o, const GDGVector& u, const GDGVector& v)
{
    SectionFrame f;
    f.active = GDGLocalFrame(o, u, v, f.t, f.m);
    return f;
}

namespace {

// The translation comes first and the matrix second, so t is in global coordinates. The NURBS
// branch of FramedPiece keeps the same order; changing only one of them would put the piece types
// in different frames.
GDGVector framed(const SectionFrame& f, const GDGVector& p) { return GDGMatrixTransformPoint(f.m, GDGVectorAdd(p, f.t)); }
// A direction has no position, so t is left out; adding it would change a line's s_vec or a
// conic's axis.
GDGVector rotated(const SectionFrame& f, const GDGVector& d) { return GDGMatrixTransformPoint(f.m, d); }

template <typename R>
void frame_conic(R& r, const SectionFrame& f)
{
    // Radii and angles need no change: they are measured along the conic's own axes, which turn
    // with it.
    r.center = framed(f, r.center);
    for (GDGVector& axis : r.frame)
        axis = rotated(f, axis);
}

} // namespace

// With an inactive frame, or a type the switch doesn't know, object_ still points at the source's
// geometry, so the source must outlive the piece. Otherwise it points into this instance's own
// members, which is why copying is deleted: a copy would point back into the first instance.
FramedPiece::FramedPiece(const GDGObject& source, const SectionFrame& frame) : object_(source)
{
    object_.borrowed = true;
    if (!frame.active)
        return;
    switch (source.type) {
    case GDGLINE:
        line_ = *source.line();
        line_.start = framed(frame, line_.start);
        line_.s_vec = rotated(frame, line_.s_vec);
        object_.geometry = &line_;
        break;
    case GDGARC:
        arc_ = *source.arc();
        frame_conic(arc_, frame);
        object_.geometry = &arc_;
        break;
    case GDGELLIPTIC:
        ellipse_ = *source.elliptic();
        frame_conic(ellipse_, frame);
        object_.geometry = &ellipse_;
        break;
    case GDGNURBS:
        // The whole spline is cloned because translate and transform work in place and would
        // otherwise move the caller's curve.
        nurbs_ = std::make_unique<GDGNurbs>(*static_cast<const GDGNurbs*>(source.geometry));
        nurbs_->translate(frame.t);
        nurbs_->transform(frame.m);
        object_.geometry = nurbs_.get();
        break;
    default:
        break;
    }
}

// Lines and conics are handed the sum itself so that they can add term by term, while a NURBS adds
// its quadrature as one finished value. An unknown type adds nothing.
void section_piece_area_into(const GDGObject* o, const GDGVector& q, const GDGVector& n, SectionSum& sum)
{
    switch (o->type) {
    case GDGLINE: section_line_area_into(o, q, n, sum); break;
    case GDGARC:
    case GDGELLIPTIC: section_conic_area_into(o, q, n, sum); break;
    case GDGNURBS: sum.add(section_nurbs_area(o, q, n)); break;
    default: break;
    }
}

double section_piece_area(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    SectionSum sum;
    section_piece_area_into(o, q, n, sum);
    return sum.value();
}

GDGVector section_piece_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n)
{
    switch (o->type) {
    case GDGLINE: return gdg_line_area_moment(o, q, n);
    case GDGARC: return gdg_arc_area_moment(o, q, n);
    case GDGELLIPTIC: return gdg_elliptic_area_moment(o, q, n);
    case GDGNURBS: return section_nurbs_area_moment(o, q, n);
    default: return GDGNullVector;
    }
}

GDGVector section_piece_wire_moment(const GDGObject* o, const GDGVector& q)
{
    switch (o->type) {
    case GDGLINE: return gdg_line_wire_moment(o, q);
    case GDGARC: return gdg_arc_wire_moment(o, q);
    case GDGELLIPTIC: return gdg_elliptic_wire_moment(o, q);
    case GDGNURBS: return section_nurbs_wire_moment(o, q);
    default: return GDGNullVector;
    }
}

// The integrals are about the origin and read only x and y, so a piece in another plane must be
// framed first. In area mode the sign follows the direction of travel: a loop run clockwise about
// +z gives negative sums, which is how an island subtracts. Wire mode weighs by length and ignores
// direction.
void section_piece_second(const GDGObject* o, bool wire, double& yy, double& xx, double& xy)
{
    yy = xx = xy = 0.0;
    switch (o->type) {
    case GDGLINE:
        yy = wire ? gdg_line_wire_yy(o) : gdg_line_moment_yy(o);
        xx = wire ? gdg_line_wire_xx(o) : gdg_line_moment_xx(o);
        xy = wire ? gdg_line_wire_xy(o) : gdg_line_product_moment(o);
        break;
    case GDGARC:
        yy = wire ? gdg_arc_wire_yy(o) : gdg_arc_moment_yy(o);
        xx = wire ? gdg_arc_wire_xx(o) : gdg_arc_moment_xx(o);
        xy = wire ? gdg_arc_wire_xy(o) : gdg_arc_product_moment(o);
        break;
    case GDGELLIPTIC:
        yy = wire ? gdg_elliptic_wire_yy(o) : gdg_elliptic_moment_yy(o);
        xx = wire ? gdg_elliptic_wire_xx(o) : gdg_elliptic_moment_xx(o);
        xy = wire ? gdg_elliptic_wire_xy(o) : gdg_elliptic_product_moment(o);
        break;
    case GDGNURBS:
        section_nurbs_second(o, wire, yy, xx, xy);
        break;
    default:
        break;
    }
}

void section_curve_second(const GDGCurve& curve, const SectionFrame& frame, bool wire, double& yy, double& xx,
                          double& xy)
{
    yy = xx = xy = 0.0;
    for (uint32_t i = 0; i < curve.count; ++i) {
        // Built anew for each piece and dropped at the end of the pass, so the pointer from get()
        // must not be kept.
        const FramedPiece piece(curve.body->objects[i], frame);
        double a = 0.0, b = 0.0, c = 0.0;
        section_piece_second(piece.get(), wire, a, b, c);
        yy += a;
        xx += b;
        xy += c;
    }
}

void section_region_second(const GDGCurveArray* arrays, uint32_t n, const SectionFrame& frame, bool wire, double& yy,
                           double& xx, double& xy)
{
    yy = xx = xy = 0.0;
    for_each_curve(arrays, n, [&](const GDGCurve& c) {
        // Left unset because section_curve_second zeroes its outputs before adding, even for an
        // empty curve.
        double a, b, d;
        section_curve_second(c, frame, wire, a, b, d);
        yy += a;
        xx += b;
        xy += d;
    });
}

namespace {

// Largest |d . (p - o)| over a conic piece: its ends and the interior
// angles where the projection peaks.
template <typename R>
double conic_reach(const R& r, double a, double b, const GDGVector& o, const GDGVector& d)
{
    const double base = GDGVectorDot(GDGVectorSub(r.center, o), d);
    // Along the conic the projection is base + pa cos(th) + pb sin(th), which swings by hypot(pa,
    // pb) about base. With base 1, pa 3 and pb 4 it runs from -4 to 6, so the reach of a full turn
    // is 6.
    const double pa = a * GDGVectorDot(r.frame[0], d), pb = b * GDGVectorDot(r.frame[1], d);
    auto at = [&](double th) { return std::fabs(base + pa * std::cos(th) + pb * std::sin(th)); };
    // arc_angle may be negative for a piece run backward, so the ends are sorted before the range
    // test below.
    const double lo = std::min(r.start_angle, r.start_angle + r.arc_angle);
    const double hi = std::max(r.start_angle, r.start_angle + r.arc_angle);
    double best = std::max(at(lo), at(hi));
    const double phi = std::atan2(pb, pa);
    // phi gives the largest signed value and phi + pi the smallest; both are tried because either
    // may have the larger magnitude once base is added.
    for (double peak : {phi, phi + GDG_PI}) {
        // The first turn of the peak angle at or above lo.
        const double th = lo + gdg_modulo(peak - lo, GDG_2PI);
        // For lo = 3pi/2, hi = 5pi/2 and a peak at pi/4, the shift gives th = 9pi/4, which lies in
        // range and counts. Without it pi/4 would seem to lie outside the arc.
        if (th <= hi)
            best = std::max(best, at(th));
    }
    return best;
}

} // namespace

// The result scales with the length of d, which is a distance only when d is a unit vector. An
// empty curve gives 0.
double section_curve_reach(const GDGCurve& curve, const GDGVector& o, const GDGVector& d)
{
    double best = 0.0;
    for (uint32_t i = 0; i < curve.count; ++i) {
        const GDGObject& obj = curve.body->objects[i];
        switch (obj.type) {
        case GDGLINE: {
            const GDGLine& l = *obj.line();
            // The projection is linear along a line, so its largest magnitude is at one of the
            // ends.
            best = std::max({best, std::fabs(GDGVectorDot(GDGVectorSub(l.start, o), d)),
                             std::fabs(GDGVectorDot(GDGVectorSub(l.end_point(), o), d))});
            break;
        }
        case GDGARC: {
            const GDGArc& a = *obj.arc();
            best = std::max(best, conic_reach(a, a.radius, a.radius, o, d));
            break;
        }
        case GDGELLIPTIC: {
            const GDGElliptic& e = *obj.elliptic();
            best = std::max(best, conic_reach(e, e.maj_radius, e.min_radius, o, d));
            break;
        }
        case GDGNURBS:
            best = std::max(best, section_nurbs_reach(&obj, o, d));
            break;
        default:
            break;
        }
    }
    return best;
}

// ---- Curve level ---------------------------------------------------------------

namespace {

GDGVector curve_start(const GDGCurve& curve) { return curve.object_start_point(0); }

} // namespace

namespace {

// Every piece must be swept about the same q. With q at the start, the chord closing an open curve
// passes through q and sweeps nothing, so an open curve yields the area it encloses with that
// chord.
void curve_area_into(const GDGCurve& curve, const GDGVector& n, SectionSum& sum)
{
    if (curve.count == 0)
        return;
    const GDGVector q = curve_start(curve);
    for (uint32_t i = 0; i < curve.count; ++i)
        section_piece_area_into(&curve.body->objects[i], q, n, sum);
}

} // namespace

double GDGCurveArea(const GDGCurve& curve, const GDGVector& n)
{
    SectionSum sum;
    curve_area_into(curve, n, sum);
    return sum.value();
}

// Area and moment share q and n, so the sign of the normal cancels in the quotient. For the
// triangle (0,0), (3,0), (0,3) only the edge opposite q sweeps anything: area 4.5 and moment (4.5,
// 4.5), giving (1, 1).
GDGVector GDGCurveAreaCentroid(const GDGCurve& curve)
{
    if (curve.count == 0)
        return GDGNullVector;
    const GDGVector q = curve_start(curve);
    const GDGVector n = GDGCurveNormal(curve);
    SectionSum sum;
    GDGVector m = GDGNullVector;
    for (uint32_t i = 0; i < curve.count; ++i) {
        section_piece_area_into(&curve.body->objects[i], q, n, sum);
        m = GDGVectorAdd(m, section_piece_area_moment(&curve.body->objects[i], q, n));
    }
    const double a = sum.value();
    // A loop without area has no centroid of its own: its start stands in.
    if (a == 0.0)
        return q;
    return GDGVectorAdd(q, GDGVectorScale(m, 1.0 / a));
}

// The moment is taken about the start, so q is added back after dividing. A line from (2,0) to
// (6,0) has moment 8 and length 4, giving an offset of 2 and a centroid at (4,0).
GDGVector GDGCurveWireCentroid(const GDGCurve& curve)
{
    if (curve.count == 0)
        return GDGNullVector;
    const GDGVector q = curve_start(curve);
    GDGVector m = GDGNullVector;
    for (uint32_t i = 0; i < curve.count; ++i)
        m = GDGVectorAdd(m, section_piece_wire_moment(&curve.body->objects[i], q));
    const double len = GDGCurveArcLength(curve);
    if (len == 0.0)
        return q;
    return GDGVectorAdd(q, GDGVectorScale(m, 1.0 / len));
}

double GDGCurveProductMoment(const GDGCurve& curve)
{
    double yy, xx, xy;
    section_curve_second(curve, SectionFrame{}, false, yy, xx, xy);
    return xy;
}

double GDGCurveWireProductMoment(const GDGCurve& curve)
{
    double yy, xx, xy;
    section_curve_second(curve, SectionFrame{}, true, yy, xx, xy);
    return xy;
}

// ix receives the y squared sum and iy the x squared sum, since each moment uses the distance from
// its own axis.
void GDGCurveWireMomentsXY(const GDGCurve& curve, double& ix, double& iy)
{
    double xy;
    section_curve_second(curve, SectionFrame{}, true, ix, iy, xy);
}

double GDGCurveWirePolarMoment(const GDGCurve& curve)
{
    double yy, xx, xy;
    section_curve_second(curve, SectionFrame{}, true, yy, xx, xy);
    // x squared plus y squared is the squared distance from the origin, so no separate polar
    // integral is needed.
    return yy + xx;
}

void GDGCurveWireMoments(const GDGCurve& curve, const GDGVector& o, const GDGVector& u, const GDGVector& v,
                         double& iu, double& iv)
{
    double xy;
    section_curve_second(curve, section_frame(o, u, v), true, iu, iv, xy);
}

void GDGCurveSecondMoments(const GDGCurve& curve, double& yy, double& xx)
{
    double xy;
    section_curve_second(curve, SectionFrame{}, false, yy, xx, xy);
}

void GDGCurvePolarMoment(const GDGCurve& curve, double& p)
{
    double yy, xx;
    GDGCurveSecondMoments(curve, yy, xx);
    p = yy + xx;
}

void GDGCurveMoments(const GDGCurve& curve, const GDGVector& o, const GDGVector& u, const GDGVector& v, double& iu,
                     double& iv)
{
    double xy;
    section_curve_second(curve, section_frame(o, u, v), false, iu, iv, xy);
}

double GDGCurveArcLength(const GDGCurve& curve)
{
    double len = 0.0;
    for (uint32_t i = 0; i < curve.count; ++i) {
        const GDGObject& o = curve.body->objects[i];
        // The type indexes a function table, so it has to be checked before the lookup.
        if (gdg_is_valid_type(o.type))
            len += GDGObjectLength[o.type](&o);
    }
    return len;
}

// ---- Region level ---------------------------------------------------------------

double GDGRegionArea(const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal)
{
    // One sum over every loop: an island takes away from the plane round
    // it without the rounding of either.
    SectionSum sum;
    // Islands must run opposite to their outer loop to subtract: 100 for the outer loop and -4 for
    // the island give 96.
    for_each_curve(arrays, n, [&](const GDGCurve& c) { curve_area_into(c, normal, sum); });
    return sum.value();
}

GDGVector GDGRegionCentroid(const GDGCurveArray* arrays, uint32_t n)
{
    const GDGVector normal = GDGRegionNormal(arrays, n);
    // An area is a product of two lengths, so its zero test takes twice the decimal digits of a
    // length.
    const uint16_t digits = static_cast<uint16_t>(2 * gdg_length_precision);
    GDGVector sum = GDGNullVector;
    double total = 0.0;
    for (const GDGObjectLoop& loop : section_loops_of(arrays, n)) {
        const LoopMoment l = section_loop_moment(loop, normal);
        if (gdg_is_equal_prec(l.a, 0.0, digits))
            continue;
        // first is about the global origin, not the loop's start, so loops can be added directly.
        // An outer loop of area 100 at (5,5) and an island of -4 at (8,5) sum to (468, 480) over
        // 96, which is (4.875, 5).
        sum = GDGVectorAdd(sum, l.first);
        total += l.a;
    }
    // The null vector returned here looks the same as a centroid at the origin, so callers can't
    // tell the two apart by the result.
    if (gdg_is_equal_prec(total, 0.0, digits))
        return GDGNullVector;
    return GDGVectorScale(sum, 1.0 / total);
}

GDGRegionAreaCentroid GDGRegionAreaAndCentroid(const GDGCurveArray* arrays, uint32_t n)
{
    // The loops refer to the curves' own objects rather than copies, so the arrays must stay
    // unchanged until the sums are done.
    const std::vector<GDGObjectLoop> loops = section_loops_of(arrays, n);
    return GDGLoopsAreaCentroid(loops.data(), static_cast<uint32_t>(loops.size()));
}

void GDGRegionAreaAndStaticMoments(const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,
                                   const GDGVector& v, double& area, double& su, double& sv)
{
    const GDGRegionAreaCentroid r = GDGRegionAreaAndCentroid(arrays, n);
    area = r.area;
    // The static moments are weighted by r.size, not by the area returned beside them. su uses the
    // centroid's offset from o along v, and sv the offset along u.
    GDGAreaCentroidStaticMoments(r, o, u, v, su, sv);
}

GDGVector GDGWireCentroid(const GDGCurveArray* arrays, uint32_t n)
{
    GDGVector sum = GDGNullVector;
    double total = 0.0;
    for_each_curve(arrays, n, [&](const GDGCurve& c) {
        const double len = GDGCurveArcLength(c);
        // The return leaves only the lambda, so a curve of no length is skipped and the walk goes
        // on.
        if (gdg_is_equal(len, 0.0))
            return;
        // Each centroid is weighted by its length: 4 at (2,0) and 2 at (5,3) sum to (18, 6) over
        // 6, which is (3, 1).
        sum = GDGVectorAdd(sum, GDGVectorScale(GDGCurveWireCentroid(c), len));
        total += len;
    });
    if (gdg_is_equal(total, 0.0))
        return GDGNullVector;
    return GDGVectorScale(sum, 1.0 / total);
}

namespace {

int region_second(const GDGCurveArray* arrays, uint32_t n, bool wire, double& yy, double& xx, double& xy)
{
    section_region_second(arrays, n, SectionFrame{}, wire, yy, xx, xy);
    // The value handed back by the wrappers below is the number of curve arrays, not of curves,
    // and says nothing about whether a sum was found.
    return static_cast<int>(n);
}

} // namespace

int GDGRegionProductMomentXY(const GDGCurveArray* arrays, uint32_t n, double& i)
{
    double yy, xx;
    return region_second(arrays, n, false, yy, xx, i);
}

int GDGWireProductMomentXY(const GDGCurveArray* arrays, uint32_t n, double& i)
{
    double yy, xx;
    return region_second(arrays, n, true, yy, xx, i);
}

int GDGWireMomentsXY(const GDGCurveArray* arrays, uint32_t n, double& ix, double& iy)
{
    double xy;
    return region_second(arrays, n, true, ix, iy, xy);
}

int GDGWirePolarMomentXY(const GDGCurveArray* arrays, uint32_t n, double& ip)
{
    double yy, xx, xy;
    const int r = region_second(arrays, n, true, yy, xx, xy);
    ip = yy + xx;
    return r;
}

// These are raw signed sums: a region whose outer loops run clockwise about +z comes out negative,
// and the sign is left to the caller.
int GDGRegionSecondMomentSums(const GDGCurveArray* arrays, uint32_t n, double& yy, double& xx)
{
    double xy;
    return region_second(arrays, n, false, yy, xx, xy);
}

int GDGRegionPolarMomentSum(const GDGCurveArray* arrays, uint32_t n, double& p)
{
    double yy, xx, xy;
    const int r = region_second(arrays, n, false, yy, xx, xy);
    p = yy + xx;
    return r;
}

// Lengths carry no direction, so island boundaries add to the total here, unlike in the area.
double GDGRegionLength(const GDGCurveArray* arrays, uint32_t n)
{
    double len = 0.0;
    for_each_curve(arrays, n, [&](const GDGCurve& c) { len += GDGCurveArcLength(c); });
    return len;
}
