// Runs a KEX program file with arguments and prints its output, then
// "status <n>" when asked with -status. A tool for trying programs and for
// the fixture tests. A program that cannot be read, an unknown option and
// output that cannot be written give a message and a non-zero exit.

#include "kex/kex.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
bool readable_program(const char* path)
{
    struct stat st {};
    const char* problem = nullptr;
    if (::stat(path, &st) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        problem = "not a regular file";
    else if (std::FILE* f = std::fopen(path, "rb"))
        std::fclose(f);
    else
        problem = std::strerror(errno);
    if (problem != nullptr)
        std::fprintf(stderr, "kex_runner: cannot read %s: %s\n", path, problem);
    return problem == nullptr;
}
}  // namespace

int main(int argc, char** argv)
{
    bool show_status = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "-status") == 0) {
        show_status = true;
        first = 2;
    }
    if (first < argc && argv[first][0] == '-') {
        std::fprintf(stderr, "kex_runner: unknown option %s\n", argv[first]);
        first = argc;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: kex_runner [-status] program.kex [arguments ...]\n");
        return 2;
    }
    if (!readable_program(argv[first]))
        return 2;
    int status = kex_kex(argv[first], argc - first, argv + first);
    std::fflush(stdout);
    if (show_status)
        std::printf("status %d\n", status);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "kex_runner: cannot write the output: %s\n", std::strerror(errno));
        return 4;
    }
    return status < 0 ? 1 : 0;
}
