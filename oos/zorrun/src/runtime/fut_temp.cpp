/*
 * Makes temporary files and lists directories. The functions that make files all go through
 * open_temp_file, which creates the file and chooses its name in a single step, so no other
 * process can take the name in between. Apart from fut_open_temp_file, which hands over the open
 * descriptor, they close the file and return only its name. The files stay on disk until the
 * caller removes them.
 */
#include "runtime/fut.h"
#include "fut_internal.h"
#include "runtime/mes_print.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool is_writable_directory(const char* path)
{
    struct stat status;
    // Making an entry in a directory takes both write and search permission, hence the two flags.
    // A null path, as from an unset variable, gives false.
    return path && *path && stat(path, &status) == 0 && S_ISDIR(status.st_mode) && access(path, W_OK | X_OK) == 0;
}

// Where temporary files go: $TMPDIR when it is a writable directory, else /tmp.
std::string temp_directory()
{
    const char* dir = std::getenv("TMPDIR");
    if (is_writable_directory(dir))
        return dir;
    return P_tmpdir;
}

// Creates "<dir>/<prefix>XXXXXX" exclusively; its descriptor (or -1) and
// its name (empty when none could be made).
int open_temp_file(const std::string& directory, const char* prefix, std::string& path)
{
    path = directory.empty() ? std::string(".") : directory;
    if (path.back() != '/')
        path += '/';
    // At most five characters of the prefix are used: "report" in "/tmp" gives the template
    // "/tmp/reporXXXXXX".
    path.append(prefix ? prefix : "", prefix ? strnlen(prefix, 5) : 0);
    path += "XXXXXX";
    // mkostemp replaces the six X in place, so path holds the real name afterwards. O_CLOEXEC
    // keeps the descriptor from programs started later.
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        path.clear();
    return fd;
}

// A new empty file made exclusively, closed again: its name keeps it ours.
std::string make_temp_file(const std::string& directory, const char* prefix)
{
    std::string path;
    const int fd = open_temp_file(directory, prefix, path);
    if (fd >= 0)
        close(fd);
    return path;
}

} // namespace

Zor_dynstring fut_get_tempnam(const char* prefix)
{
    const std::string name = make_temp_file(temp_directory(), prefix);
    if (name.empty()) {
        mes_printf("ERROR: fut_get_tempnam - function tempnam() has failed.\n");
        mes_flush();
    }
    // The name is empty after a failure, which is the caller's only sign of it apart from the
    // message.
    return name.c_str();
}

zor_boolean fut_get_tempnam_in_dir(const char* directory, const char* base, Zor_dynstring* name, zor_boolean)
{
    // Making the file exclusively is the test of write access, and keeps the
    // name ours until the caller uses it.
    if (!name)
        return false;
    // Marks such as "~" are expanded in a given directory; without one the file goes to the
    // temporary directory.
    const std::string dir = directory && *directory ? fut_detail::expand(directory) : temp_directory();
    const std::string made = make_temp_file(dir, base);
    *name = made.c_str();
    return !made.empty();
}

int fut_open_temp_file(const char* directory, const char* prefix, Zor_dynstring* name)
{
    std::string path;
    // The directory is used as given, without expansion, and null or empty means the working
    // directory, not the temporary one. The caller has to close the descriptor, which is -1 on
    // failure.
    const int fd = open_temp_file(directory != nullptr ? directory : "", prefix, path);
    if (name != nullptr)
        *name = path.c_str();
    return fd;
}

zor_boolean fut_get_temp_dir(Zor_dynstring* directory)
{
    if (!directory)
        return false;
    const std::string dir = temp_directory();
    *directory = dir.c_str();
    // The name is stored even when the result is false, which happens when neither $TMPDIR nor the
    // fallback is a writable directory.
    return is_writable_directory(dir.c_str());
}

zor_boolean fut_get_temp_filename(Zor_dynstring* name)
{
    if (!name)
        return false;
    const std::string made = make_temp_file(temp_directory(), nullptr);
    *name = made.c_str();
    return !made.empty();
}

// Returns the matching names in the order in which the system delivers them, without their
// directory. The array and each name in it are separate new[] blocks that the caller must
// delete[]. An empty match still returns true, with a count of 0 and names left null; false means
// that the directory was missing from the call or could not be opened.
zor_boolean fut_list_directory(const char* directory, const char* pattern, zor_boolean files_only,
                               zor_boolean directories_only, char*** names, int* count)
{
    if (names)
        *names = nullptr;
    if (count)
        *count = 0;
    if (!directory || !*directory)
        return false;
    const std::string dir = fut_detail::expand(directory);
    DIR* handle = opendir(dir.c_str());
    if (!handle)
        return false;
    // Without a filter for files this lets "." and ".." through as well, since they are entries
    // like others.
    const bool every = !pattern || !*pattern || std::strcmp(pattern, "*") == 0;
    std::vector<std::string> found;
    while (const dirent* entry = readdir(handle)) {
        if (!every && !fut_match(entry->d_name, pattern))
            continue;
        if (files_only || directories_only) {
            const std::string path = dir + (dir.back() == '/' ? "" : "/") + entry->d_name;
            struct stat status;
            // stat follows links, so a link to a directory counts as a directory and a link that
            // leads nowhere is left out. With both flags set nothing passes, as no entry is of
            // both kinds.
            if (stat(path.c_str(), &status) != 0)
                continue;
            if (files_only && !S_ISREG(status.st_mode))
                continue;
            if (directories_only && !S_ISDIR(status.st_mode))
                continue;
        }
        found.emplace_back(entry->d_name);
    }
    closedir(handle);
    if (!found.empty() && names) {
        *names = new char*[found.size()];
        for (std::size_t i = 0; i < found.size(); ++i)
            (*names)[i] = fut_detail::new_text(found[i]);
    }
    if (count)
        *count = static_cast<int>(found.size());
    return true;
}
