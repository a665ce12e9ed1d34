#pragma once

// The text work of the text file editor window that needs no display: tabs
// turned into blanks, the search for a pattern with its one wrap to the
// start, the position of a line, and the reading and writing of the file the
// text comes from or goes to. Positions are character offsets into the
// text, as the text widget counts them.
//
// Failures are warning lines ("Warning: ...") on the print service's error
// stream; the editor stays usable and its text unchanged.

#include <cstdint>
#include <string>
#include <string_view>

// A new text with every tab replaced by 1 to 8 blanks up to the next column
// that is a multiple of 8; a line feed starts column 0 again.
std::string text_editor_tab_to_blank(std::string_view text);

// The first occurrence of the pattern at or after start; -1 when there is
// none (also for an empty pattern or a start outside the text).
int64_t text_editor_search(std::string_view text, int64_t start, std::string_view pattern);

// What a find from the cursor gives.
enum class Text_find_outcome {
    nothing,    // an empty pattern, or the cursor at or after the text's end: silent
    not_found,  // searched from the cursor and once more from the start
    found,
};
struct Text_find_result {
    Text_find_outcome outcome = Text_find_outcome::nothing;
    int64_t position = -1;
};
Text_find_result text_editor_find_from(std::string_view text, int64_t cursor, std::string_view pattern);

// The position of the first character of line n (counted from 1) as typed
// in the jump dialog: a non-number, 0 or a negative line is line 1, a line
// past the last the end of the text.
int64_t text_editor_line_position(std::string_view text, const char* typed_line);

// The largest file read when its size cannot be told.
inline constexpr int64_t text_editor_unknown_size = 1000000;

// Reads the file whole into text; false (text unchanged) when it cannot be
// opened, is not a regular file or cannot be read, each with its warning.
// A file that can only be opened for reading is read with a warning.
bool text_editor_read_file(const char* name, std::string& text);

// Writes the text to a temporary file made exclusively from the template
// (its six X replaced), then copies that to the file named, which the file
// system gets unchanged; the temporary file is deleted on every way out.
// Exactly the text's bytes are written. False, with its warning, when the
// text could not be saved.
inline constexpr const char text_editor_temp_template[] = "/tmp/xmeditXXXXXX";
bool text_editor_write_file(const char* name, std::string_view text,
                            const char* temp_template = text_editor_temp_template);
