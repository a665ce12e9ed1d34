#pragma once

// Path helpers shared by the file utilities.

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
// Reads a whole regular file by its size; false when it cannot be opened
// or read, is of another kind or is larger than `limit`.
bool read_all(const char* path, std::string& bytes, int* error_number = nullptr,
              std::size_t limit = static_cast<std::size_t>(-1));
// Writes bytes through a Fut_replacement.
bool write_atomically(const char* path, const char* data, std::size_t length);
// Writes all bytes, going on after interruptions; false on an error.
bool write_fully(int fd, const char* data, std::size_t length);
// The process's file-creation mask, read without changing it where the
// system allows (the change-and-restore fallback is not thread-safe).
mode_t current_umask();

// Whether Fut_write_behind::refuse_threads holds now.
bool writing_threads_refused();

// A new[] copy of a text.
char* new_text(const std::string& text);

} // namespace fut_detail

// Waits until every descriptor handed to fut_close_behind so far is closed
// (the program itself never needs to: tests that count descriptors do).
void fut_wait_closes_behind();
