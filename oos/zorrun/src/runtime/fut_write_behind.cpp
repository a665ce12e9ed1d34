/*
 * Writes a file's data on a second thread while the caller goes on making more. Appends and
 * four-byte patches share one queue under the mutex and are taken in the order queued, by the
 * writer's thread or by a caller in write_waiting_here; the writing_ flag keeps it to one write at
 * a time. begin sets the file before jobs are queued, and finish works off what is left and tells
 * whether all writes succeeded. After a failed write, later jobs are dropped unwritten until the
 * next begin.
 */
#include "runtime/fut_write_behind.h"

#include "fut_internal.h"
#include "runtime/fut_signals_held.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {
std::atomic<bool> threads_refused{false};
std::atomic<uint64_t> handed_to_threads{0};
}  // namespace

bool fut_write_range(int fd, const char* data, std::size_t size, int64_t& written, bool writeback)
{
    if (!fut_detail::write_fully(fd, data, size))
        return false;
#if defined(SYNC_FILE_RANGE_WRITE)
    // The file's sync at the end waits for the disk: what is written goes
    // to it while the rest is made. Only a start, so its failure is the
    // final sync's to report.
    if (writeback && size > 0)
        (void)::sync_file_range(fd, written, static_cast<int64_t>(size), SYNC_FILE_RANGE_WRITE);
#else
    (void)writeback;
#endif
    // Moves on only now because the writeback call above needs the offset where this data began. A
    // failed write leaves it unchanged.
    written += static_cast<int64_t>(size);
    return true;
}

void Fut_write_behind::refuse_threads(bool refuse) { threads_refused = refuse; }

bool fut_detail::writing_threads_refused() { return threads_refused; }

// Counts the appends accepted by all writers together, also those that a waiting caller ends up
// writing itself.
uint64_t Fut_write_behind::appends_handed() { return handed_to_threads; }

std::unique_ptr<Fut_write_behind> Fut_write_behind::start()
{
    std::unique_ptr<Fut_write_behind> writer(new Fut_write_behind);
    // The thread holds a plain pointer to the writer, which stays valid because the destructor
    // joins the thread. If no thread starts, the caller gets null.
    if (!fut_start_writing_thread(writer->thread_, [w = writer.get()] { w->run(); }))
        writer.reset();
    return writer;
}

bool fut_start_writing_thread(std::thread& thread, std::function<void()> run)
{
    if (fut_detail::writing_threads_refused())
        return false;
    // The caller's mask comes back whatever the thread's start threw.
    const auto held = Fut_signals_held::all_except({SIGPIPE, SIGXFSZ, SIGSEGV, SIGBUS, SIGFPE, SIGILL});
    try {
        // std::thread throws when the system cannot start a thread; the caller then sees false
        // instead of an exception.
        thread = std::thread(std::move(run));
    } catch (...) {
        return false;
    }
    return true;
}

Fut_write_behind::~Fut_write_behind()
{
    (void)finish();
    {
        std::lock_guard lock(mutex_);
        // Set only after finish has worked off the queue, since run leaves as soon as it sees the
        // flag, even with jobs waiting.
        ending_ = true;
    }
    work_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void Fut_write_behind::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // Jobs may be waiting while a caller writes one with the lock released; taking the next
        // one then would break their order.
        work_.wait(lock, [this] { return (!jobs_.empty() && !writing_) || ending_; });
        if (ending_)
            return;
        write_first(lock);
    }
}

void Fut_write_behind::write_first(std::unique_lock<std::mutex>& lock)
{
    // Needs the lock held, a job in the queue and no write under way. The lock is released during
    // the write itself, so append and patch can queue more meanwhile.
    const Job job = jobs_.front();
    jobs_.pop_front();
    if (!failed_) {
        const int fd = fd_;
        const bool writeback = writeback_;
        int64_t written = written_;
        writing_ = true;
        lock.unlock();
        bool ok;
        if (job.data != nullptr) {
            ok = fut_write_range(fd, job.data, job.size, written, writeback);
            // Runs without the lock, on whichever thread did the write.
            if (ok && after_)
                after_(written);
        } else {
            ssize_t n;
            do {
                // pwrite leaves the file position where it is, so a patch does not shift where
                // later appends go.
                n = ::pwrite(fd, job.bytes, 4, static_cast<off_t>(job.position));
            } while (n < 0 && errno == EINTR);
            ok = n == 4;
        }
        // The reason of this thread's failed write, before anything else
        // can change it.
        const int why = ok ? 0 : errno;
        lock.lock();
        written_ = written;
        if (!ok && !failed_)
            error_ = why;
        failed_ = failed_ || !ok;
        writing_ = false;
    }
    // Dropped appends are counted down too, or wait_appends_waiting could wait forever after a
    // failure. Until this point the caller must keep the data in place, as the job holds only its
    // pointer.
    if (job.data != nullptr)
        --appends_waiting_;
    done_.notify_all();
    // Whoever wrote, the next job may be the thread's.
    if (!jobs_.empty())
        work_.notify_one();
}

void Fut_write_behind::begin(int fd, int64_t written, bool writeback, After_write after)
{
    std::lock_guard lock(mutex_);
    // Earlier jobs must be finished first: the queue is not cleared here, so a leftover job would
    // go to the new file.
    fd_ = fd;
    writeback_ = writeback;
    written_ = written;
    after_ = std::move(after);
    failed_ = false;
    error_ = 0;
}

bool Fut_write_behind::append(const char* data, std::size_t size)
{
    {
        std::lock_guard lock(mutex_);
        // The failure reported is that of an earlier job. True means only that the data is queued;
        // if its own write fails, a later append or finish tells.
        if (failed_)
            return false;
        // Nothing to write: no job (a job without data is a patch).
        if (size == 0)
            return true;
        Job job;
        job.data = data;
        job.size = size;
        jobs_.push_back(job);
        ++appends_waiting_;
    }
    ++handed_to_threads;
    work_.notify_one();
    return true;
}

void Fut_write_behind::patch(int64_t position, const unsigned char bytes[4])
{
    {
        // Queued behind the earlier appends, so bytes they wrote can be overwritten. The four
        // bytes are copied, and the caller may reuse its array at once.
        std::lock_guard lock(mutex_);
        Job job;
        job.position = position;
        for (int i = 0; i < 4; ++i)
            job.bytes[i] = bytes[i];
        jobs_.push_back(job);
    }
    work_.notify_one();
}

void Fut_write_behind::write_waiting_here()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // Waits out a write under way, then the caller writes the remaining jobs itself.
        done_.wait(lock, [this] { return !writing_; });
        if (jobs_.empty())
            return;
        write_first(lock);
    }
}

std::size_t Fut_write_behind::appends_waiting()
{
    std::lock_guard lock(mutex_);
    return appends_waiting_;
}

void Fut_write_behind::wait_appends_waiting(std::size_t count)
{
    std::unique_lock lock(mutex_);
    // A count of 0 waits for all appends; patches are not counted.
    done_.wait(lock, [this, count] { return appends_waiting_ <= count; });
}

int Fut_write_behind::error()
{
    std::lock_guard lock(mutex_);
    return error_;
}

bool Fut_write_behind::finish(int64_t* written)
{
    write_waiting_here();
    std::lock_guard lock(mutex_);
    // Filled after a failure too: the offset given to begin plus the appends written in full.
    if (written != nullptr)
        *written = written_;
    return !failed_;
}
