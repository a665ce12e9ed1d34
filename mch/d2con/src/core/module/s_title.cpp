/*
 * Builds the program title from the product title and a bracketed platform name and date. The
 * build identification is split after nine characters, the first part is shortened to a plain
 * name, and the joined text is cut to d2con_title_capacity.
 */
#include "d2con_core/s_title.h"

#include "file_io/fil_hooks.h"

#include <cstring>

std::string d2con_platform_name(const char* system_name)
{
    std::string name = system_name != nullptr ? system_name : "";
    // At most one suffix is removed: "Linux_GNU" becomes "Linux".
    for (const char* suffix : {"_GNU", "_gnu"}) {
        const std::size_t n = std::strlen(suffix);
        if (name.size() >= n && name.compare(name.size() - n, n, suffix) == 0) {
            name.erase(name.size() - n);
            break;
        }
    }
    if (const std::size_t blank = name.find(' '); blank != std::string::npos)
        name.erase(blank);
    if (name.size() > 9)
        name.erase(9);
    return name;
}

std::string d2con_make_title(const char* system_name, const char* yymmdd)
{
    std::string title = d2con_product_title;
    title += '[';
    title += d2con_platform_name(system_name);
    title += ' ';
    // Six characters of the date are kept; a null date leaves only the blank before the bracket.
    title += yymmdd != nullptr ? std::string(yymmdd).substr(0, 6) : std::string();
    title += "]  ";
    if (title.size() > d2con_title_capacity)
        title.erase(d2con_title_capacity);
    return title;
}

std::string d2con_build_title()
{
    const std::string build = fil_build_identification();
    // Nine characters of platform name (blank-padded), then the date.
    const std::string platform = build.substr(0, 9);
    const std::string date = build.size() > 9 ? build.substr(9) : std::string();
    return d2con_make_title(platform.c_str(), date.c_str());
}
