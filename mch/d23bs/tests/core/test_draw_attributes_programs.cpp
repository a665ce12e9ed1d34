// The drawing attributes of model objects and the program's unit, read and
// written by KEX programs in `engine -batch`, where no viewport shows
// anything: every drawing is an empty group, the free objects an object
// depends on are listed in order, and none of the attributes can be
// written.

#include "program_output.h"

#include <gtest/gtest.h>

#include <string>

TEST(DrawAttributePrograms, AFreshModelReadsMillimetresAndEmptyDrawings)
{
    clear_scratch();
    write_text("read.kex", R"(a = length_absolute(5)
b = length_absolute(7)
c = length_sum(a, b)
`<unit>` nl [program.unit] nl `</unit>` nl
`<drawings>` nl
for name in {"drawinfo", "drawinfodis", "drawdesc", "drawhide"} do
  d = eval("c." + name)
  [name] ` ` [d] ` ` [len(d)] nl
end
`</drawings>` nl
`<terminals>` nl
for o in c.terminals do
  [o.value] nl
end
`free ` [len(a.terminals)] nl
`</terminals>` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "read.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(between(run.out, "unit"), "mm\n");
    EXPECT_EQ(between(run.out, "drawings"), "drawinfo {  } 0\n"
                                            "drawinfodis {  } 0\n"
                                            "drawdesc {  } 0\n"
                                            "drawhide {  } 0\n");
    // The sum depends on its two free lengths, in the order of its
    // arguments; a free length depends on nothing.
    EXPECT_EQ(between(run.out, "terminals"), "5\n7\nfree 0\n");
}

TEST(DrawAttributePrograms, NoneOfTheAttributesCanBeWritten)
{
    clear_scratch();
    write_text("write.kex", R"(function tried(label)
  [label] ` ` [errmes.text] nl
end
a = length_absolute(5)
c = length_sum(a, length_absolute(1))
`<writes>` nl
try c.drawinfo = {} catch tried("drawinfo") end
try c.drawinfodis = {} catch tried("drawinfodis") end
try c.drawdesc = {} catch tried("drawdesc") end
try c.drawhide = {} catch tried("drawhide") end
try c.terminals = {a} catch tried("terminals") end
try program.unit = "inch" catch tried("unit") end
`</writes>` nl
`<after>` nl [program.unit] ` ` [len(c.terminals)] ` ` [len(c.drawinfo)] nl `</after>` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "write.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::string writes = between(run.out, "writes");
    for (const char* name : {"drawinfo", "drawinfodis", "drawdesc", "drawhide", "terminals", "unit"})
        EXPECT_TRUE(has(writes, std::string(name) + " left side of assignment is invalid or cannot be modified."))
            << name << " in " << writes;
    EXPECT_EQ(between(run.out, "after"), "mm 2 0\n");
}

TEST(DrawAttributePrograms, TheUnitFollowsTheSwitches)
{
    clear_scratch();
    write_text("units.kex", R"(`<units>` nl [program.unit] nl
r = switch_units("inch")
[program.unit] nl
r = switch_units("mm")
[program.unit] nl
r = drawing_inch_mm(true)
[program.unit] nl `</units>` nl
)");
    const Engine_result run = run_engine({"-batch", "-start", "units.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(between(run.out, "units"), "mm\ninch\nmm\ninch\n") << run.out << run.err;
}
