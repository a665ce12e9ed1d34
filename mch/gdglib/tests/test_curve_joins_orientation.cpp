// Join codes of every pair of object kinds, a curve reversed in place, and
// the signed area's joints that do not meet exactly.

#include "curve_fixtures.h"

#include "gdglib/gdg_constants.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class CurveJoins : public GdgTest { };
class CurveReverse : public GdgTest { };
class CurveSignedArea : public GdgTest { };

// The code from the definition: ends within the tolerance, tangents in the
// same direction, the same curvature in the drawing plane.
int32_t join_by_definition(const GDGCurve& c, uint32_t i)
{
    const uint32_t j = (i + 1) % c.count;
    if (!GDGVectorEqual(c.object_end_point(i), c.object_start_point(j)))
        return GDG_JOIN_GAP;
    if (!GDGVectorSameDirection(c.object_end_tangent(i), c.object_start_tangent(j)))
        return GDG_JOIN_CORNER;
    const GDGObject& a = c.body->objects[i];
    const GDGObject& b = c.body->objects[j];
    const double ka = gdg_plane_curvature(a, a.length), kb = gdg_plane_curvature(b, 0.0);
    return gdg_is_equal_prec(ka, kb, gdg_length_precision) ? GDG_JOIN_SMOOTH : GDG_JOIN_TANGENT;
}

struct JoinCase {
    const char* name;
    std::function<void(GDGCurve&)> build;
    int32_t expected;
};

TEST_F(CurveJoins, EveryKindPairIsClassifiedAsItsDefinitionSays)
{
    const double tol = gdg_length_tolerance;
    const auto lines = [](GDGVector a, GDGVector b, GDGVector c, GDGVector d) {
        return [=](GDGCurve& k) {
            append_line(k, a, b);
            append_line(k, c, d);
        };
    };
    const std::vector<JoinCase> cases = {
        {"collinear lines", lines({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}), GDG_JOIN_SMOOTH},
        {"lines at a corner", lines({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}), GDG_JOIN_CORNER},
        {"lines at a cusp", lines({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0.5, 0, 0}), GDG_JOIN_CORNER},
        {"lines apart by twice the tolerance", lines({0, 0, 0}, {1, 0, 0}, {1 + 2 * tol, 0, 0}, {2, 0, 0}),
            GDG_JOIN_GAP},
        {"lines apart by half the tolerance", lines({0, 0, 0}, {1, 0, 0}, {1 + 0.5 * tol, 0, 0}, {2, 0, 0}),
            GDG_JOIN_SMOOTH},
        {"lines turning below the angle tolerance", lines({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1e-13, 0}),
            GDG_JOIN_SMOOTH},
        {"lines turning above the angle tolerance", lines({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1e-9, 0}),
            GDG_JOIN_CORNER},
        {"line into a tangent arc",
            [](GDGCurve& c) {
                append_line(c, {0, 1, 0}, {1, 1, 0});
                append_arc(c, {1, 0, 0}, 1, GDG_PI / 2, -GDG_PI / 2);
            },
            GDG_JOIN_TANGENT},
        {"arc into a tangent line",
            [](GDGCurve& c) {
                append_arc(c, {0, 0, 0}, 1, 0, GDG_PI / 2);
                append_line(c, {0, 1, 0}, {-2, 1, 0});
            },
            GDG_JOIN_TANGENT},
        {"line into an arc at a corner",
            [](GDGCurve& c) {
                append_line(c, {0, 0, 0}, {1, 0, 0});
                append_arc(c, {0, 0, 0}, 1, 0, GDG_PI / 2);
            },
            GDG_JOIN_CORNER},
        {"arcs of one circle",
            [](GDGCurve& c) {
                append_arc(c, {0, 0, 0}, 1, 0, GDG_PI / 2);
                append_arc(c, {0, 0, 0}, 1, GDG_PI / 2, 1);
            },
            GDG_JOIN_SMOOTH},
        {"arcs of one circle, the second about the opposite normal",
            [](GDGCurve& c) {
                append_arc(c, {0, 0, 0}, 1, 0, GDG_PI / 2);
                // Turning the same way seen from +z: its curvature about -z
                // is negative, in the plane the same as the first arc's.
                GDGArc a = GDGArcSet({0, 0, 0}, GDGXAxis, GDGVectorSet(0, 0, -1), 1, -GDG_PI / 2, -1);
                const GDGObject o = GDGObjectConstruct[GDGARC](&a, nullptr);
                GDGCurveAppendObjectCopy(&c, &o);
            },
            GDG_JOIN_SMOOTH},
        {"tangent arcs of two radii",
            [](GDGCurve& c) {
                append_arc(c, {0, 0, 0}, 1, 0, GDG_PI / 2);
                append_arc(c, {0, -1, 0}, 2, GDG_PI / 2, 0.5);
            },
            GDG_JOIN_TANGENT},
        {"arcs at a cusp",
            [](GDGCurve& c) {
                append_arc(c, {0, 0, 0}, 1, 0, GDG_PI / 2);
                append_arc(c, {0, 0, 0}, 1, GDG_PI / 2, -GDG_PI / 2);
            },
            GDG_JOIN_CORNER},
        {"line into an ellipse's vertex",
            [](GDGCurve& c) {
                append_line(c, {3, -1, 0}, {3, 0, 0});
                append_elliptic(c, {0, 0, 0}, 3, 1, 0, GDG_PI / 2);
            },
            GDG_JOIN_TANGENT},
    };
    for (const JoinCase& k : cases) {
        Owned c(NULLGDGCurve);
        k.build(c.c);
        ASSERT_EQ(c->count, 2u) << k.name;
        EXPECT_EQ(c->body->joins[0], k.expected) << k.name;
        EXPECT_EQ(c->body->joins[0], join_by_definition(c.c, 0)) << k.name;
        // Asked again, and by an index beyond the count, the code stays.
        EXPECT_EQ(c.c.classify_join(0), k.expected) << k.name;
        EXPECT_EQ(c.c.classify_join(2), k.expected) << k.name;
        EXPECT_EQ(c->body->joins[1], join_by_definition(c.c, 1)) << k.name;
    }
}

TEST_F(CurveJoins, TheClosingJoinAndCurvesOfOneObject)
{
    Owned triangle(polyline({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 0}}));
    ASSERT_TRUE(triangle->is_closed());
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(triangle->body->joins[i], GDG_JOIN_CORNER) << i;
        EXPECT_EQ(triangle.c.classify_join(i + 3), GDG_JOIN_CORNER) << i;
    }

    Owned line(polyline({{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(line.c.classify_join(0), GDG_JOIN_GAP);
    EXPECT_EQ(line.c.classify_join(5), GDG_JOIN_GAP);
    EXPECT_FALSE(line.c.update_closed());

    Owned full(circle(1, 1, 2));
    EXPECT_EQ(full.c.classify_join(0), GDG_JOIN_SMOOTH);
    EXPECT_EQ(full.c.classify_join(1), GDG_JOIN_SMOOTH);
    EXPECT_TRUE(full.c.update_closed());
}

void expect_same_point(const GDGVector& a, const GDGVector& b, const std::string& what)
{
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

GDGNurbs wave()
{
    const std::vector<GDGVector> points = {{4, 0, 0}, {5, 1, 0}, {6, -1, 0}, {7, 0.5, 0}, {8, 0, 0}};
    return GDGNurbs::GDGNurbs_interpolating(3, points, GDG_END_BESSEL, GDG_END_BESSEL);
}

struct ReverseCase {
    const char* name;
    std::function<GDGCurve()> build;
};

// Reversed in place, a curve has the objects a reversed copy makes (each
// object turned by its own kind's function), the same joins and flags, and
// breakpoints that add the turned objects' lengths.
TEST_F(CurveReverse, InPlaceEqualsTheReversedCopy)
{
    const std::vector<ReverseCase> cases = {
        {"one line",
            [] {
                return polyline({{1, 2, 0}, {4, 6, 0}});
            }},
        {"a full circle", [] { return circle(2, -1, 3); }},
        {"lines and an arc, odd count",
            [] {
                GDGCurve c = polyline({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {4, 2, 0}, {0, 0, 0}});
                append_arc(c, {0, -1, 0}, 1, GDG_PI / 2, -GDG_PI / 2);
                return c;
            }},
        {"closed line and arcs, even count",
            [] {
                GDGCurve c = NULLGDGCurve;
                append_line(c, {-1, 0, 0}, {1, 0, 0});
                append_arc(c, {1, 1, 0}, 1, -GDG_PI / 2, GDG_PI);
                append_line(c, {1, 2, 0}, {-1, 2, 0});
                append_arc(c, {-1, 1, 0}, 1, GDG_PI / 2, GDG_PI);
                return c;
            }},
        {"an ellipse's arc and a line",
            [] {
                GDGCurve c = NULLGDGCurve;
                append_elliptic(c, {0, 0, 0}, 3, 1, 0, GDG_PI);
                append_line(c, {-3, 0, 0}, {3, 0, 0});
                return c;
            }},
        {"lines around a spline",
            [] {
                GDGCurve c = polyline({{0, 0, 0}, {4, 0, 0}});
                append_nurbs(c, wave());
                append_line(c, {8, 0, 0}, {8, 3, 0});
                return c;
            }},
    };
    for (const ReverseCase& k : cases) {
        Owned c(k.build());
        GDGCurve expected = GDGCurveReversedCopy(&c.c);
        const double length = c->length();
        c.c.reverse();
        ASSERT_EQ(c->count, expected.count) << k.name;
        EXPECT_EQ(c->body->flags, expected.body->flags) << k.name;
        EXPECT_EQ(c->body->breakpoints[0], 0.0) << k.name;
        EXPECT_NEAR(c->length(), length, 1e-9) << k.name;
        for (uint32_t i = 0; i < c->count; ++i) {
            const std::string at = std::string(k.name) + ", object " + std::to_string(i);
            const GDGObject& o = c->body->objects[i];
            const GDGObject& e = expected.body->objects[i];
            ASSERT_EQ(o.type, e.type) << at;
            EXPECT_EQ(o.length, e.length) << at;
            for (const double t : {0.0, o.length / 3, o.length})
                expect_same_point(o.point_at(t), e.point_at(t), at);
            expect_same_point(GDGObjectTangentAt[o.type](&o, 0.0), GDGObjectTangentAt[e.type](&e, 0.0), at);
            EXPECT_EQ(c->body->joins[i], expected.body->joins[i]) << at;
            EXPECT_NEAR(c->body->breakpoints[i + 1], expected.body->breakpoints[i + 1], 1e-9) << at;
        }
        // The reversed curve still runs end to end as its joins say.
        for (uint32_t i = 0; i + 1 < c->count; ++i)
            EXPECT_EQ(c->body->joins[i], join_by_definition(c.c, i)) << k.name << ", join " << i;
        GDGCurveDestruct(&expected);
    }
}

// A closed square of unit area far from the origin, the end of edge `moved`
// shifted by less than the tolerance: that joint does not meet exactly.
GDGCurve square_with_open_joint(int moved)
{
    const double x = 1e6, y = -2e6;
    const GDGVector p[4] = {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}};
    GDGCurve c = NULLGDGCurve;
    for (int i = 0; i < 4; ++i) {
        GDGVector end = p[(i + 1) % 4];
        if (i == moved)
            end.y += 1e-8;
        append_line(c, p[i], end);
    }
    return c;
}

TEST_F(CurveSignedArea, JointsThatDoNotMeetExactlyCountTheirChord)
{
    // Without the chord the far origin would put 1e6 * 1e-8 / 2 into the area.
    for (const int moved : {-1, 0, 1, 3}) {
        Owned c(square_with_open_joint(moved));
        ASSERT_TRUE(c->is_closed()) << moved;
        EXPECT_NEAR(gdg_curve_signed_area(c.c, GDGZAxis), 1.0, 1e-6) << "moved end of edge " << moved;
        c.c.reverse();
        EXPECT_NEAR(gdg_curve_signed_area(c.c, GDGZAxis), -1.0, 1e-6) << "reversed, moved end of edge " << moved;
    }
    // An open curve's area is that of the curve closed by its chord back to
    // the start, wherever it lies.
    for (const double x : {5.0, 5e6}) {
        Owned open(polyline({{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}}));
        EXPECT_EQ(gdg_curve_signed_area(open.c, GDGZAxis), 0.5) << x;
    }
    // Objects of every kind in one walk: a half disc and a spline's wave
    // closed by lines, beside their shoelace areas.
    Owned half(NULLGDGCurve);
    append_arc(half.c, {0, 0, 0}, 2, 0, GDG_PI);
    append_line(half.c, {-2, 0, 0}, {2, 0, 0});
    EXPECT_NEAR(gdg_curve_signed_area(half.c, GDGZAxis), 2 * GDG_PI, 1e-9);
    Owned waved(polyline({{8, 0, 0}, {8, 3, 0}, {4, 3, 0}, {4, 0, 0}}));
    append_nurbs(waved.c, wave());
    ASSERT_TRUE(waved->is_closed());
    EXPECT_NEAR(gdg_curve_signed_area(waved.c, GDGZAxis), shoelace(waved.c), 1e-3);
}

} // namespace
