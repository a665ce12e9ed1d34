// Parts lists written as files by KEX programs that the engine runs in
// batch mode: the balloons picked reach the user's program in the group
// "bomgroup" with the output file, the drawing frame is named "drawing"
// meanwhile, the summing mode runs its own program, and a program that is
// missing or fails is reported and leaves nothing behind.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two balloons and a drawing frame named "sheet" (a user object of a type
// whose name ends in "land").
const char* const drawing = R"kex(function n(k)
  return ({1, 2, 3, k})
end
r = udo_master("a4_land")
s = new_object(application.o_scalar)
r = udo_define({n(1), n(2), {}, {"no_icon"}, {}, {n(4), s}, {}, "a4_land", 0})
frame = layer_create(false, "sheet", true)
udo_is_a(frame, application.o_a4_land)
u = layer_set_active(model())
o = search_obj("origin", model())
a = point_relative(o, length_absolute(0), length_absolute(0))
c = point_relative(o, length_absolute(20), length_absolute(0))
b1 = symbol_balloon({{1, 0}, "bal_circle"}, "7", "A-1", "2", {}, a, posball_absolute({10, 10}), 3.5)
b2 = symbol_balloon({{1, 0}, "bal_circle"}, "3", "B-2", "1", {}, c, posball_absolute({10, 10}), 3.5)
)kex";

// What the user's program sees.
std::string list_program(const char* title, int status)
{
    return std::string("`") + title + "` nl\n" + R"kex(g = search_obj("bomgroup", model())
`to ` [g.user_filename] nl
d = search_obj("drawing", model())
`frame ` [d.name] nl
for b in g.value do
  `line ` [b.symbol_Position] ` ` [b.symbol_Identification] ` ` [b.symbol_Quantity] nl
end
return ()kex" + std::to_string(status) + ")\n";
}

// What the command left: its answer, the frame's name and the groups left.
const char* const after = R"kex(`made ` [valid(r)] ` ` [frame.name] nl
groups = 0
m = model()
for x in m.list_all do
  if x.type.name = "group" then
    if not x.deleted then
      groups = groups + 1
    end
  end
end
`groups ` [groups] nl
)kex";

TEST(V2uru_bom_programs, TheUsersProgramWritesTheListFromTheBalloonsPicked)
{
    struct Case {
        const char* name;
        const char* mode;
        bool one_program, sum_program;
        int status;
        std::string expected;
    };
    const Case cases[] = {
            {"one", "one", true, true, 0,
             "one program\nto ./parts.txt\nframe drawing\nline 7 A-1 2\nline 3 B-2 1\nmade true sheet\ngroups 0\n"},
            // The summing mode has a program of its own.
            {"sum", "sum", true, true, 0,
             "sum program\nto ./parts.txt\nframe drawing\nline 7 A-1 2\nline 3 B-2 1\nmade true sheet\ngroups 0\n"},
            {"sum without its program", "sum", true, false, 0, "made false sheet\ngroups 0\n"},
            {"failing program", "one", true, true, 1, "made false sheet\ngroups 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        if (c.one_program)
            write_text("bom.kex", list_program("one program", c.status));
        if (c.sum_program)
            write_text("bomsum.kex", list_program("sum program", c.status));
        write_text("t.kex", std::string(drawing) + "r = part_to_file(\"" + c.mode +
                                    "\", \"bom.kex\", \"parts.txt\", {b1, b2, frame})\n" + after);
        const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::size_t from = r.out.find(c.status == 0 && c.sum_program ? (std::string(c.mode) + " program")
                                                                             : std::string("made "));
        ASSERT_NE(from, std::string::npos) << r.out;
        std::string seen = r.out.substr(from);
        if (c.status != 0)
            seen = seen.substr(seen.find("made "));
        EXPECT_EQ(seen, c.expected) << r.out;
        const bool refused = c.status != 0 || !c.sum_program;
        EXPECT_EQ(r.out.find("cannot be opened for read access") != std::string::npos, refused) << r.out;
        if (!c.sum_program) {
            EXPECT_NE(r.out.find("bomsum.kex  cannot be opened for read access"), std::string::npos) << r.out;
        }
    }
}

// A parts list drawn into the drawing refuses line definitions it cannot
// use with their messages and makes nothing.
TEST(V2uru_bom_programs, AListWithUnusableDefinitionsIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        const char* line_file;
        const char* message;
    };
    const Case cases[] = {
            {"missing line file", "nosuchline.uda", "File  ./nosuchline.uda  cannot be opened for read access"},
            {"name without line", "parts.uda", "Filename does not contain 'line'"},
            {"missing header file", "loneline.uda", "File  ./loneheader.uda  cannot be opened for read access"},
            {"no model file", "junkline.uda", "File  ./junkheader.uda\nis not an UDA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        for (const char* f : {"parts.uda", "loneline.uda", "junkline.uda", "junkheader.uda"})
            write_text(f, "not a model\n");
        write_text("t.kex", std::string(drawing) + "s = point_relative(o, length_absolute(100), length_absolute(0))\n" +
                                    "r = part_to_list(\"one\", \"" + c.line_file + "\", s, {b1, b2, frame})\n" +
                                    after);
        const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("made false sheet\ngroups 0\n"), std::string::npos) << r.out;
    }
}

}  // namespace
