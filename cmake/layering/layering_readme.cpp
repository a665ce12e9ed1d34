// Prints the sections of the architecture page (docs/architecture.md) made
// from the data: the layering, from cmake/layers.txt, and the list of every
// interface, from the libraries' sources; or with --write PAGE puts them in
// place of the sections between the markers of that page. Run from the
// source folder.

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
    const std::string interfaces = layering::interfaces_section(layering::scan_interfaces(ZOR_SOURCE_DIR, layers));
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        std::string text;
        {
            std::ifstream in(argv[2]);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::string old = layering::readme_block(text);
        const std::string old_interfaces =
            layering::block_between(text, layering::interfaces_begin, layering::interfaces_end);
        if (old.empty() || old_interfaces.empty()) {
            std::fprintf(stderr, "%s lacks the markers of the layering or of the interfaces\n", argv[2]);
            return 1;
        }
        text.replace(text.find(old), old.size(), section);
        text.replace(text.find(old_interfaces), old_interfaces.size(), interfaces);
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
    std::fputs("\n", stdout);
    std::fputs(interfaces.c_str(), stdout);
    return 0;
}
