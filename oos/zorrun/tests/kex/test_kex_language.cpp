// Results that a reader of the language expects: conversions of texts,
// calls bound where they are written, the text of groups, the order of a
// sort over keys of mixed kinds, and the limits of strings and groups.

#include "kex/kex.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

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
        // Written before its function: not reached, and the report names nothing.
        {"x = later(1)\n[valid(x)]\nfunction later(a) return (a + 1) end\n[later(1)]",
         "*** _memory_ --- line 1 : unrecognised function called \nfalse2", 1},
        {"function f() return (g()) end\nfunction g() return (1) end\nx = f()",
         "*** _memory_ --- line 1 : unrecognised function called \n", 1},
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

} // namespace
