// Whole constructions duplicated as KEX programs run by `engine -batch`
// make them: n copies along a vector, renamed and cut loose from what was
// not copied; a mirrored copy; the clipboard's copy and paste; a model
// made of a selection; and a clipboard file that cannot be written, which
// leaves the model as it was.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// b, p and q: points built one on the other from the origin; p and q are
// named "P" and "Q". v moves by (10 0). shown(): the named points that
// are not hidden, with their places; listing(): the places of every point
// not hidden (all models); groups(): name, hidden flag and size of every
// group object shown; ends(l): "<x1 y1 x2 y2>" of a line.
const std::string prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
function ends(l)
  if valid(l) then return ("<" + string(r6(l.x1)) + " " + string(r6(l.y1)) + " " + string(r6(l.x2)) + " " + string(r6(l.y2)) + ">") end
  return ("none")
end
dx = len(1)
b = point_relative(o, dx, len(2))
p = point_relative(b, len(3), len(4))
name(p, "P")
q = point_relative(p, len(1), len(1))
name(q, "Q")
v = vector_pointpoint(point_relative(o, len(0), len(0)), point_relative(o, len(10), len(0)))
w = search_obj("first_world", model())
function shown()
  t = ""
  for x in root.list_all do
    if x.type.name = "point" then
      if x.deleted then t = t else
        if valid(x.name) then t = t + " " + x.name + xy(x) end
      end
    end
  end
  return (t)
end
function listing()
  t = ""
  for x in root.list_all do
    if x.type.name = "point" then
      if x.deleted then t = t else t = t + xy(x) end
    end
  end
  return (t)
end
function groups()
  t = ""
  for x in root.list_all do
    if x.type.name = "group" then
      if valid(x.name) then t = t + " " + x.name else t = t + " -" end
      n = 0
      for m in x.list do
        n = n + 1
      end
      t = t + string(x.deleted) + string(n)
    end
  end
  return (t)
end
function dup(n, ext, g)
  return (multi_duplicate(number_absolute(n), "without", false, string_absolute(ext), "copy", v, w, g))
end
)kex";

// The scratch directory's folder for temporary files, empty.
std::string temporary_folder()
{
    const std::filesystem::path dir = std::filesystem::current_path() / "tmp";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace

TEST(D2conDuplicatePrograms, CopiesAlongAVectorAreRenamedMovedAndCutLooseFromTheOutside)
{
    run_program_table(
        "duplicate", prelude,
        {
            {"r = dup(2, \"ext\", {p, q})", "shown()", " origin(0 0) P(4 6) Q(5 7) Pext_1(14 6) Qext_1(15 7) Pext_2(24 6) Qext_2(25 7)"},
            // p's base b was not copied: the copies stay when b moves; q's
            // construction on p was copied with it and follows p's copy.
            {"edit(dx, 5)\np.eval()\nq.eval()", "shown()",
             " origin(0 0) P(8 6) Q(9 7) Pext_1(14 6) Qext_1(15 7) Pext_2(24 6) Qext_2(25 7)"},
            // The groups that carried the selection set stay behind hidden:
            // only the user's own group shows.
            {"r = group_create({p}, \"mine\")", "groups()", " minefalse1"},
        });
}

// A group is copied only with everything it holds: "gr" holds Q, hidden by
// a cut, and stays behind; "gp" goes with the copy of P.
TEST(D2conDuplicatePrograms, AGroupGoesWithTheCopyOnlyWithAllItHolds)
{
    run_program_table("groups", prelude + "g = group_create({p, q}, \"gr\")\ng2 = group_create({p}, \"gp\")\n",
                      {
                          {"r = copy_paste_copy(\"cut\", {\"NULL\", 0, 0}, {q})", "groups() + shown()",
                           " grfalse2 gpfalse1 origin(0 0) P(4 6)"},
                          {"r = dup(1, \"b\", {g, g2})", "groups() + shown()",
                           " grfalse2 gpfalse1 gpbfalse1 origin(0 0) P(4 6) Pb(14 6)"},
                      });
}

// A line copied without its points is cut loose itself; with its points
// selected it follows their copies.
TEST(D2conDuplicatePrograms, ALineCopiedWithOrWithoutItsPointsLandsMoved)
{
    const std::string out = run_program_table(
        "lines", prelude + R"kex(function line_named(n)
  for x in root.list_all do
    if valid(x.name) then
      if x.name = n then return (x) end
    end
  end
  return (false)
end
l = seg(p, q)
name(l, "L")
)kex",
        {
            {"r = dup(1, \"a\", {l})", "ends(line_named(\"La\")) + shown()",
             "<14 6 15 7> origin(0 0) P(4 6) Q(5 7)"},
            {"r = dup(1, \"b\", {l, p, q})", "ends(line_named(\"Lb\")) + shown()",
             "<14 6 15 7> origin(0 0) P(4 6) Q(5 7) Pb(14 6) Qb(15 7)"},
            {"edit(dx, 5)\nl.eval()", "ends(line_named(\"La\")) + ends(line_named(\"Lb\")) + ends(l)",
             "<14 6 15 7><14 6 15 7><8 6 9 7>"},
        });
    expect_message_count(out, "Duplication failed because of unknown reason", 0);
}

// A world copied with what is placed in it stands on the cut copy of the
// point it was made on, and moves with it.
TEST(D2conDuplicatePrograms, ACopiedWorldMovesWithThePointItStandsOn)
{
    run_program_table("world", prelude + R"kex(w2 = world_onpoint(p, 2.0)
name(w2, "W2")
o2 = point_origin(w2)
z = point_relative(o2, len(1), len(0))
name(z, "Z")
function at(x)
  if valid(x) then return ("(" + string(r6(x.x)) + " " + string(r6(x.y)) + ")") end
  return ("none")
end
)kex",
                      {
                          {"r = dup(1, \"f\", {z, w2, o2})",
                           "xy(search_obj(\"Zf\", model())) + at(search_obj(\"W2f\", model()))", "(15 6)(14 6)"},
                          {"edit(dx, 5)\nz.eval()", "xy(z) + xy(search_obj(\"Zf\", model()))", "(9 6)(15 6)"},
                      });
}

namespace {

// W: a root world at (20 0) turned by wa (30 degrees), Z a point dz (one unit)
// along its x axis; V relative to W, 5 along W's x axis, Y one unit along V's y
// axis. rot turns by 90 degrees about the origin. wat(x): a world's origin
// and angle in degrees; worlds(): those of every world not hidden.
const std::string worlds_prelude = prelude + R"kex(function wat(x)
  if valid(x) then return ("(" + string(r6(x.x)) + " " + string(r6(x.y)) + ") " + string(r6(x.a * 57.29577951308232))) end
  return ("none")
end
function worlds()
  t = ""
  for x in root.list_all do
    if x.type.name = "world" then
      if x.deleted then t = t + " -" else t = t + " " + wat(x) end
    end
  end
  return (t)
end
function named(n)
  return (search_obj(n, model()))
end
rot = vector_rotator(point_relative(o, len(0), len(0)), ang(90))
function turn(n, ext, g)
  return (multi_duplicate(number_absolute(n), "without", false, string_absolute(ext), "copy", rot, w, g))
end
wa = ang(30)
name(wa, "wa")
W = world_firstrota(wcoord_absolute({20, 0, 0}), wa, number_absolute(1))
name(W, "W")
oW = point_origin(W)
dz = len(1)
name(dz, "dz")
z = point_relative(oW, dz, len(0))
name(z, "Z")
V = world_relative(W, wcoord_absolute({5, 0, 0}))
name(V, "V")
oV = point_origin(V)
y = point_relative(oV, len(0), len(1))
name(y, "Y")
)kex";

// Runs the table; no duplication of it fails.
void run_without_failure(const char* name, const std::string& program, const std::vector<Program_case>& cases)
{
    const std::string out = run_program_table(name, program, cases);
    expect_message_count(out, "Duplication failed because of unknown reason", 0);
}

}  // namespace

// A selection with its own world, turned twice: copy i of the world is
// turned i times, its angle with it, and the point follows in its axes.
TEST(D2conDuplicatePrograms, ASelectedWorldIsTurnedWithItsCopyAndItsPointsFollowInItsAxes)
{
    run_without_failure(
        "own_world", worlds_prelude,
        {
            {"r = turn(2, \"r\", {z, W, oW})",
             "wat(W) + xy(z) + \" \" + wat(named(\"Wr_1\")) + xy(named(\"Zr_1\")) + \" \" + wat(named(\"Wr_2\")) + "
             "xy(named(\"Zr_2\"))",
             "(20 0) 30(20.86603 0.5) (0 20) 120(-0.5 20.86603) (-20 0) 210(-20.86603 -0.5)"},
            // A world relative to another, copied with it: it follows the
            // placed world, its offset in that world's axes unturned.
            {"r = turn(1, \"b\", {y, V, oV, W, oW})", "wat(named(\"Vb\")) + xy(named(\"Yb\"))",
             "(-2.5 24.33013) 120(-3.366025 23.83013)"},
            // A root world without an angle is made again with one to turn.
            {"F = world_first(wcoord_absolute({20, 0, 0}), 1.0)\nname(F, \"F\")\noF = point_origin(F)\n"
             "f = point_relative(oF, len(1), len(0))\nname(f, \"G\")\nr = turn(2, \"r\", {f, F, oF})",
             "wat(named(\"Fr_1\")) + xy(named(\"Gr_1\")) + \" \" + wat(named(\"Fr_2\")) + xy(named(\"Gr_2\"))",
             "(0 20) 90(0 21) (-20 0) 180(-21 0)"},
        });
}

// The world a selection is placed in but does not hold is copied hidden and
// placed with the copy, which stays built on it; the source's worlds and
// points stay where they were and no other world shows.
TEST(D2conDuplicatePrograms, AWorldOutsideTheSelectionIsPlacedHiddenWithTheCopy)
{
    run_without_failure(
        "outside_world", worlds_prelude,
        {
            {"r = 0", "worlds()", " (0 0) 0 (20 0) 30 (24.33013 2.5) 30"},
            {"r = turn(1, \"a\", {z})", "shown() + worlds()",
             " origin(0 0) P(4 6) Q(5 7) Z(20.86603 0.5) Y(23.83013 3.366025) Za(-0.5 20.86603) (0 0) 0 (20 0) 30 "
             "(24.33013 2.5) 30"},
            // The copy's point is built on the placed world's origin with
            // the copy of its distance: it moves along that world's turned
            // axis when the distance changes.
            {"edit(named(\"dza\"), 3)\nza = named(\"Za\")\nza.eval()", "xy(za) + xy(z)", "(-1.5 22.59808)(20.86603 0.5)"},
            // V without W: V's copy stands on W's hidden placed copy.
            {"r = turn(1, \"c\", {y, V, oV})", "wat(named(\"Vc\")) + xy(named(\"Yc\")) + worlds()",
             "(-2.5 24.33013) 120(-3.366025 23.83013) (0 0) 0 (20 0) 30 (24.33013 2.5) 30 (-2.5 24.33013) 120"},
        });
}

// X, where the segment from W's origin to Z crosses a line that is not
// copied, is cut loose on the copy of W: it lands turned with the copy and
// follows the copied world when that world's angle (a copy of "wa") turns.
TEST(D2conDuplicatePrograms, ACutObjectOfACopiedWorldIsMadeAgainOnThatWorld)
{
    run_without_failure(
        "island", worlds_prelude + R"kex(l1 = seg(oW, z)
l2 = endless(point_relative(o, len(20.5), len(-5)), point_relative(o, len(20.5), len(5)))
x = point_intersection("no_test_elements", l1, l2, 1)
name(x, "X")
)kex",
        {
            {"r = 0", "xy(x)", "(20.5 0.288675)"},
            {"r = turn(1, \"b\", {x, l1, z, oW, W})\nxb = named(\"Xb\")", "xy(xb) + wat(named(\"Wb\"))",
             "(-0.288675 20.5)(0 20) 120"},
            {"edit(named(\"wab\"), 60)\nxb.eval()", "xy(xb) + wat(named(\"Wb\")) + xy(x)",
             "(0.288675 20.5)(0 20) 60(20.5 0.288675)"},
        });
}

// A segment between two copied points takes only the model's shared zero
// length besides them: its copy stays built on the copied points and
// follows the copied distance, and a point on it and on a line left behind
// is still cut loose on the copied world.
TEST(D2conDuplicatePrograms, ASegmentOnCopiedPointsStaysOnThemWhenItsWorldIsTurned)
{
    run_without_failure(
        "segment_on_copy", worlds_prelude + R"kex(l1 = seg(oW, z)
name(l1, "L")
l2 = endless(point_relative(o, len(20.5), len(-5)), point_relative(o, len(20.5), len(5)))
x = point_intersection("no_test_elements", l1, l2, 1)
name(x, "X")
)kex",
        {
            {"r = turn(1, \"b\", {x, l1, z, oW, W, dz})\nlb = named(\"Lb\")", "ends(lb) + xy(named(\"Xb\"))",
             "<0 20 -0.5 20.86603>(-0.288675 20.5)"},
            {"edit(named(\"dzb\"), 3)\nlb.eval()", "ends(lb) + ends(l1)", "<0 20 -1.5 22.59808><20 0 20.86603 0.5>"},
        });
}

// The layer "lay" holds K and J (J built on K). A selected layer is copied
// with what it holds into a layer of its own; a point of a layer copied
// alone lands in the model, the layer's copy dissolved, unless layers are
// kept: then it lands in a copy of its layer. The source's layers keep
// what they hold.
TEST(D2conDuplicatePrograms, ALayerGoesWithItsContentsAndOthersAreDissolvedUnlessKept)
{
    run_without_failure(
        "layers", prelude + R"kex(function lays()
  t = ""
  for x in root.list_all do
    if x.type.name = "user" then
      if x.deleted then t = t else t = t + " " + x.name end
    end
  end
  return (t)
end
function inside(n)
  t = " " + n + ":"
  l = search_obj(n, model())
  for x in l.list_all do
    if x.deleted then t = t else
      if valid(x.name) then t = t + " " + x.name + xy(x) end
    end
  end
  return (t)
end
lay = layer_create(false, "lay", true)
k = point_relative(o, len(7), len(7))
name(k, "K")
j = point_relative(k, len(1), len(0))
name(j, "J")
u = layer_set_active(model())
)kex",
        {
            {"r = dup(1, \"y\", {lay})", "lays() + inside(\"lay\") + inside(\"layy\")",
             " std lay layy lay: K(7 7) J(8 7) layy: Ky(17 7) Jy(18 7)"},
            {"r = dup(1, \"z\", {j})", "lays() + inside(\"lay\") + inside(\"layy\") + shown()",
             " std lay layy lay: K(7 7) J(8 7) layy: Ky(17 7) Jy(18 7) origin(0 0) P(4 6) Q(5 7) K(7 7) J(8 7) Ky(17 7) "
             "Jy(18 7) Jz(18 7)"},
            {"r = multi_duplicate(number_absolute(1), \"without\", true, string_absolute(\"k\"), \"copy\", v, w, {j})",
             "lays() + inside(\"layk\") + inside(\"lay\")", " std lay layy layk layyk layk: Jk(18 7) lay: K(7 7) J(8 7)"},
        });
}

// "sub", a layer of "lay", holds K; lay holds J. Copied alone, sub keeps
// its copy, directly under the model, with K's copy in it; lay's copy is
// dissolved into the model. Copied with J, sub's copy holds Kz again and
// Jz lands in the model: the layer that held it was not selected.
TEST(D2conDuplicatePrograms, ASelectedSublayerOfALayerNotSelectedKeepsItsCopyUnderTheModel)
{
    run_without_failure(
        "sublayers", prelude + R"kex(function home(n)
  x = search_obj(n, model())
  if valid(x) then return (" " + n + " in " + x.layer.name) end
  return (" " + n + " none")
end
lay = layer_create(false, "lay", true)
j = point_relative(o, len(6), len(6))
name(j, "J")
sub = layer_create(false, "sub", true)
k = point_relative(o, len(7), len(7))
name(k, "K")
u = layer_set_active(model())
)kex",
        {
            {"r = dup(1, \"y\", {sub})", "home(\"suby\") + home(\"Ky\") + home(\"sub\") + home(\"K\") + xy(search_obj(\"Ky\", model()))",
             " suby in std Ky in suby sub in lay K in sub(17 7)"},
            {"r = dup(1, \"z\", {sub, j})", "home(\"subz\") + home(\"Kz\") + home(\"Jz\")",
             " subz in std Kz in subz Jz in std"},
        });
}

// A line built on a line that was not copied is cut loose itself: its copy
// lands moved and stays when the line it was built on moves.
TEST(D2conDuplicatePrograms, ALineBuiltOnALineLeftBehindIsCutLooseItself)
{
    const std::string out = run_program_table(
        "line_on_line", prelude + "l = seg(p, q)\nk = line_parallel(search_obj(\"zero_length\", model()), {\"solid\", 0.5}, "
                           "\"is_limited\", l, b)\nname(k, \"K\")\n",
        {
            {"r = dup(1, \"c\", {k, p})", "ends(k) + ends(search_obj(\"Kc\", model()))",
             "<4.5 5.5 5.5 6.5><14.5 5.5 15.5 6.5>"},
            {"edit(dx, 5)\nk.eval()\nkc = search_obj(\"Kc\", model())\nkc.eval()", "ends(k) + ends(kc)",
             "<8.5 5.5 9.5 6.5><14.5 5.5 15.5 6.5>"},
        });
    expect_message_count(out, "Duplication failed because of unknown reason", 0);
}

// A copy built on a spline that was not copied cannot be cut loose
// (splines are not cut): the copy goes on, but the failure is reported at
// the end.
TEST(D2conDuplicatePrograms, ACopyThatCannotBeCutLooseIsReportedAsFailed)
{
    const std::string out = run_program_table(
        "uncut", prelude + R"kex(zl = search_obj("zero_length", model())
s = spline_controlpol(zl, {"solid", 0.5}, "free", false, number_absolute(2), {{b, number_absolute(1)}, {p, number_absolute(1)}, {q, number_absolute(1)}}, {0})
k = spline_mirrorspline(zl, {"solid", 0.5}, s, seg(p, q))
name(k, "K")
)kex",
        {
            {"r = dup(1, \"c\", {k, p})", "shown()", " origin(0 0) P(4 6) Q(5 7) Pc(14 6)"},
            // Cut, the failed copy takes nothing away: the selection stays.
            {"r = multi_duplicate(number_absolute(1), \"without\", false, string_absolute(\"x\"), \"cut\", v, w, {k, p})",
             "shown() + \" \" + string(k.deleted)", " origin(0 0) P(4 6) Q(5 7) Pc(14 6) Px(14 6) false"},
        });
    expect_message_count(out, "Duplication failed because of unknown reason", 2);
    expect_message_count(out, "ERROR: duplication_tool::dupl3_paste - a spline could not be cut loose", 2);
}

TEST(D2conDuplicatePrograms, OneCopyTakesTheExtensionAloneAndNoCopiesPlaceNothing)
{
    const std::string out = run_program_table("names", prelude,
                      {
                          {"r = dup(1, \"_d\", {q})", "shown()", " origin(0 0) P(4 6) Q(5 7) Q_d(15 7)"},
                          // 2.9 copies are two; fewer than one (0, 0.5) is refused
                          // with message 39 and places none.
                          {"r = dup(2.9, \"k\", {p})", "shown()", " origin(0 0) P(4 6) Q(5 7) Q_d(15 7) Pk_1(14 6) Pk_2(24 6)"},
                          {"r = dup(0, \"z\", {p})\nr = dup(0.5, \"z\", {p})", "shown()",
                           " origin(0 0) P(4 6) Q(5 7) Q_d(15 7) Pk_1(14 6) Pk_2(24 6)"},
                          // Left out, the extension is "_d" and the world the first one.
                          {"r = multi_duplicate(number_absolute(1), \"without\", false, v, {p})", "shown()",
                           " origin(0 0) P(4 6) Q(5 7) Q_d(15 7) Pk_1(14 6) Pk_2(24 6) P_d(14 6)"},
                          // Nothing to copy: no copy, no message.
                          {"r = dup(1, \"e\", {})", "shown()",
                           " origin(0 0) P(4 6) Q(5 7) Q_d(15 7) Pk_1(14 6) Pk_2(24 6) P_d(14 6)"},
                          // A (new, empty) layer is copied with the point beside it.
                          {"r = dup(1, \"y\", {p, layer_create(false, \"lay\", false)})", "shown()",
                           " origin(0 0) P(4 6) Q(5 7) Q_d(15 7) Pk_1(14 6) Pk_2(24 6) P_d(14 6) Py(14 6)"},
                          // A cut leaves the copy alone.
                          {"r = multi_duplicate(number_absolute(1), \"without\", false, string_absolute(\"m\"), \"cut\", v, "
                           "w, {q})",
                           "shown()", " origin(0 0) P(4 6) Q_d(15 7) Pk_1(14 6) Pk_2(24 6) P_d(14 6) Py(14 6) Qm(15 7)"},
                      });
    expect_message_count(out, "Duplication failed because of unknown reason", 0);
    expect_message_count(out, "Number is negative", 2);
    expect_message_count(out, "Objecttype  Layer  not allowed", 0);
}

TEST(D2conDuplicatePrograms, AMirroredCopyLiesOnTheOtherSideOfTheLine)
{
    run_program_table("mirror", prelude,
                      {
                          {"r = multi_duplicatemirror(\"without\", false, string_absolute(\"_m\"), \"copy\", "
                           "vert(point_relative(o, len(10), len(0))), w, {p, q})",
                           "shown()", " origin(0 0) P(4 6) Q(5 7) P_m(16 6) Q_m(15 7)"},
                      });
}

// A world mirrored at the vertical through (10 0): its origin and its axes
// are reflected (one unit along x and along y lands where those of W land
// mirrored), and the point in it is mirrored with it.
// The mirrored world's construction: what its point was made by, whether
// that point is hidden, and its turn and scales.
const std::string remade_world = R"kex(function axes(x)
  return (xy(point_relative(point_origin(x), len(1), len(0))) + xy(point_relative(point_origin(x), len(0), len(1))))
end
function remade(x)
  t = x.created_by.type.name
  for p in x.created_by.list_parameter do
    v = p.value
    if p.type.name = "p" then t = t + " on " + v.created_by.type.name + " " + string(v.deleted)
    else t = t + " " + string(r6(v.value)) end
  end
  return (t)
end
)kex";

// A world mirrored at the vertical through (10 0): its origin and its axes
// are reflected (one unit along x and along y lands where those of W land
// mirrored), and the point in it is mirrored with it. The mirrored world is
// made again as a construction: turned on a hidden point placed from a
// hidden base world, its y scale negative.
TEST(D2conDuplicatePrograms, AMirroredWorldHasItsAxesReflected)
{
    run_without_failure("mirror_world", worlds_prelude + remade_world,
                        {
                            {"r = 0", "axes(W)", "(20.86603 0.5)(19.5 0.866025)"},
                            {"r = multi_duplicatemirror(\"without\", false, string_absolute(\"_m\"), \"copy\", "
                             "vert(point_relative(o, len(10), len(0))), w, {z, W, oW})",
                             "wat(named(\"W_m\")) + axes(named(\"W_m\")) + xy(named(\"Z_m\"))",
                             "(0 0) 150(-0.866025 0.5)(0.5 0.866025)(-0.866025 0.5)"},
                            {"r = 0", "remade(named(\"W_m\"))", "world_rota_scale on point_relative true 150 1 -1"},
                        });
}

// With "dupl3_old_mirror_style" the mirrored world is turned on the origin
// of a hidden base world at its position; it is the same world.
TEST(D2conDuplicatePrograms, TheOldMirrorStyleTurnsTheWorldOnTheOriginOfABaseAtItsPosition)
{
    ASSERT_EQ(setenv("dupl3_old_mirror_style", "", 1), 0);
    const std::string out = run_program_table(
        "mirror_world_old", worlds_prelude + remade_world,
        {
            {"r = multi_duplicatemirror(\"without\", false, string_absolute(\"_m\"), \"copy\", "
             "vert(point_relative(o, len(10), len(0))), w, {z, W, oW})",
             "wat(named(\"W_m\")) + axes(named(\"W_m\"))", "(0 0) 150(-0.866025 0.5)(0.5 0.866025)"},
            {"r = 0", "remade(named(\"W_m\"))", "world_rota_scale on point_origin true 150 1 -1"},
        });
    unsetenv("dupl3_old_mirror_style");
    expect_message_count(out, "choosen dupl3_old_mirror_style", 1);
    expect_message_count(out, "Duplication failed because of unknown reason", 0);
}

TEST(D2conDuplicatePrograms, PasteMovesTheClipboardsCopyFromTheCopyPickToThePastePick)
{
    const std::string out = run_program_table(
        "clipboard", prelude,
        {
            {"r = copy_paste_paste({\"NULL\", 30, 40})", "listing()", "(0 0)(1 2)(4 6)(5 7)(0 0)(10 0)"},
            // p's base b is a picked object p names: it goes along.
            {"r = copy_paste_copy(\"copy\", {\"NULL\", 10, 10}, {p})\nr = copy_paste_paste({\"NULL\", 30, 40})",
             "listing()", "(0 0)(1 2)(4 6)(5 7)(0 0)(10 0)(21 32)(24 36)"},
            // The clipboard stays: a second paste gives a second copy.
            {"r = copy_paste_paste({\"NULL\", 10, 20})", "listing()",
             "(0 0)(1 2)(4 6)(5 7)(0 0)(10 0)(21 32)(24 36)(1 12)(4 16)"},
            // A cut hides what it selected; its paste (with p, which q names)
            // comes back where asked.
            {"r = copy_paste_copy(\"cut\", {\"NULL\", 0, 0}, {q})\nr = copy_paste_paste({\"NULL\", 0, 100})",
             "listing()", "(0 0)(1 2)(4 6)(0 0)(10 0)(21 32)(24 36)(1 12)(4 16)(4 106)(5 107)"},
        });
    expect_message_count(out, "Nothing to paste - paste buffer empty", 1);
    expect_message_count(out, "Duplication failed because of unknown reason", 0);
}

TEST(D2conDuplicatePrograms, AModelMadeOfTheSelectionWithoutANameIsStd)
{
    run_program_table("model", prelude,
                      {
                          // A model of its own, named as the start-up model is.
                          {"m0 = model()\nr = model_outofselset(\"without\", false, string_absolute(\"\"), w, {p, q})\n"
                           "m = model()",
                           "m.name + \" \" + string(m = m0)", "std false"},
                          // The new model holds the copies where the selection was.
                          {"r = 0", "listing()", "(0 0)(1 2)(4 6)(5 7)(0 0)(10 0)(0 0)(4 6)(5 7)"},
                          // The clipboard pastes into the model that is active now.
                          {"r = copy_paste_copy(\"copy\", {\"NULL\", 0, 0}, {q})\nr = copy_paste_paste({\"NULL\", 100, 0})",
                           "m.name + listing()", "std(0 0)(1 2)(4 6)(5 7)(0 0)(10 0)(0 0)(4 6)(5 7)(104 6)(105 7)"},
                          {"r = model_outofselset(\"without\", false, string_absolute(\"parts\"), w, {p})\nm = model()",
                           "m.name", "parts"},
                      });
}

// A model made of the selection has no file yet: a save without a file
// name writes it under its name in the working folder; a second model of
// that name made later does not write over the first one's file.
TEST(D2conDuplicatePrograms, AModelMadeOfTheSelectionIsSavedUnderItsName)
{
    clear_scratch();
    const std::string tmp = temporary_folder();
    const std::string make = prelude + R"kex(s = model()
r = model_outofselset("without", false, string_absolute("parts"), w, {p})
m = model()
r = model_save(m, false, true, "", "first")
`saved ` [m.name] ` ` [r] nl
)kex";
    write_text("make.kex", make);
    const Engine_result first = run_engine({"-batch", "-start", "make.kex"}, {"TMPDIR=" + tmp}, [] {});
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_NE(first.out.find("saved parts Zor_action"), std::string::npos) << first.out;
    ASSERT_TRUE(std::filesystem::exists("parts.mod")) << first.out;
    const std::string written = read_text("parts.mod");
    EXPECT_EQ(written.rfind("01 Zor Model\n", 0), 0u);

    // The saved model holds the copy of P, and not Q, which was not selected.
    write_text("show.kex", "for x in root.list_all do\n  if x.type.name = \"point\" then\n"
                           "    if valid(x.name) then `point ` [x.name] nl end\n  end\nend\n");
    const Engine_result loaded = run_engine({"-batch", "parts.mod", "-start", "show.kex"}, {"TMPDIR=" + tmp}, [] {});
    EXPECT_NE(loaded.out.find("point P\n"), std::string::npos) << loaded.out;
    EXPECT_EQ(loaded.out.find("point Q\n"), std::string::npos) << loaded.out;

    const Engine_result second = run_engine({"-batch", "-start", "make.kex"}, {"TMPDIR=" + tmp}, [] {});
    // The file's history is not the new model's: the save is refused.
    EXPECT_NE(second.out.find("is not a predecessor of the model you want to save now"), std::string::npos)
        << second.out;
    EXPECT_EQ(second.out.find("saved parts Zor_action"), std::string::npos) << second.out;
    EXPECT_EQ(read_text("parts.mod"), written);
}

// Each model made of the selection opens a viewport of its own; with ten
// open the eleventh is not made: message 1 once, no failure of the copy,
// the source model active again with its objects, and no clipboard file
// left.
TEST(D2conDuplicatePrograms, WithTenViewportsOpenNoFurtherModelIsMadeOfTheSelection)
{
    clear_scratch();
    const std::string tmp = temporary_folder();
    write_text("ten.kex", prelude + R"kex(s = model()
i = 0
while i < 11 do
  i = i + 1
  r = layer_set_active(s)
  r = model_outofselset("without", false, string_absolute("parts"), w, {p})
  m = model()
  `made ` [i] ` ` [m.name] nl
end
n = 0
for vp in program.list_viewports do
  n = n + 1
end
`viewports ` [n] nl
`source ` [shown()] nl
)kex");
    const Engine_result run = run_engine({"-batch", "-start", "ten.kex"}, {"TMPDIR=" + tmp}, [] {});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // shown() lists every model's points: the source's and ten copies.
    std::string points = "source  origin(0 0) P(4 6) Q(5 7)";
    for (int i = 0; i < 10; ++i)
        points += " origin(0 0) P(4 6)";
    for (const std::string& line : {std::string("made 10 parts\n"), std::string("made 11 std\n"),
                                    std::string("viewports 10\n"), points + "\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    expect_message_count(run.out, "You have reached the maximum number of windows allowed", 1);
    expect_message_count(run.out, "Duplication failed because of unknown reason", 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

// A clipboard file that cannot be made (a folder that is not there) or
// not written in full (a file-size limit) fails the copy with message 11;
// every object is shown again with its name, nothing is copied, and no
// file is left in the temporary folder.
TEST(D2conDuplicatePrograms, AClipboardThatCannotBeWrittenLeavesTheModelAsItWas)
{
    const std::string program =
        prelude +
        "r = dup(2, \"ext\", {p})\n`[1] ` [shown() + \" \" + string(b.deleted) + string(dx.deleted)] nl\n"
        "r = copy_paste_copy(\"copy\", {\"NULL\", 10, 10}, {p})\nr = copy_paste_paste({\"NULL\", 30, 40})\n"
        "`[2] ` [shown()] nl\n";
    const std::string expected1 = "[1]  origin(0 0) P(4 6) Q(5 7) falsefalse\n";
    const std::string expected2 = "[2]  origin(0 0) P(4 6) Q(5 7)\n";
    struct Case {
        const char* what;
        bool missing_folder;
    };
    for (const Case c : {Case{"missing folder", true}, Case{"file-size limit", false}}) {
        clear_scratch();
        const std::string tmp = temporary_folder();
        write_text("fail.kex", program);
        const std::string folder = c.missing_folder ? tmp + "/not_there" : tmp;
        const Engine_result run = run_engine({"-batch", "-start", "fail.kex"}, {"TMPDIR=" + folder}, [&] {
            if (c.missing_folder)
                return;
            // Past the limit a write fails instead of ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{256, 256};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_EQ(run.status, 0) << c.what << run.out << run.err;
        EXPECT_NE(run.out.find(expected1), std::string::npos) << c.what << "\n" << run.out;
        EXPECT_NE(run.out.find(expected2), std::string::npos) << c.what << "\n" << run.out;
        expect_message_count(run.out, "Duplication failed because of unknown reason", 2);
        expect_message_count(run.out, "Nothing to paste - paste buffer empty", 1);
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << c.what;
    }
}

// The clipboard file is made new in the temporary folder and removed at the
// end; a file already there of a name it could have had is left alone.
// With "dupl3_debug" set the tool says so and leaves its files for a look.
TEST(D2conDuplicatePrograms, TheClipboardFileIsOwnAndRemovedAloneUnlessDebugging)
{
    struct Case {
        const char* debug;
        std::size_t files_left;
        std::size_t info_lines;
    };
    for (const Case c : {Case{nullptr, 1, 0}, Case{"1", 3, 2}}) {
        clear_scratch();
        const std::string tmp = temporary_folder();
        write_text(tmp + "/zor_clip_AAAAAA.mod", "someone else's\n");
        write_text("own.kex", prelude + "r = dup(1, \"x\", {p})\nr = copy_paste_copy(\"copy\", {\"NULL\", 0, 0}, {q})\n"
                                        "`[1] ` [shown()] nl\n");
        std::vector<std::string> env{"TMPDIR=" + tmp};
        if (c.debug != nullptr)
            env.push_back(std::string("dupl3_debug=") + c.debug);
        const Engine_result run = run_engine({"-batch", "-start", "own.kex"}, env);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("[1]  origin(0 0) P(4 6) Q(5 7) Px(14 6)\n"), std::string::npos) << run.out;
        expect_message_count(run.out, "INFO: duplication_tool::dupl3_get_debug_mode()", c.info_lines);
        std::size_t left = 0;
        for (const auto& entry : std::filesystem::directory_iterator(tmp)) {
            ++left;
            EXPECT_EQ(entry.path().extension().string(), ".mod");
        }
        EXPECT_EQ(left, c.files_left) << (c.debug != nullptr ? c.debug : "no debug");
        EXPECT_TRUE(std::filesystem::exists(tmp + "/zor_clip_AAAAAA.mod"));
    }
}

namespace {

// U, on the origin by the shared length L, with five more points by L and
// the group "gu" of U; S is built on U, which is not copied.
const std::string island_model = R"kex(o = search_obj("origin", model())
L = len(1)
name(L, "L")
u = point_relative(o, L, L)
name(u, "U")
i = 0
while i < 5 do
  e = point_relative(o, L, L)
  i = i + 1
end
s = point_relative(u, len(2), len(0))
name(s, "S")
gu = group_create({u}, "gu")
v = vector_pointpoint(point_relative(o, len(0), len(0)), point_relative(o, len(10), len(0)))
r = multi_duplicate(number_absolute(1), "without", false, string_absolute("c"), "copy", v, search_obj("first_world", model()), {s})
`made ` [xy(search_obj("Sc", model()))] nl
model_save(model(), false, true, "islands.mod", "made")
)kex";

}  // namespace

// A copy of S, whose base U stays behind, is separated from U before it is
// placed: it lands moved by the vector and stays there when U moves, the
// same when replayed from the journal and when loaded from the saved model.
TEST(D2conDuplicatePrograms, ACopyTakingWhatStaysBehindIsPlacedAsAnIslandOfItsWorld)
{
    clear_scratch();
    write_text("make.kex", d2con_program_prelude + island_model);
    expect_journalled_run("made (13 1)\n", {"multi_duplicate ("});
    const std::string show = R"kex(sc = search_obj("Sc", m)
s = search_obj("S", m)
`[` [xy(s)] [xy(sc)] ` ` [string(sc.deleted)] `]` nl
edit(search_obj("L", m), 5)
s.eval()
sc.eval()
`moved ` [xy(s)] [xy(sc)] nl
)kex";
    expect_replayed_and_loaded(d2con_program_prelude, "islands.mod", show, "[(3 1)(13 1) false]\nmoved (7 5)(13 1)\n");
}

// B stands on the model's origin, which every copy shares: its copies land
// moved once and twice, and stay when the source's distance changes.
TEST(D2conDuplicatePrograms, CopiesOnTheOriginAreMovedOnceEach)
{
    run_without_failure("origin", prelude,
                        {
                            {"name(b, \"B\")\nr = dup(2, \"s\", {b})",
                             "xy(search_obj(\"Bs_1\", model())) + xy(search_obj(\"Bs_2\", model()))", "(11 2)(21 2)"},
                            {"edit(dx, 5)\nb.eval()\nb1 = search_obj(\"Bs_1\", model())\nb1.eval()",
                             "xy(b) + xy(b1) + xy(search_obj(\"Bs_2\", model()))", "(5 2)(11 2)(21 2)"},
                        });
}

// Copies of a point, a line and a circle whose bases stay behind are cut
// loose as they are placed. The journal holds the duplication only: its
// replay makes the copies once, and the model has as many objects as the
// run that wrote the journal.
TEST(D2conDuplicatePrograms, ACopyCutLooseIsReplayedWithAsManyObjectsAsItWasMade)
{
    struct Case {
        const char* command;
        const char* statement;  // as the journal writes it
        const char* placed;     // the copy of Q and whether those of L and C are there
        const char* expected;
    } cases[] = {
        {"r = dup(2, \"c\", {q, l, c})", "multi_duplicate (", "xy(search_obj(\"Qc_2\", model())) + "
         "string(valid(search_obj(\"Lc_2\", model()))) + string(valid(search_obj(\"Cc_2\", model())))",
         "placed (25 7)truetrue\n"},
        {"r = multi_duplicatemirror(\"without\", false, string_absolute(\"c\"), \"copy\", "
         "vert(point_relative(o, len(10), len(0))), w, {q, l, c})",
         "multi_duplicatemirror (", "xy(search_obj(\"Qc\", model())) + "
         "string(valid(search_obj(\"Lc\", model()))) + string(valid(search_obj(\"Cc\", model())))",
         "placed (15 7)truetrue\n"},
    };
    for (const Case& t : cases) {
        clear_scratch();
        write_text("make.kex", prelude + R"kex(l = seg(p, q)
name(l, "L")
c = circle_centrepoint(search_obj("zero_length", model()), {"solid", 0.5}, "no_axes", p, q)
name(c, "C")
)kex" + t.command + "\n`objects ` [count()] nl\n");
        expect_journalled_run("objects ", {t.statement});
        const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
        const std::size_t at = made.out.find("objects ");
        ASSERT_NE(at, std::string::npos) << made.out;
        const std::string objects = made.out.substr(at + 8, made.out.find('\n', at) - at - 8);
        write_text("replay.kex", d2con_program_prelude + "kex(\"j.kex\")\n`objects ` [count()] nl\n`placed ` [" +
                                     t.placed + "] nl\n");
        const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
        EXPECT_NE(replayed.out.find("objects " + objects + "\n"), std::string::npos)
            << t.statement << objects << "\n" << replayed.out;
        EXPECT_NE(replayed.out.find(t.expected), std::string::npos) << t.statement << replayed.out;
    }
}

// A line of W copied alone is cut loose as it is placed: turned, it lands
// where the copies of its points land, moved by a vector it lands moved,
// and it stays when the distance its start was built on changes.
TEST(D2conDuplicatePrograms, ALineOfATurnedWorldCopiedAloneLandsWhereItsPointsWould)
{
    run_without_failure(
        "line_in_world", worlds_prelude + R"kex(u = point_relative(oW, len(0), len(2))
name(u, "U")
l = seg(z, u)
name(l, "L")
)kex",
        {
            {"r = turn(1, \"a\", {l})", "ends(l) + ends(named(\"La\"))",
             "<20.86603 0.5 19 1.732051><-0.5 20.86603 -1.732051 19>"},
            {"r = turn(1, \"b\", {z, u})", "xy(named(\"Zb\")) + xy(named(\"Ub\"))", "(-0.5 20.86603)(-1.732051 19)"},
            {"r = dup(1, \"d\", {l})", "ends(named(\"Ld\"))", "<30.86603 0.5 29 1.732051>"},
            {"edit(dz, 3)\nl.eval()\nla = named(\"La\")\nla.eval()", "ends(l) + ends(la)",
             "<22.59808 1.5 19 1.732051><-0.5 20.86603 -1.732051 19>"},
        });
}

namespace {

// S and R: splines and A: a point, all without a construction, R moved
// by (3 4) by an action of its own; Q stands on A by the distance dq. They are made and saved first (new objects are not
// replayed from a journal); the program that copies them loads them.
const std::string absolute_functions = R"kex(o = search_obj("origin", model())
w = search_obj("first_world", model())
function moved_by(x)
  n = 0
  for a in x.manip_by do
    n = n + 1
  end
  return (n)
end
function spline(x)
  return (string(x.list) + " " + string(x.absolute) + " " + string(moved_by(x)))
end
)kex";

const std::string absolute_base = R"kex(s = new_object(application.o_spline)
set_objval(s, "geo", {w, {2, {1.0, 2.0, 0.0, 1.0}, {3.0, 2.0, 0.0, 1.0}}, {2, {0.0, 2}, {1.0, 2}}, 1, 0, 0, false, false, 0})
name(s, "S")
rs = new_object(application.o_spline)
set_objval(rs, "geo", {w, {2, {1.0, 2.0, 0.0, 1.0}, {3.0, 2.0, 0.0, 1.0}}, {2, {0.0, 2}, {1.0, 2}}, 1, 0, 0, false, false, 0})
name(rs, "R")
apply_tsf(vector_pointpoint(point_relative(o, len(0), len(0)), point_relative(o, len(3), len(4))), {rs})
a = new_object(application.o_point)
set_objval(a, "geo", {w, {1, 2}})
name(a, "A")
dq = len(1)
name(dq, "dq")
q = point_relative(a, dq, len(1))
name(q, "Q")
)kex";

// Moved twice by v (extension "m") and turned twice by 90 degrees about
// the origin (extension "t").
const std::string absolute_copies = R"kex(g = {search_obj("S", m), search_obj("R", m), search_obj("A", m), search_obj("Q", m), search_obj("dq", m)}
v = vector_pointpoint(point_relative(o, len(0), len(0)), point_relative(o, len(10), len(0)))
rot = vector_rotator(point_relative(o, len(0), len(0)), ang(90))
r = multi_duplicate(number_absolute(2), "without", false, string_absolute("m"), "copy", v, w, g)
r = multi_duplicate(number_absolute(2), "without", false, string_absolute("t"), "copy", rot, w, g)
)kex";

// The copies, whether they have a construction and how many actions move
// them; the copy of Q after its copied distance changed.
const std::string absolute_show = R"kex(for n in {"Sm_1", "Sm_2", "St_1", "St_2", "Rm_2", "Rt_2"} do
  `` [n] ` ` [spline(search_obj(n, m))] nl
end
`points ` [xy(search_obj("Am_2", m))] [xy(search_obj("At_2", m))] nl
edit(search_obj("dqm_2", m), 3)
qm = search_obj("Qm_2", m)
qm.eval()
`follows ` [xy(qm)] nl
)kex";

// The base model made and saved, the copies made from it (make.kex, the
// model saved as copied.mod) with the journal, then replayed and loaded:
// each run shows what is expected.
void expect_copies_shown(const std::string& base, const std::string& copies, const std::string& show,
                         const std::string& expected)
{
    clear_scratch();
    const std::string functions = d2con_program_prelude + absolute_functions;
    write_text("base.kex", functions + base + "model_save(model(), false, true, \"base.mod\", \"base\")\n");
    const Engine_result made_base = run_engine({"-batch", "-start", "base.kex"});
    ASSERT_EQ(made_base.status, 0) << made_base.out << made_base.err;
    // The copies start from the base model read back.
    const std::string loaded = "model_load(\"base.mod\", false)\nm = model()\no = search_obj(\"origin\", m)\n"
                               "w = search_obj(\"first_world\", m)\n";
    write_text("make.kex",
               functions + loaded + copies + show + "model_save_as(m, true, \"copied.mod\", \"copied\")\n");
    expect_journalled_run(expected, {"multi_duplicate ("});
    expect_replayed_and_loaded(functions, "copied.mod", show, expected);
}

}  // namespace

// A copy moved or turned by the duplication: a spline without a
// construction keeps its moved place as its source keeps its own, with no
// action of the duplication left to move it again (one its source had
// goes with it); the point built on a moved point follows
// it and its copied distance. The journal's replay and the saved model
// show the same.
TEST(D2conDuplicatePrograms, AMovedOrTurnedCopyWithoutAConstructionKeepsItsPlaceWithoutAnAction)
{
    const std::string expected = "Sm_1 { { 11, 2, 0, 1 }, { 13, 2, 0, 1 } } true 0\n"
                                 "Sm_2 { { 21, 2, 0, 1 }, { 23, 2, 0, 1 } } true 0\n"
                                 "St_1 { { -2, 1, 0, 1 }, { -2, 3, 0, 1 } } true 0\n"
                                 "St_2 { { -1, -2, 0, 1 }, { -3, -2, 0, 1 } } true 0\n"
                                 "Rm_2 { { 24, 6, 0, 1 }, { 26, 6, 0, 1 } } true 1\n"
                                 "Rt_2 { { -4, -6, 0, 1 }, { -6, -6, 0, 1 } } true 1\n"
                                 "points (21 2)(-1 -2)\n"
                                 "follows (24 3)\n";
    expect_copies_shown(absolute_base, absolute_copies, absolute_show, expected);
}

namespace {

// S, a spline without a construction, and P on it halfway; K, another such
// spline, has nothing built on it.
const std::string family_base = R"kex(s = new_object(application.o_spline)
set_objval(s, "geo", {w, {2, {1.0, 2.0, 0.0, 1.0}, {3.0, 2.0, 0.0, 1.0}}, {2, {0.0, 2}, {1.0, 2}}, 1, 0, 0, false, false, 0})
name(s, "S")
p = point_pointonelement("absolute", s, prop_absolute(0.5))
name(p, "P")
k = new_object(application.o_spline)
set_objval(k, "geo", {w, {2, {1.0, 5.0, 0.0, 1.0}, {3.0, 5.0, 0.0, 1.0}}, {2, {0.0, 2}, {1.0, 2}}, 1, 0, 0, false, false, 0})
name(k, "K")
)kex";

const std::string family_copies = R"kex(g = {search_obj("S", m), search_obj("P", m), search_obj("K", m)}
rot = vector_rotator(point_relative(o, len(0), len(0)), ang(90))
r = multi_duplicate(number_absolute(2), "without", false, string_absolute("t"), "copy", rot, w, g)
)kex";

const std::string family_show = R"kex(for n in {"St_1", "Kt_1", "St_2", "Kt_2"} do
  `` [n] ` ` [spline(search_obj(n, m))] nl
end
`on ` [xy(search_obj("Pt_1", m))] [xy(search_obj("Pt_2", m))] nl
)kex";

}  // namespace

// A copy without a construction that something else copied is built on (S,
// with P on it) is separated at its border before it is moved, one without
// (K) is not; both keep their turned place without an action, and what is
// built on S follows it. The journal's replay and the saved model show the
// same.
TEST(D2conDuplicatePrograms, ACopyWithAFamilyIsSeparatedAtItsBorderBeforeItIsMoved)
{
    const std::string expected = "St_1 { { -2, 1, 0, 1 }, { -2, 3, 0, 1 } } true 0\n"
                                 "Kt_1 { { -5, 1, 0, 1 }, { -5, 3, 0, 1 } } true 0\n"
                                 "St_2 { { -1, -2, 0, 1 }, { -3, -2, 0, 1 } } true 0\n"
                                 "Kt_2 { { -1, -5, 0, 1 }, { -3, -5, 0, 1 } } true 0\n"
                                 "on (-2 2)(-2 -2)\n";
    expect_copies_shown(family_base, family_copies, family_show, expected);
    if (::testing::Test::HasFatalFailure())
        return;

    // One separation a copy, for S alone.
    const Engine_result traced = run_engine({"-batch", "-start", "make.kex"}, {"dupl3_debug=1"});
    ASSERT_EQ(traced.status, 0) << traced.out << traced.err;
    EXPECT_NE(traced.out.find(expected), std::string::npos) << traced.out;
    std::size_t separations = 0;
    for (std::size_t at = traced.out.find("dupl3_separate_island ok=1"); at != std::string::npos;
         at = traced.out.find("dupl3_separate_island ok=1", at + 1))
        ++separations;
    EXPECT_EQ(separations, 2u) << traced.out;
}
