// The cut commands as KEX programs use them, run by `engine -batch`: a
// point cut loose stays where it was when the point it was built on moves;
// lines, circles, arcs, ellipses and contours over arcs cut loose keep their
// shape and no longer follow their inputs, also when the journal is
// replayed or the saved model is read back.

#include "circle_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
w = search_obj("first_world", model())
dx = len(1)
b = point_relative(o, dx, len(2))
p = point_relative(b, len(3), len(4))
q = point_relative(b, len(1), len(1))
n = point_relative(b, len(0), len(5))
)kex";

// el(e): "major minor (xc yc)" of an ellipse and its ends when it is an
// arc; ln(l): "<x1 y1 x2 y2>" of a line; shape(k) of a contour as the
// circle prelude gives it. The curves all stand on b, which follows dx.
const std::string curves = d2con_circle_prelude + d2con_contour_shape_function + R"kex(w = search_obj("first_world", model())
function el(e)
  if not valid(e) then return ("none") end
  t = string(r6(e.ax1)) + " " + string(r6(e.ax2)) + " (" + string(r6(e.xc)) + " " + string(r6(e.yc)) + ")"
  if e.arc then t = t + " " + xy(e.pt1) + xy(e.pt3) end
  return (t)
end
function ln(l)
  if not valid(l) then return ("none") end
  return ("<" + string(r6(l.x1)) + " " + string(r6(l.y1)) + " " + string(r6(l.x2)) + " " + string(r6(l.y2)) + ">")
end
function at(x, y)
  return (point_relative(b, len(x), len(y)))
end
dx = len(1)
b = point_relative(o, dx, len(0))
)kex";

const std::string made = R"kex(c = circle_centrepoint(zl, st, "no_axes", b, at(3, 4))
a = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", b, at(2, 0), at(0, 2))
cw = circle_arc2pointsbegin(zl, st, "no_axes", "clockwise", b, at(2, 0), at(0, 2))
e = ellips_pointlength(zl, st, "no_axes", b, at(4, 0), len(2))
ea = ellips_points4(zl, st, "no_axes", b, at(4, 0), at(0, 2), at(-4, 0))
top = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", at(10, 0), at(12, 0), at(8, 0))
k = contour_ofelements(zl, {top, seg(at(8, 0), at(12, 0))})
l = seg(at(1, 1), at(4, 5))
)kex";

const char* const all = "cr(c) + \" \" + cr(a) + \" \" + cr(cw) + \" \" + el(e) + \" \" + el(ea) + \" \" + shape(k) + \" \" + ln(l)";
const char* const shapes_at_1 =
    "(1 0) 5 (1 0) 2 (3 0)(1 2) (1 0) 2 (1 2)(3 0) 4 2 (1 0) 4 2 (1 0) (1 2)(-3 0) "
    "[true (13 0) 6.283185 (9 0) 4] <2 1 5 5>";

}  // namespace

TEST(D2conCutPrograms, PointsCutLooseStayWhereTheyWereWhenTheirBaseMoves)
{
    run_program_table("cut", prelude,
                      {
                          {"edit(dx, 2)\np.eval()\nq.eval()\nn.eval()", "xy(p) + xy(q) + xy(n)", "(5 6)(3 3)(2 7)"},
                          {"redefine_cutborder(\"without\", \"to_outside\", w, {p})", "xy(p)", "(5 6)"},
                          {"redefine_cutall(w, {q})", "xy(q)", "(3 3)"},
                          // n was cut by neither; it still follows b.
                          {"edit(dx, 10)\np.eval()\nq.eval()\nn.eval()\nb.eval()",
                           "xy(p) + xy(q) + xy(b) + xy(n)", "(5 6)(3 3)(10 2)(10 7)"},
                      });
}

// Each point of a long chain stands on the one before; the point beyond the
// chain, not cut, keeps standing on the chain's end.
TEST(D2conCutPrograms, ALongChainCutLooseStaysAndThePointBeyondItFollowsItsEnd)
{
    run_program_table("cut", prelude,
                      {
                          {"c = b\nchain = {}\ni = 0\nwhile i < 10000 do\n  c = point_relative(c, len(0.1), len(0))\n"
                           "  chain = chain + {c}\n  i = i + 1\nend\nt = point_relative(c, len(0), len(1))\n"
                           "redefine_cutall(w, chain)\nedit(dx, 5)\nc.eval()\nt.eval()",
                           "xy(c) + xy(t)", "(1001 2)(1001 3)"},
                      });
}

TEST(D2conCutPrograms, CurvesAndAContourOverAnArcCutLooseKeepTheirShapeWhenTheirBaseMoves)
{
    const std::string eval_all = "c.eval()\na.eval()\ncw.eval()\ne.eval()\nea.eval()\nk.eval()\nl.eval()";
    const std::string moved = "edit(dx, 5)\n" + eval_all;
    const std::string out =
        run_program_table("curves", curves + made,
                          {
                              {"r = 0", all, shapes_at_1},
                              {"redefine_cutall(w, {c, a, cw, e, ea, k, l})", all, shapes_at_1},
                              {moved.c_str(), all, shapes_at_1},
                              // b itself still follows dx.
                              {"b.eval()", "xy(b)", "(5 0)"},
                          });
    EXPECT_EQ(out.find("Error during separation of object"), std::string::npos) << out;
}

// Without the cut, the same curves follow b: the cut is what holds them.
TEST(D2conCutPrograms, TheSameCurvesFollowTheirBaseWithoutTheCut)
{
    run_program_table("uncut", curves + made,
                      {{"edit(dx, 5)\nc.eval()\nea.eval()\nk.eval()\nl.eval()",
                        "cr(c) + \" \" + el(ea) + \" \" + shape(k) + \" \" + ln(l)",
                        "(5 0) 5 4 2 (5 0) (5 2)(1 0) [true (17 0) 6.283185 (13 0) 4] <6 1 9 5>"}});
}

// A contour over an elliptic arc is rebuilt on the arc's own ends: the
// closing line starts and ends where the arc does.
TEST(D2conCutPrograms, AContourOverAnEllipticArcKeepsItsShape)
{
    const std::string over_ellipse = curves + R"kex(ea = ellips_points4(zl, st, "no_axes", at(20, 0), at(24, 0), at(20, 2), at(16, 0))
k = contour_ofelements(zl, {ea, seg(at(16, 0), at(20, 2))})
)kex";
    run_program_table("ellipse", over_ellipse,
                      {
                          {"r = 0", "shape(k)", "[true (21 2) 4.844224 (17 0) 4.472136]"},
                          {"redefine_cutall(w, {k})", "shape(k)", "[true (21 2) 4.844224 (17 0) 4.472136]"},
                          {"edit(dx, 5)\nk.eval()", "shape(k)", "[true (21 2) 4.844224 (17 0) 4.472136]"},
                      });
}

// Cut in a world of scale 2, the new radius, minor semi-axis and line
// offsets are lengths of that world: the curves keep their size.
TEST(D2conCutPrograms, CurvesCutInAScaledWorldKeepTheirSize)
{
    const std::string scaled = curves + R"kex(s2 = world_rota_scale(pt(0, 0), ang(0), len(2), len(2))
q = point_origin(s2)
c2 = circle_centerradius(zl, st, "no_axes", point_relative(q, len(1), len(1)), len(3))
e2 = ellips_pointlength(zl, st, "no_axes", point_relative(q, len(1), len(1)), point_relative(q, len(3), len(1)), len(1))
l2 = seg(point_relative(q, dx, len(1)), point_relative(q, len(3), len(2)))
)kex";
    run_program_table("scaled", scaled,
                      {
                          {"r = 0", "cr(c2) + \" \" + el(e2) + \" \" + ln(l2)", "(2 2) 6 4 2 (2 2) <2 2 6 4>"},
                          {"redefine_cutall(s2, {c2, e2, l2})", "cr(c2) + \" \" + el(e2) + \" \" + ln(l2)",
                           "(2 2) 6 4 2 (2 2) <2 2 6 4>"},
                          // The line's start stood on dx, in that world.
                          {"edit(dx, 2)\nl2.eval()", "ln(l2)", "<2 2 6 4>"},
                      });
}

TEST(D2conCutPrograms, ASplineCannotBeCutAndIsReported)
{
    const std::string out = run_program_table(
        "spline", curves,
        {{"s = spline_controlpol(zl, st, \"free\", false, number_absolute(2), {{at(0, 0), number_absolute(1)}, "
          "{at(1, 2), number_absolute(1)}, {at(4, 0), number_absolute(1)}}, {0})\nredefine_cutall(w, {s})", "valid(s)",
          "true"}});
    EXPECT_NE(out.find("Error during separation of object"), std::string::npos) << out;
}

TEST(D2conCutPrograms, CurvesCutLooseAreReplayedAndLoadedInPlace)
{
    clear_scratch();
    write_text("make.kex", curves + made + R"kex(redefine_cutall(w, {c, a, cw, e, ea, k, l})
name(c, "c")
name(a, "a")
name(cw, "cw")
name(e, "e")
name(ea, "ea")
name(k, "k")
name(l, "l")
name(dx, "dx")
`made ` [)kex" + std::string(all) + R"kex(] nl
`objects ` [count()] nl
model_save(model(), false, true, "cut.mod", "made")
)kex");
    expect_journalled_run(std::string("made ") + shapes_at_1, {"redefine_cutall ("});
    const Engine_result made_again = run_engine({"-batch", "-start", "make.kex"});
    const std::size_t at = made_again.out.find("objects ");
    ASSERT_NE(at, std::string::npos) << made_again.out;
    const std::string objects = made_again.out.substr(at + 8, made_again.out.find('\n', at) - at - 8);
    const std::string show = std::string(R"kex(c = search_obj("c", m)
a = search_obj("a", m)
cw = search_obj("cw", m)
e = search_obj("e", m)
ea = search_obj("ea", m)
k = search_obj("k", m)
l = search_obj("l", m)
edit(search_obj("dx", m), 5)
c.eval()
a.eval()
cw.eval()
e.eval()
ea.eval()
k.eval()
l.eval()
`shown ` [)kex") + all + "] nl\n";
    expect_replayed_and_loaded(curves, "cut.mod", show, std::string("shown ") + shapes_at_1 + "\n");
    // The journal replayed alone makes the model as the cut left it: the
    // constructions the cut made are not journalled beside the cut itself.
    write_text("count.kex", d2con_program_prelude + "kex(\"j.kex\")\n`objects ` [count()] nl\n");
    const Engine_result replayed = run_engine({"-batch", "-start", "count.kex"});
    EXPECT_NE(replayed.out.find("objects " + objects + "\n"), std::string::npos) << objects << "\n" << replayed.out;
}
