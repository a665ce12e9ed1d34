// Programs run as texts: what they print and the status they end with.

#include "v3_kex_run_support.h"

#include <gtest/gtest.h>

namespace {

// Runs short programs as texts and compares all they print, error messages included, and their
// final status with a table. In the programs [x] prints a value and backquotes print literal text,
// so one row can check several results. The status is 0 for a clean run, -1 after an error that
// lets the run go on, 1 for a failed call such as an unknown function, and -2 for a text that does
// not parse.
struct Case {
    const char* text;
    const char* output;
    int status;
};

void run_table(const Case* cases, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        // The expectations below are shared by all rows, so the trace is what tells which program
        // failed.
        SCOPED_TRACE(cases[i].text);
        const V3_kex_outcome got = v3_kex_run_captured(cases[i].text);
        EXPECT_EQ(got.output, cases[i].output);
        EXPECT_EQ(got.status, cases[i].status);
    }
}

TEST(V3_kex_programs, Operators)
{
    // Power has no precedence over multiplication and both group from the left: 2 - 3 * 4 ** 2 is
    // 2 - (12 ** 2) = -142, and 2 ** 3 ** 2 is 8 ** 2 = 64. Integer division drops the fraction
    // towards zero, sums wrap at 32 bits, and a shift by 33 acts as a shift by 1. The sums start
    // from 2147483646 because 2147483647 is refused as a literal.
    const Case cases[] = {
        {"[7 / 2]` `[-7 / 2]` `[2 ** 10]` `[2 ** (-1)]` `[2.0 ** (-1)]", "3 -3 1024 1 0.5", 0},
        {"[valid(7 / 0)]` `[valid(7.0 / 0)]", "false false", 0},
        {"[2 - 3 * 4 ** 2]` `[- 2 + 5]` `[2 ** 3 ** 2]", "-142 3 64", 0},
        {"[\"abc.top\" - \"*.top\"]` `[valid(\"abc\" - \"a*bc\")]` <`[\"abc\" - \"abc*\"]`>`", "abc false <>", 0},
        {"[6 or 3]` `[6 and 3]` `[not 0]` `[not true]` `[1 << 4]` `[-16 >> 2]` `[1 << 33]", "7 2 -1 false 16 -4 2", 0},
        {"[2147483646 + 1]` `[2147483646 + 2]", "2147483647 -2147483648", 0},
        {"[\"ab\" + \"cd\"]` `[1 + 2.5]` `[2 = 2.0]` `[2 = \"2\"]` `[1 < 2]` `[\"a\" != \"b\"]", "abcd 3.5 true false true true", 0},
        {"[3 in {1, 2, 3}]` `[4 in {1, 2}]", "true false", 0},
        {"[0x1F]` `[1e3]` `[2147483647.0]", "31 1000 2.147484e+09", 0},
    };
    run_table(cases, std::size(cases));
}

TEST(V3_kex_programs, TypeErrorsReportOnceAndLeaveInvalid)
{
    // A type error does not stop the program. The loop row meets the same error in three rounds,
    // prints its message once and still reaches [i], which gives 3; the status stays -1.
    const Case cases[] = {
        {"x = 1 + \"a\"", "*** memory --- line 1 : operands to '+' are not compatible:  integer and string  \n", -1},
        {"x = \"a\" * \"b\"", "*** memory --- line 1 : operands to '*' have wrong type:  string and string  \n", -1},
        {"x = - \"a\"", "*** memory --- line 1 : operand to '-' has wrong type:  string \n", -1},
        {"x = 2 < \"2\"", "*** memory --- line 1 : comparing incompatible types:  integer and string  \n", -1},
        {"if 1 then end", "*** memory --- line 1 : invalid if condition:  integer \n", -1},
        {"i = 0 while i < 3 do x = i + \"a\" i = i + 1 end [i]",
         "*** memory --- line 1 : operands to '+' are not compatible:  integer and string  \n3", -1},
        {"x = 3 in 4", "*** memory --- line 1 : right operand to in is not a group:  integer and integer  \n", -1},
    };
    run_table(cases, std::size(cases));
}

TEST(V3_kex_programs, Statements)
{
    // A case label must match in type too: 2 does not select 2.0, although 2 = 2.0 is true. Loop
    // variables and function locals are unknown again afterwards. The right side of "or" and "and"
    // runs only when needed, which the printed "evaluated" shows. In the nested functions inner()
    // finds the x of outer() from either depth: 5 * 10 + (5 + 1) = 56, printed twice.
    const Case cases[] = {
        {"for x in {1, 2, 3} separate by `,` do [x] end [valid(x)]", "1,2,3false", 0},
        {"switch 2 case 1: `a` case 2: `b` otherwise: `c` end", "b", 0},
        {"switch 2 case 2.0: `a` otherwise: `c` end", "c", 0},
        {"i = 0 while i < 3 do [i] i = i + 1 end", "012", 0},
        {"function f(n) if n < 2 then return(n) end return(f(n - 1) + f(n - 2)) end [f(10)]", "55", 0},
        {"function inc(var a) a = a + 1 end x = 1 inc(x) inc(x) [x]", "3", 0},
        {"function g() forward function h() return(g()) end function g() return(7) end [h()]", "7", 0},
        {"function f() y = 5 return(y) end [f()] [valid(y)]", "5false", 0},
        // The same call without arguments from two depths reaches the same frame.
        {"function outer() x = 5 function inner() return(x) end function deeper() y = 1 return(inner() + y) end "
         "return(inner() * 10 + deeper()) end [outer()] [outer()]",
         "5656", 0},
        {"`a``b`", "a`b", 0},
        {"escape # #x# nl sp 3 #y#", "x\n   y", 0},
        {"[255;6;x]`|`[255;-6;x]`|`[1.5]`|`[1.5;0;f3]`|`[1234567.8]", "    ff|ff    |1.5|1.500|1234568", 0},
        {"[{1, \"ab\", {}}]", "{ 1, ab, {  } }", 0},
        {"[valid(x)]", "false", 0},
        {"ifx = 1 if(ifx = 1)then `yes` end", "yes", 0},
        {"[{1 2}]", "{ 1, 2 }", 0},
        {"function f() `evaluated` return(true) end [true or f()]` `[false and f()]` `[false or f()]",
         "true false evaluatedtrue", 0},
    };
    run_table(cases, std::size(cases));
}

TEST(V3_kex_programs, Groups)
{
    // "or", "and" and "-" treat groups as sets, while "+" joins them and keeps duplicates.
    // Assignment acts as a copy: after y = x, the line x = y + x gives { 1, 2, 1, 2 } and y stays
    // { 1, 2 }. Elements count from 1, so el_0 is invalid, as is el_3 of a pair. Sorting leaves
    // elements with equal keys in their old order, so { 2, 9 } stays ahead of { 2, 7 } even with
    // desc.
    const Case cases[] = {
        {"g = {1, 2, 3} h = {2, 3, 4} [g or h] [g and h] [g * h] [g - h] [g - 2]",
         "{ 1, 2, 3, 4 }{ 2, 3 }{ 2, 3 }{ 1 }{ 1, 3 }", 0},
        {"g = {1} + 2 h = 0 + g [g] [h] [g + {5, 6}]", "{ 1, 2 }{ 0, 1, 2 }{ 1, 2, 5, 6 }", 0},
        {"x = {1} y = {2} x = x + y y = x x = y + x [x] [y]", "{ 1, 2, 1, 2 }{ 1, 2 }", 0},
        {"g = {1, 2} [g.first] [g.tail] [g.el_2] [valid(g.el_3)] [valid(g.el_0)] [valid(g.el_x)]",
         "1{ 2 }2falsefalsefalse", 0},
        {"g = {5} e = {} [g.tail] [valid(e.first)] [valid(e.tail)]", "{  }falsefalse", 0},
        {"g = {{1}, {2}} h = g h = h + {3} [g] [h]", "{ { 1 }, { 2 } }{ { 1 }, { 2 }, 3 }", 0},
        {"[{3, 1, 2} where . > 1] [{{2, 1}, {1, 2}, {1, 1}} sort by .el_1, .el_2]",
         "{ 3, 2 }{ { 1, 1 }, { 1, 2 }, { 2, 1 } }", 0},
        {"[{{2, 9}, {1, 8}, {2, 7}} sort by .el_1 desc]", "{ { 2, 9 }, { 2, 7 }, { 1, 8 } }", 0},
        {"[{{1, 8}, {2, 7}, {1, 9}} sort by .el_1 and group]", "{ { { 1, 8 }, { 1, 9 } }, { { 2, 7 } } }", 0},
        {"[{1, 2} = {1, 2}] [{1, 2} = {2, 1}]", "truefalse", 0},
    };
    run_table(cases, std::size(cases));
}

TEST(V3_kex_programs, SyntaxErrorsRunNothing)
{
    const Case cases[] = {
        {"`a` x = ", "*** memory --- line 1 : invalid right operand to assignment \n", -2},
        {"x = \"ab\tc\"", "*** memory --- line 1 : invalid string constant \n", -2},
        {"x = {1, }", "*** memory --- line 1 : group syntax error : expression expected after , \n", -2},
        {"x = 2147483647", "*** memory --- line 1 : number out of range \n", -2},
        {"if true `a` end", "*** memory --- line 1 : no then statement found \n", -2},
        {"while true `a` end", "*** memory --- line 1 : syntax error in while statement \n", -2},
        {"function f(a) end function f(b) end", "*** memory --- line 1 : function declared twice \n", -2},
        {"function f(a) forward\nfunction f(a, b) end", "*** memory --- line 2 : forward declaration with different argument count \n", -2},
        {"function f(a) end\nf(1, 2)", "*** memory --- line 2 : wrong number of arguments \n", -2},
        {"function f(var a) end\nf(1)", "*** memory --- line 2 : cannot pass expression or constant as var argument \n", -2},
        {"function f(a, var b) end\nx = 1 f(1,\n2)", "*** memory --- line 3 : cannot pass expression or constant as var argument \n", -2},
        {"x = a < b < c", "*** memory --- line 1 : unrecognised statement \n", -2},
        {"/ x", "*** memory --- line 1 : invalid comment \n", -2},
        {"[1", "*** memory --- line 1 : syntax error in substitute \n", -2},
        {"x = 1 +", "*** memory --- line 1 : invalid right operand in expression \n", -2},
        {"x = 1 * ", "*** memory --- line 1 : invalid right operand in term \n", -2},
        {"x = true and", "*** memory --- line 1 : invalid right operand to and \n", -2},
        {"if true then `a`", "*** memory --- line 1 : end expected at \n", -2},
    };
    run_table(cases, std::size(cases));
}

TEST(V3_kex_programs, BuiltinsAndSystemVariables)
{
    // Reading a field of errmes clears that field alone: the second errmes.text is empty while
    // errmes.line still gives 1. In the loop the message is printed once, yet each round sets the
    // text anew, hence three times false. A syntax error inside eval leaves an invalid value and
    // the outer program goes on.
    const Case cases[] = {
        {"[eval(\"1 + 2\")]` `[valid(eval(\"1 +\"))]", "3 *** memory --- line 1 : invalid right operand in expression \nfalse", -1},
        {"x = eval(1)", "*** memory --- line 1 : wrong arguments to eval \n", 1},
        {"x = nosuch(1)", "*** memory --- line 1 : unrecognised function called \n", 1},
        {"x = 1 + \"a\" [errmes.text]`|`[errmes.text]`|`[errmes.line]`|`[valid(errmes.line)]",
         "*** memory --- line 1 : operands to '+' are not compatible:  integer and string  \n"
         "operands to '+' are not compatible:  integer and string  ||1|false",
         -1},
        {"[valid(kex_arg_0)]` `[\"eval\" in kex_function_list]", "false true", 0},
        {"i = 0 while i < 3 do x = 1 + \"a\" [errmes.text = \"\"] i = i + 1 end",
         "*** memory --- line 1 : operands to '+' are not compatible:  integer and string  \nfalsefalsefalse", -1},
        {"[\"errmes record\" in kex_object_type_list]", "false", 0},
    };
    run_table(cases, std::size(cases));
}

// A journal names thousands of globals: each keeps its own value however
// many are made after it, and a name never assigned stays unknown.
TEST(V3_kex_programs, ManyGlobalsKeepTheirValues)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "g" + std::to_string(i) + " = " + std::to_string(3 * i) + "\n";
    text += "a_rather_long_global_name = 5\n";
    // The reads take the first, a middle and the last global: g1499 + g2999 is 4497 + 8997 =
    // 13494. g3000 is one past the last name assigned, so it must be invalid.
    text += "[g0]` `[g1]` `[g1499 + g2999]` `[a_rather_long_global_name]` `[valid(g3000)]";
    const V3_kex_outcome got = v3_kex_run_captured(text.c_str());
    EXPECT_EQ(got.output, "0 3 13494 5 false");
    EXPECT_EQ(got.status, 0);
}

} // namespace
