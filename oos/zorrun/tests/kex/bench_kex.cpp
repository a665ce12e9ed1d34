// Typical KEX programs, compiled once and run many times: a numeric loop,
// string building, group building and for iteration, function calls, and
// attribute access on a registered object type.

#include "kex/kex.h"
#include "runtime/mes_print.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The point type comes from compare/compare_point.cpp.


void run_program(benchmark::State& state, const char* text, long operations)
{
    Kex_program_area area;
    if (area.load_text(text) != 0) {
        state.SkipWithError("program does not compile");
        return;
    }
    for (auto _ : state) {
        int status = area.execute();
        if (status != 0) {
            state.SkipWithError("program failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * operations);
}

void numeric_loop(benchmark::State& state)
{
    run_program(state,
                "i = 0  s = 0.0\n"
                "while i < 100000 do s = s + i * 0.5  i = i + 1 end\n",
                100000);
}

void string_building(benchmark::State& state)
{
    run_program(state,
                "s = \"\"  i = 0\n"
                "while i < 10000 do s = s + \"item \" + string(i) + \",\"  i = i + 1 end\n",
                10000);
}

void group_iteration(benchmark::State& state)
{
    run_program(state,
                "g = {}  i = 0\n"
                "while i < 10000 do g = g + i  i = i + 1 end\n"
                "total = 0\n"
                "for e in g do total = total + e end\n"
                "small = g where . < 100 sort by . desc\n",
                10000);
}

// Building a group of n elements must cost time linear in n from either end:
// the time per element stays flat as n grows.
void group_append(benchmark::State& state)
{
    const std::string n = std::to_string(state.range(0));
    const std::string text = "g = {}  i = 0\nwhile i < " + n + " do g = g + {i}  i = i + 1 end\n";
    run_program(state, text.c_str(), state.range(0));
}

void group_prepend(benchmark::State& state)
{
    const std::string n = std::to_string(state.range(0));
    const std::string text = "g = {}  i = 0\nwhile i < " + n + " do g = {i} + g  g = i + g  i = i + 1 end\n";
    run_program(state, text.c_str(), 2 * state.range(0));
}

// A run-time error caught by try finds its line in the tree, not by reading
// the source: the time per error stays flat as the program grows.
void caught_errors(benchmark::State& state)
{
    std::string text;
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "try x = 1 + \"a\" catch end\n";
    Kex_program_area area;
    if (area.load_text(text.c_str()) != 0) {
        state.SkipWithError("program does not compile");
        return;
    }
    for (auto _ : state) {
        Mes_print_capture quiet;
        area.execute();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void function_calls(benchmark::State& state)
{
    // fib(20) makes 21891 calls.
    run_program(state,
                "function fib(n) if n < 2 then return (n) end return (fib(n - 1) + fib(n - 2)) end\n"
                "x = fib(20)\n",
                21891);
}

void attribute_access(benchmark::State& state)
{
    run_program(state,
                "p = compare_point  i = 0\n"
                "while i < 20000 do p.x = p.x + 1.0  i = i + 1 end\n",
                20000);
}

BENCHMARK(numeric_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(string_building)->Unit(benchmark::kMillisecond);
BENCHMARK(group_iteration)->Unit(benchmark::kMillisecond);
BENCHMARK(group_append)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(group_prepend)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(caught_errors)->Arg(5000)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(function_calls)->Unit(benchmark::kMillisecond);
BENCHMARK(attribute_access)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
