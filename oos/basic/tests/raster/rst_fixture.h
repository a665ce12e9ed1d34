#pragma once

#include "raster/zor_bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit image from rows of colour indices written as text digits
// ("0120"), with a map that gives index i the colour (10 i, 20 i, 30 i)
// unless the caller sets it.
Zor_bitmap rst_image(const std::vector<std::string>& rows);
// Rows of an 8-bit image back as digit text (indices above 9 as letters).
std::vector<std::string> rst_rows(const Zor_bitmap& image);
// A w x h 8-bit image with a few colours in a pattern, distinct map entries.
Zor_bitmap rst_pattern(int w, int h, int colours);
// A path in the test's scratch directory.
std::string rst_path(const std::string& name);
std::vector<uint8_t> rst_read(const std::string& path);
void rst_write(const std::string& path, const std::vector<uint8_t>& bytes);
// Runs a command and answers its standard output (and its exit status).
std::string rst_run(const std::string& command, int* status = nullptr);
