#include "runtime/fut.h"
#include "fut_internal.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string directory_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

// The file a path finally names: symbolic links are followed (relative ones
// from their own directory), also to a target that does not exist yet.
std::string final_target(const char* path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status;
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        char link[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), link, sizeof link - 1);
        if (n <= 0)
            return current;
        link[n] = '\0';
        if (link[0] == '/')
            current = link;
        else
            current = directory_of(current) + "/" + link;
    }
    return current; // a loop: the rename then fails as the open would
}

// Read once: the fallback changes the process-wide mask for a moment.
mode_t umask_by_change_and_restore()
{
    static const mode_t mask = [] {
        const mode_t m = umask(0);
        umask(m);
        return m;
    }();
    return mask;
}

mode_t mode_for(const std::string& target)
{
    struct stat status;
    if (stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 0777; // set-id bits do not survive a rewrite
    return static_cast<mode_t>(fut_data_file_mode());
}

} // namespace

// A renamed file is only durable once its directory entry is.
zor_boolean fut_sync_directory_of(const char* path)
{
    if (path == nullptr || *path == 0)
        return false;
    const int fd = open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int result;
    do {
        result = fsync(fd);
    } while (result != 0 && errno == EINTR);
    // Some file systems cannot sync a directory; that is no failure.
    const bool ok = result == 0 || errno == EINVAL || errno == EROFS;
    close(fd);
    return ok;
}

uint32_t fut_data_file_mode()
{
    return 0666 & ~static_cast<uint32_t>(fut_detail::current_umask());
}

namespace fut_detail {

mode_t current_umask()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) != 0)
            continue;
        char* end = nullptr;
        const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
        if (end != line.c_str() + 6 && mask <= 0777)
            return static_cast<mode_t>(mask);
    }
    return umask_by_change_and_restore();
}

bool write_fully(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

Beside_file::Beside_file(const char* path) : target_(final_target(path))
{
    const std::string dir = directory_of(target_);
    const auto slash = target_.find_last_of('/');
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string name = dir + (dir.back() == '/' ? "" : "/") + "." + base + ".XXXXXX";
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0)
        temporary_ = name;
}

Beside_file::~Beside_file() { commit(false); }

bool Beside_file::commit(bool written)
{
    if (fd_ < 0)
        return false;
    bool ok = written && fchmod(fd_, mode_for(target_)) == 0;
    ok = ok && fsync(fd_) == 0;
    ok = close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && rename(temporary_.c_str(), target_.c_str()) == 0;
    if (ok)
        (void)fut_sync_directory_of(target_.c_str());
    else
        unlink(temporary_.c_str());
    return ok;
}

bool write_atomically(const char* path, const char* data, std::size_t length)
{
    Beside_file file(path);
    return file.fd() >= 0 && file.commit(write_fully(file.fd(), data, length));
}

} // namespace fut_detail
