// Section and mass properties, centres of gravity and principal worlds of
// contours and planes as KEX programs run by `engine -batch` make them,
// compared with the closed forms of rectangles, circles, half discs, L
// shapes, ellipses and areas with holes and islands.

#include "curve_prelude.h"
#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;

// props(s, choice, mode, shape): the properties of the choice at (100, 100)
// in the first world w, depth 2 and density 3; each(sfx): every property,
// its variable named with the suffix; check(sfx, pairs): "ok" when the
// variable of each {name, value} pair holds the value within 1e-9 of it
// (relative, absolute below 1), else the names and what they hold.
const std::string prelude = d2con_curve_prelude + R"kex(zl = z
st = style()
w = o.world
function box(x0, y0, x1, y1)
  return ({seg(pt(x0, y0), pt(x1, y0)), seg(pt(x1, y0), pt(x1, y1)), seg(pt(x1, y1), pt(x0, y1)), seg(pt(x0, y1), pt(x0, y0))})
end
function box_cw(x0, y0, x1, y1)
  return ({seg(pt(x0, y0), pt(x0, y1)), seg(pt(x0, y1), pt(x1, y1)), seg(pt(x1, y1), pt(x1, y0)), seg(pt(x1, y0), pt(x0, y0))})
end
function joined(g, h)
  r = {}
  for e in g do r = r + {e} end
  for e in h do r = r + {e} end
  return (r)
end
function each(sfx)
  r = {}
  for n in {"circumference", "area", "volume", "mass", "momentofinertia_x", "momentofinertia_y", "polarmomentofinertia", "massmomentofinertia", "momentofresistance_x", "momentofresistance_y", "staticalmoment_x", "staticalmoment_y", "centrifugalmoment", "radiiofgiration"} do
    r = r + {{n, n + sfx}}
  end
  return (r)
end
function props_in(world, s, choice, mode, shape)
  return (variable_massprops(len(s), choice, world, number_absolute(3), len(2), mode, shape, pt(100, 100)))
end
function props(s, choice, mode, shape)
  return (props_in(w, s, choice, mode, shape))
end
function near(v, x)
  if not valid(v) then return (" none") end
  d = v.value - x
  if d < 0 then d = 0 - d end
  s = x
  if s < 0 then s = 0 - s end
  if s < 1 then s = 1 end
  if d <= 0.000000001 * s then return ("") end
  return (" " + string(v.value))
end
function check(sfx, pairs)
  t = ""
  for p in pairs do
    n = ""
    x = 0
    i = 0
    for e in p do
      if i = 0 then n = e else x = e end
      i = i + 1
    end
    got = near(search_obj(n + sfx, model()), x)
    if not (got = "") then t = t + " " + n + got end
  end
  if t = "" then return ("ok") end
  return (t)
end
function made(names)
  t = ""
  for n in names do
    for v in root.list_all do
      if v.name = n then t = t + " " + n end
    end
  end
  return (t)
end
)kex";

std::string number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

using Expected = std::vector<std::pair<const char*, double>>;

// The KEX expression that checks the variables of that suffix.
std::string check(const std::string& sfx, const Expected& expected)
{
    std::string pairs;
    for (const auto& [name, value] : expected)
        pairs += std::string(pairs.empty() ? "" : ", ") + "{\"" + name + "\", " + number(value) + "}";
    return "check(\"" + sfx + "\", {" + pairs + "})";
}

// The fourteen properties of a region with area a, second moments ix, iy,
// product ixy, first moments mx, my (about the origin of the world) and
// extreme distances ey, ex from the axes; depth 2, density 3.
Expected all_of(double u, double a, double ix, double iy, double ixy, double mx, double my, double ey, double ex)
{
    return {{"circumference", u},
            {"area", a},
            {"volume", 2 * a},
            {"mass", 6 * a},
            {"momentofinertia_x", ix},
            {"momentofinertia_y", iy},
            {"polarmomentofinertia", ix + iy},
            {"massmomentofinertia", 6 * (ix + iy)},
            {"momentofresistance_x", ix / ey},
            {"momentofresistance_y", iy / ex},
            {"staticalmoment_x", mx},
            {"staticalmoment_y", my},
            {"centrifugalmoment", ixy},
            {"radiiofgiration", std::sqrt((ix + iy) / a)}};
}

// A b x h rectangle from (x0, y0): its properties about the origin.
Expected rectangle(double x0, double y0, double b, double h)
{
    const double x1 = x0 + b, y1 = y0 + h;
    return all_of(2 * (b + h), b * h, b * (y1 * y1 * y1 - y0 * y0 * y0) / 3, h * (x1 * x1 * x1 - x0 * x0 * x0) / 3,
                  (x1 * x1 - x0 * x0) * (y1 * y1 - y0 * y0) / 4, b * h * (y0 + y1) / 2, b * h * (x0 + x1) / 2,
                  std::fmax(std::fabs(y0), std::fabs(y1)), std::fmax(std::fabs(x0), std::fabs(x1)));
}

// A program case whose texts are built by the test.
struct Case {
    std::string statement, expression, printed;
};

std::string run_cases(const char* name, const std::string& program, const std::vector<Case>& cases)
{
    std::vector<Program_case> table;
    for (const Case& c : cases)
        table.push_back({c.statement.c_str(), c.expression.c_str(), c.printed.c_str()});
    return run_program_table(name, program, table);
}

}  // namespace

TEST(D2conMassPropsPrograms, ARectangleHasTheSamePositivePropertiesInEitherDirection)
{
    // 10 x 20 from (10, 0): the area's centre is off the origin, so every
    // moment differs from the others.
    const Expected r = rectangle(10, 0, 10, 20);
    // Centroidal: b h^3 / 12 and h b^3 / 12, no first or product moment.
    const Expected centred = {{"momentofinertia_x", 10 * 8000.0 / 12}, {"momentofinertia_y", 20 * 1000.0 / 12},
                              {"staticalmoment_x", 0}, {"staticalmoment_y", 0}, {"centrifugalmoment", 0}};
    // A world turned by 90 degrees: its x axis is the y axis, its y axis
    // the negative x axis.
    const Expected turned = {{"momentofinertia_x", 20 * 7000.0 / 3}, {"momentofinertia_y", 10 * 8000.0 / 3},
                             {"staticalmoment_x", -3000},          {"staticalmoment_y", 2000},
                             {"centrifugalmoment", -30000}};
    run_cases(
        "rectangle", prelude + "ccw = contour_ofelements(zl, box(10, 0, 20, 20))\n"
                               "cw = contour_ofelements(zl, box_cw(10, 0, 20, 20))\n",
        {
            {"r = props(3.5, each(\"_a\"), \"area\", ccw)", check("_a", r), "ok"},
            {"r = props(3.5, each(\"_b\"), \"area\", cw)", check("_b", r), "ok"},
            {"r = props(3.5, each(\"_p\"), \"area\", plane_ofcontour(zl, \"\", {\"hatch_no\", true}, cw, len(2), "
             "ang(45)))",
             check("_p", r), "ok"},
            {"r = props_in(world_onpoint(point_centreofgravity(\"area\", cw), 1.0), 3.5, each(\"_c\"), \"area\", cw)",
             check("_c", centred), "ok"},
            {"r = props_in(world_rota_scale(pt(0, 0), ang(90), len(1), len(1)), 3.5, each(\"_t\"), \"area\", ccw)",
             check("_t", turned), "ok"},
        });
}

TEST(D2conMassPropsPrograms, HolesAreTakenAwayAndIslandsCountAgainWhateverWayTheyRun)
{
    // A 10 x 10 square with a 6 x 6 hole from (1, 1) and a 2 x 2 island in
    // it from (2, 2): the quantities that add, summed over signed rectangles.
    auto sum = [](const std::vector<std::pair<int, Expected>>& parts) {
        Expected total;
        for (const char* name : {"area", "volume", "mass", "momentofinertia_x", "momentofinertia_y",
                                 "polarmomentofinertia", "massmomentofinertia", "staticalmoment_x",
                                 "staticalmoment_y", "centrifugalmoment"}) {
            double v = 0;
            for (const auto& [sign, e] : parts)
                for (const auto& [n, x] : e)
                    if (std::string(n) == name)
                        v += sign * x;
            total.push_back({name, v});
        }
        return total;
    };
    const Expected holed = sum({{1, rectangle(0, 0, 10, 10)}, {-1, rectangle(1, 1, 6, 6)}});
    const Expected island = sum({{1, rectangle(0, 0, 10, 10)}, {-1, rectangle(1, 1, 6, 6)}, {1, rectangle(2, 2, 2, 2)}});
    const std::string shapes =
        "outer = box(0, 0, 10, 10)\nhole = box(1, 1, 7, 7)\nhole_cw = box_cw(1, 1, 7, 7)\nisle = box(2, 2, 4, 4)\n";
    run_cases(
        "holes", prelude + shapes,
        {
            {"r = props(3.5, each(\"_a\"), \"area\", plane_ofelements(zl, \"\", {\"hatch_no\", true}, joined(outer, "
             "hole), len(2), ang(45)))",
             check("_a", holed), "ok"},
            {"r = props(3.5, each(\"_b\"), \"area\", contour_ofelements(zl, joined(outer, hole)))", check("_b", holed),
             "ok"},
            {"r = props(3.5, each(\"_c\"), \"area\", contour_ofelements(zl, joined(outer, hole_cw)))",
             check("_c", holed), "ok"},
            {"r = props(3.5, each(\"_d\"), \"area\", plane_ofelements(zl, \"\", {\"hatch_no\", true}, "
             "joined(joined(outer, hole_cw), isle), len(2), ang(45)))",
             check("_d", island), "ok"},
            // The centre of gravity of the area without the hole, with the island.
            {"r = point_centreofgravity(\"area\", plane_ofelements(zl, \"\", {\"hatch_no\", true}, "
             "joined(joined(outer, hole), isle), len(2), ang(45)))",
             "xy(r)", "(" + std::string("5.411765 5.411765") + ")"},
        });
}

TEST(D2conMassPropsPrograms, CirclesEllipsesAndTheirArcsAreIntegratedExactly)
{
    // A circle of radius 2 about (3, 4): pi r^2, pi r^4 / 4 plus the shift.
    const double a = 4 * pi, own = pi * 16 / 4;
    const Expected circle = all_of(4 * pi, a, own + a * 16, own + a * 9, a * 12, a * 4, a * 3, 6, 5);
    // A half disc of radius 10 above the x axis: pi r^4 / 8 about both
    // axes, first moment 2 r^3 / 3 about the x axis.
    const Expected half = {{"circumference", 10 * pi + 20},
                           {"area", 50 * pi},
                           {"momentofinertia_x", 1250 * pi},
                           {"momentofinertia_y", 1250 * pi},
                           {"staticalmoment_x", 2000.0 / 3},
                           {"staticalmoment_y", 0},
                           {"centrifugalmoment", 0},
                           {"momentofresistance_x", 125 * pi},
                           {"momentofresistance_y", 125 * pi}};
    // An ellipse of semi-axes 4 and 2 about the origin: pi a b, pi a b^3 / 4
    // and pi a^3 b / 4; its upper half over the major axis: half of those,
    // first moment 2 a b^2 / 3 about the x axis.
    const Expected ellipse = {{"area", 8 * pi}, {"momentofinertia_x", 8 * pi}, {"momentofinertia_y", 32 * pi},
                              {"centrifugalmoment", 0}};
    const Expected half_ellipse = {{"area", 4 * pi},
                                   {"momentofinertia_x", 4 * pi},
                                   {"momentofinertia_y", 16 * pi},
                                   {"staticalmoment_x", 32.0 / 3},
                                   {"staticalmoment_y", 0}};
    run_cases(
        "round",
        prelude + "full = circle_centerradius(zl, st, \"no_axes\", pt(3, 4), len(2))\n"
                  "top = circle_arc2pointsbegin(zl, st, \"no_axes\", \"counterclock\", pt(0, 0), pt(10, 0), pt(-10, 0))\n"
                  "base = seg(pt(-10, 0), pt(10, 0))\n"
                  "e = ellips_pointpoint(zl, st, \"no_axes\", pt(0, 0), pt(4, 0), pt(0, 2))\n"
                  "cut = ellips_arc2points(zl, st, \"no_axes\", ellips_pointpoint(zl, st, \"no_axes\", pt(0, 0), "
                  "pt(4, 0), pt(0, 2)), pt(4, 0), pt(-4, 0))\n"
                  "axis = seg(pt(-4, 0), pt(4, 0))\n",
        {
            {"r = props(3.5, each(\"_a\"), \"area\", plane_circle(zl, \"\", {\"hatch_no\", true}, full, len(2), "
             "ang(45)))",
             check("_a", circle), "ok"},
            {"r = props(3.5, each(\"_b\"), \"area\", contour_ofelements(zl, {full}))", check("_b", circle), "ok"},
            {"r = props(3.5, each(\"_c\"), \"area\", contour_ofelements(zl, {base, top}))", check("_c", half), "ok"},
            {"r = props(3.5, each(\"_e\"), \"area\", plane_circle(zl, \"\", {\"hatch_no\", true}, e, len(2), "
             "ang(45)))",
             check("_e", ellipse), "ok"},
            {"r = props(3.5, each(\"_f\"), \"area\", contour_ofelements(zl, {axis, cut}))", check("_f", half_ellipse),
             "ok"},
            {"r = point_centreofgravity(\"area\", contour_ofelements(zl, {top, base}))", "xy(r)",
             "(0 " + std::string("4.244132") + ")"},
        });
}

TEST(D2conMassPropsPrograms, TheBoundaryGivesItsLineMomentsOnlyAndRefusesTheLaminaOnes)
{
    const std::string shapes = "k = contour_ofelements(zl, box(10, 0, 20, 20))\n"
                               "open = contour_ofelements(zl, {seg(pt(0, 0), pt(5, 0)), seg(pt(5, 0), pt(5, 5))})\n";
    run_message_cases("boundary", prelude + shapes,
                      "made({\"U_only\", \"circumference_a\", \"area_a\", \"radiiofgiration_a\", \"A_open\", "
                      "\"U_open\"})",
                      {
                          {"r = props(3.5, {{\"circumference\", \"U_only\"}}, \"boundary\", k)", " U_only", ""},
                          {"r = props(3.5, each(\"_a\"), \"boundary\", k)", " U_only circumference_a",
                           "No lamina calculation if boudary choosen"},
                          {"r = props(3.5, {{\"area\", \"A_open\"}}, \"area\", open)", " U_only circumference_a",
                           "Contour is not closed"},
                          {"r = props(3.5, {{\"circumference\", \"U_open\"}}, \"boundary\", open)",
                           " U_only circumference_a U_open", ""},
                      });
    // The outline from (10, 0), 10 x 20: length 60, centre (15, 10), the
    // integral of x y ds 9000.
    run_cases("outline", prelude + shapes,
                      {
                          {"r = props(3.5, each(\"_a\"), \"boundary\", k)",
                           check("_a", {{"circumference", 60},
                                        {"staticalmoment_x", 600},
                                        {"staticalmoment_y", 900},
                                        {"centrifugalmoment", 9000}}),
                           "ok"},
                      });
}

TEST(D2conMassPropsPrograms, VariablesStandInTableOrderBelowThePointAndFollowTheirInputs)
{
    // Text height 7 in a world of scale 1: 10.5 between the variables,
    // whatever order the choice names them in.
    run_cases(
        "placed",
        prelude + "k = contour_ofelements(zl, box(10, 0, 20, 20))\ndepth = len(2)\n"
                  "m = variable_massprops(len(7), {{\"radiiofgiration\", \"R\"}, {\"volume\", \"V\"}, "
                  "{\"circumference\", \"\"}}, w, number_absolute(3), depth, \"area\", k, pt(100, 100))\n"
                  "function at(n)\n  v = search_obj(n, model())\n  return (n + xy(v) + string(v.th))\nend\n"
                  "function value_of(n)\n  v = search_obj(n, model())\n  return (string(v.value))\nend\n",
        {
            // An empty name takes its default.
            {"r = 0", "at(\"U\") + \" \" + at(\"V\") + \" \" + at(\"R\")",
             "U(100 100)7 V(100 89.5)7 R(100 79)7"},
            {"n = count()\nedit(depth, 5)\nv = search_obj(\"V\", model())\nv.eval()", "value_of(\"V\") + \" \" + string(count() - n)",
             "1000 0"},
        });
}

TEST(D2conMassPropsPrograms, AWorldOfAnotherScaleIsRefused)
{
    run_message_cases("scales", prelude + "k = contour_ofelements(zl, box(0, 0, 1, 1))\n",
                      "made({\"A_same\", \"A_other\"})",
                      {
                          {"r = props_in(world_onpoint(pt(0, 0), 1.0), 3.5, {{\"area\", \"A_same\"}}, \"area\", k)",
                           " A_same", ""},
                          {"r = props_in(world_onpoint(pt(0, 0), 2.0), 3.5, {{\"area\", \"A_other\"}}, \"area\", k)",
                           " A_same", "The scale of the coordinate systems is different"},
                      });
}

TEST(D2conMassPropsPrograms, CentresOfGravityAndPrincipalWorldsOfAnLShape)
{
    // Legs [0, 6] x [0, 1] and [0, 1] x [1, 4]: area 9, centre (19.5 / 9,
    // 10.5 / 9); about it the integrals of x^2, y^2 and x y are 30.75,
    // 10.75 and -10, so tan 2t = 2 (-10) / (30.75 - 10.75): the principal
    // axes lie at -pi/8 and 3 pi/8, the moments at 20.75 +- sqrt(200).
    const std::string l_shape = "l = contour_ofelements(zl, {seg(pt(0, 0), pt(6, 0)), seg(pt(6, 0), pt(6, 1)), "
                                "seg(pt(6, 1), pt(1, 1)), seg(pt(1, 1), pt(1, 4)), seg(pt(1, 4), pt(0, 4)), "
                                "seg(pt(0, 4), pt(0, 0))})\n"
                                "open = contour_ofelements(zl, {seg(pt(0, 0), pt(5, 0)), seg(pt(5, 0), pt(5, 5))})\n";
    const double major = 20.75 + std::sqrt(200.0), minor = 20.75 - std::sqrt(200.0);
    const std::string out = run_cases(
        "principal", prelude + l_shape,
        {
            {"r = point_centreofgravity(\"area\", l)", "xy(r)", "(2.166667 1.166667)"},
            {"r = point_centreofgravity(\"area\", contour_ofelements(zl, box(0, 0, 10, 20)))", "xy(r)", "(5 10)"},
            {"r = world_principle(\"area\", l)", "string(r6(r.x)) + \" \" + string(r6(r.y)) + \" \" + "
             "string(r6(r.a / 3.141592653589793 * 8))",
             "2.166667 1.166667 -1"},
            // In the principal world the product moment vanishes and the
            // moments are the principal ones.
            {"r = props_in(world_principle(\"area\", l), 3.5, each(\"_l\"), \"area\", l)",
             check("_l", {{"momentofinertia_x", minor},
                          {"momentofinertia_y", major},
                          {"centrifugalmoment", 0},
                          {"staticalmoment_x", 0},
                          {"staticalmoment_y", 0}}),
             "ok"},
            {"r = point_centreofgravity(\"area\", open)", "xy(r)", "none"},
            {"r = world_principle(\"area\", open)", "valid(r)", "false"},
            // The boundary of an open contour has a centre.
            {"r = world_principle(\"boundary\", open)", "valid(r)", "true"},
        });
    expect_message_count(out, "Contour is not closed", 2);
}

TEST(D2conMassPropsPrograms, TheVariablesAreReplayedAndLoadedAndFollowTheShapeThere)
{
    clear_scratch();
    // A rectangle of width dx and height 2 from the origin: area 2 dx,
    // Ix = dx 2^3 / 3.
    write_text("make.kex", prelude + R"kex(dx = len(3)
name(dx, "dx")
a = pt(0, 0)
b = point_relative(o, dx, len(0))
c = point_relative(o, dx, len(2))
d = pt(0, 2)
k = contour_ofelements(zl, {seg(a, b), seg(b, c), seg(c, d), seg(d, a)})
m = props(3.5, {{"area", "A"}, {"momentofinertia_x", "Ix"}}, "area", k)
v = search_obj("A", model())
i = search_obj("Ix", model())
`made ` [v.value] ` ` [i.value] nl
model_save(model(), false, true, "props.mod", "made")
)kex");
    expect_journalled_run("made 6 8\n", {"variable_massprops ("});
    const std::string show = R"kex(v = search_obj("A", m)
i = search_obj("Ix", m)
`[` [v.value] ` ` [i.value] ` ` [r6(v.y - i.y)] `]` nl
edit(search_obj("dx", m), 6)
v.eval()
i.eval()
`moved ` [v.value] ` ` [i.value] nl
)kex";
    expect_replayed_and_loaded(prelude, "props.mod", show, "[6 8 5.25]\nmoved 12 16\n");
}
