// Opening models: the journal's text, a second opening in one process, the
// lock file, and the crash file written on a fatal signal.

#include "v3_fixture.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_model/v3_scripts.h"
#include "v3_model/v3_signals.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_journal.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_startup_flags.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class V3_open : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(v3_fixture_start(scratch_.path()));
        // Flags and opening state are process-wide, so they are put back to their defaults before
        // each test. Batch mode is then the starting point, and tests of the lock or the crash
        // file turn it off.
        v3_flags() = V3_startup_flags{};
        v3_flags().batch = true;
        v3_open_state() = V3_open_state{};
    }
    void TearDown() override
    {
        V3_journal& j = v3_journal();
        // The file is closed before the record is overwritten, which would lose the only handle
        // the journal has. A test that closes it earlier must set it to null.
        if (j.file)
            std::fclose(j.file);
        j = V3_journal{};
        v3_release_lock();
        v3_flags() = V3_startup_flags{};
        v3_reset_tables();
        v3_free_runtime_pools();
    }
    std::string path(const char* name) const { return (scratch_.path() / name).string(); }
    V3_scratch scratch_;
};

TEST_F(V3_open, TheJournalOfAnOpenedModel)
{
    v3_flags().journal = true;
    v3_journal().enabled = true;
    std::string name = path("part.top");
    Mes_print_capture capture;
    // There is no part.top yet, so the opening returns 1 and starts an empty model.
    EXPECT_EQ(v3_open_model(name), 1);
    // The ending is taken off the caller's string, and the journal below is named after what
    // remains.
    EXPECT_EQ(name, path("part"));
    v3_element* a = nullptr;
    v3_new_element(&a, v3_type_node(0, 10), v3_type_node(0, 11), false, nullptr);
    v3_element_attach(v3_top_layer, a, true, 0, true);
    v3_element* b = nullptr;
    v3_new_element(&b, v3_type_node(0, 10), v3_type_node(0, 11), false, nullptr);
    // Attached with false as the last argument, unlike a and the line, so b gets no creating line
    // in the journal. When the line needs it, it is looked up as base_outnumber + 1 and called
    // e33.
    v3_element_attach(v3_top_layer, b, true, 0, false);
    v3_element* line = nullptr;
    v3_new_element(&line, v3_type_node(0, 20), v3_type_node(0, 21), false, nullptr);
    v3_set_par_element_and_depend(line, 22, a);
    v3_set_par_element_and_depend(line, 23, b);
    v3_element_attach(v3_top_layer, line, true, 0, true);
    v3_redefine_element(b, a, true);
    // The journal is still open; without the flush its last text might be in the buffer and not
    // yet in the file being read.
    std::fflush(v3_journal().file);
    EXPECT_EQ(v3_file_bytes(path("part.tst")),
              "/*%% basic_2.1 */\n"
              "/* Testfile has been created on a screen with resolution    0 x    0. */\n"
              "/* Make sure that you are executing this file on a screen with at least the same resolution. */\n"
              "\n"
              "function wait()\n"
              "  w = read(\"enter g<enter> to go on or <enter> to proceed one step \")\n"
              "  if valid(w) and w = \"g\" then return(false)\n"
              "                          else return(true) end\n"
              "end\n"
              "\n"
              "one_step = true\n"
              "\n"
              " e0 = top\n"
              " base_outnumber = 0\n"
              " base_outnumber = program.basenumber\n"
              " if one_step then one_step = wait() end\n"
              " e32 =  point_point_xy ( , )\n"
              " e33 = e0.[\"el_\"+string(base_outnumber + 1)] /*point*/\n"
              " if one_step then one_step = wait() end\n"
              " e34 =  line_line_pp (  e32 , e33  )\n"
              " if one_step then one_step = wait() end\n"
              " redefine (  e33 ,  e32 )\n");
}

TEST_F(V3_open, ASecondOpeningResetsThePoolsAndWritesNoHeaderBlock)
{
    v3_flags().journal = true;
    v3_journal().enabled = true;
    std::string first = path("first");
    Mes_print_capture capture;
    v3_open_model(first);
    v3_element* a = nullptr;
    v3_new_element(&a, v3_type_node(0, 10), v3_type_node(0, 11), false, nullptr);
    v3_element* top_before = v3_top_layer;
    // Closed and set to null by hand, so that neither the second opening nor TearDown meets a
    // handle that is already closed.
    std::fclose(v3_journal().file);
    v3_journal().file = nullptr;

    std::string second = path("second");
    v3_open_model(second);
    // The records of the first model are taken again.
    EXPECT_EQ(v3_top_layer, top_before);
    v3_element* b = nullptr;
    v3_new_element(&b, v3_type_node(0, 10), v3_type_node(0, 11), false, nullptr);
    // The same record now belongs to b, which shows that the element pool was reset as well.
    EXPECT_EQ(b, a);
    std::fflush(v3_journal().file);
    // The text has the application line and the base numbers, but not the wait function that the
    // first journal of a process begins with.
    EXPECT_EQ(v3_file_bytes(path("second.tst")),
              "/*%% basic_2.1 */\n e0 = top\n base_outnumber = 0\n base_outnumber = program.basenumber\n");
}

TEST_F(V3_open, TheLockFileIsTakenAndALockedModelOpensReadOnly)
{
    v3_flags().batch = false;
    std::string name = path("locked");
    Mes_print_capture capture;
    v3_open_model(name);
    EXPECT_TRUE(std::filesystem::exists(path("locked.lck")));
    EXPECT_FALSE(v3_flags().read_only);
    // Releasing also removes the file, as the next check shows.
    v3_release_lock();
    EXPECT_FALSE(std::filesystem::exists(path("locked.lck")));

    // Another process holds the lock: the batch dialog names no other
    // model, so this one is opened without ever being saved over.
    ASSERT_TRUE(fut_write_file(path("held.lck").c_str(), "", 0));
    std::string held = path("held");
    v3_open_model(held);
    EXPECT_TRUE(v3_flags().read_only);
    // The lock belongs to someone else, so it must still be there after the opening, and no
    // descriptor is held for it.
    EXPECT_TRUE(std::filesystem::exists(path("held.lck")));
    EXPECT_EQ(v3_open_state().lock_fd, -1);
}

TEST_F(V3_open, AFaultWritesTheCrashFileAndEndsWithStatusThree)
{
    const std::string crash = path("std.crash.top");
    // The block runs in a child process, so its working directory, flags and model do not reach
    // this one; only the files it leaves do. It changes directory because the crash file is
    // written to the current one. Status 9 sets a failed chdir apart from the expected 3.
    EXPECT_EXIT(
        {
            if (chdir(scratch_.path().c_str()) != 0)
                std::_Exit(9);
            v3_flags().batch = false;
            v3_flags().read_only = true;
            std::string name = path("crashing");
            v3_open_model(name);
            v3_element* a = nullptr;
            v3_new_element(&a, v3_type_node(0, 10), v3_type_node(0, 11), false, nullptr);
            v3_element_attach(v3_top_layer, a, true, 0, false);
            v3_install_signal_handlers();
            std::raise(SIGSEGV);
        },
        testing::ExitedWithCode(3), "");
    const std::string bytes = v3_file_bytes(crash);
    ASSERT_FALSE(bytes.empty());
    // The crash file starts like any model file, with the same magic.
    EXPECT_EQ(bytes.substr(0, 12), "01 VEK model");

    // In batch mode no crash file is written.
    std::filesystem::remove(crash);
    // Batch mode still holds here from SetUp, since the first child changed only its own copy of
    // the flags. An interrupt ends with status 3 too.
    EXPECT_EXIT(
        {
            if (chdir(scratch_.path().c_str()) != 0)
                std::_Exit(9);
            std::string name = path("batch");
            v3_open_model(name);
            v3_install_signal_handlers();
            std::raise(SIGINT);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_FALSE(std::filesystem::exists(crash));
}

} // namespace

namespace {

TEST_F(V3_open, AfterACrashInCleanupModeTheModelKeepsItsName)
{
    // Unlike the test above this one stays in its own process, so the working directory has to be
    // put back at the end.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(scratch_.path());
    v3_flags().batch = false;
    v3_flags().read_only = true;
    v3_flags().cleanup = true;
    std::string name = path("kept");
    Mes_print_capture capture;
    v3_open_model(name);
    // A copy of the name, to compare with after the crash file has been written.
    const std::string own = v3_layer_of(v3_top_layer)->name;
    v3_install_signal_handlers();
    sigjmp_buf recovery;
    // volatile, because an ordinary local changed after sigsetjmp may have an unspecified value
    // once the jump has come back.
    volatile int resumed = 0;
    // Returns 0 when called directly and nonzero when the handler jumps back. The 1 saves the
    // signal mask, so SIGSEGV, blocked while its handler runs, is let through again afterwards.
    if (sigsetjmp(recovery, 1) == 0) {
        // Set only after sigsetjmp has filled the buffer; a jump to an unfilled one is undefined.
        v3_recovery_point = &recovery;
        std::raise(SIGSEGV);
    } else {
        resumed = 1;
    }
    // The buffer is a local, so the global pointer must not outlive this test.
    v3_recovery_point = nullptr;
    v3_signals_armed = true;
    // The handlers would otherwise stay installed for the tests that follow in this process.
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTRAP, SIGABRT, SIGBUS, SIGSEGV, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1,
                  SIGUSR2, SIGILL, SIGFPE})
        std::signal(s, SIG_DFL);
    std::filesystem::current_path(before);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(std::filesystem::exists(path("std.crash.top")));
    // Writing the crash file under another name must not rename the open model.
    EXPECT_EQ(v3_layer_of(v3_top_layer)->name, own);
}

} // namespace

namespace {

// Counts the programs it is asked to run.
class Counting_runner : public V3_script_runner {
public:
    // Notes the path and reports success without reading the file, so the programs' content does
    // not matter.
    int run_file(const std::string& path, int, const char* const*) override
    {
        runs.push_back(path);
        return 0;
    }
    std::vector<std::string> runs;
};

TEST_F(V3_open, OpeningAModelRunsNoneOfItsPrograms)
{
    Counting_runner runner;
    // The runner that was installed is kept and put back at the end, because this one is a local.
    V3_script_runner* before = v3_install_script_runner(&runner, "test");
    ASSERT_TRUE(fut_write_file(path("part.kex").c_str(), "x = 1\n", 6));
    ASSERT_TRUE(fut_write_file(path("file_kex.kex").c_str(), "x = 1\n", 6));
    v3_flags().file_events = true;
    v3_model_event_program = path("file_kex.kex");
    Mes_print_capture capture;
    {
        // A model file to read.
        v3_element* top = v3_fixture_top("part");
        v3_fixture_point(top, 1, 2);
        ASSERT_TRUE(fil_write_all(top, path("part").c_str()));
    }
    // The save ran the event program twice (before and after writing).
    EXPECT_EQ(runner.runs.size(), 2u);
    // Emptied so that whatever is recorded from here on comes from the opening.
    runner.runs.clear();
    std::string name = path("part");
    EXPECT_EQ(v3_open_model(name), 0);
    EXPECT_TRUE(runner.runs.empty());
    // A user element's own program waits while a model is read.
    ++v3_model_read_depth;
    v3_run_user_element_script(v3_top_layer, path("part").c_str());
    --v3_model_read_depth;
    EXPECT_TRUE(runner.runs.empty());
    // The same call with the depth back at zero runs once, which shows that the depth alone had
    // stopped it.
    v3_run_user_element_script(v3_top_layer, path("part").c_str());
    EXPECT_EQ(runner.runs.size(), 1u);
    v3_install_script_runner(before, "test");
    // This name is process-wide and TearDown does not clear it.
    v3_model_event_program.clear();
}

} // namespace

#include "v3_base/v3_kex_cell.h"

namespace {

TEST(V3_filename_parameter, ArgumentsAreCheckedAndTheTextCut)
{
    v3_kex_symbol text;
    text.kind = v3_kex_string;
    const std::string long_name(300, 'f');
    // The cell points into long_name, which therefore has to live as long as the cells do.
    text.text = long_name.c_str();
    v3_kex_symbol number;
    // Only the kind is set, as a wrong kind is what should be refused.
    number.kind = v3_kex_integer;
    // Both cells are valid strings, so the number of arguments is the one reason to refuse them.
    v3_kex_symbol two[2] = {text, text};
    EXPECT_EQ(filenamepar_set(2, two), "Too many parameters");
    EXPECT_EQ(filenamepar_set(0, nullptr), "filename parameter missing");
    EXPECT_EQ(filenamepar_set(1, &number), "Wrong parameters (not a string)");
    EXPECT_EQ(filenamepar_set(1, &text), "");
    // Of the 300 characters the first 255 are kept, and the cut is not reported as an error: the
    // call before returned an empty text.
    EXPECT_EQ(std::string(v3_filename_parameter()), long_name.substr(0, 255));
}

} // namespace

namespace {

TEST_F(V3_open, TheLogStartsWithTheModelAndTheLogBeforeIsKept)
{
    Mes_print_capture capture;
    {
        v3_element* top = v3_fixture_top("logged");
        v3_fixture_point(top, 1, 2);
        ASSERT_TRUE(fil_write_all(top, path("logged").c_str()));
    }
    // Taken before the opening, so the log is compared with the file as it was saved.
    const std::string model = v3_file_bytes(path("logged.top"));
    ASSERT_TRUE(fut_write_file(path("logged.log").c_str(), "old log", 7));
    v3_flags().log = true;
    std::string name = path("logged");
    ASSERT_EQ(v3_open_model(name), 0);
    // Closed first, so that all of the log is in the file when it is read.
    fil_close_logfile();
    // Nothing was done to the model after opening, so the log is still an exact copy of the model
    // file.
    EXPECT_EQ(v3_file_bytes(path("logged.log")), model);
    // The earlier log has moved from ".log" to ".llg" with its content unchanged.
    EXPECT_EQ(v3_file_bytes(path("logged.llg")), "old log");
}

} // namespace
