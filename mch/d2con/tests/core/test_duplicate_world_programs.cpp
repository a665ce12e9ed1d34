// Constructions that stand on the model's first world, duplicated by KEX
// programs run by `engine -batch`: each copy lands where the placement's
// transformation, applied once for every copy number, takes its source;
// offsets, angles and radii measured in the first world turn and mirror
// with the copy. The journal's replay and the saved model show the same.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A, without a construction, at (1 2) on the first world; it is made and
// saved first (new objects are not replayed from a journal).
const std::string base = R"kex(w = search_obj("first_world", model())
a = new_object(application.o_point)
set_objval(a, "geo", {w, {1, 2}})
name(a, "A")
model_save(model(), false, true, "base.mod", "base")
)kex";

// places(sfx), of the model m: "= <name> <numbers>" of every object whose
// name is a source's with the suffix: a point's x and y, a line's ends, a
// circle's centre and radius, to the last digit.
const std::string places = R"kex(function full(v)
  return (" " + string(v, 1, 17))
end
function places(sfx)
  for n in {"A", "Q", "L", "C", "B", "R", "M", "D"} do
    x = search_obj(n + sfx, m)
    if valid(x) then
      t = "= " + n + sfx
      if x.type.name = "point" then t = t + full(x.x) + full(x.y) end
      if x.type.name = "line" then t = t + full(x.x1) + full(x.y1) + full(x.x2) + full(x.y2) end
      if x.type.name = "circle" then t = t + full(x.xc) + full(x.yc) + full(x.r) end
      `` [t] nl
    end
  end
end
)kex";

// On A: Q by an offset (dq along x), L from Q by an angle and a length, C about Q by a
// radius. B, R, M and D are the same on a point built on the origin, which
// is not copied. g: all of them.
const std::string sources = R"kex(model_load("base.mod", false)
m = model()
o = search_obj("origin", m)
w = search_obj("first_world", m)
zl = search_obj("zero_length", m)
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
a = search_obj("A", m)
dq = len(1)
name(dq, "dq")
q = point_relative(a, dq, len(1))
name(q, "Q")
l = line_pointalfalength(zl, {"solid", 0.5}, "is_limited", q, ang(30), len(4), "beginv")
name(l, "L")
c = circle_centerradius(zl, {"solid", 0.5}, "no_axes", q, len(2))
name(c, "C")
b = point_relative(o, len(0 - 2), len(3))
name(b, "B")
r = point_relative(b, len(1), len(1))
name(r, "R")
ml = line_pointalfalength(zl, {"solid", 0.5}, "is_limited", r, ang(0 - 40), len(3), "beginv")
name(ml, "M")
d = circle_centerradius(zl, {"solid", 0.5}, "no_axes", r, len(1.5))
name(d, "D")
g = {a, dq, q, l, c, b, r, ml, d}
)kex";

// x' = xx x + xy y + tx, y' = yx x + yy y + ty.
struct Affine {
    double xx, xy, yx, yy, tx, ty;
    void apply(double& x, double& y) const
    {
        const double u = xx * x + xy * y + tx;
        y = yx * x + yy * y + ty;
        x = u;
    }
};

constexpr double degree = 3.141592653589793 / 180.0;

Affine turn(double cx, double cy, double degrees)
{
    const double c = std::cos(degrees * degree), s = std::sin(degrees * degree);
    return {c, -s, s, c, cx - c * cx + s * cy, cy - s * cx - c * cy};
}

// The reflection at the line through (px py) along (dx dy).
Affine reflect(double px, double py, double dx, double dy)
{
    const double n = std::hypot(dx, dy), ux = dx / n, uy = dy / n;
    const Affine r{2 * ux * ux - 1, 2 * ux * uy, 2 * ux * uy, 2 * uy * uy - 1, 0, 0};
    return {r.xx, r.xy, r.yx, r.yy, px - r.xx * px - r.xy * py, py - r.yx * px - r.yy * py};
}

struct Placement {
    const char* statement;  // duplicates g
    const char* ext;
    int copies;
    Affine step;
};

const std::vector<Placement>& placements()
{
    static const std::vector<Placement> all{
        {"r = multi_duplicate(number_absolute(2), \"without\", false, string_absolute(\"m\"), \"copy\", "
         "vector_pointpoint(pt(0, 0), pt(10, 0 - 3)), w, g)",
         "m", 2, {1, 0, 0, 1, 10, -3}},
        {"r = multi_duplicate(number_absolute(2), \"without\", false, string_absolute(\"t\"), \"copy\", "
         "vector_rotator(pt(0, 0), ang(90)), w, g)",
         "t", 2, turn(0, 0, 90)},
        {"r = multi_duplicate(number_absolute(2), \"without\", false, string_absolute(\"s\"), \"copy\", "
         "vector_rotator(pt(3, 0 - 1), ang(30)), w, g)",
         "s", 2, turn(3, -1, 30)},
        {"r = multi_duplicatemirror(\"without\", false, string_absolute(\"k\"), \"copy\", "
         "line_pointpointendless(zl, {\"solid\", 0.5}, pt(10, 0), pt(12, 1)), w, g)",
         "k", 1, reflect(10, 0, 2, 1)},
    };
    return all;
}

// The suffix of copy k of a placement.
std::string suffix(const Placement& p, int k)
{
    return p.copies == 1 ? std::string(p.ext) : std::string(p.ext) + "_" + std::to_string(k);
}

// The "= <name> <numbers>" lines of a run.
std::map<std::string, std::vector<double>> places_of(const std::string& out)
{
    std::map<std::string, std::vector<double>> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("= ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(2));
        std::string name;
        fields >> name;
        std::vector<double>& numbers = found[name];
        for (double v; fields >> v;)
            numbers.push_back(v);
    }
    return found;
}

// Where a source's copy belongs: its points mapped, a radius kept.
std::vector<double> mapped(const std::vector<double>& source, const Affine& t, int times)
{
    std::vector<double> image = source;
    const std::size_t points = source.size() == 3 ? 1 : source.size() / 2;
    for (std::size_t i = 0; i < points; ++i)
        for (int k = 0; k < times; ++k)
            t.apply(image[2 * i], image[2 * i + 1]);
    return image;
}

void expect_near_all(const std::vector<double>& got, const std::vector<double>& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << what << " number " << i;
}

// Every copy of every source lies where the placement takes the source.
void expect_placed(const std::string& out, const char* run)
{
    const auto found = places_of(out);
    static const char* const names[] = {"A", "Q", "L", "C", "B", "R", "M", "D"};
    for (const char* n : names) {
        const auto source = found.find(n);
        ASSERT_NE(source, found.end()) << run << " " << n << "\n" << out;
        for (const Placement& p : placements())
            for (int k = 1; k <= p.copies; ++k) {
                const std::string copy = n + suffix(p, k);
                const auto at = found.find(copy);
                ASSERT_NE(at, found.end()) << run << " " << copy << "\n" << out;
                expect_near_all(at->second, mapped(source->second, p.step, k), std::string(run) + " " + copy);
            }
    }
}

}  // namespace

namespace {

// The sources copied by every placement after `setup` ran.
void expect_copies_placed(const std::string& setup)
{
    clear_scratch();
    write_text("base.kex", d2con_program_prelude + base);
    const Engine_result made_base = run_engine({"-batch", "-start", "base.kex"});
    ASSERT_EQ(made_base.status, 0) << made_base.out << made_base.err;

    std::string show = "places(\"\")\n";
    std::string copies;
    for (const Placement& p : placements()) {
        copies += std::string(p.statement) + "\n";
        for (int k = 1; k <= p.copies; ++k)
            show += "places(\"" + suffix(p, k) + "\")\n";
    }
    write_text("make.kex", d2con_program_prelude + places + sources + setup + copies + show +
                               "model_save_as(m, true, \"placed.mod\", \"placed\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_EQ(made.out.find("Duplication failed because of unknown reason"), std::string::npos) << made.out;
    expect_placed(made.out, "made");
    if (::testing::Test::HasFatalFailure())
        return;
    for (const char* statement : {"multi_duplicate (", "multi_duplicatemirror ("})
        EXPECT_NE(read_text("j.kex").find(statement), std::string::npos) << statement;

    // The replay and the saved model: the same places to the last digit
    // printed.
    write_text("replay.kex", d2con_program_prelude + places + "kex(\"j.kex\")\nm = model()\n" + show);
    write_text("load.kex", d2con_program_prelude + places + "model_load(\"placed.mod\", false)\nm = model()\n" + show);
    const auto expected = places_of(made.out);
    for (const char* file : {"replay.kex", "load.kex"}) {
        const Engine_result run = run_engine({"-batch", "-start", file});
        ASSERT_EQ(run.status, 0) << file << run.out << run.err;
        const auto found = places_of(run.out);
        EXPECT_EQ(found.size(), expected.size()) << file << "\n" << run.out;
        for (const auto& [name, numbers] : expected) {
            const auto at = found.find(name);
            ASSERT_NE(at, found.end()) << file << " " << name << "\n" << run.out;
            expect_near_all(at->second, numbers, std::string(file) + " " + name);
        }
    }

    // The loaded copy keeps its construction: its offset, made longer,
    // runs along the turned axis.
    write_text("edit.kex", d2con_program_prelude + places +
                               "model_load(\"placed.mod\", false)\nm = model()\nedit(search_obj(\"dqt_1\", m), 3)\n"
                               "x = search_obj(\"Qt_1\", m)\nx.eval()\nplaces(\"t_1\")\n");
    const Engine_result edited = run_engine({"-batch", "-start", "edit.kex"});
    ASSERT_EQ(edited.status, 0) << edited.out << edited.err;
    const Affine& turn90 = placements()[1].step;
    std::vector<double> want = mapped(expected.at("A"), turn90, 1);
    want[0] += turn90.xx * 3 + turn90.xy * 1;
    want[1] += turn90.yx * 3 + turn90.yy * 1;
    const auto found = places_of(edited.out);
    ASSERT_NE(found.find("Qt_1"), found.end()) << edited.out;
    expect_near_all(found.at("Qt_1"), want, "edited Qt_1");
    expect_near_all(found.at("At_1"), expected.at("At_1"), "edited At_1");
}

}  // namespace

// The copies stand on a hidden copy of the first world, which placement
// refers to when it has the largest family; with a world that has more,
// they stand on the first world itself.
TEST(D2conDuplicatePrograms, CopiesOnTheFirstWorldTakeTheWholePlacementTransformation)
{
    struct Case {
        const char* what;
        const char* setup;
    };
    for (const Case c : {Case{"first world", ""},
                         Case{"larger world", R"kex(wl = world_firstrota(wcoord_absolute({30, 30, 0}), ang(15), number_absolute(1))
ow = point_origin(wl)
i = 0
while i < 100 do
  e = point_relative(ow, len(i), len(1))
  i = i + 1
end
)kex"}}) {
        SCOPED_TRACE(c.what);
        expect_copies_placed(c.setup);
    }
}

// S and U, without a construction, stand in worlds that are not the model's
// own: W2 at (20 0) shown at twice its size, W3 at (5 5) turned by 30
// degrees with both axes twice as long. T is one unit along W2's x axis from
// S, V one along W3's from U. Their values are the model's coordinates,
// which the placement moves and turns as it does everything else copied
// (not first taken into the frame of the world they stand in); the copies
// of T and V keep their offsets, T's along W2's turned axis and V's along
// W3's, whether W3's point P3 stays behind or is copied too.
TEST(D2conDuplicatePrograms, ObjectsWithoutAConstructionInScaledWorldsMoveInModelCoordinates)
{
    const std::string setup = d2con_program_prelude + R"kex(m = model()
o = search_obj("origin", m)
w = search_obj("first_world", m)
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function named(n)
  return (search_obj(n, m))
end
W2 = world_firstrota(wcoord_absolute({20, 0, 0}), ang(0), number_absolute(2))
s = new_object(application.o_point)
set_objval(s, "geo", {W2, {1, 2}})
name(s, "S")
t = point_relative(s, len(1), len(0))
name(t, "T")
p3 = pt(5, 5)
W3 = world_rota_scale(p3, ang(30), len(2), len(2))
u = new_object(application.o_point)
set_objval(u, "geo", {W3, {1, 2}})
name(u, "U")
v = point_relative(u, len(1), len(0))
name(v, "V")
function dup(ext, vec, g)
  return (multi_duplicate(number_absolute(2), "without", false, string_absolute(ext), "copy", vec, w, g))
end
function both(ext)
  return (xy(named("S" + ext)) + xy(named("T" + ext)))
end
function all(ext)
  return (xy(named("S" + ext)) + xy(named("T" + ext)) + xy(named("U" + ext)) + xy(named("V" + ext)))
end
)kex";
    run_program_table("scaled_worlds", setup,
                      {
                          {"r = 0", "all(\"\")", "(1 2)(2 2)(1 2)(2.732051 3)"},
                          {"r = dup(\"m\", vector_pointpoint(pt(0, 0), pt(10, 0 - 3)), {s, t, u, v})",
                           "all(\"m_1\") + all(\"m_2\")",
                           "(11 -1)(12 -1)(11 -1)(12.73205 0)(21 -4)(22 -4)(21 -4)(22.73205 -3)"},
                          {"r = dup(\"t\", vector_rotator(pt(0, 0), ang(90)), {s, t})",
                           "both(\"t_1\") + both(\"t_2\")", "(-2 1)(-2 2)(-1 -2)(-2 -2)"},
                          {"r = dup(\"u\", vector_rotator(pt(0, 0), ang(90)), {u, v})",
                           "xy(named(\"Uu_1\")) + xy(named(\"Vu_1\")) + xy(named(\"Uu_2\")) + xy(named(\"Vu_2\"))",
                           "(-2 1)(-3 2.732051)(-1 -2)(-2.732051 -3)"},
                          {"r = dup(\"w\", vector_rotator(pt(0, 0), ang(90)), {p3, u, v})",
                           "xy(named(\"Uw_1\")) + xy(named(\"Vw_1\")) + xy(named(\"Uw_2\")) + xy(named(\"Vw_2\"))",
                           "(-2 1)(-3 2.732051)(-1 -2)(-2.732051 -3)"},
                      });
}
