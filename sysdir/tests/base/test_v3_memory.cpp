// Record pools, the chunk allocator, the general allocator's size classes
// and the named pools.

#include "../../src/base/s_v3_memory_internal.h"
#include "v3_base/v3_memory.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// Checks the allocators by the addresses, counts and messages they give, from the record pools
// down to the general allocator and its size classes. Reuse is shown by comparing addresses: a
// freed or reinitialised place must come back as the same pointer. The general allocator's state
// is shared by the tests, so its counters are compared before and after and not with fixed
// numbers. Cases that end the program run in a child process, as does the closing test of the exit
// status.
TEST(V3_pools, FixedPoolReusesItsBlocksInChainOrderAfterReinit)
{
    // Records of 20 bytes are rounded up to 24. The first block holds 10 and each further one 4,
    // so the 14 records taken below fill two blocks exactly.
    v3_pool* pool = pool_init(true, 10, 4, 20);
    EXPECT_EQ(pool_record_size(pool), 24);
    std::vector<char*> first;
    for (int i = 0; i < 14; ++i)
        first.push_back(static_cast<char*>(pool_new_record(pool)));
    // Records of one block lie side by side; the eleventh starts a block.
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(first[i] - first[i - 1], 24);
    for (int i = 11; i < 14; ++i)
        EXPECT_EQ(first[i] - first[i - 1], 24);
    EXPECT_EQ(pool_in_use(pool), 14);

    EXPECT_EQ(pool_reinit(pool), 0);
    EXPECT_EQ(pool_in_use(pool), 0);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(pool_new_record(pool), first[i]) << i;
    // Past the kept blocks a new one comes.
    const std::set<char*> old(first.begin(), first.end());
    EXPECT_EQ(old.count(static_cast<char*>(pool_new_record(pool))), 0u);
    EXPECT_EQ(pool_free_pool(&pool, true), 0);
    EXPECT_EQ(pool, nullptr);
}

TEST(V3_pools, FreedRecordsComeBackAndStrangersAreRefused)
{
    v3_pool* pool = pool_init(true, 4, 4, 16);
    void* a = pool_new_record(pool);
    void* b = pool_new_record(pool);
    // Freeing sets the caller's pointer to null, so the address is kept for the comparison further
    // down.
    void* b_address = b;
    pool_new_record(pool);
    pool_new_record(pool);
    EXPECT_EQ(pool_free_record(pool, &b), 0);
    EXPECT_EQ(b, nullptr);
    // The pointer is null by now; freeing it again does nothing and the count stays at 3.
    EXPECT_EQ(pool_free_record(pool, &b), 0);
    EXPECT_EQ(pool_in_use(pool), 3);

    alignas(8) char elsewhere[16];
    void* stranger = elsewhere;
    // This address lies within the pool's block but not at the start of a record, so a check of
    // the block's bounds alone would accept it.
    void* inside = static_cast<char*>(a) + 4;
    {
        Mes_print_capture capture;
        pool_free_record(pool, &stranger);
        pool_free_record(pool, &inside);
        EXPECT_EQ(capture.text(), "\nRecord doesn't belong to the specified pool !\n"
                                  "\nRecord doesn't belong to the specified pool !\n");
    }
    // A refused pointer is left as it was, unlike one that was freed.
    EXPECT_EQ(stranger, elsewhere);
    EXPECT_EQ(pool_in_use(pool), 3);
    // The free list was left alone: with the block used up, the freed
    // record is the next one.
    EXPECT_EQ(pool_new_record(pool), b_address);

    {
        Mes_print_capture capture;
        // Without force a pool in use is kept and the number of its records returned: three were
        // left and one was taken again, which makes 4. With force it goes all the same.
        EXPECT_EQ(pool_free_pool(&pool, false), 4);
        EXPECT_EQ(capture.text(), "\nError in function 'pool_free_pool'.\nThe specified pool wasn't empty.\n"
                                  "There are 4 records left.\n\n");
    }
    EXPECT_NE(pool, nullptr);
    EXPECT_EQ(pool_free_pool(&pool, true), 0);
    v3_pool* none = nullptr;
    EXPECT_EQ(pool_free_pool(&none, false), 0);
}

TEST(V3_pools, VariablePoolCutsRecordsAndGivesLargeOnesApart)
{
    v3_pool* pool = pool_init(false, 64, 32, 0);
    // The 5 bytes are rounded up to 8, which is where the next record begins.
    char* a = static_cast<char*>(pool_new_var_record(pool, 5));
    char* b = static_cast<char*>(pool_new_var_record(pool, 8));
    EXPECT_EQ(b - a, 8);
    char* large = static_cast<char*>(pool_new_var_record(pool, 100));
    ASSERT_NE(large, nullptr);
    // The cursor did not move for the separate block.
    EXPECT_EQ(static_cast<char*>(pool_new_var_record(pool, 8)) - b, 8);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % 8, 0u);
    // The large record is a block of its own, so the test gives it back itself.
    v3_mem_free(large);
    // The fixed-pool operations do nothing for it.
    EXPECT_EQ(pool_reinit(pool), 0);
    EXPECT_EQ(pool_free_pool(&pool, false), 0);
}

TEST(V3_pools, MisuseEndsWithStatusFour)
{
    EXPECT_EXIT(pool_new_record(nullptr), testing::ExitedWithCode(4), "");
    EXPECT_EXIT(
        {
            v3_pool* variable = pool_init(false, 64, 64, 0);
            pool_new_record(variable);
        },
        testing::ExitedWithCode(4), "");
    EXPECT_EXIT(
        {
            v3_pool* fixed = pool_init(true, 4, 4, 8);
            pool_new_var_record(fixed, 8);
        },
        testing::ExitedWithCode(4), "");
}

TEST(V3_pools, ExhaustedMemoryEndsWithStatusFour)
{
    // With one record to a block, the loop has to ask for new blocks while system allocations
    // fail. The failure is switched on in the child only and can't reach later tests.
    EXPECT_EXIT(
        {
            v3_pool* pool = pool_init(true, 1, 1, 8);
            v3_mem_fail_system_allocations(0);
            for (int i = 0; i < 3; ++i)
                pool_new_record(pool);
        },
        testing::ExitedWithCode(4), "");
}

TEST(V3_memory, SizesRoundToEightAndCarryTheSizeFlag)
{
    void* small = mem_malloc(7);
    ASSERT_NE(small, nullptr);
    v3_mem_free(small);

    void* pooled = v3_mem_alloc(7984);
    void* system = v3_mem_alloc(7992);
    // The word before the data holds the flag bits together with the whole size, the request plus
    // 8: 7984 gives 7992, and 7992 gives 8000.
    EXPECT_EQ(v3_mem_block_word(pooled), 0x50000000u | 7992u);
    EXPECT_EQ(v3_mem_block_word(system), 0x50000000u | 8000u);
    const int before_large = v3_mem_free_blocks(8000);
    const int before = v3_mem_free_blocks(7992);
    v3_mem_release(pooled);
    v3_mem_release(system);
    EXPECT_EQ(v3_mem_free_blocks(7992), before + 1);
    // A block of 8000 is past the pooled sizes: releasing it adds nothing to a free list, while
    // the one of 7992 joins its class.
    EXPECT_EQ(v3_mem_free_blocks(8000), before_large);
    // The class hands the block back out.
    EXPECT_EQ(v3_mem_alloc(7984), pooled);

    void* tiny = v3_mem_alloc(1);
    // One byte is rounded up to 8, and the 8 in front make 16.
    EXPECT_EQ(v3_mem_block_word(tiny), 0x50000000u | 16u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(tiny) % 8, 0u);
    v3_mem_release(tiny);
}

TEST(V3_memory, ChunkAllocatorRoundsAndStartsNewChunks)
{
    v3_mem_chunk_init();
    char* a = static_cast<char*>(v3_mem_chunk_alloc(3));
    char* b = static_cast<char*>(v3_mem_chunk_alloc(8));
    EXPECT_EQ(b - a, 8);
    char* big = static_cast<char*>(v3_mem_chunk_alloc(99990));
    ASSERT_NE(big, nullptr);
    // The large request is rounded to 99992, which with the 16 bytes already taken passes 100000.
    // It must therefore lie outside the chunk that holds b.
    EXPECT_FALSE(big > b && big < b + 100000 - 8);
}

TEST(V3_memory, NamedPoolsWarnOnceForTooSmallBlocksAndReleaseTheirBytes)
{
    v3_chunk_pool chunks;
    v3_chunk_pool_init(&chunks, 16, "small");
    // The capture starts after the pool is set up, so the warning it holds comes from the
    // allocations, and two of them give it only once.
    Mes_print_capture capture;
    void* a = v3_chunk_pool_alloc(&chunks, 40);
    void* b = v3_chunk_pool_alloc(&chunks, 8);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(capture.text(),
              "warning : someone is using the memory allocation system with a blocksize that is too small\n");
    const long before = v3_mem_released_total();
    v3_chunk_pool_release(&chunks);
    // The bytes asked for are counted, 40 + 8, without any overhead.
    EXPECT_EQ(v3_mem_released_total() - before, 48);

    v3_record_pool records;
    v3_record_pool_init(&records, 16, 4, "records");
    std::vector<void*> taken;
    for (int i = 0; i < 3; ++i)
        taken.push_back(v3_record_pool_alloc(&records));
    EXPECT_EQ(static_cast<char*>(taken[2]) - static_cast<char*>(taken[1]), 16);
    // A payload of four records holds three: the fourth starts a block.
    void* fourth = v3_record_pool_alloc(&records);
    EXPECT_NE(static_cast<char*>(fourth) - static_cast<char*>(taken[2]), 16);
    v3_record_pool_free(&records, taken[0]);
    // A freed record is handed out before the rest of the current block.
    EXPECT_EQ(v3_record_pool_alloc(&records), taken[0]);
    v3_record_pool_release(&records);
}

TEST(V3_memory, AnalyseListsTheClassesWithFreeBlocks)
{
    void* block = v3_mem_alloc(1000);
    v3_mem_release(block);
    Mes_print_capture capture;
    v3_mem_analyse();
    // Only a part is looked for, since the count and the other classes depend on what earlier
    // tests released. The size is 1000 + 8.
    EXPECT_NE(capture.text().find("v3_mem_analyse : size = 1008 ,  nr_elems = "), std::string::npos);
}

} // namespace

#include "v3_base/v3_fatal.h"

namespace {

TEST(V3_fatal_end, TheStatusIsPassedOnInTheConvertersGraphicMode)
{
    // The mode is set inside the child, so each status starts from an unchanged parent.
    for (int status : {0, 1, 2, 3, 4})
        EXPECT_EXIT(
            {
                v3_converter_graphic_mode = true;
                v3_fatal_exit(status);
            },
            testing::ExitedWithCode(status), "");
}

} // namespace
