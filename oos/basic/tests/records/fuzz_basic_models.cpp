// libFuzzer target of the model reader with the module's records: every
// input is a model file (rec_fuzz.h); the seeds are the model files that
// the tests write into the directory REC_MODEL_SEED_DIR names.

#include "rec_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The run gets a HOME of its own under TMPDIR (rec_fuzz.h); start it in a
// scratch directory too: a model names its definitions' files relative to
// it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    rec_fuzz_scratch_home("fuzz_basic_models");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failed = rec_fuzz_model(data, size);
    if (!failed.empty()) {
        std::fprintf(stderr, "fuzz_basic_models: %s\n", failed.c_str());
        std::abort();
    }
    return 0;
}
