#include "v3_rsc/v3_file_names.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_versions.h"

#include <cctype>
#include <string>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

constexpr std::size_t directory_width = 60;
constexpr std::size_t line_width = 57;
const std::string dots = ".....";

bool starts_with(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::size_t prefix_extra(const std::string& path)
{
    return v3_is_logical_path(path.c_str()) ? static_cast<std::size_t>(std::max(v3_logical_prefix_length(path.c_str()), 0))
                                            : 0;
}

} // namespace

std::string rsc_basic_extension(const std::string& pattern)
{
    const std::size_t star = pattern.rfind('*');
    if (star == std::string::npos || star + 1 >= pattern.size() || pattern[star + 1] != '.' ||
        pattern.size() - star > 6)
        return {};
    return pattern.substr(star + 1);
}

std::string rsc_basic_short_directory(const std::string& absolute)
{
    if (absolute.size() <= directory_width)
        return absolute;
    return dots + absolute.substr(absolute.size() - 55);
}

std::string rsc_basic_pattern_line(const std::string& directory, const std::string& pattern, std::string* head)
{
    std::string d = directory;
    if (d == ".")
        d.clear();
    else if (starts_with(d, "./"))
        d.erase(0, 2);
    while (!d.empty() && d.back() == '/')
        d.pop_back();
    head->clear();
    const std::size_t p = pattern.size() + 1;
    std::string line = d;
    if (d.size() + p > line_width) {
        const std::size_t keep = line_width - dots.size();
        std::size_t cut = std::string::npos;
        for (std::size_t i = d.find('/'); i != std::string::npos; i = d.find('/', i + 1))
            if (d.size() - i + p <= keep) {
                cut = i + 1;
                break;
            }
        if (cut == std::string::npos)
            cut = d.size() > keep ? d.size() - keep : 0;
        *head = d.substr(0, cut);
        line = dots + d.substr(cut);
    }
    if (!line.empty())
        line += "/";
    return line + pattern;
}

std::string rsc_basic_directory_form(const std::string& path)
{
    std::string form = v3_is_logical_path(path.c_str()) ? v3_resolve_filename(path) : path;
    return form.empty() ? "." : form;
}

bool rsc_basic_join(std::string* directory, const std::string& text)
{
    std::string t = text;
    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    if (const std::size_t blank = t.find(' '); blank != std::string::npos)
        t.erase(0, blank + 1);
    if (directory->size() + prefix_extra(*directory) + t.size() >= 255) {
        v3_dialog().ask_choice(v3_error_text(174));
        return false;
    }
    std::string d = *directory;
    if (!t.empty() && (v3_is_logical_path(t.c_str()) || t[0] == '~')) {
        const std::size_t after = t.size() > 1 && t[1] == ':' ? 2 : 1;
        if (t.size() == after || t[after] != '/')
            t.insert(after, "/");
        d += t;
    } else if (t == "." || t == "..") {
        d += t + "/";
    } else if (!t.empty() && t[0] == '/' && d.empty()) {
        d = t;
    } else if (!t.empty() && t[0] == '/') {
        d += t.substr(1);
    } else {
        d += t;
    }
    if (d.empty())
        d = ".";
    else if (d.back() != '/')
        d += "/";
    *directory = d;
    return true;
}

bool rsc_basic_line_directory(const std::string& line, const std::string& head, const std::string& directory_string,
                              const std::string& initial_pattern, std::string* directory, std::string* pattern)
{
    if (line.empty())
        return false;
    std::string text = line;
    const std::size_t cut = text.find_last_of("/\\~#+^:");
    const std::size_t component = cut == std::string::npos ? 0 : cut + 1;
    if (text.find('*', component) != std::string::npos) {
        *pattern = text.substr(component);
        text.erase(component);
    } else {
        *pattern = initial_pattern;
    }
    if (starts_with(text, dots.c_str())) {
        const std::string rest = text.substr(dots.size());
        text = head.size() + rest.size() > 255 ? directory_string : head + rest;
    }
    std::string joined;
    if (!rsc_basic_join(&joined, text))
        return false;
    *directory = rsc_basic_directory_form(joined);
    return true;
}

bool rsc_basic_accept(const Rsc_file_accept& form, std::string* directory, std::string* path, int* mode)
{
    std::string dir = form.directory;
    if (starts_with(dir, "./"))
        dir.erase(0, 2);
    if (dir == ".")
        dir.clear();
    if (!dir.empty() && dir.back() != '/')
        dir += "/";
    *directory = dir.empty() ? dir : dir.substr(0, dir.size() - 1);

    std::string name = form.field;
    const int max_name = v3_name_limits().file_name_length;
    if (!form.full_name.empty() && name == form.full_name.substr(0, static_cast<std::size_t>(max_name))) {
        name = form.full_name;
        const std::size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos)
            name.erase(0, slash + 1);
    }
    const std::string& ext = form.extension;
    if (!ext.empty() && !ends_with(name, ext) && !(ext == ".kex" && ends_with(name, ".tst")))
        name += ext;
    if (name.size() > static_cast<std::size_t>(max_name)) {
        const int allowed = max_name - static_cast<int>(ext.size());
        v3_dialog_confirm_with_text(name, std::string(v3_error_text(46)) + " " + std::to_string(allowed) + " " +
                                              v3_error_text(48));
        return false;
    }
    if (dir.size() + prefix_extra(dir) + name.size() >= 257) {
        v3_dialog().ask_choice(v3_error_text(174));
        return false;
    }
    if (starts_with(name, "./") || v3_is_logical_path(name.c_str()) || starts_with(name, "/") ||
        starts_with(name, "~"))
        *path = name;
    else
        *path = dir + name;
    if (*mode != v3_mode_read)
        *mode = form.selected_mode == 9 ? v3_mode_append : form.selected_mode == 10 ? v3_mode_overwrite : v3_mode_write;
    const std::string check = v3_is_logical_path(path->c_str()) ? v3_resolve_filename(*path) : *path;
    return rsc_basic_check_file(check, mode);
}
