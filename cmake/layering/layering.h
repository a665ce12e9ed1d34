#pragma once

// The layering of the libraries as data, and the checks that hold the build
// and the sources to it.
//
// The data (cmake/layers.txt) gives each library a level, a floor ("model"
// libraries need no display, "x" ones may use X), a folder and the
// libraries it may use, all of a lower level. The build writes what it made
// of every library (zor_write_libraries): its folder, sources, DEPS and
// PUBLIC_DEPS. check_layering compares the two and reads every file in the
// libraries' folders; each finding is one line of text naming the library,
// the file or the dependency and the rule it breaks.

#include <map>
#include <string>
#include <vector>

// Where the checks read (defined in the library's generated paths): the
// source tree, the layering data and the files the build wrote.
extern const char ZOR_SOURCE_DIR[];
extern const char ZOR_LAYERS[];
extern const char ZOR_LIBRARIES_FILE[];
extern const char ZOR_TARGETS_FILE[];

namespace layering {

struct Layer {
    std::string library;
    int level = 0;
    bool x_floor = false;
    std::string folder; // relative to the source tree
    std::vector<std::string> may_use;
};

struct Built_library {
    std::string library;
    std::string folder; // absolute
    std::vector<std::string> sources;
    std::vector<std::string> deps;
    std::vector<std::string> public_deps;
};

// Reads the data; a line it cannot read becomes a finding.
std::vector<Layer> read_layers(const std::string& path, std::vector<std::string>* findings);
// Reads the file the build wrote; a missing file is a finding.
std::vector<Built_library> read_built(const std::string& path, std::vector<std::string>* findings);

// The words of a line of the data, split at white space.
std::vector<std::string> words(const std::string& line);

// The include prefix of a library: its name without "zor_".
std::string prefix_of(const std::string& library);

// Every finding of the tree at `source_dir` against the data.
std::vector<std::string> check_layering(const std::string& source_dir, const std::vector<Layer>& layers,
                                        const std::vector<Built_library>& built);

// The sources of a library in its folder (headers and sources), without
// the tests and benchmarks beside them or another library's folder inside.
std::vector<std::string> library_sources(const std::string& source_dir, const Layer& l,
                                         const std::vector<Layer>& layers);

// The README's section on the layering, made from the data: a diagram of
// the levels and a table of every library with its role folders as they
// lie in the tree at `source_dir`.
std::string readme_section(const std::string& source_dir, const std::vector<Layer>& layers);
// The lines between the README's markers (empty when they are missing).
std::string readme_block(const std::string& readme_text);

inline constexpr const char* readme_begin =
    "<!-- The layering, made from cmake/layers.txt by layering_readme: do not edit. -->\n";
inline constexpr const char* readme_end = "<!-- End of the layering. -->\n";

// One interface as the sources declare it (interfaces.cpp): a class of a
// library's public headers with an `interface_name`, its `need`, and the
// libraries that call one of its install functions (a function of the
// declaring library's public headers whose first parameter points to it).
struct Interface_row {
    std::string class_name;
    std::string name;
    std::string need; // "display", "optional"
    std::string library;
    std::string where; // header:line
    std::vector<std::string> installed_by; // in the order of the data
};
// Every interface of the libraries, in the order of the data.
std::vector<Interface_row> scan_interfaces(const std::string& source_dir, const std::vector<Layer>& layers);
// The findings on the interfaces and the modules' shape: an interface a
// display program needs that no library installs; a module (the libraries
// "zor_<m>_<part>" in ".../<m>/src/<part>") with a display side that has no
// "zor_<m>_connect", a connect library that is not the module's top, or
// that does not declare a list of the module's libraries.
std::vector<std::string> check_interfaces(const std::string& source_dir, const std::vector<Layer>& layers);
// The architecture page's list of every interface.
std::string interfaces_section(const std::vector<Interface_row>& rows);

inline constexpr const char* interfaces_begin =
    "<!-- The interfaces, made from the sources by layering_readme: do not edit. -->\n";
inline constexpr const char* interfaces_end = "<!-- End of the interfaces. -->\n";

// The lines of a text from the begin marker to the end marker (empty when
// one is missing).
std::string block_between(const std::string& text, const char* begin_marker, const char* end_marker);

// What the build made (zor_write_targets): every target with its folder,
// sources, include folders, the targets it links and those it depends on;
// and the tests of the folders with the targets their commands run.
struct Target {
    std::string name;
    std::string kind; // "EXECUTABLE", "STATIC_LIBRARY", ...
    std::string folder;
    std::vector<std::string> sources;
    std::vector<std::string> includes;
    std::vector<std::string> links;
    std::vector<std::string> needs;
    bool test_program = false;
};
struct Test_entry {
    std::string name;
    std::string folder;
    std::vector<std::string> runs;
};
struct Build_graph {
    std::vector<Target> targets;
    std::vector<Test_entry> tests;
};
Build_graph read_targets(const std::string& path, std::vector<std::string>* findings);

// The test programs and other tests that the changed files (relative to
// the source folder) reach (affected.cpp). A file of a library reaches it
// and every library above that may use it; a file of the build (a
// CMakeLists.txt, a .cmake file) reaches everything; any other file
// reaches the targets that compile it (their sources and the headers these
// include by quotes) or include from its folder, and the
// targets and tests of the nearest folder that makes any, or, in no such
// folder, everything. Whatever links or depends on a reached target is
// reached; a test of a folder that is named after no target is reached
// with the executables of its folder.
struct Selection {
    bool everything = false;
    std::vector<std::string> programs; // the test programs, in the build's order
    std::vector<std::string> tests;    // tests named after no test program
    std::vector<std::string> build;    // the targets to build for them
    std::vector<std::string> reasons;  // what each changed file reached
    int program_count = 0;             // test programs of the build
};
Selection select_affected(const std::string& source_dir, const std::vector<Layer>& layers, const Build_graph& graph,
                          const std::vector<std::string>& changed);
// CTest's -R of the selection: every test of a selected program
// ("program", "program.anything") and each other selected test by name.
std::string ctest_regex(const Selection& selection);

} // namespace layering
