// The points that the module constructs on lines and where lines meet, as
// KEX programs give them, run by `engine -batch`: intersections by their
// selector and test switch, perpendicular feet on lines and contours,
// points along lines and elements, mirror images; the refusals with their messages, a moved input
// followed, and a journal replayed and a saved model read in fresh processes.

#include "engine_process.h"
#include "program_prelude.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The module's helpers, then pt(x, y): a point relative to the origin; h
// the x axis from 0 to 10 and v the vertical at x 3 from -1 to 4.
const std::string prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
h = seg(pt(0, 0), pt(10, 0))
v = seg(pt(3, -1), pt(3, 4))
)kex";

// A statement that makes r, what xy(r) prints after it, and a text that
// the statement prints on its way ("" when it must print nothing).
struct Case {
    const char* statement;
    const char* printed;
    const char* message;
};

void run_table(const char* name, const std::string& setup, const std::vector<Case>& cases)
{
    std::string program = prelude + setup;
    for (std::size_t i = 0; i < cases.size(); ++i)
        program += "`<" + std::to_string(i) + ">` nl\n" + cases[i].statement + "\n`[" + std::to_string(i) +
                   "] ` [xy(r)] nl\n";
    clear_scratch();
    write_text(std::string(name) + ".kex", program);
    const Engine_result run = run_engine({"-batch", "-start", std::string(name) + ".kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string open = "<" + std::to_string(i) + ">\n";
        const std::string line = "[" + std::to_string(i) + "] " + cases[i].printed + "\n";
        const std::size_t from = run.out.find(open);
        const std::size_t at = run.out.find(line);
        ASSERT_NE(from, std::string::npos) << run.out;
        EXPECT_NE(at, std::string::npos) << cases[i].statement << " should print " << line << run.out;
        if (at == std::string::npos)
            continue;
        // What the statement reported stands between its two marks.
        const std::string between = run.out.substr(from + open.size(), at - from - open.size());
        if (*cases[i].message == '\0')
            EXPECT_EQ(between, "") << cases[i].statement;
        else
            EXPECT_NE(between.find(cases[i].message), std::string::npos) << cases[i].statement << "\n" << between;
    }
}

const char* const no_crossing = "No intersection of these 2 lines";
const char* const wrong_type = "Choosen object has wrong type for this parameter";

}  // namespace

TEST(D2conPointPrograms, TwoLinesMeetWhereTheSelectorAndTheTestSwitchAllow)
{
    run_table("cross", "far = seg(pt(20, 5), pt(20, 9))\n",
              {
                  {"r = point_intersection(\"test_elements\", h, v, 0)", "(3 0)", ""},
                  // One crossing: a selector beyond it, or negative, names it.
                  {"r = point_intersection(\"test_elements\", h, v, 5)", "(3 0)", ""},
                  {"r = point_intersection(\"test_elements\", h, v, -2)", "(3 0)", ""},
                  {"r = point_intersection(\"no_test_elements\", v, seg(pt(0, 1), pt(2, 3)), 1)", "(3 4)", ""},
                  // The carriers meet outside both segments.
                  {"r = point_intersection(\"test_elements\", h, far, 1)", "none", no_crossing},
                  {"r = point_intersection(\"no_test_elements\", h, far, 1)", "(20 0)", ""},
                  {"r = point_intersection(\"test_elements\", endless(pt(0, 0), pt(1, 0)), far, 1)", "none", no_crossing},
                  {"r = point_intersection(\"no_test_elements\", h, seg(pt(0, 2), pt(5, 2)), 1)", "none", no_crossing},
                  {"r = point_intersection(\"no_test_elements\", h, seg(pt(4, 0), pt(6, 0)), 1)", "none", no_crossing},
                  {"r = point_intersection(\"test_elements\", h, h, 1)", "none", "These two lines are the same"},
              });
}

TEST(D2conPointPrograms, EveryPairOfElementsMeetsWhereTheSelectorNamesTheCrossing)
{
    // sq: the square contour (0 0) (4 4); l: the line through it at y 2;
    // e: the ellipse about the origin of semi-axes 4 and 2; c: the circle
    // about (2 2) of radius 2.5, which crosses each side of sq twice;
    // spl: a spline that crosses the line y 1 once, at (0 1); cs1 and cs2:
    // circles that the triangles ks1 and ks2 cross at their seams (angle 0)
    // and once more.
    run_table("pairs",
              R"kex(zl = search_obj("zero_length", model())
st = {"solid", 0.5}
function side(x0, y0, x1, y1)
  return (seg(pt(x0, y0), pt(x1, y1)))
end
sq = contour_ofelements(zl, {side(0, 0, 4, 0), side(4, 0, 4, 4), side(4, 4, 0, 4), side(0, 4, 0, 0)})
sq2 = contour_ofelements(zl, {side(2, 2, 6, 2), side(6, 2, 6, 6), side(6, 6, 2, 6), side(2, 6, 2, 2)})
l = seg(pt(-10, 2), pt(10, 2))
e = ellips_pointpoint(zl, st, "no_axes", pt(0, 0), pt(4, 0), pt(0, 2))
c = circle_centerradius(zl, st, "no_axes", pt(2, 2), len(2.5))
spl = spline_nonper_urbs(zl, st, 3, {pt(-5, -1), pt(-2, 3), pt(2, -1), pt(5, 3)})
cs1 = circle_centerradius(zl, st, "no_axes", pt(-2.94, 1.804), len(1.882))
ks1 = contour_ofelements(zl, {side(-1.755, 1.462, -0.361, 2.146), side(-0.361, 2.146, 13.234, 1.804), side(13.234, 1.804, -1.755, 1.462)})
cs2 = circle_centerradius(zl, st, "no_axes", pt(0.744, 0.252), len(3.538))
ks2 = contour_ofelements(zl, {side(2.796, 1.1, 5.768, -0.596), side(5.768, -0.596, 28.51, 0.252), side(28.51, 0.252, 2.796, 1.1)})
)kex",
              {
                  // A line meets an ellipse in the library's order.
                  {"r = point_intersection(\"test_elements\", seg(pt(-10, 0), pt(10, 0)), e, 1)", "(4 0)", ""},
                  {"r = point_intersection(\"test_elements\", seg(pt(-10, 0), pt(10, 0)), e, 2)", "(-4 0)", ""},
                  // Against a contour the crossings run along the other
                  // element from its start; a negative selector counts from
                  // its end, whichever element comes first.
                  {"r = point_intersection(\"test_elements\", l, sq, 1)", "(0 2)", ""},
                  {"r = point_intersection(\"test_elements\", l, sq, 2)", "(4 2)", ""},
                  {"r = point_intersection(\"test_elements\", l, sq, -1)", "(4 2)", ""},
                  {"r = point_intersection(\"test_elements\", sq, l, -2)", "(0 2)", ""},
                  {"r = point_intersection(\"test_elements\", seg(pt(10, 2), pt(-10, 2)), sq, 1)", "(4 2)", ""},
                  {"r = point_intersection(\"test_elements\", l, sq, 7)", "(4 2)", ""},
                  // Round a circle from its start (angle 0) counter-clockwise.
                  {"r = point_intersection(\"test_elements\", c, sq, 1)", "(4 3.5)", ""},
                  {"r = point_intersection(\"test_elements\", sq, c, 2)", "(3.5 4)", ""},
                  {"r = point_intersection(\"test_elements\", c, sq, -1)", "(4 0.5)", ""},
                  // A contour through a full circle's seam point: that point
                  // comes first, also where it comes out a hair before the
                  // end of the turn (these two triangles), and the one just
                  // before the seam last.
                  {"r = point_intersection(\"test_elements\", cs1, ks1, 1)", "(-1.058 1.804)", ""},
                  {"r = point_intersection(\"test_elements\", cs1, ks1, 2)", "(-1.086582 1.477251)", ""},
                  {"r = point_intersection(\"test_elements\", ks1, cs1, -1)", "(-1.086582 1.477251)", ""},
                  {"r = point_intersection(\"test_elements\", ks2, cs2, 1)", "(4.282 0.252)", ""},
                  {"r = point_intersection(\"test_elements\", cs2, ks2, -1)", "(4.189894 1.054032)", ""},
                  // Two contours.
                  {"r = point_intersection(\"test_elements\", sq, sq2, 1)", "(4 2)", ""},
                  {"r = point_intersection(\"test_elements\", sq, sq2, 2)", "(2 4)", ""},
                  // A spline with a line, an ellipse and a contour.
                  {"r = point_intersection(\"test_elements\", spl, seg(pt(-10, 1), pt(10, 1)), 1)", "(0 1)", ""},
                  {"r = point_intersection(\"test_elements\", spl, sq, 1)", "(4 1.967229)", ""},
                  {"r = point_intersection(\"test_elements\", spl, e, 1)", "(-3.999449 0.033196)", ""},
                  {"r = point_intersection(\"test_elements\", e, c, 1)", "(3.919759 0.398587)", ""},
                  // The test switch asks for a point on the bounded line.
                  {"r = point_intersection(\"test_elements\", seg(pt(-10, 2), pt(-5, 2)), sq, 1)", "none",
                   "No intersection of these line and contour"},
                  {"r = point_intersection(\"no_test_elements\", seg(pt(-10, 2), pt(-5, 2)), sq, 1)", "(0 2)", ""},
                  // Pairs that do not meet, and an element taken twice.
                  {"r = point_intersection(\"test_elements\", seg(pt(-10, 9), pt(10, 9)), sq, 1)", "none",
                   "No intersection of these line and contour"},
                  {"r = point_intersection(\"test_elements\", seg(pt(-10, 9), pt(10, 9)), e, 1)", "none",
                   "No intersection of these objects"},
                  {"r = point_intersection(\"test_elements\", sq, c, 9)", "(4 0.5)", ""},
                  {"r = point_intersection(\"test_elements\", e, sq, 1)", "(4 0)", ""},
                  {"r = point_intersection(\"test_elements\", sq, circle_centerradius(zl, st, \"no_axes\", pt(20, 20), "
                   "len(1)), 1)",
                   "none", "No intersection of these objects"},
                  {"r = point_intersection(\"test_elements\", sq, sq, 1)", "none", "These two contours are the same"},
                  {"r = point_intersection(\"test_elements\", e, e, 1)", "none", "These two ellipses are the same"},
                  {"r = point_intersection(\"test_elements\", e, ellips_pointpoint(zl, st, \"no_axes\", pt(0, 0), "
                   "pt(4, 0), pt(0, 2)), 1)",
                   "none", "These two ellipses are the same"},
              });
}

TEST(D2conPointPrograms, PointsLieOnLinesAtAProportionALengthOrAFoot)
{
    run_table("along",
              "q = point_origin(world_rota_scale(pt(0, 0), angle_absolute(0), len(2), len(1)))\n"
              "wide = seg(q, point_relative(q, len(5), len(0)))\n"
              "far = point_relative(q, len(1.5), len(5))\n",
              {
                  {"r = point_perpendic(pt(3, 5), h)", "(3 0)", ""},
                  {"r = point_perpendic(pt(-4, 5), h)", "(-4 0)", ""},
                  {"r = point_pointofline(seg(pt(0, 0), pt(4, 0)), prop_absolute(0.25), true)", "(1 0)", ""},
                  {"r = point_pointofline(seg(pt(0, 0), pt(4, 0)), prop_absolute(0.25), false)", "(3 0)", ""},
                  {"r = point_lengthonline(h, pt(3, 5), len(2), true)", "(5 0)", ""},
                  {"r = point_lengthonline(h, pt(3, 5), len(2), false)", "(1 0)", ""},
                  // The line's world has the x scale 2.
                  {"r = point_lengthonline(wide, far, len(2), true)", "(7 0)", ""},
                  {"r = point_lengthonline(wide, far, len(2), false)", "(-1 0)", ""},
                  // The older form scales by the point's world and places in it:
                  // one unit of x there is two.
                  {"r = point_relative(point_oldlengthonline(h, far, len(2), true), len(1), len(0))", "(9 0)", ""},
                  {"r = point_pointbetween(pt(1, 1), pt(3, 5), prop_absolute(0.5))", "(2 3)", ""},
                  {"r = point_pointbetween(pt(1, 1), pt(3, 5), prop_absolute(2))", "(5 9)", ""},
                  {"r = point_pointonelement(\"absolute\", h, prop_absolute(0.3))", "(3 0)", ""},
                  {"r = point_pointonelement(\"relative\", h, len(4))", "(4 0)", ""},
                  {"r = point_pointonelement(\"absolute\", h, angle_absolute(30))", "none", wrong_type},
                  {"r = point_lengthonelement(h, pt(3, 5), len(2))", "(5 0)", ""},
                  {"r = point_lengthonelement(h, pt(3, 5), len(-2))", "(1 0)", ""},
                  {"r = point_lengthonelement(seg(pt(10, 0), pt(0, 0)), pt(3, 5), len(2))", "(1 0)", ""},
              });
}

// Contours of the zero level: open, the corner (0,0)-(10,0)-(10,10); half,
// the closed half disc under the arc about (5,0) of radius 5; apart, the
// bottom line and, as a second part, a line at y 20.
const std::string contours = R"kex(zl = search_obj("zero_length", model())
bottom = seg(pt(0, 0), pt(10, 0))
open = contour_ofelements(zl, {bottom, seg(pt(10, 0), pt(10, 10))})
dome = circle_arc2pointsbegin(zl, {"solid", 0.5}, "no_axes", "counterclock", pt(5, 0), pt(10, 0), pt(0, 0))
half = contour_ofelements(zl, {bottom, dome})
apart = contour_ofelements(zl, {bottom, seg(pt(0, 20), pt(10, 20))})
)kex";

TEST(D2conPointPrograms, TheFootOnAContourIsItsNearestPoint)
{
    run_table("contour_foot", contours,
              {
                  {"r = point_perpendic(pt(4, 3), open)", "(4 0)", ""},
                  {"r = point_perpendic(pt(13, 6), open)", "(10 6)", ""},
                  // As near to both lines: the first along the contour.
                  {"r = point_perpendic(pt(8, 2), open)", "(8 0)", ""},
                  {"r = point_perpendic(pt(10, 0), open)", "(10 0)", ""},
                  // Beyond the ends of an open contour its ends are nearest,
                  // not the feet on the lines' carriers.
                  {"r = point_perpendic(pt(-3, 1), open)", "(0 0)", ""},
                  {"r = point_perpendic(pt(12, 14), open)", "(10 10)", ""},
                  {"r = point_perpendic(pt(5, 8), half)", "(5 5)", ""},
                  {"r = point_perpendic(pt(5, 1), half)", "(5 0)", ""},
                  {"r = point_perpendic(pt(5, -3), half)", "(5 0)", ""},
                  {"r = point_perpendic(pt(12, 3), half)", "(9.595725 1.969596)", ""},
                  {"r = point_perpendic(pt(-1, 4), half)", "(0.839749 2.773501)", ""},
                  // Every part counts, not only the first.
                  {"r = point_perpendic(pt(3, 18), apart)", "(3 20)", ""},
              });
}

// Along a contour lengths and proportions run over its whole curve, from
// the start of its first part; an angle is refused.
TEST(D2conPointPrograms, PointsLieAlongAContourByItsCurve)
{
    run_table("contour_along", contours,
              {
                  {"r = point_pointonelement(\"absolute\", open, len(4))", "(4 0)", ""},
                  {"r = point_pointonelement(\"relative\", open, prop_absolute(0.75))", "(10 5)", ""},
                  {"r = point_pointonelement(\"absolute\", half, len(17.853981633974483))", "(5 5)", ""},
                  {"r = point_pointonelement(\"absolute\", apart, prop_absolute(0.75))", "(5 20)", ""},
                  {"r = point_pointonelement(\"absolute\", open, angle_absolute(30))", "none", wrong_type},
                  {"r = point_lengthonelement(open, pt(13, 6), len(2))", "(10 8)", ""},
                  {"r = point_lengthonelement(open, pt(13, 6), len(-8))", "(8 0)", ""},
                  {"r = point_lengthonelement(apart, pt(3, 18), len(2))", "(5 20)", ""},
              });
}

TEST(D2conPointPrograms, TheFootOnAContourFollowsAMovedElement)
{
    run_table("contour_move",
              "zl = search_obj(\"zero_length\", model())\n"
              "dx = len(10)\n"
              "corner = point_relative(o, dx, len(0))\n"
              "k = contour_ofelements(zl, {seg(pt(0, 0), corner), seg(corner, point_relative(o, dx, len(10)))})\n"
              "r = point_perpendic(pt(13, 6), k)\n",
              {
                  {"r.eval()", "(10 6)", ""},
                  {"edit(dx, 12)\nr.eval()", "(12 6)", ""},
                  {"edit(dx, 5)\nr.eval()", "(5 6)", ""},
              });
}

TEST(D2conPointPrograms, APointIsMirroredAtAPointOrAtTheEndlessLineOfALine)
{
    run_table("mirror", "",
              {
                  {"r = point_mirrorpoint(pt(1, 2), pt(3, 3))", "(5 4)", ""},
                  {"r = point_mirrorline(pt(1, 2), seg(pt(-5, 0), pt(-1, 0)))", "(1 -2)", ""},
                  {"r = point_mirrorline(pt(2, 0), seg(pt(0, 0), pt(1, 1)))", "(0 2)", ""},
                  // The image of a point lifted to z 3 at a point of z 1.
                  {"r = point_mirrorpoint(point_relative3d(o, len(0), len(0), len(3)), "
                   "point_relative3d(o, len(1), len(1), len(1)))\n`z ` [r6(r.d3_z)] nl",
                   "(2 2)", "z -1"},
              });
}

TEST(D2conPointPrograms, AnIntersectionFollowsAMovedLineAndFailsWhileTheLinesAreParallel)
{
    clear_scratch();
    write_text("move.kex", prelude + R"kex(dy = len(4)
w = seg(pt(3, -1), point_relative(o, len(5), dy))
x = point_intersection("test_elements", h, w, 1)
m = point_mirrorline(pt(1, 2), w)
`[` [xy(x)] ` ` [xy(m)] `]` nl
edit(dy, 9)
x.eval()
`[` [xy(x)] `]` nl
`<parallel>` nl
edit(dy, -1)
x.eval()
`</parallel>` nl
edit(dy, 4)
x.eval()
m.eval()
`[` [xy(x)] ` ` [xy(m)] `]` nl
)kex");
    const Engine_result run = run_engine({"-batch", "-start", "move.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // (3,-1)-(5,4) meets the x axis at 3.4; (3,-1)-(5,9) at 3.2.
    EXPECT_NE(run.out.find("[(3.4 0) (6.517241 -0.206897)]\n[(3.2 0)]\n<parallel>\n"), std::string::npos) << run.out;
    const std::size_t from = run.out.find("<parallel>");
    const std::size_t to = run.out.find("</parallel>");
    ASSERT_NE(to, std::string::npos) << run.out;
    EXPECT_NE(run.out.substr(from, to - from).find(no_crossing), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("</parallel>\n[(3.4 0) (6.517241 -0.206897)]\n"), std::string::npos) << run.out;
}

TEST(D2conPointPrograms, AJournalReplaysAndASavedModelLoadsToTheSamePoints)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(dx = len(1)
name(dx, "dx")
p = point_relative(o, dx, len(5))
x = point_intersection("test_elements", h, v, 1)
name(x, "x")
f = point_lengthonline(h, p, len(2), false)
name(f, "f")
e = point_pointonelement("absolute", h, prop_absolute(0.75))
name(e, "e")
k = point_mirrorpoint(p, point_pointbetween(x, e, prop_absolute(0.5)))
name(k, "k")
edit(dx, 4)
k.eval()
f.eval()
`made ` [xy(x)] [xy(f)] [xy(e)] [xy(k)] nl
model_save(model(), false, true, "points.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    for (const char* statement : {"point_intersection (", "point_lengthonline (", "point_pointonelement (",
                                  "point_pointbetween (", "point_mirrorpoint ("})
        EXPECT_NE(journal.find(statement), std::string::npos) << statement << "\n" << journal;
    // x (3,0), f 2 before the foot of p (4,5), e at 7.5, k: p mirrored at (5.25,0).
    const std::string points = "(3 0)(2 0)(7.5 0)(6.5 -5)\n";
    EXPECT_NE(made.out.find("made " + points), std::string::npos) << made.out;

    const std::string show = R"kex(x = search_obj("x", m)
f = search_obj("f", m)
e = search_obj("e", m)
k = search_obj("k", m)
`[` [xy(x)] [xy(f)] [xy(e)] [xy(k)] `]` nl
edit(search_obj("dx", m), 0)
k.eval()
f.eval()
`moved ` [xy(f)] [xy(k)] nl
)kex";
    write_text("replay.kex", prelude + "kex(\"j.kex\")\nm = model()\n" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(replayed.out.find("[" + points.substr(0, points.size() - 1) + "]\nmoved (-2 0)(10.5 -5)\n"),
              std::string::npos)
        << replayed.out << replayed.err;

    write_text("load.kex", prelude + "model_load(\"points.mod\", false)\nm = model()\n" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find("[" + points.substr(0, points.size() - 1) + "]\nmoved (-2 0)(10.5 -5)\n"),
              std::string::npos)
        << loaded.out << loaded.err;
}
