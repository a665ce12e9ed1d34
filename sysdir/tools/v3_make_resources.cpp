// Writes the V3 resource files (".rsc" and ".rsd" under "v3x/") from their
// readable sources into an installation directory:
//   v3_make_resources DIRECTORY SOURCES

#include "v3_rsc/v3_rsc_file.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: v3_make_resources DIRECTORY SOURCES\n");
        return 2;
    }
    return rsc_write_installation(argv[1], argv[2]) ? 0 : 1;
}
