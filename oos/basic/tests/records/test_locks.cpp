// Reservations between sessions: every session is a runner process with a
// login of its own, sharing the scratch system configuration directory
// (and its "lockinfo.lta") and the model directory.

#include "zor_test_paths.h"
#include "rec_fixture.h"

#include "basic_records/v_lockinfo.h"
#include "basic_records/v_lockfile.h"

#include "file_io/his_entry.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Sessions share nothing in memory with the test or with each other. What one leaves for the next
// is in the files below "system" and "models", which the tests then read directly or through
// reservation().
class Basic_locks : public ::testing::Test {
protected:
    void SetUp() override
    {
        rec_register();
        // A scratch directory outlives the run that made it.
        for (const char* d : {"system", "models"})
            fs::remove_all(d);
        fs::create_directories("system");
        fs::create_directories("models");
        // An empty script saved as a model gives a real model file to reserve. Without it no test
        // here means anything, hence the assertion.
        const Rec_run made = rec_run_program({"-save", "models/m.mod", program("empty.kex", "")});
        ASSERT_EQ(made.exit_code, 0) << made.output;
        model_ = fs::absolute("models/m.mod").string();
    }
    // A session of the login with the operations given.
    Rec_run session(const char* login, std::vector<std::string> operations)
    {
        std::vector<std::string> arguments{"-login", login, "-config_dir", "system"};
        for (std::string& o : operations)
            arguments.push_back(o);
        fs::create_directories(std::string("home_") + login);
        return rec_run_program(arguments);
    }
    std::string program(const char* name, const char* text)
    {
        return rec_write(name, text);
    }
    // Reads the reservation from within the test process. For a file that nobody holds, the
    // entry's user stays empty, which is how the tests recognise a free file.
    static Zor_history_entry reservation(const std::string& path)
    {
        Zor_history_entry r;
        Basic_lockinfo::read_reservation(path.c_str(), &r);
        return r;
    }
    std::string model_;
};

bool has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(Basic_locks, OpeningForWriteMakesTheLockFileAndTheSharedListWithoutExecuteBits)
{
    const Rec_run a = session("anna", {"-open_for_write", model_});
    // The runner prints each operation with its path and result, here 1 for granted. A refusal
    // shows as 0.
    EXPECT_TRUE(has(a.output, ("open_for_write " + model_ + ": 1").c_str())) << a.output;
    const Zor_history_entry r = reservation(model_);
    EXPECT_EQ(std::string(r.user), "anna");
    EXPECT_TRUE(has(r.comment.content(), "reserved for write access")) << r.comment.content();
    EXPECT_FALSE(has(r.comment.content(), "no session"));
    EXPECT_EQ(std::string(r.filename), model_);
    // The lock file lies beside the model, named with a leading dot and ".lck" added: m.mod gives
    // .m.mod.lck.
    EXPECT_TRUE(fs::exists("models/.m.mod.lck"));
    const std::string lockinfo = "system/zor_config/lockinfo.lta";
    ASSERT_TRUE(fs::exists(lockinfo));
    struct stat st {};
    ::stat(lockinfo.c_str(), &st);
    // The expected mode is 0664 cut down by what the runtime allows for data files. If that were
    // 0644, the list would have to be 0644 as well.
    EXPECT_EQ(st.st_mode & 0777, 0664 & fut_data_file_mode());
    ::stat("models/.m.mod.lck", &st);
    // 0111 covers the execute bits of owner, group and others.
    EXPECT_EQ(st.st_mode & 0111, 0u);
    EXPECT_TRUE(has(rec_file(lockinfo), "user 'anna'"));
}

TEST_F(Basic_locks, AnotherUserIsRefusedTheSameUserGoesOnAndAfterTheSessionIsNotAsked)
{
    // This session ends without -release_session, so its reservation stays in the files with the
    // mark of a session still in it.
    session("anna", {"-open_for_write", model_});
    const Rec_run bert = session("bert", {"-open_for_write", model_});
    EXPECT_TRUE(has(bert.output, ": 0")) << bert.output;
    EXPECT_TRUE(has(bert.output, "already reserved by other user")) << bert.output;
    EXPECT_TRUE(has(bert.output, "is reserved by user : 'anna'")) << bert.output;
    // The same user in a second session: batch mode goes on with a warning.
    const Rec_run again = session("anna", {"-open_for_write", model_});
    EXPECT_TRUE(has(again.output, ": 1")) << again.output;
    EXPECT_TRUE(has(again.output, "Going on anyway")) << again.output;
    // After the session is given up, the same user is not warned; another
    // still is refused.
    const Rec_run closed = session("anna", {"-open_for_write", model_, "-release_session"});
    // Giving up the session keeps the reservation and its user, and only the comment changes to
    // "no session". That is why anna is no longer warned below while bert is still refused.
    EXPECT_TRUE(has(reservation(model_).comment.content(), "no session")) << reservation(model_).comment.content();
    const Rec_run later = session("anna", {"-open_for_write", model_});
    EXPECT_TRUE(has(later.output, ": 1")) << later.output;
    EXPECT_FALSE(has(later.output, "Going on anyway")) << later.output;
    EXPECT_TRUE(has(session("bert", {"-open_for_write", model_}).output, ": 0"));
}

TEST_F(Basic_locks, OnlyTheHolderOrAnAdministratorGivesUpAReservation)
{
    session("anna", {"-open_for_write", model_});
    const Rec_run bert = session("bert", {"-release", model_});
    EXPECT_TRUE(has(bert.output, ": 0")) << bert.output;
    // The refused release must also leave the entry untouched, not just report 0.
    EXPECT_EQ(std::string(reservation(model_).user), "anna");
    const Rec_run admin = session("bert", {"-admin", "-release", model_});
    EXPECT_TRUE(has(admin.output, ": 1")) << admin.output;
    // A release has to clear the reservation, the lock file and the row in the shared list. Any of
    // them left behind would still show the file as held.
    EXPECT_TRUE(reservation(model_).user.is_empty());
    EXPECT_FALSE(fs::exists("models/.m.mod.lck"));
    EXPECT_FALSE(has(rec_file("system/zor_config/lockinfo.lta"), "user 'anna'"));
}

TEST_F(Basic_locks, EntriesAreMatchedByTheirWholeFileName)
{
    fs::copy_file("models/m.mod", "models/m.mod.bak", fs::copy_options::overwrite_existing);
    const std::string backup = model_ + ".bak";
    // "m.mod" is the start of "m.mod.bak", and both are reserved when the shorter name is
    // released. A match by prefix could take out the entry of the backup as well.
    session("anna", {"-open_for_write", backup, "-open_for_write", model_, "-release", model_});
    const std::string list = rec_file("system/zor_config/lockinfo.lta");
    EXPECT_TRUE(has(list, ("FILENAME: " + backup).c_str())) << list;
    EXPECT_EQ(std::string(reservation(backup).user), "anna");
    EXPECT_TRUE(reservation(model_).user.is_empty());
}

TEST_F(Basic_locks, OfSessionsThatReserveAFileAtOnceExactlyOneHoldsIt)
{
    constexpr int sessions = 6;
    std::vector<std::future<Rec_run>> runs;
    // launch::async starts each session on a thread of its own at once. With the default policy
    // the calls could be put off until get() and run one after another, without any contest. The
    // logins must differ too, because a second session of the same user would be granted.
    for (int i = 0; i < sessions; ++i)
        runs.push_back(std::async(std::launch::async, [this, i] {
            const std::string login = "user" + std::to_string(i);
            return session(login.c_str(), {"-open_for_write", model_});
        }));
    int granted = 0;
    std::string holder;
    for (int i = 0; i < sessions; ++i) {
        const Rec_run run = runs[static_cast<std::size_t>(i)].get();
        // The last granted login is kept. It is the only one if the count below is 1, and the
        // files must then name that same user.
        if (has(run.output, ": 1")) {
            ++granted;
            holder = "user" + std::to_string(i);
        }
    }
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(std::string(reservation(model_).user), holder);
}

TEST_F(Basic_locks, AFileOfAnotherKindIsNeverReservedAndANewFileIsNotRefused)
{
    session("anna", {"-open_for_write", model_});
    // The lock file is a model file of the kind "tmp".
    const std::string lock = fs::absolute("models/.m.mod.lck").string();
    const Rec_run a = session("bert", {"-open_for_write", lock, "-open_for_write", fs::absolute("models/new.mod").string()});
    EXPECT_TRUE(has(a.output, ".m.mod.lck: 1")) << a.output;
    // Opening the lock file is granted, yet it gets no lock of its own. By the naming rule that
    // would be a dot, ".m.mod.lck" and ".lck".
    EXPECT_FALSE(fs::exists("models/..m.mod.lck.lck"));
    EXPECT_TRUE(has(a.output, "new.mod: 1")) << a.output;
    // new.mod does not exist yet, but its path is reserved all the same.
    EXPECT_EQ(std::string(reservation(fs::absolute("models/new.mod").string()).user), "bert");
}

TEST_F(Basic_locks, ScriptsReadAndChangeTheReservationsThroughTheLockInformation)
{
    const std::string script = std::string(ZOR_TEST_DATA) + "/programs/locks/lock_script.kex";
    for (const char* login : {"bert", "smith"}) {
        SCOPED_TRACE(login);
        // Not the holder's own: only the administrator gives smith's
        // reservation up again.
        const bool holder = std::string(login) == "smith";
        std::vector<std::string> arguments{"-login", login, "-config_dir", "system"};
        if (!holder)
            arguments.push_back("-admin");
        arguments.push_back(script);
        arguments.push_back(model_);
        // SetUp() runs once for the whole test, so the traces of the first login are removed here.
        // Both logins must produce the same expected output from the same starting point.
        fs::remove("models/.m.mod.lck");
        fs::remove("system/zor_config/lockinfo.lta");
        const Rec_run run = rec_run_program(arguments);
        EXPECT_EQ(run.output, rec_file(std::string(ZOR_TEST_DATA) + "/programs/locks/lock_script.out"));
    }
    // Without the administrator another user's reservation stays.
    session("smith", {"-open_for_write", model_});
    const Rec_run bert = rec_run_program({"-login", "bert", "-config_dir", "system", script, model_});
    EXPECT_TRUE(has(bert.output, "cancelled: 'smith'")) << bert.output;
}

TEST(Basic_lock_areas, AreasAreRowsOfMachinesAndTranslatePathsBetweenThem)
{
    rec_register();
    Basic_lockinfo info;
    const auto area = [](const char* line) {
        Zor_dynstring text;
        Zor_history_entry::short_to_longareastring(line, text);
        return text;
    };
    // Each line names a machine, an area and the path of that area on that machine. Four lines for
    // m1 and m2 with A and B make two machines by two areas.
    info.list_areas = {area("m1 A /net/a"), area("m2 A /home/a"), area("m1 B /net/b"), area("m2 B /home/b")};
    info.build_area_tables();
    EXPECT_EQ(info.nr_machines, 2);
    EXPECT_EQ(info.nr_areas, 2);
    Zor_dynstring out;
    // "/net/a" is the path of area A on m1 and is replaced by the one on m2, "/home/a", while the
    // rest "/x/y.mod" is kept.
    EXPECT_EQ(info.translate_filename("/net/a/x/y.mod", &out, "m1", "m2"), 1);
    EXPECT_EQ(std::string(out), "/home/a/x/y.mod");
    // "/net/ab" only begins with the text of "/net/a". Areas match by whole directory names, so
    // nothing is translated and the result is -1.
    EXPECT_EQ(info.translate_filename("/net/ab/y.mod", &out, "m1", "m2"), -1);
    // Areas are numbered from 0 in the order of the lines, so B is 1. A machine that no line names
    // gives -1.
    EXPECT_EQ(info.find_area("/home/b/c", "m2"), 1);
    EXPECT_EQ(info.find_area("/home/b/c", "m3"), -1);
    info.list_areas = {area("m1 A /a"), area("m2 A /b"), area("m3 A /c"), area("m1 B /d"), area("m2 B /e"),
                       area("m3 B /f")};
    // Building again replaces the earlier tables and does not add to them: six lines give three
    // machines and still two areas.
    info.build_area_tables();
    EXPECT_EQ(info.nr_machines, 3);
    EXPECT_EQ(info.nr_areas, 2);
}

TEST(Basic_lock_areas, TwoLockInformationsWithTheSameReservationsInAnotherOrderAreEqual)
{
    rec_register();
    Basic_lockinfo a, b;
    a.list_internal = {"one\n", "two\n"};
    b.list_internal = {"two\n", "one\n"};
    // The cast sends the comparison through the base class Zor_value, the way values of unknown
    // type are compared.
    EXPECT_TRUE(static_cast<const Zor_value&>(a) == b);
    // Both lists still have two entries and share "two", so neither the length nor a single common
    // entry may be enough for equality.
    b.list_internal = {"two\n", "three\n"};
    EXPECT_FALSE(static_cast<const Zor_value&>(a) == b);
}
