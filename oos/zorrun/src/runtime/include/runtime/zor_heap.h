#pragma once

// Data pointers kept under keys of three addresses.

#include <cstddef>

// A store of one data pointer under a key of three pointer-sized words,
// compared by value. Users make their keys from an object's address and
// the addresses of private static tags, so each user has its own entries.
class Zor_heap {
public:
    constexpr Zor_heap() noexcept = default;
    ~Zor_heap();
    Zor_heap(const Zor_heap&) = delete;
    Zor_heap& operator=(const Zor_heap&) = delete;

    // Stores the data; an entry with the same three keys gets the new data.
    void put_data(void* data, const void* key1, const void* key2, const void* key3);
    // The data stored under exactly these keys, or null.
    void* get_data(const void* key1, const void* key2, const void* key3) const;
    // Removes the entry (the data itself is not freed): 0 when one was
    // removed, -1 when there was none.
    int remove_data(const void* key1, const void* key2, const void* key3);

    std::size_t count() const noexcept;

private:
    struct Table;
    Table* table_ = nullptr; // made on first store, so the heap is usable during static initialisation
};

// The process-wide store.
extern Zor_heap glob_zor_heap;
