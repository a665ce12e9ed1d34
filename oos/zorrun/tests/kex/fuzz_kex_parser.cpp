// libFuzzer target: every input is parsed as a program and evaluated in a
// restricted area (arithmetic and the mathematical built-ins only) with a
// bound on its steps. Programs are not run: their built-ins reach files and
// the system. Memory is bounded by the fuzzer's own limits (see README.md
// beside this file).

#include "kex/kex.h"
#include "evaluation/kex_run.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct Silent_host : Kex_host_interface {
    int error_output(const char*, int, const char*, const char*, zor_boolean, int) override { return 0; }
};

constexpr uint64_t max_steps = 100000;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static Silent_host host;
    kex_install_host(&host, "fuzz");
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    Kex_program_area area;
    area.load_text(text.c_str());
    Kex_program_area restricted;
    restricted.set_restricted(true);
    restricted.data()->step_limit = max_steps;
    Kex_symbol_rec value;
    restricted.kex_evaluate_expression(text.c_str(), &value);
    return 0;
}
