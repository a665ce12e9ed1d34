// Group copies as KEX programs run by `engine -batch` make them: n copies
// of a selection moved by a vector, named after their sources and listed
// in the result group after them; mirror copies; the number and the data of
// the copy being made as programs and rule variables read them; the copies
// following a moved source; layers refused as sources.

#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// v: the vector from (0 0) to (10 1); num(x), str(s): number and text
// objects; names(g): the names of a group's members, "-" for an unnamed
// one; places(g): where its points lie; a, b: points named "a" and "b",
// u: a point without a name.
const std::string prelude = d2con_curve_prelude + R"kex(v = vector_pointpoint(pt(0, 0), pt(10, 1))
function num(x)
  return (number_absolute(x))
end
function str(s)
  return (string_absolute(s))
end
function names(g)
  t = ""
  for m in g.list do
    if valid(m.name) then t = t + " " + m.name else t = t + " -" end
  end
  return (t)
end
function places(g)
  t = ""
  for m in g.list do
    t = t + xy(m)
  end
  return (t)
end
a = pt(1, 0)
name(a, "a")
b = pt(2, 0)
name(b, "b")
u = pt(3, 0)
)kex";

}  // namespace

TEST(D2conGroupCopyPrograms, CopiesAreNamedAfterTheirSourcesAndListedAfterThem)
{
    run_program_table(
        "named", prelude,
        {
            {"r = group_copy(num(2), str(\"_c\"), str(\"res\"), v, {a, b, u})", "r.name + names(r)",
             "res a b - a_c.1 b_c.1 - a_c.2 b_c.2 -"},
            {"r = r", "places(r)", "(1 0)(2 0)(3 0)(11 1)(12 1)(13 1)(21 2)(22 2)(23 2)"},
            // Truncated toward zero: 2.9 makes two copies, 0 none.
            {"r = group_copy(num(2.9), str(\"_k\"), str(\"two\"), v, {a})", "names(r)", " a a_k.1 a_k.2"},
            {"r = group_copy(num(0), str(\"_k\"), str(\"none\"), v, {a, b})", "names(r)", " a b"},
            {"r = group_copymirror(str(\"_m\"), str(\"m\"), vert(pt(0, 0)), {a, u})", "names(r) + places(r)",
             " a - a_m.1 -(1 0)(3 0)(-1 0)(-3 0)"},
        });
}
