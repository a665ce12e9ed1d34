#include "v3_kexlib/v3_kexlib_files.h"

#include "runtime/fut.h"
#include "runtime/fut_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <cstring>

namespace {

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int value) : fd(value) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// Whether a copy could write the target, asked without touching it.
bool target_could_be_written(const char* to)
{
    struct stat status {};
    if (::stat(to, &status) == 0)
        return !S_ISDIR(status.st_mode) && ::access(to, W_OK) == 0;
    const std::string name(to);
    const std::size_t slash = name.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

} // namespace

int32_t v3_kexlib_copy_file(const char* from, const char* to)
{
    // The source first: a copy whose source is missing must not truncate the
    // target it names. Only a regular file is a source: a FIFO would wait for
    // a writer and a device could fill the disk.
    Descriptor in(fut_open_regular_file(from));
    if (in.fd < 0) {
        return target_could_be_written(to) ? 1 : 3;
    }
    // Written beside the target and renamed: a failed copy keeps the old file.
    Fut_replacement out(to);
    if (out.fd() < 0)
        return 2;
    const bool copied = fut_copy_descriptor(in.fd, out.fd());
    return out.finish(copied) && copied ? 0 : 5;
}

std::optional<bool> v3_kexlib_file_access(const char* path, const char* mode)
{
    if (!*mode)
        return std::nullopt;
    int wanted = 0;
    for (const char* c = mode; *c; ++c) {
        switch (*c) {
        case 'r':
            wanted |= R_OK;
            break;
        case 'w':
            wanted |= W_OK;
            break;
        case 'x':
            wanted |= X_OK;
            break;
        default:
            return std::nullopt;
        }
    }
    struct stat status {};
    if ((wanted & W_OK) && ::stat(path, &status) != 0) {
        // Whether the file could be made is the answer; it is gone again
        // afterwards.
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(fut_data_file_mode()));
        if (fd < 0)
            return false;
        ::close(fd);
        const bool allowed = ::access(path, wanted) == 0;
        ::unlink(path);
        return allowed;
    }
    return ::access(path, wanted) == 0;
}

std::optional<std::vector<std::string>> v3_kexlib_list_directory(const char* directory, const char* pattern)
{
    DIR* handle = ::opendir(directory);
    if (!handle)
        return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(handle)) {
        if (!pattern || fut_match(entry->d_name, pattern))
            names.emplace_back(entry->d_name);
    }
    ::closedir(handle);
    return names;
}

namespace {
template <typename T>
void append_bytes(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}
} // namespace

void v3_kexlib_binary_integer(std::string& out, int32_t value, V3_binary_width width)
{
    switch (width) {
    case V3_binary_width::full:
        return append_bytes(out, value);
    case V3_binary_width::short_:
        return append_bytes(out, static_cast<int16_t>(static_cast<uint16_t>(value)));
    case V3_binary_width::byte:
        return append_bytes(out, static_cast<uint8_t>(value));
    }
}

void v3_kexlib_binary_real(std::string& out, double value, V3_binary_width width)
{
    if (width == V3_binary_width::full)
        return append_bytes(out, value);
    // Out of the single range a conversion is undefined: such values are
    // written as the infinity of their sign.
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const bool too_large = std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max();
    append_bytes(out, too_large ? (value > 0 ? infinity : -infinity) : static_cast<float>(value));
}

std::optional<int32_t> v3_kexlib_binary_read(int fd, int size)
{
    unsigned char bytes[4] = {};
    ssize_t got;
    do
        got = ::read(fd, bytes, static_cast<std::size_t>(size));
    while (got < 0 && errno == EINTR);
    if (got != size)
        return std::nullopt;
    switch (size) {
    case 1:
        return static_cast<int8_t>(bytes[0]);
    case 2: {
        int16_t value;
        std::memcpy(&value, bytes, 2);
        return value;
    }
    default: {
        int32_t value;
        std::memcpy(&value, bytes, 4);
        return value;
    }
    }
}
