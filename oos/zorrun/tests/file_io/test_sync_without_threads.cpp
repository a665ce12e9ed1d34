// Saves where the system makes no thread: the windows and the syncs of a
// large file then run in the saving thread, with the same bytes and the same
// answers; the threads that are made hold the process's signals.

#include "fio_fixture.h"
#include "fault_injection.h"
#include "thread_status.h"
#include "write_threads_refused.h"

#include "model_file/fil_background_sync.h"
#include "model_file/fil_buffer.h"

#include "runtime/fut_write_behind.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <malloc.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class Sync_without_threads : public Fio_test {
protected:
    // A model whose file passes the size from which it is synced on the way.
    void make_large_model()
    {
        Zor_object* root = xy(0, 0);
        for (int i = 0; i < 200000; ++i)
            offset(root, 1);
    }
};

constexpr int64_t step = int64_t(16) << 20;

// A new file that file-mode buffers write to while it lives.
struct Buffer_file {
    explicit Buffer_file(const std::string& name)
        : fd(::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600)), saved(fil_get_fd())
    {
        fil_set_fd(fd);
    }
    ~Buffer_file()
    {
        fil_set_fd(saved);
        if (fd >= 0)
            ::close(fd);
    }
    Buffer_file(const Buffer_file&) = delete;
    Buffer_file& operator=(const Buffer_file&) = delete;
    int fd;
    int saved;
};

}  // namespace

// The syncs of a large file, by a thread or (refused) by the caller, with
// no thread made then; in the caller none before a step of bytes, and one
// that fails (a pipe cannot be synced) fails the file.
TEST_F(Sync_without_threads, SyncsRunInTheCallerWhenNoThreadIsMadeAndStillReportFailures)
{
    const std::string file = path("synced.bin");
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "no thread" : "a thread");
        const Write_threads_refused refusal(refused);
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::size_t before = threads_here().size();
        {
            Fil_background_sync sync(fd);
            EXPECT_EQ(threads_here().size(), before + (refused ? 0 : 1));
            EXPECT_EQ(sync.threaded(), !refused);
            sync.written(step - 1);
            sync.written(step + 10);
            EXPECT_TRUE(sync.stop());
        }
        ::close(fd);
    }

    const Write_threads_refused refusal;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    for (const int64_t last : {step - 1, step}) {
        SCOPED_TRACE(last);
        Fil_background_sync sync(fds[1]);
        sync.written(step / 2);
        sync.written(last);
        EXPECT_EQ(sync.stop(), last < step);
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

// The sync thread leaves the signals sent to the process to the thread that
// saves (one started from a thread holding none of them).
TEST_F(Sync_without_threads, TheSyncThreadHoldsTheProcesssSignals)
{
    sigset_t none;
    sigemptyset(&none);
    // The case's mask and file go back however it ends: later cases run
    // with the mask they had.
    struct Back {
        sigset_t previous;
        int fd = -1;
        Back() { pthread_sigmask(SIG_SETMASK, nullptr, &previous); }
        ~Back()
        {
            if (fd >= 0)
                ::close(fd);
            pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        }
    } back;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &none, &back.previous), 0);
    const int fd = back.fd = ::open(path("held.bin").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::set<long> before = threads_here();
    {
        Fil_background_sync sync(fd);
        std::vector<long> made;
        for (const long id : threads_here())
            if (before.count(id) == 0)
                made.push_back(id);
        ASSERT_EQ(made.size(), 1u);
        const unsigned long long held = held_once_waiting(made.front());
        EXPECT_TRUE(holds(held, SIGINT));
        EXPECT_TRUE(holds(held, SIGTERM));
        EXPECT_TRUE(holds(held, SIGHUP));
        EXPECT_FALSE(holds(held, SIGPIPE));
        EXPECT_FALSE(holds(held, SIGSEGV));
        EXPECT_TRUE(sync.stop());
    }
}

// Once no thread could be made, the buffer writes the rest of its file
// itself, even where threads could be made again; the bytes are those of a
// buffer in memory.
TEST_F(Sync_without_threads, ABufferRefusedAThreadAsksForNoneAgain)
{
    const auto write_steps = [](fil_buffer_class& buffer, int from, int to) {
        for (int i = from; i < to; ++i)
            buffer.write_word(static_cast<uint32_t>(i * 2654435761u));
    };
    fil_buffer_class expected(16, fil_buffer_class::mode_memory);
    write_steps(expected, 0, 400);
    char* bytes = nullptr;
    int32_t length = 0;
    expected.contents(&bytes, &length);

    const std::string file = path("windows.bin");
    const uint64_t handed = Fut_write_behind::appends_handed();
    bool finished = false;
    {
        const Buffer_file to(file);
        ASSERT_GE(to.fd, 0);
        fil_buffer_class buffer(16, fil_buffer_class::mode_file);
        {
            const Write_threads_refused refusal;
            write_steps(buffer, 0, 20);
        }
        write_steps(buffer, 20, 400);
        buffer.flush();
        finished = buffer.finish_syncs();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(Fut_write_behind::appends_handed(), handed);
    EXPECT_TRUE(fio_read_bytes(file) == std::string(bytes, static_cast<std::size_t>(length)));
}

// A thread that writes the windows, and none left for the syncs once the
// file passes the size of the first: the writing thread syncs itself, and
// the file is whole.
TEST_F(Sync_without_threads, TheWritingThreadSyncsItselfWhenNoSyncThreadIsMade)
{
    constexpr int32_t window = 1 << 20;
    constexpr uint32_t words = (uint32_t(step) + 3 * window) / 4;
    const auto write_steps = [](fil_buffer_class& buffer, uint32_t from, uint32_t to) {
        for (uint32_t i = from; i < to; ++i)
            buffer.write_word(i * 2654435761u);
    };
    const std::string file = path("large.bin");
    const uint64_t handed = Fut_write_behind::appends_handed();
    bool finished = false;
    {
        const Buffer_file to(file);
        ASSERT_GE(to.fd, 0);
        fil_buffer_class buffer(window, fil_buffer_class::mode_file);
        write_steps(buffer, 0, 3 * window / 4);
        const Write_threads_refused refusal;
        const std::size_t threads = threads_here().size();
        write_steps(buffer, 3 * window / 4, words);
        buffer.flush();
        EXPECT_EQ(threads_here().size(), threads) << "a thread was made for the syncs";
        finished = buffer.finish_syncs();
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(Fut_write_behind::appends_handed(), handed);
    fil_buffer_class expected(window, fil_buffer_class::mode_memory);
    write_steps(expected, 0, words);
    char* bytes = nullptr;
    int32_t length = 0;
    expected.contents(&bytes, &length);
    EXPECT_TRUE(fio_read_bytes(file) == std::string(bytes, static_cast<std::size_t>(length)));
}

// A large save with thread starts refused: the bytes of a save with threads,
// and success.
TEST_F(Sync_without_threads, ALargeSaveWithoutThreadsWritesTheSameBytes)
{
    make_large_model();
    const std::string with_threads = path("threads.mod");
    ASSERT_TRUE(save(basket(), with_threads));
    const std::string want = fio_read_bytes(with_threads);
    ASSERT_GT(want.size(), std::size_t(step));

    const std::string without = path("alone.mod");
    const uint64_t handed = Fut_write_behind::appends_handed();
    {
        const Write_threads_refused refusal;
        EXPECT_TRUE(save(basket(), without));
    }
    EXPECT_EQ(Fut_write_behind::appends_handed(), handed);
    EXPECT_TRUE(fio_read_bytes(without) == want);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The same under a real limit, in a child process: its address space ends
// about where it stands, and threads are started until the system refuses
// one (stacks kept from ended threads are taken first); the save then meets
// only refusals.
TEST_F(Sync_without_threads, ALargeSaveUnderARealThreadLimitWritesTheSameBytes)
{
    make_large_model();
    const std::string with_threads = path("threads.mod");
    ASSERT_TRUE(save(basket(), with_threads));
    const std::string want = fio_read_bytes(with_threads);
    const std::string without = path("limited.mod");

    constexpr int no_limit = 77;
    const int status = run_in_child_with_timeout(120, [&] {
        // Memory freed stays with the process, for the limited save.
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        if (!save(basket(), path("warm.mod")))
            return 1;
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0)
            return no_limit;
        const rlim_t size = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        const rlimit limit{size + (rlim_t(1) << 20), size + (rlim_t(1) << 20)};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return no_limit;
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::vector<std::thread> occupied;
        for (int i = 0; i < 1000; ++i) {
            try {
                occupied.emplace_back([released] { released.wait(); });
            } catch (const std::system_error&) {
                break;
            }
        }
        if (occupied.size() == 1000)
            return no_limit;
        const uint64_t handed = Fut_write_behind::appends_handed();
        const bool saved = save(basket(), without);
        // The save met only refusals: nothing went through a writing thread.
        const bool threaded = Fut_write_behind::appends_handed() != handed;
        release.set_value();
        for (std::thread& t : occupied)
            t.join();
        return !saved ? 2 : threaded ? 3 : 0;
    });
    if (status == no_limit)
        GTEST_SKIP() << "no limit on threads could be set here";
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(fio_read_bytes(without) == want);
}
#endif
