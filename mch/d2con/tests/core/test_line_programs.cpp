// Lines made from other elements, as KEX programs run by `engine -batch`
// make them: parallels through a point and at a distance, perpendiculars,
// lines by an angle and a length or up to a line, and lines touching
// circles and ellipses; the refusals with their messages, a moved input
// followed, and a saved model read back.

#include "curve_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The curve prelude and ln(l): "(x1 y1)(x2 y2)" of a line, "none" when it
// was not made; h the segment from (0, 0) to (4, 0), c the unit circle, q
// the origin of a world scaled 2 in x and 1 in y.
const std::string prelude = d2con_curve_prelude + R"kex(function ln(l)
  if valid(l) then
    return ("(" + string(r6(l.x1)) + " " + string(r6(l.y1)) + ")(" + string(r6(l.x2)) + " " + string(r6(l.y2)) + ")")
  end
  return ("none")
end
function circ(x, y, r)
  return (circle_centerradius(z, style(), "no_axes", pt(x, y), len(r)))
end
h = seg(pt(0, 0), pt(4, 0))
c = circ(0, 0, 1)
s2 = world_rota_scale(pt(0, 0), angle_absolute(0), len(2), len(1))
q = point_origin(s2)
)kex";

using Case = Message_case;

// The prelude goes ahead of the setup, so a setup may use its helpers and its h, c and q. Each
// statement in the tables assigns its line to r, since "ln(r)" is what gives the text to compare;
// a line that was not made reads "none", which the tables pair with one of the messages below.
void run_cases(const char* name, const std::string& setup, const std::vector<Case>& cases)
{
    run_message_cases(name, prelude + setup, "ln(r)", cases);
}

// Expected for near misses as well as exact ones: a length of 0.00001 is already refused with it.
const char* const same = "Begin- and endpoint are the same";
// Expected where q, or a segment or circle built on it, is an input: its world is scaled 2 by 1.
const char* const scales = "Not allowed because scalingfactors are different on x- and y-axis";
// Both cases that expect this run parallel to their target, so there is no meeting point even with
// the target taken as endless.
const char* const not_on_line = "Intersection point not on the line";
const char* const in_circle = "Not possible : point in the circle";
// Only for arcs: the tangent point exists on the full circle but outside the part that is drawn.
const char* const not_on_arc = "Tangent-point not on the arc";
// Expected for inner tangents of circles that cross: centres 1 apart with radii adding up to 2
// leave no line between them.
const char* const no_tangent = "Not possible to compute tangent-point";

}  // namespace

// h runs along +x, so its left is +y, and a negative distance swaps the sides: -1 to the left
// gives the line at y = -1. A point given for a parallel sets only the offset, not the ends: (7,
// 0) lies on h's extension and gives h's own ends back. The perpendiculars rise to the left of h,
// and "beginv", "middlev" and "endv" say which part of the new line sits at the point, so length 2
// at (1, 0) spans y from 0 to 2, -1 to 1 or -2 to 0.
TEST(D2conLinePrograms, ParallelsAndPerpendicularsLieWhereTheirInputsPutThem)
{
    run_cases("parallel", "sq = seg(q, point_relative(q, len(1), len(0)))\n",
              {
                  // The source's length, through the point.
                  {"r = line_parallel(z, style(), \"is_limited\", h, pt(1, 2))", "(0 2)(4 2)", ""},
                  {"r = line_parallel(z, style(), \"is_limited\", h, pt(7, 0))", "(0 0)(4 0)", ""},
                  {"r = line_parallellength(z, style(), \"is_limited\", h, len(1), \"lineleft\")", "(0 1)(4 1)", ""},
                  {"r = line_parallellength(z, style(), \"is_limited\", h, len(1), \"lineright\")", "(0 -1)(4 -1)",
                   ""},
                  {"r = line_parallellength(z, style(), \"is_limited\", h, len(-1), \"lineleft\")", "(0 -1)(4 -1)",
                   ""},
                  {"r = line_parallellength(z, style(), \"is_limited\", sq, len(1), \"lineleft\")", "none", scales},
                  {"r = line_perpendic(z, style(), \"is_limited\", pt(1, 0), h, len(2), \"beginv\")", "(1 0)(1 2)", ""},
                  {"r = line_perpendic(z, style(), \"is_limited\", pt(1, 0), h, len(2), \"middlev\")", "(1 -1)(1 1)",
                   ""},
                  {"r = line_perpendic(z, style(), \"is_limited\", pt(1, 0), h, len(2), \"endv\")", "(1 -2)(1 0)", ""},
                  {"r = line_perpendic(z, style(), \"is_limited\", pt(1, 0), h, len(0.00001), \"beginv\")", "none",
                   same},
                  {"r = line_perpendic(z, style(), \"is_limited\", q, h, len(1), \"beginv\")", "none", scales},
              });
}

// A negative angle and a negative length cancel out: -90 with -2 ends at (1, 3), as 90 with 2
// does. Up to a line, the length follows from the meeting point: from (9, 2) at 225 degrees the
// line drops 2 while going 2 to the left and ends at (7, 0), past h's end at x = 4. From (6, 0)
// the start is already on h's extension, so both ends coincide.
TEST(D2conLinePrograms, LinesByAngleRunTheirLengthOrUpToTheTargetLine)
{
    run_cases("angle", "",
              {
                  {"r = line_pointalfalength(z, style(), \"is_limited\", pt(1, 1), ang(90), len(2), \"beginv\")",
                   "(1 1)(1 3)", ""},
                  {"r = line_pointalfalength(z, style(), \"is_limited\", pt(1, 1), ang(90), len(2), \"middlev\")",
                   "(1 0)(1 2)", ""},
                  {"r = line_pointalfalength(z, style(), \"is_limited\", pt(1, 1), ang(90), len(2), \"endv\")",
                   "(1 -1)(1 1)", ""},
                  // A negative length runs against the angle; -90 is 270.
                  {"r = line_pointalfalength(z, style(), \"is_limited\", pt(1, 1), ang(-90), len(-2), \"beginv\")",
                   "(1 1)(1 3)", ""},
                  {"r = line_pointalfalength(z, style(), \"is_limited\", pt(1, 1), ang(0), len(-0.00001), \"beginv\")",
                   "none", same},
                  {"r = line_pointalfalength(z, style(), \"is_limited\", q, ang(0), len(1), \"beginv\")", "none",
                   scales},
                  {"r = line_angleuptoline(z, style(), \"is_limited\", pt(1, 1), ang(270), h)", "(1 1)(1 0)", ""},
                  // The target counts as endless.
                  {"r = line_angleuptoline(z, style(), \"is_limited\", pt(9, 2), ang(225), h)", "(9 2)(7 0)", ""},
                  {"r = line_angleuptoline(z, style(), \"is_limited\", pt(1, 1), ang(180), h)", "none", not_on_line},
                  {"r = line_angleuptoline(z, style(), \"is_limited\", pt(6, 0), ang(90), h)", "none", same},
              });
}

// From (2, 0) the unit circle is touched at x = 1/2, y = sqrt(1 - 1/4) = 0.866025. Here true takes
// the point to the right when looking from the start to the centre, while for a tangent in a
// direction true takes the left of that direction. On an arc the side gives way to the point that
// exists: false at angle 0 would mean (0, -1), which the quarter lacks, so (0, 1) is expected. A
// tangent that already lies along its target gives the same-point message, not the one for
// parallels.
TEST(D2conLinePrograms, TangentsFromAPointAndInADirectionTouchTheCurve)
{
    run_cases("touch",
              R"kex(e = ellips_angle2lengths(z, style(), "no_axes", pt(0, 0), ang(0), len(2), len(1))
quarter = circle_arc2pointsbegin(z, style(), "no_axes", "counterclock", pt(0, 0), pt(1, 0), pt(0, 2))
v = seg(pt(3, -5), pt(3, 5))
cq = circle_centerradius(z, style(), "no_axes", q, len(1))
)kex",
              {
                  {"r = line_pointtgcircle(z, style(), \"is_limited\", pt(2, 0), c, true)", "(2 0)(0.5 0.866025)", ""},
                  {"r = line_pointtgcircle(z, style(), \"is_limited\", pt(2, 0), c, false)", "(2 0)(0.5 -0.866025)",
                   ""},
                  {"r = line_pointtgcircle(z, style(), \"is_limited\", pt(0, 2), e, true)", "(0 2)(-1.732051 0.5)",
                   ""},
                  {"r = line_pointtgcircle(z, style(), \"is_limited\", pt(0.5, 0), c, true)", "none", in_circle},
                  {"r = line_pointtgcircle(z, style(), \"is_limited\", pt(1, 0), c, true)", "none", same},
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", c, ang(0), len(2), \"beginv\", true)",
                   "(0 1)(2 1)", ""},
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", c, ang(0), len(2), \"beginv\", false)",
                   "(0 -1)(2 -1)", ""},
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", c, ang(0), len(2), \"middlev\", true)",
                   "(-1 1)(1 1)", ""},
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", c, ang(0), len(2), \"endv\", true)",
                   "(-2 1)(0 1)", ""},
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", e, ang(90), len(1), \"beginv\", true)",
                   "(-2 0)(-2 1)", ""},
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", c, ang(0), len(0), \"beginv\", true)", "none",
                   same},
                  // Both points with a tangent along 45 degrees lie off the quarter.
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", quarter, ang(45), len(1), \"beginv\", true)",
                   "none", not_on_arc},
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", quarter, ang(0), len(1), \"beginv\", false)",
                   "(0 1)(1 1)", ""},
                  {"r = line_alfatgcircle(z, style(), \"is_limited\", cq, ang(0), len(1), \"beginv\", true)", "none",
                   scales},
                  {"r = line_alfatgcircleline(z, style(), \"is_limited\", c, v, ang(0), true)", "(0 1)(3 1)", ""},
                  {"r = line_alfatgcircleline(z, style(), \"is_limited\", c, v, ang(90), true)", "none", not_on_line},
                  {"r = line_alfatgcircleline(z, style(), \"is_limited\", c, seg(pt(-5, 1), pt(5, 1)), ang(0), true)",
                   "none", same},
              });
}

// Looking from the first centre to the second, true means left on the first circle but right on
// the second. Unequal flags therefore give an outer tangent and equal flags an inner one that
// crosses between the circles: with centres 4 apart and radii adding up to 2, the cosine is 2/4,
// hence x = 0.5 and 3.5. Touching circles have both inner tangent points at (1, 0), so the line
// has no length. Unlike a tangent in a direction, the quarter is accepted here with (0, -1), a
// point off its arc.
TEST(D2conLinePrograms, CommonTangentsAreChosenByTheSidesTheFlagsName)
{
    run_cases("common",
              R"kex(d = circ(4, 0, 1)
crossing = circ(1, 0, 1)
touching = circ(2, 0, 1)
quarter = circle_arc2pointsbegin(z, style(), "no_axes", "counterclock", pt(0, 0), pt(1, 0), pt(0, 2))
)kex",
              {
                  {"r = line_tgcirclecircle(z, style(), \"is_limited\", c, d, {true, false})", "(0 1)(4 1)", ""},
                  {"r = line_tgcirclecircle(z, style(), \"is_limited\", c, d, {false, true})", "(0 -1)(4 -1)", ""},
                  {"r = line_tgcirclecircle(z, style(), \"is_limited\", c, d, {true, true})", "(0.5 0.866025)(3.5 -0.866025)", ""},
                  {"r = line_tgcirclecircle(z, style(), \"is_limited\", c, d, {false, false})", "(0.5 -0.866025)(3.5 0.866025)", ""},
                  {"r = line_tgcirclecircle(z, style(), \"is_limited\", c, crossing, {true, true})", "none", no_tangent},
                  {"r = line_tgcirclecircle(z, style(), \"is_limited\", c, touching, {true, true})", "none", same},
                  // The arc counts as its full circle.
                  {"r = line_tgcirclecircle(z, style(), \"is_limited\", quarter, d, {false, true})", "(0 -1)(4 -1)", ""},
              });
}

// The same four lines are checked three times: as made, rebuilt by running the journal, and read
// from the saved model. The last two are then edited as well, to show that the links to the inputs
// came back and not just the coordinates.
TEST(D2conLinePrograms, LinesFollowTheirInputsThroughAJournalAndASavedModel)
{
    // The later runs open j.kex and lines.mod by name, so a copy left behind could stand in for
    // one that this run did not write.
    clear_scratch();
    // dl drives p and a, cr drives the circle k, and u hangs on both k and p. The names are needed
    // because the later runs are separate processes that find these objects with search_obj.
    write_text("make.kex", prelude + R"kex(dl = len(1)
name(dl, "dl")
cr = len(1)
name(cr, "cr")
k = circle_centerradius(z, style(), "no_axes", pt(0, 0), cr)
p = line_parallellength(z, style(), "is_limited", h, dl, "lineleft")
name(p, "p")
a = line_pointalfalength(z, style(), "is_limited", pt(1, 1), ang(90), dl, "middlev")
name(a, "a")
t = line_pointtgcircle(z, style(), "is_limited", pt(2, 0), k, true)
name(t, "t")
u = line_alfatgcircleline(z, style(), "is_limited", k, p, ang(90), false)
name(u, "u")
`made ` [ln(p)] ` ` [ln(a)] ` ` [ln(t)] ` ` [ln(u)] nl
model_save(model(), false, true, "lines.mod", "made")
)kex");
    // This run writes both files that the rest of the test reads, the journal and the model, so a
    // failure here ends the test.
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made (0 1)(4 1) (1 0.5)(1 1.5) (2 0)(0.5 0.866025) (1 0)(1 1)\n"), std::string::npos)
        << made.out;

    // A wider distance moves the parallel and lengthens the line up to it;
    // a larger circle moves the tangent point.
    const std::string show = R"kex(`[` [ln(search_obj("p", m))] ` ` [ln(search_obj("a", m))] ` ` [ln(search_obj("t", m))] ` ` [ln(search_obj("u", m))] `]` nl
edit(search_obj("dl", m), 2)
edit(search_obj("cr", m), 1.5)
for n in {"p", "a", "t", "u"} do
  x = search_obj(n, m)
  x.eval()
end
`moved ` [ln(search_obj("p", m))] ` ` [ln(search_obj("a", m))] ` ` [ln(search_obj("t", m))] ` ` [ln(search_obj("u", m))] nl
)kex";
    // The bracketed part must equal what the first run printed, before any edit. Then dl = 2 and
    // cr = 1.5 put p at y = 2, stretch a to 1 on each side of (1, 1), move the tangent point to x
    // = 1.5 * 1.5 / 2 = 1.125, and make u run from (1.5, 0) up to the moved p.
    const std::string expected = "[(0 1)(4 1) (1 0.5)(1 1.5) (2 0)(0.5 0.866025) (1 0)(1 1)]\n"
                                 "moved (0 2)(4 2) (1 0)(1 2) (2 0)(1.125 0.992157) (1.5 0)(1.5 2)\n";
    // The prelude is needed again for ln, and m must be set before the shared text, which looks
    // everything up in it.
    write_text("replay.kex", prelude + "kex(\"j.kex\")\nm = model()\n" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(replayed.out.find(expected), std::string::npos) << replayed.out << replayed.err;
    // Only the source of the objects differs from the replay; the edits and the expected text are
    // shared, so the two ways of restoring cannot drift apart unnoticed.
    write_text("load.kex", prelude + "model_load(\"lines.mod\", false)\nm = model()\n" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find(expected), std::string::npos) << loaded.out << loaded.err;
}
