// Points on circles, ellipses and splines at a length, a proportion or an
// angle, and at a length from the foot of a point, as KEX programs give
// them through `engine -batch`, with the centres, tangents and lengths of
// ellipses and splines: absolute measuring from the world's x axis,
// an angle refused on a spline, a point following its moved circle, and a
// saved model read back in a fresh process.

#include "curve_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// c: the full circle of radius 2 about (0, 0); a: the quarter arc of
// radius 1 from (1, 0); e: the full ellipse of radii 4 and 2 about (0, 0);
// s: a spline along the x axis from (0, 0) to (10, 0); xy4(p): xy to four
// decimals, as far as lengths along an ellipse are integrated.
const std::string prelude = d2con_curve_prelude + R"kex(function xy4(p)
  return ("(" + string(round(p.x * 10000) / 10000.0) + " " + string(round(p.y * 10000) / 10000.0) + ")")
end
c = circle_centerradius(z, style(), "no_axes", pt(0, 0), len(2))
a = circle_arc2pointsbegin(z, style(), "no_axes", "counterclock", pt(0, 0), pt(1, 0), pt(0, 2))
e = ellips_pointpoint(z, style(), "no_axes", pt(0, 0), pt(4, 0), pt(0, 2))
s = spline_controlpol(z, style(), "free", false, number_absolute(2), {{pt(0, 0), number_absolute(1)}, {pt(5, 0), number_absolute(1)}, {pt(10, 0), number_absolute(1)}}, {0})
)kex";

const char* const wrong_type = "Choosen object has wrong type for this parameter";

// A quarter of the ellipse's perimeter.
const char* const ellipse_quarter = "4.844224110273816";

std::size_t count_of(const std::string& out, const std::string& text)
{
    std::size_t n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(D2conCurvePointPrograms, PointsOnCirclesEllipsesAndSplinesByLengthProportionAndAngle)
{
    const std::string quarter = std::string("len(") + ellipse_quarter + ")";
    const std::string on_e_by_length = "r = point_pointonelement(\"relative\", e, " + quarter + ")";
    const std::string from_foot_on_e = "r = point_lengthonelement(e, pt(9, 0), " + quarter + ")";
    const std::string out = run_program_table(
        "on_curves",
        prelude + "q = point_origin(world_rota_scale(pt(0, 0), ang(90), len(1), len(1)))\n"
                  "turned = circle_centerradius(z, style(), \"no_axes\", q, len(2))\n",
        {
            // In a world turned by a quarter, absolute measuring starts at
            // its x axis, as the point of a circle at a proportion does.
            {"r = point_pointonelement(\"absolute\", turned, prop_absolute(0.25))", "xy(r)", "(-2 0)"},
            {"r = point_pointonelement(\"absolute\", turned, len(3.141592653589793))", "xy(r)", "(-2 0)"},
            {"r = point_pointonelement(\"absolute\", turned, ang(90))", "xy(r)", "(-2 0)"},
            {"r = point_pointofcircle(\"absolute\", turned, prop_absolute(0.25))", "xy(r)", "(-2 0)"},
            {"r = point_pointonelement(\"absolute\", c, prop_absolute(0.25))", "xy(r)", "(0 2)"},
            {"r = point_pointonelement(\"absolute\", c, len(6.283185307179586))", "xy(r)", "(-2 0)"},
            {"r = point_pointonelement(\"absolute\", c, ang(90))", "xy(r)", "(0 2)"},
            {"r = point_pointonelement(\"relative\", a, prop_absolute(0.5))", "xy(r)", "(0.707107 0.707107)"},
            {"r = point_pointonelement(\"relative\", a, len(1.5707963267948966))", "xy(r)", "(0 1)"},
            // An ellipse: a proportion of its parameter range, a length along it.
            {"r = point_pointonelement(\"relative\", e, prop_absolute(0.5))", "xy(r)", "(-4 0)"},
            {on_e_by_length.c_str(), "xy4(r)", "(0 2)"},
            {"r = point_pointonelement(\"relative\", e, ang(45))", "xy(r)", "(1.788854 1.788854)"},
            {"r = point_pointonelement(\"relative\", s, len(4))", "xy(r)", "(4 0)"},
            {"r = point_pointonelement(\"relative\", s, prop_absolute(0.25))", "xy(r)", "(2.5 0)"},
            {"r = point_pointonelement(\"relative\", s, ang(30))", "xy(r)", "none"},
            // From the foot of the point, the length further along.
            {"r = point_lengthonelement(c, pt(5, 0), len(3.141592653589793))", "xy(r)", "(0 2)"},
            {"r = point_lengthonelement(a, pt(3, 3), len(-0.7853981633974483))", "xy(r)", "(1 0)"},
            {from_foot_on_e.c_str(), "xy4(r)", "(0 2)"},
            {"r = point_lengthonelement(s, pt(3, 5), len(2))", "xy(r)", "(5 0)"},
            {"r = point_lengthonelement(s, pt(3, 5), len(-2))", "xy(r)", "(1 0)"},
            // Perpendicular feet: on the circle, the ellipse's axis, the spline.
            {"r = point_perpendic(pt(3, 4), c)", "xy(r)", "(1.2 1.6)"},
            {"r = point_perpendic(pt(7, 0), e)", "xy(r)", "(4 0)"},
            {"r = point_perpendic(pt(6, -3), s)", "xy(r)", "(6 0)"},
            // Seen from its centre every point of a circle is a foot: one on it.
            {"r = point_perpendic(pt(0, 0), c)", "string(r6(r.x * r.x + r.y * r.y))", "4"},
        });
    EXPECT_EQ(count_of(out, wrong_type), 1u) << out;
}

TEST(D2conCurvePointPrograms, PointsOfEllipsesAtAProportionOrInADirectionFromTheMainAxis)
{
    const std::string out = run_program_table(
        "of_ellipses",
        prelude + "q = ellips_arc2points(z, style(), \"no_axes\", ellips_pointpoint(z, style(), \"no_axes\", pt(0, 0), "
                  "pt(4, 0), pt(0, 2)), pt(4, 0), pt(0, 2))\n",
        {
            {"r = point_pointofellips(\"absolute\", e, prop_absolute(0.25))", "xy(r)", "(0 2)"},
            {"r = point_pointofellips(\"relative\", e, prop_absolute(0.75))", "xy(r)", "(0 -2)"},
            {"r = point_pointofellips(\"relative\", q, prop_absolute(0.5))", "xy(r)", "(2.828427 1.414214)"},
            {"r = point_pointonellips(\"relative\", e, ang(0))", "xy(r)", "(4 0)"},
            {"r = point_pointonellips(\"absolute\", e, ang(90))", "xy(r)", "(0 2)"},
            {"r = point_pointonellips(\"relative\", e, ang(-45))", "xy(r)", "(1.788854 -1.788854)"},
            {"r = point_pointonellips(\"relative\", q, ang(45))", "xy(r)", "(1.788854 1.788854)"},
            // Half a turn from the main axis is off the quarter arc.
            {"r = point_pointonellips(\"relative\", q, ang(180))", "xy(r)", "none"},
            {"r = point_centrecircle(ellips_pointpoint(z, style(), \"no_axes\", pt(1, 1), pt(5, 1), pt(1, 3)))", "xy(r)",
             "(1 1)"},
            // Tangents run counter-clockwise; lengths along the whole curve.
            {"r = angle_tangent(e, pt(4, 0), \"normal\")", "string(r6(r.value))", "90"},
            // Inverse: half a turn on, a full turn kept as it is.
            {"r = angle_tangent(e, pt(0, 2), \"inverse\")", "string(r6(r.value))", "360"},
            {"r = angle_tangent(e, pt(-4, 0), \"normal\")", "string(r6(r.value))", "270"},
            {"r = length_ofline(e)", "string(round(r.value * 10000) / 10000.0)", "19.3769"},
            {"r = length_ofline(q)", "string(round(r.value * 10000) / 10000.0)", "4.8442"},
            {"r = length_ofline(s)", "string(r6(r.value))", "10"},
        });
    EXPECT_EQ(count_of(out, "Point is not on the arc"), 1u) << out;
}

TEST(D2conCurvePointPrograms, APointOnAnEllipseFollowsItThroughASavedModel)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(dx = len(0)
name(dx, "dx")
m = point_relative(o, dx, len(0))
f = ellips_pointpoint(z, style(), "no_axes", m, point_relative(m, len(4), len(0)), point_relative(m, len(0), len(2)))
r = point_pointonelement("absolute", f, prop_absolute(0.25))
name(r, "r")
`made ` [xy(r)] nl
model_save(model(), false, true, "on.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made (0 2)\n"), std::string::npos) << made.out;

    // The ellipse moves by (2, 0): its quarter point with it.
    write_text("load.kex", prelude + R"kex(model_load("on.mod", false)
m = model()
r = search_obj("r", m)
`[` [xy(r)] `]` nl
edit(search_obj("dx", m), 2)
r.eval()
`moved ` [xy(r)] nl
)kex");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find("[(0 2)]\nmoved (2 2)\n"), std::string::npos) << loaded.out << loaded.err;
}
