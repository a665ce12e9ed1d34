#include "runtime/compress.h"
#include "runtime/fut.h"
#include "runtime/hashtable.h"
#include "runtime/mem.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_heap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

static void BM_mem_alloc_free_small(benchmark::State& state)
{
    for (auto _ : state) {
        void* p = mem_alloc(48);
        benchmark::DoNotOptimize(p);
        mem_free(p);
    }
}
BENCHMARK(BM_mem_alloc_free_small);

static void BM_malloc_free_small(benchmark::State& state)
{
    for (auto _ : state) {
        void* p = std::malloc(48);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_malloc_free_small);

static void BM_fixed_rec_pool(benchmark::State& state)
{
    mem_fixed_rec_pool pool("bench", 168, 100);
    for (auto _ : state) {
        void* p = pool.mem_new();
        benchmark::DoNotOptimize(p);
        pool.mem_free(p);
    }
}
BENCHMARK(BM_fixed_rec_pool);

static void BM_hashtable_store_find(benchmark::State& state)
{
    const auto n = static_cast<std::intptr_t>(state.range(0));
    for (auto _ : state) {
        hashtable_rec table;
        for (std::intptr_t i = 1; i <= n; ++i)
            table.store(reinterpret_cast<void*>(i * 8));
        for (std::intptr_t i = 1; i <= n; ++i)
            benchmark::DoNotOptimize(table.find(reinterpret_cast<void*>(i * 8)));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_hashtable_store_find)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

// Lookups alone in a table already filled: the cost per find stays flat
// from a thousand to ten million entries while the table keeps growing.
static void BM_hashtable_find(benchmark::State& state)
{
    const auto n = static_cast<std::intptr_t>(state.range(0));
    hashtable_rec table;
    for (std::intptr_t i = 1; i <= n; ++i)
        table.store(reinterpret_cast<void*>(i * 8));
    std::intptr_t i = 0;
    for (auto _ : state) {
        i = i % n + 1;
        benchmark::DoNotOptimize(table.find(reinterpret_cast<void*>(i * 8)));
    }
    state.counters["buckets"] = table.size();
}
BENCHMARK(BM_hashtable_find)->Arg(1000)->Arg(1000000)->Arg(10000000);

static void BM_zor_heap_put_get(benchmark::State& state)
{
    static char tag1, tag2;
    Zor_heap heap;
    std::vector<int> keys(1000);
    for (auto _ : state)
        for (int& k : keys) {
            heap.put_data(&k, &k, &tag1, &tag2);
            benchmark::DoNotOptimize(heap.get_data(&k, &tag1, &tag2));
        }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_zor_heap_put_get);

static void BM_mif_put_get_int(benchmark::State& state)
{
    Zor_mif_buffer_class buffer(4 * 10000);
    for (auto _ : state) {
        buffer.set_position(0);
        for (int32_t i = 0; i < 10000; ++i)
            buffer.put_int(i);
        buffer.set_position(0);
        int32_t sum = 0;
        for (int32_t i = 0; i < 10000; ++i)
            sum += buffer.get_int();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_mif_put_get_int);

static void BM_fut_match(benchmark::State& state)
{
    const std::string text = "some_fairly_long_file_name_of_a_model.zor";
    for (auto _ : state)
        benchmark::DoNotOptimize(fut_match(text.c_str(), "*model*.zor"));
}
BENCHMARK(BM_fut_match);

static void BM_compress_roundtrip(benchmark::State& state)
{
    std::string data;
    for (int i = 0; data.size() < 1000000; ++i)
        data += "object " + std::to_string(i) + " line 12.5 40.0 ";
    for (auto _ : state) {
        char* packed = nullptr;
        int32_t packed_length = 0;
        Zor_compress_tool::compress_buffer(data.data(), static_cast<int32_t>(data.size()), &packed, &packed_length);
        std::string copy(packed, static_cast<std::size_t>(packed_length));
        char* out = nullptr;
        int32_t out_length = 0;
        Zor_compress_tool::uncompress_buffer(copy.data(), packed_length, &out, &out_length);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_compress_roundtrip);

BENCHMARK_MAIN();
