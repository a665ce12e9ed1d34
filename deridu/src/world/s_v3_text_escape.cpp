// The "@" escape sequences of V3 texts, both ways.

#include "v3_world/v3_text_escape.h"

#include "v3_base/v3_versions.h"

#include <cstring>

namespace {

// Turns texts with "@" escapes into single-byte characters and writes plain texts back in escaped
// form. Decoding walks the input once and tries a decimal code, then a letter with an accent mark,
// then a table of fixed sequences; an "@" that fits none of them stays as it is. Encoding only
// doubles each "@", so decoding an encoded text gives the text back if both buffers are large
// enough. Both directions cut the output to the capacity, end it with a zero and return the length
// without that zero.
const V3_source_version version("s_v3_text_escape", __DATE__, __TIME__);

// The accented letters: ISO 8859-1 codes by letter and mark; 0 where the
// combination is not an escape.
constexpr char marks[] = "\"'^`~";
// The position of a letter here is its row in the accented table and the position in marks is the
// column, so the three must be changed together. For example "a" is row 5 and the double quote
// column 0, which gives 228.
constexpr char letters[] = "AEIOUaeiou";
constexpr unsigned char accented[10][5] = {
    {196, 193, 194, 192, 195}, {203, 201, 202, 200, 0}, {207, 205, 206, 204, 0}, {214, 211, 212, 210, 213},
    {220, 218, 219, 217, 0},   {228, 225, 226, 224, 227}, {235, 233, 234, 232, 0}, {239, 237, 238, 236, 0},
    {246, 243, 244, 242, 245}, {252, 250, 251, 249, 0},
};

// Escapes of a fixed text after the "@".
struct Fixed_escape {
    const char* text;
    unsigned char code;
};
constexpr Fixed_escape fixed[] = {
    {"@", 64}, {"#", 24}, {"=", 25}, {"/0", 29}, {"%", 30}, {"+-", 31}, {"m", 181}, {"ss", 223}, {"|_", 27},
};

int accented_code(char letter, char mark)
{
    // A zero character is excluded because strchr would find the string's own terminator and yield
    // an index past the table.
    const char* l = letter != 0 ? std::strchr(letters, letter) : nullptr;
    const char* m = mark != 0 ? std::strchr(marks, mark) : nullptr;
    if (l == nullptr || m == nullptr) {
        return 0;
    }
    return accented[l - letters][m - marks];
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int g2d_text_unescape(const char* text, std::size_t length, std::size_t capacity, char* out, int* count)
{
    if (capacity == 0) {
        if (count != nullptr) {
            *count = 0;
        }
        return 0;
    }
    // The input ends at the length or at its zero, whichever comes first.
    const std::size_t end = strnlen(text, length);
    std::size_t in = 0;
    std::size_t written = 0;
    // One byte is held back for the closing zero.
    while (in < end && written + 1 < capacity) {
        const char c = text[in];
        if (c != '@') {
            out[written++] = c;
            ++in;
            continue;
        }
        const std::size_t left = end - in - 1;  // characters after the "@"
        const char* after = text + in + 1;
        if (left > 0 && is_digit(after[0])) {
            int value = 0;
            std::size_t digits = 0;
            // At most three digits belong to the code, so "@0655" is character 65 followed by a
            // plain "5". Values above 255 wrap: "@300" gives 44.
            while (digits < 3 && digits < left && is_digit(after[digits])) {
                value = value * 10 + (after[digits] - '0');
                ++digits;
            }
            // "@0" stores a zero byte inside the output, so the returned count can be larger than
            // what strlen would find.
            out[written++] = static_cast<char>(static_cast<unsigned char>(value % 256));
            in += 1 + digits;
            continue;
        }
        if (left >= 2) {
            if (const int code = accented_code(after[0], after[1]); code != 0) {
                out[written++] = static_cast<char>(static_cast<unsigned char>(code));
                in += 3;
                continue;
            }
        }
        bool matched = false;
        for (const Fixed_escape& e : fixed) {
            const std::size_t n = std::strlen(e.text);
            if (n <= left && std::memcmp(after, e.text, n) == 0) {
                out[written++] = static_cast<char>(e.code);
                in += 1 + n;
                matched = true;
                break;
            }
        }
        // Only the "@" is consumed here; the characters after it are read as ordinary text in the
        // next turns.
        if (!matched) {
            out[written++] = '@';
            ++in;
        }
    }
    out[written] = '\0';
    const int result = static_cast<int>(written);
    if (count != nullptr) {
        *count = result;
    }
    return result;
}

int g2d_text_escape(const char* text, char* out, std::size_t capacity)
{
    if (capacity == 0) {
        return 0;
    }
    std::size_t written = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const std::size_t need = *p == '@' ? 2 : 1;
        // A doubled "@" is written whole or not at all, since half a pair at the end would read as
        // the start of an escape.
        if (written + need + 1 > capacity) {
            break;
        }
        out[written++] = *p;
        if (*p == '@') {
            out[written++] = '@';
        }
    }
    out[written] = '\0';
    return static_cast<int>(written);
}
