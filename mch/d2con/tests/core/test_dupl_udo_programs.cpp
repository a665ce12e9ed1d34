// A user-defined object opened as a layer, made by a KEX program run by
// `engine -batch`, and a copy of what it holds: the copy lands in a copy
// of the object, opened as a layer again; the source keeps its objects and
// their names, whether the copy is a large or a small part of its model;
// the program's journal, replayed by a fresh engine, makes the same model.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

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

// Every user object of the model with its type, then each named point and
// line that is not hidden with its place and the layer that holds it.
const char* const listing = R"kex(`<model>` nl
for x in root.list_all do
  if x.type.name = "user" then
    if x.deleted then x = x else `user ` [x.name] ` ` [x.actual_type.name] nl end
  end
end
for y in root.list_all do
  if valid(y.name) then
    if y.deleted then y = y else
      if y.type.name = "point" then [y.name] ` ` [y.x] ` ` [y.y] ` in ` [y.layer.name] nl end
      if y.type.name = "line" then [y.name] ` ` [y.x1] ` ` [y.y1] ` ` [y.x2] ` ` [y.y2] ` in ` [y.layer.name] nl end
    end
  end
end
`</model>` nl
)kex";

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
