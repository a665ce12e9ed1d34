#pragma once

// The runtime's memory allocation.

#include "runtime/zor_types.h"

#include <cstddef>
#include <cstdint>

// The runtime's allocator. Every block carries a size word in front of it;
// a damaged word is reported as a severe error instead of corrupting the
// free lists. Small blocks come from per-size free lists, large ones
// (more than about 8000 bytes) straight from the system heap.

// A block of at least `size` bytes. Never null: exhaustion ends the program
// through the fatal path.
void* mem_alloc(std::size_t size);
// Gives a block from mem_alloc/mem_calloc/mem_realloc back. Null is ignored,
// and so is every call once the program is exiting (fut_exit).
void mem_free(void* block);
// Zeroed memory for `count` elements of `size` bytes; null when it cannot be had
// (also when count * size overflows).
void* mem_calloc(std::size_t count, std::size_t size);
// Resizes a block (null block: a new one); null when it cannot be had, the
// old block then stays valid.
void* mem_realloc(void* block, std::size_t size);

// A block of at least `bytes` bytes whose pages are mapped at once (in huge
// pages where the system grants them) when it is large, instead of one fault
// per page as it is first written; null when it cannot be had. Give it back
// with std::free.
void* mem_alloc_mapped(std::size_t bytes);

// Maps the whole pages inside [block, block + bytes) at once, in one call,
// instead of one fault per page as each is first written: for a large
// buffer about to be filled. Nothing changes in what the block holds.
void mem_map_pages_now(void* block, std::size_t bytes);

// Switches the allocator's debug mode; answers the previous setting.
int mem_debug(int on);
// The program attribute "debug" reads this; it is always false.
zor_boolean mem_is_debugging();

// Base of classes whose objects come from the runtime allocator.
class mem_base_class {
public:
    static void* operator new(std::size_t size) { return mem_alloc(size); }
    static void operator delete(void* block) noexcept { mem_free(block); }
    static void* operator new[](std::size_t size) { return mem_alloc(size); }
    static void operator delete[](void* block) noexcept { mem_free(block); }
};

// Fresh memory shared by record pools, handed out in the order it is asked
// for: records made one after another lie side by side whatever their
// pools, so that the records of one model element (an object, its action,
// the action's parameters and values) share cache lines and a walk along
// elements made in order reads memory in order. Chunks double up to
// huge-page size and are freed with the arena; what a pool frees goes to
// that pool's free list.
//
// An arena cuts from one of a few lanes, each with chunks of its own: what
// is made while a lane is selected lies with what was made before in that
// lane, not among the records of the other lanes (the records of elements
// that are walked apart stay apart).
class mem_record_arena {
public:
    static constexpr int lanes = 2;

    explicit mem_record_arena(const char* name);
    ~mem_record_arena();
    mem_record_arena(const mem_record_arena&) = delete;
    mem_record_arena& operator=(const mem_record_arena&) = delete;

    int lane() const noexcept { return lane_; }
    // Selects the lane fresh records come from (0 .. lanes - 1); returns
    // the lane selected before.
    int select_lane(int lane) noexcept;

    // `size` bytes at `alignment` (a power of two, at most that of any
    // type); never null.
    void* take(std::size_t size, std::size_t alignment)
    {
        const auto at = (reinterpret_cast<std::uintptr_t>(next_) + alignment - 1) & ~(alignment - 1);
        if (next_ != nullptr && at + size <= reinterpret_cast<std::uintptr_t>(end_)) {
            next_ = reinterpret_cast<char*>(at + size);
            return reinterpret_cast<char*>(at);
        }
        return take_slow(size, alignment);
    }

private:
    struct Chunk;
    void* take_slow(std::size_t size, std::size_t alignment);

    // The selected lane's place; the others' are kept in parked_.
    struct Place {
        char* next = nullptr;
        char* end = nullptr;
        std::size_t chunk_bytes = 0;
    };
    char* next_ = nullptr;
    char* end_ = nullptr;
    Chunk* chunks_ = nullptr;
    std::size_t chunk_bytes_ = 0;
    int lane_ = 0;
    Place parked_[lanes] = {};
    char name_[64] = {};
};

// A named pool of fixed-size records, allocated in chunks. Freed records go
// on a free list (a recycled record keeps its contents except the first
// word) and come back first. The pool is linked into the process-wide pool
// list while it lives; its destructor frees every chunk, records still out
// included. With ZOR_SANITIZE every record is a block of its own so that the
// sanitizer sees a use after mem_free. Records are aligned for any type
// unless a smaller alignment is given (a power of two): a pool of 40-byte
// records of 8-byte alignment then wastes nothing. A pool that keeps
// growing doubles its chunks up to huge-page size, so that a large model
// costs few allocations and page faults.
//
// A pool made with a mem_chunk_rule keeps a former allocator's rules
// instead (the V3 runtime pools are such a setting): chunks of fixed sizes,
// the first of first_records records and each later one of later_records,
// taken from the rule's source, which may fail; records come from the
// current chunk before the free list (mem_new_in_order, which answers null
// when no chunk can be had); the chunks stay in the order they were made,
// and restart() forgets every record and uses them again from the first.
// Its records are carved from chunks in every build, so that the order
// holds under the sanitizer too.
struct mem_chunk_rule {
    int first_records = 1;
    int later_records = 1;
    // The source of chunks; null: std::malloc. Chunks go back with std::free.
    void* (*take_chunk)(std::size_t bytes) = nullptr;
};

class mem_fixed_rec_pool {
public:
    mem_fixed_rec_pool(const char* name, std::size_t record_size, int records_per_chunk,
                       std::size_t alignment = alignof(std::max_align_t));
    // A pool under the rule, of records aligned to `alignment`; it takes its
    // first chunk at once (has_chunks() tells whether it could).
    mem_fixed_rec_pool(const char* name, std::size_t record_size, std::size_t alignment, const mem_chunk_rule& rule);
    // A pool whose fresh records come from an arena that outlives it.
    mem_fixed_rec_pool(const char* name, std::size_t record_size, std::size_t alignment, mem_record_arena& arena);
    mem_fixed_rec_pool(std::size_t record_size, int records_per_chunk, const char* name);
    ~mem_fixed_rec_pool();
    mem_fixed_rec_pool(const mem_fixed_rec_pool&) = delete;
    mem_fixed_rec_pool& operator=(const mem_fixed_rec_pool&) = delete;

    // One uninitialised record of the pool's size; never null. Inline for
    // the common case, a record from the free list or the newest chunk.
    void* mem_new()
    {
#if !defined(ZOR_SANITIZE)
        if (free_list_ != nullptr)
            return take_freed();
        if (next_record_ != chunk_end_)
            return take_fresh();
        if (arena_ != nullptr) {
            ++in_use_;
            return arena_->take(record_size_, alignment_);
        }
#endif
        return mem_new_slow();
    }
    // Puts a record back; nothing for null or while the program is exiting.
    void mem_free(void* record);

    // Under a rule: a record of the current chunk, else of the free list,
    // else of the next chunk (kept from before a restart, or a new one);
    // null when no chunk can be had.
    void* mem_new_in_order()
    {
        if (next_record_ != chunk_end_)
            return take_fresh();
        if (free_list_ != nullptr)
            return take_freed();
        return mem_new_next_chunk();
    }
    // Under a rule: every record forgotten, the chunks used again from the first.
    void restart() noexcept;
    // Under a rule: true when the record starts a record of one of the pool's chunks.
    bool owns(const void* record) const noexcept;
    bool has_chunks() const noexcept { return chunks_ != nullptr; }
    // The free list handed over for `other` (the owner of lanes of the
    // pool's arena keeps one a lane, so that a lane reuses its own records).
    void* exchange_free_list(void* other) noexcept
    {
        void* mine = free_list_;
        free_list_ = other;
        return mine;
    }

    const char* name() const noexcept { return name_; }
    std::size_t record_size() const noexcept { return record_size_; }
    int records_per_chunk() const noexcept { return per_chunk_; }
    // Records handed out and not yet given back.
    long records_in_use() const noexcept { return in_use_; }

    // The process-wide list of pools, newest first.
    static mem_fixed_rec_pool* first_pool() noexcept;
    mem_fixed_rec_pool* next_pool() const noexcept { return next_; }

private:
    struct Chunk;
    void init(const char* name, std::size_t record_size, int records_per_chunk, std::size_t alignment);
    void* mem_new_slow();
    void* mem_new_next_chunk();
    // The first record of the free list; the next unused record of the chunk.
    void* take_freed() noexcept
    {
        ++in_use_;
        void* record = free_list_;
        free_list_ = *static_cast<void**>(record);
        return record;
    }
    void* take_fresh() noexcept
    {
        ++in_use_;
        void* record = next_record_;
        next_record_ += record_size_;
        return record;
    }
    bool add_chunk(int capacity);
    void use_chunk(Chunk* chunk) noexcept;

    // The fields of the inline path first: they share a cache line.
    void* free_list_ = nullptr;
    char* next_record_ = nullptr; // the newest chunk's first unused record
    char* chunk_end_ = nullptr;
    std::size_t record_size_ = 0; // rounded up for alignment
    long in_use_ = 0;
    mem_record_arena* arena_ = nullptr;
    std::size_t alignment_ = alignof(std::max_align_t);
    char name_[64] = {};
    int per_chunk_ = 0;
    Chunk* chunks_ = nullptr;
    int chunk_capacity_ = 0; // records in the newest chunk
    void* live_ = nullptr; // sanitizer build: the records that are out
    // Under a rule: the rule, the current chunk (chunks_ is then the first
    // of the chain in the order made) and the chunks' ranges by address.
    bool ruled_ = false;
    mem_chunk_rule rule_{};
    Chunk* current_ = nullptr;
    void* ranges_ = nullptr;
    mem_fixed_rec_pool* next_ = nullptr;
    mem_fixed_rec_pool* prev_ = nullptr;
};

// A named scratch pool: blocks of any size are cut from chunks of the given
// size and are only released all together, when the pool is destroyed.
//
// A pool made with a mem_scratch_rule keeps a former allocator's rules
// instead (the V3 variable pools and chunk allocator are such settings): a
// first chunk of first_bytes and later ones of later_bytes from the rule's
// source, which may fail; blocks rounded to `alignment`; a block larger
// than a later chunk is taken from the source apart from the pool, for the
// caller to give back (or refused when refuse_oversized); with
// end_stays_free a block never ends exactly at its chunk's end.
struct mem_scratch_rule {
    std::size_t first_bytes = 4096;
    std::size_t later_bytes = 4096;
    std::size_t alignment = alignof(std::max_align_t);
    // The source of chunks; null: std::malloc. Chunks go back with std::free.
    void* (*take_chunk)(std::size_t bytes) = nullptr;
    bool refuse_oversized = false;
    bool end_stays_free = false;
};

class mem_pool_class {
public:
    mem_pool_class(std::size_t chunk_size, const char* name);
    mem_pool_class(const char* name, std::size_t chunk_size);
    // A pool under the rule; it takes its first chunk at once (has_chunks()
    // tells whether it could).
    mem_pool_class(const char* name, const mem_scratch_rule& rule);
    ~mem_pool_class();
    mem_pool_class(const mem_pool_class&) = delete;
    mem_pool_class& operator=(const mem_pool_class&) = delete;

    // A block of `size` bytes (aligned for any type); never null. A block
    // larger than a chunk gets a chunk of its own.
    void* mem_new(std::size_t size);
    // Under a rule: a block, or null when the source has none (or the
    // block is larger than a chunk and such blocks are refused).
    void* mem_new_or_null(std::size_t size);
    bool has_chunks() const noexcept { return chunks_ != nullptr; }

    const char* name() const noexcept { return name_; }
    static mem_pool_class* first_pool() noexcept;
    mem_pool_class* next_pool() const noexcept { return next_; }

private:
    struct Chunk;
    void init(const char* name, std::size_t chunk_size);
    bool add_chunk(std::size_t bytes);

    char name_[64] = {};
    std::size_t chunk_size_ = 0;
    bool ruled_ = false;
    mem_scratch_rule rule_{};
    Chunk* chunks_ = nullptr;
    std::size_t used_in_chunk_ = 0;
    mem_pool_class* next_ = nullptr;
    mem_pool_class* prev_ = nullptr;
};
