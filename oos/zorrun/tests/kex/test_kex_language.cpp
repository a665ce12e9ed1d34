// Results that a reader of the language expects: conversions of texts,
// calls bound where they are written, the text of groups, the order of a
// sort over keys of mixed kinds, the limits of strings and groups, and
// deep calls, errors inside calls and appends, and large growing groups.

#include "kex/kex.h"
#include "kex/kex_host.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Case {
    std::string program;
    std::string output;
    int status;
};

void expect_runs(const Case& c)
{
    Mes_print_capture captured;
    int status = kex_run_program_text(c.program.c_str());
    EXPECT_EQ(captured.take(), c.output) << c.program;
    EXPECT_EQ(status, c.status) << c.program;
}

TEST(KexLanguage, ConversionsOfATextWithoutANumberGiveNothingSilently)
{
    const Case cases[] = {
        {"[valid(int(\"abc\"))] [valid(real(\"x1\"))] [valid(round(\"\"))]", "falsefalsefalse", 0},
        {"[int(\"3.9\")] [real(\"2.5abc\")] [round(\"-7.5\")]", "32.5-8", 0},
        // A number beyond the integers is still reported.
        {"x = round(\"3e9\")", "*** _memory_ --- line 1 : convert float to int : number too big \n", -1},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

TEST(KexLanguage, CallsAreBoundWhereTheyAreWritten)
{
    const Case cases[] = {
        // Written before its function: not reached, and the report names it.
        {"x = later(1)\n[valid(x)]\nfunction later(a) return (a + 1) end\n[later(1)]",
         "*** _memory_ --- line 1 : unrecognised function called later\nfalse2", 1},
        {"function f() return (g()) end\nfunction g() return (1) end\nx = f()",
         "*** _memory_ --- line 1 : unrecognised function called g\n", 1},
        // Declared forward: bound to the body that follows.
        {"function g() forward\nfunction f() return (g()) end\nfunction g() return (1) end\n[f()]", "1", 0},
        // An evaluated text is read when it runs, after the whole program.
        {"[eval(\"after(2)\")]\nfunction after(a) return (a * 3) end", "6", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

TEST(KexLanguage, TheTextOfAGroupQuotesRawStrings)
{
    const Case cases[] = {
        {"[string({\"say \\\"hi\\\"\", \"a\\\\b\"})]", "{ \"say \"hi\"\", \"a\\b\" }", 0},
        {"[string({1, x, 2})]", "{ 1, ******************, 2 }", 0},
        {"[string({1.23456, {2.5}, \"abcdef\"}, 0, 3)]", "{ 1.23, { 2.5 }, \"abc\" }", 0},
        {"[string({\"ab\", 1}, 4)]", "{ \"  ab\",    1 }", 0},
        // Printed, strings stay unquoted.
        {"[{\"say \\\"hi\\\"\"}]", "{ say \"hi\" }", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

// A group's items of every kind: lone constants and variables beside items
// that an operator, a call, a clause or a nested group follows; groups as
// arguments, alone, before an operator and broken.
TEST(KexLanguage, GroupItemsOfEveryKind)
{
    const Case cases[] = {
        {"a = 2  b = \"x\"\n"
         "[string({1, -2, 2.5, \"s\", a, b, true, false, a + 1, a * 3 - 1, {a, {b}}, not true, valid(c), abs(-4), {},"
         " (a), b + \"y\", {a} + {b}})]",
         "{ 1, -2, 2.5, \"s\", 2, \"x\", true, false, 3, 5, { 2, { \"x\" } }, false, false, 4, {  }, 2, \"xy\", { 2, \"x\" } }",
         0},
        {"g = {1, nl}  [len(string(g))]", "10", 0},
        {"a = 1  [string({a , a})]", "{ 1, 1 }", 0},
        {"[string({1, })]", "*** _memory_ --- line 1 : group syntax error : expression expected after , \n", -2},
        // Groups as arguments, alone and with an operator after them.
        {"[len({1, 2})] [string({1} + {2, 3})] [len({} + {})]", "2{ 1, 2, 3 }0", 0},
        {"[len({1, } = {2})]", "*** _memory_ --- line 1 : group syntax error : expression expected after , \n", -2},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

// Nested groups count three levels each, down to a lone item: the limit
// falls where it fell.
TEST(KexLanguage, NestedGroupsMeetTheNestingLimitAtTheSameDepth)
{
    auto nested = [](int n) { return "x = " + std::string(n, '{') + "1" + std::string(n, '}') + "\n[len(x)]"; };
    expect_runs({nested(65), "1", 0});
    Mes_print_capture captured;
    const int status = kex_run_program_text(nested(66).c_str());
    const std::string out = captured.take();
    EXPECT_EQ(out.rfind("*** _memory_ --- line 1 : nesting too deep", 0), 0u) << out;
    EXPECT_NE(status, 0);
}

TEST(KexLanguage, SortingKeysOfMixedKindsFollowsTheInsertionTree)
{
    const std::string mixed = "*** _memory_ --- line 1 : sorting on different types of attributes:  ";
    const Case cases[] = {
        // A key of another kind counts as greater than the one it meets.
        {"[{3, \"a\", 5} sort by .]", mixed + "string and integer  \n{ 3, a, 5 }", -1},
        {"[{\"b\", 2, \"a\"} sort by . desc]", mixed + "integer and string  \n{ 2, b, a }", -1},
        // Booleans have no order: an unequal one is greater.
        {"[{true, false, true} sort by .]", "{ true, true, false }", 0},
        {"[{false, true, false} sort by . desc]", "{ true, false, false }", 0},
        {"[{true, false, true} sort by . and group]", "{ { true, true }, { false } }", 0},
        // Equal first keys go on to the second key; equal records keep their order.
        {"[{{true, 2}, {false, 1}, {true, 1}, {true, 2}} sort by .el_1, .el_2]",
         "{ { true, 1 }, { true, 2 }, { true, 2 }, { false, 1 } }", 0},
        // One kind, one total order.
        {"[{3, 1.5, 2} sort by .] [{\"b\", \"c\", \"a\"} sort by . desc]", "{ 1.5, 2, 3 }{ c, b, a }", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

TEST(KexLanguage, LimitsOfStringsAndGroups)
{
    // Printing stops after 32,000 characters unless a precision asks for more.
    Mes_print_capture captured;
    int status = kex_run_program_text("s = \"0123456789\"  i = 0\n"
                                      "while i < 12 do s = s + s  i = i + 1 end\n"
                                      "[len(s)] `|` [s] `|` [s;0;40960] `|` [{s}]");
    std::string out = captured.take();
    EXPECT_EQ(status, 0);
    std::string s;
    for (int i = 0; i < 4096; ++i)
        s += "0123456789";
    EXPECT_EQ(out, "40960|" + s.substr(0, 32000) + "|" + s + "|{ " + s.substr(0, 32000) + " }");

    const Case cases[] = {
        // A zero byte ends a string constant.
        {"[len(\"a\\0b\")] [len(\"a\\000\")] [\"x\\0y\"]", "11x", 0},
        // A group that would nest too deep is no group at all.
        {"g = {}  i = 0\nwhile valid(g) and i < 300 do g = {g}  i = i + 1 end\n[i]",
         "*** _memory_ --- line 2 : group too large or nested too deep \n200", -1},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

// The quick ways of calls and appends keep every result.
// Deep recursion must not lose depth to quick ways that enlarge the
// evaluator's machine frames (the sanitizers' frames are far larger).
#ifdef ZOR_SANITIZE
constexpr int deep_calls = 400;
#else
constexpr int deep_calls = 9000;
#endif

TEST(KexLanguage, CallsKeepTheirResultsAtEveryDepth)
{
    const std::string deep = std::to_string(deep_calls);
    const Case cases[] = {
        {"function down(n) if n = 0 then return (0) end return (n + down(n - 1)) end\n[down(" + deep + ")]",
         std::to_string(int64_t(deep_calls) * (deep_calls + 1) / 2), 0},
        {"function bump(var a, n) if n > 0 then a = a + 1 bump(a, n - 1) end end\nc = 0  bump(c, 300)  [c]", "300",
         0},
        // A built-in that gives nothing leaves nothing of an older value.
        {"x = 5  x = int(\"abc\")  [valid(x)]", "false", 0},
        // Calls as arguments of calls, built-in and not.
        {"function pair(a, b) return (a * 10 + b) end\n[pair(abs(-2), abs(-3))] [pair(pair(1, 2), abs(-4))]",
         "23124", 0},
        {"function fib(n) if n < 2 then return (n) end return (fib(n - 1) + fib(n - 2)) end\n[fib(20)]", "6765", 0},
        // A deep call after a string was left in a frame: the frame's
        // cells are released and reused.
        {"function s(n) t = \"x\" + string(n) if n = 0 then return (t) end return (s(n - 1)) end\n[s(" + deep +
             ")] [s(3)]",
         "x0x0", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

// Calls, returns and the branches of ifs taken the quick ways: what the
// general way gives.
TEST(KexLanguage, CallsAndBranchesGiveWhatTheGeneralWayGives)
{
    const std::string nested = "function deep(n)\n"
                               "  if n > 0 then if n > 1 then if n > 2 then if n > 3 then if n > 4 then\n"
                               "    if n > 5 then return (100) end `6`\n"
                               "  end `5` end `4` end `3` end `2` end\n"
                               "  return (n)\nend\n";
    const Case cases[] = {
        // Each call has its own locals.
        {"function f(n) k = n * 2 if n > 0 then x = f(n - 1) end return (k) end\n[f(5)]", "10", 0},
        // Ifs nested deeper than the statement loop keeps waiting statements for.
        {nested + "[deep(7)] [deep(6)] [deep(5)] [deep(3)] [deep(0)]", "10010065432543230", 0},
        // A body of ifs and returns alone, nested deeper than that, falling
        // back out of its branches to the statements after them.
        {"function pick(n)\n"
         "  if n > 0 then\n"
         "    if n > 1 then if n > 2 then if n > 3 then\n"
         "      if n > 4 then if n > 5 then return (6) end end\n"
         "      if n > 4 then return (5) end\n"
         "    end if n > 2 then return (3) end end end\n"
         "    return (1)\n"
         "  end\n"
         "  return (0)\nend\n"
         "[pick(7)] [pick(5)] [pick(4)] [pick(3)] [pick(2)] [pick(0)]",
         "653310", 0},
        {"function after(n) if n < 2 then `small` end return (n + 1) end\n[after(1)] [after(5)]", "small26", 0},
        {"function loopret(n) i = 0 while i < 10 do if i = n then return (i * 10) end i = i + 1 end return (-1) end\n"
         "[loopret(3)] [loopret(20)]",
         "30-1", 0},
        {"function cond(v) if v then return (1) else return (2) end end\n[cond(true)] [cond(false)]", "12", 0},
        // What a return gives: a global, nothing, reals, wrapped integers, counted values.
        {"function g() return (gl) end\ngl = \"glob\"  [g()]", "glob", 0},
        {"function h() return end\n[valid(h())]", "false", 0},
        {"function t() try return (1 + \"a\") catch `caught` end end\n[valid(t())]", "caughtfalse", 0},
        {"function r(x) return (x * 1.5) end\n[r(2)] [r(2.5)]", "33.75", 0},
        {"function w(a) return (a + 1) end\nm = 2147483000 + 647  [w(m)] [w(m + 1)]", "-2147483648-2147483647", 0},
        {"function s(q) return (q) end\n[s(\"str\" + \"ing\")] [s({1, 2})]", "string{ 1, 2 }", 0},
        // Arguments by value, and var parameters.
        {"function inc(a) a = a + 1 return (a) end\nx = 1  [inc(x)] [x]", "21", 0},
        {"function vinc(var a) a = a + 1 return (a) end\nx = 1  [vinc(x)] [x]", "22", 0},
        // A variable holding a procedure, given another one.
        {"function one() return (1) end\nfunction two() return (2) end\np = one  [p()]  p = two  [p()]", "12", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

// A procedure value of a nested function belongs to the call that made it:
// a later call whose frame takes the same place is another one.
TEST(KexLanguage, ProcedureValuesKnowTheCallThatMadeThem)
{
    const std::string functions = "function outer(k) function inner() return (k) end return (inner) end\n"
                                  "function user(q) return (q()) end\n";
    const Case cases[] = {
        {functions + "function passes(k) function inner() return (k * 2) end return (user(inner)) end\n[passes(5)]",
         "10", 0},
        {"function same() function inner() return (1) end a = inner b = inner return (a = b) end\n[same()]", "true",
         0},
        {functions + "p1 = outer(1)  p2 = outer(1)\n[p1 = p2]", "false", 0},
        {functions + "p = outer(5)\nx = user(p)\n`after`",
         "*** _memory_ --- line 2 : procedure value called outside its scope :  inner\nafter", -1},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

TEST(KexLanguage, ErrorsInsideCallsAndAppendsNameTheirOwnLine)
{
    const Case cases[] = {
        {"function bad(n)\n  if n = 0 then return (1 + \"a\") end\n  return (bad(n - 1))\nend\ny = bad(3)",
         "*** _memory_ --- line 2 : operands to '+' are not compatible:  integer and string  \n", -1},
        {"i = 0\nwhile i < 3 do i = i + {1} end",
         "*** _memory_ --- line 2 : comparing incompatible types:  group and integer  \n", -1},
        {"s = \"a\"\ns = s + 1 + \"b\"",
         "*** _memory_ --- line 2 : operands to '+' are not compatible:  string and integer  \n", -1},
        // An argument that fails, a condition that is no boolean, a failure
        // after a taken branch: each names the line of its statement.
        {"function w(a) return (a + 1) end\ny = w(1 + \"a\")",
         "*** _memory_ --- line 2 : operands to '+' are not compatible:  integer and string  \n*** _memory_ --- line "
         "1 : operands to '+' are not compatible:  invalid and integer  \n",
         -1},
        {"function badif(n)\n  if n then `x` end\n  return (1)\nend\n[badif(3)]",
         "*** _memory_ --- line 2 : invalid if condition:  integer \n1", -1},
        {"function late(n)\n  if n < 2 then\n    `lt`\n  end\n  q = n + \"s\"\n  return (q)\nend\nz = late(1)",
         "lt*** _memory_ --- line 5 : operands to '+' are not compatible:  integer and string  \n", -1},
        // A number and an invalid value: reported on every way, the quick
        // ones of assignments, arguments and returns included.
        {"k = int(\"abc\")\nx = 1.5 + k",
         "*** _memory_ --- line 2 : operands to '+' are not compatible:  real and invalid  \n", -1},
        {"function f(a) return (a) end\nk = int(\"abc\")\ny = f(k * 2.5)",
         "*** _memory_ --- line 3 : operands to '*' are not compatible:  invalid and real  \n", -1},
        {"function f(a) return (a - 1.5) end\nk = f(int(\"abc\"))",
         "*** _memory_ --- line 1 : operands to '-' are not compatible:  invalid and real  \n", -1},
        // Caught inside a call inside a loop: the loop goes on.
        {"function f(k) return (k + \"z\") end\nn = 0  i = 0\nwhile i < 3 do try n = n + f(i) catch n = n + 1 end "
         "i = i + 1 end\n[n]",
         "3", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

TEST(KexLanguage, LargeGroupsKeepEveryElementThroughGrowth)
{
    const Case cases[] = {
        // Past every growth step: length, ends and sum.
        {"g = {}  i = 0\nwhile i < 300000 do g = g + i  i = i + 1 end\n"
         "t = 0.0\nfor e in g do t = t + e end\n[len(g)] [g.first] [g.el_300000] [t; 0; f 1]",
         "300000" "0" "299999" "44999850000.0", 0},
        // A copy taken while the group grows stays as it was.
        {"g = {}  i = 0\nwhile i < 300000 do g = g + i  if i = 200000 then h = g end  i = i + 1 end\n"
         "[len(h)] [h.el_200001] [len(g)] [g.el_300000]",
         "200001" "200000" "300000" "299999", 0},
        // Both ends at once.
        {"g = {}  i = 0\nwhile i < 50000 do g = g + i  g = (0 - i) + g  i = i + 1 end\n[len(g)] [g.first] [g.el_100000]",
         "100000-4999949999", 0},
        // Several operands appended by one statement.
        {"g = {}  i = 0\nwhile i < 20000 do g = g + i + {i, i} + 7 + 8 + 9  i = i + 1 end\n[len(g)] [g.el_6]",
         "1200009", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

// Arithmetic with a call or an attribute on one side, and loops whose body
// runs in the statement loop: what the general way gives, in its order.
TEST(KexLanguage, ArithmeticWithACallAndLoopBodiesGiveWhatTheGeneralWayGives)
{
    // x is a global before the function is read, so that f changes it.
    const std::string changes_x = "x = 0\nfunction f() x = 10 return (1) end\n";
    const Case cases[] = {
        // The left operand is read before the call on the right runs; one
        // on the right after the call on the left.
        {changes_x + "x = 1  x = x + f()  [x]", "2", 0},
        {changes_x + "x = 1  x = f() + x  [x]", "11", 0},
        {changes_x + "x = 1  y = x * f()  [y] [x]", "110", 0},
        {"function big() return (2147483646 + 1) end\nx = 1  x = x + big()  [x]", "-2147483648", 0},
        {"x = 2  x = x * sqrt(4.0)  [x] ` ` [type(x)]", "4 real", 0},
        {"function t() return (\"c\") end\ns = \"ab\"  s = s + t()  [s]", "abc", 0},
        {"function g() return ({2}) end\nx = 1  x = x + g()  [x]", "{ 1, 2 }", 0},
        // Whiles nested deeper than the statement loop keeps turns for.
        {"n = 0  a = 0\nwhile a < 2 do b = 0 while b < 2 do c = 0 while c < 2 do d = 0 while d < 2 do\n"
         "e = 0 while e < 2 do f = 0 while f < 2 do n = n + 1  f = f + 1 end e = e + 1 end\n"
         "d = d + 1 end c = c + 1 end b = b + 1 end a = a + 1 end\n[n]",
         "64", 0},
        {"function first(n) i = 0 while true do if i * i >= n then return (i) end i = i + 1 end end\n"
         "[first(50)] [first(0)]",
         "80", 0},
        {"i = 0  t = 0\nwhile i < 3 do try x = 1 + \"a\" catch t = t + 1 end  i = i + 1 end\n[t]", "3", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
    // A failing operation reports as the general way does, from either side.
    const char* const failing[][2] = {
        {"function s() return (\"a\") end\nx = 1 - s()\n[valid(x)]", "x = 1 - \"a\"\n[valid(x)]"},
        {"function s() return (\"a\") end\nx = s() * 2\n[valid(x)]", "x = \"a\" * 2\n[valid(x)]"},
        {"function s() return (true) end\nx = 3\nx = x + s()\n[valid(x)]", "x = 3\nx = x + true\n[valid(x)]"},
    };
    for (const auto& pair : failing) {
        Mes_print_capture captured;
        const int with_call = kex_run_program_text(pair[0]);
        const std::string out_with_call = captured.take();
        const std::string general = std::string("function s() return (0) end\n") + pair[1];
        const int plain = kex_run_program_text(general.c_str());
        EXPECT_EQ(out_with_call, captured.take()) << pair[0];
        EXPECT_EQ(with_call, plain) << pair[0];
    }
}

// Calls by name and plain assignments, the statements of long straight-line
// programs: errors name their own line, and what a statement gives, takes
// and writes back is what the same statement gives among others.
TEST(KexLanguage, StraightLineStatementsGiveWhatTheGeneralWayGives)
{
    const Case cases[] = {
        {"x = 1\ny = sqrt (\"a\")\nif x = 1 then\n  z = abs (\"b\")\nend\nw = len (5)\n[valid(y)] [valid(w)]",
         "*** _memory_ --- line 2 : invalid argument to sqrt \n*** _memory_ --- line 4 : invalid argument to abs \n"
         "*** _memory_ --- line 6 : invalid argument to len \nfalsefalse",
         1},
        // Operands of every kind: small and large integers, reals, strings
        // read by many statements, variables, names nothing defines, and
        // expressions.
        {"n = -5  m = abs (-7)  k = abs (-2000000000)  j = 2000000000  f = -1.5  g = abs (f)\n"
         "[n] [m] [k] [j] [g]",
         "-5720000000002000000000" "1.5", 0},
        {"s = \"a\"  t = \"a\"  t = t + \"b\"  u = len (\"a\")  [s] [t] [u]", "aab1", 0},
        {"q = nothing_here  r = len (nothing_there)\n[valid(q)] [valid(r)]",
         "*** _memory_ --- line 1 : invalid argument to len \nfalsefalse", 1},
        {"a = 2  b = 3  c = abs (a - b * 2)  d = abs (a)  a = 5  [c] [d] [a]", "425", 0},
        // A global read by loop bodies and by straight-line statements alike.
        {"a = 3  c = abs (a * a - a)  d = mod (a, 2)\nwhile a < 5 do a = a + 1  e = a * a end\n"
         "f = abs (a * a)  g = a  [c] ` ` [d] ` ` [e] ` ` [f] ` ` [g]",
         "6 1 25 25 5", 0},
        // A global a call's result makes, then read by the same kind of
        // statement, by trees, and written back through var parameters.
        {"e = abs (-3)  e = abs (e * 2 - 1)  f = e + e  [e] ` ` [f]", "5 10", 0},
        {"function inc(var v) v = v + 1 end\np = inc\nk = abs (-4)  p(k)  while k < 7 do k = k + 1 end\n"
         "m = abs (k * 2)  p(m)  n = abs (k * 2 + abs (-2))  [k] ` ` [m] ` ` [n]",
         "7 15 16", 0},
        // Operations on two of them, and reals of every kind.
        {"a = 2  b = 3.5  s = \"t\"  c = abs (a - b)  d = abs (a * 1.25)  e = abs (b + a)  i = 2147483000\n"
         "k = abs (i + 1000)  r = abs (0.1)  q = abs (0.1 + 0.2)  [c] ` ` [d] ` ` [e] ` ` [k] ` ` [r = 0.1] [q = 0.3]\n"
         "x = abs (s - 1)",
         "1.5 2.5 5.5 2147483296 truefalse"
         "*** _memory_ --- line 3 : operands to '-' are not compatible:  string and integer  \n",
         -1},
        // A statement that fails in a try block ends the block there.
        {"try\n  a = 1\n  b = sqrt (\"c\")\n  c = 3\ncatch\n  [errmes.text] ` ` [valid(c)]\nend",
         "invalid argument to sqrt  false", 0},
        // A procedure held in a variable, called by name: a var parameter
        // writes back into a variable, not into a constant.
        {"function inc(var v) v = v + 1 end\np = inc\nu = 1  p(u)  p(u)  p(3)  [u]", "3", 0},
        {"x = unknown_function (1)\n`after`", "*** _memory_ --- line 1 : unrecognised function called unknown_function\nafter", 1},
        // Inside a function, locals and parameters.
        {"function f(a) b = a  c = abs (b)  d = mod (c, 3)  return (d) end\n[f(-7)] [f(9)]", "10", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
    // Many statements, and the last one fails: its own line.
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "v = abs (" + std::to_string(i - 5000) + ")\n";
    text += "w = sqrt (\"x\")\n[v]";
    expect_runs({text, "*** _memory_ --- line 10001 : invalid argument to sqrt \n4999", 1});
    // A journal's shape: each line makes a global that the next reads;
    // read again later, in the other order, each is still its own.
    std::string journal = "function f(e_0) r = abs (e_0)  return (r) end\n";
    for (int i = 0; i < 300; ++i) {
        const std::string e = "e_" + std::to_string(i);
        journal += e + " = abs (" + std::to_string(-i) + ")\ns_" + std::to_string(i) + " = abs (" + e + " * 2)\n";
    }
    journal += "t = 0\n";
    for (int i = 299; i >= 0; --i)
        journal += "t = t + e_" + std::to_string(i) + "\n";
    journal += "[t] ` ` [s_299] ` ` [s_1] ` ` [f(-3)] ` ` [e_0]";
    expect_runs({journal, "44850 598 2 3 0", 0});
}

TEST(KexLanguage, ArithmeticStatementsGiveWhatTheGeneralWayGives)
{
    const Case cases[] = {
        {"x = 1  x = x + 1  x = x + 2 + 3  y = 10  y = x * 2 - y  s = 1.0  s = s + 0.5 * x  [x] ` ` [y] ` ` [s]",
         "7 4 4.5", 0},
        // Integers wrap; a real term makes a real.
        {"i = 2000000000  i = i + i  j = 65536  j = j * j  k = 3  k = k - 2.5  [i] ` ` [j] ` ` [k]",
         "-294967296 0 0.5", 0},
        // Nested deeper than a statement keeps in words, and long products.
        {"a = 1  b = 2  c = 3  d = 4  e = 5  v = a + b * (c - d * (e + a * (b - c)))  w = a * b * c * d * e * a\n"
         "[v] ` ` [w]",
         "-25 120", 0},
        {"r = 1.5  r = r * 2 - 0.25  r = r + r * r  x = 2  x = x + x  [r] ` ` [x]", "10.3125 4", 0},
        // Strings and groups grow where they are, also in a loop, and a
        // group shared with another variable is copied first.
        {"t = \"a\"  t = t + \"b\"  t = t + \"c\" + \"d\"  u = \"x\"  t = t + u + u  t = t + \"-\" + t  [t]",
         "abcdxx-abcdxx", 0},
        {"s = \"\"  i = 0  while i < 5 do s = s + \"ab\"  i = i + 1 end  [s] ` ` [i]", "ababababab 5", 0},
        {"g = {1}  g = g + 2 + {3, 4}  h = g  g = g + 5  [g] ` ` [h]", "{ 1, 2, 3, 4, 5 } { 1, 2, 3, 4 }", 0},
        {"g = {}  i = 0  while i < 3 do g = g + i + {i}  i = i + 1 end  [g]  g = {1}  g = 0 + g  [g]",
         "{ 0, 0, 1, 1, 2, 2 }{ 0, 1 }", 0},
        // Operands of other kinds are reported on the statement's line.
        {"t = \"a\"\nt = t + 1  [t]",
         "*** _memory_ --- line 2 : operands to '+' are not compatible:  string and integer  \n"
         "********************* _memory_ --- line 2 : uninitialised symbol used \n",
         -1},
        {"b = true  b = b + 1  [valid(b)]\nq = 1\nq = q - \"s\"  [valid(q)]",
         "*** _memory_ --- line 1 : operands to '+' are not compatible:  boolean and integer  \nfalse"
         "*** _memory_ --- line 3 : operands to '-' are not compatible:  integer and string  \nfalse",
         -1},
        // Locals, parameters and an enclosing function's variables.
        {"function f(a) b = a  b = b * 2 + a  c = b - a * 3  return (c + b) end  [f(4)]", "12", 0},
        {"function outer() m = 1  function inner() m = m + 10  m = m * 2 - 1 end  inner()  inner()  return (m) end\n"
         "[outer()]",
         "61", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

TEST(KexLanguage, TextsOfStraightLineStatementsKeepEveryByte)
{
    // Every length around a word's four bytes, texts in calls, and one too
    // long to keep in the statement.
    std::string program, expected;
    for (int n = 0; n <= 9; ++n) {
        const std::string text = std::string("abcdéfgh").substr(0, static_cast<std::size_t>(n));
        program += "t" + std::to_string(n) + " = \"" + text + "\"  l" + std::to_string(n) + " = len (\"" + text
                   + "\")\n";
        expected += text + "|";
    }
    for (int n = 0; n <= 9; ++n)
        program += "[t" + std::to_string(n) + "] `|` ";
    program += "[l9] `|` [t3 + t4]\n";
    expected += "9|abcabcd";
    const std::string long_text(5000, 'x');
    program += "w = \"" + long_text + "\"  [len(w)] [len(\"" + long_text + "\")]";
    expected += "50005000";
    expect_runs({program, expected, 0});
}

void answer_seven(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result) { kex_return_integer(result, 7); }

TEST(KexLanguage, TheNewestFunctionTableAnswersANameUntilItLeaves)
{
    expect_runs({"[abs(-3)]", "3", 0});
    {
        // An entry without a function is passed over; a later table wins.
        const kex_func_rec table[] = {{"abs", nullptr}, {"kex_test_seven", answer_seven}, {"abs", answer_seven},
                                      {nullptr, nullptr}};
        Kex_function_table added("test functions", table);
        expect_runs({"[abs(-3)] [kex_test_seven()]", "77", 0});
    }
    expect_runs({"[abs(-3)] [valid(kex_test_seven())]",
                 "3*** _memory_ --- line 1 : unrecognised function called kex_test_seven\nfalse", 1});
}

// A provider of held-back tables is an interface of the registry: listed
// with its owner while installed, run once at the first unknown name and
// then no longer installed.
class Seven_provider : public Kex_table_provider_interface {
public:
    void provide() override
    {
        ++runs;
        table = std::make_unique<Kex_function_table>("test provided functions", entries);
    }
    static constexpr kex_func_rec entries[] = {{"kex_test_provided", answer_seven}, {nullptr, nullptr}};
    int runs = 0;
    std::unique_ptr<Kex_function_table> table;
};

bool provider_installed()
{
    for (const Zor_installed_interface& i : zor_installed_interfaces())
        if (i.name == "kex table provider")
            return i.owner == "test";
    return false;
}

TEST(KexLanguage, TheTableProviderIsAnInterfaceThatRunsOnceAtTheFirstUnknownName)
{
    bool declared = false;
    for (const Zor_interface_declaration& d : kex_interfaces())
        declared = declared || std::string(d.name) == "kex table provider";
    EXPECT_TRUE(declared);

    EXPECT_FALSE(kex_provide_tables());
    Seven_provider provider;
    EXPECT_EQ(kex_install_table_provider(&provider, "test"), nullptr);
    EXPECT_TRUE(provider_installed());
    // Known names do not need it.
    expect_runs({"[abs(-3)]", "3", 0});
    EXPECT_EQ(provider.runs, 0);
    expect_runs({"[kex_test_provided()] [kex_test_provided()]", "77", 0});
    EXPECT_EQ(provider.runs, 1);
    EXPECT_FALSE(provider_installed());
    EXPECT_FALSE(kex_provide_tables());
    EXPECT_EQ(provider.runs, 1);

    // Taken away before it ran, it never runs.
    Seven_provider unused;
    kex_install_table_provider(&unused, "test");
    EXPECT_EQ(kex_install_table_provider(nullptr, nullptr), &unused);
    EXPECT_FALSE(provider_installed());
    expect_runs({"[valid(kex_test_unknown())]",
                 "*** _memory_ --- line 1 : unrecognised function called kex_test_unknown\nfalse", 1});
    EXPECT_EQ(unused.runs, 0);
}

} // namespace

// An if whose branches hold only straight-line statements is kept among
// them; it gives what the same if gives as a tree (forced here by a loop
// in a branch that does nothing), errors naming their own lines.
TEST(KexLanguage, IfsAmongStraightLineStatementsGiveWhatTheirTreesGive)
{
    const Case cases[] = {
        {"n = 0  i = 0\nwhile i < 6 do\n  if i > 2 then n = n + i{T} else n = n - 1 end\n  i = i + 1\nend\n[n]", "9", 0},
        // Nested, without an else, and both branches empty.
        {"x = 1  y = 2\nif y = 2 then if x = 1 then z = \"in\"{T} end else z = \"out\" end\n"
         "if x = 2 then else w = abs (-3) end\nif x < y then end\n[z] [w]",
         "in3", 0},
        {"s = \"a\"\nif true then s = s + \"b\"{T} end\nif false then s = s + \"c\" end\n[s]", "ab", 0},
        // In a function, writing a global and a local.
        {"k = 0\nfunction f(v) m = 1 if v > 2 then k = k + v  m = 5{T} else k = k - 1 end return (m) end\n"
         "[f(3)] [f(1)] [f(5)] [k]",
         "5157", 0},
        // A condition that is no boolean runs neither branch.
        {"x = 1\ny = 2\nif x then y = 3{T} else y = 4 end\n[y]",
         "*** _memory_ --- line 3 : invalid if condition:  integer \n2", -1},
        {"x = 1\nif x = 1 then\n  y = 1{T}\n  z = y + \"a\"\nend\n[y]",
         "*** _memory_ --- line 4 : operands to '+' are not compatible:  integer and string  \n1", -1},
    };
    for (const Case& c : cases) {
        for (const char* filler : {"", "  while false do end"}) {
            Case run = c;
            run.program.replace(run.program.find("{T}"), 3, filler);
            expect_runs(run);
        }
    }
}

// A long program of a journal's shape: thousands of globals, each made by
// one line and read again by later ones in a scattered order, beside names
// that differ only in their last characters or past the characters that
// count; every read finds its own variable.
TEST(KexLanguage, ManyGlobalsOfAJournalAreEachTheirOwn)
{
    constexpr int n = 5000;
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "e_" + std::to_string(i) + " = abs (" + std::to_string(-i) + ")\n";
    // Names of 32 characters and more: only the first 32 count.
    const std::string prefix(31, 'g');
    text += prefix + "a = 1\n" + prefix + "b = 2\n" + prefix + "ab = 3\n" + prefix + "ac = 4\n";
    text += "t = 0\n";
    long long expected = 0;
    for (int k = 0; k < n; ++k) {
        const int i = static_cast<int>((static_cast<long long>(k) * 7919) % n);
        text += "t = t + e_" + std::to_string(i) + "\n";
        expected += i;
    }
    text += "[t] ` ` [e_1] ` ` [e_10] ` ` [e_100] ` ` [e_4999] ` ` [" + prefix + "a] ` ` [" + prefix + "b]";
    expect_runs({text, std::to_string(expected) + " 1 10 100 4999 4 2", 0});
}

// Lines that begin like a journal's statement but are not one, and a
// syntax error far down a long one: the error names its own line and
// nothing runs.
TEST(KexLanguage, ALongJournalReportsItsSyntaxErrorAtItsOwnLine)
{
    std::string text;
    int line = 0;
    for (int i = 0; line < 9999; ++i) {
        const std::string e = "e_" + std::to_string(i);
        // A statement over two lines only where both fit before the error.
        switch (i % 5 == 2 && line == 9998 ? 0 : i % 5) {
        case 0: text += e + " = abs (-1)\n"; line += 1; break;
        case 1: text += e + " = len (\"a(b) \\\" )\") // e_0 = )\n"; line += 1; break;
        case 2: text += e + " = abs (e_" + std::to_string(i - 2) + ",\n  e_" + std::to_string(i - 1) + ")\n"; line += 2; break;
        case 3: text += "f" + e + " = abs (e_" + std::to_string(i - 3) + ") /* ( */\n"; line += 1; break;
        default: text += e + "_x = e_" + std::to_string(i - 4) + "\n"; line += 1; break;
        }
    }
    ASSERT_EQ(line, 9999);
    const std::string bad = "e_99999 = abs (1 ))";
    text += bad + "\n`ran`";
    Mes_print_capture captured;
    const int status = kex_run_program_text(text.c_str());
    const std::string out = captured.take();
    EXPECT_EQ(out.rfind("*** _memory_ --- line 10000 : unrecognised statement", 0), 0u) << out.substr(0, 200);
    EXPECT_EQ(out.find("ran"), std::string::npos) << "a program that does not parse does not run";
    EXPECT_NE(status, 0);
}
