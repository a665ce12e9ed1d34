#pragma once

// Small helpers of the T32 tests: files as lists of lines, elements written
// into a file of their own and read back, and the library's messages.

#include "v2uru_t32/t32.h"

#include "runtime/mes_print.h"

#include <functional>
#include <string>
#include <vector>

// The lines of a file, without their newlines.
std::vector<std::string> t32_lines(const std::string& path);
std::string t32_content(const std::string& path);
void t32_write_content(const std::string& path, const std::string& content);

// Writes a file through `write`, opened and closed around it; true when the
// file reached its place.
bool t32_write_file(const std::string& path, const std::function<void(T32_File&)>& write);

// Reads `element` from the file after its first tag line (a head first
// when the file begins with one), with the version the head sets, or
// `version` when the file has no head. Answers the file's status after the
// read.
bool t32_read_first(const std::string& path, T32_Base* element, int32_t version = t32_current_version);

// A head of the current or the old format followed by the element.
void t32_write_with_head(const std::string& path, T32_Base* element, bool old);

// Every element read written into the file in the current format, as a
// copy of a file writes it; the file's content.
std::string t32_write_elements(const std::string& path, const T32_read_result& read);
// The content with every line "-" (a text that is none) empty: none reads
// back as an empty text, which is written as an empty line.
std::string t32_none_as_empty(const std::string& content);
