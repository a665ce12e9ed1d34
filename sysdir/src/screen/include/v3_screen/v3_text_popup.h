#pragma once

// The layout of a text popup: lines end at "%" or a line end (which leaves
// an empty line after it); "<" or "[" opens an answer field and ">" or "]"
// closes it, each bracket drawn as a blank; a field closed by ">" is the
// default. A last line without an end is not shown.

#include <string>
#include <vector>

struct V3_popup_field {
    int number = 0; // 1-based over the whole text
    int line = 0;   // the line's number, from 2
    int first = 0;  // columns of the brackets from the line's start
    int last = 0;
    bool is_default = false;
};
struct V3_popup_line {
    std::string text;
    int number = 0; // from 2; one more after "%", two after a line end
};
struct V3_popup_layout {
    std::vector<V3_popup_line> lines; // the shown ones
    std::vector<V3_popup_field> fields;
    int longest = 0;     // characters of the longest line
    int line_count = 2;  // the popup's height in lines
    int default_field = -1;
};
// At most 1023 characters of the text are laid out.
V3_popup_layout v3_layout_text_popup(const std::string& text);

struct V3_popup_geometry {
    int x = 0, y = 0, width = 0; // the popup
    int cell_width = 0;           // the font's
    int line_height = 0;
};
// The field under the pointer, 0 when none.
int v3_popup_field_at(const V3_popup_layout& layout, const V3_popup_geometry& g, int px, int py);
