// The NURBS record, its knot vector, knot insertion and removal, and the
// working copy.

#include "nurbs_test_support.h"

#include <cmath>

namespace {

using Knots = std::vector<std::pair<double, int>>;

// Turns the knot vector into plain value and multiplicity pairs, so that a test can compare all of
// it with one literal.
Knots knots_of(const GDGNurbs& c)
{
    Knots k;
    for (const GDGKnot& kn : c.knots())
        k.emplace_back(kn.value, kn.multiplicity);
    return k;
}

// The samples in before must be taken ahead of the change, because the curves are edited in place.
// Sampling with n steps gives n + 1 points, so size less one repeats the same parameters: 21
// earlier points mean 20 steps. The range a to b has to be the one used then.
void expect_same_shape(const std::vector<GDGVector>& before, const GDGNurbs& c, double a, double b, double eps = 1e-9)
{
    const std::vector<GDGVector> after = sample(c, a, b, static_cast<int>(before.size()) - 1);
    for (std::size_t i = 0; i < before.size(); ++i)
        expect_near(after[i], before[i], eps);
}

} // namespace

TEST_F(NurbsTest, ConstructionMergesKnotsExactly)
{
    const GDGNurbs c = wavy_cubic();
    // The nine values 0 0 0 0 1 2 2 2 2 become three knots with multiplicities 4, 1 and 4. Their
    // sum less the degree and one, 9 - 4, is the number of points, 5.
    EXPECT_EQ(knots_of(c), (Knots{{0, 4}, {1, 1}, {2, 4}}));
    EXPECT_EQ(c.start_cond, 1);
    EXPECT_EQ(c.end_cond, 1);
    EXPECT_EQ(c.get_span_count(), 2);
    EXPECT_TRUE(c.is_consistent());

    // As many knot values as points: periodic.
    const GDGNurbs p = make_nurbs(3, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 0, 0}}, {5, 1, 2, 3, 4});
    EXPECT_TRUE(p.is_periodic());
    EXPECT_EQ(p.start_cond, 0);

    // No tolerance in the merge.
    const GDGNurbs d = make_nurbs(1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 1, 1 + 1e-12, 2});
    // The values 1 and 1 + 1e-12 stay apart, giving the knots 0, 1, 1 + 1e-12 and 2. A tolerant
    // merge would leave three and change the multiplicity at 1.
    EXPECT_EQ(d.get_knot_count(), 4);
}

TEST_F(NurbsTest, WeightsAndControlPointsWrapTheirIndex)
{
    GDGNurbs c = make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 1, 1, 1}, {1, 2, 1});
    EXPECT_DOUBLE_EQ(c.get_weight(1), 2.0);
    // The control point comes back as a position in space, not scaled by its weight of 2.
    expect_near(gdg_nurbs_control_point(c, 1), {1, 1, 0});
    // With three points, index -1 is point 2, and -2 further down is point 1.
    gdg_nurbs_set_weight(c, -1, 3.0);
    EXPECT_DOUBLE_EQ(c.get_weight(2), 3.0);
    expect_near(gdg_nurbs_control_point(c, 2), {2, 0, 0});
    c.set_control_point(-2, {5, 5, 0});
    expect_near(gdg_nurbs_control_point(c, 1), {5, 5, 0});
    // Moving a point keeps its weight, just as setting a weight above kept the position.
    EXPECT_DOUBLE_EQ(c.get_weight(1), 2.0);
}

TEST_F(NurbsTest, WorkingCopyIsCachedPerCurveAndDroppedByChanges)
{
    GDGNurbs a = wavy_cubic();
    GDGNurbs* w = gdg_nurbs_working_copy(a);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->is_working_copy());
    EXPECT_EQ(w->source, &a);
    // A working copy has no working copy of its own, so callers must be ready for null.
    EXPECT_EQ(gdg_nurbs_working_copy(*w), nullptr);
    EXPECT_EQ(gdg_nurbs_working_copy(a), w);
    // Bezier form: the interior knot raised to the degree.
    EXPECT_EQ(w->get_multiplicity(1), 3);
    // Two spans of degree 3 that share their joint need 2 * 3 + 1 = 7 points.
    EXPECT_EQ(w->get_point_count(), 7);

    // A copy never carries the source link; destroying any other curve drops the cache.
    const GDGNurbs copy(*w);
    EXPECT_EQ(copy.source, nullptr);
    { GDGNurbs temporary = wavy_cubic(); }
    // The pointer w may no longer be used here, because the destructor of the temporary dropped
    // the cache. The copy has to be fetched again after any curve has gone out of scope.
    GDGNurbs* again = gdg_nurbs_working_copy(a);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->source, &a);

    // A change of the curve is seen by the next evaluation.
    const GDGVector before = gdg_nurbs_point_at(a, 0.0);
    a.set_control_point(0, {-1, 0, 0});
    EXPECT_FALSE(GDGVectorEqual(gdg_nurbs_point_at(a, 0.0), before));
    expect_near(gdg_nurbs_point_at(a, 0.0), {-1, 0, 0});
}

TEST_F(NurbsTest, KnotValuesSpansAndParametersOfAnOpenCurve)
{
    const GDGNurbs c = wavy_cubic();
    // Knot indices of an open curve are held at its ends instead of wrapping, and an interval
    // outside the curve has length 0.
    EXPECT_EQ(c.get_knot(-5), 0.0);
    EXPECT_EQ(c.get_knot(7), 2.0);
    EXPECT_EQ(c.get_knot_interval(2), 0.0);
    EXPECT_EQ(c.get_knot_interval(-1), 0.0);
    int32_t first = 0, last = 0;
    // A cubic span is shaped by four points, so span 1 uses points 1 to 4 of the five.
    c.get_span_points(1, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(c.normalize_parameter(-0.5, true), 0.0);
    // A value past the end by 5e-7 is within the tolerance and comes back untouched, whereas 2.1
    // is pulled back to 2. With false as the second argument an open curve's parameter is left
    // alone.
    EXPECT_EQ(c.normalize_parameter(2.0000005, true), 2.0000005);
    EXPECT_EQ(c.normalize_parameter(2.1, true), 2.0);
    EXPECT_EQ(c.normalize_parameter(-0.5, false), -0.5);
    EXPECT_FALSE(c.parameters_equal(0.0, 2.0));
    EXPECT_TRUE(c.parameter_in_range(1.0000005, 0.0, 1.0));

    struct Case {
        double t;
        int span;
        int code;
        double start, end;
    };
    // The tolerance shows in the pairs: 1.0000004 counts as lying on the knot, 0.999998 does not.
    // Outside the curve the span index is one past either end, -1 or 2, and the interval reported
    // is as wide as the whole range, -2 to 0 or 2 to 4.
    const Case cases[] = {
        {2.0000005, 1, GDG_LOCATE_AT_END, 1, 2},   {2.1, 2, GDG_LOCATE_BEYOND_END, 2, 4},
        {-1e-7, 0, GDG_LOCATE_AT_START, 0, 1},     {1.0000004, 1, GDG_LOCATE_AT_KNOT, 1, 2},
        {0.5, 0, GDG_LOCATE_INSIDE, 0, 1},         {-0.5, -1, GDG_LOCATE_BEFORE_START, -2, 0},
        {0.999998, 0, GDG_LOCATE_INSIDE, 0, 1},   {1.5, 1, GDG_LOCATE_INSIDE, 1, 2},
    };
    for (const Case& k : cases) {
        // locate_span takes t by reference and may move it, so it gets a copy and the table stays
        // const.
        double t = k.t, start = 0, end = 0;
        int32_t span = 0;
        const int code = c.locate_span(t, span, start, end);
        EXPECT_EQ(code, k.code) << k.t;
        EXPECT_EQ(span, k.span) << k.t;
        EXPECT_EQ(start, k.start) << k.t;
        EXPECT_EQ(end, k.end) << k.t;
    }
}

TEST_F(NurbsTest, PeriodicKnotVectorWrapsWithItsPeriod)
{
    // In a periodic vector the first value given is the period. Here 3 1 2 means knots at 0, 1 and
    // 2, with the curve closing at 3.
    const GDGNurbs c = make_nurbs(2, {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}}, {3, 1, 2});
    EXPECT_EQ(c.get_knot(0), 0.0);
    EXPECT_EQ(c.get_knot(3), 3.0);
    // Index 4 is knot 1 one period on, 1 + 3 = 4, and index -1 is knot 2 one period back, 2 - 3 =
    // -1.
    EXPECT_EQ(c.get_knot(4), 4.0);
    EXPECT_EQ(c.get_knot(-1), -1.0);
    EXPECT_EQ(c.get_knot_interval(-1), 1.0);
    // The last interval crosses the seam and must add the period: 0 + 3 - 2 = 1.
    EXPECT_EQ(c.get_knot_interval(2), 1.0);
    EXPECT_EQ(c.get_end_parameter(), 3.0);
    EXPECT_EQ(c.normalize_parameter(-0.5, false), 2.5);
    // The end parameter stays 3 and is not folded to 0, so a full turn can be told from an empty
    // one. Values further out are folded: 7 - 2 * 3 = 1.
    EXPECT_EQ(c.normalize_parameter(3.0, false), 3.0);
    EXPECT_EQ(c.normalize_parameter(7.0, true), 1.0);
    // The two ends of the period count as different parameters, although inner values one period
    // apart, such as 0.5 and 3.5, are equal.
    EXPECT_FALSE(c.parameters_equal(0.0, 3.0));
    EXPECT_TRUE(c.parameters_equal(0.5, 3.5));
    // Backwards over the seam the value is less the period, forwards plus it.
    EXPECT_EQ(c.get_expanded_knot(0, -1), -1.0);
    EXPECT_EQ(c.get_expanded_knot(2, 1), 3.0);
    EXPECT_EQ(c.get_expanded_knot(2, 2), 4.0);

    double t = 3.0 - 1e-7, start = 0, end = 0;
    int32_t span = 0;
    EXPECT_EQ(c.locate_span(t, span, start, end), GDG_LOCATE_AT_KNOT);
    // Just before the seam the parameter snaps to the knot there and is written back as 0 with
    // span 0. A periodic curve reports a knot here, not an end as an open one does.
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(span, 0);
}

TEST_F(NurbsTest, ExpandedKnotWalksOverMultiplicities)
{
    const GDGNurbs c = wavy_cubic(); // 0 0 0 0 1 2 2 2 2
    EXPECT_EQ(c.get_expanded_knot(1, 0), 1.0);
    EXPECT_EQ(c.get_expanded_knot(1, -1), 0.0);
    EXPECT_EQ(c.get_expanded_knot(1, 1), 2.0);
    // Forward steps start from the last copy of a knot, so one step from the fourfold 0 gives 1
    // and not another 0.
    EXPECT_EQ(c.get_expanded_knot(0, 1), 1.0);
    EXPECT_EQ(c.get_expanded_knot(0, -3), 0.0);
    // Four steps on from the knot at 1 pass through the copies of 2 and reach the last one.
    EXPECT_EQ(c.get_expanded_knot(1, 4), 2.0);
}

TEST_F(NurbsTest, InterpolableCurves)
{
    const GDGNurbs open = GDGNurbs::GDGNurbs_interpolating(3, std::vector<GDGVector>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}},
                                                           GDG_END_BESSEL, GDG_END_BESSEL);
    EXPECT_TRUE(open.is_interpolable());
    EXPECT_TRUE(wavy_cubic().is_interpolable());
    GDGNurbs doubled = make_nurbs(3, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}},
                                  {0, 0, 0, 0, 1, 1, 2, 2, 2, 2});
    // The knot at 1 has multiplicity 2, which rules the curve out although its counts agree: 10 -
    // 3 - 1 = 6 points.
    EXPECT_FALSE(doubled.is_interpolable());
    GDGNurbs q = make_nurbs(2, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {-1, 1, 0}}, {5, 1, 2, 3, 4});
    EXPECT_TRUE(q.is_interpolable());
    // The answer depends on the argument: the same periodic quadratic passes by default and with
    // 7, but not with 6.
    EXPECT_FALSE(q.is_interpolable(6));
    EXPECT_TRUE(q.is_interpolable(7));
    GDGNurbs high = make_nurbs(4, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
    EXPECT_FALSE(high.is_interpolable());
}

TEST_F(NurbsTest, KnotInsertionKeepsTheShape)
{
    GDGNurbs c = make_nurbs(3, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    const auto before = sample(c, 0, 1, 20);
    // Places a new knot at 0.5 in the span that begins at knot 0. One more knot value also means
    // one more control point, 4 to 5.
    c.insert_knot(0, 0.5);
    // The sampling above may have left a working copy with the old knots. It is dropped here so
    // that the comparison evaluates the changed curve.
    gdg_nurbs_release_working_copy(&c);
    EXPECT_EQ(knots_of(c), (Knots{{0, 4}, {0.5, 1}, {1, 4}}));
    EXPECT_EQ(c.get_point_count(), 5);
    expect_same_shape(before, c, 0, 1);

    // Rational and periodic curves too, in every span including the seam.
    GDGNurbs p = periodic_cubic();
    gdg_nurbs_set_weight(p, 2, 3.0);
    const auto pb = sample(p, 0, 4, 40);
    // Each insertion starts from the result of the one before, and the curve is compared with the
    // first samples every time, so errors cannot hide by adding up. Three insertions take the four
    // points to seven.
    for (const double v : {3.5, 0.25, 1.75}) {
        double t = v;
        EXPECT_EQ(p.insert_knot_at_parameter(t), GDG_INSERT_NEW);
        expect_same_shape(pb, p, 0, 4);
    }
    EXPECT_EQ(p.get_point_count(), 7);
    EXPECT_TRUE(p.is_consistent());

    GDGNurbs q = make_nurbs(2, {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}}, {3, 1, 2});
    const auto qb = sample(q, 0, 3, 30);
    // 2.5 lies in the span from 2 to 3 that closes the curve, where the points used wrap around to
    // the first ones. Degrees 2 and 1 wrap fewer points than the cubic above.
    double t = 2.5;
    q.insert_knot_at_parameter(t);
    expect_same_shape(qb, q, 0, 3);
    GDGNurbs l = make_nurbs(1, {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}}, {3, 1, 2});
    const auto lb = sample(l, 0, 3, 30);
    t = 2.5;
    l.insert_knot_at_parameter(t);
    expect_same_shape(lb, l, 0, 3);
}

TEST_F(NurbsTest, InsertionAtAParameterByItsLocation)
{
    GDGNurbs c = wavy_cubic();
    double t = 1.0000004;
    // The parameter is within the tolerance of the knot at 1, so that knot is raised from 1 to 2.
    // A second knot 4e-7 away would leave a tiny span.
    EXPECT_EQ(c.insert_knot_at_parameter(t), GDG_INSERT_RAISED);
    EXPECT_EQ(c.get_multiplicity(1), 2);
    EXPECT_EQ(c.get_knot_count(), 3);
    t = 1.0;
    c.insert_knot_at_parameter(t);
    EXPECT_EQ(c.get_multiplicity(1), 3);
    t = 1.0;
    // A knot inside the curve is raised no further than the degree, 3 here. The end knots already
    // have multiplicity 4, so 0 and 2 are refused as well.
    EXPECT_EQ(c.insert_knot_at_parameter(t), GDG_INSERT_NOTHING);
    t = 0.0;
    EXPECT_EQ(c.insert_knot_at_parameter(t), GDG_INSERT_NOTHING);
    t = 2.0;
    EXPECT_EQ(c.insert_knot_at_parameter(t), GDG_INSERT_NOTHING);
}

TEST_F(NurbsTest, InsertionBeyondTheEndsExtendsAnOpenCurve)
{
    GDGNurbs c = wavy_cubic();
    const auto before = sample(c, 0, 2, 20);
    // Past its end the curve can still be evaluated; the extended curve must run through the point
    // found there.
    const GDGVector beyond = gdg_nurbs_point_at(c, 3.0);
    double t = 3.0;
    EXPECT_EQ(c.insert_knot_at_parameter(t), GDG_INSERT_NEW | GDG_INSERT_EXTENDED);
    EXPECT_DOUBLE_EQ(c.get_end_parameter(), 3.0);
    // The old end knot at 2 drops from multiplicity 4 to 1 and becomes an ordinary inner knot, as
    // the full multiplicity moves to 3.
    EXPECT_EQ(c.get_multiplicity(2), 1);
    EXPECT_TRUE(c.is_consistent());
    expect_same_shape(before, c, 0, 2, 1e-8);
    expect_near(gdg_nurbs_point_at(c, 3.0), beyond, 1e-8);

    GDGNurbs d = wavy_cubic();
    const GDGVector ahead = gdg_nurbs_point_at(d, -1.0);
    const GDGVector start = gdg_nurbs_point_at(d, 0.0);
    const GDGVector mid = gdg_nurbs_point_at(d, 1.5);
    t = -1.0;
    EXPECT_EQ(d.insert_knot_at_parameter(t), GDG_INSERT_NEW | GDG_INSERT_EXTENDED);
    // An open curve keeps its start at 0, so extending it by 1 at the front moves all parameters
    // up by 1. The old 0, 1.5 and 2 become 1, 2.5 and 3, and t is rewritten to the place of the
    // new knot. Parameters a caller kept from before need the same shift.
    EXPECT_EQ(t, 0.0);
    EXPECT_DOUBLE_EQ(d.get_end_parameter(), 3.0);
    EXPECT_TRUE(d.is_consistent());
    expect_near(gdg_nurbs_point_at(d, 0.0), ahead, 1e-8);
    expect_near(gdg_nurbs_point_at(d, 1.0), start, 1e-8);
    expect_near(gdg_nurbs_point_at(d, 2.5), mid, 1e-8);
}

TEST_F(NurbsTest, BezierFormRaisesEveryInteriorKnot)
{
    GDGNurbs c = make_nurbs(3, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}},
                            {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    const auto before = sample(c, 0, 3, 30);
    c.to_bezier_form();
    gdg_nurbs_release_working_copy(&c);
    EXPECT_EQ(knots_of(c), (Knots{{0, 4}, {1, 3}, {2, 3}, {3, 4}}));
    // Three spans of degree 3, joined at shared points.
    EXPECT_EQ(c.get_point_count(), 3 * 3 + 1);
    expect_same_shape(before, c, 0, 3);
}

TEST_F(NurbsTest, BezierFormEqualsTheKnotInsertionsOneByOne)
{
    // Raising every knot through the single insertions, multiplicity by
    // multiplicity, gives the polygon of the Bezier form.
    const GDGNurbs open = make_nurbs(3, {{0, 0, 0}, {1, 2, 1}, {2, -1, 0}, {3, 2, 0}, {4, 0, 2}, {5, 1, 0}},
                                     {0, 0, 0, 0, 0.5, 1.7, 3, 3, 3, 3}, {1, 2, 0.5, 1, 3, 1});
    GDGNurbs closed = periodic_cubic();
    gdg_nurbs_set_weight(closed, 1, 2.5);
    const GDGNurbs quadratic = make_nurbs(2, {{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}, {-1, 1, 0}}, {5, 1, 2, 3.5, 4});
    for (const GDGNurbs* c : std::initializer_list<const GDGNurbs*>{&open, &closed, &quadratic}) {
        GDGNurbs fast = *c;
        fast.to_bezier_form();
        GDGNurbs slow = *c;
        // Each pass raises the knots that have multiplicity m to m + 1, so all inner knots climb
        // together up to the degree. A value of -1 raises knot i instead of adding one, which
        // keeps the knot count and the loop index valid. The end knots of the open curve start at
        // degree + 1 and are never picked.
        for (int16_t m = 1; m < slow.degree; ++m)
            for (int32_t i = 0; i < slow.get_knot_count(); ++i)
                if (slow.get_multiplicity(i) == m)
                    slow.insert_knot(i, -1.0);
        EXPECT_EQ(knots_of(fast), knots_of(slow));
        ASSERT_EQ(fast.get_point_count(), slow.get_point_count());
        for (int32_t i = 0; i < fast.get_point_count(); ++i) {
            const GDGHomVector& a = fast.points()[static_cast<std::size_t>(i)];
            const GDGHomVector& b = slow.points()[static_cast<std::size_t>(i)];
            // The two ways round differently, so the coordinates are compared within 1e-12, while
            // the knots above must match exactly.
            EXPECT_NEAR(a.x, b.x, 1e-12);
            EXPECT_NEAR(a.y, b.y, 1e-12);
            EXPECT_NEAR(a.w, b.w, 1e-12);
        }
    }
}

TEST_F(NurbsTest, KnotRemovalUndoesAnInsertion)
{
    GDGNurbs c = wavy_cubic();
    const auto before = sample(c, 0, 2, 20);
    double t = 0.5;
    c.insert_knot_at_parameter(t);
    ASSERT_EQ(c.get_knot_count(), 4);
    // After the insertion index 1 is the knot at 0.5. A negative tolerance sets no limit, yet the
    // result still tells an exact removal from an approximate one.
    EXPECT_EQ(c.remove_knot(1, -1.0, -100, -1), GDG_REMOVE_EXACT);
    gdg_nurbs_release_working_copy(&c);
    EXPECT_EQ(knots_of(c), (Knots{{0, 4}, {1, 1}, {2, 4}}));
    expect_same_shape(before, c, 0, 2, 1e-9);

    // A knot that shapes the curve is refused within a tolerance, unchanged.
    GDGNurbs d = wavy_cubic();
    EXPECT_EQ(d.remove_knot(1, 1e-3, -100, -1), GDG_REMOVE_REFUSED);
    EXPECT_EQ(knots_of(d), (Knots{{0, 4}, {1, 1}, {2, 4}}));
    EXPECT_EQ(d.get_point_count(), 5);
    // Without a limit it goes, approximately.
    EXPECT_EQ(d.remove_knot(1, -1.0, -100, -1), GDG_REMOVE_APPROXIMATE);
    EXPECT_EQ(d.get_point_count(), 4);
    EXPECT_TRUE(d.is_consistent());

    // Periodic: insert at the seam's neighbourhood and remove again.
    GDGNurbs p = periodic_cubic();
    const auto pb = sample(p, 0, 4, 40);
    t = 3.5;
    p.insert_knot_at_parameter(t);
    ASSERT_EQ(p.get_knot_count(), 5);
    // The knot at 3.5 was added behind the four existing ones and so has index 4.
    EXPECT_EQ(p.remove_knot(4, -1.0, -100, -1), GDG_REMOVE_EXACT);
    gdg_nurbs_release_working_copy(&p);
    EXPECT_EQ(p.get_point_count(), 4);
    expect_same_shape(pb, p, 0, 4, 1e-9);
}

TEST_F(NurbsTest, RemovingAnEndKnotCutsTheEndSpan)
{
    GDGNurbs c = make_nurbs(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 2, 0}, {4, 0, 0}, {5, 1, 0}},
                            {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    const auto before = sample(c, 0, 2, 20);
    // Index 3 is the end knot, so the span from 2 to 3 goes and the knot at 2 is raised from 1 to
    // 4 to clamp the new end. The removal counts as exact because what remains, 0 to 2, keeps its
    // shape; the samples above stop at 2 for that reason.
    EXPECT_EQ(c.remove_knot(3, -1.0, -100, -1), GDG_REMOVE_EXACT);
    gdg_nurbs_release_working_copy(&c);
    EXPECT_EQ(knots_of(c), (Knots{{0, 4}, {1, 1}, {2, 4}}));
    EXPECT_TRUE(c.is_consistent());
    expect_same_shape(before, c, 0, 2, 1e-9);
}
