// The interactive program with two functions of its own for the edit row
// (scripts/bench.d/d2con-edit.row), so that a program run by `-batch`
// times its own statements:
//
//   bench_ns()                      the monotonic clock, nanoseconds
//   bench_move_ns(length, v, last)  the length set to v from C++ (its
//                                   family marked) and `last` evaluated:
//                                   the evaluation an edit of the length
//                                   causes, nanoseconds
//
// Everything else is the engine as it is.

#include "engine_start/engine_start.h"

#include "d23bs_core/s_create.h"

#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include <chrono>

namespace {

double now_ns()
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void bench_ns(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    result->set_real(now_ns());
}

void bench_move_ns(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    Zor_object* length = nullptr;
    Zor_object* last = nullptr;
    double value = 0;
    if (count != 3 || !kex_read_object(&args[0], &length, &kex_zor_object_type) || !kex_read_real(&args[1], value) ||
        !kex_read_object(&args[2], &last, &kex_zor_object_type)) {
        result->set_real(-1);
        return;
    }
    const double start = now_ns();
    d23bs_set_object_value(length, value);
    last->eval();
    result->set_real(now_ns() - start);
}

const kex_func_rec functions[] = {{"bench_ns", bench_ns}, {"bench_move_ns", bench_move_ns}, {nullptr, nullptr}};

}  // namespace

int main(int argc, char** argv)
{
    static Kex_function_table table("engine edit bench functions", functions);
    return engine_main(argc, argv, engine_interactive_settings());
}
