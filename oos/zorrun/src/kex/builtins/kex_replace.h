#pragma once

// Safe replacement of a file and buffered text output of the script builtins.

#include <cstddef>
#include <cstdio>
#include <map>
#include <string>

// Output files that replace their target. The bytes gather in memory and
// reach the target only when the file is closed successfully, through the
// runtime's atomic write (a new file beside the target, renamed over it),
// so a failed write or an aborted program leaves the old file as it was.
// Appending files are written in place.

// Writes bytes over a file atomically; false (the old file kept) on failure.
bool kex_replace_file(const std::string& path, const char* data, std::size_t size);

// A text stream of a redirection: the print service, a replacing file or an
// appending one.
class Kex_text_output {
public:
    Kex_text_output() = default;
    ~Kex_text_output();
    Kex_text_output(const Kex_text_output&) = delete;
    Kex_text_output& operator=(const Kex_text_output&) = delete;

    // Opens a file; false when it cannot be opened (the stream stays the print service).
    bool open(const std::string& path, bool append);
    // Ends the file: a replacing one reaches its target only when `keep` is
    // set and all went well. False when written bytes were lost; the stream
    // is the print service again either way.
    bool close(bool keep);
    bool redirected() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }
    void write(const char* data, std::size_t size);
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void flush();

private:
    std::FILE* file_ = nullptr;
    char* buffer_ = nullptr;   // the replacing file's bytes (open_memstream)
    std::size_t size_ = 0;
    bool replacing_ = false;
    std::string path_;
};

// Binary descriptors that replace their target: in-memory files, keyed by
// descriptor, that hold the target's name.
using Kex_replacements = std::map<int, std::string>;

// A descriptor for replacing `path`; -1 when none can be made.
int kex_open_replacement(Kex_replacements& pending, const std::string& path);
// Closes a descriptor; a replacing one reaches its target when `keep` is
// set. False when the close or the write over the target failed.
bool kex_close_descriptor(Kex_replacements& pending, int fd, bool keep);
