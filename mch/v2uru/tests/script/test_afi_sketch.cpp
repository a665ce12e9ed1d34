// The sketch and shortcut functions of "d2 functions" from KEX: chains of
// dimensions with every text and layout parameter fixed, and shortcuts that
// hand their arguments to construction actions.

#include "afi_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// The arguments after the eight text parameters.
Args own(const std::string& call)
{
    const Args all = afi_arguments(call);
    return all.size() > 8 ? Args(all.begin() + 8, all.end()) : Args{};
}

}  // namespace

TEST(Afi_sketch, SketchedChainsGetFixedTextsAndPairsOfTheirHeads)
{
    const Afi_run run = afi_run(R"kex(a = pt(0, 0)
b = pt(10, 5)
c = pt(20, 0)
scetch_chain(a, c, angle_absolute(0), {b, c})
scetch_parallel(a, {b}, posmeas_absolute({0, 8, 0}), true)
scetch_parallel(a, {b}, posmeas_absolute({0, 8, 0}), false)
scetch_online({b, c}, posmeas_absolute({0, 8, 0}), true)
scetch_chain(a, c, angle_absolute(0), 5)
scetch_online(1, 2, 3, 4)
scetch_parallel(a, {b}, 1, "yes")
)kex");
    const std::vector<std::string> relative = run.calls_of("measure_relative");
    ASSERT_EQ(relative.size(), 3u) << run.said();
    const Args first = afi_arguments(relative[0]);
    // The fixed values: no control, no pre text, an empty post text, no
    // comment, Helvetica at 3.5.
    EXPECT_EQ(Args(first.begin() + 1, first.begin() + 8),
              (Args{"\"\"", "posttext_pnul ()", "\"\"", "\"Helvetica\"",
                    "0.0", "1.0", "3.5"}))
        << relative[0];
    EXPECT_EQ(own(relative[0]),
              (Args{"angle_absolute (0.0)", "0.0", "pt(0.0, 0.0)",
                    "{{pt(10.0, 5.0), { 0.0, 0.0, 0.0 }}, {pt(20.0, 0.0), { 0.0, 0.0, 0.0 }}}",
                    "posmeas_onpoint (pt(20.0, 0.0))"}));
    EXPECT_EQ(own(relative[1])[0], "0.0");
    EXPECT_EQ(own(relative[1])[1], "7.0");
    EXPECT_EQ(own(relative[2])[0], "90.0");
    // Heads that are no group give no pairs: the action's parameters decide
    // on an empty chain (and refuse it).
    EXPECT_NE(run.said().find("Invalid parameter type : measure_relative : pks"), std::string::npos) << run.said();
    const std::vector<std::string> chain = run.calls_of("measure_chain");
    ASSERT_EQ(chain.size(), 1u) << run.said();
    EXPECT_EQ(own(chain[0]).size(), 3u) << chain[0];
    EXPECT_NE(run.said().find("Function scetch_online : wrong argument(s): ( head_selected ,pos, hor_ver ) expected."),
              std::string::npos)
        << run.said();
    EXPECT_NE(run.said().find("Function scetch_parallel : wrong argument(s): ( ref_p, head_selected, pos, hor_var ) "
                              "expected."),
              std::string::npos)
        << run.said();
}

TEST(Afi_sketch, ShortcutsHandTheirArgumentsToTheConstructionActions)
{
    const Afi_run run = afi_run(R"kex(k = circ(0, 0, 5)
circle_arconcircleangles(zl, {"solid", 0.5}, "no_axes", "counterclock", k, angle_absolute(0), angle_absolute(90))
scetch_makecont()
scetch_makeplane()
)kex");
    EXPECT_EQ(afi_arguments(run.last_call_of("circle_arconcirangles")).size(), 7u) << run.said();
    // The tracing actions decide on an empty list (here they are not for
    // programs): the shortcut adds no error of its own.
    EXPECT_EQ(run.said().find("Function scetch_make"), std::string::npos) << run.said();
}
