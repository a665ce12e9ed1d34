// The viewer's search: simple patterns in which '*' stands for the rest of
// a blank-separated word (or, inside a pattern, for anything up to its next
// part), searched line by line; the backward search runs the forward one on
// the reversed text. Positions are character indices, start and end both
// inside the match.

#include "file_io/his_history.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// A newline does not count as a blank; find_pattern_in_text cuts the text into lines before words
// are looked at.
bool blank(char c) { return c == ' ' || c == '\t'; }

// The first blank-separated word of the line.
bool first_word(std::string_view line, int* start, int* end)
{
    std::size_t from = 0;
    while (from < line.size() && blank(line[from]))
        ++from;
    if (from == line.size())
        return false;
    std::size_t to = from;
    while (to + 1 < line.size() && !blank(line[to + 1]))
        ++to;
    *start = int(from);
    *end = int(to);
    return true;
}

// Takes the first run of characters between stars: "**ab*cd" gives "ab", and a pattern of stars
// alone gives an empty string, which match_line takes as "any word".
std::string core_of(std::string_view pattern)
{
    std::size_t from = pattern.find_first_not_of('*');
    if (from == std::string_view::npos)
        return {};
    std::size_t to = pattern.find('*', from);
    return std::string(pattern.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
}

// Tries the pattern literally first, then by its core, and calls itself for what follows the core.
// With the line "save model_12 now" and the pattern "mod*", the core "mod" is found at 5 to 7 and
// the trailing star stretches the end to 12. On false, start and end are left as they were.
bool match_line(std::string_view line, std::string_view pattern, int* start, int* end)
{
    if (line.empty() || pattern.empty())
        return false;
    std::size_t at = line.find(pattern);
    if (at != std::string_view::npos) {
        // Also the literal text of a pattern with stars.
        *start = int(at);
        *end = int(at + pattern.size() - 1);
        return true;
    }
    if (pattern.find('*') == std::string_view::npos)
        return false;
    const std::string core = core_of(pattern);
    if (core.empty())
        return first_word(line, start, end);
    // Trying only the first occurrence loses no match, because a later one would leave a shorter
    // remainder for the rest of the pattern.
    at = line.find(core);
    if (at == std::string_view::npos)
        return false;
    std::size_t from = at;
    if (pattern.front() == '*')
        while (from > 0 && !blank(line[from - 1]))
            --from;
    std::size_t to = at + core.size() - 1;
    const std::size_t core_in_pattern = pattern.find(core);
    const std::string_view rest = pattern.substr(core_in_pattern + core.size());
    // The rest starts with a star here, since the core ends at one. For "a*b" on "a x b" the core
    // ends at 0, the rest "*b" ends at 3 within " x b", and the end becomes 0 + 1 + 3 = 4. Only
    // the end is used, so the gap may span several words.
    if (rest.find_first_not_of('*') != std::string_view::npos) {
        // A further part: it decides, searched after the core.
        const std::string_view after = line.substr(to + 1);
        int rest_start = 0, rest_end = 0;
        if (!match_line(after, rest, &rest_start, &rest_end))
            return false;
        to = to + 1 + std::size_t(rest_end);
    } else if (!rest.empty()) {
        while (to + 1 < line.size() && !blank(line[to + 1]))
            ++to;
    }
    *start = int(from);
    *end = int(to);
    return true;
}

// Positions that fell on a line end move into the match.
void off_newlines(std::string_view text, int* start, int* end)
{
    if (*start >= 0 && std::size_t(*start) < text.size() && text[std::size_t(*start)] == '\n')
        ++*start;
    if (*end > 0 && std::size_t(*end) < text.size() && text[std::size_t(*end)] == '\n')
        --*end;
}

} // namespace

// Keeps the core only, so "ab*cd" becomes "ab" and not "abcd".
void Zor_history::strip_wildcards(const char* pattern, Zor_dynstring& new_text)
{
    new_text = core_of(pattern != nullptr ? pattern : "").c_str();
}

zor_boolean Zor_history::find_pattern_in_line(const char* line, const char* pattern, int* start, int* end)
{
    if (line == nullptr || pattern == nullptr)
        return false;
    return match_line(line, pattern, start, end);
}

// Returns the first matching line's hit as positions in the whole text. Without a match, or with a
// null pattern, both positions are set to the text length.
zor_boolean Zor_history::find_pattern_in_text(const char* text, const char* pattern, int* start, int* end)
{
    const std::string_view all = text != nullptr ? text : "";
    std::size_t line_start = 0;
    while (line_start <= all.size() && pattern != nullptr) {
        std::size_t line_end = all.find('\n', line_start);
        if (line_end == std::string_view::npos)
            line_end = all.size();
        int s = 0, e = 0;
        if (match_line(all.substr(line_start, line_end - line_start), pattern, &s, &e)) {
            *start = int(line_start) + s;
            *end = int(line_start) + e;
            off_newlines(all, start, end);
            return true;
        }
        // After the last line, line_end is the text size, so this steps past it and ends the loop.
        line_start = line_end + 1;
    }
    *start = *end = int(all.size());
    return false;
}

void Zor_history::revert_string(const char* text, Zor_dynstring& new_text)
{
    std::string reversed = text != nullptr ? text : "";
    std::reverse(reversed.begin(), reversed.end());
    new_text = reversed.c_str();
}

// Searches only the first length characters; zero, a negative length or one beyond the text means
// all of it. Reversing the pattern also turns its stars round, so "mod*" becomes "*dom" and still
// covers the word's tail.
zor_boolean Zor_history::find_pattern_in_text_reverse(const char* text, int length, const char* pattern, int* start,
                                                      int* end)
{
    std::string part = text != nullptr ? text : "";
    if (length > 0 && std::size_t(length) < part.size())
        part.resize(std::size_t(length));
    const int n = int(part.size());
    std::string reversed_pattern = pattern != nullptr ? pattern : "";
    std::reverse(part.begin(), part.end());
    std::reverse(reversed_pattern.begin(), reversed_pattern.end());
    int s = 0, e = 0;
    // The first hit in the reversed text is the last one in the original. For "ab ab" and "ab", n
    // is 5 and the hit 0 to 1 maps back to 3 to 4; start and end swap roles.
    if (!find_pattern_in_text(part.c_str(), reversed_pattern.c_str(), &s, &e)) {
        *start = *end = n;
        return false;
    }
    *start = n - 1 - e;
    *end = n - 1 - s;
    // The positions now count from the front again, so the text must be turned back before they
    // are used on it.
    std::reverse(part.begin(), part.end());
    off_newlines(part, start, end);
    return true;
}
