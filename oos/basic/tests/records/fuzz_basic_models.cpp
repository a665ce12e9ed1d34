// libFuzzer target of the model reader with the module's records: every
// input is a model file (rec_fuzz.h); the seeds are the model files that
// the tests write into the directory REC_MODEL_SEED_DIR names.

#include "rec_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// The readers keep what they read in the user's configuration: the run
// gets a HOME of its own under TMPDIR (start it in a scratch directory too:
// a model names its definitions' files relative to it).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string scratch = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/fuzz_basic_models.XXXXXX";
    if (::mkdtemp(scratch.data()) == nullptr || ::setenv("HOME", scratch.c_str(), 1) != 0) {
        std::perror("fuzz_basic_models: scratch HOME");
        std::abort();
    }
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
