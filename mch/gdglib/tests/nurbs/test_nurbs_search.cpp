// Local shape, parameter searches, carrier comparison and common tangents.

#include "nurbs_test_support.h"

#include "gdglib/nurbs/gdg_nurbs_search.h"
#include "nurbs/nurbs_internal.h"
#include "ops/gdg_ops.h"

#include <cmath>
#include <random>
#include <utility>

namespace {

GDGNurbs nurbs_of_arc(double radius, double start, double sweep, GDGVector centre = {})
{
    GDGArc arc = GDGArcSet(centre, GDGXAxis, GDGZAxis, radius, start, sweep);
    return GDGNurbs::GDGNurbs_object(GDGArcConstruct(&arc, nullptr));
}

std::vector<double> values(GDGRealArray& a)
{
    std::vector<double> v(a.items, a.items + a.count);
    gdg_real_array_clear(a);
    return v;
}

// Owns a GDGObject over a copy of a NURBS (the table's NURBS cells are not needed).
struct NurbsObject {
    GDGNurbs curve;
    GDGObject object;
    explicit NurbsObject(GDGNurbs c) : curve(std::move(c))
    {
        object.geometry = &curve;
        object.type = GDGNURBS;
        object.length = curve.get_end_parameter();
        object.valid = true;
        object.borrowed = true;
    }
};

} // namespace

TEST_F(NurbsTest, TangentsWhereTheDerivativeVanishesAndAtCorners)
{
    const GDGNurbs start_cusp =
        make_nurbs(3, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    const GDGVector t0 = gdg_nurbs_tangent(start_cusp, 0.0, false);
    EXPECT_GT(GDGVectorLength(t0), 0.0);
    EXPECT_GT(GDGVectorDot(t0, {1, 1, 0}), 0.0);
    EXPECT_LT(GDGVectorAngle(t0, {1, 1, 0}), 0.05);

    // A corner at knot 1: from the left the leg arriving there.
    const GDGNurbs corner = make_nurbs(2, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, {0, 0, 0, 1, 1, 2, 2, 2});
    EXPECT_TRUE(GDGVectorSameDirection(gdg_nurbs_tangent(corner, 1.0, true), {1, 0, 0}));
    EXPECT_TRUE(GDGVectorSameDirection(gdg_nurbs_tangent(corner, 1.0, false), {0, 1, 0}));
}

TEST_F(NurbsTest, CurvatureCentres)
{
    GDGVector centre;
    double radius = 0.0;
    EXPECT_FALSE(make_nurbs(1, {{0, 0, 0}, {1, 1, 0}}, {0, 0, 1, 1}).curvature_centre(0.5, centre, radius));
    EXPECT_FALSE(make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, {0, 0, 0, 1, 1, 1}).curvature_centre(0.5, centre, radius));

    const GDGNurbs ccw = nurbs_of_arc(2.0, 0.0, GDG_2PI, {1, 3, 0});
    ASSERT_TRUE(ccw.curvature_centre(1.3, centre, radius));
    expect_near(centre, {1, 3, 0}, 1e-9);
    EXPECT_NEAR(radius, 2.0, 1e-9);
    const GDGNurbs cw = nurbs_of_arc(2.0, 0.0, -GDG_2PI, {1, 3, 0});
    ASSERT_TRUE(cw.curvature_centre(2.7, centre, radius));
    expect_near(centre, {1, 3, 0}, 1e-9);
    EXPECT_NEAR(radius, 2.0, 1e-9);
}

TEST_F(NurbsTest, FramesAndPlanes)
{
    const GDGNurbs c = wavy_cubic();
    GDGPlaneFrame f{};
    ASSERT_TRUE(c.frame_at(f, 0.5));
    EXPECT_NEAR(std::fabs(f.normal.z), 1.0, 1e-12);
    expect_near(f.origin, gdg_nurbs_point_at(c, 0.5));
    EXPECT_TRUE(GDGVectorSameDirection(f.axis1, gdg_nurbs_tangent_at(c, 0.5)));
    EXPECT_TRUE(c.planar_parts(nullptr));

    GDGPlaneFrame xy{};
    xy.normal = GDGZAxis;
    EXPECT_TRUE(c.is_parallel_to_plane(xy));
    EXPECT_TRUE(c.lies_in_plane(xy));
    xy.origin = {0, 0, 1};
    EXPECT_FALSE(c.lies_in_plane(xy));

    // A straight curve: the second axis is the orthogonal of its direction.
    const GDGNurbs straight = make_nurbs(3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    GDGPlaneFrame s{};
    ASSERT_TRUE(straight.frame_at(s, 0.3));
    expect_near(s.axis2, GDGVectorNormalize(GDGVectorOrthogonal({1, 1, 0})), 1e-12);

    // Out of the plane: not planar, with the planar stretch reported.
    const GDGNurbs bent = make_nurbs(2, {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 1}, {5, 2, 2}},
                                     {0, 0, 0, 1, 2, 3, 4, 4, 4});
    std::vector<std::pair<double, double>> parts;
    EXPECT_FALSE(bent.planar_parts(&parts));
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.front().first, 0.0);
    EXPECT_LT(parts.front().second, 4.0);
    // A polyline is planar span by span whatever its points.
    EXPECT_TRUE(make_nurbs(1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 2, 3}}, {0, 0, 1, 2, 3, 3}).planar_parts(nullptr));
}

TEST_F(NurbsTest, FootParametersAndNearestParameter)
{
    // Every span of a circle about the point lies at one distance: its end stands for it.
    const GDGNurbs circle = nurbs_of_arc(3.0, 0.0, GDG_2PI);
    GDGRealArray feet{};
    circle.foot_parameters({0, 0, 0}, feet);
    EXPECT_EQ(values(feet), (std::vector<double>{1, 2, 3, 4}));

    const GDGNurbs c = wavy_cubic();
    const double t = 1.3;
    const GDGVector off = GDGVectorAdd(gdg_nurbs_point_at(c, t),
                                       GDGVectorScale(GDGVectorNormalize(GDGVectorOrthogonal(gdg_nurbs_tangent_at(c, t))), 0.2));
    c.foot_parameters(off, feet);
    const std::vector<double> f = values(feet);
    ASSERT_FALSE(f.empty());
    EXPECT_TRUE(std::any_of(f.begin(), f.end(), [&](double v) { return std::fabs(v - t) < 1e-6; }));
    EXPECT_NEAR(gdg_nurbs_parameter_of(c, off), t, 1e-6);

    // No foot: the nearer end.
    const GDGNurbs line = make_nurbs(1, {{0, 0, 0}, {10, 0, 0}}, {0, 0, 1, 1});
    EXPECT_EQ(gdg_nurbs_parameter_of(line, {20, 3, 0}), 1.0);
    EXPECT_EQ(gdg_nurbs_parameter_of(line, {-5, 3, 0}), 0.0);

    // The nearest of start, foot and end. From (1.2, -0.3) the only foot on
    // the upper half circle is on its far side; the start is nearest, and
    // the end, though nearer than that foot, is farther than the start.
    const GDGNurbs half = nurbs_of_arc(1.0, 0.0, GDG_PI);
    const GDGVector near_start{1.2, -0.3, 0};
    EXPECT_GT(gdg_nurbs_parameter_of(half, near_start), 1.0);
    EXPECT_EQ(half.nearest_parameter(near_start), 0.0);
    EXPECT_EQ(half.nearest_parameter({-1.2, -0.3, 0}), half.get_end_parameter());
    EXPECT_NEAR(half.nearest_parameter({0.0, 2.0, 0}), 1.0, 1e-6);
}

TEST_F(NurbsTest, DirectionAndTangentSearches)
{
    const GDGNurbs circle = nurbs_of_arc(2.0, 0.0, GDG_2PI);
    GDGRealArray d{};
    circle.direction_parameters({1, 0, 0}, d);
    const std::vector<double> along = values(d);
    ASSERT_EQ(along.size(), 2u);
    expect_near(gdg_nurbs_point_at(circle, along[0]), {0, 2, 0}, 1e-9);
    expect_near(gdg_nurbs_point_at(circle, along[1]), {0, -2, 0}, 1e-9);

    // A root at a knot is reported once, not by both spans that share it;
    // the start and end of the closed chain are two parameters.
    circle.direction_parameters({0, 1, 0}, d);
    const std::vector<double> upright = values(d);
    EXPECT_EQ(upright, (std::vector<double>{0, 2, 4}));

    GDGLineArray lines{};
    ASSERT_TRUE(circle.tangents_from_point({4, 0, 0}, lines));
    ASSERT_EQ(lines.count, 2u);
    for (uint32_t i = 0; i < lines.count; ++i) {
        const GDGVector touch = lines.items[i].start;
        EXPECT_NEAR(GDGVectorLength(touch), 2.0, 1e-9);
        EXPECT_NEAR(GDGVectorDot(touch, lines.items[i].s_vec), 0.0, 1e-7);
        expect_near(GDGVectorAdd(touch, lines.items[i].s_vec), {4, 0, 0}, 1e-12);
    }
    lines.clear();

    // A point on the straight extension of a straight span: one parameter.
    const GDGNurbs straight = make_nurbs(3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    ASSERT_TRUE(straight.tangents_from_point({5, 0, 0}, lines));
    EXPECT_EQ(lines.count, 1u);
    lines.clear();
}

TEST_F(NurbsTest, SameCarrier)
{
    GDGLine l = GDGLineSet({0, 0, 0}, {4, 2, 0});
    const GDGObject line = GDGLineConstruct(&l, nullptr);
    GDGLine longer_record = GDGLineSet({-4, -2, 0}, {12, 6, 0});
    const GDGObject longer = GDGLineConstruct(&longer_record, nullptr);
    const GDGNurbs from_line = GDGNurbs::GDGNurbs_object(line);
    EXPECT_TRUE(gdg_nurbs_same_carrier(from_line, line));
    EXPECT_TRUE(gdg_nurbs_same_carrier(from_line, longer));

    GDGArc a = GDGArcSet({1, 1, 0}, GDGXAxis, GDGZAxis, 2.0, 0.3, 1.0);
    const GDGObject arc = GDGArcConstruct(&a, nullptr);
    const GDGNurbs from_arc = GDGNurbs::GDGNurbs_object(arc);
    EXPECT_TRUE(gdg_nurbs_same_carrier(from_arc, arc));
    GDGArc other = GDGArcSet({1, 1, 0}, GDGXAxis, GDGZAxis, 2.1, 0.0, GDG_2PI);
    EXPECT_FALSE(gdg_nurbs_same_carrier(from_arc, GDGArcConstruct(&other, nullptr)));
    EXPECT_FALSE(gdg_nurbs_same_carrier(wavy_cubic(), arc));

    const GDGNurbs c = wavy_cubic();
    const NurbsObject copy(c);
    EXPECT_TRUE(gdg_nurbs_same_carrier(c, copy.object));
    const NurbsObject piece(GDGNurbs::GDGNurbs_segment(c, 0.4, 1.7));
    EXPECT_TRUE(gdg_nurbs_same_carrier(c, piece.object));
    const NurbsObject whole(c);
    EXPECT_TRUE(gdg_nurbs_same_carrier(piece.curve, whole.object));
    GDGNurbs moved = c;
    moved.set_control_point(2, {2, -1.1, 0});
    EXPECT_FALSE(gdg_nurbs_same_carrier(moved, copy.object));

    // Through the seam of a closed curve.
    const GDGNurbs p = periodic_cubic();
    const NurbsObject across(GDGNurbs::GDGNurbs_segment(p, 3.0, 1.0));
    EXPECT_TRUE(gdg_nurbs_same_carrier(p, across.object));

    const NurbsObject point(make_nurbs(1, {{1, 1, 0}, {1, 1, 0}}, {0, 0, 1, 1}));
    EXPECT_FALSE(gdg_nurbs_same_carrier(c, point.object));
}

TEST_F(NurbsTest, CommonTangentsWithACircle)
{
    // A straight curve below a circle: each side gives the tangents of one family.
    const GDGNurbs base = make_nurbs(3, {{-10, -5, 0}, {-3, -5, 0}, {3, -5, 0}, {10, -5, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    GDGArc a = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 1.0, 0.0, GDG_2PI);
    const GDGObject circle = GDGArcConstruct(&a, nullptr);
    for (const int side : {-1, 1}) {
        SCOPED_TRACE(side);
        GDGLineArray lines{};
        // The line y = -5 is no tangent; a wave is.
        const GDGNurbs wave = make_nurbs(3, {{-10, -5, 0}, {-3, 1, 0}, {3, -9, 0}, {10, -3, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
        ASSERT_TRUE(gdg_nurbs_common_tangents(wave, circle, lines, side));
        GDGPlaneFrame frame{};
        ASSERT_TRUE(wave.frame_at(frame, 0.0));
        for (uint32_t i = 0; i < lines.count; ++i) {
            const GDGLine& l = lines.items[i];
            // The side picks the touching point turned that way from the centre, seen from the curve.
            const GDGVector P = GDGVectorAdd(l.start, l.s_vec);
            EXPECT_GT(GDGVectorLength(P), 1.0); // from the curve outside the circle
            const double turn = GDGVectorDot(GDGVectorCross(GDGVectorSub(GDGVector{}, P), GDGVectorSub(l.start, P)),
                                             frame.normal);
            EXPECT_EQ(turn > 0 ? 1 : -1, side);
            EXPECT_NEAR(GDGVectorLength(l.start), 1.0, 1e-6);
            EXPECT_NEAR(GDGVectorDot(l.start, l.s_vec), 0.0, 1e-5);
            const GDGVector end = GDGVectorAdd(l.start, l.s_vec);
            const double t = gdg_nurbs_parameter_of(wave, end);
            EXPECT_TRUE(GDGVectorParallel(gdg_nurbs_tangent_at(wave, t), l.s_vec) ||
                        GDGVectorLength(GDGVectorCross(GDGVectorNormalize(gdg_nurbs_tangent_at(wave, t)),
                                                       GDGVectorNormalize(l.s_vec))) < 1e-5);
        }
        lines.clear();
    }

    GDGLineArray lines{};
    GDGLine l = GDGLineSet({0, 0, 0}, {1, 0, 0});
    EXPECT_FALSE(gdg_nurbs_common_tangents(base, GDGLineConstruct(&l, nullptr), lines, 1));
    EXPECT_EQ(lines.count, 0u);
}

TEST_F(NurbsTest, CommonTangentsOfConicShapedCurves)
{
    // Every line touches the object at its start and the curve at its end,
    // and one per side is the outer tangent y = side from the object's top
    // or bottom to the curve's.
    const auto e = [](GDGVector c, double a, double b) { return GDGEllipticSet(c, GDGXAxis, GDGZAxis, a, b, 0.0, GDG_2PI); };
    const auto c = [](GDGVector m, double r) { return GDGArcSet(m, GDGXAxis, GDGZAxis, r, 0.0, GDG_2PI); };
    GDGElliptic unit_ellipse = e({0, 0, 0}, 2, 1);
    GDGArc unit_circle = c({0, 0, 0}, 1);
    const GDGNurbs ellipse_curve = GDGNurbs::GDGNurbs_object(GDGEllipticConstruct(&unit_ellipse, nullptr));
    const GDGNurbs circle_curve = GDGNurbs::GDGNurbs_object(GDGArcConstruct(&unit_circle, nullptr));
    GDGArc apart = c({6, 0, 0}, 1), touching = c({3, 0, 0}, 1), concentric = c({0, 0, 0}, 0.5);
    GDGElliptic far = e({7, 0, 0}, 2, 1), around = e({0, 0, 0}, 5, 3);
    struct Case {
        const char* what;
        const GDGNurbs& curve;
        GDGObject object;
        uint32_t per_side;
        double outer_x; // where the outer tangent touches the object
    } cases[] = {
        {"ellipse and circle apart", ellipse_curve, GDGArcConstruct(&apart, nullptr), 2, 6},
        {"ellipse and ellipse apart", ellipse_curve, GDGEllipticConstruct(&far, nullptr), 2, 7},
        {"circle and ellipse apart", circle_curve, GDGEllipticConstruct(&far, nullptr), 2, 7},
        // The contact point at (2, 0) has no tangent from outside: skipped.
        {"ellipse touching a circle", ellipse_curve, GDGArcConstruct(&touching, nullptr), 1, 3},
        {"ellipse around a concentric circle", ellipse_curve, GDGArcConstruct(&concentric, nullptr), 0, 0},
        {"ellipse inside an ellipse", ellipse_curve, GDGEllipticConstruct(&around, nullptr), 0, 0},
    };
    const auto parallel = [](const GDGVector& a, const GDGVector& b) {
        return GDGVectorLength(GDGVectorCross(GDGVectorNormalize(a), GDGVectorNormalize(b))) < 1e-5;
    };
    for (const Case& k : cases) {
        for (const int side : {-1, 1}) {
            SCOPED_TRACE(std::string(k.what) + (side < 0 ? ", side -1" : ", side 1"));
            GDGLineArray lines{};
            EXPECT_EQ(gdg_nurbs_common_tangents(k.curve, k.object, lines, side), k.per_side > 0);
            ASSERT_EQ(lines.count, k.per_side);
            bool outer = k.per_side == 0;
            for (uint32_t i = 0; i < lines.count; ++i) {
                const GDGLine& l = lines.items[i];
                const GDGVector end = GDGVectorAdd(l.start, l.s_vec);
                EXPECT_TRUE(GDGObjectContainsPoint(l.start, &k.object));
                const double u = GDGObjectParameterOf[k.object.type](&k.object, l.start);
                EXPECT_TRUE(parallel(GDGObjectTangentAt[k.object.type](&k.object, u), l.s_vec));
                const double t = gdg_nurbs_parameter_of(k.curve, end);
                expect_near(gdg_nurbs_point_at(k.curve, t), end, 1e-6);
                EXPECT_TRUE(parallel(gdg_nurbs_tangent_at(k.curve, t), l.s_vec));
                if (std::fabs(l.start.x - k.outer_x) < 1e-6 && std::fabs(l.start.y - side) < 1e-6) {
                    expect_near(end, {0, double(side), 0}, 1e-6);
                    outer = true;
                }
            }
            EXPECT_TRUE(outer);
            lines.clear();
        }
    }
}

// Pieces of a curve lie on its carrier wherever they start and end (at
// knots, inside spans, through the seam, rational or not); a piece that
// leaves the curve by a little more than the tolerance does not.
TEST_F(NurbsTest, PiecesOfACurveShareItsCarrierWhereverTheyEnd)
{
    GDGArc a = GDGArcSet({1, 1, 0}, GDGXAxis, GDGZAxis, 2.0, 0.3, 4.0);
    const GDGNurbs arc = GDGNurbs::GDGNurbs_object(GDGArcConstruct(&a, nullptr));
    const struct {
        const char* name;
        GDGNurbs curve;
    } curves[] = {{"wavy", wavy_cubic()}, {"periodic", periodic_cubic()}, {"rational arc", arc}};
    for (const auto& k : curves) {
        const double T = k.curve.get_end_parameter();
        for (const auto& [f0, f1] : {std::pair{0.0, 1.0}, {0.0, 0.5}, {0.5, 1.0}, {0.13, 0.71}, {0.9, 0.2}}) {
            // A closed curve cut open at its seam is not asked here.
            if (f0 > f1 ? !k.curve.is_periodic() : (f1 - f0 == 1.0 && k.curve.is_periodic()))
                continue;
            SCOPED_TRACE(testing::Message() << k.name << " from " << f0 << " to " << f1);
            const NurbsObject piece(GDGNurbs::GDGNurbs_segment(k.curve, f0 * T, f1 * T));
            const NurbsObject whole(k.curve);
            EXPECT_TRUE(gdg_nurbs_same_carrier(k.curve, piece.object));
            EXPECT_TRUE(gdg_nurbs_same_carrier(piece.curve, whole.object));
            GDGNurbs off = piece.curve;
            const GDGVector end = gdg_nurbs_control_point(off, off.get_point_count() - 1);
            off.set_control_point(off.get_point_count() - 1, {end.x, end.y + 3 * gdg_length_tolerance, end.z});
            EXPECT_FALSE(gdg_nurbs_same_carrier(k.curve, NurbsObject(off).object));
        }
    }
}

// A point just beyond the centre of curvature of a vertex has three feet
// close together; all are found, in order, and the nearest is one of the two
// outer ones.
TEST_F(NurbsTest, ThreeCloseFeetNearACentreOfCurvature)
{
    // y = x^2 over x in [-1, 1] with t = (x + 1) / 2; the vertex's centre of curvature is (0, 0.5).
    const GDGNurbs parabola = make_nurbs(2, {{-1, 1, 0}, {0, -1, 0}, {1, 1, 0}}, {0, 0, 0, 1, 1, 1});
    for (const double e : {1e-1, 1e-3, 1e-5, 1e-7}) {
        for (const double dx : {0.0, 1e-4 * e}) {
            SCOPED_TRACE(testing::Message() << "beyond the centre by " << e << ", aside by " << dx);
            const GDGVector q{dx, 0.5 + e, 0};
            GDGRealArray feet{};
            parabola.foot_parameters(q, feet);
            ASSERT_EQ(feet.count, 3);
            // The feet are the roots of 2 x^3 - 2 e x - dx = 0 (x = 2 t - 1), by Newton's method.
            for (int i = 0; i < 3; ++i) {
                double x = (i - 1) * std::sqrt(e);
                for (int step = 0; step < 50; ++step)
                    x -= (2 * x * x * x - 2 * e * x - dx) / (6 * x * x - 2 * e);
                EXPECT_NEAR(feet.items[i], (x + 1) / 2, 1e-4 * std::sqrt(e)) << "foot " << i;
            }
            const double nearest = parabola.nearest_parameter(q);
            const auto distance = [&](double t) { return GDGVectorLength(GDGVectorSub(q, gdg_nurbs_point_at(parabola, t))); };
            EXPECT_NEAR(distance(nearest), std::min(distance(feet.items[0]), distance(feet.items[2])), 1e-12);
            // Aside to the right, the right-hand foot is the nearer.
            if (dx > 0) {
                EXPECT_GT(nearest, 0.5);
            }
            gdg_real_array_clear(feet);
        }
    }
}

// The feet at one distance, searched only in the spans that can reach it,
// are those of the full search that lie at that distance: for circles
// touching, crossing and missing random curves.
TEST_F(NurbsTest, FeetAtADistanceAgreeWithTheFullSearch)
{
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    for (int n = 0; n < 300; ++n) {
        std::vector<GDGVector> pts;
        for (int i = 0; i < 7; ++i)
            pts.push_back({i + in(-0.3, 0.3), in(-1.5, 1.5), 0});
        const GDGNurbs c = GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_BESSEL, GDG_END_BESSEL);
        const double t = in(0, 1) * c.get_end_parameter(), r = in(0.2, 3);
        const GDGVector p = gdg_nurbs_point_at(c, t);
        const GDGVector normal = GDGVectorOrthogonal(GDGVectorNormalize(gdg_nurbs_tangent_at(c, t)));
        // Touching at t, or a random centre.
        const GDGVector centre = n % 2 ? GDGVectorAdd(p, GDGVectorScale(normal, n % 4 == 1 ? r : -r))
                                       : GDGVector{in(0, 6), in(-2, 2), 0};
        const auto at_radius = [&](const GDGRealArray& feet) {
            std::vector<double> kept;
            for (int32_t i = 0; i < feet.count; ++i)
                if (std::fabs(GDGVectorLength(GDGVectorSub(gdg_nurbs_point_at(c, feet.items[i]), centre)) - r) <
                    gdg_length_tolerance)
                    kept.push_back(feet.items[i]);
            return kept;
        };
        GDGRealArray all{}, screened{};
        c.foot_parameters(centre, all);
        gdg_nurbs_feet_at_distance(c, centre, r, screened);
        EXPECT_EQ(at_radius(screened), at_radius(all)) << "case " << n;
        gdg_real_array_clear(all);
        gdg_real_array_clear(screened);
    }
}

// The same where the spans' bounds decide closest: circles of curvature
// (three feet in one), circles resting on the curve or a hair off it, on
// either side and at the edge of the band the screen keeps, circles about a
// knot, about a point of the curve and tiny ones, on polynomial and rational curves of degrees 2 to 5.
TEST_F(NurbsTest, FeetAtADistanceAgreeWithTheFullSearchNearTouches)
{
    std::mt19937 random(815);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<GDGNurbs> curves;
    std::vector<GDGVector> wave;
    for (int i = 0; i < 20; ++i)
        wave.push_back({0.5 * i, std::sin(0.7 * i), 0.0});
    curves.push_back(GDGNurbs::GDGNurbs_interpolating(3, wave, GDG_END_BESSEL, GDG_END_BESSEL));
    curves.push_back(GDGNurbs::GDGNurbs_interpolating(2, wave, GDG_END_BESSEL, GDG_END_BESSEL));
    curves.push_back(make_nurbs(5, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 2, 0}, {4, -2, 0}, {5, 1, 0}, {6, 0, 0}},
                                {0, 0, 0, 0, 0, 0, 0.5, 1, 1, 1, 1, 1, 1}));
    curves.push_back(make_nurbs(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}, {4, 0, 0}}, {0, 0, 0, 1, 2, 3, 3, 3},
                                {1, 0.5, 2, 0.7, 1}));
    const double tol = gdg_length_tolerance;
    for (std::size_t n = 0; n < curves.size(); ++n) {
        const GDGNurbs& c = curves[n];
        std::vector<std::pair<GDGVector, double>> circles;
        for (int k = 0; k < 12; ++k) {
            const double t = c.get_end_parameter() * (k + unit(random)) / 12.0;
            const GDGVector p = gdg_nurbs_point_at(c, t);
            const GDGVector normal = GDGVectorOrthogonal(GDGVectorNormalize(gdg_nurbs_tangent_at(c, t)));
            const double curvature = c.curvature_at(t);
            if (std::fabs(curvature) > 1e-3)
                circles.push_back({GDGVectorAdd(p, GDGVectorScale(normal, 1.0 / curvature)), 1.0 / std::fabs(curvature)});
            const double r = 0.3 + 2.0 * unit(random);
            // About a point of the curve: the spans there hold the centre.
            circles.push_back({p, r});
            circles.push_back({GDGVectorAdd(p, GDGVectorScale(normal, 1e-3)), 0.01 + 0.1 * unit(random)});
            for (const double off : {0.0, 0.5 * tol, -0.5 * tol, 3.0 * tol, -3.0 * tol, 1e-3, -1e-3, 2e-3, -2e-3})
                for (const double side : {1.0, -1.0})
                    circles.push_back({GDGVectorAdd(p, GDGVectorScale(normal, side * (r + off))), r});
        }
        for (int32_t k = 0; k <= c.get_span_count(); ++k) {
            const GDGVector knot = gdg_nurbs_point_at(c, c.get_knot(k));
            circles.push_back({knot, 1e-3});
            circles.push_back({GDGVectorAdd(knot, {0.2, 0.1, 0.0}), std::hypot(0.2, 0.1)});
        }
        for (const auto& [centre, r] : circles) {
            const auto at_radius = [&, centre = centre, r = r](GDGRealArray& feet) {
                std::vector<double> kept;
                for (const double t : values(feet))
                    if (std::fabs(GDGVectorLength(GDGVectorSub(gdg_nurbs_point_at(c, t), centre)) - r) < tol)
                        kept.push_back(t);
                return kept;
            };
            GDGRealArray all{}, screened{};
            c.foot_parameters(centre, all);
            gdg_nurbs_feet_at_distance(c, centre, r, screened);
            EXPECT_EQ(at_radius(screened), at_radius(all))
                << "curve " << n << " centre " << centre.x << " " << centre.y << " radius " << r;
        }
    }
}

// The nearest point by sampling skips spans that cannot hold a nearer
// sample: it finds the parameter that taking every sample finds, for open,
// closed and rational curves, wherever the point lies (near a knot, beside
// a far span).
TEST_F(NurbsTest, NearestPointSkippingFarSpansFindsWhatAllSamplesFind)
{
    std::mt19937 random(2027);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto in = [&](double lo, double hi) { return lo + (hi - lo) * unit(random); };
    GDGArc a = GDGArcSet({1, 1, 0}, GDGXAxis, GDGZAxis, 2.0, 0.3, 5.0);
    for (int n = 0; n < 200; ++n) {
        std::vector<GDGVector> pts;
        for (int i = 0; i < 8; ++i)
            pts.push_back({i + in(-0.4, 0.4), in(-2, 2), 0});
        const GDGNurbs c = n % 5 == 4   ? GDGNurbs::GDGNurbs_object(GDGArcConstruct(&a, nullptr))
                           : n % 5 == 3 ? GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_PERIODIC, GDG_END_PERIODIC)
                                        : GDGNurbs::GDGNurbs_interpolating(3, pts, GDG_END_BESSEL, GDG_END_BESSEL);
        const double T = c.get_end_parameter();
        // Near a knot, near a random point of the curve, or anywhere.
        const double at = n % 3 == 0 ? c.get_knot(1 + n % (c.get_knot_count() - 1)) : in(0, T);
        const GDGVector q = n % 3 == 2 ? GDGVector{in(-2, 10), in(-4, 4), 0}
                                       : GDGVectorAdd(gdg_nurbs_point_at(c, at), GDGVector{in(-0.3, 0.3), in(-0.3, 0.3), 0});
        const double screened = c.parameter_of_nearest_point(q), every = gdg_nurbs_nearest_unscreened(c, q);
        EXPECT_EQ(screened, every) << "case " << n;
    }
}
