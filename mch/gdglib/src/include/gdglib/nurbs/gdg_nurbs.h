#pragma once

// NURBS curves: evaluation, knots, splitting and intersections.

#include "gdglib/gdg_box.h"
#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_plane.h"
#include "gdglib/gdg_vector.h"
#include "gdglib/nurbs/gdg_hom_vector.h"

#include <cstdint>
#include <span>
#include <vector>

struct GDGObject;
struct GDGCurve;
class GDGIntersections;
class Kex_symbol_rec;
class Zor_mif_buffer_class;

// Two NURBS parameters this close count as one, and a parameter this close to
// a knot lies on it. A fixed constant, not one of the library's tolerances.
constexpr double GDG_NURBS_PARAMETER_TOLERANCE = 1e-6;
// Evaluation keeps a table of binomial coefficients up to this degree.
constexpr int GDG_NURBS_TABLE_DEGREE = 9;

// End-condition codes of `start_cond` and `end_cond`.
enum GDGEndCondition : int16_t {
    GDG_END_PERIODIC = 0, // closed and periodic (either end having 0 makes the curve periodic)
    GDG_END_EXPLICIT = 1, // open; a tangent is given, or the second control point is kept
    GDG_END_LINEAR = 2,
    GDG_END_BESSEL = 3,
    GDG_END_QUADRATIC = 4,
    GDG_END_NATURAL = 5,
};

// Codes of GDGNurbs::locate_span.
constexpr int GDG_LOCATE_AT_KNOT = -3;
constexpr int GDG_LOCATE_BEFORE_START = -2;
constexpr int GDG_LOCATE_AT_START = -1;
constexpr int GDG_LOCATE_INSIDE = 0;
constexpr int GDG_LOCATE_AT_END = 1;
constexpr int GDG_LOCATE_BEYOND_END = 2;

// Codes of GDGNurbs::evaluate: 0 inside a span; 1 at the start of an open
// curve or at a knot evaluated from the right; -1 at the end of an open curve
// or at a knot evaluated from the left; -2 / 2 extrapolated before the start /
// beyond the end of an open curve.
constexpr int GDG_EVAL_INSIDE = 0;
constexpr int GDG_EVAL_RIGHT_OF_KNOT = 1;
constexpr int GDG_EVAL_LEFT_OF_KNOT = -1;
constexpr int GDG_EVAL_BEFORE_START = -2;
constexpr int GDG_EVAL_BEYOND_END = 2;

// Flags of GDGNurbs::insert_knot_at_parameter.
constexpr int16_t GDG_INSERT_NEW = 1;
constexpr int16_t GDG_INSERT_RAISED = 2;
constexpr int16_t GDG_INSERT_NOTHING = 4;
constexpr int16_t GDG_INSERT_EXTENDED = 8;

// Results of GDGNurbs::remove_knot.
constexpr int16_t GDG_REMOVE_EXACT = 0;
constexpr int16_t GDG_REMOVE_APPROXIMATE = 1;
constexpr int16_t GDG_REMOVE_REFUSED = 2;

// Flags of the editing operations, combined by OR.
constexpr int16_t GDG_EDIT_SOLVED = 1;
constexpr int16_t GDG_EDIT_REMOVED_OR_REFUSED = 2;
constexpr int16_t GDG_EDIT_NOT_POSSIBLE = 4;
constexpr int16_t GDG_EDIT_NOT_INTERPOLABLE = 16;

// One sample of a curve: parameter, span and homogeneous point.
struct GDGNurbsSample {
    double parameter = 0.0;
    int32_t span = 0;
    GDGHomVector point;
};

// The rational B-spline curve of the library (3D; the 2D modules use z = 0).
//
// Knot invariants (n knots, p the degree, the domain always starts at 0):
// - open: the first and last knots are clamped; control points = sum of the
//   multiplicities - p - 1; spans = n - 1; knot 0 reads 0 whatever it stores.
// - periodic: the first knot record stores the period T instead of 0; every
//   other record is an interior knot; spans = n, the last one ending at T;
//   control points = sum of the multiplicities, indices wrap around.
//
// Evaluation runs on process-wide Bezier-form working copies of the few
// curves last evaluated (every knot raised to multiplicity p), so repeated
// evaluation, also of several curves in turn, pays for the decomposition once. The control points and knots
// are private so that no change of them can miss that copy: every setter and
// mutating accessor releases it, as does every operation that changes the
// degree or conditions; code that writes `degree` or the conditions directly
// must call gdg_nurbs_release_working_copy itself.
class GDGNurbs;
void gdg_nurbs_release_working_copy(const GDGNurbs* curve);

class GDGNurbs {
public:
    GDGNurbs* source = nullptr; // set only in the working copy: the curve it was made from
    int16_t degree = 0;
    int16_t start_cond = GDG_END_EXPLICIT;
    int16_t end_cond = GDG_END_EXPLICIT;
    bool chordal = false;
    bool interpolating = false;

    // ---- Construction and lifecycle ----------------------------------------
    GDGNurbs() = default;
    // Control points from Cartesian points times their weights; the full knot
    // vector (repeated values for multiple knots) is merged into distinct
    // knots by exact equality. As many knot values as points: periodic,
    // otherwise open. Nothing is validated.
    GDGNurbs(int16_t degree, std::span<const GDGVector> points, std::span<const double> weights,
             std::span<const double> knot_vector);
    GDGNurbs(int16_t degree, const GDGVectorList& points, const GDGRealArray& weights, const GDGRealArray& knot_vector);
    GDGNurbs(int16_t degree, const GDGVector* points, int32_t count, const GDGRealArray& weights,
             const GDGRealArray& knot_vector);
    GDGNurbs(const GDGNurbs& other);
    GDGNurbs(GDGNurbs&& other) noexcept;
    GDGNurbs& operator=(const GDGNurbs& other);
    GDGNurbs& operator=(GDGNurbs&& other) noexcept;
    virtual ~GDGNurbs();

    // The interpolant of the points (chordal and interpolating set). A start
    // tangent forces start condition 1 and turns a periodic end into Bessel
    // (3); an end tangent likewise.
    static GDGNurbs GDGNurbs_interpolating(int16_t degree, std::span<const GDGVector> points, int16_t start_cond,
                                           int16_t end_cond, const GDGVector* start_tangent = nullptr,
                                           const GDGVector* end_tangent = nullptr);
    static GDGNurbs GDGNurbs_interpolating(int16_t degree, const GDGVectorList& points, int16_t start_cond,
                                           int16_t end_cond, const GDGVector* start_tangent = nullptr,
                                           const GDGVector* end_tangent = nullptr);
    // The same interpolant made in this curve: its arrays are reused (no
    // allocation while the point count stays), the result is the one
    // GDGNurbs_interpolating gives. `data` holds the points with weight 1;
    // a closed list may lose its repeated last point.
    void make_interpolating(int16_t degree, std::vector<GDGHomVector>& data, int16_t start_cond, int16_t end_cond,
                            const GDGVector* start_tangent = nullptr, const GDGVector* end_tangent = nullptr);
    // The exact NURBS of a line, arc, elliptic arc or NURBS object.
    static GDGNurbs GDGNurbs_object(const GDGObject& object);
    // The open piece between two parameters, parameter starting at 0, in the
    // source's direction; through the seam of a periodic curve when t1 > t2.
    static GDGNurbs GDGNurbs_segment(const GDGNurbs& source, double t1, double t2);

    // ---- Accessors -----------------------------------------------------------
    int16_t get_degree() const { return degree; }
    bool is_periodic() const { return start_cond == GDG_END_PERIODIC || end_cond == GDG_END_PERIODIC; }
    bool is_open() const { return !is_periodic(); }
    int32_t get_point_count() const { return static_cast<int32_t>(points_.size()); }
    int32_t get_knot_count() const { return static_cast<int32_t>(knots_.size()); }
    int32_t get_span_count() const { return is_periodic() ? get_knot_count() : get_knot_count() - 1; }
    int16_t get_multiplicity(int32_t i) const { return knots_[static_cast<std::size_t>(i)].multiplicity; }
    int16_t knot_multiplicity(int32_t i) const { return get_multiplicity(i); }
    double get_weight(int32_t i) const { return points_[static_cast<std::size_t>(i)].w; }
    const std::vector<GDGHomVector>& points() const { return points_; }
    const std::vector<GDGKnot>& knots() const { return knots_; }
    // The control points (homogeneous, weight in w), for callers that
    // iterate them; knots() gives the knots.
    const std::vector<GDGHomVector>& control_points() const { return points_; }

    // ---- Changes of control points and knots ----------------------------------
    // Each releases the working copy. The edit_ accessors release it when
    // called; a reference they gave may be kept and written through after
    // the curve was evaluated: the working copy of a curve whose storage was
    // lent is then checked against the points and knots at every use.
    std::vector<GDGHomVector>& edit_points();
    std::vector<GDGKnot>& edit_knots();
    // A reference to the points or knots was handed out (edit_points,
    // edit_knots) and may still be written through.
    bool storage_lent() const { return lent_; }
    // Changes the points and knots in place through f(points, knots), which
    // keeps no reference to them: the working copy is released before and
    // after, and the storage is not lent.
    template <class F>
    void change_storage(F&& f)
    {
        gdg_nurbs_release_working_copy(this);
        f(points_, knots_);
        gdg_nurbs_release_working_copy(this);
    }
    void set_knot(int32_t i, double value);
    void set_multiplicity(int32_t i, int16_t multiplicity);
    // Index taken modulo the point count; the weight stays. Returns 0.
    int set_control_point(int32_t i, const GDGVector& p);
    bool is_working_copy() const;
    // The counts agree with the knot vector, so indexing is safe.
    bool is_consistent() const;

    // ---- Knot vector, spans and parameters ----------------------------------
    // Knot i's value; inline for the open curve's plain index, which every
    // evaluation asks for several times.
    double get_knot(int32_t i) const
    {
        const int32_t n = get_knot_count();
        if (!is_periodic() && i >= 1 && i < n)
            return knots_[static_cast<std::size_t>(i)].value;
        return get_knot_slow(i);
    }
    double get_end_parameter() const { return get_knot(get_span_count()); }
    double get_knot_interval(int32_t span) const;
    void get_span_range(int32_t span, double& start, double& end) const;
    void get_span_points(int32_t span, int32_t& first, int32_t& last) const;
    // The value k places away from the last copy of knot i in the expanded
    // knot vector (periodic curves wrap, adding or subtracting the period).
    double get_expanded_knot(int32_t i, int32_t k) const;
    double normalize_parameter(double t, bool clamp) const;
    // Normalises t (written back) and returns a GDG_LOCATE_ code, the span and its range.
    int locate_span(double& t, int32_t& span, double& start, double& end) const;
    bool parameters_equal(double t1, double t2) const;
    bool parameter_in_range(double t, double lo, double hi) const;
    // count 0 means the current knot count.
    bool is_interpolable(int32_t count = 0) const;

    // ---- Knot insertion and removal ---------------------------------------------
    // v > 0: inserts v inside span k; otherwise raises knot k once.
    void insert_knot(int32_t k, double v);
    // Removes knot k once; a GDG_REMOVE_ result. tol < 0: no limit; b > -p:
    // deletes control point b; mode c < 0 averages, 0 <= c < k keeps the right
    // estimates, c >= k the left ones.
    int16_t remove_knot(int32_t k, double tol, int32_t b, int32_t c);
    void to_bezier_form();
    // GDG_INSERT_ flags; t is normalised and, for an extension at the start, becomes 0.
    int16_t insert_knot_at_parameter(double& t);

    // ---- Evaluation -------------------------------------------------------------
    // out[0] the point, out[r] the r-th derivative (r <= degree), all Cartesian with w = 1.
    void evaluate_segment(int32_t span, double d, std::span<GDGHomVector> out) const;
    int evaluate(double t, std::span<GDGHomVector> out, bool from_right) const;
    bool evaluate_right(double t, std::span<GDGHomVector> out) const;
    bool evaluate_left(double t, std::span<GDGHomVector> out) const;
    // Appends the point and the derivatives 1 .. p; returns the evaluate code.
    int derivatives_at(double t, GDGVectorList& list) const;
    // Signed 2D curvature (positive for a left turn).
    double curvature_at(double t) const;
    // De Casteljau split of one Bezier segment of degree p at u.
    static void subdivide(int16_t p, std::span<const GDGHomVector> bezier, double u, std::span<GDGHomVector> left,
                          std::span<GDGHomVector> right);

    // ---- Interpolation ----------------------------------------------------------
    // knot_mode > 0 recomputes the knots by chord length; 0 (and < 0 for
    // periodic curves) keeps the current ones.
    void interpolate(std::vector<GDGHomVector>& data, const GDGHomVector* start_vector, const GDGHomVector* end_vector,
                     int knot_mode);
    void set_periodic_chord_knots(const std::vector<GDGHomVector>& data);
    void set_open_chord_knots(const std::vector<GDGHomVector>& data);
    // False when the points determine no curve (an even count for a quadratic, unless consistent).
    bool solve_periodic_interpolation(const std::vector<GDGHomVector>& data);
    void solve_open_interpolation(const std::vector<GDGHomVector>& data, const GDGHomVector& start_value,
                                  const GDGHomVector& end_value);

    // ---- Editing of interpolating curves -----------------------------------------
    // The curve points at the knots, in knot order.
    std::vector<GDGHomVector> get_knot_points() const;
    void update_knot_for_point(int32_t a, const std::vector<GDGHomVector>& data);
    int16_t reinterpolate_range(int32_t a, int32_t b);
    int16_t insert_point(const GDGVector& position, int32_t a);
    int16_t add_point_at_parameter(double t);
    // A periodic curve becomes an open one of the same shape and domain.
    void make_open();
    int32_t nearest_knot_point(const GDGVector& position) const;

    // ---- Nearest point, length, sampling ---------------------------------------
    void find_nearest(const GDGHomVector& q, GDGNurbsSample& out, bool within) const;
    double parameter_of_nearest_point(const GDGVector& position) const;
    double length_between(double t1, double t2) const;
    double span_length(int32_t span) const;
    double length() const;
    static bool is_segment_flat(int16_t p, std::span<const GDGHomVector> bezier, double tol);
    void flatten_segment(double tol, std::span<const GDGHomVector> bezier, int32_t span, double t0, double t1,
                         std::vector<GDGNurbsSample>& out) const;
    void sample_span(std::vector<GDGNurbsSample>& out, int32_t span, double& tol, bool with_end) const;
    void sample_span_points(GDGVectorList& list, int32_t span, double tol, bool with_end) const;
    // From the start to the end, without repeated points.
    void sample_points(GDGVectorList& list, double tol) const;
    void get_knot_point_vectors(GDGVectorList& list) const;
    void get_control_point_vectors(GDGVectorList& list) const;
    // The polyline through the sample points as a curve of lines; the caller owns it.
    GDGCurve to_curve(double tol) const;

    // ---- Range of the curve (the NURBS cells of an object's cuts) -------------------
    // The curve begins at its point at parameter d, keeps its start and ends
    // at parameter L, or becomes its part between a and b; the parameter of
    // the result starts at 0 (gdg_nurbs_set_start, gdg_nurbs_set_length,
    // gdg_nurbs_trim).
    void cut_start(double d);
    void cut_end(double L);
    void restrict(double a, double b);

    // ---- Transformations ---------------------------------------------------------
    void transform(const GDGMatrix& M);
    void transform_rigid(const GDGMatrix& M);
    void mirror_at_line(const GDGObject& line);
    void mirror_at_plane(const GDGPlaneFrame& plane);
    void rotate(const GDGLine& axis, double angle);
    // t becomes T - t.
    void reverse();
    void translate(const GDGVector& v);
    // 0 when the control polygon is straight, else the first index off its line.
    int32_t first_off_line_point() const;

    // ---- Arc length parameter -------------------------------------------------------
    double parameter_at_length(double s) const;

    // ---- Local shape -----------------------------------------------------------------
    bool contains_point(const GDGVector& p) const;
    bool curvature_centre(double t, GDGVector& centre, double& radius) const;
    bool frame_at(GDGPlaneFrame& frame, double t) const;
    // Planar parameter intervals as (start, end) pairs when `intervals` is given.
    bool planar_parts(std::vector<std::pair<double, double>>* intervals) const;
    bool is_parallel_to_plane(const GDGPlaneFrame& plane) const;
    bool lies_in_plane(const GDGPlaneFrame& plane) const;
    bool is_coplanar_with(const GDGObject& object) const;
    bool is_parallel_to(const GDGObject& object) const;

    // ---- Parameter search ------------------------------------------------------------
    void find_parameters(double (*f)(double), const GDGVector& q, GDGRealArray& out, bool circle_check) const;
    void foot_parameters(const GDGVector& p, GDGRealArray& out) const;
    // The parameter of the nearest of start, foot points and end.
    double nearest_parameter(const GDGVector& p) const;
    bool tangents_from_point(const GDGVector& p, GDGLineArray& out) const;
    void direction_parameters(const GDGVector& d, GDGRealArray& out) const;

    // ---- Intersection with a line, arc or ellipse ---------------------------------------------
    bool intersect(const GDGObject& object, GDGIntersections& list) const;

    // ---- Stored form -----------------------------------------------------------------
    bool write_to_file(Zor_mif_buffer_class& buffer) const;
    // Files of file-IO version 1 and below have no record word. False, and
    // the curve unchanged, for a damaged stream.
    bool read_from_file(Zor_mif_buffer_class& buffer, int32_t io_version);

    // ---- Script form (built with the script interpreter) -------------------------------
    // The group (points, knots, degree, start condition, end condition,
    // chordal, interpolating); points (p, P1 .. Pp) with each Pi four reals,
    // knots (k, K1 .. Kk) with each Ki (value, multiplicity).
    void to_kex_list(Kex_symbol_rec* result) const;
    // Reads the seven members from the group's elements, starting after
    // *iterator (at the first element when there is none) and leaving
    // *iterator on the last element read. Appends to the curve's points and
    // knots; false at the first missing or wrong element, for end conditions
    // other than 0, 1, 2, 3, 5, and for an open curve whose first knot is simple.
    bool from_kex_list(const Kex_symbol_rec* cell, Kex_symbol_rec** iterator);

private:
    std::vector<GDGHomVector> points_;
    std::vector<GDGKnot> knots_;
    bool lent_ = false;

    // For the operations that release the working copy themselves.
    int16_t& multiplicity(int32_t i) { return knots_[static_cast<std::size_t>(i)].multiplicity; }
    void merge_knot_vector(std::span<const double> knot_vector);
    bool decompose_to_bezier();
    int32_t first_point_of_span0() const;
    double get_knot_slow(int32_t i) const;
    // find_nearest; `screen` skips the spans that cannot hold a nearer sample.
    void find_nearest_screened(const GDGHomVector& q, GDGNurbsSample& out, bool within, bool screen) const;
    friend double gdg_nurbs_nearest_unscreened(const GDGNurbs& curve, const GDGVector& position);
};

// ---- Lifecycle and control points ------------------------------------------------
bool gdg_nurbs_clear(GDGNurbs& curve);
GDGVector gdg_nurbs_control_point(const GDGNurbs& curve, int32_t i);
// Refuses (returns 1, curve unchanged) a weight that is not finite and positive.
int gdg_nurbs_set_weight(GDGNurbs& curve, int32_t i, double w);
// A control point a curve may take from a file or a script: finite
// coordinates and a finite positive weight. A weight of zero or below puts
// the curve through infinity, where it has no length and no shape to draw.
bool gdg_control_point_usable(const GDGHomVector& point);
int32_t gdg_nurbs_nearest_control_point(const GDGNurbs& curve, const GDGVector& position);

// ---- Working copy ----------------------------------------------------------------
// The Bezier-form copy of the curve (built when none of the cached ones is of
// it); null when asked of a working copy itself. Valid until the curve is
// changed or destroyed, or until copies of eight other curves were built.
// Releasing drops the copy of that curve only.
GDGNurbs* gdg_nurbs_working_copy(const GDGNurbs& curve);
void gdg_nurbs_release_working_copy(const GDGNurbs* curve);
// Drops every cached working copy unless the given curve is one of them
// (a working copy asking must not lose itself); null drops them all.
void gdg_nurbs_cache_release(const GDGNurbs* nurbs);
// True (nothing done) when knot k already has full multiplicity.
bool gdg_nurbs_raise_multiplicity(GDGNurbs& curve, int32_t k);

// ---- Evaluation ---------------------------------------------------------------------
GDGVector gdg_nurbs_point_at(const GDGNurbs& curve, double t);
GDGVector gdg_nurbs_tangent_at(const GDGNurbs& curve, double t);
bool gdg_nurbs_derivatives_right(const GDGNurbs& curve, double t, GDGVectorList& list);
bool gdg_nurbs_derivatives_left(const GDGNurbs& curve, double t, GDGVectorList& list);
GDGHomVector gdg_nurbs_knot_point(const GDGNurbs& curve, int32_t i);
GDGVector gdg_nurbs_knot_point_vector(const GDGNurbs& curve, int32_t i);
GDGHomVector gdg_nurbs_forward_handle(const GDGNurbs& curve, int32_t i);
GDGVector gdg_nurbs_forward_handle_vector(const GDGNurbs& curve, int32_t i);
GDGHomVector gdg_nurbs_backward_handle(const GDGNurbs& curve, int32_t i);
GDGVector gdg_nurbs_backward_handle_vector(const GDGNurbs& curve, int32_t i);
GDGBox gdg_nurbs_bounding_box(const GDGNurbs& curve);

// ---- Editing -----------------------------------------------------------------------------
int16_t gdg_nurbs_remove_knot_point(GDGNurbs& curve, int32_t a, double tol, int32_t b);
int16_t gdg_nurbs_reparametrize_chordal(GDGNurbs& curve);
int16_t gdg_nurbs_set_end_conditions(GDGNurbs& curve, int16_t start, int16_t end);
int16_t gdg_nurbs_move_point(GDGNurbs& curve, int32_t a, const GDGVector& position);
int16_t gdg_nurbs_delete_point(GDGNurbs& curve, int32_t i);
int16_t gdg_nurbs_prepend_point(GDGNurbs& curve, const GDGVector& position);
int16_t gdg_nurbs_append_point(GDGNurbs& curve, const GDGVector& position);

// ---- Nearest point, sampling, inside test --------------------------------------------------
// Also searches the extensions of an open curve; the result is clamped to [0, T].
double gdg_nurbs_parameter_of_nearest_point(const GDGNurbs& curve, const GDGVector& position);
void gdg_nurbs_sample_span_with_end(const GDGNurbs& curve, int32_t span, GDGVectorList& list, double tol);
void gdg_nurbs_bezier_control_points(const GDGNurbs& curve, GDGVectorList& list);
bool gdg_nurbs_point_inside(const GDGNurbs& curve, const GDGObject& object, double t);

// ---- Conversion -----------------------------------------------------------------------------
// True and the ellipse (or elliptic arc) when the quadratic rational curve is one.
bool gdg_nurbs_to_elliptic(std::span<const GDGHomVector> points, std::span<const GDGKnot> knots, int16_t degree,
                           GDGElliptic* result);

// ---- Arc length parameter -----------------------------------------------------------------
// 1 / speed of the curve in the current curve slot; false (and the length tolerance) where the speed vanishes.
bool gdg_nurbs_inverse_speed(double t, double& out);

// ---- Local shape ---------------------------------------------------------------------------
GDGVector gdg_nurbs_tangent(const GDGNurbs& curve, double t, bool left);

// ---- Edits of an object's range ---------------------------------------------------------------
// Cut off the part before t / after t, keep [t1, t2]: the piece (open,
// parameter from 0) replaces the curve; equal parameters leave a point.
void gdg_nurbs_set_start(GDGNurbs& curve, double t);
void gdg_nurbs_set_length(GDGNurbs& curve, double t);
void gdg_nurbs_trim(GDGNurbs& curve, double t1, double t2);

// ---- Stored form -------------------------------------------------------------------------------
bool gdg_nurbs_write(const GDGNurbs& curve, Zor_mif_buffer_class& buffer);
bool gdg_nurbs_read(GDGNurbs& curve, Zor_mif_buffer_class& buffer, int32_t io_version);
bool gdg_write_control_point(Zor_mif_buffer_class& buffer, const GDGHomVector& point);
bool gdg_read_control_point(Zor_mif_buffer_class& buffer, GDGHomVector& point);
bool gdg_write_knot(Zor_mif_buffer_class& buffer, const GDGKnot& knot);
bool gdg_read_knot(Zor_mif_buffer_class& buffer, GDGKnot& knot);
void gdg_control_point_clear(GDGHomVector& point);
GDGKnot gdg_knot_init();

// ---- Script form -------------------------------------------------------------------------------
void gdg_nurbs_to_kex_list(const GDGNurbs& curve, Kex_symbol_rec* result);
bool gdg_nurbs_from_kex_list(GDGNurbs& curve, const Kex_symbol_rec* cell);
void gdg_control_point_to_kex_list(const GDGHomVector& point, Kex_symbol_rec* result);
bool gdg_control_point_from_kex_list(GDGHomVector& point, const Kex_symbol_rec* cell);
void gdg_knot_to_kex_list(const GDGKnot& knot, Kex_symbol_rec* result);
bool gdg_knot_from_kex_list(GDGKnot& knot, const Kex_symbol_rec* cell);
