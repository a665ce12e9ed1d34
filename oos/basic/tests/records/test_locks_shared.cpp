// Reservations in folders that several users write in: the system
// configuration directory with the shared list "lockinfo.lta" and the
// model folder with the lock files. Sessions are runner processes; those of
// other users run under user ids of their own (which needs root).

#include "rec_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <grp.h>
#include <string>
#include <thread>
#include <vector>

#include "zor_test_paths.h"

namespace fs = std::filesystem;

namespace {

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The names in a folder that begin with `start`.
std::vector<std::string> named(const std::string& folder, const std::string& start)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(start, 0) == 0)
            names.push_back(e.path().filename().string());
    return names;
}

std::string model_in(const std::string& folder, const char* name)
{
    const std::string path = folder + "/" + name;
    const Rec_run made = rec_run_program({"-save", path, rec_write("empty.kex", "")});
    EXPECT_EQ(made.exit_code, 0) << made.output;
    return fs::absolute(path).string();
}

const char* const list_message = "the list of reservations";

}  // namespace

// A link planted where the list or a lock file goes is refused with a
// message: the file it names is neither replaced nor made, and the file
// stays without reservation.
TEST(Basic_shared_folders, ALinkPlantedForTheListOrALockFileIsRefusedNeverWrittenThrough)
{
    rec_register();
    struct Case {
        const char* planted;
        const char* names;
    };
    for (const Case c : {Case{"system/zor_config/lockinfo.lta", "victim/.profile"},
                         Case{"system/zor_config/lockinfo.lta", "victim/made_by_the_program"},
                         Case{"models/.m.mod.lck", "victim/.profile"}}) {
        SCOPED_TRACE(std::string(c.planted) + " -> " + c.names);
        for (const char* d : {"system", "models", "victim"})
            fs::remove_all(d);
        for (const char* d : {"system/zor_config", "models", "victim"})
            fs::create_directories(d);
        rec_write("victim/.profile", "the user's own");
        const std::string model = model_in("models", "m.mod");
        fs::create_symlink(fs::absolute(c.names), c.planted);

        const Rec_run run = rec_run_program({"-login", "anna", "-config_dir", "system", "-open_for_write", model});
        EXPECT_TRUE(has(run.output, "open_for_write " + model + ": 0")) << run.output;
        EXPECT_TRUE(has(run.output, "is a symbolic link in a folder shared with other users")) << run.output;
        EXPECT_EQ(rec_file("victim/.profile"), "the user's own");
        EXPECT_FALSE(fs::exists("victim/made_by_the_program"));
        EXPECT_TRUE(fs::is_symlink(c.planted));
        if (std::string(c.planted) != "models/.m.mod.lck") {
            EXPECT_FALSE(fs::exists("models/.m.mod.lck"));
        }
        EXPECT_TRUE(named("models", ".m.mod.lck.part-").empty());
        EXPECT_TRUE(named("system/zor_config", ".lockinfo.lta.part-").empty());
    }
}

namespace {

// Two users of a site with a common group, each with a configuration of
// their own; the site's system configuration directory and the model
// folder belong to the group (set-group-id, sticky or not).
class Basic_two_users : public ::testing::Test {
protected:
    static constexpr gid_t site_group = 4711;

    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "users of their own need root";
        rec_register();
        for (const char* d : {"system", "models", "anna", "bert"})
            fs::remove_all(d);
        fs::create_directories("system/zor_config");
        fs::create_directories("models");
        for (const auto& [home, uid] : {std::pair{"anna", uid_anna}, std::pair{"bert", uid_bert}}) {
            fs::create_directories(home);
            ASSERT_EQ(::chown(home, uid, site_group), 0);
        }
        ASSERT_EQ(::chmod("system", 0755), 0);
    }

    // The folders as the site sets them up.
    void share(bool sticky)
    {
        const mode_t mode = S_ISGID | 0775 | (sticky ? S_ISVTX : 0);
        for (const char* d : {"system/zor_config", "models"}) {
            ASSERT_EQ(::chown(d, 0, site_group), 0);
            ASSERT_EQ(::chmod(d, mode), 0);
        }
    }

    // A session of the user under the umask with the operations given.
    struct Started {
        pid_t pid = -1;
        std::string output;
    };
    Started start(const char* login, mode_t mask, std::vector<std::string> operations)
    {
        static int counter = 0;
        Started s;
        s.output = std::string("session_") + login + "_" + std::to_string(++counter) + ".txt";
        const uid_t uid = std::string(login) == "anna" ? uid_anna : uid_bert;
        std::vector<std::string> arguments{REC_RUNNER, "-login", login, "-config_dir", "system", "-config_dir_user",
                                           login};
        arguments.insert(arguments.end(), operations.begin(), operations.end());
        const int out = ::open(s.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        s.pid = ::fork();
        if (s.pid == 0) {
            const gid_t groups[] = {site_group};
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::umask(mask);
            if (::setgroups(1, groups) != 0 || ::setgid(site_group) != 0 || ::setuid(uid) != 0)
                ::_exit(99);
            std::vector<char*> argv;
            for (std::string& a : arguments)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(98);
        }
        ::close(out);
        return s;
    }
    static std::string finish(const Started& s)
    {
        int status = 0;
        ::waitpid(s.pid, &status, 0);
        return rec_file(s.output) + (WIFEXITED(status) ? "" : "(killed)");
    }
    std::string session(const char* login, mode_t mask, std::vector<std::string> operations)
    {
        return finish(start(login, mask, std::move(operations)));
    }

    static constexpr uid_t uid_anna = 4801;
    static constexpr uid_t uid_bert = 4802;
};

}  // namespace

// Where the site's folders let the second user replace or write the list,
// both users reserve; where they do not (a sticky folder and a umask that
// keeps the group from writing), the second is refused with the list's
// own message, and neither a temporary file nor a lock file stays.
TEST_F(Basic_two_users, TheSecondUserReservesOrIsRefusedWithoutLeavingAnything)
{
    struct Case {
        bool sticky;
        mode_t mask;
        bool reserved;
    };
    for (const Case c : {Case{false, 022, true}, Case{true, 002, true}, Case{true, 022, false}}) {
        SCOPED_TRACE(std::string(c.sticky ? "sticky" : "not sticky") + " umask 0" + std::to_string(c.mask >> 3) + "2");
        share(c.sticky);
        for (const fs::directory_entry& e : fs::directory_iterator("system/zor_config"))
            fs::remove(e.path());
        for (const fs::directory_entry& e : fs::directory_iterator("models"))
            fs::remove(e.path());
        const std::string m = model_in("models", "m.mod");
        const std::string c_mod = model_in("models", "c.mod");
        ASSERT_EQ(::chmod(m.c_str(), 0664), 0);
        ASSERT_EQ(::chmod(c_mod.c_str(), 0664), 0);

        EXPECT_TRUE(has(session("anna", c.mask, {"-open_for_write", m}), ": 1"));
        const std::string bert = session("bert", c.mask, {"-open_for_write", c_mod});
        const std::string list = rec_file("system/zor_config/lockinfo.lta");
        EXPECT_TRUE(has(list, "user 'anna'")) << list;
        EXPECT_FALSE(has(bert, "Could not write on original file")) << bert;
        EXPECT_TRUE(named("system/zor_config", ".lockinfo.lta.part-").empty());
        EXPECT_TRUE(named("models", ".c.mod.lck.part-").empty());
        if (c.reserved) {
            EXPECT_TRUE(has(bert, "open_for_write " + c_mod + ": 1")) << bert;
            EXPECT_TRUE(has(list, "user 'bert'")) << list;
            EXPECT_TRUE(fs::exists("models/.c.mod.lck"));
            // And anna changes the list bert wrote last.
            EXPECT_TRUE(has(session("anna", c.mask, {"-release", m}), ": 1"));
            EXPECT_FALSE(has(rec_file("system/zor_config/lockinfo.lta"), "user 'anna'"));
        } else {
            EXPECT_TRUE(has(bert, "open_for_write " + c_mod + ": 0")) << bert;
            EXPECT_TRUE(has(bert, list_message)) << bert;
            EXPECT_FALSE(has(list, "user 'bert'")) << list;
            EXPECT_FALSE(fs::exists("models/.c.mod.lck"));
        }
    }
}

// The second user's change waits for the first one's, although the guard
// of the list is the first user's and read-only for the second.
TEST_F(Basic_two_users, TheSecondUsersChangeWaitsForTheGuardOfTheFirst)
{
    share(false);
    const std::string m = model_in("models", "m.mod");
    const std::string c_mod = model_in("models", "c.mod");
    EXPECT_TRUE(has(session("anna", 022, {"-open_for_write", m}), ": 1"));
    const char* guard = "system/zor_config/.lockinfo.lta.lck";
    struct stat st {};
    ASSERT_EQ(::stat(guard, &st), 0);
    ASSERT_EQ(st.st_mode & 0777, 0644u);

    const int held = ::open(guard, O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const Started bert = start("bert", 022, {"-open_for_write", c_mod});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int status = 0;
    EXPECT_EQ(::waitpid(bert.pid, &status, WNOHANG), 0) << "the change did not wait: " << rec_file(bert.output);
    EXPECT_FALSE(fs::exists("models/.c.mod.lck"));
    ::flock(held, LOCK_UN);
    ::close(held);
    const std::string out = finish(bert);
    EXPECT_TRUE(has(out, "open_for_write " + c_mod + ": 1")) << out;
}
