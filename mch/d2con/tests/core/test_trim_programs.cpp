// Lines trimmed at each other and circles and ellipses cut into arcs, in
// place, as KEX programs run them through `engine -batch`: the shortened or
// lengthened elements, the refusals with their messages and the element
// left as it was, a trim that follows its cutting line, and a saved model
// read back and a journal replayed in fresh processes.

#include "engine_process.h"
#include "curve_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The curve prelude and ln(l): "(x1 y1)(x2 y2)";
// arc(c): "(x1 y1)(x3 y3) sweep" of a circle or ellipse, "full" when it is
// not an arc; effect(t, kind): the action's effect of that type ("line",
// "circle", "ellips", "point"); pieces(t): ln or arc of each curve the
// action made, the last made first; circ(): the unit circle, ell(): the ellipse of semi-axes 2
// and 1 about the origin.
const std::string prelude = d2con_curve_prelude + R"kex(function ln(l)
  return ("(" + string(r6(l.x1)) + " " + string(r6(l.y1)) + ")(" + string(r6(l.x2)) + " " + string(r6(l.y2)) + ")")
end
function arc(c)
  if not c.arc then return ("full") end
  return (xy(c.pt1) + xy(c.pt3) + " " + string(r6(c.sector)))
end
function effect(t, kind)
  for x in t.list_effects do
    y = x.type
    if y.name = kind then return (x) end
  end
end
function pieces(t)
  text = ""
  for x in t.list_effects do
    y = x.type
    if y.name = "line" then text = text + ln(x) end
    if y.name = "circle" then text = text + arc(x) end
  end
  return (text)
end
function circ()
  return (circle_centerradius(z, style(), "no_axes", pt(0, 0), len(1)))
end
function ell()
  return (ellips_pointlength(z, style(), "no_axes", pt(0, 0), pt(2, 0), len(1)))
end
)kex";

std::size_t occurrences(const std::string& out, const char* text)
{
    std::size_t n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(D2conTrimPrograms, LinesAreCutOrLengthenedToTheirIntersection)
{
    const std::string out = run_program_table(
        "lines", prelude,
        {
            // true keeps the part from the intersection to the end point.
            {"a = seg(pt(0, 0), pt(4, 0))\nb = seg(pt(1, -1), pt(1, 3))\ntrim_2lines(a, b, {true, false})",
             "ln(a) + ln(b)", "(1 0)(4 0)(1 -1)(1 0)"},
            {"a = seg(pt(0, 0), pt(4, 0))\nb = seg(pt(1, -1), pt(1, 3))\ntrim_2lines(a, b, {false, true})",
             "ln(a) + ln(b)", "(0 0)(1 0)(1 0)(1 3)"},
            // Lines that do not reach each other are lengthened.
            {"a = seg(pt(0, 0), pt(1, 0))\nb = seg(pt(3, 1), pt(3, 2))\ntrim_2lines(a, b, {false, false})",
             "ln(a) + ln(b)", "(0 0)(3 0)(3 1)(3 0)"},
            // Parallel lines: message 2, both unchanged.
            {"a = seg(pt(0, 0), pt(4, 0))\nb = seg(pt(0, 1), pt(4, 1))\ntrim_2lines(a, b, {true, true})",
             "ln(a) + ln(b)", "(0 0)(4 0)(0 1)(4 1)"},
            {"a = seg(pt(0, 0), pt(4, 0))\nb = endless(pt(1, -1), pt(1, 3))\ntrim_2lines(a, b, {true, true})",
             "ln(a)", "(0 0)(4 0)"},
            // An endless cutting line is accepted by trim_lineonline.
            {"a = seg(pt(0, 0), pt(4, 0))\nb = endless(pt(1, 5), pt(1, 6))\ntrim_lineonline(a, b, true)", "ln(a)",
             "(1 0)(4 0)"},
            {"a = seg(pt(0, 0), pt(4, 0))\nb = seg(pt(3, 5), pt(3, 6))\ntrim_lineonline(a, b, false)",
             "ln(a) + ln(b)", "(0 0)(3 0)(3 5)(3 6)"},
            // The endless line to trim is refused, the line stays.
            {"a = seg(pt(0, 0), pt(4, 0))\nb = endless(pt(1, 5), pt(1, 6))\ntrim_lineonline(b, a, true)", "ln(b)",
             "(1 5)(1 6)"},
            {"a = seg(pt(0, 0), pt(4, 0))\nb = seg(pt(0, 2), pt(4, 2))\ntrim_lineonline(a, b, true)", "ln(a)",
             "(0 0)(4 0)"},
        });
    EXPECT_EQ(occurrences(out, "No intersection of these 2 lines"), 2u) << out;
    EXPECT_EQ(occurrences(out, "Not valid for an endless line"), 2u) << out;
}

TEST(D2conTrimPrograms, CirclesAndEllipsesAreCutIntoArcs)
{
    const std::string out = run_program_table(
        "cuts", prelude,
        {
            // From 350 degrees over 20 counter-clockwise; from 10 over 340 clockwise.
            {"c = circ()\ncircle_cutonangles(\"counterclock\", c, ang(350), ang(10))", "arc(c)",
             "(0.984808 -0.173648)(0.984808 0.173648) 0.349066"},
            {"c = circ()\ncircle_cutonangles(\"clockwise\", c, ang(350), ang(10))", "arc(c)",
             "(0.984808 0.173648)(0.984808 -0.173648) 5.934119"},
            // 0 and 360 degrees are the same angle: message 21, still full.
            {"c = circ()\ncircle_cutonangles(\"counterclock\", c, ang(0), ang(360))", "arc(c)", "full"},
            {"c = circ()\ncircle_cutonpoints(\"counterclock\", c, pt(1, 0), pt(0, 1))", "arc(c)",
             "(1 0)(0 1) 1.570796"},
            {"c = circ()\ncircle_cutonpoints(\"clockwise\", c, pt(1, 0), pt(0, 1))", "arc(c)",
             "(0 1)(1 0) 4.712389"},
            // An arc is cut again from the full circle it lies on.
            {"c = circ()\ncircle_cutonpoints(\"counterclock\", c, pt(1, 0), pt(0, 1))\n"
             "circle_cutonpoints(\"counterclock\", c, pt(0, 1), pt(0, -1))",
             "arc(c)", "(0 1)(0 -1) 3.141593"},
            {"c = circ()\ncircle_cutonpoints(\"counterclock\", c, pt(1, 0), pt(1, 0))", "arc(c)", "full"},
            {"e = ell()\nellips_cutonpoints(e, pt(2, 0), pt(0, 1))", "arc(e)", "(2 0)(0 1) 1.570796"},
            {"e = ell()\nellips_cutonpoints(e, pt(0, 1), pt(0, 1))", "arc(e)", "full"},
        });
    EXPECT_EQ(occurrences(out, "2 Points are the same"), 3u) << out;
}

TEST(D2conTrimPrograms, ATrimFollowsItsCuttingLineThroughAJournalAndASavedModel)
{
    clear_scratch();
    write_text("make.kex", prelude + R"kex(dx = len(1)
name(dx, "dx")
a = seg(pt(0, 0), pt(4, 0))
name(a, "a")
b = seg(point_relative(o, dx, len(-1)), point_relative(o, dx, len(3)))
trim_lineonline(a, b, true)
c = circ()
name(c, "c")
circle_cutonpoints("counterclock", c, pt(1, 0), point_relative(o, len(-1), dx))
e = seg(pt(-1, 2), pt(4, 2))
name(e, "e")
r = effect(trim_elemonelem(e, b, 1, 0), "line")
name(r, "r")
k = circ()
name(k, "k")
h = seg(pt(-2, 0), pt(2, 0))
s = effect(trim_cutelement("keep", "off", k, seg(point_relative(o, len(-1), dx), pt(0, 0)), h, 1), "circle")
name(s, "s")
`made ` [ln(a)] ` ` [arc(c)] ` ` [ln(r)] ` ` [arc(s)] nl
model_save(model(), false, true, "trims.mod", "made")
)kex");
    expect_journalled_run("made (1 0)(4 0) (1 0)(-0.707107 0.707107) 2.356194 (1 2)(4 2) "
                          "(-0.707107 0.707107)(-1 0) 0.785398\n",
                          {"trim_lineonline (", "circle_cutonpoints (", "trim_elemonelem (", "trim_cutelement ("});

    // dx moves the cutting line and the point that ends the arc: the lines
    // are trimmed from their old ends again, the arc ends where the ray to
    // the moved point meets the circle, and so does the arc kept between
    // the segment from (-1, dx) to the centre and the horizontal axis.
    // Deleting the trim that replaced e brings e back.
    const std::string show = R"kex(a = search_obj("a", m)
c = search_obj("c", m)
e = search_obj("e", m)
r = search_obj("r", m)
s = search_obj("s", m)
`[` [ln(a)] ` ` [arc(c)] ` ` [ln(r)] ` ` [e.deleted] ` ` [arc(s)] `]` nl
edit(search_obj("dx", m), 2)
a.eval()
c.eval()
r.eval()
s.eval()
`moved ` [ln(a)] ` ` [arc(c)] ` ` [ln(r)] ` ` [arc(s)] nl
remove_action(r.created_by)
`back ` [e.deleted] ` ` [ln(e)] nl
)kex";
    const std::string expected = "[(1 0)(4 0) (1 0)(-0.707107 0.707107) 2.356194 (1 2)(4 2) true "
                                 "(-0.707107 0.707107)(-1 0) 0.785398]\n"
                                 "moved (2 0)(4 0) (1 0)(-0.447214 0.894427) 2.034444 (2 2)(4 2) "
                                 "(-0.447214 0.894427)(-1 0) 1.107149\n"
                                 "back false (-1 2)(4 2)\n";
    expect_replayed_and_loaded(prelude, "trims.mod", show, expected);
}

TEST(D2conTrimPrograms, AnElementTrimmedAtAnotherIsReplacedByItsTrimmedCopy)
{
    // u: the upper half of the unit circle, h: of the ellipse, both from
    // (x, 0) counter-clockwise; v: the vertical segment through the origin.
    const std::string setup = R"kex(function upper(r)
  return (circle_arc2pointsbegin(z, style(), "no_axes", "counterclock", pt(0, 0), pt(r, 0), pt(-r, 0)))
end
function half()
  e = ell()
  ellips_cutonpoints(e, pt(2, 0), pt(-2, 0))
  return (e)
end
v = seg(pt(0, -2), pt(0, 2))
)kex";
    const std::string out = run_program_table(
        "element", prelude + setup,
        {
            // sel2 1 keeps the part from the start to the cut point; the
            // trimmed element is hidden, the cut point kept.
            {"a = seg(pt(-1, 0), pt(4, 0))\nt = trim_elemonelem(a, v, 1, 1)\nr = effect(t, \"line\")\n"
             "p = effect(t, \"point\")",
             "ln(r) + \" \" + string(a.deleted) + \" \" + xy(p)", "(-1 0)(0 0) true (0 0)"},
            {"a = seg(pt(-1, 0), pt(4, 0))\nt = trim_elemonelem(a, v, 1, 0)\nr = effect(t, \"line\")", "ln(r)",
             "(0 0)(4 0)"},
            // A line is lengthened to an element beyond its end; sel1 0 counts as 1.
            {"a = seg(pt(-3, 1), pt(-1, 1))\nt = trim_elemonelem(a, v, 0, 1)\nr = effect(t, \"line\")", "ln(r)",
             "(-3 1)(0 1)"},
            // The points of a line and a circle in order along the line.
            {"a = seg(pt(-3, 0), pt(3, 0))\nt = trim_elemonelem(a, circ(), 2, 0)\nr = effect(t, \"line\")",
             "ln(r)", "(1 0)(3 0)"},
            {"a = seg(pt(-3, 0), pt(3, 0))\nt = trim_elemonelem(a, circ(), -2, 1)\nr = effect(t, \"line\")",
             "ln(r)", "(-3 0)(-1 0)"},
            {"a = upper(1)\nt = trim_elemonelem(a, v, 1, 1)\nr = effect(t, \"circle\")",
             "arc(r) + \" \" + string(a.deleted)", "(1 0)(0 1) 1.570796 true"},
            {"a = upper(1)\nt = trim_elemonelem(a, v, 1, 0)\nr = effect(t, \"circle\")", "arc(r)",
             "(0 1)(-1 0) 1.570796"},
            {"a = half()\nt = trim_elemonelem(a, v, 1, 0)\nr = effect(t, \"ellips\")", "arc(r)",
             "(0 1)(-2 0) 1.570796"},
            // A cutting element in a world of another scale: a notice, and the
            // trim at the crossing itself (that scale places no coordinates).
            {"w = world_first(wcoord_absolute({0, 0, 0}), 2.0)\nq = point_origin(w)\n"
             "b = seg(point_relative(q, len(1.5), len(-1)), point_relative(q, len(1.5), len(1)))\n"
             "a = seg(pt(-1, 0), pt(4, 0))\nt = trim_elemonelem(a, b, 1, 1)\nr = effect(t, \"line\")",
             "ln(r) + \" \" + string(a.deleted)", "(-1 0)(1.5 0) true"},
            // Refusals leave the element drawn and make nothing.
            {"a = endless(pt(-1, 0), pt(4, 0))\nt = trim_elemonelem(a, v, 1, 1)", "string(a.deleted)", "false"},
            {"a = circ()\nt = trim_elemonelem(a, v, 1, 1)", "string(a.deleted)", "false"},
            {"a = upper(1)\nt = trim_elemonelem(a, v, 0, 1)", "string(a.deleted)", "false"},
            {"a = seg(pt(-1, 0), pt(4, 0))\nt = trim_elemonelem(a, v, 2, 1)", "string(a.deleted)", "false"},
            {"a = seg(pt(-1, 0), pt(4, 0))\nt = trim_elemonelem(a, seg(pt(-1, 1), pt(4, 1)), 1, 1)",
             "string(a.deleted)", "false"},
            // Cut at its own start: nothing would remain. An elliptic arc
            // takes the other of two points instead (and keeps that choice).
            {"a = seg(pt(0, 0), pt(4, 0))\nt = trim_elemonelem(a, v, 1, 1)", "string(a.deleted)", "false"},
            {"a = upper(1)\nt = trim_elemonelem(a, seg(pt(-3, 0), pt(3, 0)), 1, 1)", "string(a.deleted)", "false"},
            {"a = half()\nt = trim_elemonelem(a, seg(pt(-3, 0), pt(3, 0)), 1, 1)\nr = effect(t, \"ellips\")",
             "arc(r) + \" \" + string(t.par_sel1.data)", "(2 0)(-2 0) 3.141593 2"},
        });
    EXPECT_EQ(occurrences(out, "Not valid for an endless line"), 1u) << out;
    EXPECT_EQ(occurrences(out, "1st object must not be closed"), 1u) << out;
    EXPECT_EQ(occurrences(out, "Invalid selector"), 2u) << out;
    EXPECT_EQ(occurrences(out, "No intersection of these 2 lines"), 1u) << out;
    EXPECT_EQ(occurrences(out, "Result with length zero !"), 2u) << out;
    EXPECT_EQ(occurrences(out, "The scale of the coordinate systems is different"), 1u) << out;
}

TEST(D2conTrimPrograms, AnElementIsCutOrKeptBetweenTwoOthers)
{
    // a: the segment from (0, 0) to (6, 0) with the verticals b at x 1 and
    // c at x 4; v and h: the axes through the unit circle.
    const std::string setup = R"kex(a = seg(pt(0, 0), pt(6, 0))
b = seg(pt(1, -1), pt(1, 1))
c = seg(pt(4, -1), pt(4, 1))
v = seg(pt(0, -2), pt(0, 2))
h = seg(pt(-2, 0), pt(2, 0))
)kex";
    const std::string out = run_program_table(
        "between", prelude + setup,
        {
            {"t = trim_cutelement(\"cut\", \"off\", a, b, c, 1)\np = effect(t, \"point\")",
             "pieces(t) + \" \" + string(a.deleted) + \" \" + xy(p)", "(4 0)(6 0)(0 0)(1 0) true (4 0)"},
            {"t = trim_cutelement(\"keep\", \"off\", a, b, c, 1)", "pieces(t)", "(1 0)(4 0)"},
            // A cut at the line's start leaves only the piece after B.
            {"l = seg(pt(1, 0), pt(6, 0))\nt = trim_cutelement(\"cut\", \"off\", l, b, c, 1)", "pieces(t)",
             "(4 0)(6 0)"},
            // cut on a full circle keeps the arc from B on to A; keep from A to B.
            {"t = trim_cutelement(\"cut\", \"off\", circ(), v, h, 1)", "pieces(t)", "(-1 0)(0 1) 4.712389"},
            {"t = trim_cutelement(\"keep\", \"off\", circ(), v, h, 1)", "pieces(t)", "(0 1)(-1 0) 1.570796"},
            {"t = trim_cutelement(\"keep\", \"off\", circ(), v, h, 2)", "pieces(t)", "(0 -1)(1 0) 1.570796"},
            // An arc cut between its two ends leaves both ends.
            {"u = circle_arc2pointsbegin(z, style(), \"no_axes\", \"counterclock\", pt(0, 0), pt(1, 0), pt(-1, 0))\n"
             "t = trim_cutelement(\"cut\", \"off\", u, seg(pt(0.6, 0), pt(0.6, 2)), seg(pt(-0.6, 0), pt(-0.6, 2)), 1)",
             "pieces(t)", "(-0.6 0.8)(-1 0) 0.927295(1 0)(0.6 0.8) 0.927295"},
            // Refusals: B before A on a line, selectors 0 and past the count,
            // a third element that the first does not meet, a third that
            // meets a circle only at A; the element stays.
            {"l = seg(pt(0, 0), pt(6, 0))\nt = trim_cutelement(\"cut\", \"off\", l, c, b, 1)", "string(l.deleted)",
             "false"},
            {"l = seg(pt(0, 0), pt(6, 0))\nt = trim_cutelement(\"cut\", \"off\", l, b, c, 0)", "string(l.deleted)",
             "false"},
            {"l = seg(pt(0, 0), pt(6, 0))\nt = trim_cutelement(\"cut\", \"off\", l, b, c, 2)", "string(l.deleted)",
             "false"},
            {"l = seg(pt(0, 0), pt(6, 0))\nt = trim_cutelement(\"cut\", \"off\", l, b, seg(pt(0, 1), pt(6, 1)), 1)",
             "string(l.deleted)", "false"},
            {"k = circ()\nt = trim_cutelement(\"cut\", \"off\", k, v, seg(pt(-2, 1), pt(2, 1)), 1)",
             "string(k.deleted)", "false"},
            {"l = seg(pt(0, 0), pt(6, 0))\nt = trim_cutelement(\"cut\", \"off\", l, seg(pt(0, 1), pt(6, 1)), c, 1)",
             "string(l.deleted)", "false"},
            // Limits in a world of another scale: a notice, and the cut at the
            // crossings themselves.
            {"w = world_first(wcoord_absolute({0, 0, 0}), 2.0)\nq = point_origin(w)\n"
             "m = seg(point_relative(q, len(2.5), len(-1)), point_relative(q, len(2.5), len(1)))\n"
             "l = seg(pt(0, 0), pt(6, 0))\nt = trim_cutelement(\"keep\", \"off\", l, b, m, 1)",
             "pieces(t) + \" \" + string(l.deleted)", "(1 0)(2.5 0) true"},
        });
    EXPECT_EQ(occurrences(out, "must be intersected by two objects"), 1u) << out;
    EXPECT_EQ(occurrences(out, "Invalid selector"), 2u) << out;
    // The refusals of the geometry say first that nothing was trimmed.
    EXPECT_EQ(occurrences(out, "Trimming not performed:\nNo intersection between 1st and 2nd object"), 1u) << out;
    EXPECT_EQ(occurrences(out, "Trimming not performed:\nNo intersection between 1st and 3rd object"), 1u) << out;
    EXPECT_EQ(occurrences(out, "Trimming not performed:\n1st object must have two intersection points"), 1u) << out;
    EXPECT_EQ(occurrences(out, "The scale of the coordinate systems is different"), 1u) << out;
}

TEST(D2conTrimPrograms, AContourCutsTheElementTrimmedAtIt)
{
    // sq: the square contour (0 0) (4 4); a line through it at y 2 meets
    // it at (0 2) and (4 2), numbered from the line's start, negative
    // numbers from its end.
    const std::string setup = R"kex(zl = search_obj("zero_length", model())
sq = contour_ofelements(zl, {seg(pt(0, 0), pt(4, 0)), seg(pt(4, 0), pt(4, 4)), seg(pt(4, 4), pt(0, 4)), seg(pt(0, 4), pt(0, 0))})
function across()
  return (seg(pt(-10, 2), pt(10, 2)))
end
)kex";
    const std::string out = run_program_table(
        "contour", prelude + setup,
        {
            {"a = across()\nt = trim_elemonelem(a, sq, 1, 1)\nr = effect(t, \"line\")\np = effect(t, \"point\")",
             "ln(r) + \" \" + string(a.deleted) + \" \" + xy(p)", "(-10 2)(0 2) true (0 2)"},
            {"a = across()\nt = trim_elemonelem(a, sq, -1, 0)\nr = effect(t, \"line\")", "ln(r)", "(4 2)(10 2)"},
            {"a = across()\nt = trim_elemonelem(a, sq, -2, 0)\nr = effect(t, \"line\")", "ln(r)", "(0 2)(10 2)"},
            // A line short of the contour is lengthened to it.
            {"a = seg(pt(-3, 1), pt(-1, 1))\nt = trim_elemonelem(a, sq, 1, 1)\nr = effect(t, \"line\")", "ln(r)",
             "(-3 1)(0 1)"},
            // An arc of the circle about (2 2) through the square's sides.
            {"u = circle_arc2pointsbegin(z, style(), \"no_axes\", \"counterclock\", pt(2, 2), pt(4.5, 2), pt(-0.5, 2))\n"
             "t = trim_elemonelem(u, sq, 1, 1)\nr = effect(t, \"circle\")",
             "arc(r)", "(4.5 2)(4 3.5) 0.643501"},
            // Cut between two crossings with the contour, or kept.
            {"a = across()\nt = trim_cutelement(\"cut\", \"off\", a, sq, sq, 1)", "pieces(t) + \" \" + string(a.deleted)",
             "(4 2)(10 2)(-10 2)(0 2) true"},
            {"a = across()\nt = trim_cutelement(\"keep\", \"off\", a, sq, seg(pt(3, -1), pt(3, 5)), -2)", "pieces(t)",
             "(0 2)(3 2)"},
            {"a = across()\nt = trim_cutelement(\"keep\", \"off\", a, seg(pt(1, -1), pt(1, 5)), sq, 1)", "pieces(t)",
             "(1 2)(4 2)"},
            // Refusals: a contour that the line does not reach, a selector
            // beyond the crossings, and a contour as the element to trim.
            {"a = seg(pt(-10, 9), pt(10, 9))\nt = trim_elemonelem(a, sq, 1, 1)", "string(a.deleted)", "false"},
            {"a = across()\nt = trim_cutelement(\"cut\", \"off\", a, sq, sq, -3)", "string(a.deleted)", "false"},
            {"t = trim_elemonelem(sq, across(), 1, 1)", "string(sq.deleted)", "false"},
            {"t = trim_cutelement(\"cut\", \"off\", sq, across(), across(), 1)", "string(sq.deleted)", "false"},
        });
    EXPECT_EQ(occurrences(out, "No intersection of these line and contour"), 1u) << out;
    EXPECT_EQ(occurrences(out, "Invalid selector"), 1u) << out;
    EXPECT_EQ(occurrences(out, "Not implemented in this version"), 2u) << out;
}
