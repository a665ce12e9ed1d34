/*
 * Cuts records and scratch blocks from larger chunks, so that most requests only move a pointer
 * and whole chunks are freed together. Fixed-size pools try their free list first, then a shared
 * arena or their own growing chunks; scratch pools only move forward through theirs. Large chunks
 * pass through one mapping path that takes a block made ready by another thread when there is one,
 * and maps a new one otherwise. Pools given a rule make their first chunk at once, take later
 * sizes from the rule and answer null on failure, while the others report out of memory. The pools
 * take no lock, so callers must keep threads apart.
 */
#include "runtime/mem.h"
#include "runtime/fut.h"
#include "runtime/zor_out_of_memory.h"

#include "mem_internal.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// The strictest alignment a pool grants; std::malloc already aligns to it, so chunks need no
// adjusting.
constexpr std::size_t record_alignment = alignof(std::max_align_t);

// Works for any step above zero, not only powers of two: 20 to a step of 16 gives 35 / 16 * 16 =
// 32, and 0 stays 0.
std::size_t round_up(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Chunks grow to this size: one transparent huge page where the system
// grants them on request. A big chunk is filled record after record, so its
// pages are mapped in one call rather than one fault per page (a fault is
// dear, above all in a virtual machine).
constexpr std::size_t big_chunk_bytes = mem_big_block_bytes;

// Heads of the doubly linked lists of living pools, the newest first. Making or destroying a pool
// changes them.
mem_fixed_rec_pool* fixed_pools = nullptr;
mem_pool_class* scratch_pools = nullptr;

// A null name becomes an empty one, and a long name is cut to fit with its terminator.
void copy_name(char* target, std::size_t size, const char* name)
{
    std::snprintf(target, size, "%s", name ? name : "");
}

#if defined(ZOR_SANITIZE)
using Live = std::unordered_set<void*>;
#endif

} // namespace

namespace {

// `bytes` must be a multiple of big_chunk_bytes, as std::aligned_alloc expects of size and
// alignment; both callers see to that. The results of madvise are ignored on purpose: where a
// request is refused, the pages are mapped at their first use and the block is just as usable.
void* map_block(std::size_t bytes)
{
    void* block = std::aligned_alloc(big_chunk_bytes, bytes);
    // The pages are mapped first and the huge pages asked for after: asked
    // for before, a system short of free huge pages compacts and reclaims
    // memory inside the call until it has one, and a model load waited for
    // that (for the lock of the address space, too, while another thread
    // mapped). Asked for after, the system merges the pages into huge ones
    // in its own time, and a block is mapped in the same one call.
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (block)
        madvise(block, bytes, MADV_POPULATE_WRITE);
#endif
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (block)
        madvise(block, bytes, MADV_HUGEPAGE);
#endif
    return block;
}

}  // namespace

void* mem_map_big_block() { return map_block(big_chunk_bytes); }

// Maps pages without changing their contents, so another thread may be filling the block
// meanwhile.
void mem_map_pages_now(void* block, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Start rounds up and end rounds down, so only pages wholly inside the block are touched. With
    // 4096-byte pages, a block at 0x1010 of 0x3000 bytes gives 0x2000 to 0x4000, two pages; a
    // block that covers no whole page gives nothing to do.
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
    if (block != nullptr && end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)bytes;
#endif
}

void* mem_alloc_mapped(std::size_t bytes)
{
    // Up to 1 MB a whole huge page would be mostly waste, so malloc serves it. Above that and up
    // to 2 MB one big block is used, and a 3 MB request is rounded up to 4 MB. Whichever way a
    // block came, std::free gives it back.
    if (bytes <= big_chunk_bytes / 2)
        return std::malloc(bytes);
    if (bytes <= big_chunk_bytes)
        if (void* block = mem_take_mapped_ahead())
            return block;
    return map_block(round_up(bytes, big_chunk_bytes));
}

// A chunk: this header, then the records.
struct alignas(std::max_align_t) mem_fixed_rec_pool::Chunk {
    Chunk* next;
    int capacity; // under a rule: its records
    // The header's alignment makes its size a multiple of the strictest alignment, so the first
    // record behind it is aligned too.
    char* records() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// The chunks of a pool under a rule by address, for owns().
struct Chunk_range {
    // The start belongs to the range, the end does not. The ranges are kept sorted and never
    // overlap, which lets owns() bisect them.
    const char* start;
    const char* end;
};
using Chunk_ranges = std::vector<Chunk_range>;

} // namespace

mem_fixed_rec_pool::mem_fixed_rec_pool(const char* name, std::size_t record_size, int records_per_chunk,
                                       std::size_t alignment)
{
    init(name, record_size, records_per_chunk, alignment);
}

mem_fixed_rec_pool::mem_fixed_rec_pool(std::size_t record_size, int records_per_chunk, const char* name)
{
    init(name, record_size, records_per_chunk, record_alignment);
}

// The record count of 1 plays no part, because mem_new_slow turns to the arena before it looks at
// chunks. The records belong to the arena and go when it goes, not with this pool.
mem_fixed_rec_pool::mem_fixed_rec_pool(const char* name, std::size_t record_size, std::size_t alignment,
                                       mem_record_arena& arena)
{
    init(name, record_size, 1, alignment);
    arena_ = &arena;
}

mem_fixed_rec_pool::mem_fixed_rec_pool(const char* name, std::size_t record_size, std::size_t alignment,
                                       const mem_chunk_rule& rule)
{
    init(name, record_size, rule.first_records, alignment);
    ruled_ = true;
    rule_ = rule;
    rule_.first_records = std::max(rule.first_records, 1);
    rule_.later_records = std::max(rule.later_records, 1);
    // Must exist before the first add_chunk, which enters the new chunk here. If that chunk cannot
    // be had, the pool stays without a current one and mem_new_next_chunk answers null.
    ranges_ = new Chunk_ranges;
    if (add_chunk(rule_.first_records))
        use_chunk(chunks_);
}

void mem_fixed_rec_pool::use_chunk(Chunk* chunk) noexcept
{
    current_ = chunk;
    next_record_ = chunk->records();
    chunk_end_ = next_record_ + record_size_ * std::size_t(chunk->capacity);
}

// Under a rule: a chunk of `capacity` records at the end of the chain.
bool mem_fixed_rec_pool::add_chunk(int capacity)
{
    // Only links the chunk and records its range; the caller makes it current with use_chunk.
    const std::size_t bytes = sizeof(Chunk) + record_size_ * std::size_t(capacity);
    void* block = rule_.take_chunk ? rule_.take_chunk(bytes) : std::malloc(bytes);
    if (!block)
        return false;
    auto* chunk = static_cast<Chunk*>(block);
    chunk->next = nullptr;
    chunk->capacity = capacity;
    // New chunks go to the end, so that after restart() the chain is walked again in the order it
    // was made.
    if (current_) {
        Chunk* last = current_;
        while (last->next)
            last = last->next;
        last->next = chunk;
    } else if (!chunks_) {
        chunks_ = chunk;
    }
    // The system returns chunks in no particular address order, hence the sorted insertion.
    auto* ranges = static_cast<Chunk_ranges*>(ranges_);
    const Chunk_range range{chunk->records(), chunk->records() + record_size_ * std::size_t(capacity)};
    ranges->insert(std::lower_bound(ranges->begin(), ranges->end(), range,
                                    [](const Chunk_range& a, const Chunk_range& b) { return a.start < b.start; }),
                   range);
    return true;
}

// Goes on to a chunk kept from before a restart() if there is one, and makes a new one only at the
// end of the chain. Records left in the current chunk are passed over.
void* mem_fixed_rec_pool::mem_new_next_chunk()
{
    if (!ruled_ || !current_)
        return nullptr;
    if (!current_->next && !add_chunk(rule_.later_records))
        return nullptr;
    use_chunk(current_->next);
    return take_fresh();
}

// Keeps all chunks for reuse but makes every record handed out so far invalid. The free list has
// to be dropped: its records lie in chunks that are now cut afresh and would be handed out twice.
void mem_fixed_rec_pool::restart() noexcept
{
    if (!ruled_ || !chunks_)
        return;
    use_chunk(chunks_);
    free_list_ = nullptr;
    in_use_ = 0;
}

bool mem_fixed_rec_pool::owns(const void* record) const noexcept
{
    if (!ranges_)
        return false;
    const auto* ranges = static_cast<const Chunk_ranges*>(ranges_);
    const char* r = static_cast<const char*>(record);
    // Finds the first range that starts after the address; the one before it is the only one that
    // can hold it.
    const auto at = std::upper_bound(ranges->begin(), ranges->end(), r,
                                     [](const char* p, const Chunk_range& range) { return p < range.start; });
    if (at == ranges->begin())
        return false;
    const Chunk_range& range = *(at - 1);
    // The address must also be the start of a record: with records of 48 bytes offset 96 passes
    // and 100 does not. Whether the record is in use or free is not told.
    return r < range.end && std::size_t(r - range.start) % record_size_ == 0;
}

void mem_fixed_rec_pool::init(const char* name, std::size_t record_size, int records_per_chunk,
                              std::size_t alignment)
{
    copy_name(name_, sizeof name_, name);
    // A free record holds the link of the free list in its first word, so
    // records are never smaller or less aligned than a pointer; chunks start
    // aligned for any type.
    if (alignment < alignof(void*) || (alignment & (alignment - 1)) != 0 || alignment > record_alignment)
        alignment = alignment < alignof(void*) ? alignof(void*) : record_alignment;
    // A 20-byte record aligned to 8 takes 24 bytes. An alignment that is no power of two, such as
    // 12, has been replaced by record_alignment at this point.
    record_size_ = round_up(record_size < sizeof(void*) ? sizeof(void*) : record_size, alignment);
    alignment_ = alignment;
    per_chunk_ = records_per_chunk > 0 ? records_per_chunk : 1;
    // Equal pointers read as a full chunk, so the first request makes one.
    next_record_ = chunk_end_ = nullptr; // no chunk yet
    chunk_capacity_ = 0;
    next_ = fixed_pools;
    if (next_)
        next_->prev_ = this;
    fixed_pools = this;
}

mem_fixed_rec_pool::~mem_fixed_rec_pool()
{
    // A pool without a predecessor should be the head of the list; the head is moved only if it
    // really is this pool.
    if (prev_)
        prev_->next_ = next_;
    else if (fixed_pools == this)
        fixed_pools = next_;
    if (next_)
        next_->prev_ = prev_;
    delete static_cast<Chunk_ranges*>(ranges_);
#if defined(ZOR_SANITIZE)
    // Here each record is an allocation of its own, so those still in use are freed one by one to
    // match what freeing the chunks does otherwise.
    if (auto* live = static_cast<Live*>(live_)) {
        for (void* record : *live)
            std::free(record);
        delete live;
    }
#endif
    while (chunks_) {
        Chunk* next = chunks_->next;
        // Chunks from a rule's take_chunk end here as well, so that function must return memory
        // std::free accepts.
        std::free(chunks_);
        chunks_ = next;
    }
}

void* mem_fixed_rec_pool::mem_new_slow()
{
    ++in_use_;
#if defined(ZOR_SANITIZE)
    void* record = std::malloc(record_size_);
    if (!record)
        zor_out_of_memory(name_);
    if (!live_)
        live_ = new Live;
    static_cast<Live*>(live_)->insert(record);
    return record;
#else
    if (free_list_) {
        void* record = free_list_;
        free_list_ = *static_cast<void**>(record);
        return record;
    }
    if (arena_ != nullptr)
        return arena_->take(record_size_, alignment_);
    if (next_record_ == chunk_end_) {
        int capacity = per_chunk_;
        // Capacity doubles until it reaches half of what a big chunk holds, then jumps to the full
        // number, so a chunk does not run slightly over one big block. With 48-byte records (43690
        // to a big chunk) and 100 to start, it goes 100, 200 and so on to 25600, then stays at
        // 43690. A larger starting count is kept as it is.
        if (chunks_) {
            const auto big = static_cast<int>((big_chunk_bytes - sizeof(Chunk)) / record_size_);
            capacity = chunk_capacity_ >= big / 2 ? std::max(big, chunk_capacity_) : chunk_capacity_ * 2;
        }
        auto* chunk = static_cast<Chunk*>(mem_alloc_mapped(sizeof(Chunk) + record_size_ * std::size_t(capacity)));
        if (!chunk)
            zor_out_of_memory(name_);
        chunk->next = chunks_;
        chunks_ = chunk;
        chunk_capacity_ = capacity;
        next_record_ = chunk->records();
        chunk_end_ = next_record_ + record_size_ * std::size_t(capacity);
    }
    void* record = next_record_;
    next_record_ += record_size_;
    return record;
#endif
}

void mem_fixed_rec_pool::mem_free(void* record)
{
    // Once fut_exit is set, records are neither taken back nor counted.
    if (!record || fut_exit)
        return;
    --in_use_;
#if defined(ZOR_SANITIZE)
    // Records of a pool under a rule lie inside chunks even in this build, so they go on the free
    // list and not to std::free.
    if (!ruled_) {
        if (live_)
            static_cast<Live*>(live_)->erase(record);
        std::free(record); // a second free of one record is reported by the sanitizer
        return;
    }
#endif
    *static_cast<void**>(record) = free_list_;
    // The record freed last is handed out first. Its first word now holds the link, so its old
    // contents are gone.
    free_list_ = record;
}

mem_fixed_rec_pool* mem_fixed_rec_pool::first_pool() noexcept { return fixed_pools; }

// ---- arenas ------------------------------------------------------------------

struct alignas(std::max_align_t) mem_record_arena::Chunk {
    Chunk* next;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};

mem_record_arena::mem_record_arena(const char* name) { copy_name(name_, sizeof name_, name); }

// The chain holds the chunks of every lane, so this ends all records of all pools that draw from
// the arena.
mem_record_arena::~mem_record_arena()
{
    while (chunks_) {
        Chunk* next = chunks_->next;
        std::free(chunks_);
        chunks_ = next;
    }
}

// Each lane has its own position and growth step, so records taken under different lanes come from
// different chunks. The lane before is returned so that the caller can switch back; a lane out of
// range changes nothing.
int mem_record_arena::select_lane(int lane) noexcept
{
    const int before = lane_;
    if (lane < 0 || lane >= lanes || lane == lane_)
        return before;
    parked_[lane_] = {next_, end_, chunk_bytes_};
    next_ = parked_[lane].next;
    end_ = parked_[lane].end;
    chunk_bytes_ = parked_[lane].chunk_bytes;
    lane_ = lane;
    return before;
}

void* mem_record_arena::take_slow(std::size_t size, std::size_t alignment)
{
    // The first chunks are small, so that a small program stays small;
    // they double up to huge-page size.
    constexpr std::size_t first_chunk_bytes = std::size_t(64) << 10;
    // Chunks of a lane go 64 KB, 128 KB and so on to 2 MB. The header counts within that size, so
    // the largest fits one big block exactly.
    chunk_bytes_ = chunk_bytes_ == 0 ? first_chunk_bytes : std::min(chunk_bytes_ * 2, big_chunk_bytes);
    // The added alignment leaves room to move the start forward, so the take() at the end succeeds
    // in the new chunk. A request larger than the step gets a chunk of its own size, and what was
    // left of the old chunk stays unused.
    const std::size_t bytes = std::max(chunk_bytes_, round_up(sizeof(Chunk) + size + alignment, record_alignment));
    auto* chunk = static_cast<Chunk*>(mem_alloc_mapped(bytes));
    if (!chunk)
        zor_out_of_memory(name_);
    chunk->next = chunks_;
    chunks_ = chunk;
    next_ = chunk->bytes();
    end_ = reinterpret_cast<char*>(chunk) + bytes;
    return take(size, alignment);
}

struct alignas(std::max_align_t) mem_pool_class::Chunk {
    Chunk* next;
    // Bytes behind the header, without the header itself.
    std::size_t size;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};

mem_pool_class::mem_pool_class(std::size_t chunk_size, const char* name) { init(name, chunk_size); }
mem_pool_class::mem_pool_class(const char* name, std::size_t chunk_size) { init(name, chunk_size); }

void mem_pool_class::init(const char* name, std::size_t chunk_size)
{
    copy_name(name_, sizeof name_, name);
    // Chunk sizes and block sizes are both multiples of record_alignment, so every position in a
    // chunk is aligned. No chunk is made before the first request.
    chunk_size_ = chunk_size > 0 ? round_up(chunk_size, record_alignment) : 4096;
    next_ = scratch_pools;
    if (next_)
        next_->prev_ = this;
    scratch_pools = this;
}

mem_pool_class::~mem_pool_class()
{
    if (prev_)
        prev_->next_ = next_;
    else if (scratch_pools == this)
        scratch_pools = next_;
    if (next_)
        next_->prev_ = prev_;
    while (chunks_) {
        Chunk* next = chunks_->next;
        std::free(chunks_);
        chunks_ = next;
    }
}

void* mem_pool_class::mem_new(std::size_t size)
{
    size = round_up(size == 0 ? 1 : size, record_alignment);
    if (!chunks_ || used_in_chunk_ + size > chunks_->size) {
        const std::size_t bytes = size > chunk_size_ ? size : chunk_size_;
        auto* chunk = static_cast<Chunk*>(std::malloc(sizeof(Chunk) + bytes));
        if (!chunk)
            zor_out_of_memory(name_);
        chunk->size = bytes;
        // With chunks of 4096 bytes, 1008 of them used, a request for 5000 (rounded to 5008) goes
        // behind the current chunk, whose other 3088 bytes remain in use. As the very first
        // request it becomes the current chunk itself.
        if (size > chunk_size_ && chunks_) {
            // An oversized block gets a chunk of its own behind the current one.
            chunk->next = chunks_->next;
            chunks_->next = chunk;
            return chunk->bytes();
        }
        chunk->next = chunks_;
        chunks_ = chunk;
        used_in_chunk_ = 0;
    }
    void* block = chunks_->bytes() + used_in_chunk_;
    used_in_chunk_ += size;
    return block;
}

mem_pool_class::mem_pool_class(const char* name, const mem_scratch_rule& rule)
{
    ruled_ = true;
    rule_ = rule;
    // Any alignment that cannot be used becomes the strictest one, even one that was merely too
    // small.
    if (rule_.alignment < alignof(void*) || (rule_.alignment & (rule_.alignment - 1)) != 0 ||
        rule_.alignment > record_alignment)
        rule_.alignment = record_alignment;
    rule_.first_bytes = round_up(rule.first_bytes > 0 ? rule.first_bytes : 1, rule_.alignment);
    rule_.later_bytes = round_up(rule.later_bytes > 0 ? rule.later_bytes : 1, rule_.alignment);
    init(name, rule_.later_bytes);
    // A failure needs no handling here: without a chunk nothing fits, so mem_new_or_null tries
    // again with later_bytes.
    add_chunk(rule_.first_bytes);
}

// Under a rule: a chunk of `bytes` from the rule's source, made current.
bool mem_pool_class::add_chunk(std::size_t bytes)
{
    void* block = rule_.take_chunk ? rule_.take_chunk(sizeof(Chunk) + bytes) : std::malloc(sizeof(Chunk) + bytes);
    if (!block)
        return false;
    auto* chunk = static_cast<Chunk*>(block);
    chunk->size = bytes;
    chunk->next = chunks_;
    chunks_ = chunk;
    used_in_chunk_ = 0;
    return true;
}

void* mem_pool_class::mem_new_or_null(std::size_t size)
{
    if (!ruled_)
        return nullptr;
    size = round_up(size == 0 ? 1 : size, rule_.alignment);
    const auto fits = [&] {
        if (!chunks_)
            return false;
        const std::size_t end = used_in_chunk_ + size;
        // With end_stays_free a block may not reach the chunk's last byte: in a chunk of 1024 with
        // 1008 used, 16 more bytes fit only without it.
        return rule_.end_stays_free ? end < chunks_->size : end <= chunks_->size;
    };
    if (!fits()) {
        if (size > rule_.later_bytes) {
            if (rule_.refuse_oversized)
                return nullptr;
            // Such a block has no header and is on no chain, so the pool's destructor does not
            // free it.
            return rule_.take_chunk ? rule_.take_chunk(size) : std::malloc(size);
        }
        // A fresh chunk takes a block as large as itself.
        if (!add_chunk(rule_.later_bytes))
            return nullptr;
    }
    void* block = chunks_->bytes() + used_in_chunk_;
    used_in_chunk_ += size;
    return block;
}

mem_pool_class* mem_pool_class::first_pool() noexcept { return scratch_pools; }
