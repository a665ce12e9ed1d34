// Settings of the exchange commands' parameter files: a line that begins
// with the key, outside comments between "/*" and "*/".

#include "v3_plot/g2d_plot_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The next line with text outside comments; false at the end of the file.
// A comment open at a line's end goes on into the next line, whose kept
// text is appended.
bool read_uncommented_line(std::FILE* file, std::string& kept)
{
    kept.clear();
    bool in_comment = false;
    std::string line;
    for (;;) {
        line.clear();
        int c = 0;
        bool any = false;
        while ((c = std::fgetc(file)) != EOF) {
            any = true;
            if (c == '\n')
                break;
            line += static_cast<char>(c);
        }
        if (!any)
            return false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (!in_comment && line.compare(i, 2, "/*") == 0) {
                in_comment = true;
                ++i;
            } else if (in_comment && line.compare(i, 2, "*/") == 0) {
                in_comment = false;
                ++i;
            } else if (!in_comment) {
                kept += line[i];
            }
        }
        if (!in_comment && !kept.empty())
            return true;
    }
}

} // namespace

int g2d_config_value(const char* path, std::string& value, const char* key, int key_length)
{
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return 0;
    const std::size_t n = key_length > 0 ? std::min(static_cast<std::size_t>(key_length), std::strlen(key)) : 0;
    const std::string wanted(key, n);
    std::string alias;
    if (n > 0 && std::string("IGES_PATH").compare(0, n, wanted) == 0)
        alias = "IGES_PFAD";
    else if (n > 0 && std::string("DXF_PATH").compare(0, n, wanted) == 0)
        alias = "DXF_PFAD";
    std::string line;
    while (read_uncommented_line(file, line)) {
        std::size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos)
            continue;
        const bool by_key = n > 0 && line.compare(at, n, wanted) == 0;
        const bool by_alias = !alias.empty() && line.compare(at, alias.size(), alias) == 0;
        if (!by_key && !by_alias)
            continue;
        at += n;
        while (at < line.size() && (line[at] == ' ' || line[at] == '"'))
            ++at;
        std::string found = at < line.size() ? line.substr(at) : std::string();
        found = found.substr(0, found.find(' '));
        while (!found.empty() && found.back() == '"')
            found.pop_back();
        value = found;
        break;
    }
    std::fclose(file);
    return 1;
}
