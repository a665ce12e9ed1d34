// Copies and mirror images of ellipses and lines, as KEX programs run by
// `engine -batch` make them: arcs kept or made full ellipses, lines keeping
// their given limit and style, and a saved model read back that follows
// its sources.

#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// a: the arc of the ellipse around (0 0) (radii 4 and 2) from (4 0) to
// (0 2); b: the long arc back; v: the vector from (0 0) to (10 1); l: the
// segment from (1 1) to (3 2); ends(r): "x1 y1 x2 y2 kind".
const std::string prelude = d2con_ellipse_prelude + R"kex(e = ellips_pointpoint(z, style(), "no_axes", pt(0, 0), pt(4, 0), pt(0, 2))
a = ellips_arc2points(z, style(), "no_axes", e, pt(4, 0), pt(0, 2))
b = ellips_arc2points(z, style(), "no_axes", ellips_pointpoint(z, style(), "no_axes", pt(0, 0), pt(4, 0), pt(0, 2)), pt(0, 2), pt(4, 0))
v = vector_pointpoint(pt(0, 0), pt(10, 1))
l = seg(pt(1, 1), pt(3, 2))
function ends(r)
  return (string(r6(r.x1)) + " " + string(r6(r.y1)) + " " + string(r6(r.x2)) + " " + string(r6(r.y2)) + " " + r.constr_type)
end
)kex";

}  // namespace

TEST(D2conCurveCopyPrograms, EllipseCopiesKeepTheirArcOrBecomeFullEllipses)
{
    run_program_table(
        "ellipses", prelude,
        {{"r = ellips_copyellips(z, style(), \"no_axes\", \"is_elliptic_arc\", a, v)", "ell(r) + \" \" + arc(r)",
          "4 2 0 (10 1) (14 1)(10 3) 1.570796"},
         {"r = ellips_copyellips(z, style(), \"no_axes\", \"is_elliptic_arc\", b, v)", "arc(r)",
          "(10 3)(14 1) 4.712389"},
         {"r = ellips_copyellips(z, style(), \"no_axes\", \"is_ellips\", a, v)", "ell(r) + \" \" + arc(r)",
          "4 2 0 (10 1) full"},
         {"r = ellips_copyellips(z, style(), \"no_axes\", \"is_ellips\", e, v)", "ell(r) + \" \" + arc(r)",
          "4 2 0 (10 1) full"},
         {"r = ellips_copyellips(z, style(), \"no_axes\", \"is_elliptic_arc\", e, vector_transmirx(pt(0, 0), pt(1, "
          "1)))",
          "ell(r) + \" \" + arc(r)", "4 2 3.141593 (1 1) full"},
         // Mirrored at y = -1: the same points, from (0 -4) counter-clockwise to (4 -2).
         {"r = ellips_mirrorellips(z, style(), \"no_axes\", \"is_elliptic_arc\", a, horiz(pt(0, -1)))",
          "ell(r) + \" \" + arc(r)", "4 2 3.141593 (0 -2) (0 -4)(4 -2) 1.570796"},
         {"r = ellips_mirrorellips(z, style(), \"no_axes\", \"is_ellips\", a, horiz(pt(0, -1)))",
          "ell(r) + \" \" + arc(r)", "4 2 3.141593 (0 -2) full"}});
}

TEST(D2conCurveCopyPrograms, LineCopiesAreMovedOrMirroredAndKeepTheirGivenLimitAndStyle)
{
    run_program_table(
        "lines", prelude,
        {{"r = line_copyline(z, style(), \"is_limited\", l, v)", "ends(r)", "11 2 13 3 is_limited"},
         {"r = line_mirrorline(z, style(), \"not_limited\", l, vert(pt(0, 0)))", "ends(r)", "-1 1 -3 2 not_limited"},
         {"r = line_copyline(z, {\"dashed\", 0.7}, \"is_midline\", l, vector_transmirx(pt(0, 0), pt(10, 0)))",
          "ends(r) + \" \" + string(r.style) + \" \" + string(l.style)", "11 -1 13 -2 is_midline 2 1"}});
}

// A vector between two worlds carries each copy into its target world, the
// world a copied point goes to: (1 0) of the plain world becomes (5 6).
TEST(D2conCurveCopyPrograms, CopiesByAVectorBetweenWorldsLieInItsTargetWorld)
{
    run_program_table(
        "worlds",
        prelude + R"kex(plain = world_rota_scale(pt(0, 0), ang(0), len(1), len(1))
turned = world_rota_scale(pt(5, 5), ang(90), len(1), len(1))
w = vector_twoworlds(plain, turned)
tp = point_copypoint(pt(1, 0), w)
target = string(tp.world)
function in_target(r)
  return (string(r.world) = target)
end
)kex",
        {{"r = spline_copyspline(z, style(), spline_nonper_urbs(z, style(), 1, {pt(1, 0), pt(1, 2), pt(3, 2)}), w)",
          "string(r.list) + \" \" + string(in_target(r))",
          "{ { 5, 6, 0, 1 }, { 3, 6, 0, 1 }, { 3, 8, 0, 1 } } true"},
         {"r = ellips_copyellips(z, style(), \"no_axes\", \"is_ellips\", ellips_pointpoint(z, style(), \"no_axes\", "
          "pt(1, 0), pt(5, 0), pt(1, 2)), w)",
          "ell(r) + \" \" + string(in_target(r))", "4 2 1.570796 (5 6) true"},
         {"r = line_copyline(z, style(), \"is_limited\", seg(pt(1, 0), pt(3, 0)), w)",
          "ends(r) + \" \" + string(in_target(r))", "5 6 5 8 is_limited true"},
         {"r = line_copyline(z, style(), \"is_limited\", l, v)", "string(in_target(r))", "false"}});
}

TEST(D2conCurveCopyPrograms, SavedCopiesReadBackAndFollowTheirSources)
{
    const std::string make = prelude + R"kex(dx = len(3)
name(dx, "dx")
m = line_mirrorline(z, style(), "is_limited", seg(pt(1, 1), point_relative(o, dx, len(2))), horiz(pt(0, 0)))
name(m, "m")
k = ellips_copyellips(z, style(), "no_axes", "is_elliptic_arc", ellips_arc2points(z, style(), "no_axes", e, pt(4, 0), point_relative(o, len(0), len(2))), vector_pointpoint(pt(0, 0), point_relative(o, dx, len(0))))
name(k, "k")
`made ` [ends(m)] ` ` [arc(k)] nl
model_save(model(), false, true, "copies.mod", "made")
)kex";
    const std::string load = d2con_ellipse_prelude + R"kex(model_load("copies.mod", false)
md = model()
m = search_obj("m", md)
k = search_obj("k", md)
function ends(r)
  return (string(r6(r.x1)) + " " + string(r6(r.y1)) + " " + string(r6(r.x2)) + " " + string(r6(r.y2)) + " " + r.constr_type)
end
`loaded ` [ends(m)] ` ` [arc(k)] nl
edit(search_obj("dx", md), 5)
m.eval()
k.eval()
`moved ` [ends(m)] ` ` [arc(k)] nl
)kex";
    run_saved_and_loaded(make, {"made 1 -1 3 -2 is_limited (7 0)(3 2) 1.570796"}, load,
                         {"loaded 1 -1 3 -2 is_limited (7 0)(3 2) 1.570796",
                          "moved 1 -1 5 -2 is_limited (9 0)(5 2) 1.570796"});
}
