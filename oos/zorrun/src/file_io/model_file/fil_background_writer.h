#pragma once

// Writes the windows of a large file on a thread of its own while the writer
// formats the next one: the copy into the page cache (and the ranges handed
// to the disk) no longer stand between two windows of formatting. Windows
// and positioned patches reach the file in the order they were handed over
// (Fut_write_behind); a patch of bytes still waiting is therefore applied
// after them. Past 16 MB the file is also synced on the way
// (Fil_background_sync). The descriptor stays the caller's; the thread has
// ended once finish() or the destructor returns.

#include <cstdint>
#include <deque>
#include <memory>

class Fil_background_sync;
class Fut_write_behind;

class Fil_background_writer {
public:
    // `written` bytes of the file are already there (by the caller). None
    // when no thread could be made: the caller writes itself then, and keeps
    // its sync; otherwise the sync is the writer's.
    static std::unique_ptr<Fil_background_writer> start(int fd, int64_t written,
                                                        std::unique_ptr<Fil_background_sync>& sync);
    ~Fil_background_writer();
    Fil_background_writer(const Fil_background_writer&) = delete;
    Fil_background_writer& operator=(const Fil_background_writer&) = delete;

    // Takes `length` bytes of `block` (mem_alloc'd, `*capacity` bytes) to
    // append to the file and answers a free block for the next window (its
    // size in `*capacity`): one of at most two more of its own, or, when
    // those are all waiting, the first one written (the call waits for it).
    char* exchange(char* block, int32_t length, int32_t* capacity);
    // Four bytes written at an earlier position once what was handed before
    // is in the file.
    void patch(int64_t position, const unsigned char bytes[4]);
    // Waits for the writes and the syncs and ends the thread; false when a
    // write or a sync failed.
    bool finish();
    // After finish: the reason (errno) of the first write that failed, 0
    // when none did (or only a sync).
    int error() const noexcept { return error_; }

private:
    struct Block {
        char* block;
        int32_t capacity;
    };
    Fil_background_writer(int fd, std::unique_ptr<Fil_background_sync> sync);
    // On the writing thread, after each window: the sync's part.
    void written(int64_t total);

    int fd_;
    // The writing thread's while it runs.
    std::unique_ptr<Fil_background_sync> sync_;
    // Ends before the sync it feeds.
    std::unique_ptr<Fut_write_behind> behind_;
    // The blocks handed over, oldest first: written, or waiting for the file.
    std::deque<Block> handed_;
    int extra_blocks_ = 0;  // made here, beside the caller's first
    bool failed_ = false;
    int error_ = 0;
    bool finished_ = false;
};
