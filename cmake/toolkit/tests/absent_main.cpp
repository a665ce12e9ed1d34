// Calls a function of a library that cannot be loaded: the program ends
// with the load's message and status 1 at the call.

#include "probe.h"

#include <cstdio>

int main()
{
    std::printf("before\n");
    std::fflush(stdout);
    std::printf("%g\n", probe_variadic(1, 1.0));
    return 0;
}
