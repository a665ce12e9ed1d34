// What the shared main gives a test program: a directory and a HOME of its
// own for every case, also while another run of the same program goes on
// (CTest runs each case alone and the whole program beside them, with one
// TMPDIR), and the run's HOME already while suites are set up; and the
// deadline of each case (--zor_case_timeout); the list of the cases as
// CTest's discovery names the tests from it.

#include <gtest/gtest.h>

#include "zor_test_watch.h"

#include <fcntl.h>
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

namespace {

// Cases the deadline test runs in a program of their own; a plain run of
// the program leaves them out.
void nap(double seconds)
{
    zor_test_waiting_for("the case's own nap");
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    zor_test_waiting_for(nullptr);
}

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
    double seconds = 0;
};

// This program with the arguments; its output, standard error and exit status.
Ran run_self(const std::vector<std::string>& args)
{
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const auto start = std::chrono::steady_clock::now();
    Ran ran;
    const pid_t pid = ::fork();
    if (pid < 0)
        return ran;
    if (pid == 0) {
        const int err = ::open("self.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int out = ::open("self.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || out < 0 || ::dup2(err, 2) < 0 || ::dup2(out, 1) < 0)
            ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(self.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(self.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        ran.status = WEXITSTATUS(status);
    ran.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ran.out = read_text("self.out");
    ran.err = read_text("self.err");
    return ran;
}

}  // namespace

TEST(CaseDeadline, DISABLED_NapsFor3s) { nap(3); }
TEST(CaseDeadline, DISABLED_NapsFor0_6s) { nap(0.6); }
TEST(CaseDeadline, DISABLED_NapsFor0_6sAgain) { nap(0.6); }

TEST(CaseDeadline, ACaseRunningPastItsDeadlineEndsTheProgramNamingItAndWhatItWaitedFor)
{
    const Ran ran = run_self({"--gtest_also_run_disabled_tests", "--gtest_filter=CaseDeadline.DISABLED_NapsFor3s",
                              "--zor_case_timeout=1"});
    EXPECT_EQ(ran.status, 1) << ran.err;
    EXPECT_LT(ran.seconds, 2.8) << "the case was not ended at its deadline";
    EXPECT_NE(ran.err.find("CaseDeadline.DISABLED_NapsFor3s: the case ran past its deadline of 1 s; "
                           "it waited for the case's own nap"),
              std::string::npos)
        << ran.err;
}

TEST(CaseDeadline, EachCaseHasTheWholeDeadlineAndNoneWithoutTheOption)
{
    struct Case {
        const char* filter;
        const char* timeout;
        int status;
    };
    // Two cases of 0.6 s under a deadline of 1 s: each has its own.
    const Case cases[] = {
        {"--gtest_filter=CaseDeadline.DISABLED_NapsFor0_6s*", "--zor_case_timeout=1", 0},
        {"--gtest_filter=CaseDeadline.DISABLED_NapsFor3s", "--zor_case_timeout=10", 0},
        {"--gtest_filter=CaseDeadline.DISABLED_NapsFor3s", "--zor_case_timeout=0", 0},
    };
    for (const Case& c : cases) {
        const Ran ran = run_self({"--gtest_also_run_disabled_tests", c.filter, c.timeout});
        EXPECT_EQ(ran.status, c.status) << c.filter << " " << c.timeout << ": " << ran.err;
        EXPECT_EQ(ran.err.find("deadline"), std::string::npos) << ran.err;
    }
}

namespace {

// Cases of the listing's test only (disabled: a plain run leaves them out).
class Listed : public ::testing::TestWithParam<int> {};
class Listed_text : public ::testing::TestWithParam<std::string> {};
TEST_P(Listed, DISABLED_Case) {}
TEST_P(Listed_text, DISABLED_Case) {}
INSTANTIATE_TEST_SUITE_P(Index, Listed, ::testing::Values(24));
INSTANTIATE_TEST_SUITE_P(Named, Listed, ::testing::Values(8),
                         [](const ::testing::TestParamInfo<int>& i) { return "depth" + std::to_string(i.param); });
INSTANTIATE_TEST_SUITE_P(Index, Listed_text, ::testing::Values(std::string("plain"), std::string("two words")));

}  // namespace

// The discovery makes "Case/0  # GetParam() = 24" the test "Case/24" and
// keeps any other comment in the name: the list leaves a value out where
// the name is one of its own or the value holds a blank.
TEST(CaseList, AValueStaysBesideACaseOnlyWhereItBecomesAPlainName)
{
    const Ran ran = run_self({"--gtest_list_tests", "--gtest_filter=*Listed*"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    for (const char* line : {"Index/Listed.\n  DISABLED_Case/0  # GetParam() = 24\n",
                             "Named/Listed.\n  DISABLED_Case/depth8\n",
                             "Index/Listed_text.\n  DISABLED_Case/0  # GetParam() = \"plain\"\n  DISABLED_Case/1\n"})
        EXPECT_NE(ran.out.find(line), std::string::npos) << line << "\nnot in:\n" << ran.out;
    EXPECT_EQ(ran.out.find("CaseDeadline"), std::string::npos) << "the filter was not applied:\n" << ran.out;
}
