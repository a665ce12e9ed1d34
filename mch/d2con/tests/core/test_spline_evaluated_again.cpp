// An interpolating spline evaluated again writes its curve into the arrays
// it already has: after its points moved, after entries were added or taken
// out (the arrays grow and shrink) and with an input gone, the curve must be
// the one a spline made from scratch through the same points has.

#include "spline_fixture.h"

#include "d23bs_core/s_create.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "dbm/zor_keyed_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A point at (x, y) whose two offsets from the origin are length objects.
struct Movable {
    Zor_object* point;
    Zor_object* dx;
    Zor_object* dy;
};

Movable movable(double x, double y)
{
    Movable m{nullptr, obj_length(x), obj_length(y)};
    m.point = d2con_create_with_3par(&n_d2con_point_relative, nullptr, 0, &n_d2con_point_relative_p,
                                     d2con_get_world_origin(d2con_get_first_world()), &n_d2con_point_relative_dx,
                                     m.dx, &n_d2con_point_relative_dy, m.dy, false, false, true);
    return m;
}

std::vector<GDGVector> wave(int n)
{
    std::vector<GDGVector> at;
    for (int i = 0; i < n; ++i)
        at.emplace_back(0.5 * i + 0.05 * (i % 3), std::sin(0.7 * i), 0);
    return at;
}

const D2con_spline_rec* curve_of(Zor_object* spline)
{
    return spline != nullptr && spline->is_evaluated_stable() ? zor_record_of<D2con_spline>(spline) : nullptr;
}

// Degree, ends, knots and control points bit for bit.
testing::AssertionResult same_curve(const GDGNurbs& got, const GDGNurbs& want)
{
    if (got.degree != want.degree || got.start_cond != want.start_cond || got.end_cond != want.end_cond)
        return testing::AssertionFailure() << "degree or ends differ";
    if (got.get_knot_count() != want.get_knot_count() || got.get_point_count() != want.get_point_count())
        return testing::AssertionFailure() << got.get_knot_count() << " knots, " << got.get_point_count()
                                           << " points, wanted " << want.get_knot_count() << " and "
                                           << want.get_point_count();
    for (int32_t i = 0; i < got.get_knot_count(); ++i)
        if (got.knots()[i].value != want.knots()[i].value ||
            got.knots()[i].multiplicity != want.knots()[i].multiplicity)
            return testing::AssertionFailure() << "knot " << i << " differs";
    for (int32_t i = 0; i < got.get_point_count(); ++i) {
        const GDGHomVector& a = got.points()[i];
        const GDGHomVector& b = want.points()[i];
        if (a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w)
            return testing::AssertionFailure() << "control point " << i << " differs";
    }
    return testing::AssertionSuccess();
}

// The spline a new action makes through new points at these places.
testing::AssertionResult is_made_from_scratch(Zor_object* spline, const std::vector<GDGVector>& at)
{
    const D2con_spline_rec* got = curve_of(spline);
    if (got == nullptr)
        return testing::AssertionFailure() << "the spline does not evaluate";
    std::vector<Zor_object*> points;
    for (const GDGVector& p : at)
        points.push_back(movable(p.x, p.y).point);
    const D2con_spline_rec* fresh = curve_of(obj_spline_through_points(3, points));
    if (fresh == nullptr)
        return testing::AssertionFailure() << "no spline from scratch";
    return same_curve(*got, *fresh);
}

class SplineEvaluatedAgain : public testing::Test {
protected:
    static void SetUpTestSuite() { obj_register(); }

    void make(int n)
    {
        at_ = wave(n);
        std::vector<Zor_object*> points;
        for (const GDGVector& p : at_) {
            points_.push_back(movable(p.x, p.y));
            points.push_back(points_.back().point);
        }
        spline_ = obj_spline_through_points(3, points);
        ASSERT_NE(curve_of(spline_), nullptr);
    }
    void move(std::size_t i, double x, double y)
    {
        d23bs_set_object_value(points_[i].dx, x);
        d23bs_set_object_value(points_[i].dy, y);
        at_[i] = GDGVector(x, y, 0);
    }
    Zor_action* action() const { return spline_->get_is_created_by(); }
    Zor_star* list() const
    {
        return dynamic_cast<Zor_star*>(action()->find_par(&n_d2con_spline_interpol_list));
    }
    // The list's changes seen by the next evaluation, as an edit is.
    void reevaluate()
    {
        spline_->uneval(true);
        spline_->eval();
    }

    std::vector<GDGVector> at_;
    std::vector<Movable> points_;
    Zor_object* spline_ = nullptr;
};

TEST_F(SplineEvaluatedAgain, AfterPointsMovedTheCurveIsTheOneMadeFromScratch)
{
    make(12);
    const D2con_spline_rec* record = curve_of(spline_);
    const GDGKnot* knots = record->knots().data();
    // The first, a middle and the last point, then one moved onto its
    // neighbour (a span of length 0 gets the length 1).
    const struct {
        std::size_t index;
        double x, y;
    } moves[] = {{0, -1.0, 0.5}, {6, 3.1, 2.0}, {11, 7.0, -1.5}, {4, 2.5, std::sin(0.7 * 5)}};
    for (const auto& m : moves) {
        move(m.index, m.x, m.y);
        spline_->eval();
        EXPECT_TRUE(is_made_from_scratch(spline_, at_)) << "point " << m.index;
    }
    // Moves of the same count write into the same arrays.
    EXPECT_EQ(curve_of(spline_), record);
    EXPECT_EQ(curve_of(spline_)->knots().data(), knots);
}

TEST_F(SplineEvaluatedAgain, EntriesAddedAndTakenOutChangeTheCountOfTheCurve)
{
    make(6);
    Zor_star* entries = list();
    ASSERT_NE(entries, nullptr);
    Zor_par* first = entries->first();
    auto* members = static_cast<Zor_sequence*>(first);
    Zor_object* tangent = dbm_find_par_of_node(members->first(), &n_d2con_spline_interpol_list_breaks_tg)->get_object();
    Zor_object* radius = dbm_find_par_of_node(members->first(), &n_d2con_spline_interpol_list_breaks_rad)->get_object();

    // Grown by three entries.
    for (int i = 0; i < 3; ++i) {
        const GDGVector p(3.0 + 0.5 * i, 1.0 - 0.3 * i, 0);
        ASSERT_TRUE(obj_spline_append_point(action(), movable(p.x, p.y).point, tangent, radius));
        at_.push_back(p);
    }
    reevaluate();
    EXPECT_TRUE(is_made_from_scratch(spline_, at_));
    EXPECT_EQ(curve_of(spline_)->get_knot_count(), 9);

    // Shrunk to five: the first entry taken out.
    ASSERT_TRUE(entries->remove_par(first));
    for (int i = 0; i < 4; ++i) {
        Zor_par* e = entries->first();
        ASSERT_TRUE(entries->remove_par(e));
        e->release();
        delete e;
        at_.erase(at_.begin() + 1);
    }
    at_.erase(at_.begin());
    reevaluate();
    EXPECT_TRUE(is_made_from_scratch(spline_, at_));
    EXPECT_EQ(curve_of(spline_)->get_knot_count(), 4);

    // Three points are too few for a cubic: refused, and the curve made
    // again once the entry is back.
    Zor_par* last = entries->first();
    ASSERT_TRUE(entries->remove_par(last));
    obj_collect_messages();
    reevaluate();
    obj_stop_collecting();
    EXPECT_FALSE(spline_->valid_on());
    EXPECT_EQ(obj_reported(),
              std::vector<std::string>{"25 Number of points must be greater than the degree of the spline"});
    entries->insert_par(last, entries->first());
    reevaluate();
    EXPECT_TRUE(is_made_from_scratch(spline_, at_));
    first->release();
    delete first;
}

// One point of the list the crossing of two lines: while they are parallel
// the list goes on without it, and it is back once they cross elsewhere.
TEST_F(SplineEvaluatedAgain, APointThatNoLongerEvaluatesLeavesTheCurveUntilItIsBack)
{
    at_ = wave(7);
    const GDGVector c = at_[3];
    const Movable a = movable(c.x - 1, c.y), b = movable(c.x + 1, c.y);
    const Movable d = movable(c.x, c.y - 1), e = movable(c.x, c.y + 1);
    Zor_object* across = d2con_create_line_pointpoint(d.point, e.point, nullptr, nullptr, nullptr, nullptr, nullptr);
    Zor_object* crossing = obj_crossing(
        d2con_create_line_pointpoint(a.point, b.point, nullptr, nullptr, nullptr, nullptr, nullptr), across);
    ASSERT_NE(crossing, nullptr);
    std::vector<Zor_object*> points;
    for (std::size_t i = 0; i < at_.size(); ++i)
        points.push_back(i == 3 ? crossing : movable(at_[i].x, at_[i].y).point);
    spline_ = obj_spline_through_points(3, points);
    ASSERT_TRUE(is_made_from_scratch(spline_, at_));
    const D2con_spline_rec* record = curve_of(spline_);

    // Parallel: no crossing, and the spline goes through the other six.
    d23bs_set_object_value(d.dx, c.x - 1);
    d23bs_set_object_value(d.dy, c.y + 1);
    d23bs_set_object_value(e.dx, c.x + 1);
    d23bs_set_object_value(e.dy, c.y + 1);
    obj_collect_messages();
    spline_->eval();
    obj_stop_collecting();
    EXPECT_FALSE(crossing->is_evaluated_stable());
    EXPECT_EQ(obj_reported(), std::vector<std::string>{"2 No intersection of these 2 lines"});
    std::vector<GDGVector> without = at_;
    without.erase(without.begin() + 3);
    EXPECT_TRUE(is_made_from_scratch(spline_, without));

    // Crossing again, half a unit to the right.
    d23bs_set_object_value(d.dx, c.x + 0.5);
    d23bs_set_object_value(d.dy, c.y - 1);
    d23bs_set_object_value(e.dx, c.x + 0.5);
    d23bs_set_object_value(e.dy, c.y + 1);
    spline_->eval();
    at_[3] = GDGVector(c.x + 0.5, c.y, 0);
    EXPECT_TRUE(is_made_from_scratch(spline_, at_));
    EXPECT_EQ(curve_of(spline_), record);
}

// Many points of the list hang on one base point: after the first move of
// the base, the evaluations after each move are worked off in the order
// kept from the one before (the points reached inside the list's entries),
// and an entry added in between is reached as well. Each time the curve is
// that of a spline made from scratch through the moved points (all made
// before the moves: a new object would change the graph, and an order is
// kept only while the graph stays as it is).
TEST_F(SplineEvaluatedAgain, ManyPointsOnOneBaseFollowEveryMoveOfIt)
{
    const int n = 300;
    const Movable base = movable(0, 0);
    at_ = wave(n);
    std::vector<Zor_object*> points;
    for (const GDGVector& p : at_)
        points.push_back(d2con_create_point_relative(base.point, p.x, p.y, false));
    spline_ = obj_spline_through_points(3, points);
    ASSERT_TRUE(is_made_from_scratch(spline_, at_));
    auto* entry = static_cast<Zor_sequence*>(list()->first());
    Zor_object* tangent = dbm_find_par_of_node(entry->first(), &n_d2con_spline_interpol_list_breaks_tg)->get_object();
    Zor_object* radius = dbm_find_par_of_node(entry->first(), &n_d2con_spline_interpol_list_breaks_rad)->get_object();

    // The base's offset along x; before the fourth move an entry is added.
    const double moves[] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.5};
    const std::size_t added = 3;
    const GDGVector extra(at_.back().x + 0.5, 0.25, 0);
    std::vector<const D2con_spline_rec*> wanted;
    for (std::size_t m = 0; m < std::size(moves); ++m) {
        std::vector<Zor_object*> moved;
        for (std::size_t i = 0; i <= at_.size(); ++i)
            if (i < at_.size() || m >= added) {
                const GDGVector p = i < at_.size() ? at_[i] : extra;
                moved.push_back(movable(p.x + moves[m], p.y).point);
            }
        wanted.push_back(curve_of(obj_spline_through_points(3, moved)));
        ASSERT_NE(wanted.back(), nullptr);
    }
    for (std::size_t m = 0; m < std::size(moves); ++m) {
        SCOPED_TRACE(moves[m]);
        if (m == added) {
            ASSERT_TRUE(obj_spline_append_point(
                action(), d2con_create_point_relative(base.point, extra.x, extra.y, false), tangent, radius));
            spline_->uneval(true);
        }
        d23bs_set_object_value(base.dx, moves[m]);
        spline_->eval();
        const D2con_spline_rec* got = curve_of(spline_);
        ASSERT_NE(got, nullptr);
        EXPECT_TRUE(same_curve(*got, *wanted[m]));
    }
}

}  // namespace
