// Object types defined from points and a line by KEX programs run by
// `engine -batch`: the type saved to its file, loaded by a fresh engine and
// given to a user object, and a layer holding points and a line given the
// type. A point that becomes a property of the type is cut loose from its
// construction, but the world it and the others lie in stays with the type.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// show(u): the named points and lines of u's content with their places.
const char* const functions = R"kex(function n(k)
  return ({0, 0, 0, k})
end
function show(u)
  `<` [u.actual_type.name] `>` nl
  for x in u.list_all do
    if valid(x.name) then
      if x.type.name = "point" then [x.name] ` ` [x.x] ` ` [x.y] nl end
      if x.type.name = "line" then [x.name] ` ` [x.x1] ` ` [x.y1] ` ` [x.x2] ` ` [x.y2] nl end
    end
  end
  `</>` nl
end
)kex";

// The points p and q (q built on p) and the line l from p to q.
const char* const points_and_line = R"kex(o = search_obj("origin", model())
p = point_relative(o, length_absolute(1), length_absolute(2))
name(p, "p")
q = point_relative(p, length_absolute(3), length_absolute(4))
name(q, "q")
l = line_pointpoint(search_obj("zero_length", model()), {"solid", 0.5}, "is_limited", p, q)
name(l, "l")
)kex";

// The type "part" whose property is the point "base" at the origin, and the
// layer "lay" holding p, q and l given that type with p for its base.
const std::string typed_layer = std::string(R"kex(r = udo_master("part")
o = search_obj("origin", model())
b = point_relative(o, length_absolute(0), length_absolute(0))
name(b, "base")
prop = {n(3), "prop_or_par_obj", b, {}, "base", {"no_icon"}}
r = udo_define({n(1), n(2), {}, {"no_icon"}, {prop}, {n(4), b}, {}, "part", 0})
lay = layer_create(false, "lay", true)
)kex") + points_and_line + R"kex(u = layer_set_active(model())
udo_is_a(lay, application.o_part, p)
)kex";

// The messages of a file that does not read back or of a copy that lost
// an object.
void expect_clean(const std::string& out, const char* what)
{
    for (const char* message : {"Can not resolve", "outside its bytes", "not loaded", "ERROR"})
        EXPECT_FALSE(has(out, message)) << what << ": " << message << "\n" << out;
}

}  // namespace

// The type's master holds p, q and l; with a property, p is its input.
// An instance made before the save and one made by a fresh engine from
// the file hold the same objects at the same places.
TEST(D2conUserTypePrograms, ATypeOfPointsAndALineIsSavedLoadedAndInstancedAgain)
{
    const struct {
        const char* what;
        const char* properties;
        const char* values;
        const char* origin; // the property's inputs go with the property
    } cases[] = {
        {"without a property", "{}", "", "origin 0 0\n"},
        {"with a point property", "{{n(3), \"prop_or_par_obj\", p, {}, \"base\", {\"no_icon\"}}}", ", b", ""},
    };
    for (const auto& c : cases) {
        clear_scratch();
        const std::string shown = std::string("<part>\n") + c.origin + "p 1 2\nq 4 6\nl 1 2 4 6\n</>\n";
        const std::string instance = std::string("o = search_obj(\"origin\", model())\n"
                                                 "b = point_relative(o, length_absolute(10), length_absolute(20))\n"
                                                 "u = new_object(application.o_user)\n"
                                                 "udo_is_a(u, application.o_part") +
                                     c.values + ")\nshow(u)\n";
        write_text("define.kex", std::string(functions) + "r = udo_master(\"part\")\n" + points_and_line +
                                     "r = udo_define({n(1), n(2), {}, {\"no_icon\"}, " + c.properties +
                                     ", {n(4), l}, {}, \"part\", 0})\n"
                                     "`defined ` [valid(r)] nl\n" +
                                     instance +
                                     "r = udo_save(application.o_part, true, false, \"part.udo\", \"made\")\n"
                                     "`saved ` [valid(r)] nl\n");
        const Engine_result made = run_engine({"-batch", "-start", "define.kex"});
        ASSERT_EQ(made.status, 0) << c.what << made.out << made.err;
        EXPECT_TRUE(has(made.out, std::string("defined true\n") + shown + "Writing ")) << c.what << made.out;
        EXPECT_TRUE(has(made.out, "saved true\n")) << c.what << made.out;
        expect_clean(made.out, c.what);

        write_text("use.kex", std::string(functions) + "r = udo_load(\"part.udo\")\n`loaded ` [valid(r)] nl\n" +
                                  instance);
        const Engine_result used = run_engine({"-batch", "-start", "use.kex"});
        ASSERT_EQ(used.status, 0) << c.what << used.out << used.err;
        EXPECT_TRUE(has(used.out, std::string("loaded true\n") + shown)) << c.what << used.out;
        expect_clean(used.out, c.what);
    }
}

// A layer of the model holding p, q and l is given a type whose property
// is a point: it takes the type and the template's base point and keeps
// its own objects; the type's file reads back, a fresh engine gives the
// loaded type to such a layer, and its model reads back in a third.
TEST(D2conUserTypePrograms, ALayerOfPointsAndALineTakesATypeWithAPointProperty)
{
    clear_scratch();
    write_text("layer.kex", std::string(functions) + typed_layer + R"kex(show(lay)
r = udo_save(application.o_part, true, false, "part.udo", "made")
`saved ` [valid(r)] nl
)kex");
    const Engine_result made = run_engine({"-batch", "-start", "layer.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_TRUE(has(made.out, "<part>\np 1 2\nq 4 6\nl 1 2 4 6\nbase 0 0\n</>\n")) << made.out;
    EXPECT_TRUE(has(made.out, "saved true\n")) << made.out;
    expect_clean(made.out, "layer");

    write_text("use.kex", std::string(functions) + R"kex(r = udo_load("part.udo")
`loaded ` [valid(r)] nl
u = new_object(application.o_user)
udo_is_a(u, application.o_part, point_relative(search_obj("origin", model()), length_absolute(5), length_absolute(5)))
show(u)
lay = layer_create(false, "lay", true)
)kex" + points_and_line + R"kex(u = layer_set_active(model())
udo_is_a(lay, application.o_part, p)
show(lay)
r = model_save(model(), false, true, "m.mod", "made")
)kex");
    const Engine_result used = run_engine({"-batch", "-start", "use.kex"});
    ASSERT_EQ(used.status, 0) << used.out << used.err;
    const char* const layer = "<part>\np 1 2\nq 4 6\nl 1 2 4 6\nbase 0 0\n</>\n";
    EXPECT_TRUE(has(used.out, std::string("loaded true\n<part>\nbase 0 0\n</>\n") + layer)) << used.out;
    expect_clean(used.out, "layer's type loaded");

    // The model holding the typed layer reads back in another engine,
    // which finds the type's file itself.
    write_text("read.kex", std::string(functions) + "model_load(\"m.mod\", false)\nshow(search_obj(\"lay\", model()))\n");
    const Engine_result read = run_engine({"-batch", "-start", "read.kex"});
    ASSERT_EQ(read.status, 0) << read.out << read.err;
    EXPECT_TRUE(has(read.out, layer)) << read.out;
    expect_clean(read.out, "model read");
}

namespace {

// given(u): the point the instance's property holds, then its content.
const char* const given = R"kex(function given(u)
  x = u.par_base
  `given ` [x.name] ` ` [x.x] ` ` [x.y] nl
  show(u)
end
)kex";

}  // namespace

// An instance given the point b for the type's point property holds b, not
// the copy of p its content has, in the model read back, in the model of
// the journal replayed, and made by a fresh engine from the type's file.
// The replay makes the type and the model the run made.
TEST(D2conUserTypePrograms, AnInstanceHoldsThePointItWasGivenAfterAReadAndAReplay)
{
    clear_scratch();
    const std::string instance = "o = search_obj(\"origin\", model())\n"
                                 "b = point_relative(o, length_absolute(10), length_absolute(20))\n"
                                 "name(b, \"b\")\n"
                                 "u = new_object(application.o_user)\n"
                                 "udo_is_a(u, application.o_part, b)\n"
                                 "name(u, \"inst\")\n"
                                 "given(u)\n";
    write_text("define.kex",
               std::string(functions) + given + "r = udo_master(\"part\")\n" + points_and_line +
                   "prop = {n(3), \"prop_or_par_obj\", p, {}, \"base\", {\"no_icon\"}}\n"
                   "r = udo_define({n(1), n(2), {}, {\"no_icon\"}, {prop}, {n(4), l}, {}, \"part\", 0})\n"
                   "r = udo_save(application.o_part, true, false, \"part.udo\", \"made\")\n" +
                   instance + "r = model_save(model(), false, true, \"m.mod\", \"made\")\n`saved ` [valid(r)] nl\n");
    const std::string read = std::string(functions) + given +
                             "model_load(\"m.mod\", false)\ngiven(search_obj(\"inst\", model()))\n";
    const std::string held = "given b 10 20\n<part>\np 1 2\nq 4 6\nl 1 2 4 6\n</>\n";

    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "define.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_TRUE(has(made.out, held + "Writing ")) << made.out;
    EXPECT_TRUE(has(made.out, "saved true\n")) << made.out;
    expect_clean(made.out, "made");
    const std::string writes = writes_of(made.out);
    ASSERT_TRUE(has(writes, "part.udo") && has(writes, "m.mod")) << made.out;
    write_text("read.kex", read);
    const Engine_result read_back = run_engine({"-batch", "-start", "read.kex"});
    EXPECT_TRUE(has(read_back.out, held)) << read_back.out;
    expect_clean(read_back.out, "read");

    // The journal alone, in a fresh folder.
    const std::string journal = read_text("j.kex");
    clear_scratch();
    write_text("j.kex", journal);
    const Engine_result replayed = run_engine({"-batch", "-start", "j.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(writes_of(replayed.out), writes) << journal;
    write_text("read.kex", read);
    const Engine_result replay_read = run_engine({"-batch", "-start", "read.kex"});
    EXPECT_TRUE(has(replay_read.out, held)) << replay_read.out;
    expect_clean(replay_read.out, "replay read");

    // The type's file in an engine of its own, the instance given another point.
    write_text("use.kex", std::string(functions) + given + "r = udo_load(\"part.udo\")\n" +
                              "o = search_obj(\"origin\", model())\n"
                              "b = point_relative(o, length_absolute(5), length_absolute(7))\n"
                              "name(b, \"c\")\n"
                              "u = new_object(application.o_user)\n"
                              "udo_is_a(u, application.o_part, b)\n"
                              "given(u)\n");
    const Engine_result used = run_engine({"-batch", "-start", "use.kex"});
    EXPECT_TRUE(has(used.out, "given c 5 7\n<part>\np 1 2\nq 4 6\nl 1 2 4 6\n</>\n")) << used.out;
    expect_clean(used.out, "type loaded");
}

// An edit of the type gives its property point a construction again (the
// point redefined by one built on the origin); the aborted edit leaves the
// point a free input of the master, as the define left it, where it is.
TEST(D2conUserTypePrograms, AnAbortedEditLeavesThePropertyPointAFreeInputAgain)
{
    clear_scratch();
    write_text("edit.kex", std::string(functions) + "r = udo_master(\"part\")\n" + points_and_line +
                               "prop = {n(3), \"prop_or_par_obj\", p, {}, \"base\", {\"no_icon\"}}\n"
                               "r = udo_define({n(1), n(2), {}, {\"no_icon\"}, {prop}, {n(4), l}, {}, \"part\", 0})\n"
                               "`defined ` [valid(p.created_by)] nl\n"
                               "r = udo_edit(application.o_part)\n"
                               "k = point_relative(o, length_absolute(7), length_absolute(8))\n"
                               "r = redefine(p, k)\n"
                               "`built ` [valid(p.created_by)] ` ` [p.x] ` ` [p.y] nl\n"
                               "r = udo_abort_def()\n"
                               "`aborted ` [valid(p.created_by)] ` ` [p.x] ` ` [p.y] ` ` [application.o_part.att_locked] nl\n");
    const Engine_result run = run_engine({"-batch", "-start", "edit.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(has(run.out, "defined false\nbuilt true 7 8\naborted false 7 8 false\n")) << run.out;
}

// The same typed layer made by a program whose journal a fresh engine
// replays: the type is defined again as it was, and the layer holds the
// same objects, none of the master's that the definition deleted.
TEST(D2conUserTypePrograms, ALayerGivenATypeWithAPointPropertyIsMadeAgainByTheJournal)
{
    clear_scratch();
    // Every point and line of the model not deleted, named or not, with
    // the layer that holds it.
    const std::string listing = R"kex(`<model>` nl
for y in root.list_all do
  if y.deleted then y = y else
    if y.type.name = "point" then `point ` [y.name] ` ` [y.x] ` ` [y.y] ` in ` [y.layer.name] nl end
    if y.type.name = "line" then `line ` [y.name] ` in ` [y.layer.name] nl end
  end
end
`</model>` nl
)kex";
    write_text("make.kex", std::string(functions) + typed_layer + listing);
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const auto model_of = [](const std::string& out) {
        const std::size_t from = out.find("<model>\n");
        const std::size_t to = out.find("</model>");
        return from == std::string::npos || to == std::string::npos ? std::string() : out.substr(from, to - from);
    };
    const std::string model = model_of(made.out);
    EXPECT_TRUE(has(model, "point base 0 0 in lay\n")) << made.out;
    EXPECT_FALSE(has(model, "point origin 0 0 in lay\n")) << made.out;
    expect_clean(made.out, "made");

    write_text("replay.kex", "kex(\"j.kex\")\n" + listing);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(model_of(replayed.out), model) << replayed.out << "\njournal:\n" << read_text("j.kex");
    expect_clean(replayed.out, "replayed");
}
