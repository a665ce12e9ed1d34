// Interpolation through points with every end condition, open and periodic.

#include "nurbs_test_support.h"

#include <cmath>

namespace {

// Five points with unequal steps and no coincident neighbours. The first is the origin, so a
// control point next to the start equals the start leg itself.
const std::vector<GDGVector> wave = {{0, 0, 0}, {1, 1, 0}, {2.5, 0.5, 0}, {3, -1, 0}, {5, 0, 0}};

// Relies on knot i being the parameter of point i. Knots are counted as distinct values, so a
// clamped end counts once whatever its multiplicity, and the counts of knots and points must
// match.
void expect_through_points(const GDGNurbs& c, const std::vector<GDGVector>& pts, double eps = 1e-9)
{
    // Fatal because the loop indexes pts by knot number. It leaves only this helper; the calling
    // test runs on.
    ASSERT_EQ(c.get_knot_count(), static_cast<int32_t>(pts.size()));
    for (int32_t i = 0; i < c.get_knot_count(); ++i) {
        SCOPED_TRACE(i);
        expect_near(gdg_nurbs_point_at(c, c.get_knot(i)), pts[static_cast<std::size_t>(i)], eps);
    }
}

} // namespace

TEST_F(NurbsTest, OpenInterpolationPassesThroughItsPointsForEveryEndCondition)
{
    for (const int16_t degree : {2, 3}) {
        // Steps through the conditions by value, so the constants from explicit to natural must
        // stay consecutive. No tangents are passed, so the explicit case runs here without one.
        for (int16_t cond = GDG_END_EXPLICIT; cond <= GDG_END_NATURAL; ++cond) {
            SCOPED_TRACE(testing::Message() << "degree " << degree << " condition " << cond);
            const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(degree, wave, cond, cond);
            EXPECT_TRUE(c.chordal);
            EXPECT_TRUE(c.interpolating);
            EXPECT_EQ(c.start_cond, cond);
            // Clamped ends of multiplicity degree + 1 and single interior knots give this count:
            // the five points of wave need 6 control points for degree 2 and 7 for degree 3.
            EXPECT_EQ(c.get_point_count(), static_cast<int32_t>(wave.size()) + degree - 1);
            expect_through_points(c, wave);
            EXPECT_TRUE(c.is_interpolable());
        }
    }
}

TEST_F(NurbsTest, ChordLengthKnotsOfThreePoints)
{
    // The chords are 5 (a 3-4-5 triangle) and 2, so the knots are the running sums 0, 5 and 7.
    const std::vector<GDGVector> pts = {{0, 0, 0}, {3, 4, 0}, {3, 6, 0}};
    const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_LINEAR, GDG_END_LINEAR);
    ASSERT_EQ(c.get_knot_count(), 3);
    EXPECT_DOUBLE_EQ(c.get_knot(1), 5.0);
    EXPECT_DOUBLE_EQ(c.get_knot(2), 7.0);
    // The ends are clamped with degree + 1 = 4 equal knots. 4 + 1 + 4 = 9 knots less degree + 1
    // leave the 5 control points expected below.
    EXPECT_EQ(c.get_multiplicity(0), 4);
    EXPECT_EQ(c.get_multiplicity(2), 4);
    EXPECT_EQ(c.get_point_count(), 5);
    expect_through_points(c, pts);

    // Coincident neighbours get a step of 1.
    const std::vector<GDGVector> twice = {{0, 0, 0}, {3, 4, 0}, {3, 4, 0}, {6, 0, 0}};
    const GDGNurbs d = GDGNurbs::GDGNurbs_interpolating(3, twice, GDG_END_LINEAR, GDG_END_LINEAR);
    // The middle chord has length 0, which would put two points at one parameter. With the step of
    // 1 the knots run 0, 5, 6.
    EXPECT_DOUBLE_EQ(d.get_knot(2) - d.get_knot(1), 1.0);
}

TEST_F(NurbsTest, EndConditionsShapeTheEnds)
{
    // Natural: no curvature at the ends.
    const GDGNurbs natural = GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_NATURAL, GDG_END_NATURAL);
    EXPECT_NEAR(natural.curvature_at(0.0), 0.0, 1e-9);
    EXPECT_NEAR(natural.curvature_at(natural.get_end_parameter()), 0.0, 1e-9);

    // Bessel: the start tangent of the parabola through the first three points.
    const GDGNurbs bessel = GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_BESSEL, GDG_END_BESSEL);
    // d0 and d1 are the chord lengths, hence the curve's own first two knot steps. Parabola and
    // curve then share a parameter, and their derivatives can be compared in length as well as
    // direction.
    const double d0 = GDGVectorLength(GDGVectorSub(wave[1], wave[0]));
    const double d1 = GDGVectorLength(GDGVectorSub(wave[2], wave[1]));
    // Parabola Q(s) through the points at s = 0, d0, d0 + d1: Q'(0) by divided differences.
    const GDGVector q01 = GDGVectorScale(GDGVectorSub(wave[1], wave[0]), 1 / d0);
    const GDGVector q12 = GDGVectorScale(GDGVectorSub(wave[2], wave[1]), 1 / d1);
    const GDGVector q012 = GDGVectorScale(GDGVectorSub(q12, q01), 1 / (d0 + d1));
    // In Newton form Q(s) = P0 + q01 s + q012 s (s - d0), so the derivative at 0 is q01 - q012 d0.
    expect_near(gdg_nurbs_tangent_at(bessel, 0.0), GDGVectorSub(q01, GDGVectorScale(q012, d0)), 1e-9);

    // Explicit: the given vector is the first leg of the control polygon.
    const GDGVector v{0, 2, 0}, w{0, -1, 0};
    // Both vectors are offsets from their own end point, w too: it leads from the last point back
    // to the control point before it, not along the direction of travel.
    const GDGNurbs explicit_ends =
        GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_EXPLICIT, GDG_END_EXPLICIT, &v, &w);
    // The length of the vector counts, not just its direction: (0, 0, 0) + v here, and (5, 0, 0) +
    // w = (5, -1, 0) at the other end.
    expect_near(gdg_nurbs_control_point(explicit_ends, 1), {0, 2, 0});
    expect_near(gdg_nurbs_control_point(explicit_ends, explicit_ends.get_point_count() - 2), {5, -1, 0});
    expect_through_points(explicit_ends, wave);

    // A tangent makes a periodic request open, the other end Bessel.
    const GDGNurbs forced = GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_PERIODIC, GDG_END_PERIODIC, &v);
    EXPECT_FALSE(forced.is_periodic());
    EXPECT_EQ(forced.start_cond, GDG_END_EXPLICIT);
    EXPECT_EQ(forced.end_cond, GDG_END_BESSEL);
}

// Without a tangent a new curve has no second control point to keep: its
// ends are the straight ones, not a point of weight 0.
TEST_F(NurbsTest, ExplicitEndsWithoutATangentOnANewCurveAreStraight)
{
    for (const int16_t degree : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "degree " << degree);
        const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(degree, wave, GDG_END_EXPLICIT, GDG_END_EXPLICIT);
        const GDGNurbs straight = GDGNurbs::GDGNurbs_interpolating(degree, wave, GDG_END_LINEAR, GDG_END_LINEAR);
        // The requested condition stays recorded although the shape is that of linear ends.
        EXPECT_EQ(c.start_cond, GDG_END_EXPLICIT);
        for (const GDGHomVector& p : c.points())
            EXPECT_NEAR(p.w, 1.0, 1e-9);
        const double T = c.get_end_parameter();
        for (int i = 0; i <= 20; ++i)
            expect_near(gdg_nurbs_point_at(c, T * i / 20), gdg_nurbs_point_at(straight, T * i / 20), 1e-12);
    }
}

TEST_F(NurbsTest, PeriodicInterpolationClosesTheCurve)
{
    const std::vector<GDGVector> square = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(3, square, GDG_END_PERIODIC, GDG_END_PERIODIC);
    ASSERT_TRUE(c.is_periodic());
    // A closed curve has one control point per point, 4 here, where an open cubic through four
    // points would have 6.
    EXPECT_EQ(c.get_point_count(), 4);
    // The period includes the closing chord from the last point to the first. The last knot is at
    // 3 sqrt(2), one chord before the end parameter.
    EXPECT_NEAR(c.get_end_parameter(), 4 * std::sqrt(2.0), 1e-12);
    expect_through_points(c, square);
    // Symmetric under the quarter turns of the square: each quarter maps onto the next.
    const double q = c.get_end_parameter() / 4;
    // Each t is a fraction of a quarter, and (-y, x) is the counterclockwise quarter turn that
    // takes (1, 0) to (0, 1). The first quarter is compared with the second.
    for (const double t : {0.1, 0.37, 0.8}) {
        const GDGVector a = gdg_nurbs_point_at(c, t * q);
        const GDGVector b = gdg_nurbs_point_at(c, (t + 1) * q);
        expect_near(b, {-a.y, a.x, 0}, 1e-12);
    }
    // Smooth across the seam.
    const GDGVector before = gdg_nurbs_tangent_at(c, c.get_end_parameter() - 1e-9);
    // Compares whole vectors, so speed as well as direction must carry over. The tolerance is
    // wider because the sample lies slightly before the seam.
    expect_near(before, gdg_nurbs_tangent_at(c, 0.0), 1e-6);

    // An odd number of points for a quadratic.
    const std::vector<GDGVector> five = {{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}, {-1, 1, 0}};
    const GDGNurbs q2 = GDGNurbs::GDGNurbs_interpolating(2, five, GDG_END_PERIODIC, GDG_END_PERIODIC);
    expect_through_points(q2, five);

    // An even number is singular for a quadratic: solved only when the
    // points are consistent (the square is), else refused with no curve.
    const GDGNurbs q4 = GDGNurbs::GDGNurbs_interpolating(2, square, GDG_END_PERIODIC, GDG_END_PERIODIC);
    expect_through_points(q4, square);
    const std::vector<GDGVector> four = {{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}};
    const std::vector<GDGVector> six = {{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {2, 4, 0}, {0, 4, 0}, {-1, 2, 0}};
    for (const auto* pts : {&four, &six}) {
        const GDGNurbs q = GDGNurbs::GDGNurbs_interpolating(2, *pts, GDG_END_PERIODIC, GDG_END_PERIODIC);
        // A refusal is told by an empty, inconsistent curve.
        EXPECT_EQ(q.get_point_count(), 0);
        EXPECT_EQ(q.get_knot_count(), 0);
        EXPECT_FALSE(q.is_consistent());
    }
}

TEST_F(NurbsTest, PeriodicListEndingOnItsFirstPointDropsTheDuplicate)
{
    const std::vector<GDGVector> closed = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(3, closed, GDG_END_PERIODIC, GDG_END_PERIODIC);
    ASSERT_TRUE(c.is_periodic());
    EXPECT_EQ(c.get_knot_count(), 4);
    for (const GDGHomVector& p : c.points())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.w));
    // The repeated last point is left out because the helper wants one knot per point.
    expect_through_points(c, std::vector<GDGVector>(closed.begin(), closed.end() - 1));
}

TEST_F(NurbsTest, TooFewPointsForAClosedCurveGiveAnOpenOne)
{
    const std::vector<GDGVector> two = {{0, 0, 0}, {2, 1, 0}};
    const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(3, two, GDG_END_PERIODIC, GDG_END_PERIODIC);
    EXPECT_FALSE(c.is_periodic());
    // Falling back to open is no refusal: the curve is usable, unlike the empty one an unsolvable
    // quadratic gives.
    EXPECT_TRUE(c.is_consistent());
    expect_through_points(c, two);
}

// A curve made again in its own storage over whatever it held is the curve
// made new: nothing of the old one (its points, knots, ends or size) shows.
TEST_F(NurbsTest, AnInterpolantMadeInACurvesOwnStorageIsTheNewOne)
{
    // Longer than the other lists, so the cases below make the storage both grow and shrink.
    const std::vector<GDGVector> nine = {{0, 0, 0},  {1, 2, 0},  {2, 1, 0}, {3, 3, 0}, {4, 0, 0},
                                         {5, -1, 0}, {6, 1, 0}, {7, 0, 0}, {8, 2, 0}};
    const std::vector<GDGVector> closed = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    const GDGVector tangent(0.5, 1, 0);
    // Arguments of one construction. The points and the tangent are borrowed from the locals
    // above, and the tangent may be null. There is no end tangent, so both ways of making the
    // curve leave it at its default.
    struct Call {
        int16_t degree;
        const std::vector<GDGVector>* points;
        int16_t start, end;
        const GDGVector* start_tangent;
    };
    const Call periodic{3, &closed, GDG_END_PERIODIC, GDG_END_PERIODIC, nullptr};
    const Call natural{3, &nine, GDG_END_NATURAL, GDG_END_NATURAL, nullptr};
    const struct {
        const char* what;
        Call before, after;
    } cases[] = {
        // The old second control point must not be kept as a tangent.
        {"explicit ends after a closed curve", periodic, {2, &wave, GDG_END_EXPLICIT, GDG_END_EXPLICIT, nullptr}},
        {"more points", {2, &wave, GDG_END_LINEAR, GDG_END_LINEAR, nullptr}, natural},
        {"fewer points, a tangent", natural, {3, &wave, GDG_END_BESSEL, GDG_END_QUADRATIC, &tangent}},
        {"closed after open", natural, periodic},
        {"a degree refused", natural, {4, &wave, GDG_END_NATURAL, GDG_END_NATURAL, nullptr}},
    };
    // Remakes the curve inside the existing object, where the static function used for comparison
    // returns a new one. The member takes homogeneous points, hence the conversion.
    const auto make = [](GDGNurbs& c, const Call& call) {
        std::vector<GDGHomVector> data;
        for (const GDGVector& p : *call.points)
            data.push_back(GDGHomVector::of_point(p));
        c.make_interpolating(call.degree, data, call.start, call.end, call.start_tangent);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GDGNurbs reused;
        make(reused, c.before);
        // Without a real first curve there would be nothing old to show through.
        ASSERT_GT(reused.get_knot_count(), 0);
        (void)gdg_nurbs_point_at(reused, 0.5);  // a working copy made of the old curve
        // Must also put that working copy out of use; the last comparison of the loop evaluates at
        // the same 0.5 to catch a stale one.
        make(reused, c.after);
        const GDGNurbs fresh = GDGNurbs::GDGNurbs_interpolating(c.after.degree, *c.after.points, c.after.start,
                                                                c.after.end, c.after.start_tangent);
        EXPECT_EQ(reused.degree, fresh.degree);
        EXPECT_EQ(reused.start_cond, fresh.start_cond);
        EXPECT_EQ(reused.end_cond, fresh.end_cond);
        EXPECT_TRUE(reused.chordal && reused.interpolating);
        // Fatal, since the loops below index both curves with the new one's counts.
        ASSERT_EQ(reused.get_knot_count(), fresh.get_knot_count());
        ASSERT_EQ(reused.get_point_count(), fresh.get_point_count());
        for (int32_t i = 0; i < fresh.get_knot_count(); ++i) {
            // Compared exactly, not within a tolerance: the same input through the same steps must
            // give the same values, so any difference comes from the old curve.
            EXPECT_EQ(reused.knots()[i].value, fresh.knots()[i].value) << i;
            EXPECT_EQ(reused.knots()[i].multiplicity, fresh.knots()[i].multiplicity) << i;
        }
        for (int32_t i = 0; i < fresh.get_point_count(); ++i) {
            const GDGHomVector &a = reused.points()[i], &b = fresh.points()[i];
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << i;
        }
        // A refused degree can leave no knots, and then there is no point to evaluate; equal
        // counts have already shown the reused curve to be just as empty.
        if (fresh.get_knot_count() > 0)
            expect_near(gdg_nurbs_point_at(reused, 0.5), gdg_nurbs_point_at(fresh, 0.5), 0.0);
    }
}
