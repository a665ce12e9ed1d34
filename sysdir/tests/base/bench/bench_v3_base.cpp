// The V3 base's hot paths for the benchmark rows:
//   pool N      N records of 48 bytes taken from a fixed pool and returned, 10 rounds
//   malloc N    the same with malloc and free
//   formula N   N formulas parsed and evaluated (the same texts as formulas.lua)
// Each prints its checksum, so that nothing is optimised away.

#include "v3_base/v3_formula.h"
#include "v3_base/v3_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int pools(long n, bool system)
{
    std::vector<void*> records(static_cast<std::size_t>(n));
    v3_pool* pool = system ? nullptr : pool_init(true, 1000, 10000, 48);
    unsigned long sum = 0;
    for (int round = 0; round < 10; ++round) {
        for (long i = 0; i < n; ++i) {
            void* r = system ? std::malloc(48) : pool_new_record(pool);
            *static_cast<long*>(r) = i;
            records[static_cast<std::size_t>(i)] = r;
        }
        for (long i = n - 1; i >= 0; --i) {
            sum += static_cast<unsigned long>(*static_cast<long*>(records[static_cast<std::size_t>(i)]));
            if (system)
                std::free(records[static_cast<std::size_t>(i)]);
            else
                pool_free_record(pool, &records[static_cast<std::size_t>(i)]);
        }
    }
    std::printf("%lu\n", sum);
    return 0;
}

int formulas(long n)
{
    v3_formula_pools pools;
    double sum = 0;
    char text[160];
    for (long i = 0; i < n; ++i) {
        if (i % 1000 == 0) {
            if (i)
                v3_formula_release_pools(&pools);
            v3_formula_init_pools(&pools);
        }
        std::snprintf(text, sizeof text, "(%ld * 2 + 3) / (1 + %ld mod 7) - sin(%ld) ** 2 + max(%ld, 4.5) * 0.5",
                      i, i, i % 360, i % 10);
        v3_formula_variable* variables = nullptr;
        v3_formula_node* root = nullptr;
        v3_formula_error error;
        formula_parse(text, &variables, &root, false, &error, &pools);
        if (error.code != 0)
            return 1;
        sum += formula_evaluate(root, &error);
    }
    v3_formula_release_pools(&pools);
    std::printf("%.6f\n", sum);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const long n = argc > 2 ? std::atol(argv[2]) : 1000000;
    if (mode == "pool" || mode == "malloc")
        return pools(n, mode == "malloc");
    if (mode == "formula")
        return formulas(n);
    std::fprintf(stderr, "usage: bench_v3_base pool|malloc|formula N\n");
    return 2;
}
