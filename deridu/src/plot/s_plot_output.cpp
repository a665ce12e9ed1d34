// The checked, replaced output file of the plot devices.

#include "v3_plot/plot_output.h"

#include "runtime/fut.h"
#include "runtime/fut_replacement.h"

#include <cmath>
#include <cstdio>

namespace {
// Text gathers in memory and goes to a replacement file in blocks, so the target path is settled
// only when close() finishes it. open() must succeed before text can reach a file. printf() and
// put() append, and flush() writes once 65536 bytes are there. The first formatting or write
// failure sets failed_, which stops further writing and makes close() finish the replacement with
// false.
constexpr std::size_t flush_size = 1 << 16;
}

Plot_output::Plot_output() = default;

Plot_output::~Plot_output()
{
    discard();
}

bool Plot_output::open(const char* path)
{
    discard();
    target_ = std::make_unique<Fut_replacement>(path);
    if (target_->fd() < 0) {
        target_->finish(false);
        target_.reset();
        return false;
    }
    failed_ = false;
    buffer_.clear();
    return true;
}

void Plot_output::printf(const char* format, ...)
{
    char line[512];
    std::va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0) {
        failed_ = true;
        return;
    }
    // vsnprintf returns the full length without the terminator: 511 characters fit into line, 512
    // take the second pass with 513 bytes. The first pass used up the argument list, so it is
    // started again there.
    if (static_cast<std::size_t>(n) < sizeof line) {
        buffer_.append(line, static_cast<std::size_t>(n));
    } else {
        std::string long_line(static_cast<std::size_t>(n) + 1, '\0');
        va_start(args, format);
        std::vsnprintf(long_line.data(), long_line.size(), format, args);
        va_end(args);
        buffer_.append(long_line.data(), static_cast<std::size_t>(n));
    }
    if (buffer_.size() >= flush_size)
        flush();
}

void Plot_output::put(const char* text)
{
    buffer_ += text;
    if (buffer_.size() >= flush_size)
        flush();
}

void Plot_output::flush()
{
    if (target_ && !failed_ && !buffer_.empty())
        failed_ = !fut_write_all(target_->fd(), buffer_.data(), buffer_.size());
    // Cleared without a target or after a failure too, so that the buffer does not grow while
    // nothing can be written.
    buffer_.clear();
}

bool Plot_output::close()
{
    if (!target_)
        return false;
    flush();
    const bool ok = target_->finish(!failed_);
    target_.reset();
    return ok;
}

void Plot_output::discard()
{
    if (!target_)
        return;
    target_->finish(false);
    target_.reset();
    buffer_.clear();
}

int plot_round(double v)
{
    // Only a NaN differs from itself; converting one to int would be undefined.
    if (!(v == v))
        return 0;
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, so mirrored figures stay symmetric.
    // The limits below are symmetric as well, so a result can be negated without overflow.
    const double r = v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483647.0)
        return -2147483647;
    return static_cast<int>(r);
}
