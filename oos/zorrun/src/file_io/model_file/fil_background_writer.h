#pragma once

// Writes the windows of a large file on a thread of its own while the writer
// formats the next one: the copy into the page cache (and the ranges handed
// to the disk) no longer stand between two windows of formatting. Windows
// and positioned patches reach the file in the order they were handed over;
// a patch of bytes still waiting is therefore applied after them. Past 16 MB
// the file is also synced on the way (Fil_background_sync). The descriptor
// stays the caller's; the thread has ended once finish() or the destructor
// returns.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Fil_background_sync;

class Fil_background_writer {
public:
    // `written` bytes of the file are already there (by the caller).
    Fil_background_writer(int fd, int64_t written, std::unique_ptr<Fil_background_sync> sync);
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

private:
    struct Job {
        char* block = nullptr;  // nullptr: a patch
        int32_t length = 0;
        int32_t capacity = 0;
        int64_t position = 0;
        unsigned char bytes[4] = {};
    };
    struct Free_block {
        char* block;
        int32_t capacity;
    };
    void run();
    void write_job(Job& job);

    int fd_;
    int64_t written_;
    std::unique_ptr<Fil_background_sync> sync_;
    std::mutex mutex_;
    std::condition_variable wake_;   // the thread: a job or the end
    std::condition_variable done_;   // the caller: a block free, or idle
    std::deque<Job> jobs_;
    std::vector<Free_block> free_;
    int extra_blocks_ = 0;  // made here, beside the caller's first
    bool stopping_ = false;
    bool failed_ = false;
    bool finished_ = false;
    std::thread thread_;
};
