#pragma once

// How a node's name is written into a cell that shows no picture, so that
// the whole name reads at a glance: in lines broken after the name's
// separators ("_", "-", ".", "/", blanks), never inside a word. The fonts
// are offered largest first; the first whose lines hold every word and
// whose height holds the lines is taken. Where none does (a word longer
// than a line even in the smallest font), such a word is broken too: it
// fills the rest of its line and goes on in the next ones, in the largest
// font that then shows the whole name, else in the smallest, with as many
// lines as fit. Pure, so that it is checked without a display.

#include <span>
#include <string>
#include <vector>

struct Ima_cell_font {
    int ascent = 0;
    int descent = 0;
    int char_width = 0;  // fixed pitch: the widest character
};

struct Ima_cell_text {
    int font = -1;          // the font taken, an index of those offered; -1: none fits a character
    bool in_words = false;  // some word is broken
    bool whole = false;     // every character of the name is shown
    int line_height = 0;
    int top = 0;            // the block's offset from the area's top: centred
    std::vector<std::string> lines;
};

Ima_cell_text ima_cell_text(const std::string& name, int w, int h, std::span<const Ima_cell_font> fonts);

// A line's offset from the area's left edge: centred, never left of it.
int ima_cell_line_x(const std::string& line, int w, const Ima_cell_font& font);
