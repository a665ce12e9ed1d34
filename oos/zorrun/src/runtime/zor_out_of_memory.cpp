#include "runtime/zor_out_of_memory.h"

#include <cstdio>
#include <cstdlib>

void zor_out_of_memory(const char* where) noexcept
{
    std::fprintf(stderr, "FATAL: %s - out of memory\n", where ? where : "?");
    std::fflush(nullptr);
    std::_Exit(1);
}
