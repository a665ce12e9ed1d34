// The NURBS record: construction from explicit data, copying, destruction,
// the plain accessors and the process-wide Bezier-form working copy.

#include "core/gdg_shutdown.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "nurbs/nurbs_internal.h"

#include <memory>
#include <numeric>
#include <utility>

namespace {

// The Bezier-form copy of the curve last evaluated. Owned here; its `source`
// names the curve it was made from.
GDGNurbs* working_copy = nullptr;
bool working_copy_uniform = false;

bool bezier_layout_is_uniform(const GDGNurbs& c)
{
    if (!c.is_consistent())
        return false;
    const int32_t K = c.get_knot_count();
    for (int32_t i = 0; i < K; ++i) {
        const bool end = !c.is_periodic() && (i == 0 || i == K - 1);
        if (c.get_multiplicity(i) != (end ? c.degree + 1 : c.degree))
            return false;
    }
    return true;
}

void destroy_working_copy()
{
    // Cleared first: the copy's own destructor asks for a release again.
    GDGNurbs* copy = working_copy;
    working_copy = nullptr;
    delete copy;
}

} // namespace

GDGNurbs* gdg_nurbs_working_copy(const GDGNurbs& curve)
{
    if (working_copy) {
        if (&curve == working_copy)
            return nullptr;
        if (working_copy->source == &curve)
            return working_copy;
        destroy_working_copy();
    }
    auto copy = std::make_unique<GDGNurbs>(curve);
    copy->source = const_cast<GDGNurbs*>(&curve);
    working_copy = copy.release();
    working_copy->to_bezier_form();
    working_copy_uniform = bezier_layout_is_uniform(*working_copy);
    return working_copy;
}

void gdg_nurbs_release_working_copy(const GDGNurbs* curve)
{
    if (working_copy && curve != working_copy)
        destroy_working_copy();
}

bool GDGNurbs::is_working_copy() const { return this == working_copy; }

bool gdg_nurbs_working_copy_is_uniform() { return working_copy && working_copy_uniform; }

// ---- Construction ------------------------------------------------------------

GDGNurbs::GDGNurbs(int16_t degree_, std::span<const GDGVector> pts, std::span<const double> weights,
                   std::span<const double> knot_vector)
    : degree(degree_)
{
    points_.reserve(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const double w = i < weights.size() ? weights[i] : 1.0;
        points_.push_back(GDGHomVector::of_point(pts[i], w));
    }
    merge_knot_vector(knot_vector);
    if (knot_vector.size() == pts.size())
        start_cond = end_cond = GDG_END_PERIODIC;
}

GDGNurbs::GDGNurbs(int16_t degree_, const GDGVectorList& pts, const GDGRealArray& weights,
                   const GDGRealArray& knot_vector)
    : GDGNurbs(degree_, std::span<const GDGVector>(pts.items, static_cast<std::size_t>(pts.count)),
               std::span<const double>(weights.items, static_cast<std::size_t>(weights.count)),
               std::span<const double>(knot_vector.items, static_cast<std::size_t>(knot_vector.count)))
{
}

GDGNurbs::GDGNurbs(int16_t degree_, const GDGVector* pts, int32_t count, const GDGRealArray& weights,
                   const GDGRealArray& knot_vector)
    : GDGNurbs(degree_, std::span<const GDGVector>(pts, count > 0 ? static_cast<std::size_t>(count) : 0),
               std::span<const double>(weights.items, static_cast<std::size_t>(weights.count)),
               std::span<const double>(knot_vector.items, static_cast<std::size_t>(knot_vector.count)))
{
}

void GDGNurbs::merge_knot_vector(std::span<const double> knot_vector)
{
    // Exact equality: values a rounding error apart stay separate knots.
    for (const double v : knot_vector) {
        if (!knots_.empty() && knots_.back().value == v)
            ++knots_.back().multiplicity;
        else
            knots_.push_back(GDGKnot{v, 1});
    }
}

GDGNurbs::GDGNurbs(const GDGNurbs& other)
    : degree(other.degree), start_cond(other.start_cond), end_cond(other.end_cond), chordal(other.chordal),
      interpolating(other.interpolating), points_(other.points_), knots_(other.knots_)
{
}

GDGNurbs::GDGNurbs(GDGNurbs&& other) noexcept
    : degree(other.degree), start_cond(other.start_cond), end_cond(other.end_cond), chordal(other.chordal),
      interpolating(other.interpolating), points_(std::move(other.points_)), knots_(std::move(other.knots_))
{
    // The moved-from curve changed: a copy made of it is stale.
    gdg_nurbs_release_working_copy(&other);
}

GDGNurbs& GDGNurbs::operator=(const GDGNurbs& other)
{
    if (this == &other)
        return *this;
    gdg_nurbs_release_working_copy(this);
    points_ = other.points_;
    knots_ = other.knots_;
    degree = other.degree;
    start_cond = other.start_cond;
    end_cond = other.end_cond;
    chordal = other.chordal;
    interpolating = other.interpolating;
    source = nullptr;
    return *this;
}

GDGNurbs& GDGNurbs::operator=(GDGNurbs&& other) noexcept
{
    if (this == &other)
        return *this;
    gdg_nurbs_release_working_copy(this);
    gdg_nurbs_release_working_copy(&other);
    points_ = std::move(other.points_);
    knots_ = std::move(other.knots_);
    degree = other.degree;
    start_cond = other.start_cond;
    end_cond = other.end_cond;
    chordal = other.chordal;
    interpolating = other.interpolating;
    source = nullptr;
    return *this;
}

GDGNurbs::~GDGNurbs()
{
    if (!gdg_program_exiting())
        gdg_nurbs_release_working_copy(this);
}

bool gdg_nurbs_clear(GDGNurbs& curve)
{
    curve.edit_points().clear();
    curve.edit_knots().clear();
    return false;
}

// ---- Accessors -----------------------------------------------------------------

int32_t GDGNurbs::get_span_count() const
{
    const int32_t n = get_knot_count();
    return is_periodic() ? n : n - 1;
}

bool GDGNurbs::is_consistent() const
{
    if (degree < 1 || knots_.empty() || points_.empty())
        return false;
    int64_t sum = 0;
    for (const GDGKnot& k : knots_) {
        if (k.multiplicity < 0)
            return false;
        sum += k.multiplicity;
    }
    if (is_periodic())
        return sum == get_point_count();
    return knots_.size() >= 2 && sum - degree - 1 == get_point_count();
}

int GDGNurbs::set_control_point(int32_t i, const GDGVector& p)
{
    const int32_t n = get_point_count();
    if (n == 0)
        return 0;
    i = ((i % n) + n) % n;
    points_[static_cast<std::size_t>(i)].set_cartesian(p);
    gdg_nurbs_release_working_copy(this);
    return 0;
}

std::vector<GDGHomVector>& GDGNurbs::edit_points()
{
    gdg_nurbs_release_working_copy(this);
    return points_;
}

std::vector<GDGKnot>& GDGNurbs::edit_knots()
{
    gdg_nurbs_release_working_copy(this);
    return knots_;
}

void GDGNurbs::set_knot(int32_t i, double value)
{
    knots_[static_cast<std::size_t>(i)].value = value;
    gdg_nurbs_release_working_copy(this);
}

void GDGNurbs::set_multiplicity(int32_t i, int16_t multiplicity)
{
    knots_[static_cast<std::size_t>(i)].multiplicity = multiplicity;
    gdg_nurbs_release_working_copy(this);
}

GDGVector gdg_nurbs_control_point(const GDGNurbs& curve, int32_t i)
{
    return curve.points()[static_cast<std::size_t>(i)].cartesian();
}

int gdg_nurbs_set_weight(GDGNurbs& curve, int32_t i, double w)
{
    const int32_t n = curve.get_point_count();
    if (n == 0)
        return 0;
    i = ((i % n) + n) % n;
    GDGHomVector& q = curve.edit_points()[static_cast<std::size_t>(i)];
    q.project();
    q *= w;
    return 0;
}

int32_t gdg_nurbs_nearest_control_point(const GDGNurbs& curve, const GDGVector& position)
{
    int32_t best = 0;
    double best_d = 0.0;
    for (int32_t i = 0; i < curve.get_point_count(); ++i) {
        const GDGVector d = GDGVectorSub(gdg_nurbs_control_point(curve, i), position);
        const double dd = GDGVectorDot(d, d);
        if (i == 0 || dd < best_d) {
            best = i;
            best_d = dd;
        }
    }
    return best;
}
