#pragma once

// A file mapped read-only into memory.

#include <cstddef>
#include <cstdint>

// A regular file's bytes mapped read-only into memory, for readers that go
// through a large file once from the front: the pages come from the
// system's file cache instead of a copy in fresh memory, and the reader
// hands back the pages it has passed (release_before), which the system
// maps again from the file should the reader return to them. A file that
// cannot be mapped (not regular, empty, larger than 2 GB, or the system
// refuses) leaves data() null.
//
// The mapping shows the file as it is: it must not be shortened while it is
// mapped (reading past the new end would end the program), which model
// files are not, being replaced as a whole when they are saved.
class Zor_fut_mapped_file {
public:
    explicit Zor_fut_mapped_file(const char* path);
    ~Zor_fut_mapped_file();
    Zor_fut_mapped_file(const Zor_fut_mapped_file&) = delete;
    Zor_fut_mapped_file& operator=(const Zor_fut_mapped_file&) = delete;

    const char* data() const noexcept { return data_; }
    int32_t length() const noexcept { return length_; }
    // Gives the whole pages before `offset` back to the system, once at
    // least a few megabytes can go (one call for many pages); cheap to ask
    // after every record. True when pages went.
    bool release_before(int64_t offset)
    {
        if (offset < next_release_)
            return false;
        release_pages(offset);
        return true;
    }

private:
    void release_pages(int64_t offset);
    // Sets the offset from which the next release is worth a call.
    void schedule();

    char* data_ = nullptr;
    int32_t length_ = 0;
    std::size_t mapped_ = 0;
    std::size_t released_ = 0;
    int64_t next_release_ = INT64_MAX;  // no release before this offset
};
