// Contours of picked elements and planes of picked elements, of a contour
// and of a full circle, as KEX programs run by `engine -batch` make them:
// their parts and areas, their hatch, their refusals with the messages,
// and a plane that follows its inputs and is read back from a saved model.

#include "engine_process.h"
#include "area_prelude.h"
#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// zl, st: the zero level and a solid style.
const std::string prelude = d2con_curve_prelude + d2con_area_functions + d2con_part_functions + R"kex(zl = z
st = style()
function box(b)
  return ("(" + string(r6(b.xmin)) + " " + string(r6(b.ymin)) + " " + string(r6(b.xmax)) + " " + string(r6(b.ymax)) + ")")
end
function boxes(r, parts)
  t = box(r)
  for p in parts do
    t = t + " " + box(p)
  end
  return (t)
end
function ends(k)
  t = ""
  for e in k.list do
    t = t + "(" + string(r6(e.x1)) + " " + string(r6(e.y1)) + " " + string(r6(e.x2)) + " " + string(r6(e.y2)) + ")"
  end
  return (t)
end
function circles(k)
  t = ""
  for e in k.list do
    n = 0
    for p in e.segmenten do
      n = n + 1
    end
    t = t + "(" + string(r6(e.xc)) + " " + string(r6(e.yc)) + " " + string(r6(e.r)) + " " + string(n) + ")"
  end
  return (t)
end
function inner_boxes(pl)
  t = ""
  for p in pl.parts do
    for i in p.inner do
      t = t + " " + box(i)
    end
  end
  return (t)
end
)kex";

// A square of sides ab, bc, dc, da with a triangle s1, s2, s3 inside it, a
// full circle, an arc, and the contour k of the square.
const std::string elements = R"kex(a = pt(0, 0)
b = pt(10, 0)
c = pt(10, 10)
d = pt(0, 10)
ab = seg(a, b)
bc = seg(b, c)
dc = seg(d, c)
da = seg(d, a)
s1 = seg(pt(3, 3), pt(6, 3))
s2 = seg(pt(6, 3), pt(6, 6))
s3 = seg(pt(6, 6), pt(3, 3))
full = circle_centerradius(zl, st, "no_axes", pt(20, 5), len(2))
arc = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(20, 20), pt(22, 20), pt(20, 22))
k = contour_ofelements(zl, {ab, bc, dc, da})
)kex";

}  // namespace

TEST(D2conContourConstructions, ContoursAndPlanesOfElementsJoinTheirChainsOrAreRefused)
{
    const std::string out = run_program_table(
        "areas", prelude + elements,
        {
            // The angle prints in radians. The square's third side runs from d to c: it is taken against
            // its direction, and so is the fourth.
            {"r = k", "parts(r)", "[true + + - +]"},
            // Box attributes reach through to the record's box, its parts' and its areas'.
            {"r = contour_ofelements(zl, {ab, bc, dc, da, s1, s2, s3})", "boxes(r, r.parts)", "(0 0 10 10) (0 0 10 10) (3 3 6 6)"},
            // An element reads through to its curve, in the contour's direction: dc and da run reversed.
            {"r = k", "ends(r)", "(0 0 10 0)(10 0 10 10)(10 10 0 10)(0 10 0 0)"},
            {"r = contour_ofelements(zl, {full})", "circles(r)", "(20 5 2 21)"},
            {"r = plane_ofelements(zl, \"\", {\"hatch_single\", false}, {s1, ab, bc, s2, dc, da, s3}, len(2), ang(30))",
             "boxes(r, r.parts) + \" /\" + inner_boxes(r)", "(0 0 10 10) (0 0 10 10) / (3 3 6 6)"},
            {"r = contour_ofelements(zl, {ab, bc, dc, da, s1, s2, s3})", "parts(r)",
             "[true + + - +][true + + +]"},
            {"r = contour_ofelements(zl, {ab, bc})", "parts(r)", "[false + +]"},
            // The triangle inside the square is its hole.
            {"r = plane_ofelements(zl, \"\", {\"hatch_single\", false}, {s1, ab, bc, s2, dc, da, s3}, len(2), ang(30))",
             "areas(r) + \" \" + string(r6(r.dist)) + \" \" + string(r6(r.alfa)) + \" \" + r.hatch",
             "[left [right]] 2 0.523599 hatch_single"},
            {"r = plane_ofcontour(zl, \"\", {\"hatch_cross\", true}, k, len(1.5), ang(60))",
             "areas(r) + \" \" + string(r6(r.dist)) + \" \" + string(r6(r.alfa)) + \" \" + r.hatch",
             "[left] 1.5 1.047198 hatch_cross"},
            {"r = plane_circle(zl, \"\", {\"hatch_no\", true}, full, len(3.5), ang(45))", "areas(r)", "[left]"},
            {"r = plane_circle(zl, \"\", {\"hatch_no\", true}, arc, len(3.5), ang(45))", "areas(r)", "none"},
            {"r = plane_ofelements(zl, \"\", {\"hatch_single\", false}, {ab, bc, dc, da}, len(0.02), ang(45))",
             "areas(r)", "none"},
            {"r = plane_ofelements(zl, \"\", {\"hatch_single\", false}, {ab, bc, dc, da}, len(0.025), ang(45))",
             "areas(r)", "[left]"},
            // Two sides close nothing.
            {"r = plane_ofelements(zl, \"\", {\"hatch_single\", false}, {ab, bc}, len(2), ang(45))", "areas(r)",
             "none"},
        });
    for (const char* message : {"Only full circles allowed", "Hatch line distance too small: minimum 0.025 mm"})
        EXPECT_NE(out.find(message), std::string::npos) << message << "\n" << out;
}

TEST(D2conContourConstructions, APlaneOfAContourFollowsItsInputsAndIsReadBackFromASavedModel)
{
    clear_scratch();
    write_text("make.kex", prelude + elements + R"kex(dd = len(2)
name(dd, "dd")
p = plane_ofcontour(zl, "", {"hatch_single", false}, k, dd, ang(30))
name(p, "p")
edit(dd, 3)
p.eval()
`made ` [areas(p)] ` ` [r6(p.dist)] nl
model_save(model(), false, true, "areas.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made [left] 3\n"), std::string::npos) << made.out;
    write_text("load.kex", prelude + R"kex(model_load("areas.mod", false)
p = search_obj("p", model())
`loaded ` [areas(p)] ` ` [r6(p.dist)] ` ` [r6(p.alfa)] ` ` [p.hatch] nl
)kex");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find("loaded [left] 3 0.523599 hatch_single\n"), std::string::npos) << loaded.out << loaded.err;
}
