#pragma once
// A plot file's full buffers written by a thread of their own, while the
// plot formats the next buffer: a write into the page cache (and the start
// of the disk's writeback after it) takes from a fraction of a millisecond
// to several when the machine is busy, and the plot no longer waits for
// each one.
//
// Invariants: at most one buffer is handed over and not yet written, and
// buffers are written whole and in the order they were handed over, each
// only after every byte of the one before it was. A buffer the thread has
// not begun when the next one comes (it did not get a processor yet) is
// written by the plotting thread itself, so that the plot never waits for
// the writing thread's turn, only for a write under way. After a failed
// write nothing more of the file is written (as a plot that writes in its
// own thread stops at its first failure), and the failure is told at the
// next hand-over and at finish.
//
// The thread lives as long as its writer, idle between files. It holds
// every signal the process is sent, so that they stay the plotting
// thread's; those a write raises itself (SIGPIPE on a pipe without a
// reader, SIGXFSZ beyond the file size limit) act as they would in the
// plotting thread.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>

// Writes all of data to fd, adding to written what was written; with
// `writeback` the disk's writeback of the range is started (the file is
// synced at its end). False when a write failed.
bool grs_write_all(int fd, const char* data, std::size_t size, off_t& written, bool writeback);

class grs_write_behind {
public:
    // None when no thread could be made (the caller writes itself then).
    static std::unique_ptr<grs_write_behind> start();
    // Ends the thread; a file begun is finished first.
    ~grs_write_behind();
    grs_write_behind(const grs_write_behind&) = delete;
    grs_write_behind& operator=(const grs_write_behind&) = delete;

    // The file that the next buffers go to, holding `written` bytes; the
    // one before it was finished.
    void begin(int fd, bool writeback, off_t written);
    // Hands over the next `size` bytes at data, which stay untouched until
    // the next hand-over or finish returns; first the buffer handed over
    // before is written. False when a write of the file failed (then data
    // is not written).
    bool hand(const char* data, std::size_t size);
    // Waits until everything handed over is written: whether every write
    // of the file succeeded, and the bytes in the file.
    bool finish(off_t* written);

private:
    grs_write_behind() = default;
    void run();
    // Under the lock: the buffer handed over and not begun is the caller's
    // to write, after the one under way.
    void write_waiting(std::unique_lock<std::mutex>& lock);
    // Under the lock: writes data, taken from pending_, with the lock let go
    // meanwhile.
    void write_taken(std::unique_lock<std::mutex>& lock, const char* data);

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    // All guarded by mutex_ (written_ belongs to whoever writes).
    int fd_ = -1;
    bool writeback_ = false;
    off_t written_ = 0;
    const char* pending_ = nullptr;
    std::size_t pending_size_ = 0;
    bool writing_ = false;
    bool failed_ = false;
    bool ending_ = false;
    std::thread thread_;
};
