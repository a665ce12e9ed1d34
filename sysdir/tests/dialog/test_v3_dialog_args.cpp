// The command line of the V3 system: splitting, the option letters and
// what they set, in any order and repetition.

#include "v3_dialog/v3_dialog_args.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_startup_flags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The six switches compared in the table below. The initializer lists there rely on this order of
// members, as does flags_of.
struct Flags {
    bool batch, no_log, no_interaction, journal, journal_no_wait, read_only;
};

Flags flags_of(const V3_start_options& o)
{
    return {o.batch, o.no_log, o.no_interaction, o.journal, o.journal_no_wait, o.read_only};
}

// Runs each argument list through the parser and compares the flags and the model name, so that
// grouping, order and repetition of letters can be seen to make no difference.
TEST(V3_dialog_args, OptionLinesGiveTheirFlagsInAnyOrderAndRepetition)
{
    struct Case {
        std::vector<std::string> args;
        Flags flags;
        const char* model;
    };
    // Some rows differ from the plain pattern: -p sets both journal and journal_no_wait, while -t
    // sets the journal alone. The ending ".top" is cut from the model name ("xy.top" gives "xy"),
    // except after -v, which keeps "a.top" whole. "-b -l" in one argument is split at the blank,
    // and without a model the name is "std".
    const Case cases[] = {
        {{"p", "model", "-blw"}, {true, true, true, false, false, false}, "model"},
        {{"p", "-blw", "model"}, {true, true, true, false, false, false}, "model"},
        {{"p", "-w", "-l", "-b", "model.top"}, {true, true, true, false, false, false}, "model"},
        {{"p", "-bbb", "-lwl", "model"}, {true, true, true, false, false, false}, "model"},
        {{"p", "-p"}, {false, false, false, true, true, false}, "std"},
        {{"p", "-t", "-t"}, {false, false, false, true, false, false}, "std"},
        {{"p", "-v", "a.top"}, {true, false, false, false, false, false}, "a.top"},
        {{"p", "-r", "xy.top"}, {false, false, false, false, false, true}, "xy"},
        {{"p", "-b -l", "m"}, {true, true, false, false, false, false}, "m"},
        {{"p"}, {false, false, false, false, false, false}, "std"},
    };
    for (const Case& c : cases) {
        // Names the failing row by its last argument, since the checks below are the same for all
        // rows.
        SCOPED_TRACE(c.args.back());
        V3_dialog_arguments parsed;
        const V3_start_options o = dialog_options_from(c.args, false, &parsed);
        const Flags f = flags_of(o);
        EXPECT_EQ(f.batch, c.flags.batch);
        EXPECT_EQ(f.no_log, c.flags.no_log);
        EXPECT_EQ(f.no_interaction, c.flags.no_interaction);
        EXPECT_EQ(f.journal, c.flags.journal);
        EXPECT_EQ(f.journal_no_wait, c.flags.journal_no_wait);
        EXPECT_EQ(f.read_only, c.flags.read_only);
        EXPECT_EQ(parsed.model_name, c.model);
    }
}

TEST(V3_dialog_args, ValuesOfFAndSAndTheRefusedOptions)
{
    V3_start_options o = dialog_options_from({"p", "-s_800,600", "-f_start.kex", "m"}, false);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.startup_program, "start.kex");
    EXPECT_FALSE(o.refused_option());

    // A zero in either measure drops the pair: the height 600 is not kept beside the width 0.
    o = dialog_options_from({"p", "-s_0,600"}, false);
    EXPECT_EQ(o.width, 0);
    EXPECT_EQ(o.height, 0);

    // "-bo" shows that a refused letter counts even when it is grouped with an accepted one.
    for (const char* refused : {"-g", "-j", "-o", "-bo"})
        EXPECT_TRUE(dialog_options_from({"p", refused}, false).refused_option()) << refused;

    // The converter's flag forces batch mode.
    EXPECT_TRUE(dialog_options_from({"p", "m"}, true).batch);
}

TEST(V3_dialog_args, UnknownLettersAndBadCharactersAreReportedAndDropped)
{
    // The capture has to be open before the parse, because the messages are printed during it.
    Mes_print_capture capture;
    V3_dialog_arguments parsed;
    // A bad letter does not spoil its group: "-bx" and "-b9" still set batch, and "-l+" still sets
    // no_log.
    const V3_start_options o = dialog_options_from({"p", "-bx", "-b9", "-l+", "m"}, false, &parsed);
    EXPECT_TRUE(o.batch);
    EXPECT_TRUE(o.no_log);
    const std::string& out = capture.text();
    EXPECT_NE(out.find("character + not allowed in argument\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Unknown option '-x'  -- ignored.\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Unknown option '-9'  -- ignored.\n"), std::string::npos) << out;
    EXPECT_EQ(parsed.option['x'], 0);
    // The value is the entry's index: "p" is 0, "-bx" is 1 and "-b9" is 2, so the later one
    // stands. The letter x, though it appeared, is left at 0.
    EXPECT_EQ(parsed.option['b'], 2); // the last argument it appeared in
}

TEST(V3_dialog_args, FurtherArgumentsAreProgramsInOrderAndBlanksSplitEntries)
{
    V3_dialog_arguments parsed;
    V3_start_options o = dialog_options_from({"p", "model", "-blw", "one.kex two.kex", "three.kex"}, false, &parsed);
    EXPECT_EQ(parsed.model_name, "model");
    // The second half of a split entry goes behind the existing ones, so "two.kex" comes after
    // "three.kex". The six entries are p, model, -blw, one.kex, three.kex and two.kex.
    EXPECT_EQ(o.programs, (std::vector<std::string>{"one.kex", "three.kex", "two.kex"}));
    EXPECT_EQ(parsed.entries.size(), 6u);

    // At most 24 entries: pieces past them are dropped.
    std::string many = "a";
    // Gives 31 pieces, 32 entries with the program's name, which is well past the limit. Of the 24
    // kept, one is the program and one the model, leaving 22 programs.
    for (int i = 0; i < 30; ++i)
        many += " x" + std::to_string(i);
    o = dialog_options_from({"p", many}, false, &parsed);
    EXPECT_EQ(parsed.entries.size(), static_cast<std::size_t>(v3_dialog_max_entries));
    EXPECT_EQ(parsed.model_name, "a");
    EXPECT_EQ(o.programs.size(), static_cast<std::size_t>(v3_dialog_max_entries - 2));
}

TEST(V3_dialog_args, TheStartUpFlagsFollowTheOptions)
{
    dialog_set_startup_flags(dialog_options_from({"p", "-blw", "-p"}, false));
    // A reference to the shared flags, so the checks after each later call see the new values
    // without fetching them again.
    const V3_startup_flags& f = v3_flags();
    EXPECT_TRUE(f.batch);
    EXPECT_FALSE(f.log);
    EXPECT_TRUE(f.no_dialog_loop);
    EXPECT_TRUE(f.journal);
    EXPECT_TRUE(f.no_wait);
    EXPECT_FALSE(f.debug || f.hardware_cursor || f.multicolor);
    dialog_set_startup_flags(dialog_options_from({"p", "-dhm"}, false));
    EXPECT_TRUE(f.debug);
    EXPECT_TRUE(f.hardware_cursor);
    EXPECT_TRUE(f.multicolor);
    // Every call sets the flags anew: batch and multicolor, left from the calls before, are off
    // again and the log is back on.
    dialog_set_startup_flags(dialog_options_from({"p", "m"}, false));
    EXPECT_FALSE(f.batch);
    EXPECT_TRUE(f.log);
    EXPECT_FALSE(f.multicolor);
    // Read-only also turns the log flag off, although the option no_log itself stays false for -r,
    // as the table in the first test shows.
    dialog_set_startup_flags(dialog_options_from({"p", "-r"}, false));
    EXPECT_FALSE(f.log);
    EXPECT_TRUE(f.read_only);
}

} // namespace
