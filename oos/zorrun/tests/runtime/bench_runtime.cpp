/*
 * Measures the speed of the runtime library's allocators, hash table, keyed heap, integer buffer,
 * wildcard match and compression with Google Benchmark. The loop over state is the timed part;
 * what stands before it is set-up and isn't counted. DoNotOptimize keeps the compiler from
 * dropping work whose result is otherwise unused. Two benchmarks serve as yardsticks: plain malloc
 * for mem_alloc, and a random cache line read for the table lookups. The lookup benchmarks and the
 * line read take their order from the same shuffle, so their figures can be set side by side.
 */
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
#include <utility>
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

// Uses the same 48 bytes and the same loop as the mem_alloc benchmark, so the difference between
// the two is the cost of the allocator. Change both sizes together.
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
    // Built once outside the loop, so creating the pool isn't timed. One record is out at a time,
    // which makes this the cost of taking and returning a record, not of growing the pool.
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
        // A new table for each iteration puts its growth from empty and its destruction into the
        // measured time.
        hashtable_rec table;
        // The keys are numbers dressed as pointers: 8, 16, 24 and so on, spaced like aligned
        // addresses. Counting from 1 avoids a null key. They point at nothing, so they must never
        // be dereferenced.
        for (std::intptr_t i = 1; i <= n; ++i)
            table.store(reinterpret_cast<void*>(i * 8));
        for (std::intptr_t i = 1; i <= n; ++i)
            benchmark::DoNotOptimize(table.find(reinterpret_cast<void*>(i * 8)));
    }
    // One item is a store together with its find, so the rate counts n per iteration and not 2n.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_hashtable_store_find)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

// Lookups alone in a table already filled, in an order unrelated to the
// order of storing (a fixed shuffle), so that neither the slots nor the
// data are met one after the other; items_per_second gives the finds. The
// keys of the records table live inside records of their own, as the number
// translator of a read keeps them, so a find also reads the record it hits.
namespace {
// Returns the numbers 1 to n, each once, in a shuffled order. The seed is fixed, so runs with the
// same n measure the same sequence.
std::vector<std::intptr_t> shuffled(std::intptr_t n)
{
    std::vector<std::intptr_t> order(static_cast<std::size_t>(n));
    for (std::intptr_t i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i + 1;
    uint64_t seed = 0x2545f4914f6cdd1dull;
    // Walks down from the end and swaps each place with one at or before it: with i = 4, slot 3
    // changes with one of slots 0 to 3. Stopping at 1 leaves an empty or one-element list alone.
    // The shift takes the upper bits of the generator, as the low bits of such a sequence repeat
    // after short periods.
    for (std::size_t i = order.size(); i > 1; --i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        std::swap(order[i - 1], order[(seed >> 33) % i]);
    }
    return order;
}

struct Keyed {
    uint32_t key;
    uint32_t value;
};
long keyed_number(void* key) { return *static_cast<uint32_t*>(key); }
// Zero means equal, as with strcmp; the result gives no ordering.
int keyed_compare(void* a, void* b) { return *static_cast<uint32_t*>(a) != *static_cast<uint32_t*>(b); }
// Returns the address of the key inside the record, not a copy, so a record has to stay in place
// while a table refers to it.
void* keyed_key(void* datum) { return &static_cast<Keyed*>(datum)->key; }
}  // namespace

static void BM_hashtable_find(benchmark::State& state)
{
    const auto n = static_cast<std::intptr_t>(state.range(0));
    hashtable_rec table;
    for (std::intptr_t i = 1; i <= n; ++i)
        table.store(reinterpret_cast<void*>(i * 8));
    const std::vector<std::intptr_t> order = shuffled(n);
    // The library decides how many iterations run, so the index wraps round at the end of the
    // order. This needs n to be at least 1.
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.find(reinterpret_cast<void*>(order[i] * 8)));
        if (++i == order.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["buckets"] = table.size();
}
BENCHMARK(BM_hashtable_find)->Arg(1000)->Arg(1000000)->Arg(10000000);

static void BM_hashtable_find_records(benchmark::State& state)
{
    const auto n = static_cast<std::intptr_t>(state.range(0));
    // Sized in full before the first add, because the table receives the addresses of these
    // elements and a reallocation would leave them dangling.
    std::vector<Keyed> records(static_cast<std::size_t>(n));
    hashtable_rec table(0, keyed_number, keyed_compare, keyed_key);
    const std::vector<std::intptr_t> order = shuffled(n);
    // Stored in the shuffled order, so that a record's place says nothing
    // of its slot's.
    for (std::intptr_t k : order) {
        Keyed& r = records[static_cast<std::size_t>(k - 1)];
        // Filled in before the add, since the table's callbacks read the key out of the record.
        r = {static_cast<uint32_t>(k), static_cast<uint32_t>(k)};
        table.add(&r);
    }
    const std::vector<std::intptr_t> lookups = shuffled(n);
    std::size_t i = 0;
    for (auto _ : state) {
        // A bare number is enough for a lookup, because the callbacks read nothing but the
        // uint32_t they are pointed at.
        uint32_t key = static_cast<uint32_t>(lookups[i]);
        benchmark::DoNotOptimize(table.find(&key));
        if (++i == lookups.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_hashtable_find_records)->Arg(1000)->Arg(1000000)->Arg(10000000);

// The floor under a find: one read of a cache line picked at random in an
// array as large as the table's slots at that many entries (a power of two
// of lines, a line for every three entries or more). Past the caches no
// table does better than this.
static void BM_random_line_read(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::size_t lines = 2;
    // Doubles until three entries per line cover n. For 1000, 256 lines cover only 768, so it
    // stops at 512.
    while (lines * 3 < n)
        lines *= 2;
    // The alignment makes each element exactly one 64-byte line, so a read never straddles two.
    struct alignas(64) Line {
        uint64_t word[8];
    };
    std::vector<Line> memory(lines);
    for (std::size_t i = 0; i < lines; ++i)
        memory[i].word[0] = i;
    const std::vector<std::intptr_t> order = shuffled(static_cast<std::intptr_t>(n));
    std::size_t i = 0;
    uint64_t sum = 0;
    for (auto _ : state) {
        auto x = static_cast<uint64_t>(order[i]) * 0x9e3779b97f4a7c15ull;
        // The multiplication scatters neighbouring numbers. The mask replaces a modulo and is
        // correct only because lines is a power of two.
        sum += memory[(x >> 20) & (lines - 1)].word[0];
        benchmark::DoNotOptimize(sum);
        if (++i == order.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_random_line_read)->Arg(1000)->Arg(1000000)->Arg(10000000);

static void BM_zor_heap_put_get(benchmark::State& state)
{
    static char tag1, tag2;
    // The heap outlives the iterations, so from the second pass on each put meets a key that was
    // already stored.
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
    // Room for 10000 integers of four bytes each; the count in both loops has to match it.
    Zor_mif_buffer_class buffer(4 * 10000);
    for (auto _ : state) {
        buffer.set_position(0);
        for (int32_t i = 0; i < 10000; ++i)
            buffer.put_int(i);
        // Writing has moved the position to the end, so it must go back to 0 before the values are
        // read.
        buffer.set_position(0);
        // The sum of 0 to 9999 is 49995000, which fits in 32 bits.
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
    // The name matches the pattern: the first star has to pass over a long prefix to reach
    // "model", and the second matches nothing.
    const std::string text = "some_fairly_long_file_name_of_a_model.zor";
    for (auto _ : state)
        benchmark::DoNotOptimize(fut_match(text.c_str(), "*model*.zor"));
}
BENCHMARK(BM_fut_match);

static void BM_compress_roundtrip(benchmark::State& state)
{
    std::string data;
    // Builds just over a million bytes of similar phrases with a running number, so the input is
    // repetitive without being constant.
    for (int i = 0; data.size() < 1000000; ++i)
        data += "object " + std::to_string(i) + " line 12.5 40.0 ";
    for (auto _ : state) {
        char* packed = nullptr;
        int32_t packed_length = 0;
        Zor_compress_tool::compress_buffer(data.data(), static_cast<int32_t>(data.size()), &packed, &packed_length);
        // This copy lies inside the loop and counts towards the measured time.
        std::string copy(packed, static_cast<std::size_t>(packed_length));
        char* out = nullptr;
        int32_t out_length = 0;
        Zor_compress_tool::uncompress_buffer(copy.data(), packed_length, &out, &out_length);
        benchmark::DoNotOptimize(out);
    }
    // Counts the uncompressed size once per round trip, so the rate covers packing and unpacking
    // together.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_compress_roundtrip);

BENCHMARK_MAIN();
