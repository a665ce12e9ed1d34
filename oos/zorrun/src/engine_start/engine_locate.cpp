// A model named on the command line without a directory, when it is not in
// the working directory, is looked for in the directories of the user's and
// then the system's location table, in their order; a recursive entry
// covers the directories below it too.

#include "engine_start/engine_start.h"

#include "basic_records/v_loc_table.h"
#include "runtime/fut.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The file of that name in the directory, or below it when recursive.
std::string found_in(const fs::path& directory, const std::string& name, bool recursive)
{
    std::error_code error;
    if (fs::is_regular_file(directory / name, error))
        return (directory / name).string();
    if (!recursive)
        return {};
    fs::recursive_directory_iterator walk(directory, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && walk != end; walk.increment(error))
        if (walk->is_regular_file(error) && walk->path().filename() == name)
            return walk->path().string();
    return {};
}

} // namespace

std::string engine_find_in_location_tables(const std::string& text)
{
    if (text.empty() || text.find('/') != std::string::npos || text == "." || text == "..")
        return {};
    std::error_code error;
    const std::string name = fs::path(text).has_extension() ? text : text + ".mod";
    if (fs::exists(name, error))
        return {};
    for (const Basic_loc_table* table : {&user_loc_table(), &system_loc_table()})
        for (const Basic_loc_table::Entry& entry : table->entries) {
            Zor_dynstring directory = entry.path;
            if (directory.is_empty())
                continue;
            fut_extend_filename(directory);
            const std::string path = found_in(directory.content(), name, entry.recursive != 0);
            if (!path.empty())
                return path;
        }
    return {};
}
