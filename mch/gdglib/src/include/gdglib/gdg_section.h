#pragma once

// Section properties of plane regions: per-piece closed-form integrals
// (Green's theorem for areas, line integrals for wires), their sums over a
// curve and over a region, the region's plane and principal axes, and the
// section properties built on them.
//
// A region is n curve arrays; every curve is one boundary loop (area mode)
// or one boundary curve (wire mode, uniform mass per length). Area-mode
// integrals carry the loop's orientation: counter-clockwise about the normal
// counts positive, so holes are given running the other way. Wire integrals
// never change sign. The region is never changed; integrals in another frame
// are taken on transformed copies of the pieces.
//
// Lines, arcs and elliptic arcs have closed-form integrals; a NURBS piece
// is integrated numerically, span by span, to rounding accuracy.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_object.h"

#include <cstdint>

// ---- Per-piece integrals ---------------------------------------------------
// Swept area about q against the normal n (signed).
double gdg_line_area(const GDGObject* o, const GDGVector& q, const GDGVector& n);
double gdg_arc_area(const GDGObject* o, const GDGVector& q, const GDGVector& n);
double gdg_elliptic_area(const GDGObject* o, const GDGVector& q, const GDGVector& n);
// First moment of the swept area about q against n.
GDGVector gdg_line_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n);
GDGVector gdg_arc_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n);
GDGVector gdg_elliptic_area_moment(const GDGObject* o, const GDGVector& q, const GDGVector& n);
// Green contribution to the integral of x y dA (piece in the plane z = 0).
double gdg_line_product_moment(const GDGObject* o);
double gdg_arc_product_moment(const GDGObject* o);
double gdg_elliptic_product_moment(const GDGObject* o);
// Green contributions to the integrals of y^2 dA and x^2 dA.
double gdg_line_moment_yy(const GDGObject* o);
double gdg_line_moment_xx(const GDGObject* o);
double gdg_arc_moment_yy(const GDGObject* o);
double gdg_arc_moment_xx(const GDGObject* o);
double gdg_elliptic_moment_yy(const GDGObject* o);
double gdg_elliptic_moment_xx(const GDGObject* o);
// Wire integrals: first moment about q, and x y, y^2, x^2 over ds.
GDGVector gdg_line_wire_moment(const GDGObject* o, const GDGVector& q);
GDGVector gdg_arc_wire_moment(const GDGObject* o, const GDGVector& q);
GDGVector gdg_elliptic_wire_moment(const GDGObject* o, const GDGVector& q);
double gdg_line_wire_xy(const GDGObject* o);
double gdg_line_wire_yy(const GDGObject* o);
double gdg_line_wire_xx(const GDGObject* o);
double gdg_arc_wire_xy(const GDGObject* o);
double gdg_arc_wire_yy(const GDGObject* o);
double gdg_arc_wire_xx(const GDGObject* o);
double gdg_elliptic_wire_xy(const GDGObject* o);
double gdg_elliptic_wire_yy(const GDGObject* o);
double gdg_elliptic_wire_xx(const GDGObject* o);
// k0 t + k1 sin t - k2 cos t - k3 cos 2t + k4 (t/2 + sin 2t/4) + k5 (t/2 - sin 2t/4).
double gdg_arc_trig_antiderivative(double t, const double k[6]);

// The arc length of an object (elliptic arcs integrated, NURBS measured).
using GDGObjectLengthFn = double (*)(const GDGObject* object);
extern const GDGObjectLengthFn GDGObjectLength[GDG_TYPE_COUNT];

// ---- Curve sums (q is the curve's start point) ------------------------------
double GDGCurveArea(const GDGCurve& curve, const GDGVector& n);
GDGVector GDGCurveAreaCentroid(const GDGCurve& curve);
GDGVector GDGCurveWireCentroid(const GDGCurve& curve);
double GDGCurveProductMoment(const GDGCurve& curve);
double GDGCurveWireProductMoment(const GDGCurve& curve);
void GDGCurveWireMomentsXY(const GDGCurve& curve, double& ix, double& iy);
double GDGCurveWirePolarMoment(const GDGCurve& curve);
void GDGCurveWireMoments(const GDGCurve& curve, const GDGVector& o, const GDGVector& u, const GDGVector& v,
                         double& iu, double& iv);
void GDGCurveSecondMoments(const GDGCurve& curve, double& yy, double& xx);
void GDGCurvePolarMoment(const GDGCurve& curve, double& p);
void GDGCurveMoments(const GDGCurve& curve, const GDGVector& o, const GDGVector& u, const GDGVector& v, double& iu,
                     double& iv);
double GDGCurveArcLength(const GDGCurve& curve);

// ---- Region sums ------------------------------------------------------------
double GDGRegionArea(const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal);
GDGVector GDGRegionCentroid(const GDGCurveArray* arrays, uint32_t n);
// The area about +z and the statical moments about the axes u and v
// through o (as GDGRegionArea with +z and GDGSectionStaticMoments in area
// mode give them) in one walk over the pieces.
void GDGRegionAreaAndStaticMoments(const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,
                                   const GDGVector& v, double& area, double& su, double& sv);
GDGVector GDGWireCentroid(const GDGCurveArray* arrays, uint32_t n);

// A closed loop of objects held elsewhere, with no curve made of them (in
// the order and direction a curve of the region would hold them).
struct GDGObjectLoop {
    const GDGObject* objects = nullptr;
    uint32_t count = 0;
};
// What the area and the statical moments of a region come from, whatever
// the frame: the area about +z, the area about the region's own plane as a
// magnitude, and the centroid.
struct GDGRegionAreaCentroid {
    double area = 0.0;
    double size = 0.0;
    GDGVector centroid = GDGNullVector;
};
// The region of the loops, each one a curve of the region in its order,
// the empty ones left out (the same bits as the region's curves give).
GDGRegionAreaCentroid GDGLoopsAreaCentroid(const GDGObjectLoop* loops, uint32_t n);
// A closed loop of lines held elsewhere, each one of a finite length that
// is not zero: in the order and direction a curve of the region would hold
// them or, reversed, read from the last to the first with each one turned
// as GDGObjectsReverse turns it.
struct GDGLineLoop {
    const GDGLine* lines = nullptr;
    uint32_t count = 0;
    bool reversed = false;
};
// The same of such loops, to the bit what GDGLoopsAreaCentroid gives for
// their lines as objects in that order and direction.
GDGRegionAreaCentroid GDGLineLoopsAreaCentroid(const GDGLineLoop* loops, uint32_t n);
// The same of a region's curves (GDGRegionAreaAndStaticMoments's walk).
GDGRegionAreaCentroid GDGRegionAreaAndCentroid(const GDGCurveArray* arrays, uint32_t n);
// The statical moments about the axes u and v through o.
void GDGAreaCentroidStaticMoments(const GDGRegionAreaCentroid& r, const GDGVector& o, const GDGVector& u,
                                  const GDGVector& v, double& su, double& sv);
int GDGRegionProductMomentXY(const GDGCurveArray* arrays, uint32_t n, double& i);
int GDGWireProductMomentXY(const GDGCurveArray* arrays, uint32_t n, double& i);
int GDGWireMomentsXY(const GDGCurveArray* arrays, uint32_t n, double& ix, double& iy);
int GDGWirePolarMomentXY(const GDGCurveArray* arrays, uint32_t n, double& ip);
int GDGRegionSecondMomentSums(const GDGCurveArray* arrays, uint32_t n, double& yy, double& xx);
int GDGRegionPolarMomentSum(const GDGCurveArray* arrays, uint32_t n, double& p);
double GDGRegionLength(const GDGCurveArray* arrays, uint32_t n);

// ---- Plane, frames, principal axes ------------------------------------------
GDGVector GDGCurveNormal(const GDGCurve& curve);
GDGVector GDGRegionNormal(const GDGCurveArray* arrays, uint32_t n);
bool GDGRegionIsPlanar(bool wire, const GDGCurveArray* arrays, uint32_t n);
bool GDGRegionIsPlanarWithAxes(bool wire, const GDGCurveArray* arrays, uint32_t n, GDGVector u, GDGVector v);
bool GDGRegionIsInXYPlane(bool wire, const GDGCurveArray* arrays, uint32_t n);
// False when there is nothing to transform (identity axes, origin o).
bool GDGLocalFrame(const GDGVector& o, const GDGVector& u, const GDGVector& v, GDGVector& t, GDGMatrix& m);
// A deep copy in frame coordinates; the caller destroys it.
GDGCurve GDGCurveToLocalFrame(const GDGCurve& curve, const GDGVector& o, const GDGVector& u, const GDGVector& v);
// Eigenvectors of the inertia matrix ((ixx, -ixy), (-ixy, iyy)); false
// (message, outputs untouched) when no real pair exists.
bool GDGEigenvectors(GDGVector& e1, GDGVector& e2, double ixx, double iyy, double ixy);
void GDGRegionPrincipalAxes(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal,
                            GDGVector& centroid, GDGVector& axis1, GDGVector& axis2);
double GDGRegionPrincipalAxisDot(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& d);

// ---- Section properties (area mode GDGRegion..., wire mode GDGWire...) -------
using GDGRegionMomentsFn = int (*)(const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,
                                   const GDGVector& v, double& a, double& b);
void GDGSectionModuliFromMoments(GDGRegionMomentsFn moments, const GDGCurveArray* arrays, uint32_t n,
                                 const GDGVector& o, const GDGVector& u, const GDGVector& v, double& wu, double& wv);

#define GDG_SECTION_DECLARE(P)                                                                                  \
    int P##StaticMoments(const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,      \
                         const GDGVector& v, double& su, double& sv);                                         \
    int P##Moments(const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,            \
                   const GDGVector& v, double& iu, double& iv);                                               \
    int P##ProductMoment(const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,      \
                         const GDGVector& v, double& iuv);                                                    \
    int P##SectionModuli(const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,      \
                         const GDGVector& v, double& wu, double& wv);                                         \
    int P##RadiiOfGyration(const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,    \
                           const GDGVector& v, double& iu, double& iv);                                       \
    int P##PolarMoment(const GDGCurveArray* arrays, uint32_t n, const GDGVector& p, double& ip);              \
    int P##StaticMomentsXY(const GDGCurveArray* arrays, uint32_t n, double& sx, double& sy);                  \
    int P##SectionModuliXY(const GDGCurveArray* arrays, uint32_t n, double& wx, double& wy);                  \
    int P##RadiiOfGyrationXY(const GDGCurveArray* arrays, uint32_t n, double& ix, double& iy);                \
    int P##PrincipalMoments(const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal, double& i1,     \
                            double& i2);                                                                      \
    int P##PrincipalProductMoment(const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal, double& i12); \
    int P##PrincipalSectionModuli(const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal, double& w1, \
                                  double& w2);                                                                \
    int P##PrincipalRadiiOfGyration(const GDGCurveArray* arrays, uint32_t n, double& i1, double& i2);         \
    int P##PolarMomentAtCentroid(const GDGCurveArray* arrays, uint32_t n, double& ip);                        \
    void P##ReservedPair(double a, double b, double& r1, double& r2);

GDG_SECTION_DECLARE(GDGRegion)
GDG_SECTION_DECLARE(GDGWire)
#undef GDG_SECTION_DECLARE

// Dispatchers: wire mode when `wire` is set.
GDGVector GDGSectionCentroid(bool wire, const GDGCurveArray* arrays, uint32_t n);
int GDGSectionStaticMoments(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& o,
                            const GDGVector& u, const GDGVector& v, double& su, double& sv);
int GDGSectionMoments(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& o, const GDGVector& u,
                      const GDGVector& v, double& iu, double& iv);
int GDGSectionProductMoment(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& o,
                            const GDGVector& u, const GDGVector& v, double& iuv);
int GDGSectionSectionModuli(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& o,
                            const GDGVector& u, const GDGVector& v, double& wu, double& wv);
int GDGSectionRadiiOfGyration(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& o,
                              const GDGVector& u, const GDGVector& v, double& iu, double& iv);
int GDGSectionPolarMoment(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& p, double& ip);
int GDGSectionStaticMomentsXY(bool wire, const GDGCurveArray* arrays, uint32_t n, double& sx, double& sy);
int GDGSectionSectionModuliXY(bool wire, const GDGCurveArray* arrays, uint32_t n, double& wx, double& wy);
int GDGSectionRadiiOfGyrationXY(bool wire, const GDGCurveArray* arrays, uint32_t n, double& ix, double& iy);
int GDGSectionMomentsXY(bool wire, const GDGCurveArray* arrays, uint32_t n, double& ix, double& iy);
int GDGSectionProductMomentXY(bool wire, const GDGCurveArray* arrays, uint32_t n, double& ixy);
int GDGSectionPolarMomentXY(bool wire, const GDGCurveArray* arrays, uint32_t n, double& ip);
int GDGSectionPrincipalMoments(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal,
                               double& i1, double& i2);
int GDGSectionPrincipalProductMoment(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal,
                                     double& i12);
int GDGSectionPrincipalSectionModuli(bool wire, const GDGCurveArray* arrays, uint32_t n, const GDGVector& normal,
                                     double& w1, double& w2);
int GDGSectionPrincipalRadiiOfGyration(bool wire, const GDGCurveArray* arrays, uint32_t n, double& i1, double& i2);
int GDGSectionPolarMomentAtCentroid(bool wire, const GDGCurveArray* arrays, uint32_t n, double& ip);
void GDGSectionReservedPair(bool wire, double a, double b, double& r1, double& r2);

// ---- Elliptic wire sampling -------------------------------------------------
using GDGElementFn = void (*)(const GDGObject* object, double t0, double t1, void* data);
// Calls g for consecutive elements of about k times the local speed.
void gdg_elliptic_sample(const GDGObject* object, double k, GDGElementFn g, void* data);
double gdg_elliptic_sampled_xy(const GDGObject* object);
double gdg_elliptic_sampled_xx(const GDGObject* object);
double gdg_elliptic_sampled_yy(const GDGObject* object);
