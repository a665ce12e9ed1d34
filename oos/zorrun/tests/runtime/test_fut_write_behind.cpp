// The write-behind thread: what is handed over reaches the file in order
// whoever writes it, a failed write stops the file and is told, the thread
// leaves the process's signals to the caller, and a held signal mask comes
// back as it was.

#include "runtime/fut_signals_held.h"
#include "runtime/fut_write_behind.h"
#include "scratch_dir.h"
#include "write_threads_refused.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bool held_here(int signal)
{
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&mask, signal) == 1;
}

}  // namespace

// Appends and patches, some written by the thread and some by the caller
// (write_waiting_here, finish), over a file that held bytes before; then a
// second file through the same thread. The hook sees every append's total;
// an empty append writes nothing (it is not taken for a patch).
TEST(FutWriteBehind, WhatIsHandedOverReachesTheFileInOrder)
{
    Scratch_dir dir;
    auto behind = Fut_write_behind::start();
    ASSERT_NE(behind, nullptr);
    const std::vector<std::string> pieces = {"alpha-", std::string(100000, 'b'), "-gamma", std::string(70000, 'd'), "!"};
    for (const std::string name : {"first", "second"}) {
        SCOPED_TRACE(name);
        const std::string path = dir / name;
        Scratch_dir::write(path, "old");
        // At the end, but not O_APPEND: that would put the patch there too.
        const int fd = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::lseek(fd, 0, SEEK_END), 3);
        std::vector<int64_t> totals;
        behind->begin(fd, 3, true, [&totals](int64_t total) { totals.push_back(total); });
        std::string want = "old";
        // An empty range is no job: nothing written, nothing waited for.
        ASSERT_TRUE(behind->append(nullptr, 0));
        EXPECT_EQ(behind->appends_waiting(), 0u);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ASSERT_TRUE(behind->append(pieces[i].data(), pieces[i].size()));
            want += pieces[i];
            if (i == 1)
                behind->write_waiting_here();
            if (i == 2) {
                // Over "alpha" once the bytes before are in the file.
                const unsigned char bytes[4] = {'A', 'L', 'P', 'H'};
                behind->patch(3, bytes);
                want.replace(3, 4, "ALPH");
            }
        }
        int64_t written = 0;
        EXPECT_TRUE(behind->finish(&written));
        ::close(fd);
        EXPECT_EQ(written, static_cast<int64_t>(want.size()));
        EXPECT_TRUE(Scratch_dir::read(path) == want);
        std::vector<int64_t> expected;
        int64_t at = 3;
        for (const std::string& piece : pieces)
            expected.push_back(at += static_cast<int64_t>(piece.size()));
        EXPECT_EQ(totals, expected);
        EXPECT_EQ(behind->appends_waiting(), 0u);
    }
}

// A full device fails the file: finish says so, with the reason, and
// later appends are refused until the next file, which is written whole
// again.
TEST(FutWriteBehind, AFailedWriteStopsTheFileUntilTheNext)
{
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0)
        GTEST_SKIP() << "no /dev/full";
    Scratch_dir dir;
    auto behind = Fut_write_behind::start();
    ASSERT_NE(behind, nullptr);
    const std::string data(5000, 'x');
    behind->begin(full, 0, false);
    ASSERT_TRUE(behind->append(data.data(), data.size()));
    behind->wait_appends_waiting(0);
    EXPECT_FALSE(behind->append(data.data(), data.size()));
    int64_t written = -1;
    EXPECT_FALSE(behind->finish(&written));
    EXPECT_EQ(written, 0);
    EXPECT_EQ(behind->error(), ENOSPC);
    ::close(full);

    const std::string path = dir / "after";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    behind->begin(fd, 0, false);
    EXPECT_TRUE(behind->append(data.data(), data.size()));
    EXPECT_TRUE(behind->finish());
    EXPECT_EQ(behind->error(), 0);
    ::close(fd);
    EXPECT_TRUE(Scratch_dir::read(path) == data);
}

// The writing thread holds the signals the process is sent but not those a
// write raises itself; the caller's mask is as before its start. A refused
// start gives no writer, and only appends to a started one are counted.
TEST(FutWriteBehind, TheThreadLeavesTheProcesssSignalsToTheCaller)
{
    ASSERT_FALSE(held_here(SIGINT));
    auto behind = Fut_write_behind::start();
    ASSERT_NE(behind, nullptr);
    EXPECT_FALSE(held_here(SIGINT));
    EXPECT_FALSE(held_here(SIGTERM));

    Scratch_dir dir;
    const std::string path = dir / "mask";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::thread::id writer;
    bool int_held = false, term_held = false, pipe_held = true, xfsz_held = true;
    behind->begin(fd, 0, false, [&](int64_t) {
        writer = std::this_thread::get_id();
        int_held = held_here(SIGINT);
        term_held = held_here(SIGTERM);
        pipe_held = held_here(SIGPIPE);
        xfsz_held = held_here(SIGXFSZ);
    });
    const uint64_t handed = Fut_write_behind::appends_handed();
    ASSERT_TRUE(behind->append("x", 1));
    EXPECT_EQ(Fut_write_behind::appends_handed(), handed + 1);
    // Waiting, unlike finish, leaves the write to the thread.
    behind->wait_appends_waiting(0);
    EXPECT_TRUE(behind->finish());
    ::close(fd);
    EXPECT_NE(writer, std::this_thread::get_id());
    EXPECT_TRUE(int_held);
    EXPECT_TRUE(term_held);
    EXPECT_FALSE(pipe_held);
    EXPECT_FALSE(xfsz_held);

    {
        const Write_threads_refused refused;
        EXPECT_EQ(Fut_write_behind::start(), nullptr);
    }
    EXPECT_NE(Fut_write_behind::start(), nullptr);
}

// Just the signals named, or all but them; the mask before comes back.
TEST(FutSignalsHeld, HoldsWhatItNamesWhileItLives)
{
    ASSERT_FALSE(held_here(SIGHUP));
    ASSERT_FALSE(held_here(SIGPIPE));
    {
        Fut_signals_held held({SIGHUP});
        EXPECT_TRUE(held_here(SIGHUP));
        EXPECT_FALSE(held_here(SIGPIPE));
        {
            const auto all = Fut_signals_held::all_except({SIGPIPE});
            EXPECT_TRUE(held_here(SIGHUP));
            EXPECT_TRUE(held_here(SIGUSR1));
            EXPECT_FALSE(held_here(SIGPIPE));
        }
        EXPECT_FALSE(held_here(SIGUSR1));
        EXPECT_TRUE(held_here(SIGHUP));
    }
    EXPECT_FALSE(held_here(SIGHUP));
}
