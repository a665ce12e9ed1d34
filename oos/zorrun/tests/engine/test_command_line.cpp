// The engine's command line as a user sees it: what it prints on standard
// output, its one-line reason on standard error and its exit status.

#include "engine_process.h"

#include <gtest/gtest.h>

// After GoogleTest, whose headers cannot take the X macros.
#include "d2con_core/s_title.h"
#include "engine_start/engine_options.h"
#include "frame_popups/for_popups.h"
#include "runtime/fut.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" is found twice in "aaa". A part that does not occur gives 0.
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// "-version" prints the program's title: the top module's.
const std::string version_text = "\n" + d2con_build_title() + "\n";

// Compared at the very start of the output, so the two leading line breaks are part of what is
// checked.
const std::string usage_head = "\n\nUsage:  VORLIN Tarsel [ options { [-read_only] <model>[@@<version>] } ]\n\nOptions:\n";
// Compared at the very end of the output, so nothing may be printed after the closing line.
const std::string usage_tail = "\n-writeback                         load and save model in batch"
                               "\n\nFor further information please read the manual\n";

TEST(CommandLine, VersionPrintsTheApplicationTitleAndEnds)
{
    // The whole of standard output is compared, not a part of it: one extra line before or after
    // the title fails the test.
    const Engine_result r = run_engine({"-version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, version_text);
    EXPECT_EQ(r.err, "");
}

TEST(CommandLine, EveryFormOfHelpPrintsTheUsageOnceAndLoadsNoModel)
{
    // The first element spells out its type so that the list's element type can be deduced; the
    // bare braces after it then convert to the same vector. Giving "-help" twice makes a usage
    // printed once per option show up in the count below.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-help", "-help"}, {"-?"}, {"/?"}, {"-h", "model_not_loaded.mod"}}) {
        const Engine_result r = run_engine(args);
        EXPECT_EQ(r.status, 0) << args[0];
        // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
        // The tests below use the same form.
        EXPECT_EQ(r.out.rfind(usage_head, 0), 0u) << r.out;
        EXPECT_EQ(count(r.out, "Options:"), 1u) << args[0];
        EXPECT_NE(r.out.find("\n-batch                             run VORLIN Tarsel in batch mode"), std::string::npos);
        EXPECT_NE(r.out.find("('d2con_config') in <path>"), std::string::npos);
        EXPECT_EQ(r.out.substr(r.out.size() - usage_tail.size()), usage_tail);
        EXPECT_EQ(r.out.find("not a Tarsel model"), std::string::npos) << "a model was looked at";
    }
}

// The lines of a text, each without its trailing blanks.
std::vector<std::string> trimmed_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole line is erased. For "ab  " it gives 1 and the erase starts at 2. Tabs are kept.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// Help in the option popup shows the usage as the choice popup reads it
// (brackets are its buttons, so the text escapes them): what it shows is
// what a batch run prints, bracket for bracket.
TEST(CommandLine, ThePopupsHelpShowsTheUsageThatABatchRunPrints)
{
    // A writable array, since the argument vector holds char* and a string literal does not
    // convert to that.
    char program[] = "engine";
    char* const kept = fut_main_argv[0];
    const int kept_count = fut_main_argc;
    // Both texts are built under one fixed program name, so the comparison does not depend on what
    // the test binary is called.
    fut_main_argv[0] = program;
    fut_main_argc = 1;
    const std::string batch = engine_usage_text(false);
    const For_choice_text shown = for_parse_choice_text(engine_usage_text(true).c_str());
    // Put back before the first ASSERT, which returns from the test when it fails: later tests in
    // this process would otherwise find a pointer to a local array that is gone.
    fut_main_argv[0] = kept;
    fut_main_argc = kept_count;
    // Makes sure that there is a usage with its brackets to compare; two empty texts would also be
    // equal.
    ASSERT_NE(batch.find("Usage:  engine ["), std::string::npos) << batch;
    // A bracket left unescaped would be read as a button and leave a label here.
    EXPECT_TRUE(shown.labels.empty());
    EXPECT_EQ(trimmed_lines(shown.message), trimmed_lines(batch));
}

TEST(CommandLine, TheUndocumentedUsageNamesTheProductAndEnds)
{
    const Engine_result r = run_engine({"-help_undocumented", "-batch"});
    EXPECT_EQ(r.status, 0);
    const std::string rule(81, '_');
    EXPECT_EQ(r.out.rfind("\n" + rule + "\nVORLIN Tarsel undocumented command line options. For tests only - no warranty.\n" +
                              rule + "\nUsage:  VORLIN Tarsel [ options ]\n\nUndocumented options:\n",
                          0),
              0u)
        << r.out;
    EXPECT_NE(r.out.find("-own_risk                          for VORLIN Tarsel experts and administrators\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("-repair_id                         try to repair session number overflows (dangerous)\n"),
              std::string::npos);
    // 42 is the length of the expected ending, its line break included; change both together.
    EXPECT_EQ(r.out.substr(r.out.size() - 42), "and use command line options -help or /?.\n");
    // Batch mode was scanned, but the text ends the program before a display is asked for.
    EXPECT_EQ(r.out.find("XServer"), std::string::npos);
}

TEST(CommandLine, ALoneDashPrintsItsTwoLinesAndTheUsageAndFails)
{
    // "-version" stands after the dash as a marker: its title would appear in the output if the
    // scan went on.
    const Engine_result r = run_engine({"-batch", "-", "-version"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.rfind("\n   option \"-\" is not allowed               \n\n"
                          "      please check command line for typing errors ! \n\n"
                          // Before the modules start the program goes by its file's name.
                          "\n\nUsage:  engine [ options { [-read_only] <model>[@@<version>] } ]\n\nOptions:\n",
                          0),
              0u)
        << r.out;
    EXPECT_EQ(r.out.find(version_text), std::string::npos) << "the scan went past the dash";
    EXPECT_NE(r.out.find("('d2con_config') in <path>"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "engine: the option \"-\" is not allowed\n");
}

TEST(CommandLine, AnIconSizeIsCheckedAtOnceAndRoundedDownToEightsWhenAccepted)
{
    // The start program prints the size the engine really uses, so the cases check the effect of
    // the option and not just its message.
    write_text("icon.kex", "`icon: ` [icon_width_in_gui()] ` ` [icon_height_in_gui()] nl\n");
    const std::string refused = "ERROR: the specified icon width or height 4 cannot be accepted.\n"
                                "       Possible range: 8 ... 192 pixels.\n";
    struct Case {
        const char* size;
        const char* shown;
        bool refused;
    };
    // 30 is rounded down to 24, which is also the size that stays after a refusal, so only the
    // refused flag tells those cases apart. 44 becomes 40, and 192, the upper limit, is taken as
    // it is.
    for (const Case& c : {Case{"4", "icon: 24 24\n", true}, Case{"30", "icon: 24 24\n", false},
                          Case{"44", "icon: 40 40\n", false}, Case{"192", "icon: 192 192\n", false},
                          Case{"193", "icon: 24 24\n", true}}) {
        const Engine_result r = run_engine({"-icon_size", c.size, "-batch", "-start", "icon.kex"});
        // A refused size is only reported: the batch run goes on with 24 and still ends with 0.
        EXPECT_EQ(r.status, 0) << c.size;
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.size << ": " << r.out;
        EXPECT_EQ(r.out.rfind("ERROR: the specified icon width or height", 0) == 0, c.refused) << c.size;
    }
    // The exact order matters here: the refusal comes before the title, so the size was checked
    // while the line was being scanned.
    EXPECT_EQ(run_engine({"-icon_size", "4", "-version"}).out, refused + version_text);
}

TEST(CommandLine, RepairIdWarnsAsItIsScanned)
{
    const Engine_result r = run_engine({"-repair_id", "-version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "\nWARNING: you are using command line option '-repair_id'.\n"
                     "         Please use this option only, if you really must.\n"
                     "         You should not save models, if this option is active.\n\n" + version_text);
}

TEST(CommandLine, BugFutilsProbesTheStackAndPrintsTheArgumentLists)
{
    const Engine_result r = run_engine_as_given({"-bug_futils", "-read_only", "m.mod", "-batch"});
    const std::string engine = ENGINE_PATH;
    // The first list keeps only the program and the model, and read_only_model runs parallel to
    // it: entry 1 is true because "-read_only" stood before m.mod. The run_main_argv list still
    // has every argument in its place.
    EXPECT_EQ(r.out.rfind("++++++++++fut_main_argv[0] = " + engine + "\nfut_main_argv[1] = m.mod\n" +
                              "read_only_model[0] = false\nread_only_model[1] = true\n" +
                              "run_main_argv[0] = " + engine + "\nrun_main_argv[1] = -bug_futils\n" +
                              "run_main_argv[2] = -read_only\nrun_main_argv[3] = m.mod\nrun_main_argv[4] = -batch\n",
                          0),
              0u)
        << r.out;
}

TEST(CommandLine, UnknownOptionsAndMissingArgumentsFailABatchRunWithTheRestOfTheLine)
{
    // The file exists, so in the language case "-start a.kex" is valid and only the language is at
    // fault.
    write_text("a.kex", "`ran` nl\n");
    struct Case {
        std::vector<std::string> args;
        const char* reported;
    };
    // Every reported word is followed by a blank, the last one too. "-start" and "-read_only" end
    // their lines and so lack their argument. The name after "-bogus" is reported with it, but the
    // valid "-start a.kex" after the wrong language is not.
    for (const Case& c : {Case{{"-batch", "-bogus", "x.mod"}, "-bogus x.mod "},
                          Case{{"-batch", "-start"}, "-start "},
                          Case{{"-batch", "-read_only"}, "-read_only "},
                          // A language's code is not its name.
                          Case{{"-batch", "-language", "En", "-start", "a.kex"}, "-language En "},
                          Case{{"-batch", "+x"}, "+x "}}) {
        const Engine_result r = run_engine(c.args);
        EXPECT_EQ(r.status, 2) << c.reported;
        EXPECT_NE(r.out.find(std::string("Unknown or invalid start option (perhaps argument missing) :\n") +
                             c.reported + "\n"),
                  std::string::npos)
            << r.out;
        // The same words as on standard output, but on one line and after the program's name.
        EXPECT_EQ(r.err, std::string("engine: unknown or invalid start option (perhaps argument missing): ") +
                             c.reported + "\n");
        EXPECT_EQ(r.out.find("x.mod  is not a Tarsel model"), std::string::npos) << "a name after it was loaded";
    }
}

TEST(CommandLine, AnInteractiveRunWithoutADisplayEndsAtOnceWithItsReason)
{
    const Engine_result r = run_engine({});
    // A status of its own, apart from the 2 that a faulty command line gives.
    EXPECT_EQ(r.status, 7);
    EXPECT_NE(r.out.find("Unable to connect to XServer"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "engine: no display: the main window cannot be shown (try -batch)\n");
}

// The hints about an X server are for the interactive program: a batch run
// (also one named to a display that is not there) goes on without a word.
TEST(CommandLine, ABatchRunWithoutADisplayGoesOnSilently)
{
    clear_scratch();
    write_text("say.kex", "`said` nl\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-batch", "-start", "say.kex"},
          std::vector<std::string>{"-batch", "-display", ":4711", "-start", "say.kex"}}) {
        const Engine_result r = run_engine(args);
        EXPECT_EQ(r.status, 0) << r.out;
        // Shows that the start program really ran, so the silence checked below is not that of a
        // run that stopped early.
        EXPECT_NE(r.out.find("said\n"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("XServer"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("xhost"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

TEST(CommandLine, ArgumentsAfterTheNineteenthAreReportedAndFailABatchRun)
{
    std::vector<std::string> args{"-batch"};
    // "-batch" and 18 times "-cleanup" fill the 19 places exactly, which makes extra1 the 20th
    // argument and extra2 the 21st.
    for (int i = 0; i < 18; ++i)
        args.push_back("-cleanup");
    args.push_back("extra1");
    args.push_back("extra2");
    // Passed as given, because the count has to be exact: one more argument in front would push
    // the last "-cleanup" into the report.
    const Engine_result r = run_engine_as_given(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("Only the first 19 start arguments are read; these are not :\nextra1 extra2 \n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "engine: more than 19 start arguments: extra1 extra2 \n");
}

} // namespace
