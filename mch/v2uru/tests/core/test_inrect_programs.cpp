// Annotations changed in a rectangle by KEX programs run by the engine in
// batch mode: the control data of the dimensions among the picked objects,
// the names of the picked objects removed with their name symbols.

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

}  // namespace
