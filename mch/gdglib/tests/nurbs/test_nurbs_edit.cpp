// Editing interpolating curves, opening periodic curves, reversal and the
// piece between two parameters.

#include "nurbs_test_support.h"

#include "nurbs/nurbs_internal.h"

#include <cmath>

namespace {

// The expected point lists below are edited copies of this one, so its order and indices matter.
// The last point differs from the first: the periodic interpolant closes the gap itself and still
// has five knots.
const std::vector<GDGVector> wave = {{0, 0, 0}, {1, 1, 0}, {2.5, 0.5, 0}, {3, -1, 0}, {5, 0, 0}};

GDGNurbs open_interpolant() { return GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_BESSEL, GDG_END_BESSEL); }

GDGNurbs closed_interpolant()
{
    return GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_PERIODIC, GDG_END_PERIODIC);
}

// Requires knot i to carry point i, with no knot left over. A count mismatch ends only this
// helper, before pts could be indexed past its end; the calling test goes on.
void expect_knot_points(const GDGNurbs& c, const std::vector<GDGVector>& pts, double eps = 1e-9)
{
    ASSERT_EQ(c.get_knot_count(), static_cast<int32_t>(pts.size()));
    for (int32_t i = 0; i < c.get_knot_count(); ++i) {
        SCOPED_TRACE(i);
        expect_near(gdg_nurbs_point_at(c, c.get_knot(i)), pts[static_cast<std::size_t>(i)], eps);
    }
}

} // namespace

TEST_F(NurbsTest, MovingAKnotPointSolvesAgainWithChordKnots)
{
    // Both chords are 5 long at first. With the middle point at (3, 0) they shrink to 3 each,
    // which is why the knots are expected at 3 and 6 after the move.
    const std::vector<GDGVector> three = {{0, 0, 0}, {3, 4, 0}, {6, 0, 0}};
    GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(3, three, GDG_END_LINEAR, GDG_END_LINEAR);
    EXPECT_EQ(gdg_nurbs_move_point(c, 1, {3, 0, 0}), GDG_EDIT_SOLVED);
    EXPECT_DOUBLE_EQ(c.get_knot(1), 3.0);
    EXPECT_DOUBLE_EQ(c.get_knot(2), 6.0);
    expect_knot_points(c, {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}});

    // An interior point of a longer curve: the later knots shift along.
    GDGNurbs d = open_interpolant();
    std::vector<GDGVector> moved = wave;
    moved[2] = {2.5, 2, 0};
    gdg_nurbs_move_point(d, 2, moved[2]);
    expect_knot_points(d, moved);
    // The span after the moved point must take the new chord too: from (2.5, 2) to (3, -1) it is
    // sqrt(0.25 + 9), about 3.04.
    EXPECT_NEAR(d.get_knot(3) - d.get_knot(2), GDGVectorLength(GDGVectorSub(moved[3], moved[2])), 1e-12);

    GDGNurbs p = closed_interpolant();
    moved = wave;
    // Point 0 of a closed curve borders both the first span and the closing one, so moving it
    // changes the chords on either side of the seam.
    moved[0] = {-1, 0, 0};
    EXPECT_EQ(gdg_nurbs_move_point(p, 0, moved[0]), GDG_EDIT_SOLVED);
    expect_knot_points(p, moved);
}

TEST_F(NurbsTest, EndConditionsOfAnInterpolant)
{
    GDGNurbs p = closed_interpolant();
    EXPECT_EQ(gdg_nurbs_set_end_conditions(p, 0, 0), 0);
    // A refusal has to leave the curve as it was, hence the check that it is still periodic.
    EXPECT_EQ(gdg_nurbs_set_end_conditions(p, 3, 3), GDG_EDIT_REMOVED_OR_REFUSED);
    EXPECT_TRUE(p.is_periodic());

    GDGNurbs c = open_interpolant();
    const std::vector<GDGHomVector> before = c.points();
    // A result of 0 means nothing was solved: the condition is stored, but the number of control
    // points stays the same.
    EXPECT_EQ(gdg_nurbs_set_end_conditions(c, 1, 1), 0);
    EXPECT_EQ(c.start_cond, 1);
    EXPECT_EQ(c.points().size(), before.size());
    // This pair does cause a new solution. It shows in the zero curvature at the start, while the
    // knot points have to stay where they were.
    EXPECT_EQ(gdg_nurbs_set_end_conditions(c, 5, 5), GDG_EDIT_SOLVED);
    EXPECT_NEAR(c.curvature_at(0.0), 0.0, 1e-9);
    expect_knot_points(c, wave);
    // Condition 0 was accepted at both ends of the periodic curve above; given for just one end of
    // an open curve it is impossible.
    EXPECT_EQ(gdg_nurbs_set_end_conditions(c, 0, 5), GDG_EDIT_NOT_POSSIBLE);
}

TEST_F(NurbsTest, AddingAndDeletingKnotPoints)
{
    GDGNurbs c = open_interpolant();
    EXPECT_EQ(gdg_nurbs_append_point(c, {6, 2, 0}), GDG_EDIT_SOLVED);
    // pts follows every edit by hand and is the expected state for the rest of the open curve's
    // checks.
    std::vector<GDGVector> pts = wave;
    pts.push_back({6, 2, 0});
    expect_knot_points(c, pts);
    EXPECT_EQ(gdg_nurbs_prepend_point(c, {-1, -1, 0}), GDG_EDIT_SOLVED);
    pts.insert(pts.begin(), GDGVector{-1, -1, 0});
    expect_knot_points(c, pts);
    EXPECT_TRUE(c.is_consistent());

    // A point near the curve becomes a knot point at its nearest curve
    // point (found by sampling); the other knot points stay.
    const double t = 0.5 * (c.get_knot(2) + c.get_knot(3));
    const GDGVector on = gdg_nurbs_point_at(c, t);
    EXPECT_EQ(c.insert_point(on, -1), GDG_EDIT_SOLVED);
    // The parameter lies halfway between knots 2 and 3, so the new knot must get index 3 and the
    // old knot 3 moves up to 4.
    ASSERT_EQ(c.get_knot_count(), static_cast<int32_t>(pts.size()) + 1);
    const GDGVector added = gdg_nurbs_point_at(c, c.get_knot(3));
    EXPECT_LT(GDGVectorLength(GDGVectorSub(added, on)), 1e-9);
    // The expected list takes the point as the curve has it, since the nearest point was sampled
    // and need not equal the requested one exactly.
    pts.insert(pts.begin() + 3, added);
    expect_knot_points(c, pts, 1e-9);

    // The first, an inner and the last point.
    for (const int pick : {0, 1, 2}) {
        // The index is worked out anew in each pass because pts shrinks: from eight points, index
        // 0 goes, then 3 of the remaining seven, then 5, the last of six.
        const int32_t i = pick == 0 ? 0 : pick == 1 ? 3 : static_cast<int32_t>(pts.size()) - 1;
        // The result is a set of flags. Here both are set, removed and solved again; the first
        // flag alone, as for the append to a closed curve below, means refused.
        EXPECT_EQ(gdg_nurbs_delete_point(c, i), GDG_EDIT_REMOVED_OR_REFUSED | GDG_EDIT_SOLVED);
        pts.erase(pts.begin() + i);
        expect_knot_points(c, pts, 1e-9);
        EXPECT_TRUE(c.is_consistent());
    }

    GDGNurbs p = closed_interpolant();
    EXPECT_EQ(gdg_nurbs_append_point(p, {1, 1, 0}), GDG_EDIT_REMOVED_OR_REFUSED);
    // The refused append left five points, so index 2 is still wave[2]. The curve is solved again
    // through the other four and remains closed.
    EXPECT_EQ(gdg_nurbs_delete_point(p, 2), GDG_EDIT_REMOVED_OR_REFUSED | GDG_EDIT_SOLVED);
    std::vector<GDGVector> closed = wave;
    closed.erase(closed.begin() + 2);
    expect_knot_points(p, closed, 1e-9);

    const std::vector<GDGVector> two = {{0, 0, 0}, {1, 0, 0}};
    GDGNurbs short_curve = GDGNurbs::GDGNurbs_interpolating(3, two, GDG_END_LINEAR, GDG_END_LINEAR);
    // Deleting from a two-point curve would leave a single point, which cannot carry a curve.
    EXPECT_EQ(gdg_nurbs_delete_point(short_curve, 0), GDG_EDIT_NOT_POSSIBLE);
}

TEST_F(NurbsTest, NearestKnotAndControlPointsAndKnotPointRemoval)
{
    GDGNurbs c = open_interpolant();
    EXPECT_EQ(c.nearest_knot_point({2.4, 0.6, 0}), 2);
    // A position far past the end still finds an answer, here the last knot point, (5, 0).
    EXPECT_EQ(c.nearest_knot_point({9, 0, 0}), 4);
    EXPECT_EQ(gdg_nurbs_nearest_control_point(c, {-1, -1, 0}), 0);

    // Removing the knot of an inner knot point: refused beyond the
    // tolerance; without one the curve loses the knot and interpolates its
    // remaining knot points again.
    EXPECT_EQ(gdg_nurbs_remove_knot_point(c, 2, 1e-3, -100), GDG_REMOVE_REFUSED);
    // The refused removal must not have taken the knot out already.
    EXPECT_EQ(c.get_knot_count(), 5);
    // A negative tolerance switches the limit off, so the same removal that was just refused goes
    // through as an approximation.
    EXPECT_EQ(gdg_nurbs_remove_knot_point(c, 2, -1.0, -100), GDG_REMOVE_APPROXIMATE);
    EXPECT_EQ(c.get_knot_count(), 4);
    EXPECT_TRUE(c.is_consistent());
    EXPECT_TRUE(c.is_interpolable());
    expect_near(gdg_nurbs_point_at(c, 0.0), wave.front());
    expect_near(gdg_nurbs_point_at(c, c.get_end_parameter()), wave.back());
    const std::vector<GDGVector> two = {{0, 0, 0}, {1, 0, 0}};
    GDGNurbs short_curve = GDGNurbs::GDGNurbs_interpolating(3, two, GDG_END_LINEAR, GDG_END_LINEAR);
    // A curve of two knot points has no inner knot; index 1 is its end.
    EXPECT_EQ(gdg_nurbs_remove_knot_point(short_curve, 1, -1.0, -100), GDG_EDIT_NOT_POSSIBLE);
}

TEST_F(NurbsTest, ReparametrisingByChordsKeepsTheKnotPoints)
{
    GDGNurbs c = open_interpolant();
    // Replaces the chord knots by 0, 1, 2, 3, 4 while the control points stay, so the curve is no
    // longer parametrised by its chords.
    for (int32_t k = 1; k < c.get_knot_count(); ++k)
        c.set_knot(k, k);
    // Drops the evaluation copy after the knots were changed, so that nothing below can be
    // computed from the old ones.
    gdg_nurbs_release_working_copy(&c);
    // Taken after the knots changed: with the same control points but other knots the curve passes
    // through other points, so D and not wave is what reparametrising has to keep.
    const std::vector<GDGHomVector> D = c.get_knot_points();
    EXPECT_EQ(gdg_nurbs_reparametrize_chordal(c), GDG_EDIT_SOLVED);
    EXPECT_NEAR(c.get_knot(1), gdg_hom_distance(D[0], D[1]), 1e-12);
    for (int32_t k = 0; k < c.get_knot_count(); ++k)
        expect_near(gdg_nurbs_point_at(c, c.get_knot(k)), D[static_cast<std::size_t>(k)].cartesian(), 1e-9);
}

TEST_F(NurbsTest, MakingAPeriodicCurveOpenKeepsItsShape)
{
    GDGNurbs c = periodic_cubic();
    const auto before = sample(c, 0, 4, 40);
    c.make_open();
    EXPECT_FALSE(c.is_periodic());
    // The periodic curve stores four knots, with start and end as one. Opened, it needs a knot for
    // each, which makes five.
    ASSERT_EQ(c.get_knot_count(), 5);
    EXPECT_EQ(c.get_multiplicity(0), 4);
    EXPECT_EQ(c.get_multiplicity(4), 4);
    for (int32_t k = 1; k <= 3; ++k)
        EXPECT_EQ(c.get_multiplicity(k), 1);
    EXPECT_DOUBLE_EQ(c.get_end_parameter(), 4.0);
    // Multiplicities 4 + 1 + 1 + 1 + 4 add up to 11; less degree + 1 = 4 that leaves 7 control
    // points.
    EXPECT_EQ(c.get_point_count(), 7);
    const auto after = sample(c, 0, 4, 40);
    for (std::size_t i = 0; i < before.size(); ++i)
        expect_near(after[i], before[i], 1e-9);

    // Quadratic and linear closed curves too.
    for (const int16_t p : {1, 2}) {
        // The first value of a periodic knot list is the period, here 5, followed by the inner
        // knots 1 to 4.
        GDGNurbs q = make_nurbs(p, {{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}, {-1, 1, 0}}, {5, 1, 2, 3, 4});
        const auto qb = sample(q, 0, 5, 50);
        q.make_open();
        EXPECT_TRUE(q.is_consistent());
        const auto qa = sample(q, 0, 5, 50);
        for (std::size_t i = 0; i < qb.size(); ++i)
            expect_near(qa[i], qb[i], 1e-9);
    }
}

TEST_F(NurbsTest, ReversalMapsTToTheEndMinusT)
{
    // The inner knot is off the middle on purpose: reversal must take 1 to 3 - 1 = 2, which a
    // symmetric knot vector could not show.
    GDGNurbs c = make_nurbs(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 2, 0}, {4, 0, 0}}, {0, 0, 0, 0, 1, 3, 3, 3, 3});
    // Two different conditions, so that the swap of start and end is visible.
    c.start_cond = 3;
    c.end_cond = 5;
    const GDGNurbs original = c;
    c.reverse();
    EXPECT_EQ(c.get_knot(1), 2.0);
    EXPECT_EQ(c.get_knot(2), 3.0);
    EXPECT_EQ(c.get_multiplicity(0), 4);
    EXPECT_EQ(c.start_cond, 5);
    EXPECT_EQ(c.end_cond, 3);
    for (const double t : {0.0, 0.4, 1.0, 2.2, 3.0})
        expect_near(gdg_nurbs_point_at(c, t), gdg_nurbs_point_at(original, 3.0 - t), 1e-12);
    // Reversing twice must give back the original control points, not merely the same shape.
    c.reverse();
    for (std::size_t i = 0; i < c.points().size(); ++i)
        expect_near(c.points()[i].cartesian(), original.points()[i].cartesian(), 1e-12);

    GDGNurbs p = periodic_cubic();
    // An uneven weight makes the curve rational, so the comparison fails if a weight does not move
    // along with its control point.
    gdg_nurbs_set_weight(p, 1, 2.0);
    const GDGNurbs po = p;
    p.reverse();
    EXPECT_DOUBLE_EQ(p.get_end_parameter(), 4.0);
    for (const double t : {0.0, 0.3, 1.0, 2.7, 3.9})
        expect_near(gdg_nurbs_point_at(p, t), gdg_nurbs_point_at(po, 4.0 - t), 1e-12);
}

TEST_F(NurbsTest, StraightnessOfTheControlPolygon)
{
    struct Case {
        std::vector<GDGVector> points;
        int32_t off;
    };
    // The expected value is the index of the first point off the line, 0 if there is none; point 0
    // fixes the line and so can never be meant. Repeated leading points give no direction and are
    // passed over, and a polygon that doubles back along its line still counts as straight.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}}, 0},
        {{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 0}}, 4},
        {{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}}, 2},
        {{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 0},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}}, 0},
    };
    for (const Case& k : cases) {
        // Clamped knots for degree 1, two more than there are points: four points give 0, 0, 1, 2,
        // 3, 3.
        std::vector<double> knots(k.points.size() + 2, 0.0);
        for (std::size_t i = 2; i < knots.size(); ++i)
            knots[i] = i + 2 >= knots.size() ? static_cast<double>(k.points.size() - 1) : static_cast<double>(i - 1);
        EXPECT_EQ(make_nurbs(1, k.points, knots).first_off_line_point(), k.off);
    }
}

TEST_F(NurbsTest, PieceBetweenTwoParameters)
{
    const GDGNurbs c = wavy_cubic();
    const GDGNurbs piece = GDGNurbs::GDGNurbs_segment(c, 0.5, 1.5);
    // The piece starts again from 0: its ends 0.5 and 1.5 become 0 and 1, and the inner knot 1
    // becomes 0.5. Four knots at either end and one between give 9 - 4 = 5 control points.
    ASSERT_EQ(piece.get_knot_count(), 3);
    EXPECT_EQ(piece.get_multiplicity(0), 4);
    EXPECT_DOUBLE_EQ(piece.get_knot(1), 0.5);
    EXPECT_EQ(piece.get_multiplicity(1), 1);
    EXPECT_DOUBLE_EQ(piece.get_knot(2), 1.0);
    EXPECT_EQ(piece.get_multiplicity(2), 4);
    EXPECT_EQ(piece.get_point_count(), 5);
    EXPECT_FALSE(piece.is_periodic());
    for (const double u : {0.0, 0.25, 0.5, 0.8, 1.0})
        expect_near(gdg_nurbs_point_at(piece, u), gdg_nurbs_point_at(c, 0.5 + u), 1e-12);

    // Reverse order and out-of-range parameters on an open curve.
    const GDGNurbs reversed = GDGNurbs::GDGNurbs_segment(c, 1.5, 0.5);
    // On an open curve the two parameters are put in order, so the result is the same piece in the
    // same direction and not a reversed one.
    EXPECT_EQ(reversed.points().size(), piece.points().size());
    for (std::size_t i = 0; i < piece.points().size(); ++i)
        expect_near(reversed.points()[i].cartesian(), piece.points()[i].cartesian());
    // Parameters outside the curve are brought to its ends, 0 and 2.
    const GDGNurbs clamped = GDGNurbs::GDGNurbs_segment(c, -3.0, 9.0);
    EXPECT_DOUBLE_EQ(clamped.get_end_parameter(), 2.0);
    expect_near(gdg_nurbs_point_at(clamped, 1.3), gdg_nurbs_point_at(c, 1.3), 1e-12);

    // Equal parameters give the whole curve; so do 0 and T on a closed one.
    const GDGNurbs p = periodic_cubic();
    // The two parameters differ by 1e-7, which counts as equal.
    EXPECT_TRUE(GDGNurbs::GDGNurbs_segment(p, 1.0, 1.0000001).is_periodic());
    EXPECT_TRUE(GDGNurbs::GDGNurbs_segment(p, 0.0, 4.0).is_periodic());

    // Through the seam of a closed curve.
    const GDGNurbs seam = GDGNurbs::GDGNurbs_segment(p, 3.2, 0.8);
    EXPECT_FALSE(seam.is_periodic());
    // From 3.2 to the seam at 4 is 0.8, and from there to 0.8 is as much again.
    EXPECT_NEAR(seam.get_end_parameter(), 1.6, 1e-12);
    // Past u = 0.8 the sum 3.2 + u exceeds the period 4, so the comparison also relies on
    // evaluation wrapping round: 4.8 stands for 0.8.
    for (const double u : {0.0, 0.5, 0.8, 1.1, 1.6})
        expect_near(gdg_nurbs_point_at(seam, u), gdg_nurbs_point_at(p, 3.2 + u), 1e-12);
    // An end parameter of 0 behind the start means the seam, so the piece is 4 - 2.5 = 1.5 long.
    const GDGNurbs to_end = GDGNurbs::GDGNurbs_segment(p, 2.5, 0.0);
    EXPECT_NEAR(to_end.get_end_parameter(), 1.5, 1e-12);
    expect_near(gdg_nurbs_point_at(to_end, 1.5), gdg_nurbs_point_at(p, 0.0), 1e-12);
    const GDGNurbs from_start = GDGNurbs::GDGNurbs_segment(p, 0.0, 1.5);
    EXPECT_NEAR(from_start.get_end_parameter(), 1.5, 1e-12);
    expect_near(gdg_nurbs_point_at(from_start, 0.7), gdg_nurbs_point_at(p, 0.7), 1e-12);
}

TEST_F(NurbsTest, RangeMembersCutTheCurveToTheirPart)
{
    const GDGNurbs source = wavy_cubic(); // parameters 0 .. 2
    ASSERT_EQ(source.control_points().size(), 5u);
    expect_near(source.control_points()[1].cartesian(), {1, 2, 0});
    struct Case {
        const char* what;
        void (*cut)(GDGNurbs&);
        double a, b; // the part of the source that is left
    } cases[] = {
        {"cut_start", [](GDGNurbs& c) { c.cut_start(0.5); }, 0.5, 2.0},
        {"cut_end", [](GDGNurbs& c) { c.cut_end(1.5); }, 0.0, 1.5},
        {"restrict", [](GDGNurbs& c) { c.restrict(0.25, 1.75); }, 0.25, 1.75},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Every cut works on a fresh copy, as it changes the curve in place.
        GDGNurbs c = source;
        k.cut(c);
        EXPECT_NEAR(c.get_end_parameter(), k.b - k.a, 1e-12);
        // u is a fraction of the remaining part. For restrict, u = 0.3 compares 0.45 on the cut
        // curve with 0.25 + 0.45 = 0.7 on the source.
        for (const double u : {0.0, 0.3, 0.7, 1.0})
            expect_near(gdg_nurbs_point_at(c, u * (k.b - k.a)), gdg_nurbs_point_at(source, k.a + u * (k.b - k.a)),
                        1e-12);
    }
}

TEST_F(NurbsTest, CacheReleaseDropsEveryCopyButNeverTheOneAsking)
{
    // The cache outlives a single test, so it is emptied first; the counts below would otherwise
    // depend on what ran before.
    gdg_nurbs_cache_release(nullptr);
    ASSERT_EQ(gdg_nurbs_cache_size(), 0);
    const GDGNurbs a = wavy_cubic();
    const GDGNurbs b = periodic_cubic();
    const GDGVector pa = gdg_nurbs_point_at(a, 0.7);
    gdg_nurbs_point_at(b, 0.7);
    // One working copy for each curve evaluated so far.
    ASSERT_EQ(gdg_nurbs_cache_size(), 2);

    const GDGNurbs* copy = gdg_nurbs_working_copy(a);
    ASSERT_NE(copy, nullptr);
    // Given a working copy that is itself in the cache, the release drops nothing, so the pointer
    // can still be used on the next lines.
    gdg_nurbs_cache_release(copy);
    EXPECT_EQ(gdg_nurbs_cache_size(), 2);
    EXPECT_TRUE(copy->is_working_copy());

    // &b is the curve and not its cached copy, so nothing is spared and both copies go. The
    // pointer in copy must not be used from here on.
    gdg_nurbs_cache_release(&b);
    EXPECT_EQ(gdg_nurbs_cache_size(), 0);
    // The curves evaluate as before: a new copy is made on demand.
    expect_near(gdg_nurbs_point_at(a, 0.7), pa, 0.0);
    // Only a has been evaluated since the release, so b has no copy yet.
    EXPECT_EQ(gdg_nurbs_cache_size(), 1);
}


TEST_F(NurbsTest, AnEditThroughAKeptReferenceReachesTheCurve)
{
    // The references are taken once, the curve evaluated (its working copy
    // made), and only then written through, as a caller keeping them does.
    GDGNurbs c = open_interpolant();
    std::vector<GDGHomVector>& points = c.edit_points();
    std::vector<GDGKnot>& knots = c.edit_knots();
    const double end = c.get_end_parameter();
    // This evaluation must come between taking the references and writing through them: it makes
    // the working copy that the later writes have to outdate.
    const GDGVector before = gdg_nurbs_point_at(c, end);
    // A clamped curve ends on its last control point, so moving that point shows directly in the
    // evaluation at the end.
    points.back() = GDGHomVector::of_point({before.x, before.y + 2, 0});
    expect_near(gdg_nurbs_point_at(c, end), {before.x, before.y + 2, 0}, 1e-12);
    // A knot moved the same way moves where the curve ends.
    const double last = knots.back().value;
    // The end knot is one entry with its multiplicity, so a single write moves the whole end and
    // the curve stays clamped there.
    knots.back().value = last + 1;
    EXPECT_DOUBLE_EQ(c.get_end_parameter(), last + 1);
    expect_near(gdg_nurbs_point_at(c, last + 1), {before.x, before.y + 2, 0}, 1e-12);
    // A weight written through the reference, a curve of several evaluated
    // in turn meanwhile.
    GDGNurbs other = closed_interpolant();
    const GDGVector mid = gdg_nurbs_point_at(c, (last + 1) / 2);
    (void)gdg_nurbs_point_at(other, 0.5);
    // Doubling all homogeneous coordinates, weight included, leaves every quotient as it was, so
    // the curve must not move.
    for (GDGHomVector& q : points)
        q *= 2.0;
    expect_near(gdg_nurbs_point_at(c, (last + 1) / 2), mid, 1e-12);
    // Here w changes without x, y and z, so this control point's quotient and its pull on the
    // curve both change. The middle of the curve must move visibly; an outdated working copy would
    // still return mid.
    points[points.size() / 2].w *= 4.0;
    EXPECT_GT(gdg_point_distance(gdg_nurbs_point_at(c, (last + 1) / 2), mid), 1e-3);
}
