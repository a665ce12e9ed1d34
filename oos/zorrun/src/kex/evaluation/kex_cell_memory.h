#pragma once

// Memory for the cells of large groups. Private to the interpreter.
//
// Blocks of a few megabytes and more are mapped on their own and marked for
// huge pages: a group of a million cells is then faulted in a few dozen
// steps instead of thousands, and its room not yet used costs address space
// only. Smaller blocks come from the ordinary allocator.

#include <cstddef>

void* kex_cell_memory(std::size_t bytes);              // throws std::bad_alloc as new does
void kex_cell_memory_free(void* block, std::size_t bytes) noexcept;

template <class T>
struct Kex_cell_allocator {
    using value_type = T;
    Kex_cell_allocator() noexcept = default;
    template <class U>
    Kex_cell_allocator(const Kex_cell_allocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(kex_cell_memory(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { kex_cell_memory_free(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const Kex_cell_allocator<U>&) const noexcept
    {
        return true;
    }
};
