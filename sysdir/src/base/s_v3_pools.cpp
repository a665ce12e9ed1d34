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


int failing_after = -1;

std::size_t rounded(std::size_t size) { return (size + 7) & ~std::size_t{7}; }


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
// their order after pool_reinit). A variable pool is the runtime's scratch
// pool under the former rules (a first block of first-count bytes, later
// ones of later-count bytes; a larger record apart from the pool).
struct v3_pool {
    bool fixed = false;
    // Fixed pools.
    mem_fixed_rec_pool* records = nullptr;
    alignas(mem_fixed_rec_pool) unsigned char storage[sizeof(mem_fixed_rec_pool)];
    // Variable pools: the runtime's scratch pool under the former rules.
    mem_pool_class* blocks = nullptr;
    alignas(mem_pool_class) unsigned char block_storage[sizeof(mem_pool_class)];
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
    const mem_scratch_rule rule{static_cast<std::size_t>(pool->first_count),
                                static_cast<std::size_t>(pool->later_count), 8, mem_malloc, false, false};
    pool->blocks = new (pool->block_storage) mem_pool_class("v3 variable pool", rule);
    if (!pool->blocks->has_chunks()) {
        pool->blocks->~mem_pool_class();
        pool->~v3_pool();
        v3_mem_free(record);
        v3_line("\n\nError in function 'pool_init'.");
        v3_line("Memory allocation for a block with");
        v3_system_error("records of different size has failed");
        end_with_status_4();
        return nullptr;
    }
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
    if (void* record = pool->blocks->mem_new_or_null(bytes))
        return record;
    if (bytes > rounded(static_cast<std::size_t>(pool->later_count))) {
        v3_line("\nError in function 'pool_new_var_record'.");
        v3_system_error("Memory allocation has failed");
    } else {
        v3_line("\n\nError in function 'pool_new_var_record'.");
        v3_system_error("Memory allocation for a block has failed");
    }
    v3_give_up_emergency_pool();
    end_with_status_4();
    return nullptr;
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
    else
        pool->blocks->~mem_pool_class();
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

// The chunks live as long as the program.
mem_pool_class* chunk_pool()
{
    static mem_pool_class* pool = nullptr;
    if (!pool) {
        pool = new mem_pool_class("v3 chunks", mem_scratch_rule{chunk_space, chunk_space, 8, mem_malloc, true, true});
        if (!pool->has_chunks()) {
            delete pool;
            pool = nullptr;
            v3_fatal_exit(1);
        }
    }
    return pool;
}

} // namespace

void v3_mem_chunk_init() { chunk_pool(); }

void* v3_mem_chunk_alloc(std::size_t size)
{
    if (rounded(size) > chunk_space)
        return nullptr;
    mem_pool_class* pool = chunk_pool();
    void* block = pool ? pool->mem_new_or_null(size) : nullptr;
    if (!block)
        v3_fatal_exit(1);
    return block;
}
