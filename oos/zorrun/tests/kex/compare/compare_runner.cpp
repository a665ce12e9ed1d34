// Runs a KEX program file as kex_runner does, with the registered point
// type of compare_point.cpp for the comparison programs.

#include "kex/kex.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kex_compare_runner program.kex [arguments ...]\n");
        return 2;
    }
    int status = kex_kex(argv[1], argc - 1, argv + 1);
    std::fflush(stdout);
    return status < 0 ? 1 : 0;
}
