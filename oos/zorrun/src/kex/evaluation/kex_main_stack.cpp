// The main thread's stack, read the way the C library reads it for
// pthread_getattr_np, with a plain scan in place of its line-by-line
// sscanf: that scan was most of what an empty program's run cost.

#include "evaluation/kex_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

extern "C" void* __libc_stack_end;

namespace {

// One "from-to" pair at the start of a line of /proc/self/maps.
bool read_range(const char*& p, const char* end, std::uintptr_t& from, std::uintptr_t& to)
{
    auto hex = [&](std::uintptr_t& value) {
        const char* start = p;
        value = 0;
        for (; p < end; ++p) {
            const char c = *p;
            const int digit = c >= '0' && c <= '9' ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0)
                break;
            value = value * 16 + static_cast<std::uintptr_t>(digit);
        }
        return p != start;
    };
    if (!hex(from) || p >= end || *p != '-')
        return false;
    ++p;
    return hex(to);
}

} // namespace

bool kex_main_thread_stack(const char** low, std::size_t* size)
{
    if (getpid() != static_cast<pid_t>(syscall(SYS_gettid)))
        return false;
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0)
        return false;
    const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Not zeroed: only what the reads fill is touched.
    std::size_t capacity = std::size_t(32) << 10;
    std::unique_ptr<char[]> text(new char[capacity]);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), text.get(), used);
            text = std::move(larger);
            capacity *= 2;
        }
        const ssize_t n = read(fd, text.get() + used, capacity - used);
        if (n <= 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    close(fd);
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t stack_end_at = reinterpret_cast<std::uintptr_t>(__libc_stack_end);
    // The stack ends with the page that holds __libc_stack_end; what lies
    // above it (the arguments, the environment) is not counted.
    const std::uintptr_t stack_end = (stack_end_at & -page) + page;
    std::uintptr_t last_to = 0;
    const char* p = text.get();
    const char* const end = text.get() + used;
    while (p < end) {
        std::uintptr_t from = 0, to = 0;
        const bool range = read_range(p, end, from, to);
        if (range && from <= stack_end_at && stack_end_at < to) {
            // A child forked from another thread has the pid as its thread
            // id but runs on that thread's stack, not on this one.
            const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            if (here < from || here >= to)
                return false;
            std::size_t bytes = static_cast<std::size_t>(limit.rlim_cur) - static_cast<std::size_t>(to - stack_end);
            bytes &= static_cast<std::size_t>(-page);
            if (bytes > stack_end - last_to)
                bytes = stack_end - last_to;
            *low = reinterpret_cast<const char*>(stack_end - bytes);
            *size = bytes;
            return true;
        }
        if (range)
            last_to = to;
        const void* newline = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        p = newline != nullptr ? static_cast<const char*>(newline) + 1 : end;
    }
    return false;
}
