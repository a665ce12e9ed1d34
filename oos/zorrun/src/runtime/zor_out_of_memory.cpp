#include "runtime/zor_out_of_memory.h"
#include "runtime/fau.h"

#include <cstdio>
#include <new>

void zor_out_of_memory(const char* where) noexcept
{
    // No allocation on this path: the text is made on the stack.
    char text[160];
    std::snprintf(text, sizeof text, "FATAL: %s - out of memory", where ? where : "?");
    fau_make_it_crash(text);
}

namespace {
void on_new_failure() { zor_out_of_memory("operator new"); }
} // namespace

void zor_install_new_handler() noexcept
{
    // Done once, on first use, so no order of static construction matters.
    static const bool installed = [] {
        std::set_new_handler(on_new_failure);
        return true;
    }();
    (void)installed;
}
