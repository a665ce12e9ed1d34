#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// Shared helpers of the file utilities (not part of the public interface).
namespace fut_detail {

// The home directory: $HOME, else the password database's entry.
std::string home_directory();
// The expansion of "#", "~" and "+" without a length limit.
std::string expand(const char* path);
// Backslashes to slashes.
void to_slashes(std::string& path);
// A leading "/tmp_mnt" of automounted paths is dropped.
void drop_tmp_mnt(std::string& path);
// Reads a whole file; false when it cannot be opened or read.
bool read_all(const char* path, std::string& bytes, int* error_number = nullptr);
// Writes bytes through a Beside_file (below).
bool write_atomically(const char* path, const char* data, std::size_t length);
// Writes all bytes, going on after interruptions; false on an error.
bool write_fully(int fd, const char* data, std::size_t length);
// The process's file-creation mask, read without changing it where the
// system allows (the change-and-restore fallback is not thread-safe).
mode_t current_umask();

// An atomic rewrite: a temporary file made exclusively beside the file that
// `path` finally names (a symbolic link is followed, so that the link stays
// a link), renamed over it by commit once everything was written. The file
// keeps the permission bits of the one it replaces; a new one gets 0666
// less the umask. Without a commit the temporary file is removed.
class Beside_file {
public:
    explicit Beside_file(const char* path);
    ~Beside_file();
    Beside_file(const Beside_file&) = delete;
    Beside_file& operator=(const Beside_file&) = delete;

    // -1 when no temporary file could be made.
    int fd() const noexcept { return fd_; }
    // Finishes the file when `written` (mode, sync, rename, sync of the
    // directory); true when it is in place. Otherwise only cleans up.
    bool commit(bool written);

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
};
// A new[] copy of a text.
char* new_text(const std::string& text);

} // namespace fut_detail
