// Contours run along picked construction elements, as KEX programs run by
// `engine -batch` make them: the elements cut each other where the
// selectors say, the pieces become objects of the contour's action that a
// re-execution finds again, and bad selectors or elements that do not meet
// are refused with their messages.

#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// pieces(k): the line pieces of the contour in contour order, each read
// back through line_of_contour by its source element; sel(v, e, c, d): a
// selector (cut point, ends its contour, closed, direction).
const std::string prelude = d2con_curve_prelude + R"kex(st = style()
function ln(l)
  if not valid(l) then return ("none") end
  return ("(" + string(r6(l.x1)) + " " + string(r6(l.y1)) + ")(" + string(r6(l.x2)) + " " + string(r6(l.y2)) + ")")
end
function pieces(k, sources)
  if not valid(k) then return ("none") end
  t = ""
  for x in sources do
    t = t + ln(line_of_contour(z, st, "is_limited", k, {x, x}))
  end
  return (t)
end
function closed(k)
  if not valid(k) then return ("none") end
  t = ""
  for p in k.parts do
    t = t + "[" + string(p.closed) + "]"
  end
  return (t)
end
function sel(v, e, c, d)
  return ({v, e, c, d})
end
)kex";

// Four lines crossing each other near the corners of the square from (0, 0)
// to (dx, 10); h0 runs beside h1.
const std::string lines = R"kex(dx = len(10)
h1 = seg(pt(-2, 0), pt(12, 0))
v1 = seg(point_relative(o, dx, len(-2)), point_relative(o, dx, len(12)))
h2 = seg(pt(12, 10), pt(-2, 10))
v2 = seg(pt(0, 12), pt(0, -2))
h0 = seg(pt(-2, 3), pt(12, 3))
square = {h1, v1, h2, v2}
)kex";

const char* const square_contour =
    "contour_onconstruction(z, {{h1, sel(1, false, false, false)}, {v1, sel(1, false, false, false)}, "
    "{h2, sel(1, false, false, false)}, {v2, sel(1, true, true, false)}})";

}  // namespace

TEST(D2conContourOnConstruction, FourCrossingLinesGiveTheSquareBetweenTheirCrossings)
{
    const std::string out = run_program_table(
        "square", prelude + lines,
        {
            {(std::string("k = ") + square_contour).c_str(), "pieces(k, square) + \" \" + closed(k)",
             "(0 0)(10 0)(10 0)(10 10)(10 10)(0 10)(0 10)(0 0) [true]"},
            // An open corner: the first line from its start, the last one to its end.
            {"k = contour_onconstruction(z, {{h1, sel(1, false, false, true)}, {v1, sel(0, true, false, false)}})",
             "pieces(k, {h1, v1}) + \" \" + closed(k)", "(-2 0)(10 0)(10 0)(10 12) [false]"},
            // A line alone is taken whole.
            {"k = contour_onconstruction(z, {{h0, sel(0, true, false, false)}})", "pieces(k, {h0})",
             "(-2 3)(12 3)"},
        });
}

TEST(D2conContourOnConstruction, ReExecutionKeepsTheNameAndThePiecesAndFollowsAMovedLine)
{
    const std::string out = run_program_table(
        "again", prelude + lines + "k = " + square_contour + "\nname0 = k.name\nn0 = count()\n`name ` [k.name] nl\n",
        {
            {"edit(dx, 11)\nk.eval()\nn1 = count()", "pieces(k, square)", "(0 0)(11 0)(11 0)(11 10)(11 10)(0 10)(0 10)(0 0)"},
            // Named at its first run only, and no new pieces.
            {"r = k", "string(k.name = name0) + \" \" + string(n1 = n0)", "true true"},
        });
    // "K" and the action's number.
    EXPECT_TRUE(std::regex_search(out, std::regex("\nname K[0-9]+\n"))) << out;
}

TEST(D2conContourOnConstruction, BadSelectorsAndElementsThatDoNotMeetAreRefused)
{
    run_message_cases(
        "refused", prelude + lines, "closed(k)",
        {
            {"k = contour_onconstruction(z, {{h1, sel(1, false, false, false)}, {h0, sel(1, true, true, false)}})",
             "none", "Objects in contour don't intersect as expected"},
            {"k = contour_onconstruction(z, {{h1, sel(1, false, false, false)}, {v1, sel(1, false, false, false)}})",
             "none", "Invalid selector (threeboolean)"},
            {"k = contour_onconstruction(z, {{h1, sel(1, false, false, false)}, {v1, sel(101, true, true, false)}})",
             "none", "length of one of the contour elements is zero\nwrong selection point"},
            {"k = contour_onconstruction(z, {{h1, sel(1, false, false, false)}, {v1, sel(98, true, false, false)}})",
             "none", "Endless line, full circle and full ellipse are not allowed\nto start an open contour"},
            {"k = contour_onconstruction(z, {{h1, sel(1, false, false, false)}, {v1, sel(99, true, false, false)}})",
             "none", "Endless line, full circle and full ellipse are not allowed\nto end an open contour"},
        });
}

// A batch run has nobody to ask: with the check set to "close" open chains
// still become contours, and nothing is reported.
TEST(D2conContourOnConstruction, ABatchRunMakesOpenContoursWithTheCheckOn)
{
    const std::string out = run_program_table(
        "open", prelude + lines + "set_checkopencontour(\"close\")\n",
        {
            {"k = contour_ofelements(z, {h1, h0})", "closed(k)", "[false][false]"},
            {"k = contour_onconstruction(z, {{h1, sel(1, false, false, true)}, {v1, sel(0, true, false, false)}})",
             "closed(k)", "[false]"},
        });
    EXPECT_EQ(out.find("***"), std::string::npos) << out;
    EXPECT_EQ(out.find("not created"), std::string::npos) << out;
}

// Cut loose, the square no longer follows the line it was cut from, and
// keeps its shape and its name.
TEST(D2conContourOnConstruction, ASquareCutLooseKeepsItsShapeWhenALineMoves)
{
    run_program_table(
        "cut", prelude + lines + "w = search_obj(\"first_world\", model())\nk = " + square_contour +
                   "\nname0 = k.name\n"
                   "function box(k)\n  return (string(r6(k.xmin)) + \" \" + string(r6(k.ymin)) + \" \" + "
                   "string(r6(k.xmax)) + \" \" + string(r6(k.ymax)))\nend\n",
        {
            {"redefine_cutall(w, {k})", "closed(k) + \" \" + box(k) + \" \" + string(k.name = name0)",
             "[true] 0 0 10 10 true"},
            {"edit(dx, 11)\nv1.eval()\nk.eval()", "box(k) + \" \" + string(r6(v1.x1))", "0 0 10 10 11"},
        });
}
