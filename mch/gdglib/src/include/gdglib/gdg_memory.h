#pragma once

// Allocation helpers of the geometry library.

#include <cstddef>

// Allocation of the geometry library. Every block is zero-filled on creation;
// when memory is exhausted the program ends through the runtime's fatal-error
// path, so callers never see a null block for a non-zero request.

// n zeroed elements of `size` bytes; null for n = 0.
void* gdg_calloc(std::size_t n, std::size_t size);
// Resizes p to n elements: allocates as gdg_calloc when p is null, frees p and
// returns null when n is 0. Bytes beyond the old size are not cleared.
void* gdg_realloc(void* p, std::size_t n, std::size_t size);
// n elements of `size` bytes left as the allocator gives them, for an array
// its caller writes whole before reading it; null for n = 0.
void* gdg_alloc_uncleared(std::size_t n, std::size_t size);
// Frees a non-null p; returns null so callers can write `p = gdg_free(p)`.
void* gdg_free(void* p);

// The library's name for the same allocation in the curve algorithms.
inline void* gdg_alloc(std::size_t n, std::size_t size) { return gdg_calloc(n, size); }

// Overlap-safe byte copy: from the last byte down when src lies below dst.
void* gdg_memmove(void* dst, const void* src, std::size_t n);
