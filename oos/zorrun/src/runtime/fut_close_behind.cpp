#include "runtime/fut_close_behind.h"

#include "fut_internal.h"
#include "runtime/fut_write_behind.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

struct Closer {
    std::mutex mutex;
    std::condition_variable work;
    std::condition_variable done;
    std::deque<int> waiting;  // guarded by mutex
    bool closing = false;     // the thread holds one taken from waiting
    bool started = false;
    // The process whose thread it is: a child made by fork has none.
    std::atomic<pid_t> process{0};
    std::thread thread;

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [this] { return !waiting.empty(); });
            const int fd = waiting.front();
            waiting.pop_front();
            closing = true;
            lock.unlock();
            (void)::close(fd);
            lock.lock();
            closing = false;
            done.notify_all();
        }
    }
};

// Never destroyed: the thread may still wait on it while the program ends.
Closer& closer()
{
    static Closer* c = new Closer;
    return *c;
}

}  // namespace

void fut_close_behind(int fd)
{
    if (fd < 0)
        return;
    Closer& c = closer();
    // Refused threads are refused here too once the thread runs; and a
    // close that hangs (a file system that does not answer) holds only a
    // few descriptors before the callers close their own again.
    constexpr std::size_t most_waiting = 8;
    if (const pid_t owner = c.process.load();
        !fut_detail::writing_threads_refused() && (owner == 0 || owner == ::getpid())) {
        std::lock_guard lock(c.mutex);
        if (!c.started && fut_start_writing_thread(c.thread, [&c] { c.run(); })) {
            c.thread.detach();
            c.started = true;
            c.process = ::getpid();
        }
        if (c.started && c.waiting.size() < most_waiting) {
            c.waiting.push_back(fd);
            c.work.notify_one();
            return;
        }
    }
    (void)::close(fd);
}

void fut_wait_closes_behind()
{
    Closer& c = closer();
    if (c.process.load() != ::getpid())
        return;
    std::unique_lock lock(c.mutex);
    c.done.wait(lock, [&c] { return c.waiting.empty() && !c.closing; });
}
