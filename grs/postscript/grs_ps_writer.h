#pragma once
// Buffered text output with hand-made number formatting: the plot files
// write millions of fixed-width numbers, and printf dominated the run time.
// Output never depends on the process locale. A plot file is written
// through the runtime's replacement writer: a regular file is replaced only
// when every write succeeded, a printer device or FIFO is written in place.

#include "runtime/fut_replacement.h"
#include "runtime/fut_write_behind.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

// Formats like printf "%W.Df" into out (at least 64 bytes); returns the length.
int grs_format_fixed(char* out, double v, int width, int decimals);

class grs_text_writer {
public:
    grs_text_writer() = default;
    ~grs_text_writer();
    grs_text_writer(const grs_text_writer&) = delete;
    grs_text_writer& operator=(const grs_text_writer&) = delete;

    bool open(const char* path);
    // Flushes and closes; false when any write failed.
    bool close();
    bool is_open() const { return target != nullptr; }

    // Inline, so that a literal's length is known where it is copied.
    void put(std::string_view text)
    {
        if (text.size() <= capacity - used) {
            std::memcpy(buffer + used, text.data(), text.size());
            used += text.size();
        } else {
            put_long(text);
        }
    }
    void put(char c)
    {
        if (used == capacity) flush();
        buffer[used++] = c;
    }
    // printf "%W.Df" (right-aligned in width, D decimals).
    void put_fixed(double v, int width, int decimals)
    {
        if (capacity - used < 128) flush();
        used += static_cast<std::size_t>(grs_format_fixed(buffer + used, v, width, decimals));
    }
    // printf "%10.4f %10.4f": a point of a plot.
    void put_point(double x, double y);
    // printf "%10.4f %10.4f moveto %10.4f %10.4f lineto\n": a segment of a
    // plot path, written in one go (the lines of a plot are most of its file).
    void put_segment(double x1, double y1, double x2, double y2);
    // printf "%Wd".
    void put_int(int64_t v, int width = 0);
    // printf "%g" (6 significant digits).
    void put_general(double v);

private:
    // The room of the buffer being filled: half the storage.
    static constexpr std::size_t capacity = 1 << 19;
    void put_long(std::string_view text);
    // Writes what the buffer holds; `full`: more follows, and the buffer
    // may be handed to the writing thread (started then) to be filled anew.
    void flush(bool full = true);
    std::unique_ptr<Fut_replacement> target;
    // The file the plot replaces, held open until the new one has its name:
    // its last close, which frees its pages, is made off the plot's way.
    int replaced = -1;
    bool failed = false;
    std::size_t used = 0;
    // Bytes in the file so far (the writing thread's while it runs).
    int64_t written = 0;
    // A plot that fills its buffer has the full halves of the storage
    // written by a thread of their own, while it fills the other half; the
    // thread, made at the first such plot, stays for the next ones.
    std::unique_ptr<Fut_write_behind> behind;
    bool behind_on = false;
    bool behind_refused = false;  // no thread could be made: not asked again
    // The half being filled.
    char* buffer = storage;
    // Large, so that a plot of millions of lines takes few writes.
    char storage[2 * capacity];
};
