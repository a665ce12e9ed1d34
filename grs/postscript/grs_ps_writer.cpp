#include "grs_ps_writer.h"

#include "runtime/fut_write_behind.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

namespace {
constexpr double pow10_table[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// "00" to "99": two digits a step.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int pad_into(char* out, const char* digits, int len, int width)
{
    int pad = width > len ? width - len : 0;
    std::memset(out, ' ', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, digits, static_cast<std::size_t>(len));
    return pad + len;
}

constexpr uint64_t pow10_integers[] = {1,
                                       10,
                                       100,
                                       1000,
                                       10000,
                                       100000,
                                       1000000,
                                       10000000,
                                       100000000,
                                       1000000000,
                                       10000000000,
                                       100000000000,
                                       1000000000000,
                                       10000000000000,
                                       100000000000000,
                                       1000000000000000,
                                       10000000000000000};

// Digits of n (at least one); n below 10^16.
int decimal_digits(uint64_t n)
{
    int d = 1;
    while (d < 16 && n >= pow10_integers[d])
        ++d;
    return d;
}

// Writes the last `count` digits of n before `end`, two at a time, and
// answers the new end.
template <typename Number>
char* put_digits(char* end, Number n, int count)
{
    for (; count >= 2; count -= 2) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        n /= 100;
        end -= 2;
        end[0] = digit_pairs[pair];
        end[1] = digit_pairs[pair + 1];
    }
    if (count)
        *--end = static_cast<char>('0' + n % 10);
    return end;
}

// x (below 10^8) as eight ASCII digits in one word, the first digit in the
// lowest byte: the halves, quarters and digits split in parallel lanes.
uint64_t eight_digits(uint32_t x)
{
    uint64_t v = x / 10000;
    v |= static_cast<uint64_t>(x % 10000) << 32;
    const uint64_t hundreds = ((v * 5243) >> 19) & 0x0000007F0000007Full;
    v = hundreds | ((v - hundreds * 100) << 16);
    const uint64_t tens = ((v * 103) >> 10) & 0x000F000F000F000Full;
    v = tens | ((v - tens * 10) << 8);
    return v | 0x3030303030303030ull;
}

// The usual case without a branch that depends on the number: below 10^8
// once scaled, so that one word holds its 8 - D whole digits and its D
// decimals, and a width that the number fills at most to 9 + D. The whole
// digits go behind D spaces in one word, their leading zeros turned into
// spaces and the one before the first digit into the sign; the point and
// the decimals make the second word; the last max(width, length) of these
// 9 + D characters are stored: up to 16 bytes at out, those beyond the
// length overwritten by what follows. Answers the length, or 0 when the
// case does not apply.
template <int D>
int put_scaled_short(char* out, uint64_t n, bool negative, int width)
{
    static_assert(D >= 1 && D <= 7);
    if constexpr (std::endian::native != std::endian::little) {
        return 0;
    } else {
        if (n >= 100000000 || width > 9 + D)
            return 0;
        constexpr uint64_t unit = pow10_integers[D];
        const auto w = static_cast<uint32_t>(n / unit);
        int whole_digits = 1;
        for (int d = 1; d < 8 - D; ++d)
            whole_digits += w >= pow10_integers[d];
        const uint64_t digits = eight_digits(static_cast<uint32_t>(n));
        const int blank = 8 - whole_digits;  // D to 7
        const uint64_t low = (uint64_t{1} << (8 * blank)) - 1;
        uint64_t head = ((digits << (8 * D)) & ~low) | (0x2020202020202020ull & low);
        head += static_cast<uint64_t>(negative ? '-' - ' ' : 0) << (8 * (blank - 1));
        const uint64_t tail = '.' | (digits >> (8 * (8 - D)) << 8);
        const int len = static_cast<int>(negative) + whole_digits + 1 + D;
        const int shown = width > len ? width : len;
        const int skip = 9 + D - shown;  // 0 to 7
        head >>= 8 * skip;
        std::memcpy(out, &head, sizeof head);
        std::memcpy(out + 8 - skip, &tail, sizeof tail);
        return shown;
    }
}

// n / 10^D right-aligned in width with D decimals. D is a constant here so
// that the divisions become multiplications.
template <int D>
int put_scaled(char* out, uint64_t n, bool negative, int width)
{
    if constexpr (D >= 1 && D <= 7)
        if (const int len = put_scaled_short<D>(out, n, negative, width))
            return len;
    constexpr uint64_t unit = pow10_integers[D];
    const uint64_t whole = n / unit;
    const int whole_digits = decimal_digits(whole);
    const int len = negative + whole_digits + (D > 0 ? D + 1 : 0);
    const int pad = width > len ? width - len : 0;
    char* at = out + pad + len;
    if constexpr (D > 0) {
        at = put_digits(at, static_cast<uint32_t>(n - whole * unit), D);
        *--at = '.';
    }
    if (whole < (uint64_t{1} << 32))
        put_digits(at, static_cast<uint32_t>(whole), whole_digits);
    else
        put_digits(at, whole, whole_digits);
    if (negative)
        out[pad] = '-';
    for (int i = 0; i < pad; ++i)
        out[i] = ' ';
    return pad + len;
}
}  // namespace

namespace {

// What grs_format_fixed writes with four decimals, its usual case without
// the look-ups of the general one.
inline int format_fixed_4(char* out, double v, int width)
{
    const double magnitude = std::fabs(v * 1e4);
    if (magnitude < 9e15) {
        const uint64_t n = static_cast<uint64_t>(magnitude + 0.5);
        if (0.5 - std::fabs(magnitude - static_cast<double>(n)) > 1e-6)
            return put_scaled<4>(out, n, std::signbit(v), width);
    }
    return grs_format_fixed(out, v, width, 4);
}

}  // namespace

int grs_format_fixed(char* out, double v, int width, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    // The padding stays within the 64 bytes the caller has.
    width = std::min(width, 64);
    const double magnitude = decimals <= 9 ? std::fabs(v * pow10_table[decimals]) : HUGE_VAL;
    // Rounding the scaled value is what printf does with the exact one:
    // below 2^52 every half is a double, and rounding the product to the
    // nearest double keeps it on the same side of each half (a product
    // that lands on a half, or within 1e-6 of it, goes through to_chars);
    // from 2^52 on the nearest double is the nearest integer.
    if (magnitude < 9e15) {
        const uint64_t n = static_cast<uint64_t>(magnitude + 0.5);
        if (0.5 - std::fabs(magnitude - static_cast<double>(n)) > 1e-6) {
            const bool negative = std::signbit(v);
            switch (decimals) {
            case 0: return put_scaled<0>(out, n, negative, width);
            case 1: return put_scaled<1>(out, n, negative, width);
            case 2: return put_scaled<2>(out, n, negative, width);
            case 3: return put_scaled<3>(out, n, negative, width);
            case 4: return put_scaled<4>(out, n, negative, width);
            case 5: return put_scaled<5>(out, n, negative, width);
            case 6: return put_scaled<6>(out, n, negative, width);
            case 7: return put_scaled<7>(out, n, negative, width);
            case 8: return put_scaled<8>(out, n, negative, width);
            default: return put_scaled<9>(out, n, negative, width);
            }
        }
    }
    char tmp[64];
    int len = 0;
    if (!std::isfinite(v)) {
        const char* t = std::isnan(v) ? (std::signbit(v) ? "-nan" : "nan")
                                      : (v < 0 ? "-inf" : "inf");
        len = static_cast<int>(std::strlen(t));
        std::memcpy(tmp, t, static_cast<std::size_t>(len));
    } else {
        // Huge values are written short rather than with hundreds of digits.
        auto res = std::fabs(v) < 1e30
                       ? std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::fixed, decimals)
                       : std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::scientific, 6);
        // More decimals than the room holds: short, as huge values are.
        if (res.ec != std::errc{})
            res = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::scientific, 6);
        len = static_cast<int>(res.ptr - tmp);
    }
    return pad_into(out, tmp, len, width);
}

namespace {

// A regular file at the path, opened only to be held (-1 otherwise).
int hold_regular_file(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status;
    if (fd >= 0 && (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The last close of a replaced file frees its pages and blocks, some
// milliseconds for a plot of tens of megabytes: a thread of its own makes
// it, started as the file writers' threads are (the process's signals held);
// where none can be made, the caller closes.
void close_in_background(int fd)
{
    std::thread closing;
    if (fut_start_writing_thread(closing, [fd] { ::close(fd); }))
        closing.detach();
    else
        ::close(fd);
}

} // namespace

grs_text_writer::~grs_text_writer() { close(); }

bool grs_text_writer::open(const char* path)
{
    close();
    target = std::make_unique<Fut_replacement>(path);
    if (target->fd() < 0) {
        target->commit(false);
        target.reset();
    } else if (target->way() == Fut_replacement::Way::beside) {
        replaced = hold_regular_file(path);
    }
    failed = false;
    used = 0;
    written = 0;
    return target != nullptr;
}

bool grs_text_writer::close()
{
    if (!target) return !failed;
    flush(false);
    if (behind_on) {
        if (!behind->finish(&written)) failed = true;
        behind_on = false;
    }
    if (!target->finish(!failed)) failed = true;
    target.reset();
    if (replaced >= 0) {
        // Kept when the new file did not take the name: nothing to free then.
        if (failed)
            ::close(replaced);
        else
            close_in_background(replaced);
        replaced = -1;
    }
    return !failed;
}

void grs_text_writer::flush(bool full)
{
    const std::size_t size = std::exchange(used, 0);
    if (!target || failed || size == 0)
        return;
    const bool writeback = target->way() == Fut_replacement::Way::beside;
    if (!behind_on && full) {
        if (!behind && !behind_refused) {
            behind = Fut_write_behind::start();
            behind_refused = behind == nullptr;
        }
        if (behind) {
            behind->begin(target->fd(), written, writeback);
            behind_on = true;
        }
    }
    if (!behind_on) {
        failed = !fut_write_range(target->fd(), buffer, size, written, writeback);
        return;
    }
    // The half handed over before is written first: then this one is
    // free to be filled again once handed over.
    behind->write_waiting_here();
    if (!behind->append(buffer, size)) {
        failed = true;
        return;
    }
    buffer = buffer == storage ? storage + capacity : storage;
}

void grs_text_writer::put_long(std::string_view text)
{
    while (!text.empty()) {
        if (used == capacity) flush();
        const std::size_t n = std::min(text.size(), capacity - used);
        std::memcpy(buffer + used, text.data(), n);
        used += n;
        text.remove_prefix(n);
    }
}

void grs_text_writer::put_point(double x, double y)
{
    if (capacity - used < 2 * 64 + 32) flush();
    char* at = buffer + used;
    at += format_fixed_4(at, x, 10);
    *at++ = ' ';
    at += format_fixed_4(at, y, 10);
    used = static_cast<std::size_t>(at - buffer);
}

void grs_text_writer::put_segment(double x1, double y1, double x2, double y2)
{
    // Four numbers of at most 64 bytes each (16 more may be stored past the
    // last one) and the words.
    if (capacity - used < 4 * 64 + 64) flush();
    char* at = buffer + used;
    at += format_fixed_4(at, x1, 10);
    *at++ = ' ';
    at += format_fixed_4(at, y1, 10);
    std::memcpy(at, " moveto ", 8);
    at += 8;
    at += format_fixed_4(at, x2, 10);
    *at++ = ' ';
    at += format_fixed_4(at, y2, 10);
    std::memcpy(at, " lineto\n", 8);
    at += 8;
    used = static_cast<std::size_t>(at - buffer);
}

void grs_text_writer::put_int(int64_t v, int width)
{
    char tmp[32];
    auto res = std::to_chars(tmp, tmp + sizeof tmp, v);
    if (capacity - used < 128) flush();
    used += static_cast<std::size_t>(
        pad_into(buffer + used, tmp, static_cast<int>(res.ptr - tmp), width));
}

void grs_text_writer::put_general(double v)
{
    char tmp[64];
    auto res = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::general, 6);
    put(std::string_view(tmp, static_cast<std::size_t>(res.ptr - tmp)));
}
