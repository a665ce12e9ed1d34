// The region functions of "d2 functions" from KEX: the old region lists
// turned into the construction module's copy, mirror, cut and duplication
// actions and the coordinate table ("$" and defaults said on a line of
// their own), and a selection saved as a model of its own.

#include "afi_journal.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Args = std::vector<std::string>;

const std::string shapes = "a = pt(0, 0)\nb = pt(10, 0)\nc = pt(10, 10)\nl1 = seg(a, b)\nl2 = seg(b, c)\n"
                           "k = circ(20, 0, 2)\nmirror = seg(pt(0, -5), pt(10, -5))\n"
                           "v = vector_pointpoint(a, c)\n";

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

}  // namespace

TEST(Afi_regions, TheOldListsRunTheirActionsWithTheFixedNamesAndTheSelections)
{
    const Afi_run run = afi_run(shapes + R"kex(
inrect_copy(2, v, {l1, l2})
inrect_mirror(mirror, {l1, l2})
inrect_cut(w, {l1, l2, 5, k})
inrect_separate("true", w, l1)
inrect_duplicatecopy(2, "false", true, v, w, {l1})
inrect_copy(3)
)kex");
    auto arguments = [&](const char* action) { return afi_arguments(run.last_call_of(action)); };
    EXPECT_EQ(arguments("group_copy"), (Args{"2.0", "\"_c\"",
                                             "\"res_of_copy\"", "vector_pointpoint (pt(0.0, 0.0), pt(10.0, 10.0))",
                                             "{group_absolute ({line_pointpoint, line_pointpoint})}"}))
        << run.said();
    // The wrapped selection: a group whose one element is the group given.
    EXPECT_EQ(arguments("group_copymirror"), (Args{"\"_m\"", "\"res_of_copy\"",
                                                   "line_pointpoint", "{group_absolute ({line_pointpoint, line_pointpoint})}"}))
        << run.said();
    // The flattened selection stops at the first element that is no object.
    const Args cut = arguments("redefine_cutall");
    ASSERT_EQ(cut.size(), 2u) << run.said();
    EXPECT_EQ(cut[0].rfind("search_obj (", 0), 0u) << cut[0];
    EXPECT_EQ(cut[1], "{line_pointpoint, line_pointpoint}");
    const Args separate = arguments("redefine_cutborder");
    ASSERT_EQ(separate.size(), 4u) << run.said();
    EXPECT_EQ(separate[0], "\"with\"");
    EXPECT_EQ(separate[1], "\"to_outside\"");
    EXPECT_EQ(separate[3], "{line_pointpoint}");
    // The duplication's seven cells reach the action (whose list is the
    // action's business).
    EXPECT_NE(run.said().find("multi_duplicate Parameter with name"), std::string::npos) << run.said();
    // A shorter list ends with the old arguments given: the action's
    // parameters decide on it (here the copy's names are missing).
    EXPECT_NE(run.said().find("group_copy Parameter with name"), std::string::npos) << run.said();
}

TEST(Afi_regions, PlaceholdersAndDefaultsAreSaidAndOtherTextsRefused)
{
    const Afi_run run = afi_run(shapes + R"kex(
inrect_copy("")
inrect_copy(2.5)
inrect_copy("$")
inrect_copy("many")
inrect_separate(true, w, l1)
inrect_separate("$")
inrect_mirror("$")
inrect_cut()
inrect_cut(5)
inrect_duplicatecopy()
inrect_duplicatecopy(2, "maybe", "")
inrect_co_table(1, 2, 3)
inrect_co_table(1, 2, 3, l1)
output_savesection(w, {l1})
)kex");
    const std::string said = run.said();
    for (const char* line : {" d2_afi_inrect_copy_func: setting default for parameter n: 1 \n",
                             " d2_afi_inrect_copy_func: content of parameter n: $ \n",
                             " d2_afi_inrect_separate_func: setting default for parameter h: false \n",
                             " d2_afi_inrect_separate_func: content of parameter h: $ \n",
                             " d2_afi_inrect_mirror_func: content of parameter l: $ \n"})
        EXPECT_NE(said.find(line), std::string::npos) << line << "---\n" << said;
    // A default and a placeholder reach the action; "$" needs the dialog.
    EXPECT_NE(said.find("Parameter substitution (\"$\") not possible"), std::string::npos) << said;
    // A boolean is no deletion text: the default, "without".
    EXPECT_EQ(afi_arguments(run.last_call_of("redefine_cutborder"))[0], "\"without\"") << said;
    for (const char* refusal :
         {"Function inrect_copy : wrong argument(s): ( integer, vector, select_rect ) expected.",
          "Function inrect_cut : wrong argument(s): ( world, select_rect ) expected.",
          "Function inrect_cut : wrong argument(s): ( world, select_rec ) expected.",
          "Function inrect_duplicatecopy : wrong argument(s): ( integer, deleted_elem, boolean, vector, world, "
          "select_rect ) expected.",
          "Function inrect_co_table : wrong argument(s): ( inrect_co_table compatibility ) expected.",
          "Function output_savesection : wrong argument(s): ( world, select_rect, filename ) expected."})
        EXPECT_NE(said.find(refusal), std::string::npos) << refusal << "---\n" << said;
}

TEST(Afi_regions, ASelectionIsSavedAsAModelNamedAfterTheFile)
{
    const Afi_run run = afi_run(shapes + R"kex(
before = model()
r = output_savesection(w, {l1, l2}, "plate.rev.mod")
`active ` [model() = before] nl
model_load("plate.rev.mod", false)
part = model("plate.rev")
n = 0
for o in part.list_all do
  if o.type.name = "line" then n = n + 1 end
end
`lines ` [n] nl
)kex");
    ASSERT_TRUE(exists("plate.rev.mod")) << run.said();
    EXPECT_NE(run.out.find("active true"), std::string::npos) << run.said();
    EXPECT_NE(run.out.find("lines 2"), std::string::npos) << run.said();
}

TEST(Afi_regions, NoSectionIsWrittenWhileTheProgramRunsUnderThePartner)
{
    // "-mkm" alone opens no link; the partner keeps the models, so the
    // section is made but never written.
    const Afi_run run = afi_run(shapes + R"kex(
r = output_savesection(w, {l1, l2}, "plate.mod")
`went on` nl
)kex",
                                {}, {"-mkm"});
    EXPECT_FALSE(exists("plate.mod")) << run.said();
    EXPECT_NE(run.out.find(" output_savesection: cannot write model to file because MKM is started !\n"),
              std::string::npos)
        << run.said();
    EXPECT_NE(run.out.find("went on"), std::string::npos) << run.said();
}

TEST(Afi_regions, AFailedSectionIsAnErrorAndNothingIsWritten)
{
    // A selection the action cannot take: the drawing must never be saved
    // under the section's name.
    const Afi_run run = afi_run(shapes + R"kex(
output_savesection(w, "$", "section.mod")
`went on` nl
)kex");
    // The action's own report comes first; the program goes on, and no model
    // file is written at all.
    EXPECT_FALSE(exists("section.mod")) << run.said();
    EXPECT_NE(run.said().find("Parameter substitution"), std::string::npos) << run.said();
    EXPECT_EQ(run.said().find("Writing "), std::string::npos) << run.said();
    EXPECT_NE(run.out.find("went on"), std::string::npos);
}
