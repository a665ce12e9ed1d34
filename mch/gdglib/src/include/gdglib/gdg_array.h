#pragma once

// A growable array of untyped pointers with sorted insertion and search.

#include <cstdint>

// A growable array of untyped pointers. It does not own what its elements
// point to: the owner pops and deletes them before the array goes.
class GDGArray {
public:
    using Compare = int (*)(const void* element, const void* key);
    using Before = bool (*)(const void* element, const void* p);

    GDGArray() = default;
    GDGArray(const GDGArray&) = delete;
    GDGArray& operator=(const GDGArray&) = delete;
    // Frees the slot storage, except while the program is exiting.
    virtual ~GDGArray();

    void* get(int32_t index) const { return items_[index]; }
    int32_t get_top() const { return top_; }
    int32_t get_capacity() const { return capacity_; }
    // Null when empty, else the last element, which is removed.
    void* pop();

    // Makes room for one more element (capacity 1, then doubling).
    bool reserve();
    void append(void* p);
    void push_front(void* p);
    // Indexes at or beyond the top append.
    void insert(int32_t i, void* p);
    void set(int32_t i, void* p);
    int32_t insertion_index(const void* p, Before before) const;
    // p goes after every element that comes before it.
    void insert_sorted(void* p, Before before);
    // Removes slot i and returns its element; null and no change for an index out of range.
    void* remove_at(int32_t i);
    void** slot(int32_t i) { return items_ + i; }
    // First index holding exactly p; the top when absent.
    int32_t index_of(const void* p) const;
    void* find_value(const void* p) const;
    void* find(const void* key, Compare cmp) const;
    // Binary search on elements sorted by cmp: the first equal index, or the insertion position.
    int32_t search(const void* key, Compare cmp) const;
    void* find_sorted(const void* key, Compare cmp) const;
    void sort(Compare cmp);

private:
    void** items_ = nullptr;
    int32_t top_ = 0;
    int32_t capacity_ = 0;
};
