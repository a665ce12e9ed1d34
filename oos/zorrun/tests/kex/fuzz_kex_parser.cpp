// libFuzzer target: every input is parsed as a program and, in a
// restricted area, evaluated as an expression.

#include "kex/kex.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

int silent(const char*, int, const char*, const char*, zor_boolean, int) { return 0; }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kex_set_error_output_function(silent);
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
    Kex_symbol_rec value;
    restricted.kex_evaluate_expression(text.c_str(), &value);
    return 0;
}
