// The V3 parser and evaluator on any text: restricted (no files, no
// prompts), with a statement limit so that every text ends. Nothing may
// crash, hang or leak.

#include "v3_kex/v3_kex.h"

#include "runtime/mes_print.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size > 20000)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Mes_print_capture quiet;
    v3_kex_set_statement_limit(20000);
    v3_kex_run_text(text.c_str(), true);
    return 0;
}
