// Full ellipses about a centre, as KEX programs run by `engine -batch` make
// them: by an axis point and a length, a rotation and two lengths, an axis
// point and a point on the ellipse, two conjugate semi-diameters and the
// projections of a circle; the constructions the geometry refuses with
// their messages, an input that moves, and a saved model read back.

#include "engine_process.h"
#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ellipse prelude, then s2: a world of scales 2 and 1, q its origin.
const std::string prelude = d2con_ellipse_prelude + R"kex(s2 = world_rota_scale(pt(0, 0), angle_absolute(0), len(2), len(1))
q = point_origin(s2)
)kex";

using Case = Message_case;

void run_cases(const char* name, const std::vector<Case>& cases, const char* shown = "ell(r)",
               const std::string& setup = "")
{
    run_message_cases(name, prelude + setup, shown, cases);
}

const char* const zero_axis = "Length of an axis of the ellips would be zero";
const char* const no_axis = "Length of axis not valid";
const char* const too_flat = "Ellips becomes too flat";
const char* const scales = "Not allowed because scalingfactors are different on x- and y-axis";

}  // namespace

TEST(D2conEllipsPrograms, AnEllipseIsMadeByAnAxisPointOrARotationWithItsOtherSemiAxis)
{
    run_cases("axes", {
                          {"r = ellips_pointlength(z, style(), \"no_axes\", pt(1, 1), pt(5, 1), len(2))",
                           "4 2 0 (1 1)", ""},
                          {"r = ellips_pointlength(z, style(), \"with_axes\", pt(1, 1), pt(1, 5), len(6))",
                           "4 6 1.570796 (1 1)", ""},
                          {"r = ellips_pointlength(z, style(), \"no_axes\", pt(1, 1), pt(5, 1), len(0))", "none",
                           zero_axis},
                          {"r = ellips_pointlength(z, style(), \"no_axes\", pt(1, 1), pt(1, 1), len(2))", "none",
                           zero_axis},
                          {"r = ellips_angle2lengths(z, style(), \"no_axes\", pt(0, 0), ang(30), len(10), len(5))",
                           "10 5 0.523599 (0 0)", ""},
                          // The first semi-axis may be the shorter one.
                          {"r = ellips_angle2lengths(z, style(), \"no_axes\", pt(2, 0), ang(-90), len(1), len(3))",
                           "1 3 4.712389 (2 0)", ""},
                          {"r = ellips_angle2lengths(z, style(), \"no_axes\", pt(0, 0), ang(0), len(1000), len(1))",
                           "1000 1 0 (0 0)", ""},
                          {"r = ellips_angle2lengths(z, style(), \"no_axes\", pt(0, 0), ang(0), len(1), len(1000.1))",
                           "none", too_flat},
                          // The x scale of the centre's world scales the
                          // lengths, and its axes must be scaled alike.
                          {"r = ellips_pointlength(z, style(), \"no_axes\", q, point_relative(q, len(1), len(0)), "
                           "len(1))",
                           "none", scales},
                      });
}

TEST(D2conEllipsPrograms, AnEllipseThroughAPointOrByConjugateDiametersLiesOnItsPoints)
{
    run_cases("through", {
                             {"r = ellips_pointpoint(z, style(), \"no_axes\", pt(1, 1), pt(5, 1), pt(1, 3))",
                              "4 2 0 (1 1)", ""},
                             // (2 sqrt 3, 1) lies on the ellipse of semi-axes 4 and 2.
                             {"r = ellips_pointpoint(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(3.464102, 1))",
                              "4 2.000001 0 (0 0)", ""},
                             // On the axis line beyond and before the axis point.
                             {"r = ellips_pointpoint(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(6, 0))", "none",
                              no_axis},
                             {"r = ellips_pointpoint(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(2, 0))", "none",
                              zero_axis},
                             {"r = ellips_pointpoint(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(0, 0))", "none",
                              zero_axis},
                             // Perpendicular semi-diameters of one length: the
                             // circle whose axis points to the first.
                             {"r = ellips_conjuncted_axes(z, style(), \"no_axes\", pt(0, 0), pt(3, 0), pt(0, 3))",
                              "3 3 0 (0 0)", ""},
                             {"r = ellips_conjuncted_axes(z, style(), \"no_axes\", pt(0, 0), pt(3, 0), pt(3, 0))",
                              "none", zero_axis},
                         });
}

// Arcs of the ellipse e of semi-axes 4 and 2 about the origin.
TEST(D2conEllipsPrograms, AnArcRunsFromItsBeginPointToItsEndPointOnItsEllipse)
{
    run_cases("arcs",
              {
                  {"r = ellips_points4(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(0, 2), pt(-4, 0))",
                   "(0 2)(-4 0) 1.570796", ""},
                  // The begin point on the axis leaves the end point to fix the
                  // minor semi-axis.
                  {"r = ellips_points4(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(4, 0), pt(0, 3))",
                   "(4 0)(0 3) 1.570796", ""},
                  {"r = ellips_points4(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(0, 2), pt(0, 2))", "none",
                   "2 Points are the same"},
                  {"r = ellips_points4(z, style(), \"no_axes\", pt(0, 0), pt(0, 0), pt(0, 2), pt(-4, 0))", "none",
                   zero_axis},
                  {"r = ellips_arc2points(z, style(), \"no_axes\", e, pt(4, 0), pt(0, 2))", "(4 0)(0 2) 1.570796", ""},
                  {"r = ellips_arc2points(z, style(), \"no_axes\", e, pt(0, -2), pt(0, 2))", "(0 -2)(0 2) 3.141593",
                   ""},
                  {"r = ellips_arc2points(z, style(), \"no_axes\", e, pt(0, 0), pt(0, 2))", "none",
                   "Center- and beginpoint are the same"},
                  {"r = ellips_arc2points(z, style(), \"no_axes\", e, pt(4, 0), pt(0, 0))", "none",
                   "Center- and endpoint are the same"},
              },
              "arc(r)", "e = ellips_pointpoint(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(0, 2))\n");
}

// The cut hides its source once; the arc follows a moved end.
TEST(D2conEllipsPrograms, AnArcCutFromAnEllipseHidesItAndFollowsItsEnds)
{
    run_program_table("cut", prelude + "e = ellips_pointpoint(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(0, 2))\n"
                                       "dy = len(2)\n",
                      {{"a = ellips_arc2points(z, style(), \"no_axes\", e, pt(4, 0), point_relative(o, len(0), dy))",
                        "arc(a) + \" \" + string(e.deleted)", "(4 0)(0 2) 1.570796 true"},
                       {"edit(dy, -2)\na.eval()", "arc(a)", "(4 0)(0 -2) 4.712389"}});
}

// The box, the centre and the ends of an ellipse as script values.
TEST(D2conEllipsPrograms, AnEllipseGivesItsBoxCentreAndEndsAsObjects)
{
    run_program_table(
        "box", prelude,
        {{"r = ellips_pointlength(z, style(), \"no_axes\", pt(1, 1), pt(5, 1), len(2))",
          "string(r.xmin) + \" \" + string(r.ymin) + \" \" + string(r.xmax) + \" \" + string(r.ymax)", "-3 -1 5 3"},
         {"r = ellips_arc2points(z, style(), \"no_axes\", r, pt(1, 3), pt(-3, 1))",
          "xy(r.centre) + xy(r.pt1) + xy(r.pt3) + \" \" + string(r6(r.xmax)) + \" \" + string(r6(r.ymin))",
          "(1 1)(1 3)(-3 1) 1 1"}});
}

// Semi-axes a and b from the conjugate semi-diameters (4, 0) and (1, 2):
// a b = |p x q| = 8 and a^2 + b^2 = |p|^2 + |q|^2 = 21.
TEST(D2conEllipsPrograms, TheAxesOfConjugateDiametersKeepTheirAreaAndTheirSumOfSquares)
{
    run_program_table("rytz", prelude,
                      {{"r = ellips_conjuncted_axes(z, style(), \"no_axes\", pt(0, 0), pt(4, 0), pt(1, 2))",
                        "string(r6(r.ax1 * r.ax2)) + \" \" + string(r6(r.ax1 * r.ax1 + r.ax2 * r.ax2))", "8 21"}});
}

TEST(D2conEllipsPrograms, ACircleSeenAlongALineBecomesAnEllipseAlongTheWorldsAxes)
{
    run_cases("projected",
              {
                  {"r = ellips_horprojcircle(z, style(), \"no_axes\", pt(0, 0), seg(pt(0, 0), pt(1, 1.732051)), len(4))",
                   "4 3.464102 0 (0 0)", ""},
                  {"r = ellips_vertprojcircle(z, style(), \"no_axes\", pt(0, 0), seg(pt(0, 0), pt(1, 1.732051)), len(4))",
                   "4 2 1.570796 (0 0)", ""},
                  {"r = ellips_vertprojcircle(z, style(), \"no_axes\", pt(0, 0), seg(pt(0, 0), pt(1, 0)), len(4))",
                   "4 4 1.570796 (0 0)", ""},
                  {"r = ellips_horprojcircle(z, style(), \"no_axes\", pt(0, 0), seg(pt(0, 0), pt(1, 0)), len(4))",
                   "none", zero_axis},
                  // Unequal scales are allowed here: the line (2, 1) in model
                  // units, the radius 2 scaled by 2.
                  {"r = ellips_horprojcircle(z, style(), \"no_axes\", q, seg(q, point_relative(q, len(1), len(1))), "
                   "len(2))",
                   "4 1.788854 0 (0 0)", ""},
              });
}

TEST(D2conEllipsPrograms, AnEllipseFollowsItsInputsAndASavedModelReadsBackTheSame)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(b = len(2)
name(b, "b")
e = ellips_pointlength(z, style(), "with_axes", pt(1, 1), pt(5, 1), b)
name(e, "e")
a = ellips_angle2lengths(z, style(), "no_axes", pt(0, 0), ang(30), len(10), len(5))
name(a, "a")
`made ` [ell(e)] `, ` [ell(a)] nl
`<zero>` nl
edit(b, 0)
e.eval()
`</zero>` nl
edit(b, 3)
e.eval()
`moved ` [ell(e)] nl
model_save(model(), false, true, "ellipses.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made 4 2 0 (1 1), 10 5 0.523599 (0 0)\n"), std::string::npos) << made.out;
    const std::size_t from = made.out.find("<zero>"), to = made.out.find("</zero>");
    ASSERT_NE(to, std::string::npos) << made.out;
    EXPECT_NE(made.out.substr(from, to - from).find(zero_axis), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("moved 4 3 0 (1 1)\n"), std::string::npos) << made.out;

    write_text("load.kex", prelude + R"kex(model_load("ellipses.mod", false)
m = model()
e = search_obj("e", m)
`loaded ` [ell(e)] `, ` [ell(search_obj("a", m))] `, ` [e.arc] nl
edit(search_obj("b", m), 1.5)
e.eval()
`moved ` [ell(e)] nl
)kex");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find("loaded 4 3 0 (1 1), 10 5 0.523599 (0 0), false\nmoved 4 1.5 0 (1 1)\n"),
              std::string::npos)
        << loaded.out << loaded.err;
}
