// libFuzzer target of the record readers of the module's values; the input
// forms are those of rec_fuzz.h, the seeds those that the tests write into
// the directory REC_SEED_DIR names.

#include "rec_fuzz.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const char* failed = rec_fuzz_one(data, size)) {
        std::fprintf(stderr, "fuzz_basic_records: %s\n", failed);
        std::abort();
    }
    return 0;
}
