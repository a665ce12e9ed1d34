#pragma once

// The readable source of an application's icons: six named colours and,
// for each icon (named by its enumeration field), a few drawing steps on
// the 48 x 48 grid of a cache cell.
//
//   application basic
//   colour bg 180 180 180        the first colour is the icon background
//   icon new
//     box top 10 4 28 40         (see icon_paint.h for every step)
//
// Blank lines and lines starting with "#" are skipped.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Icon_colour {
    std::string name;
    std::array<uint8_t, 3> rgb{};
};

// One drawing step: its word, its colour (an index into the colours), its
// numbers and, for "text", the text.
struct Icon_step {
    std::string op;
    int colour = 0;
    std::vector<int> numbers;
    std::string text;
    int line = 0;
};

struct Icon_picture {
    std::string name;
    int line = 0;
    std::vector<Icon_step> steps;
};

struct Icon_source {
    static constexpr int colour_count = 6;
    std::string application;
    std::vector<Icon_colour> colours;
    std::vector<Icon_picture> icons;
};

// Reads a source; false with a message "FILE:LINE: what" when it cannot be
// read or is not well formed (unknown steps or colours, wrong counts of
// numbers, numbers off the grid, an icon twice, not six colours).
bool icon_source_read(const std::string& path, Icon_source* source, std::string* error);
