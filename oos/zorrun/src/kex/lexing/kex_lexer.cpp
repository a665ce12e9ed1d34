/*
 * Reads a source text token by token, only as far as the parser asks. peek and peek_second have
 * fill run scan from pos_ into one of two places, so pos_ stands after whatever has been read
 * ahead, while last_end_ follows the tokens taken. scan skips blanks and comments, then chooses
 * the kind of token by its first character. The raw readers work on characters and so call unread
 * first, which moves pos_ back. Between tokens a zero byte counts as the end of the text, and
 * errors come out as tokens of kind Tok::error.
 */
#include "lexing/kex_lexer.h"
#include "kex/psr.h"

namespace {

bool is_blank(unsigned char c) { return Kex_lexer::blank(c); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// A '$' can only begin a name, so "a$b" is read as the two names "a" and "$b".
bool is_word(unsigned char c) { return Kex_lexer::name_char(c); }

} // namespace

void Kex_lexer::unread()
{
    // Going back to the first token read ahead gives back the second too, since that one lies
    // after it. The blanks and comments before the first stay skipped.
    if (has_look_) {
        pos_ = look().pos;
        has_look_ = false;
        has_second_ = false;
    }
}

namespace {

// Cleared where it is: the text keeps its room.
void clear(Kex_token& token)
{
    token.kind = Tok::end;
    token.pos = 0;
    token.text.clear();
    token.integer = 0;
    token.real = 0;
    token.error = nullptr;
    token.unterminated = false;
}

} // namespace

void Kex_lexer::fill(Kex_token& token)
{
    // scan and decode_string append to the text and set only the fields their kind needs, so what
    // the place held before has to go first.
    clear(token);
    scan(token);
    token.end = static_cast<uint32_t>(pos_);
}

void Kex_lexer::fill_look()
{
    fill(look());
    has_look_ = true;
}

void Kex_lexer::fill_second()
{
    // Scanning goes on at pos_, which is right only when the first token is already read ahead;
    // peek_second sees to that. advance later makes this token the first by flipping first_,
    // without copying.
    fill(second());
    has_second_ = true;
}

char Kex_lexer::raw_char()
{
    unread();
    while (pos_ < text_.size() && is_blank(static_cast<unsigned char>(text_[pos_])))
        ++pos_;
    // The zero byte is not consumed, so later calls answer 0 again. Comments are not skipped here:
    // a '/' is handed out like other characters.
    if (pos_ >= text_.size() || text_[pos_] == '\0')
        return 0;
    return text_[pos_++];
}

std::string Kex_lexer::raw_word()
{
    unread();
    while (pos_ < text_.size() && is_blank(static_cast<unsigned char>(text_[pos_])))
        ++pos_;
    std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '\0' && !is_blank(static_cast<unsigned char>(text_[pos_])))
        ++pos_;
    return std::string(text_.substr(start, pos_ - start));
}

void Kex_lexer::skip_line_from(std::size_t from)
{
    unread();
    // `from` can only move the reading back. With "a b\nc", `from` 0 and pos_ at 4, the skip ends
    // at 4 again, so a line the tokens have already entered is not lost.
    if (from > pos_)
        from = pos_;
    pos_ = from;
    while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\0')
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
}

void Kex_lexer::skip_line()
{
    unread();
    while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\0')
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
}

std::size_t Kex_lexer::skip_space_from(std::string_view text_view, std::size_t p, bool& unclosed)
{
    // The position in a local: the loops run in registers.
    const char* const text = text_view.data();
    const std::size_t size = text_view.size();
    unclosed = false;
    for (;;) {
        while (p < size && is_blank(static_cast<unsigned char>(text[p])))
            ++p;
        // The line break that ends the comment is left for the blank loop of the next round.
        if (p + 1 < size && text[p] == '/' && text[p + 1] == '/') {
            while (p < size && text[p] != '\n' && text[p] != '\0')
                ++p;
            continue;
        }
        if (p + 1 < size && text[p] == '/' && text[p + 1] == '*') {
            const std::size_t close = text_view.find("*/", p + 2);
            if (close == std::string_view::npos) {
                unclosed = true;
                return p;
            }
            p = close + 2;
            continue;
        }
        return p;
    }
}

void Kex_lexer::skip_blanks_and_comments(Kex_token& token)
{
    bool unclosed = false;
    const std::size_t p = skip_space(text_, pos_, unclosed);
    if (unclosed) {
        token.kind = Tok::error;
        token.pos = static_cast<uint32_t>(p);
        token.error = "invalid comment";
        // The rest of the text is given up, so the next token is Tok::end; token.pos keeps where
        // the comment began.
        pos_ = text_.size();
        return;
    }
    pos_ = p;
}

bool Kex_lexer::decode_string(std::string_view text, std::size_t& p, std::string& out)
{
    auto at = [&](std::size_t i) -> unsigned char { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    const std::size_t start = out.size();
    for (;;) {
        // A run of characters that stand for themselves goes in at once.
        std::size_t run = p;
        while (run < text.size()) {
            const unsigned char r = static_cast<unsigned char>(text[run]);
            if (r <= 22 || r == '"' || r == '\\' || r == '@')
                break;
            ++run;
        }
        out.append(text.data() + p, run - p);
        p = run;
        unsigned char c = at(p);
        if (c <= 22)
            return false; // a control byte or the end: unterminated
        if (c == '"') {
            ++p;
            // A zero byte written as an escape ends the text.
            std::size_t zero = out.find('\0', start);
            if (zero != std::string::npos)
                out.resize(zero);
            return true;
        }
        if (c == '\\') {
            unsigned char n = at(p + 1);
            if (n == 0)
                return false;
            if (n == 'n') {
                out += '\n';
                p += 2;
            } else if (n >= '0' && n <= '7') {
                // At most three digits count: "\101" is 65, and "\777" is 511, of which the low
                // byte 255 is kept.
                int value = 0;
                std::size_t q = p + 1;
                for (int k = 0; k < 3 && at(q) >= '0' && at(q) <= '7'; ++k, ++q)
                    value = value * 8 + (at(q) - '0');
                out += static_cast<char>(value & 0xFF);
                p = q;
            } else {
                if (n <= 22)
                    return false;
                out += static_cast<char>(n);
                p += 2;
            }
            continue;
        }
        // "@065" gives the byte 65. "@000" and "@256" are outside 1 to 255, so only the '@' is
        // added below and the digits follow as plain characters.
        if (c == '@') {
            if (at(p + 1) == '@') {
                out += '@';
                p += 2;
                continue;
            }
            if (is_digit(at(p + 1)) && is_digit(at(p + 2)) && is_digit(at(p + 3))) {
                int value = (at(p + 1) - '0') * 100 + (at(p + 2) - '0') * 10 + (at(p + 3) - '0');
                if (value >= 1 && value <= 255) {
                    out += static_cast<char>(value);
                    p += 4;
                    continue;
                }
            }
        }
        out += static_cast<char>(c);
        ++p;
    }
}

void Kex_lexer::scan(Kex_token& token)
{
    skip_blanks_and_comments(token);
    if (token.kind == Tok::error)
        return;
    token.pos = static_cast<uint32_t>(pos_);
    if (pos_ >= text_.size() || text_[pos_] == '\0') {
        token.kind = Tok::end;
        return;
    }
    const unsigned char c = static_cast<unsigned char>(text_[pos_]);
    auto at = [&](std::size_t i) -> unsigned char { return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0; };

    // This test comes first because `escape` can be changed: a letter or sign it is set to then
    // opens an output text and nothing else.
    if (c == static_cast<unsigned char>(escape)) {
        // Output text; a doubled escape character is one literal escape character.
        token.kind = Tok::output;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\0') {
                // Running into the end gives no error token: the text so far is handed out with
                // the flag set.
                token.unterminated = true;
                break;
            }
            char ch = text_[pos_++];
            if (ch == escape) {
                if (at(pos_) == static_cast<unsigned char>(escape)) {
                    token.text += escape;
                    ++pos_;
                    continue;
                }
                break;
            }
            token.text += ch == '\r' ? ' ' : ch;
        }
        return;
    }
    if (Kex_lexer::name_start(c)) {
        const std::size_t start = pos_;
        const char* const text = text_.data();
        const std::size_t size = text_.size();
        std::size_t p = start + 1;
        while (p < size && is_word(static_cast<unsigned char>(text[p])))
            ++p;
        pos_ = p;
        token.kind = Tok::name;
        token.text.assign(text + start, p - start);
        return;
    }
    if (is_digit(c)) {
        const char* begin = text_.data() + pos_;
        const char* after = begin;
        int flags = (flags_ & kex_lex_decimal_comma) ? psr_decimal_comma : 0;
        int kind = kex_scan_number(begin, text_.data() + text_.size(), flags, &token.integer, &token.real, &after);
        pos_ += static_cast<std::size_t>(after - begin);
        if (kind == psr_integer)
            token.kind = Tok::integer;
        else if (kind == psr_real)
            token.kind = Tok::real;
        else {
            token.kind = Tok::error;
            token.error = kind == psr_no_number ? "invalid number" : "number out of range";
            // "0x" without digits leaves `after` at the start, so one character is skipped to let
            // the next scan get further. "1e+" has already been passed whole.
            if (after == begin)
                ++pos_;
        }
        return;
    }
    if (c == '"') {
        std::size_t p = pos_ + 1;
        // On failure p stands at the control byte, at the backslash before one or at the end, and
        // the next token is read from there.
        if (!decode_string(text_, p, token.text)) {
            token.kind = Tok::error;
            token.error = "invalid string constant";
            pos_ = p;
            return;
        }
        token.kind = Tok::string;
        pos_ = p;
        return;
    }
    // The character is consumed before it is known to be valid, so an unrecognised one cannot hold
    // the lexer at the same place.
    ++pos_;
    const unsigned char n = at(pos_);
    switch (c) {
    case '(': token.kind = Tok::lparen; return;
    case ')': token.kind = Tok::rparen; return;
    case '{': token.kind = Tok::lbrace; return;
    case '}': token.kind = Tok::rbrace; return;
    case '[': token.kind = Tok::lbracket; return;
    case ']': token.kind = Tok::rbracket; return;
    case ',': token.kind = Tok::comma; return;
    case ';': token.kind = Tok::semicolon; return;
    case ':': token.kind = Tok::colon; return;
    case '.': token.kind = Tok::dot; return;
    case '=': token.kind = Tok::eq; return;
    case '+': token.kind = Tok::plus; return;
    case '-': token.kind = Tok::minus; return;
    case '/': token.kind = Tok::slash; return;
    case '!':
        if (n == '=') {
            ++pos_;
            token.kind = Tok::ne;
            return;
        }
        break;
    case '<':
        if (n == '=' || n == '<') {
            ++pos_;
            token.kind = n == '=' ? Tok::le : Tok::shl;
        } else
            token.kind = Tok::lt;
        return;
    case '>':
        if (n == '=' || n == '>') {
            ++pos_;
            token.kind = n == '=' ? Tok::ge : Tok::shr;
        } else
            token.kind = Tok::gt;
        return;
    case '*':
        if (n == '*') {
            ++pos_;
            token.kind = Tok::power;
        } else
            token.kind = Tok::star;
        return;
    default:
        break;
    }
    // A '!' without '=' ends here, like a character that begins no token.
    token.kind = Tok::error;
    token.error = "unrecognised statement";
}
