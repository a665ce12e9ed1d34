#pragma once

// The byte buffer of model files.
//
// Writing, file mode: a window of fixed size is flushed to the file
// descriptor installed with fil_set_fd whenever it is full (from the second
// window on by a thread that writes while the next window is formatted; once
// the file is large, a thread syncs what was written meanwhile; where no
// thread can be made, the buffer writes and syncs itself); the absolute
// position of a byte is its place in the window plus the bytes already
// flushed. A value frame's end position is patched in the window while it is
// still there, else with one positioned write (after the windows before it).
// A write that fails is remembered (failed(), for the writes on the thread
// once finish_syncs has waited for them); the writer then reports the save
// as failed.
//
// Writing, memory mode: the block grows; the caller takes it at the end.
//
// Reading: a buffer over a caller's bytes. A value record may be read with
// the buffer's end moved to the record's end (limit / restore_limit), so that
// no value reads into the next record.

#include "runtime/mif_buffer.h"

#include <bit>
#include <memory>
#include <cstdint>
#include <cstring>

class Fil_background_sync;
class Fil_background_writer;

class fil_buffer_class : public Zor_mif_buffer_class {
public:
    static constexpr int mode_file = 1;
    static constexpr int mode_memory = 2;

    // A writing buffer of the block size in file or memory mode.
    fil_buffer_class(int32_t block_size, int mode);
    // A reading buffer over `size` bytes that the caller keeps.
    fil_buffer_class(const char* bytes, int32_t size);
    ~fil_buffer_class() override;

    zor_boolean overflow(int32_t needed) override;

    int mode() const noexcept { return mode_; }
    // The position counted from the first byte of the stream.
    int64_t absolute_position() const noexcept { return before_ + get_position(); }
    // The absolute position of the next word, and a 0 word written there.
    int64_t position_and_placeholder();
    // A value frame's head in one step: its node word, its version byte and
    // the placeholder of its end (whose absolute position is answered); the
    // same bytes as write_word, write_byte and position_and_placeholder.
    int64_t frame_head(uint32_t word, char version)
    {
        if (size_ - pos_ < 9)
            return frame_head_slow(word, version);
        char* at = block_ + pos_;
        put_word_at(at, word);
        at[4] = version;
        put_word_at(at + 5, 0);
        advance(9);
        return before_ + pos_ - 4;
    }
    // A word and two bytes, as write_word and two write_byte.
    void write_word_and_bytes(uint32_t word, char first, char second)
    {
        if (size_ - pos_ < 6) {
            write_word(word);
            write_byte(first);
            write_byte(second);
            return;
        }
        char* at = block_ + pos_;
        put_word_at(at, word);
        at[4] = first;
        at[5] = second;
        advance(6);
    }
    // Writes the current absolute position as a word at an earlier absolute
    // position (in the window, or positioned on the file).
    zor_boolean patch_word(int64_t position)
    {
        // Mostly the frame is still in the window.
        const int64_t offset = position - before_;
        if (offset < 0 || offset + 4 > size_)
            return patch_word_outside(position);
        put_word_at(block_ + offset, static_cast<uint32_t>(absolute_position()));
        return true;
    }
    // A word at an address of the block in the buffer's byte order.
    void put_word_at(char* address, uint32_t value) const
    {
        const uint32_t stored =
            lsb_first_ == (std::endian::native == std::endian::little) ? value : __builtin_bswap32(value);
        std::memcpy(address, &stored, sizeof stored);
    }
    // The writer's words and bytes: stored in place while the block has
    // room, else through put_int / put_char, which make room first.
    void write_word(uint32_t value)
    {
        if (size_ - pos_ < 4) {
            put_int(static_cast<int32_t>(value));
            return;
        }
        put_word_at(block_ + pos_, value);
        advance(4);
    }
    // Two words, as two write_word.
    void write_two_words(uint32_t first, uint32_t second)
    {
        if (size_ - pos_ < 8) {
            write_word(first);
            write_word(second);
            return;
        }
        put_word_at(block_ + pos_, first);
        put_word_at(block_ + pos_ + 4, second);
        advance(8);
    }
    void write_byte(char value)
    {
        if (size_ - pos_ < 1) {
            put_char(value);
            return;
        }
        block_[pos_] = value;
        advance(1);
    }
    // The window start and the number of bytes written into the window.
    void contents(char** start, int32_t* length) const;
    void step_back_word();
    // File mode: writes what the window holds to the file.
    zor_boolean flush();
    // Memory mode: hands the block (mem_alloc'd) and its length to the
    // caller; the buffer no longer owns it.
    char* take_block(int32_t* length);
    // A write to the file failed since the buffer was made.
    zor_boolean failed() const noexcept { return failed_; }
    // The reason (errno) of the first write that failed, once finish_syncs
    // waited for those on the way; 0 when none did or it is not known.
    int error() const noexcept { return error_; }
    // Waits for the writes on the way and ends the syncs of a large file
    // before it is synced and closed; false (and failed()) when one of them
    // failed.
    zor_boolean finish_syncs();

    // Reading: moves the end of the readable bytes to `end` (never beyond
    // the bytes there) and answers the end in force before.
    // (Inline: every value record of a read moves the end twice.)
    int32_t limit(int32_t end)
    {
        const int32_t before = size_;
        if (end >= 0 && end <= full_size_) {
            size_ = end;
            if (pos_ > size_)
                pos_ = size_;
        }
        return before;
    }
    void restore_limit(int32_t end)
    {
        if (end >= 0 && end <= full_size_)
            size_ = end;
    }
    int32_t full_size() const noexcept { return full_size_; }
    // A value frame's version byte and end word (after its node word), as
    // get_char and get_int read them, with one check of the bytes left.
    void get_frame_head(uint8_t& version, uint32_t& end)
    {
        if (static_cast<int64_t>(pos_) + 5 <= size_) {
            version = get_word<uint8_t>();
            end = get_word<uint32_t>();
            return;
        }
        version = static_cast<uint8_t>(get_char());
        end = static_cast<uint32_t>(get_int());
    }
    // Records that the bytes ran out before what they should hold.
    void mark_read_error() noexcept { read_error_ = true; }

private:
    zor_boolean write_window();
    int64_t frame_head_slow(uint32_t word, char version);
    zor_boolean patch_word_outside(int64_t position);
    // Marks the buffer failed, keeping the first known reason.
    void fail(int why) noexcept
    {
        if (!failed_ || error_ == 0)
            error_ = why;
        failed_ = true;
    }
    void advance(int32_t n)
    {
        pos_ += n;
        if (pos_ > used_)
            used_ = pos_;
    }

    int64_t before_ = 0;
    std::unique_ptr<Fil_background_sync> sync_;
    // Ends (waiting for its writes) before the window block is freed.
    std::unique_ptr<Fil_background_writer> writer_;
    int mode_;
    int32_t full_size_ = 0;
    zor_boolean failed_ = false;
    int error_ = 0;
    // False once a thread was refused: the rest of the file is written and
    // synced here.
    bool threads_ = true;
};

// The descriptor file-mode buffers flush to.
int fil_get_fd();
void fil_set_fd(int fd);

// Writes all bytes (retrying after interrupts); false when the system refused.
zor_boolean fil_write_fully(int fd, const char* data, int64_t length);
