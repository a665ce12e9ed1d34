/*
 * Allocation wrappers that take an element count and size, check the product for overflow and hand
 * failures to zor_out_of_memory. Their callers get no error value; null means only that zero
 * elements were asked for. The code after a failed allocation uses the pointer unchecked, so
 * zor_out_of_memory must not return.
 */
#include "gdglib/gdg_memory.h"

#include "runtime/zor_out_of_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Up to this size a block is taken and cleared rather than taken cleared.
constexpr std::size_t small_block = 512;

bool product_overflows(std::size_t n, std::size_t size)
{
    // Dividing the limit avoids forming the product that might wrap. The size check guards that
    // division.
    return size != 0 && n > std::numeric_limits<std::size_t>::max() / size;
}

} // namespace

void* gdg_calloc(std::size_t n, std::size_t size)
{
    if (n == 0)
        return nullptr;
    if (product_overflows(n, size))
        zor_out_of_memory("gdg_calloc");
    // An element size of 0 is treated as 1, so a nonzero count still gets a real block.
    const std::size_t bytes = n * (size == 0 ? 1 : size);
    if (bytes <= small_block) {
        // A small block cleared here comes from the allocator's quick
        // per-thread lists, which its calloc passes by.
        void* p = std::malloc(bytes);
        if (!p)
            zor_out_of_memory("gdg_calloc");
        return std::memset(p, 0, bytes);
    }
    void* p = std::calloc(n, size == 0 ? 1 : size);
    if (!p)
        zor_out_of_memory("gdg_calloc");
    return p;
}

void* gdg_alloc_uncleared(std::size_t n, std::size_t size)
{
    if (n == 0)
        return nullptr;
    if (product_overflows(n, size))
        zor_out_of_memory("gdg_alloc_uncleared");
    void* p = std::malloc(n * (size == 0 ? 1 : size));
    if (!p)
        zor_out_of_memory("gdg_alloc_uncleared");
    return p;
}

// A null p gives a cleared block, but when an existing block grows the added bytes are
// uninitialised. A count of zero frees p and returns null.
void* gdg_realloc(void* p, std::size_t n, std::size_t size)
{
    if (!p)
        return gdg_calloc(n, size);
    if (n == 0) {
        std::free(p);
        return nullptr;
    }
    if (product_overflows(n, size))
        zor_out_of_memory("gdg_realloc");
    void* q = std::realloc(p, n * (size == 0 ? 1 : size));
    if (!q)
        zor_out_of_memory("gdg_realloc");
    return q;
}

// Returns null so a caller can free and reset a pointer in one assignment.
void* gdg_free(void* p)
{
    if (p)
        std::free(p);
    return nullptr;
}

void* gdg_memmove(void* dst, const void* src, std::size_t n)
{
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    if (n == 0 || d == s)
        return dst;
    // Compare as integers: relational comparison of unrelated pointers is unspecified.
    if (reinterpret_cast<std::uintptr_t>(s) < reinterpret_cast<std::uintptr_t>(d)) {
        for (std::size_t i = n; i-- > 0;)
            d[i] = s[i];
    } else {
        for (std::size_t i = 0; i < n; ++i)
            d[i] = s[i];
    }
    return dst;
}
