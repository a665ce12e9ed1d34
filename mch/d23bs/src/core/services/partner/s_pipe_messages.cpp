// Length-framed messages on a channel.

#include "services/partner/s_pipe_messages.h"

#include "d23bs_core/s_pipe_link.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <poll.h>
#include <unistd.h>

namespace {

// How long a read waits before it asks whether the partner is still there.
constexpr int poll_slice_ms = 200;
// Data are taken in steps of at most this many bytes.
constexpr std::size_t read_step = 64 * 1024;

// Holds SIGPIPE back while it lives; a SIGPIPE raised by a write in the
// meantime is taken away again (unless one was pending before).
class Pipe_signal_hold {
public:
    Pipe_signal_hold()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigprocmask(SIG_BLOCK, &pipe_, &previous_);
        sigset_t pending;
        sigemptyset(&pending);
        was_pending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~Pipe_signal_hold()
    {
        if (raised_ && !was_pending_) {
            const timespec zero{0, 0};
            while (sigtimedwait(&pipe_, nullptr, &zero) < 0 && errno == EINTR) {
            }
        }
        sigprocmask(SIG_SETMASK, &previous_, nullptr);
    }
    Pipe_signal_hold(const Pipe_signal_hold&) = delete;
    Pipe_signal_hold& operator=(const Pipe_signal_hold&) = delete;
    void raised() { raised_ = true; }

private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool was_pending_ = false;
    bool raised_ = false;
};

bool write_whole(int fd, const char* data, std::size_t length, Pipe_signal_hold& hold)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n > 0) {
            data += n;
            length -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, -1) < 0 && errno != EINTR)
                return false;
            if ((p.revents & (POLLERR | POLLNVAL)) != 0)
                return false;
            continue;
        }
        if (n < 0 && errno == EPIPE)
            hold.raised();
        return false;
    }
    return true;
}

enum class Read_end { full, end_of_data, silent, error };

using Clock = std::chrono::steady_clock;

// A message that has begun must go on: once its first byte is there, a
// silence of more than `limit` seconds (none when 0) ends the read.
struct Silence {
    double limit = 0;
    bool begun = false;
    Clock::time_point last{};
};

// Reads exactly `length` bytes into `into`.
Read_end read_whole(int fd, char* into, std::size_t length, const std::function<bool()>& partner_gone,
                    Silence& silence)
{
    bool gone = false;
    while (length > 0) {
        if (!gone) {
            int wait_ms = partner_gone ? poll_slice_ms : -1;
            const bool limited = silence.begun && silence.limit > 0;
            if (limited) {
                const double left =
                    silence.limit - std::chrono::duration<double>(Clock::now() - silence.last).count();
                if (left <= 0)
                    return Read_end::silent;
                const int left_ms = static_cast<int>(std::min(left * 1000.0 + 1.0, 3.6e6));
                wait_ms = wait_ms < 0 ? left_ms : std::min(wait_ms, left_ms);
            }
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, wait_ms);
            if (ready < 0) {
                if (errno == EINTR)
                    continue;
                return Read_end::error;
            }
            if (ready == 0) {
                // Nothing for a while: a partner that has ended never
                // writes again, but what it wrote is still to be read.
                gone = partner_gone && partner_gone();
                continue;
            }
            if ((p.revents & POLLNVAL) != 0)
                return Read_end::error;
        }
        const ssize_t n = ::read(fd, into, length);
        if (n > 0) {
            into += n;
            length -= static_cast<std::size_t>(n);
            silence.begun = true;
            silence.last = Clock::now();
            continue;
        }
        if (n == 0)
            return Read_end::end_of_data;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (gone)
                return Read_end::end_of_data;
            continue;
        }
        return Read_end::error;
    }
    return Read_end::full;
}

}  // namespace

int d23bs_write_message(int fd, const char* data, int32_t length)
{
    if (fd < 0)
        return d23bs_pipe_closed;
    if (data == nullptr || length <= 0)
        return d23bs_pipe_bad_arguments;
    if (length > d23bs_pipe_max_message)
        return d23bs_pipe_too_long;
    Pipe_signal_hold hold;
    char header[sizeof(int32_t)];
    std::memcpy(header, &length, sizeof header);
    if (!write_whole(fd, header, sizeof header, hold))
        return d23bs_pipe_length_unwritten;
    if (!write_whole(fd, data, static_cast<std::size_t>(length), hold))
        return d23bs_pipe_data_unwritten;
    return d23bs_pipe_ok;
}

int d23bs_read_message(int fd, std::vector<char>& data, const std::function<bool()>& partner_gone,
                       double silence_seconds)
{
    data.clear();
    if (fd < 0)
        return d23bs_pipe_closed;
    Silence silence;
    silence.limit = silence_seconds;
    char header[sizeof(int32_t)];
    switch (read_whole(fd, header, sizeof header, partner_gone, silence)) {
    case Read_end::full: break;
    case Read_end::end_of_data:
    case Read_end::silent: return d23bs_pipe_bad_length;
    case Read_end::error: return d23bs_pipe_read_error;
    }
    int32_t length = 0;
    std::memcpy(&length, header, sizeof length);
    if (length <= 0 || length > d23bs_pipe_max_message)
        return d23bs_pipe_bad_length;
    try {
        std::size_t have = 0;
        const std::size_t want = static_cast<std::size_t>(length);
        while (have < want) {
            const std::size_t step = std::min(read_step, want - have);
            data.resize(have + step);
            switch (read_whole(fd, data.data() + have, step, partner_gone, silence)) {
            case Read_end::full: break;
            case Read_end::end_of_data:
            case Read_end::silent: data.clear(); return d23bs_pipe_end_of_data;
            case Read_end::error: data.clear(); return d23bs_pipe_read_error;
            }
            have += step;
        }
    } catch (const std::bad_alloc&) {
        data.clear();
        return d23bs_pipe_no_memory;
    }
    return d23bs_pipe_ok;
}
