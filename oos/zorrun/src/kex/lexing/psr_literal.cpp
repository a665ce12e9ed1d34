/*
 * Reads one literal value from a C string into a symbol record: a quoted text, a number, true or
 * false, or a braced group of these. parse() calls itself for the elements of a group and moves
 * its caller's cursor only on success. psr_parse_literal works on a copy of the cursor, so a
 * failed read leaves the caller's position alone and the result invalid. Text after the value is
 * left for the caller to judge.
 */
#include "kex/kex_symbol.h"
#include "kex/psr.h"
#include "lexing/kex_lexer.h"

#include <cstdlib>
#include <cstring>
#include <string>

// Literals of texts that come from outside the program (messages of other
// applications): read as data, so a text can never run code.

namespace {

const char* skip_blanks(const char* p)
{
    // The lower bound stops the loop at the terminating zero and, where char is signed, at bytes
    // above 127, which are negative there.
    while (*p >= 1 && *p <= 32)
        ++p;
    return p;
}

bool word_at(const char* p, const char* word)
{
    const std::size_t n = std::strlen(word);
    if (std::strncmp(p, word, n) != 0)
        return false;
    const char c = p[n];
    // The word must end here: "true1" and "true_" are names, not the literal true.
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$');
}

bool parse(const char** cursor, Kex_symbol_rec* result, int depth)
{
    const char* p = skip_blanks(*cursor);
    if (*p == '"') {
        const std::string_view text(p);
        std::size_t at = 1;
        std::string value;
        if (!Kex_lexer::decode_string(text, at, value))
            return false;
        result->set_string(value.data(), value.size());
        *cursor = skip_blanks(p + at);
        return true;
    }
    if (*p == '{') {
        // depth counts the groups already open, 0 for the outermost, so at most psr_literal_depth
        // groups nest and the recursion stays bounded.
        if (depth >= psr_literal_depth)
            return false;
        Kex_symbol_rec group;
        kex_init_group_return(&group);
        const char* q = skip_blanks(p + 1);
        if (*q != '}') {
            for (;;) {
                Kex_symbol_rec element;
                if (!parse(&q, &element, depth + 1))
                    return false;
                kex_store_group_symbol(&group, &element);
                if (*q == ',') {
                    q = skip_blanks(q + 1);
                    continue;
                }
                if (*q != '}')
                    return false;
                break;
            }
        }
        *result = std::move(group);
        *cursor = skip_blanks(q + 1);
        return true;
    }
    if (word_at(p, "true") || word_at(p, "false")) {
        const bool value = p[0] == 't';
        result->set_boolean(value);
        *cursor = skip_blanks(p + (value ? 4 : 5));
        return true;
    }
    const char* q = p;
    int integer = 0;
    double real = 0;
    switch (psr_parse_number(&q, &integer, &real, 0)) {
    case psr_integer:
        result->set_integer(integer);
        break;
    case psr_real:
        result->set_real(real);
        break;
    case psr_out_of_range: {
        // Too large for an integer: still a number.
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        if (end == p)
            return false;
        result->set_real(value);
        q = skip_blanks(end);
        break;
    }
    default:
        return false;
    }
    *cursor = q;
    return true;
}

} // namespace

zor_boolean psr_parse_literal(const char** cursor, Kex_symbol_rec* result)
{
    result->set_invalid();
    const char* p = *cursor;
    if (!parse(&p, result, 0)) {
        result->set_invalid();
        return false;
    }
    *cursor = p;
    return true;
}
