/*
 * Converts text between Windows and Unix line ends, in memory or from file to file, with small
 * helpers that count lines, change case and print a message with the time. The file conversions
 * read the whole source into memory, convert it there, check that the target can be replaced and
 * then write the result in one call. The overloads without names pass on a default set, whose
 * entries serve here only as the function names in error messages.
 */
#include "runtime/fut.h"
#include "fut_internal.h"
#include "runtime/mes_print.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

char* changed_case(const char* text, int (*change)(int))
{
    if (!text)
        return nullptr;
    std::string t = text;
    // The ctype functions accept only unsigned char values and EOF, so without the inner cast a
    // byte above 127 would be undefined where char is signed.
    for (char& c : t)
        c = static_cast<char>(change(static_cast<unsigned char>(c)));
    return fut_detail::new_text(t);
}

void say(const char* format, const char* function, const char* name)
{
    mes_printf(format, function, name ? name : "");
    mes_flush();
}

// An existing target is replaced by the atomic write, never removed before
// the new contents are safe; false when it is there and could not be removed.
bool replaceable(const char* path)
{
    // A missing target passes, as there is nothing to replace.
    if (!path || access(path, F_OK) != 0)
        return true;
    std::string dir = path;
    const auto slash = dir.find_last_of('/');
    // Replacing a file by a rename needs write and search rights on its directory, not on the
    // file. "out.txt" gives ".", "/out.txt" gives "/" and "/tmp/out.txt" gives "/tmp".
    dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash == 0 ? 1 : slash);
    return access(dir.c_str(), W_OK | X_OK) == 0;
}

} // namespace

void fut_remove_carriage_returns(char* text)
{
    if (!text)
        return;
    char* out = text;
    // Works in place: out never gets ahead of in, so no unread character is overwritten.
    for (const char* in = text; *in; ++in)
        if (*in != '\r')
            *out++ = *in;
    *out = '\0';
}

int fut_count_lines(const char* text)
{
    if (!text)
        return 0;
    int lines = 0;
    const char* p = text;
    for (; *p; ++p)
        if (*p == '\n')
            ++lines;
    // A last line without a line break counts too: "a\nb" and "a\nb\n" both give 2, and an empty
    // text gives 1. p == text is tested first because p[-1] would then lie before the text.
    if (p == text || p[-1] != '\n')
        ++lines;
    return lines;
}

void fut_convert_to_windows_text(const char* text, Zor_dynstring* result)
{
    if (!result)
        return;
    const char* t = text ? text : "";
    const char* first = std::strchr(t, '\n');
    // Only the first line break decides: with a '\r' before it the text counts as converted and is
    // copied as it is. Otherwise each '\n' gets a '\r' in front, so "a\nb" becomes "a\r\nb".
    if (first && first > t && first[-1] == '\r') {
        *result = t;
        return;
    }
    std::string out;
    out.reserve(std::strlen(t) + static_cast<std::size_t>(fut_count_lines(t)) + 5);
    for (const char* p = t; *p; ++p) {
        if (*p == '\n')
            out += '\r';
        out += *p;
    }
    *result = out.c_str();
}

zor_boolean fut_windows_to_unix_buffer(const char* text, int32_t length, char** result, int32_t* result_length)
{
    return fut_windows_to_unix_buffer(text, length, result, result_length, Fut_text_names{});
}

zor_boolean fut_windows_to_unix_buffer(const char* text, int32_t length, char** result, int32_t* result_length,
                                       const Fut_text_names& names)
{
    // The outputs are cleared before the input is checked, so a refused call leaves null and 0
    // instead of old values.
    if (result)
        *result = nullptr;
    if (result_length)
        *result_length = 0;
    if (!text || length <= 0 || !result) {
        mes_printf("INTERNAL ERROR: %s - input buffer invalid\n", names.windows_to_unix_buffer);
        mes_flush();
        return false;
    }
    // Dropping characters can only shorten the text, so length plus the closing zero is enough.
    // The caller owns the array and releases it with delete[]. A '\r' without a '\n' after it goes
    // too; "a\r\nb" with length 4 gives "a\nb" and 3.
    char* out = new char[static_cast<std::size_t>(length) + 1];
    int32_t n = 0;
    for (int32_t i = 0; i < length; ++i)
        if (text[i] != '\r')
            out[n++] = text[i];
    out[n] = '\0';
    *result = out;
    if (result_length)
        *result_length = n;
    return true;
}

zor_boolean fut_windows_to_unix(const char* from, const char* to)
{
    return fut_windows_to_unix(from, to, Fut_text_names{});
}

zor_boolean fut_windows_to_unix(const char* from, const char* to, const Fut_text_names& names)
{
    char* text = nullptr;
    int32_t length = 0;
    if (!fut_read_file(from, &text, &length)) {
        say("ERROR: %s: failed to read %s\n", names.windows_to_unix, from);
        return false;
    }
    // The buffer conversion refuses a length of 0, so an empty source ends here as a success and
    // the target is left untouched.
    if (length == 0) {
        delete[] text;
        return true;
    }
    char* converted = nullptr;
    int32_t converted_length = 0;
    const bool ok = fut_windows_to_unix_buffer(text, length, &converted, &converted_length, names);
    delete[] text;
    if (!ok)
        return false;
    bool written = false;
    if (!replaceable(to))
        say("ERROR: %s: failed to remove old %s\n", names.windows_to_unix, to);
    else
        written = fut_write_file(to, converted, converted_length);
    delete[] converted;
    return written;
}

zor_boolean fut_unix_to_windows(const char* from, const char* to)
{
    return fut_unix_to_windows(from, to, Fut_text_names{});
}

zor_boolean fut_unix_to_windows(const char* from, const char* to, const Fut_text_names& names)
{
    char* text = nullptr;
    int32_t length = 0;
    if (!fut_read_file(from, &text, &length)) {
        say("ERROR: %s: failed to read %s\n", names.unix_to_windows, from);
        return false;
    }
    if (length == 0) {
        delete[] text;
        return true;
    }
    Zor_dynstring converted;
    fut_convert_to_windows_text(text, &converted);
    delete[] text;
    if (converted.is_empty())
        return false;
    if (!replaceable(to)) {
        say("ERROR: %s: failed to remove old %s\n", names.unix_to_windows, to);
        return false;
    }
    return fut_write_file(to, converted.content(), converted.strlen());
}

char* fut_strdup_lower(const char* text) { return changed_case(text, std::tolower); }
char* fut_strdup_upper(const char* text) { return changed_case(text, std::toupper); }

void fut_print_with_time(const char* text)
{
    const std::time_t now = std::time(nullptr);
    char when[64] = "";
    // ctime_r needs room for 26 bytes and ends its text with a line break, which is cut because
    // the format below adds its own.
    if (ctime_r(&now, when))
        when[std::strcspn(when, "\n")] = '\0';
    mes_printf("%s    %s\n", text ? text : "", when);
    mes_flush();
}
