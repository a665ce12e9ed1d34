// The main of a fuzz target's replay program: every file named on the
// command line, and every regular file of a folder named there (in name
// order), is handed to the target's LLVMFuzzerTestOneInput once, after its
// LLVMFuzzerInitialize when it has one, as the fuzzer would hand it. A fault
// stops the program as it stops the fuzzer; a replay without any input
// fails, since an empty seed corpus means the build lost it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

bool add_inputs(const std::filesystem::path& path, std::vector<std::filesystem::path>& inputs)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path, ec))
            if (entry.is_regular_file(ec))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
        return !ec;
    }
    if (std::filesystem::is_regular_file(path, ec)) {
        inputs.push_back(path);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
        if (!add_inputs(argv[i], inputs)) {
            std::fprintf(stderr, "%s: %s is no seed file or folder\n", argv[0], argv[i]);
            return 2;
        }
    if (inputs.empty()) {
        std::fprintf(stderr, "%s: no seeds to replay\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    for (const std::filesystem::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
            return 2;
        }
        // The fuzzer hands over its own copy of exactly the input's size.
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        std::fprintf(stderr, "%s\n", input.filename().c_str());
        static const uint8_t no_byte = 0;
        LLVMFuzzerTestOneInput(data.empty() ? &no_byte : data.data(), data.size());
    }
    std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}
