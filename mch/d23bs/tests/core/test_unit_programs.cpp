// The length unit that a program switches to reaches the lengths it reads
// and writes, run by `engine -batch` with the settings the program
// installs: a length given in inches is stored in millimetres, the journal
// writes it in the unit in force and replays to the same millimetres.

#include "program_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* statements;  // ending with a length object l
    const char* millimetres; // what l.data prints
};

}  // namespace

TEST(UnitPrograms, LengthsReadInTheUnitInForceAreStoredInMillimetres)
{
    const std::vector<Case> cases = {
        {"l = length_absolute(25.4)", "25.4"},
        {"u = switch_units(\"inch\")  l = length_ofstring(string_absolute(\"2,5\"))", "63.5"},
        {"u = switch_units(\"inch\")  l = length_absolute(25.4)", "645.16"},
        {"u = switch_units(\"inch\")  l = length_absolute(1)", "25.4"},
        {"u = switch_units(\"inch\")  u = switch_units(\"mm\")  l = length_absolute(25.4)", "25.4"},
        {"u = drawing_inch_mm(true)  l = length_absolute(2)", "50.8"},
        {"u = switch_units(\"inch\")  l = length_sum(length_absolute(1), length_absolute(1))", "50.8"},
    };
    // Each case in a program of its own: a program's unit ends with it.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        clear_scratch();
        write_text("unit.kex", std::string(cases[i].statements) + "\n`<mm>` nl [l.data] nl `</mm>` nl\n");
        const Engine_result run = run_engine({"-batch", "-start", "unit.kex"});
        EXPECT_EQ(run.status, 0) << cases[i].statements << "\n" << run.out << run.err;
        EXPECT_EQ(between(run.out, "mm"), std::string(cases[i].millimetres) + "\n") << cases[i].statements << "\n" << run.out;
    }
}

TEST(UnitPrograms, TheJournalWritesTheUnitInForceAndReplaysToTheSameMillimetres)
{
    clear_scratch();
    write_text("inch.kex", R"(u = switch_units("inch")
a = length_absolute(25.4)
b = length_ofstring(string_absolute("2,5"))
u = switch_units("mm")
c = length_absolute(25.4)
`<run>` nl [a.data] ` ` [b.data] ` ` [c.data] nl `</run>` nl
)");
    const Engine_result run = run_engine({"-batch", "-protocol", "j.kex", "-start", "inch.kex"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(between(run.out, "run"), "645.16 63.5 25.4\n") << run.out;
    const std::string journal = read_text("j.kex");
    const auto inch = journal.find("switch_units (\"inch\")");
    const auto first = journal.find("length_absolute (25.4)", inch);
    const auto mm = journal.find("switch_units (\"mm\")", first);
    EXPECT_NE(inch, std::string::npos) << journal;
    EXPECT_NE(first, std::string::npos) << journal;
    EXPECT_NE(mm, std::string::npos) << journal;
    EXPECT_NE(journal.find("length_absolute (25.4)", mm), std::string::npos) << journal;

    const Engine_result replay = replay_journal(journal, R"(`<replay>` nl
for o in root.list_all do
  if o.actual_type.name = "length" then [o.data] ` ` end
end
nl `</replay>` nl
)");
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
    // After the model's default lengths, the three of the journal.
    EXPECT_TRUE(has(between(replay.out, "replay"), " 645.16 63.5 25.4 \n")) << replay.out;
}
