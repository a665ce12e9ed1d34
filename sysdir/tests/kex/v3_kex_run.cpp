// Runs a V3 program file or text, optionally over a model of the tests'
// application, and prints what the program prints and its status:
//   v3_kex_run [-m] (-e TEXT | FILE [ARGS...])
// -m starts the application in a scratch folder and makes a top layer
// first, as the model tests do.

#include "v3_fixture.h"

#include "v3_kex/v3_kex.h"
#include "v3_kexlib/v3_kexlib.h"

#include "runtime/mes_print.h"

#include <cstdio>
#include <cstring>
#include <optional>

int main(int argc, char** argv)
{
    v3_kexlib_register();
    int i = 1;
    std::optional<V3_scratch> scratch;
    if (i < argc && std::strcmp(argv[i], "-m") == 0) {
        ++i;
        scratch.emplace();
        if (!v3_fixture_start(scratch->path()) || !v3_fixture_top("kex_model")) {
            std::fprintf(stderr, "v3_kex_run: the model could not be made\n");
            return 2;
        }
    }
    int status = 0;
    if (i + 1 < argc && std::strcmp(argv[i], "-e") == 0) {
        status = v3_kex_run_text(argv[i + 1]);
    } else if (i < argc) {
        status = v3_kex_run_file(argv[i], argc - i, argv + i);
    } else {
        std::fprintf(stderr, "usage: v3_kex_run [-m] (-e TEXT | FILE [ARGS...])\n");
        return 2;
    }
    mes_flush();
    std::printf("\nstatus %d\n", status);
    return 0;
}
