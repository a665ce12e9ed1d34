// The side-effect-free built-ins on any program text: the run is restricted,
// so only they are reached (files, processes and the environment are
// refused), with a statement limit so that every text ends.

#include "v3_kexlib/v3_kexlib.h"

#include "v3_kex/v3_kex.h"

#include "runtime/mes_print.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size > 20000)
        return 0;
    v3_kexlib_register();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Mes_print_capture quiet;
    v3_kex_set_statement_limit(20000);
    v3_kex_run_text(text.c_str(), true);
    return 0;
}
