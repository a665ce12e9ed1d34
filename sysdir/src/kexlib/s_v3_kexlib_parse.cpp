// Parsing the current data file token by token: names, keywords, numbers,
// strings, lines and comments, each moving the read position past what it
// read.

#include "s_v3_kexlib_args.h"
#include "s_v3_kexlib_builtins.h"

#include "kex/psr.h"

#include <cstring>
#include <string>

namespace {

bool blank(char c) { return c > 0 && c < 33; }

// The data file's text and read position, when there is one and the call
// has no argument.
struct Cursor {
    v3_kex_data_file* file = nullptr;
    const char* at = nullptr;
    explicit Cursor(int count)
    {
        file = count == 0 ? v3_kex_current_data_file() : nullptr;
        if (file)
            at = file->text.c_str() + std::min(file->position, file->text.size());
    }
    explicit operator bool() const { return file != nullptr; }
    void skip_blanks()
    {
        while (blank(*at))
            ++at;
    }
    void commit() { file->position = static_cast<std::size_t>(at - file->text.c_str()); }
};

// A string constant's escapes: backslash n a newline, up to three octal
// digits a byte, any other byte itself.
const char* decode_escape(const char* at, std::string& out)
{
    if (*at == 'n') {
        out += '\n';
        return at + 1;
    }
    if (*at >= '0' && *at <= '7') {
        int value = 0;
        for (int i = 0; i < 3 && *at >= '0' && *at <= '7'; ++i)
            value = value * 8 + (*at++ - '0');
        out += static_cast<char>(value);
        return at;
    }
    if (*at)
        out += *at++;
    return at;
}

} // namespace

V3_KEXLIB_BUILTIN(v3_kexlib_parse_name)
{
    Cursor cursor(count);
    if (!cursor)
        return v3_kexlib_refuse("error in parse name");
    char name[33];
    if (v3_kex_parse_name(&cursor.at, name, sizeof name)) {
        cursor.commit();
        v3_kex_set_string_copy(result, name);
    }
}

V3_KEXLIB_BUILTIN(v3_kexlib_parse_keyword)
{
    v3_kex_data_file* file = v3_kex_current_data_file();
    if (!file || count != 1 || !v3_kexlib_is_string(args[0]))
        return v3_kexlib_refuse("wrong arguments to parse_keyword");
    Cursor cursor(0);
    const bool found = psr_parse_keyword(&cursor.at, args[0].text);
    if (found)
        cursor.commit();
    v3_kex_set_boolean(result, found ? v3_kex_true : 0);
}

V3_KEXLIB_BUILTIN(v3_kexlib_parse_number)
{
    Cursor cursor(count);
    if (!cursor)
        return v3_kexlib_refuse("error in parse_number");
    int32_t integer = 0;
    double real = 0;
    const int kind = v3_kex_parse_number(&cursor.at, &integer, &real);
    if (kind == 0)
        return;
    cursor.commit();
    if (kind == 1)
        v3_kex_set_integer(result, integer);
    else if (kind == 2)
        v3_kex_set_real(result, real);
}

V3_KEXLIB_BUILTIN(v3_kexlib_parse_line)
{
    Cursor cursor(count);
    if (!cursor)
        return v3_kexlib_refuse("error in parse line");
    if (!*cursor.at)
        return;
    const char* end = std::strchr(cursor.at, '\n');
    const std::size_t length = end ? static_cast<std::size_t>(end - cursor.at) : std::strlen(cursor.at);
    v3_kex_set_string_copy(result, cursor.at, length);
    cursor.at += length + (end ? 1 : 0);
    cursor.commit();
}

V3_KEXLIB_BUILTIN(v3_kexlib_parse_string)
{
    Cursor cursor(count);
    if (!cursor)
        return v3_kexlib_refuse("wrong argument to parse_string");
    if (!*cursor.at)
        return;
    std::string text;
    bool complete = true;
    if (*cursor.at == '"') {
        ++cursor.at;
        while (static_cast<unsigned char>(*cursor.at) > 22 && *cursor.at != '"') {
            if (*cursor.at == '\\')
                cursor.at = decode_escape(cursor.at + 1, text);
            else
                text += *cursor.at++;
        }
        complete = *cursor.at == '"';
        if (complete)
            ++cursor.at;
    } else {
        while (static_cast<unsigned char>(*cursor.at) > 22 && *cursor.at != ' ')
            text += *cursor.at++;
    }
    cursor.skip_blanks();
    cursor.commit();
    if (complete)
        v3_kexlib_set_text(result, text);
}

V3_KEXLIB_BUILTIN(v3_kexlib_parse_comment)
{
    Cursor cursor(count);
    if (!cursor)
        return v3_kexlib_refuse("wrong argument to parse_comment");
    if (std::strncmp(cursor.at, "/*", 2) == 0) {
        const char* end = std::strstr(cursor.at + 2, "*/");
        cursor.at = end ? end + 2 : cursor.at + std::strlen(cursor.at);
    } else if (std::strncmp(cursor.at, "//", 2) == 0) {
        const char* end = std::strchr(cursor.at, '\n');
        cursor.at = end ? end + 1 : cursor.at + std::strlen(cursor.at);
    } else {
        return;
    }
    cursor.commit();
}

V3_KEXLIB_BUILTIN(v3_kexlib_close)
{
    if (count != 0)
        return v3_kexlib_refuse("too many arguments to close");
    v3_kex_unload_data_file();
}

V3_KEXLIB_BUILTIN(v3_kexlib_line)
{
    if (count != 0)
        return v3_kexlib_refuse("too many arguments to line");
    if (const v3_kex_data_file* file = v3_kex_current_data_file())
        v3_kex_set_integer(result, v3_kex_data_line(file));
}
