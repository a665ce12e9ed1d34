/*
 * Builds a prompt line from a format and the statement about to run, then keeps asking through
 * kex_prompt until an answer lets the program go on. The format is shared by all runs, while the
 * debug flag and the position belong to the current run. Showing an expression evaluates it inside
 * that same run, so the position has to be saved around it.
 */
#include "builtins/kex_builtins.h"
#include "kex/kex_error.h"
#include "evaluation/kex_eval.h"
#include "evaluation/kex_ops.h"

#include <string>
#include <vector>

// The debug prompt of the built-in "break": before each statement it shows
// the position and asks; an empty answer runs the statement, "g" goes on
// without prompts, "[expression]" shows the expression's value.

namespace {

std::string& break_format()
{
    // Never deleted, so the format can still be read while other statics are being destroyed.
    static auto* format = new std::string("%f line %n : %l --- break > ");
    return *format;
}

} // namespace

void kex_set_break_format(const char* format)
{
    break_format() = format ? format : "%f line %n : %l --- break > ";
}

void kex_debug_prompt()
{
    Kex_run* run = kex_current_run;
    Kex_position where = kex_statement_position(run);
    auto located = kex_where(where);
    std::string rest;
    if (where.source) {
        const std::string& text = where.source->full_text();
        // Takes the text from the statement to the end of its line; a tab or other control
        // character ends it too. The cast keeps bytes above 127 from counting as negative.
        for (std::size_t i = where.pos; i < text.size() && static_cast<unsigned char>(text[i]) >= 32; ++i)
            rest += text[i];
    }
    std::string prompt;
    const std::string& format = break_format();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            prompt += format[i];
            continue;
        }
        char c = format[++i];
        if (c == 'f')
            prompt += located.first;
        else if (c == 'n')
            prompt += std::to_string(located.second);
        else if (c == 'l')
            prompt += rest;
        else
            prompt += c;
    }
    std::vector<char> answer(kex_read_buffer_size, '\0');
    for (;;) {
        std::fill(answer.begin(), answer.end(), '\0');
        kex_prompt(prompt.c_str(), answer.data());
        answer.back() = '\0';
        const char* p = answer.data();
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p || *p == '\n')
            return;
        if (*p == 'g') {
            run->set_debug_break(false);
            return;
        }
        std::string text = p;
        std::size_t close = text.find(']');
        if (text[0] == '[' && close != std::string::npos) {
            Kex_symbol_rec value;
            // Evaluating the expression moves these two fields; unless they are restored, later
            // errors and prompts would show the wrong position.
            const Kex_node* stmt = run->stmt;
            const uint32_t packed_pos = run->packed_pos;
            // For "[a+1]" close is 4, so three characters from index 1 are taken: "a+1".
            kex_read_expression(text.substr(1, close - 1), value);
            run->stmt = stmt;
            run->packed_pos = packed_pos;
            Kex_format f;
            f.print = true;
            std::string shown;
            kex_format_value(value, f, shown);
            if (shown.size() > 1000)
                shown.resize(1000);
            shown += " > ";
            kex_prompt(shown.c_str(), nullptr);
            continue;
        }
        kex_prompt("unrecognised debug option > ", nullptr);
    }
}
