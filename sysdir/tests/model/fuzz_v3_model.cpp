// The model reader on any bytes, with the tests' application loaded: what
// was read is written again and read back. Nothing may crash, hang or leak.

#include "v3_fixture.h"

#include "v3_model/v3_model_file.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::unique_ptr<V3_scratch> scratch;
    if (!scratch) {
        scratch = std::make_unique<V3_scratch>();
        Mes_print_capture quiet;
        if (!v3_fixture_start(scratch->path()))
            return 0;
    }
    const std::string in = (scratch->path() / "in").string();
    const std::string out = (scratch->path() / "out").string();
    if (FILE* f = std::fopen((in + ".top").c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    Mes_print_capture quiet;
    Mes_print_capture errors(Mes_stream::error);
    // Each input starts from fresh records, as a new opening does.
    v3_reset_value_pools();
    v3_reset_runtime_pools();
    v3_init_element_template();
    v3_element* top = v3_fixture_top("model");
    if (fil_read_all(top, in.c_str(), 0) == 0 && fil_write_all(top, out.c_str())) {
        top = v3_fixture_top("model");
        fil_read_all(top, out.c_str(), 0);
    }
    std::remove((in + ".top").c_str());
    std::remove((out + ".top").c_str());
    return 0;
}
