// Splines through points, as KEX programs run by `engine -batch` make them:
// the end conditions, closed curves, the refused degrees, point counts and
// knot vectors, the refused approximation, and a saved model read back.

#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// b(x, y): one element of the list; four: the points (0 0) (1 2) (3 2) (4 0);
// through(d, s, e, knots): the open spline of degree d through them.
const std::string prelude = d2con_curve_prelude + R"kex(function b(x, y)
  return ({pt(x, y), ang(0), len(1)})
end
four = {b(0, 0), b(1, 2), b(3, 2), b(4, 0)}
function through(d, s, e, knots)
  return (spline_interpol(z, style(), "free", false, number_absolute(d), s, e, four, knots))
end
)kex";

// The chordal parameters of the four points: 0, sqrt 5, sqrt 5 + 2,
// 2 sqrt 5 + 2.
const char* const chordal_cubic = "{ { 0, 4 }, { 2.236068, 1 }, { 4.236068, 1 }, { 6.472136, 4 } }";

}  // namespace

// An explicit condition makes its point the neighbour of the end point;
// the others give the interpolant its own ends. A closed curve ignores the
// conditions, and 2.5 rounds to 3.
TEST(D2conSplineInterpolPrograms, TheEndConditionsAndTheClosedCurveReachTheInterpolant)
{
    run_program_table("interpol", prelude,
                      {{"r = through(3, endcond_natural(), endcond_natural(), {0})",
                        "string(r.d) + \" \" + string(r.nodes)", (std::string("3 ") + chordal_cubic).c_str()},
                       {"r = through(3, endcond_natural(), endcond_natural(), {0})", "string(r.list)",
                        "{ { 0, 0, 0, 1 }, { 0.190983, 0.809017, 0, 1 }, { 0.5527864, "
                        "2.341641, 0, 1 }, { 3.447214, 2.341641, 0, 1 "
                        "}, { 3.809017, 0.809017, 0, 1 }, { 4, 0, 0, 1 } }"},
                       {"r = through(3, endcond_explicit(pt(0, 5)), endcond_explicit(pt(4, "
                        "-3)), {0})",
                        "string(r.list)",
                        "{ { 0, 0, 0, 1 }, { 0, 5, 0, 1 }, { 0.6560318, 0.1244564, 0, 1 }, { "
                        "3.343968, 4.449256, 0, 1 }, { 4, -3, 0, "
                        "1 }, { 4, 0, 0, 1 } }"},
                       {"r = through(2, endcond_linear(), endcond_quadratic(), {0})", "string(r.list)",
                        "{ { 0, 0, 0, 1 }, { 0.5, 1, 0, 1 }, { 1.447214, 2.894427, 0, 1 }, { "
                        "4.736068, 1, 0, 1 }, { 4, 0, 0, 1 } }"},
                       {"r = through(2, endcond_bessel(), endcond_natural(), {0})", "string(r.list)",
                        "{ { 0, 0, 0, 1 }, { 0.1158414, 1.018576, 0, 1 }, { 1.790816, "
                        "2.877812, 0, 1 }, { 4.351909, 1.018576, 0, 1 "
                        "}, { 4, 0, 0, 1 } }"},
                       {"r = spline_interpol(z, style(), \"free\", true, number_absolute(2.5), "
                        "endcond_explicit(pt(0, 5)), "
                        "endcond_linear(), four, {0})",
                        "string(r.d) + \" \" + r.form + \" \" + string(r.nodes)",
                        "3 periodic { { 10.47214, 1 }, { 2.236068, 1 }, { 4.236068, 1 }, { "
                        "6.472136, 1 } }"}});
}

TEST(D2conSplineInterpolPrograms, BadDegreesCountsAndKnotsAreRefusedAndApproximationIsNotBuilt)
{
    const char* const too_few = "Number of points must be greater than the degree of the spline";
    expect_refusals(prelude, "valid(r)", "false", {
        {"r = through(1.4, endcond_natural(), endcond_natural(), {0})", {"Invalid degree"}},
        {"r = through(3.5, endcond_natural(), endcond_natural(), {0})", {"Invalid degree", too_few}},
        {"r = spline_interpol(z, style(), \"free\", false, number_absolute(3), endcond_natural(), endcond_natural(), "
         "{b(0, 0), b(1, 2), b(3, 2)}, {0})",
         {too_few}},
        {"r = through(2, endcond_natural(), endcond_natural(), {0, 2, 1})", {"The knot values must not decrease"}},
        {"r = spline_approx(z, style(), \"free\", false, number_absolute(2), number_absolute(0.1), endcond_natural(), "
         "endcond_natural(), {pt(0, 0), pt(1, 2), pt(3, 2), pt(4, 0)}, {0})",
         {"Not implemented in this version"}},
    });
}

// A knot vector of the user's is ignored with a message at every run and
// stays in the model; the spline follows a moved point after loading.
TEST(D2conSplineInterpolPrograms, AUserKnotVectorIsKeptAndASavedSplineReadsBackAndFollows)
{
    const std::string ignored = "Not implemented in this version";
    const auto [made, loaded] = run_saved_and_loaded(prelude + R"kex(dy = len(2)
name(dy, "dy")
s = spline_interpol(z, style(), "free", false, number_absolute(3), endcond_natural(), endcond_natural(), {b(0, 0), {point_relative(o, len(1), dy), ang(0), len(1)}, b(3, 2), b(4, 0)}, {0, 1, 2})
name(s, "s")
`made ` [s.nodes] nl
model_save(model(), false, true, "interpol.mod", "made")
)kex",
                                                     {ignored, std::string("made ") + chordal_cubic},
                                                     prelude + R"kex(model_load("interpol.mod", false)
m = model()
s = search_obj("s", m)
n = s.nodes
`loaded ` [n] nl
edit(search_obj("dy", m), 0)
s.eval()
`moved ` [s.nodes] nl
)kex",
                                                     // (0 0) (1 0) (3 2) (4 0): chords 1, 2 sqrt 2, sqrt 5.
                                                     {std::string("loaded ") + chordal_cubic,
                                                      "moved { { 0, 4 }, { 1, 1 }, { 3.828427, 1 }, { 6.064495, 4 } }"});
    // The stored knots were not emptied: the loaded model still ignores them.
    EXPECT_NE(loaded.find(ignored), std::string::npos) << loaded;
}

// A point of the list that no longer evaluates is left out: the curve runs
// through the others as if it had never been given, and where it was the
// last point the explicit end condition leans on the last accepted one.
TEST(D2conSplineInterpolPrograms, APointThatFailsToEvaluateIsLeftOut)
{
    // x: the crossing of h and the vertical at dx, lost once dx leaves h.
    const std::string moving = prelude + R"kex(dx = len(6)
h = seg(pt(5, 0), pt(7, 0))
v = seg(point_relative(o, dx, len(-1)), point_relative(o, dx, len(1)))
x = point_intersection("test_elements", h, v, 1)
bx = {x, ang(0), len(1)}
last = spline_interpol(z, style(), "free", false, number_absolute(3), endcond_explicit(pt(0, 5)), endcond_explicit(pt(4, -3)), {b(0, 0), b(1, 2), b(3, 2), b(4, 0), bx}, {0})
inner = spline_interpol(z, style(), "free", false, number_absolute(3), endcond_natural(), endcond_natural(), {b(0, 0), b(1, 2), bx, b(3, 2), b(4, 0)}, {0})
)kex";
    run_program_table(
        "interpol_lost", moving,
        {// While x is (6, 0) both curves run through five points.
         {"r = last", "string(r.nodes)",
          "{ { 0, 4 }, { 2.236068, 1 }, { 4.236068, 1 }, { 6.472136, 1 }, { 8.472136, 4 } }"},
         {"r = inner", "string(r.nodes)",
          "{ { 0, 4 }, { 2.236068, 1 }, { 7.621233, 1 }, { 11.22678, 1 }, { 13.46285, 4 } }"},
         // Once it is lost: the curves through the four points above.
         {"edit(dx, 20)\nr = last\nr.eval()", "string(r.list)",
          "{ { 0, 0, 0, 1 }, { 0, 5, 0, 1 }, { 0.6560318, 0.1244564, 0, 1 }, { 3.343968, 4.449256, 0, 1 }, "
          "{ 4, -3, 0, 1 }, { 4, 0, 0, 1 } }"},
         {"r = inner\nr.eval()", "string(r.nodes)", chordal_cubic}});
}
