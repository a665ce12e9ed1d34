// Writes the V3 installation data (the basic application's descriptor
// file, language files and icon sheet) into a directory:
//   v3_make_installation DIRECTORY LANGUAGE_SOURCES [ICON_SOURCE]

#include "v3_basic/v3_basic.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: v3_make_installation DIRECTORY LANGUAGE_SOURCES [ICON_SOURCE]\n");
        return 2;
    }
    return v3_write_installation(argv[1], argv[2], argc == 4 ? argv[3] : "") ? 0 : 1;
}
