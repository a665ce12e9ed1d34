/*
 * Checks that the libraries of a source tree keep to the layers a data file gives them, and writes
 * the table of those layers for a readme. Two readers turn text files into records, the layers as
 * planned and the libraries as built, and report an unreadable file as a finding. The checker
 * indexes the layers by name and by include prefix, then compares them with the build lists, the
 * links and the includes of the sources, adding a sentence to one shared list for each breach.
 * Which files count as a library's sources is decided in one function, which the interface scans
 * use too.
 */
#include "layering.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {

// Splits at runs of white space; a blank line gives an empty vector, which the readers test before
// they take the first word. Quotes have no meaning, so a value with a blank in it becomes two
// words.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Whether `inner` is `outer` or lies below it.
bool inside(const fs::path& inner, const fs::path& outer)
{
    // Both paths are normalized and compared element by element, so "a/bc" does not pass as lying
    // in "a/b", and "a/b/../c" is judged as "a/c".
    const fs::path a = inner.lexically_normal();
    const fs::path b = outer.lexically_normal();
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty())
            continue; // a trailing separator
        if (ai == a.end() || *ai != *bi)
            return false;
    }
    return true;
}

// A dependency may be an imported target such as "X11::Xt" or the path of a library file, so the
// prefix is tried on the whole text and the library names on the last path element. Matching the
// start lets "libXt.so" pass with any version behind it.
bool is_x_package(const std::string& dep)
{
    const std::string name = fs::path(dep).filename().string();
    return dep.rfind("X11::", 0) == 0 || name.rfind("libXm", 0) == 0 || name.rfind("libXt", 0) == 0 ||
           name.rfind("libX11", 0) == 0;
}

bool is_source(const fs::path& file)
{
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

struct Include {
    bool quoted = false;
    std::string path;
    int line = 0;
};

// Returns both forms of include with their line numbers, counted from 1 for the findings. The text
// is read line by line without a preprocessor, so an include in a disabled branch is returned as
// well.
std::vector<Include> includes_of(const fs::path& file)
{
    static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (std::regex_search(line, m, pattern))
            out.push_back({m[1] == "\"", m[2], number});
    }
    return out;
}

// The interfaces a file names: the classes it gives an `interface_name`
// (with their lines) and those it enters in a declaration list
// (zor_declaration<...>), and whether it declares the list function.
struct Interface_names {
    std::vector<std::pair<std::string, int>> classes;
    std::set<std::string> declared;
    bool list_function = false;
};

// Goes through the file once and gathers three facts that check_files() can compare only after it
// has seen all files of the library.
Interface_names interfaces_of(const fs::path& file, const std::string& list_function)
{
    static const std::regex class_pattern(R"(^\s*(class|struct)\s+(\w+))");
    static const std::regex name_pattern(R"(\binterface_name\s*=)");
    static const std::regex declaration_pattern(R"(zor_declaration<\s*(\w+)\s*>)");
    // Built for each call because the function name differs between libraries; the other patterns
    // are fixed and therefore static.
    const std::regex list_pattern("\\b" + list_function + "\\s*\\(\\s*\\)\\s*;");
    Interface_names out;
    std::ifstream in(file);
    std::string line;
    std::string current_class;
    for (int number = 1; std::getline(in, line); ++number) {
        // The cheap look first: the patterns are slow on every line.
        std::smatch m;
        if ((line.find("class") != std::string::npos || line.find("struct") != std::string::npos) &&
            std::regex_search(line, m, class_pattern))
            current_class = m[2];
        // The name is credited to the latest class or struct line above it, or on the same line;
        // before any such line it is ignored.
        if (line.find("interface_name") != std::string::npos && std::regex_search(line, name_pattern) &&
            !current_class.empty())
            out.classes.push_back({current_class, number});
        // One line may hold several declarations, so the iterator walks through all matches; a
        // default-made iterator marks the end.
        if (line.find("zor_declaration") != std::string::npos)
            for (auto it = std::sregex_iterator(line.begin(), line.end(), declaration_pattern);
                 it != std::sregex_iterator(); ++it)
                out.declared.insert((*it)[1]);
        // The pattern wants "()" and a semicolon, so a definition with a body does not count as
        // the declaration.
        if (line.find(list_function) != std::string::npos && std::regex_search(line, list_pattern))
            out.list_function = true;
    }
    return out;
}

// Runs the checks over one tree and collects their findings. It refers to the caller's layers and
// libraries, and its maps point into the layers, so both vectors must outlive it and stay
// unchanged. Findings accumulate, so a second run() on the same object would list them twice.
class Checker {
public:
    Checker(const std::string& source_dir, const std::vector<Layer>& layers, const std::vector<Built_library>& built)
        : root_(source_dir), layers_(layers), built_(built)
    {
        // If a library is listed twice, the later entry takes the place in the maps; check_data()
        // reports the duplicate.
        for (const Layer& l : layers_) {
            by_name_[l.library] = &l;
            by_prefix_[prefix_of(l.library)] = &l;
        }
    }

    // The order here is the order of the findings. A check does not depend on the earlier ones
    // having passed: a missing folder or an unbuilt library is met again later and stepped over.
    std::vector<std::string> run()
    {
        check_data();
        check_built();
        for (const Layer& l : layers_)
            check_files(l);
        check_x_closure();
        for (const std::string& finding : check_interfaces(root_.string(), layers_))
            add(finding);
        return findings_;
    }

private:
    void add(const std::string& text) { findings_.push_back(text); }

    // Works on the text of the path alone, so it also serves for files that do not exist.
    std::string relative(const fs::path& p) const
    {
        return p.lexically_normal().lexically_relative(root_.lexically_normal()).generic_string();
    }

    void check_data()
    {
        std::set<std::string> seen;
        for (const Layer& l : layers_) {
            if (!seen.insert(l.library).second)
                add(l.library + " is listed twice in cmake/layers.txt");
            if (!fs::is_directory(root_ / l.folder))
                add(l.library + ": its folder " + l.folder + " does not exist");
            // A nested folder is reported once, from the inner library. Two libraries with the
            // same folder text are left out, as each would count as lying in the other.
            for (const Layer& other : layers_)
                if (&other != &l && other.folder != l.folder && inside(root_ / l.folder, root_ / other.folder))
                    add(l.library + ": its folder " + l.folder + " lies in the folder of " + other.library);
            for (const std::string& used : l.may_use) {
                const auto found = by_name_.find(used);
                if (found == by_name_.end()) {
                    add(l.library + " may use " + used + ", which is no library of cmake/layers.txt");
                    continue;
                }
                const Layer& u = *found->second;
                // A strictly lower level is wanted: level 2 may use level 1 but not another level
                // 2. Data that keeps this rule cannot hold a cycle of uses, since each step must
                // go down.
                if (u.level >= l.level)
                    add(l.library + " (level " + std::to_string(l.level) + ") may use " + used + " (level " +
                        std::to_string(u.level) + "): a library may use only libraries of a lower level");
                // The rule runs one way: a library of the X floor may use model libraries, but not
                // the reverse.
                if (!l.x_floor && u.x_floor)
                    add(l.library + " is a model library and may not use the X library " + used);
            }
        }
    }

    // Compares plan and build in both directions: each built library against its entry, and then
    // each entry against the set of names that were built.
    void check_built()
    {
        std::set<std::string> built_names;
        for (const Built_library& b : built_) {
            built_names.insert(b.library);
            const auto found = by_name_.find(b.library);
            if (found == by_name_.end()) {
                add(b.library + " is built but not listed in cmake/layers.txt");
                continue;
            }
            const Layer& l = *found->second;
            const fs::path folder = root_ / l.folder;
            if (fs::path(b.folder).lexically_normal() != folder.lexically_normal())
                add(b.library + " is built in " + relative(b.folder) + ", not in its folder " + l.folder);
            for (const std::string& source : b.sources) {
                // A relative source name counts from the folder that builds the library, not from
                // the root or the working directory.
                fs::path p(source);
                if (p.is_relative())
                    p = fs::path(b.folder) / p;
                if (!inside(p, folder))
                    add(b.library + ": its source " + relative(p) + " lies outside its folder " + l.folder);
            }
            for (const std::string& dep : b.deps) {
                // The suffix has 10 characters, so a longer text is needed for a name before it:
                // "a_internals" has 11 and matches. The `continue` keeps the same dependency from
                // being reported again as one not allowed.
                if (dep.size() > 10 && dep.compare(dep.size() - 10, 10, "_internals") == 0) {
                    add(b.library + "'s DEPS name " + dep + ": no library links another's _internals");
                    continue;
                }
                // Must come before the lookup by name, which would pass over an X package as just
                // another package of the system.
                if (is_x_package(dep)) {
                    if (!l.x_floor)
                        add(b.library + " is a model library and links X (" + dep + ")");
                    continue;
                }
                if (by_name_.count(dep) == 0)
                    continue; // a package of the system (zlib, libtiff, threads)
                if (!contains(l.may_use, dep))
                    add(b.library + "'s DEPS name " + dep + ", which cmake/layers.txt does not let it use");
            }
        }
        for (const Layer& l : layers_)
            if (built_names.count(l.library) == 0)
                add(l.library + " is listed in cmake/layers.txt but no folder builds it");
    }

    // Returns null for a library that no folder builds, which the callers must test. The pointer
    // refers to the caller's vector.
    const Built_library* built_of(const std::string& library) const
    {
        for (const Built_library& b : built_)
            if (b.library == library)
                return &b;
        return nullptr;
    }

    // A model library must not reach X through anything it links.
    void check_x_closure()
    {
        for (const Layer& l : layers_) {
            if (l.x_floor)
                continue;
            // Each library is opened once per starting point, which ends cycles and gives one path
            // per library even where several lead to it.
            std::set<std::string> visited;
            // Each entry pairs a library with the chain that led to it, such as "a -> b -> c",
            // which goes into the message.
            std::vector<std::pair<std::string, std::string>> stack{{l.library, l.library}};
            while (!stack.empty()) {
                // A copy, not a reference, because the next line removes the entry it comes from.
                const auto [library, path] = stack.back();
                stack.pop_back();
                if (!visited.insert(library).second)
                    continue;
                // A listed library that is not built has no dependencies to follow; check_built()
                // has reported it already.
                const Built_library* b = built_of(library);
                if (b == nullptr)
                    continue;
                for (const std::string& dep : b->deps) {
                    // A direct link from the starting library is left to check_built(), so the
                    // same breach is not reported twice.
                    if (is_x_package(dep) && library != l.library)
                        add(l.library + " is a model library and links X (" + dep + ") through " + path);
                    else if (by_name_.count(dep) != 0)
                        stack.push_back({dep, path + " -> " + dep});
                }
            }
        }
    }

    // Checks one library's files: its public folder, each include, its interface lists, and
    // whether the dependencies declared public match what the public headers include. The last two
    // compare sets, so they wait until all files have been read.
    void check_files(const Layer& l)
    {
        const fs::path folder = root_ / l.folder;
        // check_data() has reported the missing folder, and the directory iterators would throw on
        // it.
        if (!fs::is_directory(folder))
            return;
        const std::string prefix = prefix_of(l.library);
        const fs::path include = folder / "include";
        // A library may do without an include folder, but if it has one, the prefix folder is the
        // one entry allowed in it, be the other a file or a folder.
        if (fs::is_directory(include)) {
            for (const auto& entry : fs::directory_iterator(include))
                if (entry.path().filename() != prefix)
                    add(l.library + ": " + relative(entry.path()) + " is not its one public folder include/" +
                        prefix);
        }
        // The libraries that public headers include, filled by check_include() and compared below
        // with the declared public dependencies in both directions.
        std::set<std::string> public_uses;
        const std::string list_function = prefix + "_interfaces";
        std::vector<std::pair<std::string, std::string>> interface_classes; // name, where
        std::set<std::string> declared;
        bool list_function_found = false;
        const Built_library* b = built_of(l.library);
        for (const std::string& source : library_sources(root_.string(), l, layers_)) {
            const fs::path file(source);
            const bool is_public = inside(file, include / prefix);
            for (const Include& inc : includes_of(file))
                check_include(l, folder, file, inc, is_public, &public_uses);
            const Interface_names names = interfaces_of(file, list_function);
            // Entries in declaration lists count from any source file, since the list is usually
            // filled where the function is defined, whereas interface classes count only from
            // public headers.
            declared.insert(names.declared.begin(), names.declared.end());
            if (is_public) {
                for (const auto& [name, line] : names.classes)
                    interface_classes.push_back({name, relative(file) + ":" + std::to_string(line)});
                list_function_found = list_function_found || names.list_function;
            }
        }
        // Each interface of a library is in its declaration list, which a
        // public header gives, so that a program's start-up check sees it.
        for (const auto& [name, where] : interface_classes)
            if (declared.count(name) == 0)
                add(where + ": the interface " + name + " of " + l.library +
                    " is in none of its declaration lists (zor_declaration<" + name + ">)");
        if (!interface_classes.empty() && !list_function_found)
            add(l.library + " has interfaces, but none of its public headers declares " + list_function + "()");
        // Without a build record there are no public dependencies to compare.
        if (b == nullptr)
            return;
        // Whoever includes these headers needs the headers of the used library as well, so that
        // library has to be declared public.
        for (const std::string& used : public_uses)
            if (!contains(b->public_deps, used))
                add(l.library + "'s public headers include " + used + ", which is not in its PUBLIC_DEPS");
        // Packages that are no library of the layers are skipped here, as public_uses holds names
        // of the layers alone.
        for (const std::string& dep : b->public_deps)
            if (by_name_.count(dep) != 0 && public_uses.count(dep) == 0)
                add(l.library + "'s PUBLIC_DEPS name " + dep + ", which none of its public headers includes");
    }

    // Decides where one include leads, in a fixed order: angle brackets, a file beside the
    // including one, a library's prefix, the library's own folder. Each case returns, so an
    // include gives at most one finding.
    void check_include(const Layer& l, const fs::path& folder, const fs::path& file, const Include& inc,
                       bool is_public, std::set<std::string>* public_uses)
    {
        const std::string where = relative(file) + ":" + std::to_string(inc.line);
        // The part before the first slash: "a/b.h" gives "a". Without a slash the search gives
        // npos and the whole path is taken.
        const std::string first = inc.path.substr(0, inc.path.find('/'));
        // Includes in angle brackets are judged for X headers in a model library and otherwise
        // left alone.
        if (!inc.quoted) {
            if (!l.x_floor && (first == "X11" || first == "Xm"))
                add(where + ": the model library " + l.library + " includes X (<" + inc.path + ">)");
            return;
        }
        const fs::path beside = file.parent_path() / inc.path;
        if (fs::exists(beside)) {
            // An existing file can still lie elsewhere, as "../../other/x.h" does. Both sides are
            // made canonical, so that ".." and links are resolved the same way before the
            // comparison.
            if (!inside(fs::weakly_canonical(beside), fs::weakly_canonical(folder)))
                add(where + ": \"" + inc.path + "\" reaches outside the folder of " + l.library);
            return;
        }
        const auto owner = by_prefix_.find(first);
        // Tried before the library's own folder, so a role folder that shares its name with
        // another library's prefix is read as that library.
        if (owner != by_prefix_.end()) {
            const Layer& used = *owner->second;
            // A library reaches its own public headers by its prefix too; that is no use of
            // another library and must not enter public_uses.
            if (used.library == l.library)
                return;
            if (!contains(l.may_use, used.library)) {
                add(where + ": " + l.library + " includes \"" + inc.path + "\" of " + used.library +
                    ", which cmake/layers.txt does not let it use");
                // Returns before the entry in public_uses, so a forbidden include does not bring a
                // second finding about PUBLIC_DEPS.
                return;
            }
            if (is_public)
                public_uses->insert(used.library);
            return;
        }
        if (fs::exists(folder / inc.path))
            return; // a private header of the library's own role folders
        add(where + ": " + l.library + " includes \"" + inc.path +
            "\", which is neither its own file nor a library's public header");
    }

    fs::path root_;
    const std::vector<Layer>& layers_;
    const std::vector<Built_library>& built_;
    // Both maps point into layers_. The first answers to the full library name, the second to the
    // name as it starts an include path.
    std::map<std::string, const Layer*> by_name_;
    std::map<std::string, const Layer*> by_prefix_;
    std::vector<std::string> findings_;
};

// The sub-folders of a library's folder that hold its sources, by name.
std::vector<std::string> role_folders(const std::string& source_dir, const Layer& l, const std::vector<Layer>& layers)
{
    std::vector<std::string> roles;
    const fs::path folder = fs::path(source_dir) / l.folder;
    // A missing folder gives an empty list, which the table shows as "(flat)", instead of an
    // exception from the iterator.
    if (!fs::is_directory(folder))
        return roles;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name == "include" || name == "tests" || name == "bench")
            continue;
        // A sub-folder that is itself another library's folder is not a role of this one;
        // library_sources() leaves out the same folders.
        bool other = false;
        for (const Layer& o : layers)
            if (&o != &l && (fs::path(source_dir) / o.folder).lexically_normal() == entry.path().lexically_normal())
                other = true;
        if (!other)
            roles.push_back(name);
    }
    // Directory iteration has no defined order; sorting keeps the readme text the same on each
    // machine.
    std::sort(roles.begin(), roles.end());
    return roles;
}

} // namespace

// The name as include paths and list functions use it: "zor_tree" gives "tree", and a name without
// the four leading characters is returned unchanged.
std::string prefix_of(const std::string& library)
{
    return library.rfind("zor_", 0) == 0 ? library.substr(4) : library;
}

// Reads one library per line and skips a malformed line with a finding, so the rest of the file is
// still read. The result keeps the order of the file, which the table follows.
std::vector<Layer> read_layers(const std::string& path, std::vector<std::string>* findings)
{
    std::vector<Layer> layers;
    std::ifstream in(path);
    if (!in) {
        findings->push_back("cannot read " + path);
        return layers;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> w = words(line);
        // Words are not empty, so taking the first character is in range once the line is known to
        // have a word. A "#" marks a comment only at the start of the first word.
        if (w.empty() || w[0][0] == '#')
            continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        // Five words are the least: name, level, floor, folder and one library to use or "-". The
        // digit test must come before std::stoi below, which throws on text without a number and
        // would quietly accept "3a" as 3.
        if (w.size() < 5 || (w[2] != "model" && w[2] != "x") ||
            w[1].find_first_not_of("0123456789") != std::string::npos) {
            findings->push_back(where + "expected: library level model|x folder may-use... (or -)");
            continue;
        }
        Layer l;
        l.library = w[0];
        l.level = std::stoi(w[1]);
        l.x_floor = w[2] == "x";
        l.folder = w[3];
        // The "-" only fills the place of an empty list and is not stored, so may_use is then
        // empty.
        for (std::size_t i = 4; i < w.size(); ++i)
            if (w[i] != "-")
                l.may_use.push_back(w[i]);
        layers.push_back(l);
    }
    return layers;
}

// Each "library" line opens a record, and the lines after it fill the last one; a repeated key
// replaces the earlier value. Unlike read_targets(), an unknown key inside a record is passed over
// without a finding.
std::vector<Built_library> read_built(const std::string& path, std::vector<std::string>* findings)
{
    std::vector<Built_library> built;
    std::ifstream in(path);
    if (!in) {
        findings->push_back("cannot read " + path + " (the build writes it when it is configured)");
        return built;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        const std::string key = w[0];
        w.erase(w.begin());
        if (key == "library") {
            // The record is added first and filled in place, so that back() is the library being
            // read for the lines that follow.
            built.emplace_back();
            built.back().library = w.empty() ? "" : w[0];
        } else if (built.empty()) {
            findings->push_back(path + ": \"" + key + "\" before the first library");
        } else if (key == "folder") {
            built.back().folder = w.empty() ? "" : w[0];
        } else if (key == "sources") {
            built.back().sources = w;
        } else if (key == "deps") {
            built.back().deps = w;
        } else if (key == "public") {
            built.back().public_deps = w;
        }
    }
    return built;
}

std::vector<std::string> check_layering(const std::string& source_dir, const std::vector<Layer>& layers,
                                        const std::vector<Built_library>& built)
{
    return Checker(source_dir, layers, built).run();
}

// Writes the sketch of the two floors and then the table, from begin marker to end marker. No
// newline follows the end marker, so the text has the same extent as what readme_block() cuts from
// the page.
std::string readme_section(const std::string& source_dir, const std::vector<Layer>& layers)
{
    std::ostringstream out;
    out << readme_begin << "\n";
    // Starting from 0 keeps the loops below valid for an empty list, which then writes the
    // headings alone.
    int top = 0;
    for (const Layer& l : layers)
        top = std::max(top, l.level);
    for (int floor = 1; floor >= 0; --floor) {
        out << (floor == 1 ? "    X floor (the display):\n" : "    model floor (no display):\n");
        // Goes from the highest level down, so the libraries that use others stand above them.
        // Levels without a library on this floor write no line.
        for (int level = top; level >= 0; --level) {
            std::string names;
            for (const Layer& l : layers)
                if (l.level == level && l.x_floor == (floor == 1))
                    names += "  " + l.library;
            // A level below 10 gets a blank in front, so that " 9" and "10" line up.
            if (!names.empty())
                out << "    " << (level < 10 ? " " : "") << level << names << "\n";
        }
    }
    out << "\n| library | level | floor | folder | role folders | may use |\n|---|---|---|---|---|---|\n";
    for (const Layer& l : layers) {
        std::string uses;
        for (const std::string& u : l.may_use)
            uses += (uses.empty() ? "" : ", ") + ("`" + u + "`");
        std::string roles;
        for (const std::string& r : role_folders(source_dir, l, layers))
            roles += (roles.empty() ? "" : ", ") + ("`" + r + "/`");
        out << "| `" << l.library << "` | " << l.level << " | " << (l.x_floor ? "x" : "model") << " | `" << l.folder
            << "` | " << (roles.empty() ? "(flat)" : roles) << " | " << (uses.empty() ? "-" : uses) << " |\n";
    }
    out << "\n" << readme_end;
    return out.str();
}

std::string readme_block(const std::string& readme_text) { return block_between(readme_text, readme_begin, readme_end); }

// Returns the sorted source files below the library's folder, spelled from source_dir as it was
// given; public_header() compares them as text and relies on that spelling. Files in "include" are
// part of the result.
std::vector<std::string> library_sources(const std::string& source_dir, const Layer& l,
                                         const std::vector<Layer>& layers)
{
    std::vector<std::string> files;
    const fs::path root(source_dir);
    const fs::path folder = root / l.folder;
    // The recursive iterator would throw on a missing folder, so such a library simply has no
    // files.
    if (!fs::is_directory(folder))
        return files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path file = it->path();
        if (it->is_directory()) {
            // Another library's folder is checked as that library; the
            // tests and benchmarks beside a library's sources are no part
            // of it.
            const std::string name = file.filename().string();
            // This call tells the iterator not to enter the folder on its next step, so it has to
            // be made while the iterator still stands on it.
            if (name == "tests" || name == "bench")
                it.disable_recursion_pending();
            for (const Layer& other : layers)
                if (&other != &l && fs::path(root / other.folder).lexically_normal() == file.lexically_normal())
                    it.disable_recursion_pending();
            continue;
        }
        if (is_source(file))
            files.push_back(file.string());
    }
    // The iterator's order is not defined; sorting gives findings and interface rows the same
    // order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace layering
