#include "frame/ima_cell_text.h"

#include <algorithm>
#include <optional>

namespace {

bool is_separator(char c) { return c == '_' || c == '-' || c == '.' || c == '/' || c == ' '; }

// The name's words, each with the separators that follow it.
std::vector<std::string> words_of(const std::string& name)
{
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < name.size(); ++i) {
        word += name[i];
        if (is_separator(name[i]) && (i + 1 == name.size() || !is_separator(name[i + 1]))) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// A blank at a break shows nothing: it is dropped there.
std::string without_trailing_blanks(std::string line)
{
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The words in lines of at most c characters, each line as full as the
// next word allows; nothing when a word is longer than a line.
std::optional<std::vector<std::string>> lay_out(const std::vector<std::string>& words, int c)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        if (static_cast<int>(without_trailing_blanks(word).size()) > c)
            return std::nullopt;
        if (!line.empty() && static_cast<int>(without_trailing_blanks(line + word).size()) > c) {
            lines.push_back(without_trailing_blanks(line));
            line.clear();
        }
        line += word;
    }
    if (!line.empty())
        lines.push_back(without_trailing_blanks(line));
    return lines;
}

// The words in lines of c characters where some word is longer than a
// line: a word that fits goes whole onto this line or the next, a longer
// one fills the rest of this line and goes on in the next ones, so that
// no room is lost.
std::vector<std::string> lay_out_broken(const std::vector<std::string>& words, int c)
{
    const std::size_t n = static_cast<std::size_t>(c);
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        const std::string shown = without_trailing_blanks(word);
        if (shown.size() <= n) {
            if (!line.empty() && without_trailing_blanks(line + word).size() > n) {
                lines.push_back(without_trailing_blanks(line));
                line.clear();
            }
            line += word;
            continue;
        }
        for (const char ch : word) {
            if (line.size() == n) {
                lines.push_back(without_trailing_blanks(line));
                line.clear();
            }
            if (!(line.empty() && ch == ' '))  // no blank at a line's start
                line += ch;
        }
    }
    if (!without_trailing_blanks(line).empty())
        lines.push_back(without_trailing_blanks(line));
    return lines;
}

struct Room {
    int chars = 0, lines = 0;
};

Room room_of(const Ima_cell_font& f, int w, int h)
{
    const int line_height = f.ascent + f.descent;
    if (f.char_width <= 0 || line_height <= 0)
        return {};
    return {w / f.char_width, h / line_height};
}

Ima_cell_text taken(std::vector<std::string> lines, int font, const Ima_cell_font& f, int h, bool in_words,
                    bool whole)
{
    Ima_cell_text t;
    t.font = font;
    t.in_words = in_words;
    t.whole = whole;
    t.line_height = f.ascent + f.descent;
    t.lines = std::move(lines);
    t.top = std::max(0, (h - t.line_height * static_cast<int>(t.lines.size())) / 2);
    return t;
}

} // namespace

Ima_cell_text ima_cell_text(const std::string& name, int w, int h, std::span<const Ima_cell_font> fonts)
{
    const std::vector<std::string> words = words_of(name);
    int smallest = -1;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const Room room = room_of(fonts[i], w, h);
        if (room.chars < 1 || room.lines < 1)
            continue;
        smallest = static_cast<int>(i);
        const auto lines = lay_out(words, room.chars);
        if (lines && static_cast<int>(lines->size()) <= room.lines)
            return taken(*lines, smallest, fonts[i], h, false, true);
    }
    if (smallest < 0)
        return {};
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const Room room = room_of(fonts[i], w, h);
        if (room.chars < 1 || room.lines < 1)
            continue;
        std::vector<std::string> lines = lay_out_broken(words, room.chars);
        if (static_cast<int>(lines.size()) <= room.lines)
            return taken(std::move(lines), static_cast<int>(i), fonts[i], h, true, true);
    }
    const Ima_cell_font& f = fonts[static_cast<std::size_t>(smallest)];
    const Room room = room_of(f, w, h);
    std::vector<std::string> lines = lay_out_broken(words, room.chars);
    lines.resize(static_cast<std::size_t>(room.lines));
    return taken(std::move(lines), smallest, f, h, true, false);
}

int ima_cell_line_x(const std::string& line, int w, const Ima_cell_font& font)
{
    return std::max(0, (w - static_cast<int>(line.size()) * font.char_width) / 2);
}
