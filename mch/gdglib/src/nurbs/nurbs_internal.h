#pragma once

// Helpers shared by the NURBS sources; not part of the library's interface.

#include "gdglib/gdg_object.h"
#include "gdglib/gdg_plane.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <cstdint>
#include <functional>
#include <vector>

// i taken into [0, n) (n > 0).
inline int32_t gdg_nurbs_wrap(int64_t i, int64_t n) { return static_cast<int32_t>(((i % n) + n) % n); }

// The curve itself when it is a working copy or a single Bezier span, else its working copy.
const GDGNurbs& gdg_nurbs_bezier_of(const GDGNurbs& curve);

// Every knot at multiplicity p (an open curve's ends p + 1): each span's
// Bezier points are the curve's own.
bool gdg_nurbs_in_bezier_form(const GDGNurbs& curve);

// How many working copies the cache holds now.
int32_t gdg_nurbs_cache_size();

// The working copy has every knot at multiplicity p (open ends p + 1), so
// span i starts at control point first(span 0) + i * p.
bool gdg_nurbs_working_copy_is_uniform(const GDGNurbs& copy);

// The feet from `centre` complete only at distance `radius` (within the
// tolerance): spans that keep off that distance are not searched.
void gdg_nurbs_feet_at_distance(const GDGNurbs& curve, const GDGVector& centre, double radius, GDGRealArray& out);

// The nearest parameter of a point (as parameter_of_nearest_point) with
// every sample of the first pass taken: the reference for the screened one.
double gdg_nurbs_nearest_unscreened(const GDGNurbs& curve, const GDGVector& position);

// The spans of an open curve as one-span Bezier curves, each with parameter
// from 0 to its knot interval: GDGNurbs_segment of every span, from one
// decomposition of the curve instead of a knot insertion per span (the
// points agree up to rounding).
std::vector<GDGNurbs> gdg_nurbs_bezier_spans(const GDGNurbs& curve);

// The same spans one at a time into a record the caller keeps, so that a
// search that skips most spans neither builds nor frees them. The curve
// must stay as it is while the cutter is in use.
class GDGNurbsBezierSpans {
public:
    explicit GDGNurbsBezierSpans(const GDGNurbs& curve);
    void span(int32_t i, GDGNurbs& piece);

private:
    const GDGNurbs& curve_;
    std::vector<GDGHomVector> copied_;
    const GDGHomVector* points_ = nullptr; // the Bezier points, when one decomposition serves
    bool cut_ = false;                     // the last piece was cut by knot insertion
};

// Where the span polylines of two curves cross: the parameter on each curve
// (a periodic one taken open), each crossing once by its first parameter.
// `reference` cuts the spans by knot insertion one at a time and reads a
// hit's parameter by arc length along its span, the earlier way, kept as
// the reference of the comparison tests; `estimates` reads by arc length
// from the decomposed spans (the point lists' parameters); `fast` reads
// between the parameters of the polyline's vertices, a start for Newton's
// method and no more.
enum class GDGNurbsSeeding { reference, estimates, fast };
struct GDGNurbsPairSeed {
    double s = 0.0, u = 0.0;
};
std::vector<GDGNurbsPairSeed> gdg_nurbs_pair_seeds(const GDGNurbs& curve, const GDGNurbs& other, GDGNurbsSeeding how);

// Two NURBS in one plane as the object table intersects them, seeded the
// earlier way (spans cut by knot insertion, each crossing on the second
// curve started from its nearest point): the reference of the comparison tests.
bool gdg_nurbs_pair_intersect_reference(const GDGObject* a, const GDGObject* b, GDGIntersections* list);

// Adds the pairs of crossings where A dips into B by more than the
// tolerance between two of its samples, at too small an angle for the
// polylines that seed the pair (nurbs_shallow.cpp).
void gdg_nurbs_add_shallow_crossings(const GDGNurbs& A, const GDGNurbs& B, const GDGPlaneFrame& f,
                                     GDGIntersections& list);

// The polyline through the samples as a curve of lines; with `ranges`, the
// parameters at the ends of each line the curve took, two a line.
GDGCurve gdg_nurbs_polyline(const std::vector<GDGNurbsSample>& samples, std::vector<double>* ranges);

// The bounding sphere of the curve's Bezier control points; two curves whose
// spheres are apart do not meet (GDGNurbsMayIntersect's test).
struct GDGNurbsSphere {
    GDGVector centre;
    double radius = 0.0;
};
GDGNurbsSphere gdg_nurbs_sphere(const GDGNurbs& curve);
bool gdg_nurbs_spheres_may_meet(const GDGNurbsSphere& a, const GDGNurbsSphere& b);

// The box of the Cartesian control points.
GDGBox gdg_nurbs_points_box(const std::vector<GDGHomVector>& points);

// The length of span `span` between a and b inside it, by adaptive quadrature.
double gdg_nurbs_span_length_between(const GDGNurbs& c, int32_t span, double a, double b);

// binom(n, k) from the stored triangle for n <= 9, computed beyond.
double gdg_nurbs_binomial(int n, int k);

// Bernstein forms up to this degree on the stack: the distance form of a
// span of degree p has degree 2p.
constexpr int GDG_BERNSTEIN_MAX = 2 * GDG_NURBS_TABLE_DEGREE;

// The Bernstein polynomial c of degree m halved at 1/2 (de Casteljau).
void gdg_bernstein_halves(const double* c, int m, double* left, double* right);

// Whether c (degree m) stays above lo on all of [0, 1], or below hi: its
// coefficients decide, or those of its halves, `depth` halvings deep.
bool gdg_bernstein_outside(const double* c, int m, double lo, double hi, int depth);

// The span's control points (p + 1) less q into d, when they have one weight
// (a polynomial span) and 2p is within GDG_BERNSTEIN_MAX: p, else 0.
int gdg_nurbs_span_offsets(const GDGHomVector* points, int p, const GDGVector& q, GDGVector* d);

// |C(u) - q|^2 - radius^2 of that polynomial span in Bernstein form (degree
// 2p, 2p + 1 coefficients into g), from its offsets d.
void gdg_nurbs_span_distance_form(const GDGVector* d, int p, double radius, double* g);

// Screens of a polynomial span (p + 1 control points of one weight) that
// rule out touching points, each true only where the span has none:
// no foot from q within `band` of `radius` (the cosine between point - q and
// the tangent below `cos_clear` counts as a foot);
bool gdg_nurbs_span_no_foot_in_band(const GDGHomVector* points, int p, const GDGVector& q, double radius, double band,
                                    double cos_clear);
// no touch of the ellipse about the origin with semi-axes a along x and b
// along y, found by the common-normal search and within tol of it;
bool gdg_nurbs_span_touches_no_ellipse(const GDGHomVector* points, int p, double a, double b, double tol);
// no point within tol of the x axis where the span runs along it.
bool gdg_nurbs_span_touches_no_axis(const GDGHomVector* points, int p, double tol);

// The process-wide state of the parameter searches and of the arc-length
// integration: search functions take only a parameter, so that the root
// finder can call them, and read everything else from here. Not re-entrant.
struct GDGNurbsSearchState {
    const GDGNurbs* curve = nullptr; // the current curve slot
    GDGVector reference;             // reference point or direction; the touching point of a tangent search
    bool touch_valid = false;        // the touching point belongs to the last evaluation
    GDGObject ellipse;               // owned copies of a second object
    GDGObject circle;
    GDGPlaneFrame frame;             // the frame of the curve at parameter 0
    int side = 0;                    // which of the two tangents from a point
    double a = 0.0, b = 0.0;         // the span being searched

    void set_ellipse(const GDGObject& object);
    void set_circle(const GDGObject& object);
};
extern GDGNurbsSearchState gdg_nurbs_search_state;

// Walks the span [a, b] of the curve with steps limited by its curvature
// and tangent turn (at least `divisor` steps) and calls `root` for every root
// of f bracketed by a step (refined at the precision index).
void gdg_nurbs_walk_span(const GDGNurbs& curve, double (*f)(double), double a, double b, double divisor,
                         uint16_t root_precision, const std::function<void(double)>& root);

// The point moved into the plane of the curve's frame at parameter 0.
GDGVector gdg_nurbs_into_plane(const GDGNurbs& curve, const GDGVector& p);
