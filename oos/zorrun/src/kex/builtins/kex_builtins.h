#pragma once

// Helpers of the built-in functions. Private to the interpreter.

#include "evaluation/kex_run.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

#include <string>

// The signature of a built-in, named for the tables.
#define KEX_BUILTIN(name)                                                                                     \
    void name([[maybe_unused]] Kex_symbol_rec* self, [[maybe_unused]] Kex_symbol_rec* args,                  \
              [[maybe_unused]] int argc, [[maybe_unused]] Kex_symbol_rec* result)

// The name under which a built-in was called.
inline const char* kex_builtin_name(const Kex_symbol_rec* self)
{
    auto* entry = static_cast<const kex_func_rec*>(self ? self->get_object_value() : nullptr);
    return entry && entry->name ? entry->name : "";
}

inline bool kex_is(const Kex_symbol_rec& cell, int type) { return cell.type() == type; }
inline bool kex_is_string(const Kex_symbol_rec& cell) { return cell.type() == symbol_string; }
inline bool kex_is_integer(const Kex_symbol_rec& cell) { return cell.type() == symbol_integer; }
inline bool kex_is_number(const Kex_symbol_rec& cell)
{
    return cell.type() == symbol_integer || cell.type() == symbol_real;
}
inline std::string kex_text(const Kex_symbol_rec& cell)
{
    return std::string(cell.get_string_value(), static_cast<std::size_t>(cell.get_string_length()));
}

// A refusal: a script error (status 1).
inline void kex_refuse(const char* text) { kex_report_script_error(text); }

// The text form that "system", "exec" and "kex" give their further
// arguments: the print form, cut to `limit` characters.
std::string kex_argument_text(const Kex_symbol_rec& value, std::size_t limit);

// The expanded form of a file name ("#", "~", "+").
std::string kex_expand(const char* path);

// Reading values from texts (read, get, relget, eval): the literal-first
// mode reads a number, a quoted string or a token, and falls back to an
// expression; the expression mode parses one expression in the program's
// context. `pos` moves past what was read.
void kex_read_literal_first(const std::string& text, std::size_t& pos, Kex_symbol_rec& result);
void kex_read_expression(const std::string& text, Kex_symbol_rec& result);
