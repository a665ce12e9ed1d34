// The installation data of the basic application: its descriptor file and
// its language files, made from the rule tree and readable text sources.

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_basic_units.h"

#include "v3_tables/v3_appl_file.h"

#include "v3_base/v3_language.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
// Writes what an installation of the basic application needs: the descriptor from the rule tree,
// one binary file for each language text, and the icon sheet. v3_write_installation does this in
// that order and stops at the first failure with a printed message, leaving the files already
// written in place.
const V3_source_version version("s_v3_basic_installation", __DATE__, __TIME__);
} // namespace

namespace {

namespace fs = std::filesystem;

// "P n text" and "E n text"; a text may hold "\n" for a line end.
bool read_source(const fs::path& path, std::map<int, std::string>& prompts, std::map<int, std::string>& errors)
{
    std::ifstream in(path);
    if (!in) {
        mes_printf("can't read %s\n", path.c_str());
        return false;
    }
    std::string line;
    int line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        // Lines of any other form are skipped without a message, so they can serve as comments or
        // spacing.
        if (line.size() < 3 || (line[0] != 'P' && line[0] != 'E') || line[1] != ' ')
            continue;
        char* end = nullptr;
        const long number = std::strtol(line.c_str() + 2, &end, 10);
        // strtol leaves end at the start when it finds no digits, which tells a missing number
        // from a real 0.
        if (end == line.c_str() + 2 || number < 0 || number >= v3_language_entries) {
            mes_printf("%s:%d: no text number from 0 to %d\n", path.c_str(), line_number, v3_language_entries - 1);
            return false;
        }
        std::string text;
        // Only one space after the number is dropped; further ones belong to the text. The line "P
        // 5 Save\nas" gives prompt 5 the two lines "Save" and "as".
        for (const char* c = *end == ' ' ? end + 1 : end; *c; ++c) {
            if (c[0] == '\\' && c[1] == 'n') {
                text += '\n';
                // Steps over the backslash; the loop's own increment then passes the n.
                ++c;
            } else {
                text += *c;
            }
        }
        (line[0] == 'P' ? prompts : errors)[static_cast<int>(number)] = text;
    }
    return true;
}

bool write_icon_sheet(const std::string& source, const fs::path& target)
{
    std::string text;
    // The source may have at most 1 MiB.
    if (!fut_read_regular_file(source.c_str(), text, 1u << 20)) {
        mes_printf("can't read %s\n", source.c_str());
        return false;
    }
    std::vector<uint8_t> sheet(v3_icon_sheet_bytes);
    if (!v3_icon_sheet_from_source(text.data(), text.size(), sheet.data()))
        return false;
    if (!fut_write_file(target.c_str(), reinterpret_cast<const char*>(sheet.data()), v3_icon_sheet_bytes)) {
        mes_printf("can't write %s\n", target.c_str());
        return false;
    }
    return true;
}

} // namespace

bool v3_write_installation(const std::string& directory, const std::string& language_sources,
                           const std::string& icon_source)
{
    std::error_code error;
    // Makes the missing parent directories too, and directories that already exist are no error.
    fs::create_directories(fs::path(directory) / "languages" / "basic_2.1", error);
    if (error) {
        mes_printf("can't make %s\n", directory.c_str());
        return false;
    }
    V3_rule_builder builder;
    v3_rule_node* root = v3_basic_tree(builder);
    if (!v3_appl_write((fs::path(directory) / "basic_2.1.appl").string(), root, {})) {
        mes_printf("can't write %s/basic_2.1.appl\n", directory.c_str());
        return false;
    }
    int languages = 0;
    // If the directory can't be opened, the error is set and the loop has no turns, so the check
    // after it reports the failure.
    for (const fs::directory_entry& entry : fs::directory_iterator(language_sources, error)) {
        if (entry.path().extension() != ".txt")
            continue;
        std::map<int, std::string> prompts;
        std::map<int, std::string> errors;
        if (!read_source(entry.path(), prompts, errors))
            return false;
        // The language is known by its file name alone: "de.txt" becomes "de.bin".
        const fs::path target =
            fs::path(directory) / "languages" / "basic_2.1" / (entry.path().stem().string() + ".bin");
        if (!language_write_file(target.string(), prompts, errors)) {
            mes_printf("can't write %s\n", target.c_str());
            return false;
        }
        ++languages;
    }
    // At least one language is required, so a directory without a .txt file also fails.
    if (error || languages == 0) {
        mes_printf("no language sources in %s\n", language_sources.c_str());
        return false;
    }
    // An empty icon source means that no sheet is wanted, which counts as success.
    return icon_source.empty() || write_icon_sheet(icon_source, fs::path(directory) / "basic_2.1.icons");
}
