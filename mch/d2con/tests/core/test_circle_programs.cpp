// Circles by centre and radius, by centre and point, through three points,
// arcs around a centre and circles touching a line, as KEX programs give
// them through `engine -batch`: their circles and arcs, the refusals with
// their messages, a moved input followed, and a saved model read back and
// a journal replayed in fresh processes.

#include "circle_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string& prelude = d2con_circle_prelude;

const char* const radius_zero = "Radius would be zero";

}  // namespace

TEST(D2conCirclePrograms, CirclesByCentreRadiusAndPointTakeTheirRadiusOrAreRefused)
{
    const std::string out = run_program_table(
        "centre", prelude + "h = seg(pt(-5, 0), pt(5, 0))\n",
        {
            {"r = circle_centerradius(zl, st, \"no_axes\", pt(1, 2), len(5))", "cr(r) + \" \" + string(r.arc)",
             "(1 2) 5 false"},
            // A negative length gives the circle of its magnitude.
            {"r = circle_centerradius(zl, st, \"no_axes\", pt(1, 2), len(-3))", "cr(r)", "(1 2) 3"},
            {"r = circle_centerradius(zl, st, \"no_axes\", pt(1, 2), len(0.00001))", "cr(r)", "none"},
            {"r = circle_centerradius(zl, st, \"no_axes\", pt(1, 2), len(0.0000101))", "string(valid(r))", "true"},
            {"r = circle_centrepoint(zl, st, \"with_axes\", pt(0, 0), pt(3, 4))", "cr(r) + \" \" + string(r.axes)",
             "(0 0) 5 true"},
            {"r = circle_centrepoint(zl, st, \"no_axes\", pt(2, 2), pt(2, 2))", "cr(r)", "none"},
            {"r = circle_tgline(zl, st, \"no_axes\", pt(1, 3), h)", "cr(r)", "(1 3) 3"},
            // A centre on the line, even beyond the segment.
            {"r = circle_tgline(zl, st, \"no_axes\", pt(9, 0), h)", "cr(r)", "none"},
        });
    expect_message_count(out, radius_zero, 3);
}

TEST(D2conCirclePrograms, ThreePointsAndArcsAroundACentreGiveTheirArcs)
{
    const std::string out = run_program_table(
        "arcs", prelude,
        {
            // Three points with two lengths each, the circle and its centre point.
            {"n = count()\nr = circle_points3(zl, st, \"no_axes\", \"is_circle\", \"over_p2\", pt(1, 0), pt(0, 1), pt(-1, 0))",
             "cr(r) + \" \" + string(count() - n)", "(0 0) 1 11"},
            {"r = circle_points3(zl, st, \"no_axes\", \"is_arc\", \"over_p2\", pt(1, 0), pt(0, 1), pt(-1, 0))", "cr(r)",
             "(0 0) 1 (1 0)(-1 0)"},
            // Not over the second point: the lower half, from p1 to p3 clockwise.
            {"r = circle_points3(zl, st, \"no_axes\", \"is_arc\", \"not_over_p2\", pt(1, 0), pt(0, 1), pt(-1, 0))",
             "cr(r) + \" \" + string(r6(r.sector))", "(0 0) 1 (-1 0)(1 0) 3.141593"},
            {"r = circle_points3(zl, st, \"no_axes\", \"is_circle\", \"over_p2\", pt(0, 0), pt(1, 1), pt(2, 2))", "cr(r)",
             "none"},
            {"r = circle_arc2pointsbegin(zl, st, \"no_axes\", \"counterclock\", pt(0, 0), pt(1, 0), pt(0, 2))",
             "cr(r) + \" \" + string(r6(r.sector))", "(0 0) 1 (1 0)(0 1) 1.570796"},
            // Clockwise from the begin point: the arc from the ray towards
            // the end point round to the begin point.
            {"r = circle_arc2pointsbegin(zl, st, \"no_axes\", \"clockwise\", pt(0, 0), pt(1, 0), pt(0, 2))",
             "cr(r) + \" \" + string(r6(r.sector))", "(0 0) 1 (0 1)(1 0) 4.712389"},
            {"r = circle_arc2pointsbegin(zl, st, \"no_axes\", \"counterclock\", pt(0, 0), pt(1, 0), pt(1, 0))", "cr(r)",
             "none"},
            {"r = circle_arc2pointsbegin(zl, st, \"no_axes\", \"counterclock\", pt(0, 0), pt(0, 0), pt(1, 0))", "cr(r)",
             "none"},
        });
    expect_message_count(out, "3 Points on a line", 1);
    expect_message_count(out, "2 Points are the same", 2);
}

TEST(D2conCirclePrograms, ACircleFollowsItsInputsThroughAJournalAndASavedModel)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(rl = len(2)
name(rl, "rl")
dx = len(1)
name(dx, "dx")
c = circle_centerradius(zl, st, "with_axes", point_relative(o, dx, len(0)), rl)
name(c, "c")
a = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(0, 0), point_relative(o, dx, len(0)), pt(0, 3))
name(a, "a")
edit(rl, 4)
c.eval()
`made ` [cr(c)] ` ` [cr(a)] nl
model_save(model(), false, true, "circles.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made (1 0) 4 (0 0) 1 (1 0)(0 1)\n"), std::string::npos) << made.out;
    for (const char* statement : {"circle_centerradius (", "circle_arc2pointsbegin ("})
        EXPECT_NE(read_text("j.kex").find(statement), std::string::npos) << statement;

    // Moving the centre by dx moves the circle and widens the arc's radius.
    const std::string show = R"kex(c = search_obj("c", m)
a = search_obj("a", m)
`[` [cr(c)] ` ` [string(c.axes)] ` ` [cr(a)] `]` nl
edit(search_obj("dx", m), 2)
c.eval()
a.eval()
`moved ` [cr(c)] ` ` [cr(a)] nl
)kex";
    const std::string expected = "[(1 0) 4 true (0 0) 1 (1 0)(0 1)]\nmoved (2 0) 4 (0 0) 2 (2 0)(0 2)\n";
    write_text("replay.kex", prelude + "kex(\"j.kex\")\nm = model()\n" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(replayed.out.find(expected), std::string::npos) << replayed.out << replayed.err;
    write_text("load.kex", prelude + "model_load(\"circles.mod\", false)\nm = model()\n" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find(expected), std::string::npos) << loaded.out << loaded.err;
}

TEST(D2conCirclePrograms, ACirclesCentrePointsRadiusAndSweepAreMeasuredOnIt)
{
    run_program_table(
        "measures",
        prelude + R"kex(c = circle_centerradius(zl, st, "no_axes", pt(1, 2), len(2.5))
a = circle_arc2pointsbegin(zl, st, "no_axes", "clockwise", pt(0, 0), pt(1, 0), pt(0, 2))
s = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(0, 0), pt(-1, 0), pt(0, 2))
q = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(0, 0), pt(1, 0), pt(0, 2))
)kex",
        {
            {"r = length_radius(c)", "string(r.value)", "2.5"},
            {"r = length_diam(c)", "string(r.value)", "5"},
            {"r = length_ofline(a)", "string(r6(r.value))", "4.712389"},
            // Angles print in degrees: the sweep as stored, 2 pi for a full circle.
            {"r = angle_ofarc(c)", "string(r6(r.value))", "360"},
            {"r = angle_ofarc(a)", "string(r6(r.value))", "270"},
            {"r = point_centrecircle(c)", "xy(r)", "(1 2)"},
            // The record's points, and the box of the quarter q.
            {"r = s.centre", "xy(r)", "(0 0)"},
            {"r = s.pt1", "xy(r)", "(-1 0)"},
            {"r = s.pt3", "xy(r)", "(0 1)"},
            {"r = c.pt1", "xy(r)", "(3.5 2)"},
            {"r = q",
             "string(r6(r.xmin)) + \" \" + string(r6(r.ymin)) + \" \" + string(r6(r.xmax)) + \" \" + string(r6(r.ymax))",
             "0 0 1 1"},
            // The tangent counter-clockwise at the foot of the point on the circle.
            {"r = angle_tangent(c, pt(6, 2), \"normal\")", "string(r6(r.value))", "90"},
            {"r = angle_tangent(c, pt(3.5, 2), \"inverse\")", "string(r6(r.value))", "270"},
            {"r = angle_tangent(c, pt(1, 4.5), \"normal\")", "string(r6(r.value))", "180"},
            {"r = point_pointofcircle(\"absolute\", c, prop_absolute(0.25))", "xy(r)", "(1 4.5)"},
            // The arc of 270 degrees from (-1, 0) round to (0, 1): its middle
            // at 315 degrees, its end at the end point.
            {"r = point_pointofcircle(\"relative\", s, prop_absolute(0.5))", "xy(r)", "(0.707107 -0.707107)"},
            {"r = point_pointofcircle(\"absolute\", s, prop_absolute(1))", "xy(r)", "(0 1)"},
        });
}

TEST(D2conCirclePrograms, LinesAndCirclesMeetWhereTheSelectorAndTheTestSwitchAllow)
{
    const std::string out = run_program_table(
        "meet",
        prelude + R"kex(c = circle_centerradius(zl, st, "no_axes", pt(0, 0), len(5))
d = circle_centerradius(zl, st, "no_axes", pt(8, 0), len(5))
h = seg(pt(-10, 3), pt(10, 3))
quarter = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(0, 0), pt(5, 0), pt(0, 5))
function meet(test, a, b, s)
  return (point_intersection(test, a, b, s))
end
)kex",
        {
            {"r = meet(\"no_test_elements\", h, c, 1)", "xy(r)", "(4 3)"},
            {"r = meet(\"no_test_elements\", h, c, 2)", "xy(r)", "(-4 3)"},
            {"r = meet(\"no_test_elements\", c, h, 9)", "xy(r)", "(-4 3)"},
            // Without a contour a negative selector counts by its magnitude,
            // held to the points there are, however large.
            {"r = meet(\"no_test_elements\", h, c, -1)", "xy(r)", "(4 3)"},
            {"r = meet(\"no_test_elements\", h, c, -2)", "xy(r)", "(-4 3)"},
            {"r = meet(\"no_test_elements\", c, h, -9)", "xy(r)", "(-4 3)"},
            {"r = meet(\"no_test_elements\", h, c, 0 - 32767 * 65536 - 65536)", "xy(r)", "(-4 3)"},
            {"r = meet(\"no_test_elements\", c, d, -1)", "xy(r)", "(4 -3)"},
            // Two circles meeting twice give the library's points the other way round.
            {"r = meet(\"no_test_elements\", c, d, 1)", "xy(r)", "(4 -3)"},
            {"r = meet(\"no_test_elements\", c, d, 2)", "xy(r)", "(4 3)"},
            // The quarter's carrier meets h at (-4, 3) too, outside the arc.
            {"r = meet(\"no_test_elements\", h, quarter, 2)", "xy(r)", "(-4 3)"},
            {"r = meet(\"test_elements\", h, quarter, 2)", "xy(r)", "none"},
            {"r = meet(\"test_elements\", h, quarter, 1)", "xy(r)", "(4 3)"},
            {"r = meet(\"no_test_elements\", seg(pt(-10, 30), pt(10, 30)), c, 1)", "xy(r)", "none"},
            {"r = meet(\"no_test_elements\", c, circle_centerradius(zl, st, \"no_axes\", pt(30, 0), len(1)), 1)", "xy(r)",
             "none"},
            {"r = meet(\"no_test_elements\", c, c, 1)", "xy(r)", "none"},
            // An arc on a full circle of its centre and radius is the same circle.
            {"r = meet(\"no_test_elements\", quarter, c, 1)", "xy(r)", "none"},
            {"r = meet(\"no_test_elements\", quarter, circle_arc2pointsbegin(zl, st, \"no_axes\", \"counterclock\", pt(0, 0), pt(5, 0), pt(0, 9)), 1)",
             "xy(r)", "none"},
        });
    expect_message_count(out, "No intersection of these line and circle(arc)", 2);
    expect_message_count(out, "No intersection of these 2 circles", 1);
    expect_message_count(out, "These two circles are the same", 2);
    expect_message_count(out, "These two arcs are the same", 1);
}
