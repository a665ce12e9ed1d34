#include "basic_core/s_singletons.h"

#include <cstdlib>

namespace {
Static_destruction destruction;
bool at_exit_registered = false;

void destroy_at_exit()
{
    destruction.destroy_all();
}
}  // namespace

Static_destruction& singleton_destruction()
{
    // The exit handler is registered with the first singleton, so that it
    // runs before the handlers of anything the singletons were built after.
    if (!at_exit_registered) {
        at_exit_registered = true;
        std::atexit(&destroy_at_exit);
    }
    return destruction;
}
