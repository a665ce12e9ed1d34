#pragma once

// The lexer of the KEX language: turns a source text into tokens on demand.
// It knows nothing of the grammar, so another parser of the same language
// can use it. Blanks are the bytes 1 to 32 and 128 to 255; comments are
// "/* ... */" and "// ..." up to the end of the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kex_lexing {
// The characters of a name after its first, by table: names are most of a
// journal's tokens.
struct Word_table {
    bool word[256] = {};
    constexpr Word_table()
    {
        for (int c = 0; c < 256; ++c)
            word[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
};
inline constexpr Word_table word_table;
} // namespace kex_lexing

enum class Tok : uint8_t {
    end,
    name,
    integer,
    real,
    string,
    output,     // an output text between escape characters
    lparen, rparen, lbrace, rbrace, lbracket, rbracket,
    comma, semicolon, colon, dot,
    eq, ne, lt, gt, le, ge, shl, shr,
    plus, minus, star, slash, power,
    error,
};

struct Kex_token {
    Tok kind = Tok::end;
    uint32_t pos = 0;          // offset of the token's first character
    uint32_t end = 0;          // offset after its last
    std::string text;          // name, decoded string or output text
    int32_t integer = 0;
    double real = 0;
    const char* error = nullptr; // for Tok::error: the message
    bool unterminated = false;   // an output text that runs to the end

    bool is(Tok k) const noexcept { return kind == k; }
    bool is_name(std::string_view word) const noexcept { return kind == Tok::name && text == word; }
};

enum : int {
    kex_lex_decimal_comma = 1, // numbers take a ',' before digits as decimal separator
};

class Kex_lexer {
public:
    Kex_lexer(std::string_view text, int flags = 0) : text_(text), flags_(flags) {}

    // Inline: the parser looks at the next token many times for each it takes.
    const Kex_token& peek()
    {
        if (!has_look_)
            fill_look();
        return look();
    }
    Kex_token take()
    {
        peek();
        Kex_token token = std::move(look());
        advance();
        return token;
    }
    // Takes the next token without handing it out.
    void drop()
    {
        peek();
        advance();
    }
    // The token after the next one, read ahead too.
    const Kex_token& peek_second()
    {
        peek();
        if (!has_second_)
            fill_second();
        return second();
    }
    bool at_end() { return peek().is(Tok::end); }

    // The character that opens and closes output texts ('`' to begin with).
    char escape = '`';

    // Raw reads for the statements that do not read tokens. Any token read
    // ahead is given back first.
    // The next non-blank character, consumed (0 at the end).
    char raw_char();
    // The run of non-blank characters that follows (an include's file name).
    std::string raw_word();
    // Skips to the start of the next line (error recovery); the second form
    // from the line that holds `from`.
    void skip_line();
    void skip_line_from(std::size_t from);
    // Offset just after the last token taken.
    uint32_t last_end() const { return static_cast<uint32_t>(last_end_); }
    // Offset of the next character not yet read into a token.
    uint32_t offset() { unread(); return pos_; }
    // Goes on at `pos` as if the tokens up to there were taken (a reader
    // of its own took them).
    void resume_at(std::size_t pos)
    {
        has_look_ = false;
        has_second_ = false;
        pos_ = pos;
        last_end_ = pos;
    }
    std::string_view text() const { return text_; }

    // Decodes the body of a string constant: backslash escapes ("\n", up to
    // three octal digits, any other character for itself) and "@@", "@ddd".
    // `p` stands after the opening quote; answers false for an unterminated
    // constant (a byte from 1 to 22 or the end), else moves `p` past the
    // closing quote.
    static bool decode_string(std::string_view text, std::size_t& p, std::string& out);
    // Where the next token after `p` begins, past blanks and comments; at
    // a "/*" that is never closed, where that begins, with `unclosed` set.
    static std::size_t skip_space(std::string_view text, std::size_t p, bool& unclosed)
    {
        // Inline for the common case, a token after a space or two.
        unclosed = false;
        while (p < text.size() && text[p] == ' ')
            ++p;
        if (p < text.size() && !blank(static_cast<unsigned char>(text[p])) && text[p] != '/')
            return p;
        return skip_space_from(text, p, unclosed);
    }
    // Blanks: the bytes 1 to 32 and 128 to 255.
    static bool blank(unsigned char c) { return (c >= 1 && c <= 32) || c >= 128; }
    // The characters of names: the first, and those after it.
    static bool name_start(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$'; }
    static bool name_char(unsigned char c) { return kex_lexing::word_table.word[c]; }

private:
    void fill(Kex_token& token);
    void fill_look();
    void fill_second();
    // The two tokens read ahead take turns in two places.
    Kex_token& look() { return ahead_[first_]; }
    Kex_token& second() { return ahead_[first_ ^ 1]; }
    void advance()
    {
        last_end_ = look().end;
        if (has_second_) {
            first_ ^= 1;
            has_second_ = false;
        } else {
            has_look_ = false;
        }
    }
    void unread();
    void skip_blanks_and_comments(Kex_token& token);
    static std::size_t skip_space_from(std::string_view text, std::size_t p, bool& unclosed);
    void scan(Kex_token& token);

    std::string_view text_;
    int flags_;
    std::size_t pos_ = 0;
    std::size_t last_end_ = 0;
    bool has_look_ = false;
    bool has_second_ = false;
    unsigned first_ = 0;
    Kex_token ahead_[2];
};

// Reads a number at p (no sign): the kind as psr_parse_number answers it,
// the value, and where the number ends.
int kex_scan_number(const char* p, const char* end, int flags, int* integer, double* real, const char** after);
