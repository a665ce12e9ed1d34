// Planes bounded by picked construction elements, and planes whose
// boundaries cross, as KEX programs run by `engine -batch` make them: only
// closed boundaries count, an island becomes the hole of its boundary, and
// a crossing boundary is refused when the plane is made but only warned of
// when a plane that exists is evaluated again.

#include "area_prelude.h"
#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prelude = d2con_curve_prelude + d2con_area_functions + R"kex(st = style()
function sel(v, e, c, d)
  return ({v, e, c, d})
end
function plane(entries)
  return (plane_onconstruction(z, "", {"hatch_single", false}, entries, len(2), ang(30)))
end
)kex";

// Four lines crossing near the corners of the square from (0, 0) to
// (10, 10) with the selectors of their closed boundary, a circle and two lines inside it.
const std::string elements = R"kex(h1 = seg(pt(-2, 0), pt(12, 0))
v1 = seg(pt(10, -2), pt(10, 12))
h2 = seg(pt(12, 10), pt(-2, 10))
v2 = seg(pt(0, 12), pt(0, -2))
q1 = {h1, sel(1, false, false, false)}
q2 = {v1, sel(1, false, false, false)}
q3 = {h2, sel(1, false, false, false)}
q4 = {v2, sel(1, true, true, false)}
c = circle_centerradius(z, st, "no_axes", pt(5, 5), len(2))
s1 = seg(pt(3, 3), pt(7, 3))
s2 = seg(pt(6, 2), pt(6, 7))
s0 = seg(pt(3, 4), pt(7, 4))
)kex";

const char* const no_parts = "Plane without valid planeparts";

}  // namespace

TEST(D2conPlaneOnConstruction, ClosedBoundariesBoundThePlaneAndAnIslandIsItsHole)
{
    run_message_cases(
        "planes", prelude + elements, "areas(r)",
        {
            {"r = plane({q1, q2, q3, q4})", "[left]", ""},
            {"r = plane({q1, q2, q3, q4, {c, sel(97, true, true, false)}})",
             "[left [right]]", ""},
            // A corner that stays open is no boundary: the square alone bounds the plane.
            {"r = plane({q1, q2, q3, q4, {s1, sel(1, false, false, false)}, {s2, sel(0, "
             "true, false, false)}})",
             "[left]", ""},
            {"r = plane({{s1, sel(1, false, false, false)}, {s2, sel(0, true, false, false)}})", "none", no_parts},
            // Parallel neighbours do not meet (the refusal of the whole plane follows).
            {"r = plane({{s1, sel(1, false, false, false)}, {s0, sel(1, true, true, false)}})", "none",
             "Objects in plane don't intersect as expected"},
        });
}

TEST(D2conPlaneOnConstruction, ACrossingBoundaryIsRefusedWhenMadeAndWarnedOfWhenEvaluatedAgain)
{
    // The corner d moves out so that its sides cross bc.
    const std::string out = run_program_table("crossing", prelude + R"kex(dx = len(0)
a = pt(0, 0)
b = pt(10, 0)
c = pt(10, 10)
d = point_relative(o, dx, len(10))
sides = {seg(a, b), seg(b, c), seg(c, d), seg(d, a)}
p = plane_ofelements(z, "", {"hatch_single", false}, sides, len(2), ang(30))
)kex",
                                              {
                                                  {"r = p", "areas(r)", "[left]"},
                                                  {"edit(dx, 20)\np.eval()\nr = p", "areas(r)", "[right]"},
                                                  {"r = plane_ofelements(z, \"\", {\"hatch_single\", false}, sides, "
                                                   "len(2), ang(30))",
                                                   "areas(r)", "none"},
                                              });
    expect_case_messages(out, {"", "Self intersecting planes are not allowed\ntrying to continue ...",
                               "Self intersecting planes are not allowed\nPlane not created"});
}
