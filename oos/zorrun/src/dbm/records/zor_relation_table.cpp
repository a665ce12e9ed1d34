#include "dbm/zor_relation_table.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "records/dbm_pools.h"

#include "runtime/zor_out_of_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// A large table's array is mapped on its own and unmapped when it grows:
// from the heap, each array a growth leaves behind would stay resident
// beside the new one (an object referred to by 10^5 dimensions).
constexpr std::size_t mapped_bytes = std::size_t(64) << 10;

bool mapped(std::size_t bytes)
{
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
    return bytes >= mapped_bytes;
#else
    (void)bytes;
    return false;
#endif
}

void* block_new(std::size_t bytes)
{
#if defined(__linux__)
    if (mapped(bytes)) {
        void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            zor_out_of_memory("relation table");
        return block;
    }
#endif
    return dbm_sized_new(bytes);
}

void block_free(void* block, std::size_t bytes)
{
#if defined(__linux__)
    if (mapped(bytes)) {
        ::munmap(block, bytes);
        return;
    }
#endif
    dbm_sized_free(block, bytes);
}

}  // namespace

// One block: the entries, and once hashed, the chain links, the keys and
// the bucket heads (one bucket fewer than entries: an odd count, so that
// numbers a power of two apart still fall into different buckets).
std::size_t Zor_relation_table::bytes_for(uint32_t capacity)
{
    std::size_t bytes = std::size_t(capacity) * sizeof(Zor_relation_entry);
    if (capacity > small_capacity)
        bytes += (3 * std::size_t(capacity) - 1) * sizeof(uint32_t);
    return bytes;
}

Zor_relation_table::~Zor_relation_table() { release(); }

void Zor_relation_table::init()
{
    entries_ = nullptr;
    capacity_ = 0;
    used_ = 0;
    count_ = 0;
}

void Zor_relation_table::release()
{
    if (entries_ != nullptr)
        block_free(entries_, bytes_for(capacity_));
    init();
}

void Zor_relation_table::free_buckets() { release(); }

// The addresses, not the numbers: an object may be given another number
// while it is in a table (a redefinition, a relink), never another address.
// Records made one after the other lie one after the other: counted in
// steps of 16 bytes (no two objects share one), a load's neighbours stay
// neighbours in the buckets, each in a chain of its own (in blocks of 512
// bytes, the six or seven objects a load puts into one shared a key, and
// every search for a new one walked them all). A node adds a large offset,
// so that an object's entries under two nodes fall apart.
uint32_t Zor_relation_table::key_of(const Zor_object* object, const zor_node_rec* node)
{
    auto o = static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(object) >> 4);
    auto n = static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(node) >> 3);
    return o + n * 2654435769u;
}

// Inline in the table's own searches: a call around each costs a third of
// a short chain's walk (used in this file only).
[[gnu::always_inline]] inline uint32_t Zor_relation_table::index_of(const Zor_object* object, const zor_node_rec* node, uint32_t k) const
{
    if (!hashed()) {
        for (uint32_t i = 0; i < used_; ++i)
            if (entries_[i].object == object && entries_[i].node == node)
                return i;
        return no_entry;
    }
    const uint32_t* next = next_of();
    const uint32_t* key = keys();
    for (uint32_t i = heads()[k % buckets()]; i != no_entry; i = next[i])
        if (key[i] == k && entries_[i].object == object && entries_[i].node == node)
            return i;
    return no_entry;
}

Zor_relation_entry* Zor_relation_table::find(Zor_object* object, zor_node_rec* node) const
{
    if (count_ == 0)
        return nullptr;
    uint32_t i = index_of(object, node, key_of(object, node));
    return i == no_entry ? nullptr : &entries_[i];
}

// A fresh array of the capacity holding the live entries in their order,
// the chains made again. Without holes (a table that only grew, as at a
// load) the entries and keys move as blocks.
void Zor_relation_table::rebuild(uint32_t new_capacity)
{
    Zor_relation_entry* old = entries_;
    const uint32_t* old_keys = hashed() ? keys() : nullptr;
    const uint32_t old_capacity = capacity_;
    const uint32_t old_used = used_;
    entries_ = static_cast<Zor_relation_entry*>(block_new(bytes_for(new_capacity)));
    capacity_ = new_capacity;
    uint32_t* key = hashed() ? keys() : nullptr;
    if (count_ == old_used) {
        if (old_used > 0)
            std::memcpy(entries_, old, std::size_t(old_used) * sizeof(Zor_relation_entry));
        if (key != nullptr && old_keys != nullptr) {
            if (old_used > 0)
                std::memcpy(key, old_keys, std::size_t(old_used) * sizeof(uint32_t));
        } else if (key != nullptr) {
            for (uint32_t i = 0; i < old_used; ++i)
                key[i] = key_of(old[i].object, old[i].node);
        }
        used_ = old_used;
    } else {
        used_ = 0;
        for (uint32_t i = 0; i < old_used; ++i) {
            if (old[i].object == nullptr)
                continue;
            if (key != nullptr)
                key[used_] = old_keys != nullptr ? old_keys[i] : key_of(old[i].object, old[i].node);
            new (&entries_[used_++]) Zor_relation_entry(old[i]);
        }
    }
    if (old != nullptr)
        block_free(old, bytes_for(old_capacity));
    if (!hashed())
        return;
    uint32_t* next = next_of();
    uint32_t* head = heads();
    const uint32_t bucket_count = buckets();
    std::fill_n(head, bucket_count, no_entry);
    for (uint32_t i = 0; i < used_; ++i) {
        uint32_t b = key[i] % bucket_count;
        next[i] = head[b];
        head[b] = i;
    }
}

[[gnu::always_inline]] inline Zor_relation_entry* Zor_relation_table::append(Zor_object* object, zor_node_rec* node, uint32_t k)
{
    if (used_ == capacity_) {
        // Holes make room first; the array doubles only when more than half
        // of it is live.
        if (capacity_ == 0)
            rebuild(1);
        else
            rebuild(count_ <= capacity_ / 2 ? capacity_ : capacity_ * 2);
    }
    uint32_t i = used_++;
    new (&entries_[i]) Zor_relation_entry{object, node};
    if (hashed()) {
        uint32_t b = k % buckets();
        keys()[i] = k;
        next_of()[i] = heads()[b];
        heads()[b] = i;
    }
    ++count_;
    return &entries_[i];
}

Zor_relation_entry* Zor_relation_table::store(Zor_object* object, zor_node_rec* node)
{
    return append(object, node, key_of(object, node));
}

bool Zor_relation_table::store_once(Zor_object* object, zor_node_rec* node)
{
    const uint32_t k = key_of(object, node);
    if (count_ > 0 && index_of(object, node, k) != no_entry)
        return false;
    append(object, node, k);
    return true;
}

bool Zor_relation_table::remove(Zor_object* object, zor_node_rec* node)
{
    if (count_ == 0)
        return false;
    if (!hashed()) {
        uint32_t i = index_of(object, node, key_of(object, node));
        if (i == no_entry)
            return false;
        entries_[i].object = nullptr;
    } else {
        uint32_t* next = next_of();
        uint32_t* link = &heads()[key_of(object, node) % buckets()];
        while (*link != no_entry && !(entries_[*link].object == object && entries_[*link].node == node))
            link = &next[*link];
        if (*link == no_entry)
            return false;
        uint32_t i = *link;
        *link = next[i];
        entries_[i].object = nullptr;
    }
    --count_;
    return true;
}

int Zor_relation_table::remove_object(Zor_object* object)
{
    int removed = 0;
    for (uint32_t i = 0; i < used_; ++i) {
        // A pair stored twice: each remove takes one of them, not
        // necessarily this one.
        while (entries_[i].object == object) {
            remove(object, entries_[i].node);
            ++removed;
        }
    }
    return removed;
}
