#pragma once

// The probe library's face, as the program sees it.

extern "C" {
struct Probe_table {
    int answer;
};
// A mix of every integer and vector argument register.
double probe_registers(long a, long b, long c, long d, long e, long f, double x0, double x1, double x2, double x3,
                       double x4, double x5, double x6, double x7);
// The sum of `count` doubles.
double probe_variadic(int count, ...);
// A pointer variable, as a widget class is.
extern const Probe_table* probe_table;
// The library's own place of probe_table.
const Probe_table* const* probe_table_address();
}
