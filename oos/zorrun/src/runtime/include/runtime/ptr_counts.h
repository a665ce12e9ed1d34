#pragma once

// A set of pointers, each with a count of how often it was added, kept in
// one array probed linearly. Membership tests and updates are O(1) and an
// entry costs no allocation of its own, which matters when a group or a
// load receives every object of a million-object model.
//
// Invariants: a slot is empty when its key is null (so null is never
// stored: it is never present and adding it does nothing); every stored key
// lies in the run of occupied slots that starts at its home slot, cyclically
// (removal shifts later entries back instead of leaving tombstones); the
// array's length is zero or a prime, and at most 3/4 of it is occupied.

#include <cstddef>
#include "runtime/zor_out_of_memory.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

class Zor_ptr_counts {
public:
    // How often the pointer was added minus how often removed; 0 if absent.
    uint32_t count(const void* key) const;
    bool contains(const void* key) const { return count(key) != 0; }
    // Adds one occurrence; true when the pointer was not present before.
    bool add(const void* key);
    // Adds the pointer with a count of one when absent, in one probe; true
    // when it was absent (a present pointer keeps its count).
    bool insert(const void* key);
    // Removes one occurrence (the entry goes when its count reaches 0);
    // false when the pointer was not present.
    bool remove_one(const void* key);
    // Removes the entry whatever its count; false when it was absent.
    bool erase(const void* key);
    void clear();
    // Number of distinct pointers present.
    std::size_t size() const { return used_; }
    bool empty() const { return used_ == 0; }
    void swap(Zor_ptr_counts& other) noexcept
    {
        slots_.swap(other.slots_);
        extra_.swap(other.extra_);
        std::swap(used_, other.used_);
    }

private:
    using Slot = const void*;
    // Slots come zeroed from calloc, which hands out fresh pages of a large
    // array without writing them: a big table costs no fill of its own.
    template <class T>
    struct Zeroed_allocator {
        using value_type = T;
        Zeroed_allocator() = default;
        template <class U>
        Zeroed_allocator(const Zeroed_allocator<U>&) noexcept
        {
        }
        T* allocate(std::size_t n)
        {
            auto* p = static_cast<T*>(std::calloc(n, sizeof(T)));
            if (p == nullptr)
                zor_out_of_memory("pointer table");
            return p;
        }
        void deallocate(T* p, std::size_t) noexcept { std::free(p); }
        // Value-initialisation leaves the zeroes as they are.
        void construct(T*) noexcept {}
        template <class U>
        void construct(T* p, const U& v) noexcept
        {
            *p = v;
        }
        template <class U>
        bool operator==(const Zeroed_allocator<U>&) const noexcept
        {
            return true;
        }
    };
    using Slots = std::vector<Slot, Zeroed_allocator<Slot>>;
    std::size_t home(const void* key) const;
    // The slot holding the key, or the length of the array.
    std::size_t find(const void* key) const;
    // Stores a non-null key absent so far; false when it was present.
    bool place(const void* key);
    void remove_at(std::size_t index);
    void grow();

    Slots slots_;
    std::unordered_map<const void*, uint32_t> extra_;
    std::size_t used_ = 0;
};
