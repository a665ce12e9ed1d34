#pragma once

// File services of the V3 interpreter's file built-ins, on plain (already
// expanded) paths.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Copies a file: 0 done, 1 the source cannot be opened, 2 the target cannot
// be created, 3 neither, 4 no copy buffer, 5 a read or write failed. The
// source is opened first, so a missing source leaves the target untouched;
// a source that is no regular file cannot be opened.
int32_t v3_kexlib_copy_file(const char* from, const char* to);

// The access test of "file_access": the mode letters r, w and x; nothing for
// an empty mode or another letter. A write test of a missing file creates it
// for the moment of the test.
std::optional<bool> v3_kexlib_file_access(const char* path, const char* mode);

// The names of a directory's entries ("." and ".." included), in the order
// the system gives them, filtered by a pattern when one is given; nothing
// when the directory cannot be read.
std::optional<std::vector<std::string>> v3_kexlib_list_directory(const char* directory, const char* pattern);

// Binary values in the machine's order (little-endian here).
enum class V3_binary_width { full, short_, byte };
void v3_kexlib_binary_integer(std::string& out, int32_t value, V3_binary_width width);
void v3_kexlib_binary_real(std::string& out, double value, V3_binary_width width);
// Reads exactly `size` (1, 2 or 4) bytes and sign-extends them; nothing when
// fewer come.
std::optional<int32_t> v3_kexlib_binary_read(int fd, int size);
