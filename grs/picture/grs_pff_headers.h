#pragma once
// Header lines of the picture file's colour records.
inline constexpr const char* grs_pff_line_color_header = "    2   11    1    3    0\n";
inline constexpr const char* grs_pff_fill_color_header = "    2   12    1    3    0\n";
