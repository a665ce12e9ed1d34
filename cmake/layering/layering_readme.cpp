// Prints the layering section of the architecture page (docs/architecture.md),
// made from cmake/layers.txt, or with --write PAGE puts it in place of the
// section between the markers of that page. Run from the source folder.

#include "layering.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    std::vector<std::string> findings;
    const std::vector<layering::Layer> layers = layering::read_layers(ZOR_LAYERS, &findings);
    for (const std::string& f : findings)
        std::fprintf(stderr, "%s\n", f.c_str());
    if (!findings.empty())
        return 1;
    const std::string section = layering::readme_section(ZOR_SOURCE_DIR, layers);
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        std::string text;
        {
            std::ifstream in(argv[2]);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::string old = layering::readme_block(text);
        if (old.empty()) {
            std::fprintf(stderr, "%s has no layering section between the markers\n", argv[2]);
            return 1;
        }
        text.replace(text.find(old), old.size(), section);
        // Written beside it and put in its place, so that a full disk or a
        // kill leaves the old page whole.
        const std::string fresh = std::string(argv[2]) + ".new";
        {
            std::ofstream out(fresh, std::ios::trunc);
            out << text;
            out.close();
            if (!out) {
                std::remove(fresh.c_str());
                std::fprintf(stderr, "%s cannot be written\n", fresh.c_str());
                return 1;
            }
        }
        return std::rename(fresh.c_str(), argv[2]) == 0 ? 0 : 1;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: layering_readme [--write docs/architecture.md]\n");
        return 2;
    }
    std::fputs(section.c_str(), stdout);
    return 0;
}
