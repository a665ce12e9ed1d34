// Dimensions made by KEX programs run by the engine in batch mode:
// distances between points, lines and circles with their side codes,
// angles, arcs, radii and diameters, and the read-outs of their values;
// refused for degenerate or wrong elements; following the construction
// when it moves; saved, loaded and replayed from the journal.

#include "program_table.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prelude = R"kex(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
function len(v)
  return (length_absolute(v))
end
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function seg(a, b)
  return (line_pointpoint(zl, {"solid", 0.5}, "is_limited", a, b))
end
function circ(x, y, r)
  return (circle_centerradius(zl, {"solid", 0.5}, "no_axes", pt(x, y), len(r)))
end
function dim(a, b, at, sel)
  return (measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), angle_absolute(0), {0, 0}, a, b, at, sel))
end
function ang(v)
  return (angle_absolute(v))
end
function a2l(a, b, at, rays)
  return (measure_angle2lines({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), {0, 0}, "is_longmeasure", a, b, at, rays))
end
function a3p(vertex, p, q, at)
  return (measure_angle3points({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), {0, 0}, "is_longmeasure", vertex, p, q, at))
end
function arclen(c, at)
  return (measure_arclength({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), {0, 0}, "is_longmeasure", c, at))
end
function sector(c, at)
  return (measure_anglesector({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), {0, 0}, "is_shortmeasure", c, at))
end
function radius(c, at)
  return (measure_radiusofsect({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), {0, 0}, "is_longradiusmeasure", c, at))
end
function diameter(c, a, at)
  return (measure_diamofcircle({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), a, {0, 0}, c, at))
end
function chain(pts, a, at)
  return (measure_chain({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), ang(a), pts, at))
end
function baseline(bp, pts, spacing, at)
  return (measure_relative({{"digits", 2}}, "", {"pnul"}, "", len(3.5), ang(0), len(spacing), bp, pts, at))
end
function r4(v)
  return (round(v * 10000) / 10000.0)
end
// The values of the model's dimensions in the model's order.
function norms()
  s = ""
  mo = model()
  for x in mo.list_all do
    if x.type.name = "measure" then
      s = s + string(r4(x.norm)) + " "
    end
  end
  return (s)
end
function shown(m)
  if not valid(m) then return ("none") end
  return (string(r4(m.norm)))
end
)kex";

TEST(V2uru_dimension_programs, DistancesBetweenPointsLinesAndCircles)
{
    run_program_table("pairs",
                      prelude + "p1 = pt(0, 0)\np2 = pt(40, 0)\np3 = pt(40, 30)\nl1 = seg(pt(0, 0), pt(40, 0))\n"
                                "l2 = seg(pt(0, 20), pt(40, 20))\nc1 = circ(100, 0, 5)\nc2 = circ(140, 0, 3)\nc3 = circ(20, 40, 3)\n",
                      {
                          {"r = dim(p1, p2, -10, 0)", "shown(r)", "40"},
                          {"r = dim(p1, p3, 10, 0)", "shown(r)", "40"},  // horizontal: the projection's angle
                          {"r = dim(l1, l2, 10, 0)", "shown(r)", "20"},
                          {"r = dim(p3, l1, 10, 0)", "shown(r)", "30"},
                          {"r = dim(l2, p1, 10, 0)", "shown(r)", "20"},
                          {"r = dim(p2, c1, -10, 0)", "shown(r)", "55"},
                          {"r = dim(p2, c1, -10, 1)", "shown(r)", "60"},
                          {"r = dim(p2, c1, -10, 2)", "shown(r)", "65"},
                          {"r = dim(c1, c2, 10, 0)", "shown(r)", "32"},
                          {"r = dim(c1, c2, 10, 21)", "shown(r)", "43"},
                          {"r = dim(l1, c3, 10, 0)", "shown(r)", "37"},
                      });
}

TEST(V2uru_dimension_programs, ADistanceIsMeasuredInItsFirstElementsWorld)
{
    // q stands 5 along the x axis of a world turned by 90 degrees at (20, 10),
    // at (20, 15); l2 runs from it along that world's y axis. A dimension
    // measures along the x axis of its first element's world: 20 across from
    // the origin's point, 15 from q's world.
    run_program_table("two worlds",
                      prelude + "w2 = world_firstrota(wcoord_absolute({20, 10, 0}), ang(90), number_absolute(1))\n"
                                "q = point_relative(point_origin(w2), len(5), len(0))\n"
                                "l2 = line_pointpoint(zl, {\"solid\", 0.5}, \"is_limited\", q, "
                                "point_relative(point_origin(w2), len(5), len(30)))\n",
                      {
                          {"r = dim(pt(0, 0), q, -10, 0)", "shown(r) + \" \" + string(r4(q.x)) + \" \" + string(r4(q.y))", "20 20 15"},
                          {"r = dim(q, pt(0, 0), -10, 0)", "shown(r)", "15"},
                          {"r = dim(pt(0, 0), l2, -10, 0)", "shown(r)", "15"},
                          {"r = dim(l2, pt(0, 0), -10, 0)", "shown(r)", "15"},
                      });
}

TEST(V2uru_dimension_programs, WhatCannotBeMeasuredIsRefusedAndNothingIsMade)
{
    run_message_cases("refused",
                      prelude + "p1 = pt(0, 0)\nl1 = seg(pt(0, 0), pt(40, 0))\nl3 = seg(pt(0, 30), pt(40, 50))\n"
                                "w = search_obj(\"origin\", model())\n",
                      "shown(r)",
                      {
                          {"r = dim(l1, l3, 10, 0)", "none", "Lines not parallel"},
                          {"r = dim(p1, p1, 10, 0)", "none", "Begin- and endpoint are the same"},
                          {"r = dim(l1, l1, 10, 0)", "0", ""},
                      });
}

TEST(V2uru_dimension_programs, AnglesArcsRadiiAndDiameters)
{
    // Angles are in radians: the rays choose one of the four angles between
    // the lines (45 or 135 degrees), whichever line comes first.
    run_program_table("angles",
                      prelude + "l1 = seg(pt(0, 0), pt(40, 0))\nl2 = seg(pt(0, 0), pt(30, 30))\n"
                                "l3 = seg(pt(50, 10), pt(50, 40))\nc1 = circ(100, 0, 10)\n"
                                "arc = circle_arconcirangles(zl, {\"solid\", 0.5}, \"no_axes\", \"counterclock\", c1, "
                                "ang(30), ang(90))\n",
                      {
                          {"r = a2l(l1, l2, 20, {true, true})", "shown(r)", "0.7854"},
                          {"r = a2l(l1, l2, 20, {false, false})", "shown(r)", "0.7854"},
                          {"r = a2l(l1, l2, 20, {false, true})", "shown(r)", "2.3562"},
                          {"r = a2l(l1, l2, 20, {true, false})", "shown(r)", "2.3562"},
                          {"r = a2l(l2, l1, 20, {true, true})", "shown(r)", "0.7854"},
                          {"r = a2l(l2, l1, 20, {true, false})", "shown(r)", "2.3562"},
                          {"r = a2l(l1, l3, 20, {true, true})", "shown(r)", "1.5708"},  // lines that meet outside both
                          {"r = a3p(pt(0, 0), pt(10, 0), pt(0, 10), 20)", "shown(r)", "1.5708"},
                          {"r = a3p(pt(0, 0), pt(10, 10), pt(-10, 0), 20)", "shown(r)", "2.3562"},
                          {"r = arclen(arc, 15)", "shown(r)", "10.472"},
                          {"r = arclen(c1, 15)", "shown(r)", "62.8319"},
                          {"r = sector(arc, 15)", "shown(r)", "1.0472"},
                          {"r = radius(arc, 45)", "shown(r)", "10"},
                          {"r = radius(c1, -45)", "shown(r)", "10"},
                          {"r = diameter(c1, ang(30), 10)", "shown(r)", "20"},
                          {"r = diameter(c1, angle_measauto(), 10)", "shown(r)", "20"},
                          {"r = length_measure(radius(c1, 45))", "r4(r.value)", "10"},
                          {"r = angle_measure(a2l(l1, l2, 20, {true, true}))", "r4(r.value)", "45"},
                          {"r = angle_measure(sector(arc, 15))", "r4(r.value)", "60"},
                      });
}

TEST(V2uru_dimension_programs, APositionGivenAsAFreePointIsKeptAsADistance)
{
    // The radius: the direction from the centre in degrees; the diameter
    // and the chain: the distance across their line, negative to its left.
    const char* both = "string(r4(r.norm)) + \" \" + string(p.value)";
    run_program_table("free points",
                      prelude + "c1 = circ(100, 0, 10)\n",
                      {
                          {"p = posmeas_absolute({130.0, 40.0, 0.0})\nr = radius(c1, p)", both, "10 53.1301"},
                          {"p = posmeas_absolute({100.0, 30.0, 0.0})\nr = diameter(c1, ang(0), p)", both, "20 -30"},
                          {"p = posmeas_absolute({5.0, 30.0, 0.0})\n"
                           "r = chain({{pt(0, 0), {0, 0}}, {pt(20, 0), {0, 0}}}, 0, p)",
                           both, "20 -30"},
                      });
}

TEST(V2uru_dimension_programs, DegenerateAnglesAndWrongReadOutsAreRefused)
{
    run_message_cases("angles refused",
                      prelude + "l1 = seg(pt(0, 0), pt(40, 0))\nl2 = seg(pt(0, 10), pt(40, 10))\n"
                                "c1 = circ(100, 0, 10)\nv = pt(0, 0)\n",
                      "shown(r)",
                      {
                          {"r = a2l(l1, l2, 20, {true, true})", "none", "These lines are parallel"},
                          {"r = a2l(l1, l1, 20, {true, true})", "none", "These two lines are the same"},
                          {"r = a3p(v, v, pt(0, 10), 20)", "none", "2 Points are the same"},
                          {"r = a3p(pt(0, 0), pt(0, 0), pt(0, 10), 20)", "none", "2 Points are the same"},
                      });
    // A read-out of the other family of dimension gives no value.
    run_message_cases("read-outs refused",
                      prelude + "l1 = seg(pt(0, 0), pt(40, 0))\nl2 = seg(pt(0, 0), pt(30, 30))\n"
                                "c1 = circ(100, 0, 10)\n",
                      "valid(r)",
                      {
                          {"r = angle_measure(radius(c1, 45))", "false", "Wrong measure type"},
                          {"r = length_measure(a2l(l1, l2, 20, {true, true}))", "false", "Wrong measure type"},
                          {"r = angle_measure(dim(pt(0, 0), pt(10, 0), 10, 0))", "false", "Wrong measure type"},
                      });
}

TEST(V2uru_dimension_programs, AnAngleAndItsReadOutFollowTheConstructionAndAreLoadedAndReplayedAlike)
{
    clear_scratch();
    const std::string make = prelude + R"kex(dy = len(30)
l1 = seg(pt(0, 0), pt(40, 0))
l2 = seg(pt(0, 0), point_relative(o, len(30), dy))
m = a2l(l1, l2, 20, {true, true})
a = angle_measure(m)
name(a, "a1")
`before ` [r4(a.value)] nl
edit(dy, 51.961524)
a.eval()
`after ` [r4(a.value)] nl
model_save(model(), false, true, "made.mod", "made")
)kex";
    write_text("make.kex", make);
    expect_journalled_run("before 45\nafter 60\n", {"measure_angle2lines", "angle_measure"});
    expect_replayed_and_loaded(prelude, "made.mod",
                               "a = search_obj(\"a1\", model())\na.eval()\n`shown ` [r4(a.value)] nl\n", "shown 60\n");
}

TEST(V2uru_dimension_programs, PostTextsRawValuesAndPositionsFromTheirCommands)
{
    run_program_table("values",
                      prelude + "m = dim(pt(0, 0), pt(40, 0), -10, 0)\n",
                      {
                          {"r = posttext_minandmax(\"\", \"\")", "r.value", "{ pnul }"},
                          {"r = posttext_minandmax(\"\", \"+0.1\")", "r.value", "{ pminandmax, , +0.1 }"},
                          {"r = posttext_minismax(\"0.2\")", "r.value", "{ pminismax, 0.2 }"},
                          {"r = posttext_fit(\"\")", "r.value", "{ pnul }"},
                          {"r = posttext_fit(\"H7\")", "r.value", "{ pfit, H7 }"},
                          {"r = rawval_x1x2(\"Ra 3.2\", \"Rz 16\")", "r.value", "{ Ra 3.2, Rz 16 }"},
                          {"r = rawval_x1(\"Ra 1\")", "r.value", "{ Ra 1,  }"},
                          {"r = posmeas_onpoint(pt(3, 4))", "r.value", "{ 3, 4, 0 }"},
                          {"r = posmeas_besidemeasure(m)", "r.value", "{ 0, 10, 0 }"},
                          {"r = posball_onpoint(pt(3, 4))", "r.value", "{ 3, 4 }"},
                          {"r = posmeas_length(len(7))", "r.value", "7"},
                          {"r = angle_isometric()", "r4(r.value)", "30"},
                      });
}

// Each case in a model of its own: what the model's dimensions measure.
void expect_rows(const std::vector<Program_case>& cases)
{
    for (const Program_case& c : cases)
        run_program_table("rows", prelude, {c});
}

TEST(V2uru_dimension_programs, ChainsAndBaselinesMeasureTheirRowsOfPoints)
{
    // The members stand before the result, the newest first, in the model's order.
    expect_rows({
        {"r = chain({{pt(0, 0), {0, 0}}, {pt(20, 0), {0, 0}}, {pt(50, 5), {0, 0}}}, 0, -10)", "norms()", "30 20 "},
        // Sorted along the direction: the order of the picks does not count.
        {"r = chain({{pt(50, 5), {0, 0}}, {pt(0, 0), {0, 0}}, {pt(20, 0), {0, 0}}}, 0, -10)", "norms()", "30 20 "},
        // Vertical: two points on one horizontal give one dimension.
        {"r = chain({{pt(0, 0), {0, 0}}, {pt(20, 0), {0, 0}}, {pt(50, 5), {0, 0}}}, 90, 10)", "norms()", "5 "},
        {"r = baseline(pt(0, 0), {{pt(20, 0), {0, 0}}, {pt(50, 0), {0, 0}}}, 7, -10)", "norms()", "50 20 "},
        {"r = baseline(pt(0, 0), {{pt(50, 0), {0, 0}}, {pt(20, 0), {0, 0}}, {pt(35, 9), {0, 0}}}, 0, -10)", "norms()",
         "50 35 20 "},
    });
}

TEST(V2uru_dimension_programs, RowsWithoutTwoDifferentPointsAreRefusedAndNothingIsMade)
{
    run_message_cases("rows refused",
                      prelude + "p = pt(0, 0)\nq = pt(0, 30)\nb = pt(10, 0)\n",
                      "valid(r)",
                      {
                          {"r = chain({{p, {0, 0}}, {p, {0, 0}}}, 0, -10)", "false",
                           "At least two different points are needed"},
                          {"r = chain({{p, {0, 0}}}, 0, -10)", "false", "At least two different points are needed"},
                          // Both on one perpendicular of the direction.
                          {"r = chain({{p, {0, 0}}, {q, {0, 0}}}, 0, -10)", "false",
                           "At least two different points are needed"},
                          {"r = baseline(b, {{pt(10, 30), {0, 0}}}, 0, -10)", "false",
                           "At least two different points are needed"},
                          {"r = chain({{p, {0, 0}}, {pt(20, 0), {0, 0}}}, 0, -10)", "true", ""},
                      });
    // Given its world, a baseline on the perpendicular fails without a message.
    const std::string out = run_program_table(
        "wrelative", prelude,
        {{"r = measure_wrelative({{\"digits\", 2}}, \"\", {\"pnul\"}, \"\", len(3.5), ang(0), "
          "world_first(wcoord_absolute({0, 0, 0}), 1.0), len(0), pt(10, 0), {{pt(10, 30), {0, 0}}}, -10)",
          "norms()", ""}});
    EXPECT_EQ(out.find("At least two"), std::string::npos) << out;
}

TEST(V2uru_dimension_programs, AChainFollowsItsPointsAndIsLoadedAndReplayedAlike)
{
    clear_scratch();
    const std::string make = prelude + R"kex(dx = len(50)
r = chain({{pt(0, 0), {0, 0}}, {pt(20, 0), {0, 0}}, {point_relative(o, dx, len(0)), {0, 0}}}, 0, -10)
name(r, "c1")
`before ` [norms()] nl
edit(dx, 65)
mo = model()
for x in mo.list_all do
  x.eval()
end
`after ` [norms()] nl
model_save(model(), false, true, "made.mod", "made")
)kex";
    write_text("make.kex", make);
    expect_journalled_run("before 30 20 \nafter 45 20 \n", {"measure_chain"});
    expect_replayed_and_loaded(prelude, "made.mod",
                               "mo = model()\nfor x in mo.list_all do\n  x.eval()\nend\n`shown ` [norms()] nl\n",
                               "shown 45 20 \n");
}

TEST(V2uru_dimension_programs, ACopyAndAMirrorImageFollowTheirSource)
{
    run_program_table(
        "copies",
        prelude + "dx = len(40)\nm = dim(pt(0, 0), point_relative(o, dx, len(0)), -10, 0)\n"
                  "c = measure_copymeasure({{\"digits\", 2}}, \"\", {\"pnul\"}, \"\", len(3.5), m, "
                  "vector_pointpoint(pt(0, 0), pt(0, 50)))\n"
                  "mi = measure_mirrormeasure({{\"digits\", 2}}, \"\", {\"pnul\"}, \"\", len(3.5), m, "
                  "seg(pt(0, 100), pt(10, 100)))\n",
        {
            {"r = c", "shown(r)", "40"},
            {"r = mi", "shown(r)", "40"},
            {"edit(dx, 70)\nc.eval()\nmi.eval()\nr = c", "shown(r) + \" \" + shown(mi)", "70 70"},
        });
}

TEST(V2uru_dimension_programs, ADistanceEvaluatedAgainTakesWhatChangedSinceItsLastEvaluation)
{
    // One model, the cases in turn: the elements moved, the text height's
    // object edited, then a measured line deleted while the other element
    // moves on (its dimension keeps the line's last place and stays valid).
    const char* state = "shown(m) + \" \" + shown(n) + \" \" + shown(k) + \" \" + string(r4(n.x1)) + \" \" + "
                        "string(r4(k.x1)) + \" \" + string(m.h) + \" \" + string(valid(m)) + string(valid(n))";
    run_program_table(
        "evaluated again",
        prelude + "dx = len(0)\ndy = len(20)\nh = len(3.5)\np1 = point_relative(o, dx, len(0))\n"
                  "l1 = seg(p1, pt(40, 0))\nl2 = seg(point_relative(o, len(0), dy), point_relative(o, len(40), dy))\n"
                  "m = measure_plc1plc2({{\"digits\", 2}}, \"\", {\"pnul\"}, \"\", \"Helvetica\", 0.0, 1.0, h, "
                  "angle_absolute(0), {0, 0}, l1, l2, 10, 0)\n"
                  "n = dim(p1, l2, 10, 0)\nk = dim(p1, pt(50, 0), 10, 0)\n"
                  "function again()\n  m.eval()\n  n.eval()\n  k.eval()\nend\n",
        {
            {"r = m", state, "20 20 50 0 0 3.5 truetrue"},
            {"edit(dx, 5)\nagain()", state, "20 20 45 5 5 3.5 truetrue"},
            {"edit(h, 5)\nagain()", state, "20 20 45 5 5 5 truetrue"},
            {"edit(dy, 35)\nagain()", state, "35 35 45 5 5 5 truetrue"},
            {"delete(l2)\nedit(dx, 10)\nagain()", state, "35 35 40 10 10 5 truetrue"},
        });
}

TEST(V2uru_dimension_programs, ADimensionFollowsItsConstructionAndIsLoadedAndReplayedAlike)
{
    clear_scratch();
    const std::string make = prelude + R"kex(dy = len(20)
l1 = seg(pt(0, 0), pt(40, 0))
l2 = seg(point_relative(o, len(0), dy), point_relative(o, len(40), dy))
m = dim(l1, l2, 10, 0)
name(m, "d1")
`before ` [shown(m)] nl
edit(dy, 35)
m.eval()
`after ` [shown(m)] nl
model_save(model(), false, true, "made.mod", "made")
)kex";
    write_text("make.kex", make);
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("before 20\n"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("after 35\n"), std::string::npos) << made.out;
    EXPECT_NE(read_text("j.kex").find("measure_plc1plc2"), std::string::npos);

    const std::string show = "d = search_obj(\"d1\", model())\n`shown ` [shown(d)] nl\n";
    write_text("replay.kex", prelude + "kex(\"j.kex\")\nmodel_save(model(), false, true, \"replayed.mod\", \"replayed\")\n" +
                                 show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_NE(replayed.out.find("shown 35\n"), std::string::npos) << replayed.out;

    write_text("load.kex", "model_load(\"made.mod\", false)\n" + prelude + show +
                               "");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
    EXPECT_NE(loaded.out.find("shown 35\n"), std::string::npos) << loaded.out;
}

// An inch drawing shows its dimensions in inches: a list that names no
// factor takes the unit in force when the dimension is made, a list that
// names one keeps it, and the model's default control follows the unit.
// Lengths typed in an inch drawing are inches.
TEST(V2uru_dimension_programs, AnInchDrawingShowsItsDimensionsInInchesAndKeepsThemWhenLoaded)
{
    clear_scratch();
    const std::string make = prelude + R"kex(function at(c, a, b)
  return (measure_plc1plc2(c, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), angle_absolute(0), {0, 0}, a, b, -10, 0))
end
p1 = pt(0, 0)
p2 = pt(25.4, 0)
z = {{"digits", 2}, "show_zeros"}
mm = at(z, p1, p2)
switch_units("inch")
inch = at(z, p1, p2)
own = at({{"digits", 2}, {"factor", 1}, "show_zeros"}, p1, p2)
typed = at(z, p1, pt(2, 0))
switch_units("mm")
back = at(z, p1, p2)
switch_units("inch")
name(inch, "d1")
`texts ` [mm.dist] ` ` [inch.dist] ` ` [own.dist] ` ` [typed.dist] ` ` [back.dist] nl
model_save(model(), false, true, "inch.mod", "inch")
)kex";
    write_text("make.kex", make);
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // mm; inch; an own factor of 1; 2 typed inches; back in mm.
    EXPECT_NE(made.out.find("texts 25,40 1,00 25,40 2,00 25,40\n"), std::string::npos) << made.out;

    write_text("load.kex", R"kex(model_load("inch.mod", false)
d = search_obj("d1", model("inch"))
`loaded ` [d.dist] nl
)kex");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
    EXPECT_NE(loaded.out.find("loaded 1,00\n"), std::string::npos) << loaded.out;
}

}  // namespace

// A distance loaded and saved again and again is read whole every time:
// its text height and texts are objects only the dimension names, and
// each of them is in the file.
TEST(V2uru_dimension_programs, ADistanceLoadedAndSavedOverAndOverIsReadWhole)
{
    clear_scratch();
    write_text("make.kex", prelude + "m = dim(pt(0, 0), pt(80, 0), -15, 0)\nname(m, \"m1\")\n"
                                     "model_save(model(), false, true, \"m.mod\", \"m\")\n");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    write_text("again.kex", "model_load(\"m.mod\", false)\nm = search_obj(\"m1\", model(\"m\"))\n"
                            "`found ` [valid(m)] nl\nmodel_save(model(\"m\"), false, true, \"m.mod\", \"again\")\n");
    for (int i = 0; i < 3; ++i) {
        const Engine_result saved = run_engine({"-batch", "-start", "again.kex"});
        ASSERT_EQ(saved.status, 0) << saved.out << saved.err;
        EXPECT_NE(saved.out.find("found true\n"), std::string::npos) << saved.out;
        EXPECT_EQ(saved.out.find("not yet set"), std::string::npos) << saved.out;
        EXPECT_EQ(saved.out.find("Can not resolve"), std::string::npos) << saved.out;
    }
}
