// The module's text utilities.

#include "d23bs_core/s_text_utils.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

// Walks the pattern star by star, with pos marking where the unmatched rest of the text begins.
// For "ab*cd*ef" against "abxcdyef", "ab" sets pos to 2, "cd" is found at 3 and moves pos to 5,
// and "ef" must then end the text.
bool d23bs_wildcard_match(std::string_view text, std::string_view pattern)
{
    if (pattern.empty())
        return true;
    // Pieces between the stars: the first must start the text (unless the
    // pattern starts with a star), the last must end it (unless the pattern
    // ends with one), those between must follow in order.
    std::size_t pos = 0;
    std::size_t p = 0;
    bool first = true;
    while (true) {
        const std::size_t star = pattern.find('*', p);
        const std::string_view piece = pattern.substr(p, star == std::string_view::npos ? std::string_view::npos : star - p);
        if (star == std::string_view::npos) {
            // The last piece, after the last star (or the whole pattern).
            if (first)
                return text == piece;
            // The last piece may not overlap what is already matched: "aba" against "ab*ba" has
            // pos 2 and needs 4 characters, so it fails. The test also keeps the subtraction below
            // from wrapping.
            if (text.size() < pos + piece.size())
                return false;
            return text.substr(text.size() - piece.size()) == piece;
        }
        if (first) {
            if (text.substr(0, piece.size()) != piece)
                return false;
            pos = piece.size();
            first = false;
        } else if (!piece.empty()) {
            // Taking the earliest occurrence leaves the longest rest for later pieces, so no other
            // position ever has to be tried.
            const std::size_t found = text.find(piece, pos);
            if (found == std::string_view::npos)
                return false;
            pos = found + piece.size();
        }
        p = star + 1;
        // A star at the end accepts whatever text remains, even none.
        if (p == pattern.size())
            return true;
    }
}

std::optional<std::string> d23bs_read_line(std::FILE* stream)
{
    if (stream == nullptr)
        return std::nullopt;
    std::string line;
    int c = std::fgetc(stream);
    // End of file before any character means no line, while an empty line gives an empty string. A
    // last line without a newline is still returned, and a '\r' before the newline stays in the
    // text.
    if (c == EOF)
        return std::nullopt;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        c = std::fgetc(stream);
    }
    return line;
}

std::vector<std::string> d23bs_split_arguments(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size())
            break;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        // A word of one character ends the split, and nothing after it is read: "ab c de" gives
        // just "ab".
        if (end - i < 2)
            break;
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

namespace {

// A text that is a sign and nothing else, after leading white space.
bool lone_sign(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' || *text == '\v')
        ++text;
    return (text[0] == '+' || text[0] == '-') && text[1] == '\0';
}

}  // namespace

// The value is left alone when the answer is not_a_number; every other answer sets it, and
// overflow sets it to an infinity of the right sign.
int d23bs_parse_real(const char* text, double& value)
{
    if (text == nullptr || *text == '\0')
        return d23bs_parse_not_a_number;
    if (lone_sign(text)) {
        value = 0.0;
        return d23bs_parse_whole;
    }
    errno = 0;
    char* end = nullptr;
    const double read = std::strtod(text, &end);
    if (end == text)
        return d23bs_parse_not_a_number;
    value = read;
    // ERANGE can also report a result too close to zero, so the infinity test keeps such a number
    // out of the overflow answer.
    if (errno == ERANGE && std::isinf(read))
        return d23bs_parse_overflow;
    return *end == '\0' ? d23bs_parse_whole : d23bs_parse_trailing;
}

int d23bs_parse_int(const char* text, int32_t& value)
{
    if (text == nullptr || *text == '\0')
        return d23bs_parse_not_a_number;
    if (lone_sign(text)) {
        value = 0;
        return d23bs_parse_whole;
    }
    errno = 0;
    char* end = nullptr;
    const long long read = std::strtoll(text, &end, 10);
    if (end == text)
        return d23bs_parse_not_a_number;
    // strtoll saturates, so a text beyond 64 bits lands here or in the branch below as well. The
    // range answer comes before the check for trailing text.
    if (read >= INT32_MAX) {
        value = INT32_MAX;
        return d23bs_parse_overflow;
    }
    if (read <= INT32_MIN) {
        value = INT32_MIN;
        return d23bs_parse_underflow;
    }
    value = static_cast<int32_t>(read);
    return *end == '\0' ? d23bs_parse_whole : d23bs_parse_trailing;
}

bool d23bs_is_line_end(char c) { return c == '\r' || c == '\n'; }

// The code is written only when the character is no separator; for '|' it keeps the caller's
// value.
bool d23bs_is_field_separator(char c, int& code)
{
    if (c == '|')
        return true;
    code = 3;
    return false;
}
