// A library loaded late through a stub table, in place of the toolkit.

#include "probe.h"

#include <cstdarg>

namespace {
const Probe_table table{42};
}

extern "C" {
const Probe_table* probe_table = &table;

double probe_registers(long a, long b, long c, long d, long e, long f, double x0, double x1, double x2, double x3,
                       double x4, double x5, double x6, double x7)
{
    // Each argument weighted by its place: a swap or a lost one shows.
    return static_cast<double>(a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f) + x0 + 2 * x1 + 3 * x2 + 4 * x3 + 5 * x4 +
           6 * x5 + 7 * x6 + 8 * x7;
}

double probe_variadic(int count, ...)
{
    va_list values;
    va_start(values, count);
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum += va_arg(values, double);
    va_end(values);
    return sum;
}

const Probe_table* const* probe_table_address() { return &probe_table; }
}
