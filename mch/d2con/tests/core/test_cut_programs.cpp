// The cut commands as KEX programs use them, run by `engine -batch`: a
// point cut loose stays where it was when the point it was built on moves.

#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
w = search_obj("first_world", model())
dx = len(1)
b = point_relative(o, dx, len(2))
p = point_relative(b, len(3), len(4))
q = point_relative(b, len(1), len(1))
n = point_relative(b, len(0), len(5))
)kex";

}  // namespace

TEST(D2conCutPrograms, PointsCutLooseStayWhereTheyWereWhenTheirBaseMoves)
{
    run_program_table("cut", prelude,
                      {
                          {"edit(dx, 2)\np.eval()\nq.eval()\nn.eval()", "xy(p) + xy(q) + xy(n)", "(5 6)(3 3)(2 7)"},
                          {"redefine_cutborder(\"without\", \"to_outside\", w, {p})", "xy(p)", "(5 6)"},
                          {"redefine_cutall(w, {q})", "xy(q)", "(3 3)"},
                          // n was cut by neither; it still follows b.
                          {"edit(dx, 10)\np.eval()\nq.eval()\nn.eval()\nb.eval()",
                           "xy(p) + xy(q) + xy(b) + xy(n)", "(5 6)(3 3)(10 2)(10 7)"},
                      });
}
