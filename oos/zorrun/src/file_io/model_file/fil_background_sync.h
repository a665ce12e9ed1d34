#pragma once

// Syncs a file being written while the writer goes on formatting: each time
// enough new bytes were handed to the system, a thread of its own asks for
// them to reach the disk, so that the sync at the end of a large save waits
// only for the last of them. Where no thread can be made (or none is to be
// asked for) the same syncs run in the caller, in written(), once the bytes
// they wait for are there. The file descriptor stays the caller's; the
// thread has ended once stop() or the destructor returns.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class Fil_background_sync {
public:
    // `threaded` false: no thread is asked for.
    explicit Fil_background_sync(int fd, bool threaded = true);
    ~Fil_background_sync();
    Fil_background_sync(const Fil_background_sync&) = delete;
    Fil_background_sync& operator=(const Fil_background_sync&) = delete;

    // The bytes written to the file so far.
    void written(int64_t total);
    // Waits for the running sync and ends the thread; false when a sync
    // failed (the save must then fail: the error may not show again).
    bool stop();
    // Whether a thread syncs (else the caller does).
    bool threaded() const noexcept { return threaded_; }

private:
    void run();

    int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int64_t written_ = 0;
    int64_t synced_ = 0;
    bool stopping_ = false;
    bool failed_ = false;
    bool threaded_ = false;
    std::thread thread_;
};
