// Lines, circles and ellipses taken out of a contour as objects of their
// own, as KEX programs run by `engine -batch` make them: the element the
// selector names (by its object, by its source, or the first of its kind
// for an empty selector), arcs kept or made full, and the refusals.

#include "circle_prelude.h"
#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The circle and ellipse functions together, ln(l): "(x1 y1)(x2 y2)", and
// empty: a selector that names no element.
const std::string prelude = d2con_circle_prelude + d2con_ellipse_prelude.substr(d2con_curve_prelude.size()) +
                            R"kex(function ln(l)
  if not valid(l) then return ("none") end
  return ("(" + string(r6(l.x1)) + " " + string(r6(l.y1)) + ")(" + string(r6(l.x2)) + " " + string(r6(l.y2)) + ")")
end
empty = {"copy", "0000000000000000000000000000", 0, 0}
)kex";

// A contour k of elements apart from each other: the lines l1 and l2, a
// quarter arc a1, a full circle f1, a quarter of an ellipse e1 and a full
// ellipse e2; lonely and circle_contour, contours of l1 and of a1 alone;
// stray, a line outside them.
const std::string elements = R"kex(l1 = seg(pt(0, 0), pt(4, 0))
l2 = seg(pt(0, 10), pt(4, 12))
a1 = circle_arc2pointsbegin(zl, st, "no_axes", "counterclock", pt(20, 20), pt(22, 20), pt(20, 22))
f1 = circle_centerradius(zl, st, "no_axes", pt(40, 5), len(2))
e0 = ellips_pointpoint(zl, st, "no_axes", pt(60, 0), pt(64, 0), pt(60, 2))
e1 = ellips_arc2points(zl, st, "no_axes", e0, pt(64, 0), pt(60, 2))
e2 = ellips_pointpoint(zl, st, "no_axes", pt(80, 0), pt(83, 0), pt(80, 1))
k = contour_ofelements(zl, {l1, a1, f1, e1, e2, l2})
lonely = contour_ofelements(zl, {l1})
circle_contour = contour_ofelements(zl, {a1})
stray = seg(pt(0, 50), pt(1, 50))
)kex";

const char* const no_line = "Invalid selector (id_rec): line_of_contour not created";
const char* const no_circle = "Invalid selector (id_rec): circle_of_contour not created";
const char* const no_ellips = "Invalid selector (id_rec): ellips_of_contour not created";

}  // namespace

TEST(D2conContourElementPrograms, ALineOfAContourIsTheNamedLineElement)
{
    run_message_cases("lines", prelude + elements, "ln(r)",
                      {
                          {"r = line_of_contour(zl, st, \"is_limited\", k, {l2, l2})", "(0 10)(4 12)", ""},
                          {"r = line_of_contour(zl, st, \"is_limited\", k, empty)", "(0 0)(4 0)", ""},
                          // The element object goes first; a stray one is found by its source.
                          {"r = line_of_contour(zl, st, \"is_limited\", k, {l1, l2})", "(0 0)(4 0)", ""},
                          {"r = line_of_contour(zl, st, \"is_limited\", k, {stray, l2})", "(0 10)(4 12)", ""},
                          // A circle of the contour is no line element.
                          {"r = line_of_contour(zl, st, \"is_limited\", k, {f1, f1})", "none", no_line},
                          {"r = line_of_contour(zl, st, \"is_limited\", k, {stray, stray})", "none", no_line},
                          {"r = line_of_contour(zl, st, \"is_limited\", circle_contour, empty)", "none",
                           "Contour does not contain any line element"},
                      });
}

TEST(D2conContourElementPrograms, ACircleOfAContourKeepsOrClosesTheArcAndCopiesAFullCircle)
{
    run_message_cases("circles", prelude + elements, "cr(r)",
                      {
                          {"r = circle_of_contour(zl, st, \"no_axes\", \"is_arc\", k, {a1, a1})",
                           "(20 20) 2 (22 20)(20 22)", ""},
                          {"r = circle_of_contour(zl, st, \"no_axes\", \"is_circle\", k, {a1, a1})", "(20 20) 2", ""},
                          // A full element stays full whatever the end asks for.
                          {"r = circle_of_contour(zl, st, \"no_axes\", \"is_arc\", k, {f1, f1})", "(40 5) 2", ""},
                          {"r = circle_of_contour(zl, st, \"no_axes\", \"is_arc\", k, empty)",
                           "(20 20) 2 (22 20)(20 22)", ""},
                          {"r = circle_of_contour(zl, st, \"no_axes\", \"is_arc\", k, {l1, l1})", "none", no_circle},
                          {"r = circle_of_contour(zl, st, \"no_axes\", \"is_arc\", lonely, empty)", "none",
                           "Contour does not contain any circle element"},
                      });
}

TEST(D2conContourElementPrograms, AnEllipseOfAContourKeepsOrClosesTheArc)
{
    run_message_cases(
        "ellipses", prelude + elements, "ell(r) + \" \" + arc(r)",
        {
            {"r = ellips_of_contour(zl, st, \"no_axes\", \"is_elliptic_arc\", k, {e1, e1})",
             "4 2 0 (60 0) (64 0)(60 2) 1.570796", ""},
            {"r = ellips_of_contour(zl, st, \"no_axes\", \"is_ellips\", k, {e1, e1})", "4 2 0 (60 0) full", ""},
            {"r = ellips_of_contour(zl, st, \"no_axes\", \"is_elliptic_arc\", k, {e2, e2})", "3 1 0 (80 0) full", ""},
            {"r = ellips_of_contour(zl, st, \"no_axes\", \"is_elliptic_arc\", k, empty)",
             "4 2 0 (60 0) (64 0)(60 2) 1.570796", ""},
            {"r = ellips_of_contour(zl, st, \"no_axes\", \"is_ellips\", k, {a1, a1})", "none none", no_ellips},
            {"r = ellips_of_contour(zl, st, \"no_axes\", \"is_ellips\", lonely, empty)", "none none",
             "Contour does not contain any ellipse element"},
        });
}
