// Runs a KEX program file with arguments and prints its output, then
// "status <n>" when asked with -status. A tool for trying programs and for
// the fixture tests.

#include "kex/kex.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool show_status = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "-status") == 0) {
        show_status = true;
        first = 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: kex_runner [-status] program.kex [arguments ...]\n");
        return 2;
    }
    int status = kex_kex(argv[first], argc - first, argv + first);
    std::fflush(stdout);
    if (show_status)
        std::printf("status %d\n", status);
    return status < 0 ? 1 : 0;
}
