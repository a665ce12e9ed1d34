// Writes the V3 installation data (the basic application's descriptor
// file and language files) into a directory:
//   v3_make_installation DIRECTORY LANGUAGE_SOURCES

#include "v3_basic/v3_basic.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: v3_make_installation DIRECTORY LANGUAGE_SOURCES\n");
        return 2;
    }
    return v3_write_installation(argv[1], argv[2]) ? 0 : 1;
}
