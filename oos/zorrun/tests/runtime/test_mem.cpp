#include "runtime/mem.h"
#include "runtime/mem_map_ahead.h"
#include "runtime/mem_map_aside.h"
#include "runtime/mes_print.h"
#include "thread_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <set>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace {

// The word in front of a block that holds its magic number.
std::uint32_t* magic_of(void* block) { return reinterpret_cast<std::uint32_t*>(static_cast<char*>(block) - 8); }

} // namespace

TEST(Mem, BlocksOfEverySizeKeepTheirBytesThroughRealloc)
{
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{7999},
                             std::size_t{8000}, std::size_t{8001}, std::size_t{100000}}) {
        auto* p = static_cast<unsigned char*>(mem_alloc(size));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << size;
        for (std::size_t i = 0; i < size; ++i)
            p[i] = static_cast<unsigned char>(i * 7);
        // Grow across the small/large border and shrink back.
        p = static_cast<unsigned char*>(mem_realloc(p, size + 9000));
        ASSERT_NE(p, nullptr);
        for (std::size_t i = 0; i < size; ++i)
            ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7)) << size;
        p = static_cast<unsigned char*>(mem_realloc(p, size / 2));
        for (std::size_t i = 0; i < size / 2; ++i)
            ASSERT_EQ(p[i], static_cast<unsigned char>(i * 7)) << size;
        mem_free(p);
    }
}

TEST(Mem, CallocZeroesAndRefusesOverflow)
{
    auto* p = static_cast<unsigned char*>(mem_calloc(100, 3));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(p[i], 0);
    mem_free(p);
    EXPECT_EQ(mem_calloc(SIZE_MAX / 2, 4), nullptr);
    EXPECT_EQ(mem_realloc(nullptr, SIZE_MAX - 4), nullptr);
    mem_free(nullptr); // ignored
}

TEST(Mem, DamagedSizeWordIsReportedAndTheBlockLeftAlone)
{
    for (std::size_t size : {std::size_t{32}, std::size_t{20000}}) {
        void* p = mem_alloc(size);
        const std::uint32_t saved = *magic_of(p);
        *magic_of(p) = 0x12345678;
        Mes_print_capture captured;
        mem_free(p);
        EXPECT_EQ(mem_realloc(p, size * 2), nullptr);
        const std::string out = captured.take();
        EXPECT_NE(out.find("memory size flag overwritten in mem_free"), std::string::npos) << out;
        *magic_of(p) = saved;
        mem_free(p);
    }
}

#if !defined(ZOR_SANITIZE)
TEST(Mem, SecondFreeAndDamagedFreeListAreReported)
{
    void* p = mem_alloc(48);
    mem_free(p);
    Mes_print_capture captured;
    mem_free(p);
    EXPECT_NE(captured.take().find("memory size flag overwritten in mem_free"),
              std::string::npos);

    // A freed block whose header was overwritten is not handed out again.
    void* q = mem_alloc(48);
    EXPECT_EQ(q, p); // the free list gives the block back
    mem_free(q);
    *magic_of(q) = 0;
    void* r = mem_alloc(48);
    EXPECT_NE(captured.take().find("memory size flag overwritten in mem_alloc"),
              std::string::npos);
    EXPECT_NE(r, q);
    mem_free(r);
}
#endif

TEST(Mem, DebugSwitchAnswersThePreviousSetting)
{
    EXPECT_EQ(mem_debug(1), 0);
    auto* p = static_cast<unsigned char*>(mem_alloc(8));
    EXPECT_EQ(p[0], 0xcd); // fresh blocks are filled so stale reads stand out
    mem_free(p);
    EXPECT_EQ(mem_debug(0), 1);
    EXPECT_FALSE(mem_is_debugging());
}

struct Counted : mem_base_class {
    double values[40];
};

TEST(Mem, BaseClassObjectsUseTheAllocator)
{
    auto* c = new Counted;
    c->values[39] = 2.5;
    EXPECT_EQ(*magic_of(c), 0x5a4d454du);
    delete c;
}

TEST(MemFixedRecPool, BothArgumentOrdersMakeALinkedPool)
{
    {
        mem_fixed_rec_pool a("pick_info", 76, 100);
        mem_fixed_rec_pool b(28, 100, "save_cursor");
        EXPECT_STREQ(a.name(), "pick_info");
        EXPECT_STREQ(b.name(), "save_cursor");
        EXPECT_GE(a.record_size(), 76u);
        EXPECT_EQ(b.records_per_chunk(), 100);
        EXPECT_EQ(mem_fixed_rec_pool::first_pool(), &b);
        EXPECT_EQ(b.next_pool(), &a);
    }
    for (auto* p = mem_fixed_rec_pool::first_pool(); p; p = p->next_pool()) {
        EXPECT_STRNE(p->name(), "pick_info");
        EXPECT_STRNE(p->name(), "save_cursor");
    }
}

TEST(MemFixedRecPool, RecordsAreDistinctAlignedAndReused)
{
    mem_fixed_rec_pool pool("lock_action", 8, 3);
    std::set<void*> seen;
    void* records[10];
    for (void*& r : records) {
        r = pool.mem_new();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(r) % alignof(std::max_align_t), 0u);
        std::memset(r, 0xab, 8);
        EXPECT_TRUE(seen.insert(r).second);
    }
    EXPECT_EQ(pool.records_in_use(), 10);
    pool.mem_free(records[4]);
    pool.mem_free(nullptr);
    EXPECT_EQ(pool.records_in_use(), 9);
    void* again = pool.mem_new();
#if !defined(ZOR_SANITIZE)
    EXPECT_EQ(again, records[4]); // the last record given back comes first
#endif
    pool.mem_free(again);
    // Records still out are released with the pool.
}

TEST(MemFixedRecPool, RecordsAreRoundedToTheAlignmentAsked)
{
    struct Case {
        std::size_t size, alignment, record;
    };
    const std::size_t any = alignof(std::max_align_t);
    const Case cases[] = {
        {40, 8, 40},                   // the class's own alignment: nothing wasted
        {40, any, (40 + any - 1) / any * any},
        {4, 8, 8},                     // never smaller than the free-list link
        {40, 1, 40},                   // never less aligned than a pointer
        {40, 12, (40 + any - 1) / any * any},  // not a power of two: aligned for any type
        {40, 2 * any, (40 + any - 1) / any * any},  // beyond what chunks give: aligned for any type
    };
    for (const Case& c : cases) {
        mem_fixed_rec_pool pool("aligned", c.size, 4, c.alignment);
        EXPECT_EQ(pool.record_size(), c.record) << c.size << " bytes at " << c.alignment;
        // Records of every chunk keep the alignment and do not overlap.
        std::set<std::uintptr_t> starts;
        for (int i = 0; i < 9; ++i) {
            void* r = pool.mem_new();
            std::memset(r, i, c.record);
            starts.insert(reinterpret_cast<std::uintptr_t>(r));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(r) % (c.record % any == 0 ? any : alignof(void*)), 0u);
        }
        std::uintptr_t previous = 0;
        for (std::uintptr_t start : starts) {
            EXPECT_TRUE(previous == 0 || start - previous >= c.record);
            previous = start;
        }
    }
}

// A pool that keeps growing moves on to ever larger chunks, the largest
// taken apart from the heap: records of every chunk stay apart and whole.
TEST(MemFixedRecPool, ManyRecordsThroughGrowingChunksStayApartAndWhole)
{
    for (std::size_t size : {std::size_t{24}, std::size_t{128}, std::size_t{3000}}) {
        mem_fixed_rec_pool pool("growing", size, 7, 8);
        std::vector<std::uint64_t*> records;
        const std::size_t count = (std::size_t(24) << 20) / size;  // several of the largest chunks
        for (std::size_t i = 0; i < count; ++i) {
            auto* r = static_cast<std::uint64_t*>(pool.mem_new());
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(r) % 8, 0u);
            r[0] = i;
            r[size / 8 - 1] = ~i;
            records.push_back(r);
        }
        std::set<std::uint64_t*> starts(records.begin(), records.end());
        ASSERT_EQ(starts.size(), count) << size;
        const std::uint64_t* previous = nullptr;
        for (const std::uint64_t* r : starts) {
            ASSERT_TRUE(previous == nullptr || std::size_t(r - previous) * 8 >= size) << size;
            previous = r;
        }
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_TRUE(records[i][0] == i && records[i][size / 8 - 1] == ~i) << size << " record " << i;
        EXPECT_EQ(pool.records_in_use(), long(count));
        EXPECT_EQ(pool.records_per_chunk(), 7);
    }
}

// Pools of one arena take fresh records in the order they are asked for,
// side by side across the pools and through many chunks, each at its
// alignment; a freed record goes back to its own pool only.
// A source of chunks that fails after a number of chunks.
int chunks_left = 0;
void* counted_chunk(std::size_t bytes)
{
    if (chunks_left == 0)
        return nullptr;
    --chunks_left;
    return std::malloc(bytes);
}

TEST(MemFixedRecPool, UnderARuleChunksHaveFixedSizesAndAreUsedInTheirOrder)
{
    chunks_left = 2;
    mem_fixed_rec_pool pool("ruled", 20, 8, mem_chunk_rule{3, 2, counted_chunk});
    ASSERT_TRUE(pool.has_chunks());
    EXPECT_EQ(pool.record_size(), 24u);
    std::vector<char*> first;
    for (int k = 0; k < 5; ++k)
        first.push_back(static_cast<char*>(pool.mem_new_in_order()));
    // Three records side by side, then the second chunk of two.
    EXPECT_EQ(first[1] - first[0], 24);
    EXPECT_EQ(first[2] - first[1], 24);
    EXPECT_EQ(first[4] - first[3], 24);
    EXPECT_EQ(pool.records_in_use(), 5);
    for (char* r : first)
        EXPECT_TRUE(pool.owns(r));
    EXPECT_FALSE(pool.owns(first[0] + 8));
    int outside = 0;
    EXPECT_FALSE(pool.owns(&outside));
    // The source is used up: a freed record comes back, then nothing.
    pool.mem_free(first[1]);
    EXPECT_EQ(pool.mem_new_in_order(), first[1]);
    EXPECT_EQ(pool.mem_new_in_order(), nullptr);
    EXPECT_EQ(pool.records_in_use(), 5);
    // Started again: the same chunks in the same order, the free list forgotten.
    pool.mem_free(first[4]);
    pool.restart();
    EXPECT_EQ(pool.records_in_use(), 0);
    for (char* r : first)
        EXPECT_EQ(pool.mem_new_in_order(), r);
    // The current chunk comes before the free list.
    chunks_left = 1;
    pool.restart();
    void* a = pool.mem_new_in_order();
    pool.mem_free(a);
    EXPECT_EQ(pool.mem_new_in_order(), first[1]);

    chunks_left = 0;
    mem_fixed_rec_pool none("ruled", 8, 8, mem_chunk_rule{4, 4, counted_chunk});
    EXPECT_FALSE(none.has_chunks());
    EXPECT_EQ(none.mem_new_in_order(), nullptr);
}

TEST(MemPoolClass, UnderARuleChunksHaveTheirSizesAndLargeBlocksGoApart)
{
    chunks_left = 3;
    mem_pool_class pool("ruled", mem_scratch_rule{24, 16, 8, counted_chunk, false, false});
    ASSERT_TRUE(pool.has_chunks());
    char* a = static_cast<char*>(pool.mem_new_or_null(5));
    char* b = static_cast<char*>(pool.mem_new_or_null(16));
    EXPECT_EQ(b - a, 8); // rounded to the rule's 8, and ending at the first chunk's end
    // Larger than a later chunk: from the source, apart, the caller's to give back.
    void* apart = pool.mem_new_or_null(40);
    ASSERT_NE(apart, nullptr);
    std::free(apart);
    EXPECT_EQ(chunks_left, 1);
    char* c = static_cast<char*>(pool.mem_new_or_null(16));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c < a || c > b + 16);
    // The source is used up.
    EXPECT_EQ(pool.mem_new_or_null(8), nullptr);

    // Refused large blocks, and a block that would end at the chunk's end
    // starts a new chunk.
    chunks_left = 3;
    mem_pool_class strict("strict", mem_scratch_rule{16, 16, 8, counted_chunk, true, true});
    EXPECT_EQ(strict.mem_new_or_null(24), nullptr);
    char* x = static_cast<char*>(strict.mem_new_or_null(8));
    char* y = static_cast<char*>(strict.mem_new_or_null(8));
    EXPECT_NE(y - x, 8);
    EXPECT_NE(strict.mem_new_or_null(16), nullptr); // a fresh chunk takes a block of its size
    chunks_left = 0;
    mem_pool_class none("none", mem_scratch_rule{16, 16, 8, counted_chunk, false, false});
    EXPECT_FALSE(none.has_chunks());
    EXPECT_EQ(none.mem_new_or_null(8), nullptr);
}

TEST(MemRecordArena, PoolsShareFreshMemoryInTheOrderOfAsking)
{
    mem_record_arena arena("shared");
    mem_fixed_rec_pool small("small", 24, 8, arena);
    mem_fixed_rec_pool large("large", 48, 16, arena);
    struct Made {
        std::uint64_t* record;
        std::size_t size;
    };
    std::vector<Made> made;
    for (std::size_t i = 0; i < 200000; ++i) {
        const bool big = i % 3 == 0;
        auto* r = static_cast<std::uint64_t*>(big ? large.mem_new() : small.mem_new());
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(r) % (big ? 16 : 8), 0u);
        r[0] = i;
        r[(big ? 48 : 24) / 8 - 1] = ~i;
        made.push_back({r, big ? std::size_t(48) : std::size_t(24)});
    }
#if !defined(ZOR_SANITIZE)
    // Within a chunk a record follows the one asked for before it.
    std::size_t adjacent = 0;
    for (std::size_t i = 1; i < made.size(); ++i) {
        const auto step = reinterpret_cast<char*>(made[i].record) - reinterpret_cast<char*>(made[i - 1].record);
        if (step >= static_cast<std::ptrdiff_t>(made[i - 1].size) && step < static_cast<std::ptrdiff_t>(made[i - 1].size) + 16)
            ++adjacent;
    }
    EXPECT_GT(adjacent, made.size() - 20);
#endif
    for (std::size_t i = 0; i < made.size(); ++i)
        ASSERT_TRUE(made[i].record[0] == i && made[i].record[made[i].size / 8 - 1] == ~i) << "record " << i;
    small.mem_free(made[1].record);
    const long small_made = long(made.size()) - long((made.size() + 2) / 3);
    EXPECT_EQ(small.records_in_use(), small_made - 1);
    void* again = small.mem_new();
    void* other = large.mem_new();
#if !defined(ZOR_SANITIZE)
    EXPECT_EQ(again, made[1].record);
    EXPECT_NE(other, made[1].record);
#endif
    (void)again;
    (void)other;
}

// Records taken in turn from two lanes lie in order within each lane, as if
// the other lane's were not asked for; a lane goes on where it stood.
TEST(MemRecordArena, EachLaneKeepsItsRecordsInOrderOfAsking)
{
    mem_record_arena arena("lanes");
    EXPECT_EQ(arena.lane(), 0);
    std::vector<char*> taken[mem_record_arena::lanes];
    for (int i = 0; i < 60000; ++i) {
        const int lane = (i / 3) % 2;  // three in one lane, three in the other
        arena.select_lane(lane);
        auto* r = static_cast<char*>(arena.take(40, 8));
        std::memset(r, lane + 1, 40);
        taken[lane].push_back(r);
    }
    for (const auto& records : taken) {
        std::size_t adjacent = 0;
        for (std::size_t i = 1; i < records.size(); ++i)
            adjacent += records[i] - records[i - 1] == 40 ? 1 : 0;
        EXPECT_GT(adjacent, records.size() - 20);
    }
    for (int lane = 0; lane < mem_record_arena::lanes; ++lane)
        for (char* r : taken[lane])
            ASSERT_TRUE(r[0] == lane + 1 && r[39] == lane + 1);
    EXPECT_EQ(arena.select_lane(0), 1);
    EXPECT_EQ(arena.take(40, 8), taken[0].back() + 40);
    // An unknown lane leaves the selected one.
    EXPECT_EQ(arena.select_lane(mem_record_arena::lanes), 0);
    EXPECT_EQ(arena.select_lane(-1), 0);
    EXPECT_EQ(arena.lane(), 0);
}

TEST(MemPoolClass, BlocksComeFromChunksAndOversizedOnesFit)
{
    mem_pool_class pool(2000, "value_entry_pool");
    EXPECT_EQ(mem_pool_class::first_pool(), &pool);
    std::set<std::uintptr_t> starts;
    for (std::size_t size : {1u, 10u, 100u, 1999u, 5000u, 3u}) {
        auto* p = static_cast<char*>(pool.mem_new(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        std::memset(p, 'x', size);
        EXPECT_TRUE(starts.insert(reinterpret_cast<std::uintptr_t>(p)).second);
    }
    mem_pool_class other("scratch", 64);
    EXPECT_EQ(mem_pool_class::first_pool(), &other);
    EXPECT_EQ(other.next_pool(), &pool);
}

// Pages mapped at once keep what the block holds, at its unaligned ends
// too, and the rest of the block is as writable as before.
TEST(Mem, PagesMappedAtOnceKeepTheBlocksBytes)
{
    constexpr std::size_t bytes = 3 * 4096 + 1000;
    std::vector<unsigned char> heap(bytes + 64);
    unsigned char* block = heap.data() + 17;
    for (std::size_t i = 0; i < 5000; ++i)
        block[i] = static_cast<unsigned char>(i * 7 + 1);
    mem_map_pages_now(block, bytes);
    mem_map_pages_now(block, 10);
    mem_map_pages_now(nullptr, bytes);
    for (std::size_t i = 0; i < 5000; ++i)
        ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7 + 1)) << i;
    std::memset(block + 5000, 0xa5, bytes - 5000);
    EXPECT_EQ(block[bytes - 1], 0xa5);
}

TEST(MemMapAhead, LargeBlocksComeFromTheReadyOnesAndTheRestIsGivenBack)
{
    constexpr std::size_t block = std::size_t(2) << 20;
    std::vector<void*> blocks;
    {
        mem_map_ahead ahead(8 * block, 4 * block);
        // A second one while the first lives does nothing.
        mem_map_ahead second(8 * block);
        EXPECT_EQ(second.blocks_made(), 0u);
        // The thread stops at the window until blocks are taken.
        for (int i = 0; i < 10000 && ahead.blocks_made() < 4; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(ahead.blocks_made(), 4u);
        for (int i = 0; i < 3; ++i) {
            void* b = mem_alloc_mapped(block - 4096);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % block, 0u);
            std::memset(b, 0x5a, block - 4096);
            blocks.push_back(b);
        }
        EXPECT_EQ(ahead.blocks_taken(), 3u);
        // Small blocks and blocks larger than one are not taken from it.
        void* small = mem_alloc_mapped(1000);
        void* large = mem_alloc_mapped(3 * block);
        EXPECT_EQ(ahead.blocks_taken(), 3u);
        std::free(small);
        std::free(large);
        // It never makes more than it was asked for.
        for (int i = 0; i < 8; ++i)
            if (void* b = mem_alloc_mapped(block))
                blocks.push_back(b);
        for (int i = 0; i < 10000 && ahead.blocks_made() < 8; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(ahead.blocks_made(), 8u);
        EXPECT_LE(ahead.blocks_taken(), 8u);
    }
    for (void* b : blocks)
        std::free(b);
}


TEST(MemMapAhead, TheWorksProgressBoundsTheBlocksMadeFromHalfWayOn)
{
    constexpr std::size_t block = std::size_t(2) << 20;
    // Waits until the thread made `made` blocks, then a while longer for
    // any it should not make.
    const auto made_settles_at = [](const mem_map_ahead& ahead, std::size_t made) {
        for (int i = 0; i < 10000 && ahead.blocks_made() < made; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ahead.blocks_made();
    };
    std::vector<void*> blocks;
    const auto take = [&blocks](int n) {
        for (int i = 0; i < n; ++i)
            if (void* b = mem_alloc_mapped(block))
                blocks.push_back(b);
    };
    {
        mem_map_ahead ahead(16 * block, 4 * block);
        // Before half way the rate says nothing, nor does the work of a
        // second one made while it lives: the window is filled.
        ahead.progress(0.1);
        mem_map_ahead nested(16 * block);
        nested.progress(0.9);
        EXPECT_EQ(made_settles_at(ahead, 4), 4u);
        take(2);
        // Two blocks for half the work: two more for the rest, made already.
        // The takes wake the thread, which may make one or two of the
        // window's before it is told; without the bound it would go on to
        // eight once four are taken.
        ahead.progress(0.5);
        take(2);
        EXPECT_EQ(ahead.blocks_taken(), 4u);
        const std::size_t made = made_settles_at(ahead, 4);
        EXPECT_GE(made, 4u);
        EXPECT_LE(made, 6u);
        // A rate that grew lets it make more again, up to its window.
        ahead.progress(0.5);
        EXPECT_EQ(made_settles_at(ahead, 8), 8u);
        // All that was made taken: the bound of eight holds the thread where
        // its window would let it make four more.
        take(4);
        EXPECT_EQ(made_settles_at(ahead, 8), 8u);
        // Half way with eight taken: eight more, the window's four first.
        ahead.progress(0.5);
        EXPECT_EQ(made_settles_at(ahead, 12), 12u);
    }
    for (void* b : blocks)
        std::free(b);
}


TEST(MemMapAhead, ItsThreadLeavesTheProcessSignalsToTheOthers)
{
    constexpr std::size_t block = std::size_t(2) << 20;
    // Started from a thread that holds nothing, so only the start can hold.
    sigset_t none, previous;
    sigemptyset(&none);
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &none, &previous), 0);
    struct Back {
        sigset_t mask;
        ~Back() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } back{previous};
    const std::set<long> before = threads_here();
    mem_map_ahead ahead(4 * block, block);
    for (int i = 0; i < 10000 && ahead.blocks_made() < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(ahead.blocks_made(), 1u);
    std::vector<long> made;
    for (long id : threads_here())
        if (before.count(id) == 0)
            made.push_back(id);
    ASSERT_EQ(made.size(), 1u);
    // Waiting at its window, it has long taken the mask it was started with.
    const unsigned long long mask = held_once_waiting(made[0]);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1})
        EXPECT_TRUE(holds(mask, signal)) << signal;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        EXPECT_FALSE(holds(mask, signal)) << signal;
    sigset_t now;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, nullptr, &now), 0);
    EXPECT_EQ(sigismember(&now, SIGINT), 0);
}

namespace {

// How many of the block's pages are in memory.
std::size_t resident_pages(void* block, std::size_t bytes)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in((bytes + page - 1) / page);
    if (mincore(block, bytes, in.data()) != 0)
        return 0;
    return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return (c & 1) != 0; }));
}

}  // namespace

// The thread maps every page of fresh blocks, from either end, and changes
// none of their bytes.
TEST(MemMapAside, ItsThreadMapsTheWholeBlocksAndKeepsWhatTheyHold)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = (std::size_t(1) << 20) + 3 * page;  // five pieces, the last short
    const std::size_t second = (std::size_t(600) << 10) + page;   // three, from the end
    void* block = mmap(nullptr, bytes + second, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    auto* at = static_cast<unsigned char*>(block);
    for (std::size_t i = 0; i < page; ++i)
        at[i] = static_cast<unsigned char>(i * 13 + 5);
    at[bytes - 1] = 0x3c;
    at[bytes + second - 1] = 0xc3;
    ASSERT_LT(resident_pages(block, bytes + second), (bytes + second) / page);
    {
        mem_map_aside aside({{block, bytes, false}, {at + bytes, second, true}});
        ASSERT_EQ(aside.pieces(), 8u);
        for (int i = 0; i < 10000 && aside.pieces_mapped() < aside.pieces(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(aside.pieces_mapped(), 8u);
    }
    EXPECT_EQ(resident_pages(block, bytes + second), (bytes + second) / page);
    for (std::size_t i = 0; i < page; ++i)
        ASSERT_EQ(at[i], static_cast<unsigned char>(i * 13 + 5)) << i;
    EXPECT_EQ(at[bytes - 1], 0x3c);
    EXPECT_EQ(at[bytes + second - 1], 0xc3);
    EXPECT_EQ(at[bytes / 2], 0);
    EXPECT_EQ(munmap(block, bytes + second), 0);
    // Nothing to map: no thread.
    char one = 0;
    EXPECT_EQ(mem_map_aside({{nullptr, bytes, false}, {&one, 0, true}}).pieces(), 0u);
}

// A block with a unit is mapped no further than permitted: the piece that
// begins within the permitted units, then the rest once permitted.
TEST(MemMapAside, ABlockWithAUnitWaitsForItsPermission)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = std::size_t(1) << 20;  // four pieces
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    {
        mem_map_aside aside({{block, bytes, false, page}});
        ASSERT_EQ(aside.pieces(), 4u);
        for (int i = 0; i < 10000 && aside.pieces_mapped() < 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(aside.pieces_mapped(), 1u);
        EXPECT_EQ(resident_pages(block, bytes), bytes / 4 / page);
        aside.permit(bytes / page);
        for (int i = 0; i < 10000 && aside.pieces_mapped() < 4; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(aside.pieces_mapped(), 4u);
    }
    EXPECT_EQ(resident_pages(block, bytes), bytes / page);
    EXPECT_EQ(munmap(block, bytes), 0);
}
