#include "runtime/zor_out_of_memory.h"
#include "runtime/fau.h"

#include <cstdio>

void zor_out_of_memory(const char* where) noexcept
{
    // No allocation on this path: the text is made on the stack.
    char text[160];
    std::snprintf(text, sizeof text, "FATAL: %s - out of memory", where ? where : "?");
    fau_make_it_crash(text);
}
