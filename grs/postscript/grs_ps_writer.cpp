#include "grs_ps_writer.h"

#include <cerrno>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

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

// n / 10^D right-aligned in width with D decimals. D is a constant here so
// that the divisions become multiplications.
template <int D>
int put_scaled(char* out, uint64_t n, bool negative, int width)
{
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

int grs_format_fixed(char* out, double v, int width, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    const double magnitude = decimals <= 9 ? std::fabs(v * pow10_table[decimals]) : HUGE_VAL;
    // The fast path covers values whose scaled form is away from a rounding
    // tie, so that rounding it is what printf does with the exact value;
    // everything else goes through to_chars.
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
        len = static_cast<int>(res.ptr - tmp);
    }
    return pad_into(out, tmp, len, width);
}

grs_text_writer::~grs_text_writer() { close(); }

bool grs_text_writer::open(const char* path)
{
    close();
    target = std::make_unique<Fut_replacement>(path);
    if (target->fd() < 0) {
        target->commit(false);
        target.reset();
    }
    failed = false;
    used = 0;
    return target != nullptr;
}

bool grs_text_writer::close()
{
    if (!target) return !failed;
    flush();
    if (!target->finish(!failed)) failed = true;
    target.reset();
    return !failed;
}

void grs_text_writer::flush()
{
    const char* p = buffer;
    std::size_t left = target && !failed ? used : 0;
    while (left > 0) {
        const ssize_t n = ::write(target->fd(), p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = true;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    used = 0;
}

void grs_text_writer::put_long(std::string_view text)
{
    while (!text.empty()) {
        if (used == sizeof buffer) flush();
        const std::size_t n = std::min(text.size(), sizeof buffer - used);
        std::memcpy(buffer + used, text.data(), n);
        used += n;
        text.remove_prefix(n);
    }
}

void grs_text_writer::put_int(int64_t v, int width)
{
    char tmp[32];
    auto res = std::to_chars(tmp, tmp + sizeof tmp, v);
    if (sizeof buffer - used < 128) flush();
    used += static_cast<std::size_t>(
        pad_into(buffer + used, tmp, static_cast<int>(res.ptr - tmp), width));
}

void grs_text_writer::put_general(double v)
{
    char tmp[64];
    auto res = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::general, 6);
    put(std::string_view(tmp, static_cast<std::size_t>(res.ptr - tmp)));
}
