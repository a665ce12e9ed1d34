#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/fut_close_behind.h"
#include "runtime/fut_signals_held.h"

#include "runtime/fau.h"
#include "fut_internal.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <cstring>
#include <dirent.h>
#include <sys/file.h>
#include <climits>
#include <cstdio>
#include <csignal>
#include <optional>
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

mode_t mode_for(const std::string& target, bool shared)
{
    struct stat status;
    if ((shared ? lstat(target.c_str(), &status) : stat(target.c_str(), &status)) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 0777; // set-id bits do not survive a rewrite
    return static_cast<mode_t>(fut_data_file_mode());
}

// The file a rename is about to take the last name of, open, when freeing
// its blocks takes long enough to be worth leaving to fut_close_behind;
// -1 otherwise.
int open_large_replaced(const std::string& target)
{
    constexpr off_t large = off_t{1} << 20;
    struct stat status;
    if (stat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
        status.st_size < large)
        return -1;
    const int fd = open(target.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The name may have moved to another file between the two looks.
    struct stat opened;
    if (fstat(fd, &opened) != 0 || opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) {
        close(fd);
        return -1;
    }
    return fd;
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

bool write_atomically(const char* path, const char* data, std::size_t length)
{
    Fut_replacement file(path);
    return file.fd() >= 0 && file.finish(write_fully(file.fd(), data, length));
}

} // namespace fut_detail

namespace {

// The temporary files of the open replacements, each held as its own copy
// of the name: the signal handler reads a slot at any moment, so a slot
// takes a name only once the name is complete and gives it up before the
// name goes.
constexpr int open_slots = 64;
struct Open_temporary {
    std::atomic<bool> used{false};
    std::atomic<bool> named{false};
    char path[PATH_MAX] = {};
};
Open_temporary open_temporaries[open_slots];

// Holds the signals that end the program through its handler back while a
// temporary file is made and registered: between the two, the handler
// would not know the file.
struct Ending_signals_held : Fut_signals_held {
    Ending_signals_held() : Fut_signals_held({SIGHUP, SIGINT, SIGTERM}) {}
};

constexpr const char* unfinished_mark = ".part-";

// The start of the names of the temporary files beside `target`: the base
// name is cut so that the whole name stays within the limit of one entry.
std::string unfinished_prefix(const std::string& target)
{
    const auto slash = target.find_last_of('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::size_t room = NAME_MAX - 1 - std::strlen(unfinished_mark) - 6;
    return "." + base.substr(0, room) + unfinished_mark;
}

// A temporary file of an earlier write: its name, a regular file of ours,
// and no process holds its lock (a writer holds it until the rename).
void remove_unfinished(const std::string& directory, const std::string& prefix, const std::string& own)
{
    DIR* handle = opendir(directory.c_str());
    if (handle == nullptr)
        return;
    while (const dirent* entry = readdir(handle)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = directory + "/" + name;
        if (path == own)
            continue;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status;
        if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid()
            && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(fd);
    }
    closedir(handle);
}

bool copy_all(int from, int to, off_t length)
{
    char chunk[65536];
    for (off_t at = 0; at < length;) {
        const std::size_t want = static_cast<std::size_t>(std::min<off_t>(length - at, sizeof chunk));
        const int64_t n = fut_read_fully(from, chunk, want, at);
        if (n != static_cast<int64_t>(want))
            return false;
        std::size_t done = 0;
        while (done < static_cast<std::size_t>(n)) {
            const ssize_t w = pwrite(to, chunk + done, static_cast<std::size_t>(n) - done, at + static_cast<off_t>(done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += static_cast<std::size_t>(w);
        }
        at += n;
    }
    return true;
}

} // namespace

Fut_replacement::Fut_replacement(const char* path, bool copy_fallback, Folder folder)
    : shared_(folder == Folder::shared)
{
    if (path == nullptr || *path == 0)
        return;
    struct stat status;
    bool exists = false;
    if (shared_) {
        target_ = path;
        exists = lstat(target_.c_str(), &status) == 0;
        if (exists && S_ISLNK(status.st_mode)) {
            link_refused_ = true;
            return;
        }
    } else {
        target_ = final_target(path);
        exists = stat(target_.c_str(), &status) == 0;
    }
    // Where another user may plant a link between our look and our open.
    const int no_follow = shared_ ? O_NOFOLLOW : 0;
    if (exists && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        // Nothing replaces a device or a FIFO; a FIFO nobody reads fails at once.
        way_ = Way::in_place;
        fd_ = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | no_follow);
        if (fd_ >= 0)
            (void)fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return;
    }
    const std::string dir = directory_of(target_);
    const std::string prefix = unfinished_prefix(target_);
    if (shared_ && !(exists && S_ISDIR(status.st_mode)) && open_unnamed(dir)) {
        remove_unfinished(dir, prefix, "");
        return;
    }
    std::string name = dir + (dir.back() == '/' ? "" : "/") + prefix + "XXXXXX";
    {
        Ending_signals_held held;
        fd_ = mkostemp(name.data(), O_CLOEXEC);
        if (fd_ >= 0) {
            temporary_ = name;
            register_temporary();
        }
    }
    if (fd_ >= 0) {
        // Held until the rename, through a descriptor of its own: marks the
        // file as being written.
        (void)flock(fd_, LOCK_EX | LOCK_NB);
        lock_fd_ = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        remove_unfinished(dir, prefix, temporary_);
        return;
    }
    if (!copy_fallback || (exists && S_ISDIR(status.st_mode)))
        return;
    way_ = Way::in_place_with_copy;
    fd_ = open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | no_follow, static_cast<mode_t>(fut_data_file_mode()));
    if (fd_ < 0)
        return;
    if (!exists) {
        created_ = true;
        return;
    }
    old_size_ = status.st_size;
    Zor_dynstring copy;
    Zor_dynstring temp_dir;
    (void)fut_get_temp_dir(&temp_dir);
    copy_fd_ = fut_open_temp_file(temp_dir, "model", &copy);
    temporary_ = copy.content();
    const int in = open(target_.c_str(), O_RDONLY | O_CLOEXEC | no_follow);
    const bool copied = copy_fd_ >= 0 && in >= 0 && copy_all(in, copy_fd_, old_size_) && fsync(copy_fd_) == 0;
    if (in >= 0)
        close(in);
    if (!copied) {
        // Without a copy the old content must not be touched.
        close(fd_);
        fd_ = -1;
        if (copy_fd_ >= 0) {
            close(copy_fd_);
            copy_fd_ = -1;
            unlink(temporary_.c_str());
        }
        temporary_.clear();
    }
}

Fut_replacement::~Fut_replacement() { (void)commit(false); }

void Fut_replacement::register_temporary()
{
    if (slot_ >= 0 || temporary_.empty() || temporary_.size() >= PATH_MAX)
        return;
    for (int i = 0; i < open_slots; ++i) {
        bool free = false;
        if (!open_temporaries[i].used.compare_exchange_strong(free, true))
            continue;
        std::memcpy(open_temporaries[i].path, temporary_.c_str(), temporary_.size() + 1);
        open_temporaries[i].named.store(true);
        slot_ = i;
        return;
    }
    // More writes at once than slots: that one is left to the next write
    // of its file, which removes what an interrupted write left.
}

void Fut_replacement::unregister_temporary()
{
    if (slot_ < 0)
        return;
    open_temporaries[slot_].named.store(false);
    open_temporaries[slot_].used.store(false);
    slot_ = -1;
}

void fut_remove_open_replacements() noexcept
{
    for (Open_temporary& open : open_temporaries)
        if (open.named.exchange(false))
            (void)unlink(open.path);
}

Fut_replacement::Result Fut_replacement::restore()
{
    bool ok = copy_fd_ < 0 || (copy_all(copy_fd_, fd_, old_size_) && ftruncate(fd_, old_size_) == 0 && fsync(fd_) == 0);
    ok = close(fd_) == 0 && ok;
    fd_ = -1;
    if (created_)
        unlink(target_.c_str());
    if (copy_fd_ >= 0) {
        close(copy_fd_);
        copy_fd_ = -1;
        if (!ok)
            return Result::not_restored;
        unlink(temporary_.c_str());
    }
    return Result::not_written;
}

Fut_replacement::Result Fut_replacement::commit(bool written)
{
    if (fd_ < 0)
        return Result::not_written;
    // The user asked the program to end: what it was writing is not put in
    // place (the target stays as it was); what the way out writes is.
    written = written && !fau_replacements_held();
    if (way_ == Way::in_place) {
        const bool closed = close(fd_) == 0;
        fd_ = -1;
        return written && closed ? Result::done : Result::not_written;
    }
    if (way_ == Way::in_place_with_copy) {
        const off_t end = lseek(fd_, 0, SEEK_CUR);
        if (!(written && end >= 0 && ftruncate(fd_, end) == 0 && fsync(fd_) == 0))
            return restore();
        const bool closed = close(fd_) == 0;
        fd_ = -1;
        if (copy_fd_ >= 0) {
            close(copy_fd_);
            copy_fd_ = -1;
            unlink(temporary_.c_str());
        }
        return closed ? Result::done : Result::not_written;
    }
    bool ok = written && fchmod(fd_, mode_for(target_, shared_)) == 0;
    ok = ok && fsync(fd_) == 0;
    if (unnamed_)
        ok = ok && name_unnamed();
    ok = close(fd_) == 0 && ok;
    fd_ = -1;
    Result result = Result::done;
    // A request to end that came while the content was synced (that can
    // take long) is honoured too: its check and the rename go together,
    // held against the handler.
    std::optional<Ending_signals_held> held;
    if (ok) {
        held.emplace();
        ok = !fau_replacements_held();
    }
    if (!ok) {
        if (!temporary_.empty())
            unlink(temporary_.c_str());
        result = Result::not_written;
    } else {
        const int replaced = shared_ ? -1 : open_large_replaced(target_);
        if (rename(temporary_.c_str(), target_.c_str()) != 0) {
            if (replaced >= 0)
                close(replaced);
            result = shared_ ? replace_shared() : Result::not_renamed;
        } else {
            held.reset();
            (void)fut_sync_directory_of(target_.c_str());
            // The old content is freed by its last close: not the caller's wait.
            fut_close_behind(replaced);
        }
    }
    if (lock_fd_ >= 0)
        close(lock_fd_);
    lock_fd_ = -1;
    // A new content that could not take the target's name stays for the
    // caller (finish removes it); the way out of the program leaves it too.
    unregister_temporary();
    return result;
}

bool Fut_replacement::open_unnamed(const std::string& dir)
{
    // The name is given through the descriptor's entry in /proc.
    if (access("/proc/self/fd", X_OK) != 0)
        return false;
    fd_ = open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return false; // a file system without unnamed files: a named one then
    unnamed_ = true;
    (void)flock(fd_, LOCK_EX | LOCK_NB);
    lock_fd_ = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    return true;
}

// The complete content gets a name of the temporary kind beside the target,
// only for the rename that follows at once.
bool Fut_replacement::name_unnamed()
{
    const std::string dir = directory_of(target_);
    const std::string start = dir + (dir.back() == '/' ? "" : "/") + unfinished_prefix(target_);
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::minstd_rand pick(static_cast<std::minstd_rand::result_type>(getpid()) ^
                          static_cast<std::minstd_rand::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = start;
        for (int i = 0; i < 6; ++i)
            name += letters[pick() % (sizeof letters - 1)];
        Ending_signals_held held;
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
            register_temporary();
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The rename in a shared folder failed. A sticky folder refuses it over
// another user's file: that file takes the content in place when we may
// write it. The temporary file goes in any case.
Fut_replacement::Result Fut_replacement::replace_shared()
{
    const int why = errno;
    Result result = Result::not_written;
    if (why == EPERM || why == EACCES) {
        const int in = open(temporary_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        const int out = open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat from, to;
        if (in >= 0 && out >= 0 && fstat(in, &from) == 0 && fstat(out, &to) == 0 && S_ISREG(to.st_mode) &&
            copy_all(in, out, from.st_size) && ftruncate(out, from.st_size) == 0 && fsync(out) == 0)
            result = Result::done;
        if (in >= 0)
            close(in);
        if (out >= 0)
            close(out);
    }
    unlink(temporary_.c_str());
    return result;
}

bool Fut_replacement::finish(bool written)
{
    const Result result = commit(written);
    if (result == Result::not_renamed)
        unlink(temporary_.c_str());
    return result == Result::done;
}
