/*
 * Wraps two POSIX sequences, mkostemp on a built template and open, fsync and close on a
 * directory, and reports failure through the answer: -1 from the first, false from the second.
 */
#include "file_io/fil_tempfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

int fil_make_temp_file(const char* directory, const char* prefix, Zor_dynstring* name)
{
    if (name != nullptr)
        *name = "";
    std::string path = directory != nullptr && *directory != 0 ? directory : ".";
    if (path.back() != '/')
        path += '/';
    if (prefix != nullptr)
        path.append(prefix, strnlen(prefix, 5));
    // mkostemp replaces the six X in place, so path must be writable and is copied to name only
    // afterwards.
    path += "XXXXXX";
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0 && name != nullptr)
        *name = path.c_str();
    return fd;
}

zor_boolean fil_sync_directory_of(const char* path)
{
    if (path == nullptr || *path == 0)
        return false;
    const std::string text = path;
    const auto slash = text.find_last_of('/');
    // For "/a" the slash at index 0 is kept, giving "/" instead of an empty name; "/x/a" gives
    // "/x".
    const std::string directory =
        slash == std::string::npos ? std::string(".") : text.substr(0, slash == 0 ? 1 : slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // Some file systems cannot sync a directory; that is no failure of ours.
    const bool ok = result == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}
