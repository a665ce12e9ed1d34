// What the shared main gives a test program: a directory and a HOME of its
// own for every case, also while another run of the same program goes on
// (CTest runs each case alone and the whole program beside them, with one
// TMPDIR), and the run's HOME already while suites are set up.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// As the program was started, before its main ran.
const std::string started_home = variable("HOME");
const std::string started_tmpdir = variable("TMPDIR");

std::string read_text(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Scratch_suite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { suite_home() = variable("HOME"); }
    static std::string& suite_home()
    {
        static std::string home;
        return home;
    }
};

}  // namespace

TEST_F(Scratch_suite, ASuiteIsSetUpWithTheHomeOfTheRunNeverWithTheOneTheProgramGot)
{
    EXPECT_NE(suite_home(), started_home);
    const fs::path parent = fs::absolute(started_tmpdir.empty() ? "/tmp" : started_tmpdir);
    EXPECT_EQ(suite_home().rfind(parent.string() + "/", 0), 0u) << suite_home();
}

TEST(Scratch, ACaseHasItsDirectoryAndHomeToItselfForItsWholeRun)
{
    EXPECT_EQ(fs::path(variable("HOME")), fs::current_path() / "home");
    EXPECT_EQ(fs::path(variable("TMPDIR")), fs::current_path());
    const std::string mine = std::to_string(::getpid());
    for (const fs::path& file : {fs::path("owner"), fs::path(variable("HOME")) / "owner"})
        std::ofstream(file) << mine;
    // Long enough for a second run of this case started at the same time.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(read_text("owner"), mine);
    EXPECT_EQ(read_text(fs::path(variable("HOME")) / "owner"), mine);
}

TEST(Scratch, TwoRunsOfTheProgramAtOnceShareNoDirectoryAndLeaveNoneBehind)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<pid_t> runs;
    for (int i = 0; i < 2; ++i) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string out = "run" + std::to_string(i) + ".out";
            std::freopen(out.c_str(), "w", stdout);
            ::execl(self.c_str(), self.c_str(), "--gtest_filter=Scratch.ACaseHasItsDirectoryAndHomeToItselfForItsWholeRun",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        runs.push_back(pid);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        int status = 0;
        ASSERT_EQ(::waitpid(runs[i], &status, 0), runs[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << read_text("run" + std::to_string(i) + ".out");
    }
    std::vector<std::string> left;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path()))
        if (e.path().extension() != ".out" && e.path().filename() != "home")
            left.push_back(e.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
}
