// The symbol functions of "d2 functions" from KEX: the old lists get the
// text parameters before the height and their values computed from the
// points and texts; the new lists reach the actions unchanged; other
// counts are refused with each function's text.

#include "afi_journal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

const std::string points = "a = pt(0, 0)\nb = pt(10, 5)\nc = pt(20, 0)\n";

// The action's own arguments (after the four text parameters) of each call.
std::vector<Args> own_arguments(const Afi_run& run, const std::string& action)
{
    std::vector<Args> calls;
    for (const std::string& call : run.calls_of(action)) {
        const Args all = afi_arguments(call);
        calls.push_back(all.size() > 4 ? Args(all.begin() + 4, all.end()) : Args{});
    }
    return calls;
}

double number_in(const std::string& text, std::size_t which)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i <= which; ++i) {
        at = text.find_first_of("-0123456789", at);
        if (i < which)
            at = text.find_first_not_of("-0123456789.", at);
    }
    return std::atof(text.c_str() + at);
}

}  // namespace

TEST(Afi_symbols, AReferenceMarksFrameLiesOnTheSideTheLeaderComesFrom)
{
    const Afi_run run = afi_run(points + R"kex(
symbol_reference(a, b, "A", 3.5)
symbol_reference(a, pt(-10, 5), "A", 3.5)
symbol_reference(a, pt(10, 0), "A", 3.5)
symbol_reference(a, pt(0, 10), "A", 3.5)
symbol_reference("Helvetica", 0.0, 1.0, 3.5, "B", a, b, {7.0, 0.0})
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    const std::vector<Args> calls = own_arguments(run, "symbol_reference");
    ASSERT_EQ(calls.size(), 5u) << run.said();
    EXPECT_EQ(calls[0], (Args{"\"A\"", "pt(0.0, 0.0)", "pt(10.0, 5.0)",
                              "{ 2.0, 0.0, 0.0 }"}));
    EXPECT_EQ(calls[1][3], "{ -2.0, 0.0, 0.0 }");
    EXPECT_EQ(calls[2][3], "{ 0.0, 0.0, 0.0 }");
    EXPECT_EQ(calls[3][3], "{ 0.0, 0.0, 0.0 }");
    EXPECT_EQ(calls[4], (Args{"\"B\"", "pt(0.0, 0.0)", "pt(10.0, 5.0)",
                              "{ 7.0, 0.0, 0.0 }"}));
    EXPECT_EQ(afi_arguments(run.calls_of("symbol_reference")[0])[0], "\"Helvetica\"");
}

TEST(Afi_symbols, LeadersPutTheirTextAfterTheDirectionOfTheLeader)
{
    const Afi_run run = afi_run(points + R"kex(
symbol_comment(a, pt(10, 0), "Hello", 2.5)
symbol_comment(a, pt(0, 10), "Hello", 2.5)
symbol_comment(a, pt(-10, 0), "Hello", 2.5)
symbol_comment(a, pt(0, -10), "Hello", 2.5)
symbol_spanner(a, pt(10, 0), "Hello", 2.0)
symbol_comment("Helvetica", 0.0, 1.0, 2.0, "arrow", 0.0, "text", a, 1.0, b, b, {1.0, 2.0})
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    const std::vector<Args> calls = own_arguments(run, "symbol_comment");
    ASSERT_EQ(calls.size(), 6u) << run.said();
    EXPECT_EQ(calls[0], (Args{"\"arrow\"", "0.0", "\"Hello\"", "pt(0.0, 0.0)",
                              "1.0", "pt(10.0, 0.0)", "pt(10.0, 0.0)",
                              "{ 0.0, -1.25, 0.0 }"}));
    // Up: half the text's width to the left; left: all of it; down: half of
    // it and a whole scale below.
    const double half = number_in(calls[1][7], 0);
    EXPECT_LT(half, 0.0) << calls[1][7];
    EXPECT_EQ(number_in(calls[1][7], 1), 0.0) << calls[1][7];
    EXPECT_DOUBLE_EQ(number_in(calls[2][7], 0), 2 * half) << calls[2][7];
    EXPECT_EQ(number_in(calls[2][7], 1), -1.25) << calls[2][7];
    EXPECT_DOUBLE_EQ(number_in(calls[3][7], 0), half) << calls[3][7];
    EXPECT_EQ(number_in(calls[3][7], 1), -2.5) << calls[3][7];
    // The spanner's leader ends in a point.
    EXPECT_EQ(calls[4][0], "\"point\"");
    EXPECT_EQ(calls[4][7], "{ 0.0, -1.0, 0.0 }");
    EXPECT_EQ(calls[5][7], "{ 1.0, 2.0, 0.0 }");
}

TEST(Afi_symbols, BalloonsTakeTheOldListOfEightAndTheirOwnJournalledList)
{
    const Afi_run run = afi_run(points + R"kex(
b = symbol_balloon({{1, 0}, "bal_circle"}, "7", "A-1", "2", {}, a, posball_absolute({10, 10}), 3.5)
symbol_balcopy({{1, 0}, "bal_circle"}, "3", "8", {}, b, c, posball_absolute({4, 4}), 2.5)
symbol_balloon("Helvetica", 0.0, 1.0, 5.0, {{1, 0}, "bal_circle"}, "9", "B-2", "1", {}, c, posball_absolute({1, 1}))
symbol_balcopy("Helvetica", 0.0, 1.0, 5.0, {{1, 0}, "bal_circle"}, "4", "5", {}, b, a, posball_absolute({2, 2}))
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    const std::vector<Args> balloons = own_arguments(run, "symbol_balloon");
    const std::vector<Args> copies = own_arguments(run, "symbol_balcopy");
    ASSERT_EQ(balloons.size(), 2u) << run.said();
    ASSERT_EQ(copies.size(), 2u) << run.said();
    // The old list: the scale is the height, the numbers in the action's
    // order (a copy has its quantity before its position number), si gives
    // way to an empty group.
    EXPECT_EQ(afi_arguments(run.calls_of("symbol_balloon")[0])[3], "3.5");
    EXPECT_EQ(Args(balloons[0].begin() + 1, balloons[0].end()),
              (Args{"\"7\"", "\"A-1\"", "\"2\"", "{  }",
                    "pt(0.0, 0.0)", "posball_absolute ({ 10.0, 10.0 })"}));
    EXPECT_EQ(copies[0][1], "\"8\"");
    EXPECT_EQ(copies[0][2], "\"3\"");
    EXPECT_EQ(copies[0][5], "pt(20.0, 0.0)");
    // The action's own eleven cells, as the journal writes them, pass
    // unchanged.
    EXPECT_EQ(balloons[1][1], "\"9\"");
    EXPECT_EQ(balloons[1][5], "pt(20.0, 0.0)");
    EXPECT_EQ(copies[1][1], "\"4\"");
    EXPECT_EQ(copies[1][2], "\"5\"");
}

TEST(Afi_symbols, SectionsTaperRawAndFormSymbolsGetTheirComputedValues)
{
    const Afi_run run = afi_run(points + R"kex(
symbol_section(3.5, {a, b, c}, "A", "B", {1.0, 2.0})
symbol_section(3.5, {a}, Kex_invalid, "B", wcoord_absolute({3, 4, 0}))
symbol_section(3.5, {a, b}, Kex_invalid, "B", wcoord_absolute({3, 4, 0}))
l1 = seg(a, b)
l2 = seg(b, c)
symbol_cone({{"digits", 2}}, "", {"pnul"}, "", 3.5, {40.0, 7.0}, l1, l2, c)
symbol_raw(3.5, Kex_invalid, "b", Kex_invalid, Kex_invalid, 2.05, Kex_invalid, "rline", a, a, angle_absolute(0))
symbol_raw(3.5, Kex_invalid, "b", Kex_invalid, "dpar", 4.0, "f", "rline", a, b, angle_absolute(30))
symbol_form(a, b, "cilindric", "0.1", {"A"}, 3.5)
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    const std::vector<Args> sections = own_arguments(run, "symbol_section");
    ASSERT_EQ(sections.size(), 2u) << run.said();
    EXPECT_EQ(sections[0], (Args{"\"dotted\"",
                                 "{{pt(0.0, 0.0), \"A\", { 1.0, 2.0, 0.0 }}, "
                                 "{pt(10.0, 5.0), \"\", { 1.0, 2.0, 0.0 }}, "
                                 "{pt(20.0, 0.0), \"B\", { 1.0, 2.0, 0.0 }}}"}));
    // A single point reaches the action, which refuses it; without a first
    // text the first point gets an empty one and the last the last text.
    EXPECT_NE(run.said().find("At least two different points are needed"), std::string::npos) << run.said();
    EXPECT_EQ(sections[1][1], "{{pt(0.0, 0.0), \"\", wcoord_absolute ({ 3.0, 4.0, 0.0 })}, "
                              "{pt(10.0, 5.0), \"B\", wcoord_absolute ({ 3.0, 4.0, 0.0 })}}");

    // The taper's offset: the x of the position less the width of the pre
    // text (none here); its start a coordinate on the point.
    const std::vector<Args> cones = own_arguments(run, "symbol_cone");
    ASSERT_EQ(cones.size(), 1u) << run.said();
    EXPECT_EQ(cones[0][4], "{ 40.0, 0.0, 0.0 }");
    EXPECT_EQ(cones[0][7], "coord_onpoint (pt(20.0, 0.0))");

    const std::vector<Args> raws = own_arguments(run, "symbol_raw");
    ASSERT_EQ(raws.size(), 2u) << run.said();
    EXPECT_EQ(raws[0], (Args{"\"rline\"", "rawval_x1 (\"\")", "\"b\"",
                             "rawval_x1 (\"\")", "\"ddummy\"", "\"2.05\"",
                             "\"\"", "angle_absolute (0.0)", "pt(0.0, 0.0)", "pt(0.0, 0.0)"}));
    // Two points: the angle is 0 whatever is given; 4.0 is written 4.
    EXPECT_EQ(raws[1][4], "\"dpar\"");
    EXPECT_EQ(raws[1][5], "\"4\"");
    EXPECT_EQ(raws[1][7], "0.0");

    const std::vector<Args> forms = own_arguments(run, "symbol_form");
    ASSERT_EQ(forms.size(), 1u) << run.said();
    EXPECT_EQ(forms[0][0], "\"cylindric\"");
    EXPECT_EQ(forms[0][5], "{ 13.5, 0.0, 0.0 }");
}

TEST(Afi_symbols, WeldsAndBalloonsKeepTheActionsOwnListsAndWrongCountsAreRefused)
{
    const Afi_run run = afi_run(points + R"kex(
f = weldfork_absolute({"w_fork", {"first line", "second line"}})
symbol_weld("normal", "this_side", {a}, {1, 2}, angle_absolute(0), {{"on_line", "", "V", "", "", ""}}, f, 3.5)
symbol_weld("Helvetica", 0.0, 1.0, 5.0, "normal", "other_side", {b}, {1, 2}, angle_absolute(0), {{"on_line", "", "V", "", "", ""}}, f)
symbol_weld(1, 2, 3)
symbol_comment(1, 2)
symbol_spanner("Helvetica", 0.0, 1.0, len(2), "arrow", angle_absolute(0), "text", a, 1.0, b, b, {1, 2})
symbol_section(1)
symbol_cone(1, 2, 3, 4, 5, 6, 7)
symbol_raw(1)
symbol_form(1, 2, 3, 4, 5, 6)
symbol_reference(1, 2, 3, 4, 5)
symbol_reference(a, 2, "x", 3)
symbol_balloon(1, 2, 3)
symbol_balcopy(1, 2, 3, 4, 5, 6, {}, 8)
)kex");
    const std::vector<Args> welds = own_arguments(run, "symbol_weld");
    ASSERT_EQ(welds.size(), 2u) << run.said();
    EXPECT_EQ(welds[0], (Args{"\"normal\"", "\"this_side\"", "{pt(0.0, 0.0)}", "{ 1.0, 2.0, 0.0 }",
                              "angle_absolute (0.0)", "{{\"on_line\", \"\", \"V\", \"\", \"\", \"\"}}",
                              "weldfork_absolute ({ \"w_fork\", { \"first line\", \"second line\" } })"}));
    // The action's own list, which the function hides, passes unchanged.
    EXPECT_EQ(welds[1][1], "\"other_side\"");
    struct Refusal {
        const char* function;
        const char* text;
    } refusals[] = {
        {"symbol_weld", "symbol_weld compatibility"},
        {"symbol_comment", "number of arguments must be 4 or 12"},
        {"symbol_spanner", "(p1,p2,s,scale)"},
        {"symbol_section", "number of arguments must be 5 or 6"},
        {"symbol_cone", "number of arguments must be 7 or 9"},
        {"symbol_raw", "number of arguments must be 11 or 14"},
        {"symbol_form", "number of arguments must be 6 or 10"},
        {"symbol_reference", "number of arguments must be 4 or 8"},
        {"symbol_balloon", "display, pos_number, id_number, numberof, si, part_point, posballoon, scale"},
        {"symbol_balcopy", "posballoon"},
    };
    for (const Refusal& r : refusals) {
        const std::string expected =
            std::string("Function ") + r.function + " : wrong argument(s): ( " + r.text + " ) expected.";
        EXPECT_NE(run.said().find(expected), std::string::npos) << expected << "\n" << run.said();
    }
    for (const char* action : {"symbol_comment", "symbol_section", "symbol_cone", "symbol_raw", "symbol_form",
                               "symbol_reference", "symbol_balloon", "symbol_balcopy"})
        EXPECT_TRUE(run.calls_of(action).empty()) << action;
}
