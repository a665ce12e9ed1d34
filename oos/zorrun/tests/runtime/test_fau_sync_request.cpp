// A request to end that comes while a replacement's content is synced.
// A program of its own: its fsync takes the C library's place for every
// case built into it.

#include "runtime/fau.h"
#include "runtime/fut_replacement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A request to end that comes while a replacement's content is synced: this
// program's own fsync (the runtime's calls reach it before the C library's)
// raises the armed signal on its first call.
std::atomic<int> request_in_sync{0};

} // namespace

extern "C" int fsync(int fd)
{
    if (const int s = request_in_sync.exchange(0); s != 0)
        std::raise(s);
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

// Death tests match the child's standard error; the fatal path prints on
// standard output, so the child joins the two first.
void join_output()
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

} // namespace

// A request that comes while the new content is synced, after the finish
// began: the replacement is not put in place either.
TEST(FauDeathTest, ARequestWhileTheContentIsSyncedKeepsTheReplacementFromItsPlace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string target = (std::filesystem::temp_directory_path() / "synced_replacement.txt").string();
    std::filesystem::remove(target);
    EXPECT_EXIT(
        {
            join_output();
            fau_arm_signal_handlers();
            Fut_replacement open(target.c_str());
            if (open.fd() < 0 || write(open.fd(), "x", 1) != 1)
                std::_Exit(2);
            request_in_sync = SIGTERM;
            const bool placed = open.finish(true);
            std::printf(placed || std::filesystem::exists(target) ? "replaced\n" : "not replaced\n");
            std::fflush(stdout);
            fau_end_on_request();
            std::_Exit(3);
        },
        testing::KilledBySignal(SIGTERM), "received \nnot replaced\n");
    EXPECT_FALSE(std::filesystem::exists(target));
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        EXPECT_EQ(e.path().filename().string().find(".synced_replacement.txt.part-"), std::string::npos)
            << e.path();
}
