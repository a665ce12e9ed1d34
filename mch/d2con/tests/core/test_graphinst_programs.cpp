// Graphical instances as KEX programs run by `engine -batch` make them: a
// grid of rows and columns whose positions are dissolved into copies or
// taken out, a grid with further rows, a move shown in place of its
// members and undone, and one member copied out at one position.

#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// pt(x, y): a point relative to the origin; at(x, y): how many points
// that are not deleted lie there. p stands at (1, 1); cx steps 10 to the
// right, cy 5 up.
const std::string prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
zl = search_obj("zero_length", model())
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function at(x, y)
  n = 0
  for q in root.list_all do
    if q.actual_type.name = "point" then
      if not q.deleted then
        if r6(q.x) = x and r6(q.y) = y then n = n + 1 end
      end
    end
  end
  return (n)
end
function row(k)
  return ({number_absolute(2), vector_pointpoint(pt(0, 0), pt(0, k))})
end
p = pt(1, 1)
cx = vector_pointpoint(pt(0, 0), pt(10, 0))
cy = vector_pointpoint(pt(0, 0), pt(0, 5))
)kex";

}  // namespace

// An id lists column and row, both counted from 0, then five entries that stay -1 here. {1, 1}
// therefore moves p from (1, 1) by one cx and one cy to (11, 6). The instance only draws there, so
// at() gives 0 until a dissolve makes a real point.
TEST(D2conGraphinstPrograms, AGridDissolvesAPositionIntoACopyAndTakesPositionsOut)
{
    // The cases build on each other: gi from the first is used by the next four, and the position
    // dissolved in the second is what makes the third invalid. Taking out {2, 0} twice in one call
    // still succeeds because one usable id remains; repeating it in the next call leaves none.
    const std::string out = run_program_table(
        "grid", prelude,
        {
            {"gi = graphinst_2vec(zl, number_absolute(3), cx, number_absolute(2), cy, {p})",
             "gi.actual_type.name + \" \" + string(at(11, 6))", "graphinst 0"},
            // Column 1 of row 1: the copy lies where the instance draws p there.
            {"d = graphinst_elediss(gi, {{1, 1, -1, -1, -1, -1, -1}})",
             "string(valid(d)) + \" \" + string(at(11, 6)) + \" \" + string(at(1, 1))", "true 1 1"},
            {"d = graphinst_elediss(gi, {{1, 1, -1, -1, -1, -1, -1}})", "string(valid(d)) + \" \" + string(at(11, 6))",
             "false 1"},
            {"e = graphinst_eledel(gi, {{2, 0, -1, -1, -1, -1, -1}, {2, 0, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, "
             "-1, -1}})",
             "valid(e)", "true"},
            {"e = graphinst_eledel(gi, {{2, 0, -1, -1, -1, -1, -1}})", "valid(e)", "false"},
            // A count of 3.9 makes three positions.
            {"g = graphinst_1vec(zl, number_absolute(3.9), cx, {p})\nd = graphinst_elediss(g, {{2, 0, -1, -1, -1, -1, "
             "-1}, {3, 0, -1, -1, -1, -1, -1}})",
             "string(valid(d)) + \" \" + string(at(21, 1)) + \" \" + string(at(31, 1))", "true 1 0"},
        });
    // One entry per case, in case order. The id of all -1 gives the invalid window message. Id {3,
    // 0} in the last case lies past the columns 0 to 2 and is passed over without a message.
    expect_case_messages(out, {"", "", "Graphical instance already dissolved at this position",
                               "Clicks in invalid window were ignored\nMultiple clicks were ignored",
                               "Multiple clicks were ignored", ""});
    // One comes from the id repeated within the fourth case, the other from the fifth, where the
    // id was already taken out.
    expect_message_count(out, "Multiple clicks were ignored", 2);
}

// The last five entries of an id belong to the further rows, one each, so a sixth row has no entry
// that could name it.
TEST(D2conGraphinstPrograms, EachFurtherRowStartsUnderItsOwnVectorAndASixthIsIgnored)
{
    // The digits follow the order of the at() calls. Entry 1 for further row 1 gives (1 + 10, 1 +
    // 1) = (11, 2); entries 1 and 0 for row 5 give (11, 6) and (1, 6). A sixth row would show up
    // at height 7, where both counts stay 0.
    run_program_table(
        "rows", prelude,
        {
            {"mv = graphinst_multivec(zl, number_absolute(2), cx, number_absolute(1), cy, {row(1), row(2), row(3), "
             "row(4), row(5), row(6)}, {p})",
             "mv.actual_type.name", "graphinst"},
            // Position 1 of further row k stands one cx right of row k's start
            // (k + 1 up); the sixth row has no position.
            {"d = graphinst_elediss(mv, {{-1, 0, 1, -1, -1, -1, -1}, {-1, 0, -1, -1, -1, -1, 1}, {-1, 0, -1, -1, -1, "
             "-1, 0}})",
             "string(at(11, 2)) + string(at(11, 6)) + string(at(1, 6)) + string(at(1, 7)) + string(at(11, 7))",
             "11100"},
        });
}

// The move marks q as deleted while m stands in for it; undoing reverses both, so q is live again
// and m is deleted.
TEST(D2conGraphinstPrograms, AMoveShowsItsMembersInTheirPlaceUntilItIsUndone)
{
    // Order matters: the second case undoes the m of the first, and the third builds its grid from
    // the q restored by then. Being refused, undo_move leaves that grid undeleted.
    const std::string out = run_program_table(
        "move", prelude + "q = pt(3, 3)\n",
        {
            {"m = graphinst_move(zl, cx, {q})", "string(valid(m)) + \" \" + string(q.deleted)", "true true"},
            {"u = undo_move(m)", "string(valid(u)) + \" \" + string(q.deleted) + \" \" + string(m.deleted)",
             "true false true"},
            {"g = graphinst_2vec(zl, number_absolute(2), cx, number_absolute(2), cy, {q})\nu = undo_move(g)",
             "string(valid(u)) + \" \" + string(g.deleted)", "false false"},
            // An instance whose step turns cannot be a member: nothing is left.
            {"r = graphinst_1vec(zl, number_absolute(2), vector_rotator(pt(0, 0), ang(90)), {p})\n"
             "g = graphinst_1vec(zl, number_absolute(2), cx, {r})",
             "valid(g)", "false"},
        });
    // The last case reports twice: r is dropped for its turning step, then the selection is found
    // empty.
    expect_case_messages(out, {"", "", "Graphical instance of invalid type\n(it has to be the result of a 'move' action)",
                               "A graphical instance will be removed from the selection set.\nIt's transformation "
                               "vector consists at least partly of mirroring or rotation\nNo valid objects left in "
                               "selection set"});
}

// With three columns and two rows, {2, 1} is the last position and puts the copy at (1 + 20, 1 +
// 5) = (21, 6), while column 3 is one too far.
TEST(D2conGraphinstPrograms, OneMemberIsCopiedOutOnlyAtAPositionTheInstanceHas)
{
    // sel_in_gi gets a position inside the grid but no member, and yields an invalid result
    // without making a point at (11, 1).
    const std::string out = run_program_table(
        "member", prelude + "gi = graphinst_2vec(zl, number_absolute(3), cx, number_absolute(2), cy, {p})\n",
        {
            {"s = sel_in_gi(gi, {1, 0, -1, -1, -1, -1, -1})", "string(valid(s)) + \" \" + string(at(11, 1))",
             "false 0"},
            {"c = graphinst_objdiss(gi, {2, 1, -1, -1, -1, -1, -1}, p)", "string(valid(c)) + \" \" + string(at(21, 6))",
             "true 1"},
            {"c = graphinst_objdiss(gi, {3, 0, -1, -1, -1, -1, -1}, p)", "valid(c)", "false"},
        });
    expect_case_messages(out, {"No such object in graphical instance found", "",
                               "No such object in graphical instance found"});
}

// The first program saves the model, the second loads it and changes the step length, which shows
// that the copy still depends on the instance's step after loading.
TEST(D2conGraphinstPrograms, ASavedInstanceKeepsItsDissolvedPositionsAndTheirCopiesFollowIt)
{
    // The step vector is built on the named length dx instead of the prelude's cx, so the second
    // program can find that length and edit it. gi is named for the same reason.
    const std::string make = prelude + R"kex(dx = len(10)
name(dx, "dx")
sx = vector_pointpoint(pt(0, 0), point_relative(o, dx, len(0)))
gi = graphinst_2vec(zl, number_absolute(3), sx, number_absolute(2), cy, {p})
name(gi, "gi")
d = graphinst_elediss(gi, {{1, 1, -1, -1, -1, -1, -1}})
`made ` [at(11, 6)] nl
model_save(model(), false, true, "instances.mod", "made")
)kex";
    // The prelude runs again here, but none of its points lie at (11, 6) or (21, 6), so what at()
    // counts there comes from the loaded model. The loop evaluates the objects after the edit and
    // before the copy is looked for.
    const std::string load = prelude + R"kex(model_load("instances.mod", false)
md = model()
g = search_obj("gi", md)
`loaded ` [g.actual_type.name] ` ` [at(11, 6)] nl
edit(search_obj("dx", md), 20)
for q in root.list_all do
  q.eval()
end
`moved ` [at(11, 6)] ` ` [at(21, 6)] nl
)kex";
    // With dx at 20 the copy's column 1 lies at x = 1 + 20, so (11, 6) empties and (21, 6) fills.
    run_saved_and_loaded(make, {"made 1"}, load, {"loaded graphinst 1", "moved 0 1"});
}

// Taken out and dissolved positions are limited separately: with the first list full, position 25
// can still be dissolved, at x = 1 + 25 * 10 = 251.
TEST(D2conGraphinstPrograms, APositionListTakesTwentyIdsAndRefusesTheNext)
{
    std::string ids;
    // Ids start at column 1, since column 0 is the members' own position. The 21st is the one
    // beyond the limit.
    for (int i = 1; i <= 21; ++i)
        ids += std::string(i > 1 ? ", " : "") + "{" + std::to_string(i) + ", 0, -1, -1, -1, -1, -1}";
    // Thirty columns make ids 1 to 21 and 25 real positions, so a refusal can only come from the
    // full list. The string behind c_str() is a temporary that lives until this whole statement
    // ends, which covers the call.
    const std::string out = run_program_table(
        "full", prelude + "g = graphinst_1vec(zl, number_absolute(30), cx, {p})\n",
        {
            {("e = graphinst_eledel(g, {" + ids + "})").c_str(), "valid(e)", "true"},
            {"e = graphinst_eledel(g, {{25, 0, -1, -1, -1, -1, -1}})", "valid(e)", "false"},
            {"d = graphinst_elediss(g, {{25, 0, -1, -1, -1, -1, -1}})", "string(valid(d)) + \" \" + string(at(251, 1))",
             "true 1"},
        });
    // The first two cases report the same text but differ in result: the first stored twenty ids
    // and stays valid, the second stored nothing.
    expect_case_messages(out, {"No more positions can be listed in this graphical instance",
                               "No more positions can be listed in this graphical instance", ""});
}

// The group is the instance's single member, yet dissolving it yields separate points that at()
// can count.
TEST(D2conGraphinstPrograms, AGroupMemberDissolvesIntoCopiesOfItsMembers)
{
    // Position {1, 1} shifts by (10, 5), taking p to (11, 6) and q to (12, 7). The last two digits
    // show that the original points remain.
    run_program_table("group", prelude + "q = pt(2, 2)\ng = group_create({p, q}, \"pair\")\n",
                      {
                          {"gi = graphinst_2vec(zl, number_absolute(2), cx, number_absolute(2), cy, {g})\n"
                           "d = graphinst_elediss(gi, {{1, 1, -1, -1, -1, -1, -1}})",
                           "string(valid(d)) + \" \" + string(at(11, 6)) + string(at(12, 7)) + string(at(1, 1)) + "
                           "string(at(2, 2))",
                           "true 1111"},
                      });
}
