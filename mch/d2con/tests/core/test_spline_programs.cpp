// Splines on control points, as KEX programs run by `engine -batch`
// make them: their weights and knot vectors, the degree and point counts they
// refuse with their messages, and a saved model read back and moved.

#include "engine_process.h"
#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The curve prelude and knots(s):
// the knots of a spline with their multiplicities, "none" when it was not
// made.
const std::string prelude = d2con_curve_prelude + R"kex(function knots(s)
  if valid(s) then
    t = ""
    for k in s.nodes do
      n = 0
      for c in k do
        n = n + 1
        if n = 1 then v = c else m = c end
      end
      t = t + " " + string(v) + "x" + string(m)
    end
    return (s.form + t)
  end
  return ("none")
end
)kex";

// A refused call can give both texts: degree 5 on three points expects this one and the next, so a
// wrong degree does not keep the points from being counted.
const char* const invalid_degree = "Invalid degree";
const char* const too_few = "Number of points must be greater than the degree of the spline";

}  // namespace

// A clamped spline has its end knots degree + 1 times and as many knots as points + degree + 1.
// Five points of degree 3 give 4 + 1 + 4 = 9, three points of degree 1 give 2 + 1 + 2 = 5. The
// periodic spline has one single knot for each of its four points, and its list begins with 4.
TEST(D2conSplinePrograms, UniformSplinesGetTheirClampedOrPeriodicKnots)
{
    run_program_table(
        "uniform", prelude,
        {{"r = spline_nonper_urbs(z, style(), 3, {pt(0, 0), pt(1, 2), pt(3, 2), pt(4, 0), pt(6, 1)})", "knots(r)",
          "non_periodic 0x4 1x1 2x4"},
         {"r = spline_nonper_urbs(z, style(), 1, {pt(0, 0), pt(1, 2), pt(3, 2)})", "knots(r)",
          "non_periodic 0x2 1x1 2x2"},
         {"r = spline_periodic_urbs(z, style(), 3, {pt(0, 0), pt(1, 2), pt(3, 2), pt(4, 0)})", "knots(r)",
          "periodic 4x1 1x1 2x1 3x1"},
         {"r = spline_nonper_urbs(z, style(), 3, {pt(0, 0), pt(1, 2), pt(3, 2), pt(4, 0)})",
          "string(r.d) + \" \" + r.form", "3 non_periodic"}});
}

// Control points with weights: a weight near zero drops its point, a
// knot vector of the right length is taken as it is, another is ignored.
TEST(D2conSplinePrograms, AControlPolygonTakesItsWeightsAndAKnotVectorOfTheRightLength)
{
    // Six points go in and the one of weight 0.000005 drops out, so degree 3 on the remaining five
    // gives 4 + 1 + 4 knots. A negative weight stays and multiplies the coordinates: (3, 3) with
    // -2 is listed as -6, -6, -0, -2. A degree of 2.5 becomes 3. The vector {0} has the wrong
    // length for these splines, while three points of degree 2 need 3 + 2 + 1 = 6 knots, the
    // length of {0, 0, 0, 1, 1, 1}.
    run_program_table(
        "control",
        prelude + "function cp(x, y, w)\n  return ({pt(x, y), number_absolute(w)})\nend\n"
                  "five = {cp(0, 0, 1), cp(1, 2, 1), cp(3, 2, 0.000005), cp(3, 3, -2), cp(4, 0, 1), cp(6, 1, 1)}\n",
        {{"r = spline_controlpol(z, style(), \"free\", false, number_absolute(3), five, {0})", "knots(r)",
          "non_periodic 0x4 1x1 2x4"},
         {"r = spline_controlpol(z, style(), \"free\", false, number_absolute(2.5), five, {0})",
          "string(r.d) + \" \" + string(r.list)",
          "3 { { 0, 0, 0, 1 }, { 1, 2, 0, 1 }, { -6, -6, -0, -2 }, { 4, 0, 0, 1 }, { 6, 1, 0, 1 } }"},
         {"r = spline_controlpol(z, style(), \"free\", false, number_absolute(2), {cp(0, 0, 1), cp(1, 2, 1), cp(4, 0, "
          "1)}, {0, 0, 0, 1, 1, 1})",
          "knots(r)", "non_periodic 0x3 1x3"},
         {"r = spline_controlpol(z, style(), \"free\", true, number_absolute(3), {cp(0, 0, 1), cp(1, 2, 1), cp(3, 2, "
          "1), cp(4, 0, 1)}, {0})",
          "knots(r)", "periodic 4x1 1x1 2x1 3x1"}});
}

TEST(D2conSplinePrograms, ADegreeOutOfRangeAndTooFewPointsAreRefusedWithTheirMessages)
{
    // The number of points must exceed the degree, so three points of degree 3 are one too few.
    // Points are counted after those without weight have dropped out: the last row gives three
    // points for degree 2, loses the one of weight 0 and is refused with two. A refused call
    // leaves no valid spline, which knots(r) shows as "none".
    expect_refusals(prelude, "knots(r)", "none", {
        {"r = spline_nonper_urbs(z, style(), 3, {pt(0, 0), pt(1, 2), pt(3, 2)})", {too_few}},
        {"r = spline_nonper_urbs(z, style(), 5, {pt(0, 0), pt(1, 2), pt(3, 2)})", {invalid_degree, too_few}},
        {"r = spline_periodic_urbs(z, style(), 0, {pt(0, 0), pt(1, 2), pt(3, 2)})", {invalid_degree}},
        {"r = spline_controlpol(z, style(), \"free\", false, number_absolute(-0.5), {{pt(0, 0), number_absolute(1)}, "
         "{pt(1, 2), number_absolute(1)}}, {0})",
         {invalid_degree}},
        {"r = spline_controlpol(z, style(), \"free\", false, number_absolute(9), {{pt(0, 0), number_absolute(1)}, "
         "{pt(1, 2), number_absolute(1)}}, {0})",
         {invalid_degree, too_few}},
        {"r = spline_controlpol(z, style(), \"free\", false, number_absolute(2), {{pt(0, 0), number_absolute(1)}, "
         "{pt(1, 2), number_absolute(0)}, {pt(2, 2), number_absolute(1)}}, {0})",
         {too_few}},
    });
}

TEST(D2conSplinePrograms, ASplineFollowsItsPointsAndASavedModelReadsBackTheSame)
{
    clear_scratch();
    // The second point hangs on dy, 1 to the right of o and dy above it, so it starts at (1, 2).
    // Both dy and s get names because the second program runs in another process and can find them
    // only through search_obj.
    write_text("make.kex", prelude + R"kex(dy = len(2)
name(dy, "dy")
s = spline_nonper_urbs(z, style(), 2, {pt(0, 0), point_relative(o, len(1), dy), pt(3, 2), pt(4, 0)})
name(s, "s")
`made ` [knots(s)] ` ` [s.list] nl
model_save(model(), false, true, "splines.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    // The second program loads splines.mod, so the test stops here when the run that saves it has
    // failed.
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // The same text is expected before saving and after loading. Its four points of degree 2 go
    // with 3 + 1 + 3 = 7 knots.
    const std::string list = "{ { 0, 0, 0, 1 }, { 1, 2, 0, 1 }, { 3, 2, 0, 1 }, { 4, 0, 0, 1 } }";
    EXPECT_NE(made.out.find("made non_periodic 0x3 1x1 2x3 " + list + "\n"), std::string::npos) << made.out;

    // The edit changes dy alone; s.eval() has to come before the last print so that the list shows
    // the spline made anew from the moved point.
    write_text("load.kex", prelude + R"kex(model_load("splines.mod", false)
m = model()
s = search_obj("s", m)
`loaded ` [knots(s)] ` ` [s.list] nl
edit(search_obj("dy", m), 5)
s.eval()
`moved ` [s.list] nl
)kex");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find("loaded non_periodic 0x3 1x1 2x3 " + list + "\n"), std::string::npos)
        << loaded.out << loaded.err;
    // Just the second point has moved, from y = 2 to y = 5, since the other three do not depend on
    // dy.
    EXPECT_NE(loaded.out.find("moved { { 0, 0, 0, 1 }, { 1, 5, 0, 1 }, { 3, 2, 0, 1 }, { 4, 0, 0, 1 } }\n"),
              std::string::npos)
        << loaded.out;
}
