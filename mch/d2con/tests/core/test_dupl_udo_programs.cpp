// A user-defined object opened as a layer, made by a KEX program run by
// `engine -batch`, and a copy of what it holds: the copy lands in a copy
// of the object, opened as a layer again; the source keeps its objects and
// their names; the program's journal, replayed by a fresh engine, makes
// the same model.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The type "part" (its property a base point), the layer "lay" holding p,
// q built on p and the line l from p to q, given the type; q and l copied
// by (10 0) with the extension "c".
const char* const make = R"kex(function n(k)
  return ({0, 0, 0, k})
end
r = udo_master("part")
o = search_obj("origin", model())
b = point_relative(o, length_absolute(0), length_absolute(0))
name(b, "base")
prop = {n(3), "prop_or_par_obj", b, {}, "base", {"no_icon"}}
r = udo_define({n(1), n(2), {}, {"no_icon"}, {prop}, {n(4), b}, {}, "part", 0})
lay = layer_create(false, "lay", true)
p = point_relative(o, length_absolute(1), length_absolute(2))
name(p, "p")
q = point_relative(p, length_absolute(3), length_absolute(4))
name(q, "q")
l = line_pointpoint(search_obj("zero_length", model()), {"solid", 0.5}, "is_limited", p, q)
name(l, "l")
u = layer_set_active(model())
udo_is_a(lay, application.o_part, p)
v = vector_pointpoint(point_relative(o, length_absolute(0), length_absolute(0)), point_relative(o, length_absolute(10), length_absolute(0)))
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

// The user objects, the copied objects and their copies of a listing:
// what the type brings into a layer given it is the type's own affair.
std::string copy_listing(const std::string& out)
{
    std::string kept;
    std::size_t at = out.find("<model>\n");
    const std::size_t end = out.find("</model>");
    if (at == std::string::npos || end == std::string::npos)
        return kept;
    for (at += 8; at < end;) {
        const std::size_t next = out.find('\n', at) + 1;
        const std::string line = out.substr(at, next - at);
        if (line.rfind("user ", 0) == 0 || line.rfind("q ", 0) == 0 || line.rfind("l ", 0) == 0 ||
            line.find(" in layc\n") != std::string::npos)
            kept += line;
        at = next;
    }
    return kept;
}

}  // namespace

TEST(D2conDuplUdoPrograms, ACopyInsideAnOpenedObjectLandsInAnOpenedCopyAndTheJournalReplaysIt)
{
    clear_scratch();
    write_text("make.kex", std::string(make) + listing);
    const Engine_result made = run_engine({"-batch", "-protocol", "j.kex", "-start", "make.kex"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string copied = copy_listing(made.out);
    EXPECT_EQ(copied, "user std user\nuser lay part\nuser layc part\nq 4 6 in lay\nl 1 2 4 6 in lay\n"
                      "qc 14 6 in layc\nlc 11 2 14 6 in layc\n")
        << made.out;
    EXPECT_FALSE(has(made.out, "Duplication failed")) << made.out;

    write_text("replay.kex", std::string("kex(\"j.kex\")\n") + listing);
    const Engine_result replayed = run_engine({"-batch", "-start", "replay.kex"});
    ASSERT_EQ(replayed.status, 0) << replayed.out << replayed.err;
    EXPECT_EQ(copy_listing(replayed.out), copied) << replayed.out << "\njournal:\n" << read_text("j.kex");
}
