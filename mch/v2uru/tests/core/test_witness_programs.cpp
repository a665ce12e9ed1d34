// The witness-line commands by KEX programs run by the engine in batch
// mode: a gap cut into one witness line and a bend of the other are kept in
// the dimension and follow it when it is built again; a request the
// witness line does not take is refused and changes nothing.

#include "program_table.h"
#include "v2p_prelude.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prelude = v2p_prelude + R"kex(dx = len(40)
m = measure_plc1plc2({{"digits", 2}}, "", {"pnul"}, "", "Helvetica", 0.0, 1.0, len(3.5), angle_absolute(0), {0, 0}, pt(0, 0), point_relative(o, dx, len(0)), 10, 0)
function edits()
  return (string(m.value.tail.tail.tail.tail.tail.tail.tail))
end
)kex";

TEST(V2uru_witness_programs, AGapAndABendAreKeptInTheDimensionAndFollowIt)
{
    run_program_table("witness", prelude,
                      {
                          {"", "edits()", "{  }"},
                          {"r = measure_witnessclip(m, 1, len(2), len(3))", "string(valid(r)) + \" \" + edits()",
                           "true { { \"clip\", 1, 2, 3 } }"},
                          {"r = measure_witnessbend(m, 2, len(4), angle_absolute(30), len(5))",
                           "string(valid(r)) + \" \" + edits()", "true { { \"bend\", 2, 4, 30, 5 }, { \"clip\", 1, 2, 3 } }"},
                          // The dimension built again for a moved point keeps both.
                          {"edit(dx, 50)\nm.eval()", "string(m.norm) + \" \" + edits()",
                           "50 { { \"bend\", 2, 4, 30, 5 }, { \"clip\", 1, 2, 3 } }"},
                      });
}

TEST(V2uru_witness_programs, ARequestTheWitnessLineDoesNotTakeIsRefusedAndChangesNothing)
{
    const std::string program = prelude + "c = measure_witnessclip(m, 1, len(2), len(3))\n";
    run_message_cases("refused", program, "string(valid(r)) + \" \" + edits()",
                      {
                          {"r = measure_witnessbend(m, 1, len(4), angle_absolute(30), len(5))",
                           "false { { \"clip\", 1, 2, 3 } }", "It's not possible to bend a clipped witness line"},
                          // There is no third witness line.
                          {"r = measure_witnessclip(m, 3, len(2), len(3))", "false { { \"clip\", 1, 2, 3 } }",
                           "It's not possible to clip witness line with specified parameters"},
                          // A gap beyond the witness line's end.
                          {"r = measure_witnessclip(m, 1, len(20), len(3))", "false { { \"clip\", 1, 2, 3 } }",
                           "It's not possible to clip witness line with specified parameters"},
                          {"r = measure_witnessbend(m, 2, len(4), angle_absolute(30), len(5))",
                           "true { { \"bend\", 2, 4, 30, 5 }, { \"clip\", 1, 2, 3 } }", ""},
                          {"r = measure_witnessbend(m, 2, len(2), angle_absolute(45), len(1))",
                           "false { { \"bend\", 2, 4, 30, 5 }, { \"clip\", 1, 2, 3 } }", "Witness line is already bent"},
                      });
}

}  // namespace
