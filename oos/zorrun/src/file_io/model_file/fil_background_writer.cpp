#include "model_file/fil_background_writer.h"

#include "model_file/fil_background_sync.h"
#include "model_file/fil_buffer.h"

#include "runtime/mem.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Files this large are synced on the way.
constexpr int64_t background_sync_from = int64_t(16) << 20;
// Blocks beside the caller's: one being written, one waiting.
constexpr int extra_blocks = 2;
}  // namespace

Fil_background_writer::Fil_background_writer(int fd, int64_t written, std::unique_ptr<Fil_background_sync> sync)
    : fd_(fd), written_(written), sync_(std::move(sync)), thread_([this] { run(); })
{
}

Fil_background_writer::~Fil_background_writer()
{
    finish();
    for (const Free_block& f : free_)
        mem_free(f.block);
}

char* Fil_background_writer::exchange(char* block, int32_t length, int32_t* capacity)
{
    std::unique_lock<std::mutex> lock(mutex_);
    Job job;
    job.block = block;
    job.length = length;
    job.capacity = *capacity;
    jobs_.push_back(job);
    wake_.notify_one();
    if (free_.empty() && extra_blocks_ < extra_blocks) {
        if (void* fresh = mem_alloc(static_cast<std::size_t>(*capacity))) {
            ++extra_blocks_;
            return static_cast<char*>(fresh);
        }
    }
    // Every block waits for the file: the first of them is free soonest.
    done_.wait(lock, [this] { return !free_.empty(); });
    const Free_block f = free_.back();
    free_.pop_back();
    *capacity = f.capacity;
    return f.block;
}

void Fil_background_writer::patch(int64_t position, const unsigned char bytes[4])
{
    std::lock_guard<std::mutex> lock(mutex_);
    Job job;
    job.position = position;
    for (int i = 0; i < 4; ++i)
        job.bytes[i] = bytes[i];
    jobs_.push_back(job);
    wake_.notify_one();
}

bool Fil_background_writer::finish()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_)
            return !failed_;
        finished_ = true;
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
    // The thread has ended: its fields are the caller's now.
    if (sync_ != nullptr && !sync_->stop())
        failed_ = true;
    sync_.reset();
    return !failed_;
}

void Fil_background_writer::write_job(Job& job)
{
    // After a failure the file is given up: the save fails whole.
    if (failed_)
        return;
    if (job.block == nullptr) {
        ssize_t n;
        do {
            n = ::pwrite(fd_, job.bytes, 4, static_cast<off_t>(job.position));
        } while (n < 0 && errno == EINTR);
        if (n != 4)
            failed_ = true;
        return;
    }
    if (!fil_write_fully(fd_, job.block, job.length)) {
        failed_ = true;
        return;
    }
#if defined(__linux__)
    // The disk starts on these bytes now: the sync at the end of the save
    // then waits only for the last of them.
    (void)::sync_file_range(fd_, written_, job.length, SYNC_FILE_RANGE_WRITE);
#endif
    written_ += job.length;
    if (sync_ == nullptr && written_ >= background_sync_from)
        sync_ = std::make_unique<Fil_background_sync>(fd_);
    if (sync_ != nullptr)
        sync_->written(written_);
}

void Fil_background_writer::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;
        Job job = jobs_.front();
        jobs_.pop_front();
        // failed_ and the sync are the thread's alone while it runs.
        lock.unlock();
        write_job(job);
        lock.lock();
        if (job.block != nullptr) {
            free_.push_back({job.block, job.capacity});
            done_.notify_one();
        }
    }
}
