// Coordinate tables made by KEX programs run by the engine in batch mode:
// the rows of points and circles in a chosen world with their columns,
// decimals, numbering, tolerances and comments; the numbers beside the
// elements; the messages of repeated elements and of worlds of another
// scale; the table following its elements, saved, loaded and replayed.

#include "program_table.h"
#include "v2p_prelude.h"

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prelude = v2p_prelude + R"kex(wo = world_first(wcoord_absolute({0, 0, 0}), 1.0)
function table(control, draw, nr, entries)
  return (measure_cotab("Helvetica", 0.0, 1.0, len(3.5), control, draw, wo, pt(100, 100), nr, entries, {-5, -5, 0}))
end
function item(l, k)
  n = 0
  r = ""
  for q in l do
    n = n + 1
    if n = k then r = q end
  end
  return (r)
end
function texts()
  l = {}
  mo = model()
  for x in mo.list_all do
    if x.type.name = "text" then l = l + {x} end
  end
  return (l)
end
// The cells of the row that begins with the number, "none" without one.
function row_cells(nr)
  s = "none"
  for x in texts() do
    t = item(x.value, 4)
    if type(t) = "group" then
      if item(item(t, 1), 1) = nr then s = t end
    end
  end
  return (s)
end
function row(nr)
  t = row_cells(nr)
  if not (type(t) = "group") then return (t) end
  s = ""
  for c in t do
    s = s + item(c, 1) + "|"
  end
  return (s)
end
// The alignment of a row's second cell.
function second_align(nr)
  return (string(item(item(row_cells(nr), 2), 3)))
end
function r3(v)
  return (round(v * 1000) / 1000.0)
end
// The plain texts with that text: their heights and places.
function placed(text)
  s = ""
  for x in texts() do
    t = item(x.value, 4)
    if not (type(t) = "group") then
      if t = text then
        p = item(x.value, 5)
        s = s + string(r3(item(x.value, 2))) + "@" + string(r3(item(p, 1))) + "," + string(r3(item(p, 2))) + " "
      end
    end
  end
  return (s)
end
all = {{"digits", 2}, "carth", "polar", "diam", "tol", "comment"}
)kex";

TEST(V2uru_cotab_programs, RowsListTheCoordinatesOfPointsAndCirclesInTheChosenWorld)
{
    run_program_table(
        "cotab rows",
        prelude + "p1 = pt(10, 20)\nc1 = circ(30, 40, 5)\n",
        {
            // Number, X, Y, radius, angle, diameter, tolerance, comment.
            {"r = table(all, true, 0, {{p1, 2, posttext_pnul(), \"\", {5, 5, 0}}, "
             "{c1, 2, posttext_fit(\"H7\"), \"hole\", {5, 5, 0}}})",
             "row(\"1\") + \" / \" + row(\"2\")", "1|10|20|22.36|63.43|||| / 2|30|40|50|53.13|10|H7|hole|"},
            {"r = row(\"0\")", "r", "0|0|0|0|0|||reference|"},
            {"r = row(\"#\")", "r", "#|X coord|Y coord|Pol. Radius|Pol. Angle|\x1d|Tol.|Comment|"},
            // The numbers beside the elements, the reference number at its offset from the world's origin.
            {"r = placed(\"1\") + placed(\"2\") + placed(\"0\")", "r", "3.5@15,25 3.5@35,45 3.5@-5,-5 "},
        });
}

TEST(V2uru_cotab_programs, TheControlChoosesColumnsDecimalsAndAlignment)
{
    const std::string setup = prelude + "p1 = pt(10.123456, -20)\n";
    run_program_table("cotab columns", setup,
                      {
                          {"r = table({{\"digits\", 2}}, true, 0, {{p1, 2, posttext_pnul(), \"\", {5, 5, 0}}})",
                           "row(\"1\") + \" \" + row(\"#\")", "1| #|"},
                      });
    run_program_table(
        "cotab decimals", setup,
        {
            // The entry's decimals off (127): the control's hold.
            {"r = table({{\"digits\", 7}, \"show_zeros\", \"carth\"}, true, 0, {{p1, 127, posttext_pnul(), \"\", {5, 5, 0}}})",
             "row(\"1\") + \" \" + second_align(\"1\")", "1|10.1234560|-20.0000000| text_right"},
        });
    run_program_table(
        "cotab two decimals", setup,
        {
            {"r = table({{\"digits\", 2}, \"carth\"}, true, 0, {{p1, 2, posttext_pnul(), \"\", {5, 5, 0}}})",
             "second_align(\"1\")", "text_right2"},
        });
}

TEST(V2uru_cotab_programs, AnEntrysOwnDecimalsHoldOnlyFromZeroToNine)
{
    const std::string setup = prelude + "p1 = pt(10.123456, 1)\n";
    for (const Program_case& c : std::vector<Program_case>{
             {"r = table({{\"digits\", 2}, \"carth\"}, true, 0, {{p1, 3, posttext_pnul(), \"\", {5, 5, 0}}})",
              "row(\"1\")", "1|10.123|1|"},
             // 12 places with zeros (22) are beyond the entry's range: the control's 2 without zeros.
             {"r = table({{\"digits\", 2}, \"carth\"}, true, 0, {{p1, 22, posttext_pnul(), \"\", {5, 5, 0}}})",
              "row(\"1\")", "1|10.12|1|"},
             // An entry's own zeros flag comes with its places.
             {"r = table({{\"digits\", 2}, \"carth\"}, true, 0, {{p1, 13, posttext_pnul(), \"\", {5, 5, 0}}})",
              "row(\"1\")", "1|10.123|1.000|"},
         })
        run_program_table("cotab entry decimals", setup, {c});
}

TEST(V2uru_cotab_programs, NumberingStartsAfterTheReferenceNumber)
{
    run_program_table(
        "cotab numbering", prelude + "p1 = pt(1, 0)\np2 = pt(2, 0)\np3 = pt(3, 0)\n",
        {
            {"r = table({{\"digits\", 2}, \"carth\"}, true, 10, {{p1, 2, posttext_pnul(), \"\", {5, 5, 0}}, "
             "{p2, 2, posttext_pnul(), \"\", {5, 5, 0}}, {p3, 2, posttext_pnul(), \"\", {5, 5, 0}}})",
             "row(\"10\") + \" \" + row(\"11\") + \" \" + row(\"12\") + \" \" + row(\"13\")", "10|0|0| 11|1|0| 12|2|0| 13|3|0|"},
            {"r = placed(\"10\")", "r", "3.5@-5,-5 "},
        });
}

TEST(V2uru_cotab_programs, WithoutDrawingOnlyTheHeaderAndTheNumbersAreMade)
{
    run_program_table(
        "cotab no rows", prelude + "p1 = pt(10, 20)\n",
        {
            {"r = table(all, false, 0, {{p1, 2, posttext_minandmax(\"-0.2\", \"+0.1\"), \"\", {5, 5, 0}}})",
             "not (row(\"#\") = \"none\")", "true"},
            {"r = row(\"0\") + \" \" + row(\"1\")", "r", "none none"},
            {"r = placed(\"1\") + placed(\"0\") + \"/\" + placed(\"+0.1\")", "r", "3.5@15,25 3.5@-5,-5 /"},
        });
}

TEST(V2uru_cotab_programs, DeviationsStandAtHalfHeightInsideTheToleranceColumn)
{
    // The tolerance column (its left end 4 + 2 x 20 digit widths and half a
    // text height from the table's left) stays empty for deviations.
    run_program_table(
        "cotab deviations", prelude + "p1 = pt(10, 20)\n",
        {
            {"r = table({{\"digits\", 2}, \"carth\", \"tol\"}, true, 0, "
             "{{p1, 2, posttext_minandmax(\"-0.2\", \"+0.1\"), \"\", {5, 5, 0}}})",
             "row(\"1\")", "1|10|20||"},
            // 100 + 4 + 2 x 20 digit widths (2.6915 each) + 1.75; the first row
            // 5.25 below the table's top, the upper text 0.63 x 3.5 below
            // the row, the lower one 0.6 x 3.5 below that.
            {"r = placed(\"+0.1\") + placed(\"-0.2\")", "r", "1.75@220.176,92.545 1.75@220.176,90.445 "},
        });
}

TEST(V2uru_cotab_programs, RepeatedElementsAndWorldsOfAnotherScaleAreReported)
{
    run_message_cases(
        "cotab messages",
        prelude + "p1 = pt(10, 20)\np2 = pt(30, 20)\n"
                  "w2 = world_first(wcoord_absolute({0, 0, 0}), 2.0)\nq = point_relative(point_origin(w2), len(4), len(0))\n",
        "r",
        {
            {"t = table({{\"digits\", 2}, \"carth\"}, true, 0, {{p1, 2, posttext_pnul(), \"\", {5, 5, 0}}, "
             "{p1, 2, posttext_pnul(), \"\", {9, 9, 0}}, {p2, 2, posttext_pnul(), \"\", {5, 5, 0}}})\n"
             "r = row(\"2\") + \" \" + row(\"3\")",
             "2|30|20| none", "Multiple clicks were ignored"},
            {"t = table({{\"digits\", 2}, \"carth\"}, true, 0, {{q, 2, posttext_pnul(), \"\", {5, 5, 0}}})\n"
             "r = row(\"1\")",
             "1|4|0|", "The scale of the coordinate systems is different"},
        });
}

TEST(V2uru_cotab_programs, ATableFollowsItsElementsAndIsLoadedAndReplayedAlike)
{
    clear_scratch();
    const std::string make = prelude + R"kex(dx = len(10)
p1 = point_relative(o, dx, len(20))
t = table({{"digits", 2}, "carth"}, true, 0, {{p1, 2, posttext_pnul(), "", {5, 5, 0}}})
name(t, "t1")
`before ` [row("1")] nl
edit(dx, 12.5)
mo = model()
for x in mo.list_all do
  x.eval()
end
`after ` [row("1")] ` ` [placed("1")] nl
model_save(model(), false, true, "made.mod", "made")
)kex";
    write_text("make.kex", make);
    expect_journalled_run("before 1|10|20|\nafter 1|12.5|20| 3.5@17.5,25 \n", {"measure_cotab"});
    expect_replayed_and_loaded(prelude, "made.mod", "`shown ` [row(\"1\")] nl\n", "shown 1|12.5|20|\n");

    // Loaded and saved twice over, the table reads back as it was made.
    write_text("b.kex", "model_load(\"made.mod\", false)\nmodel_save_as(model(\"made\"), true, \"b.mod\", \"again\")\n");
    write_text("c.kex", "model_load(\"b.mod\", false)\nmodel_save_as(model(\"b\"), true, \"c.mod\", \"again\")\n");
    write_text("show.kex", "model_load(\"c.mod\", false)\n" + prelude + "`shown ` [row(\"1\")] ` ` [placed(\"1\")] nl\n");
    for (const char* program : {"b.kex", "c.kex"}) {
        const Engine_result saved = run_engine({"-batch", "-start", program});
        ASSERT_EQ(saved.status, 0) << saved.out << saved.err;
    }
    const Engine_result shown = run_engine({"-batch", "-start", "show.kex"});
    ASSERT_EQ(shown.status, 0) << shown.out << shown.err;
    // The number keeps its text height through the loads.
    EXPECT_NE(shown.out.find("shown 1|12.5|20| 3.5@17.5,25 \n"), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find("not yet set"), std::string::npos) << shown.out;
}

}  // namespace
