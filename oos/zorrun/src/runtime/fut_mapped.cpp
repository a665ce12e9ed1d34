/*
 * Maps a regular file into memory for reading from front to back, and gives its pages back to the
 * system as the reader moves on. The constructor maps the file and lets schedule set
 * next_release_, the offset at which the next release is due; release_pages drops the pages before
 * an offset and schedules again.
 */
#include "runtime/fut_mapped.h"

#include "fut_internal.h"

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Pages go back in steps of this many bytes, the last ones with the end.
constexpr int64_t release_step = int64_t(1) << 20;
}  // namespace

Zor_fut_mapped_file::Zor_fut_mapped_file(const char* path)
{
    const std::string name = path != nullptr ? fut_detail::expand(path) : std::string();
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the S_ISREG test below
    // then turns it away.
    const int fd = name.empty() ? -1 : ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    // mmap refuses a length of 0, and length_ is an int32_t, which bounds the size from above.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        status.st_size < INT32_MAX) {
        const auto size = static_cast<std::size_t>(status.st_size);
        // Private and writable, so that a reader that writes into its bytes
        // changes its own copy of a page, never the file.
        void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
        if (block != MAP_FAILED) {
            ::madvise(block, size, MADV_SEQUENTIAL);
            data_ = static_cast<char*>(block);
            length_ = static_cast<int32_t>(size);
            mapped_ = size;
            schedule();
        }
    }
    ::close(fd);
}

Zor_fut_mapped_file::~Zor_fut_mapped_file()
{
    if (data_ != nullptr)
        ::munmap(data_, mapped_);
}

void Zor_fut_mapped_file::release_pages(int64_t offset)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t end = static_cast<std::size_t>(offset) < mapped_ ? static_cast<std::size_t>(offset) : mapped_;
    // Only whole pages can go: with pages of 4096 bytes, offset 10000 gives an end of 8192.
    end -= end % page;
    // An offset that lies further back than an earlier one releases nothing. A released page that
    // is read again comes from the file, so changes a reader made in it are gone.
    if (end > released_) {
        ::madvise(data_ + released_, end - released_, MADV_DONTNEED);
        released_ = end;
    }
    schedule();
}

void Zor_fut_mapped_file::schedule()
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto last = static_cast<int64_t>(mapped_ - mapped_ % page);
    // With 4096-byte pages and a file of 2621440 bytes, the releases fall due at 1048576, 2097152
    // and 2621440, then at INT64_MAX, which means no more. A file smaller than one page gets
    // INT64_MAX at once.
    next_release_ = static_cast<int64_t>(released_) + release_step;
    if (next_release_ > last)
        next_release_ = static_cast<int64_t>(released_) < last ? last : INT64_MAX;
}
