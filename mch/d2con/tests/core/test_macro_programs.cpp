// The macros that build whole outlines as KEX programs run by
// `engine -batch`: regular polygons and rectangles as programmed
// constructions, the centre lines of a circle and the break symbol of a
// bar end, and the rectangle, slot and polygon made of absolute pieces
// that follow their reference point; the refusals make nothing.

#include "corner_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// a, b: two points 10 apart on the x axis; after(n): the objects made
// after the first n that are not deleted, in the model's list order,
// their kind and where they lie;
// lines(n), contours(n): how many of them are lines and contours.
const std::string prelude = d2con_corner_prelude + R"kex(a = pt(0, 0)
b = pt(10, 0)
function ell(e)
  return (string(r6(e.ax1)) + " " + string(r6(e.ax2)) + " " + string(r6(e.angle)) + " (" + string(r6(e.xc)) + " " + string(r6(e.yc)) + ")")
end
function after(n)
  t = ""
  k = 0
  for e in root.list_all do
    k = k + 1
    if k > n and not e.deleted then
      kind = e.actual_type.name
      if kind = "line" then t = t + " l" + ln(e) end
      if kind = "point" then t = t + " p" + xy(e) end
      if kind = "circle" then t = t + " c[" + cr(e) + "]" end
      if kind = "ellips" then t = t + " e[" + ell(e) + " " + string(r6(e.sector)) + "]" end
      if kind = "contour" then t = t + " k" end
    end
  end
  return (t)
end
function kinds(n, kind)
  c = 0
  k = 0
  for e in root.list_all do
    k = k + 1
    if k > n and not e.deleted and e.actual_type.name = kind then c = c + 1 end
  end
  return (c)
end
function lines(n)
  return (kinds(n, "line"))
end
function contours(n)
  return (kinds(n, "contour"))
end
)kex";

}  // namespace

TEST(D2conMacroPrograms, APolygonOnASideRoundsItsCornerCountAndTurnsEachSideByTheCornerAngle)
{
    const std::string out = run_message_cases(
        "polygons", prelude, "string(lines(n)) + \" \" + string(contours(n)) + \" \" + shown(n)",
        {
            {"n = count()\nr = multi_multicorner(st, a, b, 2.5)", "3 1 (0 0)(10 0)(10 0)(5 8.660254)(5 8.660254)(0 0)",
             ""},
            {"n = count()\nr = multi_multicorner(st, a, b, 2.4)", "0 0 ",
             "Number of segments too small\nmust be at least 3"},
            {"n = count()\nr = multi_multicorner(st, a, b, 1000.5)", "0 0 ",
             "Maximum value allowed for parameter n is 1000"},
            {"n = count()\nr = multi_pent(st, a, b)",
             "5 1 (0 0)(10 0)(10 0)(13.09017 9.510565)(13.09017 9.510565)(5 15.38842)"
             "(5 15.38842)(-3.09017 9.510565)(-3.09017 9.510565)(0 0)",
             ""},
            {"n = count()\nr = multi_multicorner(st, a, b, 5)",
             "5 1 (0 0)(10 0)(10 0)(13.09017 9.510565)(13.09017 9.510565)(5 15.38842)"
             "(5 15.38842)(-3.09017 9.510565)(-3.09017 9.510565)(0 0)",
             ""},
            {"n = count()\nr = multi_hex(st, b, a)",
             "6 1 (10 0)(0 0)(0 0)(-5 -8.660254)(-5 -8.660254)(0 -17.32051)(0 -17.32051)(10 -17.32051)"
             "(10 -17.32051)(15 -8.660254)(15 -8.660254)(10 0)",
             ""},
        });
    // 1000 corners are allowed, and they make 1000 sides. A first side of
    // no length makes the steps fail: the macro fails and says so.
    const std::string more = run_program_table(
        "more", prelude,
        {{"n = count()\nr = multi_multicorner(st, a, b, 1000.4)",
          "string(valid(r)) + \" \" + string(lines(n)) + \" \" + string(contours(n))", "true 1000 1"},
         {"n = count()\nr = multi_multicorner(st, a, a, 4)", "string(valid(r)) + \" \" + string(contours(n))",
          "false 0"},
         // The polygon is made of constructions: it follows its side.
         {"lx = len(10)\nq = point_relative(o, lx, len(0))\nn = count()\nr = multi_multicorner(st, a, q, 4)\n"
          "m = count()\nedit(lx, 20)\nfor e in root.list_all do\n  e.eval()\nend",
          "string(count() - m) + \" \" + shown(n)", "0 (0 0)(20 0)(20 0)(20 20)(20 20)(0 20)(0 20)(0 0)"}});
    expect_message_count(more, "must be at least 3", 0);
    expect_message_count(more, "Begin- and endpoint are the same", 1);
    expect_message_count(more, "A parameter couldn't be evaluated", 1);
    expect_message_count(out, "A parameter couldn't be evaluated", 0);
}

TEST(D2conMacroPrograms, ARectangleOfStepsTakesSignedSidesAlongTheAxesOrAtItsAngle)
{
    run_message_cases(
        "rectangles", prelude, "string(contours(n)) + \" \" + shown(n)",
        {
            {"n = count()\nr = multi_rectanglehor(st, a, len(10), len(-5))",
             "1 (0 0)(10 0)(10 0)(10 -5)(10 -5)(0 -5)(0 -5)(0 0)", ""},
            {"n = count()\nr = multi_rectanglehor(st, a, len(0.000009), len(5))", "0 ", "Length is too small"},
            // A negative first side turns the second one the other way.
            {"n = count()\nr = multi_rectangleangle(st, a, ang(90), len(-10), len(5))",
             "1 (0 0)(0 -10)(0 -10)(-5 -10)(-5 0)(-5 -10)(0 0)(-5 0)", ""},
            {"n = count()\nr = multi_rectangleangle(st, a, ang(90), len(10), len(5))",
             "1 (0 0)(0 10)(0 10)(-5 10)(-5 0)(-5 10)(0 0)(-5 0)", ""},
            {"n = count()\nr = multi_rectangleangle(st, a, ang(0), len(10), len(0))", "0 ", "Length is too small"},
        });
}

TEST(D2conMacroPrograms, CircleAxesAndABarEndFollowTheirInputs)
{
    const std::string out = run_program_table(
        "aids", prelude,
        {
            {"c = circle_centerradius(zl, st, \"no_axes\", pt(0, 0), len(10))\nn = count()\nr = multi_circleaxes(c)",
             "after(n)", " l(0 10)(0 -10) l(10 0)(-10 0) p(0 -10) p(0 10) p(-10 0) p(10 0)"},
            // An arc gets a small cross at its centre and no points.
            {"c = circle_arc2pointsbegin(zl, st, \"no_axes\", \"counterclock\", pt(20, 20), pt(22, 20), pt(20, 22))\n"
             "n = count()\nr = multi_circleaxes(c)",
             "after(n)", " l(20 20.1)(20 19.9) l(20.1 20)(19.9 20)"},
            {"n = count()\nr = multi_barend(pt(0, 10), pt(0, 0))", "after(n)",
             " p(0 10) p(0 0) e[2.5 0.625 4.712389 (0 2.5) 3.141593]"
             " c[(-4.6875 2.5) 5.3125 (0.625 2.5)(0 5)] c[(4.6875 2.5) 5.3125 (0 5)(-0.625 2.5)]"
             " c[(-4.6875 7.5) 5.3125 (0 5)(0 10)] p(0 5)"},
            {"n = count()\nr = multi_barend(pt(3, 3), pt(3, 3))", "after(n)", " p(3 3) p(3 3)"},
            // Moved, the break symbol is rewritten in place: no new objects.
            {"lx = len(0)\nq = point_relative(o, lx, len(0))\nm = count()\nr = multi_barend(pt(0, 10), q)\n"
             "n = count()\nedit(lx, 4)\nfor e in root.list_all do\n  e.eval()\nend",
             "string(count() - n) + after(m)",
             "0 p(0 10) e[2.692582 0.673146 5.092895 (3 2.5) 3.141593]"
             " c[(-1.6875 0.625) 5.721738 (3.625 2.75)(2 5)] c[(7.6875 4.375) 5.721738 (2 5)(2.375 2.25)]"
             " c[(-3.6875 5.625) 5.721738 (2 5)(0 10)] p(2 5)"},
        });
    expect_message_count(out, "Begin- and endpoint are the same", 1);
}

TEST(D2conMacroPrograms, AShapeOfPiecesRefusesImpossibleSizesAndMakesNothing)
{
    const std::string out = run_message_cases(
        "refusals", prelude, "string(valid(r)) + \" \" + string(count() - n)",
        {
            // A radius of half the shorter side leaves straight sides of
            // no length; a little less still makes the rounded rectangle.
            {"n = count()\nr = macro_rectangle(zl, st, len(2.5), a, ang(0), len(10), len(5))", "false 4",
             "It is not possible to create a circle with this radius"},
            {"n = count()\nr = macro_rectangle(zl, st, len(-2.5), a, ang(0), len(-5), len(10))", "false 4",
             "It is not possible to create a circle with this radius"},
            {"n = count()\nr = macro_rectangle(zl, st, len(2.4), a, ang(0), len(10), len(5))", "true 24", ""},
            {"n = count()\nr = macro_rectangle(zl, st, len(0), a, ang(0), len(10), len(0.000009))", "false 4",
             "Length is too small"},
            // A slot as wide as long has straight sides of no length.
            {"n = count()\nr = macro_slot(zl, st, \"middle\", a, ang(0), len(10), len(10))", "false 3",
             "Length has to be greater then width"},
            {"n = count()\nr = macro_slot(zl, st, \"middle\", a, ang(0), len(10), len(-12))", "false 3",
             "Length has to be greater then width"},
            {"n = count()\nr = macro_slot(zl, st, \"middle\", a, ang(0), len(10), len(9.99))", "true 16", ""},
            // The polygon counts the whole corners it would make.
            {"n = count()\nr = macro_multicorner(zl, st, \"outside\", number_absolute(2.5), a, ang(0), len(10))",
             "false 3", "Number of segments too small\nmust be at least 3"},
            {"n = count()\nr = macro_multicorner(zl, st, \"outside\", number_absolute(3.9), a, ang(0), len(10))",
             "true 10", ""},
            {"n = count()\nr = macro_multicorner(zl, st, \"outside\", number_absolute(1000.5), a, ang(0), len(10))",
             "false 3", "Maximum value allowed for parameter n is 1000"},
            {"n = count()\nr = macro_multicorner(zl, st, \"outside\", number_absolute(5), a, ang(0), len(0))",
             "false 3", "It is not possible to create a circle with this radius"},
        });
}

TEST(D2conMacroPrograms, AShapeOfPiecesLaysItsOutlineInTheFrameOfItsPointAndAngle)
{
    const std::string out = run_program_table(
        "shapes", prelude,
        {
            {"n = count()\nr = macro_rectangle(zl, st, len(0), a, ang(90), len(10), len(5))",
             "string(contours(n)) + shown(n)", "1(-5 0)(0 0)(-5 10)(-5 0)(0 10)(-5 10)(0 0)(0 10)"},
            // Rounded, with the second side negative: the corner arcs bend
            // outwards on that side too.
            {"n = count()\nr = macro_rectangle(zl, st, len(1), a, ang(0), len(10), len(-5))", "after(n)",
             " c[(1 -1) 1 (1 0)(0 -1)] l(0 -4)(0 -1) c[(1 -4) 1 (0 -4)(1 -5)] l(9 -5)(1 -5)"
             " c[(9 -4) 1 (9 -5)(10 -4)] l(10 -1)(10 -4) c[(9 -1) 1 (10 -1)(9 0)] l(1 0)(9 0)"
             " p(0 -1) p(0 -4) p(1 -5) p(9 -5) p(10 -4) p(10 -1) p(9 0) p(1 0) p(0 -5) p(10 -5) p(10 0) k"},
            {"n = count()\nr = macro_slot(zl, st, \"border\", a, ang(0), len(10), len(4))", "after(n)",
             " l(8 2)(8 -2) l(5 2)(5 -2) l(2 2)(2 -2) l(0 0)(10 0) c[(2 0) 2 (2 2)(2 -2)] l(2 -2)(8 -2)"
             " c[(8 0) 2 (8 -2)(8 2)] l(2 2)(8 2) p(10 0) p(8 0) p(5 0) p(2 0) k"},
            {"n = count()\nr = macro_slot(zl, st, \"c_center\", a, ang(0), len(10), len(4))", "string(contours(n)) + shown(n)",
             "1(6 2)(6 -2)(3 2)(3 -2)(0 2)(0 -2)(-2 0)(8 0)(0 -2)(6 -2)(0 2)(6 2)"},
            // Inside: r is the radius of the inscribed circle.
            {"n = count()\nr = macro_multicorner(zl, st, \"inside\", number_absolute(4), a, ang(0), len(10))",
             "string(contours(n)) + shown(n)",
             "1(0 -14.14214)(14.14214 0)(-14.14214 0)(0 -14.14214)(0 14.14214)(-14.14214 0)(14.14214 0)(0 14.14214)"},
            // Sides too short to be lines: no outline, and the macro fails.
            {"r = macro_multicorner(zl, st, \"outside\", number_absolute(1000), a, ang(0), len(0.00002))",
             "string(valid(r))", "false"},
        });
    expect_message_count(out, "Contour not created", 1);
}

TEST(D2conMacroPrograms, AShapeOfPiecesFollowsItsMovedPointWithTheSameObjects)
{
    run_program_table(
        "follow", prelude,
        {
            {"lx = len(0)\nq = point_relative(o, lx, len(0))\nr = macro_rectangle(zl, st, len(1), q, ang(0), len(10), len(5))\n"
             "n = count()\nm = count() - 23\nedit(lx, 3)\nr.eval()",
             "string(count() - n) + \" \" + string(contours(m)) + shown(m)",
             "0 1(3 4)(3 1)(12 5)(4 5)(13 1)(13 4)(4 0)(12 0)"},
            {"lx = len(0)\nq = point_relative(o, lx, len(0))\nr = macro_slot(zl, st, \"middle\", q, ang(0), len(10), len(4))\n"
             "n = count()\nm = count() - 15\nedit(lx, -1)\nr.eval()",
             "string(count() - n) + \" \" + string(contours(m)) + shown(m)",
             "0 1(2 2)(2 -2)(-1 2)(-1 -2)(-4 2)(-4 -2)(-6 0)(4 0)(-4 -2)(2 -2)(-4 2)(2 2)"},
        });
}

TEST(D2conMacroPrograms, ASlotAndAPocketOfStepsCloseTheirOutlinesWithArcs)
{
    const std::string out = run_message_cases(
        "grooves", prelude, "string(contours(n)) + \" \" + string(lines(n)) + \" \" + string(kinds(n, \"circle\"))",
        {
            {"n = count()\nr = multi_slot(st, a, ang(0), len(10), len(4))", "1 6 2", ""},
            {"n = count()\nr = multi_slot(st, a, ang(0), len(10), len(10))", "0 0 0",
             "Length has to be greater then width"},
            {"n = count()\nr = multi_slot(st, a, ang(0), len(4), len(-10))", "0 0 0",
             "Length has to be greater then width"},
            {"n = count()\nr = multi_pocket(st, a, ang(0), len(10), len(4), len(1.999))", "1 4 4", ""},
            {"n = count()\nr = multi_pocket(st, a, ang(0), len(10), len(4), len(2))", "0 0 0",
             "It is not possible to create a circle with this radius"},
            {"n = count()\nr = multi_pocket(st, a, ang(0), len(4), len(10), len(2))", "0 0 0",
             "It is not possible to create a circle with this radius"},
            {"n = count()\nr = multi_pocket(st, a, ang(0), len(10), len(4), len(0.000005))", "0 0 0",
             "Radius would be zero"},
        });
    // The arcs and sides of the outline: a negative width divides by -2 and
    // adds the lengths, which gives the same slot.
    run_program_table(
        "outlines", prelude,
        {
            {"n = count()\nr = multi_slot(st, a, ang(0), len(10), len(-4))", "after(n)",
             " p(6 0) p(0 2) p(3 0) p(0 -2) l(0 2)(6 2) l(0 -2)(6 -2) p(6 2) p(3 2) p(3 -2) l(3 2)(3 -2) l(0 2)(0 -2)"
             " l(6 2)(6 -2) p(0 -2) c[(0 0) 2 (0 2)(0 -2)] p(6 -2) p(6 2) c[(6 0) 2 (6 -2)(6 2)] p(8 0) p(-2 0)"
             " l(8 0)(-2 0) k"},
            {"n = count()\nr = multi_pocket(st, a, ang(0), len(10), len(4), len(1))", "after(n)",
             " p(10 0) p(10 4) p(0 4) p(9 1) p(10 1) p(9 0) c[(9 1) 1 (9 0)(10 1)] p(9 3) p(9 4) p(10 3)"
             " c[(9 3) 1 (10 3)(9 4)] p(1 3) p(0 3) p(1 4) c[(1 3) 1 (1 4)(0 3)] p(1 1) p(1 0) p(0 1)"
             " c[(1 1) 1 (0 1)(1 0)] l(1 0)(9 0) l(10 1)(10 3) l(9 4)(1 4) l(0 3)(0 1) k"},
        });
}

TEST(D2conMacroPrograms, AFluteCutsAGrooveIntoALineOrACircleAndHidesTheElement)
{
    const std::string sectors = R"kex(function sectors(n)
  t = ""
  k = 0
  for e in root.list_all do
    k = k + 1
    if k > n and not e.deleted and e.actual_type.name = "circle" then t = t + " " + string(r6(e.sector)) end
  end
  return (t)
end
function ellipses(n)
  t = ""
  k = 0
  for e in root.list_all do
    k = k + 1
    if k > n and not e.deleted and e.actual_type.name = "ellips" then t = t + " e[" + ell(e) + " " + string(r6(e.sector)) + "]" end
  end
  return (t)
end
)kex";
    run_program_table(
        "flutes", prelude + sectors,
        {
            {"el = seg(pt(-10, 0), pt(10, 0))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(1), el, a, ang(270), len(4), len(3))",
             "string(el.deleted) + shown(n) + sectors(n)",
             "true(2 0)(10 0)(-2 0)(-10 0)(1 -3)(-1 -3)(-2 0)(-2 -2)(2 0)(2 -2)(0 0)(0 -3) 1.570796 1.570796"},
            // A tiny radius with the groove the other way: each corner still
            // turns the short way about its own centre.
            {"el = seg(pt(-10, 20), pt(10, 20))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(0.001), el, pt(0, 20), ang(270), len(4), len(-3))",
             "sectors(n)", " 1.570796 1.570796"},
            {"el = seg(pt(-10, 40), pt(10, 40))\nn = count()\n"
             "r = macro_flute(zl, st, \"left\", len(0), el, pt(0, 40), ang(270), len(4), len(3))",
             "shown(n) + sectors(n)", "(4 40)(10 40)(0 40)(-10 40)(4 37)(0 37)(0 40)(0 37)(4 40)(4 37)(2 40)(2 37)"},
            // A radius of half the width leaves no bottom line.
            {"el = seg(pt(-10, 120), pt(10, 120))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(2), el, pt(0, 120), ang(270), len(4), len(3))",
             "shown(n) + sectors(n)", "(2 120)(10 120)(-2 120)(-10 120)(-2 120)(-2 119)(2 120)(2 119)(0 120)(0 117) 1.570796 1.570796"},
            // Of a full circle one arc is left, the groove's width short.
            {"el = circle_centerradius(zl, st, \"no_axes\", pt(0, 50), len(10))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(1), el, pt(0, 60), ang(270), len(4), len(3))",
             "string(el.deleted) + sectors(n)", "true 5.880469 1.570796 1.570796"},
            // Of a full ellipse, likewise: the groove between x = -2 and 2.
            {"el = ellips_pointlength(zl, st, \"no_axes\", pt(0, 100), pt(20, 100), len(10))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(1), el, pt(0, 110), ang(270), len(4), len(3))",
             "string(el.deleted) + ellipses(n) + sectors(n)", "true e[20 10 0 (0 100) 5.886457] 1.570796 1.570796"},
            // No width: only the axis, and the element stays whole.
            {"el = seg(pt(-10, 80), pt(10, 80))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(0), el, pt(0, 80), ang(270), len(0), len(3))",
             "string(el.deleted) + shown(n)", "false(0 80)(0 77)"},
        });
    run_message_cases(
        "refused", prelude, "string(el.deleted) + \" \" + string(count() - n)",
        {
            {"el = seg(pt(-10, 0), pt(10, 0))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(2.1), el, a, ang(270), len(4), len(3))",
             "false 4", "It is not possible to create a circle with this radius"},
            {"el = seg(pt(-10, 0), pt(10, 0))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(0), el, a, ang(270), len(4), len(0.000001))",
             "false 4", "Length is too small"},
            {"el = seg(pt(-10, 0), pt(10, 0))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(1), el, pt(9, 0), ang(270), len(4), len(3))",
             "false 7", "Point not on object"},
            // Aslant on a circle and too shallow: one flank runs up to the
            // bottom, the other down.
            {"el = circle_centerradius(zl, st, \"no_axes\", pt(0, 50), len(10))\nn = count()\n"
             "r = macro_flute(zl, st, \"middle\", len(0), el, pt(7.0710678, 57.0710678), ang(90), len(4), len(0.5))",
             "false 7", "Length is too small"},
        });
}

TEST(D2conMacroPrograms, AFluteFollowsItsMovedPointWithTheSameObjects)
{
    run_program_table(
        "moved", prelude,
        {
            {"el = seg(pt(-10, 0), pt(10, 0))\nlx = len(0)\nq = point_relative(o, lx, len(0))\n"
             "r = macro_flute(zl, st, \"middle\", len(0), el, q, ang(270), len(4), len(3))\n"
             "n = count()\nm = n - 30\nedit(lx, 5)\nfor e in root.list_all do\n  e.eval()\nend",
             "string(count() - n) + shown(m)",
             "0(7 0)(10 0)(3 0)(-10 0)(7 -3)(3 -3)(3 0)(3 -3)(7 0)(7 -3)(5 0)(5 -3)"},
        });
}
