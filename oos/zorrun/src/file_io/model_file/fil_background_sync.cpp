/*
 * Paces fdatasync by two running totals under one mutex: written() raises written_, and once it
 * leads synced_ by 16 MiB, run() or, without a thread, written() itself syncs and raises synced_.
 * A failed sync sets failed_, which is never cleared, so stop() still reports it later.
 */
#include "model_file/fil_background_sync.h"

#include "runtime/fut_write_behind.h"

#include <cerrno>
#include <unistd.h>

namespace {
// A sync is asked for once this many bytes wait for one.
constexpr int64_t sync_step = int64_t(16) << 20;

bool sync_data(int fd)
{
    int result;
    do {
        result = ::fdatasync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}
}  // namespace

Fil_background_sync::Fil_background_sync(int fd, bool threaded) : fd_(fd)
{
    // A thread refused leaves the syncs to the caller: the save goes on.
    threaded_ = threaded && fut_start_writing_thread(thread_, [this] { run(); });
}

Fil_background_sync::~Fil_background_sync() { stop(); }

void Fil_background_sync::written(int64_t total)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        written_ = total;
        if (written_ - synced_ < sync_step)
            return;
        if (!threaded_) {
            if (!sync_data(fd_))
                failed_ = true;
            synced_ = total;
            return;
        }
    }
    wake_.notify_one();
}

bool Fil_background_sync::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    return !failed_;
}

void Fil_background_sync::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || written_ - synced_ >= sync_step; });
        // Stopping wins over a full step that is still waiting; those bytes are left to the
        // caller's own sync.
        if (stopping_)
            return;
        // Read before unlocking, as written_ may grow during the sync: from 16 MiB to 40 MiB, say,
        // synced_ becomes 16 MiB and the gap of 24 MiB starts another sync without waiting.
        const int64_t target = written_;
        lock.unlock();
        const bool synced = sync_data(fd_);
        lock.lock();
        if (!synced)
            failed_ = true;
        synced_ = target;
    }
}
