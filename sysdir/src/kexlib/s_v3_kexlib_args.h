#pragma once

// Small helpers of the built-in functions: argument kinds and refusals.

#include "v3_kex/v3_kex.h"

#include <string>

#define V3_KEXLIB_BUILTIN(name)                                                                               \
    void name([[maybe_unused]] v3_kex_symbol* function, [[maybe_unused]] v3_kex_symbol* args,                 \
              [[maybe_unused]] int count, [[maybe_unused]] v3_kex_symbol* result)

inline bool v3_kexlib_is(const v3_kex_symbol& cell, int32_t kind) { return cell.kind == kind; }
inline bool v3_kexlib_is_string(const v3_kex_symbol& cell) { return cell.kind == v3_kex_string; }
inline bool v3_kexlib_is_integer(const v3_kex_symbol& cell) { return cell.kind == v3_kex_integer; }
inline bool v3_kexlib_is_number(const v3_kex_symbol& cell)
{
    return cell.kind == v3_kex_integer || cell.kind == v3_kex_real;
}
inline double v3_kexlib_number(const v3_kex_symbol& cell)
{
    return cell.kind == v3_kex_integer ? cell.integer : cell.real;
}
inline bool v3_kexlib_one_string(int count, const v3_kex_symbol* args)
{
    return count == 1 && v3_kexlib_is_string(args[0]);
}

// A refusal: a script error (status 1), the result left unset.
inline void v3_kexlib_refuse(const char* text) { v3_kex_script_error(text); }
// The same with the result made invalid first.
inline void v3_kexlib_refuse_invalid(v3_kex_symbol* result, const char* text)
{
    v3_kex_set_invalid(result);
    v3_kex_script_error(text);
}

inline void v3_kexlib_set_text(v3_kex_symbol* result, const std::string& text)
{
    v3_kex_set_string_copy(result, text.data(), text.size());
}

// The text form of a value that "system" and "exec" pass on: width 0, the
// default precision, no format character, at most `limit` characters.
std::string v3_kexlib_value_text(const v3_kex_symbol& value, std::size_t limit);

// A V3 file name expanded ("~", "+", "#").
std::string v3_kexlib_expand(const char* name);
