#include "model_file/fil_background_writer.h"

#include "model_file/fil_background_sync.h"

#include "runtime/fut_write_behind.h"
#include "runtime/mem.h"

namespace {
// Files this large are synced on the way.
constexpr int64_t background_sync_from = int64_t(16) << 20;
// Blocks beside the caller's: one being written, one waiting.
constexpr int extra_blocks = 2;
}  // namespace

std::unique_ptr<Fil_background_writer> Fil_background_writer::start(int fd, int64_t written,
                                                                    std::unique_ptr<Fil_background_sync>& sync)
{
    std::unique_ptr<Fut_write_behind> behind = Fut_write_behind::start();
    if (behind == nullptr)
        return nullptr;
    std::unique_ptr<Fil_background_writer> writer(new Fil_background_writer(fd, std::move(sync)));
    // The disk starts on each window once written: the sync at the end of
    // the save then waits only for the last of them.
    behind->begin(fd, written, true, [w = writer.get()](int64_t total) { w->written(total); });
    writer->behind_ = std::move(behind);
    return writer;
}

Fil_background_writer::Fil_background_writer(int fd, std::unique_ptr<Fil_background_sync> sync)
    : fd_(fd), sync_(std::move(sync))
{
}

Fil_background_writer::~Fil_background_writer()
{
    finish();
    for (const Block& b : handed_)
        mem_free(b.block);
}

char* Fil_background_writer::exchange(char* block, int32_t length, int32_t* capacity)
{
    handed_.push_back({block, *capacity});
    // After a failure nothing more is written: the save fails whole at finish.
    (void)behind_->append(block, static_cast<std::size_t>(length));
    if (extra_blocks_ < extra_blocks && behind_->appends_waiting() == handed_.size()) {
        if (void* fresh = mem_alloc(static_cast<std::size_t>(*capacity))) {
            ++extra_blocks_;
            return static_cast<char*>(fresh);
        }
    }
    // Every block waits for the file: the first of them is free soonest.
    behind_->wait_appends_waiting(handed_.size() - 1);
    const Block b = handed_.front();
    handed_.pop_front();
    *capacity = b.capacity;
    return b.block;
}

void Fil_background_writer::patch(int64_t position, const unsigned char bytes[4]) { behind_->patch(position, bytes); }

bool Fil_background_writer::finish()
{
    if (finished_)
        return !failed_;
    finished_ = true;
    if (!behind_->finish()) {
        failed_ = true;
        error_ = behind_->error();
    }
    behind_.reset();
    // The thread has ended: the sync is the caller's now.
    if (sync_ != nullptr && !sync_->stop())
        failed_ = true;
    sync_.reset();
    return !failed_;
}

void Fil_background_writer::written(int64_t total)
{
    if (sync_ == nullptr && total >= background_sync_from)
        sync_ = std::make_unique<Fil_background_sync>(fd_);
    if (sync_ != nullptr)
        sync_->written(total);
}
