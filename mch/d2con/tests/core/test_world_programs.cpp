// Worlds made by construction as KEX programs make them, run by `engine
// -batch`: root worlds at a drawing position and their too small scales,
// worlds on points, through three points, shifted in another world's axes
// or onto a point's drawing position, sharing an axis, carried by a vector;
// the drawing position of a point.

#include "engine_process.h"
#include "program_prelude.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// pt(x, y): a point relative to the origin; at(w): "(x y)" of a world's
// origin, "none" when it was not made; up(w): where the point one unit
// along w's y axis lies. turned: at (1, 1), turned by 90 degrees, scales 2.
const std::string prelude = d2con_program_prelude + R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function at(w)
  if valid(w) then return ("(" + string(r6(w.x)) + " " + string(r6(w.y)) + ")") end
  return ("none")
end
function up(w)
  return (xy(point_relative(point_origin(w), len(0), len(1))))
end
turned = world_rota_scale(pt(1, 1), ang(90), len(2), len(2))
)kex";

const char* const too_small = "Absolute scalingfactor too small\nmust be at least 0,00001";

}  // namespace

TEST(D2conWorldPrograms, RootWorldsRefuseAScaleBelowTheLeastAndAcceptIt)
{
    const std::string out = run_program_table(
        "roots", prelude + "c = wcoord_absolute({3, 4, 0})\n",
        {
            {"w = world_first(c, 2.0)", "at(w) + string(w.scale) + string(w.rotated)", "(3 4)2false"},
            {"w = world_first(c, 0.00001)", "at(w) + string(w.scale)", "(3 4)1e-05"},
            {"w = world_3d_first(c, 0.5)", "at(w) + string(w.scale)", "(3 4)0.5"},
            {"w = world_3d_first(c, 0)", "at(w)", "none"},
            {"`<a>` nl\nw = world_first(c, -2.0)\n`<b>` nl", "at(w)", "none"},
            // A negative axis scale mirrors the frame; a tiny one is refused.
            {"w = world_rota_scale(pt(0, 0), ang(0), len(-2), len(2))", "at(w) + xy(point_relative(point_origin(w), len(1), len(0)))",
             "(0 0)(-2 0)"},
            {"w = world_rota_scale(pt(0, 0), ang(0), len(0.000001), len(2))", "at(w)", "none"},
            // In an oblique projection of 30 degrees the drawing position (3 4)
            // is taken back along the leaning axis: y = 4 - 3 sin 30.
            {"w = world_project(c, ang(30), number_absolute(2))", "at(w) + string(w.scale)", "(3 2.5)2"},
            {"w = world_project(c, ang(390), number_absolute(1))", "at(w)", "(3 2.5)"},
            {"`<c>` nl\nw = world_project(c, ang(30), number_absolute(0.000001))\n`<d>` nl", "at(w)", "none"},
        });
    const std::size_t a = out.find("<a>\n");
    const std::size_t b = out.find("<b>\n");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_NE(out.substr(a, b - a).find(too_small), std::string::npos) << out;
    const std::size_t c = out.find("<c>\n");
    const std::size_t d = out.find("<d>\n");
    ASSERT_NE(c, std::string::npos);
    ASSERT_NE(d, std::string::npos);
    EXPECT_NE(out.substr(c, d - c).find(too_small), std::string::npos) << out;
}

TEST(D2conWorldPrograms, WorldsArePlacedOnPointsThroughThreePointsAndOnDrawingPositions)
{
    const std::string out = run_program_table(
        "placed", prelude + "double = world_onpoint(pt(4, 2), 2.0)\n",
        {
            // The point keeps its place on the drawing.
            {"w = double", "at(w) + string(w.xp) + \" \" + string(w.yp) + \" \" + string(w.scale)", "(4 2)4 2 2"},
            // One unit along the world's x axis lies 3 units from (4, 2) in the
            // model, 6 on the drawing.
            {"c = coord_onpoint(point_relative(point_origin(double), len(3), len(0)))",
             "string(r6(c.x)) + \" \" + string(r6(c.y))", "10 2"},
            {"w = world_points3(pt(1, 1), pt(1, 3), pt(-5, 2))", "at(w) + string(r6(w.a)) + up(w)", "(1 1)1.570796(0 1)"},
            // The third point on the right: a mirrored frame.
            {"w = world_points3(pt(1, 1), pt(1, 3), pt(5, 2))", "up(w)", "(2 1)"},
            {"w = world_points3(pt(1, 1), pt(1, 3), pt(1, 7))", "at(w)", "none"},
        });
    EXPECT_NE(out.find("3 Points on a line"), std::string::npos) << out;
}

// A root world at the drawing position of a point lies where the point
// shows and uses the point up: the point is no longer shown until the
// world is deleted. A plain position uses nothing up.
TEST(D2conWorldPrograms, ARootWorldOnAPointsPositionUsesThePointUp)
{
    run_program_table(
        "onpoint", prelude + "double = world_onpoint(pt(4, 2), 2.0)\nkept = pt(3, 4)\n",
        {
            {"p = pt(3, 4)\nw = world_first(coord_onpoint(p), 2.0)", "at(w) + string(w.scale) + string(p.deleted)",
             "(3 4)2true"},
            // Three units along the doubled world's x axis show 6 units
            // beyond its origin on the drawing.
            {"p = point_relative(point_origin(double), len(3), len(0))\nw = world_first(coord_onpoint(p), 1.0)",
             "at(w) + string(p.deleted)", "(10 2)true"},
            {"p = pt(3, 4)\nw = world_project(coord_onpoint(p), ang(30), number_absolute(2))",
             "at(w) + string(w.scale) + string(p.deleted)", "(3 2.5)2true"},
            {"w = world_first(wcoord_absolute({3, 4, 0}), 2.0)", "at(w) + string(kept.deleted)", "(3 4)false"},
            // Deleted, the world gives its point back.
            {"p = pt(3, 4)\nw = world_project(coord_onpoint(p), ang(30), number_absolute(2))\ndelete(w)",
             "string(p.deleted)", "false"},
            // A refused scale uses nothing up.
            {"p = pt(3, 4)\nw = world_first(coord_onpoint(p), -2.0)", "string(valid(w)) + string(p.deleted)",
             "falsefalse"},
        });
}

TEST(D2conWorldPrograms, DerivedWorldsShiftInTheAxesOfTheirWorldOrCarryItByAVector)
{
    run_program_table(
        "derived", prelude,
        {
            // (3, 4) in a world turned by 90 degrees with scales 2: (-8, 6).
            {"w = world_relative(turned, wcoord_absolute({3, 4, 0}))", "at(w) + string(r6(w.a))", "(-7 7)1.570796"},
            {"w = world_relative(turned, coord_onpoint(pt(7, 3)))", "at(w)", "(7 3)"},
            {"w = world_samex(turned, len(0), len(0))", "at(w) + string(w.xp) + \" \" + string(w.yp)", "(1 1)1 1"},
            {"w = world_samex(turned, len(5), len(1))", "at(w) + string(w.xp) + \" \" + string(w.yp)", "(-1 1)-9 1"},
            {"w = world_samey(turned, len(5), len(1))", "at(w) + string(w.xp) + \" \" + string(w.yp)", "(1 3)1 11"},
            {"w = world_copyworld(turned, vector_pointpoint(pt(0, 0), pt(10, 0)))", "at(w) + string(r6(w.a))",
             "(11 1)1.570796"},
            {"w = world_copyworld(turned, vector_rotator(pt(0, 0), ang(90)))", "at(w) + string(r6(w.a))",
             "(-1 1)3.141593"},
        });
}

// Each world made after the first makes its own origin point. The journal
// of a program that builds on those origins replays, in a fresh engine, to
// the model the program made and saved: the same objects, names and places.
TEST(D2conWorldPrograms, AJournalOfWorldsThatMakeTheirOwnOriginsReplaysToTheSameModel)
{
    clear_scratch();
    const std::string worlds = R"kex(function own(w)
  seen = 0
  for s in w.sons do
    if seen = 0 then q = s end
    seen = seen + 1
  end
  return (q)
end
c = wcoord_absolute({3, 4, 0})
ws = {world_first(c, 2.0), turned, world_relative(turned, wcoord_absolute({3, 4, 0})),
  world_samex(turned, len(5), len(1)), world_samey(turned, len(5), len(1)),
  world_points3(pt(1, 1), pt(1, 3), pt(-5, 2)), world_onpoint(pt(4, 2), 2.0),
  world_project(c, ang(30), number_absolute(2)),
  world_copyworld(turned, vector_pointpoint(pt(0, 0), pt(10, 0)))}
i = 0
for w in ws do
  i = i + 1
  name(w, "w" + string(i))
  q = own(w)
  a = point_relative(q, len(1), len(0))
  name(a, "a" + string(i))
  b = point_relative(q, len(0), len(2))
  name(b, "b" + string(i))
  name(seg(a, b), "l" + string(i))
end
)kex";
    const std::string show = R"kex(
for i in {1, 2, 3, 4, 5, 6, 7, 8, 9} do
  k = string(i)
  `<` [k] ` ` [at(search_obj("w" + k, m))] [xy(search_obj("a" + k, m))] [xy(search_obj("b" + k, m))] [valid(search_obj("l" + k, m))] `>` nl
end
`objects ` [count()] nl
)kex";
    write_text("make.kex", prelude + worlds + "m = model()\n" + show +
                               "model_save(model(), false, true, \"worlds.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::size_t from = made.out.find("<1 ");
    ASSERT_NE(from, std::string::npos) << made.out;
    const std::string model = made.out.substr(from, made.out.find('\n', made.out.find("objects ")) + 1 - from);
    EXPECT_EQ(model.find("none"), std::string::npos) << model;

    // A fresh engine with the module's functions and at(w) only.
    const std::string fresh = d2con_program_prelude + R"kex(function at(w)
  if valid(w) then return ("(" + string(r6(w.x)) + " " + string(r6(w.y)) + ")") end
  return ("none")
end
)kex";
    write_text("replay.kex", fresh + R"kex(kex("j.kex")
m = model()
)kex" + show);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    EXPECT_EQ(replayed.out.find("element not found"), std::string::npos) << replayed.out << read_text("j.kex");
    EXPECT_NE(replayed.out.find(model), std::string::npos) << model << "\n" << replayed.out << read_text("j.kex");

    write_text("load.kex", fresh + R"kex(model_load("worlds.mod", false)
m = model()
)kex" + show);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    // A model read in joins the objects the session starts with: the count
    // differs, the worlds and their constructions do not.
    const std::string places = model.substr(0, model.find("objects "));
    EXPECT_NE(loaded.out.find(places), std::string::npos) << places << "\n" << loaded.out;
}

// "world_origin" answers the origin a world made, making none beside it;
// anything but a world is refused.
TEST(D2conWorldPrograms, TheOriginOfAWorldIsTheOneItMade)
{
    run_program_table("origin", prelude + "before = count()\n",
                      {
                          {"r = world_origin(turned)", "xy(r) + \" \" + string(count() - before)", "(1 1) 0"},
                          {"r = world_origin(world_relative(turned, wcoord_absolute({3, 4, 0})))",
                           "xy(r) + \" \" + xy(point_relative(r, len(1), len(0)))", "(-7 7) (-7 9)"},
                      });
    for (const char* refused : {"r = world_origin(o)\n", "r = world_origin()\n"}) {
        write_text("refused.kex", prelude + "before = count()\n" + refused + "`after ` [count() - before] nl\n");
        const Engine_result run = run_engine({"-batch", "-start", "refused.kex"});
        EXPECT_NE(run.status, 0) << refused << run.out;
        EXPECT_NE(run.out.find("Syntax: world_origin (Zor_object:world)"), std::string::npos) << refused << run.out;
        EXPECT_NE(run.out.find("after 0\n"), std::string::npos) << refused << run.out;
    }
}

// Every world built on a point uses that point up: the world on a point,
// the one turned and scaled there, the one through three points (its
// origin only), the one shifted onto a point's drawing position and the
// turned root world there. Deleted, the world gives the point back, and
// takes it again when the deletion is undone. A
// turned root world is marked rotated also for a zero angle, and one turned
// on a point of another world turns and measures in that world's frame.
TEST(D2conWorldPrograms, EveryWorldOnAPointUsesItUpUntilItIsDeleted)
{
    run_program_table(
        "used", prelude + "kept = pt(3, 4)\n",
        {
            {"p = pt(4, 2)\nw = world_onpoint(p, 2.0)", "at(w) + string(p.deleted)", "(4 2)true"},
            {"p = pt(2, 1)\nw = world_rota_scale(p, ang(0), len(1), len(1))", "at(w) + string(p.deleted)",
             "(2 1)true"},
            {"p = pt(1, 1)\nq = pt(1, 3)\nw = world_points3(p, q, pt(-5, 2))", "string(p.deleted) + string(q.deleted)",
             "truefalse"},
            {"p = pt(7, 3)\nw = world_relative(turned, coord_onpoint(p))", "at(w) + string(p.deleted)", "(7 3)true"},
            {"p = pt(3, 4)\nw = world_firstrota(coord_onpoint(p), ang(0), number_absolute(2))",
             "at(w) + string(w.rotated) + string(p.deleted)", "(3 4)truetrue"},
            {"w = world_relative(turned, wcoord_absolute({3, 4, 0}))\nv = world_firstrota(wcoord_absolute({3, 4, 0}), "
             "ang(0), number_absolute(1))",
             "string(v.rotated) + string(kept.deleted)", "truefalse"},
            {"p = pt(4, 2)\nw = world_onpoint(p, 2.0)\ndelete(w)", "string(p.deleted)", "false"},
            {"p = pt(2, 1)\nw = world_rota_scale(p, ang(0), len(1), len(1))\ndelete(w)", "string(p.deleted)", "false"},
            {"p = pt(1, 1)\nw = world_points3(p, pt(1, 3), pt(-5, 2))\ndelete(w)", "string(p.deleted)", "false"},
            {"p = pt(7, 3)\nw = world_relative(turned, coord_onpoint(p))\ndelete(w)", "string(p.deleted)", "false"},
            {"p = pt(3, 4)\nw = world_firstrota(coord_onpoint(p), ang(0), number_absolute(2))\ndelete(w)",
             "string(p.deleted)", "false"},
            {"p = pt(4, 2)\nw = world_onpoint(p, 2.0)\ndelete(w)\nundo_delete(w)",
             "string(w.deleted) + string(p.deleted)", "falsetrue"},
            // One unit along the turned world's x axis lies at (1 3); a world
            // there turns by a further 0 degrees and measures twice.
            {"q = point_relative(point_origin(turned), len(1), len(0))\nw = world_rota_scale(q, ang(0), len(1), len(1))",
             "at(w) + string(r6(w.a)) + up(w)", "(1 3)1.570796(-1 3)"},
        });
}

// The points used up stay used up in the model replayed from the journal
// and in the model read back, and come back when their worlds are deleted
// there.
TEST(D2conWorldPrograms, PointsUsedUpByWorldsStaySoWhenReplayedAndLoaded)
{
    clear_scratch();
    const std::string show = R"kex(for i in {1, 2, 3, 4, 5, 6} do
  p = search_obj("p" + string(i), m)
  `<` [i] ` ` [string(p.deleted)] `>` nl
end
for i in {1, 2, 3, 4, 5, 6} do
  delete(search_obj("w" + string(i), m))
  p = search_obj("p" + string(i), m)
  `<` [i] ` back ` [string(p.deleted)] `>` nl
end
)kex";
    write_text("make.kex", prelude + R"kex(ps = {pt(4, 2), pt(2, 1), pt(1, 1), pt(7, 3), pt(3, 4), pt(5, 5)}
i = 0
for p in ps do
  i = i + 1
  name(p, "p" + string(i))
end
m = model()
ws = {world_onpoint(search_obj("p1", m), 2.0), world_rota_scale(search_obj("p2", m), ang(0), len(1), len(1)),
  world_points3(search_obj("p3", m), pt(1, 3), pt(-5, 2)), world_relative(turned, coord_onpoint(search_obj("p4", m))),
  world_firstrota(coord_onpoint(search_obj("p5", m)), ang(30), number_absolute(2)),
  world_first(coord_onpoint(search_obj("p6", m)), 2.0)}
i = 0
for w in ws do
  i = i + 1
  name(w, "w" + string(i))
end
for i in {1, 2, 3, 4, 5, 6} do
  p = search_obj("p" + string(i), m)
  `made ` [i] ` ` [string(p.deleted)] nl
end
model_save(model(), false, true, "used.mod", "made")
)kex");
    std::string made;
    for (int i = 1; i <= 6; ++i)
        made += "made " + std::to_string(i) + " true\n";
    expect_journalled_run(made, {"world_onpoint (", "world_rota_scale (", "world_points3 (", "world_relative ("});
    std::string expected;
    for (int i = 1; i <= 6; ++i)
        expected += "<" + std::to_string(i) + " true>\n";
    for (int i = 1; i <= 6; ++i)
        expected += "<" + std::to_string(i) + " back false>\n";
    expect_replayed_and_loaded(d2con_program_prelude, "used.mod", show, expected);
}

// A layer holding a world and the point it used up takes both along when
// it is deleted, whichever of the two lies first in it, and brings back
// the world with the point still used up when the deletion is undone; a
// world deleted and brought back has its own origin again.
TEST(D2conWorldPrograms, ALayerTakesAWorldAndItsUsedUpPointAlongAndBringsThemBackAsTheyWere)
{
    // In "lay" p lies before w (made there); in "moved" w lies before p.
    const std::string layers = prelude + R"kex(function state(w, p, g)
  return ("w " + string(w.deleted) + " p " + string(p.deleted) + " g " + string(g.deleted))
end
lay = layer_create(false, "lay", true)
p = pt(4, 2)
w = world_onpoint(p, 2.0)
g = world_origin(w)
u = layer_set_active(model())
moved = layer_create(false, "moved", false)
q = pt(5, 1)
v = world_rota_scale(q, ang(30), len(1), len(1))
h = world_origin(v)
r = layer_move_objects({v, h}, moved)
r = layer_move_objects({q}, moved)
)kex";
    run_program_table(
        "layers", layers,
        {
            {"r = 0", "state(w, p, g) + \" \" + state(v, q, h) + \" \" + q.layer.name", "w false p true g false w false p true g false moved"},
            // The rows run one after the other on the same model.
            {"delete(lay)", "state(w, p, g)", "w true p true g true"},
            {"undo_delete(lay)", "state(w, p, g)", "w false p true g false"},
            {"delete(moved)", "state(v, q, h)", "w true p true g true"},
            {"undo_delete(moved)", "state(v, q, h)", "w false p true g false"},
            {"r = layer_delete(lay, \"delete\")", "state(w, p, g)", "w true p true g true"},
            {"undo_delete(lay)", "state(w, p, g)", "w false p true g false"},
            // The world alone: its point comes back, its origin goes, and the
            // undo turns both round.
            {"delete(w)", "state(w, p, g)", "w true p false g true"},
            {"undo_delete(w)", "state(w, p, g)", "w false p true g false"},
            // A point built on the origin still needs it.
            {"k = point_relative(g, len(1), len(0))\ndelete(w)", "state(w, p, g) + \" \" + string(k.deleted)",
             "w true p false g false false"},
        });
}

// The same model after the deletions and undos, replayed from the journal
// and read back from the file.
TEST(D2conWorldPrograms, AWorldAndItsPointBroughtBackWithTheirLayerStaySoWhenReplayedAndLoaded)
{
    clear_scratch();
    const std::string show = R"kex(for n in {"w", "p", "g", "v", "q", "h", "x", "y"} do
  x = search_obj(n, m)
  `<` [n] ` ` [string(x.deleted)] `>` nl
end
)kex";
    write_text("make.kex", prelude + R"kex(lay = layer_create(false, "lay", true)
p = pt(4, 2)
w = world_onpoint(p, 2.0)
g = world_origin(w)
name(p, "p")
name(w, "w")
name(g, "g")
u = layer_set_active(model())
moved = layer_create(false, "moved", false)
q = pt(5, 1)
v = world_rota_scale(q, ang(30), len(1), len(1))
h = world_origin(v)
name(q, "q")
name(v, "v")
name(h, "h")
r = layer_move_objects({v, h}, moved)
r = layer_move_objects({q}, moved)
y = pt(2, 2)
x = world_onpoint(y, 1.0)
name(x, "x")
name(y, "y")
delete(lay)
undo_delete(lay)
delete(moved)
undo_delete(moved)
delete(x)
undo_delete(x)
m = model()
)kex" + show + "model_save(model(), false, true, \"layers.mod\", \"made\")\n");
    const std::string expected =
        "<w false>\n<p true>\n<g false>\n<v false>\n<q true>\n<h false>\n<x false>\n<y true>\n";
    expect_journalled_run(expected, {"undo_delete ("});
    expect_replayed_and_loaded(d2con_program_prelude, "layers.mod", show, expected);
}
