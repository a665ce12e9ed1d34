#pragma once

// A file's bytes written by a thread of its own while the caller formats
// the next ones: a write into the page cache (and the start of the disk's
// writeback after it) takes from a fraction of a millisecond to several on
// a busy machine, and the caller no longer waits for each one.
//
// Invariants: what is handed over reaches the file in the order it was
// handed over, each range whole and only after every byte of the one before
// it; one write is under way at a time, by the thread or by the caller
// (write_waiting_here). After a failed write nothing more of the file is
// written, and the failure is told by every later append and by finish.
// Appended bytes stay the caller's memory: untouched by the caller until
// they are written (appends_waiting, finish). The descriptor stays the
// caller's too.
//
// The thread lives as long as its writer, idle between files. It starts
// with every signal the process is sent held, so that they stay the
// caller's thread's; those a write raises itself (SIGPIPE on a pipe without
// a reader, SIGXFSZ beyond the file size limit) and the faults act as they
// would in the caller.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Writes all of data to fd (the runtime's write loop), then adds its size to written,
// the bytes in the file before it; with `writeback` the disk's writeback of
// the range is started (the file is synced at its end). False when a write
// failed.
bool fut_write_range(int fd, const char* data, std::size_t size, int64_t& written, bool writeback);

// Starts `run` on a thread of a file's writing, as the write-behind's own:
// with every signal held but those a write or a fault raises itself, and
// refused while Fut_write_behind::refuse_threads holds. False (and `thread`
// untouched) when no thread could be made; never throws.
bool fut_start_writing_thread(std::thread& thread, std::function<void()> run);

class Fut_write_behind {
public:
    // None when no thread could be made: the caller writes itself then.
    static std::unique_ptr<Fut_write_behind> start();
    // Ends the thread; what was handed over is written first.
    ~Fut_write_behind();
    Fut_write_behind(const Fut_write_behind&) = delete;
    Fut_write_behind& operator=(const Fut_write_behind&) = delete;

    // Called on the writing thread after each appended range, with the
    // bytes in the file then; it may keep state of its own, which is the
    // caller's again once finish returned.
    using After_write = std::function<void(int64_t written)>;
    // The file that the next writes go to, holding `written` bytes; the one
    // before it was finished.
    void begin(int fd, int64_t written, bool writeback, After_write after = {});
    // Hands over `size` bytes at data to append to the file. False when a
    // write of the file failed already (then data is not written).
    bool append(const char* data, std::size_t size);
    // Four bytes (copied) written at an earlier position once what was
    // handed over before is in the file.
    void patch(int64_t position, const unsigned char bytes[4]);
    // Waits for the write under way, then writes whatever the thread has not
    // begun in the calling thread: the caller never waits for the thread's
    // turn, only for a write under way.
    void write_waiting_here();
    // The appends handed over and not yet written (or given up after a
    // failure); waiting for them to be at most `count`.
    std::size_t appends_waiting();
    void wait_appends_waiting(std::size_t count);
    // Everything handed over written (write_waiting_here): whether every
    // write of the file succeeded; the bytes in the file in `*written`.
    bool finish(int64_t* written = nullptr);
    // The reason (errno) of the first write of the file that failed; 0
    // while none did.
    int error();

    // For tests: start() (and fut_start_writing_thread) refuse as when no
    // thread can be made.
    static void refuse_threads(bool refuse);
    // Ranges appended through a started writer since the program began.
    static uint64_t appends_handed();

private:
    struct Job {
        const char* data = nullptr;  // nullptr: a patch
        std::size_t size = 0;
        int64_t position = 0;
        unsigned char bytes[4] = {};
    };
    Fut_write_behind() = default;
    void run();
    // Under the lock: writes the first job, with the lock let go meanwhile.
    void write_first(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    // All guarded by mutex_ (written_ and after_ belong to whoever writes).
    int fd_ = -1;
    bool writeback_ = false;
    int64_t written_ = 0;
    After_write after_;
    std::deque<Job> jobs_;
    std::size_t appends_waiting_ = 0;
    bool writing_ = false;
    bool failed_ = false;
    int error_ = 0;
    bool ending_ = false;
    std::thread thread_;
};
