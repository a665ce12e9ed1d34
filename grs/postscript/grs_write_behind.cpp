#include "grs_write_behind.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <utility>

bool grs_write_all(int fd, const char* data, std::size_t size, off_t& written, bool writeback)
{
    const off_t start = written;
    bool ok = true;
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        written += n;
    }
#if defined(SYNC_FILE_RANGE_WRITE)
    // The file's sync at the end waits for the disk: what is written goes
    // to it while the rest of the plot is made. Only a start, so its
    // failure is the final sync's to report.
    if (ok && writeback && written > start)
        (void)::sync_file_range(fd, start, written - start, SYNC_FILE_RANGE_WRITE);
#else
    (void)start;
    (void)writeback;
#endif
    return ok;
}

std::unique_ptr<grs_write_behind> grs_write_behind::start()
{
    std::unique_ptr<grs_write_behind> writer(new grs_write_behind);
    // The thread starts with the signals it must not take held.
    sigset_t held, previous;
    sigfillset(&held);
    for (const int raised_by_write : {SIGPIPE, SIGXFSZ, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        sigdelset(&held, raised_by_write);
    pthread_sigmask(SIG_BLOCK, &held, &previous);
    // The plotting thread's mask comes back whatever the thread's start
    // threw; without a thread the caller writes itself.
    struct Mask_back {
        const sigset_t& mask;
        ~Mask_back() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } back{previous};
    try {
        writer->thread_ = std::thread([w = writer.get()] { w->run(); });
    } catch (...) {
        writer.reset();
    }
    return writer;
}

grs_write_behind::~grs_write_behind()
{
    off_t ignored = 0;
    (void)finish(&ignored);
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    work_.notify_one();
    // A writer whose thread could not be made is given back by start().
    if (thread_.joinable())
        thread_.join();
}

void grs_write_behind::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return (pending_ != nullptr && !writing_) || ending_; });
        if (ending_)
            return;
        write_taken(lock, std::exchange(pending_, nullptr));
    }
}

void grs_write_behind::write_taken(std::unique_lock<std::mutex>& lock, const char* data)
{
    const int fd = fd_;
    const std::size_t size = pending_size_;
    const bool writeback = writeback_;
    off_t written = written_;
    writing_ = true;
    lock.unlock();
    const bool ok = grs_write_all(fd, data, size, written, writeback);
    lock.lock();
    written_ = written;
    failed_ = failed_ || !ok;
    writing_ = false;
    done_.notify_all();
}

void grs_write_behind::write_waiting(std::unique_lock<std::mutex>& lock)
{
    done_.wait(lock, [this] { return !writing_; });
    const char* data = std::exchange(pending_, nullptr);
    if (data != nullptr && !failed_)
        write_taken(lock, data);
}

void grs_write_behind::begin(int fd, bool writeback, off_t written)
{
    std::lock_guard lock(mutex_);
    fd_ = fd;
    writeback_ = writeback;
    written_ = written;
    failed_ = false;
}

bool grs_write_behind::hand(const char* data, std::size_t size)
{
    {
        std::unique_lock lock(mutex_);
        write_waiting(lock);
        if (failed_)
            return false;
        pending_ = data;
        pending_size_ = size;
    }
    work_.notify_one();
    return true;
}

bool grs_write_behind::finish(off_t* written)
{
    std::unique_lock lock(mutex_);
    write_waiting(lock);
    *written = written_;
    return !failed_;
}
