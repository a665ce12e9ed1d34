// Pieces of splines between two positions, as KEX programs run by
// `engine -batch` make them: positions by points and by lengths, open and
// closed sources, the refused parameters, the source hidden once, and a
// saved model read back.

#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// cut(s, a, b): the piece of s between a and b; poly(): the polyline
// (0 0) (4 0) (4 3) as a spline of degree 1, parameters 0 to 2; square: the
// closed polyline around (0 0) (4 0) (4 4) (0 4), period 4.
const std::string prelude = d2con_curve_prelude + R"kex(function cut(s, a, b)
  return (spline_cutonpoints(z, style(), s, a, b, {0, 0}))
end
function poly()
  return (spline_nonper_urbs(z, style(), 1, {pt(0, 0), pt(4, 0), pt(4, 3)}))
end
square = spline_periodic_urbs(z, style(), 1, {pt(0, 0), pt(4, 0), pt(4, 4), pt(0, 4)})
)kex";

const char* const whole_poly = "{ { 0, 0, 0, 1 }, { 4, 0, 0, 1 }, { 4, 3, 0, 1 } }";

}  // namespace

// A point gives the nearest curve position (an end when no foot lies on
// the curve), a length the parameter itself; an open source is cut from the
// smaller parameter, a closed one through its seam when the first is larger.
TEST(D2conSplineCutPrograms, PositionsByPointsAndLengthsCutOpenAndClosedSplines)
{
    run_program_table(
        "cut", prelude,
        {{"r = cut(poly(), pt(1, 5), len(1.5))", "string(r.list) + \" \" + string(r.nodes)",
          "{ { 4, 1.5, 0, 1 }, { 4, 3, 0, 1 } } { { 0, 2 }, { 0.5, 2 } }"},
         {"r = cut(poly(), len(1.5), len(0.5))", "string(r.list) + \" \" + string(r.nodes)",
          "{ { 2, 0, 0, 1 }, { 4, 0, 0, 1 }, { 4, 1.5, 0, 1 } } { { 0, 2 }, { 0.5, 1 }, { 1, 2 } }"},
         {"r = cut(poly(), len(0), len(2))", "string(r.list)", whole_poly},
         {"r = cut(poly(), pt(10, 10), pt(-3, -3))", "string(r.list)", whole_poly},
         {"r = cut(square, len(3.5), len(0.5))", "r.form + \" \" + string(r.list)",
          "non_periodic { { 2, 0, 0, 1 }, { 4, 0, 0, 1 }, { 4, 2, 0, 1 } }"},
         {"r = cut(square, len(0.5), len(3.5))", "string(r.list)",
          "{ { 4, 2, 0, 1 }, { 4, 4, 0, 1 }, { 0, 4, 0, 1 }, { 0, 0, 0, 1 }, { 2, 0, 0, 1 } }"}});
}

TEST(D2conSplineCutPrograms, ParametersOutsideTheCurveOrTooCloseAreRefused)
{
    const char* const outside = "Invalid value of start and/or end parameter\nOnly values >0 and <max length allowed!";
    expect_refusals(prelude, "valid(r)", "false",
                    {{"r = cut(poly(), len(-0.001), len(1))", {outside}},
                     {"r = cut(poly(), len(1), len(2.001))", {outside}},
                     {"r = cut(poly(), len(1), len(1.000005))", {"Start and end parameter are the same"}}});
}

// The piece hides its source once; it follows a moved input, and a saved
// model reads back with the source still hidden.
TEST(D2conSplineCutPrograms, ThePieceHidesItsSourceFollowsItAndReadsBack)
{
    run_saved_and_loaded(prelude + R"kex(dy = len(3)
name(dy, "dy")
s = spline_nonper_urbs(z, style(), 1, {pt(0, 0), pt(4, 0), point_relative(o, len(4), dy)})
name(s, "s")
r = cut(s, len(0.5), pt(4, 10))
name(r, "r")
`made ` [r.list] ` ` [s.deleted] nl
model_save(model(), false, true, "cut.mod", "made")
)kex",
                         {"made { { 2, 0, 0, 1 }, { 4, 0, 0, 1 }, { 4, 3, 0, 1 } } true"},
                         prelude + R"kex(model_load("cut.mod", false)
m = model()
r = search_obj("r", m)
s = search_obj("s", m)
`loaded ` [r.list] ` ` [s.deleted] nl
edit(search_obj("dy", m), 5)
r.eval()
`moved ` [r.list] ` ` [s.deleted] nl
)kex",
                         {"loaded { { 2, 0, 0, 1 }, { 4, 0, 0, 1 }, { 4, 3, 0, 1 } } true",
                          "moved { { 2, 0, 0, 1 }, { 4, 0, 0, 1 }, { 4, 5, 0, 1 } } true"});
}
