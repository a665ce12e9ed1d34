// libFuzzer target of the record readers of the module's values; the input
// forms are those of rec_fuzz.h, the seeds in corpus/ (the tests write them
// again into the directory REC_SEED_DIR names). Every input starts from the
// state the first one found (rec_schema_state.h), so a run can go on for
// hours in one process.

#include "rec_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The run gets a HOME of its own under TMPDIR (rec_fuzz.h).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rec_fuzz_scratch_home("fuzz_basic_records");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failed = rec_fuzz_one(data, size);
    if (!failed.empty()) {
        std::fprintf(stderr, "fuzz_basic_records: %s\n", failed.c_str());
        std::abort();
    }
    return 0;
}
