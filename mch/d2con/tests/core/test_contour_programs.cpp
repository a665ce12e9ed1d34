// Contours, planes and the mass-properties choice as KEX programs run by
// `engine -batch` reach them: values made from their script forms on the
// module's lines, their parts, sorted parts, areas and islands.

#include "area_prelude.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// pt(x, y): a point of the first world; square(x, y, s): the script form of
// the area of a counter-clockwise square; contour(parts): a contour value of
// those parts; shape(k): per part its closed and crossing flags and the
// element types; areas(p): per area its orientation and those of its
// islands.
const std::string shapes = d2con_program_prelude + d2con_area_functions + R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function square(x, y, s)
  q1 = pt(x, y)
  q2 = pt(x + s, y)
  q3 = pt(x + s, y + s)
  q4 = pt(x, y + s)
  l1 = seg(q1, q2)
  l2 = seg(q2, q3)
  l3 = seg(q3, q4)
  l4 = seg(q4, q1)
  return ({{0, 0}, {0, 0}, 0, {{1, l1, l1}, {3, l2, l2}, {3, l3, l3}, {3, l4, l4}}})
end
function part_shape(p)
  t = "[" + string(p.closed) + " " + string(p.selfintersect)
  for e in p.list do
    t = t + " " + string(e.etype)
  end
  return (t + "]")
end
function shape(parts)
  t = ""
  for p in parts do
    t = t + part_shape(p)
  end
  return (t)
end
function count_of(g)
  n = 0
  for x in g do
    n = n + 1
  end
  return (n)
end
ta = seg(pt(0, 0), pt(3, 0))
tb = seg(pt(3, 0), pt(3, 4))
tc = seg(pt(3, 4), pt(0, 0))
w = ta.world
b1 = seg(pt(10, 0), pt(12, 2))
b2 = seg(pt(12, 2), pt(12, 0))
b3 = seg(pt(12, 0), pt(10, 2))
b4 = seg(pt(10, 2), pt(10, 0))
)kex";

}  // namespace

TEST(D2conContourPrograms, ContoursAndPlanesMadeFromTheirScriptFormsShowTheirStructure)
{
    run_program_table(
        "shapes", shapes,
        {
            {"r = new_value(application.v_contour_rec, {w, {0, 0}, {0, 0}, 1, {{0, 0}, {0, 0}, false, {1, ta, ta}, "
             "{3, tb, tb}, {3, tc, tc}}})",
             "shape(r.parts)", "[true false 1 1 1]"},
            // Two pieces of the triangle: open parts, one closed chain when sorted.
            {"r = new_value(application.v_contour_rec, {w, {0, 0}, {0, 0}, 2, {{0, 0}, {0, 0}, false, {1, tc, tc}}, "
             "{{0, 0}, {0, 0}, false, {1, ta, ta}, {3, tb, tb}}})",
             "shape(r.parts) + \" \" + shape(r.parts_sorted)", "[false false 1][false false 1 1] [true false 1 1 1]"},
            // A bow tie closes and crosses itself.
            {"r = new_value(application.v_contour_rec, {w, {0, 0}, {0, 0}, 1, {{0, 0}, {0, 0}, false, {1, b1, b1}, "
             "{3, b2, b2}, {3, b3, b3}, {3, b4, b4}}})",
             "shape(r.parts) + \" \" + string(r.selfintersect)", "[true true 1 1 1 1] true"},
            // The hole comes first and is nested into the outer square.
            {"r = new_value(application.v_plane_rec, {w, {0, 0}, {0, 0}, 2.5, 30, square(2, 2, 4), square(0, 0, 10)})",
             "areas(r) + \" \" + string(r6(r.dist)) + \" \" + string(r6(r.alfa)) + \" \" + r.hatch",
             "[left [right]] 2.5 0.523599 hatch_single"},
            // An island in the hole becomes an area of its own.
            {"r = new_value(application.v_plane_rec, {w, {0, 0}, {0, 0}, 1, 0, square(0, 0, 10), square(1, 1, 8), "
             "square(3, 3, 2)})",
             "areas(r) + \" \" + string(count_of(r.oneislandparts))", "[left [right [left]]] 2"},
        });
}
