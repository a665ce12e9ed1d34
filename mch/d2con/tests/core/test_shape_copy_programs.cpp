// Copies and mirror images of circles, variables, contours and planes, as
// KEX programs run by `engine -batch` make them: arcs kept or made full
// circles in their own sense, copies that follow a moved source, variables
// that keep their value, contours named after their actions and built of
// copied elements, unions of contours, planes that keep their hatch as it
// is.

#include "area_prelude.h"
#include "circle_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// a: the arc around (0 0) of radius 4 from (4 0) counter-clockwise to
// (0 4); full: the circle around (1 1) of radius 2; v: the vector from
// (0 0) to (10 1); start_of(c): the first of a circle's drawn points, where
// it starts in its own sense.
const std::string prelude = d2con_circle_prelude + d2con_area_functions + d2con_part_functions + R"kex(a = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(0, 0), pt(4, 0), pt(0, 4))
full = circle_centerradius(zl, st, "no_axes", pt(1, 1), len(2))
v = vector_pointpoint(pt(0, 0), pt(10, 1))
function start_of(c)
  if not valid(c) then return ("none") end
  for q in c.segments do
    t = "<"
    for u in q do
      t = t + string(r6(u)) + " "
    end
    return (t + ">")
  end
  return ("none")
end
function str(s)
  return (string_absolute(s))
end
)kex";

// starts(k): where each element object of a contour starts.
const std::string element_starts = R"kex(function starts(k)
  t = ""
  for p in k.parts do
    for e in p.list do
      t = t + "(" + string(r6(e.ref1.x1)) + " " + string(r6(e.ref1.y1)) + ")"
    end
  end
  return (t)
end
)kex";

}  // namespace

TEST(D2conShapeCopyPrograms, CircleCopiesKeepTheirArcOrBecomeFullCirclesInTheirOwnSense)
{
    run_program_table(
        "circles", prelude,
        {
            {"r = circle_copycircle(zl, st, \"no_axes\", \"is_arc\", full, v)", "cr(r)", "(11 2) 2"},
            {"r = circle_copycircle(zl, st, \"no_axes\", \"is_arc\", a, v)", "cr(r) + \" \" + start_of(r)",
             "(10 1) 4 (14 1)(10 5) <14 1 >"},
            {"r = circle_copycircle(zl, st, \"no_axes\", \"is_circle\", a, v)", "cr(r) + \" \" + start_of(r)",
             "(10 1) 4 <14 1 >"},
            // Mirrored at x = -1 the arc runs clockwise from (-6 0) to (-2 4):
            // the same points as the counter-clockwise arc from (-2 4) to
            // (-6 0); made full, it starts half a turn round.
            {"r = circle_mirrorcircle(zl, st, \"no_axes\", \"is_arc\", a, vert(pt(-1, 0)))", "cr(r)",
             "(-2 0) 4 (-2 4)(-6 0)"},
            {"r = circle_mirrorcircle(zl, st, \"no_axes\", \"is_circle\", a, vert(pt(-1, 0)))",
             "cr(r) + \" \" + start_of(r)", "(-2 0) 4 <-6 0 >"},
            {"r = circle_mirrorcircle(zl, st, \"no_axes\", \"is_arc\", full, endless(pt(0, 0), pt(1, 1)))", "cr(r)",
             "(1 1) 2"},
            // The copy keeps the style and axes it was given.
            {"r = circle_copycircle(zl, {\"dashed\", 0.7}, \"with_axes\", \"is_arc\", full, v)",
             "string(r.style) + \" \" + string(r.axes) + \" \" + string(full.style) + \" \" + string(full.axes)",
             "2 true 1 false"},
        });
}

TEST(D2conShapeCopyPrograms, CircleCopiesFollowTheirMovedSource)
{
    run_program_table(
        "moved",
        prelude + R"kex(cx = len(0)
c = circle_centerradius(zl, st, "no_axes", point_relative(o, cx, len(0)), len(3))
k = circle_copycircle(zl, st, "no_axes", "is_arc", c, v)
m = circle_mirrorcircle(zl, st, "no_axes", "is_arc", c, horiz(pt(0, 5)))
)kex",
        {
            {"r = 0", "cr(k) + \" \" + cr(m)", "(10 1) 3 (0 10) 3"},
            {"edit(cx, 4)\nk.eval()\nm.eval()", "cr(k) + \" \" + cr(m)", "(14 1) 3 (4 10) 3"},
        });
}

TEST(D2conShapeCopyPrograms, VariableCopiesKeepTheirValueAndMoveTheirPosition)
{
    run_program_table(
        "variables",
        prelude + R"kex(vx = len(10)
x = variable_real(len(3.5), number_absolute(2.5), point_relative(o, vx, len(20)), str("x"))
function var(r)
  if not valid(r) then return ("none") end
  return (string(r6(r.value)) + " " + r.var_name + " (" + string(r6(r.x)) + " " + string(r6(r.y)) + ") " + string(r6(r.th)))
end
k = variable_copyvariable(x, v)
)kex",
        {
            {"r = k", "var(r)", "2.5 x (20 21) 3.5"},
            {"r = variable_mirrorvariable(x, horiz(pt(0, 5)))", "var(r)", "2.5 x (10 -10) 3.5"},
            {"edit(vx, 20)\nk.eval()", "var(k)", "2.5 x (30 21) 3.5"},
        });
}

TEST(D2conShapeCopyPrograms, ContourCopiesAreMadeOfCopiedElementsAndUnionsShareThem)
{
    // sq: the square (0 0) (10 10), its third side running against the
    // contour.
    const std::string out = run_program_table(
        "contours",
        prelude + element_starts + R"kex(dx = len(10)
b = point_relative(o, dx, len(0))
sq = contour_ofelements(zl, {seg(pt(0, 0), b), seg(b, pt(10, 10)), seg(pt(0, 10), pt(10, 10)), seg(pt(0, 10), pt(0, 0))})
ck = contour_copypoint(zl, sq, v)
mk = contour_mirrorline(zl, sq, vert(pt(-1, 0)))
open = contour_ofelements(zl, {seg(pt(20, 0), pt(30, 0)), seg(pt(30, 0), pt(30, 10))})
un = contour_union(zl, {sq, open})
)kex",
        {
            {"r = ck", "parts(r) + \" \" + starts(r)", "[true + + - +] (10 1)(20 1)(10 11)(10 11)"},
            {"r = mk", "parts(r) + \" \" + starts(r)", "[true + + - +] (-2 0)(-12 0)(-2 10)(-2 10)"},
            // The union holds the parts as they are, sharing their elements.
            {"r = un", "parts(r) + \" \" + starts(r)", "[true + + - +][false + +] (0 0)(10 0)(0 10)(0 10)(20 0)(30 0)"},
            // The copies follow their source and keep their names.
            {"edit(dx, 12)\nck.eval()\nmk.eval()", "starts(ck) + \" \" + starts(mk)",
             "(10 1)(22 1)(10 11)(10 11) (-2 0)(-14 0)(-2 10)(-2 10)"},
            {"`names ` [sq.name] ` ` [ck.name] ` ` [mk.name] ` ` [un.name] nl", "valid(ck)", "true"},
        });
    // "K", the copy's own number, then "CK" or "MK" and the source's number;
    // the union's "U" stands alone.
    std::smatch names;
    ASSERT_TRUE(
        std::regex_search(out, names, std::regex("names K([0-9]+) K[0-9]+CK([0-9]+) K[0-9]+MK([0-9]+) K[0-9]+U\n")))
        << out;
    EXPECT_EQ(names[2], names[1]);
    EXPECT_EQ(names[3], names[1]);
    EXPECT_EQ(out.find("This type of mirroring is not allowed"), std::string::npos) << out;
}

TEST(D2conShapeCopyPrograms, PlaneCopiesKeepTheHatchOfTheirSourceAsItIs)
{
    run_program_table(
        "planes",
        prelude + R"kex(bx = len(10)
b = point_relative(o, bx, len(0))
c = pt(10, 10)
d = pt(0, 10)
sq = contour_ofelements(zl, {seg(pt(0, 0), b), seg(b, c), seg(d, c), seg(d, pt(0, 0))})
p = plane_ofcontour(zl, "", {"hatch_cross", true}, sq, len(1.5), ang(60))
across = vector_twoworlds(world_rota_scale(pt(0, 0), ang(0), len(1), len(1)), world_rota_scale(pt(5, 5), ang(90), len(2), len(2)))
tri = contour_ofelements(zl, {seg(pt(20, 0), pt(30, 0)), seg(pt(30, 0), pt(20, 10)), seg(pt(20, 10), pt(20, 0))})
function hatch(r)
  if not valid(r) then return ("none") end
  return (areas(r) + " " + string(r6(r.dist)) + " " + string(r6(r.alfa)) + " " + r.hatch)
end
function ends(r)
  t = ""
  for e in r.list do
    t = t + "(" + string(r6(e.ref1.x2)) + " " + string(r6(e.ref1.y2)) + ")"
  end
  return (t)
end
pc = plane_copy(zl, p, v)
)kex",
        {
            {"r = pc", "hatch(r) + \" \" + ends(r)", "[left] 1.5 1.047198 hatch_cross (20 1)(20 11)(20 11)(10 1)"},
            // The copy's boundary follows the source's elements.
            {"edit(bx, 14)\npc.eval()", "hatch(pc) + \" \" + ends(pc)",
             "[left] 1.5 1.047198 hatch_cross (24 1)(20 11)(20 11)(10 1)"},
            // Carried into a turned world of another scale, the hatch stays
            // as the source has it.
            {"r = plane_copy(zl, p, across)", "hatch(r)", "[left] 1.5 1.047198 hatch_cross"},
            // The mirror image of the square runs round the other way.
            {"r = plane_mirror(zl, p, vert(pt(-1, 0)))", "hatch(r)", "[right] 1.5 1.047198 hatch_cross"},
            // Another plane's hatch is taken as it stands, whatever its
            // contour's world.
            {"r = plane_same(zl, \"\", {\"hatch_single\", true}, tri, p)", "hatch(r)",
             "[left] 1.5 1.047198 hatch_single"},
        });
}

// A saved contour copy and circle copy read back and follow their source;
// running again after the load makes no further element copies.
TEST(D2conShapeCopyPrograms, SavedCopiesReadBackAndFollowTheirSourceWithTheirOwnElements)
{
    const std::string make = prelude + R"kex(dx = len(10)
name(dx, "dx")
b = point_relative(o, dx, len(0))
sq = contour_ofelements(zl, {seg(pt(0, 0), b), seg(b, pt(10, 10)), seg(pt(0, 10), pt(10, 10)), seg(pt(0, 10), pt(0, 0))})
ck = contour_copypoint(zl, sq, v)
name(ck, "ck")
cc = circle_copycircle(zl, st, "no_axes", "is_arc", circle_centerradius(zl, st, "no_axes", b, len(2)), v)
name(cc, "cc")
model_save(model(), false, true, "copies.mod", "made")
`made` nl
)kex";
    const std::string load = d2con_circle_prelude + element_starts + R"kex(model_load("copies.mod", false)
md = model()
ck = search_obj("ck", md)
cc = search_obj("cc", md)
`loaded ` [starts(ck)] ` ` [cr(cc)] nl
n = count()
edit(search_obj("dx", md), 14)
ck.eval()
cc.eval()
`moved ` [starts(ck)] ` ` [cr(cc)] ` ` [count() = n] nl
)kex";
    run_saved_and_loaded(make, {"made"}, load,
                         {"loaded (10 1)(20 1)(10 11)(10 11) (20 1) 2", "moved (10 1)(24 1)(10 11)(10 11) (24 1) 2 true"});
}
