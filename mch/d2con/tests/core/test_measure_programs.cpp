// Angles and lengths measured on points and lines, as KEX programs run by
// `engine -batch` give them: their values in plain and turned worlds, the
// constructions the geometry refuses, values that follow a moved point and
// a journal replayed in a fresh process.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The shared prelude and at(x, y): a point of the first world; within(w, x, y): one of the world w;
// line(a, b): a segment, open(a, b): an endless line, mid(a, b): a centre
// line; rad(a): an angle's radians to six places.
const std::string measures = d2con_program_prelude + R"kex(function at(x, y)
  return (point_relative(search_obj("origin", model()), len(x), len(y)))
end
function within(w, x, y)
  return (point_relative(point_origin(w), len(x), len(y)))
end
function line(a, b)
  return (seg(a, b))
end
function mid(a, b)
  return (line_pointpoint(search_obj("zero_length", model()), {"solid", 0.5}, "is_midline", a, b))
end
function open(a, b)
  return (endless(a, b))
end
function rad(a)
  if valid(a) then return (string(r6(a.data))) end
  return ("none")
end
function mm(l)
  if valid(l) then return (string(r6(l.value))) end
  return ("none")
end
)kex";

}  // namespace

TEST(D2conMeasurePrograms, AnglesCountFromTheXAxisOfTheGeometrysWorld)
{
    run_program_table("angles",
              measures + "o = at(0, 0)\nup = line(o, at(0, 5))\nback = line(o, at(-3, 0))\nx = line(o, at(1, 0))\n"
              "y = line(o, at(0, 1))\nturned = world_rota_scale(at(0, 0), angle_absolute(30), len(2), len(2))\n"
              "t0 = point_origin(turned)\n",
              {
                  {"r = angle_ofline(up)", "rad(r)", "1.570796"},
                  {"r = angle_perpendic(up)", "rad(r)", "3.141593"},
                  {"r = angle_ofline(back)", "rad(r)", "3.141593"},
                  {"r = angle_perpendic(back)", "rad(r)", "4.712389"},
                  {"r = angle_pointpoint(at(1, 1), at(1, -4))", "rad(r)", "4.712389"},
                  // Relative to the line: one wrap step only.
                  {"r = angle_reltoline(x, angle_absolute(1800))", "rad(r)", "25.13274"},
                  {"r = angle_reltoline(up, angle_absolute(-135))", "rad(r)", "5.497787"},
                  // Along the model's x axis in a world turned by 30 degrees:
                  // the line's angle wraps, the points' does not.
                  {"r = angle_ofline(line(t0, at(4, 0)))", "rad(r)", "5.759587"},
                  {"r = angle_perpendic(line(t0, at(4, 0)))", "rad(r)", "1.047198"},
                  {"r = angle_pointpoint(t0, at(4, 0))", "rad(r)", "-0.523599"},
                  {"r = angle_pointpoint(t0, within(turned, 1, 0))", "rad(r)", "0"},
                  // From the chosen ray of the first line to that of the second.
                  {"r = angle_lines2(x, y, {true, true})", "rad(r)", "1.570796"},
                  {"r = angle_lines2(x, y, {false, true})", "rad(r)", "4.712389"},
                  {"r = angle_lines2(x, y, {false, false})", "rad(r)", "1.570796"},
                  {"r = angle_lines2(y, x, {true, true})", "rad(r)", "4.712389"},
                  // Collinear lines meet everywhere.
                  {"r = angle_lines2(x, line(at(2, 0), at(3, 0)), {true, true})", "rad(r)", "0"},
                  {"r = angle_lines2(x, line(at(2, 0), at(3, 0)), {true, false})", "rad(r)", "3.141593"},
                  // The same in every world.
                  {"r = angle_lines2(line(t0, at(4, 0)), y, {true, true})", "rad(r)", "1.570796"},
              });
}

TEST(D2conMeasurePrograms, LengthsArePlainModelLengths)
{
    run_program_table("lengths",
              measures + "p = at(1, 1)\nq = at(4, 5)\nscaled = world_rota_scale(at(0, 0), angle_absolute(0), len(2), len(2))\n",
              {
                  {"r = length_pointpoint(\"h\", p, q)", "mm(r)", "5"},
                  {"r = length_pointpoint(\"x\", p, q)", "mm(r)", "3"},
                  {"r = length_pointpoint(\"y\", p, q)", "mm(r)", "4"},
                  {"r = length_pointpoint(\"z\", p, q)", "mm(r)", "0"},
                  {"r = length_pointpoint(\"x\", q, p)", "mm(r)", "-3"},
                  {"r = length_pointpoint(\"y\", q, p)", "mm(r)", "-4"},
                  {"r = length_pointpoint(\"h\", p, p)", "mm(r)", "0"},
                  // One unit of a world of scale 2 measures 2.
                  {"r = length_pointpoint(\"h\", point_origin(scaled), within(scaled, 1, 0))", "mm(r)", "2"},
                  {"r = length_ofline(line(p, q))", "mm(r)", "5"},
                  // A centre line without its overshoot.
                  {"r = length_ofline(mid(p, q))", "mm(r)", "5"},
                  {"r = length_ofline(line(point_origin(scaled), within(scaled, 0, 3)))", "mm(r)", "6"},
              });
}

TEST(D2conMeasurePrograms, AContourMeasuresTheCurveOfItsElements)
{
    // The elliptic arcs count along the ellipse, not along its major axis:
    // the whole ellipse of semi-axes 4 and 2 is 19.376896 long, its upper
    // half closed by the major axis 9.688448 + 8 (the library integrates
    // to about 1e-7); tt(l): the length in ten-thousandths.
    run_program_table("contour lengths",
                      measures + R"kex(function tt(l)
  if valid(l) then return (string(round(l.value * 10000))) end
  return ("none")
end
zl = search_obj("zero_length", model())
st = {"solid", 0.5}
function rect(w, h)
  return (contour_ofelements(zl, {line(at(0, 0), at(w, 0)), line(at(w, 0), at(w, h)), line(at(w, h), at(0, h)), line(at(0, h), at(0, 0))}))
end
e = ellips_pointpoint(zl, st, "no_axes", at(0, 0), at(4, 0), at(0, 2))
h = ellips_pointpoint(zl, st, "no_axes", at(0, 0), at(4, 0), at(0, 2))
ellips_cutonpoints(h, at(4, 0), at(-4, 0))
)kex",
                      {
                          {"r = length_ofline(rect(10, 20))", "tt(r)", "600000"},
                          {"r = length_ofline(contour_ofelements(zl, {circle_centerradius(zl, st, \"no_axes\", at(1, 1), "
                           "len(1))}))",
                           "tt(r)", "62832"},
                          {"r = length_ofline(contour_ofelements(zl, {e}))", "tt(r)", "193769"},
                          {"r = length_ofline(contour_ofelements(zl, {h, line(at(-4, 0), at(4, 0))}))", "tt(r)",
                           "176884"},
                      });
}

TEST(D2conMeasurePrograms, GeometryThatAllowsNoMeasureIsRefusedWithItsMessage)
{
    struct Refusal {
        const char* statement;
        const char* message;
    };
    const std::vector<Refusal> refusals = {
        {"r = angle_pointpoint(at(2, 3), at(2, 3))", "Begin- and endpoint are the same"},
        {"r = angle_lines2(line(at(0, 0), at(1, 0)), line(at(0, 1), at(1, 1)), {true, true})",
         "No intersection of these 2 lines"},
        {"r = length_ofline(open(at(0, 0), at(1, 1)))", "Not valid for an endless line"},
    };
    for (const Refusal& refusal : refusals) {
        const std::string out = run_program_table("refused", measures, {{refusal.statement, "valid(r)", "false"}});
        EXPECT_NE(out.find(refusal.message), std::string::npos) << refusal.statement << "\n" << out;
    }
}

TEST(D2conMeasurePrograms, AMovedPointMovesTheMeasuresThatDependOnIt)
{
    run_program_table("moved",
              measures + "dx = len(3)\np = at(0, 0)\nq = point_relative(p, dx, len(3))\nl = line(p, q)\n"
              "a = angle_ofline(l)\nn = angle_perpendic(l)\nd = length_pointpoint(\"h\", p, q)\n"
              "x = length_pointpoint(\"x\", p, q)\nk = length_ofline(l)\n"
              "b = angle_lines2(l, line(p, at(1, 0)), {true, true})\n",
              {
                  {"r = 0", "rad(a) + \" \" + rad(n) + \" \" + mm(d) + \" \" + mm(x) + \" \" + rad(b)",
                   "0.785398 2.356194 4.242641 3 5.497787"},
                  {"edit(dx, -3)\na.eval()\nn.eval()\nd.eval()\nx.eval()\nk.eval()\nb.eval()",
                   "rad(a) + \" \" + rad(n) + \" \" + mm(d) + \" \" + mm(x) + \" \" + mm(k) + \" \" + rad(b)",
                   "2.356194 3.926991 4.242641 -3 4.242641 3.926991"},
                  // Refused while a point lies on the other, measured again
                  // once it has moved away.
                  {"dy = len(2)\nw = angle_pointpoint(p, point_relative(p, len(0), dy))\nedit(dy, 0)\nw.eval()\n"
                   "edit(dy, -2)\nw.eval()",
                   "rad(w)", "4.712389"},
              });
}

TEST(D2conMeasurePrograms, AJournalOfMeasuresReplaysInAFreshProcess)
{
    clear_scratch();
    write_text("make.kex", measures + R"kex(dx = len(3)
p = at(1, 1)
q = point_relative(p, dx, len(4))
l = line(p, q)
a = angle_lines2(l, line(p, at(5, 1)), {true, true})
name(a, "a")
d = length_pointpoint("x", p, q)
name(d, "d")
k = length_ofline(l)
name(k, "k")
r = angle_reltoline(l, angle_absolute(90))
name(r, "r")
edit(dx, 4)
a.eval()
d.eval()
k.eval()
r.eval()
`made ` [rad(a)] ` ` [mm(d)] ` ` [mm(k)] ` ` [rad(r)] nl
)kex");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string journal = read_text("j.kex");
    for (const char* statement : {"angle_lines2 (", "length_pointpoint (", "length_ofline (", "angle_reltoline ("})
        EXPECT_NE(journal.find(statement), std::string::npos) << statement << "\n" << journal;

    write_text("check.kex", measures + R"kex(kex("j.kex")
m = model()
a = search_obj("a", m)
d = search_obj("d", m)
k = search_obj("k", m)
r = search_obj("r", m)
a.eval()
d.eval()
k.eval()
r.eval()
`replayed ` [rad(a)] ` ` [mm(d)] ` ` [mm(k)] ` ` [rad(r)] nl
)kex");
    const Engine_result checked = run_engine({"-batch", "-start", "check.kex"});
    EXPECT_NE(made.out.find("made 5.497787 4 5.656854 2.356194\n"), std::string::npos) << made.out;
    EXPECT_NE(checked.out.find("replayed 5.497787 4 5.656854 2.356194\n"), std::string::npos)
        << checked.out << checked.err;
}
