/*
 * Registers the fonts and dash patterns that the applications keep in their own folders. For each
 * entry of the application array the fonts folder is read first, and only where it opens is the
 * dash list file read too. Each line of that file is a drawing of the pattern, which
 * d23bs_dash_runs turns into run lengths for the graphics driver.
 */
#include "d23bs_core/s_module_fonts.h"

#include "dbm/zor_application.h"
#include "grs/grs.h"
#include "grs/grs_font.h"
#include "runtime/fut.h"

#include <dirent.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace {

// The expanded name is a new array that has to be deleted here, so it is copied into the string
// first. A null result becomes an empty path.
std::string expanded(const std::string& path)
{
    char* text = fut_extend_filename(path.c_str());
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// Font names hold at most 31 characters: a file whose name is too long for
// its "Light" font is left out rather than registered under a cut name.
constexpr std::size_t longest_font_file = 31 - std::char_traits<char>::length("Light");

// False when the folder cannot be opened.
bool register_fonts(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        // Copied because the next readdir may overwrite the entry.
        const std::string file = entry->d_name;
        // The limit is 31 - 5 = 26: a name of 26 characters passes, one of 27 is left out.
        if (file == "." || file == ".." || file.size() > longest_font_file)
            continue;
        const std::string path = folder + "/" + file;
        // The drivers own the fonts from here on: each links itself into
        // their list.
        for (const char* suffix : {"Bold", "", "Light"})
            (void)new grs_font_rec((file + suffix).c_str(), path.c_str());
    }
    ::closedir(dir);
    return true;
}

void register_line_styles(const std::string& file, grs_rec* driver)
{
    // A file that cannot be opened makes the first getline fail, so it simply defines no styles.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Unreadable lines and empty ones define nothing, and the remaining lines are still read.
        const std::optional<std::vector<uint16_t>> runs = d23bs_dash_runs(line);
        if (runs && !runs->empty() && driver != nullptr)
            driver->define_dash_list(static_cast<uint16_t>(runs->size()), runs->data(), 1);
    }
}

}  // namespace

// Runs alternate between dashes and blanks, dashes first: "--- -" gives 3, 1, 1. An empty line
// gives an empty list, while a line with any other character gives no value at all.
std::optional<std::vector<uint16_t>> d23bs_dash_runs(const std::string& text)
{
    std::string line = text;
    // getline removes only the line feed, so the carriage return of a DOS line end would otherwise
    // count as a foreign character.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<uint16_t> runs;
    // Limiting the whole line to 65535 characters also limits each run, so the cast to 16 bits
    // below cannot cut a length.
    if (line.find_first_not_of("- ") != std::string::npos || line.size() > std::numeric_limits<uint16_t>::max())
        return std::nullopt;
    if (line.empty())
        return runs;
    // A run of no dashes keeps the even places for dashes: " --" gives 0, 1, 2.
    if (line[0] == ' ')
        runs.push_back(0);
    std::size_t at = 0;
    while (at < line.size()) {
        // Looks for the first character unlike the one at `at`; the last run finds none and ends
        // with the line.
        const std::size_t end = line.find_first_not_of(line[at], at);
        const std::size_t stop = end == std::string::npos ? line.size() : end;
        runs.push_back(static_cast<uint16_t>(stop - at));
        at = stop;
    }
    return runs;
}

void d23bs_register_module_fonts()
{
    grs_rec* driver = grs_set_device();
    Zor_applic_array& apps = glob_applic_array();
    for (int i = 0; i < apps.count(); ++i) {
        if (apps[i] == nullptr)
            continue;
        const std::string module = apps[i]->get_name();
        // Without a fonts folder the application's dash list is skipped as well.
        if (!register_fonts(expanded("#/" + module + "/fonts")))
            continue;
        register_line_styles(expanded("#/" + module + "/linestyles/dashlist.dlf"), driver);
    }
}
