/*
 * Reads, writes, copies, renames and inspects files for the rest of the runtime. Whole-file reads
 * share one route: the open refuses what is not a regular file, the size is held against a limit,
 * and a loop gathers short reads into a buffer the caller supplies. New content goes through a
 * Fut_replacement, so a failed write or copy to a regular file is dropped instead of taking the
 * target's place. Moving builds on renaming and falls back to copy and remove. The access,
 * directory and link tests and the loader expand the path first; the other functions use it as
 * given.
 */
#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "fut_internal.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"
#include "runtime/zor_out_of_memory.h"

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Formats with a single %s may be used too: the second argument is then passed as an empty string
// and ignored.
void say(const char* format, const char* a, const char* b = nullptr)
{
    mes_printf(format, a ? a : "", b ? b : "");
    mes_flush();
}

bool readable(const char* path) { return path && *path && access(path, R_OK) == 0; }

// stat follows symbolic links, so a link whose target is gone counts as not existing.
bool exists(const char* path)
{
    struct stat status;
    return path && *path && stat(path, &status) == 0;
}

// Device and inode together identify a file, so two hard links, or a link and its target, count as
// the same. If either path cannot be looked up the answer is false.
bool same_file(const char* a, const char* b)
{
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

namespace fut_detail {

// Opens and checks the file, then reads it by its size into the buffer that
// `buffer(size)` hands out; `got` tells how much arrived. The kind is
// checked before anything is read: a FIFO without a writer would block the
// open, a device could give bytes without end.
template <class Buffer>
bool read_file(const char* path, int* error_number, std::size_t limit, Buffer&& buffer, std::size_t& got)
{
    got = 0;
    const int fd = fut_open_regular_file(path);
    struct stat status;
    // errno is saved at once, since the close further down may change it.
    int error = fd < 0 ? errno : 0;
    if (fd >= 0 && fstat(fd, &status) != 0)
        error = errno;
    else if (fd >= 0 && static_cast<std::uintmax_t>(status.st_size) > limit)
        error = EFBIG;
    // No error here means that fd is open and status is filled in; both are relied on below.
    if (error == 0) {
        // Read by the size: a file that grows meanwhile is read as it was.
        const auto size = static_cast<std::size_t>(status.st_size);
        // `buffer` is called at most once, and only after every check has passed, so nothing is
        // allocated for a refused file. A file that shrank since fstat is no error: with 100 bytes
        // expected and 60 left, got becomes 60.
        const int64_t n = fut_read_fully(fd, buffer(size), size);
        if (n < 0)
            error = errno;
        else
            got = static_cast<std::size_t>(n);
    }
    if (fd >= 0)
        close(fd);
    if (error != 0) {
        if (error_number)
            *error_number = error;
        got = 0;
        return false;
    }
    return true;
}

// The string is first sized for the whole file, then cut to what arrived. After a failure got is
// 0, so bytes ends up empty and never holds part of a file.
bool read_all(const char* path, std::string& bytes, int* error_number, std::size_t limit)
{
    bytes.clear();
    std::size_t got = 0;
    const bool ok = read_file(path, error_number, limit, [&bytes](std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    }, got);
    bytes.resize(got);
    return ok;
}

} // namespace fut_detail

// Returns a blocking descriptor that the caller must close, or -1 with errno set: EISDIR for a
// directory, EINVAL for other kinds that are not regular files. The kind is checked on the open
// descriptor, so the name cannot come to mean another file between check and use.
int fut_open_regular_file(const char* path)
{
    if (path == nullptr || *path == 0) {
        errno = ENOENT;
        return -1;
    }
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so that fstat can turn
    // it down. The flag is cleared again below, as readers expect ordinary blocking reads.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status;
    int error = 0;
    if (fstat(fd, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    if (error == 0 && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0) {
        close(fd);
        // Set after the close, which could overwrite errno; read_file takes its error from here.
        errno = error;
        return -1;
    }
    return fd;
}

zor_boolean fut_read_regular_file(const char* path, std::string& bytes, std::size_t limit, int* error_number)
{
    return fut_detail::read_all(path, bytes, error_number, limit);
}

// Null data is accepted only with length 0, which writes nothing and succeeds on any descriptor
// that is not negative.
zor_boolean fut_write_all(int fd, const char* data, std::size_t length)
{
    return fd >= 0 && (length == 0 || data != nullptr) && fut_detail::write_fully(fd, data, length);
}

int unix_open(const char* path, int flags, int mode)
{
    if (!path)
        return -1;
    return open(path, flags, static_cast<mode_t>(mode));
}

zor_boolean fut_test_access_rights(const char* path, char mode)
{
    if (!path || !*path) {
        mes_printf("ERROR: fut_test_access_rights() - specified filename is null or empty.\n");
        mes_flush();
        return false;
    }
    const std::string p = fut_detail::expand(path);
    switch (mode) {
    case 'r':
        return access(p.c_str(), R_OK) == 0;
    case 'w':
        return access(p.c_str(), W_OK) == 0;
    case 'e':
        return access(p.c_str(), F_OK) == 0;
    // Mode 'c' asks whether the file could be written or created. An existing file must be
    // writable; otherwise its directory must allow new entries, which takes both write and search
    // permission. The directory of "a" is ".", of "/a" it is "/", and of "/x/y" it is "/x".
    case 'c': {
        if (access(p.c_str(), F_OK) == 0)
            return access(p.c_str(), W_OK) == 0;
        const auto slash = p.find_last_of('/');
        const std::string dir = slash == std::string::npos ? std::string(".") : p.substr(0, slash == 0 ? 1 : slash);
        return access(dir.c_str(), W_OK | X_OK) == 0;
    }
    default:
        return false;
    }
}

int fut_access_function(const char* path, int mode) { return path ? access(path, mode) : -1; }

int fut_stat(const char* path, struct stat* status)
{
    struct stat ignored;
    return path ? stat(path, status ? status : &ignored) : -1;
}

zor_boolean fut_is_directory(const char* path)
{
    if (!path || !*path)
        return false;
    std::string p = fut_detail::expand(path);
    // With "/." appended the lookup itself fails for anything but a directory or a link to one.
    // Both "data" and "data/" become "data/.".
    p += p.back() == '/' ? "." : "/.";
    struct stat status;
    return stat(p.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

zor_boolean fut_is_symbolic_link(const char* path)
{
    if (!path || !*path)
        return false;
    // lstat looks at the link itself, so a link whose target is missing still counts.
    const std::string p = fut_detail::expand(path);
    struct stat status;
    return lstat(p.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

int64_t fut_get_file_size(const char* path)
{
    // Only a regular file has a size to go by: the open of a FIFO without a
    // writer would wait for one.
    const int fd = fut_open_regular_file(path);
    if (fd < 0)
        return -1;
    const off_t end = lseek(fd, 0, SEEK_END);
    close(fd);
    return end < 0 ? -1 : static_cast<int64_t>(end);
}

const char* fut_get_file_date(const char* path, std::time_t* time)
{
    // One buffer serves all calls: the returned text lasts only until the next successful call
    // overwrites it, so callers that need it longer must copy it.
    static char text[256];
    struct stat status;
    if (!path || stat(path, &status) != 0) {
        mes_printf("%s: %s\n", path ? path : "", std::strerror(errno));
        mes_flush();
        return text;
    }
    if (time)
        *time = status.st_mtime;
    char buffer[64];
    if (ctime_r(&status.st_mtime, buffer)) {
        // ctime_r ends its text with a newline, which is cut off here.
        buffer[std::strcspn(buffer, "\n")] = '\0';
        std::snprintf(text, sizeof text, "%s", buffer);
    }
    return text;
}

const char* fut_file_date(const char* path, std::time_t* time) { return fut_get_file_date(path, time); }

zor_boolean fut_get_file_program_version(const char* path, Zor_dynstring* version)
{
    std::string bytes;
    if (!fut_detail::read_all(path, bytes))
        return false;
    // Only the first 1000 bytes are searched, so a match deep inside the data is not taken for the
    // header.
    if (bytes.size() > 1000)
        bytes.resize(1000);
    // The build line of the header: "%3d %s" with -1 and the build text.
    for (std::size_t at = bytes.find("-1 "); at != std::string::npos; at = bytes.find("-1 ", at + 1)) {
        // The -1 must stand alone as a number: at the start, or after a space or a zero byte. In "
        // -1 abc" followed by a zero byte, the match is at 1, the text starts at 4 and ends at 7,
        // giving "abc".
        if (at > 0 && bytes[at - 1] != ' ' && bytes[at - 1] != '\0')
            continue;
        const std::size_t start = at + 3;
        const std::size_t end = bytes.find('\0', start);
        if (version)
            *version = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str();
        return true;
    }
    if (version)
        *version = "";
    return false;
}

// One carriage return anywhere makes the answer false, and so does a file that cannot be read; an
// empty file passes.
zor_boolean fut_is_unix_file(const char* path)
{
    std::string bytes;
    return fut_detail::read_all(path, bytes) && bytes.find('\r') == std::string::npos;
}

// On success the caller owns *text and frees it with delete[]. The added zero byte is not counted
// in *length. Either output may be null, and both are reset first, so a failure leaves null and 0.
zor_boolean fut_read_file(const char* path, char** text, int32_t* length)
{
    if (text)
        *text = nullptr;
    if (length)
        *length = 0;
    std::string bytes;
    // The limit keeps the size, and the size plus its zero byte, within int32_t.
    if (!fut_detail::read_all(path, bytes, nullptr, static_cast<std::size_t>(INT32_MAX - 1)))
        return false;
    if (text) {
        *text = new char[bytes.size() + 1];
        std::memcpy(*text, bytes.data(), bytes.size());
        (*text)[bytes.size()] = '\0';
    }
    if (length)
        *length = static_cast<int32_t>(bytes.size());
    return true;
}

// *length is input and output: the number of bytes wanted, or -1 for the rest of the file, then
// the number read. A null length also means the rest. The caller frees *text with delete[].
zor_boolean fut_read_file_part(const char* path, char** text, int32_t offset, int32_t* length)
{
    if (text)
        *text = nullptr;
    const int32_t wanted = length ? *length : -1;
    const int64_t size = fut_get_file_size(path);
    // The part must lie wholly inside the file. With 100 bytes and offset 40, asking for 60 works
    // and 70 is refused. Offset 100 with -1 gives an empty text, while asking for 0 bytes is an
    // error. The sum is formed in 64 bits so that it cannot overflow.
    if (!text || size < 0 || wanted == 0 || wanted < -1 || offset < 0 || offset > size ||
        (wanted > 0 && offset + static_cast<int64_t>(wanted) > size)) {
        mes_printf("ERROR: fut_read_file_part() - can't read %d bytes at %d from %s\n", wanted, offset,
                    path ? path : "");
        mes_flush();
        return false;
    }
    const int64_t count = wanted == -1 ? size - offset : wanted;
    const int fd = fut_open_regular_file(path);
    if (fd < 0 || count > INT32_MAX - 1) {
        if (fd >= 0)
            close(fd);
        mes_printf("ERROR: fut_read_file_part() - can't open %s\n", path);
        mes_flush();
        return false;
    }
    char* buffer = new char[static_cast<std::size_t>(count) + 1];
    const int64_t got = fut_read_fully(fd, buffer, static_cast<std::size_t>(count), offset);
    close(fd);
    // The size was measured through an earlier open, so the file may have shrunk since. Unlike
    // read_file, a short read is a failure here, because the caller asked for an exact part.
    if (got != count) {
        delete[] buffer;
        mes_printf("ERROR: fut_read_file_part() - read error on %s\n", path);
        mes_flush();
        return false;
    }
    buffer[count] = '\0';
    *text = buffer;
    if (length)
        *length = static_cast<int32_t>(count);
    return true;
}

zor_boolean fut_write_file(const char* path, const char* data, int32_t length)
{
    if (!path || !*path || length < 0 || (length > 0 && !data))
        return false;
    return fut_detail::write_atomically(path, data ? data : "", static_cast<std::size_t>(length));
}

// Returns true without writing when the file already holds these bytes, which leaves its
// modification time alone. Passing n as the limit means a longer file is rejected by size, unread.
// If the file is missing or unreadable, the normal write follows.
zor_boolean fut_write_file_if_changed(const char* path, const char* data, int32_t length)
{
    if (path != nullptr && length >= 0 && (length == 0 || data != nullptr)) {
        std::string held;
        const auto n = static_cast<std::size_t>(length);
        if (fut_detail::read_all(path, held, nullptr, n) && held.size() == n &&
            (n == 0 || std::memcmp(held.data(), data, n) == 0))
            return true;
    }
    return fut_write_file(path, data, length);
}

zor_boolean fut_write_file(const char* path, const char* data, const int32_t* length)
{
    return length && fut_write_file(path, data, *length);
}

// A negative offset reads from the descriptor's own position and advances it; otherwise pread
// leaves that position alone. A result below length means the end was reached. An error gives -1
// even if some bytes had already arrived.
int64_t fut_read_fully(int fd, void* data, std::size_t length, int64_t offset)
{
    auto* into = static_cast<char*>(data);
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = offset < 0 ? read(fd, into + got, length - got)
                                     : pread(fd, into + got, length - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<int64_t>(got);
}

zor_boolean fut_copy_descriptor(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const int64_t n = fut_read_fully(from, buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (!fut_detail::write_fully(to, buffer, static_cast<std::size_t>(n)))
            return false;
        // fut_read_fully stops short only at the end of the input, so a partial block is the last
        // one. 150000 bytes go as 65536, 65536 and 18928; an exact multiple of the block takes one
        // more round with 0 bytes.
        if (n < static_cast<int64_t>(sizeof buffer))
            return true;
    }
}

zor_boolean fut_copy_file(const char* from, const char* to, zor_boolean verbose)
{
    if (!from || !*from || !to || !*to)
        return false;
    // A copy onto itself would empty the file; it is already there.
    if (same_file(from, to))
        return true;
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    Fut_replacement out(to);
    // Returning early is enough to clean up the output: the destructor of `out` commits as not
    // written, which keeps the target's old content.
    if (in < 0 || out.fd() < 0) {
        if (verbose) {
            if (in < 0 && out.fd() < 0)
                say("ERROR: fut_copy_file() - open '%s' and '%s' failed\n", from, to);
            else
                say("ERROR: fut_copy_file() - open '%s' failed\n", in < 0 ? from : to);
        }
        if (in >= 0)
            close(in);
        return false;
    }
    bool ok = fut_copy_descriptor(in, out.fd());
    close(in);
    // finish must be called even after a failed copy, and its answer counts: syncing or renaming
    // can still fail after every byte was written.
    ok = out.finish(ok);
    if (!ok && verbose)
        say("ERROR: fut_copy_file() - write or read error (disk full, file locked..)", nullptr);
    return ok;
}

zor_boolean fut_rename_file(const char* from, const char* to, zor_boolean verbose)
{
    if (!readable(from)) {
        if (verbose)
            say("ERROR: fut_rename_file() - read access '%s' failed\n", from);
        return false;
    }
    // rename() needs rights on the directories, not on the target file, so a write-protected
    // target has to be refused here.
    if (!to || !*to || (exists(to) && access(to, W_OK) != 0))
        return false;
    // rename() between two hard links of one file reports success and does nothing, so this case
    // is ruled out beforehand.
    if (same_file(from, to))
        return false;
    if (rename(from, to) == 0 && !readable(from) && readable(to))
        return true;
    if (verbose)
        say("ERROR: fut_rename_file() - rename() to %s failed\n", to);
    return false;
}

zor_boolean fut_move_file(const char* from, const char* to, zor_boolean verbose)
{
    if (!readable(from) || !to || !*to)
        return false;
    // Moving a file onto itself leaves it where it is.
    if (same_file(from, to))
        return true;
    // Tried quietly, since a failure is expected when the two paths lie on different file systems;
    // the copy below then does the work.
    if (fut_rename_file(from, to, false))
        return true;
    // The source goes only once a whole copy exists.
    if (!fut_copy_file(from, to, verbose))
        return false;
    if (std::remove(from) != 0 && verbose)
        say("ERROR: fut_move_file() - remove() %s failed\n", from);
    // Judged by the files themselves: if the source could not be removed, the move counts as
    // failed although the copy is in place.
    return !readable(from) && readable(to);
}

Zor_fut_loaded_file::Zor_fut_loaded_file(const char* path, char** data)
{
    const std::string name = fut_detail::expand(path);
    int error_number = 0;
    // This descriptor only tests whether the file opens, so that the debug output can tell a
    // failed open from a failed read; read_file opens the file again.
    const int fd = name.empty() ? -1 : open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (fut_debug)
            mes_printf("can't open %s - %s\n", name.c_str(), std::strerror(errno));
    } else {
        close(fd);
        // Read straight into the text it keeps: a model file of a hundred
        // megabytes is neither cleared first nor copied afterwards, and its
        // pages are mapped in one go rather than one fault each.
        std::unique_ptr<char, decltype(&std::free)> text(nullptr, &std::free);
        std::size_t got = 0;
        if (fut_detail::read_file(name.c_str(), &error_number, static_cast<std::size_t>(INT32_MAX - 1),
                                  [&text](std::size_t size) {
                                      // One byte more than the size leaves room for the closing
                                      // zero. The unique_ptr frees the block if the read fails
                                      // afterwards.
                                      text.reset(static_cast<char*>(mem_alloc_mapped(size + 1)));
                                      if (text == nullptr)
                                          zor_out_of_memory("file contents");
                                      return text.get();
                                  }, got)) {
            // The zero goes after the bytes that arrived, not at the expected size, as the file
            // may have become shorter.
            text.get()[got] = 0;
            data_ = text.release();
            length_ = static_cast<int32_t>(got);
        } else if (fut_debug) {
            mes_printf("can't read from %s - %s\n", name.c_str(), std::strerror(error_number));
        }
    }
    if (fut_debug)
        mes_flush();
    // The caller gets a borrowed pointer: the object frees the text in its destructor, so the
    // pointer must not be used after that.
    if (data)
        *data = data_;
}

Zor_fut_loaded_file::~Zor_fut_loaded_file() { std::free(data_); }
