// Results that a reader of the language expects: conversions of texts.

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

} // namespace
