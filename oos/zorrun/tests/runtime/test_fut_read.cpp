// Reading a descriptor to the end of what was asked for: a read that a
// signal breaks off is made again, a short read is followed by the next,
// and the end of the file or an error ends it.

#include "runtime/fut.h"
#include "runtime/mif_buffer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <pthread.h>
#include <string>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace {

// Written by the handler and read by the test, so it has a type that a signal handler may store
// to.
volatile std::sig_atomic_t interruptions = 0;
void count_interruption(int) { interruptions = interruptions + 1; }

// SIGALRM every 20 ms without SA_RESTART, so that a blocked read returns
// EINTR; the writer thread feeds the pipe in two parts with pauses, long
// enough for several interruptions, and never takes the signal itself.
class Interrupted_pipe {
public:
    explicit Interrupted_pipe(std::string first, std::string second)
    {
        EXPECT_EQ(pipe(fds_), 0);
        struct sigaction action {};
        action.sa_handler = count_interruption;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGALRM, &action, &previous_);
        interruptions = 0;
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        // A new thread inherits its creator's mask, so SIGALRM is blocked before the writer starts
        // and unblocked here afterwards. Otherwise the signal could go to the writer and leave the
        // read undisturbed.
        pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
        // The texts are captured by copy because the thread outlives the constructor's parameters;
        // the object must stay in place, since the thread uses its fds_.
        writer_ = std::thread([this, first, second] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            (void)!write(fds_[1], first.data(), first.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            (void)!write(fds_[1], second.data(), second.size());
            close(fds_[1]);
        });
        pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
        const itimerval every{{0, 20000}, {0, 20000}};
        setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~Interrupted_pipe()
    {
        // The order matters: the timer stops before the old handler returns, as SIGALRM by default
        // ends the process, and the writer is joined before the read end closes, as a write to a
        // pipe without a reader raises SIGPIPE.
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        writer_.join();
        sigaction(SIGALRM, &previous_, nullptr);
        close(fds_[0]);
    }
    int fd() const { return fds_[0]; }

private:
    int fds_[2] = {-1, -1};
    struct sigaction previous_ {};
    std::thread writer_;
};

} // namespace

TEST(FutRead, ReadsInterruptedByASignalAreMadeAgainUntilAllIsThere)
{
    const struct {
        const char* name;
        std::function<std::string(int)> read;
    } readers[] = {
        {"fut_read_fully",
         [](int fd) {
             char got[8] = {};
             const int64_t n = fut_read_fully(fd, got, 8);
             return n < 0 ? std::string("error") : std::string(got, static_cast<std::size_t>(n));
         }},
        {"mif_read_int",
         [](int fd) {
             int32_t value = 0;
             if (!mif_read_int(fd, &value))
                 return std::string("error");
             char hex[9];
             // The bytes of "ABCD" are 41 42 43 44 in hex, so 41424344 means that the first byte
             // read is the highest. They span both writes, "AB" and the start of "CDEFGH".
             std::snprintf(hex, sizeof hex, "%08x", static_cast<uint32_t>(value));
             return std::string(hex);
         }},
    };
    const std::string expected[] = {"ABCDEFGH", "41424344"};
    for (std::size_t i = 0; i < std::size(readers); ++i) {
        SCOPED_TRACE(readers[i].name);
        Interrupted_pipe pipe("AB", "CDEFGH");
        EXPECT_EQ(readers[i].read(pipe.fd()), expected[i]);
        // Without this check a read that met no signal would pass as well.
        EXPECT_GT(interruptions, 0) << "no read was interrupted";
    }
}

TEST(FutRead, ReadsFromAnOffsetOrThePositionUpToTheEndOfTheFile)
{
    char name[] = "/tmp/fut_read_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // The open descriptor keeps the file alive without its name, so nothing is left behind even
    // when an ASSERT ends the test early.
    unlink(name);
    ASSERT_EQ(write(fd, "0123456789", 10), 10);
    ASSERT_EQ(lseek(fd, 2, SEEK_SET), 2);
    // Offset -1 reads from the file position and moves it, so the last two cases depend on their
    // order: from 2, the three bytes "234" move it to 5, and the next read gets "56789" up to 10.
    const struct {
        std::size_t length;
        int64_t offset;
        std::string got;
        off_t position_after; // pread leaves the file position alone
    } cases[] = {
        {4, 3, "3456", 2},
        {20, 8, "89", 2},
        {5, 10, "", 2},
        {0, 0, "", 2},
        {3, -1, "234", 5},
        {20, -1, "56789", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " at " + std::to_string(c.offset));
        char buffer[32] = {};
        const int64_t n = fut_read_fully(fd, buffer, c.length, c.offset);
        ASSERT_GE(n, 0);
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), c.got);
        EXPECT_EQ(lseek(fd, 0, SEEK_CUR), c.position_after);
    }
    close(fd);
    char buffer[4];
    errno = 0;
    EXPECT_EQ(fut_read_fully(-1, buffer, 4), -1);
    EXPECT_EQ(errno, EBADF);
    const int directory = open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    EXPECT_EQ(fut_read_fully(directory, buffer, 4), -1);
    EXPECT_EQ(errno, EISDIR);
    close(directory);
}
