// libFuzzer target of the record readers of the module's values; the input
// forms are those of rec_fuzz.h, the seeds those that the tests write into
// the directory REC_SEED_DIR names.

#include "rec_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

// Some readers keep what they read in the user's configuration (the
// waste-basket's table, the file history): the run gets a HOME of its own
// under TMPDIR, so that fuzzing never changes the user's files.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string scratch = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/fuzz_basic_records.XXXXXX";
    if (::mkdtemp(scratch.data()) == nullptr || ::setenv("HOME", scratch.c_str(), 1) != 0) {
        std::perror("fuzz_basic_records: scratch HOME");
        std::abort();
    }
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
