#include "v3_base/v3_ldir.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_startup_flags.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_names", __DATE__, __TIME__);
} // namespace

namespace {

constexpr std::size_t name_limit = 255;

// A resolved name: what resolution put in front, then the name's own text.
struct Resolved {
    std::string prefix;
    std::string rest;
};

std::string home() { return std::getenv("HOME") ? std::getenv("HOME") : ""; }

Resolved resolve_install(const std::string& name)
{
    std::string directory = v3_installation_dir();
    const bool slash_form = name.size() >= 2 && name[1] == '/';
    if (directory.empty() && slash_form)
        directory.assign(1, '.');
    if (slash_form && !directory.empty() && directory.back() == '/')
        return {directory, name.substr(2)};
    return {directory, name.substr(1)};
}

Resolved resolve(std::string name, int depth)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    Resolved r{"", name};
    if (name.empty())
        return r;
    const char first = name[0];
    if (first == '~') {
        r = {home(), name.substr(1)};
    } else {
        std::string joined;
        bool mapped = false;
        auto join = [&](const std::string& directory, const std::string& rest, bool entry_form) {
            std::string out = directory;
            const bool skip = entry_form ? (!out.empty() && out.back() == '/') || (!rest.empty() && rest[0] == '/')
                                         : !rest.empty() && rest[0] == '/';
            if (!skip)
                out += '/';
            r = {out, rest};
            mapped = true;
        };
        if (first == '+')
            join(v3_logical_dirs().plus, name.substr(1), false);
        else if (first == '^')
            join(v3_logical_dirs().symbols, name.substr(1), false);
        else if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(first)) && name[1] == ':')
            join(v3_logical_dirs().drive[std::tolower(static_cast<unsigned char>(first)) - 'a'], name.substr(2), true);
        if (mapped) {
            const std::string whole = r.prefix + r.rest;
            if (!whole.empty() && whole[0] == '#')
                r = resolve_install(whole);
        } else if (first == '#') {
            r = resolve_install(name);
        }
    }
    const std::string whole = r.prefix + r.rest;
    if (!whole.empty() && whole[0] == '~' && depth < 8 && whole != name)
        return resolve(whole, depth + 1);
    return r;
}

} // namespace

V3_logical_dirs& v3_logical_dirs()
{
    static V3_logical_dirs dirs;
    return dirs;
}

bool v3_is_logical_path(const char* name)
{
    if (!name || !*name)
        return false;
    const char c = name[0];
    return c == '#' || c == '+' || c == '^' || c == '~' || (std::isalpha(static_cast<unsigned char>(c)) && name[1] == ':');
}

std::string v3_installation_dir()
{
    const V3_argument_store& store = v3_argument_store();
    const char* program = store.count > 0 && store.args[0] ? store.args[0] : "";
    if (std::strlen(program) == 7 && program[5] == 's' && program[6] == 'h')
        program = store.count > 1 && store.args[1] ? store.args[1] : "";
    const std::string path = program;
    std::size_t cut = 0; // characters kept
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '/' || path[i] == '\\' || (i == 0 && path[i] == '~'))
            cut = i + 1;
        else if (path[i] == '.' && i + 1 < path.size() && path[i + 1] == '.')
            cut = i + 2;
    }
    return path.substr(0, cut);
}

std::string v3_resolve_filename(const std::string& name)
{
    const Resolved r = resolve(name, 0);
    std::string out = r.prefix + r.rest;
    if (out.size() > name_limit)
        out.resize(name_limit);
    return out;
}

void v3_resolve_filename(char* name, std::size_t size)
{
    if (!name || size == 0)
        return;
    const std::string out = v3_resolve_filename(std::string(name));
    std::snprintf(name, size, "%s", out.c_str());
}

int v3_logical_prefix_length(const char* name)
{
    if (!name)
        return 0;
    return static_cast<int>(resolve(name, 0).prefix.size());
}

void v3_strip_trailing_slash(char* name)
{
    if (!name)
        return;
    const std::size_t n = std::strlen(name);
    if (n > 0 && (name[n - 1] == '/' || name[n - 1] == '\\'))
        name[n - 1] = '\0';
}

bool v3_check_path_access(const char* name, int mode)
{
    if (!name || mode < 0 || mode > 3)
        return false;
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 32)
            return false;
    static const char letters[] = "waro";
    return ldir_check_access(name, letters[mode]) == 'y';
}
