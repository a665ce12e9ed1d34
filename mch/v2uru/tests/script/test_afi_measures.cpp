// The dimension and position functions of "d2 functions" from KEX: each
// runs its action with the caller's list or the converted old list (read
// back from the journal), and refuses other counts with its text.

#include "afi_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// KEX statements put before the program of each test, so the calls can use a, b, c, k, l1, l2 and
// ctl. The expected texts repeat these coordinates, for example b as "pt(10.0, 5.0)", and the
// left-to-right checks need a to lie left of b. Changing a point here means changing the
// expectations with it.
const std::string points = "a = pt(0, 0)\nb = pt(10, 5)\nc = pt(20, 0)\nk = circ(30, 0, 5)\nl1 = seg(a, b)\nl2 = seg(b, c)\n"
                           "ctl = {{\"digits\", 2}}\n";

// The arguments of the last call of the action from the `from`-th on.
std::vector<std::string> tail(const Afi_run& run, const std::string& action, std::size_t from)
{
    // A call with no more than `from` arguments gives an empty list instead of an iterator past
    // the end, so a call that is too short fails its comparison with a readable difference.
    const std::vector<std::string> all = afi_arguments(run.last_call_of(action));
    return all.size() > from ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                             : std::vector<std::string>{};
}

using Args = std::vector<std::string>;

}  // namespace

TEST(Afi_measures, TheOldListsGetTheTextParametersAndTheirOwnOrder)
{
    // Each function is called once here, so the last call of an action is the one its line made.
    // The distance is kept in d because the closing length_distmeasl needs its cell.
    const Afi_run run = afi_run(points + R"kex(
measure_arclength(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", k, {false, {4, 5, 0}})
measure_diamofcircle(ctl, "pre", {"pnul"}, "", len(3.5), {1, 2}, k, 45.0, {false, {4, 5, 0}})
measure_angle2lines(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", l1, l2, {false, {4, 5, 0}}, {true, false})
measure_angle3points(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", a, b, c, {false, {4, 5, 0}})
d = measure_plc1plc2(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, a, b, {false, {4, 5, 0}}, 2)
measure_anglesector(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_shortmeasure", k, {false, {4, 5, 0}})
measure_radiusofsect(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, "is_longradiusmeasure", k, {false, {4, 5, 0}})
length_distmeasl(d)
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    // The old lists carry only the height. Font, italic and proportion are filled in by the
    // conversion and must stand before it, so len(3.5) moves from the fifth place to the eighth.
    const Args text = {"\"Helvetica\"", "0.0", "1.0", "length_absolute (3.5)"};
    // Starts from a fresh copy of the four text parameters at each use, so one expectation cannot
    // grow into the next.
    auto with_text = [&](Args own) {
        Args all = text;
        all.insert(all.end(), own.begin(), own.end());
        return all;
    };
    // A group position becomes a position object of that place.
    const std::string at = "posmeas_absolute ({ 4.0, 5.0, 0.0 })";
    // The tail starts at 4, behind control, pre, post and comment, which both lists have in
    // common. The two-element {1, 2} arrives filled up with a third coordinate of 0.0.
    EXPECT_EQ(tail(run, "measure_arclength", 4),
              with_text({"{ 1.0, 2.0, 0.0 }", "\"is_shortmeasure\"", "circle_centerradius", at}));
    // a (old 8) before dm (old 6) and c (old 7).
    EXPECT_EQ(tail(run, "measure_diamofcircle", 4),
              with_text({"45.0", "{ 1.0, 2.0, 0.0 }", "circle_centerradius", at}));
    // A line is printed by the action that made it, without its points, so this fixes the kind and
    // place of both lines but not which of the two comes first. The pair of booleans stays behind
    // the position.
    EXPECT_EQ(tail(run, "measure_angle2lines", 4),
              with_text({"{ 1.0, 2.0, 0.0 }", "\"is_shortmeasure\"", "line_pointpoint", "line_pointpoint", at, "{ true, false }"}));
    // Points are printed with their coordinates, so here the order of a, b and c is checked as
    // well.
    EXPECT_EQ(tail(run, "measure_angle3points", 4), with_text({"{ 1.0, 2.0, 0.0 }", "\"is_shortmeasure\"",
                                                               "pt(0.0, 0.0)", "pt(10.0, 5.0)", "pt(20.0, 0.0)", at}));
    // The distance runs parallel to its points.
    EXPECT_EQ(tail(run, "measure_plc1plc2", 4), with_text({"angle_measparallel ()", "{ 1.0, 2.0, 0.0 }",
                                                            "pt(0.0, 0.0)", "pt(10.0, 5.0)", at, "2"}));
    // The sector dimensions share the arc length's conversion, each with its
    // own action.
    EXPECT_EQ(tail(run, "measure_anglesector", 4),
              with_text({"{ 1.0, 2.0, 0.0 }", "\"is_shortmeasure\"", "circle_centerradius", at}));
    EXPECT_EQ(tail(run, "measure_radiusofsect", 4),
              with_text({"{ 1.0, 2.0, 0.0 }", "\"is_longradiusmeasure\"", "circle_centerradius", at}));
    // The measured length of a dimension: its action with the caller's cell.
    EXPECT_EQ(afi_arguments(run.last_call_of("length_measure")), Args{run.last_call_of("measure_plc1plc2")});
}

TEST(Afi_measures, TheNewListsReachTheActionsUnchanged)
{
    // The height is 4.5 and the position is already an object, so neither has to be converted. The
    // two chain calls differ in their count: 13 arguments with a start point of its own, 11 with
    // all points in the list.
    const Afi_run run = afi_run(points + R"kex(
at = posmeas_length({false, {4, 5, 0}})
measure_arclength(ctl, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(4.5), {1, 2}, "is_longmeasure", k, at)
measure_chain(ctl, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(4.5), 30.0, 7.0, a, {{b, {0, 0}}}, at)
measure_chain(ctl, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(4.5), 30.0, {{a, {0, 0}}, {b, {0, 0}}}, at)
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    EXPECT_EQ(tail(run, "measure_arclength", 4),
              (Args{"\"Helvetica\"", "0.0", "1.0", "length_absolute (4.5)",
                    "{ 1.0, 2.0, 0.0 }", "\"is_longmeasure\"", "circle_centerradius", "posmeas_absolute ({ 4.0, 5.0, 0.0 })"}))
        << run.last_call_of("measure_arclength");
    // The 13-argument call runs measure_relative: eight shared parameters, then 30.0, 7.0, a, the
    // list of pairs and the position, which makes five. The 11-argument call lacks the offset and
    // the start point, which leaves three.
    EXPECT_EQ(tail(run, "measure_relative", 8).size(), 5u) << run.last_call_of("measure_relative");
    // The chain action's own list, which the function hides: its journal
    // lines replay.
    EXPECT_EQ(tail(run, "measure_chain", 8).size(), 3u) << run.last_call_of("measure_chain");
}

TEST(Afi_measures, TwoPointDimensionsGetTheirAngleAndTheHorizontalOneReadsLeftToRight)
{
    // All four calls end in the same action, so they are told apart below by their order in the
    // program.
    const Afi_run run = afi_run(points + R"kex(
measure_pointpoint(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, a, b, {false, {4, 5, 0}})
measure_pointpointvert(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, a, b, {false, {4, 5, 0}})
measure_pointpointhor(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, b, a, posmeas_absolute(5.0))
measure_pointpointhor(ctl, "", {"pnul"}, "", len(3.5), {1, 2}, a, b, posmeas_absolute(5.0))
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    const std::vector<std::string> calls = run.calls_of("measure_plc1plc2");
    // Stops the test before calls[0] to calls[3] are indexed.
    ASSERT_EQ(calls.size(), 4u) << run.said();
    // Drops the four common arguments and the four text parameters. The call must have at least
    // eight arguments, or the start would lie past the end.
    auto own = [](const std::string& call) {
        const Args all = afi_arguments(call);
        return Args(all.begin() + 8, all.end());
    };
    const std::string at = "posmeas_absolute ({ 4.0, 5.0, 0.0 })";
    const std::string dm = "{ 1.0, 2.0, 0.0 }";
    // The callers give neither an angle nor a last number: the function puts its own angle in
    // front, parallel here and 90.0 for the vertical one, and ends the list with 0.
    EXPECT_EQ(own(calls[0]), (Args{"angle_measparallel ()", dm, "pt(0.0, 0.0)", "pt(10.0, 5.0)", at, "0"}));
    EXPECT_EQ(own(calls[1]), (Args{"90.0", dm, "pt(0.0, 0.0)", "pt(10.0, 5.0)", at, "0"}));
    // The second point left of the first: swapped; a position given as a
    // length is measured from the other side whether or not they swapped.
    const Args swapped = {"0.0", dm,  "pt(0.0, 0.0)", "pt(10.0, 5.0)",
                          "posmeas_length (-5.0)", "0"};
    // Called with b, a: the second point has x 0 and the first x 10, so they change places. The
    // next call gives a, b and keeps them, yet 5.0 becomes -5.0 in both.
    EXPECT_EQ(own(calls[2]), swapped);
    EXPECT_EQ(own(calls[3]), swapped);
}

TEST(Afi_measures, TheOldChainTakesItsTextPositionFromAPointAndPairsItsHeads)
{
    const Afi_run run = afi_run(points + R"kex(
measure_chain(ctl, "", {"pnul"}, "", len(3.5), Kex_invalid, a, c, angle_absolute(0), b)
measure_chain(ctl, "", {"pnul"}, "", len(3.5), {2, 3}, a, c, angle_absolute(0), b)
)kex");
    ASSERT_EQ(run.status, 0) << run.said();
    const std::vector<std::string> calls = run.calls_of("measure_relative");
    ASSERT_EQ(calls.size(), 2u) << run.said();
    const Args first = afi_arguments(calls[0]);
    // Eight shared parameters and five of the chain's own; the slice below relies on it.
    ASSERT_EQ(first.size(), 13u);
    // The old order p1, p3, angle, p2 is taken apart: a becomes the start point, b goes into the
    // list of pairs, and c only places the text. An invalid head turns into three zeros.
    EXPECT_EQ(Args(first.begin() + 8, first.end()),
              (Args{"angle_absolute (0.0)", "0.0", "pt(0.0, 0.0)",
                    "{{pt(10.0, 5.0), { 0.0, 0.0, 0.0 }}}", "posmeas_onpoint (pt(20.0, 0.0))"}))
        << calls[0];
    // Index 11 is the list of pairs, the fourth of the chain's own parameters. A given head {2, 3}
    // is paired with b and filled up with 0.0.
    EXPECT_EQ(afi_arguments(calls[1])[11], "{{pt(10.0, 5.0), { 2.0, 3.0, 0.0 }}}") << calls[1];
}

TEST(Afi_measures, PositionsRawValuesAndTheCoordinateTableFrontEnd)
{
    const Afi_run run = afi_run(points + R"kex(
posmeas_length({true, 12.5})
posmeas_length({false, {1.0, 2.0, 0.0}})
posmeas_length(7.0)
rawval_xvalue("Ra 3.2")
rawval_x1x2value("Ra 3.2", "Rz 16")
rawval_valdummy()
measure_cotab({"width", 10}, len(3.5), "no_table", w, a, 3, {{a, {1, 1}, Kex_invalid, "", {1, 1}}}, {0, 0})
posmeas_balx(3.0)
posmeas_baly(4.0, b)
)kex");
    // The balloon position's reference comes first: a value-less one, and a
    // point, are refused by the action's parameter of that name.
    EXPECT_NE(run.said().find("posball_besideball Parameter with name  refbal"), std::string::npos) << run.said();
    EXPECT_NE(run.said().find("posball_aboveball Parameter with name  refbal"), std::string::npos) << run.said();
    // The boolean decides: with true the value stays a length, with false the point goes to
    // posmeas_absolute. That leaves 12.5 and the plain 7.0 in this list, in program order.
    const std::vector<std::string> lengths = run.calls_of("posmeas_length");
    ASSERT_GE(lengths.size(), 2u) << run.said();
    EXPECT_EQ(lengths[0], "posmeas_length (12.5)");
    EXPECT_EQ(lengths[1], "posmeas_length (7.0)");
    EXPECT_EQ(run.last_call_of("posmeas_absolute"), "posmeas_absolute ({ 1.0, 2.0, 0.0 })");
    const std::vector<std::string> raw = run.calls_of("rawval_x1");
    // One call from rawval_xvalue and one from rawval_valdummy, which passes an empty text. The
    // two-value form has its own action and must not be counted here.
    ASSERT_EQ(raw.size(), 2u);
    EXPECT_EQ(raw[0], "rawval_x1 (\"Ra 3.2\")");
    EXPECT_EQ(raw[1], "rawval_x1 (\"\")");
    EXPECT_EQ(run.last_call_of("rawval_x1x2"), "rawval_x1x2 (\"Ra 3.2\", \"Rz 16\")");
    // The old coordinate table reaches its action (whose parameters decide
    // on the list: its own command is not built yet).
    EXPECT_EQ(run.said().find("Function measure_cotab"), std::string::npos) << run.said();
}

TEST(Afi_measures, WrongArgumentsAreRefusedWithTheirTextsAndNothingIsMade)
{
    // One KEX statement and the text its refusal puts between the parentheses. The first has ten
    // arguments, which fits neither the nine of the old list nor the twelve of the new one. The
    // nine of measure_pointpointhor fit in number, but integers stand where points belong.
    struct Case {
        const char* call;
        const char* text;
    } cases[] = {
        {"measure_arclength(1, 2, 3, 4, 5, 6, 7, 8, 9, 10)",
         "old syntax : (control,pre,post,comment,h,dm,short,c,pos)\nor to use new syntax : "
         "(control,pre,post,comment,font,italic,prop,h,dm,short,c,pos)"},
        {"measure_diamofcircle(1)",
         "old syntax : (control,pre,post,comment,h,dm,c,a,pos)\nor to use new syntax : "
         "(control,pre,post,comment,font,italic,prop,h,a,dm,c,pos)"},
        {"measure_pointpoint(1, 2)", "control,pre,pos,comment,h,dm,p1,p2,pos"},
        {"measure_pointpointhor(1, 2, 3, 4, 5, 6, 7, 8, 9)", "control,pre,pos,comment,h,dm,p1,p2,pos"},
        {"measure_cotab(1, 2, \"table\", 4, 5, 6, 7, 8)", "measure_cotab compatibility"},
        {"measure_chain(1)", "old syntax : (control,pre,post,comment,h,dm,p1,p3,a,p2)\nor to use new syntax : "
                             "(control,pre,post,comment,font,italic,prop,h,a,{{p,dm}{p,dm}},pos)"},
        {"posmeas_length({1.0, 2.0})", "(group) or (real)"},
        {"posmeas_length()", "(group) or (real)"},
        {"posmeas_balx()", "y, refbal"},
        {"posmeas_baly(1, 2, 3)", "y, refbal"},
        {"rawval_xvalue(3)", "rawval_xvalue (<string>)"},
        {"rawval_xvalue()", "(xval)"},
        {"rawval_x1x2value(\"a\")", "(x1val, x2val)"},
        {"rawval_valdummy(1)", "()"},
        {"optional_test(\"test\")", "test"},
        {"optional_digits()", "control_set"},
        {"optional_posmeas(\"x\")", "length"},
        // A group position that posmeas_length refuses is refused under
        // the dimension's own name.
        {"measure_arclength(ctl, \"\", {\"pnul\"}, \"\", len(3.5), {1, 2}, \"is_longmeasure\", k, {4, 5})",
         "(group) or (real)"},
    };
    // All statements run as one program, so each refusal must also let the next statement run.
    std::string program = points;
    for (const Case& c : cases)
        program += std::string(c.call) + "\n";
    const Afi_run run = afi_run(program);
    for (const Case& c : cases) {
        // The message names the function as called, which is the text before the first
        // parenthesis. For rawval_valdummy(1) the whole line reads "Function rawval_valdummy :
        // wrong argument(s): ( () ) expected."
        const std::string name = std::string(c.call).substr(0, std::string(c.call).find('('));
        const std::string expected = "Function " + name + " : wrong argument(s): ( " + c.text + " ) expected.";
        EXPECT_NE(run.said().find(expected), std::string::npos) << expected << "\n---\n" << run.said();
    }
    // These are the names the actions have in the journal, not those of the functions:
    // measure_pointpoint would show up as measure_plc1plc2, posmeas_balx as posball_besideball. An
    // entry would mean that an action ran before its arguments were refused.
    for (const char* action : {"measure_arclength", "measure_plc1plc2", "measure_cotab", "posmeas_length",
                               "posball_besideball", "rawval_x1", "measure_relative", "measure_diamofcircle"})
        EXPECT_TRUE(run.calls_of(action).empty()) << action << ": " << run.last_call_of(action);
}
