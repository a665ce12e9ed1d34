// Detail views made by KEX programs run by the engine in batch mode: the
// border copied at the detail world's scale, what lies inside the border
// clipped and carried into the detail world, the two labels with the
// scale text, and the borders and worlds refused.

#include "program_table.h"
#include "v2p_prelude.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string prelude = v2p_prelude + R"kex(function str(s)
  return (string_absolute(s))
end
function pieces(g, kind)
  s = ""
  for x in g.value do
    if x.type.name = kind then
      s = s + string(x.value.tail) + " "
    end
  end
  return (s)
end
border = circ(0, 0, 10)
)kex";

TEST(V2uru_detail_programs, WhatLiesInsideTheBorderIsClippedIntoTheDetailWorld)
{
    // The detail world doubles the internal lengths and stands at (100, 0).
    const std::string model = prelude + R"kex(inner = circ(2, 0, 3)
through = seg(pt(-20, -6), pt(20, -6))
half = seg(pt(5, 5), pt(30, 5))
onborder = pt(0, 10)
arc = circle_arconcirangles(zl, {"solid", 0.5}, "no_axes", "counterclock", circ(0, 9, 4), angle_absolute(300), angle_absolute(240))
far = circ(50, 50, 3)
w = world_rota_scale(pt(100, 0), angle_absolute(0), len(2), len(2))
)kex";
    run_program_table(
            "detail", model,
            {
                {"r = group_detail(\"detail_window\", border, w, str(\"B\"), wc(15, 0), str(\"DETAIL\"), str(\"\"), "
                 "wc(0, -30))",
                 "r.name", "B"},
                // The border's copy, the circle inside whole, the circle that
                // leaves the border as its inner arc, and the arc whose ends
                // lie inside as its two pieces.
                {"", "pieces(r, \"circle\")",
                 "{ { 100, 0 }, 0, 20 } { { 104, 0 }, 0, 6 } { { 100, 18 }, 177.612, 8, 0, 184.776 } "
                 "{ { 100, 18 }, 300, 8, 0, 62.38802 } { { 100, 18 }, 177.612, 8, 0, 62.38802 } "},
                // A line through the border between its crossings; a line
                // leaving it from its start, in its own direction.
                {"", "pieces(r, \"line\")", "{ { 84, -12 }, { 116, -12 } } { { 110, 10 }, { 117.3205, 10 } } "},
                // Points inside (the origin, the centres, the line's start and
                // the arc's ends); the point on the border is not copied.
                {"", "pieces(r, \"point\")",
                 "{ { 100, 0 } } { { 100, 0 } } { { 104, 0 } } { { 110, 10 } } { { 100, 18 } } "
                 "{ { 96, 11.0718 } } { { 104, 11.0718 } } "},
                {"", "pieces(r, \"text\")",
                 "{ 5, 0, \"B\", { 15, 0 } } { 5, 0, \"DETAIL B 1  : 1 \", { 100, -30 } } "},
            });
}

TEST(V2uru_detail_programs, TheSecondLabelCarriesTheViewScale)
{
    const std::string model = prelude + "w2 = world_onpoint(pt(100, 0), 2)\nw5 = world_onpoint(pt(100, 0), 0.5)\n";
    run_program_table("labels", model,
                      {
                          // A view scale of 2 magnifies on the sheet: the copy keeps the
                          // border's internal size, the label its height on the sheet.
                          {"r = group_detail(\"detail_window\", border, w2, str(\"Z\"), wc(0, 12), str(\"DETAIL\"), "
                           "str(\"\"), wc(0, -30))",
                           "pieces(r, \"text\")",
                           "{ 5, 0, \"Z\", { 0, 12 } } { 2.5, 0, \"DETAIL Z 2  : 1 \", { 100, -30 } } "},
                          {"", "pieces(r, \"circle\")", "{ { 100, 0 }, 0, 10 } "},
                          {"r = group_detail(\"detail_window\", border, w5, str(\"A\"), wc(0, 12), str(\"\"), "
                           "str(\"(x)\"), wc(0, -30))",
                           "pieces(r, \"text\")",
                           "{ 5, 0, \"A\", { 0, 12 } } { 10, 0, \" A  1 : 2 (x)\", { 100, -30 } } "},
                      });
}

TEST(V2uru_detail_programs, AnArcOrAContourBorderOrAnUnevenWorldIsRefused)
{
    const std::string program =
            prelude + "w = world_rota_scale(pt(100, 0), angle_absolute(0), len(2), len(2))\n"
                      "uneven = world_rota_scale(pt(100, 0), angle_absolute(0), len(2), len(3))\n"
                      "a = circle_arconcirangles(zl, {\"solid\", 0.5}, \"no_axes\", \"counterclock\", border, "
                      "angle_absolute(0), angle_absolute(90))\n"
                      "k = contour_ofelements(zl, {circ(0, 0, 10)})\n";
    run_message_cases("refused", program, "valid(r)",
                      {
                          {"r = group_detail(\"detail_window\", a, w, str(\"B\"), wc(15, 0), str(\"\"), str(\"\"), "
                           "wc(0, -30))",
                           "false", "Arc as border of a detail view is not allowed"},
                          {"r = group_detail(\"detail_window\", k, w, str(\"B\"), wc(15, 0), str(\"\"), str(\"\"), "
                           "wc(0, -30))",
                           "false", "Contour as border of a detail view is not yet implemented"},
                          {"r = group_detail(\"detail_window\", border, uneven, str(\"B\"), wc(15, 0), str(\"\"), "
                           "str(\"\"), wc(0, -30))",
                           "false", "Not allowed because scalingfactors are different on x- and y-axis"},
                          {"r = group_detail(\"no_detail_window\", border, w, str(\"B\"), wc(15, 0), str(\"\"), "
                           "str(\"\"), wc(0, -30))",
                           "true", ""},
                      });
}

TEST(V2uru_detail_programs, EllipsesAreCutAtTheBorderAndCarriedIntoTheDetailWorld)
{
    // The detail world doubles the lengths, stands at (100, 0) and is turned
    // by 90 degrees; the eccentric angles of the pieces stay the source's.
    const std::string model = prelude + R"kex(st = {"solid", 0.5}
dx = len(2)
inner = ellips_pointlength(zl, st, "no_axes", point_relative(o, dx, len(0)), pt(5, 0), len(1))
wide = ellips_pointlength(zl, st, "no_axes", pt(0, 0), pt(15, 0), len(4))
upper = ellips_points4(zl, st, "no_axes", pt(0, 0), pt(15, 0), pt(0, 4), pt(-15, 0))
far = ellips_pointlength(zl, st, "no_axes", pt(50, 50), pt(53, 50), len(1))
w = world_rota_scale(pt(100, 0), angle_absolute(90), len(2), len(2))
)kex";
    run_program_table(
            "ellipses", model,
            {
                {"", "string(upper.value.tail)", "{ { 0, 0 }, 0, 15, 4, 90, 90 }"},
                // Inside whole; the wide ellipse crosses the border four
                // times (at 50.66 degrees and its mirror images) and keeps
                // its two parts about the minor axis; the arc from 90 to 180
                // degrees keeps its start up to its crossing; the far one
                // is not copied.
                {"r = group_detail(\"detail_window\", border, w, str(\"B\"), wc(15, 0), str(\"\"), str(\"\"), "
                 "wc(0, -30))",
                 "pieces(r, \"ellips\")",
                 "{ { 100, 4 }, 90, 6, 2 } { { 100, 0 }, 90, 30, 8, 50.65661, 78.68679 } "
                 "{ { 100, 0 }, 90, 30, 8, 230.6566, 78.68679 } { { 100, 0 }, 90, 30, 8, 90, 39.34339 } "},
                // Executed again after the source moved, the pieces follow
                // (as the refresh before a redraw does it).
                {"edit(dx, -1)\ninner.eval()\nr.uneval(false)\nr.eval()", "pieces(r, \"ellips\")",
                 "{ { 100, -2 }, 90, 12, 2 } { { 100, 0 }, 90, 30, 8, 50.65661, 78.68679 } "
                 "{ { 100, 0 }, 90, 30, 8, 230.6566, 78.68679 } { { 100, 0 }, 90, 30, 8, 90, 39.34339 } "},
            });
}

}  // namespace
