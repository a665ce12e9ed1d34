// Group copies as KEX programs run by `engine -batch` make them: n copies
// of a selection moved by a vector, named after their sources and listed
// in the result group after them; mirror copies; the number and the data of
// the copy being made as programs and rule variables read them; the copies
// following a moved source; layers refused as sources.

#include "curve_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// v: the vector from (0 0) to (10 1); num(x), str(s): number and text
// objects; names(g): the names of a group's members, "-" for an unnamed
// one; places(g): where its points lie; a, b: points named "a" and "b",
// u: a point without a name.
const std::string prelude = d2con_curve_prelude + R"kex(v = vector_pointpoint(pt(0, 0), pt(10, 1))
function num(x)
  return (number_absolute(x))
end
function str(s)
  return (string_absolute(s))
end
function names(g)
  t = ""
  for m in g.list do
    if valid(m.name) then t = t + " " + m.name else t = t + " -" end
  end
  return (t)
end
function places(g)
  t = ""
  for m in g.list do
    t = t + xy(m)
  end
  return (t)
end
a = pt(1, 0)
name(a, "a")
b = pt(2, 0)
name(b, "b")
u = pt(3, 0)
)kex";

}  // namespace

TEST(D2conGroupCopyPrograms, CopiesAreNamedAfterTheirSourcesAndListedAfterThem)
{
    run_program_table(
        "named", prelude,
        {
            {"r = group_copy(num(2), str(\"_c\"), str(\"res\"), v, {a, b, u})", "r.name + names(r)",
             "res a b - a_c.1 b_c.1 - a_c.2 b_c.2 -"},
            {"r = r", "places(r)", "(1 0)(2 0)(3 0)(11 1)(12 1)(13 1)(21 2)(22 2)(23 2)"},
            // Truncated toward zero: 2.9 makes two copies, 0 none.
            {"r = group_copy(num(2.9), str(\"_k\"), str(\"two\"), v, {a})", "names(r)", " a a_k.1 a_k.2"},
            {"r = group_copy(num(0), str(\"_k\"), str(\"none\"), v, {a, b})", "names(r)", " a b"},
            // A selected group gives its members, nested groups flattened.
            {"r = group_copy(num(1), str(\"_g\"), str(\"flat\"), v, {group_create({a, group_create({b}, \"in\")}, "
             "\"out\"), u})",
             "names(r)", " - a b - a_g.1 b_g.1"},
            {"r = group_copymirror(str(\"_m\"), str(\"m\"), vert(pt(0, 0)), {a, u})", "names(r) + places(r)",
             " a - a_m.1 -(1 0)(3 0)(-1 0)(-3 0)"},
        });
}

// A hidden source gives hidden copies.
TEST(D2conGroupCopyPrograms, AHiddenSourceGivesHiddenCopies)
{
    run_program_table("hidden",
                      prelude + R"kex(function hidden(g)
  t = ""
  for m in g.list do
    t = t + " " + string(m.deleted)
  end
  return (t)
end
delete(u)
)kex",
                      {
                          {"r = group_copy(num(2), str(\"_c\"), str(\"g\"), v, {a, u})", "hidden(r)",
                           " false true false true false true"},
                      });
}

// Copies are effects of their action: a moved source moves every copy.
TEST(D2conGroupCopyPrograms, EveryCopyFollowsItsMovedSource)
{
    run_program_table("follow",
                      prelude + "dx = len(1)\np = point_relative(o, dx, len(0))\nname(p, \"p\")\n"
                                "r = group_copy(num(3), str(\"_c\"), str(\"g\"), v, {p})\n",
                      {
                          {"r = r", "places(r)", "(1 0)(11 1)(21 2)(31 3)"},
                          {"edit(dx, 4)\nc = search_obj(\"p_c.3\", model())\nc.eval()", "xy(c) + places(r)",
                           "(34 3)(4 0)(14 1)(24 2)(34 3)"},
                      });
}

// What programs read of the copy being made: the start values in a fresh
// process (the number of copies a real), and after a run of five copies
// its last copy, also from a rule variable.
TEST(D2conGroupCopyPrograms, ProgramsAndRulesReadTheCurrentCopy)
{
    run_program_table(
        "current", prelude + R"kex(function rule(f)
  return (variable_rule(len(3.5), str(f), {{str("unused"), len(0)}}, pt(10, 20), str("w")))
end
function current()
  return (string(current_copy_number()) + " " + string(current_copy_max_number() / 2) + " " + string(current_copy_length()) + " " + string(current_copy_angle_abs()) + " " + string(current_copy_angle_rel()))
end
)kex",
        {
            {"r = 0", "current()", "1 0.5 0 0 0"},
            {"r = group_copy(num(5), str(\"_c\"), str(\"g\"), v, {a})\nw = rule(\"current_copy_number() * 10 + current_copy_max_number() / 2\")",
             "current() + \" \" + string(w.value)", "5 2.5 0 0 0 52.5"},
        });
}

// A vector along a line gives each copy a step further; it describes the
// copy itself, so the number of copies then reads 1.
TEST(D2conGroupCopyPrograms, AVectorAlongALineStepsEachCopyFurther)
{
    run_program_table(
        "along", prelude + R"kex(l = seg(pt(0, 0), pt(100, 0))
w = vector_on_curve_2D("no", "absolute", l, len(10), len(30), pt(10, 0), ang(0), len(0), len(0), len(1))
)kex",
        {
            {"r = group_copy(num(3), str(\"_c\"), str(\"g\"), w, {a})",
             "places(r) + \" \" + string(current_copy_number()) + \" \" + string(current_copy_max_number())",
             "(1 0)(21 0)(41 0)(61 0) 3 1"},
        });
}

// A vector along a curve keeps the places it moves between in two helper
// points of its own that never show: the first position (or the reference
// point) and the second. They follow the curve, and a group copy, which
// asks for the vectors of its copies, leaves them describing the vector's
// own.
TEST(D2conGroupCopyPrograms, AVectorAlongACurveKeepsItsTwoPlacesInHiddenHelperPoints)
{
    run_program_table(
        "helpers", prelude + R"kex(function helpers(w)
  t = ""
  for x in w.created_by.list_effects do
    t = t + xy(x) + string(x.deleted) + " "
  end
  return (t)
end
e = len(100)
l = seg(pt(0, 0), point_relative(o, e, len(0)))
w = vector_on_curve_2D("no", "absolute", l, len(10), prop_absolute(0.3), pt(10, 5), ang(0), len(0), len(0), len(1))
)kex",
        {
            {"v = vector_on_curve_2D(\"no\", \"absolute\", l, len(10), prop_absolute(0.3), pt(10, 0), ang(0), "
             "len(0), len(0), len(1))",
             "helpers(v)", "(30 0)true (10 0)true "},
            {"", "helpers(w)", "(30 5)true (10 5)true "},
            {"edit(e, 200)\nw.eval()", "helpers(w)", "(60 5)true (10 5)true "},
            {"r = group_copy(num(3), str(\"_c\"), str(\"g\"), w, {a})", "places(r) + \" \" + helpers(w)",
             "(1 0)(51 0)(101 0)(151 0) (60 5)true (10 5)true "},
        });
}

// Round a circle each copy is a step further and turned on by one more
// step of the tangent: copy n of (10 0) lies at n quarter turns.
TEST(D2conGroupCopyPrograms, AVectorAlongACircleStepsAndTurnsEachCopyFurther)
{
    run_program_table(
        "round", prelude + R"kex(c = circle_centerradius(z, style(), "no_axes", pt(0, 0), len(10))
w = vector_on_curve_2D("yes", "absolute", c, ang(0), ang(90), pt(10, 0), ang(0), len(0), len(0), len(1))
p = pt(10, 0)
q = pt(11, 0)
)kex",
        {
            {"r = group_copy(num(3), str(\"_c\"), str(\"g\"), w, {p})", "places(r)",
             "(10 0)(0 10)(-10 0)(0 -10)"},
            {"r = group_copy(num(2), str(\"_c\"), str(\"h\"), w, {q})",
             "places(r) + \" \" + string(current_copy_number()) + \" \" + string(r6(current_copy_angle_rel()))",
             "(11 0)(0 11)(-11 0) 2 180"},
        });
}

namespace {

// On the line from (0 0) to (e 0), e = 100, the copies of p = (10 0) step
// from the length 10 to the proportion 0.3; each is offset along the line
// by the square of its number (a rule of the copy number, taken once) and
// across it by 1 for every step.
const std::string rule_along_model = R"kex(function r9(v)
  i = round(v)
  return (i + round((v - i) * 1000000000) / 1000000000.0)
end
function places9(g)
  t = ""
  for c in g.list do
    t = t + "(" + string(r9(c.x)) + " " + string(r9(c.y)) + ")"
  end
  return (t)
end
e = len(100)
name(e, "e")
l = seg(pt(0, 0), point_relative(o, e, len(0)))
k = variable_rule(len(3.5), string_absolute("current_copy_number() * current_copy_number()"), {{string_absolute("unused"), len(0)}}, pt(10, 20), string_absolute("k"))
w = vector_on_curve_2D("no", "absolute", l, len(10), prop_absolute(0.3), pt(10, 0), ang(0), length_variabel(k), len(1), len(1))
p = pt(10, 0)
name(p, "p")
r = group_copy(number_absolute(3), string_absolute("_c"), string_absolute("g"), w, {p})
)kex";

}  // namespace

// Each copy along a curve computes its own offset from the data of its
// copy: the copies sit at 20n + n^2 from p, and at 50n + n^2 once the line
// is twice as long, also replayed from the journal and loaded from the
// saved model.
TEST(D2conGroupCopyPrograms, EachCopyAlongACurveTakesTheOffsetOfItsOwnCopy)
{
    clear_scratch();
    write_text("make.kex", d2con_curve_prelude + rule_along_model +
                               "`made ` [places9(r)] nl\nmodel_save(model(), false, true, \"along.mod\", \"made\")\n");
    expect_journalled_run("made (10 0)(31 1)(54 2)(79 3)\n", {"vector_on_curve_2D (", "group_copy ("});
    const std::string show = R"kex(g = search_obj("g", m)
`[` [places9(g)] `]` nl
edit(search_obj("e", m), 200)
c3 = search_obj("p_c.3", m)
c3.eval()
`moved ` [places9(g)] nl
)kex";
    expect_replayed_and_loaded(d2con_curve_prelude + rule_along_model.substr(0, rule_along_model.find("e = len")),
                               "along.mod", show, "[(10 0)(31 1)(54 2)(79 3)]\nmoved (10 0)(61 1)(114 2)(169 3)\n");
}

// A layer is no object to copy, whichever copy action it is offered to.
TEST(D2conGroupCopyPrograms, LayersAreRefusedAsObjectsToCopy)
{
    const std::string out = run_program_table(
        "layers", prelude + "lay = layer_create(false, \"lay\", false)\n",
        {
            {"r = group_copy(num(1), str(\"_c\"), str(\"g\"), v, {lay})", "valid(r)", "false"},
            {"r = group_copymirror(str(\"_m\"), str(\"g\"), vert(pt(0, 0)), {lay})", "valid(r)", "false"},
            {"r = user_copyuser(false, lay, v)", "valid(r)", "false"},
            {"r = user_mirroruser(false, lay, vert(pt(0, 0)))", "valid(r)", "false"},
        });
    expect_message_count(out, "Objecttype  Layer  not allowed", 4);
}

// A user object copied or mirrored on its own takes its source's name;
// copied in a group, it is named like any other source. Its content moves
// with it, the source's stays.
TEST(D2conGroupCopyPrograms, UserObjectsAreCopiedWithTheirContent)
{
    run_program_table(
        "users", prelude + R"kex(lay = layer_create(false, "box", true)
inner = pt(1, 0)
name(inner, "inner")
layer_set_active(model())
layer_convert_to_user(lay)
box = search_obj("box", model())
function inside(u)
  return (xy(search_obj("inner", u)))
end
)kex",
        {
            {"r = user_copyuser(false, box, v)", "r.name + \" \" + inside(r) + inside(box)", "box (11 1)(1 0)"},
            {"r = user_mirroruser(false, box, vert(pt(0, 0)))", "r.name + \" \" + inside(r) + inside(box)",
             "box (-1 0)(1 0)"},
            {"r = group_copy(num(2), str(\"_c\"), str(\"g\"), v, {box})",
             "names(r) + \" \" + inside(search_obj(\"box_c.2\", model()))", " box box_c.1 box_c.2 (21 2)"},
        });
}
