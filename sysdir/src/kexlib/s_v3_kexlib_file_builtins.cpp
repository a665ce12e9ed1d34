// File and directory built-ins. Names are expanded ("~", "+", "#") except
// where a function takes its path as written.

#include "s_v3_kexlib_args.h"
#include "s_v3_kexlib_builtins.h"

#include "v3_kexlib/v3_kexlib_files.h"

#include "v3_base/v3_files.h"

#include "runtime/mes_print.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Size of the buffers given to the path helpers, which receive it as their limit.
constexpr std::size_t path_size = 4096;

void set_flag(v3_kex_symbol* result, bool flag) { v3_kex_set_boolean(result, flag ? v3_kex_true : 0); }

// The path of a one-string call, expanded; false (and the refusal, with
// the result made invalid) otherwise.
bool one_path(int count, v3_kex_symbol* args, v3_kex_symbol* result, const char* refusal, std::string* path)
{
    if (!v3_kexlib_one_string(count, args)) {
        v3_kexlib_refuse_invalid(result, refusal);
        return false;
    }
    *path = v3_kexlib_expand(args[0].text);
    return true;
}

// On failure both strings stay as the caller passed them. The two callers pass empty ones, so a
// path that cannot be split gives the script an empty text and no error.
void split(const char* name, std::string* directory, std::string* basename)
{
    std::vector<char> d(path_size), b(path_size);
    if (!v3_fut_get_dirname_basename(name, d.data(), b.data(), path_size))
        return;
    *directory = d.data();
    *basename = b.data();
}

} // namespace

// True for whatever stat finds, directories included. Links are followed, so a link to a missing
// target gives false.
V3_KEXLIB_BUILTIN(v3_kexlib_existf)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse("wrong arguments to existf");
    struct stat status {};
    set_flag(result, ::stat(v3_kexlib_expand(args[0].text).c_str(), &status) == 0);
}

V3_KEXLIB_BUILTIN(v3_kexlib_existd)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse("wrong arguments to existd");
    struct stat status {};
    // The mode is looked at only after stat has succeeded and filled it in.
    set_flag(result, ::stat(v3_kexlib_expand(args[0].text).c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_access)
{
    if (count != 2 || !v3_kexlib_is_string(args[0]) || !v3_kexlib_is_string(args[1]))
        return v3_kexlib_refuse("wrong arguments to  file_access");
    const auto allowed = v3_kexlib_file_access(v3_kexlib_expand(args[0].text).c_str(), args[1].text);
    // No value means the mode string was not understood, which is an error. A denied access is an
    // ordinary false.
    if (!allowed)
        return v3_kexlib_refuse("amode : invalid acces right string");
    set_flag(result, *allowed);
}

// Unlike its neighbours it reports a wrong argument as a runtime error, after making the result
// invalid.
V3_KEXLIB_BUILTIN(v3_kexlib_file_extend)
{
    if (!v3_kexlib_one_string(count, args)) {
        v3_kex_set_invalid(result);
        return v3_kex_runtime_error("wrong argument to file_extend");
    }
    v3_kexlib_set_text(result, v3_kexlib_expand(args[0].text));
}

// Failures differ in what the script sees: wrong arguments make the result invalid, an empty name
// is refused with the result unset, and an unreadable file only prints a message and leaves the
// result unset.
V3_KEXLIB_BUILTIN(v3_kexlib_file_read)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse_invalid(result, "ERROR: Syntax of KEX function 'file_read': file_read(string filename)");
    if (!*args[0].text)
        return v3_kexlib_refuse("ERROR: kex_file_read_func - no filename specified\n");
    const std::string path = v3_kexlib_expand(args[0].text);
    char* text = nullptr;
    int32_t length = 0;
    if (!v3_fut_read_file(path.c_str(), &text, &length)) {
        mes_printf("ERROR: kex_file_read_func - file %s could not be read\n", path.c_str());
        return;
    }
    // Takes over the buffer before the copy is made, so it is released with delete[] on every way
    // out.
    std::unique_ptr<char[]> owner(text);
    // The length is passed along, so the text needs no terminating null. A null buffer gives the
    // empty string.
    v3_kex_set_string_copy(result, text ? text : "", text ? static_cast<std::size_t>(length) : 0);
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_translate_slash)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse_invalid(
            result, "ERROR: Syntax of KEX function 'file_translate_slash': file_translate_slash(string filename)");
    // Works on a copy, so the script's own argument keeps its backslashes.
    std::string text = args[0].text;
    for (char& c : text)
        if (c == '\\')
            c = '/';
    v3_kexlib_set_text(result, text);
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_dirname)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse_invalid(result,
                                        "ERROR: Syntax of KEX function 'file_dirname': file_dirname(string filename)");
    std::string directory, basename;
    split(args[0].text, &directory, &basename);
    v3_kexlib_set_text(result, directory);
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_basename)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse_invalid(result,
                                        "ERROR: Syntax of KEX function 'file_basename': file_basename(string filename)");
    std::string directory, basename;
    split(args[0].text, &directory, &basename);
    v3_kexlib_set_text(result, basename);
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_get_extension)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse_invalid(result, "ERROR: file_get_extension - wrong syntax.\n"
                                                "       Syntax: ext = file_get_extension( string: filename) ");
    const char* dot = std::strrchr(args[0].text, '.');
    // The last dot counts, so "a.tar.gz" gives "gz". A dot that begins the text starts no
    // extension: ".profile" gives the empty string, as does a name without a dot.
    v3_kex_set_string_copy(result, dot && dot != args[0].text ? dot + 1 : "");
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_remove_extension)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse_invalid(result, "ERROR: file_remove_extension - wrong syntax.\n"
                                                "       Syntax: file_no_ext = file_remove_extension( string: filename) ");
    // Cuts at the last dot only: "a.tar.gz" becomes "a.tar". A name without a dot comes back
    // whole.
    const char* dot = std::strrchr(args[0].text, '.');
    v3_kex_set_string_copy(result, args[0].text,
                           dot ? static_cast<std::size_t>(dot - args[0].text) : std::strlen(args[0].text));
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_normalize)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse("file_normalize (filename: string)");
    std::vector<char> normal(path_size);
    // When the path cannot be normalized, the result is left unset and no error is raised.
    if (v3_fut_normalize_dirname(args[0].text, normal.data(), false, path_size))
        v3_kex_set_string_copy(result, normal.data());
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_is_unix_file)
{
    // Further arguments are accepted and ignored.
    if (count < 1 || !v3_kexlib_is_string(args[0]))
        return v3_kexlib_refuse_invalid(result, "file_is_unix_file (filename: string)");
    set_flag(result, v3_fut_is_unix_file(v3_kexlib_expand(args[0].text).c_str()));
}

namespace {
// Shared by both directions, which differ only in to_windows and the refusal text. The result
// tells whether the conversion succeeded.
void convert_line_ends(v3_kex_symbol* args, int count, v3_kex_symbol* result, bool to_windows, const char* refusal)
{
    if (count < 1 || count > 2 || !v3_kexlib_is_string(args[0]) || (count == 2 && !v3_kexlib_is_string(args[1])))
        return v3_kexlib_refuse_invalid(result, refusal);
    const std::string from = v3_kexlib_expand(args[0].text);
    // With one name the file is its own target and is converted in place.
    const std::string to = count == 2 ? v3_kexlib_expand(args[1].text) : from;
    set_flag(result, to_windows ? v3_fut_unix_to_windows(from.c_str(), to.c_str())
                                : v3_fut_windows_to_unix_file(from.c_str(), to.c_str()));
}
} // namespace

V3_KEXLIB_BUILTIN(v3_kexlib_file_win_to_unix)
{
    convert_line_ends(args, count, result, false, "file_win_to_unix (win_file: string [, unix_file: string])");
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_unix_to_win)
{
    convert_line_ends(args, count, result, true, "file_unix_to_win (unix_file: string [, win_file: string])");
}

V3_KEXLIB_BUILTIN(v3_kexlib_file_move)
{
    if (count != 2 || !v3_kexlib_is_string(args[0]) || !v3_kexlib_is_string(args[1]))
        return v3_kexlib_refuse_invalid(result, "file_move (fromfile: string, tofile: string)");
    // A failed move gives the script false, not an error.
    set_flag(result, fut_move_file(v3_kexlib_expand(args[0].text).c_str(), v3_kexlib_expand(args[1].text).c_str(),
                                   false));
}

V3_KEXLIB_BUILTIN(v3_kexlib_fcopy)
{
    if (count != 2 || !v3_kexlib_is_string(args[0]) || !v3_kexlib_is_string(args[1]))
        return v3_kexlib_refuse_invalid(result, "fcopy (fromfile: string, tofile: string)");
    // The result is the copy's status number, where 0 means done. A script must not read it like
    // the true of file_move or fremove.
    v3_kex_set_integer(result, v3_kexlib_copy_file(v3_kexlib_expand(args[0].text).c_str(),
                                                   v3_kexlib_expand(args[1].text).c_str()));
}

V3_KEXLIB_BUILTIN(v3_kexlib_fremove)
{
    std::string path;
    // std::remove also deletes an empty directory on POSIX systems. A failure gives false.
    if (one_path(count, args, result, "fremove (filename: string)", &path))
        set_flag(result, std::remove(path.c_str()) == 0);
}

V3_KEXLIB_BUILTIN(v3_kexlib_mkdir)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse_invalid(result, "mkdir (dirname: string)");
    // The path is taken as written, so "~" is not expanded. The process umask narrows the 0777,
    // missing parents are not created, and an existing directory gives false.
    set_flag(result, ::mkdir(args[0].text, 0777) == 0);
}

V3_KEXLIB_BUILTIN(v3_kexlib_rmdir)
{
    if (!v3_kexlib_one_string(count, args))
        return v3_kexlib_refuse_invalid(result, "rmdir (dirname: string)");
    // Also takes the path as written. Only an empty directory can be removed; otherwise the result
    // is false.
    set_flag(result, ::rmdir(args[0].text) == 0);
}

V3_KEXLIB_BUILTIN(v3_kexlib_dir)
{
    if (count > 2 || (count >= 1 && !v3_kexlib_is_string(args[0])) || (count == 2 && !v3_kexlib_is_string(args[1])))
        return v3_kexlib_refuse("wrong arguments to dir");
    // Without arguments the current directory is listed, and a null pattern means no filter.
    const auto names = v3_kexlib_list_directory(count >= 1 ? args[0].text : ".", count == 2 ? args[1].text : nullptr);
    // An unreadable directory leaves the result unset without an error, so it differs from a
    // directory where no name matches, which gives an empty group.
    if (!names)
        return;
    // Must come before the loop, because each append links behind whatever the group already
    // holds.
    v3_kex_set_empty_group(result);
    for (const auto& name : *names) {
        v3_kex_symbol text;
        v3_kexlib_set_text(&text, name);
        // The copying append is needed because text is a local cell: v3_kex_group_append would
        // link its address, which is gone after this pass of the loop.
        v3_kex_group_append_copy(result, &text);
    }
}
