// The NURBS record: construction from explicit data, copying, destruction,
// the plain accessors and the process-wide Bezier-form working copy.

#include "core/gdg_shutdown.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "nurbs/nurbs_internal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>

namespace {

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

// The Bezier-form copies of the curves last evaluated, a few at once so that
// evaluating two or three curves in turn does not rebuild a copy at every
// switch. Owned here; an entry is dropped when its source is changed or
// destroyed (every mutator releases), and the fields a caller may write
// directly (degree, conditions) or that move with the storage are checked
// again at every lookup.
struct WorkingCopy {
    GDGNurbs* copy = nullptr;
    const GDGNurbs* source = nullptr;
    bool uniform = false;
    uint64_t used = 0;
    int16_t degree = 0, start_cond = 0, end_cond = 0;
    const void* points = nullptr;
    const void* knots = nullptr;
    std::size_t point_count = 0, knot_count = 0;
    // What the points and knots were, for a source whose storage was lent:
    // a write through a kept reference passes no mutator.
    bool lent = false;
    std::vector<GDGHomVector> points_seen;
    std::vector<GDGKnot> knots_seen;

    bool still_of(const GDGNurbs& c) const
    {
        if (!(degree == c.degree && start_cond == c.start_cond && end_cond == c.end_cond &&
              points == c.points().data() && point_count == c.points().size() && knots == c.knots().data() &&
              knot_count == c.knots().size()))
            return false;
        if (!lent && !c.storage_lent())
            return true;
        const auto same_point = [](const GDGHomVector& a, const GDGHomVector& b) {
            return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
        };
        const auto same_knot = [](const GDGKnot& a, const GDGKnot& b) {
            return a.value == b.value && a.multiplicity == b.multiplicity;
        };
        return lent && std::equal(points_seen.begin(), points_seen.end(), c.points().begin(), same_point) &&
               std::equal(knots_seen.begin(), knots_seen.end(), c.knots().begin(), same_knot);
    }
};

constexpr std::size_t working_copy_slots = 8;
std::array<WorkingCopy, working_copy_slots> working_copies;
uint64_t working_copy_clock = 0;
std::size_t last_used = 0;

void destroy(WorkingCopy& entry)
{
    // Cleared first: the copy's own destructor asks for a release again.
    GDGNurbs* copy = entry.copy;
    entry = WorkingCopy{};
    delete copy;
}

WorkingCopy* entry_of_copy(const GDGNurbs* c)
{
    if (working_copies[last_used].copy == c)
        return &working_copies[last_used];
    for (WorkingCopy& e : working_copies)
        if (e.copy == c && c)
            return &e;
    return nullptr;
}

} // namespace

bool gdg_nurbs_in_bezier_form(const GDGNurbs& curve) { return bezier_layout_is_uniform(curve); }

GDGNurbs* gdg_nurbs_working_copy(const GDGNurbs& curve)
{
    if (entry_of_copy(&curve))
        return nullptr;
    WorkingCopy* slot = nullptr;
    for (std::size_t i = 0; i < working_copies.size(); ++i) {
        WorkingCopy& e = working_copies[i];
        if (e.source != &curve)
            continue;
        if (e.still_of(curve)) {
            e.used = ++working_copy_clock;
            last_used = i;
            return e.copy;
        }
        destroy(e);
    }
    // A free slot, else the one used longest ago.
    for (WorkingCopy& e : working_copies)
        if (!slot || (slot->copy && (!e.copy || e.used < slot->used)))
            slot = &e;
    if (slot->copy)
        destroy(*slot);
    auto copy = std::make_unique<GDGNurbs>(curve);
    copy->source = const_cast<GDGNurbs*>(&curve);
    // A curve already in Bezier form (an intersection's moved copy) is
    // copied as it is: decomposing it again only blends each point with
    // weights 0 and 1.
    slot->uniform = bezier_layout_is_uniform(*copy);
    if (!slot->uniform) {
        copy->to_bezier_form();
        slot->uniform = bezier_layout_is_uniform(*copy);
    }
    slot->source = &curve;
    slot->degree = curve.degree;
    slot->start_cond = curve.start_cond;
    slot->end_cond = curve.end_cond;
    slot->points = curve.points().data();
    slot->point_count = curve.points().size();
    slot->knots = curve.knots().data();
    slot->knot_count = curve.knots().size();
    slot->lent = curve.storage_lent();
    if (slot->lent) {
        slot->points_seen = curve.points();
        slot->knots_seen = curve.knots();
    }
    slot->used = ++working_copy_clock;
    slot->copy = copy.release();
    last_used = static_cast<std::size_t>(slot - working_copies.data());
    return slot->copy;
}

void gdg_nurbs_release_working_copy(const GDGNurbs* curve)
{
    if (!curve)
        return;
    // One pass: a working copy releases nothing, and is never a source
    // itself (none is made of a copy), so no slot is dropped before the
    // pass meets it. Every mutator comes here.
    for (WorkingCopy& e : working_copies) {
        if (e.copy == curve)
            return;
        if (e.source == curve)
            destroy(e);
    }
}

void gdg_nurbs_cache_release(const GDGNurbs* nurbs)
{
    if (nurbs && entry_of_copy(nurbs))
        return;
    for (WorkingCopy& e : working_copies)
        if (e.copy)
            destroy(e);
}

int32_t gdg_nurbs_cache_size()
{
    int32_t n = 0;
    for (const WorkingCopy& e : working_copies)
        n += e.copy ? 1 : 0;
    return n;
}

const GDGNurbs& gdg_nurbs_bezier_of(const GDGNurbs& curve)
{
    // The copy used last first: evaluation asks for it at every point.
    const WorkingCopy& e = working_copies[last_used];
    if (e.source == &curve && e.still_of(curve))
        return *e.copy;
    if (e.copy == &curve)
        return curve;
    if (entry_of_copy(&curve))
        return curve;
    // One span already in Bezier form (a piece cut from a curve) is its own
    // copy: the decomposition would only copy its points (each blending
    // weight is 0 or 1), and a copy per piece would also push the copies
    // of the whole curves out of their slots.
    const int16_t p = curve.degree;
    if (curve.is_open() && p >= 1 && curve.get_knot_count() == 2 && curve.get_point_count() == p + 1 &&
        curve.get_multiplicity(0) == p + 1 && curve.get_multiplicity(1) == p + 1)
        return curve;
    const GDGNurbs* copy = gdg_nurbs_working_copy(curve);
    return copy ? *copy : curve;
}

bool GDGNurbs::is_working_copy() const { return entry_of_copy(this) != nullptr; }

bool gdg_nurbs_working_copy_is_uniform(const GDGNurbs& copy)
{
    const WorkingCopy* e = entry_of_copy(&copy);
    return e && e->uniform;
}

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
      interpolating(other.interpolating), points_(std::move(other.points_)), knots_(std::move(other.knots_)),
      lent_(other.lent_)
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
    // References into the storage move with it.
    lent_ = lent_ || other.lent_;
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
    curve.change_storage([](std::vector<GDGHomVector>& points, std::vector<GDGKnot>& knots) {
        points.clear();
        knots.clear();
    });
    return false;
}

// ---- Accessors -----------------------------------------------------------------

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
    lent_ = true;
    return points_;
}

std::vector<GDGKnot>& GDGNurbs::edit_knots()
{
    gdg_nurbs_release_working_copy(this);
    lent_ = true;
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

bool gdg_control_point_usable(const GDGHomVector& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z) && std::isfinite(point.w) &&
           point.w > 0.0;
}

int gdg_nurbs_set_weight(GDGNurbs& curve, int32_t i, double w)
{
    const int32_t n = curve.get_point_count();
    if (!std::isfinite(w) || !(w > 0.0))
        return 1;
    if (n == 0)
        return 0;
    i = ((i % n) + n) % n;
    curve.change_storage([&](std::vector<GDGHomVector>& points, std::vector<GDGKnot>&) {
        GDGHomVector& q = points[static_cast<std::size_t>(i)];
        q.project();
        q *= w;
    });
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
