/*
 * Collects output in memory and puts it over the target file only when the caller closes with keep
 * set. Text goes through a memory stream and binary data through an in-memory descriptor, and both
 * end in kex_replace_file. Appending streams write straight to their file, and a text stream with
 * no file open passes its output to the print service.
 */
#include "builtins/kex_replace.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <limits>

bool kex_replace_file(const std::string& path, const char* data, std::size_t size)
{
    // fut_write_file takes a 32-bit size, so anything larger is refused before the cast could
    // change it.
    if (size > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    return fut_write_file(path.c_str(), size ? data : "", static_cast<int32_t>(size));
}

// ---- Text streams ---------------------------------------------------------------

Kex_text_output::~Kex_text_output() { close(false); }

bool Kex_text_output::open(const std::string& path, bool append)
{
    // Reopening discards a replacement still in progress; it must be closed with keep beforehand
    // to reach its target.
    close(false);
    if (path.empty())
        return false;
    if (append) {
        file_ = std::fopen(path.c_str(), "a");
    } else {
        // Fail now, as an in-place open would, when the target cannot be replaced.
        if (fut_test_access_rights(path.c_str(), 'c'))
            file_ = open_memstream(&buffer_, &size_);
    }
    if (!file_)
        return false;
    replacing_ = !append;
    path_ = path;
    return true;
}

bool Kex_text_output::close(bool keep)
{
    if (!file_)
        return true;
    // The order matters: errors are read before fclose, and fclose comes before && ok so that it
    // runs even after a failed flush. buffer_ and size_ are final only once the stream has been
    // flushed or closed.
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (replacing_ && keep)
        ok = ok && kex_replace_file(path_, buffer_, size_);
    // The memory stream leaves its buffer to the caller to free. For an appending file it is null,
    // and free does nothing.
    std::free(buffer_);
    buffer_ = nullptr;
    size_ = 0;
    // Discarding a replacement on purpose loses nothing that was promised, so it counts as
    // success.
    return ok || (replacing_ && !keep);
}

void Kex_text_output::write(const char* data, std::size_t size)
{
    if (!size)
        return;
    if (file_)
        std::fwrite(data, 1, size, file_);
    else
        mes_write(data, size);
}

void Kex_text_output::printf(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    if (file_)
        std::vfprintf(file_, format, args);
    else
        mes_vprintf(format, args);
    va_end(args);
}

void Kex_text_output::flush()
{
    if (file_)
        std::fflush(file_);
    else
        mes_flush();
}

// ---- Binary descriptors ----------------------------------------------------------------

int kex_open_replacement(Kex_replacements& pending, const std::string& path)
{
    if (path.empty() || !fut_test_access_rights(path.c_str(), 'c'))
        return -1;
    // Close-on-exec keeps programs started by the script from inheriting the descriptor.
    const int fd = memfd_create("kex-output", MFD_CLOEXEC);
    if (fd >= 0)
        pending[fd] = path;
    return fd;
}

namespace {

bool read_back(int fd, std::string& bytes)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || status.st_size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    return fut_read_fully(fd, bytes.data(), bytes.size(), 0) == static_cast<int64_t>(bytes.size());
}

} // namespace

bool kex_close_descriptor(Kex_replacements& pending, int fd, bool keep)
{
    auto it = pending.find(fd);
    if (it == pending.end())
        return ::close(fd) == 0;
    // The entry goes before the descriptor is closed, because the system reuses the number, and a
    // stale entry would make a later, unrelated file look like a replacement.
    const std::string path = std::move(it->second);
    pending.erase(it);
    bool ok = true;
    if (keep) {
        std::string bytes;
        ok = read_back(fd, bytes) && kex_replace_file(path, bytes.data(), bytes.size());
    }
    ::close(fd);
    return ok;
}
