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
// source tree, the layering data and the file the build wrote.
extern const char ZOR_SOURCE_DIR[];
extern const char ZOR_LAYERS[];
extern const char ZOR_LIBRARIES_FILE[];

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

// The include prefix of a library: its name without "zor_".
std::string prefix_of(const std::string& library);

// Every finding of the tree at `source_dir` against the data.
std::vector<std::string> check_layering(const std::string& source_dir, const std::vector<Layer>& layers,
                                        const std::vector<Built_library>& built);

// The README's section on the layering, made from the data: a diagram of
// the levels and a table of every library with its role folders as they
// lie in the tree at `source_dir`.
std::string readme_section(const std::string& source_dir, const std::vector<Layer>& layers);
// The lines between the README's markers (empty when they are missing).
std::string readme_block(const std::string& readme_text);

inline constexpr const char* readme_begin =
    "<!-- The layering, made from cmake/layers.txt by layering_readme: do not edit. -->\n";
inline constexpr const char* readme_end = "<!-- End of the layering. -->\n";

} // namespace layering
