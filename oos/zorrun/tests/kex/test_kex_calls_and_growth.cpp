// Results that the interpreter's quick ways must keep: deep and nested
// calls, var parameters, errors raised inside calls and appends at their
// own lines, and groups that grow large, are copied while growing and are
// walked.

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

TEST(KexCallsAndGrowth, CallsKeepTheirResultsAtEveryDepth)
{
    const Case cases[] = {
        // Deeper than any frame the value stack held before.
        {"function down(n) if n = 0 then return (0) end return (n + down(n - 1)) end\n[down(5000)]", "12502500", 0},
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
        {"function s(n) t = \"x\" + string(n) if n = 0 then return (t) end return (s(n - 1)) end\n[s(2000)] [s(3)]",
         "x0x0", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

TEST(KexCallsAndGrowth, ErrorsInsideCallsAndAppendsNameTheirOwnLine)
{
    const Case cases[] = {
        {"function bad(n)\n  if n = 0 then return (1 + \"a\") end\n  return (bad(n - 1))\nend\ny = bad(3)",
         "*** _memory_ --- line 2 : operands to '+' are not compatible:  integer and string  \n", -1},
        {"i = 0\nwhile i < 3 do i = i + {1} end",
         "*** _memory_ --- line 2 : comparing incompatible types:  group and integer  \n", -1},
        {"s = \"a\"\ns = s + 1 + \"b\"",
         "*** _memory_ --- line 2 : operands to '+' are not compatible:  string and integer  \n", -1},
        // Caught inside a call inside a loop: the loop goes on.
        {"function f(k) return (k + \"z\") end\nn = 0  i = 0\nwhile i < 3 do try n = n + f(i) catch n = n + 1 end "
         "i = i + 1 end\n[n]",
         "3", 0},
    };
    for (const Case& c : cases)
        expect_runs(c);
}

TEST(KexCallsAndGrowth, LargeGroupsKeepEveryElementThroughGrowth)
{
    const Case cases[] = {
        // Past every growth step: length, ends and sum.
        {"g = {}  i = 0\nwhile i < 300000 do g = g + i  i = i + 1 end\n"
         "t = 0.0\nfor e in g do t = t + e end\n[len(g)] [g.first] [g.el_300000] [t; 0; f 1]",
         "300000" "0" "299999" "44999850000.0", 0},
        // A copy taken while the group grows stays as it was.
        {"g = {}  i = 0\nwhile i < 100000 do g = g + i  if i = 40000 then h = g end  i = i + 1 end\n"
         "[len(h)] [h.el_40001] [len(g)]",
         "4000140000100000", 0},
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

} // namespace
