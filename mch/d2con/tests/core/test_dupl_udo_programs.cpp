// A user-defined object opened as a layer, made by a KEX program run by
// `engine -batch`, and a copy of what it holds: the copy lands in a copy
// of the object, opened as a layer again; the source keeps its objects and
// their names, whether the copy is a large or a small part of its model;
// the program's journal, replayed by a fresh engine, makes the same model.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The type "part" without properties, the layer "lay" holding p, q built
// on p and the line l from p to q, given the type; q and l copied by
// (10 0) with the extension "c".
const char* const make_type = R"kex(function n(k)
  return ({0, 0, 0, k})
end
r = udo_master("part")
o = search_obj("origin", model())
r = udo_define({n(1), n(2), {}, {"no_icon"}, {}, {n(4), point_relative(o, length_absolute(0), length_absolute(0))}, {}, "part", 0})
lay = layer_create(false, "lay", true)
p = point_relative(o, length_absolute(1), length_absolute(2))
name(p, "p")
q = point_relative(p, length_absolute(3), length_absolute(4))
name(q, "q")
l = line_pointpoint(search_obj("zero_length", model()), {"solid", 0.5}, "is_limited", p, q)
name(l, "l")
u = layer_set_active(model())
udo_is_a(lay, application.o_part)
)kex";
const char* const make_copy = R"kex(v = vector_pointpoint(point_relative(o, length_absolute(0), length_absolute(0)), point_relative(o, length_absolute(10), length_absolute(0)))
r = multi_duplicate(number_absolute(1), "without", false, string_absolute("c"), "copy", v, search_obj("first_world", model()), {q, l})
)kex";

// A named point or line y with its place and the layer that holds it.
const char* const shown = R"kex(      if y.type.name = "point" then [y.name] ` ` [y.x] ` ` [y.y] ` in ` [y.layer.name] nl end
      if y.type.name = "line" then [y.name] ` ` [y.x1] ` ` [y.y1] ` ` [y.x2] ` ` [y.y2] ` in ` [y.layer.name] nl end
)kex";

// Every user object of the model with its type, then each named point and
// line that is not hidden.
const std::string listing = std::string(R"kex(`<model>` nl
for x in root.list_all do
  if x.type.name = "user" then
    if x.deleted then x = x else `user ` [x.name] ` ` [x.actual_type.name] nl end
  end
end
for y in root.list_all do
  if valid(y.name) then
    if y.deleted then y = y else
)kex") + shown + R"kex(    end
  end
end
`</model>` nl
)kex";

// The lines of a listing in order, so that listings that differ only in
// the order objects were read in compare equal.
std::string sorted_lines(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end + 1 - at));
    std::sort(lines.begin(), lines.end());
    std::string all;
    for (const std::string& l : lines)
        all += l;
    return all;
}

// The listing a program printed.
std::string model_listing(const std::string& out)
{
    const std::size_t from = out.find("<model>\n");
    const std::size_t to = out.find("</model>");
    return from == std::string::npos || to == std::string::npos ? std::string() : out.substr(from, to - from);
}

// Points of the model outside the layer: with them the copy is a small part
// of its model and is separated from the rest in a model of its own.
std::string more_points(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "m = point_relative(o, length_absolute(" + std::to_string(20 + i) + "), length_absolute(-5))\n";
    return text;
}

}  // namespace

// Without more points the copy is a large part of its model and goes as
// the model's file holds it; with twelve more it is a small part.
class D2conDuplUdoPrograms : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(LargeAndSmallSelections, D2conDuplUdoPrograms, testing::Values(0, 12));

TEST_P(D2conDuplUdoPrograms, ACopyInsideAnOpenedObjectLandsInAnOpenedCopyAndTheJournalReplaysIt)
{
    clear_scratch();
    write_text("make.kex", std::string(make_type) + more_points(GetParam()) + make_copy + listing);
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string model = model_listing(made.out);
    for (const char* line : {"user lay part\n", "user layc part\n", "q 4 6 in lay\n", "l 1 2 4 6 in lay\n",
                             "qc 14 6 in layc\n", "lc 11 2 14 6 in layc\n"})
        EXPECT_TRUE(has(model, line)) << line << made.out;
    EXPECT_FALSE(has(made.out, "Duplication failed")) << made.out;

    write_text("replay.kex", std::string("kex(\"j.kex\")\n") + listing);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(model_listing(replayed.out), model) << replayed.out << "\njournal:\n" << read_text("j.kex");
}

namespace {

// The layer "lay", of the type "part", holding p, q and l, its content
// saved in a file of its own, not kept for writing, and the model saved
// without it.
const char* const make_external = R"kex(u = layer_set_active(model())
r = layer_save_external(lay, false, "ext", "first")
`saved external ` [valid(r)] nl
r = model_save_as(model(), true, "m", "made")
)kex";

// Another run reads the model and the layer's content, read only, and
// copies q by (10 0) with the extension "c".
const char* const copy_external = R"kex(model_load("m.mod", false, true)
lay = search_obj("lay", model())
r = layer_load_external(lay, true)
`loaded ` [valid(r)] ` ` [lay.read_only] nl
o = search_obj("origin", model())
v = vector_pointpoint(point_relative(o, length_absolute(0), length_absolute(0)), point_relative(o, length_absolute(10), length_absolute(0)))
r = multi_duplicate(number_absolute(1), "without", false, string_absolute("c"), "copy", v, search_obj("first_world", model()), {search_obj("q", lay)})
`copied ` [valid(r)] nl
)kex";

// The objects of type "part" with the layer each lies in, and the named
// points and lines they hold.
const std::string parts = std::string(R"kex(`<model>` nl
m = model()
for x in m.list_all do
  if x.type.name = "user" then
    if x.actual_type.name = "part" then `part ` [x.name] ` in ` [x.layer.name] nl end
  end
end
for y in m.list_all do
  if valid(y.name) then
    if y.layer.actual_type.name = "part" then
)kex") + shown + R"kex(    end
  end
end
`</model>` nl
)kex";

// A fresh folder with the model m.mod and the file ext.ext of its layer.
testing::AssertionResult make_external_model()
{
    clear_scratch();
    write_text("make.kex", std::string(make_type) + make_external);
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    if (made.status != 0 || !has(made.out, "saved external true\n"))
        return testing::AssertionFailure() << made.out << made.err;
    return testing::AssertionSuccess();
}

}  // namespace

// q of an external layer that is a user-defined object, read only, is
// copied into a copy of the object that is opened as a layer and holds
// the copy itself; the model saved and read again, and the journal
// replayed by a fresh engine, give the same model.
TEST(D2conDuplUdoExternalPrograms, ACopyOutOfAnExternalObjectIsTheSameAfterASaveALoadAndAReplay)
{
    ASSERT_TRUE(make_external_model());

    write_text("copy.kex", std::string(copy_external) + parts + "r = model_save_as(model(), true, \"t\", \"copied\")\n");
    const Engine_result copied = run_engine({"-batch", "-protocol", "j.kex", "-start", "copy.kex"});
    ASSERT_EQ(copied.status, 0) << copied.out << copied.err;
    EXPECT_TRUE(has(copied.out, "loaded true true\n")) << copied.out;
    EXPECT_TRUE(has(copied.out, "copied true\n")) << copied.out;
    const std::string model = model_listing(copied.out);
    // The copy lands beside the layer, in the model, not inside the layer
    // whose content lives in its file.
    EXPECT_TRUE(has(model, "part lay in m\npart layc in m\n")) << copied.out;
    for (const char* line : {"q 4 6 in lay\n", "l 1 2 4 6 in lay\n", "qc 14 6 in layc\n"})
        EXPECT_TRUE(has(model, line)) << line << copied.out;

    // The copy holds its content itself: it is there before the layer's
    // file is read, the layer's content only after.
    write_text("read.kex", std::string("model_load(\"t.mod\", false, true)\n") + parts +
                               "r = layer_load_external(search_obj(\"lay\", model()), true)\n" + parts);
    const Engine_result read = run_engine({"-batch", "-start", "read.kex"});
    ASSERT_EQ(read.status, 0) << read.out << read.err;
    const std::string unloaded = model_listing(read.out);
    EXPECT_TRUE(has(unloaded, "qc 14 6 in layc\n")) << read.out;
    EXPECT_FALSE(has(unloaded, "q 4 6 in lay\n")) << read.out;
    std::string loaded = model_listing(read.out.substr(read.out.find("</model>") + 1));
    // Read under its file's name, the model is "t".
    for (std::size_t at; (at = loaded.find(" in t\n")) != std::string::npos;)
        loaded.replace(at, 6, " in m\n");
    EXPECT_EQ(sorted_lines(loaded), sorted_lines(model)) << read.out;

    write_text("replay.kex", std::string("kex(\"j.kex\")\n") + parts);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(model_listing(replayed.out), model) << replayed.out << "\njournal:\n" << read_text("j.kex");

    // The journal run by itself: every statement replays (reading the
    // layer's type binds no model) and its save writes what the run wrote.
    // The file the replay above saved goes first: it is not of this run.
    std::filesystem::remove("t.mod");
    const Engine_result journal = run_engine({"-batch", "-start", "j.kex"});
    EXPECT_EQ(journal.status, 0) << journal.out << journal.err << "\njournal:\n" << read_text("j.kex");
    EXPECT_EQ(writes_of(journal.out), writes_of(copied.out)) << journal.out << "\njournal:\n" << read_text("j.kex");
}

// A model added to another is read under new numbers. Its layer of a
// user-defined type (a model holding one may be added) still finds its
// file, by the number the file knows, and the file's content lands in that
// very layer; the active layer stays the target's.
TEST(D2conDuplUdoExternalPrograms, ALayerOfAModelAddedToAnotherLoadsItsContentIntoItself)
{
    ASSERT_TRUE(make_external_model());

    write_text("add.kex", std::string(R"kex(model_create("target", "d2")
t = model("target")
r = model_add("m.mod", t)
`added ` [valid(r)] nl
lay = search_obj("lay", search_obj("m", t))
r = layer_load_external(lay, true)
`loaded ` [valid(r)] nl
mm = model()
`active ` [mm.active_layer.name] nl
)kex") + parts);
    const Engine_result added = run_engine({"-batch", "-start", "add.kex"});
    ASSERT_EQ(added.status, 0) << added.out << added.err;
    EXPECT_TRUE(has(added.out, "added true\nloaded true\nactive target\n")) << added.out;
    EXPECT_FALSE(has(added.out, "not found in the file location table")) << added.out;
    const std::string model = model_listing(added.out);
    for (const char* line : {"part lay in m\n", "p 1 2 in lay\n", "q 4 6 in lay\n", "l 1 2 4 6 in lay\n"})
        EXPECT_TRUE(has(model, line)) << line << added.out;
    // No second layer made for what the file holds.
    EXPECT_EQ(model.find("part lay in "), model.rfind("part lay in ")) << added.out;
}

namespace {

// m.mod added to the model "target": its layer loaded, the point z made in
// it, the layer written to its file again and target saved.
const char* const add_and_write_layer = R"kex(model_create("target", "d2")
t = model("target")
r = model_add("m.mod", t)
lay = search_obj("lay", search_obj("m", t))
r = layer_load_external(lay, false)
`loaded ` [valid(r)] nl
u = layer_set_active(lay)
z = point_relative(search_obj("origin", model()), length_absolute(7), length_absolute(8))
name(z, "z")
u = layer_set_active(model())
r = layer_save_external(lay, false, "ext", "second")
`saved ` [valid(r)] nl
r = model_save_as(t, true, "target", "saved")
)kex";

}  // namespace

// The layer of a model added to another, loaded and written again, goes to
// its file under its new number. The model saved and added to a third, in
// the same run, looks the layer's file up by that number, not the first.
TEST(D2conDuplUdoExternalPrograms, ALayerWrittenAfterItsModelWasAddedIsFoundByItsNewNumber)
{
    ASSERT_TRUE(make_external_model());

    write_text("add.kex", std::string(add_and_write_layer) + R"kex(model_create("third", "d2")
h = model("third")
r = model_add("target.mod", h)
lay = search_obj("lay", search_obj("m", search_obj("target", h)))
r = layer_load_external(lay, true)
`loaded again ` [valid(r)] nl
)kex");
    const Engine_result added = run_engine({"-batch", "-start", "add.kex"});
    ASSERT_EQ(added.status, 0) << added.out << added.err;
    for (const char* line : {"loaded true\n", "saved true\n", "loaded again true\n"})
        EXPECT_TRUE(has(added.out, line)) << line << added.out;
    EXPECT_FALSE(has(added.out, "not found in the file location table")) << added.out;
}

// The user objects of the model by name.
const char* const users = R"kex(for x in m.list_all do
  if x.type.name = "user" then `user ` [x.name] nl end
end
)kex";

// A fresh engine reads `model_file`, loads the layer "lay" (in the model
// "m" when `inside_m`) read only, `attempts` times, and lists what the
// layer then holds.
std::string load_layer_fresh(const char* model_file, bool inside_m, int attempts = 1)
{
    const std::string layer = inside_m ? R"(search_obj("lay", search_obj("m", model())))" : R"(search_obj("lay", model()))";
    std::string loads;
    for (int i = 0; i < attempts; ++i)
        loads += "r = layer_load_external(" + layer + ", true)\n`loaded ` [valid(r)] nl\n";
    write_text("fresh.kex", std::string("model_load(\"") + model_file + "\", false, true)\n" + loads + parts + users);
    const Engine_result read = run_engine({"-batch", "-start", "fresh.kex"});
    return std::to_string(read.status) + "\n" + read.out + read.err;
}

// The layer's file and the models that name it, each read by a fresh
// engine: the model added to another and saved with the layer left as it
// was; the first model after the added layer wrote the file under its new
// number; the model that wrote it.
TEST(D2conDuplUdoExternalPrograms, EveryModelNamingALayersFileLoadsItsContentInAFreshEngine)
{
    ASSERT_TRUE(make_external_model());
    write_text("keep.kex", R"kex(model_create("kept", "d2")
r = model_add("m.mod", model("kept"))
r = model_save_as(model("kept"), true, "kept", "saved")
)kex");
    const Engine_result kept = run_engine({"-batch", "-start", "keep.kex"});
    ASSERT_EQ(kept.status, 0) << kept.out << kept.err;
    const std::string before = load_layer_fresh("kept.mod", true);
    for (const char* line : {"loaded true\n", "p 1 2 in lay\n", "q 4 6 in lay\n"})
        EXPECT_TRUE(has(model_listing(before) + before, line)) << line << before;

    write_text("add.kex", add_and_write_layer);
    const Engine_result added = run_engine({"-batch", "-start", "add.kex"});
    ASSERT_EQ(added.status, 0) << added.out << added.err;
    ASSERT_TRUE(has(added.out, "saved true\n")) << added.out;
    for (const auto& [file, inside_m] : {std::pair{"m.mod", false}, std::pair{"target.mod", true}}) {
        const std::string after = load_layer_fresh(file, inside_m);
        EXPECT_TRUE(has(after, "loaded true\n")) << file << "\n" << after;
        const std::string model = model_listing(after);
        for (const char* line : {"p 1 2 in lay\n", "q 4 6 in lay\n", "z 7 8 in lay\n"})
            EXPECT_TRUE(has(model, line)) << file << " " << line << after;
        // The content lands in the layer, not in a second one beside it.
        EXPECT_EQ(model.find("part lay in "), model.rfind("part lay in ")) << file << "\n" << after;
        // Nothing of the model that wrote the file comes along.
        if (!inside_m) {
            EXPECT_FALSE(has(after, "user m\n")) << after;
        }
    }
}

// The file of another model's layer put in place of the layer's file is
// not read into the layer: the location table does not pair the number
// that file carries with it.
TEST(D2conDuplUdoExternalPrograms, AFileOfAnotherLayerInPlaceOfTheLayersFileIsRefused)
{
    ASSERT_TRUE(make_external_model());
    write_text("other.kex", R"kex(o = search_obj("origin", model())
lay = layer_create(false, "lay", true)
w = point_relative(o, length_absolute(9), length_absolute(9))
name(w, "w")
u = layer_set_active(model())
r = layer_save_external(lay, false, "other", "other")
`saved ` [valid(r)] nl
)kex");
    const Engine_result other = run_engine({"-batch", "-start", "other.kex"});
    ASSERT_TRUE(has(other.out, "saved true\n")) << other.out << other.err;
    std::filesystem::copy_file("other.ext", "ext.ext", std::filesystem::copy_options::overwrite_existing);
    // The failed try leaves nothing behind that a second one, in the same
    // run or in a later one, would take for a pairing of that number with
    // the layer's file.
    const std::string read = load_layer_fresh("m.mod", false, 2);
    const std::size_t first = read.find("loaded false\n");
    EXPECT_NE(first, std::string::npos) << read;
    EXPECT_NE(read.find("loaded false\n", first + 1), std::string::npos) << read;
    EXPECT_FALSE(has(read, "loaded true\n")) << read;
    EXPECT_FALSE(has(read, "w 9 9")) << read;
    const std::string later = load_layer_fresh("m.mod", false);
    EXPECT_TRUE(has(later, "loaded false\n")) << later;
    EXPECT_FALSE(has(later, "w 9 9")) << later;
}

// A copy in a model whose external layer is not read leaves that layer
// out: the copy is made, and the layer keeps its file.
TEST(D2conDuplUdoExternalPrograms, ACopyBesideAnExternalLayerNotReadLeavesTheLayerAsItWas)
{
    clear_scratch();
    write_text("make.kex", R"kex(o = search_obj("origin", model())
a = point_relative(o, length_absolute(5), length_absolute(5))
name(a, "a")
ext = layer_create(false, "ext", true)
p = point_relative(o, length_absolute(1), length_absolute(2))
name(p, "p")
u = layer_set_active(model())
r = layer_save_external(ext, false, "ext", "first")
r = model_save_as(model(), true, "m", "made")
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;

    write_text("copy.kex", R"kex(function found(n, b)
  try return (valid(search_obj(n, b))) catch return (false) end
end
model_load("m.mod", false, true)
o = search_obj("origin", model())
v = vector_pointpoint(point_relative(o, length_absolute(0), length_absolute(0)), point_relative(o, length_absolute(10), length_absolute(0)))
r = multi_duplicate(number_absolute(1), "without", false, string_absolute("c"), "copy", v, search_obj("first_world", model()), {search_obj("a", model())})
`copied ` [valid(r)] nl
c = search_obj("ac", model())
`ac ` [c.x] ` ` [c.y] nl
m = model()
for x in m.list_all do
  if x.type.name = "user" then
    if x.deleted then x = x else `user ` [x.name] ` ` [x.external] nl end
  end
end
e = search_obj("ext", model())
r = layer_load_external(e, true)
`loaded ` [valid(r)] ` ` [found("p", e)] nl
)kex");
    const Engine_result copied = run_engine({"-batch", "-start", "copy.kex"});
    ASSERT_EQ(copied.status, 0) << copied.out << copied.err;
    EXPECT_TRUE(has(copied.out, "copied true\nac 15 5\n")) << copied.out;
    EXPECT_FALSE(has(copied.out, "Please load external layer")) << copied.out;
    // No copy of the layer.
    EXPECT_TRUE(has(copied.out, "user ext true\n")) << copied.out;
    EXPECT_FALSE(has(copied.out, "user extc")) << copied.out;
    EXPECT_TRUE(has(copied.out, "loaded true true\n")) << copied.out;
}

namespace {

// The type "mark" with the coordinate property "at" and a point at the
// origin as its content; the mark u at (5 6), copied twice by (10 0).
const char* const make_marks = R"kex(function n(k)
  return ({0, 0, 0, k})
end
r = udo_master("mark")
o = search_obj("origin", model())
q = point_relative(o, length_absolute(0), length_absolute(0))
at = {n(3), "prop_or_par_obj", wcoord_absolute({1, 2, 0}), {}, "at", {"no_icon"}}
r = udo_define({n(1), n(2), {}, {"no_icon"}, {at}, {n(4), q}, {}, "mark", 0})
o = search_obj("origin", model())
u = new_object(application.o_user)
udo_is_a(u, application.o_mark, wcoord_absolute({5, 6, 0}))
name(u, "u")
v = vector_pointpoint(point_relative(o, length_absolute(0), length_absolute(0)), point_relative(o, length_absolute(10), length_absolute(0)))
r = multi_duplicate(number_absolute(2), "without", false, string_absolute("c"), "copy", v, search_obj("first_world", model()), {u})
)kex";

// Each mark with its property's place, whether the property has a
// construction, and the points of its content.
const char* const marks = R"kex(`<model>` nl
m = model()
for y in m.list_all do
  if y.type.name = "user" then
    if y.deleted then y = y else
      x = y.par_at
      `mark ` [y.name] ` at ` [x.x] ` ` [x.y] ` made ` [valid(x.created_by)] nl
    end
  end
end
for y in m.list_all do
  if y.type.name = "point" then
    if y.deleted then y = y else
      if y.layer.actual_type.name = "mark" then `point ` [y.x] ` ` [y.y] ` in ` [y.layer.name] nl end
    end
  end
end
`</model>` nl
)kex";

}  // namespace

// The property of a copied user object is placed with the copy, as its
// content is: copy k lies k times the vector away, and the source stays.
// The placed coordinate keeps no construction, so that it stays where the
// copy put it after a save and a load, and a replay makes the same.
TEST(D2conDuplUdoPropertyPrograms, TheCoordinatesAUserObjectTakesArePlacedWithItsCopies)
{
    clear_scratch();
    write_text("make.kex", std::string(make_marks) + marks + "r = model_save(model(), false, true, \"m.mod\", \"made\")\n");
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string model = model_listing(made.out);
    for (const char* line : {"mark u at 5 6 made false\n", "mark uc_1 at 15 6 made false\n",
                             "mark uc_2 at 25 6 made false\n", "point 0 0 in u\n", "point 10 0 in uc_1\n",
                             "point 20 0 in uc_2\n"})
        EXPECT_TRUE(has(model, line)) << line << made.out;
    EXPECT_FALSE(has(made.out, "Duplication failed")) << made.out;

    write_text("load.kex", std::string("model_load(\"m.mod\", false, true)\n") + marks);
    const Engine_result loaded = run_engine({"-batch", "-start", "load.kex"});
    ASSERT_EQ(loaded.status, 0) << loaded.out << loaded.err;
    EXPECT_EQ(sorted_lines(model_listing(loaded.out)), sorted_lines(model)) << loaded.out;

    write_text("replay.kex", std::string("kex(\"j.kex\")\n") + marks);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(sorted_lines(model_listing(replayed.out)), sorted_lines(model)) << replayed.out << "\njournal:\n"
                                                                             << read_text("j.kex");
}
