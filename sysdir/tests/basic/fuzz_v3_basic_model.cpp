// The model reader on any bytes with the basic application loaded from
// its installation data: what was read is written again and read back.
// Nothing may crash, hang or leak.

#include "v3_basic/v3_basic.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"

#include "v3_tables/v3_tables.h"

#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include "zor_test_paths.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Each input becomes a model file that is opened. If the open returns 0, the resulting top layer
// is written to a second file and that file is opened as well, so the reader also meets the
// writer's own output. The installation is set up once, by the first input, in a directory named
// after the process id. The input files live in the same directory, which is removed at exit.
std::string directory;
std::string program;
bool started = false;

bool start()
{
    const char* tmp = std::getenv("TMPDIR");
    directory = std::string(tmp ? tmp : "/tmp") + "/fuzz_v3_basic_" + std::to_string(getpid());
    Mes_print_capture quiet;
    if (!v3_write_installation(directory, std::string(ZOR_TEST_DATA) + "/../../data/languages/basic_2.1"))
        return false;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    });
    program = directory + "/portex_exe";
    static const char* args[1];
    // Both the array and the string it points into outlive this call, so the stored pointers stay
    // usable in later runs.
    args[0] = program.c_str();
    v3_store_arguments(1, args);
    v3_flags().batch = true;
    return v3_start_basic_system();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!started) {
        started = true;
        if (!start())
            std::abort();
    }
    const std::string in = directory + "/in";
    const std::string out = directory + "/out";
    if (FILE* f = std::fopen((in + ".top").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    Mes_print_capture quiet;
    Mes_print_capture errors(Mes_stream::error);
    // The open works on its own copy, so the path used for the removal below stays as built.
    std::string name = in;
    if (v3_open_model(name) == 0 && fil_write_all(v3_top_layer, out.c_str())) {
        std::string again = out;
        v3_open_model(again);
    }
    std::remove((in + ".top").c_str());
    std::remove((out + ".top").c_str());
    return 0;
}
