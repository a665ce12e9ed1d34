// libFuzzer target of the readers of the drawing module's records; the
// input form is that of v2r_fuzz.h, the seeds those that the tests write
// into the directory V2URU_SEED_DIR names.

#include "v2r_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failed = v2r_fuzz_one(data, size);
    if (!failed.empty()) {
        std::fprintf(stderr, "fuzz_v2uru_records: %s\n", failed.c_str());
        std::abort();
    }
    return 0;
}
