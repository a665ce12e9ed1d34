// Goal seeking as KEX programs run by `engine -batch`: targets reached
// through lengths and angles, targets that cannot be reached or that the
// variable does not move, a step whose target fails to evaluate, and the
// journal of a run replayed in a fresh process.

#include "program_output.h"

#include <gtest/gtest.h>

#include <string>

TEST(GoalPrograms, ATargetIsReachedThroughTheLengthOrAngleItDependsOn)
{
    clear_scratch();
    write_text("reach.kex", std::string(value_functions) + R"(a = length_absolute(10)
b = length_sum(a, length_absolute(4))
c = length_sum(b, a)
r = iterate(c, a, 0, 30)
c.eval()
`[length ` [valid(r)] ` ` [a.value] ` ` [c.value] `]` nl
z = length_absolute(0)
d = length_sum(z, length_absolute(2))
r = iterate(d, z, 0, -7.5)
d.eval()
`[from zero ` [z.value] ` ` [d.value] `]` nl
w = angle_absolute(30)
s = angle_sum(w, w)
r = iterate(s, w, 0, 90)
s.eval()
`[angle ` [valid(r)] ` ` [w.value] ` ` [s.value] `]` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "reach.kex"});
    // 2a + 4 = 30; from a value at zero the probe step is 0.01; angles are
    // wanted in degrees (the sum reaches pi/2).
    EXPECT_TRUE(has(run.out, "[length true 13 30]")) << run.out << run.err;
    EXPECT_TRUE(has(run.out, "[from zero -9.5 -7.5]")) << run.out;
    EXPECT_TRUE(has(run.out, "[angle true 45 90]")) << run.out;
    EXPECT_FALSE(has(run.out, "can't be reached")) << run.out;
}

TEST(GoalPrograms, AFailedSearchReportsWhyAndLeavesTheVariableWhereItWas)
{
    clear_scratch();
    write_text("fail.kex", std::string(value_functions) + R"(x = length_absolute(10)
`<unreachable>` nl
p = length_abs(x)
r = iterate(p, x, 0, -5)
`[abs ` [valid(r)] ` ` [x.value] `]` nl
`</unreachable>` nl
`<independent>` nl
other = length_absolute(3)
r = iterate(p, other, 0, 20)
`[other ` [valid(r)] ` ` [other.value] `]` nl
`</independent>` nl
`<invalid>` nl
t = tab_absolute("bolts", {{{"flt", "d", 20}, {"flt", "k", 20}}, {10.0, 7.0}, {12.0, 8.0}, {16.0, 10.0}})
y = length_absolute(11)
sel = tab_instance_row(t, "sel", {"d", "smaleq", y, "real", 0.0}, y)
k = length_table(sel, {"k"})
sum = length_sum(y, k)
r = iterate(sum, y, 0, 12)
`[table ` [valid(r)] ` ` [y.value] `]` nl
`</invalid>` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "fail.kex"});
    // |x| never comes to -5: the search ends after its steps.
    const std::string unreachable = between(run.out, "unreachable");
    EXPECT_TRUE(has(unreachable, "The value can't be reached")) << unreachable << run.err;
    EXPECT_TRUE(has(unreachable, "[abs false 10]")) << unreachable;
    const std::string independent = between(run.out, "independent");
    EXPECT_TRUE(has(independent, "Parameter has no influence")) << independent;
    EXPECT_TRUE(has(independent, "[other false 3]")) << independent;
    // The second step (x = 5) selects no row: the target is invalid there,
    // which ends the search without the message of an unreachable value.
    const std::string invalid = between(run.out, "invalid");
    EXPECT_TRUE(has(invalid, "No value with the requested index could be found in the table")) << invalid;
    EXPECT_FALSE(has(invalid, "can't be reached")) << invalid;
    EXPECT_FALSE(has(invalid, "no influence")) << invalid;
    EXPECT_TRUE(has(invalid, "[table false 11]")) << invalid;
}

TEST(GoalPrograms, AJournalOfGoalSeekingReplaysInAFreshProcessToTheSameValues)
{
    clear_scratch();
    write_text("seek.kex", std::string(value_functions) + R"(a = length_absolute(10)
name(a, "a")
b = length_sum(a, a)
name(b, "b")
r = iterate(b, a, 0, 31)
w = angle_absolute(10)
name(w, "w")
s = angle_scalprod(3, w)
name(s, "s")
r = iterate(s, w, 0, 75)
`made ` [a.value] ` ` [w.value] nl
)");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "seek.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    EXPECT_TRUE(has(journal, "iterate (")) << journal;
    EXPECT_TRUE(has(journal, "edit (")) << journal;

    const Engine_result checked = replay_journal(journal, R"(b = find("b")
b.eval()
s = find("s")
s.eval()
`replayed ` [val(find("a"))] ` ` [val(find("w"))] ` ` [val(b)] ` ` [val(s)] nl
)");
    EXPECT_TRUE(has(made.out, "made 15.5 25\n")) << made.out << made.err;
    EXPECT_TRUE(has(checked.out, "replayed 15.5 25 31 75\n")) << checked.out << checked.err;
}
