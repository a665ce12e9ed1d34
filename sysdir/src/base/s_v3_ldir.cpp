#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_ldir.h"
#include "v3_base/v3_memory.h"

#include "runtime/fut.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_ldir", __DATE__, __TIME__);
} // namespace

namespace {

void copy_out(char* destination, std::size_t size, const std::string& text)
{
    if (destination && size > 0)
        std::snprintf(destination, size, "%s", text.c_str());
}

std::string home_text() { return std::getenv("HOME") ? std::getenv("HOME") : ""; }

// The physical form of a directory the process could change into; empty
// when it cannot (the listing and normal forms are those the current
// directory would show after changing there, without changing it).
std::string physical_dir(const std::string& path)
{
    struct stat status;
    char resolved[PATH_MAX];
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || access(path.c_str(), X_OK) != 0 ||
        !realpath(path.c_str(), resolved))
        return {};
    return resolved;
}

void insert(V3_listing_entry*& root, V3_listing_entry* entry)
{
    V3_listing_entry** at = &root;
    while (*at)
        at = std::strcmp(entry->name, (*at)->name) > 0 ? &(*at)->right : &(*at)->left;
    *at = entry;
}

} // namespace

void ldir_home(char* destination, std::size_t size) { copy_out(destination, size, home_text()); }

void ldir_getcwd(char* destination, std::size_t size)
{
    char here[PATH_MAX];
    copy_out(destination, size, getcwd(here, sizeof here) ? here : "");
}

void ldir_absolute_dir(const char* path, char* destination, std::size_t size)
{
    copy_out(destination, size, physical_dir(path ? path : ""));
}

void ldir_normalise_dir(char* path, std::size_t size)
{
    if (!path)
        return;
    std::string p = path;
    if (p.empty())
        p = ".";
    if (p[0] == '~' && home_text().size() + p.size() - 1 <= 255)
        p = home_text() + p.substr(1);
    std::string normal = physical_dir(p);
    if (normal.empty()) {
        char here[PATH_MAX];
        normal = getcwd(here, sizeof here) ? here : "";
    }
    copy_out(path, size, normal);
}

bool ldir_is_directory(const char* path)
{
    struct stat status;
    return path && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

int ldir_list(V3_listing* listing, const char* directory, const char* pattern)
{
    std::string dir = directory && *directory ? directory : ".";
    if (dir[0] == '~') {
        dir = home_text() + dir.substr(1);
        if (dir.size() > 255) {
            v3_show_error_text(87);
            return -2;
        }
    }
    DIR* stream = opendir(dir.c_str());
    if (!stream)
        return -1;
    if (access(dir.c_str(), X_OK) != 0) {
        closedir(stream);
        return -1;
    }
    ldir_free_listing(listing);
    listing->pool = pool_init(true, 10, 10, static_cast<int32_t>(sizeof(V3_listing_entry)));
    while (const dirent* entry = readdir(stream)) {
        if (!fut_match(entry->d_name, pattern ? pattern : "*"))
            continue;
        auto* record = static_cast<V3_listing_entry*>(pool_new_record(listing->pool));
        // Names are kept to the 79 characters that a record holds.
        const std::size_t n = strnlen(entry->d_name, sizeof record->name - 1);
        std::memcpy(record->name, entry->d_name, n);
        record->name[n] = '\0';
        record->length = static_cast<int16_t>(n);
        record->left = record->right = nullptr;
        insert(listing->root, record);
    }
    closedir(stream);
    return 0;
}

void ldir_free_listing(V3_listing* listing)
{
    if (!listing)
        return;
    listing->root = nullptr;
    pool_free_pool(&listing->pool, true);
}

int ldir_access(const char* path, int modes)
{
    struct stat status;
    if (!path || stat(path, &status) != 0)
        return -1;
    if (modes == 0)
        return 0;
    int shift = 0; // others
    if (status.st_uid == geteuid())
        shift = 6;
    else if (status.st_gid == getegid())
        shift = 3;
    const int granted = (static_cast<int>(status.st_mode) >> shift) & 7;
    if ((granted & modes) != (modes & 7)) {
        errno = EACCES;
        return 1;
    }
    return 0;
}

char ldir_check_access(const char* path, char mode)
{
    if (!path)
        return '?';
    struct stat status;
    const bool exists = stat(path, &status) == 0;
    const int missing_errno = exists ? 0 : errno;
    if (!exists && missing_errno == ENOTDIR)
        return 'd';
    if (!exists && (mode == 'r' || mode == 'a'))
        return 'n';
    if (exists && mode == 'w')
        return 'e';
    if (exists) {
        const int wanted = mode == 'r' ? 4 : 2;
        errno = 0;
        if (ldir_access(path, wanted) != 0 && errno != ENOENT) {
            int error = errno;
            if (wanted == 2 && access(path, W_OK) != 0 && errno == EROFS)
                error = EROFS;
            if (error == ENOTDIR)
                return 'd';
            if (error == EROFS)
                return 'o';
            if (error == EACCES || error == EPERM)
                return mode == 'r' ? 'r' : mode == 'o' ? 'w' : 'p';
            return '?';
        }
    }
    if (mode == 'r')
        return 'y';
    // A trial open: an existing file is opened for appending (nothing
    // changes), a new one is created exclusively and removed again.
    int fd;
    if (exists)
        fd = open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    else
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (!exists && errno == EROFS)
            return 'o';
        return exists ? 'l' : 'w';
    }
    close(fd);
    if (!exists)
        unlink(path);
    return 'y';
}
