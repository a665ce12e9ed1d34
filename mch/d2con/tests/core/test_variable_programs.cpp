// Variables as KEX programs run by `engine -batch` make them: of lengths,
// angles, numbers and rules over named arguments, the numbers, proportions,
// lengths and angles taken from them, the rules the restricted interpreter
// refuses, and a rule variable saved and read back.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The shared prelude and at(x, y): a point of the first world; real(v),
// rule(f, args): variables named "v" at (10, 20) of text scale 3.5;
// arg(n, o): one rule argument; str(s): a text object; val(v): a
// variable's value to six places, exactly(v, x): its value is x.
const std::string variables = d2con_program_prelude + R"kex(function at(x, y)
  return (point_relative(search_obj("origin", model()), len(x), len(y)))
end
function str(s)
  return (string_absolute(s))
end
function real(v)
  return (variable_real(len(3.5), number_absolute(v), at(10, 20), str("v")))
end
function rule(f, args)
  return (variable_rule(len(3.5), str(f), args, at(10, 20), str("v")))
end
function arg(n, o)
  return ({str(n), o})
end
function exactly(v, x)
  return (v.value = x)
end
function val(v)
  if valid(v) then return (string(r6(v.value))) end
  return ("none")
end
)kex";

}  // namespace

TEST(D2conVariablePrograms, VariablesHoldTheirValueNameAndTextPlace)
{
    run_program_table(
        "variables",
        variables,
        {
            {"r = variable_real(len(3.5), number_absolute(2.5), at(10, 20), str(\"a\"))",
             "val(r) + \" \" + r.var_name + \" \" + string(r.x) + \" \" + string(r.y) + \" \" + string(r.th)",
             "2.5 a 10 20 3.5"},
            // Box attributes reach through to the text's box: from the position up by the height.
            {"r = variable_real(len(3.5), number_absolute(2.5), at(10, 20), str(\"a\"))",
             "string(r.xmin) + \" \" + string(r.ymin) + \" \" + string(r.ymax) + \" \" + string(r.xmax > r.xmin)",
             "10 20 23.5 true"},
            // Degrees from the angle's radians.
            {"r = variable_ofangle(len(3.5), angle_absolute(90), at(0, 0), str(\"b\"))", "val(r)", "90"},
            {"r = variable_oflength(len(12), len(7.25), at(0, 0), str(\"c\"))", "val(r) + \" \" + string(r.th)",
             "7.25 12"},
            // The sign of the text height goes.
            {"r = variable_real(len(-3.5), number_absolute(1), at(0, 0), str(\"d\"))", "string(r.th)", "3.5"},
            // The object is named after the variable.
            {"r = variable_real(len(1), number_absolute(3), at(0, 0), str(\"named\"))",
             "val(search_obj(\"named\", model()))", "3"},
        });
}

TEST(D2conVariablePrograms, RulesComputeTheirFormulaOverNamedArguments)
{
    run_program_table(
        "rules", variables,
        {
            {"r = rule(\"2*pi*r\", {arg(\"r\", len(10))})", "exactly(r, 62.83185307179586)", "true"},
            {"r = rule(\"PI + E - pi - e\", {arg(\"unused\", len(0))})", "val(r)", "0"},
            // An angle enters in degrees, a variable with its value.
            {"r = rule(\"w\", {arg(\"w\", angle_absolute(90))})", "val(r)", "90"},
            {"r = rule(\"x * 2\", {arg(\"x\", real(4.5))})", "val(r)", "9"},
            {"r = rule(\"a > b\", {arg(\"a\", len(3)), arg(\"b\", len(2))})", "val(r)", "1"},
            {"r = rule(\"a > b\", {arg(\"a\", len(2)), arg(\"b\", len(3))})", "val(r)", "0"},
            // Names are case-sensitive; of two entries of one name the last decides.
            {"r = rule(\"x - X\", {arg(\"x\", len(5)), arg(\"X\", len(1))})", "val(r)", "4"},
            {"r = rule(\"x\", {arg(\"x\", len(5)), arg(\"x\", len(6))})", "val(r)", "6"},
            {"r = rule(\"sqrt(x) + max(1.0, 2.0)\", {arg(\"x\", len(16))})", "val(r)", "6"},
            // A text is no number: the rule fails.
            {"r = rule(\"s\", {arg(\"s\", str(\"abc\"))})", "val(r)", "none"},
        });
}

TEST(D2conVariablePrograms, ARuleVariableFollowsItsArgument)
{
    run_program_table("follow",
                      variables + "x = len(10)\nr = rule(\"2*x\", {arg(\"x\", x)})\nn = number_var(r)\n",
                      {
                          {"edit(x, 21)\nr.eval()\nn.eval()", "val(r) + \" \" + string(n.data)", "42 42"},
                      });
}

TEST(D2conVariablePrograms, NumbersProportionsLengthsAndAnglesComeFromAVariable)
{
    const std::string out = run_program_table(
        "taken", variables,
        {
            {"n = number_var(real(2147483647.0))", "string(n.data - 2147483647.0)", "0"},
            {"n = prop_variable(real(0.25))", "string(n.value)", "0.25"},
            {"n = length_variabel(real(-7.5))", "string(n.value)", "-7.5"},
            {"n = angle_variabel(real(90))", "string(r6(n.data))", "1.570796"},
        });
    EXPECT_EQ(out.find("Number too large"), std::string::npos) << out;

    // Beyond the range the value is kept, with a warning.
    const std::vector<Program_case> too_large = {
        {"n = number_var(real(2147483648.0))", "string(n.data - 2147483648.0)", "0"},
        {"n = number_var(real(-2147483648.0))", "string(n.data + 2147483648.0)", "0"},
        {"n = prop_variable(real(3e9))", "string(n.value - 3e9)", "0"},
        {"n = angle_variabel(real(2000000))", "string(round(n.data))", "34907"},
    };
    for (const Program_case& c : too_large) {
        const std::string warned = run_program_table("large", variables, {c});
        EXPECT_NE(warned.find("Number too large"), std::string::npos) << c.statement << "\n" << warned;
    }
}

TEST(D2conVariablePrograms, ARuleThatCallsMoreThanArithmeticIsRefusedAndLeavesNoTrace)
{
    const std::vector<const char*> refused = {
        "system(\\\"touch touched\\\")",
        "kex(\\\"other.kex\\\")",
        "file_delete(\\\"keep.txt\\\")",
        "(1 + ",
    };
    for (const char* formula : refused) {
        clear_scratch();
        write_text("keep.txt", "kept");
        write_text("other.kex", "write_text(\"touched\", \"x\")\n");
        // Every input is made before the rule: the rule adds nothing.
        write_text("refused.kex", variables + "f = str(\"" + formula +
                                      "\")\nargs = {arg(\"a\", len(1))}\ns = len(3.5)\np = at(0, 0)\nn = str(\"v\")\n"
                                      "before = count()\nr = variable_rule(s, f, args, p, n)\n"
                                      "`[refused ` [valid(r)] ` ` [count() - before] `]` nl\n");
        const Engine_result run = run_engine({"-batch", "-start", "refused.kex"});
        EXPECT_NE(run.out.find("[refused false 0]"), std::string::npos) << formula << "\n" << run.out << run.err;
        // The error text shows the formula and the way on.
        EXPECT_NE(run.out.find("[Continue]"), std::string::npos) << formula << "\n" << run.out;
        EXPECT_FALSE(std::filesystem::exists("touched")) << formula;
        EXPECT_EQ(read_text("keep.txt"), "kept") << formula;
    }
}

// The formula a rule is evaluated with each time runs restricted too, not
// only the one its creation checked: a text edited afterwards to call the
// system is refused, and what depends on the rule fails with it.
TEST(D2conVariablePrograms, AnEditedRuleIsEvaluatedRestrictedEachTime)
{
    clear_scratch();
    write_text("edited.kex", variables + R"kex(x = len(10)
f = str("2*x")
r = variable_rule(len(3.5), f, {arg("x", x)}, at(10, 20), str("v"))
n = number_var(r)
`made ` [val(r)] ` ` [n.data] nl
edit(f, "system(\"touch touched\")")
r.eval()
n.eval()
`refused ` [valid(n.data)] nl
edit(f, "x + current_copy_number()")
r.eval()
n.eval()
`allowed ` [val(r)] ` ` [n.data] nl
)kex");
    const Engine_result run = run_engine({"-batch", "-start", "edited.kex"});
    EXPECT_NE(run.out.find("made 20 20\n"), std::string::npos) << run.out << run.err;
    EXPECT_NE(run.out.find("not allowed in a restricted expression"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("system(\"touch touched\") [Continue]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("refused false\n"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists("touched"));
    // Outside a group copy the copy number is 1.
    EXPECT_NE(run.out.find("allowed 11 11\n"), std::string::npos) << run.out;
}

TEST(D2conVariablePrograms, ARuleVariableIsSavedWithItsFormulaAndReadBack)
{
    clear_scratch();
    write_text("make.kex", variables + R"kex(r = len(10)
name(r, "r")
v = rule("2*pi*r", {arg("r", r)})
w = variable_real(len(3.5), number_absolute(5), at(0, 0), str("w"))
`made ` [val(v)] nl
model_save(model(), false, true, "vars.mod", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_NE(made.out.find("made 62.83185\n"), std::string::npos) << made.out;
    // The formula is kept between "( " and " )".
    EXPECT_NE(read_text("vars.mod").find("( 2*pi*r )"), std::string::npos);

    write_text("load.kex", variables + R"kex(model_load("vars.mod", false)
m = model()
v = search_obj("v", m)
w = search_obj("w", m)
`loaded ` [val(v)] ` ` [val(w)] ` ` [v.th] ` ` [v.x] nl
edit(search_obj("r", m), 1)
v.eval()
`moved ` [val(v)] nl
)kex");
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    EXPECT_NE(loaded.out.find("loaded 62.83185 5 3.5 10\nmoved 6.283185\n"), std::string::npos)
        << loaded.out << loaded.err;
}
