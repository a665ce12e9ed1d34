#include "v2uru_editor/s_editor_text.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Closes the descriptor on every way out.
class File_descriptor {
public:
    explicit File_descriptor(int fd) : fd_(fd) {}
    File_descriptor(const File_descriptor&) = delete;
    File_descriptor& operator=(const File_descriptor&) = delete;
    ~File_descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    void reset(int fd)
    {
        close();
        fd_ = fd;
    }
    // Closes now; false when the close reports a failure.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads up to limit bytes (fewer at the end of the file) into out.
bool read_up_to(int fd, int64_t limit, std::string& out)
{
    out.clear();
    char buffer[65536];
    while (static_cast<int64_t>(out.size()) < limit) {
        const int64_t want = std::min<int64_t>(limit - static_cast<int64_t>(out.size()), sizeof buffer);
        const ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(want));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string text_editor_tab_to_blank(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t column = 0;
    for (const char c : text) {
        if (c == '\t') {
            const std::size_t blanks = 8 - column % 8;
            result.append(blanks, ' ');
            column += blanks;
        } else {
            result += c;
            column = c == '\n' ? 0 : column + 1;
        }
    }
    return result;
}

int64_t text_editor_search(std::string_view text, int64_t start, std::string_view pattern)
{
    if (pattern.empty() || start < 0 || start > static_cast<int64_t>(text.size()))
        return -1;
    const std::size_t at = text.find(pattern, static_cast<std::size_t>(start));
    return at == std::string_view::npos ? -1 : static_cast<int64_t>(at);
}

Text_find_result text_editor_find_from(std::string_view text, int64_t cursor, std::string_view pattern)
{
    if (pattern.empty() || cursor < 0 || cursor >= static_cast<int64_t>(text.size()))
        return {};
    int64_t at = text_editor_search(text, cursor, pattern);
    if (at < 0)
        at = text_editor_search(text, 0, pattern);
    if (at < 0)
        return {Text_find_outcome::not_found, -1};
    return {Text_find_outcome::found, at};
}

int64_t text_editor_line_position(std::string_view text, const char* typed_line)
{
    // As a decimal integer that stops at the first non-digit; out of range
    // is clamped rather than left to overflow.
    long n = 0;
    if (typed_line != nullptr) {
        errno = 0;
        n = std::strtol(typed_line, nullptr, 10);
        if (errno == ERANGE)
            n = n < 0 ? 0 : LONG_MAX;
    }
    if (n <= 0)
        n = 1;
    long feeds = n - 1;
    std::size_t position = 0;
    while (feeds > 0 && position < text.size()) {
        if (text[position] == '\n')
            --feeds;
        ++position;
    }
    return static_cast<int64_t>(position);
}

bool text_editor_read_file(const char* name, std::string& text)
{
    if (name == nullptr || *name == '\0')
        return false;
    // Not blocking: a FIFO without a writer would hang the program.
    File_descriptor fd(::open(name, O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    bool read_only = false;
    if (fd.get() < 0) {
        fd.reset(::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (fd.get() < 0)
            return false;
        read_only = true;
    }
    struct stat status {};
    int64_t size = text_editor_unknown_size;
    if (::fstat(fd.get(), &status) == 0) {
        // Only a file's bytes are a text: a directory, a device or a pipe
        // is refused.
        if (!S_ISREG(status.st_mode))
            return false;
        size = static_cast<int64_t>(status.st_size);
    }
    if (read_only)
        mes_error_print("Warning: file opened read only.\n");
    std::string read;
    if (!read_up_to(fd.get(), size, read))
        return false;
    if (!fd.close())
        mes_error_print("Warning: unable to close file.\n");
    text = std::move(read);
    return true;
}

bool text_editor_write_file(const char* name, std::string_view text, const char* temp_template)
{
    if (name == nullptr || *name == '\0') {
        mes_error_print("Warning: unable to save file.\n");
        return false;
    }
    std::vector<char> temp_name(temp_template, temp_template + std::strlen(temp_template) + 1);
    File_descriptor temp(::mkostemp(temp_name.data(), O_CLOEXEC));
    if (temp.get() < 0) {
        mes_error_printf("Warning: unable to open temp file \"%s\", text not saved.\n", temp_name.data());
        return false;
    }
    bool saved = fut_write_all(temp.get(), text.data(), text.size());
    if (saved && ::fsync(temp.get()) != 0)
        mes_error_print("Warning: unable to flush file.\n");
    if (!temp.close())
        mes_error_print("Warning: unable to close file.\n");
    // The target takes the new text only once it is whole: a full disk or a
    // kill leaves the old file, a link stays a link, a device is written in
    // place and never replaced.
    saved = saved && fut_copy_file(temp_name.data(), name, false);
    ::unlink(temp_name.data());
    if (!saved)
        mes_error_print("Warning: unable to save file.\n");
    return saved;
}
