// Reservations of models between engine runs: a run that loads a model for
// writing holds it through its lock file until it ends, and every way out
// leaves it reserved for its user without a session; the shared list of
// reservations never goes into the installation.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// m.mod, saved by a run of its own.
void make_model()
{
    write_text("t.kex", "s = new_object(application.o_scalar)\nset_objval(s, \"val\", 3)\n"
                        "model_save(top, false, true, \"m.mod\", \"first\")\n");
    const Engine_result r = run_engine({"-batch", "-start", "t.kex"});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(fs::exists("m.mod"));
}

// Whether the process has ended (it stays to be waited for).
bool ended(const Engine_process& process)
{
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(process.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == process.pid;
}

// A run of the login that holds m.mod until the file "go" appears, once it
// holds it (it says so), or ended without (`holds` tells). A loaded machine
// may take long to start it: what the case does next needs the hold in
// place, or it tells a wrong story.
Engine_process hold_model(const std::string& login, const std::function<void()>& in_child = {})
{
    std::error_code error;
    fs::remove("go", error);
    write_text("hold.kex", "`holding` nl\nwhile existf(\"go\") = false do sleep(1) end\n");
    const Engine_process holder = start_program(engine_arguments({"-batch", "m.mod", "-start", "hold.kex"}),
                                                {"ZOR_LOGIN=" + login}, in_child);
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!contains(read_text(holder.out_path), "holding") && !ended(holder) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // One that never held is not left waiting for "go".
    if (!contains(read_text(holder.out_path), "holding"))
        ::kill(holder.pid, SIGKILL);
    return holder;
}

// The holder's output says it holds the model.
::testing::AssertionResult holds(const Engine_process& holder)
{
    const std::string out = read_text(holder.out_path);
    if (contains(out, "holding"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the holder never held the model:\n" << out << read_text(holder.err_path);
}

Engine_result open_as(const std::string& login) { return run_engine({"-batch", "m.mod"}, {"ZOR_LOGIN=" + login}); }

// The line of a lock file that names the session holding it.
std::string session_line(const std::string& lock)
{
    std::smatch line;
    return std::regex_search(lock, line, std::regex("\n +session [^\n]*")) ? line.str() : std::string();
}

const char* const refused = "already reserved by other user";
const char* const going_on = "Going on anyway";

// A holder's reservation in its lock file (a run with windows says it
// nowhere else).
void wait_for_the_hold()
{
    for (int i = 0; i < 2000 && !contains(read_text(".m.mod.lck"), "reserved for write access"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// An X server of the case's own (which the case may take away): its display
// number, or empty (and no server) when none could be started.
std::string own_x_server(Engine_process& server)
{
    server = start_program({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    std::string number;
    for (int i = 0; i < 1000 && number.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string out = read_text(server.out_path);
        if (!out.empty() && out.back() == '\n')
            number = out.substr(0, out.size() - 1);
    }
    if (number.empty()) {
        ::kill(server.pid, SIGKILL);
        finish_program(server);
    }
    return number;
}

}  // namespace

TEST(Reservations, AnotherUserIsRefusedWhileTheModelIsHeldAndItsUserOpensItQuietlyAfterTheEnd)
{
    clear_scratch();
    make_model();
    const Engine_process holder = hold_model("ann");
    ASSERT_TRUE(holds(holder));
    const std::string lock = read_text(".m.mod.lck");
    EXPECT_TRUE(contains(lock, "user 'ann'")) << lock;
    EXPECT_FALSE(contains(lock, "no session")) << lock;

    const Engine_result bob = open_as("bob");
    EXPECT_EQ(bob.status, 3) << bob.out;
    EXPECT_TRUE(contains(bob.out, refused)) << bob.out;
    EXPECT_TRUE(contains(bob.out, "m.mod  not loaded")) << bob.out;
    // Refused is not "no model": no new model takes the name.
    EXPECT_FALSE(contains(bob.out, "is not a Tarsel model")) << bob.out;
    EXPECT_TRUE(contains(bob.err, "cannot be reserved for writing (-read_only opens it without writing)")) << bob.err;
    EXPECT_TRUE(contains(read_text("site/d2con_config/lockinfo.lta"), "user 'ann'"));

    write_text("go", "");
    const Engine_result ann = finish_program(holder);
    EXPECT_EQ(ann.status, 0) << ann.out;
    EXPECT_TRUE(contains(read_text(".m.mod.lck"), "no session"));

    // Kept for its user without a session: no question for ann, still
    // refused to bob.
    const Engine_result again = open_as("ann");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_FALSE(contains(again.out, going_on)) << again.out;
    EXPECT_FALSE(contains(again.out, refused)) << again.out;
    EXPECT_EQ(open_as("bob").status, 3);
}

TEST(Reservations, AKilledHoldersReservationStaysAndOnlyItsUserGoesOnWithAWarning)
{
    clear_scratch();
    make_model();
    const Engine_process holder = hold_model("ann");
    ASSERT_TRUE(holds(holder));
    ::kill(holder.pid, SIGKILL);
    EXPECT_EQ(finish_program(holder).status, 128 + SIGKILL);
    EXPECT_FALSE(contains(read_text(".m.mod.lck"), "no session"));

    EXPECT_EQ(open_as("bob").status, 3);
    const Engine_result ann = open_as("ann");
    EXPECT_EQ(ann.status, 0) << ann.out;
    EXPECT_TRUE(contains(ann.out, going_on)) << ann.out;
    EXPECT_TRUE(contains(ann.out, "Danger of unintended overwriting.")) << ann.out;
    EXPECT_TRUE(contains(read_text(".m.mod.lck"), "no session"));
}

// A second run of the holder's user goes on with a warning; at its end the
// holder still holds the model, so that a third run is warned as well,
// also when the second one saved the model meanwhile.
TEST(Reservations, ARunBesideARunningHolderOfItsUserLeavesTheHoldToIt)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"loaded", {"-batch", "m.mod"}},
        {"saved", {"-batch", "m.mod", "-start", "save.kex"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_scratch();
        make_model();
        write_text("save.kex", "model_save(model(\"m\"), true, true, \"m.mod\", \"beside\")\n");
        const Engine_process holder = hold_model("ann");
        ASSERT_TRUE(holds(holder));
        const std::string held = read_text(".m.mod.lck");

        const Engine_result beside = run_engine(c.arguments, {"ZOR_LOGIN=ann"});
        EXPECT_EQ(beside.status, 0) << beside.out;
        EXPECT_TRUE(contains(beside.out, going_on)) << beside.out;
        const std::string lock = read_text(".m.mod.lck");
        EXPECT_TRUE(contains(lock, "user 'ann'")) << lock;
        EXPECT_FALSE(contains(lock, "no session")) << lock;
        // The holder's own mark, not the second run's.
        EXPECT_EQ(session_line(lock), session_line(held)) << lock;
        EXPECT_FALSE(session_line(held).empty()) << held;
        EXPECT_FALSE(contains(read_text("site/d2con_config/lockinfo.lta"), "no session"));

        const Engine_result third = open_as("ann");
        EXPECT_TRUE(contains(third.out, going_on)) << third.out;
        EXPECT_EQ(open_as("bob").status, 3);

        write_text("go", "");
        EXPECT_EQ(finish_program(holder).status, 0);
        EXPECT_TRUE(contains(read_text(".m.mod.lck"), "no session"));
        EXPECT_FALSE(contains(open_as("ann").out, going_on));
    }
}

// Terminated, hung up or interrupted (Ctrl-C): the exit operations run,
// then the signal's own end.
TEST(Reservations, ATerminatedRunLeavesItsModelWithoutASession)
{
    for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
        clear_scratch();
        make_model();
        const Engine_process holder = hold_model("ann");
        ASSERT_TRUE(holds(holder));
        ::kill(holder.pid, signal_number);
        EXPECT_EQ(finish_program(holder).status, 128 + signal_number);
        const std::string lock = read_text(".m.mod.lck");
        EXPECT_TRUE(contains(lock, "user 'ann'")) << signal_number << " " << lock;
        EXPECT_TRUE(contains(lock, "no session")) << signal_number << " " << lock;
        const Engine_result ann = open_as("ann");
        EXPECT_FALSE(contains(ann.out, going_on)) << signal_number << " " << ann.out;
    }
}

// A run started with hangups and interrupts ignored (nohup, a background
// job) goes on through them.
TEST(Reservations, ARunStartedWithHangupsAndInterruptsIgnoredGoesOnThroughThem)
{
    clear_scratch();
    make_model();
    const Engine_process holder = hold_model("ann", [] {
        std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGINT, SIG_IGN);
    });
    ASSERT_TRUE(holds(holder));
    ::kill(holder.pid, SIGHUP);
    ::kill(holder.pid, SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    write_text("go", "");
    const Engine_result ann = finish_program(holder);
    EXPECT_EQ(ann.status, 0) << ann.out;
    EXPECT_TRUE(contains(read_text(".m.mod.lck"), "no session"));
}

TEST(Reservations, ALostDisplayEndsTheRunWithItsModelWithoutASession)
{
    clear_scratch();
    make_model();
    // A server of the case's own, which the case takes away.
    Engine_process server;
    const std::string number = own_x_server(server);
    if (number.empty())
        GTEST_SKIP() << "no Xvfb of our own could be started";
    const Engine_process holder =
        start_engine({"-geometry", "300x200", "m.mod"}, {"DISPLAY=:" + number, "ZOR_LOGIN=ann"});
    wait_for_the_hold();
    // Settled in its loop before the display goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(server.pid, SIGTERM);
    finish_program(server);
    const Engine_result ended = finish_program(holder, 30);
    EXPECT_NE(ended.status, 128 + SIGKILL) << "the run did not end when its display went";
    const std::string lock = read_text(".m.mod.lck");
    EXPECT_TRUE(contains(lock, "user 'ann'")) << lock;
    EXPECT_TRUE(contains(lock, "no session")) << lock << ended.out;
}

namespace {

// The files of a directory tree with their sizes and times.
std::vector<std::string> listing(const fs::path& top)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(top, error))
        if (e.is_regular_file())
            files.push_back(e.path().string() + " " + std::to_string(e.file_size()) + " " +
                            std::to_string(e.last_write_time().time_since_epoch().count()));
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(Reservations, WithoutASiteDirectoryTheListGoesToTheUsersConfigurationNeverIntoTheInstallation)
{
    clear_scratch();
    const fs::path installation = fs::path(ENGINE_PATH).parent_path() / "d2con_config";
    const std::vector<std::string> before = listing(installation);

    // A new file: nobody held it, no list is written.
    write_text("t.kex", "s = new_object(application.o_scalar)\nset_objval(s, \"val\", 3)\n"
                        "model_save(top, false, true, \"m.mod\", \"first\")\n");
    ASSERT_EQ(run_engine_as_given({"-batch", "-start", "t.kex"}).status, 0);
    EXPECT_FALSE(fs::exists("d2con_config/lockinfo.lta"));

    // Loaded for writing and saved back: reserved, and kept at the end.
    write_text("back.kex", "m = model(\"m\")\ns = new_object(application.o_scalar)\nset_objval(s, \"val\", 4)\n"
                           "model_save(m, true, true, \"m.mod\", \"second\")\n");
    const Engine_result back = run_engine_as_given({"-batch", "m.mod", "-start", "back.kex"});
    EXPECT_EQ(back.status, 0) << back.out;
    EXPECT_TRUE(contains(read_text("d2con_config/lockinfo.lta"), "no session"));
    EXPECT_TRUE(contains(read_text(".m.mod.lck"), "no session"));
    // A write-back at the end of a run, the same.
    const Engine_result written_back = run_engine_as_given({"-batch", "-writeback", "m.mod"});
    EXPECT_EQ(written_back.status, 0) << written_back.out;
    EXPECT_TRUE(contains(read_text(".m.mod.lck"), "no session"));
    EXPECT_EQ(listing(installation), before);
}

// A run with windows that holds its model and is asked to end (a
// termination, an interrupt) in the middle of a save of it: the program
// ends by the signal, the model keeps its old content with no temporary
// file beside it, and its lock says no session holds it.
TEST(Reservations, ARequestToEndDuringASaveWithWindowsLeavesTheModelAsItWasWithoutASession)
{
    Engine_process server;
    const std::string number = own_x_server(server);
    if (number.empty())
        GTEST_SKIP() << "no Xvfb of our own could be started";
    const std::string program = big_save_program("model_save(model(), true, true, \"m.mod\", \"made\")");
    for (const int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        clear_scratch();
        make_model();
        const std::string before = read_text("m.mod");
        write_text("save.kex", program);
        const Interrupted_write w = interrupt_engine_write({"-geometry", "300x200", "m.mod", "-start", "save.kex"},
                                                           {"DISPLAY=:" + number, "ZOR_LOGIN=ann"}, "m.mod",
                                                           signal_number);
        ASSERT_TRUE(w.caught) << "the save was not caught in the middle of its write\n" << w.result.out << w.result.err;
        EXPECT_EQ(w.result.status, 128 + signal_number) << w.result.out << w.result.err;
        EXPECT_EQ(temporaries_of("m.mod"), std::vector<std::string>{});
        EXPECT_EQ(read_text("m.mod"), before);
        EXPECT_FALSE(contains(w.result.out, "saved")) << w.result.out;
        const std::string lock = read_text(".m.mod.lck");
        EXPECT_TRUE(contains(lock, "user 'ann'")) << lock;
        EXPECT_TRUE(contains(lock, "no session")) << lock << w.result.out;
    }
    // Waiting in its main loop, the run ends at once (its handler wakes
    // the loop; the way out of a run that never comes back to it would
    // take 5 s and give back no reservation).
    clear_scratch();
    make_model();
    const Engine_process idle =
        start_engine({"-geometry", "300x200", "m.mod"}, {"DISPLAY=:" + number, "ZOR_LOGIN=ann"});
    wait_for_the_hold();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ::kill(idle.pid, SIGTERM);
    const Engine_result ended = finish_program(idle, 3);
    EXPECT_EQ(ended.status, 128 + SIGTERM) << ended.out << ended.err;
    EXPECT_TRUE(contains(read_text(".m.mod.lck"), "no session")) << read_text(".m.mod.lck");
    ::kill(server.pid, SIGTERM);
    finish_program(server);
}

namespace {

// A model of about 100,000 objects (some megabytes to write back), saved as
// m.mod by a run of its own.
void make_large_model()
{
    write_text("large.kex", big_save_program("model_save(model(), false, true, \"m.mod\", \"large\")", 14286));
    const Engine_result r = run_engine({"-batch", "-start", "large.kex"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_TRUE(contains(r.out, "Writing 100030 objects")) << r.out;
}

// How long the write of m.mod takes in a write-back run: from its temporary
// file's appearance to the end of the run.
double write_back_seconds()
{
    const Engine_process run = start_engine({"-batch", "-writeback", "m.mod"});
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (temporaries_of("m.mod").empty() && !ended(run) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto begun = std::chrono::steady_clock::now();
    while (!ended(run) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    EXPECT_EQ(finish_program(run).status, 0);
    return seconds;
}

// A lock file or the shared list that names no session holding a model.
::testing::AssertionResult free_of_sessions(const std::string& file)
{
    const std::string text = read_text(file);
    static const std::regex held("\n +session [^\n]*");
    std::smatch line;
    if (contains(text, "no session") && !std::regex_search(text, line, held))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file << " holds a session:\n" << text;
}

}  // namespace

// A write-back of a large model asked to end (a termination, an interrupt)
// at random moments of its write: every run ends by the signal, leaving the
// old file or the new one whole, no temporary file, and its reservation
// given back in the lock file and the shared list (the user's next run is
// not warned); a stopped save says so and nothing else is reported.
TEST(Reservations, AWriteBackAskedToEndAtRandomMomentsLeavesTheOldOrTheNewFileAndNoSession)
{
    clear_scratch();
    make_large_model();
    const std::string old_file = read_text("m.mod");
    // The file an uninterrupted write-back makes, without what names its
    // run, once the model was reserved before (as in every round).
    (void)write_back_seconds();
    write_text("m.mod", old_file);
    double seconds = write_back_seconds();
    const std::string new_file = saved_model_without_run(read_text("m.mod"));
    ASSERT_NE(new_file, saved_model_without_run(old_file));
    ASSERT_TRUE(free_of_sessions(".m.mod.lck"));
    ASSERT_TRUE(free_of_sessions("site/d2con_config/lockinfo.lta"));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    int stopped = 0, completed = 0, ended_first = 0;
    for (int round = 0; round < 50; ++round) {
        const int signal_number = round % 5 == 4 ? SIGINT : SIGTERM;
        const double after = std::uniform_real_distribution<double>(0.0, seconds)(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ", signal " +
                     std::to_string(signal_number) + " " + std::to_string(after) + " s into the write");
        write_text("m.mod", old_file);
        const Interrupted_write w =
            interrupt_engine_write({"-batch", "-writeback", "m.mod"}, {}, "m.mod", signal_number, 60, after);
        const std::string& out = w.result.out;
        EXPECT_EQ(w.result.status, w.signalled ? 128 + signal_number : 0) << out << w.result.err;
        EXPECT_EQ(temporaries_of("m.mod"), std::vector<std::string>{});
        const std::string file = read_text("m.mod");
        const bool old = file == old_file;
        EXPECT_TRUE(old || saved_model_without_run(file) == new_file) << "m.mod is neither the old file nor the new";
        if (old) {
            EXPECT_TRUE(contains(out, "The save was stopped - the file  m.mod  is left as it was.")) << out;
        }
        for (const char* misleading : {"Closing file failed", "cannot be opened for write access",
                                       "must be able to create or write on file", "missing access rights",
                                       "Danger of unintended overwriting", "not every model was written back"})
            EXPECT_FALSE(contains(out + w.result.err, misleading)) << out << w.result.err;
        EXPECT_TRUE(free_of_sessions(".m.mod.lck"));
        EXPECT_TRUE(free_of_sessions("site/d2con_config/lockinfo.lta"));
        (w.signalled ? old ? stopped : completed : ended_first) += 1;
        // A write that ended before the moment was shorter than the one
        // measured: the later moments fall within the shortest seen.
        if (!w.signalled)
            seconds = std::min(seconds, after);
        if (::testing::Test::HasFailure())
            break;
    }
    std::printf("write-back asked to end: %d stopped, %d completed, %d ended before the signal\n", stopped,
                completed, ended_first);
    // The rounds reached the write itself.
    EXPECT_GT(stopped, 0);
}
