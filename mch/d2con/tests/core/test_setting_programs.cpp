// The setting switches run from a KEX program by `engine -batch`: each
// takes its parameters as a program gives them and the program goes on.
// The line style of a group goes to the objects that have one.

#include "engine_process.h"
#include "program_table.h"

#include <gtest/gtest.h>

#include <string>

TEST(D2conSettingPrograms, EverySwitchRunsFromAProgram)
{
    const std::string program = R"kex(function len(v)
  return (length_absolute(v))
end
o = search_obj("origin", model())
a = point_relative(o, len(0), len(0))
b = point_relative(o, len(10), len(0))
l = line_pointpoint(search_obj("zero_length", model()), {"solid", 0.5}, "is_limited", a, b)
set_image_text(false)
set_midlineovershoot(5.0)
drawing_ignore_points(false)
set_checkopencontour("close")
set_permitselfintersect(true)
automirror(true, l)
automirror(false, l)
optional_z(len(2.0))
optional_axes("no_axes")
optional_endless("is_limited")
`switched` nl
)kex";
    clear_scratch();
    write_text("switches.kex", program);
    const Engine_result run = run_engine({"-batch", "-start", "switches.kex"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("switched\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("***"), std::string::npos) << run.out;
}

TEST(D2conSettingPrograms, TheObjectsOfAGroupThatHaveALineStyleTakeTheStyle)
{
    const char* styles = "string(valid(r)) + \" \" + string(l.spec) + \" \" + string(c.spec)";
    run_program_table(
        "changestyle", R"kex(function len(v)
  return (length_absolute(v))
end
o = search_obj("origin", model())
zl = search_obj("zero_length", model())
dx = len(10)
l = line_pointpoint(zl, {"solid", 0.5}, "is_limited", point_relative(o, len(0), len(0)), point_relative(o, dx, len(0)))
c = circle_centerradius(zl, {"solid", 0.5}, "no_axes", point_relative(o, len(0), len(0)), len(4))
p = point_relative(o, len(3), len(3))
)kex",
        {
            // A point has no line style and is passed over.
            {"r = inrect_changestyle({\"dashed\", 0.35}, {l, p, c})", styles,
             "true { \"dashed\", 0.35 } { \"dashed\", 0.35 }"},
            {"r = inrect_changestyle({\"dotted\", 0.25}, {p})", styles, "true { \"dashed\", 0.35 } { \"dashed\", 0.35 }"},
            {"r = inrect_changestyle({\"solid\", 0.7}, {c})", styles, "true { \"dashed\", 0.35 } { \"solid\", 0.7 }"},
            // The line keeps its style when its construction runs again.
            {"edit(dx, 20)\nl.eval()", "string(l.spec) + \" \" + string(l.value.tail)",
             "{ \"dashed\", 0.35 } { { 0, 0 }, { 20, 0 } }"},
        });
}
