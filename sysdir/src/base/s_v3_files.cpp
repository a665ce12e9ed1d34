#include "v3_base/v3_files.h"
#include "v3_base/v3_ldir.h"
#include "v3_base/v3_names.h"

#include "runtime/mes_print.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_files", __DATE__, __TIME__);
} // namespace

namespace {

void copy_out(char* destination, std::size_t size, const std::string& text)
{
    if (destination && size > 0)
        std::snprintf(destination, size, "%s", text.c_str());
}

std::string expand(const char* name) { return v3_fut_expand_name(name); }

const Fut_text_names v3_names{"v3_fut_windows_to_unix_file", "v3_fut_windows_to_unix_buffer", "v3_fut_unix_to_windows"};

char cwd_cache[4096] = {};
bool cwd_filled = false;

} // namespace

std::string v3_fut_expand_name(const char* name)
{
    std::string n = name ? name : "";
    if (!n.empty() && n[0] == '~') {
        char home[256];
        ldir_home(home, sizeof home);
        n = home + n.substr(1);
    } else if (!n.empty() && n[0] == '+') {
        n = n.substr(1); // the base directory is empty
    }
    if (n.size() > 255)
        n.resize(255);
    if (n.empty() || n[0] != '#')
        return n;
    std::string directory = v3_installation_dir();
    // The cut keeps the mark; the directory is the part before it.
    if (!directory.empty() && (directory.back() == '/' || directory.back() == '\\' || directory.back() == '~'))
        directory.pop_back();
    std::string out = directory;
    if (!out.empty())
        out += '/';
    out += n.substr(1);
    if (out.size() > 255)
        out.resize(255);
    return out;
}

void v3_fut_expand_name(const char* name, char* destination, std::size_t size)
{
    copy_out(destination, size, v3_fut_expand_name(name));
}

zor_boolean v3_fut_windows_to_unix_file(const char* from, const char* to) { return fut_windows_to_unix(from, to, v3_names); }

zor_boolean v3_fut_windows_to_unix_buffer(const char* text, int32_t length, char** result, int32_t* result_length)
{
    return fut_windows_to_unix_buffer(text, length, result, result_length, v3_names);
}

zor_boolean v3_fut_unix_to_windows(const char* from, const char* to) { return fut_unix_to_windows(from, to, v3_names); }

zor_boolean v3_fut_get_dirname_basename(const char* name, char* directory, char* basename, std::size_t size)
{
    std::string d;
    std::string b;
    if (!fut_get_dirname_basename(name, directory ? &d : nullptr, basename ? &b : nullptr, expand,
                                  "v3_fut_get_dirname_basename"))
        return false;
    copy_out(directory, size, d);
    copy_out(basename, size, b);
    return true;
}

zor_boolean v3_fut_normalize_dirname(const char* name, char* destination, zor_boolean is_directory, std::size_t size)
{
    if (!destination)
        return false;
    v3_fut_cached_cwd();
    copy_out(destination, size, fut_normalize_dirname(name, is_directory, expand));
    return true;
}

const char* v3_fut_getcwd()
{
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) {
        mes_printf("ERROR: v3_fut_getcwd() : Can't get to working dir (?\?\?)\n");
        return cwd_cache;
    }
    const char* shown = std::strncmp(here, "/tmp_mnt", 8) == 0 ? here + 8 : here;
    copy_out(cwd_cache, sizeof cwd_cache, shown);
    cwd_filled = true;
    return cwd_cache;
}

const char* v3_fut_cached_cwd() { return cwd_filled ? cwd_cache : v3_fut_getcwd(); }

void v3_fut_get_extension(const char* path, char* destination, std::size_t size)
{
    if (!destination)
        return;
    const char* dot = path ? std::strrchr(path, '.') : nullptr;
    copy_out(destination, size, dot && dot != path ? dot + 1 : "");
}

bool v3_loaded_file::load(const char* name, const char** text)
{
    release();
    copy_out(path_, sizeof path_, v3_fut_expand_name(name));
    *text = nullptr;
    const int fd = open(path_, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size < 0 || size > INT32_MAX - 16) {
        close(fd);
        return false;
    }
    auto block = std::make_unique<char[]>(static_cast<std::size_t>(size) + 12);
    std::memset(block.get(), 0, static_cast<std::size_t>(size) + 12);
    const int64_t got = fut_read_fully(fd, block.get() + 4, static_cast<std::size_t>(size), 0);
    close(fd);
    if (got != size)
        return false;
    block_ = std::move(block);
    size_ = static_cast<int32_t>(size);
    *text = block_.get() + 4;
    return true;
}

void v3_loaded_file::info(const char** path, const char** text, int32_t* size) const
{
    if (path)
        *path = path_;
    if (text)
        *text = block_ ? block_.get() + 4 : nullptr;
    if (size)
        *size = size_;
}

void v3_loaded_file::release()
{
    block_.reset();
    size_ = 0;
}

v3_path_record& v3_filename_record()
{
    static v3_path_record record;
    return record;
}
