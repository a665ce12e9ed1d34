// The work areas of the lock information: the directories under which
// computers reach the same files, and the translation of a file name from
// one computer to another.

#include "basic_records/v_lockinfo.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <string>

namespace {
// Lets paths from computers with either separator be compared; null becomes an empty string.
std::string slashes(const char* text)
{
    std::string s = text != nullptr ? text : "";
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}
}  // namespace

// Turns the flat list_areas into tables. The list runs area by area, naming the same machines in
// the same order each time. The entries A:/x, B:/y, A:/p, B:/q give the machines {A, B} and the
// rows {/x, /y} and {/p, /q}.
void Basic_lockinfo::build_area_tables()
{
    const Zor_dynstring host = fut_gethostname();
    bool changed = false;
    std::vector<Zor_dynstring> normalised;
    for (const Zor_dynstring& text : list_areas) {
        Zor_history_entry e(text);
        // Only directories of this computer are normalised, because a path of another one means
        // nothing in the local file system.
        if (e.machine == host && !e.filename.is_empty()) {
            Zor_dynstring n = basic_normalised_file(e.filename);
            if (n != e.filename) {
                e.filename = n;
                e.data_to_string(true);
                changed = true;
            }
        }
        normalised.push_back(e.entry);
    }
    if (changed)
        list_areas = normalised;
    // Cleared before the test for an empty list, so that no old table outlives the areas it came
    // from.
    machines.clear();
    translation.clear();
    nr_areas = nr_machines = 0;
    if (list_areas.empty())
        return;
    std::vector<Zor_history_entry> entries;
    for (const Zor_dynstring& text : list_areas)
        entries.emplace_back(text);
    // The first machine's second appearance marks the start of the second area, so the distance to
    // it is the number of machines. If it does not come again, there is one area.
    nr_machines = 1;
    while (nr_machines < static_cast<int>(entries.size()) &&
           entries[static_cast<std::size_t>(nr_machines)].machine != entries[0].machine)
        ++nr_machines;
    // Entries that do not fill a whole area are left out: five entries for two machines make two
    // areas.
    nr_areas = static_cast<int>(entries.size()) / nr_machines;
    for (int m = 0; m < nr_machines; ++m)
        machines.push_back(entries[static_cast<std::size_t>(m)].machine);
    for (int a = 0; a < nr_areas; ++a) {
        std::vector<Zor_dynstring> row;
        for (int m = 0; m < nr_machines; ++m)
            row.push_back(entries[static_cast<std::size_t>(a * nr_machines + m)].filename);
        translation.push_back(row);
    }
}

// A null or empty name means this computer. The index is also the column in each row of
// translation, and -1 says that the machine is in no area.
int Basic_lockinfo::find_machine(const char* name) const
{
    const Zor_dynstring wanted = name != nullptr && name[0] != 0 ? Zor_dynstring(name) : fut_gethostname();
    for (int m = 0; m < static_cast<int>(machines.size()); ++m)
        if (machines[static_cast<std::size_t>(m)] == wanted)
            return m;
    return -1;
}

int Basic_lockinfo::find_area(const char* path, const char* machine) const
{
    const int m = find_machine(machine);
    if (nr_machines == 0 || nr_areas == 0 || m < 0)
        return -1;
    const std::string p = slashes(path);
    // The first area that holds the path wins, not the one with the longest directory, so the
    // order of nested areas matters.
    for (int a = 0; a < nr_areas; ++a) {
        const std::string dir = slashes(translation[static_cast<std::size_t>(a)][static_cast<std::size_t>(m)]);
        // Whole directory names: "/net/a" holds "/net/a/x", not "/net/ab".
        if (!dir.empty() && p.compare(0, dir.size(), dir) == 0 &&
            (p.size() == dir.size() || dir.back() == '/' || p[dir.size()] == '/'))
            return a;
    }
    return -1;
}

int Basic_lockinfo::translate_filename(const char* path, Zor_dynstring* result, const char* source,
                                       const char* target) const
{
    // This return leaves the result untouched. The later ones leave the source path in it, so a
    // caller that ignores the return value still has a name to use.
    if (path == nullptr || path[0] == 0 || source == nullptr || source[0] == 0)
        return -1;
    Zor_dynstring start = path;
    // A file of this computer can be normalised here; for one of another computer only the name
    // itself is extended.
    if (fut_gethostname() == source)
        start = basic_normalised_file(path);
    else
        fut_extend_filename(start);
    *result = start;
    const int from = find_machine(source);
    const int to = find_machine(target);
    const int area = from >= 0 && to >= 0 ? find_area(start, source) : -1;
    if (area < 0)
        return -1;
    const auto& row = translation[static_cast<std::size_t>(area)];
    const std::string source_dir = slashes(row[static_cast<std::size_t>(from)]);
    std::string target_dir = slashes(row[static_cast<std::size_t>(to)]);
    if (source_dir.empty() || target_dir.empty())
        return -1;
    // For "/net/a/m/x" with the source "/net/a" and the target "/vol/b", the rest is "/m/x", then
    // "m/x", and the result "/vol/b/m/x". The slash is removed here and added below, so it appears
    // once whether or not a directory ends in one.
    std::string rest = slashes(start).substr(source_dir.size());
    if (!rest.empty() && rest[0] == '/')
        rest.erase(0, 1);
    if (target_dir.back() != '/')
        target_dir += '/';
    *result = (target_dir + rest).c_str();
    return 1;
}

void Basic_lockinfo::print(const char* title) const
{
    mes_printf("---------------- %s ----------------\n", title != nullptr ? title : "contents Basic_lockinfo");
    mes_printf("list_internal: %d entries\n", static_cast<int>(list_internal.size()));
    for (const Zor_dynstring& e : list_internal)
        mes_printf("%s", e.content());
    mes_printf("list_area: %d entries\n", static_cast<int>(list_areas.size()));
    for (const Zor_dynstring& e : list_areas)
        mes_printf("%s", e.content());
    if (translation.empty())
        mes_printf("translation_table = <null>\n");
    for (std::size_t a = 0; a < translation.size(); ++a)
        for (std::size_t m = 0; m < translation[a].size(); ++m)
            mes_printf("[Area: %2d][Machine: %2d] %s\n", static_cast<int>(a), static_cast<int>(m),
                       translation[a][m].content());
    if (machines.empty())
        mes_printf("machine_table = <null>\n");
    for (std::size_t m = 0; m < machines.size(); ++m)
        mes_printf("[Machine: %2d] %s\n", static_cast<int>(m), machines[m].content());
    mes_flush();
}
