#include "grs_ps_writer.h"

#include <cerrno>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {
constexpr double pow10_table[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

int pad_into(char* out, const char* digits, int len, int width)
{
    int pad = width > len ? width - len : 0;
    std::memset(out, ' ', static_cast<std::size_t>(pad));
    std::memcpy(out + pad, digits, static_cast<std::size_t>(len));
    return pad + len;
}
}  // namespace

int grs_format_fixed(char* out, double v, int width, int decimals)
{
    char tmp[64];
    int len = 0;
    const double scaled = v * pow10_table[decimals];
    const double rounded = std::nearbyint(scaled);
    // The fast path covers values whose scaled form is an exact integer
    // away from a rounding tie; everything else goes through to_chars.
    if (std::fabs(scaled) < 9e15 && std::fabs(std::fabs(scaled - rounded) - 0.5) > 1e-6) {
        const bool negative = std::signbit(v);
        uint64_t n = static_cast<uint64_t>(std::fabs(rounded));
        char rev[32];
        int r = 0;
        for (int i = 0; i < decimals; ++i) {
            rev[r++] = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        do {
            if (r == decimals && decimals > 0) rev[r++] = '.';
            rev[r++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n);
        if (negative) tmp[len++] = '-';
        while (r) tmp[len++] = rev[--r];
    } else if (!std::isfinite(v)) {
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

void grs_text_writer::put(std::string_view text)
{
    while (!text.empty()) {
        if (used == sizeof buffer) flush();
        const std::size_t n = std::min(text.size(), sizeof buffer - used);
        std::memcpy(buffer + used, text.data(), n);
        used += n;
        text.remove_prefix(n);
    }
}

void grs_text_writer::put_fixed(double v, int width, int decimals)
{
    if (sizeof buffer - used < 128) flush();
    used += static_cast<std::size_t>(grs_format_fixed(buffer + used, v, width, decimals));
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
