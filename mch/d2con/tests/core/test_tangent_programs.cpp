// Circles of a given radius tangent to lines, circles and points, circles
// through or tangent to three elements and arcs cut from a circle, as KEX
// programs give them through `engine -batch`: the circles chosen by their
// selectors, the refusals with their messages, a moved input followed, and
// a saved model read back and a journal replayed in fresh processes.

#include "circle_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The circle constructions' prelude, then x and y: the positive axes as
// segments; c1 and c2 unit circles around (0 0) and (6 0); top: the upper
// half of c1 as an arc.
const std::string prelude = d2con_circle_prelude + R"kex(x = seg(pt(0, 0), pt(10, 0))
y = seg(pt(0, 0), pt(0, 10))
c1 = circle_centerradius(zl, st, "no_axes", pt(0, 0), len(1))
c2 = circle_centerradius(zl, st, "no_axes", pt(6, 0), len(1))
top = circle_points3(zl, st, "no_axes", "is_arc", "over_p2", pt(1, 0), pt(0, 1), pt(-1, 0))
)kex";

}  // namespace

// The axes run to the right and upwards from (0 0), so a circle of radius 1 touching both has its
// centre at (1 1), (-1 1), (1 -1) or (-1 -1). In these rows the first boolean chooses the side of
// y, true being the right, and the second the side of x, true being below: {true, true} with
// radius 2 gives (2 -2).
TEST(D2conTangentPrograms, CirclesOfARadiusTangentToLinesLieOnTheChosenSides)
{
    // The arcs are printed counterclockwise from start to end. The short one is a quarter circle
    // of 1.570796, the long one the remaining 4.712389. Through (0 1) and touching x with radius 1
    // the centre lies at height 1, one unit to the right or left. For a point below the line the
    // same boolean gives the opposite direction, (-1 -1) and not (1 -1).
    const std::string out = run_program_table(
        "lines",
        prelude,
        {
            // a: beyond y along x, b: beyond x along y; the result, two
            // contact points and the centre point.
            {"n = count()\nr = circle_tglineline(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, y, len(1), {true, false})",
             "cr(r) + \" \" + string(count() - n)", "(1 1) 1 5"},
            {"r = circle_tglineline(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, y, len(1), {false, false})",
             "cr(r)", "(-1 1) 1"},
            {"r = circle_tglineline(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, y, len(2), {true, true})",
             "cr(r)", "(2 -2) 2"},
            // The short arc between the contacts runs from (0 1) to (1 0).
            {"r = circle_tglineline(zl, st, \"no_axes\", \"is_arc\", \"is_short\", x, y, len(1), {true, false})",
             "cr(r) + \" \" + string(r6(r.sector))", "(1 1) 1 (0 1)(1 0) 1.570796"},
            {"r = circle_tglineline(zl, st, \"no_axes\", \"is_arc\", \"is_long\", x, y, len(1), {true, false})",
             "cr(r) + \" \" + string(r6(r.sector))", "(1 1) 1 (1 0)(0 1) 4.712389"},
            {"r = circle_tglineline(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, x, len(1), {true, false})",
             "cr(r)", "none"},
            {"r = circle_tglineline(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, seg(pt(0, 3), pt(5, 3)), len(1), {true, false})",
             "cr(r)", "none"},
            {"r = circle_tglineline(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, y, len(0), {true, false})",
             "cr(r)", "none"},
            // Through (0 1), touching x: the centre on the side the boolean names.
            {"n = count()\nr = circle_linepoint(zl, st, \"no_axes\", \"is_circle\", \"is_short\", pt(0, 1), x, len(1), true)",
             "cr(r) + \" \" + string(count() - n)", "(1 1) 1 7"},
            {"r = circle_linepoint(zl, st, \"no_axes\", \"is_arc\", \"is_short\", pt(0, 1), x, len(1), false)",
             "cr(r)", "(-1 1) 1 (-1 0)(0 1)"},
            // Below the line the parallel is taken on that side.
            {"r = circle_linepoint(zl, st, \"no_axes\", \"is_circle\", \"is_short\", pt(0, -1), x, len(1), true)",
             "cr(r)", "(-1 -1) 1"},
            {"r = circle_linepoint(zl, st, \"no_axes\", \"is_circle\", \"is_short\", pt(0, 3), x, len(1), true)",
             "cr(r)", "none"},
        });
    // Four rows expect "none", and the four messages are counted once each: the line x given
    // twice, the parallel at height 3, the radius 0 and the point too far from the line.
    expect_message_count(out, "These two lines are the same", 1);
    expect_message_count(out, "No intersection of these 2 lines", 1);
    expect_message_count(out, "Radius would be zero", 1);
    // A circle of radius 1 touching x reaches a height of 2 at most, so it cannot pass through (0
    // 3).
    expect_message_count(out, "Distance inconsistence", 1);
}

// A circle touching another from outside has its centre at the sum of the radii, an enclosing one
// at their difference. Through (4 0) with radius 3 and around c of radius 2, the outer distance is
// 5, which gives (4 3), as 16 + 9 = 25, with the contact at two fifths of the way, (1.6 1.2).
// Enclosing c, the distance is 3 - 2 = 1 and the centre (1 0).
TEST(D2conTangentPrograms, CirclesOfARadiusTangentToCirclesTakeTheirKindOrAreRefused)
{
    // Touching x with radius 1 puts the centre at height 1, and the distance 5 from (0 4) then
    // gives 4 or -4 across. The circle at (-4 1) is accepted although x begins at (0 0), so a
    // segment counts as its whole line. An arc does not: with top in place of c1, the circle at (3
    // -4) is refused, because its contact would lie on the lower half. For c1 and c2 the second
    // selector value chooses above or below, and the last two choose touching from outside or
    // enclosing.
    const std::string out = run_program_table(
        "circles",
        prelude + "c = circle_centerradius(zl, st, \"no_axes\", pt(0, 0), len(2))\n"
                  "c4 = circle_centerradius(zl, st, \"no_axes\", pt(0, 4), len(4))\n",
        {
            // Through (4 0) touching c from outside, or enclosing it.
            {"r = circle_circlepoint(zl, st, \"no_axes\", \"is_circle\", \"is_short\", pt(4, 0), c, len(3), {true, false})",
             "cr(r)", "(4 3) 3"},
            {"r = circle_circlepoint(zl, st, \"no_axes\", \"is_arc\", \"is_short\", pt(4, 0), c, len(3), {true, false})",
             "cr(r)", "(4 3) 3 (1.6 1.2)(4 0)"},
            {"r = circle_circlepoint(zl, st, \"no_axes\", \"is_circle\", \"is_short\", pt(4, 0), c, len(3), {false, true})",
             "cr(r)", "(1 0) 3"},
            {"r = circle_circlepoint(zl, st, \"no_axes\", \"is_circle\", \"is_short\", pt(2, 0), c, len(3), {true, false})",
             "cr(r)", "none"},
            {"r = circle_circlepoint(zl, st, \"no_axes\", \"is_circle\", \"is_short\", pt(4, 0), c, len(1), {true, true})",
             "cr(r)", "none"},
            {"r = circle_circlepoint(zl, st, \"no_axes\", \"is_circle\", \"is_short\", pt(9, 0), c, len(3), {true, false})",
             "cr(r)", "none"},
            // Touching the x axis and c4 from outside, either crossing.
            {"n = count()\nr = circle_linecircle(zl, st, \"no_axes\", \"is_arc\", \"is_short\", seg(pt(-9, 0), pt(9, 0)), c4, len(1), {0, true, false, false})",
             "cr(r) + \" \" + string(count() - n)", "(4 1) 1 (3.2 1.6)(4 0) 12"},
            {"r = circle_linecircle(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, c4, len(1), {0, true, false, true})",
             "cr(r)", "(-4 1) 1"},
            {"r = circle_linecircle(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, c4, len(-1), {0, true, false, false})",
             "cr(r)", "none"},
            {"r = circle_linecircle(zl, st, \"no_axes\", \"is_circle\", \"is_short\", x, c4, len(1), {0, false, true, false})",
             "cr(r)", "none"},
            // Outside both unit circles, above or below the line of centres;
            // enclosing both.
            {"r = circle_circlecircle(zl, st, \"no_axes\", \"is_arc\", \"is_short\", c1, c2, len(4), {0, false, true, true})",
             "cr(r)", "(3 4) 4 (0.6 0.8)(5.4 0.8)"},
            {"r = circle_circlecircle(zl, st, \"no_axes\", \"is_circle\", \"is_short\", c1, c2, len(4), {0, true, true, true})",
             "cr(r)", "(3 -4) 4"},
            {"r = circle_circlecircle(zl, st, \"no_axes\", \"is_arc\", \"is_short\", c1, c2, len(6), {0, false, false, false})",
             "cr(r)", "(3 4) 6 (-0.6 -0.8)(6.6 -0.8)"},
            {"r = circle_circlecircle(zl, st, \"no_axes\", \"is_circle\", \"is_short\", c1, c2, len(1), {0, false, true, true})",
             "cr(r)", "none"},
            // The contact on the upper half arc exists above the centres only.
            {"r = circle_circlecircle(zl, st, \"no_axes\", \"is_circle\", \"is_short\", top, c2, len(4), {0, false, true, true})",
             "cr(r)", "(3 4) 4"},
            {"r = circle_circlecircle(zl, st, \"no_axes\", \"is_circle\", \"is_short\", top, c2, len(4), {0, true, true, true})",
             "cr(r)", "none"},
            // Circles touching each other at (1 0): both contacts there.
            {"r = circle_circlecircle(zl, st, \"no_axes\", \"is_arc\", \"is_short\", c1, circle_centerradius(zl, st, \"no_axes\", pt(2, 0), len(1)), len(2), {0, false, true, false})",
             "cr(r) + \" \" + string(r6(r.sector))", "(3 0) 2 (1 0)(1 0) 0"},
            {"r = circle_circlecircle(zl, st, \"no_axes\", \"is_arc\", \"is_long\", c1, circle_centerradius(zl, st, \"no_axes\", pt(2, 0), len(1)), len(2), {0, false, true, false})",
             "cr(r) + \" \" + string(r.arc)", "(3 0) 2 false"},
        });
    // The three counts add up to 3 + 3 + 1 = 7, the number of rows that expect "none".
    expect_message_count(out, "Not possible to compute tangent-point", 3);
    expect_message_count(out, "It is not possible to create a circle with this radius", 3);
    expect_message_count(out, "Tangent-point ?", 1);
}

// The centre lies on the perpendicular to the tangent at the first point and is equally far from
// both points. Upwards at (0 0) with (2 0) as the second point, this is (1 0) with radius 1. The
// arc over the top is printed from (2 0) to (0 0), since the output runs counterclockwise whatever
// way the arc was asked for; "inverse" gives the lower half.
TEST(D2conTangentPrograms, ACircleThroughTwoPointsFollowsItsTangentDirection)
{
    const std::string out = run_program_table(
        "tangent", prelude,
        {
            // Upwards at (0 0) the arc to (2 0) runs clockwise over the top.
            {"r = circle_tangent(zl, st, \"no_axes\", \"is_arc\", \"normal\", pt(0, 0), pt(2, 0), ang(90))", "cr(r)",
             "(1 0) 1 (2 0)(0 0)"},
            {"r = circle_tangent(zl, st, \"no_axes\", \"is_arc\", \"inverse\", pt(0, 0), pt(2, 0), ang(90))", "cr(r)",
             "(1 0) 1 (0 0)(2 0)"},
            {"r = circle_tangent(zl, st, \"no_axes\", \"is_circle\", \"normal\", pt(0, 0), pt(0, 4), ang(0))", "cr(r)",
             "(0 2) 2"},
            {"r = circle_tangent(zl, st, \"no_axes\", \"is_arc\", \"normal\", pt(0, 0), pt(2, 0), ang(180))", "cr(r)",
             "none"},
            {"r = circle_tangent(zl, st, \"no_axes\", \"is_arc\", \"normal\", pt(1, 1), pt(1, 1), ang(90))", "cr(r)",
             "none"},
        });
    // Two rows are refused: the direction 180 runs along the chord from (0 0) to (2 0), which no
    // circle can follow, and two equal points leave no chord at all.
    expect_message_count(out, "It is not possible to create a circle with this radius", 2);
}

// For three points there is a single circle. For three lines the selector tells apart the circle
// inside the triangle and those outside it. An arc runs between the contacts on the first and
// third element, and "over_p2" makes it pass the contact on the second.
TEST(D2conTangentPrograms, CirclesOfThreeElementsAreNamedByTheirSelector)
{
    // The triangle has two legs of 4 and a long side of 5.656854. The inscribed radius is (4 + 4 -
    // 5.656854) / 2 = 1.171573, and the circle beyond the long side has (4 + 4 + 5.656854) / 2 =
    // 6.828427. The counts include inputs made in the same statement: three points of three
    // objects each, the circle and its centre are 11, while x, y and d exist beforehand and leave
    // the circle, its centre and three contacts, 5.
    const std::string out = run_program_table(
        "three",
        prelude + "d = seg(pt(0, 4), pt(4, 0))\n",
        {
            // Three points: one circle, and no contact points besides the centre.
            {"n = count()\nr = circle_3elements(zl, st, \"no_axes\", \"is_circle\", \"over_p2\", pt(1, 0), pt(0, 1), pt(-1, 0), {0, false, false, false})",
             "cr(r) + \" \" + string(count() - n)", "(0 0) 1 11"},
            {"r = circle_3elements(zl, st, \"no_axes\", \"is_arc\", \"over_p2\", pt(1, 0), pt(0, 1), pt(-1, 0), {0, false, false, false})",
             "cr(r)", "(0 0) 1 (1 0)(-1 0)"},
            {"r = circle_3elements(zl, st, \"no_axes\", \"is_arc\", \"not_over_p2\", pt(1, 0), pt(0, 1), pt(-1, 0), {0, false, false, false})",
             "cr(r)", "(0 0) 1 (-1 0)(1 0)"},
            {"r = circle_3elements(zl, st, \"no_axes\", \"is_circle\", \"over_p2\", pt(1, 0), pt(0, 1), pt(-1, 0), {0, false, false, true})",
             "cr(r)", "none"},
            {"r = circle_3elements(zl, st, \"no_axes\", \"is_circle\", \"over_p2\", pt(0, 0), pt(1, 1), pt(2, 2), {0, false, false, false})",
             "cr(r)", "none"},
            // The triangle of x, y and d: its inscribed circle with three
            // contact points, and one of the circles outside it.
            {"n = count()\nr = circle_3elements(zl, st, \"no_axes\", \"is_circle\", \"over_p2\", x, y, d, {0, false, true, false})",
             "cr(r) + \" \" + string(count() - n)", "(1.171573 1.171573) 1.171573 5"},
            {"r = circle_3elements(zl, st, \"no_axes\", \"is_arc\", \"over_p2\", x, y, d, {0, false, true, false})",
             "cr(r)", "(1.171573 1.171573) 1.171573 (2 2)(1.171573 0)"},
            {"r = circle_3elements(zl, st, \"no_axes\", \"is_circle\", \"over_p2\", x, y, d, {0, false, false, true})",
             "cr(r)", "(6.828427 6.828427) 6.828427"},
            // A point, a line and a circle: contacts for the two curves only.
            {"n = count()\nr = circle_3elements(zl, st, \"no_axes\", \"is_circle\", \"over_p2\", pt(3, 2), x, c2, {0, false, false, false})",
             "string(valid(r)) + \" \" + string(count() - n)", "true 7"},
        });
    // Three points have one circle, so a selector that asks for another is invalid.
    expect_message_count(out, "Invalid selector", 1);
    // The points (0 0), (1 1) and (2 2) lie on one line, and no circle passes through them.
    expect_message_count(out, "Can't create tangent arc to given objects", 1);
}

// A successful cut marks its source circle as deleted, a refused one leaves it as it was. The rows
// therefore work on different sources, and z, whose first cut is refused, can still be cut
// afterwards.
TEST(D2conTangentPrograms, ArcsOnACircleHideTheSourceAndStandOnTheirEnds)
{
    // From 350 to 10 degrees counterclockwise is 20 degrees, 0.349066. Clockwise the arc covers
    // the other 340 and is stored counterclockwise from 10 degrees, 0.174533 with a sector of
    // 5.934119. Cutting top gives an arc ending at (0 -1), off its upper half, so the full circle
    // of an arc serves as the source. The point (0 -3) marks a direction from the centre, and the
    // arc ends at (0 -2), on the radius of 2.
    const std::string out = run_program_table(
        "arcs",
        prelude + "c = circle_centerradius(zl, st, \"no_axes\", pt(0, 0), len(2))\n"
                  "z = circle_centerradius(zl, st, \"no_axes\", pt(0, 0), len(2))\n",
        {
            {"r = circle_arconcirangles(zl, st, \"no_axes\", \"counterclock\", c1, ang(350), ang(10))",
             "cr(r) + \" \" + string(r6(r.sector)) + \" \" + string(c1.deleted)",
             "(0 0) 1 (0.984808 -0.173648)(0.984808 0.173648) 0.349066 true"},
            {"r = circle_arconcirangles(zl, st, \"no_axes\", \"clockwise\", c2, ang(350), ang(10))",
             "string(r6(r.xc)) + \" \" + string(r6(r.astart)) + \" \" + string(r6(r.sector))", "6 0.174533 5.934119"},
            {"r = circle_arconcirangles(zl, st, \"no_axes\", \"counterclock\", z, ang(0), ang(360))",
             "cr(r) + \" \" + string(z.deleted)", "none false"},
            {"r = circle_arconcirclepoints(zl, st, \"no_axes\", \"counterclock\", c, pt(2, 0), pt(0, 2))",
             "cr(r) + \" \" + string(c.deleted)", "(0 0) 2 (2 0)(0 2) true"},
            {"r = circle_arconcirclepoints(zl, st, \"no_axes\", \"clockwise\", top, pt(0, -1), pt(-1, 0))",
             "cr(r)", "(0 0) 1 (-1 0)(0 -1)"},
            // Points off the circle give the ends where their rays meet it.
            {"r = circle_arconcirclepoints(zl, st, \"no_axes\", \"counterclock\", z, pt(4, 0), pt(0, -3))",
             "cr(r) + \" \" + string(r6(r.sector))", "(0 0) 2 (2 0)(0 -2) 4.712389"},
            {"r = circle_arconcirclepoints(zl, st, \"no_axes\", \"counterclock\", z, pt(0, 0), pt(0, 2))", "cr(r)",
             "none"},
            {"r = circle_arconcirclepoints(zl, st, \"no_axes\", \"counterclock\", z, pt(0, 2), pt(0, 0))", "cr(r)",
             "none"},
        });
    // The angles 0 and 360 give the same point on the circle, so the arc would have no extent.
    expect_message_count(out, "2 Points are the same", 1);
    // A point on the centre gives no direction in which to look for the end of the arc; the
    // beginning and the end have their own messages.
    expect_message_count(out, "Center- and beginpoint are the same", 1);
    expect_message_count(out, "Center- and endpoint are the same", 1);
}

// One program makes the model, writes its journal and saves it. Two more start from the journal
// and from the saved file, in processes of their own, and must print the same before and after a
// change, which shows that the dependencies have been kept along with the shapes.
TEST(D2conTangentPrograms, TangentCirclesFollowTheirInputsThroughAJournalAndASavedModel)
{
    clear_scratch();
    // The objects that are looked up later get names, as variables do not outlive the process.
    // Radius rl drives f and a, height dy drives the line h and through it f and t. After the edit
    // of rl both f and a are evaluated before printing; t does not depend on rl.
    write_text("make.kex", prelude + R"kex(rl = len(1)
name(rl, "rl")
dy = len(0)
name(dy, "dy")
h = seg(point_relative(o, len(0), dy), point_relative(o, len(10), dy))
f = circle_tglineline(zl, st, "no_axes", "is_arc", "is_short", h, y, rl, {true, false})
name(f, "f")
t = circle_3elements(zl, st, "no_axes", "is_circle", "over_p2", h, y, seg(pt(0, 4), pt(4, 0)), {0, false, true, false})
name(t, "t")
a = circle_arconcirclepoints(zl, st, "no_axes", "counterclock", circle_centerradius(zl, st, "no_axes", pt(0, 0), rl), pt(1, 0), pt(0, 1))
name(a, "a")
edit(rl, 2)
f.eval()
a.eval()
`made ` [cr(f)] ` ` [cr(a)] nl
model_save(model(), false, true, "tangent.mod", "made")
)kex");
    // The option -protocol has the run written to j.kex as statements, which the second program
    // then executes.
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // With rl at 2 the circle f moves from (1 1) to (2 2). The arc a was given the points (1 0)
    // and (0 1), which are now inside its circle, and its ends move out along the same rays to (2
    // 0) and (0 2).
    EXPECT_NE(made.out.find("made (2 2) 2 (0 2)(2 0) (0 0) 2 (2 0)(0 2)\n"), std::string::npos) << made.out;
    // The journal writes a blank before the parenthesis, which make.kex does not, so the search
    // text follows the journal's own form.
    for (const char* statement : {"circle_tglineline (", "circle_3elements (", "circle_arconcirclepoints ("})
        EXPECT_NE(read_text("j.kex").find(statement), std::string::npos) << statement;

    // Lowering the first line by one moves the tangent circle and the
    // inscribed circle of the wider triangle with it.
    const std::string show = R"kex(f = search_obj("f", m)
t = search_obj("t", m)
a = search_obj("a", m)
`[` [cr(f)] ` ` [cr(t)] ` ` [cr(a)] `]` nl
edit(search_obj("dy", m), -1)
f.eval()
t.eval()
`moved ` [cr(f)] ` ` [cr(t)] nl
)kex";
    // With dy at -1 the line h lies one lower: f keeps its radius of 2 and its centre goes from
    // height 2 to 1. The triangle's legs grow from 4 to 5 and its inscribed radius becomes 5 -
    // 3.535534 = 1.464466, with the centre at -1 + 1.464466 = 0.464466.
    const std::string expected = "[(2 2) 2 (0 2)(2 0) (1.171573 1.171573) 1.171573 (0 0) 2 (2 0)(0 2)]\n"
                                 "moved (2 1) 2 (0 1)(2 -1) (1.464466 0.464466) 1.464466\n";
    // The journal must have run before the model is asked for and searched. The text in show finds
    // f, t, a and dy by name in m, so it serves for the replayed and the loaded model alike.
    write_text("replay.kex", prelude + "kex(\"j.kex\")\nm = model()\n" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(replayed.out.find(expected), std::string::npos) << replayed.out << replayed.err;
    write_text("load.kex", prelude + "model_load(\"tangent.mod\", false)\nm = model()\n" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    // The same expected text as for the replay, so journal and saved model must lead to one and
    // the same state.
    EXPECT_NE(loaded.out.find(expected), std::string::npos) << loaded.out << loaded.err;
}
