// The general allocator of the V3 system and its named pools.

#include "s_v3_memory_internal.h"
#include "v3_base/v3_fatal.h"
#include "v3_base/v3_memory.h"
#include "v3_base/v3_messages.h"

#include "runtime/mes_print.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_allocator", __DATE__, __TIME__);
} // namespace

namespace {

constexpr uint32_t size_flag = 0x50000000u;
constexpr std::size_t header_size = 8;
// Block sizes are multiples of 8, so 7992 is the largest that is pooled; divided by 8 it gives
// 999, the last index of the class_count slots.
constexpr std::size_t largest_pooled = 7999; // block sizes above go to the system
constexpr int class_count = 1000;

std::size_t rounded(std::size_t size) { return (size + 7) & ~std::size_t{7}; }

// Slot k heads the chain of released blocks of k * 8 bytes, header included. The entries point at
// the data, not at the header, and the first word of the data links to the next one.
void* free_lists[class_count] = {};
bool debug_on = false;
long released_total = 0;

// The emergency reserve, given back once when memory runs out.
void* reserve = nullptr;
bool reserve_held = false;

uint32_t& word_of(char* block) { return *reinterpret_cast<uint32_t*>(block); }

// The default pool exists from the first allocation (the static
// initialisation below makes sure that is before the entry point) until
// the exit handlers release it.
v3_chunk_pool the_default_pool;
bool default_pool_made = false;
bool default_pool_released = false;

void make_default_pool()
{
    if (default_pool_made)
        return;
    default_pool_made = true;
    // Taken straight from mem_malloc, without the 8-byte header, because system_block hands it
    // back through v3_mem_free.
    reserve = mem_malloc(200024);
    reserve_held = reserve != nullptr;
    // Chunks of 300000 bytes lie above largest_pooled, so v3_mem_alloc fetches them from the
    // system. With a size small enough to be pooled it would call back into this pool while the
    // pool is still asking for its chunk.
    v3_chunk_pool_init(&the_default_pool, 300000, "default pool");
}

struct Default_pool_owner {
    Default_pool_owner() { make_default_pool(); }
    ~Default_pool_owner()
    {
        // With v3_end_flag set the release would return at once, so the pool stays in use.
        // Otherwise default_pool_released sends later requests that find no free block to
        // system_block.
        if (!v3_end_flag) {
            v3_chunk_pool_release(&the_default_pool);
            default_pool_released = true;
        }
    }
} default_pool_owner;

// A block from the system, giving the reserve back once when there is none.
char* system_block(std::size_t bytes)
{
    if (char* block = static_cast<char*>(mem_malloc(bytes)))
        return block;
    if (reserve_held) {
        reserve_held = false;
        v3_mem_free(reserve);
        reserve = nullptr;
    }
    v3_line("running out of memory - press continue and save your model");
    if (char* block = static_cast<char*>(mem_malloc(bytes)))
        return block;
    v3_line("still out of memory - what a mess");
    v3_interrupt_end();
    return nullptr;
}

} // namespace

unsigned v3_mem_block_word(const void* block) { return *reinterpret_cast<const uint32_t*>(static_cast<const char*>(block) - header_size); }

// Counts by walking the chain. `block_size` includes the header: 32 asks about class 4, the blocks
// that serve requests of 17 to 24 bytes. The answer is 0 for a size outside the classes.
int v3_mem_free_blocks(int block_size)
{
    const int k = block_size / 8;
    if (k <= 0 || k >= class_count)
        return 0;
    int n = 0;
    for (void* b = free_lists[k]; b; b = *static_cast<void**>(b))
        ++n;
    return n;
}

void* v3_mem_alloc(std::size_t size)
{
    // The header is added before rounding: a request of 20 gives 28, rounded to 32, hence class 4
    // and 24 usable bytes.
    const std::size_t bytes = rounded(size + header_size);
    char* block = nullptr;
    if (bytes > largest_pooled) {
        block = system_block(bytes);
    } else if (void* free = free_lists[bytes / 8]) {
        free_lists[bytes / 8] = *static_cast<void**>(free);
        block = static_cast<char*>(free) - header_size;
    } else if (default_pool_made && !default_pool_released) {
        block = static_cast<char*>(v3_chunk_pool_alloc(&the_default_pool, bytes));
    } else {
        block = system_block(bytes);
    }
    if (!block)
        return nullptr;
    // v3_mem_release depends on this word to find the class or to choose the system. The size
    // takes the low 28 bits and the flag the top four.
    word_of(block) = static_cast<uint32_t>(bytes) | size_flag;
    if (debug_on)
        std::memset(block + header_size, 101, bytes - header_size);
    return block + header_size;
}

void v3_mem_release(void* data)
{
    if (!data)
        return;
    char* block = static_cast<char*>(data) - header_size;
    const uint32_t word = word_of(block);
    if ((word & 0xF0000000u) != size_flag) {
        v3_line("memory size flag overwritten");
        v3_interrupt_end();
        return;
    }
    const std::size_t bytes = word & 0x0FFFFFFFu;
    if (bytes > largest_pooled) {
        v3_mem_free(block);
        return;
    }
    *static_cast<void**>(data) = free_lists[bytes / 8];
    free_lists[bytes / 8] = data;
}

bool v3_mem_set_debug(bool on)
{
    const bool before = debug_on;
    debug_on = on;
    return before;
}

void v3_mem_analyse()
{
    for (int k = 1; k < class_count; ++k)
        if (const int n = v3_mem_free_blocks(k * 8))
            mes_printf("v3_mem_analyse : size = %d ,  nr_elems = %d \n", k * 8, n);
}

long v3_mem_released_total() { return released_total; }

// ---- Named chunk pools -----------------------------------------------------

// A block: the link to the previous block, the cursor, then the space.
struct v3_chunk_pool::Block {
    Block* previous;
    char* cursor;
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

const char small_block_warning[] =
    "warning : someone is using the memory allocation system with a blocksize that is too small";

// A fresh block of `space` bytes linked behind `previous`; `space` grows
// (with the warning) when the request does not fit in it.
template <class B>
B* fresh_block(B* previous, int32_t& space, std::size_t request)
{
    // The test is >= because the allocators need the cursor to stay below the end of the space.
    // `space` is the pool's own field, so a grown size holds for its later blocks too: a request
    // of 400000 in a pool of 300000 sets it to 400004.
    if (request >= static_cast<std::size_t>(space)) {
        v3_line(small_block_warning);
        space = static_cast<int32_t>(request) + 4;
    }
    auto* block = static_cast<B*>(v3_mem_alloc(sizeof(B) + static_cast<std::size_t>(space)));
    if (!block)
        return nullptr;
    block->previous = previous;
    block->cursor = block->data();
    return block;
}

} // namespace

void v3_chunk_pool_init(v3_chunk_pool* pool, int32_t block_size, const char* name)
{
    pool->current = nullptr;
    pool->block_size = block_size;
    std::snprintf(pool->name, sizeof pool->name, "%s", name ? name : "");
    pool->current = fresh_block<v3_chunk_pool::Block>(nullptr, pool->block_size, 0);
}

void* v3_chunk_pool_alloc(v3_chunk_pool* pool, std::size_t size)
{
    const std::size_t bytes = rounded(size);
    v3_chunk_pool::Block* block = pool->current;
    // A piece that would end exactly at the end of the space also opens a new block. What is left
    // of the old block is not used again, as only pool->current is cut.
    if (!block || block->cursor + bytes >= block->data() + pool->block_size) {
        block = fresh_block(pool->current, pool->block_size, bytes);
        if (!block)
            return nullptr;
        pool->current = block;
    }
    char* at = block->cursor;
    block->cursor += bytes;
    return at;
}

void v3_chunk_pool_release(v3_chunk_pool* pool)
{
    if (v3_end_flag)
        return;
    long bytes = 0;
    for (v3_chunk_pool::Block* block = pool->current; block;) {
        // The link must be read first: v3_mem_release either frees the block or writes its
        // free-list link over this very field.
        v3_chunk_pool::Block* previous = block->previous;
        bytes += block->cursor - block->data();
        v3_mem_release(block);
        block = previous;
    }
    released_total += bytes;
    if (debug_on)
        mes_printf("mem pool %20s : %10ld bytes, %10ld total, blocksize = %10d \n", pool->name, bytes, released_total,
                   pool->block_size);
    pool->current = nullptr;
    // After this the pool needs v3_chunk_pool_init again; without it a request of 24 bytes would
    // print the warning and set the block size to 28.
    pool->block_size = 0;
}

// ---- Named fixed-record pools ------------------------------------------------

struct v3_record_pool::Block {
    Block* previous;
    char* cursor;
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

void v3_record_pool_init(v3_record_pool* pool, int32_t record_size, int32_t record_count, const char* name)
{
    pool->current = nullptr;
    pool->free_list = nullptr;
    // Rounding also gives any non-empty record room for the free-list link, which overwrites its
    // first bytes when it is freed.
    pool->record_size = static_cast<int32_t>(rounded(static_cast<std::size_t>(record_size)));
    // Size 16 and count 10 give 160 bytes; the tenth record would end exactly at 160, so
    // v3_record_pool_alloc opens a new block after nine.
    pool->payload = record_count * record_size;
    std::snprintf(pool->name, sizeof pool->name, "%s", name ? name : "");
    pool->current = fresh_block<v3_record_pool::Block>(nullptr, pool->payload, 0);
}

void* v3_record_pool_alloc(v3_record_pool* pool)
{
    if (void* record = pool->free_list) {
        pool->free_list = *static_cast<void**>(record);
        if (debug_on) {
            const uint32_t pattern = 0x65656565u;
            // The same byte, 101 or 0x65, as in v3_mem_alloc. Only reused records need it here,
            // since a block made while debugging is on was filled as a whole.
            for (int32_t i = 0; i + 4 <= pool->record_size; i += 4)
                std::memcpy(static_cast<char*>(record) + i, &pattern, 4);
        }
        return record;
    }
    const auto size = static_cast<std::size_t>(pool->record_size);
    v3_record_pool::Block* block = pool->current;
    if (!block || block->cursor + size >= block->data() + pool->payload) {
        block = fresh_block(pool->current, pool->payload, size);
        if (!block)
            return nullptr;
        pool->current = block;
    }
    char* at = block->cursor;
    block->cursor += size;
    return at;
}

void v3_record_pool_free(v3_record_pool* pool, void* record)
{
    if (!record)
        return;
    if (debug_on) {
        bool found = false;
        // A record belongs to the pool when it lies between the start and the cursor of one of its
        // blocks. Without debugging it is taken back unchecked, so callers must pass the pool it
        // came from.
        for (v3_record_pool::Block* block = pool->current; block && !found; block = block->previous)
            found = static_cast<char*>(record) >= block->data() && static_cast<char*>(record) < block->cursor;
        if (!found) {
            v3_line("free of a record that was allocated from a different pool");
            v3_interrupt_end();
            return;
        }
    }
    *static_cast<void**>(record) = pool->free_list;
    pool->free_list = record;
}

void v3_record_pool_release(v3_record_pool* pool)
{
    long bytes = 0;
    for (v3_record_pool::Block* block = pool->current; block;) {
        v3_record_pool::Block* previous = block->previous;
        // Counts all bytes cut from the block, records already freed included.
        bytes += block->cursor - block->data();
        v3_mem_release(block);
        block = previous;
    }
    released_total += bytes;
    if (debug_on)
        mes_printf("mem pool %20s : %10ld bytes, %10ld total, nr records = %10ld , rec size = %10d \n", pool->name, bytes,
                   released_total, pool->record_size ? bytes / pool->record_size : 0, pool->record_size);
    pool->current = nullptr;
    pool->payload = 0;
}
