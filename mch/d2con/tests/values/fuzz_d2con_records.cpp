// libFuzzer target of the record readers of the module's values; the input
// form is that of rec_fuzz.h, the seeds those that the tests write into the
// directory D2CON_SEED_DIR names.

#include "rec_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failed = rec_fuzz_one(data, size);
    if (!failed.empty()) {
        std::fprintf(stderr, "fuzz_d2con_records: %s\n", failed.c_str());
        std::abort();
    }
    return 0;
}
