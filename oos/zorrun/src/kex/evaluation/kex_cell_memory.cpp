#include "evaluation/kex_cell_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;
// Below this a block is left to the ordinary allocator: a mapping of its
// own would waste most of a huge page.
constexpr std::size_t mapped_from = 2 * huge_page;

std::size_t mapped_size(std::size_t bytes) { return (bytes + huge_page - 1) / huge_page * huge_page; }

} // namespace

void* kex_cell_memory(std::size_t bytes)
{
    if (bytes < mapped_from)
        return ::operator new(bytes);
    const std::size_t size = mapped_size(bytes);
    // Mapped with one huge page more, then trimmed to a huge page boundary.
    void* raw = ::mmap(nullptr, size + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + huge_page - 1) / huge_page * huge_page;
    if (aligned > start)
        ::munmap(raw, aligned - start);
    if (const std::size_t tail = huge_page - (aligned - start))
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    // Only advice: without huge pages the block works as well.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void kex_cell_memory_free(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes < mapped_from) {
        ::operator delete(block);
        return;
    }
    ::munmap(block, mapped_size(bytes));
}
