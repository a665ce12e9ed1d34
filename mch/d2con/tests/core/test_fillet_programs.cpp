// Fillets as KEX programs run by `engine -batch`: the arc in the corner the
// booleans choose, the lines trimmed back to its tangent points (or hidden
// behind trimmed copies), the refusals with their messages leaving the
// lines as they were, and a saved model read back and a journal replayed.

#include "corner_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string& prelude = d2con_corner_prelude;

const char* const too_long = "Length is too large or too small for distance endpoint-intersection";

}  // namespace

TEST(D2conFilletPrograms, AFilletRoundsTheChosenCornerAndTrimsBothLinesOrNeither)
{
    const std::string out = run_program_table(
        "fillet", prelude,
        {
            {"x = xaxis()\ny = yaxis()\nr = circle_fillet(zl, st, \"no_axes\", x, y, len(1), {true, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "(1 1) 1 (0 1)(1 0) (1 0)(5 0)(0 1)(0 5)"},
            // The two tangent points are made as points.
            {"x = xaxis()\ny = yaxis()\nn = count()\nr = circle_fillet(zl, st, \"no_axes\", x, y, len(1), {true, false})",
             "made(n, \"point\")", "(0 -1)(1 0)"},
            {"x = xaxis()\ny = yaxis()\nr = circle_fillet(zl, st, \"no_axes\", x, y, len(1), {true, false})",
             "cr(r) + \" \" + ln(x) + ln(y)", "(1 -1) 1 (1 0)(0 -1) (1 0)(5 0)(0 -5)(0 -1)"},
            // Both start sides: the corner between the two backward parts.
            {"x = xaxis()\ny = yaxis()\nr = circle_fillet(zl, st, \"no_axes\", x, y, len(1), {false, false})",
             "cr(r) + \" \" + ln(x) + ln(y)", "(-1 -1) 1 (0 -1)(-1 0) (-5 0)(-1 0)(0 -5)(0 -1)"},
            // A negative radius rounds as its magnitude.
            {"x = xaxis()\ny = yaxis()\nr = circle_fillet(zl, st, \"no_axes\", x, y, len(-2), {false, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "(-2 2) 2 (-2 0)(0 2) (-5 0)(-2 0)(0 2)(0 5)"},
            // At 60 degrees the tangent points lie r * sqrt(3) from the crossing.
            {"x = seg(pt(-5, 0), pt(5, 0))\ny = seg(pt(0, 0), pt(2, 3.4641016151377544))\n"
             "r = circle_fillet(zl, st, \"no_axes\", x, y, len(1), {true, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "(1.732051 1) 1 (0.866025 1.5)(1.732051 0) (1.732051 0)(5 0)(0.866025 1.5)(2 3.464102)"},
            {"x = xaxis()\ny = yaxis()\nr = circle_fillet(zl, st, \"no_axes\", x, y, len(0.00001), {true, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "(1e-05 1e-05) 1e-05 (0 1e-05)(1e-05 0) (1e-05 0)(5 0)(0 1e-05)(0 5)"},
            {"x = xaxis()\ny = yaxis()\nr = circle_fillet(zl, st, \"no_axes\", x, y, len(0.0000099), {true, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "none (-5 0)(5 0)(0 -5)(0 5)"},
            // A kept end exactly at the tangent distance is too near, on
            // either line; neither line is trimmed.
            {"x = seg(pt(-5, 0), pt(1, 0))\ny = seg(pt(0, -5), pt(0, 5))\n"
             "r = circle_fillet(zl, st, \"no_axes\", x, y, len(1), {true, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "none (-5 0)(1 0)(0 -5)(0 5)"},
            {"x = seg(pt(-5, 0), pt(5, 0))\ny = seg(pt(0, -5), pt(0, 0.5))\n"
             "r = circle_fillet(zl, st, \"no_axes\", x, y, len(1), {true, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "none (-5 0)(5 0)(0 -5)(0 0.5)"},
            {"x = seg(pt(-5, 0), pt(5, 0))\ny = seg(pt(-5, 1), pt(5, 1))\n"
             "r = circle_fillet(zl, st, \"no_axes\", x, y, len(1), {true, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "none (-5 0)(5 0)(-5 1)(5 1)"},
            // A nearly straight corner with a tiny radius: the tangent points
            // lie 7.7e-7 apart, the arc would sweep nothing.
            {"x = seg(pt(-5, 0), pt(0, 0))\ny = seg(pt(0, 0), pt(5, 0.00385))\n"
             "r = circle_fillet(zl, st, \"no_axes\", x, y, len(0.001), {false, true})",
             "cr(r) + \" \" + ln(x) + ln(y)", "none (-5 0)(0 0)(0 0)(5 0.00385)"},
            // Unequal scales of the world are refused.
            {"g = waxes(world_rota_scale(pt(0, 0), ang(0), len(2), len(1)))\n"
             "r = circle_fillet(zl, st, \"no_axes\", g.el_1, g.el_2, len(1), {true, true})",
             "cr(r)", "none"},
        });
    expect_message_count(out, "Length is too small", 1);
    expect_message_count(out, too_long, 3);
    expect_message_count(out, "No intersection of these 2 lines", 1);
    expect_message_count(out, "Not allowed because scalingfactors are different on x- and y-axis", 1);
}

TEST(D2conFilletPrograms, ARoundedCornerHidesItsLinesBehindTrimmedCopies)
{
    const std::string out = run_program_table(
        "round", prelude,
        {
            {"n = count()\nx = xaxis()\ny = yaxis()\nr = fase_round(zl, st, \"no_axes\", x, y, len(1), {true, true})",
             "cr(r) + \" \" + string(x.deleted) + string(y.deleted) + \" \" + shown(n)",
             "(1 1) 1 (0 1)(1 0) truetrue (0 1)(0 5)(1 0)(5 0)"},
            {"n = count()\nx = xaxis()\ny = yaxis()\nr = fase_round(zl, st, \"no_axes\", x, y, len(1), {true, false})",
             "cr(r) + \" \" + ln(x) + ln(y) + \" \" + shown(n)",
             "(1 -1) 1 (1 0)(0 -1) (-5 0)(5 0)(0 -5)(0 5) (0 -5)(0 -1)(1 0)(5 0)"},
            // A refused corner hides nothing and makes no copy.
            {"n = count()\nx = seg(pt(-5, 0), pt(5, 0))\ny = seg(pt(0, -5), pt(0, 1))\n"
             "r = fase_round(zl, st, \"no_axes\", x, y, len(1), {true, true})",
             "cr(r) + \" \" + string(x.deleted) + string(y.deleted) + \" \" + shown(n)",
             "none falsefalse (-5 0)(5 0)(0 -5)(0 1)"},
            {"n = count()\nx = seg(pt(-5, 0), pt(5, 0))\ny = seg(pt(-5, 1), pt(5, 1))\n"
             "r = fase_round(zl, st, \"no_axes\", x, y, len(1), {true, true})",
             "cr(r)", "none"},
            {"n = count()\nx = seg(pt(-5, 0), pt(0, 0))\ny = seg(pt(0, 0), pt(5, 0.00385))\n"
             "r = fase_round(zl, st, \"no_axes\", x, y, len(0.001), {false, true})",
             "cr(r) + \" \" + string(x.deleted) + string(y.deleted)", "none falsefalse"},
            // Unequal scales round with the radius scaled along x.
            {"g = waxes(world_rota_scale(pt(0, 0), ang(0), len(2), len(1)))\n"
             "r = fase_round(zl, st, \"no_axes\", g.el_1, g.el_2, len(1), {true, true})",
             "cr(r)", "(2 2) 2 (0 2)(2 0)"},
        });
    expect_message_count(out, too_long, 2);
    expect_message_count(out, "No intersection of these 2 lines", 1);
}

TEST(D2conFilletPrograms, AFilletFollowsItsRadiusThroughAJournalAndASavedModel)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(rl = len(1)
name(rl, "rl")
x = xaxis()
y = yaxis()
name(x, "x")
name(y, "y")
f = circle_fillet(zl, st, "no_axes", x, y, rl, {true, true})
name(f, "f")
`made ` [cr(f)] ` ` [ln(x)] nl
model_save(model(), false, true, "fillet.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made (1 1) 1 (0 1)(1 0) (1 0)(5 0)\n"), std::string::npos) << made.out;
    EXPECT_NE(read_text("j.kex").find("circle_fillet ("), std::string::npos);

    const std::string show = R"kex(f = search_obj("f", m)
x = search_obj("x", m)
y = search_obj("y", m)
`[` [cr(f)] ` ` [ln(x)] [ln(y)] `]` nl
edit(search_obj("rl", m), 2)
f.eval()
`moved ` [cr(f)] ` ` [ln(x)] [ln(y)] nl
)kex";
    const std::string expected =
        "[(1 1) 1 (0 1)(1 0) (1 0)(5 0)(0 1)(0 5)]\nmoved (2 2) 2 (0 2)(2 0) (2 0)(5 0)(0 2)(0 5)\n";
    write_text("replay.kex", prelude + "kex(\"j.kex\")\nm = model()\n" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(replayed.out.find(expected), std::string::npos) << replayed.out << replayed.err;
    write_text("load.kex", prelude + "model_load(\"fillet.mod\", false)\nm = model()\n" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find(expected), std::string::npos) << loaded.out << loaded.err;
}
