// Chamfers as KEX programs run by `engine -batch`: the chamfer line from a
// first leg and a proportion, a second leg or an angle, the lines trimmed
// back to it, left as they are or hidden behind trimmed copies, and the
// refusals with their messages leaving the lines as they were.

#include "corner_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ch(c): the chamfer line, "none" when it was not made.
const std::string prelude = d2con_corner_prelude + R"kex(function ch(c)
  if not valid(c) then return ("none") end
  return (ln(c))
end
)kex";

const char* const too_long = "Length is too large or too small for distance endpoint-intersection";

}  // namespace

TEST(D2conChamferPrograms, AChamferTrimsBothLinesToItsEndsOrNeither)
{
    const std::string out = run_program_table(
        "chamfer", prelude,
        {
            {"x = xaxis()\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(1), prop_absolute(1), {true, true})",
             "ch(r) + \" \" + ln(x) + ln(y)", "(1 0)(0 1) (1 0)(5 0)(0 1)(0 5)"},
            // 45 degrees between perpendicular lines is the symmetric chamfer.
            {"x = xaxis()\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(1), ang(45), {true, true})",
             "ch(r) + \" \" + ln(x) + ln(y)", "(1 0)(0 1) (1 0)(5 0)(0 1)(0 5)"},
            {"x = xaxis()\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(1), len(2), {true, false})",
             "ch(r) + \" \" + ln(x) + ln(y)", "(1 0)(0 -2) (1 0)(5 0)(0 -5)(0 -2)"},
            {"x = xaxis()\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(2), prop_absolute(0.5), {false, false})",
             "ch(r) + \" \" + ln(x) + ln(y)", "(-2 0)(0 -1) (-5 0)(-2 0)(0 -5)(0 -1)"},
            // A second leg beyond the kept end of l2: l2 runs back to that end.
            {"x = xaxis()\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(1), len(7), {true, true})",
             "ch(r) + \" \" + ln(x) + ln(y)", "(1 0)(0 7) (1 0)(5 0)(0 7)(0 5)"},
            // On the kept end itself, and a first leg as long as the way to
            // the kept end of l1: refused, neither line trimmed.
            {"x = xaxis()\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(1), len(5), {true, true})",
             "ch(r) + \" \" + ln(x) + ln(y)", "none (-5 0)(5 0)(0 -5)(0 5)"},
            {"x = xaxis()\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(5), prop_absolute(0.1), {true, true})",
             "ch(r) + \" \" + ln(x) + ln(y)", "none (-5 0)(5 0)(0 -5)(0 5)"},
            {"x = horiz(pt(0, 0))\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(1), prop_absolute(1), {true, true})",
             "ch(r) + \" \" + ln(y)", "none (0 -5)(0 5)"},
            {"x = xaxis()\ny = seg(pt(-5, 1), pt(5, 1))\nr = line_chamfer(zl, st, x, y, len(1), prop_absolute(1), {true, true})",
             "ch(r)", "none"},
            {"x = xaxis()\ny = yaxis()\nr = line_chamfer(zl, st, x, y, len(0.0000099), prop_absolute(1), {true, true})",
             "ch(r) + \" \" + ln(x)", "none (-5 0)(5 0)"},
        });
    expect_message_count(out, "Begin- and endpoint are the same", 1);
    expect_message_count(out, too_long, 1);
    expect_message_count(out, "Not valid for an endless line", 1);
    expect_message_count(out, "No intersection of these 2 lines", 1);
    expect_message_count(out, "Length is too small", 1);
}

TEST(D2conChamferPrograms, AChamferLineLeavesItsLinesOrHidesThemBehindCopies)
{
    const std::string out = run_program_table(
        "fase", prelude,
        {
            {"x = xaxis()\ny = yaxis()\nr = line_fase(zl, st, x, y, len(1), prop_absolute(2), {true, true})",
             "ch(r) + \" \" + ln(x) + ln(y)", "(1 0)(0 2) (-5 0)(5 0)(0 -5)(0 5)"},
            // Each end must lie on its bounded line, unless the line is endless.
            {"x = seg(pt(-5, 0), pt(0.5, 0))\ny = yaxis()\nr = line_fase(zl, st, x, y, len(1), prop_absolute(1), {true, true})",
             "ch(r)", "none"},
            {"x = horiz(pt(0, 0))\ny = yaxis()\nr = line_fase(zl, st, x, y, len(1), prop_absolute(1), {true, true})",
             "ch(r)", "(1 0)(0 1)"},
            {"x = xaxis()\ny = seg(pt(-5, 1), pt(5, 1))\nr = line_fase(zl, st, x, y, len(1), prop_absolute(1), {true, true})",
             "ch(r)", "none"},
            // A scaled world scales the first leg, not a second leg's length.
            {"g = waxes(world_rota_scale(pt(0, 0), ang(0), len(2), len(2)))\n"
             "r = line_fase(zl, st, g.el_1, g.el_2, len(1), len(1), {true, true})",
             "ch(r)", "(2 0)(0 1)"},
            {"n = count()\nx = xaxis()\ny = yaxis()\nr = fase_fase(zl, st, x, y, len(1), ang(45), {true, false})",
             "ch(r) + \" \" + string(x.deleted) + string(y.deleted) + \" \" + shown(n)",
             "(1 0)(0 -1) truetrue (0 -5)(0 -1)(1 0)(5 0)(1 0)(0 -1)"},
            {"n = count()\nx = xaxis()\ny = yaxis()\nr = fase_fase(zl, st, x, y, len(5), prop_absolute(1), {true, true})",
             "ch(r) + \" \" + string(x.deleted) + string(y.deleted) + \" \" + shown(n)",
             "none falsefalse (-5 0)(5 0)(0 -5)(0 5)"},
        });
    expect_message_count(out, too_long, 2);
    expect_message_count(out, "No intersection of these 2 lines", 1);
}

TEST(D2conChamferPrograms, AChamferFollowsItsFirstLegThroughAJournalAndASavedModel)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(leg = len(1)
name(leg, "leg")
x = xaxis()
y = yaxis()
name(x, "x")
name(y, "y")
c = line_chamfer(zl, st, x, y, leg, ang(45), {true, false})
name(c, "c")
f = fase_fase(zl, st, seg(pt(-5, 3), pt(5, 3)), seg(pt(2, -5), pt(2, 9)), leg, prop_absolute(2), {false, true})
name(f, "f")
`made ` [ch(c)] ` ` [ln(x)] [ln(y)] ` ` [ch(f)] nl
model_save(model(), false, true, "chamfer.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made (1 0)(0 -1) (1 0)(5 0)(0 -5)(0 -1) (1 3)(2 5)\n"), std::string::npos) << made.out;
    for (const char* statement : {"line_chamfer (", "fase_fase ("})
        EXPECT_NE(read_text("j.kex").find(statement), std::string::npos) << statement;

    const std::string show = R"kex(c = search_obj("c", m)
f = search_obj("f", m)
x = search_obj("x", m)
y = search_obj("y", m)
`[` [ch(c)] ` ` [ln(x)] [ln(y)] ` ` [ch(f)] `]` nl
edit(search_obj("leg", m), 2)
c.eval()
f.eval()
`moved ` [ch(c)] ` ` [ln(x)] [ln(y)] ` ` [ch(f)] nl
)kex";
    const std::string expected = "[(1 0)(0 -1) (1 0)(5 0)(0 -5)(0 -1) (1 3)(2 5)]\n"
                                 "moved (2 0)(0 -2) (2 0)(5 0)(0 -5)(0 -2) (0 3)(2 7)\n";
    write_text("replay.kex", prelude + "kex(\"j.kex\")\nm = model()\n" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_NE(replayed.out.find(expected), std::string::npos) << replayed.out << replayed.err;
    write_text("load.kex", prelude + "model_load(\"chamfer.mod\", false)\nm = model()\n" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find(expected), std::string::npos) << loaded.out << loaded.err;
}
