/*
 * Lets programs test, read, copy, move and remove files, take file names apart and list
 * directories. A built-in first checks the number and types of its arguments, then usually sends
 * the path through kex_expand and hands the work to the system or to a fut_ function. Bad
 * arguments are reported through kex_refuse, in many cases by way of refuse_invalid, which marks
 * the result invalid as well. Failures of the operation itself mostly come back as a value, such
 * as false or a code from copy_file, or leave the result untouched.
 */
#include "builtins/kex_builtins.h"
#include "kex/kex_cipher.h"
#include "parsing/kex_parser.h"
#include "evaluation/kex_value_internal.h"

#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/mes_print.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

// File and directory built-ins. Names are expanded ("#", "~", "+") except
// where a function takes its path as written.

std::string kex_expand(const char* path)
{
    // A null path is treated as an empty one. The expansion works in place on this copy, so the
    // caller's text is not changed.
    Zor_dynstring name(path ? path : "");
    fut_extend_filename(name);
    return name.content();
}

namespace {

// The count is tested first, so args[0] is not looked at when there are no arguments.
bool one_string(int argc, const Kex_symbol_rec* args) { return argc == 1 && kex_is_string(args[0]); }

void refuse_invalid(Kex_symbol_rec* result, const char* text)
{
    result->set_invalid();
    kex_refuse(text);
}

// Directory part and last component, after trailing separators are
// removed; slashes only.
void split_path(std::string path, std::string& directory, std::string& base)
{
    // Backslashes go first, so the steps below need to know one separator only. Example: a\b//
    // becomes a/b// and then a/b, which splits into directory a and last component b.
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // These two have no last component; callers see that from the empty base.
    if (path == "." || path == "/") {
        directory = path;
        base.clear();
        return;
    }
    // Stops at one character, so a path made of slashes shrinks to the root and not to nothing.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::size_t slash = path.rfind('/');
    // A bare name lies in the current directory, so its directory is a dot.
    if (slash == std::string::npos) {
        directory.assign(1, '.');
        base = path;
    } else {
        // A slash at position 0 is kept, as it is the root itself: /etc gives / and etc.
        directory = path.substr(0, slash == 0 ? 1 : slash);
        base = path.substr(slash + 1);
    }
}

// Writes through the runtime's replacement (a file beside the target,
// renamed over it when everything was written): a failed copy leaves the
// target as it was.
int copy_file(const std::string& from, const std::string& to)
{
    // Result codes: 0 copied, 1 source not opened, 2 target not opened or not renamed, 3 neither
    // could be opened, 5 for any other outcome of the commit.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    std::string dir, base;
    split_path(to, dir, base);
    // A target without a last component, such as the root, names no file and is passed on as an
    // empty path.
    Fut_replacement out(base.empty() ? "" : to.c_str());
    if (in < 0 || out.fd() < 0) {
        // The source may be open although the target failed, and must be closed on this way out
        // too.
        if (in >= 0)
            ::close(in);
        return in < 0 && out.fd() < 0 ? 3 : in < 0 ? 1 : 2;
    }
    // The outcome is handed to commit below, which decides with it whether the target is replaced.
    const bool ok = fut_copy_descriptor(in, out.fd());
    ::close(in);
    switch (out.commit(ok)) {
    case Fut_replacement::Result::done:
        return 0;
    // The new file is still there under its temporary name and is removed, so that none is left
    // beside the target.
    case Fut_replacement::Result::not_renamed:
        ::unlink(out.temporary());
        return 2;
    default:
        return 5;
    }
}

} // namespace

KEX_BUILTIN(kex_existf_func)
{
    (void)self;
    if (!one_string(argc, args))
        return kex_refuse("wrong arguments to existf");
    struct stat status {};
    // stat follows symbolic links, so a link whose target is gone counts as missing. A directory
    // counts as existing here.
    result->set_boolean(::stat(kex_expand(args[0].get_string_value()).c_str(), &status) == 0);
}

KEX_BUILTIN(kex_existd_func)
{
    (void)self;
    if (!one_string(argc, args))
        return kex_refuse("wrong arguments to existd");
    struct stat status {};
    // The order matters: st_mode means something only after stat has succeeded.
    result->set_boolean(::stat(kex_expand(args[0].get_string_value()).c_str(), &status) == 0
                        && S_ISDIR(status.st_mode));
}

KEX_BUILTIN(kex_file_access_func)
{
    (void)self;
    if (argc != 2 || !kex_is_string(args[0]) || !kex_is_string(args[1]))
        return kex_refuse("wrong arguments to  file_access");
    // The mode is a set of the letters r, w and x; order and repeats make no difference, and an
    // empty text or another letter is refused.
    const char* mode = args[1].get_string_value();
    int wanted = 0;
    if (!*mode)
        return kex_refuse("amode : invalid acces right string");
    for (const char* p = mode; *p; ++p) {
        if (*p == 'r')
            wanted |= R_OK;
        else if (*p == 'w')
            wanted |= W_OK;
        else if (*p == 'x')
            wanted |= X_OK;
        else
            return kex_refuse("amode : invalid acces right string");
    }
    std::string path = kex_expand(args[0].get_string_value());
    bool created = false;
    // access() would answer no for a missing file even where one could be written, so this case
    // needs a trial.
    if ((wanted & W_OK) && ::access(path.c_str(), F_OK) != 0) {
        // Whether the file could be created: create it for the test.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        // O_EXCL makes the open fail if the file has appeared since the test above, so a file made
        // by someone else is neither opened nor removed here.
        if (fd < 0) {
            result->set_boolean(false);
            return;
        }
        ::close(fd);
        created = true;
    }
    // For a missing file this tests the trial file, so the removal has to come after it. That file
    // has no execute permission, so wx gives false.
    result->set_boolean(::access(path.c_str(), wanted) == 0);
    if (created)
        ::unlink(path.c_str());
}

KEX_BUILTIN(kex_file_extend_func)
{
    (void)self;
    if (!one_string(argc, args)) {
        result->set_invalid();
        return kex_report_runtime_error("wrong argument to file_extend", nullptr);
    }
    result->set_string(kex_expand(args[0].get_string_value()).c_str());
}

KEX_BUILTIN(kex_file_read_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result, "ERROR: Syntax of KEX function 'file_read': file_read(string filename)");
    if (args[0].get_string_length() == 0)
        return kex_refuse("ERROR: kex_file_read_func - no filename specified\n");
    std::string path = kex_expand(args[0].get_string_value());
    std::string text;
    // An unreadable file gives a message and leaves the result as it was.
    if (!kex_read_source(path, text)) {
        mes_printf("ERROR: kex_file_read_func - file %s could not be read\n", path.c_str());
        return;
    }
    // Checked before the text is stored, so an oversized file gives an error and not a shortened
    // string.
    if (text.size() > kex_max_string_length)
        return kex_report_runtime_error("string too long", nullptr);
    result->set_string(text.data(), text.size());
}

KEX_BUILTIN(kex_file_translate_slash_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result,
                              "ERROR: Syntax of KEX function 'file_translate_slash': file_translate_slash(string filename)");
    // The name is taken as written here; the change is purely textual and the file need not exist.
    std::string s = kex_text(args[0]);
    for (char& c : s)
        if (c == '\\')
            c = '/';
    result->set_string(s.data(), s.size());
}

KEX_BUILTIN(kex_file_dirname_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result, "ERROR: Syntax of KEX function 'file_dirname': file_dirname(string filename)");
    std::string dir, base;
    // Expansion comes before the split, so the directory is that of the expanded name.
    split_path(kex_expand(args[0].get_string_value()), dir, base);
    result->set_string(dir.c_str());
}

KEX_BUILTIN(kex_file_basename_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result, "ERROR: Syntax of KEX function 'file_basename': file_basename(string filename)");
    std::string dir, base;
    // The root and a single dot have no last component and give an empty string.
    split_path(kex_expand(args[0].get_string_value()), dir, base);
    result->set_string(base.c_str());
}

KEX_BUILTIN(kex_file_get_extension_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result, "ERROR: file_get_extension - wrong syntax.\n"
                                      "       Syntax: ext = file_get_extension( string: filename) ");
    std::string s = kex_text(args[0]);
    // The last dot counts: a.tar.gz gives gz. A dot in first place starts a name and not an
    // extension, so .profile gives an empty string.
    std::size_t dot = s.rfind('.');
    result->set_string(dot == std::string::npos || dot == 0 ? "" : s.c_str() + dot + 1);
}

KEX_BUILTIN(kex_file_remove_extension_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result, "ERROR: file_remove_extension - wrong syntax.\n"
                                      "       Syntax: file_no_ext = file_remove_extension( string: filename) ");
    std::string s = kex_text(args[0]);
    // Cuts from the last dot on, so a.tar.gz becomes a.tar. A name without a dot is returned
    // unchanged.
    std::size_t dot = s.rfind('.');
    if (dot != std::string::npos)
        s.resize(dot);
    result->set_string(s.data(), s.size());
}

KEX_BUILTIN(kex_file_normalize_func)
{
    (void)self;
    if (!one_string(argc, args))
        return kex_refuse("file_normalize (filename: string)");
    Zor_dynstring normal;
    // Takes the path as written, without kex_expand. If it cannot be normalized the result stays
    // untouched.
    if (fut_normalize_dirname(Zor_dynstring(args[0].get_string_value()), &normal, false))
        result->set_string(normal);
}

KEX_BUILTIN(kex_file_is_unix_file_func)
{
    (void)self;
    // Arguments after the first are ignored.
    if (argc < 1 || !kex_is_string(args[0]))
        return refuse_invalid(result, "file_is_unix_file (filename: string)");
    result->set_boolean(fut_is_unix_file(kex_expand(args[0].get_string_value()).c_str()));
}

KEX_BUILTIN(kex_file_win_to_unix_func)
{
    (void)self;
    if (argc < 1 || argc > 2 || !kex_is_string(args[0]) || (argc == 2 && !kex_is_string(args[1])))
        return refuse_invalid(result, "file_win_to_unix (win_file: string [, unix_file: string])");
    std::string from = kex_expand(args[0].get_string_value());
    // With one argument source and target are the same path, so the file is converted in place.
    std::string to = argc == 2 ? kex_expand(args[1].get_string_value()) : from;
    result->set_boolean(fut_windows_to_unix(from.c_str(), to.c_str()));
}

KEX_BUILTIN(kex_file_unix_to_win_func)
{
    (void)self;
    if (argc < 1 || argc > 2 || !kex_is_string(args[0]) || (argc == 2 && !kex_is_string(args[1])))
        return refuse_invalid(result, "file_unix_to_win (unix_file: string [, win_file: string])");
    std::string from = kex_expand(args[0].get_string_value());
    // As in file_win_to_unix, a missing second argument means converting in place.
    std::string to = argc == 2 ? kex_expand(args[1].get_string_value()) : from;
    result->set_boolean(fut_unix_to_windows(from.c_str(), to.c_str()));
}

KEX_BUILTIN(kex_file_move_func)
{
    (void)self;
    if (argc != 2 || !kex_is_string(args[0]) || !kex_is_string(args[1]))
        return refuse_invalid(result, "file_move (fromfile: string, tofile: string)");
    result->set_boolean(fut_move_file(kex_expand(args[0].get_string_value()).c_str(),
                                      kex_expand(args[1].get_string_value()).c_str(), true));
}

KEX_BUILTIN(kex_fcopy_func)
{
    (void)self;
    if (argc != 2 || !kex_is_string(args[0]) || !kex_is_string(args[1]))
        return refuse_invalid(result, "fcopy (fromfile: string, tofile: string)");
    // The result is a code and not a boolean: 0 means success, so a program must not test it as a
    // truth value.
    result->set_integer(copy_file(kex_expand(args[0].get_string_value()), kex_expand(args[1].get_string_value())));
}

KEX_BUILTIN(kex_fremove_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result, "fremove (filename: string)");
    // remove() also deletes a directory if it is empty.
    result->set_boolean(std::remove(kex_expand(args[0].get_string_value()).c_str()) == 0);
}

KEX_BUILTIN(kex_mkdir_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result, "mkdir (dirname: string)");
    // The path is used as written. One level is created, so the parent must exist, and the
    // process's umask reduces the permissions.
    result->set_boolean(::mkdir(args[0].get_string_value(), 0777) == 0);
}

KEX_BUILTIN(kex_rmdir_func)
{
    (void)self;
    if (!one_string(argc, args))
        return refuse_invalid(result, "rmdir (dirname: string)");
    // Also uses the path as written, and fails on a directory that still has entries.
    result->set_boolean(::rmdir(args[0].get_string_value()) == 0);
}

KEX_BUILTIN(kex_dir_func)
{
    (void)self;
    if (argc > 2 || (argc >= 1 && !kex_is_string(args[0])) || (argc == 2 && !kex_is_string(args[1])))
        return kex_refuse("wrong arguments to dir");
    const char* directory = argc >= 1 ? args[0].get_string_value() : ".";
    // Without arguments the current directory is listed. One that cannot be opened leaves the
    // result untouched, which differs from the group without entries that a pattern matching
    // nothing gives.
    DIR* d = ::opendir(directory);
    if (!d)
        return;
    Kex_symbol_rec group;
    group.set_group();
    // Entries come in the order the system delivers them, unsorted, and include the dot entries
    // unless the pattern leaves them out.
    while (struct dirent* entry = ::readdir(d)) {
        if (argc == 2) {
            // Work space for fut_match, one byte longer than the name; its content is not used
            // afterwards.
            std::vector<char> taken(std::strlen(entry->d_name) + 1);
            if (!fut_match(entry->d_name, args[1].get_string_value(), taken.data()))
                continue;
        }
        Kex_symbol_rec name;
        name.set_string(entry->d_name);
        kex_store_group_symbol(&group, &name);
    }
    ::closedir(d);
    *result = std::move(group);
}

KEX_BUILTIN(kex_encrypt_func)
{
    (void)self;
    if (argc != 4 || !kex_is_string(args[0]) || !kex_is_string(args[1]) || !kex_is_string(args[2])
        || !kex_is_string(args[3]))
        return kex_refuse("bad arguments to encrypt");
    std::string plain;
    // The arguments are source file, target file and two texts for kex_encipher. The source is
    // read completely before the target is touched, so an unreadable source gives false and writes
    // nothing.
    if (!kex_read_source(kex_expand(args[0].get_string_value()), plain)) {
        result->set_boolean(false);
        return;
    }
    std::string text = kex_encipher(plain, kex_text(args[2]), kex_text(args[3]));
    result->set_boolean(fut_write_file(kex_expand(args[1].get_string_value()).c_str(), text.data(),
                                       static_cast<int32_t>(text.size())));
}
