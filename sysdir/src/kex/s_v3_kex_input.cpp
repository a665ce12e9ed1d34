// The input evaluator (read, get, relget, eval and the debug prompt) and
// the built-ins that read values.

#include "s_v3_kex_internal.h"
#include "s_v3_kex_tree.h"

#include "kex/psr.h"

#include <cstring>
#include <string>

// Turns typed answers, data file text and eval arguments into values. With a data file, get and
// relget take one literal at its read position and move past it; without one they prompt, as read
// does. Answers and eval texts go through v3_kex_evaluate_input_text, which can try a literal
// first and otherwise parses and evaluates a query in the current scope. It puts the interpreter's
// position, status and evaluated text back, so it may be called in the middle of a run.
void v3_kex_prompt(const char* prompt, char* answer);

namespace {

// The terminating zero is not blank, which is what stops skip at the end of the text.
bool blank(unsigned char c) { return c >= 1 && c <= 32; }

const char* skip(const char* p)
{
    while (blank(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

// A literal: a number, a string in double quotes or a token up to a blank.
// False when there is nothing but blanks.
bool literal(const char*& p, v3_kex_symbol* r)
{
    p = skip(p);
    if (!*p)
        return false;
    int integer = 0;
    double real = 0;
    const char* at = p;
    const int kind = psr_parse_number(&at, &integer, &real);
    // All four kinds move p past the number, but the last two store nothing, so r keeps what the
    // caller put there.
    if (kind == psr_integer || kind == psr_real || kind == psr_out_of_range || kind == psr_power_overflow) {
        if (kind == psr_integer)
            v3_kex_set_integer(r, integer);
        else if (kind == psr_real)
            v3_kex_set_real(r, real);
        p = at;
        return true;
    }
    std::string token;
    if (*p == '"') {
        p = v3_kex_decode_string(p, &token);
        // Decoding stops on the closing quote without passing it. An unclosed string is accepted
        // as far as it goes.
        if (*p == '"')
            ++p;
        v3_kex_set_string_copy(r, token.data(), token.size());
    } else {
        while (*p && !blank(static_cast<unsigned char>(*p)))
            token += *p++;
        if (token == "true")
            v3_kex_set_boolean(r, v3_kex_true);
        else if (token == "false")
            v3_kex_set_boolean(r, 0);
        else
            v3_kex_set_string_copy(r, token.data(), token.size());
    }
    return true;
}

} // namespace

// Answers where the unread text begins. With literal_first, "x + 1" gives the string "x" and
// leaves "+ 1"; without it, the variable x is read and added to.
const char* v3_kex_evaluate_input_text(const char* text, v3_kex_symbol* result, bool literal_first)
{
    V3_kex_state& s = v3_kex_state();
    const char* saved_position = s.position;
    s.position = text;
    v3_kex_set_invalid(result);
    const char* p = text;
    if (literal_first && literal(p, result)) {
        s.position = saved_position;
        return skip(p);
    }
    p = skip(text);
    // The status is cleared so that a -2 after the parse can only come from this text. The old one
    // then comes back, lowered to -1 on failure unless it was already negative.
    const int saved_status = s.status;
    s.status = 0;
    char* cursor = const_cast<char*>(p);
    // The parser reads only; the evaluated text reports as "memory".
    const char* saved_text = s.evaluated_text;
    // An evaluation inside another one keeps the outer text.
    if (!saved_text)
        s.evaluated_text = text;
    v3_kex_expr* e = v3_kex_parse_query_text(&cursor, s.scope);
    const bool failed = s.status == -2;
    s.status = saved_status;
    if (failed) {
        if (s.status >= 0)
            s.status = -1;
    } else {
        v3_kex_evaluate(e, result);
    }
    s.evaluated_text = saved_text;
    s.position = saved_position;
    return cursor;
}

namespace {

void read_answer(const char* prompt, v3_kex_symbol* result)
{
    // No size is passed, so v3_kex_prompt must itself keep within these 4092 characters.
    std::string answer(4092, '\0');
    v3_kex_prompt(prompt, answer.data());
    answer.resize(std::strlen(answer.c_str()));
    v3_kex_evaluate_input_text(answer.c_str(), result, true);
}

void builtin_read(v3_kex_symbol*, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    if (count != 1 || args[0].kind != v3_kex_string) {
        v3_kex_script_error("read prompt argument must be a string");
        return;
    }
    read_answer(args[0].text, result);
}

void get_from_data(v3_kex_data_file* f, v3_kex_symbol* result)
{
    const char* begin = f->text.c_str();
    // For "12 abc" the first get reads 12 and leaves position 2, and the next reads "abc" from
    // there.
    const char* at = begin + std::min(f->position, f->text.size());
    const char* after = at;
    if (literal(after, result)) {
        f->position = static_cast<std::size_t>(after - begin);
        return;
    }
    // Nothing but blanks: read position to the end.
    f->position = f->text.size();
}

void builtin_get(v3_kex_symbol*, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    if (count > 1) {
        v3_kex_script_error("wrong arguments to get");
        return;
    }
    v3_kex_data_file* f = v3_kex_current_data_file();
    if (count == 1) {
        // A line number makes sense only with a data file, so asking for one while reading from
        // the prompt is an error.
        if (args[0].kind != v3_kex_integer || !f || !v3_kex_data_seek_line(f, args[0].integer)) {
            v3_kex_script_error("invalid line number in get");
            return;
        }
    }
    if (f)
        get_from_data(f, result);
    else
        read_answer("> ", result);
}

void builtin_relget(v3_kex_symbol*, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    if (count != 1 || args[0].kind != v3_kex_integer) {
        v3_kex_script_error("wrong arguments to relget");
        return;
    }
    v3_kex_data_file* f = v3_kex_current_data_file();
    if (!f) {
        read_answer("> ", result);
        return;
    }
    const int line = v3_kex_data_line(f);
    // Moves to the start of the current line before the target is tried, so a target outside the
    // file does not leave the position in mid-line. In that case nothing is reported and result is
    // not set.
    v3_kex_data_seek_line(f, line);
    const long target = static_cast<long>(line) + args[0].integer;
    if (target < 1 || target > 0x7fffffff || !v3_kex_data_seek_line(f, static_cast<int>(target)))
        return;
    get_from_data(f, result);
}

void builtin_eval(v3_kex_symbol*, v3_kex_symbol* args, int count, v3_kex_symbol* result)
{
    if (count != 1 || args[0].kind != v3_kex_string) {
        v3_kex_script_error("wrong arguments to eval");
        return;
    }
    // The text must outlive its parse: it is copied into the run's memory.
    v3_kex_symbol copy;
    v3_kex_set_string_copy(&copy, args[0].text);
    // No literal is tried first: eval("x") must give the value of x, not the string "x".
    v3_kex_evaluate_input_text(copy.text, result, false);
}

} // namespace

// The functions have internal linkage; other units reach them through these pointers.
v3_kex_builtin v3_kex_builtin_read = builtin_read;
v3_kex_builtin v3_kex_builtin_get = builtin_get;
v3_kex_builtin v3_kex_builtin_relget = builtin_relget;
v3_kex_builtin v3_kex_builtin_eval = builtin_eval;
