// The runtime pools, the chunk allocator and the system blocks under them.

#include "s_v3_memory_internal.h"
#include "v3_base/v3_dialog.h"
#include "v3_base/v3_fatal.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_memory.h"
#include "v3_base/v3_messages.h"

#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_pools", __DATE__, __TIME__);
} // namespace

namespace {

constexpr std::size_t header_size = 8;
static_assert(sizeof(void*) <= header_size);

int failing_after = -1;

std::size_t rounded(std::size_t size) { return (size + 7) & ~std::size_t{7}; }

char*& next_block_of(char* block) { return *reinterpret_cast<char**>(block); }

} // namespace

void v3_mem_fail_system_allocations(int after) { failing_after = after; }

void* mem_malloc(std::size_t size)
{
    if (failing_after == 0)
        return nullptr;
    if (failing_after > 0)
        --failing_after;
    return std::malloc(rounded(size == 0 ? 1 : size));
}

void v3_mem_free(void* block) { std::free(block); }

// The pool record. A fixed pool is the runtime's record pool under the
// former rules (chunks of first-count, then later-count records, from
// mem_malloc; the current block before the free list; blocks reused in
// their order after pool_reinit). A variable pool cuts records from blocks
// chained through their first word.
struct v3_pool {
    bool fixed = false;
    // Fixed pools.
    mem_fixed_rec_pool* records = nullptr;
    alignas(mem_fixed_rec_pool) unsigned char storage[sizeof(mem_fixed_rec_pool)];
    // Variable pools.
    char* first_block = nullptr;
    char* cursor = nullptr;
    char* current_block = nullptr;
    char* block_end = nullptr;
    int32_t record_size = 0;
    int32_t first_count = 0;
    int32_t later_count = 0;
};

v3_pool* v3_emergency_pool = nullptr;

namespace {

bool emergency_used = false;

void end_with_status_4() { v3_fatal_exit(4); }

void pool_init_failure(const char* what, bool crash_file)
{
    v3_line("\n\nError in function 'pool_init'.");
    v3_system_error(what);
    if (crash_file)
        v3_give_up_emergency_pool();
    end_with_status_4();
}

} // namespace

void v3_give_up_emergency_pool()
{
    if (emergency_used)
        return;
    emergency_used = true;
    pool_free_pool(&v3_emergency_pool, true);
    if (V3_end_hooks& hooks = v3_end_hooks(); hooks.memory_crash_dump)
        hooks.memory_crash_dump();
}

v3_pool* pool_init(bool fixed, int32_t first_count, int32_t later_count, int32_t record_size)
{
    void* record = mem_malloc(sizeof(v3_pool));
    if (!record) {
        pool_init_failure(fixed ? "Memory allocation for a new poolrec has failed"
                                : "Memory allocation for a new poolrec  has failed",
                          true);
        return nullptr;
    }
    auto* pool = new (record) v3_pool;
    pool->fixed = fixed;
    pool->first_count = std::max(first_count, 1);
    pool->later_count = std::max(later_count, 1);
    if (fixed) {
        const mem_chunk_rule rule{pool->first_count, pool->later_count, mem_malloc};
        pool->records = new (pool->storage)
            mem_fixed_rec_pool("v3 pool", static_cast<std::size_t>(std::max(record_size, 1)), 8, rule);
        if (!pool->records->has_chunks()) {
            pool->records->~mem_fixed_rec_pool();
            pool->~v3_pool();
            v3_mem_free(record);
            pool_init_failure("Memory allocation for a poolblock has failed", true);
            return nullptr;
        }
        pool->record_size = static_cast<int32_t>(pool->records->record_size());
        return pool;
    }
    pool->record_size = pool->first_count;
    const std::size_t first_bytes = rounded(static_cast<std::size_t>(pool->first_count));
    char* block = static_cast<char*>(mem_malloc(header_size + first_bytes));
    if (!block) {
        pool->~v3_pool();
        v3_mem_free(pool);
        v3_line("\n\nError in function 'pool_init'.");
        v3_line("Memory allocation for a block with");
        v3_system_error("records of different size has failed");
        end_with_status_4();
        return nullptr;
    }
    next_block_of(block) = nullptr;
    pool->first_block = pool->current_block = block;
    pool->cursor = block + header_size;
    pool->block_end = block + header_size + first_bytes;
    return pool;
}

void* pool_new_record(v3_pool* pool)
{
    if (!pool) {
        v3_line("Error in function 'pool_new_record'.");
        v3_line("The specified pool does not exist!!!");
        end_with_status_4();
        return nullptr;
    }
    if (!pool->fixed) {
        v3_line("\nAttention !!! \nYou're using the wrong function.");
        v3_line("You must use the function 'pool_new_var_record' because");
        v3_line("this pool consists of records of different size.\n");
        end_with_status_4();
        return nullptr;
    }
    if (void* record = pool->records->mem_new_in_order())
        return record;
    if (!emergency_used) {
        v3_give_up_emergency_pool();
        v3_dialog().confirm(v3_prompt_text(90));
        v3_dialog().confirm(v3_prompt_text(91));
        if (void* record = pool->records->mem_new_in_order())
            return record;
    }
    v3_line("\n\nError in function 'pool_new_record'.");
    v3_system_error("Memory allocation has failed and the buffer was already deleted");
    v3_line("\nThe program will be exited ");
    end_with_status_4();
    return nullptr;
}

void* pool_new_var_record(v3_pool* pool, int32_t size)
{
    if (!pool) {
        v3_line("Error in function 'pool_new_var_record'.");
        v3_line("The specified pool does not exist!!!");
        end_with_status_4();
        return nullptr;
    }
    if (pool->fixed) {
        v3_line("\nAttention !!!! \nYou're using the wrong function.");
        v3_line("You must use the function pool_new_record because ");
        v3_line("this pool consists of records of the same size.\n");
        end_with_status_4();
        return nullptr;
    }
    const std::size_t bytes = rounded(static_cast<std::size_t>(std::max(size, 0)));
    if (pool->cursor && bytes <= static_cast<std::size_t>(pool->block_end - pool->cursor)) {
        char* record = pool->cursor;
        pool->cursor += bytes;
        return record;
    }
    const std::size_t later = rounded(static_cast<std::size_t>(pool->later_count));
    if (bytes > later) {
        // A record larger than a block gets a block of its own, outside the pool.
        void* record = mem_malloc(bytes);
        if (!record) {
            v3_line("\nError in function 'pool_new_var_record'.");
            v3_system_error("Memory allocation has failed");
            v3_give_up_emergency_pool();
            end_with_status_4();
        }
        return record;
    }
    char* block = static_cast<char*>(mem_malloc(header_size + later));
    if (!block) {
        v3_line("\n\nError in function 'pool_new_var_record'.");
        v3_system_error("Memory allocation for a block has failed");
        v3_give_up_emergency_pool();
        end_with_status_4();
        return nullptr;
    }
    next_block_of(block) = next_block_of(pool->current_block);
    next_block_of(pool->current_block) = block;
    pool->current_block = block;
    pool->block_end = block + header_size + later;
    pool->cursor = block + header_size + bytes;
    return block + header_size;
}

int pool_free_record(v3_pool* pool, void** record)
{
    if (!pool) {
        v3_line("Error in function 'pool_free_record'.");
        v3_line("The specified pool does not exist!!!");
        end_with_status_4();
        return 0;
    }
    if (!pool->fixed) {
        mes_print("\nAttention !!!");
        v3_line("\nYou cannot use the function 'pool_free_record' ");
        v3_line("if the pool consists of records of different size.\n");
        end_with_status_4();
        return 0;
    }
    if (!record || !*record)
        return 0;
    // A record off the pool's record boundaries would corrupt its free list.
    if (!pool->records->owns(*record)) {
        v3_line("\nRecord doesn't belong to the specified pool !");
        return 0;
    }
    pool->records->mem_free(*record);
    *record = nullptr;
    return 0;
}

int pool_reinit(v3_pool* pool)
{
    if (pool && pool->fixed)
        pool->records->restart();
    return 0;
}

int pool_free_pool(v3_pool** handle, bool force)
{
    if (!handle || !*handle)
        return 0;
    v3_pool* pool = *handle;
    const int32_t in_use = pool_in_use(pool);
    if (!force && in_use > 0) {
        v3_line("\nError in function 'pool_free_pool'.");
        v3_line("The specified pool wasn't empty.");
        char text[64];
        std::snprintf(text, sizeof text, "There are %d records left.\n", in_use);
        v3_line(text);
        return in_use;
    }
    if (pool->fixed)
        pool->records->~mem_fixed_rec_pool();
    for (char* block = pool->first_block; block;) {
        char* next = next_block_of(block);
        v3_mem_free(block);
        block = next;
    }
    pool->~v3_pool();
    v3_mem_free(pool);
    *handle = nullptr;
    return 0;
}

int32_t pool_in_use(const v3_pool* pool)
{
    return pool && pool->fixed ? static_cast<int32_t>(pool->records->records_in_use()) : 0;
}
int32_t pool_record_size(const v3_pool* pool) { return pool ? pool->record_size : 0; }

// ---- The chunk allocator ------------------------------------------------------

namespace {

constexpr std::size_t chunk_space = 100000;
char* chunk_cursor = nullptr;
char* chunk_end = nullptr;
char* last_chunk = nullptr;

void new_chunk()
{
    char* chunk = static_cast<char*>(mem_malloc(header_size + chunk_space));
    if (!chunk) {
        v3_fatal_exit(1);
        return;
    }
    next_block_of(chunk) = last_chunk;
    last_chunk = chunk;
    chunk_cursor = chunk + header_size;
    chunk_end = chunk_cursor + chunk_space;
}

} // namespace

void v3_mem_chunk_init() { new_chunk(); }

void* v3_mem_chunk_alloc(std::size_t size)
{
    const std::size_t bytes = rounded(size);
    if (bytes > chunk_space)
        return nullptr;
    if (!chunk_cursor || static_cast<std::size_t>(chunk_end - chunk_cursor) <= bytes)
        new_chunk();
    char* block = chunk_cursor;
    chunk_cursor += bytes;
    return block;
}
