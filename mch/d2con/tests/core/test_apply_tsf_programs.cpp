// Objects transformed in place by apply_tsf in KEX programs run by
// `engine -batch`: the transformations of a victim add up in order, and a
// victim follows its moved inputs with every transformation applied again.

#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// d(v): the translation of v and where it starts.
const std::string prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function d(v)
  return ("<" + string(round(v.delta_x)) + " " + string(round(v.delta_y)) + "> at (" + string(round(v.x1)) + " " + string(round(v.y1)) + ")")
end
a = ang(90)
rot = vector_rotator(pt(0, 0), a)
shift = vector_pointpoint(pt(0, 0), pt(3, 4))
dx = len(11)
v = vector_pointpoint(pt(1, 0), point_relative(o, dx, len(0)))
)kex";

}  // namespace

TEST(D2conApplyTsfPrograms, TransformationsOfAVictimAddUpAndFollowItsInputs)
{
    run_program_table("apply_tsf", prelude,
                      {
                          {"r = 0", "d(v)", "<10 0> at (1 0)"},
                          {"apply_tsf(rot, {v})", "d(v)", "<0 10> at (0 1)"},
                          {"apply_tsf(rot, {v})", "d(v)", "<-10 0> at (-1 0)"},
                          {"apply_tsf(shift, {v})", "d(v)", "<-10 0> at (2 4)"},
                          // The input moved: made again, then turned twice and shifted.
                          {"edit(dx, 21)\nv.eval()", "d(v)", "<-20 0> at (2 4)"},
                          // Both turns follow the angle.
                          {"edit(a, 180)\nv.eval()", "d(v)", "<20 0> at (4 4)"},
                      });
}

TEST(D2conApplyTsfPrograms, AVictimIsTransformedOnceWhenTheActionRunsAgainForAnotherVictim)
{
    run_program_table("apply_tsf_two", prelude + "dq = len(1)\nq = point_relative(o, dq, len(0))\n",
                      {
                          {"apply_tsf(rot, {q, v})", "d(v)", "<0 10> at (0 1)"},
                          {"edit(dq, 5)\nq.eval()\nv.eval()", "d(v)", "<0 10> at (0 1)"},
                          // Reading q runs the turn again for q alone: v,
                          // shifted since, is neither turned nor shifted again.
                          {"apply_tsf(shift, {v})", "d(v)", "<0 10> at (3 5)"},
                          {"r = q.x", "d(v)", "<0 10> at (3 5)"},
                      });
}
