#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"
#include "runtime/sys.h"
#include "runtime/zor_out_of_memory.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> boxes;
int box(const char* text)
{
    boxes.push_back(text);
    return 7;
}

} // namespace

TEST(Fau, WithoutADisplayTextsArePrinted)
{
    Mes_print_capture captured;
    EXPECT_EQ(fau_severe_error("Not yet implemented!"), 0);
    fau_error_log("milder");
    EXPECT_EQ(fau_default_signal_handler(0), 0);
    EXPECT_EQ(captured.text(),
              "Not yet implemented!\n unrecognised signal received \nmilder\n unrecognised signal received \n");
}

TEST(Fau, TheDisplayShowsTextsWithTheirButtons)
{
    boxes.clear();
    struct Boxes : Fau_display_interface {
        zor_boolean has_message_box() override { return true; }
        int message_box(const char* text) override { return box(text); }
    } display;
    fau_install_display(&display, "test");
    EXPECT_EQ(fau_severe_error("severe"), 7);
    fau_error_log("log");
    fut_batch = true; // batch runs never open a box
    {
        Mes_print_capture captured;
        fau_error_log("batch");
        EXPECT_EQ(captured.text(), "batch\n");
    }
    fut_batch = false;
    fau_install_display(nullptr, nullptr);
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "severe [Traceback][Save][Quit][Continue][Debug][Error report] ",
                         "log[Continue][Error report]",
                     }));
}

TEST(Fau, XErrorReportSwitch)
{
    EXPECT_TRUE(fau_get_x_error_report());
    fau_set_x_error_report(false);
    EXPECT_FALSE(fau_get_x_error_report());
    fau_set_x_error_report(true);
}

// Death tests match the child's standard error; the fatal path prints on
// standard output, so the child joins the two first (after sending out what
// the test runner left in the buffer).
void join_output()
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

// A crash action that prints what it is given, on standard output as the
// fatal path does.
struct Printing_crash : Fau_crash_interface {
    void (*action)() = nullptr;
    void crash_action() override { action(); }
};

void install_crash_action(void (*action)())
{
    static Printing_crash crash;
    crash.action = action;
    fau_install_crash(&crash, "test");
}

TEST(FauDeathTest, CrashPrintsRunsTheCrashActionAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            join_output();
            fau_make_it_crash("missing basket");
        },
        testing::ExitedWithCode(1), "missing basket\ncrash action has not been implemented in this system\n");
    EXPECT_EXIT(
        {
            join_output();
            install_crash_action([] { std::printf("journal closed\n"); });
            zor_out_of_memory("mem_alloc");
        },
        testing::ExitedWithCode(1), "FATAL: mem_alloc - out of memory\njournal closed\n");
    EXPECT_EXIT(
        {
            join_output();
            install_crash_action([] { std::printf("journal closed\n"); });
            fau_exit_program(3);
        },
        testing::ExitedWithCode(3), "journal closed");
    // A fatal error inside the crash action ends at once, without running it again.
    EXPECT_EXIT(
        {
            join_output();
            install_crash_action([] {
                std::printf("closing\n");
                fau_make_it_crash("second fault");
            });
            fau_make_it_crash("first fault");
        },
        testing::ExitedWithCode(1), "first fault\nclosing\nsecond fault\n$");
}

#if !defined(ZOR_SANITIZE) // the sanitizer refuses such a size before operator new sees it fail
TEST(FauDeathTest, ExhaustedOperatorNewEndsThroughTheFatalPath)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each way the runtime is first used installs the handler.
    const std::vector<void (*)()> starts = {
        [] { zor_install_new_handler(); },
        [] { fut_init(); },
        [] { mem_free(mem_alloc(16)); },
    };
    for (auto start : starts) {
        EXPECT_EXIT(
            {
                join_output();
                start();
                volatile std::size_t huge = std::size_t{1} << 62;
                char* block = new char[huge];
                std::printf("got %p\n", static_cast<void*>(block));
                std::_Exit(2);
            },
            testing::ExitedWithCode(1), "FATAL: operator new - out of memory\ncrash action has not been implemented");
    }
}
#endif

// A fault runs the crash routines from its handler (the struck code cannot
// go on); a termination request only notes itself there: the program goes
// on to its next safe point, where the crash routines run and the signal
// ends it.
TEST(FauDeathTest, FaultsEndAtOnceAndRequestsAtTheNextSafePointBothThroughTheCrashRoutines)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int signal_number;
        const char* printed;
    };
    const Case cases[] = {
        {SIGTERM, "^ signal 15 \\(Terminated\\) received \nafter the handler\nhook 15\ncrash action has not been "
                  "implemented"},
        {SIGINT, "^ signal 2 \\(Interrupt\\) received \nafter the handler\nhook 2\n"},
        {SIGSEGV, "^ signal 11 \\(Segmentation fault\\) received \nhook 11\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                join_output();
                static struct : Fau_crash_interface {
                    void on_signal(int signal_number) override { std::printf("hook %d\n", signal_number); }
                } hook;
                fau_install_crash(&hook, "test");
                fau_arm_signal_handlers();
                std::raise(c.signal_number);
                std::printf("after the handler\n");
                if (fau_requested_signal() != c.signal_number)
                    std::_Exit(2);
                fau_end_on_request();
                std::_Exit(3);
            },
            testing::KilledBySignal(c.signal_number), c.printed);
    }
}

// After a request, a replacement that the program finishes is not put in
// place; a second request, or no safe point within the crash routines'
// time, ends the program with what is safe in the handler, and a crash
// routine that waits for ever (for a lock the interrupted code holds) ends
// after that time. The temporary file of an open replacement is gone on
// every way out.
TEST(FauDeathTest, ARequestEndsWithinTheCrashRoutinesLimitAndRemovesTheOpenReplacements)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string target = (std::filesystem::temp_directory_path() / "open_replacement.txt").string();
    const std::string refused = (std::filesystem::temp_directory_path() / "refused.txt").string();
    const auto leftovers = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            n += e.path().filename().string().find(".part-") != std::string::npos ? 1 : 0;
        return n;
    };
    enum class Then { second_request, no_safe_point, stuck_routine };
    const struct {
        Then then;
        const char* printed;
    } cases[] = {
        {Then::second_request, "received \nnot replaced\n$"},
        {Then::no_safe_point, "received \nnot replaced\n$"},
        {Then::stuck_routine, "received \nnot replaced\nwaiting\n$"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                join_output();
                static struct : Fau_crash_interface {
                    void crash_action() override
                    {
                        std::printf("waiting\n");
                        std::fflush(stdout);
                        for (;;)
                            pause();
                    }
                } stuck;
                fau_install_crash(&stuck, "test");
                fau_arm_signal_handlers();
                static Fut_replacement open(target.c_str());
                if (open.fd() < 0 || *open.temporary() == 0)
                    std::_Exit(2);
                std::raise(SIGTERM);
                {
                    Fut_replacement late(refused.c_str());
                    if (late.fd() < 0 || write(late.fd(), "x", 1) != 1 || late.finish(true))
                        std::_Exit(4);
                }
                std::printf("not replaced\n");
                std::fflush(stdout);
                if (c.then == Then::second_request)
                    std::raise(SIGTERM);
                else if (c.then == Then::stuck_routine)
                    fau_end_on_request();
                for (;;)
                    pause();
            },
            testing::KilledBySignal(SIGTERM), c.printed);
        EXPECT_EQ(leftovers(), 0);
        EXPECT_FALSE(std::filesystem::exists(refused));
    }
    EXPECT_EXIT(
        {
            join_output();
            static Fut_replacement open(target.c_str());
            if (open.fd() < 0 || *open.temporary() == 0)
                std::_Exit(2);
            fau_exit_program(3);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(leftovers(), 0);
    EXPECT_FALSE(std::filesystem::exists(target));
}

// The program's own end: a request that comes on the way lets its writes
// through and ends the program by the signal at the end of the way; one
// that comes after it ends the program at once, without a safe point.
TEST(FauDeathTest, TheWayOutWritesThroughARequestAndThenEndsByItsSignal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string target = (std::filesystem::temp_directory_path() / "way_out.txt").string();
    for (const bool request_on_the_way : {true, false}) {
        std::filesystem::remove(target);
        EXPECT_EXIT(
            {
                join_output();
                fau_arm_signal_handlers();
                fau_begin_way_out();
                if (request_on_the_way)
                    std::raise(SIGTERM);
                Fut_replacement file(target.c_str());
                const bool placed = file.fd() >= 0 && write(file.fd(), "x", 1) == 1 && file.finish(true);
                std::printf(placed ? "placed\n" : "not placed\n");
                std::fflush(stdout);
                fau_way_out_done();
                std::printf("after the way out\n");
                std::fflush(stdout);
                std::raise(SIGTERM);
                std::_Exit(3);
            },
            testing::KilledBySignal(SIGTERM),
            request_on_the_way ? "received \nplaced\n$" : "^placed\nafter the way out\n$");
        EXPECT_TRUE(std::filesystem::exists(target));
    }
}

TEST(Sys, SystemAnswersTheExitStatus)
{
    struct Case {
        const char* command;
        int status;
    };
    const Case cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"test \"$LANG\" = C", 0}, // the child runs in the POSIX locale
        {"kill -9 $$", -1},        // ended by a signal
        {"no_such_command_anywhere 2>/dev/null", 127},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys_system(c.command), c.status) << c.command;
    EXPECT_EQ(sys_system(nullptr), -1);
}

// A program run with an argument vector gets every argument as it is (no
// shell between), runs in the folder it is given, and its end is told
// apart: a status, a signal, or no start at all with the system's reason.
TEST(Sys, AProgramRunsWithItsArgumentsAsTheyAreInItsFolderAndItsEndIsTold)
{
    Scratch_dir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string here = std::filesystem::current_path().string();
    const Sys_run_result run = sys_run_program(
        {"/bin/sh", "-c", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > out; pwd >> out", "sh", "a b", "'q\"",
         "-x", "$HOME", ";rm"},
        dir.path());
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Scratch_dir::read(dir / "out"),
              "[a b]['q\"][-x][$HOME][;rm]" + std::filesystem::canonical(dir.path()).string() + "\n");
    EXPECT_EQ(std::filesystem::current_path().string(), here);

    struct Case {
        std::vector<std::string> arguments;
        std::string directory;
        bool exited;
        int status, signal, start_error;
    };
    const Case cases[] = {
        {{"/bin/sh", "-c", "exit 3"}, "", true, 3, 0, 0},
        {{"/bin/sh", "-c", "kill -TERM $$"}, "", false, -1, SIGTERM, 0},
        {{dir / "no_such_program"}, "", false, -1, 0, ENOENT},
        {{"/bin/sh", "-c", "exit 0"}, dir / "no_such_folder", false, -1, 0, ENOENT},
        {{dir.path()}, "", false, -1, 0, EACCES},
    };
    for (const Case& c : cases) {
        const Sys_run_result r = sys_run_program(c.arguments, c.directory);
        EXPECT_EQ(r.exited, c.exited) << c.arguments.back();
        EXPECT_EQ(r.status, c.status) << c.arguments.back();
        EXPECT_EQ(r.signal, c.signal) << c.arguments.back();
        EXPECT_EQ(r.start_error, c.start_error) << c.arguments.back();
    }
}

// A program's standard output is read whole while it runs (more than a
// pipe holds too) and its standard error is not; a program not started
// gives nothing.
TEST(Sys, AProgramsOutputIsReadWhileItRuns)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string output;
        bool exited;
        int status;
    };
    const Case cases[] = {
        {{"/bin/sh", "-c", "printf 'a b\\n'; echo not this >&2; exit 4"}, "a b\n", true, 4},
        {{"/bin/sh", "-c", "head -c 300000 /dev/zero"}, std::string(300000, '\0'), true, 0},
        {{"/bin/sh", "-c", "printf half; kill -TERM $$"}, "half", false, -1},
        {{"/no/such/program"}, "", false, -1},
    };
    for (const Case& c : cases) {
        std::string output = "left over";
        const Sys_run_result r = sys_run_program_output(c.arguments, "", &output);
        EXPECT_EQ(output, c.output) << c.arguments.back();
        EXPECT_EQ(r.exited, c.exited) << c.arguments.back();
        EXPECT_EQ(r.status, c.status) << c.arguments.back();
    }
}

// A name is found along PATH as a shell finds it: the first entry that holds
// a program of that name that may be run; a name with a "/" is itself.
TEST(Sys, AProgramIsFoundAlongThePath)
{
    Scratch_dir first, second;
    ASSERT_FALSE(first.path().empty());
    ASSERT_FALSE(second.path().empty());
    Scratch_dir::write(first / "plain", "not a program\n");
    std::filesystem::create_directory(first / "folder");
    for (const std::string& p : {second / "plain", second / "tool", first / "folder/x"}) {
        Scratch_dir::write(p, "#!/bin/sh\n");
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    }
    const char* previous = std::getenv("PATH");
    const std::string kept = previous != nullptr ? previous : "";
    setenv("PATH", (first.path() + ":" + second.path()).c_str(), 1);
    const struct {
        std::string name;
        std::string found;
    } cases[] = {
        {"tool", second / "tool"},
        // Not one that may be run: the next entry's.
        {"plain", second / "plain"},
        {"folder", ""},
        {"missing", ""},
        {"", ""},
        {"rel/x", "rel/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys_find_program(c.name), c.found) << c.name;
    setenv("PATH", kept.c_str(), 1);
}
