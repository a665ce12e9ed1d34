/*
 * Expands, splits, normalizes, compares and matches path names. Much of it rests on three steps:
 * expand replaces a leading mark by a directory, split_path cuts the expanded text at its last
 * separator, and normalize resolves the directory part on disk and puts the basename back. The
 * public overloads check their arguments and convert the result to the caller's kind of string.
 * The marks '#' and '+' stand for the install and library directories held elsewhere, so these
 * must be set before a path that uses them is expanded.
 */
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "fut_internal.h"
#include "runtime/mes_print.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The last character is kept even when it is a separator, so "/a//" becomes "/a" but "//" becomes
// "/" and not an empty text.
void strip_trailing_separators(std::string& path)
{
    while (path.size() > 1 && is_separator(path.back()))
        path.pop_back();
}

// Copies into a caller's buffer of fut_max_path bytes, cut when longer.
void copy_out(char* target, const std::string& text)
{
    if (target)
        std::snprintf(target, fut_max_path, "%s", text.c_str());
}

struct Split {
    std::string directory;
    std::string basename;
};

std::string shared_expand(const char* path) { return fut_detail::expand(path); }

// Cuts the expanded name in two: "/a/b/" gives "/a" and "b", and a plain "b" gives "." and "b". A
// name directly below the root is not cut: "/b" gives the directory "/b" and an empty basename.
// Callers that join the parts again must allow for that empty basename.
Split split_path(const char* name, fut_expand_function expand = shared_expand)
{
    Split s;
    std::string path = expand(name);
    s.directory = path;
    // These have nothing to cut off. Without this return, "." would be taken for a basename inside
    // the directory ".".
    if (path == "." || path == "/" || path == "\\") {
        fut_detail::to_slashes(s.directory);
        return s;
    }
    if (!path.empty() && is_separator(path.back()))
        path.pop_back();
    const auto slash = path.find_last_of('/');
    // The default expansion has already turned backslashes into slashes, so this search matters
    // only for another expand function that leaves them in.
    const auto backslash = path.find_last_of('\\');
    const bool only_leading_slash = slash == 0 && path.find('/', 1) == std::string::npos && backslash == std::string::npos;
    const bool only_leading_backslash =
        backslash == 0 && path.find('\\', 1) == std::string::npos && slash == std::string::npos;
    if (only_leading_slash || only_leading_backslash) {
        s.directory = path;
    } else {
        std::size_t cut = std::string::npos;
        if (slash != std::string::npos)
            cut = slash;
        // The later of the two separators wins: in "a/b\c" the slash is at 1 and the backslash at
        // 3, so the cut at 3 gives "a/b" and "c".
        if (backslash != std::string::npos && (cut == std::string::npos || backslash > cut))
            cut = backslash;
        if (cut == std::string::npos) {
            s.basename = path;
            s.directory = ".";
        } else {
            s.basename = path.substr(cut + 1);
            s.directory = path.substr(0, cut);
        }
    }
    strip_trailing_separators(s.directory);
    strip_trailing_separators(s.basename);
    if (s.basename.size() == 1 && is_separator(s.basename[0]))
        s.basename.clear();
    fut_detail::to_slashes(s.directory);
    fut_detail::to_slashes(s.basename);
    return s;
}

// Only the directory part is resolved, and the basename is put back as it was. If /a/link points
// to /d, the file "/a/link/f" becomes "/d/f" while the file "/a/link" stays as it is; taken as a
// directory, "/a/link" becomes "/d".
std::string normalize(const char* name, bool is_directory, fut_expand_function expand = shared_expand)
{
    std::string directory = name;
    std::string basename;
    if (!is_directory) {
        Split s = split_path(name, expand);
        directory = s.directory;
        basename = s.basename;
    }
    // For a directory this is the first expansion; for a file, split_path has already expanded the
    // name.
    directory = expand(directory.c_str());
    // Where the directory can be entered, its physical path is what changing
    // into it would show; the working directory itself is left alone.
    char resolved[PATH_MAX];
    struct stat status;
    // A directory that is missing or cannot be entered keeps its expanded text, so a relative name
    // such as "missing/f" stays relative.
    if (!directory.empty() && stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        access(directory.c_str(), X_OK) == 0 && realpath(directory.c_str(), resolved)) {
        directory = resolved;
        fut_detail::drop_tmp_mnt(directory);
    }
    if (!is_directory) {
        if (directory.empty() || !is_separator(directory.back()))
            directory += '/';
        directory += basename;
    }
    // An empty basename has left a slash at the end, as in "/b/" for the name "/b"; it goes here.
    strip_trailing_separators(directory);
    fut_detail::to_slashes(directory);
    return directory;
}

bool dirname_basename_arguments(const char* path, bool outputs_given)
{
    if (!outputs_given) {
        fau_severe_error("ERROR: fut_get_dirname_basename(): memory for parameters must be allocated from outside");
        return false;
    }
    if (!path || !*path) {
        mes_printf("ERROR: fut_get_dirname_basename(): input name has length null\n");
        mes_flush();
        return false;
    }
    return true;
}

} // namespace

namespace fut_detail {

// Only the first character is looked at as a mark, and what follows is always appended below the
// base directory. "~bob/x" therefore means "bob/x" in the home directory of the current user, not
// the home of a user bob.
std::string expand(const char* path)
{
    std::string result;
    if (!path || !*path)
        return result;
    const char mark = path[0];
    if (mark == '#' || mark == '~' || mark == '+') {
        std::string base = mark == '#' ? fut_get_install_dir() : mark == '~' ? home_directory() : fut_get_lib();
        const char* rest = path + 1;
        // Separators after the mark are skipped so that "#/x" and "#x" expand alike.
        while (is_separator(*rest))
            ++rest;
        result = base;
        if (*rest) {
            // The library directory already ends in a slash when fut_set_lib set it, and gets no
            // second one. With an empty base no slash is added either, so "#/x" becomes the
            // relative "x" and not "/x" at the root.
            if (!result.empty() && !is_separator(result.back()))
                result += '/';
            result += rest;
        }
    } else {
        result = path;
    }
    to_slashes(result);
    return result;
}

} // namespace fut_detail

void fut_extend_filename(const char* path, char* result)
{
    if (!result)
        return;
    const std::string expanded = fut_detail::expand(path);
    // The comparison includes equality because the buffer also has to hold the closing null. The
    // message is only a warning: the cut text is still copied out. A null path expands to an empty
    // text and so never reaches the message.
    if (expanded.size() >= static_cast<std::size_t>(fut_max_path)) {
        mes_printf("Extending the filename %s exceeds the maximum filename length ! \n", path);
        mes_flush();
    }
    copy_out(result, expanded);
}

// The result is a new[] array that the caller must delete[]; a null or empty path gives null.
char* fut_extend_filename(const char* path)
{
    if (!path || !*path)
        return nullptr;
    return fut_detail::new_text(fut_detail::expand(path));
}

void fut_extend_filename(Zor_dynstring& path) { path = fut_detail::expand(path.content()).c_str(); }

void fut_extend_filename(const Zor_dynstring& path, Zor_dynstring* result)
{
    if (result)
        *result = fut_detail::expand(path.content()).c_str();
}

// Goes the opposite way to expand: with the library in "/opt/lib/", the path "/opt/lib/m/a"
// becomes "+/m/a". A path that lies in neither directory is returned as it was given, not in its
// normalized form.
void fut_symbolic_filename(const char* path, Zor_dynstring* result)
{
    if (!result)
        return;
    if (!path || !*path || path[0] == '+' || path[0] == '#') {
        *result = path;
        return;
    }
    const std::string normal = normalize(path, false);
    auto inside = [&](const char* dir, const char* mark) -> bool {
        std::string d = dir;
        strip_trailing_separators(d);
        // An empty directory has to be refused, since otherwise every absolute path would seem to
        // lie inside it.
        if (d.empty() || d == "/")
            return false;
        // The character after the prefix must be a slash, so that "/opt/library/a" is not taken to
        // lie in "/opt/lib".
        if (normal.size() > d.size() && normal.compare(0, d.size(), d) == 0 && normal[d.size()] == '/') {
            *result = (std::string(mark) + "/" + normal.substr(d.size() + 1)).c_str();
            return true;
        }
        return false;
    };
    // The library is tried first, so a path inside both directories gets "+" even where the
    // library lies below the install directory.
    if (inside(fut_get_lib(), "+") || inside(fut_get_install_dir(), "#"))
        return;
    *result = path;
}

zor_boolean fut_normalize_dirname(const Zor_dynstring& path, Zor_dynstring* result, zor_boolean is_directory)
{
    if (!result || path.is_empty())
        return false;
    *result = normalize(path.content(), is_directory).c_str();
    return true;
}

zor_boolean fut_normalize_dirname(const char* path, char* result, zor_boolean is_directory)
{
    if (!result || !path || !*path)
        return false;
    copy_out(result, normalize(path, is_directory));
    return true;
}

zor_boolean fut_normalize_dirname(Zor_dynstring& path, zor_boolean is_directory)
{
    if (path.is_empty())
        return false;
    path = normalize(path.content(), is_directory).c_str();
    return true;
}

zor_boolean fut_get_dirname_basename(const Zor_dynstring& path, Zor_dynstring* directory, Zor_dynstring* basename)
{
    if (!dirname_basename_arguments(path.content(), directory && basename))
        return false;
    Split s = split_path(path.content());
    *directory = s.directory.c_str();
    *basename = s.basename.c_str();
    return true;
}

zor_boolean fut_get_dirname_basename(const char* path, char* directory, char* basename)
{
    if (!dirname_basename_arguments(path, directory && basename))
        return false;
    Split s = split_path(path);
    copy_out(directory, s.directory);
    copy_out(basename, s.basename);
    return true;
}

zor_boolean fut_get_dirname_basename(const char* path, std::string* directory, std::string* basename,
                                     fut_expand_function expand, const char* caller)
{
    if (!directory || !basename) {
        mes_printf("ERROR: fut_get_dirname_basename(): memory for parameters must be allocated from outside\n");
        mes_flush();
        return false;
    }
    if (!path || !*path) {
        mes_printf("ERROR: %s(): input name has length null\n", caller ? caller : "fut_get_dirname_basename");
        mes_flush();
        return false;
    }
    // The caller's expand function replaces the default one for this call only; null selects the
    // default.
    Split s = split_path(path, expand ? expand : shared_expand);
    *directory = s.directory;
    *basename = s.basename;
    return true;
}

std::string fut_normalize_dirname(const char* path, zor_boolean is_directory, fut_expand_function expand)
{
    // A null path counts as empty. As a directory it gives an empty text; as a file it is split
    // into "." and an empty basename, which resolves to the working directory.
    return normalize(path ? path : "", is_directory, expand ? expand : shared_expand);
}

char* fut_get_basename(const char* path)
{
    if (!path) {
        mes_printf("ERROR: specified filename is null.\n");
        mes_flush();
        return nullptr;
    }
    const char* slash = std::strrchr(path, '/');
    // Only a slash separates here, and nothing is expanded: "a/b" gives "b" and "a/b/" gives an
    // empty text. The caller must delete[] the result.
    return fut_detail::new_text(slash ? slash + 1 : path);
}

void fut_get_extension(const Zor_dynstring& path, Zor_dynstring* extension)
{
    if (!extension)
        return;
    // A dot in first place does not start an extension: ".rc" gives an empty text, while "a.b.c"
    // gives "c".
    const int dot = path.strrchr('.');
    *extension = dot > 0 ? path.content() + dot + 1 : "";
}

void fut_get_extension(const char* path, char* extension)
{
    if (!extension)
        return;
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    copy_out(extension, dot && dot != path ? dot + 1 : "");
}

void fut_cut_extension(char* text)
{
    if (!text || !*text)
        return;
    // Unlike in fut_get_extension, a dot in first place counts here, so ".rc" becomes empty.
    if (char* dot = std::strrchr(text, '.'))
        *dot = '\0';
}

void fut_remove_extension(Zor_dynstring& path)
{
    const int dot = path.strrchr('.');
    if (dot >= 0)
        path.trunc(dot);
}

void fut_translate_slash(char* text)
{
    for (char* p = text; p && *p; ++p)
        if (*p == '\\')
            *p = '/';
}

void fut_translate_slash(Zor_dynstring& text)
{
    if (text.strchr('\\') < 0)
        return;
    std::string t = text.content();
    fut_detail::to_slashes(t);
    text = t.c_str();
}

// Compares names after resolving their directories, so "a" and "./a" are equal and the files need
// not exist. Two different basenames stay different even when one is a link to the other.
zor_boolean fut_same_path(const char* a, const char* b)
{
    if (!a || !*a || !b || !*b)
        return false;
    return normalize(a, false) == normalize(b, false);
}

zor_boolean fut_same_file(const char* a, const char* b)
{
    if (!a || !*a || !b || !*b)
        return false;
    // Compares the expanded texts without looking at the disk, so "a" and "./a" differ here,
    // although fut_same_path finds them equal.
    return fut_detail::expand(a) == fut_detail::expand(b);
}

// Matches the whole text against a pattern in which only '*' is special. The characters taken by
// the stars go into captured one after another with nothing between them: "a-b" against "*-*"
// gives "ab". The buffer needs room for the length of the text plus one.
zor_boolean fut_match(const char* text, const char* pattern, char* captured)
{
    if (captured)
        captured[0] = '\0';
    if (!text || !pattern)
        return false;
    // can[i][j]: text from i matches pattern from j. Filled from the ends, so
    // the match costs text length times pattern length, never more; the
    // captured characters then follow the first way a backtracking matcher
    // that tries "the '*' stays" first would find.
    const std::size_t n = std::strlen(text);
    const std::size_t m = std::strlen(pattern);
    const std::size_t w = m + 1;
    std::vector<char> can((n + 1) * w, 0);
    auto at = [&](std::size_t i, std::size_t j) -> char& { return can[i * w + j]; };
    at(n, m) = 1;
    // At the end of the text only stars may be left in the pattern, so "a*" matches "a".
    for (std::size_t j = m; j-- > 0;)
        at(n, j) = pattern[j] == '*' && at(n, j + 1);
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;) {
            // Before the end of the text a star takes at least one character, then either stays or
            // gives way to the next pattern character. "a*b" therefore matches "axb" but not "ab".
            if (pattern[j] == '*')
                at(i, j) = at(i + 1, j) || at(i + 1, j + 1);
            else
                at(i, j) = pattern[j] == text[i] && at(i + 1, j + 1);
        }
    if (!at(0, 0))
        return false;
    if (captured) {
        std::size_t k = 0;
        for (std::size_t i = 0, j = 0; i < n; ++i) {
            if (pattern[j] == '*') {
                captured[k++] = text[i];
                // The star stays as long as the rest of the text can still match with it, so it
                // takes as much as it can. For "abbc" against "a*c" it stays after the first b and
                // gives way after the second, which captures "bb".
                if (!at(i + 1, j))
                    ++j;
            } else {
                ++j;
            }
        }
        captured[k] = '\0';
    }
    return true;
}
