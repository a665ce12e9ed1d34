// Section properties of a region about given axes, the global axes and the
// principal axes, in area mode (GDGRegion...) and wire mode (GDGWire...),
// and the dispatchers that choose between them.

#include "section/section_frame.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_section.h"
#include "gdglib/gdg_tolerance.h"

#include <cmath>

namespace {

using Regions = const GDGCurveArray*;

// Doubled because the value tested is an area, a length squared: a length that is negligible at
// 1e-p leaves an area that is negligible only at 1e-2p. With p = 6, an area would be compared at
// 12 digits.
uint16_t double_digits() { return static_cast<uint16_t>(2 * gdg_length_precision); }

// Area mode: |area| about the region normal; wire mode: the total length.
double section_size(bool wire, Regions arrays, uint32_t n)
{
    // Size in wire mode is a length, in area mode an area. Callers that multiply or divide by it
    // therefore get results of a different dimension in each mode.
    if (wire)
        return GDGRegionLength(arrays, n);
    // The area is signed by the normal it is measured against. Dropping the sign keeps the size
    // non-negative, so in static_moments the sign of the result comes from the side the centroid
    // lies on alone.
    return std::fabs(GDGRegionArea(arrays, n, GDGRegionNormal(arrays, n)));
}

// Common route to the second moments in both modes: one integration over the frame (o, u, v) gives
// both axial moments and the product moment. iu belongs to the u axis, so it grows with distance
// along v, and iv the other way round. The return value is the number of curve arrays passed in,
// not a status.
int moments_in_frame(bool wire, Regions arrays, uint32_t n, const GDGVector& o, const GDGVector& u,
                     const GDGVector& v, double& iu, double& iv, double& iuv)
{
    section_region_second(arrays, n, section_frame(o, u, v), wire, iu, iv, iuv);
    return static_cast<int>(n);
}

// First moments are taken as size times centroid offset instead of by another integration. u and v
// have to be unit vectors, since the dot products serve directly as distances.
int static_moments(bool wire, Regions arrays, uint32_t n, const GDGVector& o, const GDGVector& u,
                   const GDGVector& v, double& su, double& sv)
{
    const double size = section_size(wire, arrays, n);
    const GDGVector d = GDGVectorSub(GDGSectionCentroid(wire, arrays, n), o);
    // The moment about the u axis uses the offset along v, and the reverse for sv. A size of 6
    // with its centroid at 2u + 3v from o gives su = 18 and sv = 12.
    su = size * GDGVectorDot(d, v);
    sv = size * GDGVectorDot(d, u);
    return static_cast<int>(n);
}

// Polar moment about p as the sum of two axial moments, since r^2 = x^2 + y^2 for perpendicular
// axes in the plane of the region. The sum is the same however the pair is turned, so an arbitrary
// in-plane direction will do for u.
int polar_moment(bool wire, Regions arrays, uint32_t n, const GDGVector& p, double& ip)
{
    const GDGVector normal = GDGRegionNormal(arrays, n);
    const GDGVector u = GDGVectorNormalize(GDGVectorOrthogonal(normal));
    // Built from the normal and u so that v also lies in the region's plane. A v out of that plane
    // would make iu + iv something other than the polar moment.
    const GDGVector v = GDGVectorNormalize(GDGVectorCross(normal, u));
    double iu, iv, iuv;
    const int r = moments_in_frame(wire, arrays, n, p, u, v, iu, iv, iuv);
    ip = iu + iv;
    return r;
}

// Radii sqrt(|I| / size), zero for a region without size.
void radii(double iu, double iv, double size, bool zero_size, double& ru, double& rv)
{
    // Set before the early return, so that a region without size still leaves both outputs
    // defined.
    ru = rv = 0.0;
    if (zero_size)
        return;
    // The absolute value keeps the root real when a moment comes in negative. A moment of 48 over
    // a size of 12 gives a radius of 2.
    ru = std::sqrt(std::fabs(iu) / size);
    rv = std::sqrt(std::fabs(iv) / size);
}

// Radii of gyration for any frame: the moments and the size must come from the same mode, which is
// why the one flag goes to both calls. The product moment is computed along the way and dropped.
int radii_about(bool wire, Regions arrays, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v,
                double& ru, double& rv)
{
    double iu, iv, iuv;
    moments_in_frame(wire, arrays, n, o, u, v, iu, iv, iuv);
    const double size = section_size(wire, arrays, n);
    // The zero test follows the dimension of the size: a wire's length is held against the default
    // tolerance, an area against the doubled number of digits.
    const bool zero = wire ? gdg_is_equal(size, 0.0) : gdg_is_equal_prec(size, 0.0, double_digits());
    radii(iu, iv, size, zero, ru, rv);
    return static_cast<int>(n);
}

// Radii about the global axes through the global origin, so rx pairs with the moment about X and
// ry with the one about Y. The region is not moved to its centroid first.
int radii_xy(bool wire, Regions arrays, uint32_t n, double& rx, double& ry)
{
    double ix, iy, ixy;
    moments_in_frame(wire, arrays, n, GDGNullVector, GDGXAxis, GDGYAxis, ix, iy, ixy);
    const double size = section_size(wire, arrays, n);
    radii(ix, iy, size, gdg_is_equal_prec(size, 0.0, double_digits()), rx, ry);
    return static_cast<int>(n);
}

// The principal frame, kept together because it is handed on as a whole: c becomes the origin o,
// a1 becomes u and a2 becomes v in the general functions.
struct Principal {
    GDGVector c, a1, a2;
};

// The mode goes into the search as well, so the frame must be used with moments of the same mode.
// Mixing a wire frame with area moments would give values about axes that are not principal for
// them.
Principal principal(bool wire, Regions arrays, uint32_t n, const GDGVector& normal)
{
    Principal p;
    GDGRegionPrincipalAxes(wire, arrays, n, normal, p.c, p.a1, p.a2);
    return p;
}

// This and wire_moments fix the mode inside the function, because the GDGRegionMomentsFn signature
// has no room for a wire flag. They also drop the product moment, which that signature does not
// return.
int region_moments(Regions arrays, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v,
                   double& iu, double& iv)
{
    double iuv;
    return moments_in_frame(false, arrays, n, o, u, v, iu, iv, iuv);
}

int wire_moments(Regions arrays, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v, double& iu,
                 double& iv)
{
    double iuv;
    return moments_in_frame(true, arrays, n, o, u, v, iu, iv, iuv);
}

// Picks the callback for GDGSectionModuliFromMoments, and also serves Mode::moments, so moduli and
// moments of a mode rest on the same integration.
GDGRegionMomentsFn moments_fn(bool wire) { return wire ? wire_moments : region_moments; }

// The operations of one mode, written once.
struct Mode {
    // The only state. The methods are const and work from their arguments, so one constant object
    // per mode can serve all callers.
    bool wire;

    int static_about(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v, double& su,
                     double& sv) const
    {
        return static_moments(wire, a, n, o, u, v, su, sv);
    }
    int moments(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v, double& iu,
                double& iv) const
    {
        return moments_fn(wire)(a, n, o, u, v, iu, iv);
    }
    // There is no separate integration for the product: the two axial moments come out of the same
    // call and are discarded.
    int product(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v,
                double& iuv) const
    {
        double iu, iv;
        return moments_in_frame(wire, a, n, o, u, v, iu, iv, iuv);
    }
    // GDGSectionModuliFromMoments returns nothing, so the array count is supplied here to match
    // the other operations.
    int moduli(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v, double& wu,
               double& wv) const
    {
        GDGSectionModuliFromMoments(moments_fn(wire), a, n, o, u, v, wu, wv);
        return static_cast<int>(n);
    }
    // Pattern shared by the principal operations: find the frame for this mode, then run the
    // general operation in it. i1 belongs to axis a1 and i2 to a2.
    int principal_moments(Regions a, uint32_t n, const GDGVector& normal, double& i1, double& i2) const
    {
        const Principal p = principal(wire, a, n, normal);
        return moments(a, n, p.c, p.a1, p.a2, i1, i2);
    }
    // About exact principal axes the product moment vanishes in theory, so the value mainly shows
    // how closely the computed axes meet that condition.
    int principal_product(Regions a, uint32_t n, const GDGVector& normal, double& i12) const
    {
        const Principal p = principal(wire, a, n, normal);
        return product(a, n, p.c, p.a1, p.a2, i12);
    }
    int principal_moduli(Regions a, uint32_t n, const GDGVector& normal, double& w1, double& w2) const
    {
        const Principal p = principal(wire, a, n, normal);
        return moduli(a, n, p.c, p.a1, p.a2, w1, w2);
    }
    // Takes no normal from the caller, unlike the other principal operations, and uses the
    // region's own.
    int principal_radii(Regions a, uint32_t n, double& r1, double& r2) const
    {
        const Principal p = principal(wire, a, n, GDGRegionNormal(a, n));
        return radii_about(wire, a, n, p.c, p.a1, p.a2, r1, r2);
    }
    // Uses the centroid of the same mode. By the parallel axis theorem the polar moment about
    // another point at distance d is larger by size times d^2, so a centroid from the other mode
    // would not give the minimum.
    int polar_at_centroid(Regions a, uint32_t n, double& ip) const
    {
        return polar_moment(wire, a, n, GDGSectionCentroid(wire, a, n), ip);
    }
};

// These have static storage, which is what lets mode() hand out references to them.
constexpr Mode area_mode{false};
constexpr Mode wire_mode{true};

} // namespace

// Section modulus as moment over the farthest distance from the axis. For a rectangle 2 wide along
// u and 6 high along v, centred on o, iu = 2 * 6^3 / 12 = 36 with a reach of 3, so wu = 12; iv = 6
// * 2^3 / 12 = 4 with a reach of 1, so wv = 4.
void GDGSectionModuliFromMoments(GDGRegionMomentsFn moments, const GDGCurveArray* arrays, uint32_t n,
                                 const GDGVector& o, const GDGVector& u, const GDGVector& v, double& wu, double& wv)
{
    double iu = 0.0, iv = 0.0;
    moments(arrays, n, o, u, v, iu, iv);
    // Rounding residue is snapped to an exact zero, because the tests below compare with != 0.0.
    // Without this a tiny residue would count as a real moment and yield a modulus.
    if (gdg_is_equal_prec(iu, 0.0, gdg_zero_precision))
        iu = 0.0;
    if (gdg_is_equal_prec(iv, 0.0, gdg_zero_precision))
        iv = 0.0;
    // Zero is the answer for an axis whose moment or reach is zero, and for an empty region, where
    // the loop finds no curve.
    wu = wv = 0.0;
    double eu = 0.0, ev = 0.0;
    // The reach is the largest over all curves of all arrays. It is measured along u for iv and
    // along v for iu, and not computed at all for an axis whose moment is already zero.
    for_each_curve(arrays, n, [&](const GDGCurve& c) {
        if (iv != 0.0)
            ev = std::fmax(ev, section_curve_reach(c, o, u));
        if (iu != 0.0)
            eu = std::fmax(eu, section_curve_reach(c, o, v));
    });
    // A section whose every point lies on the axis has no modulus.
    if (iv != 0.0 && ev > 0.0)
        wv = iv / ev;
    // The reach has to be positive as well, which rules out a division by zero.
    if (iu != 0.0 && eu > 0.0)
        wu = iu / eu;
}

// P is the name prefix and M the mode object, so GDGRegion with area_mode yields GDGRegionMoments
// and so on. A new operation added here appears in both modes at once. Every line but the last
// must end in a backslash, and a // comment inside would swallow the lines joined after it.
#define GDG_SECTION_DEFINE(P, M)                                                                                \
    int P##StaticMoments(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v,      \
                         double& su, double& sv)                                                               \
    {                                                                                                          \
        return M.static_about(a, n, o, u, v, su, sv);                                                          \
    }                                                                                                          \
    int P##Moments(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v, double& iu, \
                   double& iv)                                                                                 \
    {                                                                                                          \
        return M.moments(a, n, o, u, v, iu, iv);                                                               \
    }                                                                                                          \
    int P##ProductMoment(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v,      \
                         double& iuv)                                                                          \
    {                                                                                                          \
        return M.product(a, n, o, u, v, iuv);                                                                  \
    }                                                                                                          \
    int P##SectionModuli(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v,      \
                         double& wu, double& wv)                                                               \
    {                                                                                                          \
        return M.moduli(a, n, o, u, v, wu, wv);                                                                \
    }                                                                                                          \
    int P##RadiiOfGyration(Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v,    \
                           double& ru, double& rv)                                                             \
    {                                                                                                          \
        return radii_about(M.wire, a, n, o, u, v, ru, rv);                                                     \
    }                                                                                                          \
    int P##PolarMoment(Regions a, uint32_t n, const GDGVector& p, double& ip)                                   \
    {                                                                                                          \
        return polar_moment(M.wire, a, n, p, ip);                                                              \
    }                                                                                                          \
    int P##StaticMomentsXY(Regions a, uint32_t n, double& sx, double& sy)                                       \
    {                                                                                                          \
        return M.static_about(a, n, GDGNullVector, GDGXAxis, GDGYAxis, sx, sy);                                \
    }                                                                                                          \
    int P##SectionModuliXY(Regions a, uint32_t n, double& wx, double& wy)                                       \
    {                                                                                                          \
        return M.moduli(a, n, GDGNullVector, GDGXAxis, GDGYAxis, wx, wy);                                      \
    }                                                                                                          \
    int P##RadiiOfGyrationXY(Regions a, uint32_t n, double& rx, double& ry)                                     \
    {                                                                                                          \
        return radii_xy(M.wire, a, n, rx, ry);                                                                 \
    }                                                                                                          \
    int P##PrincipalMoments(Regions a, uint32_t n, const GDGVector& normal, double& i1, double& i2)             \
    {                                                                                                          \
        return M.principal_moments(a, n, normal, i1, i2);                                                      \
    }                                                                                                          \
    int P##PrincipalProductMoment(Regions a, uint32_t n, const GDGVector& normal, double& i12)                  \
    {                                                                                                          \
        return M.principal_product(a, n, normal, i12);                                                         \
    }                                                                                                          \
    int P##PrincipalSectionModuli(Regions a, uint32_t n, const GDGVector& normal, double& w1, double& w2)       \
    {                                                                                                          \
        return M.principal_moduli(a, n, normal, w1, w2);                                                       \
    }                                                                                                          \
    int P##PrincipalRadiiOfGyration(Regions a, uint32_t n, double& r1, double& r2)                              \
    {                                                                                                          \
        return M.principal_radii(a, n, r1, r2);                                                                \
    }                                                                                                          \
    int P##PolarMomentAtCentroid(Regions a, uint32_t n, double& ip) { return M.polar_at_centroid(a, n, ip); }   \
    void P##ReservedPair(double, double, double& r1, double& r2) { r1 = r2 = 0.0; }

// Both expansions must stay in this source file, since the mode objects and helpers they name are
// in its unnamed namespace.
GDG_SECTION_DEFINE(GDGRegion, area_mode)
GDG_SECTION_DEFINE(GDGWire, wire_mode)
#undef GDG_SECTION_DEFINE

// ---- Dispatchers ---------------------------------------------------------------

namespace {

// The unnamed namespace reopened here is the same one as above, so the mode objects are visible.
// The reference stays valid for as long as the program's static objects do.
const Mode& mode(bool wire) { return wire ? wire_mode : area_mode; }

} // namespace

// The two centroids differ in general, as one weighs by area and the other by length. A half disc
// of radius 1 has its area centroid about 0.424 from the diameter, while its closed outline has it
// at about 0.389. static_moments and polar_at_centroid above rely on this choice.
GDGVector GDGSectionCentroid(bool wire, Regions arrays, uint32_t n)
{
    return wire ? GDGWireCentroid(arrays, n) : GDGRegionCentroid(arrays, n);
}

int GDGSectionStaticMoments(bool wire, Regions a, uint32_t n, const GDGVector& o, const GDGVector& u,
                            const GDGVector& v, double& su, double& sv)
{
    return mode(wire).static_about(a, n, o, u, v, su, sv);
}

int GDGSectionMoments(bool wire, Regions a, uint32_t n, const GDGVector& o, const GDGVector& u, const GDGVector& v,
                      double& iu, double& iv)
{
    return mode(wire).moments(a, n, o, u, v, iu, iv);
}

int GDGSectionProductMoment(bool wire, Regions a, uint32_t n, const GDGVector& o, const GDGVector& u,
                            const GDGVector& v, double& iuv)
{
    return mode(wire).product(a, n, o, u, v, iuv);
}

int GDGSectionSectionModuli(bool wire, Regions a, uint32_t n, const GDGVector& o, const GDGVector& u,
                            const GDGVector& v, double& wu, double& wv)
{
    return mode(wire).moduli(a, n, o, u, v, wu, wv);
}

// Goes straight to radii_about, which takes the flag itself, as do the generated functions for
// this operation.
int GDGSectionRadiiOfGyration(bool wire, Regions a, uint32_t n, const GDGVector& o, const GDGVector& u,
                              const GDGVector& v, double& ru, double& rv)
{
    return radii_about(wire, a, n, o, u, v, ru, rv);
}

int GDGSectionPolarMoment(bool wire, Regions a, uint32_t n, const GDGVector& p, double& ip)
{
    return polar_moment(wire, a, n, p, ip);
}

// With X as u and Y as v, sx is the size times the centroid's y coordinate and sy the size times
// its x coordinate.
int GDGSectionStaticMomentsXY(bool wire, Regions a, uint32_t n, double& sx, double& sy)
{
    return mode(wire).static_about(a, n, GDGNullVector, GDGXAxis, GDGYAxis, sx, sy);
}

// Distances are measured from the global axes, so moving the region changes the moduli through
// both the moments and the reach.
int GDGSectionSectionModuliXY(bool wire, Regions a, uint32_t n, double& wx, double& wy)
{
    return mode(wire).moduli(a, n, GDGNullVector, GDGXAxis, GDGYAxis, wx, wy);
}

int GDGSectionRadiiOfGyrationXY(bool wire, Regions a, uint32_t n, double& rx, double& ry)
{
    return radii_xy(wire, a, n, rx, ry);
}

// Mode has no method for this one or for the next two global-axis dispatchers; each mode has its
// own function, and the flag only selects it.
int GDGSectionMomentsXY(bool wire, Regions a, uint32_t n, double& ix, double& iy)
{
    return wire ? GDGWireMomentsXY(a, n, ix, iy) : GDGRegionSecondMomentSums(a, n, ix, iy);
}

int GDGSectionProductMomentXY(bool wire, Regions a, uint32_t n, double& ixy)
{
    return wire ? GDGWireProductMomentXY(a, n, ixy) : GDGRegionProductMomentXY(a, n, ixy);
}

int GDGSectionPolarMomentXY(bool wire, Regions a, uint32_t n, double& ip)
{
    return wire ? GDGWirePolarMomentXY(a, n, ip) : GDGRegionPolarMomentSum(a, n, ip);
}

// The caller's normal is used for the axis search here and in the next two dispatchers.
int GDGSectionPrincipalMoments(bool wire, Regions a, uint32_t n, const GDGVector& normal, double& i1, double& i2)
{
    return mode(wire).principal_moments(a, n, normal, i1, i2);
}

int GDGSectionPrincipalProductMoment(bool wire, Regions a, uint32_t n, const GDGVector& normal, double& i12)
{
    return mode(wire).principal_product(a, n, normal, i12);
}

int GDGSectionPrincipalSectionModuli(bool wire, Regions a, uint32_t n, const GDGVector& normal, double& w1,
                                     double& w2)
{
    return mode(wire).principal_moduli(a, n, normal, w1, w2);
}

// No normal is asked for, because principal_radii takes the region's own.
int GDGSectionPrincipalRadiiOfGyration(bool wire, Regions a, uint32_t n, double& r1, double& r2)
{
    return mode(wire).principal_radii(a, n, r1, r2);
}

int GDGSectionPolarMomentAtCentroid(bool wire, Regions a, uint32_t n, double& ip)
{
    return mode(wire).polar_at_centroid(a, n, ip);
}

void GDGSectionReservedPair(bool, double, double, double& r1, double& r2) { r1 = r2 = 0.0; }
