// Table files: their names, reading and writing, and the column header.

#include "v3_basic/v3_table.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_fatal.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_messages.h"
#include "v3_base/v3_names.h"

#include "runtime/fut.h"
#include "runtime/fut_replacement.h"
#include "runtime/mes_print.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_table_file", __DATE__, __TIME__);
} // namespace

namespace {

bool has_tab_extension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".tab") == 0;
}

// A table cell's text ends at its bar, the line's end or the limit.
std::size_t cell_length(const char* cell, const char* end, std::size_t n)
{
    std::size_t length = 0;
    while (cell + length < end && length < n && cell[length] != '|' && cell[length] != '\n')
        ++length;
    return length;
}

int16_t kind_of_word(const std::string& word)
{
    if (word == "flt")
        return v3_tab_flt;
    if (word == "int")
        return v3_tab_int;
    if (word == "tab")
        return v3_tab_tab;
    if (word == "sym")
        return v3_tab_sym;
    return v3_tab_str;
}

// The cell's first two words.
int split_words(std::string_view cell, std::string* words)
{
    int count = 0;
    std::size_t at = 0;
    while (count < 2) {
        while (at < cell.size() && std::isspace(static_cast<unsigned char>(cell[at])))
            ++at;
        if (at >= cell.size())
            break;
        const std::size_t start = at;
        while (at < cell.size() && !std::isspace(static_cast<unsigned char>(cell[at])))
            ++at;
        words[count++] = std::string(cell.substr(start, at - start));
    }
    return count;
}

void set_text(char* field, std::size_t size, const std::string& text)
{
    std::snprintf(field, size, "%s", text.c_str());
}

} // namespace

const char* tab_kind_word(int kind)
{
    switch (kind) {
    case v3_tab_flt: return " flt ";
    case v3_tab_int: return " int ";
    case v3_tab_tab: return " tab ";
    case v3_tab_sym: return " sym ";
    default: return " str ";
    }
}

std::string tab_file_path(const char* name)
{
    std::string path(name ? name : "", 0, 256);
    path = path.substr(0, std::strlen(path.c_str()));
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        path[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    for (char& c : path)
        if (c == '\\')
            c = '/';
    if (v3_is_logical_path(path.c_str()) || (!path.empty() && path[0] == '~')) {
        if (path.compare(0, 2, "#/") == 0)
            path.erase(0, 2);
        else if (path.compare(0, 1, "#") == 0)
            path.erase(0, 1);
        path = v3_resolve_filename(path);
    }
    if (!has_tab_extension(path))
        path += ".tab";
    return path;
}

void tab_io_error(int error, const char* name)
{
    v3_system_error("tables.c");
    const char* n = name ? name : "";
    switch (error) {
    case 14:
        mes_printf("Couldn't open file for reading : %s\n", n);
        mes_printf("The file couldn't be opened : %s\n", n);
        break;
    case 20: mes_printf("The file couldn't be opened : %s\n", n); break;
    case 13:
        mes_printf("Couldn't open file for writing : %s\n", n);
        mes_printf("Couldn't open file for reading : %s\n", n);
        mes_printf("The file couldn't be opened : %s\n", n);
        break;
    default: break;
    }
    std::string text = v3_error_text(2 * error);
    while (!text.empty() && text.back() == '%')
        text.pop_back();
    v3_dialog().confirm(text + ": " + n + "%%");
}

bool tab_cell_text(const char* cell, const char* end, std::string& text, std::size_t n)
{
    std::size_t skip = 0;
    while (cell + skip < end && cell[skip] == ' ' && skip < n)
        ++skip;
    std::size_t length = cell_length(cell + skip, end, n - skip);
    while (length > 0 && cell[skip + length - 1] == ' ')
        --length;
    text.assign(cell + skip, length);
    return !text.empty();
}

std::vector<V3_table_column> tab_read_columns(std::string_view contents, int32_t* line_length)
{
    std::vector<V3_table_column> columns;
    const std::size_t first = contents.find('\n');
    if (line_length)
        *line_length = first == std::string_view::npos ? 0 : static_cast<int32_t>(first + 1);
    if (first == std::string_view::npos)
        return columns;
    const std::size_t length = first + 1;
    const std::size_t line2 = length;
    const char* const end = contents.data() + contents.size();
    std::size_t at = line2 + 1;
    while (at < contents.size() && contents[at] != '\n') {
        std::size_t bar = at;
        while (bar < contents.size() && contents[bar] != '|' && contents[bar] != '\n')
            ++bar;
        if (bar >= contents.size() || contents[bar] == '\n')
            break;
        std::string words[2];
        if (split_words(contents.substr(at, bar - at), words) == 2) {
            V3_table_column c;
            c.kind = kind_of_word(words[0]);
            c.name = words[1].substr(0, 31);
            c.width = static_cast<int16_t>(std::min<std::size_t>(bar - at, INT16_MAX));
            c.offset = static_cast<int32_t>(at - line2);
            if (c.kind == v3_tab_tab) {
                v3_row_index sub;
                std::string text;
                const std::size_t line3 = at + length;
                const std::size_t line4 = at + 2 * length;
                if (line3 < contents.size() && tab_cell_text(contents.data() + line3, end, text, 256))
                    set_text(sub.file_name, sizeof sub.file_name, text);
                std::string key[2];
                if (line4 < contents.size()) {
                    const std::size_t n = cell_length(contents.data() + line4, end, c.width);
                    if (split_words(contents.substr(line4, n), key) == 2) {
                        set_text(sub.key_name, sizeof sub.key_name, key[1]);
                        sub.kind = kind_of_word(key[0]);
                    } else {
                        sub.kind = v3_tab_str;
                    }
                }
                c.sub = sub;
            }
            columns.push_back(std::move(c));
        }
        at = bar + 1;
    }
    return columns;
}

bool tab_read_file(const char* name, std::string& contents, int16_t* code)
{
    contents.clear();
    // Opened as a regular file: a FIFO named like the table is not waited for.
    const int fd = fut_open_regular_file(tab_file_path(name).c_str());
    if (fd < 0) {
        const bool other_kind = errno == EISDIR || errno == EINVAL;
        tab_io_error(20, name);
        if (code)
            *code = other_kind ? -3 : -2;
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        tab_io_error(20, name);
        if (code)
            *code = -3;
        return false;
    }
    try {
        contents.resize(static_cast<std::size_t>(status.st_size));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        errno = ENOMEM;
        v3_system_error("tables.c : memory allocation has failed ");
        v3_fatal_exit(1);
    }
    const int64_t done = fut_read_fully(fd, contents.data(), contents.size());
    ::close(fd);
    if (done != static_cast<int64_t>(contents.size())) {
        contents.clear();
        tab_io_error(14, name);
        return false;
    }
    return true;
}

bool tab_write_file(const char* name, std::string_view contents)
{
    // A new file beside the old one takes its name once all was written:
    // a full disc or a kill leaves the old table whole.
    Fut_replacement file(tab_file_path(name).c_str());
    if (file.fd() < 0) {
        tab_io_error(13, name);
        return false;
    }
    if (!file.finish(fut_write_all(file.fd(), contents.data(), contents.size()))) {
        mes_printf("\n Unable to write table - probably not enough disc space available ! ");
        v3_system_error("write");
        return false;
    }
    return true;
}

std::string tab_base_name(const char* path)
{
    std::string p = path ? path : "";
    std::size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        slash = p.rfind('\\');
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    if (base.size() >= 4 && base.compare(base.size() - 4, 4, ".tab") == 0)
        base.erase(base.size() - 4);
    return base;
}

bool tab_file_readable(const char* path)
{
    return path && *path && ::access(path, F_OK) == 0 && ::access(path, R_OK) == 0;
}

bool tab_same_layout(const char* a, const char* b)
{
    std::string ta, tb;
    if (!tab_read_file(a, ta) || !tab_read_file(b, tb))
        return false;
    const auto ca = tab_read_columns(ta, nullptr);
    const auto cb = tab_read_columns(tb, nullptr);
    if (ca.size() != cb.size())
        return false;
    for (std::size_t i = 0; i < ca.size(); ++i) {
        const V3_table_column& x = ca[i];
        const V3_table_column& y = cb[i];
        if (x.kind != y.kind || x.width != y.width || x.name != y.name || x.sub.has_value() != y.sub.has_value())
            return false;
        if (x.sub && (x.sub->kind != y.sub->kind || std::strcmp(x.sub->file_name, y.sub->file_name) != 0 ||
                      std::strcmp(x.sub->key_name, y.sub->key_name) != 0))
            return false;
    }
    return true;
}
