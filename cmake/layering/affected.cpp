// The test programs that a change reaches: the layering data places a file
// of a library, the build's targets place every other file, and the
// targets' links carry the change up to the programs that use it.

#include "layering.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace layering {

namespace {

// Whether the path (relative, generic) is `folder` or lies below it.
bool below(const std::string& path, const std::string& folder)
{
    // An empty folder stands for the root, which holds any relative path; the index test below
    // would look for a slash at position 0 and fail.
    if (folder.empty())
        return true;
    // The slash after the prefix keeps neighbours apart: for the folder "a/b", the path
    // "a/b/c.cpp" matches, while "a/bc.cpp" has a "c" where the slash must be. The size test comes
    // first so that the index stays in range.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Brings a path to the form in which files and folders are compared here: relative to the source
// tree, normalized, with forward slashes. The result is "" both for the source root given as an
// absolute path and for a path outside the tree, so callers treat the empty text as no usable
// place.
std::string relative_to(const std::string& source_dir, const std::string& path)
{
    const fs::path p(path);
    if (!p.is_absolute())
        return p.lexically_normal().generic_string();
    // Both sides are normalized first, since the comparison works on the text of the path elements
    // and resolves neither ".." nor links on disk.
    const fs::path r = p.lexically_normal().lexically_relative(fs::path(source_dir).lexically_normal());
    const std::string text = r.generic_string();
    // Outside the source tree (the build folder, the system's headers).
    if (text.empty() || text.rfind("..", 0) == 0)
        return "";
    return text == "." ? std::string() : text;
}

// Recognizes build files by name or extension in whatever folder they lie, since such a file can
// change targets far from its own folder.
bool build_file(const std::string& path)
{
    const std::string name = fs::path(path).filename().string();
    return name == "CMakeLists.txt" || fs::path(path).extension() == ".cmake";
}

// Works out one selection. The constructor builds lookup tables from the graph and the sources on
// disk; run() then fills the two reached sets, which nothing clears, so one object serves one call
// of run(). Targets and tests are handled by their position in the graph's vectors, and the graph
// and layers are held by reference, so both must outlive the object and stay unchanged.
class Selector {
public:
    Selector(const std::string& source_dir, const std::vector<Layer>& layers, const Build_graph& graph)
        : source_dir_(source_dir), layers_(layers), graph_(graph)
    {
        // When two targets share a name, the later one takes the entry in index_.
        for (std::size_t i = 0; i < graph_.targets.size(); ++i) {
            const Target& t = graph_.targets[i];
            index_[t.name] = i;
            folder_[i] = relative_to(source_dir_, t.folder);
            // Include folders outside the tree, or the root itself, come back empty and are
            // dropped; an empty entry would make below() match each changed path.
            for (const std::string& d : t.includes)
                if (const std::string r = relative_to(source_dir_, d); !r.empty())
                    includes_[i].push_back(r);
            for (const std::string& file : compiled_files(t))
                by_source_[file].push_back(i);
        }
        for (std::size_t i = 0; i < graph_.tests.size(); ++i)
            test_folder_[i] = relative_to(source_dir_, graph_.tests[i].folder);
    }

    // The order matters: all changed files are placed first, then close() carries the result
    // through the links, and only then are programs and tests read off the reached sets.
    Selection run(const std::vector<std::string>& changed)
    {
        Selection out;
        for (const std::string& raw : changed) {
            const std::string path = fs::path(raw).lexically_normal().generic_string();
            if (path.empty() || path == ".")
                continue;
            // One file that cannot be placed settles the answer, so the remaining files are not
            // looked at and the reasons end with that file.
            if (!place(path, &out)) {
                out.everything = true;
                break;
            }
        }
        close();
        // The programs are counted even when everything is selected, so a caller can still report
        // the total.
        for (std::size_t i = 0; i < graph_.targets.size(); ++i)
            if (graph_.targets[i].test_program) {
                ++out.program_count;
                if (reached_.count(i) != 0)
                    out.programs.push_back(graph_.targets[i].name);
            }
        // With `everything` set the lists stay empty; the flag carries the answer, not the lists.
        if (out.everything) {
            out.programs.clear();
            return out;
        }
        // A set, because several tests may run the same target and a program may be listed
        // already; it also gives the names in sorted order.
        std::set<std::string> build(out.programs.begin(), out.programs.end());
        for (std::size_t i : reached_tests_) {
            const Test_entry& test = graph_.tests[i];
            // A test named after a program is picked through the program's name, which
            // ctest_regex() matches together with any ".Suite.Case" behind it. Other tests are
            // listed by their own names.
            if (named_after_program(test.name))
                continue;
            out.tests.push_back(test.name);
            // What a listed test runs has to be built even if the change does not reach that
            // target, for example when the test was picked by its folder.
            for (std::size_t t : runs_of(i))
                build.insert(graph_.targets[t].name);
        }
        out.build.assign(build.begin(), build.end());
        return out;
    }

private:
    // The files of the source tree a target compiles: its sources and the
    // headers they include by quotes, found beside the including file or
    // in the target's include folders, and so on down.
    std::set<std::string> compiled_files(const Target& t) const
    {
        static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
        // Does two jobs: it is the result, and it ends include cycles, since a file already
        // entered is not opened again. Files outside the source tree have an empty relative path
        // and are not followed.
        std::set<std::string> seen;
        std::vector<fs::path> open;
        for (const std::string& s : t.sources)
            open.push_back(fs::path(s).lexically_normal());
        while (!open.empty()) {
            const fs::path file = open.back();
            open.pop_back();
            const std::string r = relative_to(source_dir_, file.string());
            if (r.empty() || !seen.insert(r).second)
                continue;
            // A file that cannot be opened yields no lines but stays in the result, so a change to
            // it still finds its target.
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);) {
                std::smatch m;
                if (line.find("include") == std::string::npos || !std::regex_search(line, m, include))
                    continue;
                // The folder of the including file comes first, then the target's include folders
                // in their order, and the first existing file wins, as in a compiler's search for
                // a quoted include.
                std::vector<fs::path> candidates{file.parent_path() / m[1].str()};
                for (const std::string& d : t.includes)
                    candidates.push_back(fs::path(d) / m[1].str());
                for (const fs::path& c : candidates)
                    if (fs::is_regular_file(c)) {
                        open.push_back(c.lexically_normal());
                        break;
                    }
            }
        }
        return seen;
    }

    // Enters what the changed file reaches; false when nothing places it.
    bool place(const std::string& path, Selection* out)
    {
        // Tested before the libraries, because a build file inside a library's folder would
        // otherwise count as one of its sources.
        if (build_file(path)) {
            out->reasons.push_back(path + ": a file of the build reaches every program");
            return false;
        }
        // A file of a library: that library and every library above that
        // may use it.
        const Layer* owner = nullptr;
        // The longest matching folder wins: with libraries in "a" and "a/b", the file "a/b/c.cpp"
        // belongs to the second, whatever their order in the list.
        for (const Layer& l : layers_)
            if (below(path, l.folder) && (owner == nullptr || l.folder.size() > owner->folder.size()))
                owner = &l;
        if (owner != nullptr) {
            std::set<std::string> libraries{owner->library};
            // Passes repeat until one adds nothing, since the layers may be listed in any order.
            // If b may use a and c may use b, a change in a gives {a}, then b, then c. The
            // permission counts here, not an actual link, so the result can be wider than the
            // links alone would give.
            for (bool grew = true; grew;) {
                grew = false;
                for (const Layer& l : layers_)
                    if (libraries.count(l.library) == 0)
                        for (const std::string& used : l.may_use)
                            if (libraries.count(used) != 0) {
                                libraries.insert(l.library);
                                grew = true;
                                break;
                            }
            }
            // A library without a target of its name has no index entry and is passed over, though
            // the reason below still counts it.
            for (const std::string& library : libraries)
                if (const auto it = index_.find(library); it != index_.end())
                    reached_.insert(it->second);
            out->reasons.push_back(path + ": " + owner->library + " and the " + std::to_string(libraries.size() - 1) +
                                   " libraries that may use it");
            return true;
        }
        // Any other file: the targets that compile it or include from its
        // folder, and those of the nearest folder that makes targets (or
        // tests) with the tests of that folder.
        bool placed = false;
        if (const auto it = by_source_.find(path); it != by_source_.end())
            for (std::size_t t : it->second) {
                reached_.insert(t);
                placed = true;
            }
        // Catches headers that compiled_files() does not see, such as those included with angle
        // brackets.
        for (const auto& [t, dirs] : includes_)
            for (const std::string& dir : dirs)
                if (below(path, dir)) {
                    reached_.insert(t);
                    placed = true;
                }
        // Climbs from the file's folder to the nearest one with targets or tests: "a/b/c.txt"
        // tries "a/b", then "a". It stops before the root, so targets made in the root folder do
        // not place a file by this step.
        std::string folder = fs::path(path).parent_path().generic_string();
        for (; !folder.empty(); folder = fs::path(folder).parent_path().generic_string()) {
            bool found = false;
            for (const auto& [t, f] : folder_)
                if (f == folder) {
                    reached_.insert(t);
                    found = true;
                }
            for (const auto& [i, f] : test_folder_)
                if (f == folder) {
                    reached_tests_.insert(i);
                    found = true;
                }
            if (found)
                break;
        }
        // A folder left non-empty means the loop ended by its break, so something was found there.
        placed = placed || !folder.empty();
        if (!placed)
            out->reasons.push_back(path + ": neither a library's nor a target's file, so it reaches every program");
        else
            out->reasons.push_back(path + ": the targets that compile it or include from its folder" +
                                   (folder.empty() ? std::string() : ", and those of " + folder));
        return placed;
    }

    // The target a test is named after ("program.Suite.Case", "program"),
    // if any.
    const Target* named_target(const std::string& test) const
    {
        // Cuts the name at its last dot until a target matches: "p.Suite.Case", "p.Suite", "p".
        // The longest match wins, so a target whose own name holds a dot is still found.
        for (std::string name = test;;) {
            if (const auto it = index_.find(name); it != index_.end())
                return &graph_.targets[it->second];
            const std::size_t dot = name.rfind('.');
            if (dot == std::string::npos)
                return nullptr;
            name.resize(dot);
        }
    }
    bool named_after_program(const std::string& test) const
    {
        const Target* t = named_target(test);
        return t != nullptr && t->test_program;
    }

    // What a test runs: the targets its command names, the target it is
    // named after, else the executables of its folder.
    std::vector<std::size_t> runs_of(std::size_t i) const
    {
        // The result may hold a target twice; the callers put it into sets or only look for
        // members. Names in the command that are no targets are dropped, and the folder is a
        // fallback used only when the first two sources give nothing.
        const Test_entry& test = graph_.tests[i];
        std::vector<std::size_t> runs;
        for (const std::string& name : test.runs)
            if (const auto it = index_.find(name); it != index_.end())
                runs.push_back(it->second);
        if (const Target* t = named_target(test.name))
            runs.push_back(index_.at(t->name));
        if (runs.empty())
            for (const auto& [t, f] : folder_)
                if (f == test_folder_.at(i) && graph_.targets[t].kind == "EXECUTABLE")
                    runs.push_back(t);
        return runs;
    }

    // Whatever links or depends on a reached target is reached, and so is
    // a test that runs one.
    void close()
    {
        // Repeats until a pass adds nothing, because a target may stand before the one it links.
        // With c linking b and b linking a, listed as c, b, a, and a reached, the first pass adds
        // b and the second adds c.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < graph_.targets.size(); ++i) {
                if (reached_.count(i) != 0)
                    continue;
                const Target& t = graph_.targets[i];
                // Names that are no targets of the graph, such as system libraries, have no index
                // entry and carry nothing.
                for (const std::vector<std::string>* list : {&t.links, &t.needs})
                    for (const std::string& name : *list)
                        if (const auto it = index_.find(name); it != index_.end() && reached_.count(it->second) != 0) {
                            reached_.insert(i);
                            grew = true;
                        }
            }
        }
        // Must follow the loop above, since it reads the final set of targets. It adds to the
        // tests that place() entered by folder.
        for (std::size_t i = 0; i < graph_.tests.size(); ++i)
            for (std::size_t t : runs_of(i))
                if (reached_.count(t) != 0)
                    reached_tests_.insert(i);
    }

    const std::string source_dir_;
    const std::vector<Layer>& layers_;
    const Build_graph& graph_;
    std::map<std::string, std::size_t> index_;
    // Holds an entry for each target, with "" for the root or a folder outside the tree; place()
    // stops climbing before "" and so does not match those.
    std::map<std::size_t, std::string> folder_;
    std::map<std::size_t, std::string> test_folder_;
    std::map<std::string, std::vector<std::size_t>> by_source_;
    std::map<std::size_t, std::vector<std::string>> includes_;
    std::set<std::size_t> reached_;
    std::set<std::size_t> reached_tests_;
};

} // namespace

// Reads one record per line: a key, then its values. A "target" or "test" line opens a block, and
// the lines after it fill the last entry of that kind. Unexpected lines become findings and
// reading goes on.
Build_graph read_targets(const std::string& path, std::vector<std::string>* findings)
{
    Build_graph graph;
    std::ifstream in(path);
    if (!in) {
        findings->push_back("cannot read " + path + " (the build writes it when it is configured)");
        return graph;
    }
    enum class Block { none, target, test } block = Block::none;
    std::string line;
    // The number counts blank lines too, so a finding points at the real line of the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        // A copy, because the erase below shifts the values over the first word.
        const std::string key = w[0];
        w.erase(w.begin());
        if (key == "target" && w.size() == 1) {
            // The values follow the field order of the struct, so a reordering there has to be
            // repeated here.
            graph.targets.push_back({w[0], "", "", {}, {}, {}, {}, false});
            block = Block::target;
        } else if (key == "test" && w.size() == 1) {
            graph.tests.push_back({w[0], "", {}});
            block = Block::test;
        } else if (block == Block::target && key == "kind") {
            graph.targets.back().kind = w.empty() ? "" : w[0];
        } else if (block == Block::target && key == "folder") {
            graph.targets.back().folder = w.empty() ? "" : w[0];
        } else if (block == Block::target && key == "sources") {
            // Lists are assigned, not appended: a second line with the same key in a block
            // replaces the first.
            graph.targets.back().sources = w;
        } else if (block == Block::target && key == "includes") {
            graph.targets.back().includes = w;
        } else if (block == Block::target && key == "links") {
            graph.targets.back().links = w;
        } else if (block == Block::target && key == "needs") {
            graph.targets.back().needs = w;
        } else if (block == Block::target && key == "test_program") {
            graph.targets.back().test_program = true;
        } else if (block == Block::test && key == "folder") {
            graph.tests.back().folder = w.empty() ? "" : w[0];
        } else if (block == Block::test && key == "runs") {
            graph.tests.back().runs = w;
        } else {
            findings->push_back(path + ":" + std::to_string(number) + ": \"" + key + "\" is not expected here");
        }
    }
    return graph;
}

Selection select_affected(const std::string& source_dir, const std::vector<Layer>& layers, const Build_graph& graph,
                          const std::vector<std::string>& changed)
{
    return Selector(source_dir, layers, graph).run(changed);
}

// The programs "a" and "b.c" with the test "t" give "^(a|b\.c)(\.|$)|^(t)$". An empty selection
// and one with `everything` set both give "", so the caller must tell them apart by the flag.
std::string ctest_regex(const Selection& selection)
{
    const auto escaped = [](const std::string& name) {
        std::string out;
        for (char c : name) {
            if (std::string_view(".[]()*+?^$|\\").find(c) != std::string_view::npos)
                out += '\\';
            out += c;
        }
        return out;
    };
    std::string programs, tests;
    for (const std::string& p : selection.programs)
        programs += (programs.empty() ? "" : "|") + escaped(p);
    for (const std::string& t : selection.tests)
        tests += (tests.empty() ? "" : "|") + escaped(t);
    std::string regex;
    // The name must end at a dot or at the end of the text: "a" matches "a" and "a.Suite.Case" but
    // not "ab".
    if (!programs.empty())
        regex = "^(" + programs + ")(\\.|$)";
    if (!tests.empty())
        regex += (regex.empty() ? "" : "|") + ("^(" + tests + ")$");
    return regex;
}

} // namespace layering
