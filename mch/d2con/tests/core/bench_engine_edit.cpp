// The interactive program with two functions of its own for the edit row
// (scripts/bench.d/d2con-edit.row), so that a program run by `-batch`
// times its own statements:
//
//   bench_ns()                      the monotonic clock, nanoseconds
//   bench_move_ns(length, v, last)  the length set to v from C++ (its
//                                   family marked) and `last` evaluated:
//                                   the evaluation an edit of the length
//                                   causes, nanoseconds
//   bench_replays()                 how many evaluations so far were taken
//                                   from a kept order
//   bench_heap_bytes()              the bytes the heap holds in use
//
// Everything else is the engine as it is.

#include "engine_start/engine_start.h"

#include "d23bs_core/s_create.h"

#include "dbm/zor_object.h"
#include "records/dbm_eval_state.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"

#include <chrono>

#include <malloc.h>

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

void bench_replays(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    result->set_real(static_cast<double>(dbm_kept_order_replays()));
}

void bench_heap_bytes(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    const struct mallinfo2 heap = mallinfo2();
    result->set_real(static_cast<double>(heap.uordblks + heap.hblkhd));
}

const kex_func_rec functions[] = {{"bench_ns", bench_ns},
                                  {"bench_move_ns", bench_move_ns},
                                  {"bench_replays", bench_replays},
                                  {"bench_heap_bytes", bench_heap_bytes},
                                  {nullptr, nullptr}};

}  // namespace

int main(int argc, char** argv)
{
    static Kex_function_table table("engine edit bench functions", functions);
    return engine_main(argc, argv, engine_interactive_settings());
}
