// Which test programs a change reaches (scripts/test affected): the changed
// files, one a line relative to the source folder, on standard input; the
// targets file that the build wrote (zor_targets.txt) as the argument.
// Prints "everything", "none", or the targets to build ("build ...") and
// CTest's -R for their tests ("regex ..."); what each file reached and the
// count of programs go to standard error.

#include "layering.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: layering_affected ZOR_TARGETS_FILE < changed-files\n");
        return 2;
    }
    std::vector<std::string> findings;
    const std::vector<layering::Layer> layers = layering::read_layers(ZOR_LAYERS, &findings);
    const layering::Build_graph graph = layering::read_targets(argv[1], &findings);
    for (const std::string& f : findings)
        std::fprintf(stderr, "%s\n", f.c_str());
    if (!findings.empty())
        return 1;
    std::vector<std::string> changed;
    for (std::string line; std::getline(std::cin, line);)
        if (!line.empty())
            changed.push_back(line);
    const layering::Selection selection = layering::select_affected(ZOR_SOURCE_DIR, layers, graph, changed);
    for (const std::string& reason : selection.reasons)
        std::fprintf(stderr, "  %s\n", reason.c_str());
    if (selection.everything) {
        std::fprintf(stderr, "the change reaches all %d test programs\n", selection.program_count);
        std::puts("everything");
        return 0;
    }
    std::fprintf(stderr, "the change reaches %zu of %d test programs and %zu other tests\n", selection.programs.size(),
                 selection.program_count, selection.tests.size());
    if (selection.build.empty()) {
        std::puts("none");
        return 0;
    }
    std::string build;
    for (const std::string& target : selection.build)
        build += " " + target;
    std::printf("build%s\nregex %s\n", build.c_str(), layering::ctest_regex(selection).c_str());
    return 0;
}
