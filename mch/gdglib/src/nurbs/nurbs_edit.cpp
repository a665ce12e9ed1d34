// Editing of interpolating curves through their knot points (move, add,
// insert, delete, re-space, end conditions) and opening a periodic curve.
// Every edit that changes the curve releases the working copy.

#include "nurbs/nurbs_internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Edits a curve by reading its knot points, changing that list, adjusting the knots and solving
// the curve again through the points. update_knot_for_point re-spaces the knots around one changed
// point, and interpolate then computes the curve with those knots. The order matters: points and
// end handles are read before knots or storage change, and the knot list must match the point list
// when update_knot_for_point runs. On a periodic curve the value stored in knot 0 is the end of
// the period, which is why that slot is treated apart throughout.
double dist(const GDGHomVector& a, const GDGHomVector& b) { return gdg_hom_distance(a, b); }

// The knot mode with which an edit solves again: the current knots are kept.
int keep_knots(const GDGNurbs& c) { return c.is_periodic() ? -1 : 0; }

} // namespace

// D holds the knot points with the change already made, one for each knot; any other count returns
// without an effect. A chordal curve gets spans equal to the chord lengths, which can move all
// later knots. Otherwise the knot is placed so that its spans stand in the ratio of the chords
// beside it.
void GDGNurbs::update_knot_for_point(int32_t a, const std::vector<GDGHomVector>& D)
{
    const int32_t K = get_knot_count();
    const int32_t N = static_cast<int32_t>(D.size());
    if (K < 2 || N != K || a < 0 || a >= K)
        return;
    const bool periodic = is_periodic();
    int32_t l = 0, g = 0, h = 0, f = 0;
    if (periodic) {
        l = gdg_nurbs_wrap(a - 1, N);
        g = gdg_nurbs_wrap(a + 1, N);
        h = gdg_nurbs_wrap(a - 2, N);
        f = gdg_nurbs_wrap(a + 2, N);
    } else {
        // On an open curve the neighbours stop at the ends instead of wrapping: for a = 0 both l
        // and h are 0, while g and f are the next two points.
        l = a > 1 ? a - 1 : 0;
        h = a > 1 ? a - 2 : 0;
        g = a < N - 2 ? a + 1 : N - 1;
        f = a < N - 2 ? a + 2 : N - 1;
    }
    const auto d = [&](int32_t i) -> const GDGHomVector& { return D[static_cast<std::size_t>(i)]; };
    const GDGHomVector& P = d(a);
    const auto knot = [&](int32_t i) { return get_knot(i); };
    const auto shift_from = [&](int32_t first, double delta) {
        for (int32_t i = first; i < K; ++i)
            knots_[static_cast<std::size_t>(i)].value += delta;
    };

    if (chordal) {
        if (a == K - 1) {
            set_knot(a, knot(a - 1) + dist(d(l), P));
            if (periodic)
                knots_[0].value = knots_[static_cast<std::size_t>(a)].value + dist(d(g), P);
        } else if (a > 0) {
            // Both spans at the point are set anew and the later ones keep their length. With
            // knots 0,1,2,3 and new chords of 2 and 2 at a = 1, old is 2, the knots become 2 and
            // 4, delta is 2 and the last knot moves to 5. old has to be read before the first
            // set_knot.
            const double old = knot(a + 1) - knot(a - 1);
            set_knot(a, knot(a - 1) + dist(d(l), P));
            set_knot(a + 1, knots_[static_cast<std::size_t>(a)].value + dist(d(g), P));
            const double delta = knot(a + 1) - knot(a - 1) - old;
            shift_from(a + 2, delta);
            if (periodic)
                knots_[0].value += delta;
        } else {
            const double old = knot(1);
            set_knot(1, dist(d(g), P));
            const double delta = knot(1) - old;
            shift_from(2, delta);
            if (periodic)
                knots_[0].value += delta;
            else
                knots_[0].value = 0.0;
        }
        return;
    }

    // The end formulas further down take their scale from the neighbouring span, which a curve of
    // two points does not have.
    if (N == 2) {
        knots_[0].value = 0.0;
        // The chord between the two points, whichever of them moved.
        set_knot(1, dist(d(0), d(1)));
        return;
    }
    // Coinciding neighbours give no ratio, so the knot stays where it is.
    if (periodic) {
        const double sum = dist(P, d(g)) + dist(d(l), P);
        if (sum == 0.0)
            return;
        const double ratio = dist(d(l), P) / sum;
        const double T = get_end_parameter();
        if (a == K - 1) {
            set_knot(a, knot(l) + ratio * (T - knot(l)));
        } else if (a > 0) {
            set_knot(a, knot(l) + ratio * (knot(g) - knot(l)));
        } else {
            const double L = T - knot(get_span_count() - 1);
            const double v = ratio * (knot(1) + L) - L;
            shift_from(1, v);
            knots_[0].value += v;
        }
        return;
    }
    if (a == K - 1) {
        const double base = dist(d(l), d(h));
        if (base == 0.0)
            return;
        // The last span relates to the one before it as their chords do. With knots 1 and 3, a
        // base chord of 4 and a last chord of 6, the end goes to 1 + 2 * 10 / 4 = 6, a span of 3.
        set_knot(a, knot(N - 3) + (knot(N - 2) - knot(N - 3)) * (dist(P, d(l)) + base) / base);
    } else if (a > 0) {
        const double sum = dist(P, d(g)) + dist(d(l), P);
        if (sum == 0.0)
            return;
        // Between knots 2 and 6 with chords 1 and 3 the knot lands at 2 + 4 * 1 / 4 = 3; the
        // neighbours do not move.
        set_knot(a, knot(l) + (knot(g) - knot(l)) * dist(d(l), P) / sum);
    } else {
        const double base = dist(d(g), d(f));
        if (base == 0.0)
            return;
        // Knot 0 stays at 0, so a new first span shifts all the others. With knots 0,2,5, a first
        // chord of 4 and a second of 3, v = 3 * 4 / 3 - 2 = 2 and the knots become 0,4,7.
        const double v = (knot(2) - knot(1)) * dist(P, d(g)) / base - knot(1);
        shift_from(1, v);
        knots_[0].value = 0.0;
    }
}

int16_t GDGNurbs::reinterpolate_range(int32_t a, int32_t b)
{
    // A curve whose counts disagree (a damaged record) is not edited.
    if (!is_consistent())
        return GDG_EDIT_NOT_POSSIBLE;
    std::vector<GDGHomVector> D = get_knot_points();
    const int32_t K = get_knot_count();
    // a can be -1, as when gdg_nurbs_remove_knot_point takes out knot 0. That means the last knot
    // on a periodic curve and knot 0 on an open one.
    const auto index = [&](int32_t i) { return is_periodic() ? gdg_nurbs_wrap(i, K) : std::clamp(i, 0, K - 1); };
    if (b >= 0 || a == b) {
        update_knot_for_point(index(a), D);
    } else {
        for (int32_t i = a + 1; i < b; ++i)
            update_knot_for_point(index(i), D);
    }
    // The knots just adjusted have to survive the solve, hence the mode from keep_knots.
    interpolate(D, nullptr, nullptr, keep_knots(*this));
    gdg_nurbs_release_working_copy(this);
    return GDG_EDIT_SOLVED;
}

int16_t gdg_nurbs_remove_knot_point(GDGNurbs& curve, int32_t a, double tol, int32_t b)
{
    if (!curve.is_consistent())
        return GDG_EDIT_NOT_POSSIBLE;
    const int32_t K = curve.get_knot_count();
    if (a < 0 || a >= K)
        return GDG_EDIT_NOT_POSSIBLE;
    // Refused before anything changes, since the curve would be left with too few knots.
    if ((curve.is_periodic() && curve.get_multiplicity(a) == 1 && K == 3) || (curve.is_open() && K == 2))
        return GDG_EDIT_NOT_POSSIBLE;
    // Read before remove_knot, after which index a may name another knot.
    const bool simple = curve.get_multiplicity(a) == 1;
    int16_t result = curve.remove_knot(a, tol, b, -1);
    if (simple && curve.interpolating) {
        gdg_nurbs_release_working_copy(&curve);
        if (curve.is_interpolable())
            curve.reinterpolate_range(a - 1, a);
        else
            result |= GDG_EDIT_NOT_INTERPOLABLE;
    }
    gdg_nurbs_release_working_copy(&curve);
    return result;
}

int16_t gdg_nurbs_reparametrize_chordal(GDGNurbs& curve)
{
    if (!curve.is_consistent())
        return GDG_EDIT_NOT_POSSIBLE;
    if (!curve.is_interpolable())
        return GDG_EDIT_NOT_INTERPOLABLE;
    // Taken while knots and control points still belong together; the curve is solved back through
    // these points below.
    std::vector<GDGHomVector> D = curve.get_knot_points();
    const int32_t K = curve.get_knot_count();
    // Coincident knot points keep a step of 1, as the chord knots of an
    // interpolation do: a span of length 0 cannot be solved.
    const auto step = [](const GDGHomVector& p, const GDGHomVector& q) {
        const double d = gdg_hom_distance(p, q);
        return gdg_is_equal(d, 0.0) ? 1.0 : d;
    };
    // The spans add up from 0. Chords of 3, 0 and 4 give the knots 0,3,4,8; on a periodic curve a
    // closing chord of 5 then puts the period's end, 13, into knot 0, which is why that slot is
    // written last.
    curve.set_knot(0, 0.0);
    for (int32_t k = 1; k < K; ++k)
        curve.set_knot(k, curve.get_knot(k - 1) + step(D[static_cast<std::size_t>(k - 1)], D[static_cast<std::size_t>(k)]));
    if (curve.is_periodic())
        curve.set_knot(0, curve.get_knot(K - 1) + step(D[static_cast<std::size_t>(K - 1)], D[0]));
    gdg_nurbs_release_working_copy(&curve);
    curve.interpolate(D, nullptr, nullptr, keep_knots(curve));
    gdg_nurbs_release_working_copy(&curve);
    return GDG_EDIT_SOLVED;
}

int16_t gdg_nurbs_set_end_conditions(GDGNurbs& curve, int16_t start, int16_t end)
{
    if (!curve.is_consistent())
        return GDG_EDIT_NOT_POSSIBLE;
    // A periodic curve has no ends, so only the pair 0, 0 is accepted, and on an open curve 0 is
    // no valid condition.
    if (curve.is_periodic())
        return (start != 0 || end != 0) ? GDG_EDIT_REMOVED_OR_REFUSED : 0;
    if (start == 0 || end == 0)
        return GDG_EDIT_NOT_POSSIBLE;
    // An unchanged or explicit condition leaves the shape alone: it is stored without a solve, and
    // the curve need not be interpolable.
    const bool same_start = start == curve.start_cond || start == GDG_END_EXPLICIT;
    const bool same_end = end == curve.end_cond || end == GDG_END_EXPLICIT;
    if (!(same_start && same_end) && !curve.is_interpolable())
        return GDG_EDIT_NOT_INTERPOLABLE;
    // Stored before the solve, which is handed neither condition as an argument.
    curve.start_cond = start;
    curve.end_cond = end;
    if (same_start && same_end)
        return 0;
    std::vector<GDGHomVector> D = curve.get_knot_points();
    curve.interpolate(D, nullptr, nullptr, 0);
    gdg_nurbs_release_working_copy(&curve);
    return GDG_EDIT_SOLVED;
}

int16_t gdg_nurbs_move_point(GDGNurbs& curve, int32_t a, const GDGVector& position)
{
    if (!curve.is_consistent())
        return GDG_EDIT_NOT_POSSIBLE;
    if (!curve.is_interpolable())
        return GDG_EDIT_NOT_INTERPOLABLE;
    const int32_t K = curve.get_knot_count();
    if (a < 0 || a >= K)
        return GDG_EDIT_NOT_POSSIBLE;
    std::vector<GDGHomVector> D = curve.get_knot_points();
    // The end legs are kept as they are: taken before anything changes.
    const GDGHomVector sv = gdg_nurbs_forward_handle(curve, 0);
    const GDGHomVector ev = gdg_nurbs_backward_handle(curve, K - 1);
    D[static_cast<std::size_t>(a)].set_cartesian(position);
    int16_t flags = 0;
    // Only an interpolating curve has its knots re-spaced and reports GDG_EDIT_SOLVED; others are
    // solved through the moved point with their knots as they were, and return 0.
    if (curve.interpolating) {
        flags = GDG_EDIT_SOLVED;
        curve.update_knot_for_point(a, D);
    }
    gdg_nurbs_release_working_copy(&curve);
    const bool open = curve.is_open();
    curve.interpolate(D, open ? &sv : nullptr, open ? &ev : nullptr, keep_knots(curve));
    gdg_nurbs_release_working_copy(&curve);
    return flags;
}

int16_t gdg_nurbs_delete_point(GDGNurbs& curve, int32_t i)
{
    if (!curve.is_consistent())
        return GDG_EDIT_NOT_POSSIBLE;
    const int32_t K = curve.get_knot_count();
    const bool periodic = curve.is_periodic();
    // At least three knot points must remain on a periodic curve and two on an open one.
    if ((periodic && K < 4) || (!periodic && K < 3))
        return GDG_EDIT_NOT_POSSIBLE;
    if (i < 0 || i >= K)
        return GDG_EDIT_NOT_POSSIBLE;
    if (!curve.is_interpolable(K - 1))
        return GDG_EDIT_NOT_INTERPOLABLE;
    const int32_t p = curve.degree;
    const int32_t L = K - 1;
    int16_t flags = GDG_EDIT_REMOVED_OR_REFUSED;
    std::vector<GDGHomVector> D = curve.get_knot_points();

    // End vectors from the curve as it was.
    GDGHomVector sv, ev;
    bool vectors = false;
    if (!periodic) {
        vectors = true;
        // When an end point goes, its neighbour becomes the new end, so the handle is taken there.
        sv = gdg_nurbs_forward_handle(curve, i == 0 ? 1 : 0);
        ev = gdg_nurbs_backward_handle(curve, i == L ? i - 1 : L);
    }
    if (curve.interpolating) {
        flags |= GDG_EDIT_SOLVED;
        if (i != L) {
            // The doomed point takes its successor's place, so its chord to the predecessor is the
            // one that will remain. On a chordal curve with knots 0,3,7,9 and a distance of 5
            // between points 0 and 2, deleting point 1 gives 0,5,5,7, and 0,5,7 once knot 1 is
            // erased.
            D[static_cast<std::size_t>(i)] = D[static_cast<std::size_t>(i + 1)];
            curve.update_knot_for_point(i, D);
        } else if (periodic) {
            D[static_cast<std::size_t>(i)] = D[0];
            curve.update_knot_for_point(i, D);
        }
    }
    // Erased only now, because update_knot_for_point needs one point for each knot.
    D.erase(D.begin() + i);
    gdg_nurbs_release_working_copy(&curve);

    curve.change_storage([&](std::vector<GDGHomVector>& points, std::vector<GDGKnot>& knots) {
        if (periodic) {
            // Knot 1 is about to become knot 0 and must carry the period's end.
            if (i == 0)
                knots[1].value = knots[0].value;
        } else if (i == 0) {
            knots[1].multiplicity = static_cast<int16_t>(p + 1);
        } else if (i == L) {
            knots[static_cast<std::size_t>(L - 1)].multiplicity = static_cast<int16_t>(p + 1);
        }
        GDGKnot& removed = knots[static_cast<std::size_t>(i)];
        // The full end multiplicity has passed to the neighbour, so the old end counts as a simple
        // knot and costs one control point. An open cubic with multiplicities 4,1,1,4 and 6 points
        // becomes 4,1,4 with 5.
        if (!periodic && (i == 0 || i == L))
            removed.multiplicity = 1;
        while (removed.multiplicity > 0) {
            --removed.multiplicity;
            const int32_t n = static_cast<int32_t>(points.size());
            if (n > 0)
                points.erase(points.begin() + std::clamp(p - 1, 0, n - 1));
        }
        knots.erase(knots.begin() + i);
        if (!periodic)
            knots[0].value = 0.0;
    });
    curve.interpolate(D, vectors ? &sv : nullptr, vectors ? &ev : nullptr, keep_knots(curve));
    gdg_nurbs_release_working_copy(&curve);
    return flags;
}

// Only a = 0 and a = K extend the curve to the given position. For -1 or an inner index the
// position merely selects the nearest parameter on the curve, where a knot is added; the value of
// a plays no further part.
int16_t GDGNurbs::insert_point(const GDGVector& position, int32_t a)
{
    if (!is_consistent())
        return GDG_EDIT_NOT_POSSIBLE;
    const int32_t K = get_knot_count();
    if (a == -1 || (a > 0 && a < K))
        return add_point_at_parameter(parameter_of_nearest_point(position));
    if (a != 0 && a != K)
        return GDG_EDIT_NOT_POSSIBLE;
    // A periodic curve has no ends to add to.
    if (is_periodic())
        return GDG_EDIT_REMOVED_OR_REFUSED;
    if (!is_interpolable(K + 1))
        return GDG_EDIT_NOT_INTERPOLABLE;
    const int32_t p = degree;
    std::vector<GDGHomVector> D = get_knot_points();
    D.insert(D.begin() + a, GDGHomVector::of_point(position));
    gdg_nurbs_release_working_copy(this);
    knots_.insert(knots_.begin() + a, GDGKnot{a == K ? 0.0 : get_knot(1), 1});
    if (a == K) {
        // The old end becomes a simple inner knot and the new one takes the full multiplicity, one
        // more in total, matched by the one control point inserted below: a cubic with 4,4 and 4
        // points becomes 4,1,4 with 5.
        knots_[static_cast<std::size_t>(K - 1)].multiplicity = 1;
        knots_[static_cast<std::size_t>(K)].multiplicity = static_cast<int16_t>(p + 1);
    } else {
        knots_[1].multiplicity = 1;
        knots_[0].multiplicity = static_cast<int16_t>(p + 1);
    }
    points_.insert(points_.begin() + std::clamp(p - 1, 0, get_point_count()), GDGHomVector{});
    update_knot_for_point(a, D);
    interpolate(D, nullptr, nullptr, 0);
    gdg_nurbs_release_working_copy(this);
    return GDG_EDIT_SOLVED;
}

int16_t gdg_nurbs_prepend_point(GDGNurbs& curve, const GDGVector& position)
{
    // Tested first, so that a periodic curve gets this answer even if its counts disagree, which
    // insert_point would report as GDG_EDIT_NOT_POSSIBLE.
    if (curve.is_periodic())
        return GDG_EDIT_REMOVED_OR_REFUSED;
    return curve.insert_point(position, 0);
}

int16_t gdg_nurbs_append_point(GDGNurbs& curve, const GDGVector& position)
{
    if (curve.is_periodic())
        return GDG_EDIT_REMOVED_OR_REFUSED;
    return curve.insert_point(position, curve.get_knot_count());
}

// The return value has two vocabularies: the flags of the knot insertion when nothing further is
// done, and GDG_EDIT codes once an interpolating curve has received a new knot.
int16_t GDGNurbs::add_point_at_parameter(double t)
{
    t = normalize_parameter(t, false);
    const int16_t flags = insert_knot_at_parameter(t);
    gdg_nurbs_release_working_copy(this);
    if (!(flags & GDG_INSERT_NEW) || !interpolating)
        return flags;
    if (!is_interpolable())
        return GDG_EDIT_NOT_INTERPOLABLE;
    std::vector<GDGHomVector> D = get_knot_points();
    int32_t span = 0;
    double start = 0.0, end = 0.0;
    // The new knot's index is not returned by the insertion, so it is found again from t as the
    // start of its span.
    locate_span(t, span, start, end);
    update_knot_for_point(std::clamp(span, 0, get_knot_count() - 1), D);
    interpolate(D, nullptr, nullptr, keep_knots(*this));
    gdg_nurbs_release_working_copy(this);
    return GDG_EDIT_SOLVED;
}

void GDGNurbs::make_open()
{
    if (is_open() || !is_consistent())
        return;
    // The period's end, saved because knot 0 is replaced below.
    const double T = knots_[0].value;
    const int16_t p = degree;
    // With both flags off, add_point_at_parameter stops after the knot insertion and neither
    // re-spaces nor solves, so the loop can watch for GDG_INSERT_NOTHING.
    chordal = false;
    interpolating = false;
    // Raises knot 0 to the degree: the curve then passes through a control point at 0.
    for (int guard = 0; guard <= p && add_point_at_parameter(T) != GDG_INSERT_NOTHING; ++guard) {
    }
    source = nullptr;
    start_cond = end_cond = GDG_END_EXPLICIT;
    knots_.erase(knots_.begin());
    knots_.insert(knots_.begin(), GDGKnot{0.0, static_cast<int16_t>(p + 1)});
    knots_.push_back(GDGKnot{T, static_cast<int16_t>(p + 1)});
    if (points_.size() >= 2) {
        // The second control point ends up both first and last, so the opened curve starts and
        // ends at one place. A cubic with three simple knots has 5 points after the loop and 6
        // here, as multiplicities 4,1,1,4 require.
        const GDGHomVector p0 = points_[0], p1 = points_[1];
        points_.erase(points_.begin());
        points_.push_back(p0);
        points_.push_back(p1);
    }
    gdg_nurbs_release_working_copy(this);
}

// Compares squared distances, and an exact tie is settled by the nearest point on the curve
// itself. A curve without knot points yields 0 as well.
int32_t GDGNurbs::nearest_knot_point(const GDGVector& position) const
{
    const std::vector<GDGHomVector> D = get_knot_points();
    int32_t lead = 0, ties = 0;
    double best = 0.0;
    for (int32_t i = 0; i < static_cast<int32_t>(D.size()); ++i) {
        const GDGVector d = GDGVectorSub(D[static_cast<std::size_t>(i)].cartesian(), position);
        const double dd = GDGVectorDot(d, d);
        if (i == 0 || dd < best) {
            best = dd;
            lead = i;
            ties = 0;
        } else if (dd == best) {
            ++ties;
        }
    }
    if (ties == 0)
        return lead;
    double t = normalize_parameter(parameter_of_nearest_point(position), true);
    int32_t span = 0;
    double start = 0.0, end = 0.0;
    locate_span(t, span, start, end);
    const int32_t K = get_knot_count();
    // Picks the nearer end of the span in parameter, the start if t is midway: t = 2.7 in span 2
    // from 2 to 3 gives 3. The wrap turns the end of a periodic curve's last span into knot 0.
    const int32_t index = span + (end - t < t - start ? 1 : 0);
    return K > 0 ? gdg_nurbs_wrap(index, K) : 0;
}
