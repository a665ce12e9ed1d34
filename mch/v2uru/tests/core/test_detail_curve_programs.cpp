// Detail views of splines, contours and hatched areas, made by KEX programs
// run by the engine in batch mode: what lies inside the border cut at it
// and carried into the detail world, areas closed along the border, and a
// spline that crosses the border more often than the crossing table holds.

#include "program_table.h"
#include "v2p_prelude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// b(x, y): a point of a spline through points; splines(g): the control
// points of the group's splines; shape(x): the box, the hatch distance (for
// an area) and each boundary element of a contour or area copy.
const std::string prelude = v2p_prelude + R"kex(function str(s)
  return (string_absolute(s))
end
function b(x, y)
  return ({pt(x, y), angle_absolute(0), len(1)})
end
function through(points)
  return (spline_interpol(zl, {"solid", 0.5}, "free", false, number_absolute(3), endcond_natural(), endcond_natural(), points, {0}))
end
function splines(g)
  s = ""
  for x in g.value do
    if x.type.name = "spline" then
      s = s + string(x.list) + " "
    end
  end
  return (s)
end
function elements(chain)
  s = ""
  for e in chain do
    s = s + " " + e.el_2.type.name + string(e.el_2.value.tail)
  end
  return (s)
end
function shape(g, kind)
  s = ""
  for x in g.value do
    if x.type.name = kind then
      v = x.value
      if kind = "plane" then
        s = s + string(v.el_2) + string(v.el_3) + " " + string(v.el_4) + ":"
        for a in v.tail.tail.tail.tail.tail do
          s = s + elements(a.el_4)
        end
      else
        s = s + string(v.el_2) + string(v.el_3) + ":"
        for p in v.tail.tail.tail.tail do
          s = s + elements(p.tail.tail.tail)
        end
      end
      s = s + "; "
    end
  end
  return (s)
end
function count_of(g, kind)
  n = 0
  for x in g.value do
    if x.type.name = kind then
      n = n + 1
    end
  end
  return (n)
end
border = circ(0, 0, 10)
w = world_rota_scale(pt(100, 0), angle_absolute(0), len(2), len(2))
function detail()
  return (group_detail("detail_window", border, w, str("B"), wc(15, 0), str("DETAIL"), str(""), wc(0, -30)))
end
)kex";

TEST(V2uru_detail_curve_programs, SplinesAreCutAtTheBorderAndCarriedIntoTheDetailWorld)
{
    // The detail world doubles the lengths and stands at (100, 0).
    const std::string model = prelude + R"kex(crossing = through({b(-20, 0), b(-5, 4), b(5, -4), b(20, 0)})
inner = through({b(-3, 0), b(-1, 2), b(1, 2), b(3, 0)})
far = through({b(30, 30), b(35, 32), b(40, 30)})
)kex";
    run_program_table(
            "splines", model,
            {
                // The inner spline's own control points, which its copy
                // has doubled about the detail world's origin.
                {"", "string(inner.list)",
                 "{ { -3, 0, 0, 1 }, { -2.43534, 0.8284271, 0, 1 }, { -1.471405, 2.242641, 0, 1 }, "
                 "{ 1.471405, 2.242641, 0, 1 }, { 2.43534, 0.8284271, 0, 1 }, { 3, 0, 0, 1 } }"},
                // The spline crossing twice keeps its middle, whose ends lie
                // on the border copy (radius 20 about (100, 0)); the one
                // inside is kept whole, the far one is not copied.
                {"r = detail()", "splines(r)",
                 "{ { 82.19562, 9.112414, 0, 1 }, { 84.93016, 9.375062, 0, 1 }, { 95.15298, 8.215332, 0, 1 }, "
                 "{ 104.847, -8.215332, 0, 1 }, { 115.0698, -9.375062, 0, 1 }, { 117.8044, -9.112414, 0, 1 } } "
                 "{ { 94, 0, 0, 1 }, { 95.12932, 1.656854, 0, 1 }, { 97.05719, 4.485281, 0, 1 }, "
                 "{ 102.9428, 4.485281, 0, 1 }, { 104.8707, 1.656854, 0, 1 }, { 106, 0, 0, 1 } } "},
                // Executed again, the same pieces are taken over.
                {"r.uneval(false)\nr.eval()", "string(count_of(r, \"spline\")) + \" \" + splines(r)",
                 "2 { { 82.19562, 9.112414, 0, 1 }, { 84.93016, 9.375062, 0, 1 }, { 95.15298, 8.215332, 0, 1 }, "
                 "{ 104.847, -8.215332, 0, 1 }, { 115.0698, -9.375062, 0, 1 }, { 117.8044, -9.112414, 0, 1 } } "
                 "{ { 94, 0, 0, 1 }, { 95.12932, 1.656854, 0, 1 }, { 97.05719, 4.485281, 0, 1 }, "
                 "{ 102.9428, 4.485281, 0, 1 }, { 104.8707, 1.656854, 0, 1 }, { 106, 0, 0, 1 } } "},
            });
}

TEST(V2uru_detail_curve_programs, ASplineCrossingMoreOftenThanTheTableHoldsKeepsEveryPieceInside)
{
    // A zigzag about the border: 35 points alternately at radius 8 and 12,
    // ten degrees apart, cross it 34 times; the 17 dips inside and the
    // start give 18 pieces. Crossings beyond the 30th are not dropped (that
    // would join the last dips through the outside into one piece).
    std::string points;
    for (int k = 0; k < 35; ++k) {
        const double radius = k % 2 == 0 ? 8.0 : 12.0;
        const double angle = k * 10.0 * 3.14159265358979 / 180.0;
        char point[64];
        std::snprintf(point, sizeof point, "%sb(%.4f, %.4f)", k == 0 ? "" : ", ", radius * std::cos(angle),
                      radius * std::sin(angle));
        points += point;
    }
    const std::string model = prelude + "wave = through({" + points + "})\n";
    const std::string out = run_program_table("wave", model, {{"r = detail()", "count_of(r, \"spline\")", "18"}});
    expect_message_count(out, "one element has more than 30 intersection points in group_detail \n", 1);
}

TEST(V2uru_detail_curve_programs, ContoursAndHatchedAreasAreCutAndClosedAlongTheBorder)
{
    const std::string model = prelude + R"kex(function square(x0, y0, x1, y1)
  p1 = pt(x0, y0)
  p2 = pt(x1, y0)
  p3 = pt(x1, y1)
  p4 = pt(x0, y1)
  return (plane_ofelements(zl, "", {"hatch_single", false}, {seg(p1, p2), seg(p2, p3), seg(p3, p4), seg(p4, p1)}, len(4), angle_absolute(45)))
end
k = contour_ofelements(zl, {seg(pt(-15, 7), pt(0, 7)), seg(pt(0, 7), pt(0, -15))})
outside = contour_ofelements(zl, {seg(pt(30, 30), pt(40, 30))})
)kex";
    run_program_table(
            "areas", model,
            {
                // The contour keeps the parts of its elements inside, joined
                // in its order; the one outside gives no copy.
                {"r = detail()", "shape(r, \"contour\")",
                 "{ 85.71714, -20 }{ 100, 14 }: line{ { 85.71714, 14 }, { 100, 14 } } "
                 "line{ { 100, 14 }, { 100, -20 } }; "},
                // An area leaving the border is closed by the border's arc
                // through it (from -30 to 30 degrees).
                {"a = square(-5, -5, 15, 5)\nr.uneval(false)\nr.eval()", "shape(r, \"plane\")",
                 "{ 90, -10 }{ 120, 10 } 2: line{ { 90, -10 }, { 117.3205, -10 } } "
                 "circle{ { 100, 0 }, 330, 20, 0, 60 } line{ { 117.3205, 10 }, { 90, 10 } } "
                 "line{ { 90, 10 }, { 90, -10 } }; "},
                // Around the whole border: the border itself bounds the copy.
                {"big = square(-20, -20, 20, 20)\nr.uneval(false)\nr.eval()",
                 "shape(r, \"plane\")",
                 "{ 90, -10 }{ 120, 10 } 2: line{ { 90, -10 }, { 117.3205, -10 } } "
                 "circle{ { 100, 0 }, 330, 20, 0, 60 } line{ { 117.3205, 10 }, { 90, 10 } } "
                 "line{ { 90, 10 }, { 90, -10 } }; { 80, -20 }{ 120, 20 } 2: circle{ { 100, 0 }, 0, 20 }; "},
            });
}

TEST(V2uru_detail_curve_programs, AHoleThatTheBorderCrossesIsCutOutOfTheBorder)
{
    // The hole about (10, 0) leaves the border at x = 9.2: the copy is one
    // area, the border's arc outside the hole and the hole's arc inside the
    // border, and no second boundary round the whole border.
    const std::string model = prelude + R"kex(q1 = pt(-20, -20)
q2 = pt(20, -20)
q3 = pt(20, 20)
q4 = pt(-20, 20)
holed = plane_ofelements(zl, "", {"hatch_single", false}, {seg(q1, q2), seg(q2, q3), seg(q3, q4), seg(q4, q1), circ(10, 0, 4)}, len(4), angle_absolute(45))
)kex";
    run_program_table("hole", model,
                      {
                          {"r = detail()", "shape(r, \"plane\")",
                           "{ 80, -20 }{ 118.4, 20 } 2: circle{ { 120, 0 }, 101.537, 8, 0, 156.9261 } "
                           "circle{ { 100, 0 }, 23.07392, 20, 0, 313.8522 }; "},
                      });
}

TEST(V2uru_detail_curve_programs, ThePiecesAndTheBorderCopyTakeTheUserAttributes)
{
    const std::string model = prelude + R"kex(l = seg(pt(-20, 0), pt(20, 0))
create_attrib(l, "part", 31)
create_attrib(border, "zone", 7)
function attributes(g)
  s = ""
  for x in g.value do
    if x.type.name = "line" then
      a = number_fromattrib(x, "part")
      s = s + "line part " + string(a.value) + " "
    end
    if x.type.name = "circle" then
      a = number_fromattrib(x, "zone")
      s = s + "circle zone " + string(a.value) + " "
    end
  end
  return (s)
end
)kex";
    run_program_table("attributes", model, {{"r = detail()", "attributes(r)", "circle zone 7 line part 31 "}});
}

}  // namespace
