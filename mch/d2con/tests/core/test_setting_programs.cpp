// The setting switches run from a KEX program by `engine -batch`: each
// takes its parameters as a program gives them and the program goes on.

#include "engine_process.h"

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
