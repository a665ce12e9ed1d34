// Annotations changed in a rectangle by KEX programs run by the engine in
// batch mode: the control data of the dimensions among the picked objects,
// the names of the picked objects removed with their name symbols, the text
// height of the annotations and the z level of the elements.

#include "program_table.h"
#include "v2p_prelude.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prelude = v2p_prelude + R"kex(function dim(a, b, at)
  return (measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), angle_absolute(0), {0, 0}, a, b, at, 0))
end
l = seg(pt(0, 0), pt(40, 0))
m1 = dim(pt(0, 0), pt(40, 0), 10)
m2 = dim(pt(0, 0), pt(25, 0), 20)
)kex";

TEST(V2uru_inrect_programs, EachDimensionInTheGroupTakesTheControlDataAndTheRestIsReported)
{
    const std::string out = run_message_cases(
            "control", prelude, "string(m1.digitstype) + \" \" + string(m2.digitstype) + \" \" + string(m1.norm)",
            {
                {"r = inrect_control({{\"digits\", 4}}, {m1, m2})", "4 4 40", ""},
                // The line is reported; the dimension after it still changes.
                {"r = inrect_control({{\"digits\", 1}}, {l, m2})", "4 1 40", "Wrong measure type"},
            });
    expect_message_count(out, "Wrong measure type", 1);
}

TEST(V2uru_inrect_programs, TheNameSymbolsOfTheObjectsInTheGroupAreDeleted)
{
    const std::string program = prelude + R"kex(function symbols()
  n = 0
  m = model()
  for x in m.list_all do
    if x.type.name = "symbol" then
      n = n + 1
    end
  end
  return (n)
end
name(l, "edge")
s = symbol_name("Helvetica", angle_absolute(0), prop_one(), len(3.5), l, wcoord_absolute({0, 5, 0}))
other = seg(pt(0, 10), pt(40, 10))
name(other, "other")
t = symbol_name("Helvetica", angle_absolute(0), prop_one(), len(3.5), other, wcoord_absolute({0, 5, 0}))
)kex";
    run_program_table("delname", program,
                      {
                          {"", "symbols()", "2"},
                          // Only the symbol on the line in the group goes.
                          {"r = inrect_delname({l})", "string(symbols()) + \" \" + other.name", "1 other"},
                      });
}

TEST(V2uru_inrect_programs, TheAnnotationsTakeTheTextHeightAndFollowItButWhatItDependsOnIsLeftAlone)
{
    const std::string program = prelude + R"kex(F = "Helvetica"
it = search_obj("italic_angle", model())
tp = search_obj("text_prop", model())
th = search_obj("std_textheight", model())
t = text_absolute(F, it, tp, "mnone", "beginv", string_absolute("abc"), pt(0, 30), len(5))
s = symbol_reference(F, it, tp, th, string_absolute("A"), pt(0, 50), pt(10, 60), wc(0, 0))
v = variable_oflength(len(3), len(42), pt(60, 70), string_absolute("w"))
h = len(7)
function heights()
  return (string(m1.h) + " " + string(m2.h) + " " + string(t.value.tail) + " " + string(s.th) + " " + string(v.th))
end
)kex";
    run_program_table(
            "textheight", program,
            {
                {"", "heights()", "3.5 3.5 { 5, 0, \"abc\", { 0, 30 } } 3.5 3"},
                // The line has no text height; the variable's "scale" changes.
                {"r = inrect_textheight(h, {m1, l, t, s, v})", "heights()", "7 3.5 { 7, 0, \"abc\", { 0, 30 } } 7 7"},
                // The objects keep following the height object.
                {"edit(h, 9)\nm1.eval()\nt.eval()\ns.eval()\nv.eval()", "heights()", "9 3.5 { 9, 0, \"abc\", { 0, 30 } } 9 9"},
                // A height measured from m1 would make m1 depend on itself:
                // m1 is left alone, the text takes it.
                {"lm = length_measure(m1)\nr = inrect_textheight(lm, {m1, t})", "heights()", "9 3.5 { 40, 0, \"abc\", { 0, 30 } } 9 9"},
            });
}

TEST(V2uru_inrect_programs, TheElementsWithAZLevelTakeItAndTheOthersAreLeftAlone)
{
    const std::string program = prelude + R"kex(c = circ(0, 0, 4)
p = pt(3, 3)
z = len(2.5)
)kex";
    run_program_table("changez", program,
                      {
                          {"", "string(l.z) + \" \" + string(c.z)", "0 0"},
                          // The point and the dimension have no z level.
                          {"r = inrect_changez(z, {l, p, c, m1})", "string(valid(r)) + \" \" + string(l.z) + \" \" + string(c.z)",
                           "true 2.5 2.5"},
                          {"edit(z, 4)\nl.eval()\nc.eval()", "string(l.z) + \" \" + string(c.z)", "4 4"},
                      });
}

}  // namespace
