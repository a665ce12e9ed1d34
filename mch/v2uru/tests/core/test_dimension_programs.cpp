// Distance dimensions made by KEX programs run by the engine in batch
// mode: between points, lines and circles with their side codes, refused
// for lines that are not parallel, points picked twice and elements of
// another kind; following the construction when it moves; saved, loaded
// and replayed from the journal.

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
  return (measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", len(3.5), angle_absolute(0), {0, 0}, a, b, at, sel))
end
function r4(v)
  return (round(v * 10000) / 10000.0)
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

}  // namespace
