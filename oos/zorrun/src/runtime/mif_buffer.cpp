/*
 * A byte buffer in which writing and reading share one position, over either a block of its own
 * that can grow or a caller's block of fixed size. Writes first reserve room, which may enlarge
 * the block through overflow, and then raise used_, the furthest point written. Growing can move
 * the block, so pointers into it must not be kept across a write. The two functions at the end
 * transfer a single integer through a file descriptor instead.
 */
#include "runtime/mif_buffer.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mem.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
const char big_entity[] = "attempt to write big entity to mif_buffer - must be split !";
}

Zor_mif_buffer_class::Zor_mif_buffer_class(int32_t size)
{
    size_ = size > 0 ? size : default_size;
    block_ = static_cast<char*>(mem_alloc(static_cast<std::size_t>(size_)));
    free_block_ = true;
    growing_ = true;
}

// A null block or a size of zero or less gives a buffer with no room. With free_block set, the
// destructor passes the block to mem_free, so it must come from the matching allocator.
Zor_mif_buffer_class::Zor_mif_buffer_class(char* block, int32_t size, zor_boolean free_block)
    : block_(block), size_(block && size > 0 ? size : 0), free_block_(free_block)
{
}

Zor_mif_buffer_class::~Zor_mif_buffer_class()
{
    if (free_block_)
        mem_free(block_);
}

zor_boolean Zor_mif_buffer_class::overflow(int32_t needed)
{
    if (!growing_)
        return false;
    // The sums are made in 64 bits so they cannot overflow. With size 100 and position 90, 50 more
    // bytes want 140 and get the doubled 200; 200 more want 290 and get just that. Beyond
    // INT32_MAX the request fails.
    int64_t want = static_cast<int64_t>(pos_) + needed;
    int64_t grown = static_cast<int64_t>(size_) * 2;
    if (grown < want)
        grown = want;
    if (grown > INT32_MAX)
        grown = INT32_MAX;
    if (grown < want)
        return false;
    // The old block stays in place until the new one is known to exist, so a failure leaves the
    // buffer usable.
    void* fresh = mem_realloc(block_, static_cast<std::size_t>(grown));
    if (!fresh)
        return false;
    block_ = static_cast<char*>(fresh);
    size_ = static_cast<int32_t>(grown);
    return true;
}

void Zor_mif_buffer_class::restart_block() noexcept
{
    ++flushed_;
    pos_ = 0;
}

zor_boolean Zor_mif_buffer_class::reserve_more(int32_t n)
{
    if (n < 0)
        return false;
    if (static_cast<int64_t>(pos_) + n <= size_)
        return true;
    // A true from overflow is not enough: the room is measured again before the write may go on.
    if (overflow(n) && static_cast<int64_t>(pos_) + n <= size_)
        return true;
    fau_severe_error(big_entity);
    return false;
}

zor_boolean Zor_mif_buffer_class::would_pass_end(int32_t n) const noexcept
{
    // A negative count is treated as passing the end. At position 92 of 100, 8 bytes still fit and
    // 9 do not.
    return n < 0 || static_cast<int64_t>(pos_) + n > size_;
}

zor_boolean Zor_mif_buffer_class::write_short(int16_t value)
{
    if (!reserve(2))
        return false;
    put_word(static_cast<uint16_t>(value));
    return true;
}

zor_boolean Zor_mif_buffer_class::put_float(double value)
{
    if (!reserve(4))
        return false;
    const float narrow = static_cast<float>(value);
    uint32_t bits;
    // The float's bits are copied into an integer of the same size, so they are stored the way an
    // integer is.
    std::memcpy(&bits, &narrow, 4);
    put_word(bits);
    return true;
}

zor_boolean Zor_mif_buffer_class::put_bytes(const void* source, int32_t n)
{
    if (n == 0)
        return true;
    if (!source || !reserve(n))
        return false;
    std::memcpy(block_ + pos_, source, static_cast<std::size_t>(n));
    pos_ += n;
    // Writing again at an earlier position must not lower the mark, so used_ only goes up here.
    if (pos_ > used_)
        used_ = pos_;
    return true;
}

zor_boolean Zor_mif_buffer_class::put_string(const char* text)
{
    const char* t = text ? text : "";
    return put_bytes(t, static_cast<int32_t>(std::strlen(t)) + 1);
}

zor_boolean Zor_mif_buffer_class::put_string(const Zor_dynstring& text)
{
    return put_bytes(text.content(), text.strlen() + 1);
}

// Fills a field of exactly n + 1 bytes whatever the text's length. For n = 5, "abc" is followed by
// three zeros and "abcdefg" is stored as "abcde" and one zero; a null text gives zeros only.
zor_boolean Zor_mif_buffer_class::put_string(const char* text, int32_t n)
{
    if (n < 0)
        return false;
    if (!reserve(n + 1))
        return false;
    const char* t = text ? text : "";
    const std::size_t length = ::strnlen(t, static_cast<std::size_t>(n));
    std::memcpy(block_ + pos_, t, length);
    std::memset(block_ + pos_ + length, 0, static_cast<std::size_t>(n) + 1 - length);
    pos_ += n + 1;
    if (pos_ > used_)
        used_ = pos_;
    return true;
}

// A 0 may be a stored value or a failed read; would_pass_end, asked beforehand, tells them apart.
int16_t Zor_mif_buffer_class::get_short() { return readable(2) ? static_cast<int16_t>(get_word<uint16_t>()) : 0; }

double Zor_mif_buffer_class::get_float()
{
    if (!readable(4))
        return 0.0;
    const auto bits = get_word<uint32_t>();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

zor_boolean Zor_mif_buffer_class::get_bytes(void* target, int32_t n)
{
    if (n == 0)
        return true;
    if (!target || !readable(n))
        return false;
    std::memcpy(target, block_ + pos_, static_cast<std::size_t>(n));
    pos_ += n;
    return true;
}

zor_boolean Zor_mif_buffer_class::get_string(Zor_dynstring& text)
{
    const char* start = block_ + pos_;
    // The search ends at size_, so a damaged text cannot lead the read past the block. On failure
    // the position does not move.
    const void* end = pos_ < size_ ? std::memchr(start, 0, static_cast<std::size_t>(size_ - pos_)) : nullptr;
    if (!end) {
        // No terminating zero before the end of the block.
        read_error_ = true;
        text = "";
        return false;
    }
    const auto length = static_cast<const char*>(end) - start;
    text = Zor_dynstring(start, static_cast<std::size_t>(length));
    pos_ += static_cast<int32_t>(length) + 1;
    return true;
}

// True means that the whole text and its zero were read. With size 4 and a stored "abcdef", the
// first call gives "abc" and false, and leaves the position at "d"; the next gives "def" and true.
zor_boolean Zor_mif_buffer_class::get_string(char* buffer, int32_t size, int32_t* count)
{
    if (count)
        *count = 0;
    if (!buffer || size <= 0)
        return false;
    int32_t copied = 0;
    while (copied < size - 1) {
        if (pos_ >= size_) {
            read_error_ = true;
            buffer[copied] = '\0';
            if (count)
                *count = copied;
            return false;
        }
        const char c = block_[pos_++];
        if (c == '\0') {
            buffer[copied] = '\0';
            if (count)
                *count = copied;
            return true;
        }
        buffer[copied++] = c;
    }
    buffer[copied] = '\0';
    if (count)
        *count = copied;
    // The zero may follow right away: then the text did fit.
    if (pos_ < size_ && block_[pos_] == '\0') {
        ++pos_;
        return true;
    }
    if (pos_ >= size_)
        read_error_ = true;
    return false;
}

zor_boolean Zor_mif_buffer_class::get_string(char* buffer, int32_t size, zor_boolean* ok)
{
    // The cast picks the overload that counts; a bare nullptr would suit both pointer types.
    const zor_boolean done = get_string(buffer, size, static_cast<int32_t*>(nullptr));
    if (ok)
        *ok = done;
    return done;
}

void Zor_mif_buffer_class::set_free_area(char* position)
{
    // The position just behind the last byte is accepted, as it stands for a full buffer.
    if (!block_ || position < block_ || position > block_ + size_) {
        fau_severe_error("Zor_mif_buffer_class::set_free_area - position outside the buffer");
        return;
    }
    pos_ = static_cast<int32_t>(position - block_);
}

zor_boolean Zor_mif_buffer_class::set_position_if_changed(char* position)
{
    if (position == block_ + pos_)
        return false;
    const int32_t before = pos_;
    set_free_area(position);
    // A refused position leaves pos_ alone, so it is also answered with false.
    return pos_ != before;
}

void Zor_mif_buffer_class::position_outside()
{
    fau_severe_error("Zor_mif_buffer_class::set_position - position outside the buffer");
}

void Zor_mif_buffer_class::set_block_size(int32_t size)
{
    if (size <= 0)
        return;
    // An own block is reallocated to the new size, up or down. For a caller's block only the
    // recorded size can shrink.
    if (growing_) {
        void* fresh = mem_realloc(block_, static_cast<std::size_t>(size));
        if (!fresh)
            return;
        block_ = static_cast<char*>(fresh);
    } else if (size > size_) {
        return; // a caller's block cannot grow
    }
    size_ = size;
    // Keeps both marks inside the block after it has shrunk.
    if (pos_ > size_)
        pos_ = size_;
    if (used_ > size_)
        used_ = size_;
}

zor_boolean mif_read_int(int fd, int32_t* value)
{
    unsigned char bytes[4];
    if (fut_read_fully(fd, bytes, sizeof bytes) != static_cast<int64_t>(sizeof bytes))
        return false;
    // The highest byte comes first: 0, 0, 1, 2 gives 258. The casts to unsigned keep a top byte of
    // 128 or more from overflowing a signed shift.
    if (value)
        *value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                                      static_cast<uint32_t>(bytes[2]) << 8 | bytes[3]);
    return true;
}

zor_boolean mif_write_int(int fd, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    std::size_t put = 0;
    // write may take only part of the bytes, so the loop goes on from what was put and repeats an
    // interrupted call. After another failure some bytes may already be out.
    while (put < 4) {
        const ssize_t n = write(fd, bytes + put, 4 - put);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        put += static_cast<std::size_t>(n);
    }
    return true;
}
