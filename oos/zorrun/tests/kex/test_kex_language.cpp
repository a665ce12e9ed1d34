// Results that a reader of the language expects: conversions of texts and
// calls bound where they are written.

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

} // namespace
