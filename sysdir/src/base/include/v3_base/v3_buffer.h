#pragma once

// The byte buffers of the V3 files.

#include "runtime/mif_buffer.h"

#include <cstdint>

// The V3 setting of the runtime's byte buffer: most significant byte first,
// a block of fixed size (a V3 buffer never grows) and reads that never pass
// its end. mif_buffer_class is the plain buffer, whose overflow is fatal
// ("mif buffer_v3_overflow"); v3_fil_buffer_class writes its bytes to the
// current output file whenever it is full.
class mif_buffer_class : public Zor_mif_buffer_class {
public:
    // A buffer of n bytes of its own.
    explicit mif_buffer_class(int32_t n);
    // A buffer over a caller's block of `size` bytes (for reading).
    mif_buffer_class(char* block, int32_t size);

    zor_boolean overflow(int32_t needed) override;

    // The V3 readers: a 16-bit word as an unsigned value, a 32-bit word.
    uint16_t get_ushort() { return static_cast<uint16_t>(get_short()); }
    int32_t read_int() { return get_int(); }
    void put_short(int16_t value) { write_short(value); }
    void unget_int() { move(-4); }
    void unget_short() { move(-2); }
    void skip_short() { move(2); }
    // Moves the position by n bytes, kept inside the block.
    void move(int32_t n);
    // Bytes left between the position and the end of the block.
    int32_t free_bytes() const noexcept { return size() - get_position(); }
};

// The file the write buffer flushes to, and the flag a failed flush sets
// (the save reads and clears it).
extern int v3_fil_output_fd;
extern bool fil_write_error;

class v3_fil_buffer_class : public mif_buffer_class {
public:
    explicit v3_fil_buffer_class(int32_t n) : mif_buffer_class(n) {}
    // Writes the block up to the position to the output file and starts
    // again at the block's start.
    zor_boolean overflow(int32_t needed) override;
    // The rest, at the end of a save.
    void flush_rest();
    int32_t bytes_written() const noexcept { return written_; }

private:
    void flush_buffer();
    int32_t written_ = 0;
};
