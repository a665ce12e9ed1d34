// The interfaces of the libraries as their sources declare them, the
// architecture page's list of them, and the shape of a module: one connect
// library at its top that declares its libraries' lists.

#include "layering.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {

namespace {

// A file that cannot be opened gives empty text and no message, so the scans simply find nothing
// in it.
std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares the paths as text, so the file must be spelled from the same source_dir, as
// library_sources() does. The closing slash keeps a folder such as "include/ab" from passing as
// "include/a".
bool public_header(const std::string& source_dir, const Layer& l, const std::string& file)
{
    const std::string folder = (fs::path(source_dir) / l.folder / "include" / prefix_of(l.library)).string() + "/";
    return file.rfind(folder, 0) == 0;
}

std::string relative(const std::string& source_dir, const std::string& file)
{
    return fs::path(file).lexically_relative(fs::path(source_dir)).generic_string();
}

// The cast is needed because isalnum is undefined for negative values, which a plain char can hold
// for bytes above 127.
bool identifier_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The names called in the text: an identifier followed by "(", with what
// follows the parenthesis.
template <class F>
void for_each_call(const std::string& text, F&& f)
{
    // Works on plain characters, so keywords such as "if (" and text in comments are handed over
    // too, and the callbacks filter by name. The second view runs to the end of the whole text,
    // not to the closing parenthesis. Both views point into `text`, so a callback that keeps a
    // name must copy it.
    for (std::size_t i = 0; i < text.size();) {
        if (!identifier_char(text[i]) || (i > 0 && identifier_char(text[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && identifier_char(text[end]))
            ++end;
        // Blanks and tabs may stand before the parenthesis, but a line break may not.
        std::size_t open = end;
        while (open < text.size() && (text[open] == ' ' || text[open] == '\t'))
            ++open;
        if (open < text.size() && text[open] == '(')
            f(std::string_view(text).substr(i, end - i), std::string_view(text).substr(open + 1));
        i = end;
    }
}

// What follows "(" starts with a parameter of the class's pointer type:
// the function's declaration or definition, not a call.
bool declares_pointer_to(std::string_view after, const std::string& class_name)
{
    // Steps over white space, an optional "const", the class name and white space, and then wants
    // a star. For the class Foo, "const Foo* p" passes, "&foo" fails at the name, and "Foobar* p"
    // fails because a "b" stands where the star is expected.
    std::size_t at = after.find_first_not_of(" \t\n");
    if (at != std::string_view::npos && after.substr(at, 6) == "const ")
        at = after.find_first_not_of(" \t\n", at + 6);
    if (at == std::string_view::npos || after.substr(at, class_name.size()) != class_name)
        return false;
    at = after.find_first_not_of(" \t\n", at + class_name.size());
    return at != std::string_view::npos && after[at] == '*';
}

// One library with its sources held in memory, so that several scans read the disk once. The layer
// pointer refers to the caller's vector, which must outlive this object and not change.
struct Library_text {
    const Layer* layer;
    std::vector<std::pair<std::string, std::string>> files; // path, text
};

// Gives an entry for each layer in the order of the list, even for one whose folder is missing and
// which thus has no files.
std::vector<Library_text> read_libraries(const std::string& source_dir, const std::vector<Layer>& layers)
{
    std::vector<Library_text> out;
    for (const Layer& l : layers) {
        Library_text lib{&l, {}};
        for (const std::string& file : library_sources(source_dir, l, layers))
            lib.files.emplace_back(file, read_text(file));
        out.push_back(std::move(lib));
    }
    return out;
}

// Runs in two rounds. The first collects, library by library, the interface rows and the functions
// that take a pointer to them; the second looks for calls of those functions in the sources of all
// libraries. The rounds cannot be merged, since a caller may be listed before the library that
// declares the function.
std::vector<Interface_row> scan(const std::string& source_dir, const std::vector<Library_text>& libraries)
{
    static const std::regex class_pattern(R"(^\s*(class|struct)\s+(\w+))");
    static const std::regex name_pattern(R"xx(\binterface_name\s*=\s*"([^"]*)")xx");
    static const std::regex need_pattern(R"(\bneed\s*=\s*Zor_interface_need::(\w+))");
    std::vector<Interface_row> rows;
    // The install functions: a function of the declaring library's public
    // headers whose first parameter points to the interface.
    std::map<std::string, std::vector<std::size_t>> installers;
    for (const Library_text& lib : libraries) {
        // Marks where this library's rows begin, so its headers are matched against its own
        // classes and not against a class of the same name elsewhere.
        const std::size_t first = rows.size();
        for (const auto& [file, text] : lib.files) {
            if (!public_header(source_dir, *lib.layer, file))
                continue;
            std::istringstream in(text);
            std::string line, current;
            // Points into `rows`, which may move when it grows. That holds only because the
            // pointer is set again straight after each push_back and starts as null for each file.
            Interface_row* open = nullptr;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if ((line.find("class") != std::string::npos || line.find("struct") != std::string::npos) &&
                    std::regex_search(line, m, class_pattern)) {
                    // The latest class or struct line owns what follows. Clearing `open` keeps a
                    // later class's need from being written into the previous row.
                    current = m[2];
                    open = nullptr;
                }
                if (line.find("interface_name") != std::string::npos && std::regex_search(line, m, name_pattern) &&
                    !current.empty()) {
                    rows.push_back({current, m[1], "", lib.layer->library,
                                    relative(source_dir, file) + ":" + std::to_string(number), {}});
                    open = &rows.back();
                }
                // Tested after the name, so a line that holds both still fills the new row.
                // Without a match the need stays empty and the table shows "?".
                if (open != nullptr && line.find("need") != std::string::npos &&
                    std::regex_search(line, m, need_pattern))
                    open->need = m[1];
            }
        }
        for (std::size_t r = first; r < rows.size(); ++r)
            for (const auto& [file, text] : lib.files) {
                if (!public_header(source_dir, *lib.layer, file))
                    continue;
                for_each_call(text, [&](std::string_view name, std::string_view after) {
                    // The lower-case first letter leaves out constructors and other capitalized
                    // names that also take such a pointer.
                    if (std::islower(static_cast<unsigned char>(name[0])) != 0 &&
                        declares_pointer_to(after, rows[r].class_name)) {
                        // One name can serve several interfaces through overloads, hence a list of
                        // rows; the search keeps a function declared twice from entering a row
                        // twice.
                        std::vector<std::size_t>& of = installers[std::string(name)];
                        if (std::find(of.begin(), of.end(), r) == of.end())
                            of.push_back(r);
                    }
                });
            }
    }
    // Installed by: the libraries that call an install function.
    for (const Library_text& lib : libraries)
        for (const auto& [file, text] : lib.files)
            for_each_call(text, [&](std::string_view name, std::string_view after) {
                const auto found = installers.find(std::string(name));
                if (found == installers.end())
                    return;
                for (std::size_t r : found->second) {
                    std::vector<std::string>& by = rows[r].installed_by;
                    // The declaration or definition of the function looks like a call to the
                    // scanner and is ruled out here by its parameter. The library that declares
                    // the interface counts as an installer if it makes the call itself.
                    if (!declares_pointer_to(after, rows[r].class_name) &&
                        std::find(by.begin(), by.end(), lib.layer->library) == by.end())
                        by.push_back(lib.layer->library);
                }
            });
    return rows;
}

// The module a library belongs to: "zor_<m>_<part>" in the folder
// ".../<m>/src/<part>"; empty for any other library.
std::string module_of(const Layer& l)
{
    // For example, "zor_m_p" in "a/m/src/p" gives "m", while "zor_p" in the same folder gives ""
    // because its name lacks the module.
    const fs::path folder(l.folder);
    const std::string part = folder.filename().string();
    const fs::path src = folder.parent_path();
    if (src.filename() != "src")
        return "";
    const std::string module = src.parent_path().filename().string();
    return l.library == "zor_" + module + "_" + part ? module : "";
}

// The list functions a text calls ("x_interfaces()" not declared or
// defined there).
std::set<std::string> list_calls(const std::string& text)
{
    std::set<std::string> calls;
    for_each_call(text, [&](std::string_view name, std::string_view after) {
        static constexpr std::string_view suffix = "_interfaces";
        if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix)
            return;
        // The closing parenthesis must follow at once, so a function of such a name with arguments
        // is ignored.
        const std::size_t close = after.find_first_not_of(" \t");
        if (close == std::string_view::npos || after[close] != ')')
            return;
        // What follows the parentheses decides: "{a_interfaces(), b_interfaces()}" gives both
        // names, while "a_interfaces();" and "a_interfaces() {" read as a declaration and a
        // definition and give none.
        const std::size_t next = after.find_first_not_of(" \t\n", close + 1);
        if (next != std::string_view::npos && (after[next] == ';' || after[next] == '{'))
            return;
        calls.insert(std::string(name));
    });
    return calls;
}

} // namespace

// The rows come in the order of the layers, then of the sorted files, then of the lines, so the
// table is stable between runs.
std::vector<Interface_row> scan_interfaces(const std::string& source_dir, const std::vector<Layer>& layers)
{
    return scan(source_dir, read_libraries(source_dir, layers));
}

// Covers two rules, each giving findings in plain sentences: an interface needed with a display
// has an installer, and a module with a display side has a connect library. The sources are read
// once and shared by both.
std::vector<std::string> check_interfaces(const std::string& source_dir, const std::vector<Layer>& layers)
{
    std::vector<std::string> findings;
    const std::vector<Library_text> libraries = read_libraries(source_dir, layers);
    for (const Interface_row& row : scan(source_dir, libraries))
        if (row.need == "display" && row.installed_by.empty())
            findings.push_back(row.where + ": the interface " + row.class_name + " of " + row.library +
                               " must be installed by a program with a display, but no library installs it");
    // A module with a display side connects through one library at its top,
    // which declares the interface lists of the module's libraries.
    std::map<std::string, std::vector<const Library_text*>> modules;
    for (const Library_text& lib : libraries)
        if (const std::string m = module_of(*lib.layer); !m.empty())
            modules[m].push_back(&lib);
    for (const auto& [module, libs] : modules) {
        const std::string connect_name = "zor_" + module + "_connect";
        const Library_text* connect = nullptr;
        const Library_text* x_library = nullptr;
        for (const Library_text* lib : libs) {
            // The connect library is sorted out first and so does not count as the display side
            // itself. Only the first display library is kept, as an example for the message.
            if (lib->layer->library == connect_name)
                connect = lib;
            else if (lib->layer->x_floor && x_library == nullptr)
                x_library = lib;
        }
        // A module of model libraries alone needs no connect library, and without one there is
        // nothing further to compare.
        if (connect == nullptr) {
            if (x_library != nullptr)
                findings.push_back("the module " + module + " has a display side (" + x_library->layer->library +
                                   ") but no library " + connect_name + " that connects it");
            continue;
        }
        std::set<std::string> declared;
        for (const auto& [file, text] : connect->files) {
            const std::set<std::string> calls = list_calls(text);
            declared.insert(calls.begin(), calls.end());
        }
        for (const Library_text* lib : libs) {
            if (lib == connect)
                continue;
            // An equal level is a finding too: a connect library of level 3 may stand over
            // libraries of level 2 at most.
            if (lib->layer->level >= connect->layer->level)
                findings.push_back(connect_name + " (level " + std::to_string(connect->layer->level) +
                                   ") is not above " + lib->layer->library + " (level " +
                                   std::to_string(lib->layer->level) + "): a module's connect library is its top");
            // The expected name comes from the library: "zor_m_p" gives "m_p_interfaces".
            const std::string list = prefix_of(lib->layer->library) + "_interfaces";
            bool has_list = false;
            // Only a declaration in a public header, ending in a semicolon, makes the list count.
            // A library without one is not asked for here.
            for (const auto& [file, text] : lib->files)
                if (public_header(source_dir, *lib->layer, file) &&
                    std::regex_search(text, std::regex("\\b" + list + "\\s*\\(\\s*\\)\\s*;")))
                    has_list = true;
            if (has_list && declared.count(list) == 0)
                findings.push_back(connect_name + " does not declare " + list + "() of " + lib->layer->library +
                                   ": a module's connect library declares the lists of its libraries");
        }
    }
    return findings;
}

// The text starts with the begin marker and stops right at the end marker, the same extent that
// block_between() cuts out, so the two can be compared as they are.
std::string interfaces_section(const std::vector<Interface_row>& rows)
{
    std::ostringstream out;
    out << interfaces_begin << "\n| interface | name | need | declared by | installed by |\n|---|---|---|---|---|\n";
    for (const Interface_row& row : rows) {
        std::string by;
        for (const std::string& library : row.installed_by)
            by += (by.empty() ? "" : ", ") + ("`" + library + "`");
        out << "| `" << row.class_name << "` | \"" << row.name << "\" | " << (row.need.empty() ? "?" : row.need)
            << " | `" << row.library << "` | " << (by.empty() ? "none" : by) << " |\n";
    }
    out << "\n" << interfaces_end;
    return out.str();
}

// Returns the stretch from the first begin marker through the first end marker, both included. The
// result is "" if either is absent or they stand in the wrong order.
std::string block_between(const std::string& text, const char* begin_marker, const char* end_marker)
{
    const std::size_t begin = text.find(begin_marker);
    const std::size_t end = text.find(end_marker);
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return "";
    return text.substr(begin, end + std::string(end_marker).size() - begin);
}

} // namespace layering
