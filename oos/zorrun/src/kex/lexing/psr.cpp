/*
 * Reads names, numbers, keywords and bracketed texts from zero-terminated text. The readers work
 * on a copy of the cursor and write it back at the end, so the caller stays where it was when
 * nothing matches; the char** forms hand a local pointer to the const char** ones. Numbers go
 * through kex_scan_number, which the lexer uses too: it knows neither blanks nor signs, and
 * psr_parse_number adds those. my_strtod builds on that and has the one setting kept between
 * calls, the decimal comma.
 */
#include "kex/psr.h"
#include "lexing/kex_lexer.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Unlike in the lexer, the bytes 128 to 255 are no blanks here. Zero is none either, which stops
// skip_blanks at the end of the text.
bool is_blank(unsigned char c) { return c >= 1 && c <= 32; }
bool is_alpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_word(unsigned char c) { return is_alpha(c) || is_digit(c) || c == '_'; }

const char* skip_blanks(const char* p)
{
    while (is_blank(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

} // namespace

// `integer` and `real` must not be null, and only the one that fits the kind is written. `after`
// is set for errors too, so that the lexer can pass the bad number.
int kex_scan_number(const char* p, const char* end, int flags, int* integer, double* real, const char** after)
{
    *after = p;
    auto at = [&](const char* q) -> unsigned char { return q < end ? static_cast<unsigned char>(*q) : 0; };
    const char* q = p;
    if (at(q) == '0' && (at(q + 1) == 'x' || at(q + 1) == 'X')) {
        q += 2;
        // A double does not wrap round on a long run of digits, so the range test below still
        // holds. "0x1F" gives 1 * 16 + 15 = 31.
        double value = 0;
        int digits = 0;
        for (;; ++q, ++digits) {
            unsigned char c = at(q);
            int d;
            if (is_digit(c))
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                break;
            value = value * 16 + d;
        }
        if (digits == 0)
            return psr_no_number;
        *after = q;
        if (value >= 2147483647.0)
            return psr_out_of_range;
        *integer = static_cast<int>(value);
        return psr_integer;
    }
    const char* digits_start = q;
    while (is_digit(at(q)))
        ++q;
    if (q == digits_start)
        return psr_no_number;
    {
        // The commonest numbers, at most 15 digits and no exponent, are read
        // without a text: below 2^53 the digits are exact, and one division
        // by an exact power of ten rounds as reading the text does.
        const char* r = q;
        uint64_t mantissa = 0;
        int count = static_cast<int>(q - digits_start);
        for (const char* d = digits_start; d < q && count <= 15; ++d)
            mantissa = mantissa * 10 + static_cast<uint64_t>(*d - '0');
        const unsigned char sep = at(r);
        const unsigned char next = at(r + 1);
        const bool blank_next = next == ' ' || next == '\t' || next == '\n' || next == '\r';
        // A point before a letter, '_', '$' or a second point is not part of the number: "1.5" is
        // real, but "1.x" and "1..2" give the integer 1.
        const bool fraction = (sep == '.' && !is_alpha(next) && next != '_' && next != '$' && next != '.')
                              || (sep == ',' && (flags & psr_decimal_comma) && !blank_next);
        int decimals = 0;
        if (fraction) {
            ++r;
            // "12.375" makes mantissa 12375 and decimals 3, and 12375 / 1000 is 12.375. `count`
            // runs on past 15 so that the test below turns longer numbers away, which also keeps
            // `decimals` inside the table.
            for (; is_digit(at(r)); ++r, ++decimals, ++count)
                if (count < 15)
                    mantissa = mantissa * 10 + static_cast<uint64_t>(*r - '0');
        }
        if (count <= 15 && at(r) != 'e' && at(r) != 'E') {
            static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            *after = r;
            if (fraction) {
                *real = static_cast<double>(mantissa) / powers[decimals];
                return psr_real;
            }
            if (mantissa >= 2147483647u)
                return psr_out_of_range;
            *integer = static_cast<int>(mantissa);
            return psr_integer;
        }
    }
    // The long way starts again from q, which still stands after the whole digits because the fast
    // way moved only r. The text gets a '.' whatever the separator was, as from_chars takes no
    // other.
    std::string text(digits_start, q);
    bool is_real = false;
    // The fraction: after a point, or with the flag after a comma that no
    // blank follows ("2," is 2.0; "2, 3" are two numbers).
    unsigned char sep = at(q);
    const unsigned char next = at(q + 1);
    const bool blank_next = next == ' ' || next == '\t' || next == '\n' || next == '\r';
    if ((sep == '.' && !is_alpha(next) && next != '_' && next != '$' && next != '.')
        || (sep == ',' && (flags & psr_decimal_comma) && !blank_next)) {
        ++q;
        text += '.';
        while (is_digit(at(q)))
            text += static_cast<char>(*q++);
        if (text.back() == '.')
            text += '0';
        is_real = true;
    }
    if (at(q) == 'e' || at(q) == 'E') {
        const char* e = q + 1;
        std::string exponent = "e";
        if (at(e) == '+' || at(e) == '-')
            exponent += static_cast<char>(*e++);
        // `after` goes past the letter and the sign, so "2e+" is one error in the lexer, while
        // psr_parse_number leaves its cursor before the number.
        if (!is_digit(at(e))) {
            // An exponent letter without digits: no number.
            *after = e;
            return psr_no_number;
        }
        while (is_digit(at(e)))
            exponent += static_cast<char>(*e++);
        text += exponent;
        q = e;
        is_real = true;
    }
    *after = q;
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports both cases alike and leaves `value` as it was, so the exponent's sign
    // decides: "1e-400" is 0, "1e400" an overflow. An 'E' was written as 'e' above, so one search
    // is enough.
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is an error.
        if (text.find("e-") != std::string::npos) {
            *real = 0.0;
            return psr_real;
        }
        return psr_power_overflow;
    }
    if (res.ec != std::errc() || !std::isfinite(value))
        return psr_power_overflow;
    if (is_real) {
        *real = value;
        return psr_real;
    }
    // Integers of more than 15 digits come this way; with leading zeros they can still be in
    // range.
    if (value >= 2147483647.0)
        return psr_out_of_range;
    *integer = static_cast<int>(value);
    return psr_integer;
}

zor_boolean psr_parse_name(const char** cursor, char* name, int size)
{
    if (!cursor || !*cursor)
        return false;
    const char* p = skip_blanks(*cursor);
    unsigned char c = static_cast<unsigned char>(*p);
    if (!is_alpha(c) && c != '$')
        return false;
    int n = 0;
    // n also counts characters that no longer fit, and the whole name is consumed: with size 4,
    // "abcdef" stores "abc". A '$' is taken only as the first character.
    while (*p && (is_word(static_cast<unsigned char>(*p)) || (n == 0 && *p == '$'))) {
        if (name && n < size - 1)
            name[n] = *p;
        ++n;
        ++p;
    }
    if (name && size > 0)
        name[n < size - 1 ? n : size - 1] = '\0';
    *cursor = skip_blanks(p);
    return true;
}

zor_boolean psr_parse_name(char** cursor, char* name, int size)
{
    const char* p = cursor ? *cursor : nullptr;
    if (!psr_parse_name(&p, name, size))
        return false;
    *cursor = const_cast<char*>(p);
    return true;
}

int psr_parse_number(const char** cursor, int* integer, double* real, int flags)
{
    if (!cursor || !*cursor)
        return psr_no_number;
    const char* p = skip_blanks(*cursor);
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        // Blanks may stand between the sign and the digits: "- 5" is -5.
        p = skip_blanks(p + 1);
    }
    int i = 0;
    double r = 0;
    const char* after = p;
    // The end is where the characters a number may hold run out (and one
    // after, which the fraction test looks at), not the end of the text:
    // reading the numbers of a long text one by one stays linear.
    const char* end = p;
    while (*end && (is_word(static_cast<unsigned char>(*end)) || *end == '.' || *end == ',' || *end == '+' ||
                    *end == '-'))
        ++end;
    // Without this character, "2, 3" read with the comma flag would give 2.0: past `end` the
    // scanner sees 0, which is no blank.
    if (*end)
        ++end;
    int kind = kex_scan_number(p, end, flags, &i, &r, &after);
    if (kind == psr_no_number)
        return kind;
    // The range is tested before the sign is applied, so -2147483647 is out of range as well. For
    // the two range errors the cursor moves on but no value is written.
    if (kind == psr_integer && integer)
        *integer = negative ? -i : i;
    if (kind == psr_real && real)
        *real = negative ? -r : r;
    *cursor = skip_blanks(after);
    return kind;
}

int psr_parse_number(char** cursor, int* integer, double* real, int flags)
{
    const char* p = cursor ? *cursor : nullptr;
    int kind = psr_parse_number(&p, integer, real, flags);
    if (cursor && kind != psr_no_number)
        *cursor = const_cast<char*>(p);
    return kind;
}

zor_boolean psr_parse_keyword(const char** cursor, const char* keyword)
{
    if (!cursor || !*cursor || !keyword || !*keyword)
        return false;
    const char* p = skip_blanks(*cursor);
    std::size_t n = std::strlen(keyword);
    if (std::strncmp(p, keyword, n) != 0)
        return false;
    unsigned char last = static_cast<unsigned char>(keyword[n - 1]);
    // The keyword "if" matches in "if(x)" but not in "iffy"; one such as "(" may be followed by
    // anything.
    if ((is_alpha(last) || is_digit(last)) && is_word(static_cast<unsigned char>(p[n])))
        return false;
    *cursor = skip_blanks(p + n);
    return true;
}

zor_boolean psr_parse_keyword(char** cursor, const char* keyword)
{
    const char* p = cursor ? *cursor : nullptr;
    if (!psr_parse_keyword(&p, keyword))
        return false;
    *cursor = const_cast<char*>(p);
    return true;
}

zor_boolean psr_match_keyword(const char** cursor, const char* keyword) { return psr_parse_keyword(cursor, keyword); }

zor_boolean fast_parse_keyword(const char** cursor, const char* keyword)
{
    if (!cursor || !*cursor || !keyword || **cursor != *keyword)
        return false;
    return psr_parse_keyword(cursor, keyword);
}

zor_boolean psr_parse_bracketed(const char** cursor, char open, char* buffer, int size)
{
    if (!cursor || !*cursor || !buffer || size <= 0)
        return false;
    char close = open == '[' ? ']' : open == '{' ? '}' : open == '(' ? ')' : open;
    const char opening[2] = {open, '\0'};
    const char* p = *cursor;
    if (!psr_parse_keyword(&p, opening))
        return false;
    // The keyword skipped blanks after the opening character; they belong to the text.
    p = std::strchr(*cursor, open) + 1;
    int n = 0;
    // Nesting is not counted: "[a[b]c]" gives "a[b" and leaves the cursor at "c]".
    while (*p && *p != close) {
        // A closing character right after size - 1 characters still fits: with size 4, "[abc]" is
        // read, while "[abcd]" fails with "abc" in the buffer.
        if (n >= size - 1) {
            buffer[n] = '\0';
            return false;
        }
        buffer[n++] = *p++;
    }
    buffer[n] = '\0';
    if (*p != close)
        return false;
    *cursor = p + 1;
    return true;
}

namespace {
bool strtod_decimal_comma = false;
}

void my_strtod_set_decimal_comma(zor_boolean on) { strtod_decimal_comma = on; }
zor_boolean my_strtod_decimal_comma() { return strtod_decimal_comma; }

double my_strtod(const char* text)
{
    const char* p = text;
    int i = 0;
    double r = 0;
    // A null text counts as no number. errno is not cleared on success, so a caller that tests it
    // has to set it to 0 beforehand.
    int kind = psr_parse_number(&p, &i, &r, strtod_decimal_comma ? psr_decimal_comma : 0);
    if (kind == psr_integer)
        return i;
    if (kind == psr_real)
        return r;
    if (kind == psr_out_of_range) {
        // Too large for an integer, still a number.
        return std::strtod(skip_blanks(text), nullptr);
    }
    // An exponent that overflows ends here too, so "1e400" gives 0 with errno -1.
    errno = -1;
    return 0;
}
