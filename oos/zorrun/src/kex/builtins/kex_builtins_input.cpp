/*
 * Turns typed answers, data-file text and strings into cell values. kex_read_literal_first takes
 * one value at a position and moves the position on, while kex_read_expression parses and
 * evaluates a text inside the scope of the running function. A typed answer goes to the first and,
 * if more follows on its line, to the second. The data-file built-ins share the position of the
 * run's current data file, so one continues where the one before stopped. Without such a file,
 * relget and a plain get ask the user instead.
 */
#include "builtins/kex_builtins.h"
#include "kex/kex_error.h"
#include "evaluation/kex_eval.h"
#include "lexing/kex_lexer.h"
#include "parsing/kex_parser.h"
#include "kex/psr.h"

#include <cstring>
#include <vector>

// Reading values from the user, from data files and from texts: read, get,
// relget, eval, prompt, read_string, and the parse functions over the
// current data file.

namespace {

// A zero byte is not blank, so scans with this test stop at one.
bool blank(unsigned char c) { return c >= 1 && c <= 32; }

// Null when nothing is running or no data file is current; callers must test for it.
Kex_data_file* data_file() { return kex_current_run ? kex_current_run->data : nullptr; }

// The start of line n (from 1) of the data file, found through the line
// index, which grows as far as it is asked.
bool line_start(Kex_data_file& d, std::size_t n, std::size_t& start)
{
    if (n < 1)
        return false;
    while (d.lines.size() < n) {
        std::size_t from = d.lines.back();
        std::size_t nl = d.text.find('\n', from);
        if (nl == std::string::npos)
            return false;
        d.lines.push_back(nl + 1);
    }
    start = d.lines[n - 1];
    // A start equal to the text size is accepted: it is the empty line after a final newline.
    // relget excludes it with a test of its own.
    return start <= d.text.size();
}

// The number (from 1) of the line that holds a position.
std::size_t line_of(Kex_data_file& d, std::size_t pos)
{
    // Extends the index just far enough to cover pos, so a long file is not scanned further than
    // it has been used.
    while (d.lines.back() <= pos) {
        std::size_t nl = d.text.find('\n', d.lines.back());
        if (nl == std::string::npos || nl + 1 > pos)
            break;
        d.lines.push_back(nl + 1);
    }
    std::size_t n = 0;
    for (std::size_t s : d.lines)
        if (s <= pos)
            ++n;
    return n;
}

} // namespace

void kex_read_literal_first(const std::string& text, std::size_t& pos, Kex_symbol_rec& result)
{
    // The attempts go from number to quoted string to bare word. Invalid is the answer wherever
    // none of them sets a value.
    result.set_invalid();
    const char* begin = text.c_str() + pos;
    const char* p = begin;
    int i = 0;
    double r = 0;
    int kind = psr_parse_number(&p, &i, &r, 0);
    if (kind != psr_no_number) {
        // psr_parse_number skipped the blanks after it; give them back.
        while (p > begin && blank(static_cast<unsigned char>(p[-1])))
            --p;
        if (kind == psr_integer)
            result.set_integer(i);
        else if (kind == psr_real)
            result.set_real(r);
        // The position moves past the number even when its kind is neither integer nor real and
        // the result stays invalid.
        pos += static_cast<std::size_t>(p - begin);
        return;
    }
    std::size_t q = pos;
    while (q < text.size() && blank(static_cast<unsigned char>(text[q])))
        ++q;
    if (q < text.size() && text[q] == '"') {
        std::size_t after = q + 1;
        std::string value;
        // A string that does not decode leaves pos where it was and the result invalid.
        // evaluate_answer relies on this to try the text as an expression.
        if (Kex_lexer::decode_string(text, after, value)) {
            result.set_string(value.data(), value.size());
            pos = after;
        }
        return;
    }
    std::size_t end = q;
    while (end < text.size() && static_cast<unsigned char>(text[end]) > 32)
        ++end;
    // The scan above stopped at a character that is not blank, so an empty word means the end of
    // the text or a zero byte.
    if (end == q) {
        // Nothing but blanks: no value. Anything else is read as an expression.
        if (q < text.size())
            kex_read_expression(text.substr(pos), result);
        // Nothing is left to read after this case, so later reads find the end at once.
        pos = text.size();
        return;
    }
    std::string token = text.substr(q, end - q);
    // Bare words need no quotes: true and false become booleans, any other word a string of its
    // characters up to the next blank.
    if (token == "true" || token == "false")
        result.set_boolean(token == "true");
    else
        result.set_string(token.data(), token.size());
    pos = end;
}

void kex_read_expression(const std::string& text, Kex_symbol_rec& result)
{
    result.set_invalid();
    Kex_run* run = kex_current_run;
    // The expression is compiled as a child of the running function, so without one there is no
    // scope to resolve names in and the result stays invalid.
    if (!run || !run->frame || !run->frame->function || !run->frame->function->unit)
        return;
    Kex_function* scope = run->frame->function;
    Kex_program_data* program = scope->unit->program ? scope->unit->program : run->program.get();
    auto unit = std::make_shared<Kex_unit>();
    unit->program = program;
    // root points back to its unit and has the running function as parent, one level up, which
    // puts the expression in that function's scope.
    Kex_function& root = unit->functions.emplace_back();
    root.is_root = true;
    root.unit = unit.get();
    root.parent = scope;
    root.depth = scope->depth + 1;
    unit->root = &root;
    unit->sources.push_back(Kex_source{"_memory_", text});
    Kex_parse_options options;
    options.expression = true;
    options.restricted = run->restricted;
    options.context_lines = false;
    options.runtime_errors = true;
    // A text with errors, or one that yields no body, ends here with the result still invalid.
    if (kex_parse(*unit, *program, 0, &root, options) != 0 || !unit->body)
        return;
    // The frame size is known only after parsing, so the cells cannot be reserved earlier.
    Kex_symbol_rec* base = kex_stack_alloc(root.frame_size);
    Kex_stack_scope cells(base, root.frame_size);
    // run->frame is given twice because it is both the caller and the frame of scope, the parent
    // of root.
    Kex_frame frame{base, run->frame, run->frame, &root, kex_next_frame_serial()};
    // Declared after the cells, so it is destroyed before them: the frame is left before its cells
    // are given back.
    Kex_frame_scope scope_guard(&frame);
    run->stmt = unit->body;
    kex_eval(unit->body, result);
}

namespace {

// Literal first; what follows on the first line makes it an expression.
void evaluate_answer(const std::string& answer, Kex_symbol_rec& result)
{
    std::size_t pos = 0;
    kex_read_literal_first(answer, pos, result);
    std::size_t q = pos;
    while (q < answer.size() && answer[q] != '\n' && blank(static_cast<unsigned char>(answer[q])))
        ++q;
    // The whole answer is evaluated again from its start, replacing the literal. For 2 + 3 the
    // literal is 2, the plus sign is found behind it, and the expression gives 5. An answer of 2
    // with trailing blanks keeps the literal.
    if (q < answer.size() && answer[q] != '\n' && pos < answer.size())
        kex_read_expression(answer, result);
}

void ask(const char* prompt, Kex_symbol_rec& result)
{
    std::vector<char> answer(kex_read_buffer_size, '\0');
    kex_prompt(prompt, answer.data());
    // Guarantees an end to the text even if the prompt filled the buffer to its last byte.
    answer.back() = '\0';
    evaluate_answer(answer.data(), result);
}

// Unlike a typed answer, the rest of the line does not turn the value into an expression: a line
// with 1 2 gives 1 at the first call and 2 at the next.
void read_from_data(Kex_data_file& d, Kex_symbol_rec& result)
{
    std::size_t pos = d.pos;
    kex_read_literal_first(d.text, pos, result);
    d.pos = pos;
}

} // namespace

KEX_BUILTIN(kex_read_func)
{
    (void)self;
    if (argc != 1 || !kex_is_string(args[0]))
        return kex_refuse("read prompt argument must be a string");
    ask(args[0].get_string_value(), *result);
}

KEX_BUILTIN(kex_get_func)
{
    (void)self;
    if (argc > 1)
        return kex_refuse("wrong arguments to get");
    Kex_data_file* d = data_file();
    if (argc == 1) {
        std::size_t start = 0;
        // The lower bound is tested before the cast, since a negative number would become a huge
        // unsigned one. The position changes only when the line exists.
        if (!kex_is_integer(args[0]) || !d || args[0].get_integer_value() < 1
            || !line_start(*d, static_cast<std::size_t>(args[0].get_integer_value()), start))
            return kex_refuse("invalid line number in get");
        d->pos = start;
    }
    // Reached without a file only if no line number was given, as the block above refuses that
    // case.
    if (!d)
        return ask("> ", *result);
    read_from_data(*d, *result);
}

KEX_BUILTIN(kex_relget_func)
{
    (void)self;
    if (argc != 1 || !kex_is_integer(args[0]))
        return kex_refuse("wrong arguments to relget");
    Kex_data_file* d = data_file();
    if (!d)
        return ask("> ", *result);
    std::size_t current = line_of(*d, d->pos);
    std::size_t start = 0;
    // The position goes back to the start of the current line first, and stays there if the target
    // line does not exist.
    line_start(*d, current, start);
    d->pos = start;
    long target = static_cast<long>(current) + args[0].get_integer_value();
    std::size_t at = 0;
    if (target < 1 || !line_start(*d, static_cast<std::size_t>(target), at) || at >= d->text.size())
        return;
    d->pos = at;
    read_from_data(*d, *result);
}

KEX_BUILTIN(kex_eval_func)
{
    (void)self;
    if (argc != 1 || !kex_is_string(args[0]))
        return kex_refuse("wrong arguments to eval");
    kex_read_expression(kex_text(args[0]), *result);
}

KEX_BUILTIN(kex_prompt_func)
{
    (void)self;
    (void)result;
    if (argc != 1 || !kex_is_string(args[0]))
        return kex_refuse("prompt argument must be a string");
    // No buffer is passed, so no answer comes back to the program.
    kex_prompt(args[0].get_string_value(), nullptr);
}

KEX_BUILTIN(kex_read_string_func)
{
    (void)self;
    if (argc > 1 || (argc == 1 && !kex_is_string(args[0])))
        return kex_refuse("wrong argument to read_string");
    std::vector<char> answer(kex_read_buffer_size, '\0');
    kex_prompt(argc == 1 ? args[0].get_string_value() : " > ", answer.data());
    answer.back() = '\0';
    const char* p = answer.data();
    // Codes up to 22, tab and newline among them, are skipped in front and end the text further
    // on. A space is 32, so leading and inner spaces are kept.
    while (*p && static_cast<unsigned char>(*p) <= 22)
        ++p;
    const char* end = p;
    // The closing zero byte is below the limit too, so the scan cannot leave the buffer.
    while (static_cast<unsigned char>(*end) > 22)
        ++end;
    result->set_string(p, static_cast<std::size_t>(end - p));
}

KEX_BUILTIN(kex_close_func)
{
    (void)self;
    (void)result;
    if (argc != 0)
        return kex_refuse("too many arguments to close");
    Kex_run* run = kex_current_run;
    if (!run || !run->data)
        return;
    // run->data points at an object held by data_files, so it is found by address, erased there
    // and then cleared; a pointer left in place would no longer name a held file.
    for (auto it = run->data_files.begin(); it != run->data_files.end(); ++it)
        if (it->get() == run->data) {
            run->data_files.erase(it);
            break;
        }
    // No earlier data file becomes current again, so a following plain get asks the user.
    run->data = nullptr;
}

KEX_BUILTIN(kex_line_func)
{
    (void)self;
    if (argc != 0)
        return kex_refuse("too many arguments to line");
    // Without a data file the result is left untouched.
    if (Kex_data_file* d = data_file())
        result->set_integer(static_cast<int32_t>(line_of(*d, d->pos)));
}

// ---- Parsing the data file --------------------------------------------------------------

namespace {

// Zero bytes are skipped as well, unlike with blank(). The scan stops at the text size at the
// latest, which parse_comment needs for its comparisons.
void skip_blanks(Kex_data_file& d)
{
    while (d.pos < d.text.size() && static_cast<unsigned char>(d.text[d.pos]) < 33)
        ++d.pos;
}

void skip_control(Kex_data_file& d)
{
    while (d.pos < d.text.size() && static_cast<unsigned char>(d.text[d.pos]) <= 32)
        ++d.pos;
}

} // namespace

KEX_BUILTIN(kex_parse_keyword_func)
{
    (void)self;
    Kex_data_file* d = data_file();
    if (!d || argc != 1 || !kex_is_string(args[0]))
        return kex_refuse("wrong arguments to parse_keyword");
    const char* p = d->text.c_str() + d->pos;
    bool found = psr_parse_keyword(&p, args[0].get_string_value());
    // The parser works on a pointer, which is turned back into an offset. Without a match the
    // position stays, so a program can try another keyword at the same place.
    if (found)
        d->pos = static_cast<std::size_t>(p - d->text.c_str());
    result->set_boolean(found);
}

KEX_BUILTIN(kex_parse_name_func)
{
    (void)self;
    Kex_data_file* d = data_file();
    if (!d || argc != 0)
        return kex_refuse("error in parse name");
    const char* p = d->text.c_str() + d->pos;
    // Room for 32 characters and the closing zero byte.
    char name[33];
    // Without a name neither the position nor the result changes.
    if (!psr_parse_name(&p, name, sizeof name))
        return;
    d->pos = static_cast<std::size_t>(p - d->text.c_str());
    result->set_string(name);
}

KEX_BUILTIN(kex_parse_number_func)
{
    (void)self;
    Kex_data_file* d = data_file();
    if (!d || argc != 0)
        return kex_refuse("error in parse_number");
    const char* p = d->text.c_str() + d->pos;
    int i = 0;
    double r = 0;
    int kind = psr_parse_number(&p, &i, &r, 0);
    if (kind == psr_no_number)
        return;
    // Blanks that psr_parse_number skipped behind the number stay skipped here, whereas
    // kex_read_literal_first gives them back.
    d->pos = static_cast<std::size_t>(p - d->text.c_str());
    if (kind == psr_integer)
        result->set_integer(i);
    else if (kind == psr_real)
        result->set_real(r);
}

KEX_BUILTIN(kex_parse_line_func)
{
    (void)self;
    Kex_data_file* d = data_file();
    if (!d || argc != 0)
        return kex_refuse("error in parse line");
    if (d->pos >= d->text.size())
        return;
    std::size_t nl = d->text.find('\n', d->pos);
    // The newline is not part of the result but is passed over. From position 1 in ab, newline, cd
    // the result is b and the position becomes 3. A last line without newline ends with the text.
    std::size_t end = nl == std::string::npos ? d->text.size() : nl;
    result->set_string(d->text.data() + d->pos, end - d->pos);
    d->pos = nl == std::string::npos ? d->text.size() : nl + 1;
}

KEX_BUILTIN(kex_parse_string_func)
{
    (void)self;
    Kex_data_file* d = data_file();
    if (!d || argc != 0)
        return kex_refuse("wrong argument to parse_string");
    if (d->pos >= d->text.size())
        return;
    // Leading blanks are not skipped: at a blank the other branch returns an empty string, and the
    // blanks are passed over afterwards.
    if (d->text[d->pos] == '"') {
        std::size_t after = d->pos + 1;
        std::string value;
        bool closed = Kex_lexer::decode_string(d->text, after, value);
        // The position moves to where decoding stopped even if the string was not closed, though
        // no result is set then.
        d->pos = after;
        if (closed)
            result->set_string(value.data(), value.size());
    } else {
        std::size_t end = d->pos;
        while (end < d->text.size() && static_cast<unsigned char>(d->text[end]) > 32)
            ++end;
        result->set_string(d->text.data() + d->pos, end - d->pos);
        d->pos = end;
    }
    // Leaves the position at the next item, which the next parse_string call needs.
    skip_control(*d);
}

KEX_BUILTIN(kex_parse_comment_func)
{
    (void)self;
    (void)result;
    Kex_data_file* d = data_file();
    if (!d || argc != 0)
        return kex_refuse("wrong argument to parse_comment");
    skip_blanks(*d);
    if (d->text.compare(d->pos, 2, "/*") == 0) {
        // The search starts behind the opening pair, so its star cannot serve as part of the
        // closing pair. A comment that is never closed takes the rest of the text.
        std::size_t close = d->text.find("*/", d->pos + 2);
        d->pos = close == std::string::npos ? d->text.size() : close + 2;
    } else if (d->text.compare(d->pos, 2, "//") == 0) {
        std::size_t nl = d->text.find('\n', d->pos);
        d->pos = nl == std::string::npos ? d->text.size() : nl + 1;
    }
}
