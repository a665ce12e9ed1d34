#pragma once

// An ordered list of pointers in one word: most objects of a model are used
// by one action or by none, so the common list costs no allocation and 8
// bytes.
//
// Invariants: the word is null (no entries), an entry (one entry, never
// null), or, with its low bit set, the address of a block (a sized record) that
// holds the count, the capacity and the entries. Entries are aligned
// records, so an entry never has the low bit set. Order is the order of
// insertion, as erasing keeps the rest in order.
//
// Erasing from the middle of a block leaves a hole (a null slot) instead of
// closing the list up: an object shared by 10^5 users that all go would
// otherwise move the rest of the list for each of them. Every read closes
// the holes first, in one pass, so readers never see one. The list tells
// `Place::note(entry, index)` where each entry stands after it was added or
// moved; the index given back to `erase` finds the entry without a search
// (it is checked, so a stale one only costs the search).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>

// The object system's sized records (dbm_pools.h): no header a block, so a
// block of three entries takes 32 bytes where the heap took 48 for one of
// four.
void* dbm_sized_new(std::size_t size);
void dbm_sized_free(void* record, std::size_t size) noexcept;

// A list that keeps nobody told of places.
struct Zor_small_list_no_place {
    template <class T>
    static void note(T*, std::size_t) {}
};

template <class T, class Place = Zor_small_list_no_place>
class Zor_small_list {
public:
    Zor_small_list() = default;
    Zor_small_list(const Zor_small_list&) = delete;
    Zor_small_list& operator=(const Zor_small_list&) = delete;
    ~Zor_small_list()
    {
        if (Block* b = block())
            release(b);
    }

    T* const* data() const
    {
        Block* b = block();
        if (b == nullptr)
            return &one_;
        if (b->holed)
            close_up(b);
        return b->entries();
    }
    std::size_t size() const
    {
        Block* b = block();
        if (b == nullptr)
            return one_ != nullptr ? 1 : 0;
        if (b->holed)
            close_up(b);
        return b->size;
    }
    bool empty() const { return size() == 0; }
    T* operator[](std::size_t index) const { return data()[index]; }
    T* back() const { return data()[size() - 1]; }
    T* const* begin() const { return data(); }
    T* const* end() const { return data() + size(); }
    std::span<T* const> span() const { return {data(), size()}; }

    void push_back(T* entry)
    {
        if (one_ == nullptr && entry != nullptr) {
            one_ = entry;
            Place::note(entry, 0);
            return;
        }
        Block* b = block();
        if (b != nullptr && b->size == b->capacity && b->holed)
            close_up(b);
        if (b == nullptr || b->size == b->capacity) {
            const std::size_t count = size();
            // The first block holds three: most lists that outgrow the word
            // stop there (a point of a chain and the two lines through it).
            const uint32_t grown = b != nullptr ? b->capacity * 2 : 3;
            Block* fresh = new (dbm_sized_new(bytes(grown))) Block{0, grown, 0};
            std::memcpy(fresh->entries(), data(), count * sizeof(T*));
            fresh->size = static_cast<uint32_t>(count);
            if (b != nullptr)
                release(b);
            b = fresh;
            one_ = reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(b) | 1u);
        }
        Place::note(entry, b->size);
        b->entries()[b->size++] = entry;
    }
    // Removes the entry found at `place` or, when it does not stand there,
    // its newest occurrence; false when it is absent. The others keep their
    // order.
    bool erase(T* entry, std::size_t place)
    {
        Block* b = block();
        if (b == nullptr) {
            if (one_ == nullptr || one_ != entry)
                return false;
            one_ = nullptr;
            return true;
        }
        T** slots = b->entries();
        std::size_t at = place;
        if (at >= b->size || slots[at] != entry) {
            at = b->size;
            while (at-- > 0 && slots[at] != entry) {
            }
            if (at >= b->size)
                return false;
        }
        slots[at] = nullptr;
        if (at + 1 < b->size) {
            b->holed = 1;
            return true;
        }
        // The last entry: the holes in front of it go with it.
        while (b->size > 0 && slots[b->size - 1] == nullptr)
            --b->size;
        return true;
    }

private:
    struct Block {
        uint32_t size;  // slots in use, holes among them
        uint32_t capacity : 31;
        uint32_t holed : 1;  // there may be holes below size
        T** entries() { return reinterpret_cast<T**>(this + 1); }
    };
    static std::size_t bytes(uint32_t capacity) { return sizeof(Block) + std::size_t{capacity} * sizeof(T*); }
    static void release(Block* b) { dbm_sized_free(b, bytes(b->capacity)); }
    Block* block() const
    {
        const auto word = reinterpret_cast<uintptr_t>(one_);
        return (word & 1u) != 0 ? reinterpret_cast<Block*>(word & ~uintptr_t(1)) : nullptr;
    }
    // Moves the entries down over the holes, in order.
    [[gnu::noinline]] static void close_up(Block* b)
    {
        T** slots = b->entries();
        uint32_t kept = 0;
        for (uint32_t i = 0; i < b->size; ++i) {
            if (slots[i] == nullptr)
                continue;
            if (kept != i) {
                slots[kept] = slots[i];
                Place::note(slots[kept], kept);
            }
            ++kept;
        }
        b->size = kept;
        b->holed = 0;
    }

    T* one_ = nullptr;
};
