#pragma once

#include <string>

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
// Writes bytes to a new file beside the target and renames it over the
// target once everything was written; mode 0666 less the umask.
bool write_atomically(const char* path, const char* data, std::size_t length);
// A new[] copy of a text.
char* new_text(const std::string& text);

} // namespace fut_detail
