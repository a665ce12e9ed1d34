#pragma once

// The buffer that model files are written into and read from.

#include "runtime/zor_types.h"
#include "runtime/zor_dynstring.h"

#include <bit>
#include <cstdint>
#include <cstring>

// The portable byte buffer of model files. Words are written in the
// buffer's byte order: most significant byte first while the byte-order flag
// is clear (the default), least significant first while it is set. There is
// no alignment; items follow one another.
//
// Writing: when an item does not fit in the rest of the block, overflow()
// (the first virtual operation) runs once: a growing buffer enlarges its
// block, a file buffer hands the block on and starts again at its beginning.
// An item that still does not fit is the severe error "attempt to write big
// entity to mif_buffer - must be split !" and is not written.
//
// Reading never passes the end of the block: a read that would gives zeros
// (or false), leaves the position where it was and sets the read-error flag,
// which the caller can test and clear.
class Zor_mif_buffer_class {
public:
    static constexpr int32_t default_size = 4096;

    // A growing buffer with a block of its own.
    explicit Zor_mif_buffer_class(int32_t size = default_size);
    // A buffer over a caller's block of `size` bytes (for reading, or for
    // writing that must not grow). With free_block the buffer owns the block,
    // which must come from mem_alloc, and frees it when destroyed.
    Zor_mif_buffer_class(char* block, int32_t size, zor_boolean free_block = false);
    virtual ~Zor_mif_buffer_class();
    Zor_mif_buffer_class(const Zor_mif_buffer_class&) = delete;
    Zor_mif_buffer_class& operator=(const Zor_mif_buffer_class&) = delete;

    // Makes room for at least `needed` more bytes at the position; true when
    // it did. The growing buffer enlarges its block; a buffer over a caller's
    // block cannot.
    virtual zor_boolean overflow(int32_t needed);

    // Byte order: false (default) most significant byte first.
    zor_boolean get_byte_order_flag() const noexcept { return lsb_first_; }
    void set_byte_order_flag(zor_boolean lsb_first) noexcept { lsb_first_ = lsb_first; }

    // The word and byte writers and readers are inline: a model file is
    // millions of them.
    zor_boolean put_char(char value)
    {
        if (!reserve(1))
            return false;
        put_word(static_cast<uint8_t>(value));
        return true;
    }
    zor_boolean write_short(int16_t value);
    zor_boolean put_int(int32_t value)
    {
        if (!reserve(4))
            return false;
        put_word(static_cast<uint32_t>(value));
        return true;
    }
    // A double narrowed to a 4-byte float.
    zor_boolean put_float(double value);
    zor_boolean put_double(double value)
    {
        if (!reserve(8))
            return false;
        put_word(std::bit_cast<uint64_t>(value));
        return true;
    }
    zor_boolean put_bytes(const void* source, int32_t n);
    // The characters and one zero byte.
    zor_boolean put_string(const char* text);
    zor_boolean put_string(const Zor_dynstring& text);
    // n + 1 bytes: the text's characters (at most n, stopping at its end)
    // and zero bytes to fill, so the stored string is always terminated.
    zor_boolean put_string(const char* text, int32_t n);

    char get_char() { return readable(1) ? static_cast<char>(get_word<uint8_t>()) : 0; }
    // Sign-extended.
    int16_t get_short();
    int32_t get_int() { return readable(4) ? static_cast<int32_t>(get_word<uint32_t>()) : 0; }
    // Widened to double.
    double get_float();
    double get_double() { return readable(8) ? std::bit_cast<double>(get_word<uint64_t>()) : 0.0; }
    // Copies n bytes; false (nothing copied) when fewer are left.
    zor_boolean get_bytes(void* target, int32_t n);
    // Reads up to and past the zero byte; false only at the end of the block.
    zor_boolean get_string(Zor_dynstring& text);
    // Copies the text into a buffer of `size` bytes. False when it does not
    // fit in size - 1 characters: the buffer then holds the first size - 1
    // characters and a zero, and the position stays inside the string.
    // `count` receives the number of characters copied.
    zor_boolean get_string(char* buffer, int32_t size, int32_t* count = nullptr);
    zor_boolean get_string(char* buffer, int32_t size, zor_boolean* ok);

    // The current position, and setting it (within the block).
    char* get_free_area() const noexcept { return block_ + pos_; }
    void set_free_area(char* position);
    // Sets the position when it differs; true when it changed.
    zor_boolean set_position_if_changed(char* position);
    int32_t get_position() const noexcept { return pos_; }
    // Inline: a model read sets it at every value frame's end.
    void set_position(int32_t offset)
    {
        if (offset < 0 || offset > size_) [[unlikely]] {
            position_outside();
            return;
        }
        pos_ = offset;
    }

    char* get_block() const noexcept { return block_; }
    // The block size.
    int32_t size() const noexcept { return size_; }
    // Bytes written so far (the highest position reached).
    int32_t get_used_size() const noexcept { return used_; }
    // Changes the block size of a growing buffer (keeping its bytes); a
    // buffer over a caller's block can only shrink its view.
    void set_block_size(int32_t size);
    // True when reading n more bytes would pass the end of the block.
    zor_boolean would_pass_end(int32_t n) const noexcept;

    zor_boolean get_free_flag() const noexcept { return free_block_; }
    void set_free_flag(zor_boolean free_block) noexcept { free_block_ = free_block; }

    // Blocks handed on by overflow (file buffers count them).
    int32_t get_flushed_blocks() const noexcept { return flushed_; }

    zor_boolean read_error() const noexcept { return read_error_; }
    void clear_read_error() noexcept { read_error_ = false; }

    // The room for n more bytes at the position without making any (null
    // when there is less), and the position set to the end of what was
    // stored there: Zor_mif_run's two steps.
    char* room(int32_t n) noexcept { return n >= 0 && size_ - pos_ >= n ? block_ + pos_ : nullptr; }
    void end_run(char* end) noexcept
    {
        pos_ = static_cast<int32_t>(end - block_);
        if (pos_ > used_)
            used_ = pos_;
    }

protected:
    [[gnu::cold]] static void position_outside();
    // For subclasses whose overflow hands the block on: count one flushed
    // block and start again at the beginning.
    void restart_block() noexcept;

    zor_boolean reserve(int32_t n)
    {
        return (n >= 0 && static_cast<int64_t>(pos_) + n <= size_) || reserve_more(n);
    }
    // Overflow when the item does not fit; false (and the severe error)
    // when it still does not.
    zor_boolean reserve_more(int32_t n);
    zor_boolean readable(int32_t n)
    {
        if (n >= 0 && static_cast<int64_t>(pos_) + n <= size_)
            return true;
        read_error_ = true;
        return false;
    }
    // An unsigned word of sizeof(T) bytes in the buffer's byte order.
    template <class T>
    T in_order(T value) const
    {
        if constexpr (sizeof(T) == 1)
            return value;
        else if (lsb_first_ == (std::endian::native == std::endian::little))
            return value;
        else if constexpr (sizeof(T) == 2)
            return static_cast<T>(__builtin_bswap16(value));
        else if constexpr (sizeof(T) == 4)
            return static_cast<T>(__builtin_bswap32(value));
        else
            return static_cast<T>(__builtin_bswap64(value));
    }
    template <class T>
    void put_word(T value)
    {
        const T stored = in_order(value);
        std::memcpy(block_ + pos_, &stored, sizeof(T));
        pos_ += static_cast<int32_t>(sizeof(T));
        if (pos_ > used_)
            used_ = pos_;
    }
    template <class T>
    T get_word()
    {
        T stored;
        std::memcpy(&stored, block_ + pos_, sizeof(T));
        pos_ += static_cast<int32_t>(sizeof(T));
        return in_order(stored);
    }

    char* block_ = nullptr;
    int32_t size_ = 0;
    int32_t pos_ = 0;
    int32_t used_ = 0;
    int32_t flushed_ = 0;
    zor_boolean lsb_first_ = false;
    zor_boolean free_block_ = false;
    zor_boolean growing_ = false;
    zor_boolean read_error_ = false;
};

// A run of items whose total size the writer knows: while the block has
// room for all of them they are stored in place one after the other, with
// one test of the room for the whole run and the position kept in a
// register; the run ends (the buffer's position follows) when it is
// destroyed. Without room, or once more is written than was announced,
// each item goes through the buffer's own writer, which makes room or
// fails as it always does: the bytes are the same either way. After a
// failed item nothing more is written and ok() is false.
class Zor_mif_run {
public:
    Zor_mif_run(Zor_mif_buffer_class* out, int32_t n)
        : out_(out), at_(out != nullptr ? out->room(n) : nullptr), left_(at_ != nullptr ? n : 0),
          swap_(out != nullptr && out->get_byte_order_flag() != (std::endian::native == std::endian::little)),
          ok_(out != nullptr)
    {
    }
    ~Zor_mif_run() { end(); }
    Zor_mif_run(const Zor_mif_run&) = delete;
    Zor_mif_run& operator=(const Zor_mif_run&) = delete;

    bool ok() const noexcept { return ok_; }

    void put_char(char value)
    {
        if (left_ >= 1) {
            *at_++ = value;
            --left_;
        } else {
            ok_ = ok_ && slow<char, &Zor_mif_buffer_class::put_char>(out_, end_slow(), value);
        }
    }
    void put_short(int16_t value)
    {
        if (left_ >= 2)
            store(static_cast<uint16_t>(value));
        else
            ok_ = ok_ && slow<int16_t, &Zor_mif_buffer_class::write_short>(out_, end_slow(), value);
    }
    void put_int(int32_t value)
    {
        if (left_ >= 4)
            store(static_cast<uint32_t>(value));
        else
            ok_ = ok_ && slow<int32_t, &Zor_mif_buffer_class::put_int>(out_, end_slow(), value);
    }
    void put_double(double value)
    {
        if (left_ >= 8)
            store(std::bit_cast<uint64_t>(value));
        else
            ok_ = ok_ && slow<double, &Zor_mif_buffer_class::put_double>(out_, end_slow(), value);
    }
    // A text and its zero byte, not counted in the run's size: written by
    // the buffer, the run goes on after it with the room that was left.
    void put_string(const Zor_dynstring& text)
    {
        const int32_t rest = left_;
        ok_ = ok_ && slow<const Zor_dynstring&, &Zor_mif_buffer_class::put_string>(out_, end_slow(), text);
        if (ok_ && rest > 0) {
            at_ = out_->room(rest);
            left_ = at_ != nullptr ? rest : 0;
        }
    }
    // Ends the run early: the buffer's position follows what was stored.
    void end()
    {
        if (at_ != nullptr)
            out_->end_run(at_);
        at_ = nullptr;
        left_ = 0;
    }

private:
    template <class T>
    void store(T value)
    {
        if (swap_) {
            if constexpr (sizeof(T) == 2)
                value = static_cast<T>(__builtin_bswap16(value));
            else if constexpr (sizeof(T) == 4)
                value = static_cast<T>(__builtin_bswap32(value));
            else
                value = static_cast<T>(__builtin_bswap64(value));
        }
        std::memcpy(at_, &value, sizeof(T));
        at_ += sizeof(T);
        left_ -= static_cast<int32_t>(sizeof(T));
    }
    // The stored part handed to the buffer before an item of its own.
    char* end_slow()
    {
        char* at = at_;
        at_ = nullptr;
        left_ = 0;
        return at;
    }
    // The buffer's own writer for one item, after the stored part is handed
    // to it. Static and out of line, so that the run's address never leaves
    // it and its position stays in a register.
    template <class T, zor_boolean (Zor_mif_buffer_class::*put)(T)>
    [[gnu::noinline]] static bool slow(Zor_mif_buffer_class* out, char* at, T value)
    {
        if (out == nullptr)
            return false;
        if (at != nullptr)
            out->end_run(at);
        return (out->*put)(value);
    }

    Zor_mif_buffer_class* out_;
    char* at_;
    int32_t left_;
    bool swap_;
    bool ok_;
};

// Exactly four bytes on a file descriptor, most significant byte first;
// false when fewer could be read or written.
zor_boolean mif_read_int(int fd, int32_t* value);
zor_boolean mif_write_int(int fd, int32_t value);
