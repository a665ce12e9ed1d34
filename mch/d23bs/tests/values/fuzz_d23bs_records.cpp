// libFuzzer target of the record readers of the module's values; the input
// form is that of val_fuzz.h, the seeds in corpus/ (the tests write them
// again into the directory D23BS_SEED_DIR names).

#include "val_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failed = val_fuzz_one(data, size);
    if (!failed.empty()) {
        std::fprintf(stderr, "fuzz_d23bs_records: %s\n", failed.c_str());
        std::abort();
    }
    return 0;
}
