// Vectors as KEX programs make them, run by `engine -batch`: each kind
// carries points as its transformation says (a point copied by the vector
// shows it), across worlds that are turned or scaled; vectors copied and
// mirrored by others; a moved input followed; a journal
// replayed and a saved model read in fresh processes.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// pt(x, y): a point relative to the origin; cp(p, v): where the copy of p
// by v lies; dl(v): the translation of v, "none" when it was not made.
// plain lies at (0, 0) unturned, turned at (5, 5) turned by 90 degrees,
// w30 at (0, 0) turned by 30 degrees, wide at (0, 0) with scales 2.
const std::string functions = d2con_program_prelude + R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function cp(p, v)
  return (xy(point_copypoint(p, v)))
end
function dl(v)
  if valid(v) then return ("<" + string(r6(v.delta_x)) + " " + string(r6(v.delta_y)) + ">") end
  return ("none")
end
)kex";
const std::string prelude = functions + R"kex(plain = world_rota_scale(pt(0, 0), ang(0), len(1), len(1))
turned = world_rota_scale(pt(5, 5), ang(90), len(1), len(1))
w30 = world_rota_scale(pt(0, 0), ang(30), len(1), len(1))
wide = world_rota_scale(pt(0, 0), ang(0), len(2), len(2))
in_turned = point_relative(point_origin(turned), len(1), len(0))
)kex";

}  // namespace

TEST(D2conVectorPrograms, EachVectorCarriesAPointAsItsKindSays)
{
    run_program_table(
        "kinds", prelude,
        {
            {"v = vector_pointpoint(pt(0, 0), pt(10, 5))", "dl(v) + cp(pt(1, 1), v)", "<10 5>(11 6)"},
            // A point with itself: the identity, no failure.
            {"v = vector_pointpoint(pt(3, 3), pt(3, 3))", "dl(v) + cp(pt(1, 1), v)", "<0 0>(1 1)"},
            // The second point in the turned world: p1 lands on p2 (5, 6) and the
            // copy turns with that world.
            {"v = vector_pointpoint(pt(2, 0), in_turned)", "cp(pt(2, 0), v) + cp(pt(3, 0), v)", "(5 6)(5 7)"},
            {"v = vector_lengthangle(pt(0, 0), ang(90), len(10))", "dl(v)", "<0 10>"},
            {"v = vector_lengthangle(pt(0, 0), ang(450), len(10))", "dl(v)", "<0 10>"},
            // The direction adds the world's turn; the length its x scale.
            {"v = vector_lengthangle(point_origin(w30), ang(60), len(10))", "dl(v)", "<0 10>"},
            {"v = vector_lengthangle(point_origin(wide), ang(0), len(10))", "dl(v)", "<20 0>"},
            {"v = vector_rotator(pt(1, 1), ang(180))", "cp(pt(2, 1), v) + string(r6(v.angle))", "(0 1)3.141593"},
            {"v = vector_transmirx(pt(0, 0), pt(10, 0))", "cp(pt(1, 1), v)", "(11 -1)"},
            {"v = vector_transmiry(pt(0, 0), pt(10, 0))", "cp(pt(1, 1), v)", "(9 1)"},
            {"v = vector_transmirxy(pt(0, 0), pt(10, 0))", "cp(pt(1, 1), v)", "(9 -1)"},
            {"v = vector_transrotator(pt(0, 0), pt(10, 0), ang(90))", "cp(pt(1, 1), v)", "(9 1)"},
            {"v = vector_transmirlinerot(pt(0, 0), pt(10, 0), seg(pt(0, 0), pt(0, 1)), ang(0))", "cp(pt(1, 1), v)",
             "(-11 1)"},
            {"v = vector_twoworlds(plain, turned)", "cp(pt(1, 0), v)", "(5 6)"},
            // Mirrored at the x axis of the turned world: a vertical line in the
            // model.
            {"v = vector_transmirx(pt(0, 0), in_turned)",
             "string(r6(v.xm2 - v.xm1)) + \" \" + string(r6(v.ym2 - v.ym1))", "0 1000"},
        });
}

TEST(D2conVectorPrograms, VectorsAreCopiedAndMirroredByOthers)
{
    run_program_table(
        "copies",
        prelude + "r90 = vector_rotator(pt(1, 1), ang(90))\nmx = vector_transmirx(pt(0, 0), pt(0, 0))\n",
        {
            // A turn about (1, 1) by a mirror at the x axis: the turn about (1, -1)
            // the other way, 3 pi / 2.
            {"v = vector_copyvector(r90, mx)", "cp(pt(2, -1), v) + string(r6(v.angle))", "(1 -2)4.712389"},
            {"v = vector_copyvector(vector_pointpoint(pt(0, 0), pt(2, 1)), vector_pointpoint(pt(0, 0), pt(0, 5)))",
             "dl(v) + string(r6(v.x1)) + string(r6(v.y1))", "<2 1>05"},
            {"v = vector_mirrorvector(vector_pointpoint(pt(0, 0), pt(1, 0)), seg(pt(0, 0), pt(0, 1)))", "dl(v)",
             "<-1 0>"},
            {"v = vector_mirrorvector(r90, seg(pt(0, 0), pt(0, 1)))", "cp(pt(-2, 1), v) + string(r6(v.angle))",
             "(-1 2)4.712389"},
        });
}

TEST(D2conVectorPrograms, AVectorAlongALineMovesFromTheFirstPositionToTheSecond)
{
    // along(p1, p2, ref, scale): on the line (0, 0) - (100, 0), no turn, no
    // offsets.
    run_program_table(
        "along",
        prelude + R"kex(l = seg(pt(0, 0), pt(100, 0))
function along(a, b, ref, scale)
  return (vector_on_curve_2D("no", "absolute", l, a, b, ref, ang(0), len(0), len(0), len(scale)))
end
)kex",
        {
            {"v = along(len(10), len(30), pt(10, 0), 1)", "dl(v) + cp(pt(1, 0), v)", "<20 0>(21 0)"},
            {"v = along(prop_absolute(0.1), prop_absolute(0.3), pt(10, 0), 1)", "cp(pt(1, 0), v)", "(21 0)"},
            {"v = along(len(10), pt(30, 7), pt(10, 0), 1)", "cp(pt(1, 0), v)", "(21 0)"},
            // Scaled about the model origin after the move.
            {"v = along(len(10), len(30), pt(10, 0), 2)", "cp(pt(1, 0), v)", "(42 0)"},
            // The reference point takes the first position's place.
            {"v = along(len(10), len(30), pt(0, 5), 1)", "cp(pt(0, 5), v)", "(20 5)"},
            {"v = vector_on_curve_2D(\"no\", \"absolute\", l, len(10), len(30), pt(10, 0), ang(90), len(5), len(2), len(1))",
             "cp(pt(1, 0), v)", "(35 -7)"},
            // The data of the copy just computed.
            {"v = along(len(10), len(30), pt(10, 0), 1)",
             "string(current_copy_number()) + \" \" + string(current_copy_max_number()) + \" \" + "
             "string(r6(current_copy_length())) + \" \" + string(r6(current_copy_angle_abs())) + \" \" + "
             "string(r6(current_copy_angle_rel()))",
             "1 1 20 0 0"},
            {"v = vector_on_curve_2D(\"no\", \"absolute\", seg(pt(0, 0), pt(0, 50)), len(5), len(20), pt(0, 5), ang(0), len(0), len(0), len(1))",
             "dl(v) + \" \" + string(r6(current_copy_length())) + \" \" + string(r6(current_copy_angle_abs()))",
             "<0 15> 15 90"},
            // A line has no angle to measure from; a place before its start is none.
            {"v = along(len(10), ang(30), pt(10, 0), 1)", "dl(v)", "none"},
            {"v = along(len(-5), len(30), pt(10, 0), 1)", "dl(v)", "none"},
        });
}

// On a curve the copy turns with the tangent when asked: a quarter turn
// round the circle of radius 10 around (0 0) carries (10 0) to (0 10) and
// the point one unit outside it to (0 11).
TEST(D2conVectorPrograms, AVectorAlongACurveTurnsWithItsTangentWhenAsked)
{
    run_program_table(
        "curves",
        prelude + R"kex(zl = search_obj("zero_length", model())
st = {"solid", 0.5}
c = circle_centerradius(zl, st, "no_axes", pt(0, 0), len(10))
e = ellips_pointpoint(zl, st, "no_axes", pt(0, 0), pt(4, 0), pt(0, 2))
k = contour_ofelements(zl, {seg(pt(0, 0), pt(10, 0)), seg(pt(10, 0), pt(10, 10))})
far = contour_ofelements(zl, {seg(pt(20, 0), pt(30, 0))})
two = contour_union(zl, {k, far})
s = spline_nonper_urbs(zl, st, 1, {pt(0, 0), pt(10, 0), pt(10, 10)})
function on(adjust, curve, a, b, ref)
  return (vector_on_curve_2D(adjust, "absolute", curve, a, b, ref, ang(0), len(0), len(0), len(1)))
end
function turn_data()
  return (string(r6(current_copy_angle_abs())) + " " + string(r6(current_copy_angle_rel())) + " " + string(r6(current_copy_length())))
end
)kex",
        {
            {"v = on(\"yes\", c, ang(0), ang(90), pt(10, 0))",
             "cp(pt(10, 0), v) + cp(pt(11, 0), v) + \" \" + string(r6(v.angle)) + \" \" + turn_data()",
             "(0 10)(0 11) 1.570796 180 90 15.70796"},
            {"v = on(\"no\", c, ang(0), ang(90), pt(10, 0))", "cp(pt(10, 0), v) + cp(pt(11, 0), v)",
             "(0 10)(1 10)"},
            {"v = on(\"yes\", c, prop_absolute(0), pt(0, -3), pt(10, 0))", "cp(pt(11, 0), v)", "(0 -11)"},
            // Half the ellipse's length from (4 0) lands at (-4 0), where the
            // tangent runs the other way: the copy is turned half round.
            {"v = on(\"yes\", e, prop_absolute(0), prop_absolute(0.5), pt(4, 0))",
             "cp(pt(4, 0), v) + cp(pt(5, 0), v)", "(-4 0)(-5 0)"},
            // Round the corner of a contour and of a spline through the same
            // points.
            {"v = on(\"yes\", k, len(5), len(15), pt(5, 0))", "cp(pt(5, 0), v) + cp(pt(6, 0), v)", "(10 5)(10 6)"},
            {"v = on(\"yes\", s, len(5), len(15), pt(5, 0))", "cp(pt(5, 0), v) + cp(pt(6, 0), v)", "(10 5)(10 6)"},
            {"v = on(\"yes\", k, len(5), ang(30), pt(5, 0))", "dl(v)", "none"},
            // A contour of two parts is measured over both, the second
            // after the first: 25 lies 5 into the second part.
            {"v = on(\"yes\", two, len(5), len(25), pt(5, 0))", "cp(pt(5, 0), v) + cp(pt(5, 1), v)", "(25 0)(25 1)"},
            {"v = on(\"yes\", two, pt(10, 5), pt(28, 0), pt(10, 5))", "cp(pt(10, 5), v) + cp(pt(11, 5), v)",
             "(28 0)(28 -1)"},
        });
}

TEST(D2conVectorPrograms, AVectorFollowsAMovedInput)
{
    run_program_table("moved",
                      prelude + "dx = len(1)\np = point_relative(o, dx, len(0))\nv = vector_pointpoint(o, p)\n"
                                "c = point_copypoint(pt(1, 1), v)\n",
                      {
                          {"r = 0", "xy(c) + dl(v)", "(2 1)<1 0>"},
                          {"edit(dx, 4)\nc.eval()", "xy(c) + dl(v)", "(5 1)<4 0>"},
                      });
}

TEST(D2conVectorPrograms, AJournalReplaysAndASavedModelLoadsToTheSameVectors)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(dx = len(10)
name(dx, "dx")
a = vector_transrotator(pt(0, 0), point_relative(o, dx, len(0)), ang(90))
name(a, "a")
b = vector_copyvector(vector_transmirxy(pt(0, 0), pt(10, 0)), vector_twoworlds(plain, turned))
name(b, "b")
`made ` [cp(pt(1, 1), a)] [cp(pt(1, 1), b)] nl
model_save(model(), false, true, "vectors.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    for (const char* statement : {"vector_transrotator (", "vector_copyvector (", "vector_twoworlds ("})
        EXPECT_NE(journal.find(statement), std::string::npos) << statement << "\n" << journal;
    // a: (1, 1) moved to (11, 1), turned about (10, 0) to (9, 1). b: the
    // vector from (0, 0) to the point mirror at (10, 0), carried by the turn
    // of 90 degrees about (5, 5): from (5, 5) to the mirror at (5, 15).
    const std::string copies = "(9 1)(9 19)";
    EXPECT_NE(made.out.find("made " + copies + "\n"), std::string::npos) << made.out;

    const std::string show = R"kex(a = search_obj("a", m)
b = search_obj("b", m)
`[` [cp(pt(1, 1), a)] [cp(pt(1, 1), b)] `]` nl
edit(search_obj("dx", m), 4)
a.eval()
`moved ` [cp(pt(1, 1), a)] nl
)kex";
    const std::string expected = "[" + copies + "]\nmoved (3 1)\n";
    write_text("replay.kex", functions + "kex(\"j.kex\")\nm = model()\n" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(replayed.out.find(expected), std::string::npos) << replayed.out << replayed.err;

    write_text("load.kex", functions + "model_load(\"vectors.mod\", false)\nm = model()\n" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find(expected), std::string::npos) << loaded.out << loaded.err;
}
