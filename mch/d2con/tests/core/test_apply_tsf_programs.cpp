// Objects transformed in place by apply_tsf in KEX programs run by
// `engine -batch`: the transformations of a victim add up in order, and a
// victim follows its moved inputs with every transformation applied again.

#include "area_prelude.h"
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

namespace {

// ends(l), circ(c), ell(e): a line's ends, a circle's centre, radius and
// ends, an ellipse's centre, axes and rotation (radians).
const std::string shape_functions = R"kex(function ends(l)
  return ("(" + string(r6(l.x1)) + " " + string(r6(l.y1)) + ")(" + string(r6(l.x2)) + " " + string(r6(l.y2)) + ")")
end
function circ(c)
  return ("(" + string(r6(c.xc)) + " " + string(r6(c.yc)) + ") " + string(r6(c.r)) + " (" + string(r6(c.x1)) + " " + string(r6(c.y1)) + ")(" + string(r6(c.x3)) + " " + string(r6(c.y3)) + ")")
end
function ell(e)
  return ("(" + string(r6(e.xc)) + " " + string(r6(e.yc)) + ") " + string(r6(e.ax1)) + " " + string(r6(e.ax2)) + " " + string(r6(e.angle)))
end
)kex";

// Objects without a construction, made from the script forms of their
// values in the first world, and the three transformations: sh shifts by
// (3, 4), tu turns by 90 degrees about the origin, mi mirrors at the x axis.
const std::string absolutes = prelude + shape_functions + R"kex(w = search_obj("first_world", model())
function made(type, value)
  x = new_object(type)
  set_objval(x, "geo", value)
  return (x)
end
function apt(x, y)
  return (made(application.o_point, {w, {x, y}}))
end
function aln(x1, y1, x2, y2)
  return (made(application.o_line, {w, {x1, y1}, {x2, y2}}))
end
sh = vector_pointpoint(pt(0, 0), pt(3, 4))
tu = vector_rotator(pt(0, 0), ang(90))
mi = vector_transmirx(pt(0, 0), pt(0, 0))
)kex";

// The statements that make each kind: a point at (1, 2), a segment from
// (1, 2) to (3, 2), a quarter arc about (1, 2) with radius 1 from (2, 2) to
// (1, 3), an ellipse about (1, 2) with axes 3 and 1 along x, and a spline
// from (1, 2) to (3, 2).
const char* const a_point = "r = apt(1, 2)\n";
const char* const a_line = "r = aln(1, 2, 3, 2)\n";
const char* const an_arc = "r = made(application.o_circle, {w, {1, 2}, 0, 1, 0, 90})\n";
const char* const an_ellipse = "r = made(application.o_ellips, {w, {1, 2}, 0, 3, 1})\n";
const char* const a_spline = "r = made(application.o_spline, {w, {2, {1.0, 2.0, 0.0, 1.0}, {3.0, 2.0, 0.0, 1.0}}, "
                             "{2, {0.0, 2}, {1.0, 2}}, 1, 0, 0, false, false, 0})\n";

std::string with(const char* make, const char* apply) { return std::string(make) + apply; }

}  // namespace

TEST(D2conApplyTsfPrograms, AbsoluteObjectsOfEachKindAreShiftedTurnedAndMirroredInPlace)
{
    const char* const sh = "apply_tsf(sh, {r})";
    const char* const tu = "apply_tsf(tu, {r})";
    const char* const mi = "apply_tsf(mi, {r})";
    const std::string cases[][3] = {
        {with(a_point, sh), "xy(r)", "(4 6)"},
        {with(a_point, tu), "xy(r)", "(-2 1)"},
        {with(a_point, mi), "xy(r)", "(1 -2)"},
        {with(a_line, sh), "ends(r)", "(4 6)(6 6)"},
        {with(a_line, tu), "ends(r)", "(-2 1)(-2 3)"},
        {with(a_line, mi), "ends(r)", "(1 -2)(3 -2)"},
        {with(an_arc, sh), "circ(r)", "(4 6) 1 (5 6)(4 7)"},
        {with(an_arc, tu), "circ(r)", "(-2 1) 1 (-2 2)(-3 1)"},
        {with(an_arc, mi), "circ(r)", "(1 -2) 1 (1 -3)(2 -2)"},
        {with(an_ellipse, sh), "ell(r)", "(4 6) 3 1 0"},
        {with(an_ellipse, tu), "ell(r)", "(-2 1) 3 1 1.570796"},
        // The mirror reverses the ellipse's sense: its major axis points back.
        {with(an_ellipse, mi), "ell(r)", "(1 -2) 3 1 3.141593"},
        {with(a_spline, sh), "string(r.list)", "{ { 4, 6, 0, 1 }, { 6, 6, 0, 1 } }"},
        {with(a_spline, tu), "string(r.list)", "{ { -2, 1, 0, 1 }, { -2, 3, 0, 1 } }"},
        {with(a_spline, mi), "string(r.list)", "{ { 1, -2, 0, 1 }, { 3, -2, 0, 1 } }"},
    };
    std::vector<Program_case> table;
    for (const auto& c : cases)
        table.push_back({c[0].c_str(), c[1].c_str(), c[2].c_str()});
    run_program_table("apply_tsf_kinds", absolutes, table);
}

TEST(D2conApplyTsfPrograms, AContourAndAPlaneFollowTheirMovedElements)
{
    // k: the contour of the triangle (0 0) (3 0) (0 4) of absolute lines,
    // pl: the plane on the same lines; closed(k): whether its parts close.
    const std::string triangle = absolutes + d2con_area_functions + R"kex(ta = aln(0, 0, 3, 0)
tb = aln(3, 0, 0, 4)
tc = aln(0, 4, 0, 0)
function closed(c)
  t = ""
  for p in c.parts do
    t = t + string(p.closed)
  end
  return (t)
end
k = made(application.o_contour, {w, {0, 0}, {0, 0}, 1, {{0, 0}, {0, 0}, false, {1, ta, ta}, {3, tb, tb}, {3, tc, tc}}})
pl = made(application.o_plane, {w, {0, 0}, {0, 0}, 1, 0, {{0, 0}, {0, 0}, 0, {{1, ta, ta}, {3, tb, tb}, {3, tc, tc}}}})
)kex";
    // The mirrored outline runs the other way round: the plane's area,
    // installed again, is a right-hand one now; the contour stays closed.
    run_program_table("apply_tsf_areas", triangle,
                      {
                          {"r = 0", "areas(pl) + \" \" + closed(k)", "[left] true"},
                          {"apply_tsf(sh, {ta, tb, tc, k, pl})", "areas(pl) + \" \" + closed(k) + \" \" + ends(tb)",
                           "[left] true (6 4)(3 8)"},
                          {"apply_tsf(mi, {ta, tb, tc, k, pl})", "areas(pl) + \" \" + closed(k) + \" \" + ends(tb)",
                           "[right] true (6 -4)(3 -8)"},
                      });
}

TEST(D2conApplyTsfPrograms, TurnedObjectsReadBackWhereTheyWereAndAConstructedOneFollowsItsInput)
{
    // q is made by its construction from dq and turned after it; the
    // absolute p, l and c keep the turned values as they are.
    const std::string make = absolutes + R"kex(dq = len(1)
name(dq, "dq")
q = point_relative(o, dq, len(2))
p = apt(1, 2)
l = aln(1, 2, 3, 2)
c = made(application.o_circle, {w, {1, 2}, 0, 1, 0, 90})
name(q, "q")
name(p, "p")
name(l, "l")
name(c, "c")
apply_tsf(tu, {p, q, l, c})
`turned ` [xy(p)] ` ` [ends(l)] ` ` [circ(c)] ` ` [xy(q)] nl
edit(dq, 3)
q.eval()
p.eval()
`moved ` [xy(p)] ` ` [xy(q)] nl
model_save(model(), false, true, "turned.mod", "turned")
)kex";
    const std::string load = d2con_program_prelude + shape_functions + R"kex(model_load("turned.mod", false)
md = model()
p = search_obj("p", md)
l = search_obj("l", md)
c = search_obj("c", md)
q = search_obj("q", md)
`loaded ` [xy(p)] ` ` [ends(l)] ` ` [circ(c)] ` ` [xy(q)] nl
edit(search_obj("dq", md), 5)
q.eval()
p.eval()
l.eval()
`again ` [xy(p)] ` ` [ends(l)] ` ` [xy(q)] nl
)kex";
    run_saved_and_loaded(make,
                         {"turned (-2 1) (-2 1)(-2 3) (-2 1) 1 (-2 2)(-3 1) (-2 1)", "moved (-2 1) (-2 3)"}, load,
                         {"loaded (-2 1) (-2 1)(-2 3) (-2 1) 1 (-2 2)(-3 1) (-2 3)",
                          "again (-2 1) (-2 1)(-2 3) (-2 5)"});
}

// A variable's text, a world's origin and axes, and a coordinate are
// carried by the transformation: turned about the origin, mirrored at the
// x axis (a world's x axis then points the other way round) and shifted.
TEST(D2conApplyTsfPrograms, AVariableAWorldAndACoordinateFollowTheTransformation)
{
    const std::string kinds = absolutes + R"kex(function wat(x)
  return ("(" + string(r6(x.x)) + " " + string(r6(x.y)) + ") " + string(r6(x.a * 57.29577951308232)))
end
function cat(c)
  return ("(" + string(r6(c.x)) + " " + string(r6(c.y)) + ")")
end
function along(x)
  return (xy(point_relative(point_origin(x), len(1), len(0))))
end
function var()
  return (variable_real(len(3.5), number_absolute(2.5), apt(1, 2), string_absolute("x")))
end
function wor()
  return (world_firstrota(wcoord_absolute({1, 2, 0}), ang(30), number_absolute(1)))
end
)kex";
    run_program_table("apply_tsf_places", kinds,
                      {
                          {"r = var()\napply_tsf(tu, {r})", "xy(r)", "(-2 1)"},
                          {"r = var()\napply_tsf(sh, {r})", "xy(r) + \" \" + string(r6(r.value))", "(4 6) 2.5"},
                          {"r = wor()\napply_tsf(tu, {r})", "wat(r) + along(r)", "(-2 1) 120(-2.5 1.866025)"},
                          {"r = wor()\napply_tsf(mi, {r})", "wat(r) + along(r)", "(1 -2) -30(1.866025 -2.5)"},
                          {"r = wcoord_absolute({1, 2, 0})\napply_tsf(tu, {r})", "cat(r)", "(-2 1)"},
                          {"apply_tsf(sh, {r})", "cat(r)", "(1 5)"},
                      });
}
